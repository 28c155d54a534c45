// The loan comparison against figures worked out apart from the code
// (python3 decimal, monthly schedules rounded to cents half up):
// 100,000 over 360 months at 6 % with 1 point paid at the start against
// 102,000 (100,000 with 2 points amortized) at 5.5 %, sold after 5 years.
#include "engine/loan_compare_equations.h"
#include "engine/advisor_equations.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>

using advisor_equations::TadvLoanCompare;

namespace {

double Day(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

TLoanCompareInputs Example() {
  TLoanCompareInputs in;
  in.Loans[0] = {100000, 360, 6.0f, 1.0f, false, 6, 6};
  in.Loans[1] = {100000, 360, 5.5f, 2.0f, true, 6, 6};
  in.SoldAfter = 5;
  in.LoanDate = Day(2024, 1, 15);
  return in;
}

int CodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST(LoanCompare, WorkedExampleSoldAfterFiveYears) {
  TadvLoanCompare lc;
  lc.Calculate(Example());
  // Payments: 100,000 x 0.005 / (1 - 1.005^-360) = 599.55;
  // 102,000 x 0.0045833 / (1 - 1.0045833^-360) = 579.14.
  EXPECT_NEAR(static_cast<double>(lc.Results[0].Payment), 599.55, 1e-9);
  EXPECT_NEAR(static_cast<double>(lc.Results[1].Payment), 579.14, 1e-9);
  // Interest of the first 60 payments: 29,027.37 (+ 1,000 points) and
  // 27,058.56 (points amortized: interest only).
  EXPECT_NEAR(static_cast<double>(lc.Results[0].Cost), 30027.37, 0.005);
  EXPECT_NEAR(static_cast<double>(lc.Results[1].Cost), 27058.56, 0.005);
  ASSERT_EQ(lc.Conclusion.size(), 8);
  EXPECT_EQ(lc.Conclusion[0],
            "     First, your monthly payment for loan 1 will be $599.55 and the monthly payment for "
            "loan 2 will be $579.14.");
  EXPECT_EQ(lc.Conclusion[4],
            "     Since loan 2 will save you $2,968.81 before tax considerations, that seems to be the "
            "loan that you should consider as being the best value.");
  EXPECT_TRUE(lc.Conclusion[2].startsWith(
      "     After 60 Monthly payment for loan 1 and 60 Monthly payment for loan 2 or 5 years, you'll "
      "have paid $29,027.37 in interest alone for loan 1 and another $1,000.00 in points will have "
      "been paid at the time the loan was taken out. For loan 2 you'll have paid $27,058.56 in "
      "interest and $2,000.00 in points is being paid off"));
  EXPECT_TRUE(lc.Conclusion[6].startsWith("     Note: Since the property is sold prior to both loans"));
}

TEST(LoanCompare, PaidOffBeforeTheSaleCountsEveryPayment) {
  // 12 monthly payments sold after 1 year: N = 12 = the count, the paid-off
  // branch: interest = 12 x payment - amount. 1,200 at 12 %: payment
  // 106.62 (by hand: 1,200 x 0.01 / (1 - 1.01^-12) = 106.619); interest
  // 12 x 106.62 - 1,200 = 79.44; with 1 point paid up front 91.44.
  TadvLoanCompare lc;
  TLoanCompareInputs in = Example();
  in.Loans[0] = {1200, 12, 12.0f, 1.0f, false, 6, 6};
  in.Loans[1] = in.Loans[0];
  in.SoldAfter = 1;
  lc.Calculate(in);
  EXPECT_NEAR(static_cast<double>(lc.Results[0].Payment), 106.62, 1e-9);
  EXPECT_NEAR(static_cast<double>(lc.Results[0].Cost), 91.44, 1e-9);
  // Identical loans: loan 2 named with a saving of zero; no note.
  EXPECT_TRUE(lc.Conclusion[4].startsWith("     Since loan 2 will save you $0.00 before"));
  EXPECT_TRUE(lc.Conclusion[6].isEmpty());
}

TEST(LoanCompare, RefusedInputs) {
  struct Case {
    const char *what;
    std::function<void(TLoanCompareInputs &)> change;
    int code;
  } cases[] = {
      {"amount 1 zero", [](TLoanCompareInputs &in) { in.Loans[0].Amount = 0; }, 110},
      {"amount 2 zero", [](TLoanCompareInputs &in) { in.Loans[1].Amount = 0; }, 110},
      {"payments zero", [](TLoanCompareInputs &in) { in.Loans[1].NumPmts = 0; }, 111},
      {"rate zero", [](TLoanCompareInputs &in) { in.Loans[0].Rate = 0; }, 112},
      {"sold after 0", [](TLoanCompareInputs &in) { in.SoldAfter = 0; }, 113},
      {"sold after -2", [](TLoanCompareInputs &in) { in.SoldAfter = -2; }, 113},
  };
  TadvLoanCompare lc;
  lc.Calculate(Example());
  const QStringList before = lc.Conclusion;
  for (const Case &c : cases) {
    TLoanCompareInputs in = Example();
    c.change(in);
    EXPECT_EQ(CodeOf([&] { lc.Calculate(in); }), c.code) << c.what;
  }
  EXPECT_EQ(lc.Conclusion, before);
}

TEST(LoanCompare, FirstPaymentOnePeriodLater) {
  const double jan31 = Day(2024, 1, 31);
  EXPECT_EQ(TadvLoanCompare::FirstPaymentDate(4, jan31), jan31 + 15);
  EXPECT_EQ(TadvLoanCompare::FirstPaymentDate(6, jan31), Day(2024, 2, 29));
  EXPECT_EQ(TadvLoanCompare::FirstPaymentDate(11, jan31), Day(2025, 1, 31));
}

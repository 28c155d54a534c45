#include "engine/loan_matrix_equations.h"

#include "engine/app_exception.h"

#include <gtest/gtest.h>

// Figures "by hand" are the closed formulas evaluated with python3's decimal
// module: with i = rate / 12,
//   amount  = P x (1 - (1 + i)^-n) / i        (x (1 + i) in advance)
//   payment = A x i / (1 - (1 + i)^-n)

namespace {

constexpr double kJan15_2026 = 46037;

TLoanMatrixInputs Grid(long double amount, long double payment, double rate, bool amounts,
                       quint8 method = 0) {
  TLoanMatrixInputs in;
  in.Amount = amount;
  in.Payment = payment;
  in.RateStart = rate;
  in.RateStep = 0.25;
  in.Term = 120;
  in.TermStep = 12;
  in.AmortMthd = method;
  in.LoanDate = kJan15_2026;
  in.AmountsTable = amounts;
  return in;
}

template <class F> int ErrorCode(F &&f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST(TequLoanMatrix, TabulatesTheAmountsAPaymentBuys) {
  TequLoanMatrix matrix;
  const TMatrixList &rows = matrix.Calculate(Grid(0, 500, 5, true));
  ASSERT_EQ(rows.Count(), 30);
  for (int r = 0; r < rows.Count(); ++r)
    EXPECT_EQ(rows.Items(r).Term, 120 + 12 * r);
  // by hand: 500 over 120 months at 5 % = 47140.675; at 5.25 % 46601.927;
  // over 468 months at 5 % 102857.805.
  EXPECT_NEAR(rows.Items(0).Cells[0], 47140.675, 0.001);
  EXPECT_NEAR(rows.Items(0).Cells[1], 46601.927, 0.001);
  EXPECT_NEAR(rows.Items(29).Cells[0], 102857.805, 0.001);
  for (const TMatrixClass &row : rows) {
    for (int k = 1; k < 8; ++k)
      EXPECT_LT(row.Cells[k], row.Cells[k - 1]); // dearer money buys less
    EXPECT_EQ(row.Cells[8], 0);
  }
  EXPECT_GT(rows.Items(1).Cells[7], rows.Items(0).Cells[7]);

  // In advance every payment is discounted one month less:
  // 47140.675 x (1 + 0.05 / 12) = 47337.095.
  TLoanMatrixInputs advance = Grid(0, 500, 5, true);
  advance.InAdvance = true;
  EXPECT_NEAR(matrix.Calculate(advance).Items(0).Cells[0], 47337.095, 0.001);
}

TEST(TequLoanMatrix, TabulatesThePaymentsAnAmountNeedsInArrears) {
  TequLoanMatrix matrix;
  TLoanMatrixInputs in = Grid(100000, 0, 5, false);
  in.InAdvance = true; // ignored: payments tables are figured in arrears
  const TMatrixList &rows = matrix.Calculate(in);
  ASSERT_EQ(rows.Count(), 30);
  // by hand: 100000 over 120 months at 5 % = 1060.655
  EXPECT_NEAR(rows.Items(0).Cells[0], 1060.655, 0.001);
  EXPECT_GT(rows.Items(0).Cells[6], rows.Items(0).Cells[0]);
  EXPECT_EQ(rows.Items(0).Cells[7], 0);
  EXPECT_EQ(rows.Items(0).Cells[8], 0);
  EXPECT_FALSE(matrix.InAdvance());
}

TEST(TequLoanMatrix, NoInterestUsesTheZeroRateLimits) {
  TequLoanMatrix matrix;
  // Rate 0 with No Interest: 500 x 120 = 60000 and 500 x 132 = 66000; the
  // next column is 0.25 %: by hand 59250.116.
  const TMatrixList &amounts = matrix.Calculate(Grid(0, 500, 0, true, 4));
  EXPECT_NEAR(amounts.Items(0).Cells[0], 60000, 1e-6);
  EXPECT_NEAR(amounts.Items(1).Cells[0], 66000, 1e-6);
  EXPECT_NEAR(amounts.Items(0).Cells[1], 59250.116, 0.001);

  const TMatrixList &payments = matrix.Calculate(Grid(120000, 0, 0, false, 4));
  EXPECT_NEAR(payments.Items(0).Cells[0], 1000, 1e-9);
  for (const TMatrixClass &row : payments)
    for (int k = 0; k < 7; ++k)
      EXPECT_TRUE(std::isfinite(row.Cells[k]));
}

TEST(TequLoanMatrix, RefusesMoreThanOneMissingValue) {
  struct Case {
    const char *name;
    TLoanMatrixInputs in;
    int code;
  };
  TLoanMatrixInputs noTerm = Grid(0, 0, 5, true);
  noTerm.Term = 0;
  TLoanMatrixInputs bothGiven = Grid(100000, 500, 5, false);
  TLoanMatrixInputs zeroTerm = Grid(100000, 500, 5, false);
  zeroTerm.Term = 0;
  const Case cases[] = {
      {"term and payment", noTerm, 1052},
      {"rate with Interest Only", Grid(100000, 500, 0, false, 3), 1048},
      {"No Interest with a rate", Grid(0, 500, 5, true, 4), 1049},
      {"amount and payment given", bothGiven, 0},
      // Every value but the term given: a row of no payments has no payment.
      {"term of no payments", zeroTerm, 404},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequLoanMatrix matrix;
    EXPECT_EQ(ErrorCode([&] { matrix.Calculate(c.in); }), c.code);
  }
}

TEST(TMatrixList, CopiesIntoAnotherList) {
  TMatrixList source;
  TMatrixClass row;
  row.Cells[0] = 1.5;
  row.Term = 12;
  source.Add(row);
  row.Term = 24;
  source.Add(row);

  TMatrixList target;
  target.Add(TMatrixClass());
  target.Add(TMatrixClass());
  target.Add(TMatrixClass());
  source.CopyTo(&target);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.Items(1).Term, 24);
  EXPECT_EQ(target.Items(0).Cells[0], 1.5);
  target.Items(0).Cells[0] = 9; // a copy, not the same row
  EXPECT_EQ(source.Items(0).Cells[0], 1.5);

  source.CopyTo(nullptr); // nothing happens
  EXPECT_THROW(source.Items(2), std::out_of_range);
  EXPECT_EQ(source.CopyItem(1).Term, 24);
}

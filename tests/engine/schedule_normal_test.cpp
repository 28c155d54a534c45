#include "engine/schedule_normal.h"

#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

namespace {

// 10,000 lent on 2023-01-15, 12 monthly payments from 2023-02-15, 12 %
// compounded monthly; the payment, the count or the rate may be unknown.
struct TwelveMonths {
  TCashInputsList events;
  TCash_Schedule_Normal engine;
  TCashInputClass *loan;
  TCashInputClass *payments;

  TwelveMonths(int count, double payment, bool rateUnknown = false) {
    loan = AddLoan(events, 10000, Date(2023, 1, 15));
    payments = AddPayments(events, count, payment, Date(2023, 2, 15), payment == 0);
    engine.SetInputs(&events, rateUnknown, rateUnknown ? 0 : 0.12L, 6, 360, false);
    engine.Calculate();
  }
};

TEST(NormalSchedule, SolvesTheLevelPaymentAndSettlesTheLastRow) {
  TwelveMonths s(12, 0);
  // by hand: 10000 x 0.01 / (1 - 1.01^-12) = 888.4878... -> 888.49
  EXPECT_DOUBLE_EQ(static_cast<double>(s.engine.fltSolvedAmount), 888.49);
  EXPECT_EQ(s.engine.UnknownKind, Unknown::LaterAmount);
  EXPECT_EQ(s.engine.FirstPeriodType, FirstPeriod::Regular);
  ASSERT_EQ(s.engine.Lines->Count(), 13);
  const TTransactionClass &first = *(*s.engine.Lines)[1];
  EXPECT_NEAR(static_cast<double>(first.fltInterestAccrued), 100.00, 1e-9);
  EXPECT_NEAR(static_cast<double>(first.fltBalance), 9211.51, 1e-9);
  // by hand (cents rounding each row): the balance after 12 payments of
  // 888.49 is -0.02, so the last payment is 888.47; interest 661.86.
  const TTransactionClass &last = *s.engine.Lines->Last();
  EXPECT_NEAR(static_cast<double>(last.fltPmt), 888.47, 1e-9);
  EXPECT_NEAR(static_cast<double>(last.fltBalance), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.engine.fltTotalInterest), 661.86, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.engine.fltFinalBalance), -0.02, 1e-9);
}

} // namespace

namespace {

TEST(NormalSchedule, SolvesTheCountInClosedForm) {
  struct Case {
    double payment;
    int count;
    double lastPayment;
    double interest;
  };
  // by hand: n = ln(P / (P - 100)) / ln(1.01): 888.49 -> 11.99997 -> 12;
  // 500 -> 22.43 -> 22; with 500 the 22nd row leaves 211.37, which the last
  // payment takes (711.37), and the interest totals 1,211.37.
  const Case cases[] = {{888.49, 12, 888.47, 661.86}, {500, 22, 711.37, 1211.37}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.payment);
    TwelveMonths s(-1, c.payment);
    EXPECT_EQ(s.engine.UnknownKind, Unknown::Count);
    EXPECT_EQ(s.engine.iTotalPeriods, c.count);
    ASSERT_EQ(s.engine.Lines->Count(), c.count + 1);
    EXPECT_NEAR(static_cast<double>(s.engine.Lines->Last()->fltPmt), c.lastPayment, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.engine.fltTotalInterest), c.interest, 1e-9);
  }
}

TEST(NormalSchedule, SolvesTheRateBySecant) {
  TwelveMonths s(12, 888.49, true);
  // by hand (bisection on 10000 (1+r/12)^12 = 888.49 ((1+r/12)^12 - 1)/(r/12)):
  // r = 0.1200045172...
  EXPECT_EQ(s.engine.UnknownKind, Unknown::Rate);
  EXPECT_NEAR(static_cast<double>(s.engine.GetRate()), 0.1200045173, 1e-5);
  EXPECT_NEAR(static_cast<double>(s.engine.GetRate()) * 100, 12.0005, 5e-5);
  EXPECT_NEAR(static_cast<double>(s.engine.Lines->Last()->fltBalance), 0, 1e-9);
}

} // namespace

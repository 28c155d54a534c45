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

namespace {

double D(long double x) { return static_cast<double>(x); }

TEST(NormalSchedule, FirstPeriodOptions) {
  struct Case {
    const char *name;
    double firstPayment;
    quint8 oddDaysPaidWhen;
    quint8 shortPeriodPaid;
    quint8 periodType;
    double solved;          // fltSolvedAmount
    double originInterest;  // row 0
    double firstInterest;   // row 1
    double firstPayment_;   // row 1's payment
    double secondPayment;   // row 2's payment
  };
  // 10,000 lent on 2023-01-01 at 12 %, 12 monthly payments. Per diem:
  // 10000 x 0.12 / 360 = 3.33. Long: the first payment on 02-15 is one
  // period and 14 odd days away (odd-day interest 14 x 3.33 = 46.62).
  // Short: 01-21 is 20 days away (20 x 3.33 = 66.60).
  const Case cases[] = {
      {"long, none", Date(2023, 2, 15), 0, 2, FirstPeriod::Long, 888.49, 0, 100, 888.49, 888.49},
      {"long, with origination", Date(2023, 2, 15), 1, 2, FirstPeriod::Long, 888.49, 46.62, 100, 888.49, 888.49},
      // the calculated first payment grows by the odd-day interest
      {"long, with first", Date(2023, 2, 15), 2, 2, FirstPeriod::Long, 935.11, 0, 146.62, 935.11, 888.49},
      // by hand: 10000 / (1.01^-1 / (1 + 14 x 0.12/360) x sum 1.01^-k, k = 0..11)
      // = 892.63; interest 100 + 14 days on 10,100 = 147.13
      {"long, amortized", Date(2023, 2, 15), 3, 2, FirstPeriod::Long, 892.63, 0, 147.13, 892.63, 892.63},
      {"short, no reduction", Date(2023, 1, 21), 3, 0, FirstPeriod::Short, 888.49, 0, 66.60, 888.49, 888.49},
      // lowered by the period's interest (100) and raised by 66.60
      {"short, reduce first", Date(2023, 1, 21), 3, 1, FirstPeriod::Short, 855.09, 0, 66.60, 855.09, 888.49},
      // by hand: 10000 / (sum 1.01^-k, k = 0..11 / (1 + 20 x 0.12/360)) =
      // 885.56; interest 20 days on 10,000 = 66.67
      {"short, reduce all", Date(2023, 1, 21), 3, 2, FirstPeriod::Short, 885.56, 0, 66.67, 885.56, 885.56},
      {"regular", Date(2023, 2, 1), 2, 1, FirstPeriod::Regular, 888.49, 0, 100, 888.49, 888.49},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    AddLoan(events, 10000, Date(2023, 1, 1));
    AddPayments(events, 12, 0, c.firstPayment, true);
    TCash_Schedule_Normal engine;
    engine.OddDaysPaidWhen = c.oddDaysPaidWhen;
    engine.ShortPeriodPaid = c.shortPeriodPaid;
    engine.SetInputs(&events, false, 0.12L, 6, 360, false);
    engine.Calculate();
    EXPECT_EQ(engine.FirstPeriodType, c.periodType);
    EXPECT_NEAR(D(engine.fltSolvedAmount), c.solved, 1e-9);
    const auto &rows = *engine.Lines;
    ASSERT_EQ(rows.Count(), 13);
    EXPECT_NEAR(D(rows[0]->fltInterestAccrued), c.originInterest, 1e-9);
    EXPECT_NEAR(D(rows[1]->fltInterestAccrued), c.firstInterest, 1e-9);
    EXPECT_NEAR(D(rows[1]->fltPmt), c.firstPayment_, 1e-9);
    EXPECT_NEAR(D(rows[2]->fltPmt), c.secondPayment, 1e-9);
    EXPECT_NEAR(D(rows.Last()->fltBalance), 0, 1e-9);
    EXPECT_NEAR(D(rows[1]->fltBalance), D(10000 + rows[1]->fltInterestAccrued - rows[1]->fltPmt), 1e-9);
  }
}

TEST(NormalSchedule, ShortFirstPeriodOddDaysAreCountedForTheFirstPayment) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, 12, 0, Date(2023, 1, 21), true);
  TCash_Schedule_Normal engine;
  engine.ShortPeriodPaid = 0;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.iFirstOddDays, 20);
  EXPECT_NEAR(D(engine.fltPerDiem), 3.33, 1e-9);
  EXPECT_NEAR(D((*engine.Lines)[1]->fltBalance), 9178.11, 1e-9);
}

TEST(NormalSchedule, HalfMonthlyAccelerationPaysHalfEveryTwoWeeks) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_Normal engine;
  engine.Acceleration = 1;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  // by hand: half of 888.49 is 444.245 -> 444.25; at 0.12/26 a fortnight,
  // ln(444.25 / (444.25 - 46.1538)) / ln(1 + 0.12/26) = 23.82 -> 24 payments.
  EXPECT_EQ(engine.UnknownKind, Unknown::LaterAmount);
  EXPECT_NEAR(D(engine.fltSolvedAmount), 444.25, 1e-9);
  EXPECT_EQ(engine.iTotalPeriods, 24);
  EXPECT_EQ(engine.FirstPmtFreq, 3);
  const auto &rows = *engine.Lines;
  ASSERT_EQ(rows.Count(), 25);
  EXPECT_EQ(rows[1]->dTransDate, Date(2023, 2, 15));
  EXPECT_EQ(rows[2]->dTransDate, Date(2023, 3, 1));
  EXPECT_NEAR(D(rows[2]->fltPmt), 444.25, 1e-9);
  EXPECT_NEAR(D(rows.Last()->fltBalance), 0, 1e-9);
}

TEST(NormalSchedule, FirstLoanRuleResolvesTheLoanToTheRepayments) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 888.49, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  engine.FinalBalanceRule = FinalBalance::FirstLoan;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  // by hand: 888.49 x (1 - 1.01^-12) / 0.01 = 10,000.02, which the 12
  // payments repay to the cent.
  EXPECT_EQ(engine.UnknownKind, Unknown::None);
  EXPECT_NEAR(D((*engine.Lines)[0]->fltBalance), 10000.02, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 888.49, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(NormalSchedule, NothingUnknownWithAnInterestOnlySeriesReportsItsPayment) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15))->SeriesType = SeriesKind::InterestOnly;
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.UnknownKind, Unknown::None);
  EXPECT_NEAR(D(engine.fltSolvedAmount), 100, 1e-9);
  // The last payment repays the loan with its interest.
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 10100, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(NormalSchedule, FixedPrincipalPaysTheAmountPlusInterest) {
  TCashInputsList events;
  AddLoan(events, 1200, Date(2023, 1, 15));
  AddPayments(events, 12, 100, Date(2023, 2, 15))->SeriesType = SeriesKind::FixedPrincipal;
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  // by hand: interest 12.00, 11.00, ... 1.00 on the falling balance.
  const auto &rows = *engine.Lines;
  EXPECT_NEAR(D(rows[1]->fltPmt), 112, 1e-9);
  EXPECT_NEAR(D(rows[1]->fltPrincipalPaid), 100, 1e-9);
  EXPECT_NEAR(D(rows[2]->fltInterestAccrued), 11, 1e-9);
  EXPECT_NEAR(D(rows.Last()->fltPmt), 101, 1e-9);
  EXPECT_NEAR(D(rows.Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(engine.fltTotalInterest), 78, 1e-9);
}

} // namespace

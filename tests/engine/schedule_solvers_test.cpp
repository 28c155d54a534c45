#include "engine/schedule_solvers.h"

#include "engine/schedule_normal.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

void RunEngine(TCash_Schedule_Base &engine, TCashInputsList &events, long double rate = 0.12L, bool rateUnknown = false) {
  engine.SetInputs(&events, rateUnknown, rate, 6, 360, false);
  engine.Calculate();
}

TEST(AmountSolver, LoanAmountFromThePresentValueOfThePayments) {
  TCashInputsList events;
  AddLoan(events, 0, Date(2023, 1, 15), true);
  AddPayments(events, 12, 888.49, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: 888.49 x (1 - 1.01^-12) / 0.01 = 10,000.0238 -> 10,000.02
  EXPECT_EQ(engine.UnknownKind, Unknown::FirstAmount);
  EXPECT_NEAR(D(engine.fltSolvedAmount), 10000.02, 1e-9);
  EXPECT_NEAR(D((*engine.Lines)[0]->fltBalance), 10000.02, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(AmountSolver, UnknownPaymentsOfSeveralSeriesShareOneAmount) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 6, 0, Date(2023, 2, 15), true);
  AddPayments(events, 6, 0, Date(2023, 8, 15), true);
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  EXPECT_NEAR(D(engine.fltSolvedAmount), 888.49, 1e-9);
  EXPECT_NEAR(D((*engine.Lines)[7]->fltPmt), 888.49, 1e-9);
}

TEST(AmountSolver, InterestOnlySpanIsLeftOutOfTheLevelPayment) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 6, 0, Date(2023, 2, 15))->SeriesType = SeriesKind::InterestOnly;
  AddPayments(events, 12, 0, Date(2023, 8, 15), true);
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: as a 10,000 loan that starts after the interest-only span: 888.49
  EXPECT_NEAR(D(engine.fltSolvedAmount), 888.49, 1e-9);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(D((*engine.Lines)[k]->fltPmt), 100, 1e-9);
    EXPECT_NEAR(D((*engine.Lines)[k]->fltBalance), 10000, 1e-9);
  }
  EXPECT_NEAR(D((*engine.Lines)[7]->fltBalance), 9211.51, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(AmountSolver, ExtraPaymentInAnInterestOnlySpanIsPrincipal) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 1, 0, Date(2023, 2, 15))->SeriesType = SeriesKind::InterestOnly;
  TCashInputClass *extra = AddPayments(events, 1, 100, Date(2023, 3, 15));
  extra->SeriesType = SeriesKind::InterestOnly;
  extra->iExtraPmt = kTrue16;
  AddPayments(events, 1, 0, Date(2023, 4, 15))->SeriesType = SeriesKind::InterestOnly;
  AddPayments(events, 12, 0, Date(2023, 5, 15), true);
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  const TTransactionClass &march = *(*engine.Lines)[2];
  EXPECT_NEAR(D(march.fltInterestAccrued), 100, 1e-9);
  EXPECT_NEAR(D(march.fltPmt), 200, 1e-9) << "the interest plus the extra 100";
  EXPECT_NEAR(D(march.fltPrincipalPaid), 100, 1e-9);
  EXPECT_NEAR(D(march.fltBalance), 9900, 1e-9);
  EXPECT_NEAR(D((*engine.Lines)[3]->fltPmt), 99, 1e-9);
  // by hand: 9900 x 0.01 / (1 - 1.01^-12) = 879.60
  EXPECT_NEAR(D(engine.fltSolvedAmount), 879.60, 1e-9);
}

TEST(AmountSolver, ShapedSeriesAroundAnUnknownBase) {
  struct Case {
    const char *name;
    quint8 type;
    void (*setUp)(TSpecialSeriesClass &);
    double base;
    double second;   // the amount after the first change
    double last;     // the settled last payment
  };
  const Case cases[] = {
      // by hand: 1000 = 12 X + 4 x 10 + 4 x 20 -> X = 73.33; flows 73.33,
      // 83.33, 93.33; their sum 999.96 leaves 0.04 for the last payment.
      {"step 10 every 4", SeriesKind::Step,
       [](TSpecialSeriesClass &s) {
         s.StepAmount = 10;
         s.StepInterval = 4;
       },
       73.33, 83.33, 93.37},
      // by hand: 1000 = X (6 + 6 x 1.1) -> X = 79.37; then 87.307 -> 87.31;
      // the sum 1,000.08 takes 0.08 off the last payment.
      {"10 % every 6", SeriesKind::Growth,
       [](TSpecialSeriesClass &s) {
         s.GrowthPct = 0.10;
         s.GrowthInterval = 6;
       },
       79.37, 87.31, 87.23},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    AddLoan(events, 1000, Date(2023, 1, 15));
    TCashInputClass *series = AddPayments(events, 12, 0, Date(2023, 2, 15), true);
    series->SeriesType = c.type;
    series->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
    c.setUp(*series->SpecialSeries);
    TCash_Schedule_Normal engine;
    RunEngine(engine, events, 0);
    EXPECT_NEAR(D(engine.fltSolvedAmount), c.base, 1e-9);
    EXPECT_NEAR(D((*engine.Lines)[1]->fltPmt), c.base, 1e-9);
    EXPECT_NEAR(D((*engine.Lines)[7]->fltPmt), c.second, 1e-9);
    EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), c.last, 1e-9);
    EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  }
}

TEST(RateSolver, SolvesARateChangeWithoutTouchingTheMainRate) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 6, 888.49, Date(2023, 2, 15));
  AddRateChange(events, 0, Date(2023, 7, 15), true);
  AddPayments(events, 6, 900, Date(2023, 8, 15));
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: 6 payments at 1 % leave 5,149.20; 6 payments of 900 repay it
  // at r/12 with r = 0.1651139 (bisection).
  EXPECT_EQ(engine.UnknownKind, Unknown::Rate);
  EXPECT_NEAR(D(engine.fltSecondRate), 0.1651139, 1e-5);
  EXPECT_NEAR(D(engine.GetRate()), 0.12, 1e-15);
  EXPECT_NEAR((*engine.Events)[7]->fltAmount, D(engine.fltSecondRate), 1e-15);
  EXPECT_NEAR(D((*engine.Lines)[3]->sRate), 0.12, 1e-15);
  EXPECT_NEAR(D(engine.Lines->Last()->sRate), D(engine.fltSecondRate), 1e-15);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(RateSolver, AFlatBalanceEndsTheSearchWithoutError) {
  // The loan is repaid on the day it is made: no rate changes the final
  // balance, so the search stops at once with its first trial rate.
  TCashInputsList events;
  AddLoan(events, 1000, Date(2023, 1, 15));
  AddPayments(events, 1, 1000, Date(2023, 1, 15));
  TCash_Schedule_Normal engine;
  RunEngine(engine, events, 0, true);
  EXPECT_NEAR(D(engine.GetRate()), 0.1, 1e-15) << "the first trial rate stays";
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(CountSolver, LastSeriesOfThreeEventsInClosedForm) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 6, 888.49, Date(2023, 2, 15));
  AddPayments(events, -1, 888.49, Date(2023, 8, 15));
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: 6 payments leave 5,149.20; ln(888.49 / (888.49 - 51.492)) /
  // ln(1.01) = 5.99997 -> 6 more payments.
  EXPECT_EQ(engine.iTotalPeriods, 6);
  ASSERT_EQ(engine.Lines->Count(), 13);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 888.47, 1e-9);
}

TEST(CountSolver, TrialSchedulesForALongFirstPeriod) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, -1, 888.49, Date(2023, 2, 15)); // 1 period and 14 odd days
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: the first row's interest is 100 + 14 days on 10,100 = 147.13;
  // 12 payments leave 52.56, 13 overpay by 835.40: 12 is nearer.
  EXPECT_EQ(engine.iTotalPeriods, 12);
  ASSERT_EQ(engine.Lines->Count(), 13);
  EXPECT_NEAR(D((*engine.Lines)[1]->fltInterestAccrued), 147.13, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 941.05, 1e-9);
}

TEST(CountSolver, CountsDownFromTheTimeBeforeALaterEvent) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, -1, 1000, Date(2023, 2, 1));
  AddPayments(events, 1, 500, Date(2024, 1, 1));
  TCash_Schedule_Normal engine;
  RunEngine(engine, events);
  // by hand: 11 payments fit before 2024-01-01 and end 914.25 overpaid;
  // with 10 the loan ends 95.75 short, the nearer: the last payment takes it.
  EXPECT_EQ(engine.iTotalPeriods, 10);
  ASSERT_EQ(engine.Lines->Count(), 12);
  EXPECT_EQ(engine.Lines->Last()->dTransDate, Date(2024, 1, 1));
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 595.75, 1e-9);
}

TEST(CountSolver, RefusesWhenMorePaymentsAreNeededThanFitBeforeTheNextEvent) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, -1, 100, Date(2023, 2, 1));
  AddPayments(events, 1, 500, Date(2024, 1, 1));
  TCash_Schedule_Normal engine;
  engine.FinalBalanceRule = FinalBalance::Balloon;
  EXPECT_EQ(ScheduleError([&] { RunEngine(engine, events); }).Code(), 1060);
}

TEST(CountSolver, RefusesAtThePaymentLimitInsteadOfLeavingABalanceOpen) {
  struct Case {
    const char *name;
    double firstPayment;
    double payment;
  };
  const Case cases[] = {
      // The payment never covers the interest (trial schedules).
      {"trial schedules", Date(2023, 2, 15), 50},
      // ln(100.00001 / 0.00001) / ln(1.01) = 1619.9 payments (closed form).
      {"closed form", Date(2023, 2, 1), 100.00001},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    AddLoan(events, 10000, Date(2023, 1, 1));
    AddPayments(events, -1, c.payment, c.firstPayment);
    TCash_Schedule_Normal engine;
    const auto e = ScheduleError([&] { RunEngine(engine, events); });
    EXPECT_EQ(e.Code(), 1047);
    EXPECT_EQ(e.Message(), QStringLiteral("Can't calculate unknown term. Maximum number of periods reached."));
  }
}

TEST(CountSolver, PaymentBelowTheInterestIsAFinanceError) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, -1, 90, Date(2023, 2, 1));
  TCash_Schedule_Normal engine;
  try {
    RunEngine(engine, events);
    ADD_FAILURE() << "no error";
  } catch (const EFinanceException &e) {
    EXPECT_EQ(e.Code(), 426);
  }
}

TEST(CountSolver, MinimumPaymentSeriesRunsUntilTheBalanceIsGone) {
  TCashInputsList events;
  AddLoan(events, 1000, Date(2023, 1, 15));
  TCashInputClass *series = AddPayments(events, -1, 15, Date(2023, 2, 15));
  series->SeriesType = SeriesKind::MinimumPayment;
  series->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  series->SpecialSeries->MinPct = 0.03;
  series->SpecialSeries->MinAmount = 15;
  TCash_Schedule_Normal engine;
  RunEngine(engine, events, 0.18L);
  // by hand: each month the balance grows by 1.5 % and pays the larger of
  // 3 % and 15; the 92nd payment is the first that clears what is left.
  EXPECT_EQ(engine.iTotalPeriods, 92);
  ASSERT_EQ(engine.Lines->Count(), 93);
  const TTransactionClass &first = *(*engine.Lines)[1];
  EXPECT_NEAR(D(first.fltInterestAccrued), 15, 1e-9);
  EXPECT_NEAR(D(first.fltPmt), 30.45, 1e-9);
  EXPECT_NEAR(D(first.fltBalance), 984.55, 1e-9);
  EXPECT_NEAR(D((*engine.Lines)[91]->fltPmt), 15, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  EXPECT_GT(D(engine.Lines->Last()->fltPmt), 0);
}

} // namespace

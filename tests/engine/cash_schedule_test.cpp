#include "engine/cash_schedule.h"

#include "engine/schedule_normal.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

#include <functional>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

// A kind that refuses minimum-payment series, as the U.S. Rule and Canadian
// kinds do.
class CanadianLike : public TCash_Schedule_Normal {
public:
  TScheduleKind Kind() const override { return TScheduleKind::Canadian; }
};

TEST(ScheduleInputs, RefusesInconsistentEventsByCode) {
  struct Case {
    const char *name;
    int code;
    std::function<void(TCashInputsList &, TCash_Schedule_Base &, bool &rateUnknown)> build;
    bool canadian = false;
  };
  const double jan15 = Date(2023, 1, 15), feb15 = Date(2023, 2, 15);
  const Case cases[] = {
      {"rate change last", 1011,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 12, 0, feb15, true);
         AddRateChange(l, 0.1, Date(2024, 2, 1));
       }},
      {"rate change first", 1010,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddRateChange(l, 0.1, Date(2023, 1, 1));
         AddLoan(l, 10000, jan15);
         AddPayments(l, 12, 0, feb15, true);
       }},
      {"prepaid days beyond the first gap", 1019,
       [=](TCashInputsList &l, TCash_Schedule_Base &e, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 12, 0, feb15, true);
         e.iPrepaidDays = 32; // the gap is 31 days
       }},
      {"rate and payment", 1007,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &rate) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 12, 0, feb15, true);
         rate = true;
       }},
      {"rate and count", 1008,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &rate) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, -1, 500, feb15);
         rate = true;
       }},
      {"two counts", 1006,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, -1, 500, feb15);
         AddPayments(l, -1, 600, Date(2025, 2, 15));
       }},
      {"count and a later amount", 1009,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, -1, 500, feb15);
         AddPayments(l, 1, 0, Date(2025, 2, 15), true);
       }},
      {"loan amount and count", 1009,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 0, jan15, true);
         AddPayments(l, -1, 500, feb15);
       }},
      {"loan amount and a rate change", 1007,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 0, jan15, true);
         AddRateChange(l, 0, feb15, true);
         AddPayments(l, 12, 500, feb15);
       }},
      {"payment and a rate change", 1007,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 6, 0, feb15, true);
         AddRateChange(l, 0, Date(2023, 7, 15), true);
         AddPayments(l, 6, 900, Date(2023, 8, 15));
       }},
      {"payment and a count", 1004,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 6, 0, feb15, true);
         AddPayments(l, -1, 900, Date(2023, 8, 15));
       }},
      {"minimum payments after three events", 1016,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 1000, jan15);
         AddLoan(l, 1000, feb15);
         AddPayments(l, -1, 15, Date(2023, 3, 15))->SeriesType = SeriesKind::MinimumPayment;
       }},
      {"minimum payments with the rate unknown", 1035,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &rate) {
         AddLoan(l, 1000, jan15);
         AddPayments(l, 12, 15, feb15)->SeriesType = SeriesKind::MinimumPayment;
         rate = true;
       }},
      {"minimum payments on another kind", 1016,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 1000, jan15);
         AddPayments(l, -1, 15, feb15)->SeriesType = SeriesKind::MinimumPayment;
       },
       true},
      {"a series of no flows", 1046,
       [=](TCashInputsList &l, TCash_Schedule_Base &, bool &) {
         AddLoan(l, 10000, jan15);
         AddPayments(l, 0, 500, feb15);
       }},
      {"loan amount with odd days paid with the first payment", 1074,
       [=](TCashInputsList &l, TCash_Schedule_Base &e, bool &) {
         AddLoan(l, 0, Date(2023, 1, 1), true);
         AddPayments(l, 12, 888.49, feb15); // 45 days: a long first period
         e.OddDaysPaidWhen = 2;
       }},
      {"odd days with origination after a second advance", 1072,
       [=](TCashInputsList &l, TCash_Schedule_Base &e, bool &) {
         AddLoan(l, 5000, Date(2023, 1, 1));
         AddLoan(l, 5000, Date(2023, 1, 20));
         AddPayments(l, 12, 0, feb15, true);
         e.OddDaysPaidWhen = 1;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    std::unique_ptr<TCash_Schedule_Base> engine;
    if (c.canadian)
      engine = std::make_unique<CanadianLike>();
    else
      engine = std::make_unique<TCash_Schedule_Normal>();
    bool rateUnknown = false;
    c.build(events, *engine, rateUnknown);
    const auto e = ScheduleError([&] {
      engine->SetInputs(&events, rateUnknown, rateUnknown ? 0 : 0.12L, 6, 360, false);
      engine->Calculate();
    });
    EXPECT_EQ(e.Code(), c.code);
    EXPECT_EQ(e.Message(), ScheduleErrorMessage(c.code));
  }
}

TEST(ScheduleInputs, ValidationMessagesReadAsTheUserSeesThem) {
  TCash_Schedule_Normal engine;
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  AddRateChange(events, 0.1, Date(2024, 2, 1));
  EXPECT_EQ(ScheduleError([&] { engine.SetInputs(&events, false, 0.12L, 6, 360, false); }).Message(),
            QStringLiteral("Last event cannot be a rate event."));

  events.Delete(2);
  engine.iPrepaidDays = 40;
  EXPECT_EQ(ScheduleError([&] { engine.SetInputs(&events, false, 0.12L, 6, 360, false); }).Message(),
            QStringLiteral("Too many prepaid days or dates are out of order."));

  engine.iPrepaidDays = 0;
  EXPECT_EQ(ScheduleError([&] { engine.SetInputs(&events, true, 0, 6, 360, false); }).Message(),
            QStringLiteral("Both rate and amount can't be unknown."));

  EXPECT_EQ(ScheduleError([&] { engine.SetInputs(nullptr, false, 0.12L, 6, 360, false); }).Code(), 1003);
}

TEST(ScheduleInputs, UnsupportedCompoundingCode) {
  TCash_Schedule_Normal engine;
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  engine.SetInputs(&events, false, 0.12L, 13, 360, false);
  EXPECT_EQ(ScheduleError([&] { engine.Calculate(); }).Code(), 1012);
}

TEST(ScheduleInputs, CallersEventsAreNeverChanged) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, -1, 500, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  ASSERT_EQ(events.Count(), 2);
  EXPECT_EQ(events[1]->iCount, -1);
  EXPECT_NE(events[1]->iAmountUnknown, 0);
  EXPECT_EQ(events[1]->fltAmount, 500);
  EXPECT_EQ(events[1]->iPeriods, 0);
  // The engine's own events hold the solved count, one event per flow.
  EXPECT_EQ(engine.Events->Count(), 23);
  EXPECT_EQ(engine.Events->Last()->iCount, 1);
}

TEST(ScheduleInputs, FewerThanTwoEventsSolveNothing) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.Lines->Count(), 0);
  EXPECT_EQ(engine.fltAPR, 0);
}

TEST(ScheduleInputs, AReusedEngineMeasuresTheNewEvents) {
  TCash_Schedule_Normal engine;
  engine.OddDaysPaidWhen = 1; // odd-day interest with the origination row
  TCashInputsList first;
  AddLoan(first, 5000, Date(2023, 1, 1));
  AddLoan(first, 5000, Date(2023, 1, 1));
  AddPayments(first, 12, 0, Date(2023, 2, 1), true);
  engine.SetInputs(&first, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.iFirstPmtEvent, 2);

  // Now the first payment is the second event, 45 days after the loan.
  TCashInputsList second;
  AddLoan(second, 10000, Date(2023, 1, 1));
  AddPayments(second, 12, 0, Date(2023, 2, 15), true);
  engine.SetInputs(&second, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.iFirstPmtEvent, 1);
  EXPECT_EQ(engine.FirstPeriodType, FirstPeriod::Long);
  // by hand: per diem 10000 x 0.12 / 360 = 3.33; 14 odd days -> 46.62
  EXPECT_NEAR(D((*engine.Lines)[0]->fltInterestAccrued), 46.62, 1e-9);
}

TEST(ScheduleRows, RateChangeRowsCarryTheNewRate) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 5, 888.49, Date(2023, 2, 15));
  AddRateChange(events, 0.24, Date(2023, 6, 20));
  AddPayments(events, 7, 888.49, Date(2023, 7, 15));
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  ASSERT_EQ(engine.Lines->Count(), 14);
  const TTransactionClass &change = *(*engine.Lines)[6];
  const TTransactionClass &july = *(*engine.Lines)[7];
  // by hand: after 5 payments the balance is 5,977.91; 5 days at 12 %/360
  // simple: 9.96 -> 5,987.87; then 25 days at 24 %/360: 99.80 -> 5,199.18.
  EXPECT_EQ(change.Event, EventKind::RateChange);
  EXPECT_NEAR(D(change.fltInterestAccrued), 9.96, 1e-9);
  EXPECT_NEAR(D(change.fltBalance), 5987.87, 1e-9);
  EXPECT_NEAR(D(change.sRate), 0.24, 1e-12);
  EXPECT_NEAR(D((*engine.Lines)[5]->sRate), 0.12, 1e-12);
  EXPECT_NEAR(D(july.fltInterestAccrued), 99.80, 1e-9);
  EXPECT_NEAR(D(july.fltBalance), 5199.18, 1e-9);
}

TEST(ScheduleRows, ExactDaysAndContinuousInterest) {
  struct Case {
    const char *name;
    quint8 cmp;
    int daysInYear;
    double payment;
    double interest;
  };
  const Case cases[] = {
      // by hand: 10000 x (1 + 0.12 x 31/365) = 10,101.92
      {"exact/simple", 12, 365, 10101.92, 101.92},
      // by hand: 10000 x e^(0.10 x 31/360) = 10,086.48
      {"continuous", 0, 360, 10086.48, 86.48},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    AddLoan(events, 10000, Date(2023, 1, 1));
    TCashInputClass *pay = AddPayments(events, 1, 0, Date(2023, 2, 1), true);
    events[0]->CmpFreq = pay->CmpFreq = c.cmp;
    TCash_Schedule_Normal engine;
    engine.SetInputs(&events, false, c.cmp == 12 ? 0.12L : 0.10L, c.cmp, c.daysInYear, c.cmp == 12);
    engine.Calculate();
    EXPECT_NEAR(D(engine.fltSolvedAmount), c.payment, 1e-9);
    EXPECT_NEAR(D((*engine.Lines)[1]->fltInterestAccrued), c.interest, 1e-9);
    EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  }
}

// 10 lent at 0 % with three payments and money kept to thousandths, so that
// residuals below a cent can be built.
struct ThreePayments {
  TCashInputsList events;
  TCash_Schedule_Normal engine;
  ThreePayments(double payment, quint8 rule) {
    AddLoan(events, 10, Date(2023, 1, 1));
    AddPayments(events, 3, payment, Date(2023, 2, 1));
    engine.iDecimals = 3;
    engine.FinalBalanceRule = rule;
    engine.SetInputs(&events, false, 0, 6, 360, false);
    engine.Calculate();
  }
  const TTransactionClass &last() const { return *engine.Lines->Last(); }
};

TEST(ScheduleSettling, LastPaymentRuleAbsorbsResidualsOfHalfACentAndMore) {
  ThreePayments small(3.332, FinalBalance::LastPayment); // 10 - 9.996 = 0.004
  EXPECT_NEAR(D(small.engine.fltFinalBalance), 0.004, 1e-12);
  EXPECT_NEAR(D(small.last().fltPmt), 3.332, 1e-12);
  EXPECT_NEAR(D(small.last().fltBalance), 0.004, 1e-12);

  ThreePayments short_(3.233, FinalBalance::LastPayment); // 10 - 9.699 = 0.301
  EXPECT_NEAR(D(short_.last().fltPmt), 3.534, 1e-12);
  EXPECT_NEAR(D(short_.last().fltPrincipalPaid), 3.534, 1e-12);
  EXPECT_NEAR(D(short_.last().fltBalance), 0, 1e-12);
  EXPECT_NEAR(D(short_.engine.fltTotalPayments), 10, 1e-9);
  EXPECT_NEAR(short_.engine.Events->Last()->fltAmount, 3.534, 1e-12);

  ThreePayments over(3.4, FinalBalance::LastPayment); // 10 - 10.2 = -0.2
  EXPECT_NEAR(D(over.last().fltPmt), 3.2, 1e-12);
  EXPECT_NEAR(D(over.last().fltBalance), 0, 1e-12);
}

TEST(ScheduleSettling, BalloonRuleSettlesASmallResidualToZero) {
  ThreePayments s(3.331, FinalBalance::Balloon); // 10 - 9.993 = 0.007
  ASSERT_EQ(s.engine.Lines->Count(), 4);
  EXPECT_NEAR(D(s.last().fltPmt), 3.338, 1e-12);
  EXPECT_NEAR(D(s.last().fltBalance), 0, 1e-12) << "not twice the residual";
}

TEST(ScheduleSettling, BalloonRuleAddsAPaymentForTheRemainingBalance) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 800, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  engine.FinalBalanceRule = FinalBalance::Balloon;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  // by hand: 12 payments of 800 leave 1,122.25; a month later that balance
  // with its interest (11.22) is paid: 1,133.47.
  ASSERT_EQ(engine.Lines->Count(), 14);
  EXPECT_NEAR(D(engine.fltFinalBalance), 1122.25, 1e-9);
  const TTransactionClass &balloon = *engine.Lines->Last();
  EXPECT_EQ(balloon.dTransDate, Date(2024, 2, 15));
  EXPECT_EQ(balloon.iTransNo, 13);
  EXPECT_NEAR(D(balloon.fltInterestAccrued), 11.22, 1e-9);
  EXPECT_NEAR(D(balloon.fltPmt), 1133.47, 1e-9);
  EXPECT_NEAR(D(balloon.fltBalance), 0, 1e-9);
  EXPECT_EQ(engine.Events->Count(), 14);
  EXPECT_NEAR(engine.Events->Last()->fltAmount, 1133.47, 1e-9);
  EXPECT_EQ(engine.iTotalPeriods, 13);
  EXPECT_NEAR(D(engine.fltTotalPayments), 12 * 800 + 1133.47, 1e-9);
}

TEST(ScheduleSettling, IgnoreAndOpenBalanceRules) {
  ThreePayments ignore(3.233, FinalBalance::Ignore);
  EXPECT_NEAR(D(ignore.last().fltPmt), 3.233, 1e-12);
  EXPECT_NEAR(D(ignore.last().fltInterestAccrued), -0.301, 1e-12);
  EXPECT_NEAR(D(ignore.last().fltPrincipalPaid), 3.534, 1e-12);
  EXPECT_NEAR(D(ignore.last().fltBalance), 0, 1e-12);
  EXPECT_NEAR(D(ignore.engine.fltTotalInterest), -0.301, 1e-9);

  ThreePayments open(3.233, FinalBalance::OpenBalance);
  EXPECT_NEAR(D(open.last().fltBalance), 0.301, 1e-12);
  EXPECT_NEAR(D(open.last().fltPmt), 3.233, 1e-12);
}

TEST(ScheduleSettling, EndBalanceBeforeALastRowThatPaysLessThanItsInterest) {
  TCashInputsList events;
  AddLoan(events, 1000, Date(2023, 1, 15));
  AddPayments(events, 2, 500, Date(2023, 2, 15));
  AddPayments(events, 1, 0.10, Date(2023, 4, 15));
  TCash_Schedule_Normal engine;
  engine.FinalBalanceRule = FinalBalance::OpenBalance;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  // by hand: 1000 -> 510 (interest 10) -> 15.10 (5.10); the last row's
  // interest 0.15 is more than its payment 0.10.
  EXPECT_NEAR(D(engine.fltFinalBalance), 15.15, 1e-9);
  EXPECT_NEAR(D(engine.fltEndBalance), 15.10, 1e-9);
  EXPECT_NEAR(D(engine.fltEndShortfall), 0.05, 1e-9);
}

TEST(ScheduleSettling, TrimmingDropsRowsPastPayOff) {
  TCashInputsList events;
  AddLoan(events, 1000, Date(2023, 1, 1));
  AddPayments(events, 5, 300, Date(2023, 2, 1));
  TCash_Schedule_Normal engine;
  engine.NoTrim = 0;
  engine.SetInputs(&events, false, 0, 6, 360, false);
  engine.Calculate();
  // by hand: balances 700, 400, 100, -200, -500: the last row goes, and the
  // payment that overpays by 200 becomes 100.
  ASSERT_EQ(engine.Lines->Count(), 5);
  EXPECT_NEAR(D(engine.fltFinalBalance), -200, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 100, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(engine.fltTotalPayments), 1000, 1e-9);

  TCash_Schedule_Normal kept; // NoTrim by default keeps every row
  kept.SetInputs(&events, false, 0, 6, 360, false);
  kept.Calculate();
  EXPECT_EQ(kept.Lines->Count(), 6);
}

TEST(ScheduleFees, PointsAsOriginationInterestOrAddedToTheLoan) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);

  TCash_Schedule_Normal withOrigination;
  withOrigination.fltFeeRate = 0.02L;
  withOrigination.PointsPaid = 1;
  withOrigination.SetInputs(&events, false, 0.12L, 6, 360, false);
  withOrigination.Calculate();
  EXPECT_NEAR(D(withOrigination.fltFeeAmount), 200, 1e-9);
  EXPECT_NEAR(D((*withOrigination.Lines)[0]->fltInterestAccrued), 200, 1e-9);
  EXPECT_NEAR(D(withOrigination.fltSolvedAmount), 888.49, 1e-9);
  EXPECT_NEAR(D(withOrigination.fltTotalInterest), 861.86, 1e-9);

  TCash_Schedule_Normal amortized;
  amortized.fltFeeRate = 0.02L;
  amortized.PointsPaid = 3;
  amortized.SetInputs(&events, false, 0.12L, 6, 360, false);
  amortized.Calculate();
  // by hand: 10200 x 0.01 / (1 - 1.01^-12) = 906.26
  EXPECT_NEAR(D(amortized.fltSolvedAmount), 906.26, 1e-9);
  EXPECT_NEAR(D((*amortized.Lines)[0]->fltBalance), 10200, 1e-9);
  EXPECT_NEAR(D((*amortized.Lines)[0]->fltInterestAccrued), 0, 1e-9);
}

TEST(ScheduleAcceleration, PrepaidPrincipalPaysTheNextPrincipalWithEachPayment) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 888.49, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  engine.Acceleration = 2;
  engine.NoTrim = 0;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.Events->Count(), 25) << "every payment doubled";
  // by hand: the principal parts of the plain schedule are 788.49, 796.37,
  // 804.34, ...; each payment now brings the next one's principal with it.
  const auto &rows = *engine.Lines;
  EXPECT_NEAR(D(rows[1]->fltBalance), 9211.51, 1e-9);
  EXPECT_NEAR(D(rows[2]->fltPmt), 796.37, 1e-9);
  EXPECT_NEAR(D(rows[2]->fltInterestAccrued), 0, 1e-9);
  EXPECT_NEAR(D(rows[2]->fltBalance), 8415.14, 1e-9);
  EXPECT_NEAR(D(rows[3]->fltInterestAccrued), 84.15, 1e-9);
  EXPECT_NEAR(D(rows[4]->fltPmt), 804.34, 1e-9);
  // Paid off with the 7th payment (row 13) of 128.47; interest 358.72.
  ASSERT_EQ(rows.Count(), 14);
  EXPECT_NEAR(D(rows.Last()->fltPmt), 128.47, 1e-9);
  EXPECT_NEAR(D(rows.Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(engine.fltTotalInterest), 358.72, 1e-9);
}

TEST(ScheduleResults, LineAccessAndCopies) {
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(D(engine.GetLineBalance(1)), 9211.51, 1e-9);
  EXPECT_NEAR(D(engine.GetLineInterest(1)), 100, 1e-9);
  EXPECT_EQ(ScheduleError([&] { engine.GetLineBalance(13); }).Code(), 1033);
  EXPECT_EQ(ScheduleError([&] { engine.GetLineInterest(-1); }).Code(), 1033);

  TTransactionsList copy;
  engine.CopyLinesTo(&copy);
  ASSERT_EQ(copy.Count(), 13);
  EXPECT_EQ(copy[12]->dTransDate, Date(2024, 1, 15));
  EXPECT_EQ(copy[12]->iTransNo, 12);
  EXPECT_EQ(ScheduleError([&] { engine.CopyLinesTo(nullptr); }).Code(), 1003);
}

TEST(ScheduleInputs, EventsOutOfOrderGiveTheScheduleOfTheSortedEvents) {
  TCashInputsList sorted;
  AddLoan(sorted, 3000, Date(2023, 1, 15));
  AddPayments(sorted, 3, 0, Date(2023, 2, 15), true);
  TCashInputsList shuffled;
  AddLoan(shuffled, 3000, Date(2023, 1, 15));
  AddPayments(shuffled, 1, 0, Date(2023, 4, 15), true);
  AddPayments(shuffled, 1, 0, Date(2023, 3, 15), true);
  AddPayments(shuffled, 1, 0, Date(2023, 2, 15), true);

  TCash_Schedule_Normal a, b;
  a.SetInputs(&sorted, false, 0.12L, 6, 360, false);
  a.Calculate();
  b.SetInputs(&shuffled, false, 0.12L, 6, 360, false);
  b.Calculate();
  // by hand: 3000 x 0.01 / (1 - 1.01^-3) = 1,020.07
  EXPECT_NEAR(D(b.fltSolvedAmount), 1020.07, 1e-9);
  ASSERT_EQ(b.Lines->Count(), a.Lines->Count());
  for (int i = 0; i < a.Lines->Count(); ++i) {
    EXPECT_EQ((*b.Lines)[i]->dTransDate, (*a.Lines)[i]->dTransDate);
    EXPECT_EQ(D((*b.Lines)[i]->fltBalance), D((*a.Lines)[i]->fltBalance));
  }

  // The first two events out of order are refused.
  TCashInputsList backwards;
  AddPayments(backwards, 1, 0, Date(2023, 2, 15), true);
  AddLoan(backwards, 3000, Date(2023, 1, 15));
  EXPECT_EQ(ScheduleError([&] { b.SetInputs(&backwards, false, 0.12L, 6, 360, false); }).Code(), 1019);
}

} // namespace

namespace {

TEST(ScheduleRounding, ShortcutAgreesWithTheRoundingRoutine) {
  // The engine rounds every row's interest without going through text where
  // the answer is certain; it must give exactly what RoundDecimals gives,
  // including on and next to the half-way points.
  const long double samples[] = {0.005L, -0.005L, 1.004999L, 2.345L, -2.345L, 2.3449996L, 0.125L, 7,
                                 888.4878867L, 100.0049999L, 100.00500001L, 1e-9L, 123456789.995L,
                                 -0.0049L, 0.015L, 1.115L, 92.1151L, 3.3333333L, 1e11L + 0.335L};
  for (int decimals = 0; decimals <= 5; ++decimals)
    for (long double v : samples) {
      SCOPED_TRACE(static_cast<double>(v));
      EXPECT_EQ(FastRoundDecimals(decimals, v), RoundDecimalsByText(-decimals, v)) << decimals;
    }
  // A sweep over amounts of every size, in steps that are not round.
  long double v = 0.0007L;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(FastRoundDecimals(2, v), RoundDecimalsByText(-2, v)) << static_cast<double>(v);
    ASSERT_EQ(FastRoundDecimals(2, -v), RoundDecimalsByText(-2, -v)) << static_cast<double>(v);
    v = v * 1.0009L + 0.0031L;
  }
}

} // namespace

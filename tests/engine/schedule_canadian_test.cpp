// The Canadian schedule: semiannual compounding converted to the payment
// period, straight-line (or compounded) odd days, and its refusals.
#include "engine/schedule_canadian.h"

#include "engine/finance_equations.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

// A loan on 1 January 2024 repaid by monthly payments from firstPayment;
// the payment, the count or the rate may be unknown.
struct Mortgage {
  TCashInputsList events;
  TCash_Schedule_Canadian engine;

  Mortgage(double loan, int count, double payment, double rate, double firstPayment = Date(2024, 2, 1),
           quint8 compoundOddDays = 0) {
    AddLoan(events, loan, Date(2024, 1, 1));
    AddPayments(events, count, payment, firstPayment, payment == 0);
    engine.CompoundOddDays = compoundOddDays;
    engine.SetInputs(&events, rate == 0, rate, 6, 365, false);
    engine.Calculate();
  }
};

} // namespace

TEST(CanadianSchedule, SolvesThePaymentWithSemiannualCompounding) {
  // by hand: i = 1.03^(2/12) - 1 = 0.0049386220 a month;
  // 100,000 x i / (1 - (1 + i)^-300) = 639.8066 -> 639.81, and
  // 85,000 at 11 %: i = 1.055^(1/6) - 1, payment 818.1498 -> 818.15.
  struct Case {
    double loan, rate, payment;
  } cases[] = {{100000, 0.06, 639.81}, {85000, 0.11, 818.15}};
  for (const Case &c : cases) {
    Mortgage m(c.loan, 300, 0, c.rate);
    EXPECT_NEAR(D(m.engine.fltSolvedAmount), c.payment, 1e-9) << c.loan;
    EXPECT_NEAR(D(m.engine.Lines->Last()->fltBalance), 0, 1e-9) << c.loan;
  }
  // First month's interest on 100,000: 493.8622 -> 493.86.
  Mortgage m(100000, 300, 0, 0.06);
  EXPECT_NEAR(D((*m.engine.Lines)[1]->fltInterestAccrued), 493.86, 1e-9);
  EXPECT_EQ(m.engine.CmpFreq, 10);
}

TEST(CanadianSchedule, SolvesTheCountAndTheRate) {
  Mortgage count(100000, -1, 639.81, 0.06);
  EXPECT_EQ(count.engine.iTotalPeriods, 300);
  EXPECT_EQ(count.engine.Lines->Count(), 301);

  // by hand: 639.81 repays 100,000 over 300 months at 6.0000 % compounded
  // semiannually (the payment was rounded up by 0.0034).
  Mortgage rate(100000, 300, 639.81, 0);
  EXPECT_NEAR(D(rate.engine.GetRate()), 0.06, 2e-5);
  EXPECT_NEAR(D(rate.engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(CanadianSchedule, OddDaysAreStraightLineOrCompounded) {
  // 100,000 at 6 % from 1 January, 300 payments from 15 February: one month
  // and 14 odd days in the first period, days in the year 365. By hand the
  // first period's interest is 100,000 (1 + i)(1 + 14 d) - 100,000 and the
  // payment 100,000 (1 + i)(1 + 14 d) / a-due(300, i):
  //   straight-line, d = 0.06 / 365: interest 725.14, payment 641.28;
  //   compounded, d = 1.03^(2/365) - 1 and (1 + d)^14: 721.99, 641.26.
  struct Case {
    quint8 compound;
    double interest, payment;
  } cases[] = {{0, 725.14, 641.28}, {1, 721.99, 641.26}};
  for (const Case &c : cases) {
    Mortgage m(100000, 300, 0, 0.06, Date(2024, 2, 15), c.compound);
    EXPECT_EQ(m.engine.FirstPeriodType, FirstPeriod::Long);
    EXPECT_NEAR(D((*m.engine.Lines)[1]->fltInterestAccrued), c.interest, 1e-9) << int(c.compound);
    EXPECT_NEAR(D(m.engine.fltSolvedAmount), c.payment, 1e-9) << int(c.compound);
  }
}

TEST(CanadianSchedule, RefusesFrequenciesItCannotConvert) {
  struct Case {
    const char *name;
    quint8 eventCmp, engineCmp, pmtFreq, compoundOddDays;
    bool finance;
    int code;
  } cases[] = {
      {"continuous compounding on the events", 0, 6, 6, 0, false, 1012},
      {"continuous before daily straight-line", 0, 1, 6, 0, false, 1012},
      {"exact/simple compounding", 6, 12, 6, 0, false, 1012},
      {"daily compounding with straight-line odd days", 6, 1, 6, 0, true, 434},
      {"daily payments with straight-line odd days", 6, 6, 1, 0, true, 434},
      {"exact/simple payments", 6, 6, 12, 1, true, 433},
  };
  for (const Case &c : cases) {
    TCashInputsList events;
    for (TCashInputClass *e : {AddLoan(events, 1000, Date(2024, 1, 1)),
                               AddPayments(events, 12, 0, Date(2024, 2, 1), true)}) {
      e->CmpFreq = c.eventCmp;
      e->PmtFreq = c.pmtFreq;
    }
    TCash_Schedule_Canadian engine;
    engine.CompoundOddDays = c.compoundOddDays;
    try {
      engine.SetInputs(&events, false, 0.06L, c.engineCmp, 365, false);
      engine.Calculate();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EFinanceException &e) {
      EXPECT_TRUE(c.finance) << c.name;
      EXPECT_EQ(e.Code(), c.code) << c.name;
    } catch (const ECashScheduleException &e) {
      EXPECT_FALSE(c.finance) << c.name;
      EXPECT_EQ(e.Code(), c.code) << c.name;
    }
  }
}

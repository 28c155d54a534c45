// APR by the actuarial method, checked against the worked examples that
// Regulation Z publishes in its Appendix J (12 CFR 1026, Appendix J, (c)) and
// against figures worked out by hand.
#include "engine/apr.h"
#include "engine/date_math.h"
#include "engine/schedule_normal.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A series of equal payments; dates are made here with QDate, not with the
// calendar under test.
enum class Step { Weeks1, Weeks2, Weeks4, Months1, Months2, Months3, Months12, SemiMonth1And16 };

void AddSeries(TAPRCashFlows &flows, QDate first, int count, Step step, long double amount) {
  QDate d = first;
  for (int i = 0; i < count; ++i) {
    TAPRCashFlowRec flow;
    flow.dFlowDate = static_cast<double>(QDate(1899, 12, 30).daysTo(d));
    flow.fltAmount = amount;
    flows.push_back(flow);
    switch (step) {
    case Step::Weeks1: d = d.addDays(7); break;
    case Step::Weeks2: d = d.addDays(14); break;
    case Step::Weeks4: d = d.addDays(28); break;
    case Step::Months1: d = first.addMonths(i + 1); break;
    case Step::Months2: d = first.addMonths(2 * (i + 1)); break;
    case Step::Months3: d = first.addMonths(3 * (i + 1)); break;
    case Step::Months12: d = first.addMonths(12 * (i + 1)); break;
    case Step::SemiMonth1And16:
      d = d.day() == 1 ? d.addDays(15) : QDate(d.year(), d.month(), 1).addMonths(1);
      break;
    }
  }
}

TAPRCashFlows Advance(QDate date, long double amount) {
  TAPRCashFlowRec flow;
  flow.dFlowDate = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
  flow.fltAmount = -amount;
  return {flow};
}

long double AprOf(TAPRCashFlows flows) {
  TcalcDateMathEx calendar;
  return AprOfFlows(flows, calendar);
}

long double Round2(long double x) { return std::round(x * 100.0L) / 100.0L; }

} // namespace

// Appendix J (c): every published example of a single advance, its APR to the
// two decimals the regulation prints.
TEST(AprRegulationZ, MatchesTheWorkedExamplesOfAppendixJ) {
  struct Case {
    std::string name;
    TAPRCashFlows flows;
    long double apr;
  };
  std::vector<Case> cases;
  auto add = [&](std::string name, TAPRCashFlows flows, long double apr) {
    cases.push_back({std::move(name), std::move(flows), apr});
  };

  {  // (c)(1)(i) monthly, regular first period
    auto f = Advance(QDate(1978, 1, 10), 5000);
    AddSeries(f, QDate(1978, 2, 10), 24, Step::Months1, 230);
    add("(c)(1)(i) monthly", f, 9.69L);
  }
  {  // (c)(1)(ii) monthly, long first period (1 month and 19 days)
    auto f = Advance(QDate(1978, 2, 10), 6000);
    AddSeries(f, QDate(1978, 4, 1), 36, Step::Months1, 200);
    add("(c)(1)(ii) monthly, long first period", f, 11.82L);
  }
  {  // (c)(1)(iii) semimonthly on the 1st and 16th, short first period of 6 days
    auto f = Advance(QDate(1978, 2, 23), 5000);
    AddSeries(f, QDate(1978, 3, 1), 24, Step::SemiMonth1And16, 219.17L);
    add("(c)(1)(iii) semimonthly, short first period", f, 10.34L);
  }
  {  // (c)(1)(iv) quarterly, long first period
    auto f = Advance(QDate(1978, 5, 23), 10000);
    AddSeries(f, QDate(1978, 10, 1), 40, Step::Months3, 385);
    add("(c)(1)(iv) quarterly, long first period", f, 8.97L);
  }
  {  // (c)(1)(v) weekly, long first period (4 weeks and 4 days)
    auto f = Advance(QDate(1978, 3, 20), 500);
    AddSeries(f, QDate(1978, 4, 21), 30, Step::Weeks1, 17.60L);
    add("(c)(1)(v) weekly, long first period", f, 14.96L);
  }
  {  // (c)(2)(i) monthly, irregular first payment
    auto f = Advance(QDate(1978, 1, 10), 5000);
    AddSeries(f, QDate(1978, 2, 10), 1, Step::Months1, 250);
    AddSeries(f, QDate(1978, 3, 10), 23, Step::Months1, 230);
    add("(c)(2)(i) monthly, irregular first payment", f, 10.08L);
  }
  {  // (c)(2)(ii) every 4 weeks, long first period and irregular first payment
    auto f = Advance(QDate(1978, 3, 18), 400);
    AddSeries(f, QDate(1978, 4, 20), 1, Step::Weeks4, 39.50L);
    AddSeries(f, QDate(1978, 5, 18), 11, Step::Weeks4, 38.31L);
    add("(c)(2)(ii) every 4 weeks", f, 28.50L);
  }
  {  // (c)(3)(i) monthly, irregular final payment
    auto f = Advance(QDate(1978, 1, 10), 5000);
    AddSeries(f, QDate(1978, 2, 10), 23, Step::Months1, 230);
    AddSeries(f, QDate(1980, 1, 10), 1, Step::Months1, 280);
    add("(c)(3)(i) monthly, irregular final payment", f, 10.50L);
  }
  {  // (c)(3)(ii) every 2 weeks, short first period and irregular final payment
    auto f = Advance(QDate(1978, 4, 3), 200);
    AddSeries(f, QDate(1978, 4, 11), 19, Step::Weeks2, 9.50L);
    AddSeries(f, QDate(1978, 4, 11).addDays(14 * 19), 1, Step::Weeks2, 30);
    add("(c)(3)(ii) every 2 weeks", f, 12.22L);
  }
  {  // (c)(4)(i) monthly, irregular first and final payments
    auto f = Advance(QDate(1978, 1, 10), 5000);
    AddSeries(f, QDate(1978, 2, 10), 1, Step::Months1, 250);
    AddSeries(f, QDate(1978, 3, 10), 22, Step::Months1, 230);
    AddSeries(f, QDate(1980, 1, 10), 1, Step::Months1, 280);
    add("(c)(4)(i) monthly, irregular first and final", f, 10.90L);
  }
  {  // (c)(4)(ii) every 2 months, short first period, irregular first and final
    auto f = Advance(QDate(1978, 1, 10), 8000);
    AddSeries(f, QDate(1978, 3, 1), 1, Step::Months2, 449.36L);
    AddSeries(f, QDate(1978, 5, 1), 18, Step::Months2, 465);
    AddSeries(f, QDate(1981, 5, 1), 1, Step::Months2, 200);
    add("(c)(4)(ii) every 2 months", f, 7.30L);
  }
  {  // (c)(5)(i) single payment after 255 days
    auto f = Advance(QDate(1978, 1, 3), 1000);
    AddSeries(f, QDate(1978, 9, 15), 1, Step::Months1, 1080);
    add("(c)(5)(i) single payment, 255 days", f, 11.45L);
  }
  {  // (c)(5)(ii) single payment after 6 months
    auto f = Advance(QDate(1978, 7, 15), 1000);
    AddSeries(f, QDate(1979, 1, 15), 1, Step::Months1, 1044);
    add("(c)(5)(ii) single payment, 6 months", f, 8.80L);
  }
  {  // (c)(5)(iii) single payment after 18 months (a year and 6/12)
    auto f = Advance(QDate(1978, 1, 10), 1000);
    AddSeries(f, QDate(1979, 7, 10), 1, Step::Months1, 1135.19L);
    add("(c)(5)(iii) single payment, 18 months", f, 8.76L);
  }
  {  // (c)(5)(iv) single payment after exactly 2 years
    auto f = Advance(QDate(1978, 1, 10), 1000);
    AddSeries(f, QDate(1980, 1, 10), 1, Step::Months1, 1240);
    add("(c)(5)(iv) single payment, 2 years", f, 11.36L);
  }

  for (const Case &c : cases)
    EXPECT_EQ(Round2(AprOf(c.flows)), c.apr) << c.name << ": " << static_cast<double>(AprOf(c.flows));
}

// The 12-payment loan of 10,000 at 12 % (11 payments of 888.49, the last
// 888.47): by hand the rate per month that discounts the payments to 10,000
// is 1.0000 %, so 12.00 %; with 200 of fees paid at origination the amount
// financed is 9,800 and the rate is 15.85 % (python, bisection on the same
// sum to 1e-12).
TEST(AprRegulationZ, TwelvePaymentLoanWithAndWithoutFee) {
  for (long double financed : {10000.0L, 9800.0L}) {
    auto f = Advance(QDate(2024, 1, 15), financed);
    AddSeries(f, QDate(2024, 2, 15), 11, Step::Months1, 888.49L);
    AddSeries(f, QDate(2025, 1, 15), 1, Step::Months1, 888.47L);
    EXPECT_EQ(Round2(AprOf(f)), financed == 10000 ? 12.00L : 15.85L);
  }
}

TEST(AprUnitPeriod, ChosenFromPairsOnePeriodApart) {
  TcalcDateMathEx calendar;
  struct Case {
    const char *name;
    Step step;
    QDate first;
    uint8_t unit;
  } cases[] = {
      {"every 14 days", Step::Weeks2, QDate(2024, 1, 12), 3},
      {"every 28 days", Step::Weeks4, QDate(2024, 1, 12), 5},
      {"weekly", Step::Weeks1, QDate(2024, 1, 12), 2},
      {"1st and 16th", Step::SemiMonth1And16, QDate(2024, 2, 1), 4},
      {"monthly", Step::Months1, QDate(2024, 2, 1), 6},
      {"every 2 months", Step::Months2, QDate(2024, 2, 1), 7},
      {"quarterly", Step::Months3, QDate(2024, 2, 1), 8},
      {"annually", Step::Months12, QDate(2024, 6, 1), 11},
  };
  for (const Case &c : cases) {
    auto f = Advance(QDate(2024, 1, 1), 1000);
    AddSeries(f, c.first, 12, c.step, 100);
    EXPECT_EQ(AprUnitPeriod(f, calendar), c.unit) << c.name;
  }
}

TEST(AprUnitPeriod, FallsBackOnTheLargestCountThenOnTheAverageGap) {
  TcalcDateMathEx calendar;
  auto flowsAt = [](std::initializer_list<QDate> dates) {
    TAPRCashFlows f = Advance(*dates.begin(), 1000);
    for (auto it = dates.begin() + 1; it != dates.end(); ++it) AddSeries(f, *it, 1, Step::Months1, 100);
    return f;
  };
  // Two of the four pairs are 14 days apart: not more than half, but the
  // most; the average gap (45 days) alone would have given Monthly.
  EXPECT_EQ(AprUnitPeriod(flowsAt({QDate(2024, 1, 1), QDate(2024, 1, 15), QDate(2024, 1, 29),
                                   QDate(2024, 4, 10), QDate(2024, 7, 1)}),
                          calendar),
            3);
  // No pair is one period apart under any code; gaps of 35 and 25 days
  // average 30: Monthly by the gap table.
  EXPECT_EQ(AprUnitPeriod(flowsAt({QDate(2024, 1, 1), QDate(2024, 2, 5), QDate(2024, 3, 1)}), calendar),
            6);
  // Lengths at both ends of every band of the gap table. Each set of flows
  // has gaps of g, g + w and g - w days (w = 1, or 2 where a 30-day gap would
  // be one month apart): no exact period, average g.
  struct GapCase {
    int gap, width;
    uint8_t unit;
  } gaps[] = {{3, 1, 1},   {4, 1, 2},   {10, 1, 2},  {11, 1, 3},   {29, 2, 6},   {45, 1, 6},   {46, 1, 7},
              {75, 1, 7},  {76, 1, 8},  {135, 1, 8}, {136, 1, 10}, {272, 1, 10}, {273, 1, 11}};
  for (const GapCase &g : gaps) {
    QDate d(2024, 1, 1);
    TAPRCashFlows f = Advance(d, 1000);
    for (int delta : {0, g.width, -g.width}) {
      d = d.addDays(g.gap + delta);
      AddSeries(f, d, 1, Step::Months1, 100);
    }
    EXPECT_EQ(AprUnitPeriod(f, calendar), g.unit) << "average gap " << g.gap;
  }
  // One pair 14 days apart and one a month apart: the tie goes to the lower
  // code (BiWeekly), though the 33-day average gap would give Monthly.
  EXPECT_EQ(AprUnitPeriod(flowsAt({QDate(2024, 1, 1), QDate(2024, 1, 15), QDate(2024, 3, 10),
                                   QDate(2024, 4, 10)}),
                          calendar),
            3);
}

TEST(AprUnitPeriods, WholePeriodsAndFractionsOfEachFlow) {
  TcalcDateMathEx calendar;
  struct Expect {
    double t, f;
  };
  auto check = [&](const char *name, TAPRCashFlows f, uint8_t unit, std::vector<Expect> want) {
    AprUnitPeriods(f, unit, calendar);
    ASSERT_EQ(f.size(), want.size() + 1) << name;
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_DOUBLE_EQ(f[k + 1].fltWholePeriods, want[k].t) << name << " flow " << k + 1;
      EXPECT_NEAR(f[k + 1].fltFraction, want[k].f, 1e-12) << name << " flow " << k + 1;
    }
  };
  {  // Monthly from a 1 January advance, payments on the 15th: 14 odd days.
    auto f = Advance(QDate(2024, 1, 1), 1000);
    AddSeries(f, QDate(2024, 2, 15), 2, Step::Months1, 100);
    check("monthly, long first period", f, 6, {{1, 14.0 / 30}, {2, 14.0 / 30}});
  }
  {  // Semimonthly from 23 February 1978: 6 days, then 1 month and 6 days = 36/15.
    auto f = Advance(QDate(1978, 2, 23), 1000);
    AddSeries(f, QDate(1978, 3, 1), 3, Step::SemiMonth1And16, 100);
    check("semimonthly", f, 4, {{0, 0.4}, {1, 0.4}, {2, 0.4}});
  }
  {  // Quarterly from 23 May 1978, first payment 1 October: 4 months 9 days = 129/90.
    auto f = Advance(QDate(1978, 5, 23), 1000);
    AddSeries(f, QDate(1978, 10, 1), 2, Step::Months3, 100);
    check("quarterly", f, 8, {{1, 39.0 / 90}, {2, 39.0 / 90}});
  }
  {  // Weekly, 32 days to the first payment: 4 weeks and 4 days.
    auto f = Advance(QDate(1978, 3, 20), 1000);
    AddSeries(f, QDate(1978, 4, 21), 2, Step::Weeks1, 100);
    check("weekly", f, 2, {{4, 4.0 / 7}, {5, 4.0 / 7}});
  }
  {  // Annual payments from 18 months after the advance: the first year is
     // long by 6 months, 6/12 of a unit period.
    auto f = Advance(QDate(2024, 1, 1), 1000);
    AddSeries(f, QDate(2025, 7, 1), 2, Step::Months12, 100);
    check("annually, long first period", f, 11, {{1, 0.5}, {2, 0.5}});
  }
  {  // Daily: whole days from the first flow.
    auto f = Advance(QDate(2024, 1, 1), 1000);
    AddSeries(f, QDate(2024, 1, 2), 1, Step::Months1, 100);
    AddSeries(f, QDate(2024, 3, 1), 1, Step::Months1, 100);
    AprUnitPeriods(f, 1, calendar);
    EXPECT_EQ(f[1].iDays, 1);
    EXPECT_EQ(f[2].iDays, 60);
  }
}

TEST(AprUnitPeriods, SinglePaymentTermIsTheUnitPeriodUnderAYear) {
  TcalcDateMathEx calendar;
  struct Case {
    const char *name;
    QDate advance, payment;
    double t, f, b;
  } cases[] = {
      {"18 months, same day", QDate(2024, 1, 10), QDate(2025, 7, 10), 1, 0.5, 1},
      {"2 years and 10 days", QDate(2024, 1, 10), QDate(2026, 1, 20), 2, 10.0 / 365, 1},
      {"100 days, other day", QDate(2024, 1, 10), QDate(2024, 4, 19), 1, 0, 3.65},
      {"6 months, same day", QDate(2024, 1, 10), QDate(2024, 7, 10), 1, 0, 2},
      {"month ends, 2 months", QDate(2023, 12, 31), QDate(2024, 2, 29), 1, 0, 6},
  };
  for (const Case &c : cases) {
    auto f = Advance(c.advance, 1000);
    AddSeries(f, c.payment, 1, Step::Months1, 1100);
    AprUnitPeriods(f, AprUnitPeriod(f, calendar), calendar);
    EXPECT_DOUBLE_EQ(f[1].fltWholePeriods, c.t) << c.name;
    EXPECT_NEAR(f[1].fltFraction, c.f, 1e-12) << c.name;
    EXPECT_NEAR(f[1].fltUnitPeriodsPerYear, c.b, 1e-12) << c.name;
  }
}

TEST(AprOfFlows, RaisesWhereNoRateExists) {
  TcalcDateMathEx calendar;
  // A single flow, and an advance repaid the same day: there is no term.
  TAPRCashFlows one = Advance(QDate(2024, 1, 1), 1000);
  EXPECT_THROW(AprOfFlows(one, calendar), EAppException);
  TAPRCashFlows sameDay = Advance(QDate(2024, 1, 1), 1000);
  AddSeries(sameDay, QDate(2024, 1, 1), 1, Step::Months1, 1000);
  EXPECT_THROW(AprOfFlows(sameDay, calendar), EAppException);
}

TEST(AprOfFlows, InterestFreeAndLongFirstYearLoans) {
  // Payments that add up to the advance: no finance charge, APR 0.
  auto free = Advance(QDate(2024, 1, 1), 1200);
  AddSeries(free, QDate(2024, 2, 1), 12, Step::Months1, 100);
  EXPECT_NEAR(static_cast<double>(AprOf(free)), 0.0, 1e-6);

  // 1,000 repaid by 600 after 18 months and 600 after 30 months, annual unit
  // period: by hand 1000 = 600 / ((1 + i)(1 + i/2)) + 600 / ((1 + i)^2 (1 + i/2)),
  // i = 0.0954451 (python, bisection to 1e-12): 9.54 %.
  auto annual = Advance(QDate(2024, 1, 1), 1000);
  AddSeries(annual, QDate(2025, 7, 1), 2, Step::Months12, 600);
  EXPECT_EQ(Round2(AprOf(annual)), 9.54L);
}

namespace {

// 10,000 at 12 % on loanDate, 12 monthly payments (solved: 888.49, the last
// settled to 888.47) from firstPayment, with a fee of feeRate of the loan.
long double ScheduleApr(double loanDate, double firstPayment, long double feeRate = 0, quint8 pointsPaid = 1) {
  TCashInputsList events;
  schedtest::AddLoan(events, 10000, loanDate);
  schedtest::AddPayments(events, 12, 0, firstPayment, true);
  TCash_Schedule_Normal engine;
  engine.fltFeeRate = feeRate;
  engine.PointsPaid = pointsPaid;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  return engine.fltAPR;
}

} // namespace

TEST(ScheduleApr, FeesPaidAtOriginationOrAddedToTheLoan) {
  using schedtest::Date;
  EXPECT_EQ(Round2(ScheduleApr(Date(2023, 1, 15), Date(2023, 2, 15))), 12.00L);
  // Month-end payments (29 February, 31 March, 30 April ...) are whole
  // months apart, as the schedule counts them.
  EXPECT_EQ(Round2(ScheduleApr(Date(2024, 1, 31), Date(2024, 2, 29))), 12.00L);
  // A fee of 2 % (200) paid at origination or left to the APR: 9,800 financed.
  for (quint8 pointsPaid : {0, 1, 2})
    EXPECT_EQ(Round2(ScheduleApr(Date(2023, 1, 15), Date(2023, 2, 15), 0.02L, pointsPaid)), 15.85L)
        << int(pointsPaid);
  // Added to the loan: 10,200 is repaid (906.26, last 906.21 by hand, cents
  // rounding each row) for 10,000 financed: 15.78 % (python, bisection).
  EXPECT_EQ(Round2(ScheduleApr(Date(2023, 1, 15), Date(2023, 2, 15), 0.02L, 3)), 15.78L);
}

TEST(ScheduleApr, AnErrorInsideLeavesTheAprAtZero) {
  // A loan repaid the same day: there is no term to find a rate over; the
  // schedule itself is still built.
  TCashInputsList events;
  schedtest::AddLoan(events, 1000, schedtest::Date(2023, 1, 15));
  schedtest::AddPayments(events, 1, 1000, schedtest::Date(2023, 1, 15));
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  EXPECT_NO_THROW(engine.Calculate());
  EXPECT_EQ(engine.fltAPR, 0.0L);
  EXPECT_EQ(engine.Lines->Count(), 2);
}

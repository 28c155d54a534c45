// The APR's equation, its solve and its pairs of flows one period apart,
// against the plain rules they stand in for: the sum of the flows each
// discounted by TequPower on its own, the secant from 10 % over that sum, and
// one calendar count per pair. The fast forms must give the same numbers to
// the last bit (so the same APR in every digit it is shown and stored with)
// and the same judgement of every pair.
#include "engine/apr.h"
#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The sum of the discounted flows, every flow by itself.
long double PlainEquation(const TAPRCashFlows &flows, uint8_t unit, long double x) {
  long double sum = flows.empty() ? 0.0L : flows[0].fltAmount;
  const bool daily = unit == 1 && flows.size() > 2;
  for (size_t k = 1; k < flows.size(); ++k) {
    const TAPRCashFlowRec &flow = flows[k];
    if (daily) {
      sum += flow.fltAmount * TequPower::Power(1.0L + x / 365.0L, -static_cast<long double>(flow.iDays));
      continue;
    }
    const long double b = flow.fltUnitPeriodsPerYear;
    const long double t = -static_cast<long double>(flow.fltWholePeriods);
    sum += flow.fltAmount * TequPower::Power(1.0L + x / b, t) / (1.0L + flow.fltFraction * x / b);
  }
  return sum;
}

// The secant from 10 % over the plain sum, with its checks and the bracketed
// search behind it.
long double PlainSolve(const TAPRCashFlows &flows, uint8_t unit) {
  long double x = 0.1L, a = x, f0 = 0;
  bool flat = false;
  int round = 0;
  for (;;) {
    a = x <= -1.0L ? -0.999L : x;
    f0 = PlainEquation(flows, unit, a);
    const long double f1 = PlainEquation(flows, unit, a + SolverStep);
    if (f1 != f0) {
      x = a - SolverStep * f0 / (f1 - f0);
    } else {
      round = SolverMaxIterations;
      x = a;
      flat = true;
    }
    ++round;
    if (std::fabs(x - a) < SolverStep || round > SolverMaxIterations) break;
  }
  const long double lowest = AprLowestRate(flows, unit);
  if (flat) {
    if (std::fabs(f0) < 0.005L) return a;
  } else if (std::fabs(x - a) < SolverStep && std::isfinite(x) && x > lowest) {
    const long double beyond = x == a ? 0 : PlainEquation(flows, unit, x + (x - a));
    if (f0 == 0 || beyond == 0 || (beyond > 0) != (f0 > 0)) return x;
  }
  TRootSearch search;
  search.Start = 0.1L;
  search.Lower = lowest;
  search.Upper = kHighestTrialRate;
  const auto root = NearestRoot([&](long double r) { return PlainEquation(flows, unit, r); }, search);
  if (!root) throw std::runtime_error("no rate");
  return *root;
}

// Every flow's unit periods by one calendar count from the first flow each
// (no shared walks, no flows stepped on from their neighbour).
void PlainUnitPeriods(TAPRCashFlows &flows, uint8_t unit, TcalcDateMathEx &calendar) {
  if (flows.size() < 3) {
    AprUnitPeriods(flows, unit, calendar); // a single advance and payment: no walks to share
    return;
  }
  const double d0 = flows[0].dFlowDate;
  for (size_t k = 1; k < flows.size(); ++k) {
    TAPRCashFlowRec &flow = flows[k];
    const double d = flow.dFlowDate;
    flow.fltUnitPeriodsPerYear = unit >= 1 && unit <= 11 ? PeriodsPerYear[unit] : 0;
    if (unit == 1) {
      flow.iDays = static_cast<int32_t>(std::floor(d) - std::floor(d0));
      continue;
    }
    calendar.PeriodsBetween(unit, d0, d);
    long double t = calendar.FractionalPeriods;
    long double f = 0;
    if (t - std::floor(t) > 1.0L / 365.0L) {
      switch (unit) {
      case 6:
        f = calendar.OddDays / 30.0L;
        break;
      case 4: case 7: case 8: case 9: case 10: {
        const int months = calendar.PeriodsBetween(6, d0, d);
        t = (months * 30.0L + calendar.OddDays) / DaysPerPeriod[unit];
        f = t - std::floor(t);
        break;
      }
      case 2: case 3: case 5:
        t = (std::floor(d) - std::floor(d0)) / static_cast<long double>(DaysPerPeriod[unit]);
        f = t - std::floor(t);
        break;
      case 11: {
        // Whole years, then the rest in months (a whole number of them) or
        // in days of a 365-day year.
        const int years = calendar.PeriodsBetween(11, d0, d);
        double back = d;
        for (int i = 0; i < years; ++i) back = calendar.PrevDate(11, back);
        int y1, m1, a1, y2, m2, a2;
        TcalcDateMathEx::DecodeDate(back, y1, m1, a1);
        TcalcDateMathEx::DecodeDate(d0, y2, m2, a2);
        const bool wholeMonths = a1 == a2 || (TcalcDateMathEx::IsLastDayOfMonth(back) &&
                                              TcalcDateMathEx::IsLastDayOfMonth(d0));
        double fraction;
        if (wholeMonths) {
          calendar.PeriodsBetween(6, d0, back);
          fraction = static_cast<double>(calendar.FractionalPeriods / 12.0L);
        } else {
          fraction = (std::floor(back) - std::floor(d0)) / 365.0;
        }
        t = years;
        f = fraction;
        break;
      }
      default:
        break;
      }
    }
    flow.fltWholePeriods = static_cast<double>(std::floor(t));
    flow.fltFraction = static_cast<double>(f);
  }
}

bool SameBits(long double a, long double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return a == b && std::signbit(a) == std::signbit(b);
}

// Dated flows of a loan: an advance, a first period of any length, payments
// at a frequency (sometimes a few days off), level or varying to the cent,
// sometimes a balloon or a skipped payment.
TAPRCashFlows LoanFlows(std::mt19937_64 &rng, TcalcDateMathEx &calendar, int maxCount) {
  static const uint8_t kFreqs[] = {1, 2, 3, 4, 5, 6, 6, 6, 7, 8, 9, 10, 11};
  const uint8_t freq = kFreqs[rng() % std::size(kFreqs)];
  const int count = 1 + static_cast<int>(rng() % static_cast<unsigned>(freq == 1 ? 3 * maxCount : maxCount));
  TAPRCashFlows flows;
  double date = 36000 + static_cast<double>(rng() % 20000);
  const long double amount = 1000 + static_cast<long double>(rng() % 50000000) / 100.0L;
  flows.push_back({date, -amount, 0, 0, 0, 0});
  date += static_cast<double>(rng() % 3 == 0 ? rng() % 60 : 0);
  const bool irregular = rng() % 5 == 0;
  const bool level = rng() % 2 == 0;
  const long double payment = std::round(amount * (0.2L + static_cast<long double>(rng() % 1000) / 100.0L) /
                                         count * 100.0L) / 100.0L;
  for (int k = 0; k < count; ++k) {
    date = calendar.NextDate(freq, date);
    TAPRCashFlowRec flow{};
    flow.dFlowDate = date + (irregular ? static_cast<double>(rng() % 4) : 0);
    flow.fltAmount = level ? payment : payment + static_cast<long double>(rng() % 20000) / 100.0L - 100.0L;
    if (rng() % 50 == 0) flow.fltAmount = 0;
    flows.push_back(flow);
  }
  if (rng() % 6 == 0) flows.back().fltAmount += amount / 3;
  return flows;
}

TcalcDateMathEx RandomCalendar(std::mt19937_64 &rng) {
  TcalcDateMathEx calendar;
  calendar.TwiceMonthlyMthd = static_cast<quint8>(rng() % 14);
  calendar.EndOfMonthFlag = rng() % 2 == 0;
  calendar.PreferredDay = static_cast<quint16>(1 + rng() % 31);
  return calendar;
}

} // namespace

TEST(AprFastEquation, UnitPeriodsSumsAndRatesAreThePlainRulesToTheLastBit) {
  std::mt19937_64 rng(1604);
  int sets = 0, rates = 0, solved = 0;
  for (int round = 0; round < 700; ++round) {
    TcalcDateMathEx calendar = RandomCalendar(rng);
    TAPRCashFlows flows = LoanFlows(rng, calendar, round % 10 == 0 ? 400 : 60);
    uint8_t unit = 0;
    TAPRCashFlows plainFlows = flows;
    try {
      unit = AprUnitPeriod(flows, calendar);
      TcalcDateMathEx plainCalendar = calendar;
      PlainUnitPeriods(plainFlows, unit, plainCalendar);
      AprUnitPeriods(flows, unit, calendar);
    } catch (const std::exception &) {
      continue;
    }
    for (size_t k = 0; k < flows.size(); ++k) {
      ASSERT_EQ(flows[k].fltWholePeriods, plainFlows[k].fltWholePeriods) << "round " << round << ", flow " << k;
      ASSERT_EQ(flows[k].fltFraction, plainFlows[k].fltFraction) << "round " << round << ", flow " << k;
      ASSERT_EQ(flows[k].fltUnitPeriodsPerYear, plainFlows[k].fltUnitPeriodsPerYear);
      ASSERT_EQ(flows[k].iDays, plainFlows[k].iDays);
    }
    ++sets;
    SCOPED_TRACE(testing::Message() << "round " << round << ", unit " << int(unit) << ", " << flows.size()
                                    << " flows");
    const long double lowest = AprLowestRate(flows, unit);
    const long double trial[] = {0.1L, 0.1L + SolverStep, 0, -0.0L, 0.0659L, 1e-9L, -1e-9L, 0.3L, 2.5L,
                                 60, 1e6L, lowest, lowest * 0.999L, lowest * 1.5L,
                                 std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN(),
                                 static_cast<long double>(rng() % 100000) / 1e5L};
    for (const long double x : trial) {
      const long double fast = AprEquation(flows, unit, x);
      const long double plain = PlainEquation(flows, unit, x);
      ASSERT_TRUE(SameBits(fast, plain)) << "rate " << static_cast<double>(x) << ": " << static_cast<double>(fast)
                                         << " against " << static_cast<double>(plain);
      ++rates;
    }
    bool plainRaised = false, fastRaised = false;
    long double plain = 0, fast = 0;
    try {
      plain = PlainSolve(flows, unit);
    } catch (const std::exception &) {
      plainRaised = true;
    }
    try {
      fast = AprSolveRate(flows, unit);
    } catch (const std::exception &) {
      fastRaised = true;
    }
    ASSERT_EQ(fastRaised, plainRaised);
    if (!plainRaised) {
      ASSERT_TRUE(SameBits(fast, plain)) << static_cast<double>(fast) << " against " << static_cast<double>(plain);
      ++solved;
    }
  }
  EXPECT_GT(sets, 600);
  EXPECT_GT(solved, 500);
  EXPECT_EQ(rates, sets * 17);
}

TEST(AprFastPairs, OnePeriodApartAsTheCalendarCountsIt) {
  // Every code, every twice-monthly rule, both month-end settings and any
  // preferred day; pairs from the same day to more than a year apart, most of
  // them near the lengths where one period ends.
  std::mt19937_64 rng(16);
  long compared = 0, onePeriod = 0;
  for (int run = 0; run < 4000; ++run) {
    TcalcDateMathEx fast = RandomCalendar(rng);
    TcalcDateMathEx plain = fast;
    const double start = 36000 + static_cast<double>(rng() % 30000);
    for (int k = 0; k < 100; ++k) {
      const double earlier = start + static_cast<double>(k * 3 + static_cast<int>(rng() % 3));
      int gap = static_cast<int>(rng() % 40);
      if (rng() % 4 == 0) gap = static_cast<int>(rng() % 400);
      const double later = earlier + gap;
      for (uint8_t code = 2; code <= 11; ++code) {
        plain.PeriodsBetween(code, earlier, later);
        const long double x = plain.FractionalPeriods;
        const bool reference = std::floor(x) == 1.0L && x - std::floor(x) < 1.0L / 365.0L;
        ASSERT_EQ(AprOnePeriodApart(code, earlier, later, fast), reference)
            << "code " << int(code) << ", rule " << int(fast.TwiceMonthlyMthd) << ", end of month "
            << fast.EndOfMonthFlag << ", day " << fast.PreferredDay << ", " << earlier << " to " << later;
        onePeriod += reference;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4000000);
  EXPECT_GT(onePeriod, 100000);
}

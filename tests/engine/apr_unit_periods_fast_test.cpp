// The APR judges every pair of neighbouring flows for its unit period and
// counts every flow's unit periods from the first flow. It judges plain pairs
// (steps of whole days, pairs within one month, the same day a month apart)
// without walking the calendar, and shares the calendar's walks back between
// the flows. The plain rule, one calendar walk per question, is the
// reference: both must give the same unit period and the same counts.
#include "engine/apr.h"
#include "engine/code_tables.h"
#include "engine/date_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr long double kExactFraction = 1.0L / 365.0L;

// The unit period by the plain rule: a calendar walk for every pair (0 when
// no pair is one period apart under any code).
uint8_t PlainUnitPeriod(const TAPRCashFlows &flows, TcalcDateMathEx &calendar) {
  const int n = static_cast<int>(flows.size());
  int counts[12] = {};
  for (uint8_t s = 2; s <= 11; ++s)
    for (int k = n - 1; k >= 1; --k) {
      calendar.PeriodsBetween(s, flows[k - 1].dFlowDate, flows[k].dFlowDate);
      const long double x = calendar.FractionalPeriods;
      if (std::floor(x) == 1.0L && x - std::floor(x) < kExactFraction && ++counts[s] > n / 2)
        return s;
    }
  uint8_t best = 0;
  for (uint8_t s = 2; s <= 11; ++s)
    if (counts[s] > 0 && (best == 0 || counts[s] > counts[best]))
      best = s;
  return best; // 0: decided by the average gap, which needs no calendar
}

// The unit period of flows no pair of which is one period apart.
uint8_t AverageGapUnit(const TAPRCashFlows &flows) {
  long long days = 0;
  for (size_t k = 1; k < flows.size(); ++k)
    days += static_cast<long long>(std::floor(flows[k].dFlowDate) - std::floor(flows[k - 1].dFlowDate));
  const long long gap = days / static_cast<long long>(flows.size() - 1);
  const struct {
    long long upTo;
    uint8_t unit;
  } table[] = {{3, 1}, {10, 2}, {14, 3}, {15, 4}, {28, 5}, {45, 6}, {75, 7}, {135, 8}, {272, 10}};
  for (const auto &row : table)
    if (gap <= row.upTo)
      return row.unit;
  return 11;
}

TAPRCashFlows Flows(std::mt19937_64 &rng, uint8_t freq, int count, TcalcDateMathEx &calendar) {
  TAPRCashFlows flows(static_cast<size_t>(count) + 1);
  double date = 40000 + static_cast<double>(rng() % 3000);
  flows[0].dFlowDate = date;
  flows[0].fltAmount = -1000;
  const bool irregular = rng() % 3 == 0;
  for (int k = 1; k <= count; ++k) {
    date = calendar.NextDate(freq, date);
    flows[static_cast<size_t>(k)].dFlowDate = date + (irregular ? static_cast<double>(rng() % 6) : 0);
    flows[static_cast<size_t>(k)].fltAmount = 100;
  }
  return flows;
}

} // namespace

TEST(AprFastPaths, UnitPeriodAgreesWithOneCalendarWalkPerPair) {
  std::mt19937_64 rng(2026);
  const uint8_t freqs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const uint8_t freq = freqs[rng() % 11];
    TcalcDateMathEx calendar;
    calendar.TwiceMonthlyMthd = static_cast<quint8>(rng() % 14);
    calendar.EndOfMonthFlag = rng() % 2 == 0;
    calendar.PreferredDay = static_cast<quint16>(1 + rng() % 31);
    const int count = 2 + static_cast<int>(rng() % 120);
    const TAPRCashFlows fast = Flows(rng, freq, count, calendar);
    const TAPRCashFlows plain = fast;
    SCOPED_TRACE(testing::Message() << "round " << round << ", freq " << int(freq) << ", " << count << " flows");

    TcalcDateMathEx a = calendar, b = calendar;
    const uint8_t unit = AprUnitPeriod(fast, a);
    const uint8_t reference = PlainUnitPeriod(plain, b);
    ASSERT_EQ(unit, reference != 0 ? reference : AverageGapUnit(plain));
    ++compared;
  }
  EXPECT_EQ(compared, 400);
}

TEST(AprFastPaths, SharedWalksGiveTheCalendarsOwnCounts) {
  // PeriodsBetween with a memo of walks against the plain walk, over runs of
  // dates from one start of every code, day and month-end setting.
  std::mt19937_64 rng(7);
  long compared = 0;
  for (int run = 0; run < 1500; ++run) {
    TcalcDateMathEx calendar;
    calendar.TwiceMonthlyMthd = static_cast<quint8>(rng() % 14);
    calendar.EndOfMonthFlag = rng() % 2 == 0;
    calendar.PreferredDay = static_cast<quint16>(1 + rng() % 31);
    const int code = 2 + static_cast<int>(rng() % 10);
    const double start = 40000 + static_cast<double>(rng() % 3000);
    TcalcDateMathEx::TWalkMemo memo;
    TcalcDateMathEx plain = calendar;
    double date = start;
    for (int k = 0; k < 100; ++k) {
      date += 1 + static_cast<double>(rng() % (code <= 5 ? 20 : 70));
      const int fast = calendar.PeriodsBetween(code, start, date, memo);
      const int reference = plain.PeriodsBetween(code, start, date);
      ASSERT_EQ(fast, reference) << "code " << code << ", " << start << " to " << date;
      ASSERT_EQ(calendar.OddDays, plain.OddDays);
      ASSERT_EQ(calendar.FractionalPeriods, plain.FractionalPeriods);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 150000);
}

#include "engine/apr.h"

#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/root_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A fraction of a period below one day in a year counts as none: the flows
// are then whole periods apart.
constexpr long double kExactFraction = 1.0L / 365.0L;

// Errors inside the APR never reach the user: the engine catches them and
// reports an APR of 0. The code only has to be one the raiser knows.
[[noreturn]] void RaiseAprError() { RaiseScheduleError(1017); }

int DayOfMonth(double day) {
  int y = 0, m = 0, d = 0;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return d;
}

bool IsMonthEnd(double day) { return TcalcDateMathEx::IsLastDayOfMonth(day); }

// Same day of the month, or both on the last day of their months: the
// interval between the two is a whole number of months.
bool WholeMonthsApart(double a, double b) {
  return DayOfMonth(a) == DayOfMonth(b) || (IsMonthEnd(a) && IsMonthEnd(b));
}

long double FractionOf(long double x) { return x - std::floor(x); }

uint8_t UnitFromAverageGap(long long gap) {
  if (gap <= 3) return 1;
  if (gap <= 10) return 2;
  if (gap <= 14) return 3;
  if (gap == 15) return 4;
  if (gap <= 28) return 5;
  if (gap <= 45) return 6;
  if (gap <= 75) return 7;
  if (gap <= 135) return 8;
  if (gap <= 272) return 10;
  return 11;
}

// Whole years and the remaining fraction of a year from `from` to `to`, the
// fraction in months when the rest is a whole number of months, else in days
// of a 365-day year.
void YearsAndFraction(double from, double to, TcalcDateMathEx &calendar, int &years,
                      double &fraction) {
  years = calendar.PeriodsBetween(11, from, to);
  double back = to;
  for (int i = 0; i < years; ++i) back = calendar.PrevDate(11, back);
  if (WholeMonthsApart(back, from)) {
    calendar.PeriodsBetween(6, from, back);
    fraction = static_cast<double>(calendar.FractionalPeriods / 12.0L);
  } else {
    fraction = (std::floor(back) - std::floor(from)) / 365.0;
  }
}

void SingleAdvanceSinglePayment(TAPRCashFlows &flows, TcalcDateMathEx &calendar) {
  const double d0 = flows[0].dFlowDate;
  TAPRCashFlowRec &pay = flows[1];
  const double d1 = pay.dFlowDate;
  int years = 0;
  double fraction = 0;
  if (calendar.PeriodsBetween(11, d0, d1) < 1) {
    // The term itself is the unit period.
    pay.fltWholePeriods = 1;
    pay.fltFraction = 0;
    if (WholeMonthsApart(d0, d1)) {
      const int months = calendar.PeriodsBetween(6, d0, d1);
      if (months == 0) RaiseAprError();
      pay.fltUnitPeriodsPerYear = 12.0 / months;
    } else {
      const double days = std::floor(d1) - std::floor(d0);
      if (days == 0) RaiseAprError();
      pay.fltUnitPeriodsPerYear = 365.0 / days;
    }
    return;
  }
  YearsAndFraction(d0, d1, calendar, years, fraction);
  pay.fltWholePeriods = years;
  pay.fltFraction = fraction;
  pay.fltUnitPeriodsPerYear = 1;
}

} // namespace

void AprFlowsFromRows(const TTransactionsList &rows, long double feeAmount, TAPRCashFlows &flows) {
  flows.clear();
  flows.reserve(static_cast<size_t>(rows.Count()));
  for (int k = 0; k < rows.Count(); ++k) {
    const TTransactionClass &row = *rows[k];
    TAPRCashFlowRec flow;
    flow.dFlowDate = row.dTransDate;
    flow.fltAmount = row.fltPmt - row.fltAdvance;
    if (k == 0) flow.fltAmount += feeAmount;
    flows.push_back(flow);
  }
}

TAPRCashFlows AprFlowsFromRows(const TTransactionsList &rows, long double feeAmount) {
  TAPRCashFlows flows;
  AprFlowsFromRows(rows, feeAmount, flows);
  return flows;
}

namespace {

// Beyond these days the calendar clamps dates; pairs there take the walk.
constexpr long long kFirstDay = -693593, kLastDay = 2958465;

// A flow's whole day and its place in the calendar.
struct TAprDay {
  long long day = 0;
  int year = 0, month = 0, dayOfMonth = 0;
};

// The days of a month (1..12) of a year, inline.
int MonthLength(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
}

TAprDay AprDayOf(double date) {
  TAprDay d;
  d.day = static_cast<long long>(std::trunc(date));
  TcalcDateMathEx::DecodeDate(date, d.year, d.month, d.dayOfMonth);
  return d;
}

// The day `date` falls on, counted on from `before` month by month when it
// lies less than about a year later, else decoded.
TAprDay AprDayAfter(const TAprDay &before, double date) {
  const long long day = static_cast<long long>(std::trunc(date));
  const long long gap = day - before.day;
  if (gap < 0 || gap >= 366 || before.day <= kFirstDay || day >= kLastDay) return AprDayOf(date);
  TAprDay d = before;
  d.day = day;
  d.dayOfMonth += static_cast<int>(gap);
  for (int length = MonthLength(d.year, d.month); d.dayOfMonth > length; length = MonthLength(d.year, d.month)) {
    d.dayOfMonth -= length;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

// The previous date of the Half Month rule (twice-monthly rules from 13 on):
// the date fifteen days back, kept to the 15th, the month's end and the
// preferred 30th, as the calendar steps it.
long long HalfMonthBefore(const TAprDay &date, int preferredDay) {
  const int d = date.dayOfMonth;
  if (d > 15) {
    const int length = MonthLength(date.year, date.month);
    return date.day - (d == length ? length - 15 : 15);
  }
  const int pm = date.month == 1 ? 12 : date.month - 1;
  const int previous = MonthLength(date.month == 1 ? date.year - 1 : date.year, pm);
  // The target day in the previous month, then the days back to it.
  const int target = d <= 14 ? std::min(d + 15, previous) : (preferredDay == 30 && pm != 2 ? 30 : previous);
  return date.day - d - (previous - target);
}

// Whether `later` lies exactly one unit period of `code` after `earlier`:
// the calendar's period count is one and its fraction under a day in a
// year. Plain pairs are judged from their days alone:
// - steps of 7, 14 or 28 days: exactly one step apart;
// - codes of a month or more: the same day of the month (up to the 27th,
//   before month ends can cut) a month apart; within one month 30 days
//   apart under the monthly code; a step back of a month or more goes back
//   28 days or more, so a shorter pair across a month's end is a fraction
//   of a period (unless the later date is a month's end or a leap February
//   28th, which the calendar may count as a whole period);
// - twice monthly: a one-day pair is never a period; under the Half Month
//   rule, whose steps back are 13 to 16 days, pairs under 13 or over 32 days
//   apart are not, and the rest are judged from the date one step back.
// Every other pair asks the calendar.
bool OnePeriodApart(uint8_t code, const TAprDay &a, const TAprDay &b, double earlier, double later,
                    TcalcDateMathEx &calendar) {
  // Far from the calendar's ends (where it clamps dates) only.
  const bool inCalendar = a.day > kFirstDay + 400 && b.day < kLastDay - 400 && b.day > a.day;
  if (inCalendar) {
    const long long gap = b.day - a.day;
    if (code == 2 || code == 3 || code == 5) return gap == DaysPerPeriod[code];
    if (code >= 6) {
      const bool sameMonth = a.year == b.year && a.month == b.month;
      if (sameMonth) return code == 6 && gap == DaysPerPeriod[6];
      if (code == 6 && a.dayOfMonth == b.dayOfMonth && b.dayOfMonth <= 27 &&
          b.year * 12 + b.month == a.year * 12 + a.month + 1)
        return true;
      if (gap < 28 && b.dayOfMonth < 28) return false;
    } else if (code == 4) {
      if (gap == 1) return false;
      if (calendar.TwiceMonthlyMthd > 12) {
        if (gap < 13 || gap > 32) return false;
        const long long back = HalfMonthBefore(b, calendar.PreferredDay);
        if (back == a.day) return true;
        if (back < a.day) return gap == 15;
        // More than one step back, unless the rule takes the two dates for
        // the same point.
        const bool samePoint = (b.dayOfMonth == 15 && (a.dayOfMonth == 30 || a.dayOfMonth == 31)) ||
                               (b.month == 2 && b.dayOfMonth == 28 &&
                                (a.dayOfMonth == 13 || a.dayOfMonth == 14 || a.dayOfMonth == 28 ||
                                 a.dayOfMonth == 29)) ||
                               (b.month == 2 && b.dayOfMonth == 29 && (a.dayOfMonth == 14 || a.dayOfMonth == 29));
        if (!samePoint) return false;
      }
    }
  }
  calendar.PeriodsBetween(code, earlier, later);
  const long double x = calendar.FractionalPeriods;
  return std::floor(x) == 1.0L && FractionOf(x) < kExactFraction;
}

// Whether the calendar's step back from `b` by one period of `unit` lands
// on `a`, judged from their days alone: 7, 14 or 28 days back under those
// codes; under the month and year codes the same day of the month up to the
// 27th, the code's months back (no month's end can cut such a step).
bool StepsBackOnto(uint8_t unit, const TAprDay &a, const TAprDay &b) {
  if (a.day <= kFirstDay + 400 || b.day >= kLastDay - 400 || b.day <= a.day) return false;
  switch (unit) {
  case 2: case 3: case 5:
    return b.day - a.day == DaysPerPeriod[unit];
  case 6: case 7: case 8: case 9: case 10: case 11: {
    static constexpr int kMonths[] = {1, 2, 3, 4, 6, 12};
    return a.dayOfMonth == b.dayOfMonth && b.dayOfMonth <= 27 &&
           b.year * 12 + b.month == a.year * 12 + a.month + kMonths[unit - 6];
  }
  default:
    return false;
  }
}

} // namespace

bool AprOnePeriodApart(uint8_t code, double earlier, double later, TcalcDateMathEx &calendar) {
  return OnePeriodApart(code, AprDayOf(earlier), AprDayOf(later), earlier, later, calendar);
}

uint8_t AprUnitPeriod(const TAPRCashFlows &flows, TcalcDateMathEx &calendar) {
  const int n = static_cast<int>(flows.size());
  if (n < 2) RaiseAprError();
  // Kept between calculations: a long schedule's scratch would otherwise be
  // fresh memory, and its first touch costs more than the work.
  thread_local std::vector<TAprDay> days;
  days.resize(static_cast<size_t>(n));
  days[0] = AprDayOf(flows[0].dFlowDate);
  for (size_t k = 1; k < days.size(); ++k) days[k] = AprDayAfter(days[k - 1], flows[k].dFlowDate);
  int counts[12] = {};
  for (uint8_t s = 2; s <= 11; ++s) {
    for (int k = n - 1; k >= 1; --k) {
      const size_t i = static_cast<size_t>(k);
      if (OnePeriodApart(s, days[i - 1], days[i], flows[i - 1].dFlowDate, flows[i].dFlowDate, calendar) &&
          ++counts[s] > n / 2)
        return s;
    }
  }
  uint8_t best = 0;
  for (uint8_t s = 2; s <= 11; ++s)
    if (counts[s] > 0 && (best == 0 || counts[s] > counts[best])) best = s;
  if (best != 0) return best;

  long long gaps = 0;
  for (int k = 1; k < n; ++k)
    gaps += static_cast<long long>(std::floor(flows[k].dFlowDate) - std::floor(flows[k - 1].dFlowDate));
  return UnitFromAverageGap(gaps / (n - 1));
}

void AprUnitPeriods(TAPRCashFlows &flows, uint8_t unit, TcalcDateMathEx &calendar) {
  if (flows.size() < 2) RaiseAprError();
  if (flows.size() == 2) {
    SingleAdvanceSinglePayment(flows, calendar);
    return;
  }
  const double d0 = flows[0].dFlowDate;
  // Every flow counts its periods from the first: the walks back are shared.
  TcalcDateMathEx::TWalkMemo unitWalks, monthWalks;
  // The calendar's walk back from the previous flow to the first (its steps
  // and the day it ended on), when known; a flow one plain step after it
  // walks one step more to the same end.
  const TAprDay first = AprDayOf(d0);
  TAprDay before = first;
  int walkSteps = -1;
  long long walkEnd = 0;
  for (size_t k = 1; k < flows.size(); ++k) {
    TAPRCashFlowRec &flow = flows[k];
    const double d = flow.dFlowDate;
    flow.fltUnitPeriodsPerYear = unit >= 1 && unit <= 11 ? PeriodsPerYear[unit] : 0;
    if (unit == 1) {
      flow.iDays = static_cast<int32_t>(std::floor(d) - std::floor(d0));
      continue;
    }
    const TAprDay day = AprDayAfter(before, d);
    long double t;
    qint32 oddDays;
    if (walkSteps >= 0 && StepsBackOnto(unit, before, day)) {
      // As the calendar counts it: whole steps, and the days from the first
      // flow to where the walk ended as a fraction of a period.
      ++walkSteps;
      if (walkEnd == first.day) {
        oddDays = 0;
        t = walkSteps;
      } else {
        oddDays = static_cast<qint32>(walkEnd - first.day);
        t = static_cast<long double>(oddDays) / DaysPerPeriod[unit] + walkSteps;
      }
    } else {
      calendar.PeriodsBetween(unit, d0, d, unitWalks);
      t = calendar.FractionalPeriods;
      oddDays = calendar.OddDays;
      walkSteps = -1;
      // The walk itself can be read back from the count where the calendar
      // made no month-end adjustment to it.
      const bool plain = unit == 2 || unit == 3 || unit == 5 || (unit >= 6 && unit <= 11 && day.dayOfMonth <= 27);
      if (plain && day.day > first.day && first.day > kFirstDay + 400 && day.day < kLastDay - 400) {
        walkSteps = calendar.WholePeriods;
        walkEnd = walkSteps > 0 ? first.day + oddDays : day.day;
      }
    }
    before = day;
    long double f = 0;
    if (FractionOf(t) > kExactFraction) {
      switch (unit) {
      case 6:
        f = oddDays / 30.0L;
        break;
      case 4: case 7: case 8: case 9: case 10: {
        const int months = calendar.PeriodsBetween(6, d0, d, monthWalks);
        t = (months * 30.0L + calendar.OddDays) / DaysPerPeriod[unit];
        f = FractionOf(t);
        break;
      }
      case 2: case 3: case 5:
        t = (std::floor(d) - std::floor(d0)) / static_cast<long double>(DaysPerPeriod[unit]);
        f = FractionOf(t);
        break;
      case 11: {
        // The rest of a year is a fraction of the year like any other odd
        // period (months / 12, else days / 365); dropping it would price a
        // long first year as if it were a regular one.
        int years = 0;
        double fraction = 0;
        YearsAndFraction(d0, d, calendar, years, fraction);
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

namespace {

// Powers of one base to whole exponents, as TequPower::IntPower forms them
// (the same squarings, multiplied in the same order), with the squarings
// made once for all the flows.
class TPowers {
public:
  TPowers() = default;
  explicit TPowers(long double base) {
    long double b = base;
    for (int j = 0; j < 32; ++j) {
      squares_[j] = b;
      b *= b;
    }
  }
  long double Square(int j) const { return squares_[j]; }
  // base^-n for a whole n >= 0, as IntPower(base, -n) gives it.
  long double Inverse(unsigned n) const {
    if (n == 0) return 1.0L;
    if (squares_[0] == 0) return std::numeric_limits<long double>::infinity(); // IntPower: 1 / 0
    long double result = 1.0L;
    for (unsigned e = n; e != 0; e &= e - 1) result *= squares_[__builtin_ctz(e)];
    return 1.0L / result;
  }
  long double Power(long double exponent) const {
    if (exponent == 0) return 1.0L;
    if (squares_[0] == 0 && exponent > 0) return 0.0L;
    if (exponent != std::trunc(exponent) || !(std::fabs(exponent) < 2147483647.0L))
      return TequPower::Power(squares_[0], exponent);
    const long long n = static_cast<long long>(exponent);
    unsigned long long e = static_cast<unsigned long long>(n < 0 ? -n : n);
    long double result = 1.0L;
    for (int j = 0; e != 0; ++j, e >>= 1)
      if (e & 1ULL) result *= squares_[j];
    return n < 0 ? 1.0L / result : result;
  }

private:
  long double squares_[32] = {};
};

// The sum of the discounted flows, prepared once for the many trial rates of
// a solve. Every flow is discounted with the very operations of the plain
// rule (TequPower's squarings multiplied from the lowest bit up, one
// division, the flow's fraction of a period), so the sums are the same to
// the last bit; what is saved is work that does not depend on the rate or
// repeats between flows:
// - the product of the squarings for n periods is the product for n without
//   its highest bit times that bit's squaring, so one table per trial rate
//   gives every flow's power with a single multiplication;
// - a flow with no fraction of a period is divided by exactly 1, which is
//   left out;
// - two trial rates (the secant's point and its step) share one pass.
class TAprSum {
public:
  // Room for the prepared flows and the tables of powers, reusable.
  struct TScratch {
    std::vector<unsigned> periods;
    std::vector<long double> products;
  };

  TAprSum(const TAPRCashFlows &flows, uint8_t unit, TScratch &scratch)
      : flows_(flows), periods_(scratch.periods), products_(scratch.products) {
    daily_ = unit == 1 && flows.size() > 2;
    shared_ = flows.size() > 2;
    b0_ = shared_ && !daily_ ? flows[1].fltUnitPeriodsPerYear : 0;
    periods_.assign(flows.size(), 0);
    unsigned most = 0;
    size_t plain = 0;
    for (size_t k = 1; k < flows.size(); ++k) {
      const TAPRCashFlowRec &flow = flows[k];
      unsigned n = 0;
      if (daily_) {
        if (flow.iDays > 0) n = static_cast<unsigned>(flow.iDays);
      } else if (shared_ && b0_ > 0 && std::isfinite(b0_) &&
                 static_cast<long double>(flow.fltUnitPeriodsPerYear) == b0_ &&
                 flow.fltWholePeriods > 0 && flow.fltWholePeriods < 2147483647.0 &&
                 flow.fltWholePeriods == std::trunc(flow.fltWholePeriods)) {
        n = static_cast<unsigned>(flow.fltWholePeriods);
      }
      periods_[k] = n;
      if (n == 0 || (!daily_ && flow.fltFraction != 0)) plainOnly_ = false;
      if (n != 0) {
        most = std::max(most, n);
        ++plain;
      }
    }
    // A table of powers pays when the flows fill a good part of it.
    if (plain > 0 && most <= 4 * plain + 64) tableSize_ = most + 1;
  }

  long double operator()(long double x) {
    const long double rates[1] = {x};
    long double sums[1];
    Sums<1>(rates, sums);
    return sums[0];
  }

  void Pair(long double x1, long double x2, long double &s1, long double &s2) {
    const long double rates[2] = {x1, x2};
    long double sums[2];
    Sums<2>(rates, sums);
    s1 = sums[0];
    s2 = sums[1];
  }

private:
  template <int N> void Sums(const long double (&x)[N], long double (&sum)[N]) {
    const std::vector<TAPRCashFlowRec> &flows = flows_;
    TPowers powers[N];
    bool table = tableSize_ != 0;
    for (int i = 0; i < N; ++i) {
      sum[i] = flows.empty() ? 0.0L : flows[0].fltAmount;
      powers[i] = TPowers(daily_ ? 1.0L + x[i] / 365.0L : shared_ ? 1.0L + x[i] / b0_ : 1.0L);
      // A base of zero or a rate that is no number takes the plain rule.
      if (powers[i].Square(0) == 0 || !std::isfinite(x[i])) table = false;
    }
    if (table) {
      products_.resize(static_cast<size_t>(tableSize_) * N);
      for (int i = 0; i < N; ++i) products_[static_cast<size_t>(i)] = 1.0L;
      // Block by block: the powers from 2^j up to 2^(j+1) are those below
      // 2^j times the j-th squaring.
      long double *table = products_.data();
      for (int j = 0; (1u << j) < tableSize_; ++j) {
        const size_t from = size_t{1} << j;
        const size_t to = std::min(from * 2, static_cast<size_t>(tableSize_));
        if constexpr (N == 1) {
          const long double square = powers[0].Square(j);
          for (size_t n = from; n < to; ++n) table[n] = table[n - from] * square;
        } else {
          const long double square0 = powers[0].Square(j), square1 = powers[1].Square(j);
          for (size_t n = from; n < to; ++n) {
            table[2 * n] = table[2 * (n - from)] * square0;
            table[2 * n + 1] = table[2 * (n - from) + 1] * square1;
          }
        }
      }
    }
    const long double *products = table ? products_.data() : nullptr;
    const size_t count = flows.size();
    if (table && plainOnly_) {
      // Every flow a whole number of periods with no fraction: the hot loop.
      const unsigned *periods = periods_.data();
      if constexpr (N == 1) {
        long double s0 = sum[0];
        for (size_t k = 1; k < count; ++k) s0 += flows[k].fltAmount * (1.0L / products[periods[k]]);
        sum[0] = s0;
      } else {
        long double s0 = sum[0], s1 = sum[1];
        for (size_t k = 1; k < count; ++k) {
          const long double *p = products + static_cast<size_t>(periods[k]) * 2;
          const long double amount = flows[k].fltAmount;
          s0 += amount * (1.0L / p[0]);
          s1 += amount * (1.0L / p[1]);
        }
        sum[0] = s0;
        sum[1] = s1;
      }
      return;
    }
    const auto term = [&](size_t k, int i) -> long double {
      const TAPRCashFlowRec &flow = flows[k];
      const unsigned n = periods_[k];
      if (n == 0) return Plain(flow, powers[i], x[i]);
      const long double discount =
          table ? 1.0L / products[static_cast<size_t>(n) * N + static_cast<size_t>(i)] : powers[i].Inverse(n);
      // (1 + 0 x / b) is exactly 1 for a finite rate.
      if (daily_ || (flow.fltFraction == 0 && table)) return flow.fltAmount * discount;
      const long double b = flow.fltUnitPeriodsPerYear;
      return flow.fltAmount * discount / (1.0L + flow.fltFraction * x[i] / b);
    };
    if constexpr (N == 1) {
      long double s0 = sum[0];
      for (size_t k = 1; k < count; ++k) s0 += term(k, 0);
      sum[0] = s0;
    } else {
      long double s0 = sum[0], s1 = sum[1];
      for (size_t k = 1; k < count; ++k) {
        s0 += term(k, 0);
        s1 += term(k, 1);
      }
      sum[0] = s0;
      sum[1] = s1;
    }
  }

  // One flow by the plain rule, for the flows the table does not hold.
  long double Plain(const TAPRCashFlowRec &flow, const TPowers &powers, long double x) const {
    if (daily_) {
      const int32_t d = flow.iDays;
      const long double discount = d > 0 ? powers.Inverse(static_cast<unsigned>(d))
                                         : powers.Power(-static_cast<long double>(d));
      return flow.fltAmount * discount;
    }
    const long double b = flow.fltUnitPeriodsPerYear;
    const long double t = -static_cast<long double>(flow.fltWholePeriods);
    long double discount;
    if (shared_ && b == static_cast<long double>(b0_))
      discount = flow.fltWholePeriods > 0 && flow.fltWholePeriods < 2147483647.0 &&
                         flow.fltWholePeriods == std::trunc(flow.fltWholePeriods)
                     ? powers.Inverse(static_cast<unsigned>(flow.fltWholePeriods))
                     : powers.Power(t);
    else
      discount = TequPower::Power(1.0L + x / b, t);
    return flow.fltAmount * discount / (1.0L + flow.fltFraction * x / b);
  }

  const TAPRCashFlows &flows_;
  bool daily_ = false, shared_ = false;
  long double b0_ = 0;
  std::vector<unsigned> &periods_; // the whole periods of a flow the table serves, else 0
  unsigned tableSize_ = 0;
  bool plainOnly_ = true; // every flow served by the table with no fraction of a period
  std::vector<long double> &products_;
};

} // namespace

long double AprEquation(const TAPRCashFlows &flows, uint8_t unit, long double x) {
  TAprSum::TScratch scratch;
  TAprSum sum(flows, unit, scratch);
  return sum(x);
}

long double AprLowestRate(const TAPRCashFlows &flows, uint8_t unit) {
  // Every flow's rate per unit period, x / b, must stay above -100 %.
  if (unit == 1 && flows.size() > 2) return -365.0L;
  long double lowest = -std::numeric_limits<long double>::infinity();
  for (size_t k = 1; k < flows.size(); ++k) {
    const long double rate = -static_cast<long double>(flows[k].fltUnitPeriodsPerYear);
    if (rate > lowest) lowest = rate; // a rate that is no number is passed over
  }
  return lowest;
}

long double AprSolveRate(const TAPRCashFlows &flows, uint8_t unit) {
  thread_local TAprSum::TScratch scratch; // kept between calculations, as above
  TAprSum equation(flows, unit, scratch);
  long double x = 0.1L;
  long double a = x;
  long double f0 = 0;
  bool flat = false;
  int round = 0;
  for (;;) {
    a = x <= -1.0L ? -0.999L : x;
    long double f1 = 0;
    equation.Pair(a, a + SolverStep, f0, f1);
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
    // A flat sum is an answer only when it is already zero.
    if (std::fabs(f0) < 0.005L) return a;
  } else if (std::fabs(x - a) < SolverStep && std::isfinite(x) && x > lowest) {
    // A root is where the sum changes sign: mirrored past the answer, the
    // last trial's sum must change sign.
    const long double beyond = x == a ? 0 : equation(x + (x - a));
    if (f0 == 0 || beyond == 0 || (beyond > 0) != (f0 > 0)) return x;
  }
  // The secant wandered or left the range where a rate means something:
  // bracket the rate nearest the start and narrow the bracket.
  TRootSearch search;
  search.Start = 0.1L;
  search.Lower = lowest;
  search.Upper = kHighestTrialRate;
  const std::optional<long double> root =
      NearestRoot([&](long double rate) { return equation(rate); }, search);
  if (!root) RaiseAprError();
  return *root;
}

long double AprOfFlows(TAPRCashFlows &flows, TcalcDateMathEx &calendar) {
  const uint8_t unit = AprUnitPeriod(flows, calendar);
  AprUnitPeriods(flows, unit, calendar);
  const long double apr = AprSolveRate(flows, unit) * 100.0L;
  // A search that ran into the poles of the equation has no meaning as a rate.
  if (!std::isfinite(apr)) RaiseAprError();
  return apr;
}

// The engine's calendar still carries the first payment series' day of the
// month and month-end flag from CountPeriods, so month-end payments count as
// whole months here as they do in the schedule.
long double TCash_Schedule_Base::CalcAPR() {
  thread_local TAPRCashFlows flows; // kept between calculations, as above
  AprFlowsFromRows(*Lines, fltFeeAmount, flows);
  return AprOfFlows(flows, DateMath);
}

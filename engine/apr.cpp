#include "engine/apr.h"

#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/root_search.h"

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

TAPRCashFlows AprFlowsFromRows(const TTransactionsList &rows, long double feeAmount) {
  TAPRCashFlows flows;
  flows.reserve(static_cast<size_t>(rows.Count()));
  for (int k = 0; k < rows.Count(); ++k) {
    const TTransactionClass &row = *rows[k];
    TAPRCashFlowRec flow;
    flow.dFlowDate = row.dTransDate;
    flow.fltAmount = row.fltPmt - row.fltAdvance;
    if (k == 0) flow.fltAmount += feeAmount;
    flows.push_back(flow);
  }
  return flows;
}

uint8_t AprUnitPeriod(const TAPRCashFlows &flows, TcalcDateMathEx &calendar) {
  const int n = static_cast<int>(flows.size());
  if (n < 2) RaiseAprError();
  // The whole day and the month of every flow, for the pairs that need no
  // calendar walk to be judged.
  struct TDay {
    long long day;
    int year, month, dayOfMonth;
  };
  std::vector<TDay> days(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    TDay &d = days[static_cast<size_t>(k)];
    d.day = static_cast<long long>(std::trunc(flows[static_cast<size_t>(k)].dFlowDate));
    TcalcDateMathEx::DecodeDate(flows[static_cast<size_t>(k)].dFlowDate, d.year, d.month, d.dayOfMonth);
  }
  // Beyond these days the calendar clamps dates; pairs there take the walk.
  constexpr long long kFirstDay = -693593, kLastDay = 2958465;
  const bool inCalendar = days.front().day > kFirstDay && days.back().day < kLastDay;
  int counts[12] = {};
  for (uint8_t s = 2; s <= 11; ++s) {
    for (int k = n - 1; k >= 1; --k) {
      const TDay &a = days[static_cast<size_t>(k - 1)];
      const TDay &b = days[static_cast<size_t>(k)];
      long double x;
      if (!inCalendar || a.day <= kFirstDay || b.day >= kLastDay) {
        calendar.PeriodsBetween(s, flows[static_cast<size_t>(k - 1)].dFlowDate, flows[static_cast<size_t>(k)].dFlowDate);
        x = calendar.FractionalPeriods;
      } else if ((s == 2 || s == 3 || s == 5) && b.day > a.day) {
        // Steps of 7, 14 or 28 days: the whole steps that fit, and the days
        // left over as the fraction of a period.
        const long long gap = b.day - a.day;
        const long long steps = gap / DaysPerPeriod[s];
        const long long rest = gap % DaysPerPeriod[s];
        x = rest != 0 ? static_cast<long double>(rest) / DaysPerPeriod[s] + static_cast<int>(steps)
                      : static_cast<long double>(static_cast<int>(steps));
      } else if (s == 6 && a.dayOfMonth == b.dayOfMonth && b.dayOfMonth <= 27 && b.day > a.day &&
                 b.year * 12 + b.month == a.year * 12 + a.month + 1) {
        // The same day of the month a month apart (before the days that
        // month ends can cut): exactly one step.
        x = 1;
      } else if (s >= 6 && b.day > a.day && a.year == b.year && a.month == b.month) {
        // Within one month: a step of a month or more lands before the
        // earlier date, and the days are the fraction of a period.
        x = static_cast<long double>(b.day - a.day) / DaysPerPeriod[s];
      } else {
        calendar.PeriodsBetween(s, flows[static_cast<size_t>(k - 1)].dFlowDate, flows[static_cast<size_t>(k)].dFlowDate);
        x = calendar.FractionalPeriods;
      }
      if (std::floor(x) == 1.0L && FractionOf(x) < kExactFraction && ++counts[s] > n / 2)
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
  for (size_t k = 1; k < flows.size(); ++k) {
    TAPRCashFlowRec &flow = flows[k];
    const double d = flow.dFlowDate;
    flow.fltUnitPeriodsPerYear = unit >= 1 && unit <= 11 ? PeriodsPerYear[unit] : 0;
    if (unit == 1) {
      flow.iDays = static_cast<int32_t>(std::floor(d) - std::floor(d0));
      continue;
    }
    calendar.PeriodsBetween(unit, d0, d, unitWalks);
    long double t = calendar.FractionalPeriods;
    long double f = 0;
    if (FractionOf(t) > kExactFraction) {
      switch (unit) {
      case 6:
        f = calendar.OddDays / 30.0L;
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
  explicit TPowers(long double base) {
    long double b = base;
    for (int j = 0; j < 32; ++j) {
      squares_[j] = b;
      b *= b;
    }
  }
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
  long double squares_[32];
};

} // namespace

long double AprEquation(const TAPRCashFlows &flows, uint8_t unit, long double x) {
  long double sum = flows.empty() ? 0.0L : flows[0].fltAmount;
  const bool daily = unit == 1 && flows.size() > 2;
  if (daily) {
    const TPowers powers(1.0L + x / 365.0L);
    for (size_t k = 1; k < flows.size(); ++k) {
      const int32_t d = flows[k].iDays;
      const long double discount = d > 0 ? powers.Inverse(static_cast<unsigned>(d))
                                         : powers.Power(-static_cast<long double>(d));
      sum += flows[k].fltAmount * discount;
    }
    return sum;
  }
  // Three or more flows share one unit period; two flows have their own.
  const bool shared = flows.size() > 2;
  const long double b0 = shared ? flows[1].fltUnitPeriodsPerYear : 0;
  const TPowers powers(1.0L + x / b0);
  for (size_t k = 1; k < flows.size(); ++k) {
    const TAPRCashFlowRec &flow = flows[k];
    const long double b = flow.fltUnitPeriodsPerYear;
    const long double t = -static_cast<long double>(flow.fltWholePeriods);
    long double discount;
    if (shared && b == b0)
      discount = flow.fltWholePeriods > 0 && flow.fltWholePeriods < 2147483647.0 &&
                         flow.fltWholePeriods == std::trunc(flow.fltWholePeriods)
                     ? powers.Inverse(static_cast<unsigned>(flow.fltWholePeriods))
                     : powers.Power(t);
    else
      discount = TequPower::Power(1.0L + x / b, t);
    sum += flow.fltAmount * discount / (1.0L + flow.fltFraction * x / b);
  }
  return sum;
}

long double AprLowestRate(const TAPRCashFlows &flows, uint8_t unit) {
  // Every flow's rate per unit period, x / b, must stay above -100 %.
  if (unit == 1 && flows.size() > 2) return -365.0L;
  long double lowest = -std::numeric_limits<long double>::infinity();
  for (size_t k = 1; k < flows.size(); ++k)
    lowest = std::fmax(lowest, -static_cast<long double>(flows[k].fltUnitPeriodsPerYear));
  return lowest;
}

long double AprSolveRate(const TAPRCashFlows &flows, uint8_t unit) {
  long double x = 0.1L;
  long double a = x;
  long double f0 = 0;
  bool flat = false;
  int round = 0;
  for (;;) {
    a = x <= -1.0L ? -0.999L : x;
    f0 = AprEquation(flows, unit, a);
    const long double f1 = AprEquation(flows, unit, a + SolverStep);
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
    const long double beyond = x == a ? 0 : AprEquation(flows, unit, x + (x - a));
    if (f0 == 0 || beyond == 0 || (beyond > 0) != (f0 > 0)) return x;
  }
  // The secant wandered or left the range where a rate means something:
  // bracket the rate nearest the start and narrow the bracket.
  TRootSearch search;
  search.Start = 0.1L;
  search.Lower = lowest;
  search.Upper = kHighestTrialRate;
  const std::optional<long double> root =
      NearestRoot([&](long double rate) { return AprEquation(flows, unit, rate); }, search);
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
  TAPRCashFlows flows = AprFlowsFromRows(*Lines, fltFeeAmount);
  return AprOfFlows(flows, DateMath);
}

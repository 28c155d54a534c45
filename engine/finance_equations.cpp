#include "engine/finance_equations.h"

#include "engine/code_tables.h"
#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// ---------------------------------------------------------------- rounding

namespace {

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string &digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

constexpr std::size_t kMantissa = 18; // significant digits of the value's text
constexpr std::size_t kShown = 6;     // decimals of the text the rounding is judged on

// Adds one unit in the last place of digits [first, last); returns true when
// a new leading digit is needed (all were nines, now zeros).
bool IncrementRange(char *first, char *last) {
  for (char *p = last; p != first;) {
    --p;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}

// The text rule for a value below 10^18 (whole part within the mantissa),
// on buffers of its own: the whole digits, at least seven decimals, the
// six-decimal text, then n decimals kept and the step decided by the next.
long double RoundShortText(std::size_t n, const char *mantissa, long long point, long double value) {
  // One spare place in front for a carry into a new leading digit.
  char d[2 + 8 + kMantissa + kShown + 2];
  char *const begin = d + 1;
  std::size_t len = 0;
  std::size_t wholeLen;
  if (point > 0) {
    std::copy(mantissa, mantissa + kMantissa, begin);
    len = kMantissa;
    wholeLen = static_cast<std::size_t>(point);
  } else {
    // |value| >= 1e-8 here, so at most eight zeros lead the decimals.
    begin[len++] = '0';
    for (long long k = 0; k < -point; ++k)
      begin[len++] = '0';
    std::copy(mantissa, mantissa + kMantissa, begin + len);
    len += kMantissa;
    wholeLen = 1;
  }
  while (len < wholeLen + kShown + 1)
    begin[len++] = '0';

  char *first = begin;
  const bool carrySixth = first[wholeLen + kShown] >= '5';
  len = wholeLen + kShown;
  if (carrySixth && IncrementRange(first, first + len)) {
    *--first = '1';
    ++wholeLen;
  }
  const std::size_t kept = std::min(n, kShown);
  const bool up = n < kShown && first[wholeLen + n] >= '5';
  len = wholeLen + kept;
  if (up && IncrementRange(first, first + len)) {
    // A carry out of the whole part can only come from "0..." or "9...";
    // the spare place in front takes it.
    if (first == begin) {
      *--first = '1';
    } else {
      // The first carry already used the spare place: shift right by one.
      std::copy_backward(first, first + len, first + len + 1);
      *first = '1';
    }
    ++wholeLen;
    len = wholeLen + kept;
  }
  char text[sizeof d + 2];
  std::copy(first, first + wholeLen, text);
  text[wholeLen] = '.';
  std::copy(first + wholeLen, first + len, text + wholeLen + 1);
  long double magnitude = 0;
  std::from_chars(text, text + len + 1, magnitude);
  if (magnitude == 0)
    return 0.0L; // never a negative zero
  return value < 0 ? -magnitude : magnitude;
}

} // namespace

long double RoundDecimals(int digits, long double value) {
  // The text rule judges the value on its six-decimal text, which moves it
  // by at most half a millionth. Away from the half-way point between two
  // results by more than that, the result is plain arithmetic: the nearest
  // long double to k / 10^n, which is also what the text rule returns (it
  // reads the rounded text back, and both the division and the reading are
  // correctly rounded). Near the half-way point, for more than four
  // decimals, and for values whose scaled fraction the arithmetic might not
  // hold exactly, the text decides.
  static constexpr long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
  const long double magnitude = std::fabs(value);
  if (digits > 0 || digits < -4 || !(magnitude < 1e12L))
    return RoundDecimalsByText(digits, value);
  const long double scale = kScale[-digits];
  const long double scaled = magnitude * scale;
  // floor(scaled) without switching the FPU's rounding mode: below 2^63,
  // adding 2^63 leaves a 64-bit mantissa no fraction bits, so the sum is
  // scaled rounded to a whole number (exactly), one too high when it was
  // rounded up.
  constexpr long double kNoFraction = 0x1p63L;
  long double whole = (scaled + kNoFraction) - kNoFraction;
  if (whole > scaled)
    whole -= 1;
  const long double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5L) <= 2e-6L * scale)
    return RoundDecimalsByText(digits, value);
  const long double k = whole + (fraction > 0.5L ? 1 : 0);
  if (k == 0)
    return 0.0L; // never a negative zero
  const long double result = k / scale;
  return value < 0 ? -result : result;
}

long double RoundDecimalsByText(int digits, long double value) {
  if (!std::isfinite(value))
    return value;
  if (std::fabs(value) < 1e-8L)
    return 0.0L; // its six-decimal text is zero
  if (digits > 0) {
    const long double scale = TequPower::IntPower(10.0L, digits);
    return RoundDecimalsByText(0, value / scale) * scale;
  }
  const std::size_t n = static_cast<std::size_t>(-static_cast<long long>(digits));

  // The value's text to 18 significant digits, as the 80-bit value prints;
  // built without the C library's locale, so a comma locale changes nothing.
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  // "d.ddddddddddddddddde+XX": 18 digits of mantissa and the exponent.
  *res.ptr = '\0';
  std::array<char, kMantissa> mantissa;
  mantissa[0] = buf[0];
  std::copy(buf + 2, buf + 1 + kMantissa, mantissa.begin() + 1);
  const int exponent = std::atoi(buf + 2 + kMantissa);

  const long long point = static_cast<long long>(exponent) + 1;
  if (point <= static_cast<long long>(mantissa.size()))
    return RoundShortText(n, mantissa.data(), point, value);

  // Split into whole digits and (at least seven) decimals.
  std::string whole, decimals;
  if (point > 0) {
    const std::size_t p = static_cast<std::size_t>(point);
    if (p >= mantissa.size()) {
      whole = std::string(mantissa.begin(), mantissa.end()) + std::string(p - mantissa.size(), '0');
    } else {
      whole.assign(mantissa.begin(), mantissa.begin() + static_cast<std::ptrdiff_t>(p));
      decimals.assign(mantissa.begin() + static_cast<std::ptrdiff_t>(p), mantissa.end());
    }
  } else {
    whole = "0";
    decimals = std::string(static_cast<std::size_t>(-point), '0') + std::string(mantissa.begin(), mantissa.end());
  }
  if (decimals.size() < kShown + 1)
    decimals.append(kShown + 1 - decimals.size(), '0');

  // The six-decimal text (its last digit rounded half up).
  const bool carrySixth = decimals[kShown] >= '5';
  decimals.resize(kShown);
  if (carrySixth) {
    std::string joined = whole + decimals;
    IncrementDigits(joined);
    whole = joined.substr(0, joined.size() - kShown);
    decimals = joined.substr(joined.size() - kShown);
  }

  // Keep n decimals; the next digit decides the step away from zero.
  const std::size_t kept = std::min(n, kShown);
  const bool up = n < kShown && decimals[n] >= '5';
  std::string result = whole + decimals.substr(0, kept);
  if (up)
    IncrementDigits(result);
  result.insert(result.size() - kept, 1, '.');

  long double magnitude = 0;
  std::from_chars(result.data(), result.data() + result.size(), magnitude);
  if (magnitude == 0)
    return 0.0L; // never a negative zero
  return value < 0 ? -magnitude : magnitude;
}

// ------------------------------------------------------------------ errors

QString FinanceErrorMessage(int code) {
  switch (code) {
  case 401: return LoadStr(Sid::SFinanceError401);
  case 402:
  case 403: return QString();
  case 404: return LoadStr(Sid::SFinanceError404);
  case 405: return LoadStr(Sid::SFinanceError405);
  case 406: return LoadStr(Sid::SFinanceError406);
  case 407: return LoadStr(Sid::SFinanceError407);
  case 408: return LoadStr(Sid::SFinanceError408);
  case 409: return LoadStr(Sid::SFinanceError409);
  case 410: return LoadStr(Sid::SFinanceError410);
  case 411: return LoadStr(Sid::SFinanceError411);
  case 412: return LoadStr(Sid::SFinanceError412);
  case 413: return LoadStr(Sid::SFinanceError413);
  case 414: return LoadStr(Sid::SFinanceError414);
  case 415: return LoadStr(Sid::SFinanceError415);
  case 416: return LoadStr(Sid::SFinanceError416);
  case 417: return LoadStr(Sid::SFinanceError417);
  case 418: return LoadStr(Sid::SFinanceError418);
  case 419: return LoadStr(Sid::SFinanceError419);
  case 420: return LoadStr(Sid::SFinanceError420);
  case 421: return LoadStr(Sid::SFinanceError421);
  case 422: return LoadStr(Sid::SFinanceError422);
  case 423: return LoadStr(Sid::SFinanceError423);
  case 425: return LoadStr(Sid::SFinanceError425);
  case 426: return LoadStr(Sid::SFinanceError426);
  case 427: return LoadStr(Sid::SFinanceError427);
  case 428: return LoadStr(Sid::SFinanceError428);
  case 429: return LoadStr(Sid::SFinanceError429);
  case 431: return LoadStr(Sid::SFinanceError431);
  case 432: return LoadStr(Sid::SFinanceError432);
  case 433: return LoadStr(Sid::SFinanceError433);
  case 434: return LoadStr(Sid::SFinanceError434);
  case 435: return LoadStr(Sid::SFinanceError435);
  // These two texts are fixed, not translated.
  case 436: return QStringLiteral("Savings and compounding frequency\rmust be equal when solving for rate or term.");
  case 437:
    return QStringLiteral("Number of periods cannot be calculated.\r\rIf amount is negative,\r   make sure "
                          "savings on hand is greater than goal amount.\r\rIf amount is positive, "
                          "increase amount and/or interest rate.");
  default: return LoadStr(Sid::SFinanceErrorUnknown);
  }
}

void RaiseFinanceError(int code) { throw EFinanceException(code, FinanceErrorMessage(code)); }

// ------------------------------------------------------------------- rates

namespace {

// Periods per year of a code; codes without a table entry (Continuous,
// Exact/Simple) count their days-in-year value instead.
long double PeriodsOr(int code, int daysInYear) {
  return TFrequencyTable::Indexes(code) ? PeriodsPerYear[code] : daysInYear;
}

bool Compounds(int cmp) { return cmp >= 2 && cmp <= 11; }

} // namespace

long double TequRate::EquivalentRateTerm(int a, int b, long double x) {
  if (b > 0)
    return a * (TequPower::Power(1 + x / b, static_cast<long double>(b) / a) - 1);
  if (b == -1)
    return std::exp(x) - 1;
  return x;
}

long double TequRate::InverseRateTerm(int a, int b, long double x) {
  if (b > 0)
    return b * (TequPower::Power(1 + x / a, static_cast<long double>(a) / b) - 1);
  if (b == -1)
    return std::log(1 + x);
  return x;
}

long double TequRate::PeriodicRate(int pay, long double &daily, long double x, int d) {
  daily = x / d;
  if (pay >= 2 && pay <= 11)
    return x / PeriodsPerYear[pay];
  return x / d;
}

long double TequRate::EquivalentRate(int pay, int cmp, long double x, long double &daily, int d) {
  daily = x / d;
  if (Compounds(cmp)) {
    const long double nc = PeriodsPerYear[cmp];
    return TequPower::Power(1 + x / nc, nc / PeriodsOr(pay, d)) - 1;
  }
  return x / d;
}

long double TequRate::SchedulePeriodicRate(int pay, int cmp, long double x, long double &daily, int d) {
  daily = x / d;
  if (!Compounds(cmp))
    return x / d;
  const long double nc = PeriodsPerYear[cmp];
  if (cmp <= pay)
    return x / nc;
  return TequPower::Power(1 + x / nc, nc / PeriodsOr(pay, d)) - 1;
}

long double TequRate::CanadianPeriodicRate(int pay, long double &daily, long double x,
                                           long double &effectiveAnnual, int d, int cmp,
                                           bool compoundOddDays) {
  if (pay <= 0 || pay >= 12)
    RaiseFinanceError(433);
  if (pay == 1 && !compoundOddDays)
    RaiseFinanceError(434);
  const long double np = PeriodsPerYear[pay];
  const bool semiannual = cmp == 10;
  const long double m = semiannual && (pay == 4 || (pay >= 6 && pay <= 11)) ? PeriodsPerYear[cmp] : np;
  const long double effective = TequPower::Power(1 + x / m, m) - 1;
  const long double rate = semiannual ? TequPower::Power(1 + x / 2, 2 / np) - 1 : x / np;
  long double perDay;
  if (compoundOddDays && semiannual)
    perDay = TequPower::Power(1 + x / 2, 2.0L / d) - 1;
  else if (compoundOddDays && cmp == 11)
    perDay = TequPower::Power(1 + x / np, np / d) - 1;
  else
    perDay = x / d;
  effectiveAnnual = effective;
  daily = perDay;
  return rate;
}

// ----------------------------------------------------- time value of money

namespace {

// Present value of n level payments and a final amount at i per period.
long double AnnuityValue(int n, int due, long double i, long double payment, long double fv) {
  return payment * ((1 - TequPower::IntPower(1 + i, due - n)) / i + due) +
         fv / TequPower::IntPower(1 + i, n);
}

} // namespace

long double TequFinancial::FutureValue(int n, bool simple, long double i, long double pv) {
  long double result = pv;
  if (!(std::fabs(pv) < 0.01L || std::fabs(i) < 0.00002L || n == 0))
    result = simple ? pv * (1 + i * n) : pv * TequPower::IntPower(1 + i, n);
  Interest = result - pv;
  return result;
}

long double TequFinancial::PresentValue(int n, bool simple, long double i, long double fv) const {
  return simple ? fv / (1 + i * n) : fv / TequPower::IntPower(1 + i, n);
}

long double TequFinancial::FVWithPayments(int n, int due, long double i, long double payment,
                                          long double pv) {
  long double result;
  if (i == 0) {
    // The limit of the formula: at no interest the payments simply add up.
    result = pv + n * payment;
  } else {
    const long double f = TequPower::IntPower(1 + i, n);
    result = pv * f + payment * (f - 1) * (1 + i * due) / i;
  }
  Interest = result - (pv + n * payment);
  return result;
}

long double TequFinancial::PVWithPayments(int n, int due, long double i, long double payment,
                                          long double fv) const {
  if (!(i > 0))
    RaiseFinanceError(407);
  return AnnuityValue(n, due, i, payment, fv);
}

long double TequFinancial::PaymentFromAmounts(int n, int due, long double i, long double pv,
                                              long double fv) const {
  if (n == 0)
    RaiseFinanceError(404);
  const long double f = TequPower::IntPower(1 + i, n);
  if (f - 1 == 0)
    return (fv - pv) / n; // no interest (or too little to show): the formula's limit
  return i * (fv - pv * f) / ((1 + i * due) * (f - 1));
}

long double TequFinancial::PaymentFromPV(int n, long double pv, double i) const {
  if (pv < 0)
    RaiseFinanceError(425);
  if (n < 0)
    RaiseFinanceError(424);
  if (i < 0)
    RaiseFinanceError(423);
  const long double rate = i;
  const long double v = 1 / (1 + rate);
  const long double x = 1 - TequPower::IntPower(v, n);
  long double payment;
  if (x > 0)
    payment = pv * rate / x;
  else if (n > 1)
    payment = pv / n;
  else
    payment = pv;
  return RoundDecimals(-2, payment);
}

long double RoundedPeriodCount(long double ratio, long double i) {
  // The quotient in doubles, with a bound on how far it can lie from the
  // long double one: the conversions of ratio and i (each within 2^-53 of
  // the value, relative) move the logarithms by at most that much (absolute
  // for log(ratio), relative to i / (1 + i) for log1p(i)); each library
  // function and the division add a few units of the last place. Only a
  // quotient nearer a half-way point than the bound allows goes the long way.
  const double r = static_cast<double>(ratio);
  const double x = static_cast<double>(i);
  constexpr double kTiny = 1e-280; // below this a conversion may lose relative precision
  constexpr double kHuge = 1e280;
  if (r > kTiny && r < kHuge && std::fabs(x) > kTiny && x > -0.5 && x < kHuge) {
    const double num = std::log(r);
    const double den = std::log1p(x);
    const double q = num / den;
    if (num != 0 && den != 0 && std::fabs(q) < 1e9) {
      constexpr double kUnit = 0x1p-52; // one unit in the last place of a double, relative
      const double numError = kUnit + 8 * kUnit * std::fabs(num);
      const double denError = kUnit * std::fabs(x) / (1 + x) + 8 * kUnit * std::fabs(den);
      const double bound = 2 * std::fabs(q) * (numError / std::fabs(num) + denError / std::fabs(den) + 8 * kUnit);
      // floor(q) by truncation (|q| < 1e9), without the library's calls.
      auto below = static_cast<long long>(q);
      if (static_cast<double>(below) > q)
        --below;
      const double fraction = q - static_cast<double>(below);
      if (std::fabs(fraction - 0.5) > bound + 4 * kUnit)
        return static_cast<long double>(fraction < 0.5 ? below : below + 1);
    }
  }
  return std::nearbyintl(std::log(ratio) / std::log1p(i)); // halves to even
}

int TequFinancial::NumberOfPeriods(int due, long double i, long double payment, long double pv,
                                   long double fv) const {
  // A payment that only meets the interest never pays anything off.
  if (payment < 0 && std::fabs(payment) <= i * pv)
    RaiseFinanceError(426);
  const long double d = payment * (1 + i * due);
  long double count;
  if (i != 0) {
    if (i <= -1)
      RaiseFinanceError(426);
    const long double ratio = (d + i * fv) / (d + i * pv);
    if (!(ratio > 0) || !std::isfinite(ratio))
      RaiseFinanceError(426);
    count = RoundedPeriodCount(ratio, i);
  } else {
    if (payment == 0)
      RaiseFinanceError(426);
    count = std::fabs(std::nearbyint((pv - fv) / payment));
  }
  // A count the flows never reach (the balance grows away from the goal).
  // (A whole count within the range of int is exact as a double, whose
  // conversion is the cheaper one.)
  if (!std::isfinite(count) || count < 0 || count > INT_MAX)
    RaiseFinanceError(426);
  int periods = static_cast<int>(static_cast<double>(count));
  if (periods == 0 && pv > 0)
    periods = 1;
  return periods;
}

long double TequFinancial::InterestEarned(int n, int cmp, long double i, long double principal) {
  long double interest = 0;
  if (cmp == 0)
    interest = principal * std::expm1(n * i);
  else if (cmp >= 1 && cmp <= 11)
    interest = principal * (TequPower::IntPower(1 + i, n) - 1);
  else if (cmp == 12)
    interest = principal * i * n;
  Interest = interest;
  return interest;
}

long double TequFinancial::APY(int days, long double principal, long double interest) const {
  if (days <= 0 || !(principal > 0))
    RaiseFinanceError(422);
  return (TequPower::Power(1 + interest / principal, 365.0L / days) - 1) * 100;
}

namespace {

// The rate per payment period of the dated equations; daily := annual rate
// over the days in the year.
long double DatedPeriodRate(int pay, int cmp, long double annualRate, long double &daily,
                            int daysInYearCode) {
  Q_ASSERT_X(daysInYearCode >= 0 && daysInYearCode <= 3, "DatedPeriodRate",
             "days-in-year code outside 0..3");
  const int days = daysInYearCode >= 0 && daysInYearCode <= 3
                       ? DaysInYearTable[static_cast<std::size_t>(daysInYearCode)]
                       : 365;
  return TequRate::EquivalentRate(pay, cmp, annualRate, daily, days);
}

} // namespace

long double TequFinancial::DatedPV(int n, int due, long double annualRate, long double payment,
                                   long double finalAmount, int pay, int cmp, double startDate,
                                   int daysInYearCode) {
  long double daily = 0;
  const long double i = DatedPeriodRate(pay, cmp, annualRate, daily, daysInYearCode);

  if (cmp != 0 && cmp != 1 && cmp != 12)
    return PVWithPayments(n, due, i, payment, finalAmount);

  if (pay == 1 && cmp == 1) {
    if (i == 0)
      return payment * n + finalAmount;
    return AnnuityValue(n, due, i, payment, finalAmount);
  }

  // Walk the real payment dates back from the last one, discounting each
  // period over its actual days. The final amount falls on the last date,
  // as in the closed forms; payments fall on dates 1..n (in advance 0..n-1).
  auto discount = [&](long double value, double days) -> long double {
    if (cmp == 12)
      return value / (1 + days * daily);
    if (cmp == 1)
      return value / TequPower::IntPower(1 + daily, static_cast<int>(days));
    return value * std::exp(-daily * days);
  };
  const double lastDay = TcalcDateMathEx::EncodeDate(9999, 12, 31);
  double date = startDate;
  for (int k = 0; k < n; ++k) {
    date = DateMath.NextDate(pay, date);
    if (date >= lastDay)
      RaiseFinanceError(414); // the term runs past the calendar
  }
  long double value = finalAmount;
  for (int k = 1; k <= n; ++k) {
    const double prev = DateMath.PrevDate(pay, date);
    const long double flow = (due != 0 && k == 1) ? 0 : payment;
    value = discount(value + flow, date - prev);
    date = prev;
  }
  if (due != 0 && n > 0)
    value += payment;
  return value;
}

long double TequFinancial::DatedPayment(int n, int due, long double annualRate, long double pv,
                                        long double finalAmount, int pay, int cmp, double startDate,
                                        int daysInYearCode) {
  long double daily = 0;
  const long double i = DatedPeriodRate(pay, cmp, annualRate, daily, daysInYearCode);
  if (cmp != 0 && cmp != 1 && cmp != 12)
    return PaymentFromAmounts(n, due, i, pv, finalAmount);
  if (n <= 0)
    RaiseFinanceError(404);
  const long double known =
      DatedPV(n, due, annualRate, 0, finalAmount, pay, cmp, startDate, daysInYearCode);
  const long double unit = DatedPV(n, due, annualRate, -1, 0, pay, cmp, startDate, daysInYearCode);
  return (pv + known) / unit;
}

// ---------------------------------------------------------------------- ROI

void TequROI::SetInputs(long double startAmount, long double endAmount, double startDate,
                        double endDate) {
  if (!(endDate > startDate))
    RaiseFinanceError(411);
  if (std::fabs(startAmount) < 0.00001L || std::fabs(endAmount) < 0.00001L)
    RaiseFinanceError(405);
  StartAmount = startAmount;
  EndAmount = endAmount;
  StartDate = startDate;
  EndDate = endDate;
}

void TequROI::Calculate() {
  const double days = EndDate - StartDate;
  const long double gain = EndAmount - StartAmount;
  const long double gainPct = gain / StartAmount;
  Gain = static_cast<double>(gain);
  GainPct = static_cast<double>(gainPct);
  YearsHeld = static_cast<float>(days / 365);
  AnnualizedReturn = static_cast<double>(TequPower::Power(1 + gainPct, 365.0L / days) - 1);
}

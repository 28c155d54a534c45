#pragma once
// Numeric basics shared by every calculator and the schedule engine: the one
// money-rounding routine, rate conversion between compounding and payment
// frequencies, the closed time-value-of-money formulas, present value and
// payment along real payment dates, the return-on-investment equation, and
// the finance error with its code table.
//
// Amounts are long double; rates are fractions per period (0.01 is one
// percent) unless a name says otherwise. Amounts carry signs: a loan or
// deposit and the payments that repay it have opposite signs.

#include "engine/app_exception.h"
#include "engine/date_math.h"

#include <QString>
#include <concepts>

// Rounds half away from zero to -digits decimals (-2: cents), judged on the
// value's six-decimal text: 2.3449996 gives 2.35 at -2, since its text is
// 2.345. A positive digits rounds to that power of ten.
long double RoundDecimals(int digits, long double value);
// The rule itself, on the text: RoundDecimals gives exactly this, and takes
// it where arithmetic alone cannot be sure of the answer.
long double RoundDecimalsByText(int digits, long double value);
// The count comes first; a call with the value first would silently turn the
// amount into a count, so it does not compile.
template <typename T, typename U>
  requires std::floating_point<T> && std::integral<U>
long double RoundDecimals(T value, U digits) = delete;

class EFinanceException : public EAppException {
public:
  using EAppException::EAppException;
};

// The message of a finance error code ("Unknown schedule error." for a code
// without its own text).
QString FinanceErrorMessage(int code);

// Raises EFinanceException with the code and its message.
[[noreturn]] void RaiseFinanceError(int code);

// Rate conversions. n(c) is PeriodsPerYear[c]; d is a days-in-year value.
class TequRate {
public:
  // x compounded b times a year as a nominal rate compounded a times
  // (b = -1: continuous; any other b <= 0 returns x).
  static long double EquivalentRateTerm(int a, int b, long double x);
  // The inverse of EquivalentRateTerm.
  static long double InverseRateTerm(int a, int b, long double x);
  // x / n(pay) for pay 2..11, else x / d; daily := x / d.
  static long double PeriodicRate(int pay, long double &daily, long double x, int d);
  // Effective rate per payment period for compounding cmp 2..11, else x / d;
  // daily := x / d.
  static long double EquivalentRate(int pay, int cmp, long double x, long double &daily, int d);
  // The schedule engine's rate per period: per compounding period when
  // compounding is at least as frequent as payment, else the effective rate
  // per payment period; x / d for Continuous, Daily and Exact/Simple.
  static long double SchedulePeriodicRate(int pay, int cmp, long double x, long double &daily, int d);
  // The Canadian schedule's rate per payment period; errors 433 and 434.
  static long double CanadianPeriodicRate(int pay, long double &daily, long double x,
                                          long double &effectiveAnnual, int d, int cmp,
                                          bool compoundOddDays);
};

// Time-value-of-money formulas. Due is 1 for payments at the start of each
// period, 0 at the end.
class TequFinancial {
public:
  // Interest found by the last FutureValue, FVWithPayments or InterestEarned.
  long double Interest = 0;
  // Owned helpers; the calendar steps the dates of DatedPV.
  TequRate RateEqu;
  TcalcDateMathEx DateMath;

  long double FutureValue(int n, bool simple, long double i, long double pv);
  long double PresentValue(int n, bool simple, long double i, long double fv) const;
  long double FVWithPayments(int n, int due, long double i, long double payment, long double pv);
  long double PVWithPayments(int n, int due, long double i, long double payment, long double fv) const;
  long double PaymentFromAmounts(int n, int due, long double i, long double pv, long double fv) const;
  // The level payment (rounded to cents) that repays pv over n periods.
  long double PaymentFromPV(int n, long double pv, double i) const;
  // The whole number of payments that takes pv to fv; never negative.
  int NumberOfPeriods(int due, long double i, long double payment, long double pv, long double fv) const;
  long double InterestEarned(int n, int cmp, long double i, long double principal);
  // Annual percentage yield in percent.
  long double APY(int days, long double principal, long double interest) const;
  // Present value of n payments and a final amount along the real payment
  // dates from startDate.
  long double DatedPV(int n, int due, long double annualRate, long double payment,
                      long double finalAmount, int pay, int cmp, double startDate, int daysInYearCode);
  // The level payment for pv along the real payment dates.
  long double DatedPayment(int n, int due, long double annualRate, long double pv,
                           long double finalAmount, int pay, int cmp, double startDate,
                           int daysInYearCode);
};

// Return on an investment held between two dates.
class TequROI {
public:
  long double StartAmount = 0;
  long double EndAmount = 0;
  double StartDate = 0;
  double EndDate = 0;

  double Gain = 0;
  double GainPct = 0;          // a fraction
  double AnnualizedReturn = 0; // a fraction
  float YearsHeld = 0;

  void SetInputs(long double startAmount, long double endAmount, double startDate, double endDate);
  void Calculate();
};

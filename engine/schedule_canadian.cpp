#include "engine/schedule_canadian.h"

#include "engine/code_tables.h"

#include <cmath>

namespace {

double Day(double date) { return std::floor(date); }

bool IsCanadianCode(int code) { return code >= 1 && code <= 11; }

} // namespace

long double TCash_Schedule_Canadian::CanadianRate(quint8 pmtFreq, long double annual, long double &daily) const {
  long double effectiveAnnual = 0;
  return TequRate::CanadianPeriodicRate(pmtFreq, daily, annual, effectiveAnnual, iDaysInYear, CanadianCmpFreq,
                                        CompoundOddDays != 0);
}

void TCash_Schedule_Canadian::SetPeriodicRates() {
  if (CmpFreq == 0 || CmpFreq > 11)
    RaiseScheduleError(1012);
  if (!CompoundOddDays && CmpFreq == Freq::Daily)
    RaiseFinanceError(434);
  CmpFreq = CanadianCmpFreq;
  auto &ev = Events->Storage();
  if (ev.empty())
    return;
  long double rate = fltAnnualRate;
  TCashInputClass &first = *ev[0];
  if (RateIsUnknown) {
    first.fltPeriodicRate = 0;
    first.fltDailyRate = 0;
  } else {
    first.fltPeriodicRate = CanadianRate(first.PmtFreq, rate, first.fltDailyRate);
  }
  for (size_t k = 1; k < ev.size(); ++k) {
    TCashInputClass &e = *ev[k];
    const TCashInputClass &prev = *ev[k - 1];
    bool renew = false;
    if (e.Event == EventKind::RateChange) {
      rate = e.fltAmount;
      renew = true;
    }
    if (e.CmpFreq != prev.CmpFreq)
      renew = true;
    if (!renew) {
      e.fltPeriodicRate = prev.fltPeriodicRate;
      e.fltDailyRate = prev.fltDailyRate;
    } else if (e.iRateUnknown) {
      e.fltPeriodicRate = 0;
      e.fltDailyRate = 0;
    } else {
      e.fltPeriodicRate = CanadianRate(e.PmtFreq, rate, e.fltDailyRate);
    }
  }
  SetPerDiem();
}

void TCash_Schedule_Canadian::SetTrialRate(long double x) {
  if (CmpFreq >= 13)
    RaiseScheduleError(1012);
  for (auto &e : Events->Storage())
    if (e->iRateUnknown)
      e->fltPeriodicRate = CanadianRate(FirstPmtFreq, x, e->fltDailyRate);
}

void TCash_Schedule_Canadian::MeasureGap(const TCashInputClass &q, TCashInputClass &p) {
  if (!IsCanadianCode(q.CmpFreq) || (&p == Events->Last() && !IsCanadianCode(p.CmpFreq)))
    RaiseScheduleError(1012);
  if (q.ExactDays || q.CmpFreq == Freq::Daily) {
    p.iPeriods = 0;
    p.iOddDays = static_cast<qint32>(Day(p.dEventDate) - Day(q.dEventDate));
    return;
  }
  DateMath.EndOfMonthFlag = p.IsEndOfMonth != 0;
  int d = p.iDayOfMonth;
  if (d <= 0) {
    int y, m;
    TcalcDateMathEx::DecodeDate(p.dEventDate, y, m, d);
  }
  DateMath.PreferredDay = static_cast<quint16>(d);
  p.iPeriods = DateMath.PeriodsBetween(q.CmpFreq, q.dEventDate, p.dEventDate);
  p.iOddDays = DateMath.OddDays;
}

double TCash_Schedule_Canadian::FirstPeriodStart() {
  // The first period is measured on the second event, by its compounding.
  const TCashInputClass &second = *(*Events)[1];
  DateMath.EndOfMonthFlag = second.IsEndOfMonth != 0;
  DateMath.PreferredDay = static_cast<quint16>(second.iDayOfMonth > 0 ? second.iDayOfMonth : 1);
  const int perPeriod = TFrequencyTable::Indexes(second.PmtFreq) ? DaysPerPeriod[second.PmtFreq] : iDaysInYear;
  fltFirstPeriodFraction = perPeriod > 0 ? static_cast<double>(second.iOddDays) / perPeriod : 0;
  return DateMath.PrevDate(second.CmpFreq, second.dEventDate);
}

long double TCash_Schedule_Canadian::Discount(long double sum, const TCashInputClass &q,
                                              const TCashInputClass &p) const {
  const bool compound = CompoundOddDays != 0;
  if (q.CmpFreq == 12)
    return DiscEqu.PresentValue(p.iOddDays, !compound, q.fltDailyRate, sum);
  if (q.CmpFreq >= 2 && q.CmpFreq <= 11) {
    sum = DiscEqu.PresentValue(p.iPeriods, false, q.fltPeriodicRate, sum);
    if (p.iOddDays != 0)
      sum = DiscEqu.PresentValue(p.iOddDays, !compound, q.fltDailyRate, sum);
    return sum;
  }
  return TCash_Schedule_Normal::Discount(sum, q, p);
}

void TCash_Schedule_Canadian::Solve() {
  if (Events->Count() < 2)
    return;
  FirstPmtFreq = Events->First()->PmtFreq;
  SolveUnknown();
  if (FinalBalanceRule == FinalBalance::FirstLoan)
    SolveFirstLoan();
  FinishSolve();
}

long double TCash_Schedule_Canadian::CanadianRowInterest(const TTransactionClass &row,
                                                         const TTransactionClass &prev) {
  if (prev.ExactDays)
    return IntEqu.InterestEarned(row.iOddDays, 12, prev.fltDailyRate, prev.fltBalance);
  long double interest = IntEqu.InterestEarned(static_cast<int>(std::trunc(row.fltPeriods)), prev.CmpFreq,
                                               prev.fltPeriodicRate, prev.fltBalance);
  if (row.iOddDays != 0)
    interest += IntEqu.InterestEarned(row.iOddDays, CompoundOddDays ? 1 : 12, prev.fltDailyRate,
                                      prev.fltBalance + interest);
  return interest;
}

void TCash_Schedule_Canadian::AmortizeLines() {
  const int n = Lines->Count();
  if (n == 0)
    return;
  fltPerDiem = 0;
  TTransactionClass &r0 = *(*Lines)[0];
  r0.fltBalanceChange = r0.fltBalance;
  r0.fltPrincipalBalance = r0.fltBalance;
  StartRunningTotals(r0);
  if (iFirstPmtEvent == 1)
    AmortizeOrigination();
  for (int k = 1; k < n; ++k) {
    const TTransactionClass &prev = *(*Lines)[k - 1];
    TTransactionClass &row = *(*Lines)[k];
    long double interest = CanadianRowInterest(row, prev);
    FinishInterest(k, row, prev, interest);
    row.fltAdvance = RoundMoney(row.fltAdvance);
    ApplySeriesArithmetic(row, prev, interest);
    AddRunningTotals(row, prev);
    row.IsCalculated = 0;
  }
  TrimLines();
  SettleLastLine();
  SetTotals();
}

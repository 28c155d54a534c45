#include "engine/schedule_rule78.h"

#include "engine/code_tables.h"

#include <cmath>

void TCash_Schedule_Rule78::SetInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate,
                                      quint8 cmpFreq, qint32 daysInYear, bool exactSimple) {
  fltFinanceCharge = 0;
  TCash_Schedule_Normal::SetInputs(events, rateUnknown, annualRate, cmpFreq, daysInYear, exactSimple);
  int loans = 0;
  for (const TCashInputClass *e : *Events) {
    if (e->Event == EventKind::RateChange)
      RaiseScheduleError(1013);
    if (e->SeriesType != SeriesKind::Level)
      RaiseScheduleError(1016);
    if (e->Event == EventKind::Loan)
      ++loans;
  }
  if (loans > 1)
    RaiseScheduleError(1014);
}

void TCash_Schedule_Rule78::Solve() {
  if (Events->Count() < 2)
    return;
  SolveUnknown();
  auto &ev = Events->Storage();
  if (iFirstOddDays > 0 && ShortPeriodPaid == 1 && FirstPeriodType == FirstPeriod::Short) {
    // Reduce First: the short first period is charged as it is, and the
    // first payment alone is solved again over it.
    TCashInputClass &second = *ev[1];
    second.iPeriods = 0;
    second.iOddDays = iFirstOddDays;
    iFirstOddDays = 0;
    second.iAmountUnknown = kTrue16;
    fltSolvedAmount = SolveUnknownAmount();
    second.fltAmount = static_cast<double>(fltSolvedAmount);
    second.iAmountUnknown = 0;
  }
  if (FinalBalanceRule == FinalBalance::FirstLoan)
    SolveFirstLoan();
  for (auto &e : ev)
    e->iAmountUnknown = 0;
  GenerateLines();
  AllocateFinanceCharge();
}

void TCash_Schedule_Rule78::AllocateFinanceCharge() {
  const int n = Lines->Count();
  if (n == 0)
    return;
  auto &ev = Events->Storage();

  // Odd days paid with a calculated first payment of a long first period.
  if (iFirstOddDays > 0 && OddDaysPaidWhen == 2 && FirstPeriodType == FirstPeriod::Long && iFirstPmtEvent >= 1 &&
      iFirstPmtEvent < n) {
    TTransactionClass &first = *(*Lines)[iFirstPmtEvent];
    if (first.IsCalculated) {
      first.fltPmt += fltOddDaysInterest;
      fltSolvedAmount = first.fltPmt;
      if (iFirstPmtEvent < static_cast<int>(ev.size()))
        ev[static_cast<size_t>(iFirstPmtEvent)]->fltAmount = static_cast<double>(first.fltPmt);
    }
  }

  long double charge = 0;
  for (const auto &e : ev) {
    const long double flows = static_cast<long double>(e->fltAmount) * std::max<int>(1, e->iCount);
    if (e->Event == EventKind::Payment)
      charge += flows;
    else if (e->Event == EventKind::Loan)
      charge -= flows;
  }
  fltFinanceCharge = static_cast<double>(charge);

  TTransactionClass &r0 = *(*Lines)[0];
  r0.fltBalance = r0.fltAdvance;
  r0.fltBalanceChange = r0.fltBalance;
  r0.fltPrincipalBalance = r0.fltBalance;
  StartRunningTotals(r0);
  if (n < 2) {
    TrimLines();
    SetTotals();
    return;
  }

  // Each payment's weight against the average payment.
  long double payments = 0;
  for (int k = 1; k < n; ++k)
    payments += (*Lines)[k]->fltPmt;
  const long double average = payments / (n - 1);
  for (int k = 1; k < n; ++k) {
    TTransactionClass &row = *(*Lines)[k];
    row.fltPmtWeight = average != 0 ? row.fltPmt / average : 1;
  }

  // Weights accumulated from the last payment back, and period lengths.
  long double totalPeriods = 0;
  for (int k = 1; k < n; ++k) {
    const TTransactionClass &prev = *(*Lines)[k - 1];
    TTransactionClass &row = *(*Lines)[k];
    row.fltCumWeight = prev.fltCumWeight + (*Lines)[n - k]->fltPmtWeight;
    const int periods = DateMath.PeriodsBetween(prev.PmtFreq, prev.dTransDate, row.dTransDate);
    row.fltCumPeriods = prev.fltCumPeriods + periods;
    const int perPeriod = TFrequencyTable::Indexes(row.PmtFreq) ? DaysPerPeriod[row.PmtFreq] : iDaysInYear;
    row.fltPeriodLength = periods + static_cast<long double>(DateMath.OddDays) / perPeriod;
    if (k == 1)
      row.fltPeriodLength += 5e-07L;
    totalPeriods += row.fltCumPeriods;
  }
  long double totalShares = 0;
  for (int k = 1; k < n; ++k) {
    TTransactionClass &row = *(*Lines)[k];
    row.fltWeightShare = totalPeriods != 0 ? (*Lines)[n - k]->fltCumWeight / totalPeriods : 0;
    row.fltAllocShare = row.fltPeriodLength * row.fltWeightShare;
    totalShares += row.fltAllocShare;
  }

  for (int k = 1; k < n; ++k) {
    const TTransactionClass &prev = *(*Lines)[k - 1];
    TTransactionClass &row = *(*Lines)[k];
    const long double interest =
        RoundMoney(totalShares != 0 ? row.fltAllocShare / totalShares * charge : 0);
    long double payment = row.fltPmt;
    row.fltInterestAccrued = interest;
    switch (row.SeriesType) {
    case SeriesKind::InterestOnly:
      row.fltPrincipalPaid = 0;
      payment = interest;
      break;
    case SeriesKind::FixedPrincipal:
      row.fltPrincipalPaid = payment;
      payment += interest;
      break;
    default:
      row.fltPrincipalPaid = payment - interest;
      break;
    }
    row.fltPmt = payment;
    row.fltBalance = RoundMoney(prev.fltBalance + row.fltAdvance + interest - payment);
    row.fltBalanceChange = row.fltBalance - prev.fltBalance;
    row.fltPrincipalBalance = row.fltBalance;
    AddRunningTotals(row, prev);
    row.IsCalculated = 0;
  }
  TrimLines();
  const TCashInputClass *last = Events->Last();
  if (last && last->iCount >= 0)
    SettleLastLine();
  SetTotals();
}

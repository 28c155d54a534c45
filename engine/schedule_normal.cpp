#include "engine/schedule_normal.h"

#include "engine/code_tables.h"

void TCash_Schedule_Normal::Solve() {
  if (Events->Count() < 2)
    return;
  SolveUnknown();
  if (Acceleration == 1 && UnknownKind == Unknown::LaterAmount && (*Events)[1]->PmtFreq != Freq::BiWeekly)
    HalfMonthly();
  if (FinalBalanceRule == FinalBalance::FirstLoan)
    SolveFirstLoan();
  FinishSolve();
}

void TCash_Schedule_Normal::SolveUnknown() {
  iLastEvent = Events->Count() - 1;
  CountPeriods();
  if (UnknownKind != Unknown::Rate)
    SetPeriodicRates();
  switch (UnknownKind) {
  case Unknown::FirstAmount:
  case Unknown::LaterAmount: {
    const long double amount = SolveUnknownAmount();
    fltSolvedAmount = amount;
    for (auto *e : *Events)
      if (e->iAmountUnknown && e->Event != EventKind::RateChange) {
        e->fltAmount = static_cast<double>(amount);
        e->iAmountUnknown = 0;
      }
    break;
  }
  case Unknown::Count:
    iTotalPeriods = SolveCount();
    break;
  case Unknown::Rate:
    // SolveRate keeps the solved rate as the main rate only when the main
    // rate was the unknown; a solved rate change leaves it as given.
    SolveRate();
    break;
  default:
    break;
  }
}

void TCash_Schedule_Normal::HalfMonthly() {
  auto &ev = Events->Storage();
  auto loan = std::make_unique<TCashInputClass>(*ev[0]);
  auto payment = std::make_unique<TCashInputClass>(*ev[1]);
  loan->PmtFreq = loan->CmpFreq = Freq::BiWeekly;
  payment->PmtFreq = payment->CmpFreq = Freq::BiWeekly;
  fltSolvedAmount = RoundMoney(fltSolvedAmount / 2);
  payment->fltAmount = static_cast<double>(fltSolvedAmount);
  payment->iCount = -1;
  payment->iCountUnknown = kTrue16;
  payment->iAmountUnknown = 0;
  fltFirstAmount = loan->fltAmount;
  ev.clear();
  ev.push_back(std::move(loan));
  ev.push_back(std::move(payment));
  iLastEvent = 1;
  FirstPmtFreq = CmpFreq = Freq::BiWeekly;
  SetPeriodicRates();
  const quint8 saved = UnknownKind;
  UnknownKind = Unknown::Count;
  const qint32 count = SolveCount();
  UnknownKind = saved;
  CountPeriods();
  // The number of half payments, not the periods counted from the loan date
  // (the first payment is a month after the loan).
  iTotalPeriods = count;
}

void TCash_Schedule_Normal::SolveFirstLoan() {
  auto &ev = Events->Storage();
  size_t index = ev.size() - 1;
  for (size_t k = 0; k < ev.size(); ++k)
    if (ev[k]->Event == EventKind::Loan) {
      index = k;
      break;
    }
  TCashInputClass &loan = *ev[index];
  loan.fltAmount = 0;
  loan.iAmountUnknown = kTrue16;
  const quint8 saved = UnknownKind;
  UnknownKind = Unknown::FirstAmount;
  const long double amount = SolveUnknownAmount();
  loan.fltAmount = static_cast<double>(amount);
  loan.iAmountUnknown = 0;
  UnknownKind = saved;
}

void TCash_Schedule_Normal::FinishSolve() {
  for (auto *e : *Events)
    e->iAmountUnknown = 0;
  if (HasShapedSeries())
    FillSeriesAmounts();
  GenerateLines();
  AmortizeLines();
}

void TCash_Schedule_Normal::AmortizeLines() {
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
    long double interest = RowInterest(row, prev);
    FinishInterest(k, row, prev, interest);
    row.fltAdvance = RoundMoney(row.fltAdvance);
    ApplySeriesArithmetic(row, prev, interest);
    AddRunningTotals(row, prev);
    row.IsCalculated = 0;
  }
  TrimLines();
  const TCashInputClass *last = Events->Last();
  if (last && last->iCount >= 0)
    SettleLastLine();
  SetEndBalance();
  SetTotals();
}

// The payoff methods of the debt reduction adviser: the current payback,
// the minimum-payment series, level payment with roll-over, consolidation
// into one new loan, and a payoff goal month. Every debt is paid off on the
// schedule engine, month by month on a 360-day year.
#include "debt/debt_buffer.h"

#include "engine/cash_schedule.h"
#include "engine/schedule_normal.h"
#include "engine/shared_utils.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kErrNoList = 1003;
constexpr int kErrPaymentNeverRepays = 1062;
constexpr int kErrMinimumNeverRepays = 1063;
constexpr quint8 kMonthly = 6;

long double Cents(long double value) { return RoundDecimals(-2, value); }

double AddMonths(double day, int months) {
  const QDate base(1899, 12, 30);
  return static_cast<double>(base.daysTo(base.addDays(static_cast<qint64>(day)).addMonths(months)));
}

} // namespace

TCash_Schedule_Normal &TbufDebtReduction::Schedule() {
  if (!schedule_)
    schedule_ = std::make_unique<TCash_Schedule_Normal>();
  return *schedule_;
}

void TbufDebtReduction::StartEvents(const TLoanClass &debt) {
  CashInputs.Clear();
  TCashInputClass *loan = CashInputs.Add();
  loan->Event = EventKind::Loan;
  loan->iCount = 1;
  loan->fltAmount = debt.Balance;
  loan->dEventDate = debt.LoanDate;
}

void TbufDebtReduction::RunEngine(const TLoanClass &debt) {
  // A fresh engine for every payoff: no option of one payoff carries over
  // into the next.
  schedule_ = std::make_unique<TCash_Schedule_Normal>();
  TCash_Schedule_Normal &engine = *schedule_;
  engine.SetInputs(&CashInputs, false, debt.Rate(), debt.CmpPYR, 360, false);
  engine.FinalBalanceRule = FinalBalance::Balloon;
  engine.Calculate();
}

void TbufDebtReduction::TakeResults(TLoanClass &debt, bool keepTerm) {
  TCash_Schedule_Normal &engine = Schedule();
  if (!keepTerm) {
    debt.Periods = engine.iTotalPeriods;
    debt.PeriodTotal = engine.fltPeriodCount;
  }
  debt.TotalPayments = static_cast<double>(engine.fltTotalPayments);
  debt.TotalInterest = static_cast<double>(engine.fltTotalInterest);
  debt.TotalPrincipal = static_cast<double>(engine.fltTotalPrincipal);
  if (engine.fltFinalBalance < 0)
    debt.Residual = static_cast<double>(std::fabs(engine.fltFinalBalance));
  engine.CopyLinesTo(&debt.Lines);
}

// A payment that does not exceed the first month's interest never pays the
// debt off: refused before the engine divides by the difference.
static void CheckPaymentCoversInterest(const TLoanClass &debt, double payment) {
  const long double interest = Cents(static_cast<long double>(debt.Balance) * debt.Rate() / 12.0L);
  if (debt.Balance > 0 && static_cast<long double>(payment) <= interest)
    RaiseScheduleError(kErrPaymentNeverRepays);
}

void TbufDebtReduction::PayOffDebt(TLoanClass &debt) {
  CheckPaymentCoversInterest(debt, debt.Payment());
  StartEvents(debt);
  TCashInputClass *pmt = CashInputs.Add();
  pmt->Event = EventKind::Payment;
  pmt->iCount = -1;
  pmt->fltAmount = debt.Payment();
  pmt->dEventDate = debt.FirstPmtDate;
  RunEngine(debt);
}

void TbufDebtReduction::PayOffDebts(TLoansList &list) {
  for (int i = 0; i < list.Count(); ++i) {
    TLoanClass &debt = *list[i];
    PayOffDebt(debt);
    TakeResults(debt);
  }
}

void TbufDebtReduction::PayMinimumSeries(TLoansList &list) {
  for (int i = 0; i < list.Count(); ++i) {
    TLoanClass &debt = *list[i];
    double minAmount = debt.MinimumPmt;
    if (debt.MinimumPmtPrcnt == 0 && minAmount == 0)
      minAmount = debt.Payment();
    // Walk the series first: a minimum that never covers the interest, or
    // a series longer than the longest one shown, ends with a message.
    const long double rate = static_cast<long double>(debt.Rate()) / 12.0L;
    long double balance = debt.Balance;
    int n = 0;
    while (balance > 0.005L) {
      if (++n > kMaxMinimumSeries)
        RaiseScheduleError(kErrMinimumNeverRepays);
      const long double interest = Cents(balance * rate);
      long double payment = Cents((balance + interest) * debt.MinimumPmtPrcnt);
      payment = std::max(payment, static_cast<long double>(minAmount));
      if (payment <= interest)
        RaiseScheduleError(kErrMinimumNeverRepays);
      balance = balance + interest - payment;
    }
    StartEvents(debt);
    TCashInputClass *pmt = CashInputs.Add();
    pmt->Event = EventKind::Payment;
    pmt->iCount = -1;
    pmt->fltAmount = minAmount;
    pmt->dEventDate = debt.FirstPmtDate;
    pmt->SeriesType = SeriesKind::MinimumPayment;
    pmt->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
    pmt->SpecialSeries->MinPct = debt.MinimumPmtPrcnt;
    pmt->SpecialSeries->MinAmount = minAmount;
    RunEngine(debt);
    TakeResults(debt);
  }
}

void TbufDebtReduction::SolvePayments(TLoansList &list) {
  for (int i = 0; i < list.Count(); ++i) {
    TLoanClass &debt = *list[i];
    debt.Lines.Clear();
    StartEvents(debt);
    TCashInputClass *pmt = CashInputs.Add();
    pmt->Event = EventKind::Payment;
    pmt->iCount = static_cast<qint16>(debt.Periods);
    pmt->iAmountUnknown = 1;
    pmt->dEventDate = debt.FirstPmtDate;
    RunEngine(debt);
    if (debt.CurrentPmt.empty())
      debt.CurrentPmt.push_back(0.0);
    debt.CurrentPmt[0] = static_cast<double>(Schedule().fltSolvedAmount);
    TakeResults(debt, true);
  }
}

void TbufDebtReduction::RollOverPayments(TLoansList &list) {
  if (list.IsEmpty())
    RaiseScheduleError(kErrNoList);
  list.SortByTerm();
  const TLoanClass &first = *list[0];
  // What the first debt leaves of its regular payment in its last month.
  // (next-to-last payment minus the last one; after a single payment, the
  // regular payment minus it).
  auto leftInLastMonth = [](const TLoanClass &debt, double regular) -> double {
    const int n = debt.Lines.Count();
    if (n < 2)
      return 0;
    const long double before = n >= 3 ? debt.Lines[n - 2]->fltPmt : static_cast<long double>(regular);
    return std::max(0.0, static_cast<double>(Cents(before - debt.Lines[n - 1]->fltPmt)));
  };
  double freed = leftInLastMonth(first, first.Payment());
  double rolled = first.Payment();
  int end = first.Periods;
  for (int i = 1; i < list.Count(); ++i) {
    TLoanClass &debt = *list[i];
    const double own = debt.Payment();
    StartEvents(debt);
    if (end - 1 > 0) {
      TCashInputClass *regular = CashInputs.Add();
      regular->Event = EventKind::Payment;
      regular->iCount = static_cast<qint16>(end - 1);
      regular->fltAmount = own;
      regular->dEventDate = debt.FirstPmtDate;
    }
    TCashInputClass *single = CashInputs.Add();
    single->Event = EventKind::Payment;
    single->iCount = 1;
    single->fltAmount = own + freed;
    single->dEventDate = AddMonths(debt.FirstPmtDate, end - 1);
    rolled = own + rolled;
    TCashInputClass *rest = CashInputs.Add();
    rest->Event = EventKind::Payment;
    rest->iCount = -1;
    rest->fltAmount = rolled;
    rest->dEventDate = AddMonths(debt.FirstPmtDate, end);
    RunEngine(debt);
    TCash_Schedule_Normal &engine = Schedule();
    end = engine.Lines->Count() - 1; // the payments after the origination row
    debt.Periods = end;
    debt.PeriodTotal = engine.fltPeriodCount;
    debt.TotalPayments = static_cast<double>(engine.fltTotalPayments);
    debt.TotalInterest = static_cast<double>(engine.fltTotalInterest);
    debt.TotalPrincipal = static_cast<double>(engine.fltTotalPrincipal);
    engine.CopyLinesTo(&debt.Lines);
    freed = leftInLastMonth(debt, rolled);
  }
}

void TbufDebtReduction::Consolidate(TLoansList &list) {
  ConsolidationRate = Inputs.edConsolidationRateValue / 100.0;
  ConsolidationAmt = Inputs.ConsolidationAmt;
  ConsolidationPmt = Inputs.ConsolidationPmt;
  ConsolidationPeriods = Inputs.edConsolidationPeriodsValue;
  // An amount that covers every balance consolidates them all.
  const double total = list.TotalBalance();
  if (ConsolidationOption == 2 && Cents(ConsolidationAmt) >= Cents(total)) {
    ConsolidationAmt = total;
    ConsolidationOption = 0;
  }
  if (ConsolidationOption == 0)
    ConsolidateAll(list);
}

void TbufDebtReduction::ConsolidateAll(TLoansList &list) {
  auto loan = std::make_unique<TLoanClass>();
  loan->LoanDate = LoanDate;
  loan->FirstPmtDate = FirstPmtDate;
  loan->InterestRate = {ConsolidationRate};
  loan->CurrentPmt = {ConsolidationPmt};
  loan->Balance = list.TotalBalance();
  if (ConsolidationPmt < 0.01)
    loan->Periods = ConsolidationPeriods > 0 ? ConsolidationPeriods : list.MaxTerm();
  else
    loan->Periods = 0;
  list.Clear();
  const bool payOff = loan->Periods <= 0;
  list.Add(std::move(loan));
  if (payOff)
    PayOffDebts(list);
  else
    SolvePayments(list);
}

void TbufDebtReduction::MeetGoal(TLoansList &list) {
  const QString text = Inputs.edGoalDateValue;
  bool ok = false;
  const int month = text.mid(0, 2).toInt(&ok);
  if (!ok || month < 1 || month > 12)
    RaiseScheduleError(1046);
  int year = text.mid(3, 4).toInt(&ok);
  if (!ok)
    RaiseScheduleError(1046);
  if (year < 20)
    year = 2000 + text.mid(5, 2).toInt();
  GoalMonth = static_cast<qint16>(month);
  GoalYear = static_cast<qint16>(year);
  GoalDate = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, 15)));
  TcalcDateMathEx calendar;
  const int n = calendar.PeriodsBetween(kMonthly, FirstPmtDate, GoalDate);
  if (n < 1)
    RaiseScheduleError(1046);
  for (int i = 0; i < list.Count(); ++i) {
    TLoanClass &debt = *list[i];
    StartEvents(debt);
    TCashInputClass *pmt = CashInputs.Add();
    pmt->Event = EventKind::Payment;
    pmt->iCount = static_cast<qint16>(n);
    pmt->iAmountUnknown = 1;
    pmt->dEventDate = debt.FirstPmtDate;
    RunEngine(debt);
    if (debt.CurrentPmt.empty())
      debt.CurrentPmt.push_back(0.0);
    debt.CurrentPmt[0] = 0;
    TakeResults(debt);
  }
}

void TbufDebtReduction::CalculateCurrentPayback() {
  if (UseMinimumPayments)
    PayMinimumSeries(Debts);
  else
    PayOffDebts(Debts);
  TotalPeriods = Debts.TotalPeriods();
  PaybackInterest = Debts.TotalInterest();
  PaybackPayments = Debts.TotalPayments();
  PaybackMonths = Debts.MaxTerm();
}

void TbufDebtReduction::CalculatePlan() {
  // The payoffs are recomputed every time, so a plan never rests on the
  // results of debts as they were before an edit.
  CalculateCurrentPayback();
  PlanDebts = nullptr;
  switch (ReductionMethod) {
  case 0:
    Debts.CopyTo(&LevelDebts);
    LevelDebts.AllocateMinimumPayments();
    PayOffDebts(LevelDebts);
    RollOverPayments(LevelDebts);
    PlanDebts = &LevelDebts;
    break;
  case 1:
    Debts.CopyTo(&GoalDebts);
    MeetGoal(GoalDebts);
    PlanDebts = &GoalDebts;
    break;
  case 2:
    Debts.CopyTo(&ConsolidatedDebts);
    Consolidate(ConsolidatedDebts);
    PlanDebts = &ConsolidatedDebts;
    break;
  default:
    break;
  }
  if (PlanDebts) {
    PlanInterest = PlanDebts->TotalInterest();
    PlanPayments = PlanDebts->TotalPayments();
    PlanMonths = PlanDebts->MaxTerm();
    TotalPeriods = PlanDebts->TotalPeriods();
  }
}

void TbufDebtReduction::Calculate() {
  if (CurrentPayback)
    CalculateCurrentPayback();
  else
    CalculatePlan();
}

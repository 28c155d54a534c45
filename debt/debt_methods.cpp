// The payoff methods of the debt reduction adviser: the current payback,
// the minimum-payment series, level payment with roll-over, consolidation
// into one new loan, and a payoff goal month. Every debt is paid off on the
// schedule engine, month by month on a 360-day year.
#include "debt/debt_buffer.h"

#include "engine/cash_events.h"
#include "engine/cash_schedule.h"
#include "engine/date_math.h"
#include "engine/finance_equations.h"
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
  engine.NoTrim = noTrimNextRun_ ? 1 : 0;
  noTrimNextRun_ = true;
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
  pmt->iCount = -1; // the count is the unknown
  pmt->iAmountUnknown = 1;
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
    pmt->iCount = -1; // the count is the unknown
  pmt->iAmountUnknown = 1;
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
    rest->iCount = -1; // the count is the unknown
    rest->iAmountUnknown = 1;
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
  switch (ConsolidationOption) {
  case 0: ConsolidateAll(list); break;
  case 1: ConsolidateHigherRates(list); break;
  case 2: ConsolidateAmount(list); break;
  default: break;
  }
}

std::unique_ptr<TLoanClass> TbufDebtReduction::NewConsolidationLoan(double balance, qint32 longestTerm) const {
  auto loan = std::make_unique<TLoanClass>();
  loan->Description = QStringLiteral("Consolidated loan");
  loan->LoanDate = LoanDate;
  loan->FirstPmtDate = FirstPmtDate;
  loan->InterestRate = {ConsolidationRate};
  loan->CurrentPmt = {ConsolidationPmt};
  loan->Balance = balance;
  if (ConsolidationPmt < 0.01)
    loan->Periods = ConsolidationPeriods > 0 ? ConsolidationPeriods : longestTerm;
  else
    loan->Periods = 0;
  return loan;
}

void TbufDebtReduction::PayConsolidated(TLoansList &list, const TLoanClass &loan) {
  if (loan.Periods <= 0)
    PayOffDebts(list);
  else
    SolvePayments(list);
}

void TbufDebtReduction::ConsolidateHigherRates(TLoansList &list) {
  const qint32 longest = list.MaxTerm();
  double sum = 0;
  for (int i = list.Count() - 1; i >= 0; --i) {
    if (list[i]->Rate() >= ConsolidationRate) {
      sum += list[i]->Balance;
      list.Delete(i);
    }
  }
  const TLoanClass *loan = list.Add(NewConsolidationLoan(sum, longest));
  PayConsolidated(list, *loan);
}

void TbufDebtReduction::ConsolidateAmount(TLoansList &list) {
  list.SortByRate();
  double remaining = ConsolidationAmt;
  for (int i = list.Count() - 1; i >= 0; --i) {
    TLoanClass &debt = *list[i];
    if (debt.Balance <= remaining) {
      remaining -= debt.Balance;
      list.Delete(i);
    } else if (remaining > 0) {
      debt.Balance = static_cast<double>(Cents(static_cast<long double>(debt.Balance) - remaining));
      remaining = 0;
    }
  }
  const TLoanClass *loan = list.Add(NewConsolidationLoan(ConsolidationAmt, list.MaxTerm()));
  PayConsolidated(list, *loan);
}

void TbufDebtReduction::ConsolidateAll(TLoansList &list) {
  auto loan = NewConsolidationLoan(list.TotalBalance(), list.MaxTerm());
  list.Clear();
  const TLoanClass *added = list.Add(std::move(loan));
  PayConsolidated(list, *added);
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

void TbufDebtReduction::BuildExtraAmounts(const TLoansList &list) {
  const int n = std::max(0, list.MaxTerm());
  ExtraAmounts.assign(static_cast<size_t>(n), 0.0);
  const auto &months = TcalcDebtAdviserTransferClass::MonthFields;
  int month = std::clamp<int>(StartMonth, 1, 12) - 1;
  for (int i = 0; i < n; ++i) {
    ExtraAmounts[static_cast<size_t>(i)] = Inputs.*months[static_cast<size_t>(month)];
    month = (month + 1) % 12;
  }
}

void TbufDebtReduction::ApplyExtraPayments(TLoansList &list, bool keepPaymentStream) {
  BuildExtraAmounts(list);
  list.SortByTerm();
  int done = 0;
  for (int d = 0; d < list.Count(); ++d) {
    TLoanClass &debt = *list[d];
    const int term = debt.Periods;
    StartEvents(debt);
    for (int k = 1; k <= term; ++k) {
      // The payment the plan already makes that month (a rolled-over
      // stream keeps its own amounts), with the month's extra on top.
      long double amount = debt.Payment();
      if (keepPaymentStream && k < debt.Lines.Count())
        amount = debt.Lines[k]->fltPmt;
      if (k > done)
        amount += ExtraAmounts[static_cast<size_t>(k - 1)];
      TCashInputClass *pmt = CashInputs.Add();
      pmt->Event = EventKind::Payment;
      pmt->iCount = 1;
      pmt->fltAmount = static_cast<double>(amount);
      pmt->dEventDate = AddMonths(debt.FirstPmtDate, k - 1);
    }
    noTrimNextRun_ = false;
    RunEngine(debt);
    TakeResults(debt);
    // The payoff month is the last payment the schedule keeps.
    debt.Periods = std::max(0, debt.Lines.Count() - 1);
    done = std::max(done, debt.Periods);
  }
}

// The payment a debt's schedule makes in month index i (0 = its first
// payment), or 0 once it is paid.
static long double PaymentInMonth(const TLoanClass &debt, int i) {
  return i + 1 < debt.Lines.Count() ? debt.Lines[i + 1]->fltPmt : 0.0L;
}

void TbufDebtReduction::CalculateReinvestment(const TLoansList &current, const TLoansList &plan) {
  // Every month any schedule pays in (a solved term may end with one more,
  // settling payment than its count).
  int n = 0;
  for (const TLoansList *l : {&current, &plan})
    for (int d = 0; d < l->Count(); ++d)
      n = std::max(n, std::max((*l)[d]->Periods, (*l)[d]->Lines.Count() - 1));
  FreedPayments.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
  const long double rate = ReinvestRate / 1200.0L;
  long double value = 0;
  for (int i = 0; i < n; ++i) {
    // What the current payback pays that month less what the plan really
    // pays (its rolled-over, goal and extra payments, and its short last
    // months): negative where the plan pays more.
    long double due = 0, paid = 0;
    for (int d = 0; d < current.Count(); ++d)
      due += PaymentInMonth(*current[d], i);
    for (int d = 0; d < plan.Count(); ++d)
      paid += PaymentInMonth(*plan[d], i);
    const long double freed = Cents(due - paid);
    FreedPayments[static_cast<size_t>(i)] = static_cast<double>(freed);
    value = value + Cents(value * rate) + freed;
  }
  ReinvestmentGain = static_cast<double>(value);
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
  BuildExtraAmounts(Debts);
  switch (ReductionMethod) {
  case 0:
    // With extra payments the extras ride on top of the level plan's own
    // rolled-over payments.
    Debts.CopyTo(&LevelDebts);
    LevelDebts.AllocateMinimumPayments();
    PayOffDebts(LevelDebts);
    RollOverPayments(LevelDebts);
    PlanDebts = &LevelDebts;
    if (ExtraPayments) {
      LevelDebts.CopyTo(&ExtraDebts);
      ApplyExtraPayments(ExtraDebts, true);
      PlanDebts = &ExtraDebts;
    }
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
    if (ExtraPayments) {
      ConsolidatedDebts.CopyTo(&ExtraDebts);
      ApplyExtraPayments(ExtraDebts, false);
      PlanDebts = &ExtraDebts;
    }
    break;
  default:
    if (ExtraPayments) {
      Debts.CopyTo(&ExtraDebts);
      ApplyExtraPayments(ExtraDebts, false);
      PlanDebts = &ExtraDebts;
    }
    break;
  }
  if (PlanDebts) {
    PlanInterest = PlanDebts->TotalInterest();
    PlanPayments = PlanDebts->TotalPayments();
    PlanMonths = PlanDebts->MaxTerm();
    TotalPeriods = PlanDebts->TotalPeriods();
    if (ReinvestSavings)
      CalculateReinvestment(Debts, *PlanDebts);
  }
}

void TbufDebtReduction::Calculate() {
  ReinvestmentGain = 0;
  if (CurrentPayback)
    CalculateCurrentPayback();
  else
    CalculatePlan();
}

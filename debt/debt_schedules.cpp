// The debt adviser's text tables: one debt's schedule with year-to-date and
// running totals after every December, its five summary lines, and the
// plain-text copy for the clipboard.
#include "debt/debt_buffer.h"

#include "engine/date_math.h"
#include "engine/text_format.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr int kKindCurrentPayback = 1;
constexpr int kKindPlan = 3;

QString Amount(long double value) { return FormatFloat(QStringLiteral("#,##0.00"), value); }

struct TSums {
  long double payments = 0, principal = 0, interest = 0;
  void Add(const TTransactionClass &line) {
    payments += line.fltPmt;
    principal += line.fltPrincipalPaid;
    interest += line.fltInterestAccrued;
  }
};

void AddTotals(TScheduleList &rows, const QString &letter, int year, const TSums &sums) {
  auto row = std::make_unique<TScheduleClass>();
  row->Letter = letter;
  row->PmtNo = QStringLiteral("Totals:");
  row->PmtMonth = QString::number(year);
  row->Payment = Amount(sums.payments);
  row->Principal = Amount(sums.principal);
  row->Interest = Amount(sums.interest);
  rows.Add(std::move(row));
}

} // namespace

void TScheduleList::CopyTo(TScheduleList *target) const {
  if (!target)
    RaiseScheduleError(1003);
  if (target == this)
    return;
  target->Clear();
  for (const auto &row : items_)
    target->Add(std::make_unique<TScheduleClass>(*row));
}

void TbufDebtReduction::BuildDebtSchedule(int debtIndex, int kind, TScheduleList *target,
                                          const QStringList &debtNames) {
  const TLoansList *list = nullptr;
  if (kind == kKindCurrentPayback)
    list = &Debts;
  else if (kind == kKindPlan)
    list = PlanDebts;
  if (!list || list->IsEmpty())
    return;
  // A consolidation plan shows its new loan, whatever debt was asked for.
  if (kind == kKindPlan && list == &ConsolidatedDebts)
    debtIndex = list->Count() - 1;
  if (debtIndex < 0 || debtIndex >= list->Count())
    return;
  TLoanClass &debt = *(*list)[debtIndex];
  if (debt.Lines.IsEmpty())
    return;
  // The letter of the entered debt this plan debt stands for (plan debts
  // keep the order their method left, so they are matched by name).
  QString letter = QStringLiteral("A");
  int entered = -1;
  for (int i = 0; i < Debts.Count(); ++i)
    if (Debts[i]->Description == debt.Description && (list == &Debts ? i == debtIndex : true)) {
      entered = i;
      break;
    }
  if (entered >= 0 && entered + 1 < debtNames.count())
    letter = debtNames[entered + 1].left(debtNames[entered + 1].indexOf(QLatin1Char('.')));
  else if (list != &Debts)
    letter = DebtLetter(Debts.Count()); // the consolidated loan: the letter after the entered debts

  TableRows.Clear();
  TSums running, year;
  int lastYear = 0;
  for (int i = 0; i < debt.Lines.Count(); ++i) {
    TTransactionClass &line = *debt.Lines[i];
    line.strPmtNoYr = letter;
    int y, m, d;
    TcalcDateMathEx::DecodeDate(line.dTransDate, y, m, d);
    auto row = std::make_unique<TScheduleClass>();
    row->Letter = letter;
    row->PmtNo = QString::number(line.iTransNo);
    row->PmtMonth = QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(y);
    row->Payment = Amount(line.fltPmt);
    row->Principal = Amount(line.fltPrincipalPaid);
    row->Interest = Amount(line.fltInterestAccrued);
    row->Balance = Amount(line.fltBalance);
    row->Rate = Amount(line.sRate * 100);
    TableRows.Add(std::move(row));
    running.Add(line);
    year.Add(line);
    lastYear = y;
    if (m == 12 && year.payments != 0) {
      AddTotals(TableRows, QStringLiteral("Y-T-D"), y, year);
      AddTotals(TableRows, QStringLiteral("Running"), y, running);
      year = TSums();
    }
  }
  if (year.payments != 0) {
    AddTotals(TableRows, QStringLiteral("Y-T-D"), lastYear, year);
    AddTotals(TableRows, QStringLiteral("Running"), lastYear, running);
  }
  const TTransactionClass &last = *debt.Lines.Last();
  std::array<QString, 5> &texts = kind == kKindCurrentPayback ? Inputs.PaybackTexts : Inputs.ResultTexts;
  texts = {QStringLiteral("Interest Rate of this loan is:") + Format(QStringLiteral("%0.4n"), {last.sRate * 100}) +
               QStringLiteral("%"),
           QStringLiteral("Number of periods to payoff debt is:") +
               Format(QStringLiteral("%d"), {static_cast<int>(last.iTransNo)}),
           Format(QStringLiteral("%12.2m"), {running.payments}), Format(QStringLiteral("%12.2m"), {running.principal}),
           Format(QStringLiteral("%12.2m"), {running.interest})};
  TableRows.CopyTo(target);
}

QString TbufDebtReduction::ClipboardText() const {
  QString text = Title + QStringLiteral("\r\n\r\n");
  text += (CurrentPayback ? QStringLiteral("Current Payback Schedule") : QStringLiteral("Debt Reduction Schedule")) +
          QStringLiteral("\r\n\r\n");
  text += Format(QStringLiteral("%-5s\t%5s\t%7s\t%10s\t%15s\t%15s\t%15s\r\n"),
                 {"Debts", "#", "MM/YYYY", "Payment", "Principal", "Interest", "Balance"});
  for (int i = 0; i < TableRows.Count(); ++i) {
    const TScheduleClass &r = *TableRows[i];
    text += Format(QStringLiteral("%-5s\t%5s\t%7s\t%15s\t%15s\t%15s\t%15s\r\n"),
                   {r.Letter, r.PmtNo, r.PmtMonth, r.Payment, r.Principal, r.Interest, r.Balance});
  }
  return text;
}

void TbufDebtReduction::CopyToClipboard() const {
  if (QClipboard *clipboard = QGuiApplication::clipboard()) {
    clipboard->clear();
    clipboard->setText(ClipboardText());
  }
}

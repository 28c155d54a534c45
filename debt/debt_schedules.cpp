// The debt adviser's text tables: one debt's schedule, or every debt month
// by month, with year-to-date and running totals after every December, five
// summary lines, the plain-text copy for the clipboard, and the header
// values of the adviser's reports.
#include "debt/debt_buffer.h"

#include "engine/date_math.h"
#include "engine/loan_records.h"
#include "engine/masks.h"
#include "engine/report_holders.h"
#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr int kKindCurrentPayback = 1;
constexpr int kKindPlan = 3;
constexpr int kMonthlyCode = 6;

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
  row->PmtNo = LoadStr(Sid::SDebtTblTotals);
  row->PmtMonth = QString::number(year);
  row->Payment = Amount(sums.payments);
  row->Principal = Amount(sums.principal);
  row->Interest = Amount(sums.interest);
  rows.Add(std::move(row));
}

void AddYearTotals(TScheduleList &rows, int year, const TSums &yearSums, const TSums &running) {
  AddTotals(rows, LoadStr(Sid::SDebtTblYearToDate), year, yearSums);
  AddTotals(rows, LoadStr(Sid::SDebtTblRunning), year, running);
}

int MonthOf(double day) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return m;
}

int YearOf(double day) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return y;
}

QString MonthYear(double day) {
  return QStringLiteral("%1/%2").arg(MonthOf(day), 2, 10, QLatin1Char('0')).arg(YearOf(day));
}

std::unique_ptr<TScheduleClass> RowOf(const TTransactionClass &line, const QString &letter) {
  auto row = std::make_unique<TScheduleClass>();
  row->Letter = letter;
  row->PmtNo = QString::number(line.iTransNo);
  row->PmtMonth = MonthYear(line.dTransDate);
  row->Payment = Amount(line.fltPmt);
  row->Principal = Amount(line.fltPrincipalPaid);
  row->Interest = Amount(line.fltInterestAccrued);
  row->Balance = Amount(line.fltBalance);
  row->Rate = Amount(line.sRate * 100);
  return row;
}

std::array<QString, 5> SummaryTexts(long double ratePercent, int periods, const TSums &running) {
  return {LoadStr(Sid::SDebtSumRate) + Format(QStringLiteral("%0.4n"), {ratePercent}) + QStringLiteral("%"),
          LoadStr(Sid::SDebtSumPeriods) + Format(QStringLiteral("%d"), {periods}),
          Format(QStringLiteral("%12.2m"), {running.payments}), Format(QStringLiteral("%12.2m"), {running.principal}),
          Format(QStringLiteral("%12.2m"), {running.interest})};
}

bool Filled(const QString &s) { return !s.trimmed().isEmpty(); }

// A phone number counts when something but its two separators is left.
bool HasPhoneDigits(QString phone) {
  for (int k = 0; k < 2; ++k) {
    const int at = phone.indexOf(QLatin1Char('-'));
    if (at >= 0)
      phone.remove(at, 1);
  }
  return Filled(phone);
}

// "Debt Reduction &Priority?:" -> "Debt Reduction Priority:".
QString Caption(QString prompt) {
  for (QChar c : {QLatin1Char('&'), QLatin1Char('?')}) {
    const int at = prompt.indexOf(c);
    if (at >= 0)
      prompt.remove(at, 1);
  }
  return prompt;
}

} // namespace

QString TbufDebtReduction::LetterOf(const TLoansList &list, int index, const QStringList &debtNames) const {
  // Plan debts keep the order their method left, so they are matched to the
  // entered debts by name; the consolidated loan takes the letter after the
  // entered debts.
  const TLoanClass &debt = *list[index];
  int entered = -1;
  if (&list == &Debts)
    entered = index;
  else
    for (int i = 0; i < Debts.Count(); ++i)
      if (Debts[i]->Description == debt.Description) {
        entered = i;
        break;
      }
  if (entered >= 0 && entered + 1 < debtNames.count()) {
    const QString &name = debtNames[entered + 1];
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name.left(1);
  }
  return DebtLetter(entered >= 0 ? entered : Debts.Count());
}

const TLoansList *TbufDebtReduction::TableList(int kind) const {
  if (kind == kKindCurrentPayback)
    return &Debts;
  if (kind == kKindPlan)
    return PlanDebts;
  return nullptr;
}

void TbufDebtReduction::FillReportLists(TReportDebtAdviser *report, const std::vector<const TTransactionClass *> &lines) {
  if (!report)
    return;
  TTransactionsList &list = (!BothSchedules || CurrentPayback) ? report->ScheduleLines : report->PlanLines;
  list.Clear();
  for (const TTransactionClass *line : lines)
    list.Add(std::make_unique<TTransactionClass>(*line));
  TTransactionsList::CopyTo(InvestmentLines, &report->InvestmentLines);
  Debts.CopyTo(&report->Debts);
}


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
                                          const QStringList &debtNames, TReportDebtAdviser *report) {
  const TLoansList *list = TableList(kind);
  if (!list || list->IsEmpty())
    return;
  // A consolidation plan shows its new loan, whatever debt was asked for.
  if (kind == kKindPlan && list == &ConsolidatedDebts)
    debtIndex = list->Count() - 1;
  else if (kind == kKindPlan && debtIndex >= 0 && debtIndex < Debts.Count()) {
    // The entered debt's own schedule in the plan, wherever the plan's
    // method put it in its list.
    for (int i = 0; i < list->Count(); ++i)
      if ((*list)[i]->Description == Debts[debtIndex]->Description) {
        debtIndex = i;
        break;
      }
  }
  if (debtIndex < 0 || debtIndex >= list->Count())
    return;
  TLoanClass &debt = *(*list)[debtIndex];
  if (debt.Lines.IsEmpty())
    return;
  const QString letter = LetterOf(*list, debtIndex, debtNames);

  TableRows.Clear();
  TSums running, year;
  int lastYear = 0;
  std::vector<const TTransactionClass *> shown;
  for (int i = 0; i < debt.Lines.Count(); ++i) {
    TTransactionClass &line = *debt.Lines[i];
    line.strPmtNoYr = letter;
    shown.push_back(&line);
    TableRows.Add(RowOf(line, letter));
    running.Add(line);
    year.Add(line);
    lastYear = YearOf(line.dTransDate);
    if (MonthOf(line.dTransDate) == 12 && year.payments != 0) {
      AddYearTotals(TableRows, lastYear, year, running);
      year = TSums();
    }
  }
  if (year.payments != 0)
    AddYearTotals(TableRows, lastYear, year, running);
  const TTransactionClass &last = *debt.Lines.Last();
  (kind == kKindCurrentPayback ? Inputs.PaybackTexts : Inputs.ResultTexts) =
      SummaryTexts(last.sRate * 100, last.iTransNo, running);
  FillReportLists(report, shown);
  TableRows.CopyTo(target);
}

void TbufDebtReduction::BuildAllDebtsSchedule(int kind, const QStringList &debtNames, TScheduleList *target,
                                              TReportDebtAdviser *report) {
  const TLoansList *list = TableList(kind);
  // A consolidation plan without extra payments has one loan: no table of
  // all debts (the window shows the loan instead).
  if (!list || (kind == kKindPlan && list == &ConsolidatedDebts))
    return;
  int months = 0;
  for (int d = 0; d < list->Count(); ++d)
    months = std::max(months, (*list)[d]->Lines.Count() - 1);

  TableRows.Clear();
  TSums running, year;
  int previousMonth = 0;
  int lastYear = 0;
  std::vector<const TTransactionClass *> shown;
  // Line 0 of every schedule is its loan line.
  for (int k = 1; k <= months; ++k)
    for (int d = 0; d < list->Count(); ++d) {
      TLoanClass &debt = *(*list)[d];
      if (k >= debt.Lines.Count())
        continue;
      TTransactionClass &line = *debt.Lines[k];
      const int month = MonthOf(line.dTransDate);
      if (month != 12 && previousMonth == 12 && year.payments != 0) {
        AddYearTotals(TableRows, YearOf(line.dTransDate) - 1, year, running);
        year = TSums();
      }
      const QString letter = LetterOf(*list, d, debtNames);
      line.strPmtNoYr = letter;
      shown.push_back(&line);
      auto row = RowOf(line, letter);
      if (kind == kKindCurrentPayback)
        PaybackEndMonth = row->PmtMonth;
      TableRows.Add(std::move(row));
      running.Add(line);
      year.Add(line);
      previousMonth = month;
      lastYear = YearOf(line.dTransDate);
    }
  if (year.payments > 0)
    AddYearTotals(TableRows, lastYear, year, running);
  (kind == kKindCurrentPayback ? Inputs.PaybackTexts : Inputs.ResultTexts) =
      SummaryTexts(0, kind == kKindCurrentPayback ? PaybackMonths : PlanMonths, running);
  FillReportLists(report, shown);
  TableRows.CopyTo(target);
}

QString TbufDebtReduction::ClipboardText() const {
  QString text = Title + QStringLiteral("\r\n\r\n");
  text += LoadStr(CurrentPayback ? Sid::SDebtCurrentPaybackSchedule : Sid::SDebtReductionSchedule) +
          QStringLiteral("\r\n\r\n");
  text += Format(QStringLiteral("%-5s\t%5s\t%7s\t%10s\t%15s\t%15s\t%15s\r\n"),
                 {LoadStr(Sid::SDebtTblDebts), LoadStr(Sid::SDebtTblNo), LoadStr(Sid::SDebtTblMonth),
                  LoadStr(Sid::SDebtTblPayment), LoadStr(Sid::SDebtTblPrincipal), LoadStr(Sid::SDebtTblInterest),
                  LoadStr(Sid::SDebtTblBalance)});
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

QString TbufDebtReduction::GetMethodName() {
  switch (ReductionMethod) {
  case 0:
    MethodName = LoadStr(Sid::SDebtMethodLevel);
    break;
  case 1:
    MethodName = LoadStr(Sid::SDebtMethodGoal);
    break;
  case 2:
    MethodName = LoadStr(Sid::SDebtMethodConsolidation);
    break;
  default:
    break;
  }
  return MethodName;
}

QString TbufDebtReduction::MonthText(int months) const {
  TcalcDateMathEx calendar;
  calendar.SetBaseDate(LoanDate);
  double day = LoanDate;
  for (int i = 0; i < months; ++i)
    day = calendar.NextDate(kMonthlyCode, day);
  return MonthYear(day);
}

void TbufDebtReduction::FillReportHeader(TReportDebtAdviser &report) {
  const QDate today = platform::SystemFacts().Today();
  report.PreparedOn = LoadStr(Sid::SDebtRptPreparedOn) + QLatin1Char(' ') +
                      FormatDateTime(AppMasks().DateMask(false), static_cast<double>(QDate(1899, 12, 30).daysTo(today)));
  report.PreparedByCaption = LoadStr(Sid::SDebtRptPreparedBy);
  report.PreparedBy = AppInfo ? AppInfo->Preparer() : QString();
  report.PmtNoCaption = LoadStr(Sid::SDebtRptPmtNo);
  report.DateCaption = LoadStr(Sid::SDebtRptDate);
  report.PaymentCaption = LoadStr(Sid::SDebtTblPayment);
  report.PrincipalCaption = LoadStr(Sid::SDebtTblPrincipal);
  report.InterestCaption = LoadStr(Sid::SDebtTblInterest);
  report.BalanceCaption = LoadStr(Sid::SDebtTblBalance);
  report.PageCaption = LoadStr(Sid::SDebtRptPage);
  report.ReinvestRateText = Format(QStringLiteral("%6.2n%s"), {static_cast<long double>(Inputs.Reinvest), QStringLiteral("%")});
  report.PriorityCaption = Caption(LoadStr(Sid::SDebtSetPriorityPrompt));
  report.ReturnRateCaption = LoadStr(Sid::SDebtRptReturnRate);
  report.MethodName = GetMethodName();
  report.PriorityName = PriorityNames()[std::min<size_t>(PriorityPayOffMthd, kPriorityCount - 1)];
  report.MethodCaption = LoadStr(Sid::SDebtRptMethod) + QLatin1Char(':');
  report.ReportTitle = LoadStr(report.IsCurrentPayback ? Sid::SDebtCurrentPaybackSchedule : Sid::SDebtReductionResult);

  for (QString *s : {&report.PreparedForCaption, &report.FullName, &report.BusinessCaption, &report.Business,
                     &report.AddressCaption, &report.Address1, &report.Address2, &report.CityLine, &report.Zip,
                     &report.CountryCaption, &report.Country, &report.Phone1Caption, &report.Phone1,
                     &report.Phone2Caption, &report.Phone2, &report.ExtnCaption, &report.Extn})
    s->clear();
  if (!PreparedForShown)
    return;
  const TAccountInfo &a = AccountInfo();
  report.PreparedForCaption = LoadStr(Sid::SDebtRptPreparedFor);
  if (Filled(a.FName))
    report.FullName = a.FName + QLatin1Char(' ');
  if (Filled(a.Initial))
    report.FullName += a.Initial + QStringLiteral(". ");
  if (Filled(a.LName))
    report.FullName += a.LName;
  if (Filled(a.Business)) {
    report.BusinessCaption = LoadStr(Sid::SDebtRptBusiness);
    report.Business = a.Business;
  }
  if (Filled(a.Adrs1)) {
    report.AddressCaption = LoadStr(Sid::SDebtRptAddress);
    report.Address1 = a.Adrs1;
  }
  if (Filled(a.Adrs2))
    report.Address2 = a.Adrs2;
  if (Filled(a.City))
    report.CityLine = a.City.trimmed() + (Filled(a.State) ? QStringLiteral(",") : QString());
  if (Filled(a.State))
    report.CityLine += QLatin1Char(' ') + a.State.trimmed();
  if (Filled(a.Zip))
    report.Zip = a.Zip;
  if (Filled(a.Country)) {
    report.CountryCaption = LoadStr(Sid::SDebtRptCountry);
    report.Country = a.Country;
  }
  if (HasPhoneDigits(a.Phone1)) {
    report.Phone1Caption = LoadStr(Sid::SDebtRptPhone1);
    report.Phone1 = a.Phone1;
  }
  if (HasPhoneDigits(a.Phone2)) {
    report.Phone2Caption = LoadStr(Sid::SDebtRptPhone2);
    report.Phone2 = a.Phone2;
  }
  if (Filled(a.Extn)) {
    report.ExtnCaption = LoadStr(Sid::SDebtRptExtn).remove(QLatin1Char('&'));
    report.Extn = a.Extn;
  }
}

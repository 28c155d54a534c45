// The debt adviser's printed reports: the schedule shown last with the
// debts of the plan, and the summary page with its two charts. Both go
// through the report kit's templates ("debt_analysis.FR3" and
// "debt_analysis_chart.FR3", built in or in a "reports" folder beside the
// program).
#include "debt/debt_adviser.h"

#include "engine/date_math.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"
#include "schedule/accnt_form.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

bool Is(const QString &name, const char *wanted) { return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0; }

QString MonthYear(double day) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(y);
}

QString Money(const char *format, long double value) { return Format(QLatin1String(format), {value}); }

} // namespace

QVariant TadvDebtAdviser::HeaderValue(const QString &name) const {
  const TReportDebtAdviser &r = report_;
  const std::pair<const char *, QString> values[] = {
      {"PrioritySettings", r.PriorityCaption},
      {"PrioritySettingsValue", r.PriorityName},
      {"DebtReductionMthd", r.MethodCaption},
      {"DebtReductionMthdValue", r.MethodName},
      {"rateofreturnoninvestments", r.ReturnRateCaption},
      {"rateofreturnoninvestmentsValue", r.ReinvestRateText},
      {"PeriodCap", r.PmtNoCaption},
      {"Debts", BaseCaption() + QLatin1Char(' ') + QString::number(InstanceNo())},
      {"Prepared on", r.PreparedOn},
      {"Prepared By", r.PreparedByCaption},
      {"Prepared By Value", r.PreparedBy},
      {"Prepared By1", r.PreparedByCaption + QStringLiteral("  ") + r.PreparedBy},
      {"Prepared For", r.PreparedForCaption},
      {"Prepared For Value", r.FullName},
      {"Prepared For1", r.PreparedForCaption + QStringLiteral("  ") + r.FullName},
      {"Page Caption", LoadStr(Sid::SDebtRptPage)},
      {"Business", r.BusinessCaption},
      {"Business value", r.Business},
      {"Address", r.AddressCaption},
      {"Address Value", r.Address1},
      {"Address Value2", r.Address2},
      {"Address Value3", r.CityLine},
      {"Address Value4", r.Zip},
      {"Address Value5", r.Country},
      {"Phone One", r.Phone1Caption},
      {"Phone Two", r.Phone2Caption},
      {"Phone One Value", r.Phone1},
      {"Phone Two Value", r.Phone2},
      {"Ext", r.ExtnCaption},
      {"Ext Value", r.Extn},
      {"Debt Description", LoadStr(Sid::SDebtColDescription)},
      {"Current Payment", LoadStr(Sid::SDebtColCurrentPmt)},
      {"Minimum Payment", LoadStr(Sid::SDebtColMinPmt)},
      {"Totals:", LoadStr(Sid::SDebtTblTotals)},
      {"Pay-Off Priority", LoadStr(Sid::SDebtColPriority)},
      {"DateCap", r.DateCaption},
      {"PaymentCap", r.PaymentCaption},
      {"PrincipalCap", r.PrincipalCaption},
      {"IntCap", r.InterestCaption},
      {"BalanceCap", r.BalanceCaption},
      {"DebtsCap", LoadStr(Sid::SDebtTblDebts)},
      {"Schedule", r.ReportTitle},
      {"Schedule page", r.ReportTitle},
      {"Rate", LoadStr(Sid::SDebtColRate)}};
  for (const auto &[key, value] : values)
    if (Is(name, key))
      return value;
  return {};
}

QVariant TadvDebtAdviser::SummaryValue(const QString &name) const {
  const TbufDebtReduction &b = *buffer_;
  const bool gain = chkReinvest_->isChecked() && edReinvest_->NumericValue() > 0;
  const std::pair<const char *, QVariant> values[] = {
      {"Debt Summary", LoadStr(Sid::SDebtAnGroupSummary)},
      {"Normal Payoff Summary", LoadStr(Sid::SDebtAnGroupNormal)},
      {"Accelerated Payoff Summary", LoadStr(Sid::SDebtAnGroupAccelerated)},
      {"Prepared on", report_.PreparedOn},
      {"Prepared By", report_.PreparedByCaption + QStringLiteral("  ") + report_.PreparedBy},
      {"Prepared For", report_.PreparedForCaption + QStringLiteral("  ") + report_.FullName},
      {"Page Caption", LoadStr(Sid::SDebtRptPage)},
      {"No of Debts", LoadStr(Sid::SDebtAnNoOfDebts)},
      {"Start Month", LoadStr(Sid::SDebtAnStartMonth)},
      {"Plan", LoadStr(Sid::SDebtAnPlan)},
      {"Balance", LoadStr(Sid::SDebtAnBalance)},
      {"Current Pmt", LoadStr(Sid::SDebtAnCurrentPmt)},
      {"Min Pmt", LoadStr(Sid::SDebtAnMinPmt)},
      {"No of Debts Value", b.DebtCount()},
      {"Start Month Value", b.StartMonthText},
      {"Plan Value", b.MethodName},
      {"Balance Value", Money("%10.2m", b.TotalBalance)},
      {"Current Pmt Value", Money("%10.2m", b.TotalCurrentPmt)},
      {"Min Pmt Value", Money("%10.2m", b.TotalMinPmt)},
      {"Debt Free Date", LoadStr(Sid::SDebtAnFreeDate)},
      {"Debt Free Date A", LoadStr(Sid::SDebtAnFreeDate)},
      {"Debt Free Date Value", b.MonthText(b.PaybackMonths)},
      {"Debt Free Date A Value", b.MonthText(b.PlanMonths)},
      {"Months Required", LoadStr(Sid::SDebtAnMonths)},
      {"Months Required A", LoadStr(Sid::SDebtAnMonths)},
      {"Time Required", LoadStr(Sid::SDebtAnTime)},
      {"Time Required A", LoadStr(Sid::SDebtAnTime)},
      {"Yr", LoadStr(Sid::SDebtAnYears)},
      {"Yr A", LoadStr(Sid::SDebtAnYears)},
      {"mons", LoadStr(Sid::SDebtAnMonthsPart)},
      {"mons A", LoadStr(Sid::SDebtAnMonthsPart)},
      {"Months Required Value", b.PaybackMonths},
      {"Months Required A Value", b.PlanMonths},
      {"Yr Value", b.PaybackMonths / 12},
      {"Yr A Value", b.PlanMonths / 12},
      {"mons Value", b.PaybackMonths % 12},
      {"mons A Value", b.PlanMonths % 12},
      {"ReinvestGain", gain ? LoadStr(Sid::SDebtRptGain) : QString()},
      {"ReinvestGainValue", gain ? Money("%10.2m", b.ReinvestmentGain) : QString()}};
  for (const auto &[key, value] : values)
    if (Is(name, key))
      return value;
  return {};
}

void TadvDebtAdviser::SetCharts(platform::TReport &report) const {
  const TbufDebtReduction &b = *buffer_;
  // Both series share one category, so their bars stand side by side
  // inside the chart's axes.
  auto set = [&report](const char *chart, Sid label, const QString &normal, const QString &accelerated) {
    platform::TReportObject *o = report.FindObject(QLatin1String(chart));
    if (!o || o->Series.size() < 2)
      return;
    const QString x = LoadStr(label);
    o->Series[0].XSource = x;
    o->Series[0].YSource = normal + QLatin1Char(';');
    o->Series[1].XSource = x;
    o->Series[1].YSource = accelerated + QLatin1Char(';');
  };
  set("Chart1", Sid::SDebtAnTerm, QString::number(b.PaybackMonths), QString::number(b.PlanMonths));
  set("Chart2", Sid::SDebtAnInterest, FormatFloat(QStringLiteral("0.00"), b.PaybackInterest),
      FormatFloat(QStringLiteral("0.00"), b.PlanInterest));
}

void TadvDebtAdviser::PrintSummaryPage() {
  platform::TReport report;
  report.Load(QStringLiteral("debt_analysis_chart.FR3"));
  report.OnGetValue = [this](const QString &name) { return SummaryValue(name); };
  buffer_->FillReportHeader(report_);
  SetCharts(report);
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.ShowPreview(this);
}

void TadvDebtAdviser::PrintSchedule() {
  buffer_->PreparedForShown = ShowAccountInfo(this);
  buffer_->BothSchedules = false;
  if (ActivePage() == kPagePayback)
    ShowCurrentPayback();
  else if (ActivePage() == kPageResults)
    ShowResults();
  platform::TReport report;
  report.Load(QStringLiteral("debt_analysis.FR3"));
  platform::TReportDataSet lines(QStringLiteral("sdsSchedule"),
                                 {QStringLiteral("dTransDate"), QStringLiteral("fltPmt"), QStringLiteral("fltPrincipal"),
                                  QStringLiteral("fltInterest")});
  platform::TReportDataSet debts(QStringLiteral("sdsScheduleMain"),
                                 {QStringLiteral("Description"), QStringLiteral("Balance"), QStringLiteral("Interest"),
                                  QStringLiteral("PmtDay"), QStringLiteral("CurrPmt"), QStringLiteral("MinPmt"),
                                  QStringLiteral("Priority")});
  report_.IsCurrentPayback = ActivePage() == kPagePayback;
  buffer_->FillReportHeader(report_);
  report_.LabelLoans();
  const TTransactionsList &rows = report_.ScheduleLines;
  lines.RecordCount = rows.Count();
  debts.RecordCount = report_.Debts.Count();
  lines.OnGetValue = [&rows](const QString &field, int i) -> QVariant {
    const TTransactionClass &line = *rows[i];
    if (Is(field, "dTransDate"))
      return static_cast<double>(line.dTransDate);
    if (Is(field, "fltPmt"))
      return static_cast<double>(line.fltPmt);
    if (Is(field, "fltPrincipal"))
      return static_cast<double>(line.fltPrincipalPaid);
    if (Is(field, "fltInterest"))
      return static_cast<double>(line.fltInterestAccrued);
    return {};
  };
  debts.OnGetValue = [this](const QString &field, int i) -> QVariant {
    const TLoanClass &d = *report_.Debts[i];
    if (Is(field, "Description"))
      return d.Description;
    if (Is(field, "Balance"))
      return d.Balance;
    if (Is(field, "Interest"))
      return d.Rate();
    if (Is(field, "PmtDay"))
      return d.PmtDueDay;
    if (Is(field, "CurrPmt"))
      return d.Payment();
    if (Is(field, "MinPmt"))
      return d.MinimumPmt;
    if (Is(field, "Priority"))
      return d.Priority;
    return {};
  };
  report.AddDataSet(&lines);
  report.AddDataSet(&debts);
  report.BindBand(QStringLiteral("masterdata1"), QStringLiteral("sdsSchedule"));
  report.BindBand(QStringLiteral("MasterData2"), QStringLiteral("sdsScheduleMain"));
  // A single debt chosen: its letter names every line.
  QString letter;
  const QComboBox *chosen = ActivePage() == kPagePayback ? cbxDebtDes_ : cbxDebtDesResult_;
  if ((ActivePage() == kPagePayback || ActivePage() == kPageResults) && chosen->currentIndex() > 0)
    letter = chosen->currentText().left(1);
  report.OnGetValue = [this, &lines, &debts, &rows, letter](const QString &name) -> QVariant {
    if (lines.Current >= 0 && lines.Current < rows.Count()) {
      const TTransactionClass &line = *rows[lines.Current];
      if (Is(name, "period"))
        return static_cast<int>(line.iTransNo);
      if (Is(name, "name"))
        return letter.isEmpty() ? line.strPmtNoYr : letter;
      if (Is(name, "TransDate"))
        return MonthYear(line.dTransDate);
      if (Is(name, "payment"))
        return Money("%10.2m", line.fltPmt);
      if (Is(name, "principal"))
        return Money("%10.2m", line.fltPrincipalPaid);
      if (Is(name, "Interest"))
        return Money("%10.2m", line.fltInterestAccrued);
      if (Is(name, "Balance"))
        return Money("%10.2m", line.fltBalance);
    }
    if (debts.Current >= 0 && debts.Current < report_.Debts.Count()) {
      const TLoanClass &d = *report_.Debts[debts.Current];
      if (Is(name, "DebtDes"))
        return Format(QStringLiteral("%-25s"), {d.Description});
      if (Is(name, "DebtBal"))
        return Money("%16.2m", d.Balance);
      if (Is(name, "DebtInt"))
        return Format(QStringLiteral("%10.4n"), {d.Rate() * 100});
      if (Is(name, "PmtDay"))
        return d.PmtDueDay;
      if (Is(name, "Priority"))
        return d.Priority;
      if (Is(name, "CurrPmt"))
        return Money("%16.2m", d.Payment());
      if (Is(name, "MinPmt"))
        return Money("%16.2m", d.MinimumPmt);
    }
    return HeaderValue(name);
  };
  report.OnPreview = [this](platform::TReport &r) {
    const bool banded = AppInfo && AppInfo->ShowAlternateColor();
    for (const char *memo : {"memo1", "memo26"})
      if (platform::TReportObject *o = r.FindObject(QLatin1String(memo)))
        o->Visible = banded;
    if (platform::TReportObject *footer = r.FindObject(QStringLiteral("PageFooter2")))
      footer->Visible = buffer_->PreparedForShown;
  };
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.Copies = 1;
  report.ShowPrintDialog = true;
  report.ShowPreview(this);
}

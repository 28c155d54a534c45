// The debt adviser's printed reports and the menus that reach them: the
// schedule shown last with the debts of the plan, the summary page with its
// two charts, the month-by-month payment schedule, and the comprehensive
// report (summary, debts, both schedules and the reinvestment). All go
// through the report kit's templates ("debt_analysis.FR3",
// "debt_analysis_chart.FR3", "payment_schedule.FR3" and "debt_A.fr3", built
// in or in a "reports" folder beside the program).
#include "debt/debt_adviser.h"

#include "engine/date_math.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/error_guard.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"
#include "schedule/accnt_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Compares case-insensitively, so a template may spell a field or variable name in any case and
// still get the same answer.
bool Is(const QString &name, const char *wanted) { return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0; }

// Formats a day number as a two-digit month, a slash and the year. Month 3 gives "03/" and then
// the decoded year. The day of the month is decoded but not used.
QString MonthYear(double day) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(y);
}

// Formats one long double with a single format string, so each money cell is built the same way
// from its format.
QString Money(const char *format, long double value) { return Format(QLatin1String(format), {value}); }

// Field names each line data set declares to the report kit. ServeLines answers them, mapping
// "fltPrincipal" to fltPrincipalPaid and "fltInterest" to fltInterestAccrued.
const QStringList kLineFields = {QStringLiteral("dTransDate"), QStringLiteral("fltPmt"), QStringLiteral("fltPrincipal"),
                                 QStringLiteral("fltInterest")};
// Field names each debts data set declares. ServeDebts answers all seven of them.
const QStringList kDebtFields = {QStringLiteral("Description"), QStringLiteral("Balance"), QStringLiteral("Interest"),
                                 QStringLiteral("PmtDay"),      QStringLiteral("CurrPmt"), QStringLiteral("MinPmt"),
                                 QStringLiteral("Priority")};
// Month abbreviations used in two ways: as the field names of the payment-schedule rows, and as
// the prefix of the caption variables ("JanCap" through "DecCap"). Index m matches Months[m] of a
// payment row.
const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A data set over schedule lines ("sdsSchedule", "sdsScheduleRS",
// "sdsInvestSchedule").
void ServeLines(platform::TReportDataSet &set, const TTransactionsList &rows) {
  // The count is taken now, but the lambda keeps a reference to rows. The list must outlive the
  // data set, and its count must not change while the report runs.
  set.RecordCount = rows.Count();
  // The record index is used without a check, so the report must ask only for records below
  // RecordCount.
  set.OnGetValue = [&rows](const QString &field, int i) -> QVariant {
    const TTransactionClass &line = *rows[i];
    if (Is(field, "dTransDate"))
      return static_cast<double>(line.dTransDate);
    if (Is(field, "fltPmt"))
      return static_cast<double>(line.fltPmt);
    if (Is(field, "fltPrincipal"))
      return static_cast<double>(line.fltPrincipalPaid);
    if (Is(field, "fltInterest"))
      return static_cast<double>(line.fltInterestAccrued);
    // An unknown field gives an invalid QVariant, not an error.
    return {};
  };
}

// A data set over the debts ("sdsScheduleMain", "sdsSchedulePS").
void ServeDebts(platform::TReportDataSet &set, const TLoansList &debts) {
  set.RecordCount = debts.Count();
  // The debts list is captured by reference, under the same lifetime rule as ServeLines.
  set.OnGetValue = [&debts](const QString &field, int i) -> QVariant {
    const TLoanClass &d = *debts[i];
    if (Is(field, "Description"))
      return d.Description;
    if (Is(field, "Balance"))
      return d.Balance;
    // Gives the raw rate. DebtVariable shows the same rate multiplied by 100.
    if (Is(field, "Interest"))
      return d.Rate();
    if (Is(field, "PmtDay"))
      return static_cast<int>(d.PmtDueDay);
    if (Is(field, "CurrPmt"))
      return d.Payment();
    if (Is(field, "MinPmt"))
      return d.MinimumPmt;
    if (Is(field, "Priority"))
      return static_cast<int>(d.Priority);
    return {};
  };
}

// The variables of the current line of a lines data set: "period",
// "name", "TransDate", "payment", "principal", "Interest", "Balance", each
// followed by Suffix. Letter, when given, names every line.
QVariant LineVariable(const platform::TReportDataSet &set, const TTransactionsList &rows, const QString &name,
                      const QString &suffix, const QString &letter = QString()) {
  // With an empty suffix every name passes the suffix test. The base then matches only the
  // unsuffixed names, so "paymentRS" falls through from a plain line set. Out-of-range Current,
  // for example before the band starts, gives an invalid value so the caller tries its next
  // source.
  if (set.Current < 0 || set.Current >= rows.Count() || !name.endsWith(suffix, Qt::CaseInsensitive))
    return {};
  // Strips the suffix: "paymentRS" with suffix "RS" leaves "payment".
  const QString base = name.left(name.size() - suffix.size());
  const TTransactionClass &line = *rows[set.Current];
  if (Is(base, "period"))
    return static_cast<int>(line.iTransNo);
  // With a letter given, each line reports that letter instead of its own strPmtNoYr text.
  if (Is(base, "name"))
    return letter.isEmpty() ? line.strPmtNoYr : letter;
  if (Is(base, "TransDate"))
    return MonthYear(line.dTransDate);
  // Money values reach the template as ready-formatted text, not numbers.
  if (Is(base, "payment"))
    return Money("%10.2m", line.fltPmt);
  if (Is(base, "principal"))
    return Money("%10.2m", line.fltPrincipalPaid);
  if (Is(base, "Interest"))
    return Money("%10.2m", line.fltInterestAccrued);
  if (Is(base, "Balance"))
    return Money("%10.2m", line.fltBalance);
  return {};
}

// The variables of the current debt of a debts data set. BalanceFormat:
// "%16.2m", or "%16.2n" in the payment schedule.
QVariant DebtVariable(const platform::TReportDataSet &set, const TLoansList &debts, const QString &name,
                      const char *balanceFormat = "%16.2m") {
  // A Current outside the debts gives an invalid value, so other sources can answer the name.
  if (set.Current < 0 || set.Current >= debts.Count())
    return {};
  const TLoanClass &d = *debts[set.Current];
  if (Is(name, "DebtDes"))
    return Format(QStringLiteral("%-25s"), {d.Description});
  if (Is(name, "DebtBal"))
    return Money(balanceFormat, d.Balance);
  // The rate is multiplied by 100 and shown with four decimals: a rate of 0.1875 becomes 18.7500.
  if (Is(name, "DebtInt"))
    return Format(QStringLiteral("%10.4n"), {static_cast<long double>(d.Rate()) * 100});
  if (Is(name, "PmtDay"))
    return static_cast<int>(d.PmtDueDay);
  if (Is(name, "Priority"))
    return static_cast<int>(d.Priority);
  if (Is(name, "CurrPmt"))
    return Money("%16.2m", d.Payment());
  if (Is(name, "MinPmt"))
    return Money("%16.2m", d.MinimumPmt);
  return {};
}

// The preview's settings: the shading memos follow the alternate-colour
// preference, the borrower footer whether the account dialog was confirmed.
void SetShadingAndFooter(platform::TReport &report, std::initializer_list<const char *> memos, bool preparedFor) {
  // Shading needs both an AppInfo object and the preference. A memo the template lacks is skipped
  // without error.
  const bool banded = AppInfo && AppInfo->ShowAlternateColor();
  for (const char *memo : memos)
    if (platform::TReportObject *o = report.FindObject(QLatin1String(memo)))
      o->Visible = banded;
  // The borrower footer is shown only when preparedFor is true.
  if (platform::TReportObject *footer = report.FindObject(QStringLiteral("PageFooter2")))
    footer->Visible = preparedFor;
}

// Keeps an action's enabled state with a widget's.
class TEnabledFollower : public QObject {
public:
  // Parented to the action, so the filter is deleted with the action. The action takes the
  // widget's state at once, not only at the next change.
  TEnabledFollower(QWidget *source, QAction *follower) : QObject(follower), source_(source), follower_(follower) {
    source->installEventFilter(this);
    follower->setEnabled(source->isEnabled());
  }

protected:
  // Returns false so the source widget still handles its own EnabledChange event.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == source_ && event->type() == QEvent::EnabledChange)
      follower_->setEnabled(source_->isEnabled());
    return false;
  }

private:
  QWidget *source_;
  QAction *follower_;
};

} // namespace

// Header captions and values, looked up by name. The table is rebuilt, including each LoadStr
// call, every time the report asks for a name. The first key that matches case-insensitively wins.
// A miss gives an invalid QVariant, so the print methods can use this as their last fallback.
QVariant TadvDebtAdviser::HeaderValue(const QString &name) const {
  const TReportDebtAdviser &r = report_;
  // "Schedule" and "Schedule page" both give ReportTitle. PrintPaymentSchedule answers "Schedule
  // page" itself before it reaches this table.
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
      {"Pay-Off Priority", LoadStr(Sid::SDebtRptPayOffPriority)},
      {"Debt Details", LoadStr(Sid::SDebtRptDebtDetails)},
      {"Annual Total:", LoadStr(Sid::SRptAnnualTotal)},
      {"Running Total:", LoadStr(Sid::SRptRunningTotal)},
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

// Values for the summary page, built from the buffer's totals and payoff months. It works like
// HeaderValue: the whole table is rebuilt per call and the first case-insensitive match wins.
QVariant TadvDebtAdviser::SummaryValue(const QString &name) const {
  const TbufDebtReduction &b = *buffer_;
  // The gain line shows only when reinvesting is checked and a positive amount is entered.
  // Otherwise both ReinvestGain entries are empty strings, not missing.
  const bool gain = chkReinvest_->isChecked() && edReinvest_->NumericValue() > 0;
  // Years and months are split by integer division: 43 payoff months give "Yr Value" 3 and "mons
  // Value" 7.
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
  // The caption keys and their "Value" keys are separate entries, so the template puts each in its
  // own memo.
  for (const auto &[key, value] : values)
    if (Is(name, key))
      return value;
  return {};
}

// Fills the two comparison charts, term in months and total interest, each with a normal and an
// accelerated series. It is used by both the summary page and the comprehensive report.
void TadvDebtAdviser::SetCharts(platform::TReport &report) const {
  const TbufDebtReduction &b = *buffer_;
  // Both series share one category, so their bars stand side by side
  // inside the chart's axes.
  auto set = [&report](const char *chart, Sid label, const QString &normal, const QString &accelerated) {
    // A chart the template lacks, or one with fewer than two series, is left as the template has
    // it.
    platform::TReportObject *o = report.FindObject(QLatin1String(chart));
    if (!o || o->Series.size() < 2)
      return;
    const QString x = LoadStr(label);
    o->Series[0].XSource = x;
    // Each series gets a single value followed by a semicolon, taken from the string passed in.
    o->Series[0].YSource = normal + QLatin1Char(';');
    o->Series[1].XSource = x;
    o->Series[1].YSource = accelerated + QLatin1Char(';');
  };
  set("Chart1", Sid::SDebtAnTerm, QString::number(b.PaybackMonths), QString::number(b.PlanMonths));
  set("Chart2", Sid::SDebtAnInterest, FormatFloat(QStringLiteral("0.00"), b.PaybackInterest),
      FormatFloat(QStringLiteral("0.00"), b.PlanInterest));
}

// Shows the summary page with its charts. The value callback reads report_ only when the preview
// asks, so filling the header after setting OnGetValue still gives current captions.
void TadvDebtAdviser::PrintSummaryPage() {
  platform::TReport report;
  report.Load(QStringLiteral("debt_analysis_chart.FR3"));
  report.OnGetValue = [this](const QString &name) { return SummaryValue(name); };
  buffer_->FillReportHeader(report_);
  SetCharts(report);
  // Without AppInfo the printer name is empty.
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.ShowPreview(this);
}

// Prints the schedule of the active page with the debts. The account dialog's result decides
// whether the borrower footer shows. BothSchedules is cleared before the active page is shown
// again, and only then is report_ read.
void TadvDebtAdviser::PrintSchedule() {
  buffer_->PreparedForShown = ShowAccountInfo(this);
  buffer_->BothSchedules = false;
  if (ActivePage() == kPagePayback)
    ShowCurrentPayback();
  else if (ActivePage() == kPageResults)
    ShowResults();
  platform::TReport report;
  report.Load(QStringLiteral("debt_analysis.FR3"));
  // The report, both data sets and the lambdas that capture them are locals. All use of them must
  // end before this method returns.
  platform::TReportDataSet lines(QStringLiteral("sdsSchedule"), kLineFields);
  platform::TReportDataSet debts(QStringLiteral("sdsScheduleMain"), kDebtFields);
  // Set before FillReportHeader and LabelLoans, which both run on report_ after it.
  report_.IsCurrentPayback = ActivePage() == kPagePayback;
  buffer_->FillReportHeader(report_);
  report_.LabelLoans();
  ServeLines(lines, report_.ScheduleLines);
  ServeDebts(debts, report_.Debts);
  report.AddDataSet(&lines);
  report.AddDataSet(&debts);
  // Bands are bound by data set name, so these names must match both the data sets above and the
  // template.
  report.BindBand(QStringLiteral("masterdata1"), QStringLiteral("sdsSchedule"));
  report.BindBand(QStringLiteral("MasterData2"), QStringLiteral("sdsScheduleMain"));
  // A single debt chosen: its letter names every line.
  QString letter;
  // On the analysis page this picks the results combo, but the page test on the next line keeps
  // the letter empty there.
  const QComboBox *chosen = ActivePage() == kPagePayback ? cbxDebtDes_ : cbxDebtDesResult_;
  // Index 0 is treated as no single debt chosen. Otherwise the first character of the chosen text
  // becomes the letter.
  if ((ActivePage() == kPagePayback || ActivePage() == kPageResults) && chosen->currentIndex() > 0)
    letter = chosen->currentText().left(1);
  // Line variables are tried first, then debt variables, then header captions. A name that a line
  // answers never reaches the other two.
  report.OnGetValue = [this, &lines, &debts, letter](const QString &name) -> QVariant {
    for (const QVariant &v : {LineVariable(lines, report_.ScheduleLines, name, QString(), letter),
                              DebtVariable(debts, report_.Debts, name)})
      if (v.isValid())
        return v;
    return HeaderValue(name);
  };
  // The preview sets shading and footer only once the report is shown.
  report.OnPreview = [this](platform::TReport &r) {
    SetShadingAndFooter(r, {"memo1", "memo26", "memo158"}, buffer_->PreparedForShown);
  };
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.Copies = 1;
  report.ShowPrintDialog = true;
  report.ShowPreview(this);
}

// Passes the buffer's debt names so each row carries the name the screen shows. The table lands in
// paymentTable_, and the debts are copied into report_.Debts for the debt band.
void TadvDebtAdviser::BuildPaymentTable(bool currentPayback) {
  QStringList names;
  buffer_->GetDebtNames(names);
  buffer_->BuildPaymentTable(currentPayback, names, paymentTable_, &report_);
}

// Prints one row per debt and calendar year, with a column per month. The payback page prints the
// current payback; any other page prints the plan.
void TadvDebtAdviser::PrintPaymentSchedule() {
  buffer_->PreparedForShown = ShowAccountInfo(this);
  buffer_->BothSchedules = false;
  const bool payback = ActivePage() == kPagePayback;
  BuildPaymentTable(payback);
  platform::TReport report;
  report.Load(QStringLiteral("payment_schedule.FR3"));
  // Description plus the twelve month fields. "dTransDate" is not declared here but is still
  // answered by the callback.
  QStringList monthFields{QStringLiteral("Description")};
  for (const char *month : kMonths)
    monthFields << QLatin1String(month);
  platform::TReportDataSet rows(QStringLiteral("sdsSchedule1"), monthFields);
  platform::TReportDataSet debts(QStringLiteral("sdsSchedulePS"), kDebtFields);
  const TMonthlyTransactionslist &table = paymentTable_;
  rows.RecordCount = table.Count();
  // Like ServeLines, the table is captured by reference and indexed without a check.
  rows.OnGetValue = [&table](const QString &field, int i) -> QVariant {
    const TMonthlyTransactionClass &row = *table[i];
    if (Is(field, "dTransDate"))
      return row.dTransDate;
    if (Is(field, "Description"))
      return row.Description;
    // Field "Jan" gives Months[0] through "Dec" giving Months[11].
    for (size_t m = 0; m < 12; ++m)
      if (Is(field, kMonths[m]))
        return row.Months[m];
    return {};
  };
  buffer_->FillReportHeader(report_);
  report_.LabelLoans();
  ServeDebts(debts, report_.Debts);
  report.AddDataSet(&rows);
  report.AddDataSet(&debts);
  report.BindBand(QStringLiteral("masterdata1"), QStringLiteral("sdsSchedule1"));
  report.BindBand(QStringLiteral("masterdata2"), QStringLiteral("sdsSchedulePS"));
  report.OnGetValue = [this, &rows, &debts, &table, payback](const QString &name) -> QVariant {
    // Row variables are answered only while the rows band has a current record in range. Otherwise
    // the name falls through to debts and captions.
    if (rows.Current >= 0 && rows.Current < table.Count()) {
      const TMonthlyTransactionClass &row = *table[rows.Current];
      if (Is(name, "name"))
        return row.Description.trimmed();
      // The row's calendar year (the template's yearly groups).
      if (Is(name, "Year")) {
        int y, m, d;
        TcalcDateMathEx::DecodeDate(row.dTransDate, y, m, d);
        return y;
      }
      for (size_t m = 0; m < 12; ++m)
        if (Is(name, kMonths[m]))
          return row.Months[m] != 0 ? Format(QStringLiteral("%10.2n"), {static_cast<long double>(row.Months[m])})
                                    : QStringLiteral("--");
    }
    // Debt balances here use the "%16.2n" number format instead of the money format.
    if (QVariant v = DebtVariable(debts, report_.Debts, name, "%16.2n"); v.isValid())
      return v;
    static const Sid kMonthCaptions[12] = {Sid::SDebtRptMonthJan, Sid::SDebtRptMonthFeb, Sid::SDebtRptMonthMar,
                                           Sid::SDebtRptMonthApr, Sid::SDebtRptMonthMay, Sid::SDebtRptMonthJun,
                                           Sid::SDebtRptMonthJul, Sid::SDebtRptMonthAug, Sid::SDebtRptMonthSep,
                                           Sid::SDebtRptMonthOct, Sid::SDebtRptMonthNov, Sid::SDebtRptMonthDec};
    // Matches "JanCap" through "DecCap" case-insensitively and gives the month captions in the
    // same order.
    for (size_t m = 0; m < 12; ++m)
      if (name.compare(QLatin1String(kMonths[m]) + QStringLiteral("Cap"), Qt::CaseInsensitive) == 0)
        return LoadStr(kMonthCaptions[m]);
    if (Is(name, "BalanceCap"))
      return LoadStr(Sid::SDebtTblBalance);
    // Answered before HeaderValue, so the payment schedule's title depends on payback and not on
    // ReportTitle.
    if (Is(name, "Schedule page"))
      return LoadStr(payback ? Sid::SDebtRptPaymentSchedulePayback : Sid::SDebtRptPaymentSchedulePlan);
    // The rate caption is the prompt text with one colon removed.
    if (Is(name, "Interest Rate"))
      return RemoveCharOnce(QLatin1Char(':'), LoadStr(Sid::SSwCopyRatePrompt));
    if (Is(name, "Payment Day"))
      return LoadStr(Sid::SDebtRptPaymentDay);
    if (Is(name, "Debt Description:"))
      return LoadStr(Sid::SDebtColDescription) + QLatin1Char(':');
    // Any other name falls back to the shared header captions.
    return HeaderValue(name);
  };
  report.OnPreview = [this](platform::TReport &r) {
    SetShadingAndFooter(r, {"memo60", "memo30", "memo158"}, buffer_->PreparedForShown);
  };
  // Unlike the other two schedule reports, this one sets no copy count and no print dialog.
  report.Zoom = 1.0;
  report.ShowPreview(this);
}

// Brings both schedules up to date before the comprehensive report. ShowResults runs on every page
// so the plan is recalculated. The page that was active is then shown again, so
// PrintComprehensiveReport reads the same ActivePage.
void TadvDebtAdviser::PrepareComprehensiveReport() {
  buffer_->PreparedForShown = ShowAccountInfo(this);
  buffer_->BothSchedules = true;
  // Both schedules as the pages would show them now: a plan never
  // calculated, or calculated for debts since changed, is not printed.
  const int page = ActivePage();
  ShowResults();
  if (page == kPagePayback)
    ShowCurrentPayback();
  else if (page == kPageAnalysis)
    ShowAnalysis();
  PrintComprehensiveReport();
}

void TadvDebtAdviser::BuildReportSchedules() { buffer_->BuildReportSchedules(report_); }

// BuildReportSchedules runs first. It fills report_'s schedule, plan and investment lines that the
// four data sets serve below.
void TadvDebtAdviser::PrintComprehensiveReport() {
  BuildReportSchedules();
  platform::TReport report;
  report.Load(QStringLiteral("debt_A.fr3"));
  platform::TReportDataSet lines(QStringLiteral("sdsSchedule"), kLineFields);
  platform::TReportDataSet debts(QStringLiteral("sdsScheduleMain"), kDebtFields);
  platform::TReportDataSet plan(QStringLiteral("sdsScheduleRS"), kLineFields);
  platform::TReportDataSet invest(QStringLiteral("sdsInvestSchedule"), kLineFields);
  report.AddDataSet(&lines);
  report.AddDataSet(&debts);
  report.AddDataSet(&plan);
  report.AddDataSet(&invest);
  report.BindBand(QStringLiteral("masterdata1"), QStringLiteral("sdsSchedule"));
  report.BindBand(QStringLiteral("masterdata2"), QStringLiteral("sdsScheduleMain"));
  report.BindBand(QStringLiteral("masterdata3"), QStringLiteral("sdsScheduleRS"));
  report.BindBand(QStringLiteral("masterdata4"), QStringLiteral("sdsInvestSchedule"));
  // Decided before FillReportHeader, as in PrintSchedule.
  report_.IsCurrentPayback = ActivePage() == kPagePayback;
  buffer_->FillReportHeader(report_);
  report_.LabelLoans();
  ServeLines(lines, report_.ScheduleLines);
  ServeDebts(debts, report_.Debts);
  ServeLines(plan, report_.PlanLines);
  ServeLines(invest, report_.InvestmentLines);
  // The lookup order is main lines (no suffix), plan lines ("RS" suffix), investment lines ("IS"
  // suffix), debts, then the fixed captions, header and summary. Earlier sources win for any name
  // they share.
  report.OnGetValue = [this, &lines, &debts, &plan, &invest](const QString &name) -> QVariant {
    for (const QVariant &v : {LineVariable(lines, report_.ScheduleLines, name, QString()),
                              LineVariable(plan, report_.PlanLines, name, QStringLiteral("RS")),
                              LineVariable(invest, report_.InvestmentLines, name, QStringLiteral("IS")),
                              DebtVariable(debts, report_.Debts, name)})
      if (v.isValid())
        return v;
    if (Is(name, "Current Payback Schedule"))
      return LoadStr(Sid::SDebtCurrentPaybackSchedule);
    if (Is(name, "Debt Reduction Schedule"))
      return LoadStr(Sid::SDebtReductionSchedule);
    if (Is(name, "ReinvestmentSchedule"))
      return LoadStr(Sid::SDebtRptInvestmentSchedule);
    if (Is(name, "BalanceText"))
      return LoadStr(Sid::SDebtAnBalance);
    // HeaderValue comes before SummaryValue. Names in both tables, such as "Prepared By", get the
    // header's form here, the caption alone.
    if (QVariant v = HeaderValue(name); v.isValid())
      return v;
    // "Balance" is a line's here; the summary's caption is "BalanceText".
    return Is(name, "Balance") ? QVariant() : SummaryValue(name);
  };
  SetCharts(report);
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.Copies = 1;
  report.ShowPrintDialog = true;
  // The page is kept only under the same condition that fills ReinvestGain in SummaryValue.
  if (platform::TReportObject *page = report.Page(5))
    page->Visible = chkReinvest_->isChecked() && edReinvest_->NumericValue() > 0;
  // A fourth memo is shaded, besides those of PrintSchedule.
  report.OnPreview = [this](platform::TReport &r) {
    SetShadingAndFooter(r, {"memo1", "memo26", "memo121", "memo158"}, buffer_->PreparedForShown);
  };
  report.ShowPreview(this);
}

// ------------------------------------------------------------------ menus

void TadvDebtAdviser::BuildPrintMenu() {
  // Cleared first so that rebuilding the menu does not leave duplicate actions.
  printMenu_->clear();
  QAction *summary = printMenu_->addAction(LoadStr(Sid::SDebtPrintSummary));
  summary->setObjectName(QStringLiteral("mnuSummaryPage"));
  QAction *schedule = printMenu_->addAction(LoadStr(Sid::SDebtPrintSchedule));
  schedule->setObjectName(QStringLiteral("mnuThisScheduleOnly"));
  QAction *payment = printMenu_->addAction(LoadStr(Sid::SDebtPrintPaymentSchedule));
  payment->setObjectName(QStringLiteral("mnuPaymentSchedule1"));
  QAction *complete = printMenu_->addAction(LoadStr(Sid::SDebtPrintComprehensive));
  complete->setObjectName(QStringLiteral("mnuPrint"));
  // Visibility is set each time the menu opens: the summary only on the analysis page, this
  // schedule only on the other pages.
  connect(printMenu_, &QMenu::aboutToShow, this, [this, summary, schedule] {
    summary->setVisible(ActivePage() == kPageAnalysis);
    schedule->setVisible(ActivePage() != kPageAnalysis);
  });
  // Each print runs inside guarded with this window.
  connect(summary, &QAction::triggered, this, [this] { guarded(this, [this] { PrintSummaryPage(); }); });
  connect(schedule, &QAction::triggered, this, [this] { guarded(this, [this] { PrintSchedule(); }); });
  connect(payment, &QAction::triggered, this, [this] { guarded(this, [this] { PrintPaymentSchedule(); }); });
  connect(complete, &QAction::triggered, this, [this] { guarded(this, [this] { PrepareComprehensiveReport(); }); });
}

void TadvDebtAdviser::BuildReportsMenu() {
  QMenu *reports = menuBar()->addMenu(LoadStr(Sid::SDebtMenuReports));
  reports->setObjectName(QStringLiteral("mnuReports"));
  QAction *results = reports->addAction(LoadStr(Sid::SDebtNavResults));
  results->setObjectName(QStringLiteral("mnuDebtResults"));
  connect(results, &QAction::triggered, this, [this] { guarded(this, [this] { GoToPage(kPageResults); }); });
  // Kept as members so their enabled state can be changed later.
  mnuPaymentSchedule_ = reports->addAction(LoadStr(Sid::SDebtMenuPaymentSchedule));
  mnuPaymentSchedule_->setObjectName(QStringLiteral("mnuPaymentSchedule"));
  connect(mnuPaymentSchedule_, &QAction::triggered, this, [this] { guarded(this, [this] { PrintPaymentSchedule(); }); });
  mnuCompleteReport_ = reports->addAction(LoadStr(Sid::SDebtMenuComprehensive));
  mnuCompleteReport_->setObjectName(QStringLiteral("mnuCompleteReport"));
  connect(mnuCompleteReport_, &QAction::triggered, this,
          [this] { guarded(this, [this] { PrepareComprehensiveReport(); }); });
  // The comprehensive report goes with Print; the payment schedule belongs
  // to the two schedule pages.
  new TEnabledFollower(btnPrint_, mnuCompleteReport_);
  // The payment schedule is enabled only on the payback or results page and only when there is at
  // least one debt.
  auto paymentEnabled = [this] {
    const int page = ActivePage();
    mnuPaymentSchedule_->setEnabled((page == kPagePayback || page == kPageResults) && buffer_->DebtCount() > 0);
  };
  // Run once for the starting state, then again on every tab change and each time the Reports menu
  // opens.
  paymentEnabled();
  connect(pgcDebts_, &QTabWidget::currentChanged, this, paymentEnabled);
  connect(reports, &QMenu::aboutToShow, this, paymentEnabled);
}

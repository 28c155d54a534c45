// The printed loan matrix: the report holder filled from the page being
// printed, the report's variables and its data set "StringDS", and the
// report "loan_matrix.FR3" run through the report kit.

#include "calculators/loan_matrix_buffer.h"

#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "platform/report_kit.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDate>
#include <QDateTime>

namespace {

// A prompt without its first "&" and then its first "?".
QString Bare(const QString &prompt) {
  return RemoveCharOnce(QLatin1Char('?'), RemoveCharOnce(QLatin1Char('&'), prompt));
}

QString ChoiceText(const TDropDownXfer &choice) {
  return choice.Text.isEmpty() ? choice.Items.value(choice.Index) : choice.Text;
}

// Now as a day number (days since 30 Dec 1899 with the time as a fraction).
double NowDayNumber() {
  const QDateTime now = platform::SystemFacts().Now();
  const double day = static_cast<double>(QDate(1899, 12, 30).daysTo(now.date()));
  return day + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

void TbufLoanMatrix::PrepareReport() {
  const bool payment = PrintPaymentPage;
  const TLoanMatrixPage &p = Page(payment);
  const auto &c = Inputs.Captions;
  TReportLoanMatrix &r = Report;
  Matrix(payment).CopyTo(&r.Rows);
  r.Amount = static_cast<double>(payment ? p.PV : p.Pmt);
  r.NumPmtsValue = p.NumPmts;
  r.NumPmts = p.NumPmts;
  r.NumPmtsStep = p.NumPmtsStep;
  r.Rate = p.Rate;
  r.RateStep = static_cast<float>(p.RateStep);
  r.PYRText = ChoiceText(p.PYR);
  r.CmpPYRText = ChoiceText(p.CmpPYR);
  for (size_t k = 0; k < r.ColumnRates.size(); ++k)
    r.ColumnRates[k] = static_cast<float>(static_cast<long double>(p.Rate) + static_cast<long double>(k) * p.RateStep);
  r.Title = Title();
  r.PeriodCaption = LoadStr(Sid::SLmPeriods);
  r.AmountCaption = Bare(c[payment ? kLmPromptPV : kLmPromptPmt]);
  r.PeriodsCaption = Bare(c[kLmPromptNumPmts]);
  r.PeriodStepCaption = Bare(LoadStr(Sid::SLmPeriodStepValue));
  r.RateCaption = Bare(c[kLmPromptRate]);
  r.RateStepCaption = Bare(LoadStr(Sid::SLmRateStepValue));
  r.PYRCaption = Bare(c[kLmPromptPYR]);
  r.CmpPYRCaption = Bare(c[kLmPromptCmpPYR]);
  r.PreparedOn = LoadStr(Sid::SLmPreparedOn) + QLatin1Char(' ') + FormatDateTime(AppMasks().DateMask(false), NowDayNumber());
  r.PreparedBy = LoadStr(Sid::SLmPreparedBy) + QLatin1Char(' ') + (AppInfo ? AppInfo->Preparer() : QString());
  r.PageCaption = LoadStr(Sid::SLmPage);
}

QVariant TbufLoanMatrix::ReportValue(const QString &name, int record) const {
  const TReportLoanMatrix &r = Report;
  const auto is = [&name](const char *key) { return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; };
  if (is("period"))
    return r.PeriodCaption;
  if (is("Loan Matrix page"))
    return r.Title;
  if (is("Amount of Loan"))
    return r.AmountCaption;
  if (is("Amount of Loan Value"))
    return Format(QStringLiteral("%14.2m"), {r.Amount});
  if (is("Initial Total Periods"))
    return r.PeriodsCaption;
  if (is("Initial Total Periods Value"))
    return static_cast<int>(r.NumPmts);
  if (is("Step Value"))
    return r.PeriodStepCaption;
  if (is("Step Value Value"))
    return static_cast<int>(r.NumPmtsStep);
  if (is("Annual Rate"))
    return r.RateCaption;
  if (is("Annual Rate Value"))
    return Format(QStringLiteral("%13.4n%1s"), {r.Rate, QStringLiteral("%")});
  if (is("Step Value Rate"))
    return r.RateStepCaption;
  if (is("Step Value Rate Value"))
    return Format(QStringLiteral("%13.4n%1s"), {r.RateStep, QStringLiteral("%")});
  if (is("Payment Period"))
    return r.PYRCaption;
  if (is("Payment Period Value"))
    return r.PYRText;
  if (is("Compounding Period"))
    return r.CmpPYRCaption;
  if (is("Compounding Period Value"))
    return r.CmpPYRText;
  if (is("Prepared on"))
    return r.PreparedOn;
  if (is("Prepared By"))
    return r.PreparedBy;
  if (is("Prepared For"))
    return QString();
  if (is("Page Caption"))
    return r.PageCaption;
  for (int k = 0; k < kShownColumns; ++k)
    if (name.compare(QStringLiteral("Rate%1").arg(k + 1), Qt::CaseInsensitive) == 0)
      return Format(QStringLiteral("%10.4n"), {r.ColumnRates[static_cast<size_t>(k)]}) + QLatin1Char('%');
  // The current row's term and its six values.
  static const char *const kCells[kShownColumns] = {"secondfield", "Thirdfield",   "Fourthfield",
                                                    "Fifthfield",  "sixthField",   "seventhField"};
  const bool first = is("first");
  int cell = -1;
  for (int k = 0; k < kShownColumns; ++k)
    if (is(kCells[k]))
      cell = k;
  if (!first && cell < 0)
    return {};
  if (record < 0 || record >= r.Rows.Count())
    return {};
  const TMatrixClass &row = r.Rows.Items(record);
  if (first)
    return Format(QStringLiteral("%10d"), {row.Term});
  return Format(QStringLiteral("%10.2m"), {row.Cells[static_cast<size_t>(cell)]});
}

QVariant TbufLoanMatrix::ReportFieldValue(const QString &field, int record) const {
  if (record < 0 || record >= Report.Rows.Count())
    return {};
  const TMatrixClass &row = Report.Rows.Items(record);
  if (field.compare(QLatin1String("NumValue"), Qt::CaseInsensitive) == 0)
    return static_cast<int>(row.Term);
  // NumValue1 to NumValue5: rate columns 2 to 6 (column 1 goes through the
  // variable "secondfield").
  for (int k = 1; k <= 5; ++k)
    if (field.compare(QStringLiteral("NumValue%1").arg(k), Qt::CaseInsensitive) == 0)
      return row.Cells[static_cast<size_t>(k)];
  return {};
}

void TbufLoanMatrix::Print(QWidget *parent) {
  platform::TReport report;
  report.Load(QStringLiteral("loan_matrix.FR3"));
  platform::TReportDataSet rows(QStringLiteral("StringDS"),
                                {QStringLiteral("NumValue"), QStringLiteral("NumValue1"), QStringLiteral("NumValue2"),
                                 QStringLiteral("NumValue3"), QStringLiteral("NumValue4"),
                                 QStringLiteral("NumValue5")});
  rows.OnGetValue = [this](const QString &field, int record) { return ReportFieldValue(field, record); };
  report.AddDataSet(&rows);
  if (report.FindObject(QStringLiteral("masterdata1")))
    report.BindBand(QStringLiteral("masterdata1"), rows.Name);
  report.OnGetValue = [this, &rows](const QString &name) { return ReportValue(name, rows.Current); };
  const bool payment = PrintPaymentPage;
  report.OnPreview = [payment](platform::TReport &r) {
    if (platform::TReportObject *shade = r.FindObject(QStringLiteral("memo30")))
      shade->Visible = AppInfo && AppInfo->ShowAlternateColor();
    if (platform::TReportObject *given = r.FindObject(QStringLiteral("memo32")))
      given->Text = RemoveCharOnce(QLatin1Char('&'), LoadStr(payment ? Sid::SLmTabAmount : Sid::SLmTabPayment));
  };
  PrepareReport();
  rows.RecordCount = Report.Rows.Count();
  report.Title = Title();
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.Copies = 1;
  report.ShowPrintDialog = true;
  report.SetMargins(0, {0, 0, 0, 0});
  report.SetOrientation(0, QPageLayout::Landscape);
  report.ShowPreview(parent);
}

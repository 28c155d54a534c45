// The printed amortization schedule: the report holder filled from the
// buffer, the report's variables and its data set "StringDS", and the report
// run through the report kit.

#include "schedule/amort_buffer.h"

#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "platform/report_kit.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

namespace {

// A string-table prompt without its first "&" and then its first "?".
QString Prompt(Sid id) { return RemoveCharOnce(QLatin1Char('?'), RemoveCharOnce(QLatin1Char('&'), LoadStr(id))); }

QString ShortDate(double day) { return FormatDateTime(AppMasks().DateMask(false), std::floor(day)); }

double Today() {
  return static_cast<double>(QDate(1899, 12, 30).daysTo(platform::SystemFacts().Today()));
}

// The printed payment and principal columns of row I.
std::pair<long double, long double> PrintedColumns(const TTransactionClass &row, int i) {
  long double p = row.fltPmt;
  if (row.fltAdvance > 0 && i > 0)
    p = row.fltAdvance;
  long double payment = 0;
  if (row.Event == EventKind::Payment || (row.Event == EventKind::Loan && i == 0))
    payment = p;
  const long double principal = (row.Event == EventKind::Loan && i > 0) ? p : row.fltPrincipalPaid;
  return {payment, principal};
}

} // namespace

void TbufVoroRovuz::AssignFiscalYears() {
  const int end = (FiscalYearEnd >= 1 && FiscalYearEnd <= 12) ? FiscalYearEnd : 12;
  for (TAmortReportRow *row : Report.Rows) {
    int y = 0, m = 0, d = 0;
    TcalcDateMathEx::DecodeDate(row->dTransDate, y, m, d);
    // The fiscal year that holds the row starts in the month after End, in
    // this calendar year when the row lies after End, else in the year before.
    row->iYear = end == 12 ? y : (m > end ? y : y - 1);
  }
}

void TbufVoroRovuz::PrepareReportData() {
  TReportAmortization &r = Report;
  r.AmountPrompt = Prompt(Sid::SAmortPromptAmount);
  r.PeriodsPrompt = Prompt(Sid::SAmortPromptPeriods);
  r.RatePrompt = Prompt(Sid::SAmortPromptRate);
  r.PaymentPrompt = Prompt(Sid::SAmortPromptPayment);
  r.OrgDatePrompt = Prompt(Sid::SAmortPromptOrgDate);
  r.FirstPmtDatePrompt = Prompt(Sid::SAmortPromptFirstPmtDate);
  r.PmtFreqPrompt = Prompt(Sid::SAmortPromptPmtFreq);
  r.CmpFreqPrompt = Prompt(Sid::SAmortPromptCmpFreq);
  r.PointsPrompt = Prompt(Sid::SAmortPromptPoints);
  r.AmortMthdPrompt = Prompt(Sid::SAmortPromptAmortMthd);
  r.DaysInYearPrompt = Prompt(Sid::SAmortOptDaysInYear);
  r.AccelPrompt = Prompt(Sid::SAmortOptAccelMthd);
  r.WeekendPrompt = Prompt(Sid::SRptWeekendPrompt);
  r.RoundingPrompt = Prompt(Sid::SRptRoundingPrompt);
  r.USRulePrompt = Prompt(Sid::SRptUSRulePrompt);
  r.LastDayPrompt = Prompt(Sid::SRptLastDayPrompt);

  const QString preparedOn = LoadStr(Sid::SRptPreparedOn);
  r.PreparedByCap = LoadStr(Sid::SRptPreparedBy);
  r.PeriodCap = LoadStr(Sid::SRptPeriodCap);
  r.DateCap = LoadStr(Sid::SRptDateCap);
  r.PaymentCap = LoadStr(Sid::SRptPaymentCap);
  r.PrincipalCap = LoadStr(Sid::SRptPrincipalCap);
  r.IntCap = LoadStr(Sid::SRptInterestCap);
  r.BalanceCap = LoadStr(Sid::SRptBalanceCap);
  r.PageCap = LoadStr(Sid::SRptPageCap);

  r.Amount = Inputs.oedPVValue;
  r.Periods = static_cast<qint16>(Inputs.oedNumPmtsValue);
  r.Rate = Inputs.oedRateValue;
  r.Payment = Inputs.oedPmtValue;
  r.OrgDate = Inputs.oedOrgDateValue;
  r.FirstPmtDate = Inputs.oedFirstPmtDateValue;
  r.Points = Inputs.oedPointsValue;
  // The item texts as the window last read them, else the list's item.
  auto item = [](const TDropDownXfer &x, const QStringList &list) {
    if (!x.Text.isEmpty())
      return x.Text;
    return x.Index >= 0 && x.Index < list.size() ? list[x.Index] : QString();
  };
  r.PmtFreqText = item(Inputs.cbxPYRXfer, PaymentFreqList);
  r.CmpFreqText = item(Inputs.cbxCmpPYRXfer, CompoundingFreqList);
  r.AmortMthdText = item(Inputs.cbxAmortMthdXfer, AmortMethodList);
  r.Title = Title;
  r.PreparedOnText = preparedOn + QLatin1Char(' ') + ShortDate(Today());
  r.Preparer = AppInfo ? AppInfo->Preparer() : QString();

  auto pick = [](const auto &table, size_t index) { return table[std::min(index, table.size() - 1)]; };
  r.DaysInYearText = QString::number(pick(DaysInYearTable, DaysInYear));
  r.AccelText = pick(AccelerationStrs, AccelMthd);
  r.WeekendText = pick(WeekendRuleStrs, AdjustWeekendMthd);
  r.RoundingText = pick(RoundingTargetStrs, AdjustLastMthd);
  r.USRuleText = pick(NoYesStrs, USRule);
  r.LastDayText = pick(IgnoreAdjustStrs, LastDayMonth);

  r.PreparedForCap.clear();
  r.BalloonCap = BalloonPmt != 0 ? LoadStr(Sid::SRptBalloonCap) : QString();
  r.BalloonAmount = BalloonPmt != 0 ? static_cast<double>(BalloonPmt) : 0;
  r.FeesCap = fltOneTimeFees != 0 ? LoadStr(Sid::SRptFeesCap) : QString();
  r.FeesAmount = fltOneTimeFees != 0 ? static_cast<double>(fltOneTimeFees) : 0;
  r.IntOnlyCap = iIntOnlyPeriods != 0 ? LoadStr(Sid::SRptIntOnlyCap) : QString();
  r.IntOnlyPeriods = iIntOnlyPeriods;

  // The borrower and collateral blocks only when they are to be shown.
  for (QString *s : {&r.CollateralCap, &r.AddCollateralCap, &r.BlockNoCap, &r.LotNoCap, &r.PropertyAddressCap,
                     &r.CountryCap, &r.Collateral, &r.AddCollateral, &r.BlockNo, &r.LotNo, &r.PropertyAddress,
                     &r.PropertyAddress2, &r.Country, &r.BorrowerName, &r.BusinessCap, &r.Business, &r.AddressCap,
                     &r.Address1, &r.Address2, &r.Address3, &r.Address4, &r.Phone1Cap, &r.Phone2Cap, &r.Phone1,
                     &r.Phone2, &r.ExtCap, &r.PhoneExt})
    s->clear();
  if (ShowAccount) {
    const TLoanRec &loan = LoanRec;
    r.CollateralCap = LoadStr(Sid::SRptCollateral);
    r.AddCollateralCap = LoadStr(Sid::SRptAddCollateral);
    r.BlockNoCap = LoadStr(Sid::SRptBlockNo);
    r.LotNoCap = LoadStr(Sid::SRptLotNo);
    r.PropertyAddressCap = LoadStr(Sid::SRptPropertyAddress);
    r.CountryCap = LoadStr(Sid::SRptCountry);
    r.Collateral = loan.Collateral;
    r.AddCollateral = loan.OtherCollateral;
    r.BlockNo = loan.BlockNo;
    r.LotNo = loan.LotNo;
    r.PropertyAddress = loan.PropertyAddress;
    QString line2 = loan.City.trimmed();
    if (!loan.State.trimmed().isEmpty())
      line2 += QLatin1Char(',');
    line2 += QLatin1Char(' ') + loan.State.trimmed() + QLatin1Char(' ') + loan.Zip;
    r.PropertyAddress2 = line2;
    r.Country = loan.Country;

    const TAccountInfo &a = GetAccount();
    r.PreparedForCap = LoadStr(Sid::SRptPreparedFor);
    r.BorrowerName = (a.FName + QLatin1Char(' ')).left(26) + a.Initial + QLatin1Char('.') + QLatin1Char(' ') + a.LName;
    r.BusinessCap = LoadStr(Sid::SRptBusiness);
    r.Business = a.Business;
    r.AddressCap = LoadStr(Sid::SRptAddress);
    r.Address1 = a.Adrs1;
    r.Address2 = a.Adrs2;
    const bool state = !a.State.trimmed().isEmpty();
    QString line3 = state ? (a.City.trimmed() + QStringLiteral(", ")).left(42).trimmed() : a.City.trimmed();
    if (state)
      line3 += QLatin1Char(' ') + a.State.trimmed();
    r.Address3 = line3;
    r.Address4 = a.Zip;
    r.Country = a.Country;
    r.Phone1Cap = LoadStr(Sid::SRptPhone1);
    r.Phone2Cap = LoadStr(Sid::SRptPhone2);
    r.Phone1 = a.Phone1;
    r.Phone2 = a.Phone2;
    r.ExtCap = RemoveCharOnce(QLatin1Char('&'), LoadStr(Sid::SRptExt));
    r.PhoneExt = a.Extn;
  }

  // The printed rows: copies with the printed payment and principal columns.
  r.Rows.Clear();
  for (int i = 0; i < Rows.Count(); ++i) {
    const TTransactionClass &row = *Rows[i];
    auto copy = std::make_unique<TAmortReportRow>(row);
    const auto [payment, principal] = PrintedColumns(row, i);
    copy->fltPmt = payment;
    copy->fltPrincipalPaid = principal;
    r.Rows.Add(std::move(copy));
  }
  AssignFiscalYears();

  // The variables that do not depend on the row.
  auto &v = reportValues_;
  v.clear();
  auto set = [&v](const char *name, const QVariant &value) { v[QString::fromLatin1(name).toLower()] = value; };
  set("PeriodCap", r.PeriodCap);
  set("DateCap", r.DateCap);
  set("PaymentCap", r.PaymentCap);
  set("PrincipalCap", r.PrincipalCap);
  set("IntCap", r.IntCap);
  set("BalanceCap", r.BalanceCap);
  set("Amortization Schedule", r.Title);
  set("Amortization Schedule Page", r.Title);
  const std::pair<const char *, QString *> prompts[] = {
      {"Amount of Loan", &r.AmountPrompt},
      {"Initial Periods", &r.PeriodsPrompt},
      {"Annual Rate", &r.RatePrompt},
      {"Periodic Payment", &r.PaymentPrompt},
      {"Origination Date", &r.OrgDatePrompt},
      {"1st Payment Date", &r.FirstPmtDatePrompt},
      {"Payment Period", &r.PmtFreqPrompt},
      {"Compounding Period", &r.CmpFreqPrompt},
      {"Points", &r.PointsPrompt},
      {"Amortizing Method", &r.AmortMthdPrompt},
      {"Rate Basis", &r.DaysInYearPrompt},
      {"Loan Acceleration Method", &r.AccelPrompt},
      {"Weekend Adjustment Method", &r.WeekendPrompt},
      {"Last Period Adjusting Method", &r.RoundingPrompt},
      {"Apply US Rule", &r.USRulePrompt},
      {"Last Day of Month Adjustment", &r.LastDayPrompt},
      {"Rate Basis Value", &r.DaysInYearText},
      {"Loan Acceleration Method Value", &r.AccelText},
      {"Weekend Adjustment Method Val", &r.WeekendText},
      {"Last Period Adjusting Method Val", &r.RoundingText},
      {"Apply US Rule Value", &r.USRuleText},
      {"Last Day of Month Adjustment Value", &r.LastDayText},
      {"Payment Period Value", &r.PmtFreqText},
      {"Compounding Period Value", &r.CmpFreqText},
      {"Amortizing Method Value", &r.AmortMthdText},
      {"Prepared By", &r.PreparedByCap},
      {"Prepared By Value", &r.Preparer},
      {"Prepared For", &r.PreparedForCap},
      {"Prepared For Value", &r.BorrowerName},
      {"Page Caption", &r.PageCap},
      {"Collateral", &r.CollateralCap},
      {"Add Collateral", &r.AddCollateralCap},
      {"BlockNo", &r.BlockNoCap},
      {"LotNo", &r.LotNoCap},
      {"Property Address", &r.PropertyAddressCap},
      {"country", &r.CountryCap},
      {"Collateral Value", &r.Collateral},
      {"Add Collateral Value", &r.AddCollateral},
      {"BlockNo Value", &r.BlockNo},
      {"LotNo Value", &r.LotNo},
      {"Property Address Value", &r.PropertyAddress},
      {"Add2 Value", &r.PropertyAddress2},
      {"country Value", &r.Country},
      {"Address Value5", &r.Country},
      {"Business", &r.BusinessCap},
      {"Business value", &r.Business},
      {"Address", &r.AddressCap},
      {"Address Value", &r.Address1},
      {"Address Value2", &r.Address2},
      {"Address Value3", &r.Address3},
      {"Address Value4", &r.Address4},
      {"Phone One", &r.Phone1Cap},
      {"Phone Two", &r.Phone2Cap},
      {"Phone One Value", &r.Phone1},
      {"Phone Two Value", &r.Phone2},
      {"Ext", &r.ExtCap},
      {"Ext Value", &r.PhoneExt},
      {"BalloonPeriodText", &r.BalloonCap},
      {"OneTimeFeeText", &r.FeesCap},
      {"IntOnlyPeriodsText", &r.IntOnlyCap},
  };
  for (const auto &[name, text] : prompts)
    set(name, *text);
  set("Amount of Loan Value", Format(QStringLiteral("%14.2m"), {r.Amount}));
  set("Initial Periods Value", static_cast<int>(r.Periods));
  set("Annual Rate Value", Format(QStringLiteral("%13.4f%1s"), {r.Rate, QStringLiteral("%")}));
  set("Periodic Payment Value", Format(QStringLiteral("%14.2m"), {r.Payment}));
  set("Origination Date Value", ShortDate(r.OrgDate));
  set("1st Payment Date Value", ShortDate(r.FirstPmtDate));
  set("Points Value", Format(QStringLiteral("%13.4f%1s"), {r.Points, QStringLiteral("%")}));
  set("Prepared on", r.PreparedOnText);
  set("Prepared By1", r.PreparedByCap + QStringLiteral("  ") + r.Preparer);
  set("Prepared For1", r.PreparedForCap.isEmpty() ? QString() : r.PreparedForCap + QStringLiteral("  ") + r.BorrowerName);
  set("BalloonPeriodValue", r.BalloonAmount > 0 ? QVariant(r.BalloonAmount) : QVariant(QString()));
  set("OneTimeFeeValue", r.FeesAmount > 0 ? QVariant(r.FeesAmount) : QVariant(QString()));
  set("IntOnlyPeriodsValue", r.IntOnlyPeriods >= 1 ? QVariant(r.IntOnlyPeriods) : QVariant(QString()));
  set("Annual Total:", LoadStr(Sid::SRptAnnualTotal));
  set("Running Total:", LoadStr(Sid::SRptRunningTotal));
}

QVariant TbufVoroRovuz::StringDSGetValue(const QString &field, int record) const {
  if (record < 0 || record >= Report.Rows.Count())
    return {};
  const TAmortReportRow &row = *Report.Rows[record];
  const auto is = [&field](const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  if (is("dTransDate"))
    return std::floor(row.dTransDate);
  if (is("fltPmt"))
    return static_cast<double>(row.fltPmt);
  if (is("fltPrincipal"))
    return static_cast<double>(row.fltPrincipalPaid);
  if (is("fltInterest"))
    return static_cast<double>(row.fltInterestAccrued);
  if (is("iYear"))
    return static_cast<int>(row.iYear);
  return {};
}

QVariant TbufVoroRovuz::ReportGetValue(const QString &name, int record) const {
  const QString key = name.toLower();
  if (const auto it = reportValues_.find(key); it != reportValues_.end())
    return it->second;
  if (record < 0 || record >= Report.Rows.Count())
    return {};
  const TAmortReportRow &row = *Report.Rows[record];
  const QString money = QStringLiteral("%10.2m");
  if (key == QLatin1String("period"))
    return row.strPmtNoYr;
  if (key == QLatin1String("transdate"))
    return ShortDate(row.dTransDate);
  if (key == QLatin1String("payment")) {
    if (row.Event == EventKind::RateChange)
      return Format(QStringLiteral("%10.3f%1s"), {row.sRate * 100.0L, QStringLiteral("%")});
    return Format(money, {row.fltPmt});
  }
  if (key == QLatin1String("principal"))
    return Format(money, {row.fltPrincipalPaid});
  if (key == QLatin1String("interest"))
    return Format(money, {row.fltInterestAccrued});
  if (key == QLatin1String("balance"))
    return Format(money, {row.fltBalance});
  if (key == QLatin1String("year"))
    return Format(QStringLiteral("%10d"), {row.iYear});
  // The totals of the fiscal year the current row belongs to, as the
  // window's year tabs show them, and the running totals at its last row.
  const bool annual = key.startsWith(QLatin1String("annual ")) && key.endsWith(QLatin1String(" total"));
  const bool running = key.startsWith(QLatin1String("running ")) && key.endsWith(QLatin1String(" total"));
  if (annual || running) {
    const QString what = key.section(QLatin1Char(' '), 1, 1);
    long double sum = 0;
    const TTransactionClass *last = nullptr;
    for (int i = 0; i < Rows.Count() && i < Report.Rows.Count(); ++i) {
      if (Report.Rows[i]->iYear != row.iYear)
        continue;
      const TTransactionClass &r = *Rows[i];
      last = &r;
      sum += what == QLatin1String("payment")     ? r.fltPmt
             : what == QLatin1String("principal") ? r.fltPrincipalPaid
                                                  : r.fltInterestAccrued;
    }
    if (running) {
      if (!last)
        return {};
      sum = what == QLatin1String("payment")     ? last->fltRunningPmt
            : what == QLatin1String("principal") ? last->fltRunningPrincipalPaid
                                                 : last->fltRunningInterestAccrued;
    }
    return Format(money, {sum});
  }
  return {};
}

void TbufVoroRovuz::PrintSchedule(QWidget *parent) {
  platform::TReport report;
  report.Load(QStringLiteral("Amort_calc.FR3"));
  platform::TReportDataSet rows(QStringLiteral("StringDS"), {QStringLiteral("dTransDate"), QStringLiteral("fltPmt"),
                                                             QStringLiteral("fltPrincipal"),
                                                             QStringLiteral("fltInterest"), QStringLiteral("iYear")});
  rows.OnGetValue = [this](const QString &field, int record) { return StringDSGetValue(field, record); };
  report.AddDataSet(&rows);
  report.BindBand(QStringLiteral("masterdata1"), rows.Name);
  report.OnGetValue = [this, &rows](const QString &name) { return ReportGetValue(name, rows.Current); };
  report.OnPreview = [this](platform::TReport &r) {
    if (platform::TReportObject *memo = r.FindObject(QStringLiteral("memo1")))
      memo->Visible = AppInfo && AppInfo->ShowAlternateColor();
    if (platform::TReportObject *footer = r.FindObject(QStringLiteral("PageFooter2")))
      footer->Visible = ShowAccount;
  };
  PrepareReportData();
  rows.RecordCount = Report.Rows.Count();
  report.Title = Title;
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.Copies = 1;
  report.ShowPrintDialog = true;
  report.SetMargins(0, {0.75, 0.5, 0.75, 0.5});
  report.SetOrientation(0, QPageLayout::Portrait);
  report.ShowPreview(parent);
}

/*
 * Fills the APR disclosure report template from data_ and the Payments runs. ShowReport loads the
 * template afresh, binds a three-field dataset over Payments to the master band, and sends every
 * named variable through ReportGetValue with the dataset's current row. DataSetGetValue serves the
 * band's fields. ReportGetValue first tries the names it computes from data_ and the string table,
 * then falls back to the fixed-text table. ApplyObjectStates runs after binding and before the
 * preview: it sets the check boxes and the itemization page, and drops the security lines when
 * there is no security.
 */
#include "schedule/apr_rpt.h"

#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "platform/report_kit.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDate>

#include <array>
#include <utility>

namespace {

// Template names are matched without regard to case, so "apr" and "APR" both reach the APR branch.
bool Same(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString S(Sid id) { return LoadStr(id); }

// Money amounts go through Format's "%m" conversion, shared by every currency value below.
QString Money(long double value) { return Format(QStringLiteral("%m"), {value}); }

// Variables whose text is fixed.
struct TFixedText {
  const char *Name;
  // The string-table text shown for Name.
  Sid First;
  Sid Second; // joined after First; Count_ for none
};
// Count_ lies past every real string id, so it can never be a text and here marks "no second
// part".
constexpr Sid kNone = Sid::Count_;
// Read by ReportGetValue only after all computed names miss; the first entry whose name matches
// wins. Several names share one text, such as Line1 to Line3.
const TFixedText kFixedTexts[] = {
    {"Loan Officer", Sid::SAdLoanOfficerPrompt, kNone},
    {"Annual", Sid::SAdAnnual, kNone},
    {"Percentage", Sid::SAdPercentage, kNone},
    {"Rate", Sid::SAdRate, kNone},
    {"Cost of your credit", Sid::SAdCostOfCredit, kNone},
    {"As yearly Rate", Sid::SAdAsYearlyRate, kNone},
    {"Finance", Sid::SAdFinance, kNone},
    {"Charges", Sid::SAdCharge, kNone},
    {"TheDollarAmt", Sid::SAdDollarAmount, kNone},
    {"CreditCost", Sid::SAdCreditWillCost, kNone},
    {"You", Sid::SAdYou, kNone},
    {"Amount", Sid::SAdAmount, kNone},
    {"Financed", Sid::SAdFinanced, kNone},
    {"CreditAmt", Sid::SAdAmountOfCredit, kNone},
    {"Provided", Sid::SAdProvided, kNone},
    {"behalf", Sid::SAdBehalf, kNone},
    {"DateOfPmt", Sid::SAdTotalOf, kNone},
    {"Payments", Sid::SAdPayments, kNone},
    {"AmountYouWill", Sid::SAdAmountYouWill, kNone},
    {"PaidAfterYou", Sid::SAdPaidAfterYou, kNone},
    {"allPmts", Sid::SAdAllPayments, kNone},
    {"asScheduled", Sid::SAdAsScheduled, kNone},
    {"itemization notification", Sid::SAdItemizationNotice, kNone},
    {"No itemization", Sid::SAdWantItemization, kNone},
    {"Yes itemization", Sid::SAdNoItemization, kNone},
    {"PmtSchedule", Sid::SAdPaymentSchedule, kNone},
    {"NoPmt", Sid::SAdNumberOfPayments, kNone},
    {"Amtofpmt", Sid::SAdAmountOfPayments, kNone},
    {"WhenPmtDue", Sid::SAdWhenDue, kNone},
    {"Insurance", Sid::SAdInsurancePrompt, kNone},
    {"InsuranceText1", Sid::SAdInsuranceText1, kNone},
    {"InsuranceText2", Sid::SAdInsuranceText2, kNone},
    {"type", Sid::SAdType, kNone},
    {"Premium", Sid::SAdPremium, kNone},
    {"Signature", Sid::SAdSignature, kNone},
    {"CreditLife", Sid::SAdCreditLife, kNone},
    {"WantCreditLife", Sid::SAdWantCreditLife, kNone},
    {"CreditDisability", Sid::SAdCreditDisability, kNone},
    {"WantCreditDisability", Sid::SAdWantCreditDisability, kNone},
    {"Line1", Sid::SAdSignLine, kNone},
    {"Line2", Sid::SAdSignLine, kNone},
    {"Line3", Sid::SAdSignLine, kNone},
    {"CreditLifeand", Sid::SAdCreditLifeAnd, kNone},
    {"wantCreditBoth", Sid::SAdWantCreditBoth, kNone},
    {"disability", Sid::SAdCreditDisability, kNone},
    {"BothInsurance", Sid::SAdDisabilityInsurance, kNone},
    {"Security", Sid::SAdSecurity, kNone},
    {"Security1", Sid::SAdSecurityInterest, kNone},
    {"Security3", Sid::SAdGoodsPurchased, kNone},
    {"Payment", Sid::SAdPrepayment, kNone},
    {"Payment1", Sid::SAdPayOffEarly, kNone},
    {"Payment2", Sid::SAdPenalty, kNone},
    {"Payment3", Sid::SAdRefund, kNone},
    {"aprfootertext1", Sid::SAdFooter1, kNone},
    {"aprfootertext2", Sid::SAdFooter2, kNone},
    {"aprfootertext3", Sid::SAdFooter3, kNone},
    {"aprfooterLine", Sid::SAdFooterLine, kNone},
    {"lateCharge", Sid::SAdLateCharge, kNone},
    {"ItemizationText", Sid::SAdItemization, kNone},
    {"ItemizationText1", Sid::SAdItemization, Sid::SAdBlankAmount},
    {"AmountGiventoYouText", Sid::SAdBlankAmount, Sid::SAdGivenToYou},
    {"AmountGivenOnYourAccountText", Sid::SAdBlankAmount, Sid::SAdPaidOnAccount},
    {"AmountGivenToOthersonBehalfText", Sid::SAdPaidToOthers, kNone},
    {"One", Sid::SAdBlankAmount, Sid::SAdPublicOfficials},
    {"Two", Sid::SAdBlankAmount, Sid::SAdBlankAsset},
    {"Three", Sid::SAdBlankAmount, Sid::SAdBlankAsset},
    {"Four", Sid::SAdBlankAmount, Sid::SAdBlankAsset},
    {"Five", Sid::SAdBlankAmount, Sid::SAdCreditReport},
    {"Six", Sid::SAdBlankAmount, Sid::SAdPrepaidCharge},
};

// Template check boxes take the text "1" or "0"; a name the template lacks is skipped.
void SetChecked(platform::TReport &report, const char *name, bool checked) {
  if (platform::TReportObject *o = report.FindObject(QString::fromLatin1(name)))
    o->Text = checked ? QStringLiteral("1") : QStringLiteral("0");
}

// As with SetChecked, an object missing from the template is passed over.
void Hide(platform::TReport &report, const char *name) {
  if (platform::TReportObject *o = report.FindObject(QString::fromLatin1(name)))
    o->Visible = false;
}

} // namespace

// A row outside 0 to Payments.size() - 1, or a field other than the three, gives a null QVariant.
// The amount becomes double because QVariant holds no long double.
QVariant TrptAPRDisclosure::DataSetGetValue(const QString &field, int record) const {
  if (record < 0 || record >= static_cast<int>(Payments.size()))
    return {};
  const TAprPmtRec &run = Payments[static_cast<size_t>(record)];
  if (Same(field, "iNoPmt"))
    return run.iNoPmt;
  if (Same(field, "fltPmt"))
    return static_cast<double>(run.fltPmt);
  if (Same(field, "sWhenDue"))
    return run.sWhenDue;
  return {};
}

// record is the dataset's current row; only the three per-run names below read it. A name matched
// by no branch and no table entry gives a null QVariant.
QVariant TrptAPRDisclosure::ReportGetValue(const QString &name, int record) const {
  const TAprDisclosureData &d = data_;
  const QChar blank = QLatin1Char(' ');
  if (Same(name, "Creditor"))
    return d.Creditor;
  if (Same(name, "Loan Officer Value"))
    return d.LoanOfficer;
  if (Same(name, "Account Name"))
    return d.FName + blank + d.LName;
  // The template shows the borrower's lines under these names...
  if (Same(name, "Business"))
    return d.Adrs1;
  if (Same(name, "Address2"))
    return d.Adrs2;
  // The parts are joined with single spaces, so an empty part leaves a doubled space rather than
  // being dropped.
  if (Same(name, "Address3"))
    return d.City + blank + d.State + blank + d.Zip;
  // ...and the creditor's under these.
  if (Same(name, "state"))
    return d.CreditorAdrs1;
  if (Same(name, "Box"))
    return d.CreditorAdrs2;
  if (Same(name, "country"))
    return d.CreditorCity + blank + d.CreditorState + blank + d.CreditorZip + blank + d.CreditorCountry;
  if (Same(name, "PhoneOne"))
    return d.Phone1;
  // Two spaces, then the extension label and the extension, follow the second phone even when the
  // extension is empty.
  if (Same(name, "PhoneTwo"))
    return d.Phone2 + QStringLiteral("  ") + S(Sid::SAdExt) + blank + d.Extn;
  if (Same(name, "Phone"))
    return S(Sid::SAdPhone) + d.CreditorPh1 + blank + d.CreditorPh2 + QStringLiteral("  ") + S(Sid::SAdExt) + blank +
           d.CreditorExt;
  // Today's date from SystemFacts, in FormatLocale with the full month name, after the date label.
  if (Same(name, "Date1"))
    return S(Sid::SAdDate) + QStringLiteral(": ") +
           FormatLocale().toString(platform::SystemFacts().Today(), QStringLiteral(" MMMM d yyyy"));
  // These three are per-run values printed inside the band. An out-of-range row yields null, which
  // keeps an empty dataset from being indexed.
  if (Same(name, "NoPmtValue") || Same(name, "AmtofpmtValue") || Same(name, "WhenDueValue")) {
    if (record < 0 || record >= static_cast<int>(Payments.size()))
      return {};
    const TAprPmtRec &run = Payments[static_cast<size_t>(record)];
    if (Same(name, "NoPmtValue"))
      return Format(QStringLiteral("%d"), {static_cast<long long>(run.iNoPmt)});
    if (Same(name, "AmtofpmtValue"))
      return Money(run.fltPmt);
    return run.sWhenDue;
  }
  // The width 12 pads on the left; for example, 7.5 prints as seven spaces, then "7.500%".
  if (Same(name, "APR"))
    return Format(QStringLiteral("%12.3f%s"), {static_cast<long double>(d.APR), QStringLiteral("%")});
  if (Same(name, "FinanceCharge"))
    return Money(d.FinanceCharge);
  if (Same(name, "AmountFinanced"))
    return Money(d.AmountFinanced);
  if (Same(name, "DateOfPayments"))
    return Money(d.TotalOfPayments);
  // The Both flag fills Premium1 as well as Premium3, so with Both the insurance text appears
  // twice; Premium2 shows only for CreditDisability.
  if (Same(name, "Premium1"))
    return d.CreditLife || d.Both ? d.Insurance : QString();
  if (Same(name, "Premium2"))
    return d.CreditDisability ? d.Insurance : QString();
  if (Same(name, "Premium3"))
    return d.Both ? d.Insurance : QString();
  if (Same(name, "Insurancefooter"))
    return S(Sid::SAdPropertyInsurance) + Format(QStringLiteral(" %s. "), {d.Creditor});
  // The first sentence names the creditor. The second carries the Insurance text, or the
  // blank-amount placeholder when Insurance is empty.
  if (Same(name, "Insurancefooter1")) {
    const QString first = S(Sid::SAdYouWillPay) + Format(QStringLiteral("%S.  "), {d.Creditor});
    if (!d.Insurance.isEmpty())
      return first + QStringLiteral("  ") + S(Sid::SAdYouWillPay) + Format(QStringLiteral("%S. "), {d.Insurance});
    return first + QStringLiteral("  ") + S(Sid::SAdYouWillPay) + QStringLiteral("  ") + S(Sid::SAdBlankAmount);
  }
  // Only a positive fee is printed; zero or a negative value gives the label with the blank-amount
  // placeholder.
  if (Same(name, "FilingFees")) {
    if (d.FilingFees > 0)
      return S(Sid::SAdFilingFees) + Format(QStringLiteral("%m."), {d.FilingFees});
    return S(Sid::SAdFilingFees) + S(Sid::SAdBlankAmount);
  }
  if (Same(name, "NonFilingFees")) {
    if (d.NonFiling > 0)
      return S(Sid::SAdNonFiling) + Format(QStringLiteral(" %m ."), {d.NonFiling});
    return QStringLiteral("   ") + S(Sid::SAdNonFiling) + S(Sid::SAdBlankAmount);
  }
  // The asset text shows only when the "other" security box is set; otherwise a blank asset line
  // is shown.
  if (Same(name, "Security2"))
    return d.SecOther ? d.SecAsset : S(Sid::SAdBlankAsset);
  // A charge of zero or less prints the blank placeholder. A nonzero kind prints a percent with
  // two decimals, so 1.5 gives " 1.50%" then "of the payment". Kind 0 prints the amount as money.
  if (Same(name, "lateChargeText")) {
    const QString text = S(Sid::SAdLateChargeText);
    if (d.LateCharge <= 0)
      return text + S(Sid::SAdLateChargeBlank);
    if (d.LateChargeKind != 0)
      return text + Format(QStringLiteral(" %.2f%s"), {d.LateCharge, QStringLiteral("%")}) + blank +
             S(Sid::SAdOfThePayment);
    return text + Format(QStringLiteral(" %m"), {d.LateCharge});
  }
  // A linear scan over the table, reached only after every computed name above has missed.
  for (const TFixedText &t : kFixedTexts)
    if (Same(name, t.Name))
      return t.Second == kNone ? S(t.First) : S(t.First) + S(t.Second);
  return {};
}

// Page 1 holds the itemization and is shown only when amtYes. The boxes come in opposite pairs: 1
// and 2 for itemization, 5 and 7 for the penalty, 6 and 8 for the refund.
void TrptAPRDisclosure::ApplyObjectStates(platform::TReport &report) const {
  const TAprDisclosureData &d = data_;
  if (platform::TReportObject *itemization = report.Page(1))
    itemization->Visible = d.amtYes;
  SetChecked(report, "CheckBox1", d.amtYes);
  SetChecked(report, "CheckBox2", !d.amtYes);
  SetChecked(report, "CheckBox3", d.SecProperty);
  SetChecked(report, "CheckBox4", d.SecOther);
  SetChecked(report, "CheckBox5", d.PrepaymtPenalty);
  SetChecked(report, "CheckBox6", d.prepaymentRefund);
  SetChecked(report, "CheckBox7", !d.PrepaymtPenalty);
  SetChecked(report, "CheckBox8", !d.prepaymentRefund);
  // Either security flag keeps the template's layout as it is.
  if (d.SecProperty || d.SecOther)
    return;
  // No security: the security lines go, and what stood below them closes
  // the gap, once for this printing.
  for (const char *name : {"memo79", "memo80", "memo82", "memo83", "CheckBox3", "CheckBox4"})
    Hide(report, name);
  // Each object below the security block keeps its left edge and rises by kSecurityShift. Names
  // the template lacks are skipped.
  for (const char *name : {"Memo76", "Memo77", "Memo78", "Memo81", "Memo84", "Memo85", "Memo86", "Memo87", "Memo88",
                           "Memo89", "Memo90", "Memo91", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8"})
    if (platform::TReportObject *o = report.FindObject(QString::fromLatin1(name)))
      o->MoveTo(o->Geometry.left(), o->Geometry.top() - kSecurityShift);
}

// report and runs live only for this call. The report's value callback captures this and runs by
// reference, so it must not be called once ShowReport returns.
void TrptAPRDisclosure::ShowReport(QWidget *parent) const {
  platform::TReport report;
  report.Load(QStringLiteral("apr_disclosure.FR3"));
  platform::TReportDataSet runs(QStringLiteral("StringDS1"),
                                {QStringLiteral("iNoPmt"), QStringLiteral("fltPmt"), QStringLiteral("sWhenDue")});
  // The band prints one row per payment run; with no runs it prints nothing.
  runs.RecordCount = static_cast<int>(Payments.size());
  runs.OnGetValue = [this](const QString &field, int record) { return DataSetGetValue(field, record); };
  report.AddDataSet(&runs);
  report.BindBand(QStringLiteral("masterdata1"), runs.Name);
  // Each variable lookup passes the row the band is printing, so the per-run names follow the
  // band.
  report.OnGetValue = [this, &runs](const QString &name) { return ReportGetValue(name, runs.Current); };
  // The template is loaded afresh for every printing, so the objects move
  // once, however many objects print.
  ApplyObjectStates(report);
  report.Title = S(Sid::SAdCaption);
  // With no AppInfo the printer name stays empty.
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  report.SetMargins(0, {0.75, 0.5, 0.75, 0.5});
  report.ShowPreview(parent);
}

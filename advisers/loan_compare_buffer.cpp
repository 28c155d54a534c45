/*
 * Holds two loans' amounts, terms, rates, points and the sale year, turns them into inputs for the
 * loan comparison equation, and keeps the results and conclusion it returns. The window fills
 * Inputs through SetInputs and reads them back with GetInputs. Calculate runs on whatever Inputs
 * holds, and the clipboard summary and the printed page both read Inputs, including the conclusion
 * Calculate left there. Dropdown choices are kept as indices into PYRList, CmpPYRList and
 * PointsPaidList, which the constructor fills before anything else uses them. Inputs and options
 * are kept under settings keys, and documents load from the current format or, failing that, from
 * an older fixed-layout binary record.
 */
#include "advisers/loan_compare_buffer.h"

#include "advisers/adviser_buffer_parts.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "resources/string_table.h"

#include "engine/advisor_equations.h"

#include <QDate>
#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// Settings keys of the last inputs and of the local defaults.
const QString kPV1 = QStringLiteral("lPV1Text");
const QString kPV2 = QStringLiteral("lPV2Text");
const QString kNumPmts1 = QStringLiteral("lNumPmts1Text");
const QString kNumPmts2 = QStringLiteral("lNumPmts2Text");
const QString kRate1 = QStringLiteral("lRate1Text");
const QString kRate2 = QStringLiteral("lRate2Text");
const QString kPoints1 = QStringLiteral("lPoints1Text");
const QString kPoints2 = QStringLiteral("lPoints2Text");
const QString kPointsPaid1 = QStringLiteral("KlPointsPaidMthdSimple1Text");
const QString kPointsPaid2 = QStringLiteral("KlPointsPaidMthdSimple2Text");
const QString kPYR1 = QStringLiteral("lPYR1Text");
const QString kPYR2 = QStringLiteral("lPYR2Text");
const QString kCmpPYR1 = QStringLiteral("lCmpPYR1Text");
const QString kCmpPYR2 = QStringLiteral("lCmpPYR2Text");
const QString kSoldAfter = QStringLiteral("lSldAfterText");
// The Default-prefixed keys below are used only by LoadDefaultOptions and SaveDefaultOptions; the
// keys above them are used only for the last entered inputs.
const QString kOptRate = QStringLiteral("DefaultlDefaultRateText");
const QString kOptPYR = QStringLiteral("DefaultlDefaultPYRText");
const QString kOptCmpPYR = QStringLiteral("DefaultlDefaultCmpPYRText");
const QString kOptPoints = QStringLiteral("DefaultlDefaultPointsText");
const QString kOptPointsPd = QStringLiteral("DefaultlDefaultPointsPdText");

// An index of a list; kCalcValueRange otherwise.
qint32 Checked(const TDropDownXfer &choice, qsizetype count) {
  // Both ends are checked, so a negative index or one past the end of its list stops the
  // calculation with kCalcValueRange before it can reach the equation.
  if (choice.Index < 0 || choice.Index >= count)
    RaiseCalcError(kCalcValueRange);
  return choice.Index;
}

QString Label(const QString &prompt) { return PromptLabel(prompt); }

// The older binary file's record after its header.
constexpr int kOlderRecordSize = 5210;

} // namespace

// The three lists are filled first because InitInputs and InitOptions copy them into the
// dropdowns' Items. The print handler captures this, so the report printer calls back into this
// buffer when the page is printed.
TbufLoanCompare::TbufLoanCompare() {
  PYRList = ListOf(PaymentFreqStrs);
  CmpPYRList = ListOf(CompoundingFreqStrs);
  PointsPaidList = ListOf(FirstAmortizedStrs);
  InitInputs();
  InitOptions();
  ReportPrinter().OnPrint = [this](PagePrinter &printer) { PrintComparisonPage(printer); };
}

void TbufLoanCompare::InitInputs() {
  TadvPointsTransferClass rec;
  rec.Prompts = {LoadStr(Sid::SLcLoan1),          LoadStr(Sid::SLcLoan2),
                 LoadStr(Sid::SLcPromptAmount),   LoadStr(Sid::SLcPromptTerm),
                 LoadStr(Sid::SLcPromptRate),     LoadStr(Sid::SLcPromptPoints),
                 LoadStr(Sid::SLcPromptPointsPaid), LoadStr(Sid::SLcPromptSoldAfter),
                 LoadStr(Sid::SLcIntro1),         LoadStr(Sid::SLcIntro2),
                 LoadStr(Sid::SLcIntro3),         QStringLiteral("1/1")};
  // "Payme&nt Period?:" with its access key moved before the fourth
  // character: "Pay&ment Period?:".
  QString pyr = PromptLabel(LoadStr(Sid::SPromptPaymentPeriod));
  // qMin keeps the insert position inside labels shorter than three characters; an empty label
  // becomes just "&".
  pyr.insert(qMin<qsizetype>(3, pyr.size()), QLatin1Char('&'));
  rec.PaymentPeriodCaption = pyr;
  rec.CompoundingCaption = LoadStr(Sid::SPromptCompoundingPeriod);
  for (TDropDownXfer *c : {&rec.PointsPaidMthdSimple1Xfer, &rec.PointsPaidMthdSimple2Xfer}) {
    c->Index = 0;
    c->Items = PointsPaidList;
  }
  // Index 5 means payment code 6, since the PYRList index is the code minus 1. CmpPYR index 6
  // below is compounding code 6, since that list's index is the code itself.
  for (TDropDownXfer *c : {&rec.PYR1Xfer, &rec.PYR2Xfer}) {
    c->Index = 5;
    c->Items = PYRList;
  }
  for (TDropDownXfer *c : {&rec.CmpPYR1Xfer, &rec.CmpPYR2Xfer}) {
    c->Index = 6;
    c->Items = CmpPYRList;
  }
  Inputs = rec;
}

void TbufLoanCompare::InitOptions() {
  TadvPointsOptionsTransferClass o;
  // The options start with the last entered calculation chosen and the three default sources
  // turned off.
  o.LastEnteredCalculation = true;
  o.Publishers = true;
  o.Defaults = o.Local = o.Global = false;
  o.DefaultRateCaption = LoadStr(Sid::SLcPromptRate);
  o.DefaultPointsCaption = LoadStr(Sid::SLcPromptPoints);
  o.DefaultPointsPdCaption = LoadStr(Sid::SLcPromptPointsPaid);
  o.DefaultPYRCaption = LoadStr(Sid::SPromptPaymentPeriod);
  o.DefaultCmpPYRCaption = LoadStr(Sid::SPromptCompoundingPeriod);
  // The option dropdowns start at the same indices and lists as the input dropdowns in InitInputs,
  // so untouched options reproduce the initial inputs.
  o.DefaultPointsPd = {0, {}, PointsPaidList};
  o.DefaultPYR = {5, {}, PYRList};
  o.DefaultCmpPYR = {6, {}, CmpPYRList};
  Options = o;
}

// Only values and indices are copied. The destination keeps its own Items lists, choice Text,
// Prompts, captions and Conclusion, so a record coming from a file or another buffer cannot
// replace the lists built in the constructor.
void TbufLoanCompare::CopyTransferRec(const TadvPointsTransferClass &s, TadvPointsTransferClass &d) {
  d.PV1Value = s.PV1Value;
  d.PV2Value = s.PV2Value;
  d.NumPmts1Value = s.NumPmts1Value;
  d.NumPmts2Value = s.NumPmts2Value;
  d.Rate1Value = s.Rate1Value;
  d.Rate2Value = s.Rate2Value;
  d.Points1Value = s.Points1Value;
  d.Points2Value = s.Points2Value;
  d.SoldAfterValue = s.SoldAfterValue;
  d.PointsPaidMthdSimple1Xfer.Index = s.PointsPaidMthdSimple1Xfer.Index;
  d.PointsPaidMthdSimple2Xfer.Index = s.PointsPaidMthdSimple2Xfer.Index;
  d.PYR1Xfer.Index = s.PYR1Xfer.Index;
  d.PYR2Xfer.Index = s.PYR2Xfer.Index;
  d.CmpPYR1Xfer.Index = s.CmpPYR1Xfer.Index;
  d.CmpPYR2Xfer.Index = s.CmpPYR2Xfer.Index;
}

// Besides values and indices, the window's choice texts are taken because the summary and the
// printed page show Text rather than the index. The window's conclusion is not taken, so
// Conclusion stays whatever Calculate last produced.
void TbufLoanCompare::SetInputs(const TadvPointsTransferClass &rec) {
  CopyTransferRec(rec, Inputs);
  Inputs.PointsPaidMthdSimple1Xfer.Text = rec.PointsPaidMthdSimple1Xfer.Text;
  Inputs.PointsPaidMthdSimple2Xfer.Text = rec.PointsPaidMthdSimple2Xfer.Text;
  Inputs.PYR1Xfer.Text = rec.PYR1Xfer.Text;
  Inputs.PYR2Xfer.Text = rec.PYR2Xfer.Text;
  Inputs.CmpPYR1Xfer.Text = rec.CmpPYR1Xfer.Text;
  Inputs.CmpPYR2Xfer.Text = rec.CmpPYR2Xfer.Text;
}

// The conclusion goes back to the window, but the choice texts do not.
void TbufLoanCompare::GetInputs(TadvPointsTransferClass &rec) const {
  CopyTransferRec(Inputs, rec);
  rec.Conclusion = Inputs.Conclusion;
}

void TbufLoanCompare::ApplyLocalDefaults() {
  // Both loans get the same rate, points and choices from the local options.
  Inputs.Rate1Value = Inputs.Rate2Value = Options.DefaultRate;
  Inputs.Points1Value = Inputs.Points2Value = Options.DefaultPoints;
  Inputs.CmpPYR1Xfer.Index = Inputs.CmpPYR2Xfer.Index = Options.DefaultCmpPYR.Index;
  Inputs.PYR1Xfer.Index = Inputs.PYR2Xfer.Index = Options.DefaultPYR.Index;
  Inputs.PointsPaidMthdSimple1Xfer.Index = Inputs.PointsPaidMthdSimple2Xfer.Index =
      Options.DefaultPointsPd.Index;
}

// With no AppInfo the inputs are left as they are. Unlike the local defaults, the points-paid
// choices are not changed here.
void TbufLoanCompare::ApplyGlobalDefaults() {
  if (!AppInfo)
    return;
  Inputs.Rate1Value = Inputs.Rate2Value = AppInfo->Rate();
  Inputs.Points1Value = Inputs.Points2Value = AppInfo->Points();
  Inputs.CmpPYR1Xfer.Index = Inputs.CmpPYR2Xfer.Index = AppInfo->CmpPYR();
  Inputs.PYR1Xfer.Index = Inputs.PYR2Xfer.Index = AppInfo->PYR();
}

void TbufLoanCompare::StartFrom(const TQuickCalcBuffer &source) {
  // A source buffer of another kind leaves Inputs unchanged. From a loan comparison buffer, only
  // values and indices are copied, not the choice texts.
  if (const auto *other = dynamic_cast<const TbufLoanCompare *>(&source))
    CopyTransferRec(other->Inputs, Inputs);
}

TLoanCompareInputs TbufLoanCompare::EquationInputs() const {
  TLoanCompareInputs in;
  // Index mapping: a points-paid index of 1 becomes true, and 0 becomes false. A PYR index of 5
  // becomes code 6. The CmpPYR index is passed unchanged as the code. Any index outside its list
  // raises in Checked before the record is returned.
  in.Loans[0] = {Inputs.PV1Value,
                 Inputs.NumPmts1Value,
                 Inputs.Rate1Value,
                 Inputs.Points1Value,
                 Checked(Inputs.PointsPaidMthdSimple1Xfer, PointsPaidList.size()) == 1,
                 static_cast<quint8>(Checked(Inputs.PYR1Xfer, PYRList.size()) + 1),
                 static_cast<quint8>(Checked(Inputs.CmpPYR1Xfer, CmpPYRList.size()))};
  in.Loans[1] = {Inputs.PV2Value,
                 Inputs.NumPmts2Value,
                 Inputs.Rate2Value,
                 Inputs.Points2Value,
                 Checked(Inputs.PointsPaidMthdSimple2Xfer, PointsPaidList.size()) == 1,
                 static_cast<quint8>(Checked(Inputs.PYR2Xfer, PYRList.size()) + 1),
                 static_cast<quint8>(Checked(Inputs.CmpPYR2Xfer, CmpPYRList.size()))};
  in.SoldAfter = Inputs.SoldAfterValue;
  in.LoanDate = AssumedStartDate();
  return in;
}

void TbufLoanCompare::Calculate() {
  // Results and Conclusion are assigned only after the equation returns, so an error thrown during
  // Calculate leaves both as they were after the previous run.
  equation_.Calculate(EquationInputs());
  Results = equation_.Results;
  Inputs.Conclusion = equation_.Conclusion;
}

std::vector<TSummaryLine> TbufLoanCompare::SummaryLines() const {
  const TadvPointsTransferClass &r = Inputs;
  const QString pct = QStringLiteral("%");
  // Each entry pairs a format with its arguments. First comes the heading row with both loan
  // names, then one row per input with loan 1 and loan 2 columns. The percent sign is passed as
  // its own argument after each rate, and the sale year row has a single value.
  std::vector<TSummaryLine> lines{
      {QStringLiteral("%49s %20s \r\n\r\n"), {}, {r.Prompts[kLcPromptLoan1], r.Prompts[kLcPromptLoan2]}},
      {QStringLiteral("%-32s %16.2m %20.2m \r\n"), {}, {Label(r.Prompts[kLcPromptAmount]), r.PV1Value, r.PV2Value}},
      {QStringLiteral("%-32s %16d %20d \r\n"), {}, {Label(r.Prompts[kLcPromptTerm]), r.NumPmts1Value, r.NumPmts2Value}},
      {QStringLiteral("%-32s %15.3f%1s %19.3f%1s \r\n"), {},
       {Label(r.Prompts[kLcPromptRate]), r.Rate1Value, pct, r.Rate2Value, pct}},
      {QStringLiteral("%-32s %16s%21s\r\n"), {}, {Label(r.PaymentPeriodCaption), r.PYR1Xfer.Text, r.PYR2Xfer.Text}},
      {QStringLiteral("%-28s %20s%21s\r\n"), {}, {Label(r.CompoundingCaption), r.CmpPYR1Xfer.Text, r.CmpPYR2Xfer.Text}},
      {QStringLiteral("%-32s %16.3f %20.3f \r\n"), {}, {Label(r.Prompts[kLcPromptPoints]), r.Points1Value, r.Points2Value}},
      {QStringLiteral("%-28s %20s%21s\r\n\r\n"), {},
       {Label(r.Prompts[kLcPromptPointsPaid]), r.PointsPaidMthdSimple1Xfer.Text, r.PointsPaidMthdSimple2Xfer.Text}},
      {QStringLiteral("%-32s %12d\r\n\r\n"), {}, {Label(r.Prompts[kLcPromptSoldAfter]), r.SoldAfterValue}},
  };
  // The conclusion follows the input rows as paragraph lines.
  AppendParagraphLines(lines, r.Conclusion);
  return lines;
}

void TbufLoanCompare::PrintComparisonPage(PagePrinter &printer) const {
  SetPageFont(printer, 4.25);

  const TadvPointsTransferClass &r = Inputs;
  // The loan headings below are right-aligned at 5.5 and 7.5, the same positions the row values
  // use, so each value sits under its own loan's heading.
  printer.SetYPos(1.5);
  printer.SetBold(true);
  printer.PrintCenter(Title(), 4.25);
  printer.SetBold(false);
  printer.NewLine();
  printer.NewLine();
  printer.PrintRight(r.Prompts[kLcPromptLoan1], 5.5);
  printer.PrintRight(r.Prompts[kLcPromptLoan2], 7.5);
  printer.NewLine();
  printer.NewLine();
  // The second column is skipped when v2 is empty. The sale year row relies on this, since it
  // passes an empty QString for a second value it does not have.
  auto row = [&printer](const QString &label, const QString &v1, const QString &v2) {
    printer.PrintLeft(label, 0.5);
    printer.PrintRight(v1, 5.5);
    if (!v2.isEmpty())
      printer.PrintRight(v2, 7.5);
    printer.NewLine();
  };
  auto money = [](long double v) { return Format(QStringLiteral("%m"), {v}); };
  auto count = [](qint64 v) { return Format(QStringLiteral("%d"), {v}); };
  auto rate = [](float v) { return Format(QStringLiteral("%n%s"), {v, QStringLiteral("%")}); };
  row(Label(r.Prompts[kLcPromptAmount]), money(r.PV1Value), money(r.PV2Value));
  row(Label(r.Prompts[kLcPromptTerm]), count(r.NumPmts1Value), count(r.NumPmts2Value));
  row(Label(r.Prompts[kLcPromptRate]), rate(r.Rate1Value), rate(r.Rate2Value));
  row(Label(r.PaymentPeriodCaption), r.PYR1Xfer.Text, r.PYR2Xfer.Text);
  row(Label(r.CompoundingCaption), r.CmpPYR1Xfer.Text, r.CmpPYR2Xfer.Text);
  row(Label(r.Prompts[kLcPromptPoints]), money(r.Points1Value), money(r.Points2Value));
  row(Label(r.Prompts[kLcPromptPointsPaid]), r.PointsPaidMthdSimple1Xfer.Text,
      r.PointsPaidMthdSimple2Xfer.Text);
  row(Label(r.Prompts[kLcPromptSoldAfter]), count(r.SoldAfterValue), QString());
  printer.NewLine();
  printer.NewLine();
  PrintParagraphs(printer, r.Conclusion);
}

void TbufLoanCompare::LoadLastInputs(const QString &section) {
  // Each read passes the current value as its fallback, so a missing key keeps what Inputs already
  // held. The result is assigned to Inputs once, at the end.
  TadvPointsTransferClass read = Inputs;
  read.PV1Value = static_cast<double>(ReadStoredFloat(section, kPV1, read.PV1Value));
  read.PV2Value = static_cast<double>(ReadStoredFloat(section, kPV2, read.PV2Value));
  read.NumPmts1Value = ReadStoredCount(section, kNumPmts1, read.NumPmts1Value);
  read.NumPmts2Value = ReadStoredCount(section, kNumPmts2, read.NumPmts2Value);
  read.Rate1Value = ReadStoredSingle(section, kRate1, read.Rate1Value);
  read.Rate2Value = ReadStoredSingle(section, kRate2, read.Rate2Value);
  read.Points1Value = ReadStoredSingle(section, kPoints1, read.Points1Value);
  read.Points2Value = ReadStoredSingle(section, kPoints2, read.Points2Value);
  // Each index read is bounded by the size of its own list.
  const int paid = static_cast<int>(PointsPaidList.size());
  read.PointsPaidMthdSimple1Xfer.Index =
      ReadStoredIndex(section, kPointsPaid1, read.PointsPaidMthdSimple1Xfer.Index, paid);
  read.PointsPaidMthdSimple2Xfer.Index =
      ReadStoredIndex(section, kPointsPaid2, read.PointsPaidMthdSimple2Xfer.Index, paid);
  const int pyr = static_cast<int>(PYRList.size());
  const int cmp = static_cast<int>(CmpPYRList.size());
  read.PYR1Xfer.Index = ReadStoredIndex(section, kPYR1, read.PYR1Xfer.Index, pyr);
  read.PYR2Xfer.Index = ReadStoredIndex(section, kPYR2, read.PYR2Xfer.Index, pyr);
  read.CmpPYR1Xfer.Index = ReadStoredIndex(section, kCmpPYR1, read.CmpPYR1Xfer.Index, cmp);
  read.CmpPYR2Xfer.Index = ReadStoredIndex(section, kCmpPYR2, read.CmpPYR2Xfer.Index, cmp);
  read.SoldAfterValue = ReadStoredCount(section, kSoldAfter, read.SoldAfterValue);
  Inputs = read;
}

// Uses the same keys LoadLastInputs reads, so saved inputs come back unchanged on the next load.
void TbufLoanCompare::SaveLastInputs(const QString &section) const {
  WriteFloat(section, kPV1, Inputs.PV1Value);
  WriteFloat(section, kPV2, Inputs.PV2Value);
  WriteInteger(section, kNumPmts1, Inputs.NumPmts1Value);
  WriteInteger(section, kNumPmts2, Inputs.NumPmts2Value);
  WriteFloat(section, kRate1, Inputs.Rate1Value);
  WriteFloat(section, kRate2, Inputs.Rate2Value);
  WriteFloat(section, kPoints1, Inputs.Points1Value);
  WriteFloat(section, kPoints2, Inputs.Points2Value);
  WriteInteger(section, kPointsPaid1, Inputs.PointsPaidMthdSimple1Xfer.Index);
  WriteInteger(section, kPointsPaid2, Inputs.PointsPaidMthdSimple2Xfer.Index);
  WriteInteger(section, kPYR1, Inputs.PYR1Xfer.Index);
  WriteInteger(section, kPYR2, Inputs.PYR2Xfer.Index);
  WriteInteger(section, kCmpPYR1, Inputs.CmpPYR1Xfer.Index);
  WriteInteger(section, kCmpPYR2, Inputs.CmpPYR2Xfer.Index);
  WriteInteger(section, kSoldAfter, Inputs.SoldAfterValue);
}

void TbufLoanCompare::LoadDefaultOptions(const QString &section) {
  // Each option falls back to its current value, and each index is bounded by its own list size,
  // as in LoadLastInputs.
  Options.DefaultRate = ReadOptionRate(section, kOptRate, Options.DefaultRate);
  Options.DefaultPYR.Index =
      ReadOptionIndex(section, kOptPYR, Options.DefaultPYR.Index, static_cast<int>(PYRList.size()));
  Options.DefaultCmpPYR.Index =
      ReadOptionIndex(section, kOptCmpPYR, Options.DefaultCmpPYR.Index, static_cast<int>(CmpPYRList.size()));
  Options.DefaultPoints = ReadOptionRate(section, kOptPoints, Options.DefaultPoints);
  Options.DefaultPointsPd.Index = ReadOptionIndex(section, kOptPointsPd, Options.DefaultPointsPd.Index,
                                                  static_cast<int>(PointsPaidList.size()));
}

void TbufLoanCompare::SaveDefaultOptions(const QString &section) const {
  WriteFloat(section, kOptRate, Options.DefaultRate);
  WriteInteger(section, kOptPYR, Options.DefaultPYR.Index);
  WriteInteger(section, kOptCmpPYR, Options.DefaultCmpPYR.Index);
  WriteFloat(section, kOptPoints, Options.DefaultPoints);
  WriteInteger(section, kOptPointsPd, Options.DefaultPointsPd.Index);
}

bool TbufLoanCompare::SaveToFile(const QString &fileName) {
  // When writing throws, SaveKeepingError returns false and keeps the reason in LastFileError.
  return SaveKeepingError(LastFileError, [&] { fileReadWrite_.WriteLoanComparison(fileName, Inputs); });
}

void TbufLoanCompare::LoadFromFile(const QString &fileName) {
  TadvPointsTransferClass read = Inputs;
  // A current-format file has its six indices checked against their lists before anything is
  // copied, so error 124 leaves Inputs untouched.
  if (fileReadWrite_.ReadLoanComparison(fileName, read)) {
    if (!InList(read.PointsPaidMthdSimple1Xfer, PointsPaidList) ||
        !InList(read.PointsPaidMthdSimple2Xfer, PointsPaidList) || !InList(read.PYR1Xfer, PYRList) ||
        !InList(read.PYR2Xfer, PYRList) || !InList(read.CmpPYR1Xfer, CmpPYRList) ||
        !InList(read.CmpPYR2Xfer, CmpPYRList))
      RaiseAdvisorError(124);
    CopyTransferRec(read, Inputs);
    return;
  }
  // Otherwise the file is read as the older binary record. ReadOlderFile raises 124 before it
  // changes read, so Inputs again changes only when every check passes.
  ReadOlderFile(ReadOlderFileBytes(fileName, kOlderRecordSize), read);
  CopyTransferRec(read, Inputs);
}

void TbufLoanCompare::ReadOlderFile(const QByteArray &bytes, TadvPointsTransferClass &rec) const {
  // Header: a short string of the kind name (length byte and 16
  // characters), the major and minor version; then the packed record.
  const uchar *r = OlderFileRecord(bytes, kOlderRecordSize, "pnt");
  // Each reader decodes a little-endian value at a fixed byte offset from r.
  auto f64 = [r](int at) { return qFromLittleEndian<double>(r + at); };
  auto f32 = [r](int at) { return qFromLittleEndian<float>(r + at); };
  auto i16 = [r](int at) { return qFromLittleEndian<qint16>(r + at); };
  auto i32 = [r](int at) { return qFromLittleEndian<qint32>(r + at); };
  // This applies the same bounds rule as Checked, but raises advisor error 124 instead of
  // kCalcValueRange.
  auto index = [&](int at, qsizetype count) {
    const qint32 value = i32(at);
    if (value < 0 || value >= count)
      RaiseAdvisorError(124);
    return value;
  };
  // The record is filled in a working copy so that a raise partway through leaves rec as the
  // caller passed it.
  TadvPointsTransferClass read = rec;
  read.PV1Value = f64(3076);
  read.PV2Value = f64(3084);
  read.NumPmts1Value = i16(3092);
  read.NumPmts2Value = i16(3094);
  read.Rate1Value = f32(3096);
  read.Rate2Value = f32(3100);
  read.Points1Value = f32(3104);
  read.Points2Value = f32(3108);
  read.PointsPaidMthdSimple1Xfer.Index = index(3112, PointsPaidList.size());
  read.PointsPaidMthdSimple2Xfer.Index = index(3376, PointsPaidList.size());
  read.SoldAfterValue = i16(3640);
  read.PYR1Xfer.Index = index(3898, PYRList.size());
  read.CmpPYR1Xfer.Index = index(4418, CmpPYRList.size());
  read.PYR2Xfer.Index = index(4682, PYRList.size());
  read.CmpPYR2Xfer.Index = index(4946, CmpPYRList.size());
  // NaN or infinite amounts, rates and points are rejected here, so they never reach the equation.
  for (double v : {read.PV1Value, read.PV2Value})
    if (!std::isfinite(v))
      RaiseAdvisorError(124);
  for (float v : {read.Rate1Value, read.Rate2Value, read.Points1Value, read.Points2Value})
    if (!std::isfinite(v))
      RaiseAdvisorError(124);
  // rec receives the values only after every index and number has passed its check.
  rec = read;
}

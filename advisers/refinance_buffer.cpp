/*
 * Holds and processes the refinance adviser's data in TbufRefinance: one input record covering
 * general terms, the current loan, the proposed loan and the narrative, plus one options record of
 * defaults. Construction fills the choice lists before InitInputs and InitOptions attach them to
 * each choice record. Values arrive from the window, stored settings, local or global defaults,
 * another refinance buffer, a current-format file or the older fixed-layout binary file. They
 * leave as settings, a file, summary lines and a printed page. Calculate checks every choice
 * index, converts the indexes to the engine's codes and keeps the narrative the analysis produces.
 */
#include "advisers/refinance_buffer.h"

#include "advisers/adviser_buffer_parts.h"

#include "engine/advisor_equations.h"
#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/files/cp1252_codec.h"
#include "frame/settings/app_info.h"
#include "resources/string_table.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// Setting keys for the last-entered inputs under the window's section; LoadLastInputs and
// SaveLastInputs must use the same key for each field.
const QString kAsset = QStringLiteral("lAssetText");
const QString kDeduct = QStringLiteral("lDeductText");
const QString kPointsAre = QStringLiteral("lPntsAreText");
const QString kSoldAfter = QStringLiteral("lSldAfterText");
const QString kTaxBracket = QStringLiteral("lProTaxBracketText");
const QString kDiscRate = QStringLiteral("lDiscRateText");
const QString kInvest = QStringLiteral("lInvestDifferenceText");
const QString kCurrentLender = QStringLiteral("lCurrentLenderText");
const QString kBalance = QStringLiteral("lCurrentLoanBalanceText");
const QString kPmtsRem = QStringLiteral("lPmtsRemText");
const QString kCurrentRate = QStringLiteral("lCurrentRateText");
const QString kCurrentPYR = QStringLiteral("lCurrentPYRText");
const QString kPossibleLender = QStringLiteral("lPossibleLenderText");
const QString kNewPV = QStringLiteral("lNewPVText");
const QString kNumPmts = QStringLiteral("lNumPmtsText");
const QString kPossibleRate = QStringLiteral("lPossibleRateText");
const QString kPossiblePYR = QStringLiteral("lPossiblePYRText");
const QString kPoints = QStringLiteral("lPointsText");
const QString kMisc = QStringLiteral("lMiscText");
const QString kPenalty = QStringLiteral("lPenaltyText");
// Setting keys for the option defaults, read by LoadDefaultOptions and written by
// SaveDefaultOptions.
const QString kOptDeduct = QStringLiteral("DefaultlDefaultDeductText");
const QString kOptDiscRate = QStringLiteral("DefaultlDefaultDiscRateText");
const QString kOptAnnualRate = QStringLiteral("DefaultlDefaultAnnualRateText");
const QString kOptCurrentPYR = QStringLiteral("DefaultlDefaultCurrentPYRText");
const QString kOptPoints = QStringLiteral("DefaultlDefaultPointsText");
const QString kOptPointsAre = QStringLiteral("DefaultlDefaultPntsAreText");
const QString kOptInvest = QStringLiteral("DefaultlDefaultInvestDifferenceText");

// The older binary file's record after its header.
constexpr int kOlderRecordSize = 8643;
// Width that every asset and lender name is cut to when it enters Inputs.
constexpr int kNameWidth = TAdvRefinTransferClass::TextWidth;

// Short alias for PromptLabel, used by the many summary and print rows.
QString Label(const QString &prompt) { return PromptLabel(prompt); }

} // namespace

// The lists are filled first because InitInputs and InitOptions place them into the choice
// records. The print hook makes ReportPrinter draw the page through PrintRefinancePage.
TbufRefinance::TbufRefinance() {
  DeductList = ListOf(DeductibleStrs);
  PointsAreList = ListOf(FirstAmortizedStrs);
  InvestList = ListOf(NoYesStrs);
  PYRList = ListOf(PaymentFreqStrs);
  InitInputs();
  InitOptions();
  ReportPrinter().OnPrint = [this](PagePrinter &printer) { PrintRefinancePage(printer); };
}

void TbufRefinance::InitInputs() {
  TAdvRefinTransferClass rec;
  const Sid general[] = {Sid::SRfG0, Sid::SRfG1, Sid::SRfG2, Sid::SRfG3, Sid::SRfG4, Sid::SRfG5,
                         Sid::SRfG6, Sid::SRfG7, Sid::SRfG8, Sid::SRfG9, Sid::SRfG10};
  // The loop is bounded by the record's array size, which must not exceed the eleven string ids
  // listed; the two loops below follow the same rule.
  for (size_t i = 0; i < rec.GeneralPrompts.size(); ++i)
    rec.GeneralPrompts[i] = LoadStr(general[i]);
  const Sid current[] = {Sid::SRfC0, Sid::SRfC1, Sid::SRfC2, Sid::SRfC3, Sid::SRfC4, Sid::SRfC5, Sid::SRfC6};
  for (size_t i = 0; i < rec.CurrentPrompts.size(); ++i)
    rec.CurrentPrompts[i] = LoadStr(current[i]);
  const Sid possible[] = {Sid::SRfN0, Sid::SRfN1, Sid::SRfN2, Sid::SRfN3, Sid::SRfN4,
                          Sid::SRfN5, Sid::SRfN6, Sid::SRfN7, Sid::SRfN8, Sid::SRfN9};
  for (size_t i = 0; i < rec.ProposedPrompts.size(); ++i)
    rec.ProposedPrompts[i] = LoadStr(possible[i]);
  // "P&oints?:" with its access key moved before the fifth character.
  QString points = PromptLabel(LoadStr(Sid::SRfPromptPoints));
  // qMin keeps the insert position inside the text: a prompt shorter than four characters gets the
  // '&' at its end.
  points.insert(qMin<qsizetype>(4, points.size()), QLatin1Char('&'));
  // Element 7 replaces the prompt loaded from SRfN7 in the loop above.
  rec.ProposedPrompts[7] = points;
  // Each choice starts at index 0 with empty text and its list; both payment frequencies start at
  // index 5.
  rec.DeductXfer = {0, {}, DeductList};
  rec.PointsAreXfer = {0, {}, PointsAreList};
  rec.InvestDifferenceXfer = {0, {}, InvestList};
  rec.CurrentPYRXfer = {5, {}, PYRList};
  rec.PossiblePYRXfer = {5, {}, PYRList};
  Inputs = rec;
}

void TbufRefinance::InitOptions() {
  TAdvRefinOptionsTransferClass o;
  // At start-up, the last entered calculation and the publisher's values are on; defaults, local
  // and global are off.
  o.LastEnteredCalculation = true;
  o.Publishers = true;
  o.Defaults = o.Local = o.Global = false;
  // Captions follow the order of the default controls, and several reuse general or current-loan
  // prompt strings.
  o.Captions = {LoadStr(Sid::SRfC6), LoadStr(Sid::SRfC5),  LoadStr(Sid::SRfPromptPoints),
                LoadStr(Sid::SRfG5), LoadStr(Sid::SRfG6),  LoadStr(Sid::SRfG9),
                LoadStr(Sid::SRfOptInvest)};
  o.DefaultCurrentPYR = {5, {}, PYRList};
  o.DefaultDeduct = {0, {}, DeductList};
  o.DefaultPointsAre = {0, {}, PointsAreList};
  o.DefaultInvestDifference = {0, {}, InvestList};
  Options = o;
}

// Copies numbers and choice indexes only; the callers handle names, choice texts, prompts and the
// narrative as each needs.
void TbufRefinance::CopyTransferRec(const TAdvRefinTransferClass &s, TAdvRefinTransferClass &d) {
  d.SoldAfterValue = s.SoldAfterValue;
  d.ProTaxBracketValue = s.ProTaxBracketValue;
  d.DiscountRateValue = s.DiscountRateValue;
  d.CurrentloanbalanceValue = s.CurrentloanbalanceValue;
  d.PmtsRemainingValue = s.PmtsRemainingValue;
  d.CurrentRateValue = s.CurrentRateValue;
  d.NewPVValue = s.NewPVValue;
  d.NumPmtsValue = s.NumPmtsValue;
  d.PossibleRateValue = s.PossibleRateValue;
  d.PointsValue = s.PointsValue;
  d.MiscValue = s.MiscValue;
  d.PenaltyValue = s.PenaltyValue;
  d.DeductXfer.Index = s.DeductXfer.Index;
  d.PointsAreXfer.Index = s.PointsAreXfer.Index;
  d.InvestDifferenceXfer.Index = s.InvestDifferenceXfer.Index;
  d.CurrentPYRXfer.Index = s.CurrentPYRXfer.Index;
  d.PossiblePYRXfer.Index = s.PossiblePYRXfer.Index;
}

// Names are cut to kNameWidth on the way in, and the choice texts come from the window's record
// along with the indexes.
void TbufRefinance::SetInputs(const TAdvRefinTransferClass &rec) {
  CopyTransferRec(rec, Inputs);
  Inputs.AssetValue = rec.AssetValue.left(kNameWidth);
  Inputs.CurrentLenderValue = rec.CurrentLenderValue.left(kNameWidth);
  Inputs.PossibleLenderValue = rec.PossibleLenderValue.left(kNameWidth);
  Inputs.DeductXfer.Text = rec.DeductXfer.Text;
  Inputs.PointsAreXfer.Text = rec.PointsAreXfer.Text;
  Inputs.InvestDifferenceXfer.Text = rec.InvestDifferenceXfer.Text;
  Inputs.CurrentPYRXfer.Text = rec.CurrentPYRXfer.Text;
  Inputs.PossiblePYRXfer.Text = rec.PossiblePYRXfer.Text;
}

// Hands out values, names and the narrative but leaves the caller's prompts and choice texts
// untouched.
void TbufRefinance::GetInputs(TAdvRefinTransferClass &rec) const {
  CopyTransferRec(Inputs, rec);
  rec.AssetValue = Inputs.AssetValue;
  rec.CurrentLenderValue = Inputs.CurrentLenderValue;
  rec.PossibleLenderValue = Inputs.PossibleLenderValue;
  rec.Narrative = Inputs.Narrative;
}

// Local defaults overwrite only points, the points choice, the current frequency, the discount and
// current rates, deductibility and invest-difference; loan amounts and terms stay.
void TbufRefinance::ApplyLocalDefaults() {
  Inputs.PointsValue = Options.DefaultPoints;
  Inputs.PointsAreXfer.Index = Options.DefaultPointsAre.Index;
  Inputs.CurrentPYRXfer.Index = Options.DefaultCurrentPYR.Index;
  Inputs.DiscountRateValue = Options.DefaultDiscRate;
  Inputs.CurrentRateValue = Options.DefaultAnnualRate;
  Inputs.DeductXfer.Index = Options.DefaultDeduct.Index;
  Inputs.InvestDifferenceXfer.Index = Options.DefaultInvestDifference.Index;
}

void TbufRefinance::ApplyGlobalDefaults() {
  // Without AppInfo, the inputs are left as they are.
  if (!AppInfo)
    return;
  Inputs.PointsValue = AppInfo->Points();
  // The program-wide points choice has three entries ("First", "Amortize",
  // "Last") where this list has two: "First" is paid with the first
  // payment, the other two are spread over the loan.
  Inputs.PointsAreXfer.Index = AppInfo->AmortPointsAre() == 0 ? 0 : 1;
  Inputs.CurrentPYRXfer.Index = AppInfo->PYR();
  Inputs.DiscountRateValue = AppInfo->DiscRate();
  Inputs.CurrentRateValue = AppInfo->Rate();
  // A program-wide deductibility index outside DeductList falls back to 0.
  Inputs.DeductXfer.Index = AppInfo->Deduct() < DeductList.size() ? AppInfo->Deduct() : 0;
}

// Copies only from another refinance buffer, and then only numbers and indexes; any other buffer
// kind leaves Inputs unchanged.
void TbufRefinance::StartFrom(const TQuickCalcBuffer &source) {
  if (const auto *other = dynamic_cast<const TbufRefinance *>(&source))
    CopyTransferRec(other->Inputs, Inputs);
}

void TbufRefinance::Calculate() {
  const TAdvRefinTransferClass &r = Inputs;
  // Any choice index outside its list stops the calculation with kCalcValueRange before the engine
  // receives anything.
  if (!InList(r.DeductXfer, DeductList) || !InList(r.PointsAreXfer, PointsAreList) ||
      !InList(r.InvestDifferenceXfer, InvestList) || !InList(r.CurrentPYRXfer, PYRList) ||
      !InList(r.PossiblePYRXfer, PYRList))
    RaiseCalcError(kCalcValueRange);
  TRefinanceInputs in;
  in.AssetName = r.AssetValue;
  in.Deduct = static_cast<quint8>(r.DeductXfer.Index);
  // The engine gets the points choice offset by two, so list index 0 becomes 2 and index 1 becomes
  // 3.
  in.PointsAre = static_cast<quint8>(r.PointsAreXfer.Index + 2);
  in.SoldAfter = r.SoldAfterValue;
  in.TaxBracket = r.ProTaxBracketValue;
  in.DiscountRate = r.DiscountRateValue;
  in.PossibleLender = r.PossibleLenderValue;
  in.NewLoanAmount = r.NewPVValue;
  in.NewNumPmts = r.NumPmtsValue;
  in.NewRate = r.PossibleRateValue;
  // Frequencies go to the engine one higher than the list index; for example, the default index 5
  // becomes 6.
  in.NewPYR = static_cast<quint8>(r.PossiblePYRXfer.Index + 1);
  in.Points = r.PointsValue;
  in.MiscCosts = r.MiscValue;
  in.Penalty = r.PenaltyValue;
  in.CurrentLender = r.CurrentLenderValue;
  in.CurrentBalance = r.CurrentloanbalanceValue;
  in.PmtsRemaining = r.PmtsRemainingValue;
  in.CurrentRate = r.CurrentRateValue;
  in.CurrentPYR = static_cast<quint8>(r.CurrentPYRXfer.Index + 1);
  in.InvestDifference = static_cast<quint8>(r.InvestDifferenceXfer.Index);
  // The narrative the analysis leaves is copied into Inputs, where GetInputs, SummaryLines and the
  // printed page pick it up.
  Analysis.SetInputs(in);
  Inputs.Narrative = Analysis.Narrative;
}

// Builds the text summary as format-and-argument entries: three headings with no arguments, each
// followed by a blank line, then one row per field. Prompts are picked by fixed index, for example
// GeneralPrompts[4] for the asset, so the prompt arrays must keep the order InitInputs loads.
std::vector<TSummaryLine> TbufRefinance::SummaryLines() const {
  const TAdvRefinTransferClass &r = Inputs;
  const QString pct = QStringLiteral("%");
  const QString gap = QStringLiteral("\r\n\r\n");
  std::vector<TSummaryLine> lines{
      {LoadStr(Sid::SRfHeadGeneral) + gap, {}, {}},
      {QStringLiteral("%-31s %30s\r\n"), {}, {Label(r.GeneralPrompts[4]), r.AssetValue}},
      {QStringLiteral("%-45s %16s\r\n"), {}, {Label(Label(r.GeneralPrompts[5])), r.DeductXfer.Text}},
      {QStringLiteral("%-45s %16s\r\n"), {}, {Label(r.GeneralPrompts[6]), r.PointsAreXfer.Text}},
      {QStringLiteral("%-45s %16d\r\n"), {}, {Label(r.GeneralPrompts[7]), r.SoldAfterValue}},
      {QStringLiteral("%-45s %16.2f\r\n"), {}, {Label(r.GeneralPrompts[8]), r.ProTaxBracketValue}},
      {QStringLiteral("%-45s %15.4f%1s\r\n\r\n"), {}, {Label(r.GeneralPrompts[9]), r.DiscountRateValue, pct}},
      {LoadStr(Sid::SRfHeadCurrent) + gap, {}, {}},
      {QStringLiteral("%-31s %30s\r\n"), {}, {Label(r.CurrentPrompts[2]), r.CurrentLenderValue}},
      {QStringLiteral("%-45s %16.2m\r\n"), {}, {Label(r.CurrentPrompts[3]), r.CurrentloanbalanceValue}},
      {QStringLiteral("%-45s %16d\r\n"), {}, {Label(r.CurrentPrompts[4]), r.PmtsRemainingValue}},
      {QStringLiteral("%-45s %15.4f%1s\r\n"), {}, {Label(r.CurrentPrompts[5]), r.CurrentRateValue, pct}},
      {QStringLiteral("%-45s %16s\r\n\r\n"), {}, {Label(r.CurrentPrompts[6]), r.CurrentPYRXfer.Text}},
      {LoadStr(Sid::SRfHeadPossible) + gap, {}, {}},
      {QStringLiteral("%-31s %30s\r\n"), {}, {Label(r.ProposedPrompts[2]), r.PossibleLenderValue}},
      {QStringLiteral("%-45s %16.2m\r\n"), {}, {Label(r.ProposedPrompts[3]), r.NewPVValue}},
      {QStringLiteral("%-45s %16d\r\n"), {}, {Label(r.ProposedPrompts[4]), r.NumPmtsValue}},
      {QStringLiteral("%-45s %15.4f%1s\r\n"), {}, {Label(r.ProposedPrompts[5]), r.PossibleRateValue, pct}},
      {QStringLiteral("%-45s %16s\r\n"), {}, {Label(r.ProposedPrompts[6]), r.PossiblePYRXfer.Text}},
      {QStringLiteral("%-45s %15.4f%1s\r\n"), {}, {Label(r.ProposedPrompts[7]), r.PointsValue, pct}},
      {QStringLiteral("%-45s %16.2m\r\n"), {}, {Label(r.ProposedPrompts[8]), r.MiscValue}},
      {QStringLiteral("%-45s %16.2m\r\n\r\n"), {}, {Label(r.ProposedPrompts[9]), r.PenaltyValue}},
  };
  // The narrative paragraphs follow the fixed rows.
  AppendParagraphLines(lines, r.Narrative);
  return lines;
}

// Prints the same fields as SummaryLines on one page. The bold title is centred at 4.25, headings
// sit at the 1.65 left position, and each row is formatted and centred at 4.25, followed by the
// narrative paragraphs.
void TbufRefinance::PrintRefinancePage(PagePrinter &printer) const {
  SetPageFont(printer, 4.25);

  const TAdvRefinTransferClass &r = Inputs;
  const QString pct = QStringLiteral("%");
  printer.SetYPos(1.5);
  printer.SetBold(true);
  printer.PrintCenter(Title(), 4.25);
  printer.SetBold(false);
  printer.NewLine();
  printer.NewLine();
  // A heading ends with two new lines, while a row ends with one.
  auto heading = [&printer](Sid id) {
    printer.PrintLeft(LoadStr(id), 1.65);
    printer.NewLine();
    printer.NewLine();
  };
  auto row = [&printer](const QString &format, std::initializer_list<FormatArg> args) {
    printer.PrintCenter(Format(format, args), 4.25);
    printer.NewLine();
  };
  const QString text = QStringLiteral("%-45s %16s");
  heading(Sid::SRfHeadGeneral);
  row(text, {Label(r.GeneralPrompts[4]), r.AssetValue});
  row(text, {Label(Label(r.GeneralPrompts[5])), r.DeductXfer.Text});
  row(text, {Label(r.GeneralPrompts[6]), r.PointsAreXfer.Text});
  row(QStringLiteral("%-45s %16d"), {Label(r.GeneralPrompts[7]), r.SoldAfterValue});
  row(QStringLiteral("%-45s %16.2f"), {Label(r.GeneralPrompts[8]), r.ProTaxBracketValue});
  row(QStringLiteral("%-45s %15.2f%1s"), {Label(r.GeneralPrompts[9]), r.DiscountRateValue, pct});
  printer.NewLine();
  heading(Sid::SRfHeadCurrent);
  row(text, {Label(r.CurrentPrompts[2]), r.CurrentLenderValue});
  row(QStringLiteral("%-45s %16.2m"), {Label(r.CurrentPrompts[3]), r.CurrentloanbalanceValue});
  row(QStringLiteral("%-45s %16d"), {Label(r.CurrentPrompts[4]), r.PmtsRemainingValue});
  row(QStringLiteral("%-45s %15.4f%1s"), {Label(r.CurrentPrompts[5]), r.CurrentRateValue, pct});
  row(text, {Label(r.CurrentPrompts[6]), r.CurrentPYRXfer.Text});
  printer.NewLine();
  heading(Sid::SRfHeadPossible);
  row(text, {Label(r.ProposedPrompts[2]), r.PossibleLenderValue});
  row(QStringLiteral("%-45s %16.2m"), {Label(r.ProposedPrompts[3]), r.NewPVValue});
  row(QStringLiteral("%-45s %16d"), {Label(r.ProposedPrompts[4]), r.NumPmtsValue});
  row(QStringLiteral("%-45s %15.4f%1s"), {Label(r.ProposedPrompts[5]), r.PossibleRateValue, pct});
  row(text, {Label(r.ProposedPrompts[6]), r.PossiblePYRXfer.Text});
  row(QStringLiteral("%-45s %15.2f%1s"), {Label(r.ProposedPrompts[7]), r.PointsValue, pct});
  row(QStringLiteral("%-45s %16.2m"), {Label(r.ProposedPrompts[8]), r.MiscValue});
  row(QStringLiteral("%-45s %16.2m"), {Label(r.ProposedPrompts[9]), r.PenaltyValue});
  printer.NewLine();
  PrintParagraphs(printer, r.Narrative);
}

// Reads into a copy and assigns Inputs only at the end. Each read falls back to the field's
// current value, index reads are limited to their list's size, and names are cut to kNameWidth.
void TbufRefinance::LoadLastInputs(const QString &section) {
  TAdvRefinTransferClass read = Inputs;
  read.AssetValue = ReadStoredText(section, kAsset, read.AssetValue).left(kNameWidth);
  read.DeductXfer.Index = ReadStoredIndex(section, kDeduct, read.DeductXfer.Index, static_cast<int>(DeductList.size()));
  read.PointsAreXfer.Index =
      ReadStoredIndex(section, kPointsAre, read.PointsAreXfer.Index, static_cast<int>(PointsAreList.size()));
  read.SoldAfterValue = ReadStoredCount(section, kSoldAfter, read.SoldAfterValue);
  read.ProTaxBracketValue = ReadStoredSingle(section, kTaxBracket, read.ProTaxBracketValue);
  read.DiscountRateValue = ReadStoredSingle(section, kDiscRate, read.DiscountRateValue);
  read.InvestDifferenceXfer.Index =
      ReadStoredIndex(section, kInvest, read.InvestDifferenceXfer.Index, static_cast<int>(InvestList.size()));
  read.CurrentLenderValue = ReadStoredText(section, kCurrentLender, read.CurrentLenderValue).left(kNameWidth);
  read.CurrentloanbalanceValue =
      static_cast<double>(ReadStoredFloat(section, kBalance, read.CurrentloanbalanceValue));
  read.PmtsRemainingValue = ReadStoredCount(section, kPmtsRem, read.PmtsRemainingValue);
  read.CurrentRateValue = ReadStoredSingle(section, kCurrentRate, read.CurrentRateValue);
  read.CurrentPYRXfer.Index =
      ReadStoredIndex(section, kCurrentPYR, read.CurrentPYRXfer.Index, static_cast<int>(PYRList.size()));
  read.PossibleLenderValue = ReadStoredText(section, kPossibleLender, read.PossibleLenderValue).left(kNameWidth);
  read.NewPVValue = ReadStoredFloat(section, kNewPV, read.NewPVValue);
  read.NumPmtsValue = ReadStoredCount(section, kNumPmts, read.NumPmtsValue);
  read.PossibleRateValue = ReadStoredSingle(section, kPossibleRate, read.PossibleRateValue);
  read.PossiblePYRXfer.Index =
      ReadStoredIndex(section, kPossiblePYR, read.PossiblePYRXfer.Index, static_cast<int>(PYRList.size()));
  read.PointsValue = ReadStoredSingle(section, kPoints, read.PointsValue);
  read.MiscValue = ReadStoredFloat(section, kMisc, read.MiscValue);
  read.PenaltyValue = ReadStoredFloat(section, kPenalty, read.PenaltyValue);
  Inputs = read;
}

// Writes the same keys LoadLastInputs reads; choices are stored as indexes only.
void TbufRefinance::SaveLastInputs(const QString &section) const {
  const TAdvRefinTransferClass &r = Inputs;
  WriteString(section, kAsset, r.AssetValue);
  WriteInteger(section, kDeduct, r.DeductXfer.Index);
  WriteInteger(section, kPointsAre, r.PointsAreXfer.Index);
  WriteInteger(section, kSoldAfter, r.SoldAfterValue);
  WriteFloat(section, kTaxBracket, r.ProTaxBracketValue);
  WriteFloat(section, kDiscRate, r.DiscountRateValue);
  WriteInteger(section, kInvest, r.InvestDifferenceXfer.Index);
  WriteString(section, kCurrentLender, r.CurrentLenderValue);
  WriteFloat(section, kBalance, r.CurrentloanbalanceValue);
  WriteInteger(section, kPmtsRem, r.PmtsRemainingValue);
  WriteFloat(section, kCurrentRate, r.CurrentRateValue);
  WriteInteger(section, kCurrentPYR, r.CurrentPYRXfer.Index);
  WriteString(section, kPossibleLender, r.PossibleLenderValue);
  WriteFloat(section, kNewPV, r.NewPVValue);
  WriteInteger(section, kNumPmts, r.NumPmtsValue);
  WriteFloat(section, kPossibleRate, r.PossibleRateValue);
  WriteInteger(section, kPossiblePYR, r.PossiblePYRXfer.Index);
  WriteFloat(section, kPoints, r.PointsValue);
  WriteFloat(section, kMisc, r.MiscValue);
  WriteFloat(section, kPenalty, r.PenaltyValue);
}

// Each default falls back to its current value, and index reads are bounded by their list's size.
void TbufRefinance::LoadDefaultOptions(const QString &section) {
  TAdvRefinOptionsTransferClass &o = Options;
  o.DefaultDeduct.Index = ReadOptionIndex(section, kOptDeduct, o.DefaultDeduct.Index, static_cast<int>(DeductList.size()));
  o.DefaultDiscRate = ReadOptionRate(section, kOptDiscRate, o.DefaultDiscRate);
  o.DefaultAnnualRate = ReadOptionRate(section, kOptAnnualRate, o.DefaultAnnualRate);
  o.DefaultCurrentPYR.Index =
      ReadOptionIndex(section, kOptCurrentPYR, o.DefaultCurrentPYR.Index, static_cast<int>(PYRList.size()));
  o.DefaultPoints = ReadOptionRate(section, kOptPoints, o.DefaultPoints);
  o.DefaultPointsAre.Index =
      ReadOptionIndex(section, kOptPointsAre, o.DefaultPointsAre.Index, static_cast<int>(PointsAreList.size()));
  o.DefaultInvestDifference.Index =
      ReadOptionIndex(section, kOptInvest, o.DefaultInvestDifference.Index, static_cast<int>(InvestList.size()));
}

void TbufRefinance::SaveDefaultOptions(const QString &section) const {
  const TAdvRefinOptionsTransferClass &o = Options;
  WriteInteger(section, kOptDeduct, o.DefaultDeduct.Index);
  WriteFloat(section, kOptDiscRate, o.DefaultDiscRate);
  WriteFloat(section, kOptAnnualRate, o.DefaultAnnualRate);
  WriteInteger(section, kOptCurrentPYR, o.DefaultCurrentPYR.Index);
  WriteFloat(section, kOptPoints, o.DefaultPoints);
  WriteInteger(section, kOptPointsAre, o.DefaultPointsAre.Index);
  WriteInteger(section, kOptInvest, o.DefaultInvestDifference.Index);
}

// LastFileError is handed to SaveKeepingError along with the write, and its bool result is
// returned unchanged.
bool TbufRefinance::SaveToFile(const QString &fileName) {
  return SaveKeepingError(LastFileError, [&] { fileReadWrite_.WriteRefinance(fileName, Inputs); });
}

void TbufRefinance::LoadFromFile(const QString &fileName) {
  // Reads into a copy of Inputs, so nothing in the buffer changes until the checks below have run.
  TAdvRefinTransferClass read = Inputs;
  // A false return from ReadRefinance sends the file to the older binary reader instead.
  if (fileReadWrite_.ReadRefinance(fileName, read)) {
    // Choice indexes from the current format are checked here; the older reader checks its own
    // while parsing.
    if (!InList(read.DeductXfer, DeductList) || !InList(read.PointsAreXfer, PointsAreList) ||
        !InList(read.InvestDifferenceXfer, InvestList) || !InList(read.CurrentPYRXfer, PYRList) ||
        !InList(read.PossiblePYRXfer, PYRList))
      RaiseAdvisorError(124);
  } else {
    ReadOlderFile(ReadOlderFileBytes(fileName, kOlderRecordSize), read);
  }
  // Only values, indexes and names reach Inputs, with names cut to kNameWidth; prompts, choice
  // texts and the narrative stay as they were.
  CopyTransferRec(read, Inputs);
  Inputs.AssetValue = read.AssetValue.left(kNameWidth);
  Inputs.CurrentLenderValue = read.CurrentLenderValue.left(kNameWidth);
  Inputs.PossibleLenderValue = read.PossibleLenderValue.left(kNameWidth);
}

// Reads the fixed-layout record with every field little-endian at a fixed byte offset. rec is
// replaced only at the end, after every field has passed its check.
void TbufRefinance::ReadOlderFile(const QByteArray &bytes, TAdvRefinTransferClass &rec) const {
  const uchar *r = OlderFileRecord(bytes, kOlderRecordSize, "ref");
  auto f64 = [r](int at) { return qFromLittleEndian<double>(r + at); };
  auto f32 = [r](int at) { return qFromLittleEndian<float>(r + at); };
  auto i16 = [r](int at) { return qFromLittleEndian<qint16>(r + at); };
  // Accepts 0 to count minus 1; with a two-entry list, a stored 2 or -1 calls
  // RaiseAdvisorError(124).
  auto index = [r](int at, qsizetype count) {
    const qint32 value = qFromLittleEndian<qint32>(r + at);
    if (value < 0 || value >= count)
      RaiseAdvisorError(124);
    return value;
  };
  // A short string: its length byte, at most 30 characters, windows-1252.
  auto name = [r](int at) {
    // The first byte holds the length and the characters follow it, so name(2816) decodes from
    // byte 2817 onward.
    const int length = r[at];
    if (length > kNameWidth)
      RaiseAdvisorError(124);
    return DecodeCp1252(QByteArrayView(reinterpret_cast<const char *>(r + at + 1), length));
  };
  TAdvRefinTransferClass read = rec;
  read.AssetValue = name(2816);
  read.DeductXfer.Index = index(2847, DeductList.size());
  read.PointsAreXfer.Index = index(3111, PointsAreList.size());
  read.SoldAfterValue = i16(3375);
  read.ProTaxBracketValue = f32(3377);
  read.DiscountRateValue = f32(3381);
  read.InvestDifferenceXfer.Index = index(3385, InvestList.size());
  read.CurrentLenderValue = name(5441);
  read.CurrentloanbalanceValue = f64(5472);
  read.PmtsRemainingValue = i16(5480);
  read.CurrentRateValue = f32(5482);
  read.CurrentPYRXfer.Index = index(5486, PYRList.size());
  read.PossibleLenderValue = name(8310);
  read.NewPVValue = f64(8341);
  read.NumPmtsValue = i16(8349);
  read.PossibleRateValue = f32(8351);
  read.PossiblePYRXfer.Index = index(8355, PYRList.size());
  read.PointsValue = f32(8619);
  read.MiscValue = f64(8623);
  read.PenaltyValue = f64(8631);
  // Any NaN or infinity among the floating fields rejects the file with error 124 before rec is
  // touched.
  for (long double v : {static_cast<long double>(read.CurrentloanbalanceValue), read.NewPVValue,
                        read.MiscValue, read.PenaltyValue,
                        static_cast<long double>(read.ProTaxBracketValue),
                        static_cast<long double>(read.DiscountRateValue),
                        static_cast<long double>(read.CurrentRateValue),
                        static_cast<long double>(read.PossibleRateValue),
                        static_cast<long double>(read.PointsValue)})
    if (!std::isfinite(v))
      RaiseAdvisorError(124);
  rec = read;
}

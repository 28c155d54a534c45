#include "calculators/loan_buffers.h"

#include "engine/code_tables.h"
#include "engine/loan_equations.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "resources/string_table.h"

namespace {

const QString kLastPV = QStringLiteral("lPVText");
const QString kLastNumPmts = QStringLiteral("lNumPmtsText");
const QString kLastRate = QStringLiteral("lRateText");
const QString kLastPmt = QStringLiteral("PeriodicPayment");
const QString kLastPYR = QStringLiteral("lPYRText");
const QString kLastCmpPYR = QStringLiteral("lCmpPYRText");
const QString kLastPmtMthd = QStringLiteral("lPmtMthdText");
const QString kLastAmortMthd = QStringLiteral("lAmortMthdText");

const QString kOptRate = QStringLiteral("DefaultlDefaultRateText");
const QString kOptPYR = QStringLiteral("DefaultlDefaultPYRText");
const QString kOptCmpPYR = QStringLiteral("DefaultlDefaultCmpPYRText");
const QString kOptPmtMthd = QStringLiteral("DefaultlDefaultPmtMthdText");
const QString kOptAmortMthd = QStringLiteral("DefaultlDefaultAmortMthdText");

constexpr qint32 kMonthlyPYR = 5;    // payment frequency code 6
constexpr qint32 kMonthlyCmpPYR = 6; // compounding frequency code 6

void Choose(TCalcChoice &choice, const QStringList &items, qint32 index) {
  choice.Items = items;
  choice.Index = index;
}

void CopyChoiceIndex(const TCalcChoice &source, TCalcChoice &dest) { dest.Index = source.Index; }

} // namespace

TbufLoan::TbufLoan() : equation_(std::make_unique<TequLoan>()) {
  FillStringList(PaymentFreqStrs, PYRList);
  FillStringList(CompoundingFreqStrs, CmpPYRList);
  FillStringList(ArrearsAdvanceStrs, PmtMthdList);
  FillStringList(AmortMethodStrs, AmortMthdList);
  InitInputs();
  InitOptions();
}

TbufLoan::~TbufLoan() = default;

void TbufLoan::InitInputs() {
  TcalcLoanTransferRec &r = Inputs;
  r.Captions[kLoanPromptPV] = LoadStr(Sid::SPromptAmountOfLoan);
  r.Captions[kLoanPromptNumPmts] = LoadStr(Sid::SPromptTotalPeriods);
  r.Captions[kLoanPromptRate] = LoadStr(Sid::SPromptAnnualRate);
  r.Captions[kLoanPromptPmt] = LoadStr(Sid::SPromptPeriodicPayment);
  r.Captions[kLoanPromptPYR] = LoadStr(Sid::SPromptPaymentPeriod);
  r.Captions[kLoanPromptCmpPYR] = LoadStr(Sid::SPromptCompoundingPeriod);
  r.Captions[kLoanPromptPmtMthd] = LoadStr(Sid::SPromptPaymentMethod);
  r.Captions[kLoanPromptAmortMthd] = LoadStr(Sid::SPromptAmortizingMethod);
  r.Captions[kLoanPromptInterest] = PromptLabel(LoadStr(Sid::SPromptInterestForTerm));
  r.Captions[kLoanPromptLoanDate] = LoadStr(Sid::SPromptAssumedLoanDate);
  r.PV = 0;
  r.NumPmts = 0;
  r.Rate = 0;
  r.Pmt = 0;
  Choose(r.PYR, PYRList, kMonthlyPYR);
  Choose(r.CmpPYR, CmpPYRList, kMonthlyCmpPYR);
  Choose(r.PmtMthd, PmtMthdList, 0);
  Choose(r.AmortMthd, AmortMthdList, AmortMethod::Normal);
  r.Interest = 0;
}

void TbufLoan::InitOptions() {
  TcalcLoanOptionsTransferRec &o = Options;
  o.Captions[kLoanOptionAmortMthd] = LoadStr(Sid::SPromptAmortizingMethod);
  o.Captions[kLoanOptionPmtMthd] = LoadStr(Sid::SPromptPaymentMethod);
  o.Captions[kLoanOptionCmpPYR] = LoadStr(Sid::SPromptCompoundingPeriod);
  o.Captions[kLoanOptionPYR] = LoadStr(Sid::SPromptPaymentPeriod);
  o.Captions[kLoanOptionRate] = LoadStr(Sid::SPromptAnnualRate);
  Choose(o.DefaultAmortMthd, AmortMthdList, AmortMethod::Normal);
  Choose(o.DefaultPmtMthd, PmtMthdList, 0);
  Choose(o.DefaultCmpPYR, CmpPYRList, kMonthlyCmpPYR);
  Choose(o.DefaultPYR, PYRList, kMonthlyPYR);
  o.DefaultRate = 0;
  static_cast<TCalcStartOptions &>(o) = TCalcStartOptions();
}

void TbufLoan::GetCaptions(TcalcLoanTransferRec &inputs, TcalcLoanOptionsTransferRec &options) const {
  inputs.Captions = Inputs.Captions;
  Choose(inputs.PYR, Inputs.PYR.Items, Inputs.PYR.Index);
  Choose(inputs.CmpPYR, Inputs.CmpPYR.Items, Inputs.CmpPYR.Index);
  Choose(inputs.PmtMthd, Inputs.PmtMthd.Items, Inputs.PmtMthd.Index);
  Choose(inputs.AmortMthd, Inputs.AmortMthd.Items, Inputs.AmortMthd.Index);
  options.Captions = Options.Captions;
  Choose(options.DefaultAmortMthd, Options.DefaultAmortMthd.Items, Options.DefaultAmortMthd.Index);
  Choose(options.DefaultPmtMthd, Options.DefaultPmtMthd.Items, Options.DefaultPmtMthd.Index);
  Choose(options.DefaultCmpPYR, Options.DefaultCmpPYR.Items, Options.DefaultCmpPYR.Index);
  Choose(options.DefaultPYR, Options.DefaultPYR.Items, Options.DefaultPYR.Index);
}

void TbufLoan::SetInputs(const TcalcLoanTransferRec &rec) {
  CopyTransferRec(rec, Inputs);
  Inputs.PYR.Text = rec.PYR.Text;
  Inputs.CmpPYR.Text = rec.CmpPYR.Text;
  Inputs.PmtMthd.Text = rec.PmtMthd.Text;
  Inputs.AmortMthd.Text = rec.AmortMthd.Text;
}

void TbufLoan::GetInputs(TcalcLoanTransferRec &rec) const { CopyTransferRec(Inputs, rec); }

void TbufLoan::CopyTransferRec(const TcalcLoanTransferRec &source, TcalcLoanTransferRec &dest) {
  dest.PV = source.PV;
  dest.NumPmts = source.NumPmts;
  dest.Rate = source.Rate;
  dest.Pmt = source.Pmt;
  CopyChoiceIndex(source.PYR, dest.PYR);
  CopyChoiceIndex(source.CmpPYR, dest.CmpPYR);
  CopyChoiceIndex(source.PmtMthd, dest.PmtMthd);
  CopyChoiceIndex(source.AmortMthd, dest.AmortMthd);
  dest.Interest = source.Interest;
}

void TbufLoan::SetOptions(const TcalcLoanOptionsTransferRec &rec) {
  CopyChoiceIndex(rec.DefaultAmortMthd, Options.DefaultAmortMthd);
  CopyChoiceIndex(rec.DefaultPmtMthd, Options.DefaultPmtMthd);
  CopyChoiceIndex(rec.DefaultCmpPYR, Options.DefaultCmpPYR);
  CopyChoiceIndex(rec.DefaultPYR, Options.DefaultPYR);
  Options.DefaultRate = rec.DefaultRate;
  static_cast<TCalcStartOptions &>(Options) = rec;
}

void TbufLoan::GetOptions(TcalcLoanOptionsTransferRec &rec) const {
  CopyChoiceIndex(Options.DefaultAmortMthd, rec.DefaultAmortMthd);
  CopyChoiceIndex(Options.DefaultPmtMthd, rec.DefaultPmtMthd);
  CopyChoiceIndex(Options.DefaultCmpPYR, rec.DefaultCmpPYR);
  CopyChoiceIndex(Options.DefaultPYR, rec.DefaultPYR);
  rec.DefaultRate = Options.DefaultRate;
  static_cast<TCalcStartOptions &>(rec) = Options;
}

void TbufLoan::ApplyLocalDefaults() {
  CopyChoiceIndex(Options.DefaultAmortMthd, Inputs.AmortMthd);
  CopyChoiceIndex(Options.DefaultPmtMthd, Inputs.PmtMthd);
  CopyChoiceIndex(Options.DefaultCmpPYR, Inputs.CmpPYR);
  CopyChoiceIndex(Options.DefaultPYR, Inputs.PYR);
  Inputs.Rate = Options.DefaultRate;
}

void TbufLoan::ApplyGlobalDefaults() {
  if (!AppInfo)
    return;
  Inputs.AmortMthd.Index = AppInfo->AmortMthd();
  Inputs.PmtMthd.Index = AppInfo->PmtMthd();
  Inputs.CmpPYR.Index = AppInfo->CmpPYR();
  Inputs.PYR.Index = AppInfo->PYR();
  Inputs.Rate = AppInfo->Rate();
}

void TbufLoan::StartFrom(const TQuickCalcBuffer &source) {
  if (const auto *loan = dynamic_cast<const TbufLoan *>(&source))
    CopyTransferRec(loan->Inputs, Inputs);
}

void TbufLoan::Calculate() {
  TLoanInputs in;
  in.Term = Inputs.NumPmts;
  in.PmtFreq = static_cast<quint8>(CheckedIndex(Inputs.PYR) + 1);
  in.Amount = Inputs.PV;
  in.Payment = Inputs.Pmt;
  in.Rate = static_cast<double>(Inputs.Rate) / 100.0;
  in.CmpFreq = static_cast<quint8>(CheckedIndex(Inputs.CmpPYR));
  in.InAdvance = CheckedIndex(Inputs.PmtMthd) == 1;
  in.AmortMthd = static_cast<quint8>(CheckedIndex(Inputs.AmortMthd));
  in.LoanDate = AssumedStartDate();
  in.DaysInYear = DaysInYear();
  equation_->Calculate(in);

  // Everything is checked before the record changes: a solved count that
  // does not fit its field fails the calculation as a whole.
  TcalcLoanTransferRec solved;
  CopyTransferRec(Inputs, solved);
  const quint8 code = equation_->Unknown();
  switch (code) {
  case kSolvedAmount:
    solved.PV = equation_->Amount();
    break;
  case kSolvedTerm:
    solved.NumPmts = CountFromEngine(equation_->Term());
    break;
  case kSolvedRate:
    solved.Rate = static_cast<float>(equation_->Rate());
    break;
  case kSolvedPayment:
    solved.Pmt = equation_->Payment();
    break;
  default:
    break;
  }
  solved.Interest = equation_->TotalInterest();
  CopyTransferRec(solved, Inputs);
  SetSolvedInput(code);
}

std::vector<TSummaryLine> TbufLoan::SummaryLines() const {
  const auto &c = Inputs.Captions;
  return {
      MoneyLine(PromptLabel(c[kLoanPromptPV]), Inputs.PV),
      CountLine(PromptLabel(c[kLoanPromptNumPmts]), Inputs.NumPmts),
      RateLine(PromptLabel(c[kLoanPromptRate]), Inputs.Rate),
      MoneyLine(PromptLabel(c[kLoanPromptPmt]), Inputs.Pmt),
      ChoiceLine(PromptLabel(c[kLoanPromptPYR]), Inputs.PYR.Text),
      ChoiceLine(PromptLabel(c[kLoanPromptCmpPYR]), Inputs.CmpPYR.Text),
      ChoiceLine(PromptLabel(c[kLoanPromptPmtMthd]), Inputs.PmtMthd.Text),
      ChoiceLine(PromptLabel(c[kLoanPromptAmortMthd]), Inputs.AmortMthd.Text),
      MoneyLine(c[kLoanPromptInterest], Inputs.Interest),
  };
}

void TbufLoan::LoadLastInputs(const QString &section) {
  TcalcLoanTransferRec read;
  CopyTransferRec(Inputs, read);
  read.PV = ReadStoredFloat(section, kLastPV, read.PV);
  read.NumPmts = ReadStoredCount(section, kLastNumPmts, read.NumPmts);
  read.Rate = ReadStoredSingle(section, kLastRate, read.Rate);
  read.Pmt = ReadStoredFloat(section, kLastPmt, read.Pmt);
  read.PYR.Index = ReadStoredIndex(section, kLastPYR, read.PYR.Index, PYRList.size());
  read.CmpPYR.Index = ReadStoredIndex(section, kLastCmpPYR, read.CmpPYR.Index, CmpPYRList.size());
  read.PmtMthd.Index = ReadStoredIndex(section, kLastPmtMthd, read.PmtMthd.Index, PmtMthdList.size());
  read.AmortMthd.Index =
      ReadStoredIndex(section, kLastAmortMthd, read.AmortMthd.Index, AmortMthdList.size());
  CopyTransferRec(read, Inputs);
}

void TbufLoan::SaveLastInputs(const QString &section) const {
  WriteFloat(section, kLastPV, Inputs.PV);
  WriteInteger(section, kLastNumPmts, Inputs.NumPmts);
  WriteFloat(section, kLastRate, Inputs.Rate);
  WriteFloat(section, kLastPmt, Inputs.Pmt);
  WriteInteger(section, kLastPYR, Inputs.PYR.Index);
  WriteInteger(section, kLastCmpPYR, Inputs.CmpPYR.Index);
  WriteInteger(section, kLastPmtMthd, Inputs.PmtMthd.Index);
  WriteInteger(section, kLastAmortMthd, Inputs.AmortMthd.Index);
}

void TbufLoan::LoadDefaultOptions(const QString &section) {
  TcalcLoanOptionsTransferRec &o = Options;
  o.DefaultRate = ReadOptionRate(section, kOptRate, o.DefaultRate);
  o.DefaultPYR.Index = ReadOptionIndex(section, kOptPYR, o.DefaultPYR.Index, PYRList.size());
  o.DefaultCmpPYR.Index = ReadOptionIndex(section, kOptCmpPYR, o.DefaultCmpPYR.Index, CmpPYRList.size());
  o.DefaultPmtMthd.Index =
      ReadOptionIndex(section, kOptPmtMthd, o.DefaultPmtMthd.Index, PmtMthdList.size());
  o.DefaultAmortMthd.Index =
      ReadOptionIndex(section, kOptAmortMthd, o.DefaultAmortMthd.Index, AmortMthdList.size());
}

void TbufLoan::SaveDefaultOptions(const QString &section) const {
  const TcalcLoanOptionsTransferRec &o = Options;
  WriteFloat(section, kOptRate, o.DefaultRate);
  WriteInteger(section, kOptPYR, o.DefaultPYR.Index);
  WriteInteger(section, kOptCmpPYR, o.DefaultCmpPYR.Index);
  WriteInteger(section, kOptPmtMthd, o.DefaultPmtMthd.Index);
  WriteInteger(section, kOptAmortMthd, o.DefaultAmortMthd.Index);
}

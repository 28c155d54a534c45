#include "calculators/loan_matrix_buffer.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"

namespace {

const QString kOptRate = QStringLiteral("DefaultlDefaultRateText");
const QString kOptRateStep = QStringLiteral("DefaultlDefaultRateStepText");
const QString kOptNumPmtsStep = QStringLiteral("DefaultlDefaultNumPmtsStepText");
const QString kOptPYR = QStringLiteral("DefaultlDefaultPYRText");
const QString kOptCmpPYR = QStringLiteral("DefaultlDefaultCmpPYRText");

constexpr qint32 kMonthlyPYR = 5;    // payment frequency code 6
constexpr qint32 kMonthlyCmpPYR = 6; // compounding frequency code 6

void InitPage(TLoanMatrixPage &page, const QStringList &pyr, const QStringList &cmp) {
  page.PV = 0;
  page.NumPmts = 0;
  page.Rate = 0;
  page.Pmt = 0;
  page.PYR = {kMonthlyPYR, pyr.value(kMonthlyPYR), pyr};
  page.CmpPYR = {kMonthlyCmpPYR, cmp.value(kMonthlyCmpPYR), cmp};
  page.RateStep = 1.0L;
  page.NumPmtsStep = 1;
}

void CopyPageValues(const TLoanMatrixPage &from, TLoanMatrixPage &to) {
  to.PV = from.PV;
  to.NumPmts = from.NumPmts;
  to.Rate = from.Rate;
  to.Pmt = from.Pmt;
  to.PYR.Index = from.PYR.Index;
  to.CmpPYR.Index = from.CmpPYR.Index;
  to.RateStep = from.RateStep;
  to.NumPmtsStep = from.NumPmtsStep;
}

QString ChoiceText(const TDropDownXfer &choice) {
  return choice.Text.isEmpty() ? choice.Items.value(choice.Index) : choice.Text;
}

} // namespace

TbufLoanMatrix::TbufLoanMatrix() {
  FillStringList(PaymentFreqStrs, PYRList);
  FillStringList(CompoundingFreqStrs, CmpPYRList);
  InitInputs();
  InitOptions();
}

TbufLoanMatrix::~TbufLoanMatrix() = default;

void TbufLoanMatrix::InitInputs() {
  auto &c = Inputs.Captions;
  c[kLmPromptPV] = LoadStr(Sid::SPromptAmountOfLoan);
  c[kLmPromptNumPmts] = LoadStr(Sid::SLmInitialTotalPeriods);
  c[kLmPromptRate] = LoadStr(Sid::SLmInitialAnnualRate);
  c[kLmPromptPmt] = LoadStr(Sid::SPromptPeriodicPayment);
  c[kLmPromptPYR] = LoadStr(Sid::SPromptPaymentPeriod);
  c[kLmPromptCmpPYR] = LoadStr(Sid::SPromptCompoundingPeriod);
  c[kLmPromptInterest] = LoadStr(Sid::SPromptInterestForTerm);
  c[kLmPromptNumPmtsStep] = LoadStr(Sid::SLmStepValueCount);
  c[kLmPromptRateStep] = LoadStr(Sid::SLmStepValue);
  InitPage(Inputs.PaymentPage, PYRList, CmpPYRList);
  InitPage(Inputs.AmountPage, PYRList, CmpPYRList);
}

void TbufLoanMatrix::InitOptions() {
  TcalcLoanMatrixOptionsTransferRec &o = Options;
  o.Captions = {LoadStr(Sid::SPromptCompoundingPeriod), LoadStr(Sid::SPromptPaymentPeriod),
                LoadStr(Sid::SLmInitialAnnualRate)};
  o.DefaultCmpPYR = {kMonthlyCmpPYR, CmpPYRList.value(kMonthlyCmpPYR), CmpPYRList};
  o.DefaultPYR = {kMonthlyPYR, PYRList.value(kMonthlyPYR), PYRList};
  o.DefaultRate = 0;
  o.DefaultNumPmtsStep = 0;
  o.DefaultRateStep = 0;
  static_cast<TCalcStartOptions &>(o) = TCalcStartOptions{};
}

void TbufLoanMatrix::GetCaptions(TcalcLoanMatrixTransferRec &inputs, TcalcLoanMatrixOptionsTransferRec &options) const {
  inputs.Captions = Inputs.Captions;
  for (TLoanMatrixPage *p : {&inputs.PaymentPage, &inputs.AmountPage}) {
    p->PYR.Items = PYRList;
    p->CmpPYR.Items = CmpPYRList;
  }
  inputs.PaymentPage.PYR.Index = Inputs.PaymentPage.PYR.Index;
  inputs.PaymentPage.CmpPYR.Index = Inputs.PaymentPage.CmpPYR.Index;
  inputs.AmountPage.PYR.Index = Inputs.AmountPage.PYR.Index;
  inputs.AmountPage.CmpPYR.Index = Inputs.AmountPage.CmpPYR.Index;
  options.Captions = Options.Captions;
  options.DefaultCmpPYR = {Options.DefaultCmpPYR.Index, {}, CmpPYRList};
  options.DefaultPYR = {Options.DefaultPYR.Index, {}, PYRList};
}

void TbufLoanMatrix::SetInputs(const TcalcLoanMatrixTransferRec &rec) {
  for (auto [from, to] : {std::pair{&rec.PaymentPage, &Inputs.PaymentPage}, std::pair{&rec.AmountPage, &Inputs.AmountPage}}) {
    CopyPageValues(*from, *to);
    to->PYR.Text = from->PYR.Text;
    to->CmpPYR.Text = from->CmpPYR.Text;
  }
  Inputs.PaymentPage.Pmt = 0;
  Inputs.AmountPage.PV = 0;
}

void TbufLoanMatrix::GetInputs(TcalcLoanMatrixTransferRec &rec) const {
  CopyPageValues(Inputs.PaymentPage, rec.PaymentPage);
  CopyPageValues(Inputs.AmountPage, rec.AmountPage);
}

void TbufLoanMatrix::SetOptions(const TcalcLoanMatrixOptionsTransferRec &rec) {
  Options.DefaultCmpPYR.Index = rec.DefaultCmpPYR.Index;
  Options.DefaultPYR.Index = rec.DefaultPYR.Index;
  Options.DefaultRate = rec.DefaultRate;
  Options.DefaultNumPmtsStep = rec.DefaultNumPmtsStep;
  Options.DefaultRateStep = rec.DefaultRateStep;
  static_cast<TCalcStartOptions &>(Options) = rec;
}

void TbufLoanMatrix::GetOptions(TcalcLoanMatrixOptionsTransferRec &rec) const {
  rec.DefaultCmpPYR.Index = Options.DefaultCmpPYR.Index;
  rec.DefaultPYR.Index = Options.DefaultPYR.Index;
  rec.DefaultRate = Options.DefaultRate;
  rec.DefaultNumPmtsStep = Options.DefaultNumPmtsStep;
  rec.DefaultRateStep = Options.DefaultRateStep;
  static_cast<TCalcStartOptions &>(rec) = Options;
}

void TbufLoanMatrix::CopyTransferRec(const TcalcLoanMatrixTransferRec &source, TcalcLoanMatrixTransferRec &dest) {
  const TLoanMatrixPage &s = source.PaymentPage;
  TLoanMatrixPage &d = dest.PaymentPage;
  d.PV = s.PV;
  d.NumPmts = s.NumPmts;
  d.Rate = s.Rate;
  d.Pmt = s.Pmt;
  d.PYR.Index = s.PYR.Index;
  d.CmpPYR.Index = s.CmpPYR.Index;
}

void TbufLoanMatrix::ApplyLocalDefaults() {
  for (TLoanMatrixPage *p : {&Inputs.PaymentPage, &Inputs.AmountPage}) {
    p->PYR.Index = Options.DefaultPYR.Index;
    p->CmpPYR.Index = Options.DefaultCmpPYR.Index;
    p->Rate = Options.DefaultRate;
    p->NumPmtsStep = Options.DefaultNumPmtsStep;
    p->RateStep = Options.DefaultRateStep;
  }
}

void TbufLoanMatrix::ApplyGlobalDefaults() {
  if (!AppInfo)
    return;
  for (TLoanMatrixPage *p : {&Inputs.PaymentPage, &Inputs.AmountPage}) {
    p->PYR.Index = AppInfo->PYR();
    p->CmpPYR.Index = AppInfo->CmpPYR();
    p->Rate = AppInfo->Rate();
  }
}

void TbufLoanMatrix::StartFrom(const TQuickCalcBuffer &source) {
  if (const auto *other = dynamic_cast<const TbufLoanMatrix *>(&source))
    CopyTransferRec(other->Inputs, Inputs);
}

void TbufLoanMatrix::Calculate() {
  const TLoanMatrixPage &page = Page(CalcPaymentPage);
  TLoanMatrixInputs in;
  in.Amount = page.PV;
  in.Payment = page.Pmt;
  in.RateStart = page.Rate;
  in.RateStep = static_cast<double>(page.RateStep);
  in.Term = page.NumPmts;
  in.TermStep = page.NumPmtsStep;
  in.PmtFreq = static_cast<quint8>(page.PYR.Index + 1);
  in.CmpFreq = static_cast<quint8>(page.CmpPYR.Index);
  in.InAdvance = AppInfo && AppInfo->PmtMthd() == 1;
  in.AmortMthd = AppInfo ? AppInfo->AmortMthd() : 0;
  in.LoanDate = AssumedStartDate();
  in.DaysInYearCode = AppInfo ? AppInfo->YearLength() : 2;
  in.AmountsTable = !CalcPaymentPage;
  const TMatrixList &rows = equation_.Calculate(in);
  rows.CopyTo(CalcPaymentPage ? &PaymentMatrix : &AmountMatrix);
}

QString TbufLoanMatrix::MatrixClipboardText() const {
  const bool payment = CopyPaymentPage;
  const TLoanMatrixPage &p = Page(payment);
  const auto &c = Inputs.Captions;
  const long double given = payment ? p.PV : p.Pmt;
  const QString label = PromptLabel(c[payment ? kLmPromptPV : kLmPromptPmt]);
  QString text = Title() + QStringLiteral("\r\n\r\n");
  text += Format("%-24s %16.2m\r\n", {label, given});
  text += Format("%-20s %14d\r\n", {PromptLabel(c[kLmPromptNumPmts]), p.NumPmts});
  text += Format("%-24s %16d\r\n", {PromptLabel(c[kLmPromptNumPmtsStep]), p.NumPmtsStep});
  text += Format("%-24s %16s\r\n", {PromptLabel(c[kLmPromptPYR]), ChoiceText(p.PYR)});
  text += Format("%-24s %16s\r\n", {PromptLabel(c[kLmPromptCmpPYR]), ChoiceText(p.CmpPYR)});
  text += Format("%-24s %15.2n%1s\r\n", {PromptLabel(c[kLmPromptRate]), p.Rate, "%"});
  text += Format("%-24s %15.2n%1s\r\n\r\n", {PromptLabel(c[kLmPromptRateStep]), p.RateStep, "%"});
  double rate = p.Rate;
  for (int k = 0; k < kShownColumns; ++k) {
    text += Format("%16.4f%s", {rate, "%"});
    rate += static_cast<double>(p.RateStep);
  }
  text += QStringLiteral("\r\n");
  for (const TMatrixClass &row : Matrix(payment)) {
    std::vector<FormatArg> args{row.Term};
    for (int k = 0; k < kShownColumns; ++k)
      args.emplace_back(row.Cells[static_cast<size_t>(k)]);
    text += Format("%3d %13.2m %16.2m %16.2m %16.2m %16.2m %16.2m\r\n", args);
  }
  return text;
}

void TbufLoanMatrix::CopyMatrixToClipboard() const { platform::SetClipboardText(MatrixClipboardText()); }

void TbufLoanMatrix::SaveToFile(const QString &fileName) {
  const TLoanMatrixXMLHeader header{LoanMatrixCalcRec.Name, LoanMatrixCalcRec.MajorVersion,
                                    LoanMatrixCalcRec.MinorVersion};
  fileReadWrite_.WriteLoanMatrix(fileName, header, Inputs);
}

bool TbufLoanMatrix::LoadFromFile(const QString &fileName) {
  return fileReadWrite_.ReadLoanMatrix(fileName, Inputs);
}

void TbufLoanMatrix::LoadDefaultOptions(const QString &section) {
  TcalcLoanMatrixOptionsTransferRec &o = Options;
  o.DefaultRate = ReadOptionRate(section, kOptRate, o.DefaultRate);
  o.DefaultRateStep = ReadOptionRate(section, kOptRateStep, o.DefaultRateStep);
  o.DefaultNumPmtsStep = ReadOptionIndex(section, kOptNumPmtsStep, o.DefaultNumPmtsStep, 1000);
  o.DefaultPYR.Index = ReadOptionIndex(section, kOptPYR, o.DefaultPYR.Index, static_cast<int>(PYRList.size()));
  o.DefaultCmpPYR.Index =
      ReadOptionIndex(section, kOptCmpPYR, o.DefaultCmpPYR.Index, static_cast<int>(CmpPYRList.size()));
}

void TbufLoanMatrix::SaveDefaultOptions(const QString &section) const {
  const TcalcLoanMatrixOptionsTransferRec &o = Options;
  WriteFloat(section, kOptRate, o.DefaultRate);
  WriteFloat(section, kOptRateStep, o.DefaultRateStep);
  WriteInteger(section, kOptNumPmtsStep, o.DefaultNumPmtsStep);
  WriteInteger(section, kOptPYR, o.DefaultPYR.Index);
  WriteInteger(section, kOptCmpPYR, o.DefaultCmpPYR.Index);
}

#include "calculators/loan_buffers.h"

#include "engine/code_tables.h"
#include "engine/loan_equations.h"

namespace {

using Rec = TcalcLoanTransferRec;
using Opt = TcalcLoanOptionsTransferRec;

constexpr qint32 kMonthlyPYR = 5;    // payment frequency code 6
constexpr qint32 kMonthlyCmpPYR = 6; // compounding frequency code 6

} // namespace

const TbufLoan::Layout &TbufLoan::Table() {
  using K = TFieldKind;
  using L = TChoiceList;
  static const Layout table{
      .Prompts = {{Sid::SPromptAmountOfLoan},
                  {Sid::SPromptTotalPeriods},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptPeriodicPayment},
                  {Sid::SPromptPaymentPeriod},
                  {Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptPaymentMethod},
                  {Sid::SPromptAmortizingMethod},
                  {Sid::SPromptInterestForTerm, TPromptForm::WithoutAccessKey},
                  {Sid::SPromptAssumedLoanDate}},
      .Fields = {{.Member = &Rec::PV, .Kind = K::Money, .Prompt = kLoanPromptPV},
                 {.Member = &Rec::NumPmts, .Kind = K::Count, .Prompt = kLoanPromptNumPmts},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kLoanPromptRate},
                 {.Member = &Rec::Pmt, .Kind = K::Money, .Prompt = kLoanPromptPmt},
                 {.Member = &Rec::PYR, .Kind = K::Choice, .Prompt = kLoanPromptPYR, .List = L::PaymentFreq,
                  .InitIndex = kMonthlyPYR},
                 {.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kLoanPromptCmpPYR,
                  .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                 {.Member = &Rec::PmtMthd, .Kind = K::Choice, .Prompt = kLoanPromptPmtMthd,
                  .List = L::ArrearsAdvance},
                 {.Member = &Rec::AmortMthd, .Kind = K::Choice, .Prompt = kLoanPromptAmortMthd,
                  .List = L::AmortMethod},
                 {.Member = &Rec::Interest, .Kind = K::Money, .Prompt = kLoanPromptInterest,
                  .Label = TLabelForm::AsStored}},
      .LastInputKeys = {{"lPVText", &Rec::PV},
                        {"lNumPmtsText", &Rec::NumPmts},
                        {"lRateText", &Rec::Rate},
                        {"PeriodicPayment", &Rec::Pmt},
                        {"lPYRText", &Rec::PYR},
                        {"lCmpPYRText", &Rec::CmpPYR},
                        {"lPmtMthdText", &Rec::PmtMthd},
                        {"lAmortMthdText", &Rec::AmortMthd}},
      .OptionPrompts = {{Sid::SPromptAmortizingMethod},
                        {Sid::SPromptPaymentMethod},
                        {Sid::SPromptCompoundingPeriod},
                        {Sid::SPromptPaymentPeriod},
                        {Sid::SPromptAnnualRate}},
      .OptionFields = {{.Member = &Opt::DefaultAmortMthd, .Kind = K::Choice, .Prompt = kLoanOptionAmortMthd,
                        .List = L::AmortMethod},
                       {.Member = &Opt::DefaultPmtMthd, .Kind = K::Choice, .Prompt = kLoanOptionPmtMthd,
                        .List = L::ArrearsAdvance},
                       {.Member = &Opt::DefaultCmpPYR, .Kind = K::Choice, .Prompt = kLoanOptionCmpPYR,
                        .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                       {.Member = &Opt::DefaultPYR, .Kind = K::Choice, .Prompt = kLoanOptionPYR,
                        .List = L::PaymentFreq, .InitIndex = kMonthlyPYR},
                       {.Member = &Opt::DefaultRate, .Kind = K::Rate, .Prompt = kLoanOptionRate}},
      .OptionKeys = {{"DefaultlDefaultRateText", &Opt::DefaultRate},
                     {"DefaultlDefaultPYRText", &Opt::DefaultPYR},
                     {"DefaultlDefaultCmpPYRText", &Opt::DefaultCmpPYR},
                     {"DefaultlDefaultPmtMthdText", &Opt::DefaultPmtMthd},
                     {"DefaultlDefaultAmortMthdText", &Opt::DefaultAmortMthd}},
      .Defaults = {{&Opt::DefaultAmortMthd, &Rec::AmortMthd, TGlobalDefault::AmortMthd},
                   {&Opt::DefaultPmtMthd, &Rec::PmtMthd, TGlobalDefault::PmtMthd},
                   {&Opt::DefaultCmpPYR, &Rec::CmpPYR, TGlobalDefault::CmpPYR},
                   {&Opt::DefaultPYR, &Rec::PYR, TGlobalDefault::PYR},
                   {&Opt::DefaultRate, &Rec::Rate, TGlobalDefault::Rate}},
      .StatusPrompt = kLoanPromptLoanDate,
  };
  return table;
}

TbufLoan::TbufLoan() : equation_(std::make_unique<TequLoan>()) {
  InitInputs();
  InitOptions();
}

TbufLoan::~TbufLoan() = default;

void TbufLoan::Calculate() {
  Commit([this](Rec &r) {
    TLoanInputs in;
    in.Term = r.NumPmts;
    in.PmtFreq = static_cast<quint8>(IndexOf(r.PYR) + 1);
    in.Amount = r.PV;
    in.Payment = r.Pmt;
    in.Rate = static_cast<double>(r.Rate) / 100.0;
    in.CmpFreq = static_cast<quint8>(IndexOf(r.CmpPYR));
    in.InAdvance = IndexOf(r.PmtMthd) == 1;
    in.AmortMthd = static_cast<quint8>(IndexOf(r.AmortMthd));
    in.LoanDate = AssumedStartDate();
    in.DaysInYear = DaysInYear();
    equation_->Calculate(in);

    const quint8 code = equation_->Unknown();
    switch (code) {
    case kSolvedAmount:
      r.PV = equation_->Amount();
      break;
    case kSolvedTerm:
      r.NumPmts = CountFromEngine<qint16>(equation_->Term());
      break;
    case kSolvedRate:
      r.Rate = static_cast<float>(equation_->Rate());
      break;
    case kSolvedPayment:
      r.Pmt = equation_->Payment();
      break;
    default:
      break;
    }
    r.Interest = equation_->TotalInterest();
    return code;
  });
}

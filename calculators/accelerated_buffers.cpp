#include "calculators/accelerated_buffers.h"

namespace {

using Rec = TcalcAccPmtTransferRec;
using Opt = TcalcAccPmtOptionsTransferRec;

constexpr qint32 kMonthlyPYR = 5;
constexpr qint32 kMonthlyCmpPYR = 6;

} // namespace

const TbufAcceleratedPmt::Layout &TbufAcceleratedPmt::Table() {
  using K = TFieldKind;
  using L = TChoiceList;
  static const Layout table{
      .Prompts = {{Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptAmountOfLoan},
                  {Sid::SPromptTotalPeriods},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptIncreaseStarts},
                  {Sid::SPromptExtraAmount},
                  {Sid::SPromptPaymentPeriod},
                  {Sid::SPromptPaymentMethod},
                  {Sid::SPromptAmortizingMethod},
                  {Sid::SPromptPeriodsToPayOff, TPromptForm::WithoutAccessKey},
                  {Sid::SPromptTotalInterestSaved, TPromptForm::WithoutAccessKey},
                  {Sid::SPromptAssumedLoanDate}},
      // The results are not copied: a second window shows its own (zero).
      .Fields = {{.Member = &Rec::PV, .Kind = K::Money, .Prompt = kAccPromptPV},
                 {.Member = &Rec::NumPmts, .Kind = K::Count, .Prompt = kAccPromptNumPmts},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kAccPromptRate},
                 {.Member = &Rec::IncAfter, .Kind = K::Count, .Prompt = kAccPromptIncAfter,
                  .Clip = "%-24s %9d\r\n"},
                 {.Member = &Rec::ExtraPd, .Kind = K::Money, .Prompt = kAccPromptExtraPd},
                 {.Member = &Rec::PYR, .Kind = K::Choice, .Prompt = kAccPromptPYR, .List = L::PaymentFreq,
                  .InitIndex = kMonthlyPYR},
                 {.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kAccPromptCmpPYR,
                  .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                 {.Member = &Rec::PmtMthd, .Kind = K::Choice, .Prompt = kAccPromptPmtMthd,
                  .List = L::ArrearsAdvance},
                 {.Member = &Rec::AmortMthd, .Kind = K::Choice, .Prompt = kAccPromptAmortMthd,
                  .List = L::AmortMethod},
                 {.Member = &Rec::PeriodsToPayOff, .Kind = K::Count, .Prompt = kAccPromptPeriodsToPayOff,
                  .Copied = false},
                 {.Member = &Rec::InterestSaved, .Kind = K::Money, .Prompt = kAccPromptInterestSaved,
                  .Copied = false}},
      .LastInputKeys = {{"lPVText", &Rec::PV},
                        {"lNumPmtsText", &Rec::NumPmts},
                        {"lRateText", &Rec::Rate},
                        {"lIncAfterText", &Rec::IncAfter},
                        {"lExtraPdText", &Rec::ExtraPd},
                        {"lPYRText", &Rec::PYR},
                        {"lCmpPYRText", &Rec::CmpPYR},
                        {"lPmtMthdText", &Rec::PmtMthd},
                        {"lAmortMthdText", &Rec::AmortMthd}},
      .OptionPrompts = TbufLoan::Table().OptionPrompts,
      .OptionFields = TbufLoan::Table().OptionFields,
      .OptionKeys = TbufLoan::Table().OptionKeys,
      .Defaults = {{&Opt::DefaultAmortMthd, &Rec::AmortMthd, TGlobalDefault::AmortMthd},
                   {&Opt::DefaultPmtMthd, &Rec::PmtMthd, TGlobalDefault::PmtMthd},
                   {&Opt::DefaultCmpPYR, &Rec::CmpPYR, TGlobalDefault::CmpPYR},
                   {&Opt::DefaultPYR, &Rec::PYR, TGlobalDefault::PYR},
                   {&Opt::DefaultRate, &Rec::Rate, TGlobalDefault::Rate}},
      .StatusPrompt = kAccPromptLoanDate,
  };
  return table;
}

TbufAcceleratedPmt::TbufAcceleratedPmt() : equation_(std::make_unique<TequAcceleratedPmt>()) {
  InitInputs();
  InitOptions();
}

TbufAcceleratedPmt::~TbufAcceleratedPmt() = default;

void TbufAcceleratedPmt::Calculate() {
  Commit([this](Rec &r) {
    TAcceleratedInputs in;
    in.Term = r.NumPmts;
    in.ExtraStart = r.IncAfter;
    in.Amount = r.PV;
    in.RatePercent = r.Rate;
    in.ExtraAmount = r.ExtraPd;
    in.PmtFreq = static_cast<quint8>(IndexOf(r.PYR) + 1);
    in.CmpFreq = static_cast<quint8>(IndexOf(r.CmpPYR));
    in.InAdvance = IndexOf(r.PmtMthd) == 1;
    in.AmortMthd = static_cast<quint8>(IndexOf(r.AmortMthd));
    in.LoanDate = AssumedStartDate();
    in.DaysInYear = DaysInYear();
    equation_->Calculate(in);
    r.PeriodsToPayOff = CountFromEngine<qint16>(equation_->NewTerm());
    r.InterestSaved = equation_->InterestSaved();
    return kSolvedNothing;
  });
}

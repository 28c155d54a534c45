#include "calculators/balloon_buffers.h"

namespace {

using Rec = TcalcBallPmtTransferRec;
using Opt = TcalcBallPmtOptionsTransferRec;

constexpr qint32 kMonthlyPYR = 5;
constexpr qint32 kMonthlyCmpPYR = 6;

} // namespace

const TbufBalloonPmt::Layout &TbufBalloonPmt::Table() {
  using K = TFieldKind;
  using L = TChoiceList;
  static const Layout table{
      .Prompts = {{Sid::SPromptAmountOfLoan},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptBalloonDue},
                  {Sid::SPromptPeriodicPayment},
                  {Sid::SPromptFinalBalloon},
                  {Sid::SPromptPaymentPeriod},
                  {Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptPaymentMethod},
                  {Sid::SPromptTotalInterestPaid},
                  {Sid::SPromptAssumedLoanDate}},
      .Fields = {{.Member = &Rec::PV, .Kind = K::Money, .Prompt = kBallPromptPV},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kBallPromptRate},
                 {.Member = &Rec::PeriodDue, .Kind = K::Count, .Prompt = kBallPromptPeriodDue,
                  .Clip = "%-28s %12d\r\n", .Print = "\t%-28s\t%12d"},
                 {.Member = &Rec::Pmt, .Kind = K::Money, .Prompt = kBallPromptPmt},
                 {.Member = &Rec::FV, .Kind = K::Money, .Prompt = kBallPromptFV},
                 {.Member = &Rec::PYR, .Kind = K::Choice, .Prompt = kBallPromptPYR, .List = L::PaymentFreq,
                  .InitIndex = kMonthlyPYR},
                 {.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kBallPromptCmpPYR,
                  .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                 {.Member = &Rec::PmtMthd, .Kind = K::Choice, .Prompt = kBallPromptPmtMthd,
                  .List = L::ArrearsAdvance},
                 // A second window shows the first one's values with no interest.
                 {.Member = &Rec::Interest, .Kind = K::Money, .Prompt = kBallPromptInterest, .Copied = false}},
      .LastInputKeys = {{"lPVText", &Rec::PV},
                        {"lRateText", &Rec::Rate},
                        {"BalloonDueatPaymentNo", &Rec::PeriodDue},
                        {"lPYRText", &Rec::PYR},
                        {"lCmpPYRText", &Rec::CmpPYR},
                        {"lPmtMthdText", &Rec::PmtMthd},
                        {"PeriodicPayment", &Rec::Pmt},
                        {"FinalBalloonPayment", &Rec::FV}},
      .OptionPrompts = {{Sid::SPromptPaymentMethod},
                        {Sid::SPromptCompoundingPeriod},
                        {Sid::SPromptPaymentPeriod},
                        {Sid::SPromptAnnualRate}},
      .OptionFields = {{.Member = &Opt::DefaultPmtMthd, .Kind = K::Choice, .Prompt = kBallOptionPmtMthd,
                        .List = L::ArrearsAdvance},
                       {.Member = &Opt::DefaultCmpPYR, .Kind = K::Choice, .Prompt = kBallOptionCmpPYR,
                        .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                       {.Member = &Opt::DefaultPYR, .Kind = K::Choice, .Prompt = kBallOptionPYR,
                        .List = L::PaymentFreq, .InitIndex = kMonthlyPYR},
                       {.Member = &Opt::DefaultRate, .Kind = K::Rate, .Prompt = kBallOptionRate}},
      .OptionKeys = {{"DefaultlDefaultRateText", &Opt::DefaultRate},
                     {"DefaultlDefaultPYRText", &Opt::DefaultPYR},
                     {"DefaultlDefaultCmpPYRText", &Opt::DefaultCmpPYR},
                     {"DefaultlDefaultPmtMthdText", &Opt::DefaultPmtMthd}},
      .Defaults = {{&Opt::DefaultPmtMthd, &Rec::PmtMthd, TGlobalDefault::PmtMthd},
                   {&Opt::DefaultCmpPYR, &Rec::CmpPYR, TGlobalDefault::CmpPYR},
                   {&Opt::DefaultPYR, &Rec::PYR, TGlobalDefault::PYR},
                   {&Opt::DefaultRate, &Rec::Rate, TGlobalDefault::Rate}},
      .StatusPrompt = kBallPromptLoanDate,
  };
  return table;
}

TbufBalloonPmt::TbufBalloonPmt() : equation_(std::make_unique<TequBalloonPmt>()) {
  InitInputs();
  InitOptions();
}

TbufBalloonPmt::~TbufBalloonPmt() = default;

void TbufBalloonPmt::InitInputs() {
  TQuickCalcBufferOf::InitInputs();
  Inputs.HelpText = LoadStr(Sid::SHelpLineOneUnknown);
}

void TbufBalloonPmt::Calculate() {
  Commit([this](Rec &r) {
    TBalloonInputs in;
    in.BalloonPeriod = r.PeriodDue;
    in.PmtFreq = static_cast<quint8>(IndexOf(r.PYR) + 1);
    in.Amount = r.PV;
    in.Rate = static_cast<double>(r.Rate) / 100.0;
    in.Payment = r.Pmt;
    in.BalloonAmt = r.FV;
    in.CmpFreq = static_cast<quint8>(IndexOf(r.CmpPYR));
    in.InAdvance = IndexOf(r.PmtMthd) == 1;
    in.AmortMthd = 0;
    in.LoanDate = AssumedStartDate();
    in.DaysInYear = DaysInYear();
    equation_->Calculate(in);

    const quint8 code = equation_->Unknown();
    switch (code) {
    case kSolvedAmount:
      r.PV = static_cast<double>(equation_->Amount());
      break;
    case kSolvedRate:
      r.Rate = static_cast<float>(equation_->Rate() * 100.0);
      break;
    case kSolvedPayment:
      r.Pmt = static_cast<double>(equation_->Payment());
      break;
    case kSolvedBalloonPeriod:
      // The final balloon keeps what the user entered.
      r.PeriodDue = CountFromEngine<qint16>(equation_->BalloonPeriod());
      break;
    case kSolvedBalloonAmount:
      r.FV = static_cast<double>(equation_->BalloonAmt());
      break;
    default:
      break;
    }
    r.Interest = static_cast<double>(equation_->TotalInterest());
    return code;
  });
}

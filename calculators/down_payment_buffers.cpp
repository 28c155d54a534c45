#include "calculators/down_payment_buffers.h"

#include <cmath>

namespace {

using Rec = TcalcAutomobileLoanTransferClass;
using Opt = TcalcAutomobileLoanOptionsTransferClass;

constexpr qint32 kMonthlyPYR = 5;
constexpr qint32 kMonthlyCmpPYR = 6;

// What both calculators share; Price and Lines differ.
TCalcTable<Rec, Opt> SharedTable(Sid pricePrompt, const char *priceKey, std::vector<TCalcField<Rec>> lines) {
  using K = TFieldKind;
  using L = TChoiceList;
  return {
      .Prompts = {{pricePrompt},
                  {Sid::SPromptDownPaymentAmount},
                  {Sid::SPromptAmountOfLoanL},
                  {Sid::SPromptNumberOfPayments},
                  {Sid::SPromptPeriodicPaymentY},
                  {Sid::SPromptPaymentPeriod},
                  {Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptPaymentMethod},
                  {Sid::SPromptTotalInterest},
                  {Sid::SPromptAnnualInterestRate},
                  {Sid::SPromptAmortizingMethod},
                  {Sid::SPromptTotalPrincipalInterest},
                  {Sid::SPromptDownPaymentPercent},
                  {Sid::SPromptAssumedLoanDate}},
      .Fields = std::move(lines),
      .LastInputKeys = {{priceKey, &Rec::Price},
                        {"DownPaymentValue", &Rec::DownPayment},
                        {"lRateText", &Rec::Rate},
                        {"LoanAmountValue", &Rec::LoanAmount},
                        {"ScheduledPeriodValue", &Rec::NumPeriods},
                        {"PmtValue", &Rec::Pmt},
                        {"InterestValue", &Rec::Interest},
                        {"TotalPrincipalInterestValue", &Rec::TotalPrincipalInterest},
                        {"DownPaymentPercentageValue", &Rec::DownPaymentPercentage},
                        {"lPYRText", &Rec::PYR},
                        {"lCmpPYRText", &Rec::CmpPYR},
                        {"lPmtMthdText", &Rec::PmtMthd},
                        {"lAmortMthdText", &Rec::AmortMthd}},
      .OptionPrompts = {{Sid::SPromptCompoundingPeriod},
                        {Sid::SPromptPaymentMethod},
                        {Sid::SPromptAmortizingMethod},
                        {Sid::SPromptPaymentPeriod}},
      .OptionFields = {{.Member = &Opt::DefaultCmpPYR, .Kind = K::Choice, .Prompt = kDownOptionCmpPYR,
                        .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                       {.Member = &Opt::DefaultAmortMthd, .Kind = K::Choice, .Prompt = kDownOptionAmortMthd,
                        .List = L::AmortMethod},
                       {.Member = &Opt::DefaultPYR, .Kind = K::Choice, .Prompt = kDownOptionPYR,
                        .List = L::PaymentFreq, .InitIndex = kMonthlyPYR},
                       {.Member = &Opt::DefaultPmtMthd, .Kind = K::Choice, .Prompt = kDownOptionPmtMthd,
                        .List = L::ArrearsAdvance},
                       {.Member = &Opt::DefaultRate, .Kind = K::Rate}},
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
      .StatusPrompt = kDownPromptLoanDate,
  };
}

using K = TFieldKind;
using L = TChoiceList;

const TCalcField<Rec> kPrice{.Member = &Rec::Price, .Kind = K::Money, .Prompt = kDownPromptPrice};
const TCalcField<Rec> kDownPayment{.Member = &Rec::DownPayment, .Kind = K::Money, .Prompt = kDownPromptDownPayment};
const TCalcField<Rec> kLoanAmount{.Member = &Rec::LoanAmount, .Kind = K::Money, .Prompt = kDownPromptLoanAmount};
const TCalcField<Rec> kNumPeriods{.Member = &Rec::NumPeriods, .Kind = K::Count, .Prompt = kDownPromptNumPeriods,
                                  .Print = "\t%-24s\t%15d"};
const TCalcField<Rec> kRate{.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kDownPromptRate,
                            .Clip = "%-24s %15.4n%1s\r\n"};
const TCalcField<Rec> kPmt{.Member = &Rec::Pmt, .Kind = K::Money, .Prompt = kDownPromptPmt};
const TCalcField<Rec> kPYR{.Member = &Rec::PYR, .Kind = K::Choice, .Prompt = kDownPromptPYR,
                           .List = L::PaymentFreq, .InitIndex = kMonthlyPYR};
const TCalcField<Rec> kCmpPYR{.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kDownPromptCmpPYR,
                              .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR};
const TCalcField<Rec> kPmtMthd{.Member = &Rec::PmtMthd, .Kind = K::Choice, .Prompt = kDownPromptPmtMthd,
                               .List = L::ArrearsAdvance};
const TCalcField<Rec> kAmortMthd{.Member = &Rec::AmortMthd, .Kind = K::Choice, .Prompt = kDownPromptAmortMthd,
                                 .List = L::AmortMethod};
const TCalcField<Rec> kInterest{.Member = &Rec::Interest, .Kind = K::Money, .Prompt = kDownPromptInterest,
                                .Label = TLabelForm::AsStored};
const TCalcField<Rec> kTotal{.Member = &Rec::TotalPrincipalInterest, .Kind = K::Money,
                             .Prompt = kDownPromptTotalPrincipalInterest, .Clip = "%-24s %13.2m\r\n",
                             .Print = "\t%-24s\t%13.2m"};
const TCalcField<Rec> kPercent{.Member = &Rec::DownPaymentPercentage, .Kind = K::Rate,
                               .Prompt = kDownPromptDownPaymentPercentage, .Label = TLabelForm::AsStored,
                               .Clip = "%-24s %15.4n%1s\r\n"};

void InitRatePrompt(Opt &options) { options.RatePrompt = LoadStr(Sid::SPromptAnnualRate); }

// Every input the loan equations share, from the record.
void FillLoan(TLoanInputs &in, const Rec &r, qint32 pyr, qint32 cmp, qint32 pmtMthd, qint32 amort, double date,
              int daysInYear) {
  in.Term = r.NumPeriods;
  in.PmtFreq = static_cast<quint8>(pyr + 1);
  in.Amount = r.LoanAmount;
  in.Payment = r.Pmt;
  in.Rate = static_cast<double>(r.Rate) / 100.0;
  in.CmpFreq = static_cast<quint8>(cmp);
  in.InAdvance = pmtMthd == 1;
  in.AmortMthd = static_cast<quint8>(amort);
  in.LoanDate = date;
  in.DaysInYear = daysInYear;
}

} // namespace

// ------------------------------------------------------------ automobile

const TbufAutomobileLoan::Layout &TbufAutomobileLoan::Table() {
  static const Layout table =
      SharedTable(Sid::SPromptPriceOfCar, "CarPriceValue",
                  {kPrice, kDownPayment, kLoanAmount, kNumPeriods, kRate, kPmt, kPYR, kCmpPYR, kPmtMthd,
                   kAmortMthd, kInterest, kTotal, kPercent});
  return table;
}

TbufAutomobileLoan::TbufAutomobileLoan() : equation_(std::make_unique<TequLoanLessDownPayment>()) {
  InitInputs();
  InitOptions();
}

TbufAutomobileLoan::~TbufAutomobileLoan() = default;

void TbufAutomobileLoan::InitOptions() {
  TQuickCalcBufferOf::InitOptions();
  InitRatePrompt(Options);
}

void TbufAutomobileLoan::Calculate() {
  Commit([this](Rec &r) {
    TLoanLessDownInputs in;
    FillLoan(in, r, IndexOf(r.PYR), IndexOf(r.CmpPYR), IndexOf(r.PmtMthd), IndexOf(r.AmortMthd),
             AssumedStartDate(), DaysInYear());
    in.Price = r.Price;
    in.DownPayment = r.DownPayment;
    equation_->Calculate(in);

    const quint8 code = equation_->Unknown();
    if (code == kSolvedTerm)
      r.NumPeriods = CountFromEngine<qint32>(equation_->Term());
    else if (code == kSolvedRate)
      r.Rate = static_cast<float>(equation_->Rate()); // percent once solved
    else if (code == kSolvedPayment)
      r.Pmt = equation_->Payment();
    r.Interest = equation_->TotalInterest();
    r.LoanAmount = equation_->Amount();
    r.DownPayment = equation_->DownPayment();
    r.Price = equation_->Price();
    r.TotalPrincipalInterest = r.LoanAmount + r.Interest;
    r.DownPaymentPercentage = equation_->DownPct();
    return code;
  });
}

// -------------------------------------------------------------- mortgage

const TbufMortgageLoan::Layout &TbufMortgageLoan::Table() {
  static const Layout table = [] {
    TCalcField<Rec> percent = kPercent;
    percent.Label = TLabelForm::AsStored;
    return SharedTable(Sid::SPromptPriceOfRealEstate, "PriceValue",
                       {kPrice, percent, kLoanAmount, kNumPeriods, kRate, kPmt, kPYR, kCmpPYR, kPmtMthd,
                        kAmortMthd, kInterest, kTotal, kDownPayment});
  }();
  return table;
}

TbufMortgageLoan::TbufMortgageLoan() : equation_(std::make_unique<TequLoanLessPctDown>()) {
  InitInputs();
  InitOptions();
}

TbufMortgageLoan::~TbufMortgageLoan() = default;

void TbufMortgageLoan::InitOptions() {
  TQuickCalcBufferOf::InitOptions();
  InitRatePrompt(Options);
}

void TbufMortgageLoan::Calculate() {
  Commit([this](Rec &r) {
    TLoanLessPctDownInputs in;
    FillLoan(in, r, IndexOf(r.PYR), IndexOf(r.CmpPYR), IndexOf(r.PmtMthd), IndexOf(r.AmortMthd),
             AssumedStartDate(), DaysInYear());
    in.Price = r.Price;
    in.DownPct = r.DownPaymentPercentage / 100;
    // The price would be the loan divided by what is left of it to finance.
    if (std::fabs(in.Price) < 0.01L && in.DownPct >= 1)
      RaiseCalcError(kCalcValueRange);
    equation_->Calculate(in);

    const quint8 code = equation_->Unknown();
    if (code == kSolvedTerm)
      r.NumPeriods = CountFromEngine<qint32>(equation_->Term());
    else if (code == kSolvedRate)
      r.Rate = static_cast<float>(equation_->Rate() * 100.0);
    else if (code == kSolvedPayment)
      r.Pmt = equation_->Payment();
    r.Interest = equation_->TotalInterest();
    r.Price = equation_->Price();
    r.DownPaymentPercentage = equation_->DownPct() * 100.0L;
    r.LoanAmount = equation_->Amount();
    r.TotalPrincipalInterest = r.LoanAmount + r.Interest;
    r.DownPayment = equation_->DownAmount();
    return code;
  });
}

/*
 * Describes the remaining balance calculator to the generic buffer through one static field table,
 * and turns a record into a call to the remaining balance equation. The table ties each record
 * member to its kind, prompt, drop-down list and saved-key name. It takes its option prompts,
 * fields and keys from the loan buffer's table, and maps five option fields to the inputs they
 * seed. Calculate runs inside Commit: it reads the choice indices and the buffer's assumed start
 * date and year length, and writes back the payment and the balance.
 */
#include "calculators/remaining_balance_buffers.h"

namespace {

using Rec = TcalcRemBalTransferRec;
using Opt = TcalcRemBalOptionsTransferRec;

// These are the start indices of the two frequency drop-downs, and they differ by one. Calculate
// adds one to the payment index, so both start choices reach the equation as 6.
constexpr qint32 kMonthlyPYR = 5;
constexpr qint32 kMonthlyCmpPYR = 6;

} // namespace

const TbufRemainingBalance::Layout &TbufRemainingBalance::Table() {
  using K = TFieldKind;
  using L = TChoiceList;
  // This is a function-local static, built once on first call and shared by every buffer of the
  // kind. Prompts must stay in TRemBalPrompt order, because each field names its prompt by that
  // enum's index. Fields have their own order: BalAfter is listed fourth although its prompt is
  // eighth.
  static const Layout table{
      .Prompts = {{Sid::SPromptAmountOfLoan},
                  {Sid::SPromptTotalPeriods},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptPaymentPeriod},
                  {Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptPaymentMethod},
                  {Sid::SPromptAmortizingMethod},
                  {Sid::SPromptBalanceAfter},
                  {Sid::SPromptRemainingBalance},
                  {Sid::SPromptPeriodicPayment, TPromptForm::WithoutQuestion}},
      .Fields = {{.Member = &Rec::PV, .Kind = K::Money, .Prompt = kRemBalPromptPV},
                 {.Member = &Rec::NumPmts, .Kind = K::Count, .Prompt = kRemBalPromptNumPmts},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kRemBalPromptRate},
                 {.Member = &Rec::BalAfter, .Kind = K::Count, .Prompt = kRemBalPromptBalAfter,
                  .Clip = "%-28s %12d\r\n", .Print = "\t%-28s\t%12d"},
                 {.Member = &Rec::PYR, .Kind = K::Choice, .Prompt = kRemBalPromptPYR, .List = L::PaymentFreq,
                  .InitIndex = kMonthlyPYR},
                 {.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kRemBalPromptCmpPYR,
                  .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                 {.Member = &Rec::PmtMthd, .Kind = K::Choice, .Prompt = kRemBalPromptPmtMthd,
                  .List = L::ArrearsAdvance},
                 {.Member = &Rec::AmortMthd, .Kind = K::Choice, .Prompt = kRemBalPromptAmortMthd,
                  .List = L::AmortMethod},
                 {.Member = &Rec::Balance, .Kind = K::Money, .Prompt = kRemBalPromptBalance,
                  .Label = TLabelForm::AsStored},
                 {.Member = &Rec::Pmt, .Kind = K::Money, .Prompt = kRemBalPromptPmt}},
      .LastInputKeys = {{"lPVText", &Rec::PV},
                        {"lNumPmtsText", &Rec::NumPmts},
                        {"lRateText", &Rec::Rate},
                        {"lBalAfterText", &Rec::BalAfter},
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
  };
  return table;
}

// Both records hold their start values as soon as the buffer exists, and the equation object is
// owned for the buffer's whole life.
TbufRemainingBalance::TbufRemainingBalance() : equation_(std::make_unique<TequRemainingBalance>()) {
  InitInputs();
  InitOptions();
}

TbufRemainingBalance::~TbufRemainingBalance() = default;

void TbufRemainingBalance::Calculate() {
  // Returning kSolvedNothing reports no input as solved; the two results are always written.
  Commit([this](Rec &r) {
    TRemainingBalanceInputs in;
    in.BalancePeriod = r.BalAfter;
    in.Term = r.NumPmts;
    in.Amount = r.PV;
    in.RatePercent = r.Rate;
    // The payment index is shifted by one while the compounding index is passed as is. For
    // example, payment index 5 becomes 6, and compounding index 6 stays 6.
    in.PmtFreq = static_cast<quint8>(IndexOf(r.PYR) + 1);
    in.CmpFreq = static_cast<quint8>(IndexOf(r.CmpPYR));
    // Only index 1 of the payment method list means payments in advance; any other index means not
    // in advance.
    in.InAdvance = IndexOf(r.PmtMthd) == 1;
    in.AmortMthd = static_cast<quint8>(IndexOf(r.AmortMthd));
    // The record has no date field, so the start date and the days per year come from the buffer.
    in.LoanDate = AssumedStartDate();
    in.DaysInYear = DaysInYear();
    equation_->Calculate(in);
    // Both results come from the same run, so the payment and the balance always describe the same
    // inputs.
    r.Pmt = equation_->Payment();
    r.Balance = equation_->Balance();
    return kSolvedNothing;
  });
}

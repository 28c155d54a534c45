#include "calculators/interest_buffers.h"

#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/finance_equations.h"
#include "engine/loan_equations.h"

#include <cmath>

namespace {

using Rec = TcalcInterestTransferClass;
using Opt = TcalcInterestOptionsTransferClass;

constexpr qint32 kMonthlyCmpPYR = 6;

} // namespace

const TbufInterest::Layout &TbufInterest::Table() {
  using K = TFieldKind;
  using L = TChoiceList;
  static const Layout table{
      .Prompts = {{Sid::SPromptDaysInYear},
                  {Sid::SPromptAmount},
                  {Sid::SPromptNumberOfDays},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptStartDate},
                  {Sid::SPromptEndDate},
                  {Sid::SPromptCompoundingPeriod},
                  {Sid::SPromptInterestForTerm},
                  {Sid::SPromptFutureValue},
                  {Sid::SPromptAPY},
                  {Sid::SPromptDailyPeriodicRate}},
      // The two date lines are made by SummaryLines.
      .Fields = {{.Member = &Rec::PV, .Kind = K::Money, .Prompt = kIntPromptPV, .LabelWidth = 34},
                 {.Member = &Rec::NumDays, .Kind = K::Count, .Prompt = kIntPromptNumDays, .Signed = true,
                  .LabelWidth = 34},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kIntPromptRate, .LabelWidth = 34,
                  .Clip = "%-34s %15.4n%1s\r\n"},
                 {.Member = &Rec::StartDate, .Kind = K::Date, .Prompt = kIntPromptStartDate, .InSummary = false},
                 {.Member = &Rec::StartDay, .Kind = K::Text, .InSummary = false},
                 {.Member = &Rec::EndDate, .Kind = K::Date, .Prompt = kIntPromptEndDate, .InSummary = false},
                 {.Member = &Rec::EndDay, .Kind = K::Text, .InSummary = false},
                 {.Member = &Rec::CmpPYR, .Kind = K::Choice, .Prompt = kIntPromptCmpPYR,
                  .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR, .LabelWidth = 34},
                 {.Member = &Rec::DaysPerYear, .Kind = K::Choice, .Prompt = kIntPromptDaysPerYear,
                  .List = L::DaysInYear, .LabelWidth = 34},
                 {.Member = &Rec::Interest, .Kind = K::Money, .Prompt = kIntPromptInterest, .Taken = false,
                  .Label = TLabelForm::AsStored, .LabelWidth = 34},
                 {.Member = &Rec::FV, .Kind = K::Money, .Prompt = kIntPromptFV, .Taken = false,
                  .Label = TLabelForm::AsStored, .LabelWidth = 34},
                 {.Member = &Rec::APY, .Kind = K::Rate, .Prompt = kIntPromptAPY, .Taken = false,
                  .Label = TLabelForm::AsStored, .LabelWidth = 34, .Clip = "%-34s %15.4n%1s\r\n"},
                 {.Member = &Rec::DailyRate, .Kind = K::Rate, .Prompt = kIntPromptDailyRate, .Taken = false,
                  .Label = TLabelForm::AsStored, .LabelWidth = 34, .Clip = "%-34s %15.6n%1s\r\n",
                  .Print = "\t%-34s\t%15.6n%1s"}},
      .LastInputKeys = {{"lPVText", &Rec::PV},
                        {"lNumdaysText", &Rec::NumDays},
                        {"lRateText", &Rec::Rate},
                        {"StartDayValue", &Rec::StartDay},
                        {"lStartDateText", &Rec::StartDate, true},
                        {"EndDayValue", &Rec::EndDay},
                        {"lEndDateText", &Rec::EndDate, true},
                        {"lCmpPYRText", &Rec::CmpPYR},
                        {"lDaysPerYear", &Rec::DaysPerYear}},
      .OptionPrompts = {{Sid::SPromptCompoundingPeriod}, {Sid::SPromptDaysInYear}, {Sid::SPromptAnnualRate}},
      .OptionFields = {{.Member = &Opt::DefaultCmpPYR, .Kind = K::Choice, .Prompt = kIntOptionCmpPYR,
                        .List = L::CompoundingFreq, .InitIndex = kMonthlyCmpPYR},
                       {.Member = &Opt::DefaultDaysPerYear, .Kind = K::Choice, .Prompt = kIntOptionDaysPerYear,
                        .List = L::DaysInYear},
                       {.Member = &Opt::DefaultRate, .Kind = K::Rate, .Prompt = kIntOptionRate}},
      .OptionKeys = {{"DefaultlDefaultRateText", &Opt::DefaultRate},
                     {"DefaultlDefaultCmpPYRText", &Opt::DefaultCmpPYR},
                     {"DefaultlDefaultlDaysPerYearText", &Opt::DefaultDaysPerYear}},
      .Defaults = {{&Opt::DefaultCmpPYR, &Rec::CmpPYR, TGlobalDefault::CmpPYR},
                   {&Opt::DefaultDaysPerYear, &Rec::DaysPerYear, TGlobalDefault::YearLength},
                   {&Opt::DefaultRate, &Rec::Rate, TGlobalDefault::Rate}},
  };
  return table;
}

TbufInterest::TbufInterest() {
  InitInputs();
  InitOptions();
}

TbufInterest::~TbufInterest() = default;

void TbufInterest::InitInputs() {
  TQuickCalcBufferOf::InitInputs();
  const double today = std::floor(EquationToday());
  Inputs.StartDate = Inputs.EndDate = today;
  Inputs.StartDay = Inputs.EndDay = TcalcDateMathEx::DayName(today);
}

double TbufInterest::EndFromDays() {
  Inputs.EndDate = Inputs.StartDate + Inputs.NumDays;
  return Inputs.EndDate;
}

double TbufInterest::StartFromDays() {
  Inputs.StartDate = Inputs.EndDate + Inputs.NumDays;
  return Inputs.StartDate;
}

qint32 TbufInterest::DaysFromDates() {
  Inputs.NumDays = static_cast<qint32>(std::trunc(Inputs.EndDate - Inputs.StartDate));
  return Inputs.NumDays;
}

void TbufInterest::Calculate() {
  Commit([this](Rec &r) {
    if (r.StartDate == r.EndDate && r.NumDays == 0) {
      r.Interest = r.FV = 0;
      r.APY = r.DailyRate = 0;
      return kSolvedNothing;
    }
    const double start = std::floor(r.StartDate);
    const double end = std::floor(r.EndDate);
    if (end < start)
      RaiseFinanceError(411);
    if (r.NumDays != r.EndDate - r.StartDate)
      r.NumDays = static_cast<qint32>(end - start);

    const int days = DaysInYearTable[static_cast<size_t>(IndexOf(r.DaysPerYear))];
    const int code = IndexOf(r.CmpPYR);
    const long double annual = static_cast<long double>(r.Rate) / 100;
    long double daily = 0;
    // Per compounding period for codes 2 to 11, else per day.
    const long double p = TequRate::PeriodicRate(code, daily, annual, days);

    TequFinancial financial;
    long double interest = 0;
    WholePeriods = 0;
    OddDays = r.NumDays;
    if (code == 0 || code == 1 || code == 12) {
      interest = financial.InterestEarned(r.NumDays, code, daily, r.PV);
    } else {
      TcalcDateMathEx calendar;
      calendar.PeriodsBetween(code, start, end);
      WholePeriods = calendar.WholePeriods;
      OddDays = calendar.OddDays;
      interest = r.PV * (std::pow(1 + p, static_cast<long double>(WholePeriods)) - 1);
      if (OddDays > 0)
        interest += (r.PV + interest) * daily * OddDays;
    }
    r.Interest = RoundDecimals(-2, interest);
    r.FV = r.PV + r.Interest;
    r.DailyRate = static_cast<float>(daily * 100);
    r.APY = r.NumDays > 0 && r.PV > 0 ? static_cast<float>(financial.APY(r.NumDays, r.PV, r.Interest)) : 0.0f;
    DaysInYearUsed = days;
    PeriodicRate = p;
    DailyFraction = daily;
    return kSolvedNothing;
  });
}

void TbufInterest::SaveLastInputs(const QString &section) const {
  // The weekday texts are written as the weekdays of the dates.
  Rec saved = Inputs;
  saved.StartDay = TcalcDateMathEx::DayName(saved.StartDate);
  saved.EndDay = TcalcDateMathEx::DayName(saved.EndDate);
  for (const auto &k : Table().LastInputKeys)
    WriteKey(section, k, saved);
}

std::vector<TSummaryLine> TbufInterest::SummaryLines() const {
  std::vector<TSummaryLine> lines = TQuickCalcBufferOf::SummaryLines();
  auto dateLine = [this](int prompt, double date) {
    return TSummaryLine{QStringLiteral("%-24s %15s %10s\r\n"), QStringLiteral("\t%-25s %10s\t%10s"),
                        {PromptLabel(Inputs.Captions[prompt]), TcalcDateMathEx::DayName(date),
                         calc_fields::DateArg(date)}};
  };
  lines.insert(lines.begin() + 3, {dateLine(kIntPromptStartDate, Inputs.StartDate),
                                   dateLine(kIntPromptEndDate, Inputs.EndDate)});
  return lines;
}

double TbufInterest::PageCentre() const {
  const double width = AppInfo ? AppInfo->DefaultPaperWidth() : 0;
  return width > 0 ? width / 2 : 4.25;
}

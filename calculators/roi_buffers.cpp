/*
 * Defines the return-on-investment buffer. Its field table has no option fields or defaults, and
 * its start dates are today and the next day. Calculate passes two amounts and two whole-day dates
 * to the equation, refuses amounts of opposite sign, and stores the four results, turning the
 * fractions into percents.
 */
#include "calculators/roi_buffers.h"

#include "engine/loan_equations.h"

#include <cmath>

namespace {

using Rec = TcalcIntRateTransferClass;

} // namespace

const TbufROI::Layout &TbufROI::Table() {
  using K = TFieldKind;
  // Every label is 38 wide, matching the 38-character prompt padding in the clipboard and print
  // formats. Only the two amounts and the two dates are saved as last input.
  static const Layout table{
      .Prompts = {{Sid::SPromptAmountInvested},
                  {Sid::SPromptStartDate},
                  {Sid::SPromptAmountReturned},
                  {Sid::SPromptEndDate},
                  {Sid::SPromptGainOrLoss},
                  {Sid::SPromptPercentGainLoss},
                  {Sid::SPromptAnnualizedROI},
                  {Sid::SPromptTotalYears}},
      .Fields = {{.Member = &Rec::AmtInv, .Kind = K::Money, .Prompt = kROIPromptAmtInv, .LabelWidth = 38},
                 {.Member = &Rec::StartDate, .Kind = K::Date, .Prompt = kROIPromptStartDate, .LabelWidth = 38},
                 {.Member = &Rec::AmtRet, .Kind = K::Money, .Prompt = kROIPromptAmtRet, .LabelWidth = 38},
                 {.Member = &Rec::EndDate, .Kind = K::Date, .Prompt = kROIPromptEndDate, .LabelWidth = 38},
                 {.Member = &Rec::GainLoss, .Kind = K::Money, .Prompt = kROIPromptGainLoss, .LabelWidth = 38},
                 {.Member = &Rec::PctGainLoss, .Kind = K::Rate, .Prompt = kROIPromptPctGainLoss,
                  .LabelWidth = 38, .Clip = "%-38s %15.1n%1s\r\n", .Print = "\t%-38s\t%15.1n%1s"},
                 {.Member = &Rec::AnnualizedROI, .Kind = K::Rate, .Prompt = kROIPromptAnnualizedROI,
                  .Label = TLabelForm::AsStored, .LabelWidth = 38, .Clip = "%-38s %15.1n%1s\r\n",
                  .Print = "\t%-38s\t%15.1n%1s"},
                 {.Member = &Rec::NumYears, .Kind = K::Number, .Prompt = kROIPromptNumYears, .LabelWidth = 38,
                  .Clip = "%-38s %16.2f\r\n", .Print = "\t%-38s\t%16.2f"}},
      .LastInputKeys = {{"lAmtInvText", &Rec::AmtInv},
                        {"lAmtRetText", &Rec::AmtRet},
                        {"lStartDateText", &Rec::StartDate, true},
                        {"lEndDateText", &Rec::EndDate, true}},
  };
  return table;
}

TbufROI::TbufROI() {
  InitInputs();
  InitOptions();
}

TbufROI::~TbufROI() = default;

void TbufROI::InitInputs() {
  TQuickCalcBufferOf::InitInputs();
  // floor drops any fraction of a day, so 45000.6 gives a start of 45000 and an end of 45001.
  Inputs.StartDate = std::floor(EquationToday());
  Inputs.EndDate = Inputs.StartDate + 1;
}

void TbufROI::Calculate() {
  Commit([this](Rec &r) {
    // The dates are floored again so the equation only ever sees whole days. The inputs are handed
    // over before the sign check runs.
    equation_.SetInputs(r.AmtInv, r.AmtRet, std::floor(r.StartDate), std::floor(r.EndDate));
    // Zero counts as non-negative here. So 0 with -5 is refused at this point, while 0 with 5
    // passes on to the equation.
    if ((r.AmtInv < 0) != (r.AmtRet < 0))
      RaiseCalcError(kCalcOppositeSigns);
    equation_.Calculate();
    r.GainLoss = equation_.Gain;
    // Fractions from the equation become percents, so 0.25 is stored as 25. The annualized value
    // is then narrowed to the record's float.
    r.PctGainLoss = equation_.GainPct * 100;
    r.AnnualizedROI = static_cast<float>(equation_.AnnualizedReturn * 100);
    r.NumYears = equation_.YearsHeld;
    return kSolvedNothing;
  });
}

double TbufROI::PageCentre() const {
  // A missing AppInfo, or a width of zero or less, gives the fixed 4.25.
  const double width = AppInfo ? AppInfo->DefaultPaperWidth() : 0;
  return width > 0 ? width / 2 : 4.25;
}

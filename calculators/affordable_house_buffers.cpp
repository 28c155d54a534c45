#include "calculators/affordable_house_buffers.h"

#include "engine/loan_equations.h"

namespace {

using Rec = TcalcAffHseTransferRec;
using Opt = TcalcAffHseOptionsTransferRec;

} // namespace

const TbufAffHse::Layout &TbufAffHse::Table() {
  using K = TFieldKind;
  static const Layout table{
      .Prompts = {{Sid::SPromptAnnualIncome},
                  {Sid::SPromptCashAvailable},
                  {Sid::SPromptAnnualRate},
                  {Sid::SPromptTotalPeriods},
                  {Sid::SPromptTaxesInsurance},
                  {Sid::SPromptMaintenance},
                  {Sid::SPromptPercentIncome},
                  {Sid::SPromptAmountFinanced, TPromptForm::WithoutAccessKey},
                  {Sid::SPromptAffordableAmount, TPromptForm::WithoutAccessKey}},
      .Fields = {{.Member = &Rec::AnnualIncome, .Kind = K::Money, .Prompt = kAffPromptAnnualIncome,
                  .LabelWidth = 38},
                 {.Member = &Rec::CashAvailable, .Kind = K::Money, .Prompt = kAffPromptCashAvailable,
                  .LabelWidth = 38},
                 {.Member = &Rec::Rate, .Kind = K::Rate, .Prompt = kAffPromptRate, .LabelWidth = 38},
                 {.Member = &Rec::NumPmts, .Kind = K::Count, .Prompt = kAffPromptNumPmts, .LabelWidth = 38},
                 {.Member = &Rec::EstTaxIns, .Kind = K::Money, .Prompt = kAffPromptEstTaxIns,
                  .Label = TLabelForm::WithoutTwoAccessKeys, .LabelWidth = 38},
                 {.Member = &Rec::EstMaintenance, .Kind = K::Money, .Prompt = kAffPromptEstMaintenance,
                  .LabelWidth = 38},
                 // Two decimals on paper too.
                 {.Member = &Rec::PercentIncome, .Kind = K::Rate, .Prompt = kAffPromptPercentIncome,
                  .LabelWidth = 38, .Print = "\t%-38s\t%15.2n%1s"},
                 {.Member = &Rec::PV, .Kind = K::Money, .Prompt = kAffPromptPV, .Label = TLabelForm::AsStored,
                  .LabelWidth = 38},
                 {.Member = &Rec::AffordableAmount, .Kind = K::Money, .Prompt = kAffPromptAffordableAmount,
                  .Label = TLabelForm::AsStored, .LabelWidth = 38},
                 // The sentence comes only from a calculation.
                 {.Member = &Rec::ResultText, .Kind = K::Text, .Copied = false, .Taken = false,
                  .Clip = "\r\n\t%40s", .Print = "\t%35s "}},
      .LastInputKeys = {{"lAnnualIncomeText", &Rec::AnnualIncome},
                        {"lCashAvailableText", &Rec::CashAvailable},
                        {"lRateText", &Rec::Rate},
                        {"lNumPmtsText", &Rec::NumPmts},
                        {"lEstTaxInsText", &Rec::EstTaxIns},
                        {"lEstMaintenanceText", &Rec::EstMaintenance},
                        {"lPercentIncomeText", &Rec::PercentIncome},
                        {"lPVText", &Rec::PV},
                        {"lAffordableAmountText", &Rec::AffordableAmount}},
      .OptionPrompts = {{Sid::SPromptAnnualRate}},
      .OptionFields = {{.Member = &Opt::DefaultRate, .Kind = K::Rate, .Prompt = 0}},
      // Stored settings depend on this key's "l0".
      .OptionKeys = {{"Defaultl0DefaultRateText", &Opt::DefaultRate}},
      .Defaults = {{&Opt::DefaultRate, &Rec::Rate, TGlobalDefault::Rate}},
  };
  return table;
}

TbufAffHse::TbufAffHse() : equation_(std::make_unique<TequAffordableHouse>()) {
  InitInputs();
  InitOptions();
}

TbufAffHse::~TbufAffHse() = default;

void TbufAffHse::Calculate() {
  Commit([this](Rec &r) {
    TAffordableHouseInputs in;
    in.Income = r.AnnualIncome;
    in.Cash = r.CashAvailable;
    in.Rate = r.Rate;
    in.Term = r.NumPmts;
    in.Debts = r.EstTaxIns;
    in.OtherCosts = r.EstMaintenance;
    in.IncomeRatio = r.PercentIncome;
    equation_->SetInputs(in);
    equation_->Calculate();
    r.PV = static_cast<double>(equation_->LoanAmount);
    r.AffordableAmount = static_cast<double>(equation_->HousePrice);
    r.ResultText = equation_->CashText;
    return kSolvedNothing;
  });
}

#include "frame/calc_kinds.h"

#include "frame/files/corvn_file_read_write.h"

namespace {

const TCalcKindInfo kKinds[kCalcKindCount] = {
    {TCalcKind::Interest, "Interest_calc", 0, true},
    {TCalcKind::IntRate, "IntRateCalc", 0, true},
    {TCalcKind::AccPmt, "AccelPayment", 0, true},
    {TCalcKind::AffHse, "AffdHseCalc", 0, true},
    {TCalcKind::BallPmt, "BalloonPayment", 0, true},
    {TCalcKind::Loan, "LoanCalc", 0, true},
    {TCalcKind::RemBal, "RemainBalCalc", 0, true},
    {TCalcKind::AutomobileLoan, "AutoMobile", 0, true},
    {TCalcKind::MortgageLoan, "Mortgage", 0, true},
    {TCalcKind::Amort, "Amortization", dfkAmortization, true},
    {TCalcKind::Refinance, "Refinance", dfkRefinance, true},
    {TCalcKind::LeaseBuy, "LeaseVsBuy", dfkLeaseVsBuy, true},
    {TCalcKind::LoanComp, "LoanComparison", dfkLoanComparison, true},
    {TCalcKind::DebtAdviser, "KDebtAdviser", dfkDebtAdviser, false},
    {TCalcKind::LoanMatrix, "LoanMatrix", dfkLoanMatrix, true},
};

} // namespace

const TCalcKindInfo &CalcKindInfo(TCalcKind kind) { return kKinds[static_cast<int>(kind)]; }

const std::array<TCalcKind, kCalcKindCount> &AllCalcKinds() {
  static const std::array<TCalcKind, kCalcKindCount> kinds = [] {
    std::array<TCalcKind, kCalcKindCount> all{};
    for (int i = 0; i < kCalcKindCount; ++i)
      all[i] = static_cast<TCalcKind>(i);
    return all;
  }();
  return kinds;
}

std::optional<TCalcKind> CalcKindFromFileCode(int code) {
  if (code == 0)
    return std::nullopt;
  for (const TCalcKindInfo &info : kKinds)
    if (info.fileKindCode == code)
      return info.kind;
  return std::nullopt;
}

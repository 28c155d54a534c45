#include "frame/calc_kinds.h"

#include <QFileInfo>

namespace {

const TCalcKindInfo kKinds[kCalcKindCount] = {
    {TCalcKind::Interest, "Interest_calc", "", 0, true},
    {TCalcKind::IntRate, "IntRateCalc", "", 0, true},
    {TCalcKind::AccPmt, "AccelPayment", "", 0, true},
    {TCalcKind::AffHse, "AffdHseCalc", "", 0, true},
    {TCalcKind::BallPmt, "BalloonPayment", "", 0, true},
    {TCalcKind::Loan, "LoanCalc", "", 0, true},
    {TCalcKind::RemBal, "RemainBalCalc", "", 0, true},
    {TCalcKind::AutomobileLoan, "AutoMobile", "", 0, true},
    {TCalcKind::MortgageLoan, "Mortgage", "", 0, true},
    {TCalcKind::Amort, "Amortization", "amo", 15, true},
    {TCalcKind::Refinance, "Refinance", "ref", 26, true},
    {TCalcKind::LeaseBuy, "LeaseVsBuy", "lb", 25, true},
    {TCalcKind::LoanComp, "LoanComparison", "lca", 24, true},
    {TCalcKind::DebtAdviser, "KDebtAdviser", "dr", 23, false},
    {TCalcKind::LoanMatrix, "LoanMatrix", "lmx", 13, true},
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

int FileKindCodeOfName(const QString &fileName) {
  const QString ext = QFileInfo(fileName).suffix();
  if (ext.isEmpty())
    return 0;
  for (const TCalcKindInfo &info : kKinds)
    if (info.fileKindCode != 0 && ext.compare(QLatin1String(info.extension), Qt::CaseInsensitive) == 0)
      return info.fileKindCode;
  return 0;
}

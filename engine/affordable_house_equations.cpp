#include "engine/affordable_house_equations.h"

#include "engine/loan_equations.h"
#include "engine/text_format.h"
#include "resources/string_table.h"

#include <cmath>

namespace {
constexpr int kMonthsPerYear = 12;
} // namespace

void TequAffordableHouse::SetInputs(const TAffordableHouseInputs &in) {
  if (in.Income == 0)
    RaiseLoanError(713);
  if (in.Rate < 0.001)
    RaiseLoanError(716);
  // A loan over no months carries nothing, and a negative term has no
  // meaning: both are refused rather than shown as a price.
  if (in.Term == 0)
    RaiseLoanError(714);
  if (in.Term < 0)
    RaiseLoanError(708);
  in_ = in;
}

void TequAffordableHouse::Calculate() {
  const long double n = kMonthsPerYear;
  const long double payment =
      in_.IncomeRatio / 100.0L * in_.Income / n - (in_.Debts + in_.OtherCosts) / n;
  const long double i = in_.Rate / 100.0L / n;
  const long double v = 1.0L / (1.0L + i);
  if (payment > 0) {
    LoanAmount = (1.0L - std::pow(v, static_cast<long double>(in_.Term))) * payment / i;
    HousePrice = LoanAmount + in_.Cash;
    // A price of 0 (no loan and no cash) has no share of cash in it.
    CashPct = HousePrice != 0 ? static_cast<double>(in_.Cash * 100.0L / HousePrice) : 0.0;
  } else {
    LoanAmount = 0;
    HousePrice = 0;
    CashPct = 0;
  }
  CashText = LoadStr(Sid::SAffCashIs) + Format(QStringLiteral("%5.1f"), {CashPct}) +
             LoadStr(Sid::SAffOfHousePrice);
}

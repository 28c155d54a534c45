#include "app/window_kinds.h"

#include "calculators/loan_calc.h"
#include "frame/calc_window_registry.h"

// Each calculator window adds its line here.
void RegisterWindowKinds() {
  RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
}

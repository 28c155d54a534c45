#include "app/window_kinds.h"

#include "frame/calc_window_registry.h"

// Each calculator window adds its line here, for example:
//   RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
void RegisterWindowKinds() {}

#include "app/window_kinds.h"

#include "calculators/loan_calc.h"
#include "calculators/loan_matrix_calc.h"
#include "frame/calc_window_registry.h"
#include "schedule/amort_calc.h"

// Each calculator window adds its line here.
void RegisterWindowKinds() {
  RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
  RegisterCalcWindowKind(TCalcKind::LoanMatrix, [](QWidget *owner) { return new TcalcLoanMatrix(owner); });
  RegisterCalcWindowKind(TCalcKind::Amort, [](QWidget *owner) { return new TcalcAmort(owner); });
}

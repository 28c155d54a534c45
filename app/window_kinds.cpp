#include "app/window_kinds.h"

#include "advisers/loan_compare_calc.h"
#include "advisers/refinance_calc.h"
#include "advisers/lease_buy_calc.h"
#include "calculators/accelerated_calc.h"
#include "calculators/affordable_house_calc.h"
#include "calculators/balloon_calc.h"
#include "calculators/down_payment_calc.h"
#include "calculators/interest_calc.h"
#include "calculators/loan_calc.h"
#include "calculators/loan_matrix_calc.h"
#include "calculators/remaining_balance_calc.h"
#include "calculators/roi_calc.h"
#include "debt/debt_adviser.h"
#include "frame/calc_window_registry.h"
#include "schedule/amort_calc.h"

// Each calculator window adds its line here.
void RegisterWindowKinds() {
  RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
  RegisterCalcWindowKind(TCalcKind::LoanMatrix, [](QWidget *owner) { return new TcalcLoanMatrix(owner); });
  RegisterCalcWindowKind(TCalcKind::BallPmt, [](QWidget *owner) { return new TcalcBallPmt(owner); });
  RegisterCalcWindowKind(TCalcKind::RemBal, [](QWidget *owner) { return new TcalcRemBal(owner); });
  RegisterCalcWindowKind(TCalcKind::AccPmt, [](QWidget *owner) { return new TcalcAccPmt(owner); });
  RegisterCalcWindowKind(TCalcKind::AffHse, [](QWidget *owner) { return new TcalcAffHse(owner); });
  RegisterCalcWindowKind(TCalcKind::AutomobileLoan, [](QWidget *owner) { return new TcalcAutomobileLoan(owner); });
  RegisterCalcWindowKind(TCalcKind::MortgageLoan, [](QWidget *owner) { return new TcalcMortgageLoan(owner); });
  RegisterCalcWindowKind(TCalcKind::Interest, [](QWidget *owner) { return new TcalcInterest(owner); });
  RegisterCalcWindowKind(TCalcKind::IntRate, [](QWidget *owner) { return new TcalcIntRate(owner); });
  RegisterCalcWindowKind(TCalcKind::LeaseBuy, [](QWidget *owner) { return new TadvLeaseBuy(owner); });
  RegisterCalcWindowKind(TCalcKind::Amort, [](QWidget *owner) { return new TcalcAmort(owner); });
  RegisterCalcWindowKind(TCalcKind::DebtAdviser, [](QWidget *owner) { return new TadvDebtAdviser(owner); });
  RegisterCalcWindowKind(TCalcKind::LoanComp, [](QWidget *owner) { return new TadvLoanComp(owner); });
  RegisterCalcWindowKind(TCalcKind::Refinance, [](QWidget *owner) { return new TadvRefinance(owner); });
}

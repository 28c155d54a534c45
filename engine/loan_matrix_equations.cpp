#include "engine/loan_matrix_equations.h"

#include "engine/cash_events.h"
#include "engine/finance_equations.h"

#include <cmath>

namespace {

// Rates below this many percent count as no interest: the cell formulas
// divide by the rate, so such cells take the zero-rate limits instead.
constexpr double kZeroRatePercent = 0.0001;

bool IsZeroRate(double percent) { return std::fabs(percent) < kZeroRatePercent; }

// A row of no payments (or fewer) has neither an amount nor a payment.
void CheckRowTerm(qint32 term) {
  if (term < 1)
    RaiseFinanceError(404);
}

} // namespace

TequLoanMatrix::TequLoanMatrix() = default;

quint8 TequLoanMatrix::CheckUnknown() {
  int missing = 0;
  if (std::fabs(in_.Amount) < 0.01L) {
    unknown_ = 1;
    ++missing;
  }
  if (in_.Term == 0) {
    unknown_ = 2;
    ++missing;
  }
  if (std::fabs(in_.RateStart) < 0.0001 && in_.AmortMthd != 4) {
    unknown_ = 3;
    ++missing;
  }
  if (std::fabs(in_.Payment) < 0.01L) {
    unknown_ = 4;
    ++missing;
  }
  if (missing > 1)
    RaiseScheduleError(1052);
  const quint8 method = in_.AmortMthd;
  if (unknown_ == 3 && (method == 2 || method == 3))
    RaiseScheduleError(1048);
  if (method == 4 && std::fabs(in_.RateStart) > 0.0001)
    RaiseScheduleError(1049);
  if (unknown_ == 2 && method == 3)
    RaiseScheduleError(1048);
  return unknown_;
}

const TMatrixList &TequLoanMatrix::Calculate(const TLoanMatrixInputs &in) {
  in_ = in;
  CheckUnknown();
  if (in_.AmountsTable)
    FillAmounts();
  else
    FillPayments();
  return rows_;
}

void TequLoanMatrix::FillAmounts() {
  rows_.Clear();
  TequFinancial financial;
  qint32 term = in_.Term;
  for (int row = 0; row < kRows; ++row) {
    CheckRowTerm(term);
    TMatrixClass line;
    double rate = in_.RateStart;
    for (int k = 0; k < kAmountColumns; ++k) {
      if (IsZeroRate(rate))
        line.Cells[k] = static_cast<double>(in_.Payment * term);
      else
        line.Cells[k] = static_cast<double>(
            financial.DatedPV(term, in_.InAdvance ? 1 : 0, rate / 100.0L, in_.Payment, 0,
                              in_.PmtFreq, in_.CmpFreq, in_.LoanDate, in_.DaysInYearCode));
      rate += in_.RateStep;
    }
    line.Term = term;
    rows_.Add(line);
    term += in_.TermStep;
  }
}

void TequLoanMatrix::FillPayments() {
  // Tables of payments are always figured with payments in arrears.
  in_.InAdvance = false;
  rows_.Clear();
  TequFinancial financial;
  qint32 term = in_.Term;
  for (int row = 0; row < kRows; ++row) {
    CheckRowTerm(term);
    TMatrixClass line;
    double rate = in_.RateStart;
    for (int k = 0; k < kPaymentColumns; ++k) {
      if (IsZeroRate(rate))
        line.Cells[k] = static_cast<double>(in_.Amount / term);
      else
        line.Cells[k] = static_cast<double>(
            financial.DatedPayment(term, 0, rate / 100.0L, -in_.Amount, 0, in_.PmtFreq,
                                   in_.CmpFreq, in_.LoanDate, in_.DaysInYearCode));
      rate += in_.RateStep;
    }
    line.Term = term;
    rows_.Add(line);
    term += in_.TermStep;
  }
}

#pragma once
// The loan matrix: for a grid of loan terms (30 rows) and annual rates (one
// column each), either the loan amount a given payment buys or the payment a
// given amount needs. Each cell is a present value or payment along the real
// payment dates, not a schedule run.

#include "engine/loan_equations.h"

#include <QtGlobal>

#include <array>
#include <vector>

// One row of the grid: a value per rate column and the row's term.
class TMatrixClass {
public:
  TMatrixClass() = default;
  // A copy of source, or an empty row when there is none.
  explicit TMatrixClass(const TMatrixClass *source) { Assign(source); }
  // Copies the cells and the term; no source changes nothing.
  void Assign(const TMatrixClass *source) {
    if (source)
      *this = *source;
  }

  // Column k is for the rate RateStart + k x RateStep; a table of amounts
  // fills 8 cells, a table of payments 7; the others stay 0.
  std::array<double, 9> Cells{};
  qint32 Term = 0; // number of payments of the row
};

// The rows of a grid, in order.
class TMatrixList {
public:
  int Count() const { return static_cast<int>(rows_.size()); }
  // The row at index; std::out_of_range outside the list.
  const TMatrixClass &Items(int index) const { return rows_.at(static_cast<size_t>(index)); }
  TMatrixClass &Items(int index) { return rows_.at(static_cast<size_t>(index)); }
  void Add(const TMatrixClass &row) { rows_.push_back(row); }
  void Clear() { rows_.clear(); }
  // Replaces the target's rows by copies of these; no target, nothing.
  void CopyTo(TMatrixList *target) const {
    if (target && target != this)
      target->rows_ = rows_;
  }
  // A new row made from the row at index.
  TMatrixClass CopyItem(int index) const { return TMatrixClass(&Items(index)); }

  std::vector<TMatrixClass>::const_iterator begin() const { return rows_.begin(); }
  std::vector<TMatrixClass>::const_iterator end() const { return rows_.end(); }

private:
  std::vector<TMatrixClass> rows_;
};

struct TLoanMatrixInputs {
  long double Amount = 0;   // a table of payments uses it
  long double Payment = 0;  // a table of amounts uses it
  double RateStart = 0;     // annual rate of the first column, percent
  double RateStep = 0;      // percentage points from one column to the next
  qint32 Term = 0;          // number of payments of the first row
  qint32 TermStep = 0;      // payments added from one row to the next
  quint8 PmtFreq = 6;
  quint8 CmpFreq = 6;
  bool InAdvance = false;
  quint8 AmortMthd = 0;
  double LoanDate = EquationToday();
  quint8 DaysInYearCode = 2; // 365
  bool AmountsTable = false; // true: amounts for the payment, false: payments for the amount
};

class TequLoanMatrix {
public:
  static constexpr int kRows = 30;
  static constexpr int kAmountColumns = 8;
  static constexpr int kPaymentColumns = 7;

  TequLoanMatrix();

  // Checks the inputs and fills the grid; the list stays the equation's
  // and holds until the next call (callers copy it with CopyTo). A finance
  // error of a cell stops the fill with the rows completed before it.
  const TMatrixList &Calculate(const TLoanMatrixInputs &in);
  // At most one of amount, payment, term and rate may be missing (1052);
  // then the method checks 1048 and 1049. The code is kept from the last
  // call when nothing is missing.
  quint8 CheckUnknown();

  const TMatrixList &Rows() const { return rows_; }
  quint8 Unknown() const { return unknown_; }
  // A table of payments is figured in arrears and leaves this cleared.
  bool InAdvance() const { return in_.InAdvance; }

private:
  void FillAmounts();
  void FillPayments();

  TLoanMatrixInputs in_;
  TMatrixList rows_;
  quint8 unknown_ = 0;
};

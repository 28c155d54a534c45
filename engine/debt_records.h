#pragma once
// The debts of the debt reduction adviser: one debt with its payoff schedule
// (TLoanClass), the list that sorts, totals and re-prices them (TLoansList),
// and the rows of the adviser's month-by-month payment table.

#include <QDate>
#include <QString>

#include <array>
#include <vector>

#include "engine/cash_events.h"

class TLoanClass {
public:
  // A new debt: monthly compounding and payments, one rate and one payment
  // element, LoanDate the 15th of Today's month and FirstPmtDate one month
  // later; then a copy of Source when one is given.
  explicit TLoanClass(const TLoanClass *source = nullptr, QDate today = QDate::currentDate());
  TLoanClass(const TLoanClass &source);
  TLoanClass &operator=(const TLoanClass &source);

  // Copies every field, both arrays and (deeply) the schedule lines;
  // nothing when Source is null.
  void Assign(const TLoanClass *source);

  QString Description;
  double Balance = 0;
  double PeriodTotal = 0;       // the engine's period total of the payoff schedule
  double Residual = 0;          // overpayment of the last payment
  qint32 Periods = 0;           // payments of the payoff schedule
  quint8 CmpPYR = 6;            // compounding code; element "cbxCmpPYRXfer" in files
  quint8 PYR = 6;               // payment code (not stored in files)
  double LoanDate = 0;          // day numbers
  double FirstPmtDate = 0;
  double TotalPayments = 0;
  double TotalInterest = 0;
  double TotalPrincipal = 0;
  double MinimumPmt = 0;
  double MinimumPmtPrcnt = 0;   // a fraction of the balance
  std::vector<double> InterestRate{0.0}; // annual, a fraction; [0] is the debt's rate
  std::vector<double> CurrentPmt{0.0};   // [0] is the debt's payment
  bool ChkMinPmt = false;
  TTransactionsList Lines;      // payoff schedule
  qint32 Priority = 0;
  qint32 PmtDueDay = 0;

  // Element 0 of the arrays, 0 when an array is empty.
  double Rate() const { return InterestRate.empty() ? 0.0 : InterestRate[0]; }
  double Payment() const { return CurrentPmt.empty() ? 0.0 : CurrentPmt[0]; }
};

class TLoansList : public TOwningList<TLoanClass> {
public:
  using TOwningList::Add;
  TLoanClass *Add(const TLoanClass &debt) { return Add(std::make_unique<TLoanClass>(debt)); }
  void Clear() { items_.clear(); }

  // Every sort compares its key exactly and keeps the list order of equal
  // keys, so that a payoff order never depends on the run.
  void SortByTerm();
  void SortByTermDesc();
  void SortByRate();
  void SortByRateDesc();
  void SortByMinAmount();
  void SortByMinAmountDesc();
  void SortByPayment();
  void SortByPaymentDesc();
  void SortByBalance();
  void SortByBalanceDesc();
  void SortByPriorityValue();
  void SortByPriorityValueDesc();
  void SortByName();     // Description, letter case ignored
  void SortByNameDesc();

  double TotalCurrentPayment() const;
  double TotalInterest() const;
  double TotalBalance() const;
  double TotalPayments() const;
  double TotalMinAmount() const;
  qint32 TotalPeriods() const;
  // The months until every debt is paid: the largest Periods, 0 when empty.
  qint32 MaxTerm() const;

  // Target := copies of these debts, in order. Error 1055 without a target.
  void CopyTo(TLoansList *target) const;

  // Level-payment re-pricing: by priority, every debt but the first falls to
  // its minimum payment (the larger of balance x percentage, in cents, and
  // the minimum amount) and the first debt takes what that frees.
  void AllocateMinimumPayments();
};

// The letter of the debt at a 0-based position of the list: "B" to "Z" for
// the first 25 debts ("A" stands for all debts together), then "AA", "AB",
// ... as spreadsheet columns count, so every debt has a label of its own.
QString DebtLetter(int position);

// One year of one debt in the month-by-month payment table.
struct TMonthlyTransactionClass {
  QString Description;
  double dTransDate = 0;            // the year's first transaction
  std::array<double, 12> Months{};  // January to December
};

class TMonthlyTransactionslist : public TOwningList<TMonthlyTransactionClass> {
public:
  using TOwningList::Add;
  void Clear() { items_.clear(); }
  // By day (the time of day is ignored), keeping the order of rows of one day.
  void SortByDate();
};

#pragma once
// The lease-versus-buy analysis: for buying on a loan and for leasing, a
// table of yearly amounts over the analysis horizon (loan payments,
// interest, depreciation, property tax, deductions, tax savings, the sale
// or end-of-lease result and each year's net cash flow), each side reduced
// to one discounted cost, and a written narrative of the result.
//
// Also the advisers' error table (codes 101..126), shared by the three
// advisers.
//
// Inputs: money in the window's currency; percentages in whole percent
// (7.5 means 7.5 %); frequency codes 1..11. Cash amounts in the results are
// negative when paid out. Yearly arrays: index 0 is the day of purchase or
// signing, index i year i; the depreciation arrays hold the depreciation
// table's rows from index 0 (year i at index i - 1).

#include "engine/app_exception.h"
#include "engine/cash_events.h"
#include "engine/depreciation_equations.h"
#include "engine/finance_equations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class EAdvisorException : public EAppException {
public:
  using EAppException::EAppException;
};

// The message of an adviser error code ("Unknown 'Adviser' error." for a
// code without one).
QString AdvisorErrorMessage(int code);
[[noreturn]] void RaiseAdvisorError(int code);

// The analysis' inputs, in the order the analysis takes them.
struct TLeaseBuyInputs {
  QString Asset;                    // description; the narrative names it
  bool TaxFinanced = false;         // the purchase sales tax is added to the loan
  long double Price = 0;
  double PurchaseSalesTax = 0;      // percent of Price
  long double PurchaseDeposit = 0;  // down payment
  double PurchaseRate = 0;          // annual loan rate, percent
  qint32 PurchaseNumPmts = 0;
  quint8 PurchasePmtPYR = 6;        // loan payment (and compounding) frequency code
  bool OverrideEndPurchase = false; // PurchaseEndValue is the user's
  long double PurchaseEndValue = 0; // resale value at the end of financing
  double DeductablePercent = 0;     // kept; the whole interest is deducted
  double DiscountRate = 0;          // percent
  qint16 BusinessUsePercent = 0;
  double TaxRate = 0;               // on ordinary income, percent
  double TaxRateSale = 0;           // on the sale of the asset, percent
  double TaxRateProperty = 0;       // percent of the asset's value per year
  bool PropTaxOnPurchase = false;
  bool PropTaxOnLease = false;
  bool Depreciate = false;
  double Life = 0;                  // years; 0 without depreciation: the longer term
  quint8 DepreciationMthd = MacrsMethod::DB200;
  long double Section179Amt = 0;
  quint8 DeductDepositWhen = 0;     // acquisition costs: 0 First, 1 Amortize, 2 Last
  quint8 DeductSalesTaxWhen = 0;    // lease sales tax: the same choices
  bool Auto = false;
  bool Listed = false;
  long double LeasePmt = 0;
  qint32 LeaseNumPmts = 0;
  quint8 LeasePmtPYR = 6;
  double LeaseSalesTax = 0;         // percent of Price, at signing
  long double LeaseDeposit = 0;     // refundable
  long double AcquisitionCosts = 0; // non-refundable
  long double LeaseMiscExpense = 0; // per year
  long double LeaseEndExpense = 0;  // termination fee
  long double LeaseEndValue = 0;    // resale value at the end of the lease
  bool OverrideEndLease = false;
  long double LeaseEndOptionPrice = 0;
  bool LibertyZoneProperty = false; // Qualified or Liberty Zone property
  bool ElectricAuto = false;
};

namespace advisor_equations {

class TadvLeaseBuy {
public:
  static constexpr int kYearSlots = 32;    // index 0..31
  static constexpr int kPeriodSlots = 374; // index 0..373
  static constexpr int kMaxYears = 31;
  static constexpr int kMaxPeriods = 373;
  using Yearly = std::array<double, kYearSlots>;
  using PerPeriod = std::array<double, kPeriodSlots>;

  // limits: the vehicle limits for the depreciation runs (none: an auto is
  // refused with 311, everything else works).
  explicit TadvLeaseBuy(std::optional<TVehicleLimits> limits = std::nullopt);
  ~TadvLeaseBuy();
  TadvLeaseBuy(const TadvLeaseBuy &) = delete;
  TadvLeaseBuy &operator=(const TadvLeaseBuy &) = delete;

  // Keeps the inputs, analyses both sides and writes the narrative. Raises
  // EAdvisorException (102..109, 111), EDepreciation, or the schedule
  // engine's errors; after a failure the results are not to be read.
  void SetInputs(const TLeaseBuyInputs &inputs);

  // The inputs as the last analysis used them; PurchaseEndValue and
  // LeaseEndValue come back as the book values unless overridden, and a
  // Life of 0 as the life the analysis took.
  TLeaseBuyInputs In;

  // Horizon.
  qint32 Periods = 0;
  qint32 Years = 0;
  qint32 ExtraPeriods = 0;
  qint32 SaleYear = 0; // S: Years, or Years + 1 with a partial year
  int PurchasePPY = 0;
  int LeasePPY = 0;
  const int MonthsPerYear;
  const double LoanDate;         // 1 December 2006
  const double FirstPaymentDate; // 1 December 2007

  PerPeriod PeriodPayments{};
  PerPeriod PeriodInterest{};

  Yearly LoanPayments{};
  Yearly InterestDeduction{};
  Yearly Depreciation{};
  Yearly FinanceDeductions{};
  Yearly FinanceTaxSavings{};
  Yearly AdjustedBasis{};
  Yearly SaleBasis{};
  Yearly FinanceCashFlow{};
  Yearly PurchasePropertyTax{};
  Yearly LeaseInclusion{};
  Yearly LeasePayments{};
  Yearly LeaseDeductions{};
  Yearly LeaseTaxSavings{};
  Yearly LeaseCashFlow{};
  Yearly LeaseBasis{};
  Yearly LeaseSaleBasis{};
  Yearly LeaseDepreciation{};
  Yearly LeasePropertyTax{};

  long double LoanAmount = 0;
  long double LoanPayment = 0;
  long double PurchaseSalesTaxAmount = 0;
  long double FinancedSalesTax = 0;
  long double TotalLoanPayments = 0;
  long double TotalInterest = 0;
  long double LoanPayoff = 0;
  long double TotalFinanceDeductions = 0;
  long double TotalPurchasePropertyTax = 0;
  long double FinanceSaleTax = 0;
  long double FinanceCost = 0;
  long double LeaseAssetValue = 0;
  long double LeaseSalesTaxAmount = 0;
  long double LeaseEndTax = 0;
  long double TotalLeasePayments = 0;
  long double TotalLeasePropertyTax = 0;
  long double LeaseCost = 0;
  int InclusionBracket = 0;
  int DepreciationRows = 0;

  std::array<QString, 5> Paragraphs; // Paragraph1..Paragraph5
  QStringList Narrative;

  // The rows of the last purchase-side and lease-side depreciation runs.
  const std::vector<TDepreciationData> &PurchaseRows() const { return purchaseRows_; }
  const std::vector<TDepreciationData> &LeaseRows() const { return leaseRows_; }

private:
  void Analyze();
  void CalcPurchaseSide();
  void CalcPurchaseTaxes();
  void CalcLeaseSide();
  void CalcLeaseTaxes();
  void BuildNarrative();
  void RunDepreciation(long double cost, std::vector<TDepreciationData> &rows);
  // Book values from a depreciation array: basis[0] = Price, then year by
  // year, rounded to cents with the given precision (a partial sale year
  // unrounded); saleBasis holds the value at the sale year only.
  void BuildBasis(const Yearly &depreciation, int precision, Yearly &basis, Yearly &saleBasis) const;

  TequMACRSDep macrs_;
  TequFinancial financial_;
  std::vector<TDepreciationData> purchaseRows_;
  std::vector<TDepreciationData> leaseRows_;
  TCashInputsList events_;
  TTransactionsList lines_;
  double today_ = 0;
  long double leaseTaxPerPeriod_ = 0;
};

} // namespace advisor_equations

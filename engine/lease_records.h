#pragma once
// Records of the lease-versus-buy adviser that other parts keep: the data
// record its files hold, and the pages and lines its reports are made of.

#include <QString>

#include <array>

// The adviser's inputs as a data file stores them (one element per field,
// in this order; the adviser's older binary files hold the same fields).
struct TLeaseVsBuyRec {
  bool DepreciateValue = false;        // the asset will be depreciated
  float LifeValue = 0;                 // depreciable life, years
  qint32 DepreciationMthdIdx = 0;
  double Section179AmtValue = 0;
  qint32 DeductDepositWhenIdx = 0;     // when the lease's acquisition costs are deducted
  qint32 DeductSalesTaxWhenIdx = 0;    // when the lease's sales tax is paid
  bool AutoValue = false;              // the asset is an automobile
  bool ListedValue = false;            // listed property
  double LeasePmtValue = 0;
  qint16 LeaseNumPmtsValue = 0;
  qint32 LeasePmtPYRIdx = 0;
  float LeaseSalesTaxValue = 0;        // sales or use tax payable at origination
  double LeaseDepositValue = 0;        // refundable
  double AcquisitionCostsValue = 0;    // non-refundable deposit or acquisition costs
  double LeaseMiscExpenseValue = 0;    // yearly
  double LeaseEndExpenseValue = 0;     // termination fee
  double LeaseEndValueValue = 0;       // resale value at the end of the lease
  bool OverrideEndLeaseChecked = false;
  double LeaseEndOptionPriceValue = 0;
  double PriceValue = 0;
  float PurchaseSalesTaxValue = 0;
  bool TaxFinancedValue = false;
  double PurchaseDepositValue = 0;     // down payment
  float PurchaseRateValue = 0;         // annual loan rate, percent
  qint16 PurchaseNumPmtsValue = 0;
  qint32 PurchasePmtPYRIdx = 0;
  bool OverrideEndPurchaseCheck = false;
  double PurchaseEndValueValue = 0;    // resale value at the end of financing
  float DeductablePercentValue = 0;    // percent of interest that is deductible
  float DiscountRateValue = 0;         // discount rate or cost of capital
  qint8 BusinessUsePercentValue = 0;
  float TaxRateValue = 0;              // on ordinary income
  float TaxRateSaleValue = 0;          // on the sale of the asset
  float TaxRatePropertyValue = 0;
  bool PropTaxOnPurchaseValue = false;
  bool PropTaxOnLeaseValue = false;
  QString AssetValue;                  // asset to be bought or leased
  QString BuyerLesseeValue;            // prospective buyer or lessee

  static constexpr int AssetValueWidth = 30;
  static constexpr int BuyerLesseeValueWidth = 30;

  bool operator==(const TLeaseVsBuyRec &) const = default;
};

// One page of the cash-flow report: the caption of the label column and of
// the page's four columns, and the cell texts by page column 1..4 and row
// 1..62 (index 0 of each dimension is unused, so the numbers read as given).
struct TCashFlowRpt {
  std::array<QString, 5> ColHeaders;
  std::array<std::array<QString, 63>, 5> Cells;
};

// One line of the narrative report.
struct TNarrativeClass {
  QString Line;
  static constexpr int LineWidth = 255;
};

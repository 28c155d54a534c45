#pragma once
// The model behind the lease-versus-buy window: the forty answers of the
// four input pages, handed to the lease-versus-buy analysis; the narrative,
// the yearly cash-flow table, the clipboard text and the two reports made
// from them (lease_buy_reports.cpp); the last inputs and options kept in the
// settings; the ".lb" data files, with the older binary layout read as well.

#include "calculators/quick_calc_buffer.h"
#include "engine/advisor_equations.h"
#include "engine/lease_records.h"
#include "engine/report_holders.h"
#include "frame/files/corvn_file_read_write.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QWidget;

namespace platform {
class TReport;
class TReportDataSet;
} // namespace platform

// The inputs record: each page's prompts followed by its answers. Amounts
// in the window's currency; percentages in whole percent.
struct TadvLeaseBuyTransferRec {
  std::array<QString, 13> GeneralPrompts;
  QString Asset;       // up to 30 characters
  QString BuyerLessee; // up to 30 characters
  float DiscountRate = 0;
  qint8 BusinessUsePercent = 0;
  float TaxRate = 0;
  float TaxRateSale = 0;
  float TaxRateProperty = 0;
  bool PropTaxOnPurchase = false;
  bool PropTaxOnLease = false;

  std::array<QString, 11> PurchasePrompts;
  double Price = 0;
  float PurchaseSalesTax = 0;
  bool TaxFinanced = false;
  double PurchaseDeposit = 0;
  float PurchaseRate = 0;
  qint16 PurchaseNumPmts = 0;
  TCalcChoice PurchasePmtPYR; // index = frequency code - 1
  bool OverrideEndPurchase = false;
  double PurchaseEndValue = 0; // written back by Calculate unless overridden
  float DeductablePercent = 0;

  std::array<QString, 12> LeasePrompts;
  bool OverrideEndLease = false;
  double LeasePmt = 0;
  qint16 LeaseNumPmts = 0;
  TCalcChoice LeasePmtPYR;
  float LeaseSalesTax = 0;
  double LeaseDeposit = 0;
  double AcquisitionCosts = 0;
  double LeaseMiscExpense = 0;
  double LeaseEndExpense = 0;
  double LeaseEndValue = 0; // written back by Calculate unless overridden
  double LeaseEndOptionPrice = 0;

  std::array<QString, 12> BusinessPrompts;
  bool Depreciate = false;
  float Life = 0;
  TCalcChoice DepreciationMthd;  // "150% DB", "200% DB", "Straight Line"
  double Section179Amt = 0;
  TCalcChoice DeductDepositWhen; // "First", "Amortize", "Last"
  TCalcChoice DeductSalesTaxWhen;
  bool Listed = false;
  bool LibertyZoneProperty = false;
  bool Auto = false;
  bool ElectricAuto = false;

  static constexpr int kNameWidth = 30;
};

struct TadvLeaseBuyOptionsTransferRec : TCalcStartOptions {
  std::array<QString, 5> Captions;
  TCalcChoice DefaultDepreciationMthd;
  TCalcChoice DefaultDeductDepositWhen;
  TCalcChoice DefaultDeductSalesTaxWhen;
  TCalcChoice DefaultLeasePmtPYR;
  float DefaultPurchaseRate = 0;
};

// One row of the cash-flow table.
struct TCashFlowRptRec {
  QString RowLabel;                       // up to 37 characters
  std::array<QString, 33> YearHeaders;    // only row 1's are filled
  std::array<QString, 32> Cells;          // columns 0 (origination) .. 31
};

class TbufLeaseBuy : public TQuickCalcBuffer {
public:
  static constexpr int kRows = 61;
  static constexpr int kColumns = 32;

  TbufLeaseBuy();
  ~TbufLeaseBuy() override;

  TadvLeaseBuyTransferRec Inputs;
  TadvLeaseBuyOptionsTransferRec Options;
  QStringList PYRList;    // 11 payment frequencies
  QStringList MethodList; // the three depreciation methods
  QStringList TimingList; // "First", "Amortize", "Last"

  // The results of the last successful calculation.
  QStringList Narrative;
  double FinanceCost = 0;
  double LeaseCost = 0;
  double TotalInterest = 0;

  // Which report Print shows.
  bool PrintNarrative = false;
  bool PrintCashFlows = true;

  // The four recent data files, newest first.
  std::array<QString, 4> RecentFileName;
  QString SettingsSection = QStringLiteral("LeaseVsBuy");
  // Stores the name when it differs and writes it through under
  // "RecentFileName<n>" of SettingsSection (n 1..4).
  void SetRecentFile(int n, const QString &name);

  TCalcStartOptions &StartOptions() override { return Options; }
  void InitInputs() override;
  void InitOptions() override;
  // Texts (cut to 30), values, indices and choice texts from the window.
  void SetInputs(const TadvLeaseBuyTransferRec &rec);
  // Texts, values and indices for the window (no prompts, no choice texts).
  void GetInputs(TadvLeaseBuyTransferRec &rec) const;
  // Prompts, option captions and new item lists for the window's records.
  void GetCaptions(TadvLeaseBuyTransferRec &rec, TadvLeaseBuyOptionsTransferRec &options) const;
  void SetOptions(const TadvLeaseBuyOptionsTransferRec &options);
  void GetOptions(TadvLeaseBuyOptionsTransferRec &options) const;
  // Every value and choice index; not the two texts, prompts or choice texts.
  static void CopyTransferRec(const TadvLeaseBuyTransferRec &source, TadvLeaseBuyTransferRec &dest);
  void ApplyLocalDefaults() override;
  void ApplyGlobalDefaults() override;
  void StartFrom(const TQuickCalcBuffer &source) override;

  // The analysis; writes the computed resale values back into Inputs and
  // rebuilds the narrative, the table and the totals. On an error nothing
  // changes.
  void Calculate() override;
  bool Calculated() const { return years_ >= 0; }

  void LoadLastInputs(const QString &section) override;
  void SaveLastInputs(const QString &section) const override;

  // The data-file record of the inputs, and back (values and indices).
  TLeaseVsBuyRec FileRecord() const;
  static void FromFileRecord(const TLeaseVsBuyRec &rec, TadvLeaseBuyTransferRec &dest);
  // Writes the inputs as a "LeaseVsBuy" document; false with the reason in
  // LastFileError when the file cannot be written.
  bool SaveToFile(const QString &fileName);
  // The document, else the older binary layout; a file that is neither
  // raises (124) and the inputs stay as they were. The Liberty Zone and
  // electric-auto answers are not in the files and stay.
  bool LoadFromFile(const QString &fileName);
  // The record of an older binary file (124 for a wrong header, a short
  // file, a text longer than its field or an index outside its list).
  static TLeaseVsBuyRec ReadOlderFile(const QByteArray &bytes);
  QString LastFileError;

  // ---- the cash-flow table and the reports (lease_buy_reports.cpp)
  // Row 1..61 (index 0 unused).
  const TCashFlowRptRec &CashFlowRow(int row) const { return rows_[static_cast<size_t>(row)]; }
  // Years N of the last calculation, and the end column (N, or N + 1 with a
  // partial year); 0 before the first calculation.
  int Years() const { return years_ < 0 ? 0 : years_; }
  int EndColumn() const { return endColumn_; }
  void BuildCashFlowTable();
  // The start columns of the pages of four columns.
  std::vector<int> PageStarts() const;
  void BuildCashFlowPages();
  QString CashFlowText() const;
  QString LeaseClipboardText() const;
  void CopyToClipboard() const;
  void FillReportData();
  // Shows the narrative report when PrintNarrative, then the cash-flow
  // report when PrintCashFlows.
  void Print(QWidget *parent = nullptr);
  TReportLeaseVsBuy &ReportData() { return reportData_; }
  // The reports as the buffer set them up (tests render them).
  platform::TReport &CashFlowReport() { return *cashFlowReport_; }
  platform::TReport &NarrativeReport() { return *narrativeReport_; }
  void PrepareCashFlowReport();
  void PrepareNarrativeReport();

protected:
  std::vector<TSummaryLine> SummaryLines() const override { return {}; }
  void LoadDefaultOptions(const QString &section) override;
  void SaveDefaultOptions(const QString &section) const override;

private:
  TLeaseBuyInputs EngineInputs() const;
  void SetupReports();
  QVariant CashFlowValue(const QString &field, int record) const;
  QVariant CashFlowVariable(const QString &name) const;
  QVariant NarrativeVariable(const QString &name, int record) const;

  std::unique_ptr<advisor_equations::TadvLeaseBuy> engine_;
  TCorvnFileReadWrite fileReadWrite_;
  std::array<TCashFlowRptRec, kRows + 1> rows_;
  int years_ = -1;
  int endColumn_ = 0;
  TReportLeaseVsBuy reportData_;
  std::unique_ptr<platform::TReport> cashFlowReport_;
  std::unique_ptr<platform::TReport> narrativeReport_;
  std::unique_ptr<platform::TReportDataSet> cashFlowData_;
  std::unique_ptr<platform::TReportDataSet> narrationData_;
};

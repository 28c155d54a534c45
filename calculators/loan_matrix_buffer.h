#pragma once
// The loan matrix's model: the inputs of its two pages (the payment page
// solves periodic payments for a given amount; the amount page solves loan
// amounts for a given payment), the last 30-row result of each page, the
// clipboard text of a page, the options, and the ".lmx" data file.
//
// Rates and rate steps are percent; each page's unknown (the payment
// page's Pmt, the amount page's PV) is held as 0.

#include "calculators/quick_calc_buffer.h"
#include "engine/loan_matrix_equations.h"
#include "engine/report_holders.h"
#include "frame/files/corvn_file_read_write.h"
#include "frame/files/loan_matrix_transfer_rec.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

#include <array>

// The prompts of the inputs record.
enum TLoanMatrixPrompt : int {
  kLmPromptPV,
  kLmPromptNumPmts,
  kLmPromptRate,
  kLmPromptPmt,
  kLmPromptPYR,
  kLmPromptCmpPYR,
  kLmPromptInterest,
  kLmPromptNumPmtsStep,
  kLmPromptRateStep,
};

class TcalcLoanMatrixOptionsTransferRec : public TCalcStartOptions {
public:
  std::array<QString, 3> Captions; // compounding, payment period, rate
  TCalcChoice DefaultCmpPYR;
  TCalcChoice DefaultPYR;
  float DefaultRate = 0;         // percent
  qint32 DefaultNumPmtsStep = 0;
  float DefaultRateStep = 0;     // percentage points
};

class TbufLoanMatrix : public TQuickCalcBuffer {
public:
  static constexpr int kShownColumns = 6;

  TbufLoanMatrix();
  ~TbufLoanMatrix() override;

  TcalcLoanMatrixTransferRec Inputs;
  TcalcLoanMatrixOptionsTransferRec Options;
  QStringList PYRList;
  QStringList CmpPYRList;
  TMatrixList PaymentMatrix;
  TMatrixList AmountMatrix;
  // Which page the next Calculate, copy or print works on.
  bool CalcPaymentPage = true;
  bool CopyPaymentPage = true;
  bool PrintPaymentPage = true;

  TCalcStartOptions &StartOptions() override { return Options; }
  void InitInputs() override;
  void InitOptions() override;
  void GetCaptions(TcalcLoanMatrixTransferRec &inputs, TcalcLoanMatrixOptionsTransferRec &options) const;
  // Everything of both pages from the window; each page's unknown := 0.
  void SetInputs(const TcalcLoanMatrixTransferRec &rec);
  // Values and indexes of both pages for the window (no texts).
  void GetInputs(TcalcLoanMatrixTransferRec &rec) const;
  void SetOptions(const TcalcLoanMatrixOptionsTransferRec &rec);
  void GetOptions(TcalcLoanMatrixOptionsTransferRec &rec) const;
  // The payment page's values and frequency indexes only.
  static void CopyTransferRec(const TcalcLoanMatrixTransferRec &source, TcalcLoanMatrixTransferRec &dest);

  void ApplyLocalDefaults() override;
  void ApplyGlobalDefaults() override;
  void StartFrom(const TQuickCalcBuffer &source) override;
  // The page chosen by CalcPaymentPage; on an error its rows stay.
  void Calculate() override;
  void ClearPaymentMatrix() { PaymentMatrix.Clear(); }
  void ClearAmountMatrix() { AmountMatrix.Clear(); }
  // The loan matrix keeps its last inputs in the quick file, not in keys.
  void LoadLastInputs(const QString &) override {}
  void SaveLastInputs(const QString &) const override {}

  // The page chosen by CopyPaymentPage as text.
  QString MatrixClipboardText() const;
  void CopyMatrixToClipboard() const;

  // The report "loan_matrix.FR3" of the page chosen by PrintPaymentPage, in
  // the preview (raises the report error when the template is missing).
  void Print(QWidget *parent);
  // Fills Report from the page chosen by PrintPaymentPage.
  void PrepareReport();
  // A report variable (names compared ignoring case) for the data set's
  // current record; no value for a name the report does not know.
  QVariant ReportValue(const QString &name, int record) const;
  // A field of the data set "StringDS" for a record.
  QVariant ReportFieldValue(const QString &field, int record) const;
  TReportLoanMatrix Report;

  // Raises the data-file error when the file cannot be written.
  void SaveToFile(const QString &fileName);
  // False, with LastFileError, when the reader refuses the file; the inputs
  // stay as they were.
  bool LoadFromFile(const QString &fileName);
  const QString &LastFileError() const { return fileReadWrite_.LastError(); }

  // The page a copy or print renders.
  const TLoanMatrixPage &Page(bool paymentPage) const {
    return paymentPage ? Inputs.PaymentPage : Inputs.AmountPage;
  }
  const TMatrixList &Matrix(bool paymentPage) const { return paymentPage ? PaymentMatrix : AmountMatrix; }

protected:
  std::vector<TSummaryLine> SummaryLines() const override { return {}; }
  void LoadDefaultOptions(const QString &section) override;
  void SaveDefaultOptions(const QString &section) const override;

private:
  TequLoanMatrix equation_;
  TCorvnFileReadWrite fileReadWrite_;
};

#pragma once
// The loan calculator's records and buffer: amount, number of periods,
// annual rate or payment solved from the other three.

#include "calculators/quick_calc_buffer.h"
#include "engine/loan_equations.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>


// The prompts of the loan window, in the order of the inputs record.
enum TLoanPrompt : int {
  kLoanPromptPV,
  kLoanPromptNumPmts,
  kLoanPromptRate,
  kLoanPromptPmt,
  kLoanPromptPYR,
  kLoanPromptCmpPYR,
  kLoanPromptPmtMthd,
  kLoanPromptAmortMthd,
  kLoanPromptInterest, // stored without its '&'
  kLoanPromptLoanDate, // the status line
  kLoanPromptCount
};

class TcalcLoanTransferRec {
public:
  std::array<QString, kLoanPromptCount> Captions;
  long double PV = 0;
  qint16 NumPmts = 0;
  float Rate = 0; // percent
  long double Pmt = 0;
  TCalcChoice PYR;       // index = payment frequency code - 1
  TCalcChoice CmpPYR;    // index = compounding frequency code
  TCalcChoice PmtMthd;   // 0 Arrears, 1 Advance
  TCalcChoice AmortMthd; // index = amortizing method code
  long double Interest = 0;
};

// Prompts of the "Local Defaults" group, in the order of the options record.
enum TLoanOptionPrompt : int {
  kLoanOptionAmortMthd,
  kLoanOptionPmtMthd,
  kLoanOptionCmpPYR,
  kLoanOptionPYR,
  kLoanOptionRate,
  kLoanOptionCount
};

class TcalcLoanOptionsTransferRec : public TCalcStartOptions {
public:
  std::array<QString, kLoanOptionCount> Captions;
  TCalcChoice DefaultAmortMthd;
  TCalcChoice DefaultPmtMthd;
  TCalcChoice DefaultCmpPYR;
  TCalcChoice DefaultPYR;
  float DefaultRate = 0; // percent
};

// SolvedInput holds the loan equation's codes: kSolvedAmount (PV),
// kSolvedTerm (NumPmts), kSolvedRate, kSolvedPayment, or kSolvedNothing.
class TbufLoan : public TQuickCalcBuffer {
public:
  TbufLoan();
  ~TbufLoan() override;

  TcalcLoanTransferRec Inputs;
  TcalcLoanOptionsTransferRec Options;
  QStringList PYRList;
  QStringList CmpPYRList;
  QStringList PmtMthdList;
  QStringList AmortMthdList;

  TCalcStartOptions &StartOptions() override { return Options; }

  void InitInputs() override;
  void InitOptions() override;
  // Prompts, item lists and choice indices for the window's controls.
  void GetCaptions(TcalcLoanTransferRec &inputs, TcalcLoanOptionsTransferRec &options) const;
  // Values, choices (with their texts) and the interest from the window.
  void SetInputs(const TcalcLoanTransferRec &rec);
  // Values, choice indices and the interest for the window.
  void GetInputs(TcalcLoanTransferRec &rec) const;
  void SetOptions(const TcalcLoanOptionsTransferRec &rec);
  void GetOptions(TcalcLoanOptionsTransferRec &rec) const;
  // Values, choice indices and the interest; prompts, texts and lists stay.
  static void CopyTransferRec(const TcalcLoanTransferRec &source, TcalcLoanTransferRec &dest);

  void ApplyLocalDefaults() override;
  void ApplyGlobalDefaults() override;
  void StartFrom(const TQuickCalcBuffer &source) override;
  void Calculate() override;
  void LoadLastInputs(const QString &section) override;
  void SaveLastInputs(const QString &section) const override;

protected:
  std::vector<TSummaryLine> SummaryLines() const override;
  void LoadDefaultOptions(const QString &section) override;
  void SaveDefaultOptions(const QString &section) const override;

private:
  std::unique_ptr<TequLoan> equation_;
};

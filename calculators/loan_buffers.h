#pragma once
// The loan calculator's records and buffer: amount, number of periods,
// annual rate or payment solved from the other three.

#include "calculators/quick_calc_fields.h"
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
class TbufLoan : public TQuickCalcBufferOf<TbufLoan, TcalcLoanTransferRec, TcalcLoanOptionsTransferRec> {
public:
  TbufLoan();
  ~TbufLoan() override;

  static const Layout &Table();

  void Calculate() override;

private:
  std::unique_ptr<TequLoan> equation_;
};

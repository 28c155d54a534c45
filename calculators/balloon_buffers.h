#pragma once
// The balloon payment calculator's records and buffer: the amount, the
// rate, the payment, the final balloon or the payment it falls on, solved
// from the others. The loan always amortizes by the normal method.

#include "calculators/quick_calc_fields.h"
#include "engine/loan_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

enum TBallPmtPrompt : int {
  kBallPromptPV,
  kBallPromptRate,
  kBallPromptPeriodDue,
  kBallPromptPmt,
  kBallPromptFV,
  kBallPromptPYR,
  kBallPromptCmpPYR,
  kBallPromptPmtMthd,
  kBallPromptInterest,
  kBallPromptLoanDate, // the status line
  kBallPromptCount
};

class TcalcBallPmtTransferRec {
public:
  std::array<QString, kBallPromptCount> Captions;
  double PV = 0;
  float Rate = 0; // percent
  qint16 PeriodDue = 0;
  double Pmt = 0;
  double FV = 0;
  TCalcChoice PYR;
  TCalcChoice CmpPYR;
  TCalcChoice PmtMthd;
  double Interest = 0;
  QString HelpText;
};

enum TBallPmtOptionPrompt : int {
  kBallOptionPmtMthd,
  kBallOptionCmpPYR,
  kBallOptionPYR,
  kBallOptionRate,
  kBallOptionCount
};

class TcalcBallPmtOptionsTransferRec : public TCalcStartOptions {
public:
  std::array<QString, kBallOptionCount> Captions;
  TCalcChoice DefaultPmtMthd;
  TCalcChoice DefaultCmpPYR;
  TCalcChoice DefaultPYR;
  float DefaultRate = 0;
};

// SolvedInput: kSolvedAmount, kSolvedRate, kSolvedPayment,
// kSolvedBalloonPeriod or kSolvedBalloonAmount.
class TbufBalloonPmt
    : public TQuickCalcBufferOf<TbufBalloonPmt, TcalcBallPmtTransferRec, TcalcBallPmtOptionsTransferRec> {
public:
  TbufBalloonPmt();
  ~TbufBalloonPmt() override;

  static const Layout &Table();

  void InitInputs() override;
  // Without a balloon amount and a balloon period the loan has no end:
  // error 1045, as for two unknowns.
  void Calculate() override;

private:
  std::unique_ptr<TequBalloonPmt> equation_;
};

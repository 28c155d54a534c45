#pragma once
// The remaining balance calculator's records and buffer: the level payment
// of a complete loan and its balance after a given payment. Nothing is
// entered as zero: both results are always computed.

#include "calculators/loan_buffers.h"
#include "calculators/quick_calc_fields.h"
#include "engine/loan_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

enum TRemBalPrompt : int {
  kRemBalPromptPV,
  kRemBalPromptNumPmts,
  kRemBalPromptRate,
  kRemBalPromptPYR,
  kRemBalPromptCmpPYR,
  kRemBalPromptPmtMthd,
  kRemBalPromptAmortMthd,
  kRemBalPromptBalAfter,
  kRemBalPromptBalance,
  kRemBalPromptPmt, // stored without its '?'
  kRemBalPromptCount
};

class TcalcRemBalTransferRec {
public:
  std::array<QString, kRemBalPromptCount> Captions;
  long double PV = 0;
  qint16 NumPmts = 0;
  float Rate = 0; // percent
  TCalcChoice PYR;
  TCalcChoice CmpPYR;
  TCalcChoice PmtMthd;
  TCalcChoice AmortMthd;
  qint16 BalAfter = 0;
  long double Balance = 0;
  long double Pmt = 0;
};

// The loan calculator's options record in layout and defaults.
using TcalcRemBalOptionsTransferRec = TcalcLoanOptionsTransferRec;

class TbufRemainingBalance
    : public TQuickCalcBufferOf<TbufRemainingBalance, TcalcRemBalTransferRec, TcalcRemBalOptionsTransferRec> {
public:
  TbufRemainingBalance();
  ~TbufRemainingBalance() override;

  static const Layout &Table();

  // A balance period below 1 names no row of the schedule: a negative one
  // is out of range, 0 is error 1045; one at or after the term is 401.
  void Calculate() override;

private:
  std::unique_ptr<TequRemainingBalance> equation_;
};

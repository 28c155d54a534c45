#pragma once
// The accelerated payment calculator's records and buffer: what an extra
// amount added to every payment from a chosen payment on does to a loan,
// the periods it then takes and the interest it saves.

#include "calculators/loan_buffers.h"
#include "calculators/quick_calc_fields.h"
#include "engine/loan_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

enum TAccPmtPrompt : int {
  kAccPromptCmpPYR,
  kAccPromptPV,
  kAccPromptNumPmts,
  kAccPromptRate,
  kAccPromptIncAfter,
  kAccPromptExtraPd,
  kAccPromptPYR,
  kAccPromptPmtMthd,
  kAccPromptAmortMthd,
  kAccPromptPeriodsToPayOff,
  kAccPromptInterestSaved,
  kAccPromptLoanDate, // the status line
  kAccPromptCount
};

class TcalcAccPmtTransferRec {
public:
  std::array<QString, kAccPromptCount> Captions;
  long double InterestSaved = 0;
  qint16 PeriodsToPayOff = 0;
  TCalcChoice AmortMthd;
  TCalcChoice PmtMthd;
  TCalcChoice CmpPYR;
  TCalcChoice PYR;
  long double ExtraPd = 0;
  qint16 IncAfter = 0;
  float Rate = 0; // percent
  qint16 NumPmts = 0;
  long double PV = 0;
};

using TcalcAccPmtOptionsTransferRec = TcalcLoanOptionsTransferRec;

class TbufAcceleratedPmt
    : public TQuickCalcBufferOf<TbufAcceleratedPmt, TcalcAccPmtTransferRec, TcalcAccPmtOptionsTransferRec> {
public:
  TbufAcceleratedPmt();
  ~TbufAcceleratedPmt() override;

  static const Layout &Table();

  void Calculate() override;

private:
  std::unique_ptr<TequAcceleratedPmt> equation_;
};

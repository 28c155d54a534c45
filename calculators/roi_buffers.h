#pragma once
// The return-on-investment calculator's records and buffer: an amount
// invested on one date and returned on another give the gain, its
// percentage, the annualized return and the years held.

#include "calculators/quick_calc_fields.h"
#include "engine/finance_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>

enum TROIPrompt : int {
  kROIPromptAmtInv,
  kROIPromptStartDate,
  kROIPromptAmtRet,
  kROIPromptEndDate,
  kROIPromptGainLoss,
  kROIPromptPctGainLoss,
  kROIPromptAnnualizedROI,
  kROIPromptNumYears,
  kROIPromptCount
};

class TcalcIntRateTransferClass {
public:
  std::array<QString, kROIPromptCount> Captions;
  double AmtInv = 0;
  double StartDate = 0;
  double AmtRet = 0;
  double EndDate = 0;
  double GainLoss = 0;
  double PctGainLoss = 0;   // percent
  float AnnualizedROI = 0;  // percent
  float NumYears = 0;
};

// The calculator has no default values: the start flags only.
class TcalcIntRateOptionsTransferClass : public TCalcStartOptions {
public:
  std::array<QString, 0> Captions;
};

class TbufROI : public TQuickCalcBufferOf<TbufROI, TcalcIntRateTransferClass, TcalcIntRateOptionsTransferClass> {
public:
  TbufROI();
  ~TbufROI() override;

  static const Layout &Table();

  // Today and tomorrow.
  void InitInputs() override;
  // An end date not after the start (411), an amount of 0 (405) and
  // amounts of opposite signs, whose annualized return has no value, are
  // refused.
  void Calculate() override;

protected:
  // The middle of the settings' paper width.
  double PageCentre() const override;

private:
  TequROI equation_;
};

#pragma once
// The return-on-investment calculator window. No control of the main
// window launches it, but its launcher works like every other.

#include "calculators/quick_calc_window.h"
#include "calculators/roi_buffers.h"

class TcalcIntRate : public TQuickCalcWindowOf<TbufROI> {
  Q_OBJECT
public:
  explicit TcalcIntRate(QWidget *owner);
  ~TcalcIntRate() override;

  TqdNumEdit *oedAmtInv = nullptr;
  QDateEdit *oedStartDate = nullptr;
  TqdNumEdit *oedAmtRet = nullptr;
  QDateEdit *oedEndDate = nullptr;
  TqdNumEdit *oedGainLoss = nullptr;
  TqdNumEdit *oedPctGainLoss = nullptr;
  TqdNumEdit *oedAnnualizedROI = nullptr;
  TqdNumEdit *oedNumYears = nullptr;

protected:
  int HelpContext() const override { return 218; }
};

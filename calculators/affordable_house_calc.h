#pragma once
// The affordable house calculator window.

#include "calculators/affordable_house_buffers.h"
#include "calculators/quick_calc_window.h"

class TcalcAffHse : public TQuickCalcWindowOf<TbufAffHse> {
  Q_OBJECT
public:
  explicit TcalcAffHse(QWidget *owner);
  ~TcalcAffHse() override;

  TqdNumEdit *oedAnnualIncome = nullptr;
  TqdNumEdit *oedCashAvailable = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedNumPmts = nullptr;
  TqdNumEdit *oedEstTaxIns = nullptr;
  TqdNumEdit *oedEstMaintenance = nullptr;
  TqdNumEdit *oedPercentIncome = nullptr;
  TqdNumEdit *oedPV = nullptr;
  TqdNumEdit *oedAffordableAmount = nullptr;
  QLabel *lResult = nullptr;
  TqdNumEdit *oedDefaultAnnualRate = nullptr;

protected:
  int HelpContext() const override { return 214; }
};

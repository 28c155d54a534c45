#pragma once
// The accelerated payment calculator window.

#include "calculators/accelerated_buffers.h"
#include "calculators/quick_calc_window.h"

class TcalcAccPmt : public TQuickCalcWindowOf<TbufAcceleratedPmt> {
  Q_OBJECT
public:
  explicit TcalcAccPmt(QWidget *owner);
  ~TcalcAccPmt() override;

  TqdNumEdit *oedPV = nullptr;
  TqdNumEdit *oedNumPmts = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedIncAfter = nullptr;
  TqdNumEdit *oedExtraPd = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  QComboBox *cbxAmortMthd = nullptr;
  TqdNumEdit *oedNewNumPmts = nullptr;
  TqdNumEdit *oedIntSaved = nullptr;

  TqdNumEdit *oedDefaultRate = nullptr;
  QComboBox *cbxDefaultPYR = nullptr;
  QComboBox *cbxDefaultCmpPYR = nullptr;
  QComboBox *cbxDefaultPmtMthd = nullptr;
  QComboBox *cbxDefaultAmortMthd = nullptr;

protected:
  int HelpContext() const override { return 32; }
};

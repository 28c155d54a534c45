#pragma once
// The balloon payment calculator window.

#include "calculators/balloon_buffers.h"
#include "calculators/quick_calc_window.h"

class TcalcBallPmt : public TQuickCalcWindowOf<TbufBalloonPmt> {
  Q_OBJECT
public:
  explicit TcalcBallPmt(QWidget *owner);
  ~TcalcBallPmt() override;

  TqdNumEdit *pedPV = nullptr;
  TqdNumEdit *pedRate = nullptr;
  TqdNumEdit *pedPeriodDue = nullptr;
  TqdNumEdit *pedPmt = nullptr;
  TqdNumEdit *pedFV = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  TqdNumEdit *pedInterest = nullptr;
  QLabel *lAsteriskPV = nullptr;
  QLabel *lAsteriskRate = nullptr;
  QLabel *lAsteriskPmt = nullptr;
  QLabel *lAsteriskPeriodDue = nullptr;
  QLabel *lAsteriskFV = nullptr;

  TqdNumEdit *pedDefaultRate = nullptr;
  QComboBox *cbxDefaultPYR = nullptr;
  QComboBox *cbxDefaultCmpPYR = nullptr;
  QComboBox *cbxDefaultPmtMthd = nullptr;

protected:
  void LoadOwnCaptions() override;
  int HelpContext() const override { return 92; }
};

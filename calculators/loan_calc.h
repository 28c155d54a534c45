#pragma once
// The loan calculator window: amount, total periods, annual rate or periodic
// payment, whichever is entered as zero, solved from the other three.

#include "calculators/loan_buffers.h"
#include "calculators/quick_calc_window.h"

class QComboBox;
class QLabel;
class TqdNumEdit;

class TcalcLoan : public TQuickCalcWindowOf<TbufLoan> {
  Q_OBJECT
public:
  explicit TcalcLoan(QWidget *owner);
  ~TcalcLoan() override;

  TqdNumEdit *oedPV = nullptr;
  TqdNumEdit *oedNumPmts = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedPmt = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  QComboBox *cbxAmortMthd = nullptr;
  TqdNumEdit *oedInterest = nullptr;
  QLabel *lPV = nullptr;
  QLabel *lNumPmts = nullptr;
  QLabel *lRate = nullptr;
  QLabel *lPmt = nullptr;
  QLabel *lPYR = nullptr;
  QLabel *lCmpPYR = nullptr;
  QLabel *lPmtMthd = nullptr;
  QLabel *lAmortMthd = nullptr;
  QLabel *lInterest = nullptr;
  QLabel *lAsteriskPV = nullptr;
  QLabel *lAsteriskNumPmts = nullptr;
  QLabel *lAsteriskRate = nullptr;
  QLabel *lAsteriskPmt = nullptr;

  TqdNumEdit *oedDefaultRate = nullptr;
  QComboBox *cbxDefaultPYR = nullptr;
  QComboBox *cbxDefaultCmpPYR = nullptr;
  QComboBox *cbxDefaultPmtMthd = nullptr;
  QComboBox *cbxDefaultAmortMthd = nullptr;
  QLabel *lDefaultRate = nullptr;
  QLabel *lDefaultPYR = nullptr;
  QLabel *lDefaultCmpPYR = nullptr;
  QLabel *lDefaultPmtMthd = nullptr;
  QLabel *lDefaultAmortMthd = nullptr;

protected:
  void LoadOwnCaptions() override;
  int HelpContext() const override { return 8; }
};

#pragma once
// The automobile loan (cash down) and mortgage loan (percent down) windows.

#include "calculators/down_payment_buffers.h"
#include "calculators/quick_calc_window.h"

class TcalcAutomobileLoan : public TQuickCalcWindowOf<TbufAutomobileLoan> {
  Q_OBJECT
public:
  explicit TcalcAutomobileLoan(QWidget *owner);
  ~TcalcAutomobileLoan() override;

  TqdNumEdit *oedCarPrice = nullptr;
  TqdNumEdit *oedDownPayment = nullptr;
  TqdNumEdit *oedLoanAmount = nullptr;
  TqdNumEdit *oedNumPeriods = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedPmt = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  QComboBox *cbxAmortMthd = nullptr;
  TqdNumEdit *oedInterest = nullptr;
  TqdNumEdit *oedTotalPrincipalInterest = nullptr;
  TqdNumEdit *oedDownPaymentPercentage = nullptr;
  TqdNumEdit *oedDefaultRate = nullptr;

protected:
  void LoadOwnCaptions() override;
  int HelpContext() const override { return 5230; }
};

class TcalcMortgageLoan : public TQuickCalcWindowOf<TbufMortgageLoan> {
  Q_OBJECT
public:
  explicit TcalcMortgageLoan(QWidget *owner);
  ~TcalcMortgageLoan() override;

  TqdNumEdit *oedPrice = nullptr;
  TqdNumEdit *oedDownPaymentPercentage = nullptr;
  TqdNumEdit *oedLoanAmount = nullptr;
  TqdNumEdit *oedNumPeriods = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedPmt = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  QComboBox *cbxAmortMthd = nullptr;
  TqdNumEdit *oedInterest = nullptr;
  TqdNumEdit *oedTotalPrincipalInterest = nullptr;
  TqdNumEdit *oedDownPayment = nullptr;
  TqdNumEdit *oedDefaultRate = nullptr;

protected:
  void LoadOwnCaptions() override;
  int HelpContext() const override { return 5250; }
};

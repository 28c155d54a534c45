/*
 * Keeps a pointer to each control that AddField or AddLocalDefault created, so other code can
 * reach the controls by name. It also fixes the window's help topic.
 */
#pragma once
// The remaining balance calculator window.

#include "calculators/quick_calc_window.h"
#include "calculators/remaining_balance_buffers.h"

class TcalcRemBal : public TQuickCalcWindowOf<TbufRemainingBalance> {
  Q_OBJECT
public:
  explicit TcalcRemBal(QWidget *owner);
  ~TcalcRemBal() override;

  TqdNumEdit *oedPV = nullptr;
  TqdNumEdit *oedNumPmts = nullptr;
  TqdNumEdit *oedRate = nullptr;
  QComboBox *cbxPYR = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxPmtMthd = nullptr;
  QComboBox *cbxAmortMthd = nullptr;
  TqdNumEdit *oedBalAfter = nullptr;
  TqdNumEdit *oedFV = nullptr;
  TqdNumEdit *oedPmt = nullptr;

  TqdNumEdit *oedDefaultRate = nullptr;
  QComboBox *cbxDefaultPYR = nullptr;
  QComboBox *cbxDefaultCmpPYR = nullptr;
  QComboBox *cbxDefaultPmtMthd = nullptr;
  QComboBox *cbxDefaultAmortMthd = nullptr;

protected:
  // Topic 91 serves the Help button, and F1 wherever the focused control has no topic of its own.
  int HelpContext() const override { return 91; }
};

#pragma once
// The loan matrix window: a payment page (periodic payments for a given
// amount over 30 terms and six rates), an amount page (loan amounts for a
// given payment) and an options page, with the shared data-file commands
// (TFileCommands) and the quick file "Last.lmx".

#include "calculators/loan_matrix_buffer.h"
#include "frame/calc_window.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFileCommands;
class TqdNumEdit;
namespace platform {
class TGrid;
}

class TcalcLoanMatrix : public TCalcWindow {
  Q_OBJECT
public:
  explicit TcalcLoanMatrix(QWidget *owner);
  ~TcalcLoanMatrix() override;

  // The inputs of the window that calculated last, while it is open.
  static const TbufLoanMatrix *LastCalculated();

  TbufLoanMatrix &Buffer() { return *buffer_; }
  TFileCommands &Files() { return *files_; }
  QSize DefaultSize() const override { return {800, 582}; }

  // One input page's controls.
  struct TPageControls {
    QWidget *page = nullptr;
    TqdNumEdit *given = nullptr; // oedPV or oedPmtAmt
    TqdNumEdit *numPmts = nullptr;
    TqdNumEdit *rate = nullptr;
    QComboBox *pyr = nullptr;
    QComboBox *cmpPyr = nullptr;
    TqdNumEdit *stepRate = nullptr;
    TqdNumEdit *stepNumPmts = nullptr;
    platform::TGrid *grid = nullptr;
    QLabel *lGiven = nullptr, *lNumPmts = nullptr, *lRate = nullptr, *lPYR = nullptr, *lCmpPYR = nullptr,
           *lStepRate = nullptr, *lStepNumPmts = nullptr, *lRateAxis = nullptr, *lXAxis = nullptr,
           *lYAxis = nullptr, *lPeriodsAxis = nullptr;
  };
  const TPageControls &PaymentPage() const { return pay_; }
  const TPageControls &AmountPage() const { return amt_; }
  QTabWidget *PageControl1() const { return pageControl_; }
  QWidget *OptionsPage() const { return optionsPage_; }
  QPushButton *btnCalc() const { return btnCalc_; }
  QPushButton *btnCopy() const { return btnCopy_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnOpen() const { return btnOpen_; }
  QPushButton *btnSave() const { return btnSave_; }
  QPushButton *btnReset() const { return btnReset_; }
  QPushButton *btnUndo() const { return btnUndo_; }
  QPushButton *btnClose() const { return btnClose_; }
  QRadioButton *rbLastCalc() const { return rbLastCalc_; }
  QRadioButton *rbDefaults() const { return rbDefaults_; }
  QRadioButton *rbLocal() const { return rbLocal_; }

  // The shown text of a grid cell (what the user reads).
  QString CellText(bool paymentPage, int col, int row) const;

  // ---- commands (also reached through the buttons)
  void CalculatePage();
  void btnCopyClick();
  void btnPrintClick();
  void btnResetClick();
  void btnUndoClick();

protected:
  void FormShow() override;
  void FormClose() override;
  void CaptionChanged(const QString &caption) override;

private:
  void BuildPages();
  void BuildInputPage(TPageControls &c, bool paymentPage);
  QWidget *BuildOptionsPage();
  void BuildMenus();
  void LoadCaptions();
  void ShowInputs();
  void ReadInputs();
  void ShowOptions();
  void ReadOptions();
  void UpdateOptionControls();
  void ShowMatrix();
  void FillGrid(bool paymentPage);
  void BandGrids();
  void PageChanged(int index);
  void PageInputChanged(bool paymentPage);
  void RecalculateLoaded();
  bool PaymentPageActive() const;
  bool OptionsPageActive() const;
  void StartValues();

  std::unique_ptr<TbufLoanMatrix> buffer_;
  TcalcLoanMatrixTransferRec rec_;
  TcalcLoanMatrixOptionsTransferRec options_;
  TFileCommands *files_ = nullptr;
  TPageControls pay_;
  TPageControls amt_;
  QTabWidget *pageControl_ = nullptr;
  QWidget *optionsPage_ = nullptr;
  TqdNumEdit *oedDefaultRate_ = nullptr;
  TqdNumEdit *oedDefaultRateStep_ = nullptr;
  TqdNumEdit *oedDefaultPeriodStep_ = nullptr;
  QComboBox *cbxDefaultPYR_ = nullptr;
  QComboBox *cbxDefaultCmpPYR_ = nullptr;
  QLabel *lDefaultRate_ = nullptr, *lDefaultRateStep_ = nullptr, *lDefaultPeriodStep_ = nullptr,
         *lDefaultPYR_ = nullptr, *lDefaultCmpPYR_ = nullptr;
  QRadioButton *rbLocal_ = nullptr, *rbGlobal_ = nullptr, *rbPublisher_ = nullptr, *rbLastCalc_ = nullptr,
               *rbDefaults_ = nullptr;
  QPushButton *btnCalc_ = nullptr, *btnClose_ = nullptr, *btnHelp_ = nullptr, *btnUndo_ = nullptr,
              *btnReset_ = nullptr, *btnOpen_ = nullptr, *btnSave_ = nullptr, *btnCopy_ = nullptr,
              *btnPrint_ = nullptr;
  QLabel *status_ = nullptr;
  bool loading_ = false; // input changes while loading neither clear grids nor mark Modified
};

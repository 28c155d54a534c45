#pragma once
// The lease-versus-buy adviser window: a wizard of four input pages
// (general, purchase, lease, business rules), the Results page with the
// narrative, the Cash Flows page with the yearly table, and the Options
// page; Prior and Next walk the pages and Next on the business rules page
// calculates. The shared data-file commands (TFileCommands) open and save
// ".lb" files; Charts shows TfrmLeaseBuyCharts.

#include "advisers/lease_buy_buffer.h"
#include "frame/calc_window.h"

#include <QLineEdit>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFileCommands;
class TqdNumEdit;
namespace platform {
class TGrid;
}

// A one-letter answer field: takes Y or N only (y and n shown upper case),
// and selects its text when entered or clicked.
class TYesNoEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TYesNoEdit(QWidget *parent = nullptr);
  bool Value() const { return text() == QLatin1String("Y"); }
  void SetValue(bool value) { setText(value ? QStringLiteral("Y") : QStringLiteral("N")); }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
};

class TadvLeaseBuy : public TCalcWindow {
  Q_OBJECT
public:
  enum Page { pgGeneral, pgPurchase, pgLease, pgBusiness, pgNarrative, pgCashFlows, pgOptions };

  explicit TadvLeaseBuy(QWidget *owner);
  ~TadvLeaseBuy() override;

  // The buffer of the window that calculated last, while it is open.
  static const TbufLeaseBuy *LastCalculated();

  TbufLeaseBuy &Buffer() { return *buffer_; }
  TFileCommands &Files() { return *files_; }
  QSize DefaultSize() const override { return {671, 511}; }

  QTabWidget *PageControl1() const { return pageControl_; }
  QPushButton *btnPrior() const { return btnPrior_; }
  QPushButton *btnNext() const { return btnNext_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnCopy() const { return btnCopy_; }
  QPushButton *btnReset() const { return btnReset_; }
  QPushButton *btnCharts() const { return btnCharts_; }
  QPushButton *btnClose() const { return btnClose_; }
  QAction *mnuCharts() const { return mnuCharts_; }
  QAction *mnuNext() const { return mnuNext_; }
  QAction *mnuPrior() const { return mnuPrior_; }
  QPlainTextEdit *FNarrative() const { return narrative_; }
  platform::TGrid *sgCashFlows() const { return grid_; }
  QRadioButton *rbLastCalc() const { return rbLastCalc_; }
  QRadioButton *rbDefaults() const { return rbDefaults_; }
  QRadioButton *rbLocal() const { return rbLocal_; }
  QRadioButton *rbGlobal() const { return rbGlobal_; }
  QRadioButton *rbPublisher() const { return rbPublisher_; }
  QGroupBox *gbxDefaultsAre() const { return gbxDefaultsAre_; }
  QGroupBox *gbxLocalDefaults() const { return gbxLocalDefaults_; }
  // An input control by its name ("pedPrice", "oedAuto", ...).
  template <class T> T *Control(const char *name) const { return findChild<T *>(QLatin1String(name)); }

  // ---- commands
  void btnNextClick();
  void btnPriorClick();
  void btnPrintClick();
  void btnCopyClick();
  void btnResetClick();
  void ShowCharts();
  void GoToPage(int page); // the Navigate menu: no calculation
  void FillCashFlowGrid();

protected:
  void FormShow() override;
  void FormClose() override;
  void CaptionChanged(const QString &caption) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void BuildPages();
  QWidget *BuildInputPage(int page);
  QWidget *BuildOptionsPage();
  void BuildMenus();
  void LoadCaptions();
  void ShowInputs();
  void ReadInputs();
  void ShowOptions();
  void ReadOptions();
  void UpdateOptionControls();
  void SetNavButtons(bool enabled);
  void PageControl1Changing(int leaving);
  void PageControl1Change(int entering);
  void SwitchTo(int page);
  void Calculate();
  void ShowResults();
  void InputChanged();
  void UpdateOverrides();
  void RecalculateLoaded();
  void StartValues();
  int CurrentPage() const;

  std::unique_ptr<TbufLeaseBuy> buffer_;
  TadvLeaseBuyTransferRec rec_;
  TadvLeaseBuyOptionsTransferRec options_;
  TFileCommands *files_ = nullptr;
  QTabWidget *pageControl_ = nullptr;
  std::array<QGroupBox *, 7> groups_{};
  std::array<QLabel *, 4> pageNumbers_{};
  QPlainTextEdit *narrative_ = nullptr;
  platform::TGrid *grid_ = nullptr;
  QGroupBox *gbxWhenOpens_ = nullptr, *gbxDefaultsAre_ = nullptr, *gbxLocalDefaults_ = nullptr;
  QRadioButton *rbLastCalc_ = nullptr, *rbDefaults_ = nullptr, *rbLocal_ = nullptr, *rbGlobal_ = nullptr,
               *rbPublisher_ = nullptr;
  QComboBox *oedDefaultDepreciationMthd_ = nullptr, *oedDefaultDeductDepositWhen_ = nullptr,
            *oedDefaultDeductSalesTaxtWhen_ = nullptr, *cbxDefaultLeasePmtPYR_ = nullptr;
  TqdNumEdit *oedDefaultPurchaseRate_ = nullptr;
  QLabel *lDefaultDepreciationMthd_ = nullptr, *lDefaultDeductDepositWhen_ = nullptr,
         *lDefaultDeductSalesTaxtWhen_ = nullptr, *lDefaultLeasePmtPYR_ = nullptr, *lDefaultPurchaseRate_ = nullptr;
  QPushButton *btnPrior_ = nullptr, *btnNext_ = nullptr, *btnHelp_ = nullptr, *btnClose_ = nullptr,
              *btnPrint_ = nullptr, *btnCopy_ = nullptr, *btnReset_ = nullptr, *btnCharts_ = nullptr;
  QAction *mnuPrior_ = nullptr, *mnuNext_ = nullptr, *mnuCharts_ = nullptr;
  int lastPage_ = 0;
  bool loading_ = false; // input changes while showing values do not mark Modified
};

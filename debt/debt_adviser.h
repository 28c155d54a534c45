/*
 * Declares the adviser window as a TCalcWindow that owns its debt buffer through a unique_ptr and
 * holds the input transfer, the options transfer, the report and the payment table by value, while
 * the file commands are held as a plain pointer. Almost every control is stored as a raw pointer
 * that starts as nullptr and is handed out through a const getter, so other files such as the
 * report code can read and drive the pages directly. The public commands match the wizard and debt
 * buttons, and the private Build* helpers create the pages and menus that these pointers refer to.
 * Until the pages are built, a getter returns null. The debt editing methods share the entry state
 * (entryMode_, selectedDebt_, currentRow_) together with the showing_ and saving_ flags.
 */
#pragma once
// The debt reduction adviser's window: a wizard of six pages (the debts,
// their current payback, the reduction methods, the plan's results, an
// analysis with two charts, and the window's options), with the shared
// data-file commands (".dr" files, the quick file "Last.dr").

#include "debt/debt_buffer.h"
#include "engine/report_holders.h"
#include "frame/calc_window.h"

#include <QVariant>

#include <array>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFileCommands;
class TGridNumEditLink;
class TqdNumEdit;
class QChartView;
namespace platform {
class TGrid;
class TReport;
}

class TadvDebtAdviser : public TCalcWindow {
  Q_OBJECT
public:
  explicit TadvDebtAdviser(QWidget *owner);
  ~TadvDebtAdviser() override;

  // The starting size is 671 by 511 pixels. The override replaces whatever size TCalcWindow would
  // otherwise use.
  QSize DefaultSize() const override { return {671, 511}; }

  // Dereferences buffer_ without a check, so buffer_ must hold an object when this is called. The
  // window keeps ownership, and the reference is good only while the window lives.
  TbufDebtReduction &Buffer() { return *buffer_; }
  // Dereferences files_, which starts as nullptr, so it may be called only after files_ has been
  // set.
  TFileCommands &Files() { return *files_; }
  // Returns the member report_ itself rather than a copy, so changes the report code makes to it
  // stay in the window.
  TReportDebtAdviser &Report() { return report_; }

  // Pages of pgcDebts, in order.
  enum TPage { kPageDebts, kPagePayback, kPageMethods, kPageResults, kPageAnalysis, kPageOptions };
  QTabWidget *pgcDebts() const { return pgcDebts_; }
  // The result is compared with TPage, whose values 0 to 5 follow the tab order of pgcDebts.
  int ActivePage() const;

  // Debts page.
  QLineEdit *edNameOfDebt() const { return edNameOfDebt_; }
  TqdNumEdit *edDebtBalance() const { return edDebtBalance_; }
  QComboBox *cbxCmpPYR() const { return cbxCmpPYR_; }
  TqdNumEdit *edInterestRate() const { return edInterestRate_; }
  TqdNumEdit *edPmtDueDay() const { return edPmtDueDay_; }
  TqdNumEdit *edCurrentPayment() const { return edCurrentPayment_; }
  TqdNumEdit *edMinimumPaymentPercent() const { return edMinimumPaymentPercent_; }
  TqdNumEdit *edMinimumPayment() const { return edMinimumPayment_; }
  QCheckBox *chkMinimumPayment() const { return chkMinimumPayment_; }
  platform::TGrid *sgDebts() const { return sgDebts_; }
  QPushButton *btnAdd() const { return btnAdd_; }
  QPushButton *btnSave() const { return btnSave_; }
  QPushButton *btnUndoDebt() const { return btnUndoDebt_; }
  QPushButton *btnDelete() const { return btnDelete_; }
  QPushButton *btnRemoveAll() const { return btnRemoveAll_; }
  QPushButton *btnNew() const { return btnNew_; }
  QLabel *lNoOfDebts() const { return lNoOfDebts_; }
  QLabel *lTotalBalance() const { return lTotalBalance_; }
  // Exposes entryMode_ as a plain int, so callers compare it against the raw values 0, 1 and 2
  // described at the field.
  int EntryMode() const { return entryMode_; }
  // The in-place editor of the Priority column (User Override only).
  TGridNumEditLink *qdPriority() const { return qdPriority_; }

  // Current Payback and Results pages.
  QComboBox *cbxDebtDes() const { return cbxDebtDes_; }
  QRadioButton *rbCurrentPmt() const { return rbCurrentPmt_; }
  QRadioButton *rbMinimumPmt() const { return rbMinimumPmt_; }
  platform::TGrid *sgCurrPayback() const { return sgCurrPayback_; }
  QComboBox *cbxDebtDesResult() const { return cbxDebtDesResult_; }
  platform::TGrid *sgResults() const { return sgResults_; }
  // Each page has its own fixed set of five labels. The elements are null until the page that
  // holds them is built.
  const std::array<QLabel *, 5> &PaybackLabels() const { return paybackLabels_; }
  const std::array<QLabel *, 5> &ResultLabels() const { return resultLabels_; }

  // Methods page.
  QLabel *lDrmLoanPaidOff() const { return lDrmLoanPaidOff_; }
  QLabel *ltotInterest() const { return ltotInterest_; }
  QCheckBox *chkLevelPmtMthd() const { return chkLevel_; }
  QCheckBox *chkConsolidationMthd() const { return chkConsolidation_; }
  QCheckBox *chkExtraPmtMthd() const { return chkExtra_; }
  QCheckBox *chkMeetAGoalMthd() const { return chkGoal_; }
  QCheckBox *chkReinvestMthd() const { return chkReinvest_; }
  TqdNumEdit *edConsolidationRate() const { return edConsolidationRate_; }
  QRadioButton *rbFullBalance() const { return rbFullBalance_; }
  QRadioButton *rbHigherIntRate() const { return rbHigherIntRate_; }
  QRadioButton *rbThisAmt() const { return rbThisAmt_; }
  TqdNumEdit *edConsolidationAmt() const { return edConsolidationAmt_; }
  QCheckBox *chkPayEachMonth() const { return chkPayEachMonth_; }
  QCheckBox *chkPayExtrathisMonth() const { return chkPayExtrathisMonth_; }
  TqdNumEdit *edPayExtraEachMonth() const { return edPayExtraEachMonth_; }
  // A fixed set of twelve edits. Each element stays null until the Methods page is built.
  const std::array<TqdNumEdit *, 12> &MonthEdits() const { return monthEdits_; }
  QLineEdit *edGoalDate() const { return edGoalDate_; }
  TqdNumEdit *edReinvest() const { return edReinvest_; }
  QGroupBox *gbxLevelPmtMthd() const { return gbxLevel_; }
  QGroupBox *gbxConsolidationMthd() const { return gbxConsolidation_; }
  QGroupBox *gbxExtraPmtMthd() const { return gbxExtra_; }
  QGroupBox *gbxMeetAGoal() const { return gbxGoal_; }

  // Analysis page.
  QLineEdit *AnalysisField(const char *name) const;
  QChartView *chtTerm() const { return chtTerm_; }
  QChartView *chtInterest() const { return chtInterest_; }

  // Options page.
  QRadioButton *rbLastCalc() const { return rbLastCalc_; }
  QRadioButton *rbDefaults() const { return rbDefaults_; }

  // Wizard buttons.
  QPushButton *btnPrior() const { return btnPrior_; }
  QPushButton *btnNext() const { return btnNext_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnCopy() const { return btnCopy_; }
  QPushButton *btnReset() const { return btnReset_; }
  QPushButton *btnUndo() const { return btnUndo_; }
  QPushButton *btnClose() const { return btnClose_; }
  QMenu *PrintMenu() const { return printMenu_; }

  // ---- commands (also reached through the buttons and menus)
  void btnNextClick();
  void btnPriorClick();
  void GoToPage(int page);
  void btnAddClick();
  void btnSaveClick();
  void btnUndoClick();
  void btnDeleteClick();
  void btnRemoveAllClick();
  void btnNewClick();
  void btnResetClick();
  void btnCopyClick();
  void SaveData();
  // Raises the entry's error when the typed debt cannot be stored.
  void ValidateDebt();
  void ShowCurrentPayback();
  void ShowResults();
  void ShowAnalysis();
  void OpenSettings();
  // Reports (debt_reports.cpp): the schedule shown last, the payment
  // schedule and the comprehensive report (each after the account dialog),
  // and the summary page with its charts.
  void PrintSchedule();
  void PrintSummaryPage();
  void PrintPaymentSchedule();
  void PrepareComprehensiveReport();
  void PrintComprehensiveReport();
  // The payment schedule's table: the current payback's or the plan's.
  void BuildPaymentTable(bool currentPayback);
  void BuildReportSchedules();
  // A read-only view of paymentTable_. The reference stays tied to the window and shows whatever
  // the member holds at the time it is read.
  const TMonthlyTransactionslist &PaymentTable() const { return paymentTable_; }
  QVariant HeaderValue(const QString &name) const;
  QVariant SummaryValue(const QString &name) const;
  QAction *mnuPaymentSchedule() const { return mnuPaymentSchedule_; }
  QAction *mnuCompleteReport() const { return mnuCompleteReport_; }

protected:
  void FormShow() override;
  void FormClose() override;
  void CaptionChanged(const QString &caption) override;
  // Qt calls this for any object that has this window installed as its event filter. Returning
  // true stops the event at that point.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildWindow();
  QWidget *BuildDebtsPage();
  QWidget *BuildPaybackPage();
  QWidget *BuildMethodsPage();
  QWidget *BuildResultsPage();
  QWidget *BuildAnalysisPage();
  QWidget *BuildOptionsPage();
  void BuildMenus();
  void SetCaptions();
  void ReadInputs();
  void ShowInputs();
  void ReadOptions();
  void ShowOptions();
  void UpdateOptionControls();
  void EnableWizardButtons(bool disable);
  void PageLeaving();
  void PageEntered();
  void UpdateResultTabs();
  void FillDebtGrid();
  void RenumberPriorities();
  void SortDebtGrid();
  void ClearDebtFields();
  void UpdateDebtButtons();
  void StartEditing();
  void SaveDebt();
  void FieldExit(QWidget *field);
  void DueDayExit();
  void NewPlan();
  void MinimumPaymentClick();
  // A single routine serves both sgCurrPayback and sgResults. The target grid is passed in
  // together with the index and the payback flag.
  void FillScheduleGrid(int index, platform::TGrid *grid, bool payback);
  void BandGrids();
  void MethodClicked(QCheckBox *box);
  void ApplyMethodChecks(QCheckBox *box);
  void EnableMethodControls();
  void MethodNotes(QCheckBox *box);
  void SetPaymentOptionNotes();
  bool DebtGridKey(QKeyEvent *event);
  void ExtraPaymentControls(QObject *sender);
  void ConsolidationOptionClick();
  void LoadedFile();
  void SetMethodSentences();
  // Declared const, so it writes only into the report passed in and leaves the window's own state
  // unchanged.
  void SetCharts(platform::TReport &report) const;
  void BuildPrintMenu();
  void BuildReportsMenu();
  void SizeColumns(platform::TGrid *grid);
  void ShowChart(QChartView *view, double normal, double accelerated, double top);

  // Destroyed together with the window, so nothing else may keep a reference from Buffer() beyond
  // the window's lifetime.
  std::unique_ptr<TbufDebtReduction> buffer_;
  // The inputs and options transfers are held by value, so each window has its own copies of them.
  TcalcDebtAdviserTransferClass inputs_;
  TadvDebtAdviserOptionsTransferClass options_;
  TReportDebtAdviser report_;
  // A raw pointer with no smart pointer managing it in this class. Files() relies on it having
  // been set.
  TFileCommands *files_ = nullptr;

  // The default of 2 means the window starts idle, neither adding nor editing a debt.
  int entryMode_ = 2; // 2 idle, 1 adding, 0 editing
  // Null until a debt is selected. As a raw pointer, it must not be used after the object it
  // points at is gone.
  TLoanClass *selectedDebt_ = nullptr;
  int currentRow_ = 0;
  QWidget *lastEntryControl_ = nullptr;
  // Both indexes start at -1, a value no 0-based index takes, so they can mark that no debt has
  // been chosen yet.
  int paybackIdx_ = -1;
  int resultIdx_ = -1;
  bool showPayback_ = false;
  QString lastShownMonthText_;
  bool showing_ = false;  // ShowInputs is setting the controls
  bool saving_ = false;   // SaveDebt is running

  QTabWidget *pgcDebts_ = nullptr;
  // Six slots, one for each of the six TPage values. They are value-initialised to null until the
  // pages are built.
  std::array<QWidget *, 6> pages_{};

  QLineEdit *edNameOfDebt_ = nullptr;
  TqdNumEdit *edDebtBalance_ = nullptr, *edInterestRate_ = nullptr, *edPmtDueDay_ = nullptr,
             *edCurrentPayment_ = nullptr, *edMinimumPaymentPercent_ = nullptr, *edMinimumPayment_ = nullptr;
  QComboBox *cbxCmpPYR_ = nullptr;
  QCheckBox *chkMinimumPayment_ = nullptr;
  // Eight labels for the debt entry fields. They are null until BuildDebtsPage runs.
  std::array<QLabel *, 8> entryLabels_{};
  platform::TGrid *sgDebts_ = nullptr;
  TGridNumEditLink *qdPriority_ = nullptr;
  QPushButton *btnAdd_ = nullptr, *btnSave_ = nullptr, *btnUndoDebt_ = nullptr, *btnDelete_ = nullptr,
              *btnRemoveAll_ = nullptr, *btnNew_ = nullptr;
  QLabel *lNoOfDebts_ = nullptr, *lTotalBalance_ = nullptr, *lTotalMinPmt_ = nullptr, *lTotalCurrPmt_ = nullptr;

  QComboBox *cbxDebtDes_ = nullptr, *cbxDebtDesResult_ = nullptr;
  // A group box that holds no getter of its own. Outside code reaches the two payment choices only
  // through rbCurrentPmt and rbMinimumPmt.
  QGroupBox *rgPmtMthd_ = nullptr;
  QRadioButton *rbCurrentPmt_ = nullptr, *rbMinimumPmt_ = nullptr;
  platform::TGrid *sgCurrPayback_ = nullptr, *sgResults_ = nullptr;
  std::array<QLabel *, 5> paybackLabels_{}, resultLabels_{};
  QLabel *lPaybackDebt_ = nullptr, *lResultDebt_ = nullptr;

  QLabel *lDrmLoanPaidOff_ = nullptr, *ltotInterest_ = nullptr;
  QTabWidget *pgConsolidationOptions_ = nullptr;
  QGroupBox *gbxLevel_ = nullptr, *gbxConsolidation_ = nullptr, *gbxExtra_ = nullptr, *gbxGoal_ = nullptr,
            *gbxReinvest_ = nullptr;
  QCheckBox *chkLevel_ = nullptr, *chkConsolidation_ = nullptr, *chkExtra_ = nullptr, *chkGoal_ = nullptr,
            *chkReinvest_ = nullptr;
  // Each method tab's notes: the first says when the method is not
  // available, the second what to uncheck to use it.
  QLabel *lLevelNote_ = nullptr, *lConsolidationNote_ = nullptr, *lGoalNote_ = nullptr;
  // Label17_ and Label15_ are used as they stand. Like the note labels above them, they are kept
  // private with no getter.
  QLabel *lUncheckOtherMthd_ = nullptr, *Label17_ = nullptr, *Label15_ = nullptr;
  // The Level tab's notes on the payback page's payment option.
  QLabel *lLevelOptionNote_ = nullptr, *lLevelOptionSum_ = nullptr;
  TqdNumEdit *edConsolidationRate_ = nullptr, *edConsolidationAmt_ = nullptr, *edConsolidationPmt_ = nullptr,
             *edConsolidationPeriods_ = nullptr;
  QRadioButton *rbFullBalance_ = nullptr, *rbHigherIntRate_ = nullptr, *rbThisAmt_ = nullptr;
  QCheckBox *chkPayEachMonth_ = nullptr, *chkPayExtrathisMonth_ = nullptr;
  TqdNumEdit *edPayExtraEachMonth_ = nullptr;
  // Kept in a fixed array of twelve so the edits can be walked by index. MonthEdits exposes the
  // same array as a const reference.
  std::array<TqdNumEdit *, 12> monthEdits_{};
  // A second array of twelve labels with no getter, so only the class itself reaches them.
  std::array<QLabel *, 12> monthLabels_{};
  QLabel *lOr_ = nullptr;
  QLineEdit *edGoalDate_ = nullptr;
  TqdNumEdit *edReinvest_ = nullptr;

  // The Analysis page's container. AnalysisField looks the named edits up within it.
  QWidget *analysis_ = nullptr;
  QChartView *chtTerm_ = nullptr, *chtInterest_ = nullptr;

  // Of these options-page radio buttons, only rbLastCalc and rbDefaults have getters. rbLocal_,
  // rbGlobal_ and rbPublisher_ stay private.
  QRadioButton *rbLastCalc_ = nullptr, *rbDefaults_ = nullptr, *rbLocal_ = nullptr, *rbGlobal_ = nullptr,
               *rbPublisher_ = nullptr;
  // Group boxes on the Options page. UpdateOptionControls and the option readers use them, but no
  // getter exposes them.
  QGroupBox *gbxDefaultsAre_ = nullptr, *gbxLocalDefaults_ = nullptr;

  QPushButton *btnPrior_ = nullptr, *btnNext_ = nullptr, *btnPrint_ = nullptr, *btnCopy_ = nullptr,
              *btnReset_ = nullptr, *btnUndo_ = nullptr, *btnHelp_ = nullptr, *btnClose_ = nullptr;
  // The menu returned by PrintMenu. BuildPrintMenu fills it, and it stays null until then.
  QMenu *printMenu_ = nullptr;
  // This menu action has no getter, unlike the two below it, so only members of the class can
  // reach it.
  QAction *mnuMinPmtToCurPmt_ = nullptr;
  QAction *mnuPaymentSchedule_ = nullptr;
  QAction *mnuCompleteReport_ = nullptr;
  // Held by value, so the table lives exactly as long as the window. The reference from
  // PaymentTable points into this member.
  TMonthlyTransactionslist paymentTable_;
};

#pragma once
// The amortization schedule window. It copies its controls into the
// schedule buffer's inputs, asks the buffer to calculate or recalculate,
// and shows what the buffer holds: the solved input with its mark, the
// schedule in an editable grid, the fiscal years as tabs with their totals,
// and the status bar. It does no arithmetic of its own.
//
// The grid is a view over the buffer's rows: its texts are made from the
// rows when they are painted, and an edit goes to the buffer, which changes
// the row; moving to another row then recalculates.

#include "frame/calc_window.h"
#include "schedule/amort_buffer.h"

#include <QPointer>
#include <QSet>

#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TGridNumEditLink;
class TqdNumEdit;
class TvzScalerGrid;

namespace platform {
class TGrid;
class TGridDateEditLink;
} // namespace platform

class TcalcAmort : public TCalcWindow {
  Q_OBJECT
public:
  explicit TcalcAmort(QWidget *owner = nullptr);
  ~TcalcAmort() override;

  QSize DefaultSize() const override { return {648, 578}; }

  // The window whose schedule was calculated or loaded last during the run
  // and is still open; nullptr when none. A new window starts from its
  // inputs.
  static TcalcAmort *LastCalculated();

  TbufVoroRovuz &Buffer() { return *buffer_; }
  const TbufVoroRovuz &Buffer() const { return *buffer_; }

  // --- commands ------------------------------------------------------------
  void CalculateSchedule();
  void ResetClick();
  void UndoClick();
  void CopyClick();
  void ForcePmtCalcClick();
  void RecalcPmtAfterZeroClick();
  // Month 1 (January) to 12 (December).
  void YearEndingClick(int month);
  void HelpClick();
  // Report and dialog commands (amort_dialog_commands.cpp).
  void PrintClick();
  void AprDetailClick();
  void SummaryClick();
  // The disclosure and charts commands (amort_disclosure_commands.cpp).
  void AprDisclosureClick();
  void ChartsClick();
  // Kind 0 regular payments, 2 rates; every row or one row a year.
  void AdjustClick(quint8 kind, bool periodic);
  void LoanSettingsClick();
  void BalloonInfoClick();
  void OneTimeFeesClick();
  void IntOnlyPeriodsClick();

  // --- file commands (amort_file_commands.cpp) ------------------------------
  void OpenWithDialog();
  // Reads the file into a new schedule and shows it; false, with the
  // schedule on screen as it was and a message saying why, when it fails.
  bool LoadFile(const QString &fileName);
  void OpenNamedFile(const QString &fileName);
  void SaveSchedule();
  void SaveFile();
  void SaveFileAs();
  // Puts a file at the top of the recent files (not "Last.amo", not one that
  // is there already) and shows the list; empty: shows the list only.
  void UpdateRecentFiles(const QString &fileName);
  const QString &CurrentFile() const { return currentFile_; }
  bool FileOpen() const { return fileOpen_; }
  const QString &QuickFile() const { return quickFile_; }
  std::array<QAction *, 4> mniFile{};
  QAction *mniLine2 = nullptr;

  // --- window operations -----------------------------------------------------
  void ReadInputs();
  void ShowInputs();
  void UpdateSolvedMarks();
  void SetScheduleShown(bool shown);
  void ShowLoadedSchedule();

  // --- grid and year tabs --------------------------------------------------
  void FillGrid();
  void FillYearTabs();
  void SelectAllRecords();
  void YearsChange(int index);
  void InsertGridRow();
  void DeleteGridRow();
  void OpenPeriodDetail();
  void RecalculateRows();
  void FirstYearClick();
  void PriorYearClick();
  void NextYearClick();
  void LastYearClick();
  // The schedule row number (1-based) that grid row GridRow shows.
  int ScheduleRowOf(int gridRow) const { return firstShown_ + gridRow; }

  bool ScheduleShown() const { return scheduleShown_; }
  int CalcState() const { return calcState_; }
  bool Unsaved() const { return unsaved_; }
  bool RowsEdited() const { return rowsEdited_; }
  int FiscalYearEnd() const { return fiscalYearEnd_; }
  QLabel *StatusPanel(int index) const { return statusPanels_.at(static_cast<size_t>(index)); }
  // The four-digit fiscal year of a year tab (0 for "All").
  int TabYear(int index) const;
  // The text the grid shows in a cell (grid row 0: the heading).
  QString GridText(int col, int row) const;

  // Controls, by their names on the form.
  QTabWidget *PageControl1 = nullptr;
  QWidget *pgCalculator = nullptr;
  QLabel *lPV = nullptr, *lNumPmts = nullptr, *lRate = nullptr, *lPmt = nullptr;
  QLabel *lAsteriskPV = nullptr, *lAsteriskNumPmts = nullptr, *lAsteriskRate = nullptr, *lAsteriskPmt = nullptr;
  QLabel *lOrigDate = nullptr, *lFirstPmtDate = nullptr, *lPYR = nullptr, *lCmpPYR = nullptr;
  QLabel *lAmortMthd = nullptr, *lPoints = nullptr;
  TqdNumEdit *oedPV = nullptr, *oedNumPmts = nullptr, *oedRate = nullptr, *oedPmt = nullptr, *oedPoints = nullptr;
  QDateEdit *oedOrgDate = nullptr, *oedFirstPmtDate = nullptr;
  QComboBox *cbxPYR = nullptr, *cbxCmpPYR = nullptr, *cbxAmortMthd = nullptr;
  platform::TGrid *sgTrans = nullptr;
  QTabBar *Years = nullptr;
  QWidget *TotalPanel = nullptr;
  QLabel *lAnnualTotals = nullptr, *lTotalPmt = nullptr, *lTotalPrincipal = nullptr, *lTotalInterest = nullptr;
  QLabel *lRunningTotals = nullptr, *lRunningTotalPmt = nullptr, *lRunningTotalPrincipal = nullptr,
         *lRunningTotalInterest = nullptr;
  QToolBar *ButtonBar = nullptr;
  QAction *btnFirst = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnLast = nullptr, *btnCalc = nullptr,
          *btnSave = nullptr, *btnOpen = nullptr, *btnPrint = nullptr, *btnCopy = nullptr, *btnReset = nullptr,
          *btnUndo = nullptr, *btnChart = nullptr, *btnHelp = nullptr, *btnClose = nullptr, *btnInsert = nullptr,
          *btnDelete = nullptr;
  // Menus.
  QAction *mnuLoad = nullptr, *mnuSave = nullptr, *mniSaveAs = nullptr, *mnuPrint = nullptr, *mnuExit = nullptr;
  QAction *mnuCopy = nullptr, *mnuReset = nullptr, *mnuUndo = nullptr;
  QAction *mnuCalc = nullptr, *mnuAPRDetail = nullptr, *mnuSummary = nullptr;
  QMenu *mnuPayments = nullptr, *mnuRates = nullptr;
  QAction *Regular1 = nullptr, *Extra1 = nullptr;
  QAction *mnuPmtPeriodicAdjust = nullptr, *mnuPmtAnnualAdjust = nullptr, *mnuXtraPmtPeriodicAdjust = nullptr,
          *mnuXtraPmtAnnualAdjust = nullptr, *mnuRatesAnnualAdjust = nullptr, *mnuRatesPeriodicAdjust = nullptr;
  QAction *mnuBalloonInfo = nullptr, *mnuOneTimeFees = nullptr, *mnuIntialInterestOnly = nullptr;
  QAction *mnuLoanSettings = nullptr, *mnuForcePmtCalc = nullptr, *mnuRecalcPmtAfterZero = nullptr;
  std::array<QAction *, 12> mnuMonths{};
  QAction *mnuAPRDisclosure = nullptr, *mnuSchedule = nullptr, *mnuCharts = nullptr, *mnuHelp = nullptr;
  // The options page (amort_options_page.cpp).
  QWidget *pgOptions = nullptr;
  QLabel *lHelp1 = nullptr, *lHelp2 = nullptr, *lHelp3 = nullptr;
  QGroupBox *gbxOpenUses = nullptr, *gbxDefaults = nullptr, *gbxLocalDefaults = nullptr;
  QRadioButton *rbLastCalc = nullptr, *rbDefaults = nullptr, *rbLocal = nullptr, *rbGlobal = nullptr,
               *rbPublisher = nullptr;
  TqdNumEdit *oedDefaultRate = nullptr, *oedDefaultPoints = nullptr;
  QComboBox *cbxDefaultPYR = nullptr, *cbxDefaultCmpPYR = nullptr, *cbxDefaultDaysPerYear = nullptr,
            *cbxDefaultAccelMthd = nullptr, *cbxDefaultPointsPaidMthd = nullptr,
            *cbxDefaultLongInterestPmtMthd = nullptr, *cbxDefaultShortInterestPmtMthd = nullptr,
            *cbxDefaultAmortMthd = nullptr, *cbxDefaultRoundingMthd = nullptr;
  // The options page's controls into the options and the settings.
  void ReadOptions();
  // Enables the defaults groups as the radios say.
  void UpdateOptionControls();
  // The grid's context menu.
  QMenu *pmInput = nullptr;
  QAction *pmEditDate = nullptr, *pmEditPayment = nullptr, *pmDeleteRow = nullptr, *pmInsertRow = nullptr,
          *pmPeriodDetail = nullptr;

protected:
  void CaptionChanged(const QString &caption) override;
  void FormShow() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void BuildFileMenu(QMenu *file, QAction *before);
  void ShowFileCaption();
  // The question about an unsaved schedule; false when the user cancelled.
  bool AskToSaveFirst(const char *ending);
  void RecentFileClick(int slot);
  // Saves through the buffer; a failure is reported and gives false.
  bool WriteFile(const QString &fileName);
  // The inputs and rows as "Last.amo".
  void SaveQuickFile();
  void BuildCalculatorPage();
  void BuildMenus();
  void BuildToolbar();
  void BuildGrid();
  void BuildStatusBar();
  // Connects the report commands (amort_dialog_commands.cpp).
  void BuildReportCommands();
  // Connects the adjustment and settings dialog commands
  // (amort_dialog_commands.cpp).
  void BuildSettingsCommands();
  void BuildOptionsPage();
  // The options record into the options page's controls.
  void ShowOptionControls();
  void PageChange(int index);
  bool optionsActive_ = false;
  // Connects the settings, adjustment and option dialog commands
  // (amort_dialogs.cpp).
  void BuildDialogCommands();
  // Connects the APR disclosure and charts commands
  // (amort_disclosure_commands.cpp).
  void BuildDisclosureCommands();
  void ShowCaptions();
  void ShowOptions();
  void ApplyHints();
  void SetStatusPanelWidths();
  void SetColumnWidths();
  void WriteStatusPanels(bool afterLoad);
  void InputChanged();
  void ShowTotals(long double pmt, long double principal, long double interest, long double runPmt,
                  long double runPrincipal, long double runInterest);
  // Enables an action unless its command is still to come.
  void Enable(QAction *action, bool enabled);
  // A command that needs an "All"-tab grid row; shows why not otherwise.
  bool OnAllTab() const;
  void GridRowChanged(int fromRow, int toRow);
  void GridContextMenu(int col, int row, const QPoint &globalPos);
  void GridDoubleClick(int col, int row);
  bool GridKeyDown(QKeyEvent *event);
  bool CanEditCell(int col, int row);
  bool ValidateCell(int col, int row, QString &value);
  QString CellText(int col, int row) const;
  QString DisplayText(int col, int row, const QString &cellText) const;
  void SelectGridRow(int row);
  void MoveYearTab(int step);

  std::unique_ptr<TbufVoroRovuz> buffer_;
  TcalcAmortTransferRec inputsRec_;
  TcalcAmortOptionsTransferRec optionsRec_;
  TvzScalerGrid *gridScaler_ = nullptr;
  TGridNumEditLink *qdAmount1 = nullptr;
  platform::TGridDateEditLink *dtDate2 = nullptr;
  QStackedWidget *scheduleStack_ = nullptr;
  QActionGroup *monthGroup_ = nullptr;
  std::array<QLabel *, 4> statusPanels_{};
  QSet<QAction *> unbuilt_;

  QString quickFile_;
  QString currentFile_;
  bool fileOpen_ = false;
  bool scheduleShown_ = false;
  int calcState_ = 1;
  bool unsaved_ = false;
  bool rowsEdited_ = false;
  bool forcePromptShown_ = false;
  bool showing_ = false; // ShowInputs: values shown are no input change
  int fiscalYearEnd_ = 12;
  int numPmtsOnEnter_ = 0;
  int firstShown_ = 0;   // schedule rows before the first grid row
  int insertedRowNo_ = 0;
  bool columnsSet_ = false;
};

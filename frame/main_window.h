#pragma once
// The main window: one launch button and one menu command per calculator
// kind, the preferences every calculator window receives, the preference
// dialogs, help, the maker's web pages and mail, and data files dropped on
// it or named on the command line. Closing it ends the program.

#include "frame/calc_kinds.h"
#include "frame/calc_window.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TvzScalerBasic;

// Commands of the main window whose dialogs live elsewhere; each is enabled
// once its dialog is registered (see RegisterMainWindowCommand).
enum class TMainCommand {
  PrinterSetup,     // default printer dialog
  GlobalOptions,    // global defaults dialog
  AssumedStartDate, // assumed start date dialog
  ResetOptions,     // reset options dialog
  SelectSkin,       // skins dialog
  About,            // about box
};

using TMainCommandRunner = std::function<void(QWidget *owner)>;
void RegisterMainWindowCommand(TMainCommand command, TMainCommandRunner runner);
void UnregisterMainWindowCommand(TMainCommand command);

// The tip of the day: shows the tips modally and returns the state of its
// "Show Tips at Startup" box, given its state on entry.
using TTipDialogRunner = std::function<bool(QWidget *owner, bool showAtStartup)>;
void RegisterTipDialog(TTipDialogRunner runner);

class TfrmBrolvexMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TfrmBrolvexMain(QWidget *parent = nullptr);
  ~TfrmBrolvexMain() override;

  // The data file waiting to be opened; empty otherwise.
  QString PendingFileName;

  // Two slots per kind, in slot order.
  std::array<std::array<TCalcWindowSlot, 2>, kCalcKindCount> CalcWindows;

  // Launches one window of the kind into its first free slot, or tells the
  // user both are taken.
  void Launch(TCalcKind kind);
  void NewInterestCalc() { Launch(TCalcKind::Interest); }
  void NewIntRateCalc() { Launch(TCalcKind::IntRate); }
  void NewAccPmtCalc() { Launch(TCalcKind::AccPmt); }
  void NewAffHseCalc() { Launch(TCalcKind::AffHse); }
  void NewBallPmtCalc() { Launch(TCalcKind::BallPmt); }
  void NewLoanCalc() { Launch(TCalcKind::Loan); }
  void NewRemBalCalc() { Launch(TCalcKind::RemBal); }
  void NewAutomobileLoanCalc() { Launch(TCalcKind::AutomobileLoan); }
  void NewMortgageLoanCalc() { Launch(TCalcKind::MortgageLoan); }
  void NewAmortSchedule() { Launch(TCalcKind::Amort); }
  void NewRefinanceAdviser() { Launch(TCalcKind::Refinance); }
  void NewLeaseBuyAdviser() { Launch(TCalcKind::LeaseBuy); }
  void NewLoanCompAdviser() { Launch(TCalcKind::LoanComp); }
  void NewDebtAdviser() { Launch(TCalcKind::DebtAdviser); }
  void NewLoanMatrix() { Launch(TCalcKind::LoanMatrix); }

  // Hands PendingFileName to the window kind of its extension; clears it
  // whatever the outcome. Raises the unsupported-file error on failure.
  void OpenDataFile();
  // A data file dropped on the window or named on the command line.
  void DropFile(const QString &fileName);

  // The activate handler: tip of the day at the first activation, then the
  // pending data file.
  void FormActivate();

  // Closes every open calculator window (each stores what it stores).
  void CloseCalcWindows();
  int OpenCalcWindowCount() const;

  void UpdateButtonHints();
  void TranslateCaptions();

  QPushButton *LaunchButton(TCalcKind kind) const;
  QAction *LaunchMenuItem(TCalcKind kind) const;
  QMenu *WindowsMenu() const { return mnuWindows; }
  QAction *WindowsMenuAction() const;
  QLabel *StatusPanel(int index) const;

  // Preference toggles, named as their menu items.
  QAction *mnuShowHints = nullptr;
  QAction *mnuShowButtonHints = nullptr;
  QAction *mnuShowToolbarHints = nullptr;
  QAction *mnuSavePositions = nullptr;
  QAction *mnuRestorePositions = nullptr;
  QAction *mnuColorBkgrnd = nullptr;

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateControls();
  void CreateMenus();
  void FormResize();
  void mnuMainChange();
  void TogglePreference(QAction *item);
  void mnuPrinterFontClick();
  void mniResettodefaultsizeClick();
  void mnuUnSkinClick();
  void mnuEmailSupportClick();
  void mnuWhatsNewClick();
  void mnuTipsClick();
  void RunTips(bool always);
  void RunCommand(TMainCommand command);
  void Guard(const std::function<void()> &fn);

  struct Launcher {
    QPushButton *button = nullptr;
    QAction *menuItem = nullptr;
  };
  std::array<Launcher, kCalcKindCount> launchers_;

  QGroupBox *gbxLoan = nullptr;
  QGroupBox *gbxSchedules = nullptr;
  QGroupBox *gbxMatrixCalculator = nullptr;
  QGroupBox *gbxAdvisors = nullptr;
  QMenu *mnuWindows = nullptr;
  QAction *mnuUnSkin = nullptr;
  std::array<QLabel *, 3> statusPanels_{};
  std::array<QAction *, 6> commandItems_{};
  TvzScalerBasic *Scaler = nullptr;

  bool FirstActivation = true;
  bool firstShowDone_ = false;
};

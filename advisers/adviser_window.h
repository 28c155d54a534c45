#pragma once
// The frame the two advisers with a written result share (loan comparison,
// refinance): input pages, a "Results" page whose memo shows the buffer's
// text, an "Options" page naming what a new window starts from, the command
// buttons (Prior, Next or Calc, Print, Copy, Reset, Undo, Help, Close), the
// File menu of the shared data-file commands, the start values of a new
// window and what a window keeps when it closes.
//
// A kind builds its input pages and local-default controls with the helpers
// below, then calls FinishPages; it fills in how its controls travel to and
// from its buffer and where Next goes.
//
// LastCalculated: the buffer of the window of a kind that calculated last,
// while that window is open. A new window of the kind starts from it.

#include "calculators/quick_calc_buffer.h"
#include "frame/calc_window.h"
#include "frame/file_commands.h"
#include "frame/num_edit.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TqdNumEdit;
struct TDropDownXfer;

class TAdviserWindow : public TCalcWindow {
  Q_OBJECT
public:
  ~TAdviserWindow() override;

  static const TQuickCalcBuffer *LastCalculated(TCalcKind kind);

  virtual TQuickCalcBuffer &Buffer() = 0;
  TFileCommands &Files() { return *files_; }

  QTabWidget *PageControl1() const { return pageControl_; }
  QWidget *ResultsPage() const { return resultsPage_; }
  QWidget *OptionsPage() const { return optionsPage_; }
  QPlainTextEdit *Memo1() const { return memo_; }
  QPushButton *btnPrior() const { return btnPrior_; }
  QPushButton *btnNext() const { return btnNext_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnCopy() const { return btnCopy_; }
  QPushButton *btnReset() const { return btnReset_; }
  QPushButton *btnUndo() const { return btnUndo_; }
  QPushButton *btnHelp() const { return btnHelp_; }
  QPushButton *btnClose() const { return btnClose_; }
  QRadioButton *rbLastCalc() const { return rbLastCalc_; }
  QRadioButton *rbDefaults() const { return rbDefaults_; }
  QRadioButton *rbLocal() const { return rbLocal_; }
  QRadioButton *rbGlobal() const { return rbGlobal_; }
  QRadioButton *rbPublisher() const { return rbPublisher_; }
  QGroupBox *gbxDefaults() const { return gbxDefaults_; }
  QGroupBox *gbxLocalDefaults() const { return gbxLocalDefaults_; }

  // The help topic of the active page (the Help button and menu item).
  int CurrentHelpContext() const;

  // ---- commands (also reached through the buttons and menu items)
  void btnNextClick();
  void btnPriorClick();
  void btnCopyClick();
  void btnPrintClick();
  void btnResetClick();
  void btnUndoClick();

protected:
  TAdviserWindow(TCalcKind kind, QWidget *owner, TFileKind fileKind);

  // ---- building
  using TEditKind = TNumFieldKind; // Money, Count and Rate are used
  // A numeric edit; an input edit marks the window modified when it changes.
  TqdNumEdit *NewNumEdit(const QString &name, TEditKind kind, bool input = true);
  QComboBox *NewChoice(const QString &name, bool input = true);
  QLineEdit *NewTextField(const QString &name, int maxLength);
  static QLabel *NewLabel(const QString &name, QWidget *buddy = nullptr);
  // An input page at the end of the page control (before Results).
  void AddInputPage(QWidget *page);
  // The Results page (its group named resultsGroup), the Options page with
  // the kind's local-default rows, the buttons and the menus. Call once,
  // after the input pages.
  void FinishPages(const QString &resultsGroup, const QString &optionsGroup, QFormLayout *localDefaults);
  QMenu *FileMenu() const { return fileMenu_; }
  QMenu *PreferencesMenu() const { return prefsMenu_; }
  QMenu *HelpMenu() const { return helpMenu_; }
  QAction *HelpItem() const { return helpItem_; }
  QAction *ExitItem() const { return exitItem_; }
  QGroupBox *gbxOpenUses() const { return gbxOpenUses_; }
  QGroupBox *gbResults() const { return gbResults_; }
  QGroupBox *gbOptions() const { return gbOptions_; }
  // The kind's menus between Preferences and Help.
  virtual void AddKindMenus() {}

  // ---- what a kind fills in
  // Prompts, group and page titles, menu and button texts, item lists.
  virtual void LoadCaptions() = 0;
  // Controls into the inputs record, then the buffer's SetInputs; a value
  // that does not fit its field raises before the buffer changes.
  virtual void ReadInputs() = 0;
  // The buffer's inputs into the controls, with the result text.
  virtual void ShowInputValues() = 0;
  // The local-default controls and the start flags into the buffer's options.
  virtual void ReadOptionControls(const TCalcStartOptions &flags) = 0;
  // The buffer's options into the local-default controls.
  virtual void ShowOptionControls() = 0;
  // The buffer's inputs into a data file (raises when it cannot be written)
  // and from one (raises when it is refused, and the inputs stay).
  virtual void SaveInputsTo(const QString &fileName) = 0;
  virtual void LoadInputsFrom(const QString &fileName) = 0;
  // Empties the buffer's result text.
  virtual void ForgetResult() = 0;
  virtual QWidget *FirstInput() const = 0;
  // The help topic of the input and results pages.
  virtual int HelpContext() const = 0;
  // Next: Calc on the loan comparison's inputs, a wizard step in the refinance.
  virtual void NextPage() = 0;
  // Whether Next is enabled on this page.
  virtual bool NextEnabledOn(QWidget *page) const = 0;
  // The kind's own part of entering and leaving a page.
  virtual void PageEntered(QWidget *) {}
  virtual void PageLeft(QWidget *) {}

  // ---- helpers for the kinds
  // ReadInputs, the buffer's Calculate, ShowInputs; the window becomes the
  // kind's last calculation. Errors reach the caller.
  void Calculate();
  void ShowInputs();
  void ShowResultText(const QStringList &lines);
  bool OptionsPageActive() const;
  void GoToPage(int index);
  // The choice's items (when they changed) and index, without a change signal.
  static void ShowChoice(QComboBox *box, const TDropDownXfer &choice);
  static void ReadChoice(const QComboBox *box, TDropDownXfer &choice);
  static QString GroupCaption(const QString &text) { return u' ' + text + u' '; }

  void FormShow() override;
  void FormClose() override;
  void CaptionChanged(const QString &caption) override;

private:
  void BuildButtons();
  void BuildMenus();
  QWidget *BuildOptionsPage(const QString &optionsGroup, QFormLayout *localDefaults);
  void StartValues();
  void ShowOptions();
  void ReadOptions();
  void UpdateOptionControls();
  void EnableButtons(bool enabled);
  void PageChanged(int index);
  void InputChanged();
  void LoadedFromFile();

  TFileKind fileKind_;
  TFileCommands *files_ = nullptr;
  QTabWidget *pageControl_ = nullptr;
  QWidget *resultsPage_ = nullptr;
  QWidget *optionsPage_ = nullptr;
  QGroupBox *gbResults_ = nullptr;
  QPlainTextEdit *memo_ = nullptr;
  QMenu *fileMenu_ = nullptr;
  QMenu *prefsMenu_ = nullptr;
  QMenu *helpMenu_ = nullptr;
  QAction *helpItem_ = nullptr;
  QAction *exitItem_ = nullptr;
  QGroupBox *gbOptions_ = nullptr;
  QPushButton *btnPrior_ = nullptr, *btnNext_ = nullptr, *btnPrint_ = nullptr, *btnCopy_ = nullptr,
              *btnReset_ = nullptr, *btnUndo_ = nullptr, *btnHelp_ = nullptr, *btnClose_ = nullptr;
  QRadioButton *rbLastCalc_ = nullptr, *rbDefaults_ = nullptr, *rbLocal_ = nullptr, *rbGlobal_ = nullptr,
               *rbPublisher_ = nullptr;
  QGroupBox *gbxOpenUses_ = nullptr, *gbxDefaults_ = nullptr, *gbxLocalDefaults_ = nullptr;
  std::vector<std::pair<TqdNumEdit *, TEditKind>> edits_;
  int currentPage_ = 0;
  bool showing_ = false; // controls filled from the buffer do not mark the window modified
};

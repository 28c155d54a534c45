#pragma once
// The window every quick calculator is made of: a "Calculator" page with the
// inputs, their solved-value marks and the command buttons, an "Options" page
// that names what a new window starts from, and a status bar. A kind builds
// its input rows and local-default controls with the helpers below and fills
// in how its controls travel to and from its buffer; this base carries the
// life cycle: start values, Calc, Copy, Print, Reset, Undo, the marks, the
// options page and what is saved on close.
//
// LastCalculated: the buffer of the window of a kind that calculated last,
// while that window is open. A new window of the kind starts from it.

#include "calculators/quick_calc_buffer.h"
#include "frame/calc_window.h"

#include <QString>

#include <vector>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TEzNumEd;
class TqdNumEdit;

class TQuickCalcWindow : public TCalcWindow {
  Q_OBJECT
public:
  TQuickCalcWindow(TCalcKind kind, QWidget *owner);
  ~TQuickCalcWindow() override;

  static const TQuickCalcBuffer *LastCalculated(TCalcKind kind);

  // True right after a successful Calc, false once an input changes.
  bool Calculated() const { return calculated_; }

  QTabWidget *PageControl1() const { return pageControl_; }
  QWidget *CalculatorPage() const { return calcPage_; }
  QWidget *OptionsPage() const { return optionsPage_; }
  QPushButton *btnCalc() const { return btnCalc_; }
  QPushButton *btnClose() const { return btnClose_; }
  QPushButton *btnHelp() const { return btnHelp_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnCopy() const { return btnCopy_; }
  QPushButton *btnReset() const { return btnReset_; }
  QPushButton *btnUndo() const { return btnUndo_; }
  QLabel *lHelpText() const { return lHelpText_; }
  QGroupBox *gbxWhenOpens() const { return gbxWhenOpens_; }
  QGroupBox *gbxDefaultsAre() const { return gbxDefaultsAre_; }
  QGroupBox *gbxLocalDefaults() const { return gbxLocalDefaults_; }
  QRadioButton *rbLastEntered() const { return rbLastEntered_; }
  QRadioButton *rbDefaults() const { return rbDefaults_; }
  QRadioButton *rbLocal() const { return rbLocal_; }
  QRadioButton *rbGlobal() const { return rbGlobal_; }
  QRadioButton *rbPublishers() const { return rbPublishers_; }
  QString StatusText() const;

  QSize DefaultSize() const override;

  // The kind's buffer.
  virtual TQuickCalcBuffer &Buffer() = 0;
  const TQuickCalcBuffer &Buffer() const { return const_cast<TQuickCalcWindow *>(this)->Buffer(); }

protected:
  // ---- what a kind fills in
  // Prompts into labels, item lists and indices into the drop-downs (the
  // buffer's GetCaptions into the window's records first).
  virtual void LoadInputCaptions() = 0;
  // Controls into the inputs record, then the buffer's SetInputs. A value
  // that does not fit its field raises before the buffer changes.
  virtual void ReadInputs() = 0;
  // The buffer's GetInputs, then the record into the controls.
  virtual void ShowInputValues() = 0;
  // The local-default controls into the options record and the start flags
  // given, then the buffer's SetOptions.
  virtual void ReadOptionControls(const TCalcStartOptions &flags) = 0;
  // The buffer's GetOptions, then the record into the local-default controls.
  virtual void ShowOptionControls() = 0;
  // The mark beside the input of a solved code (nullptr for none).
  virtual QLabel *SolvedMark(quint8 code) const = 0;
  virtual QWidget *FirstInput() const = 0;
  // The help topic of the window (the Help button, and F1 where the focused
  // control has none).
  virtual int HelpContext() const = 0;
  // The prompt shown before the assumed loan date ("" for an empty status bar).
  virtual QString StatusPrompt() const = 0;

  // ---- building the pages
  // The designed size ("R&eset to default size") and the scaler's minimum
  // height; call once the controls are built.
  void SetDesignSize(QSize size, int minHeight);
  // A row of the inputs panel: label, control, and the solved-value mark
  // (created when Solvable) that the row returns.
  QLabel *AddInputRow(QLabel *label, QWidget *control, bool solvable);
  // A row of the "Local Defaults" group.
  void AddLocalDefaultRow(QLabel *label, QWidget *control);
  // Controls of the usual kinds, in their designed formats. Inputs report
  // their changes to the change handler.
  TqdNumEdit *NewMoneyEdit(const QString &name, bool input = true);
  TqdNumEdit *NewCountEdit(const QString &name, bool input = true);
  TqdNumEdit *NewRateEdit(const QString &name, bool input = true);
  TqdNumEdit *NewResultEdit(const QString &name);
  QComboBox *NewChoice(const QString &name, bool input = true);
  QLabel *NewPrompt(const QString &name, QWidget *buddy);
  // Items and index of a choice into a drop-down; the drop-down's index and
  // text back.
  static void ShowChoice(QComboBox *box, const TCalcChoice &choice);
  static void ShowChoiceIndex(QComboBox *box, const TCalcChoice &choice);
  static void ReadChoice(const QComboBox *box, TCalcChoice &choice);

  // ---- the window's operations
  void LoadCaptions();
  void ShowOptions();
  void ReadOptions();
  void ShowInputs();
  void UpdateSolvedMarks();
  void UpdateOptionControls();
  void ApplyEditMasks();

  void btnCalcClick();
  void btnCopyClick();
  void btnPrintClick();
  void btnResetClick();
  void btnUndoClick();
  void btnHelpClick();
  void PageControl1Change(int index);
  void InputChanged();

  void CaptionChanged(const QString &caption) override;
  void FormShow() override;
  void FormClose() override;

private:
  enum class TEditKind { Money, Count, Rate };
  void BuildPages();
  void ChooseStartValues();
  void ApplyChosenDefaults();
  void ShowStartFlags(const TCalcStartOptions &flags);
  TCalcStartOptions ReadStartFlags() const;
  TqdNumEdit *NewEdit(const QString &name, TEditKind kind, bool input);

  QTabWidget *pageControl_ = nullptr;
  QWidget *calcPage_ = nullptr;
  QWidget *optionsPage_ = nullptr;
  QGridLayout *inputGrid_ = nullptr;
  QFormLayout *localDefaultsLayout_ = nullptr;
  QPushButton *btnCalc_ = nullptr;
  QPushButton *btnClose_ = nullptr;
  QPushButton *btnHelp_ = nullptr;
  QPushButton *btnPrint_ = nullptr;
  QPushButton *btnCopy_ = nullptr;
  QPushButton *btnReset_ = nullptr;
  QPushButton *btnUndo_ = nullptr;
  QLabel *lHelpText_ = nullptr;
  QLabel *statusLabel_ = nullptr;
  QGroupBox *gbxWhenOpens_ = nullptr;
  QGroupBox *gbxDefaultsAre_ = nullptr;
  QGroupBox *gbxLocalDefaults_ = nullptr;
  QRadioButton *rbLastEntered_ = nullptr;
  QRadioButton *rbDefaults_ = nullptr;
  QRadioButton *rbLocal_ = nullptr;
  QRadioButton *rbGlobal_ = nullptr;
  QRadioButton *rbPublishers_ = nullptr;

  std::vector<QLabel *> marks_;
  std::vector<std::pair<TEzNumEd *, TEditKind>> edits_;
  std::vector<QComboBox *> inputChoices_;
  QSize designSize_;
  const TQuickCalcBuffer *lastSet_ = nullptr; // what Calc made the kind's last record
  bool calculated_ = false;
  bool showingOptions_ = false;
};

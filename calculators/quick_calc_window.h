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
#include "calculators/quick_calc_fields.h"
#include "frame/calc_window.h"
#include "frame/num_edit.h"

#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <memory>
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

// Day numbers (days since 1899-12-30, whole days) and dates of a picker.
double DayNumberOf(const QDate &date);
QDate DateOfDayNumber(double dayNumber);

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
  // A numeric edit of a field's kind; a result is read-only and takes no
  // focus by tab.
  TqdNumEdit *NewNumEdit(const QString &name, TFieldKind kind, bool input, bool result);
  // An edit that keeps its designed format in every country.
  void KeepDesignedFormat(const TEzNumEd *edit);
  // A date picker showing the program's date mask (four-digit year).
  QDateEdit *NewDateEdit(const QString &name, bool input);
  // A row of the inputs panel: label, control, and the solved-value mark
  // (created when Solvable) that the row returns.
  QLabel *AddInputRow(QLabel *label, QWidget *control, bool solvable);
  // A row of the "Local Defaults" group.
  void AddLocalDefaultRow(QLabel *label, QWidget *control);
  // A control across the inputs panel (a result sentence).
  void AddWideRow(QWidget *control);
  // The hint of the Print button (a schedule's by default).
  void SetPrintHint(Sid hint) { printHint_ = hint; }
  // Options saved on close whatever page is active.
  void SetAlwaysSaveOptions(bool value) { alwaysSaveOptions_ = value; }
  // Controls of the usual kinds, in their designed formats. Inputs report
  // their changes to the change handler.
  TqdNumEdit *NewMoneyEdit(const QString &name, bool input = true);
  TqdNumEdit *NewCountEdit(const QString &name, bool input = true);
  TqdNumEdit *NewRateEdit(const QString &name, bool input = true);
  TqdNumEdit *NewResultEdit(const QString &name);
  QComboBox *NewChoice(const QString &name, bool input = true);
  // A text shown beside an input (read-only, no tab stop).
  QLineEdit *NewTextField(const QString &name);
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
  using TEditKind = TNumFieldKind;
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
  Sid printHint_ = Sid::SHintPrintSchedule;
  bool alwaysSaveOptions_ = false;
};

// How a window shows one field of its kind's records.
struct TFieldBinding {
  int Field = -1;
  QWidget *Control = nullptr;
  QLabel *Label = nullptr;
  QLabel *Mark = nullptr;
  quint8 Code = 0;      // the solved-input code whose mark this is
  bool Rounded = false; // a count taken to the nearest whole number
};

enum class TFieldRole : quint8 { Input, Result };

// The window of a kind whose buffer is Buf (a TQuickCalcBufferOf). The kind
// builds its rows with AddField and its local defaults with AddLocalDefault;
// prompts, item lists, the copies between controls and records, the marks
// and the status line follow from the buffer's field table.
template <class Buf> class TQuickCalcWindowOf : public TQuickCalcWindow {
public:
  using Rec = typename Buf::Rec;
  using Opt = typename Buf::Opt;

  Buf &Buffer() override { return *buffer_; }

  Rec InputsRec;
  Opt OptionsRec;

protected:
  TQuickCalcWindowOf(TCalcKind kind, QWidget *owner)
      : TQuickCalcWindow(kind, owner), buffer_(std::make_unique<Buf>()) {}

public:

  // A row of the inputs panel for the field: its prompt label (LabelName),
  // its control (Name) and, for a solvable input (Code > 0), its mark.
  template <class W = QWidget>
  W *AddField(const TFieldMember<Rec> &member, const char *name, const char *labelName, int helpContext = 0,
              quint8 code = 0, TFieldRole role = TFieldRole::Input) {
    const auto &fields = Buf::Table().Fields;
    TFieldBinding b;
    b.Field = Buf::Layout::IndexOf(fields, member);
    Q_ASSERT(b.Field >= 0);
    b.Control = NewControl(fields[b.Field].Kind, QLatin1String(name), role == TFieldRole::Input, role);
    b.Label = NewPrompt(QLatin1String(labelName), b.Control);
    b.Mark = AddInputRow(b.Label, b.Control, code != 0);
    b.Code = code;
    if (helpContext)
      platform::SetHelpContext(b.Control, helpContext);
    inputs_.push_back(b);
    return qobject_cast<W *>(b.Control);
  }

  // Binds a control the kind placed itself.
  void BindField(const TFieldMember<Rec> &member, QWidget *control, QLabel *label = nullptr) {
    TFieldBinding b;
    b.Field = Buf::Layout::IndexOf(Buf::Table().Fields, member);
    Q_ASSERT(b.Field >= 0);
    b.Control = control;
    b.Label = label;
    inputs_.push_back(b);
  }

  // A row of the "Local Defaults" group for an options field.
  template <class W = QWidget>
  W *AddLocalDefault(const TFieldMember<Opt> &member, const char *name, const char *labelName,
                     int helpContext = 0) {
    const auto &fields = Buf::Table().OptionFields;
    TFieldBinding b;
    b.Field = Buf::Layout::IndexOf(fields, member);
    Q_ASSERT(b.Field >= 0);
    b.Control = NewControl(fields[b.Field].Kind, QLatin1String(name), false, TFieldRole::Input);
    b.Label = NewPrompt(QLatin1String(labelName), b.Control);
    AddLocalDefaultRow(b.Label, b.Control);
    if (helpContext)
      platform::SetHelpContext(b.Control, helpContext);
    options_.push_back(b);
    return qobject_cast<W *>(b.Control);
  }

  // The label of a bound control.
  QLabel *LabelOf(const QWidget *control) const {
    for (const TFieldBinding &b : inputs_)
      if (b.Control == control)
        return b.Label;
    for (const TFieldBinding &b : options_)
      if (b.Control == control)
        return b.Label;
    return nullptr;
  }
  QLabel *MarkOf(const QWidget *control) const {
    for (const TFieldBinding &b : inputs_)
      if (b.Control == control)
        return b.Mark;
    return nullptr;
  }
  // A count control whose typed value goes to the nearest whole number.
  void SetRounded(const QWidget *control) {
    for (TFieldBinding &b : inputs_)
      if (b.Control == control)
        b.Rounded = true;
  }

protected:
  // What a kind shows beyond its fields' prompts (a help line).
  virtual void LoadOwnCaptions() {}

  void LoadInputCaptions() override {
    buffer_->GetCaptions(InputsRec, OptionsRec);
    ShowPrompts(inputs_, Buf::Table().Fields, InputsRec);
    ShowPrompts(options_, Buf::Table().OptionFields, OptionsRec);
    LoadOwnCaptions();
  }

  void ReadInputs() override {
    // Every control is read before anything changes: a value that does not
    // fit its field leaves the record and the buffer as they were.
    Rec read = InputsRec;
    for (const TFieldBinding &b : inputs_)
      ReadControl(read, Buf::Table().Fields[b.Field], b);
    InputsRec = std::move(read);
    buffer_->SetInputs(InputsRec);
  }

  void ShowInputValues() override {
    buffer_->GetInputs(InputsRec);
    for (const TFieldBinding &b : inputs_)
      ShowControl(InputsRec, Buf::Table().Fields[b.Field], b);
  }

  void ReadOptionControls(const TCalcStartOptions &flags) override {
    Opt read = OptionsRec;
    for (const TFieldBinding &b : options_)
      ReadControl(read, Buf::Table().OptionFields[b.Field], b);
    static_cast<TCalcStartOptions &>(read) = flags;
    OptionsRec = std::move(read);
    buffer_->SetOptions(OptionsRec);
  }

  void ShowOptionControls() override {
    buffer_->GetOptions(OptionsRec);
    for (const TFieldBinding &b : options_)
      ShowControl(OptionsRec, Buf::Table().OptionFields[b.Field], b);
  }

  QLabel *SolvedMark(quint8 code) const override {
    for (const TFieldBinding &b : inputs_)
      if (code != 0 && b.Code == code)
        return b.Mark;
    return nullptr;
  }

  QWidget *FirstInput() const override { return inputs_.empty() ? nullptr : inputs_.front().Control; }

  QString StatusPrompt() const override {
    const int prompt = Buf::Table().StatusPrompt;
    return prompt >= 0 ? InputsRec.Captions[prompt] : QString();
  }

private:
  QWidget *NewControl(TFieldKind kind, const QString &name, bool input, TFieldRole role) {
    switch (kind) {
    case TFieldKind::Choice:
      return NewChoice(name, input);
    case TFieldKind::Date:
      return NewDateEdit(name, input);
    case TFieldKind::Text:
      return NewTextField(name);
    default:
      return NewNumEdit(name, kind, input, role == TFieldRole::Result);
    }
  }

  template <class R>
  static void ShowPrompts(const std::vector<TFieldBinding> &bindings, const std::vector<TCalcField<R>> &fields,
                          const R &rec) {
    for (const TFieldBinding &b : bindings) {
      const TCalcField<R> &f = fields[b.Field];
      if (b.Label && f.Prompt >= 0 && f.Prompt < static_cast<int>(rec.Captions.size()))
        b.Label->setText(rec.Captions[f.Prompt]);
      if (f.Kind == TFieldKind::Choice)
        if (auto *box = qobject_cast<QComboBox *>(b.Control))
          ShowChoice(box, calc_fields::ChoiceOf(rec, f.Member));
    }
  }

  template <class R> static void ReadControl(R &rec, const TCalcField<R> &f, const TFieldBinding &b) {
    if (auto *edit = qobject_cast<TEzNumEd *>(b.Control))
      calc_fields::SetNumber(rec, f.Member, edit->NumericValue(), b.Rounded);
    else if (auto *box = qobject_cast<QComboBox *>(b.Control))
      ReadChoice(box, calc_fields::ChoiceOf(rec, f.Member));
    else if (auto *date = qobject_cast<QDateEdit *>(b.Control))
      calc_fields::SetNumber(rec, f.Member, DayNumberOf(date->date()));
    else if (auto *line = qobject_cast<QLineEdit *>(b.Control))
      calc_fields::TextOf(rec, f.Member) = line->text();
    else if (auto *label = qobject_cast<QLabel *>(b.Control))
      calc_fields::TextOf(rec, f.Member) = label->text();
  }

  template <class R> static void ShowControl(const R &rec, const TCalcField<R> &f, const TFieldBinding &b) {
    if (auto *edit = qobject_cast<TEzNumEd *>(b.Control))
      edit->SetNumericValue(calc_fields::NumberOf(rec, f.Member));
    else if (auto *box = qobject_cast<QComboBox *>(b.Control))
      ShowChoiceIndex(box, calc_fields::ChoiceOf(rec, f.Member));
    else if (auto *date = qobject_cast<QDateEdit *>(b.Control))
      date->setDate(DateOfDayNumber(static_cast<double>(calc_fields::NumberOf(rec, f.Member))));
    else if (auto *line = qobject_cast<QLineEdit *>(b.Control))
      line->setText(calc_fields::TextOf(rec, f.Member));
    else if (auto *label = qobject_cast<QLabel *>(b.Control))
      label->setText(calc_fields::TextOf(rec, f.Member));
  }

  std::unique_ptr<Buf> buffer_;
  std::vector<TFieldBinding> inputs_;
  std::vector<TFieldBinding> options_;
};

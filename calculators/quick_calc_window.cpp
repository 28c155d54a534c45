#include "calculators/quick_calc_window.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/push_button.h"
#include "frame/scaler.h"
#include "frame/settings/app_info.h"
#include "platform/date_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QDateEdit>
#include <QLineEdit>

#include <array>
#include <cmath>

namespace {

// One slot per calculator kind, holding the buffer of the most recent Calculate in a window of
// that kind, or null. The slots are not owned and start as null. FormClose and the destructor of
// the window that set a slot clear it.
std::array<const TQuickCalcBuffer *, kCalcKindCount> g_lastCalculated{};

// Returns a reference so callers can both read and assign the slot. The kind is used as an index,
// so it must be below kCalcKindCount.
const TQuickCalcBuffer *&LastOf(TCalcKind kind) { return g_lastCalculated[static_cast<int>(kind)]; }

// Pads the loaded caption with one space on each side for group box titles.
QString GroupCaption(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

// Checks only `on` within the group. Auto-exclusivity is dropped while setting, because an
// exclusive radio button cannot be unchecked directly. Passing null therefore leaves every button
// in the group unchecked.
void Check(QRadioButton *on, std::initializer_list<QRadioButton *> group) {
  for (QRadioButton *rb : group) {
    rb->setAutoExclusive(false);
    rb->setChecked(rb == on);
    rb->setAutoExclusive(true);
  }
}

} // namespace

// Counts days from 30 Dec 1899, so 31 Dec 1899 gives 1 and 1 Jan 1900 gives 2.
double DayNumberOf(const QDate &date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }

// Inverse of DayNumberOf. Any fraction is floored, so 2.75 gives 1 Jan 1900 and -0.5 gives 29 Dec
// 1899.
QDate DateOfDayNumber(double dayNumber) {
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dayNumber)));
}

TQuickCalcWindow::TQuickCalcWindow(TCalcKind kind, QWidget *owner) : TCalcWindow(kind, owner) {
  // Pages are built first, because the help contexts below are set on buttons created there.
  BuildPages();
  const std::pair<QWidget *, int> contexts[] = {{btnCalc_, 118}, {btnCopy_, 27},  {btnPrint_, 26},
                                                {btnHelp_, 24},  {btnReset_, 19}, {btnUndo_, 28},
                                                {btnClose_, 381}};
  for (const auto &[control, context] : contexts)
    platform::SetHelpContext(control, context);
}

TQuickCalcWindow::~TQuickCalcWindow() {
  // A window that goes without its close handler (the main window ending
  // the run) must not leave its buffer behind as the kind's last record.
  // The buffer is already gone here: the address is only compared.
  if (lastSet_ && LastOf(Kind()) == lastSet_)
    LastOf(Kind()) = nullptr;
}

// Null when no window of this kind has calculated, or when the window that did has closed.
const TQuickCalcBuffer *TQuickCalcWindow::LastCalculated(TCalcKind kind) { return LastOf(kind); }

QString TQuickCalcWindow::StatusText() const { return statusLabel_->text(); }

// ----------------------------------------------------------------- building

void TQuickCalcWindow::BuildPages() {
  // The calculator tab is index 0 and options is index 1; LoadCaptions sets tab titles by these
  // indexes.
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  setCentralWidget(pageControl_);

  // Calculator page: the inputs panel with its command buttons, then the
  // output buttons below it.
  calcPage_ = new QWidget;
  calcPage_->setObjectName(QStringLiteral("tsCalculator"));
  auto *calcLayout = new QVBoxLayout(calcPage_);
  auto *panel = new QFrame;
  panel->setObjectName(QStringLiteral("pnlInputs"));
  panel->setFrameShape(QFrame::StyledPanel);
  auto *panelLayout = new QHBoxLayout(panel);
  auto *inputsColumn = new QVBoxLayout;
  // Column 0 holds prompts and takes the spare width, column 1 the controls, and column 2 the
  // solved marks.
  inputGrid_ = new QGridLayout;
  inputGrid_->setHorizontalSpacing(4);
  inputGrid_->setColumnStretch(0, 1);
  inputsColumn->addLayout(inputGrid_);
  lHelpText_ = new QLabel;
  lHelpText_->setObjectName(QStringLiteral("lHelpText"));
  lHelpText_->setWordWrap(true);
  inputsColumn->addWidget(lHelpText_);
  inputsColumn->addStretch(1);
  panelLayout->addLayout(inputsColumn, 1);

  btnCalc_ = NewWindowButton(this, "btnCalc");
  btnClose_ = NewWindowButton(this, "btnClose");
  btnHelp_ = NewWindowButton(this, "btnHelp");
  auto *commandColumn = new QVBoxLayout;
  commandColumn->addWidget(btnCalc_);
  commandColumn->addWidget(btnClose_);
  commandColumn->addWidget(btnHelp_);
  commandColumn->addStretch(1);
  panelLayout->addLayout(commandColumn);
  calcLayout->addWidget(panel, 1);

  btnPrint_ = NewWindowButton(this, "btnPrint");
  btnCopy_ = NewWindowButton(this, "btnCopy");
  btnReset_ = NewWindowButton(this, "btnReset");
  btnUndo_ = NewWindowButton(this, "btnUndo");
  auto *outputRow = new QHBoxLayout;
  for (QPushButton *b : {btnPrint_, btnCopy_, btnReset_, btnUndo_})
    outputRow->addWidget(b);
  calcLayout->addLayout(outputRow);
  // Tabs get empty titles here; LoadCaptions fills them.
  pageControl_->addTab(calcPage_, QString());

  // Options page.
  optionsPage_ = new QWidget;
  optionsPage_->setObjectName(QStringLiteral("tsOptions"));
  auto *optionsLayout = new QVBoxLayout(optionsPage_);
  auto *startRow = new QHBoxLayout;
  gbxWhenOpens_ = new QGroupBox;
  gbxWhenOpens_->setObjectName(QStringLiteral("gbxWhenOpens"));
  rbLastEntered_ = new QRadioButton;
  rbLastEntered_->setObjectName(QStringLiteral("rbLastEntered"));
  rbDefaults_ = new QRadioButton;
  rbDefaults_->setObjectName(QStringLiteral("rbDefaults"));
  auto *whenLayout = new QVBoxLayout(gbxWhenOpens_);
  whenLayout->addWidget(rbLastEntered_);
  whenLayout->addWidget(rbDefaults_);
  whenLayout->addStretch(1);
  gbxDefaultsAre_ = new QGroupBox;
  gbxDefaultsAre_->setObjectName(QStringLiteral("gbxDefaultsAre"));
  rbLocal_ = new QRadioButton;
  rbLocal_->setObjectName(QStringLiteral("rbLocal"));
  rbGlobal_ = new QRadioButton;
  rbGlobal_->setObjectName(QStringLiteral("rbGlobal"));
  rbPublishers_ = new QRadioButton;
  rbPublishers_->setObjectName(QStringLiteral("rbPublishers"));
  auto *areLayout = new QVBoxLayout(gbxDefaultsAre_);
  areLayout->addWidget(rbLocal_);
  areLayout->addWidget(rbGlobal_);
  areLayout->addWidget(rbPublishers_);
  startRow->addWidget(gbxWhenOpens_);
  startRow->addWidget(gbxDefaultsAre_);
  optionsLayout->addLayout(startRow);
  gbxLocalDefaults_ = new QGroupBox;
  gbxLocalDefaults_->setObjectName(QStringLiteral("gbxLocalDefaults"));
  localDefaultsLayout_ = new QFormLayout(gbxLocalDefaults_);
  optionsLayout->addWidget(gbxLocalDefaults_);
  optionsLayout->addStretch(1);
  pageControl_->addTab(optionsPage_, QString());

  statusLabel_ = new QLabel;
  statusLabel_->setObjectName(QStringLiteral("lStatus"));
  statusBar()->addWidget(statusLabel_, 1);
  statusBar()->setSizeGripEnabled(true);

  // Wraps a member handler so each signal runs it inside guarded(this, ...) instead of calling it
  // directly.
  auto guard = [this](void (TQuickCalcWindow::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnCalc_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnCalcClick));
  connect(btnCopy_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnCopyClick));
  connect(btnPrint_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnPrintClick));
  connect(btnReset_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnResetClick));
  connect(btnUndo_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnUndoClick));
  connect(btnHelp_, &QPushButton::clicked, this, guard(&TQuickCalcWindow::btnHelpClick));
  // Close is connected unguarded; FormClose work runs from the close path rather than from here.
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
  connect(pageControl_, &QTabWidget::currentChanged, this,
          [this](int index) { guarded(this, [this, index] { PageControl1Change(index); }); });
  // A radio click only re-enables the option groups. The flags reach the buffer only when
  // ReadOptions runs.
  for (QRadioButton *rb : {rbLastEntered_, rbDefaults_, rbLocal_, rbGlobal_, rbPublishers_})
    connect(rb, &QRadioButton::clicked, this, [this] { UpdateOptionControls(); });

  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // Ctrl+P runs the same guarded print handler as the Print button.
  auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, guard(&TQuickCalcWindow::btnPrintClick));
}

void TQuickCalcWindow::SetDesignSize(QSize size, int minHeight) {
  // Kept so DefaultSize can return it later.
  designSize_ = size;
  TCalcWindow::SetDesignSize(size, minHeight);
}

QSize TQuickCalcWindow::DefaultSize() const { return designSize_; }

// Appends a row below the existing ones. Returns the row's solved mark, or nullptr for a row that
// cannot be solved.
QLabel *TQuickCalcWindow::AddInputRow(QLabel *label, QWidget *control, bool solvable) {
  const int row = inputGrid_->rowCount();
  inputGrid_->addWidget(label, row, 0);
  inputGrid_->addWidget(control, row, 1);
  if (!solvable)
    return nullptr;
  auto *mark = new QLabel(LoadStr(Sid::SSolvedMark));
  // The mark is named after its control minus the control name's first three characters, e.g.
  // "edtRate" gives "lAsteriskRate".
  mark->setObjectName(QStringLiteral("lAsterisk") + control->objectName().mid(3));
  QFont bold = mark->font();
  bold.setBold(true);
  mark->setFont(bold);
  // Marks start hidden; UpdateSolvedMarks shows at most one.
  mark->setVisible(false);
  inputGrid_->addWidget(mark, row, 2);
  marks_.push_back(mark);
  return mark;
}

void TQuickCalcWindow::AddLocalDefaultRow(QLabel *label, QWidget *control) {
  localDefaultsLayout_->addRow(label, control);
}

void TQuickCalcWindow::AddWideRow(QWidget *control) {
  // Spans all three grid columns.
  inputGrid_->addWidget(control, inputGrid_->rowCount(), 0, 1, 3);
}

TqdNumEdit *TQuickCalcWindow::NewEdit(const QString &name, TEditKind kind, bool input) {
  auto *edit = new TqdNumEdit(this);
  edit->setObjectName(name);
  SetNumFieldFormat(edit, kind);
  // Registering the kind lets ApplyEditMasks reformat the edit later. Only input edits report
  // changes to InputChanged.
  edits_.emplace_back(edit, kind);
  if (input)
    connect(edit, &TEzNumEd::OnChange, this, &TQuickCalcWindow::InputChanged);
  return edit;
}

TqdNumEdit *TQuickCalcWindow::NewMoneyEdit(const QString &name, bool input) {
  return NewEdit(name, TEditKind::Money, input);
}

TqdNumEdit *TQuickCalcWindow::NewCountEdit(const QString &name, bool input) {
  return NewEdit(name, TEditKind::Count, input);
}

TqdNumEdit *TQuickCalcWindow::NewRateEdit(const QString &name, bool input) {
  return NewEdit(name, TEditKind::Rate, input);
}

void TQuickCalcWindow::KeepDesignedFormat(const TEzNumEd *edit) {
  // Removes the edit from edits_ so ApplyEditMasks leaves its format alone. Does nothing for an
  // edit that was never registered.
  std::erase_if(edits_, [edit](const auto &entry) { return entry.first == edit; });
}

TqdNumEdit *TQuickCalcWindow::NewNumEdit(const QString &name, TFieldKind kind, bool input, bool result) {
  // Any field kind other than Count, Rate or Number falls back to Money.
  TEditKind editKind = TEditKind::Money;
  if (kind == TFieldKind::Count)
    editKind = TEditKind::Count;
  else if (kind == TFieldKind::Rate)
    editKind = TEditKind::Rate;
  else if (kind == TFieldKind::Number)
    editKind = TEditKind::Number;
  // A result field is never connected to InputChanged, even when `input` is true.
  TqdNumEdit *edit = NewEdit(name, editKind, input && !result);
  if (result) {
    edit->SetReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
  }
  return edit;
}

QDateEdit *TQuickCalcWindow::NewDateEdit(const QString &name, bool input) {
  // Date edits are not kept in edits_, so ApplyEditMasks never touches them. Their display format
  // comes from the date mask here.
  auto *edit = new platform::TDateEdit(this);
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(AppMasks().DateMask(true));
  if (input)
    connect(edit, &QDateEdit::dateChanged, this, &TQuickCalcWindow::InputChanged);
  return edit;
}

QLineEdit *TQuickCalcWindow::NewTextField(const QString &name) {
  auto *field = new QLineEdit(this);
  field->setObjectName(name);
  field->setReadOnly(true);
  // Click focus keeps read-only fields out of the Tab order.
  field->setFocusPolicy(Qt::ClickFocus);
  return field;
}

TqdNumEdit *TQuickCalcWindow::NewResultEdit(const QString &name) {
  // Result edits use the Money format and are not wired to InputChanged.
  TqdNumEdit *edit = NewEdit(name, TEditKind::Money, false);
  edit->SetReadOnly(true);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

QComboBox *TQuickCalcWindow::NewChoice(const QString &name, bool input) {
  auto *box = new QComboBox(this);
  box->setObjectName(name);
  if (input) {
    // Only input choices are kept; FormShow sizes their drop-down lists.
    inputChoices_.push_back(box);
    connect(box, &QComboBox::currentIndexChanged, this, &TQuickCalcWindow::InputChanged);
  }
  return box;
}

QLabel *TQuickCalcWindow::NewPrompt(const QString &name, QWidget *buddy) {
  auto *label = new QLabel(this);
  label->setObjectName(name);
  label->setBuddy(buddy);
  // A prompt longer than its column at the designed width wraps rather than
  // being cut.
  label->setWordWrap(true);
  return label;
}

void TQuickCalcWindow::ShowChoice(QComboBox *box, const TCalcChoice &choice) {
  // Signals are blocked so refilling the list does not fire currentIndexChanged, which would mark
  // the result stale through InputChanged.
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(choice.Items);
  box->setCurrentIndex(choice.Index);
}

void TQuickCalcWindow::ShowChoiceIndex(QComboBox *box, const TCalcChoice &choice) {
  // Unlike ShowChoice this is not blocked, so a changed index reaches InputChanged.
  box->setCurrentIndex(choice.Index);
}

void TQuickCalcWindow::ReadChoice(const QComboBox *box, TCalcChoice &choice) {
  // The index is -1 when the box is empty.
  choice.Index = box->currentIndex();
  choice.Text = box->currentText();
}

// --------------------------------------------------------------- operations

void TQuickCalcWindow::CaptionChanged(const QString &caption) { Buffer().SetTitle(caption); }

void TQuickCalcWindow::LoadCaptions() {
  LoadInputCaptions();
  pageControl_->setTabText(0, LoadStr(Sid::SPageCalculator));
  pageControl_->setTabText(1, LoadStr(Sid::SPageOptions));
  btnCalc_->setText(LoadStr(Sid::SButtonCalc));
  btnClose_->setText(LoadStr(Sid::SButtonClose));
  btnHelp_->setText(LoadStr(Sid::SButtonHelp));
  btnPrint_->setText(LoadStr(Sid::SButtonPrint));
  btnCopy_->setText(LoadStr(Sid::SButtonCopy));
  btnReset_->setText(LoadStr(Sid::SButtonReset));
  btnUndo_->setText(LoadStr(Sid::SButtonUndo));
  gbxWhenOpens_->setTitle(GroupCaption(Sid::SGroupWhenOpens));
  gbxDefaultsAre_->setTitle(GroupCaption(Sid::SGroupDefaultsAre));
  gbxLocalDefaults_->setTitle(GroupCaption(Sid::SGroupLocalDefaults));
  rbLastEntered_->setText(LoadStr(Sid::SOptionLastEntered));
  rbDefaults_->setText(LoadStr(Sid::SOptionDefaults));
  rbLocal_->setText(LoadStr(Sid::SOptionLocal));
  rbGlobal_->setText(LoadStr(Sid::SOptionGlobal));
  rbPublishers_->setText(LoadStr(Sid::SOptionPublishers));
  // The status line starts as the bare prompt; ShowInputs later adds the date.
  statusLabel_->setText(StatusPrompt());
}

void TQuickCalcWindow::ShowStartFlags(const TCalcStartOptions &flags) {
  // Picks the first true flag in each group, in order, so Local false with Global and Publishers
  // both true checks Global. With no flag set, the whole group is left unchecked.
  Check(flags.LastEnteredCalculation ? rbLastEntered_ : flags.Defaults ? rbDefaults_ : nullptr,
        {rbLastEntered_, rbDefaults_});
  Check(flags.Local ? rbLocal_ : flags.Global ? rbGlobal_ : flags.Publishers ? rbPublishers_ : nullptr,
        {rbLocal_, rbGlobal_, rbPublishers_});
}

TCalcStartOptions TQuickCalcWindow::ReadStartFlags() const {
  TCalcStartOptions flags;
  // Each group is exclusive, so at most one flag per group comes back true.
  flags.LastEnteredCalculation = rbLastEntered_->isChecked();
  flags.Defaults = rbDefaults_->isChecked();
  flags.Local = rbLocal_->isChecked();
  flags.Global = rbGlobal_->isChecked();
  flags.Publishers = rbPublishers_->isChecked();
  return flags;
}

void TQuickCalcWindow::ShowOptions() {
  // Stored options are loaded into the buffer before the controls show them.
  Buffer().LoadOptions(SettingsSection());
  ShowOptionControls();
  ShowStartFlags(Buffer().StartOptions());
  UpdateOptionControls();
}

void TQuickCalcWindow::ReadOptions() {
  // The radio state is passed in with the option controls, then everything is saved to the
  // settings section.
  ReadOptionControls(ReadStartFlags());
  Buffer().SaveOptions(SettingsSection());
}

void TQuickCalcWindow::UpdateOptionControls() {
  const bool defaults = rbDefaults_->isChecked();
  // The defaults source only matters when Defaults is chosen, and local values only when Local is
  // also chosen.
  gbxDefaultsAre_->setEnabled(defaults);
  gbxLocalDefaults_->setEnabled(defaults && rbLocal_->isChecked());
}

void TQuickCalcWindow::ShowInputs() {
  ShowInputValues();
  const QString prompt = StatusPrompt();
  if (prompt.isEmpty()) {
    statusLabel_->clear();
    return;
  }
  // Uses day 0 when no AppInfo exists.
  const QString date = FormatDateTime(AppMasks().DateMask(true),
                                      AppInfo ? AppInfo->AssumedStartDate() : 0);
  statusLabel_->setText(QLatin1Char(' ') + prompt + QLatin1Char(' ') + date);
}

void TQuickCalcWindow::UpdateSolvedMarks() {
  // All marks are hidden first, so at most the solved input's mark stays visible.
  for (QLabel *mark : marks_)
    mark->setVisible(false);
  QLabel *mark = SolvedMark(Buffer().SolvedInput());
  if (!mark)
    return;
  QPalette palette = mark->palette();
  // Colour 1 shows a fresh result and colour 0 shows one made stale by an input change.
  palette.setColor(QPalette::WindowText, SolvedMarkColors[calculated_ ? 1 : 0]);
  mark->setPalette(palette);
  mark->setVisible(true);
}

void TQuickCalcWindow::ApplyEditMasks() {
  const TMasks &masks = AppMasks();
  for (const auto &[edit, kind] : edits_) {
    switch (kind) {
    case TEditKind::Money:
      edit->ApplyMaskFormat(masks.MoneyFormat);
      break;
    case TEditKind::Count:
      edit->ApplyMaskFormat(masks.CountFormat);
      break;
    case TEditKind::Rate:
      edit->ApplyMaskFormat(masks.RateFormat);
      break;
    // Step and Number edits keep the format set when they were created.
    case TEditKind::Step:
    case TEditKind::Number:
      break;
    }
  }
}

// ------------------------------------------------------------------ handlers

void TQuickCalcWindow::FormShow() {
  platform::SetHelpContext(this, HelpContext());
  // For country code 1 the edits keep the format they were created with; otherwise the current
  // masks are applied before any values are shown.
  if (AppMasks().CountryCode != 1)
    ApplyEditMasks();
  pageControl_->setCurrentWidget(calcPage_);
  if (QWidget *first = FirstInput())
    first->setFocus();
  // Captions, options and start values must be in place before ShowInputs displays the buffer.
  LoadCaptions();
  ShowOptions();
  ChooseStartValues();
  ShowInputs();
  UpdateSolvedMarks();

  const bool hints = ShowButtonHints();
  const std::pair<QPushButton *, Sid> buttonHints[] = {
      {btnCalc_, Sid::SHintCalc},   {btnClose_, Sid::SHintClose},         {btnHelp_, Sid::SHintHelp},
      {btnPrint_, printHint_}, {btnCopy_, Sid::SHintCopy}, {btnReset_, Sid::SHintReset},
      {btnUndo_, Sid::SHintUndo}};
  for (const auto &[button, text] : buttonHints)
    button->setToolTip(hints ? LoadStr(text) : QString());
  for (QComboBox *box : inputChoices_)
    box->setMaxVisibleItems(qMax(1, box->count()));
}

void TQuickCalcWindow::ChooseStartValues() {
  // A buffer calculated in a still-open window of the same kind takes priority over stored inputs
  // and defaults.
  if (const TQuickCalcBuffer *last = LastCalculated(Kind())) {
    Buffer().StartFrom(*last);
    return;
  }
  TCalcStartOptions &flags = Buffer().StartOptions();
  if (flags.LastEnteredCalculation) {
    // A read failure switches the start option to local defaults, so the ApplyChosenDefaults call
    // below fills the inputs.
    try {
      Buffer().LoadLastInputs(SettingsSection());
    } catch (const EAppException &) {
      // Stored inputs that cannot be read are left alone; the window starts
      // from the local defaults instead.
      flags.LastEnteredCalculation = false;
      flags.Defaults = true;
      flags.Local = true;
      flags.Global = false;
      flags.Publishers = false;
      ShowStartFlags(flags);
      UpdateOptionControls();
    }
  }
  ApplyChosenDefaults();
}

void TQuickCalcWindow::ApplyChosenDefaults() {
  const TCalcStartOptions &flags = Buffer().StartOptions();
  // Publishers, or no Defaults choice, leaves the inputs as loaded.
  if (flags.Defaults && flags.Local)
    Buffer().ApplyLocalDefaults();
  else if (flags.Defaults && flags.Global)
    Buffer().ApplyGlobalDefaults();
}

void TQuickCalcWindow::btnCalcClick() {
  ReadInputs();
  Buffer().Calculate();
  ShowInputs();
  // lastSet_ remembers the slot this window filled, so the destructor can clear it.
  LastOf(Kind()) = lastSet_ = &Buffer();
  // Set after ShowInputs, so an InputChanged raised while values are displayed does not leave the
  // result marked stale.
  calculated_ = true;
  UpdateSolvedMarks();
}

void TQuickCalcWindow::btnCopyClick() {
  ReadInputs();
  Buffer().CopyToClipboard();
}

void TQuickCalcWindow::btnPrintClick() {
  ReadInputs();
  Buffer().Print();
}

void TQuickCalcWindow::btnResetClick() {
  // Defaults are applied below only when the start option is not last-entered inputs.
  Buffer().InitInputs();
  Buffer().InitOptions();
  ShowOptions();
  if (!Buffer().StartOptions().LastEnteredCalculation)
    ApplyChosenDefaults();
  ShowInputs();
  pageControl_->setCurrentWidget(calcPage_);
  if (QWidget *first = FirstInput())
    first->setFocus();
}

// Redisplays the buffer's values, dropping edits the buffer has not yet read through ReadInputs.
void TQuickCalcWindow::btnUndoClick() { ShowInputs(); }

void TQuickCalcWindow::btnHelpClick() { platform::ShowHelpContext(HelpContext()); }

void TQuickCalcWindow::PageControl1Change(int index) {
  QWidget *page = pageControl_->widget(index);
  if (page == calcPage_) {
    // showingOptions_ makes sure options are read back only when leaving the options tab, not on
    // every switch to the calculator.
    if (showingOptions_) {
      showingOptions_ = false;
      ReadOptions();
    }
  } else if (page == optionsPage_) {
    showingOptions_ = true;
    ShowOptions();
    UpdateOptionControls();
  }
}

void TQuickCalcWindow::InputChanged() {
  // Any input change marks the shown result stale and recolours the solved mark.
  calculated_ = false;
  UpdateSolvedMarks();
}

void TQuickCalcWindow::FormClose() {
  // Clears the slot only if this window's buffer holds it, so a later window of this kind will not
  // start from it.
  if (LastOf(Kind()) == &Buffer())
    LastOf(Kind()) = nullptr;
  // Leaving the options tab never fires when the window closes on that tab, so its options are
  // read back here instead.
  if (alwaysSaveOptions_ || pageControl_->currentWidget() == optionsPage_)
    ReadOptions();
  if (Buffer().StartOptions().LastEnteredCalculation)
    Buffer().SaveLastInputs(SettingsSection());
}

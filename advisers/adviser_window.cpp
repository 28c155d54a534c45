#include "advisers/adviser_window.h"

#include "engine/masks.h"
#include "frame/files/drop_down_xfer.h"
#include "frame/num_edit.h"
#include "frame/push_button.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int kOptionsHelpContext = 301;

// The window of each kind that calculated last, with its buffer.
struct TLastCalculated {
  const TAdviserWindow *window = nullptr;
  const TQuickCalcBuffer *buffer = nullptr;
};
std::array<TLastCalculated, kCalcKindCount> g_lastCalculated{};

TLastCalculated &LastOf(TCalcKind kind) { return g_lastCalculated[static_cast<size_t>(kind)]; }

void Check(QRadioButton *on, std::initializer_list<QRadioButton *> group) {
  for (QRadioButton *rb : group) {
    rb->setAutoExclusive(false);
    rb->setChecked(rb == on);
    rb->setAutoExclusive(true);
  }
}

} // namespace

TAdviserWindow::TAdviserWindow(TCalcKind kind, QWidget *owner, TFileKind fileKind)
    : TCalcWindow(kind, owner), fileKind_(std::move(fileKind)) {
  MoveOntoScreenOnce = true;
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  files_ = new TFileCommands(this, fileKind_,
                             {[this] { ReadInputs(); },
                              [this](const QString &f) { SaveInputsTo(f); },
                              [this](const QString &f) {
                                LoadInputsFrom(f);
                                return true;
                              },
                              [this] { LoadedFromFile(); }});
}

TAdviserWindow::~TAdviserWindow() {
  if (LastOf(Kind()).window == this)
    LastOf(Kind()) = {};
}

const TQuickCalcBuffer *TAdviserWindow::LastCalculated(TCalcKind kind) { return LastOf(kind).buffer; }

// ----------------------------------------------------------------- building

TqdNumEdit *TAdviserWindow::NewNumEdit(const QString &name, TEditKind kind, bool input) {
  auto *edit = new TqdNumEdit(this);
  edit->setObjectName(name);
  SetNumFieldFormat(edit, kind);
  if (input) {
    edits_.emplace_back(edit, kind);
    connect(edit, &TEzNumEd::OnChange, this, &TAdviserWindow::InputChanged);
  }
  return edit;
}

QComboBox *TAdviserWindow::NewChoice(const QString &name, bool input) {
  auto *box = new QComboBox(this);
  box->setObjectName(name);
  if (input)
    connect(box, &QComboBox::currentIndexChanged, this, &TAdviserWindow::InputChanged);
  return box;
}

QLineEdit *TAdviserWindow::NewTextField(const QString &name, int maxLength) {
  auto *field = new QLineEdit(this);
  field->setObjectName(name);
  field->setMaxLength(maxLength);
  connect(field, &QLineEdit::textChanged, this, &TAdviserWindow::InputChanged);
  return field;
}

QLabel *TAdviserWindow::NewLabel(const QString &name, QWidget *buddy) {
  auto *label = new QLabel;
  label->setObjectName(name);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

void TAdviserWindow::AddInputPage(QWidget *page) { pageControl_->addTab(page, QString()); }

void TAdviserWindow::FinishPages(const QString &resultsGroup, const QString &optionsGroup,
                                 QFormLayout *localDefaults) {
  resultsPage_ = new QWidget;
  resultsPage_->setObjectName(QStringLiteral("pgNarrative"));
  gbResults_ = new QGroupBox;
  gbResults_->setObjectName(resultsGroup);
  memo_ = new QPlainTextEdit;
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  (new QVBoxLayout(gbResults_))->addWidget(memo_);
  (new QVBoxLayout(resultsPage_))->addWidget(gbResults_);
  pageControl_->addTab(resultsPage_, QString());
  optionsPage_ = BuildOptionsPage(optionsGroup, localDefaults);
  pageControl_->addTab(optionsPage_, QString());
  BuildButtons();
  BuildMenus();
  connect(pageControl_, &QTabWidget::currentChanged, this,
          [this](int index) { guarded(this, [this, index] { PageChanged(index); }); });
}

QWidget *TAdviserWindow::BuildOptionsPage(const QString &optionsGroup, QFormLayout *localDefaults) {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgOptions"));
  auto *group = new QGroupBox;
  group->setObjectName(optionsGroup);
  gbOptions_ = group;
  rbLastCalc_ = new QRadioButton;
  rbLastCalc_->setObjectName(QStringLiteral("rbLastCalc"));
  rbDefaults_ = new QRadioButton;
  rbDefaults_->setObjectName(QStringLiteral("rbDefaults"));
  rbLocal_ = new QRadioButton;
  rbLocal_->setObjectName(QStringLiteral("rbLocal"));
  rbGlobal_ = new QRadioButton;
  rbGlobal_->setObjectName(QStringLiteral("rbGlobal"));
  rbPublisher_ = new QRadioButton;
  rbPublisher_->setObjectName(QStringLiteral("rbPublisher"));
  gbxOpenUses_ = new QGroupBox;
  gbxOpenUses_->setObjectName(QStringLiteral("gbxOpenUses"));
  auto *openUses = new QVBoxLayout(gbxOpenUses_);
  openUses->addWidget(rbLastCalc_);
  openUses->addWidget(rbDefaults_);
  gbxDefaults_ = new QGroupBox;
  gbxDefaults_->setObjectName(QStringLiteral("gbxDefaults"));
  auto *defaults = new QVBoxLayout(gbxDefaults_);
  defaults->addWidget(rbLocal_);
  defaults->addWidget(rbGlobal_);
  defaults->addWidget(rbPublisher_);
  gbxLocalDefaults_ = new QGroupBox;
  gbxLocalDefaults_->setObjectName(QStringLiteral("gbxLocalDefaults"));
  gbxLocalDefaults_->setLayout(localDefaults);

  auto *left = new QVBoxLayout;
  left->addWidget(gbxOpenUses_);
  left->addWidget(gbxDefaults_);
  left->addStretch(1);
  auto *inner = new QHBoxLayout(group);
  inner->addLayout(left);
  inner->addWidget(gbxLocalDefaults_, 1, Qt::AlignTop);
  (new QVBoxLayout(page))->addWidget(group);
  // The two groups of radios are exclusive within themselves.
  for (QRadioButton *rb : {rbLastCalc_, rbDefaults_, rbLocal_, rbGlobal_, rbPublisher_})
    connect(rb, &QRadioButton::toggled, this, [this] { UpdateOptionControls(); });
  return page;
}

void TAdviserWindow::BuildButtons() {
  btnPrior_ = NewWindowButton(this, "btnPrior");
  btnNext_ = NewWindowButton(this, "btnNext");
  btnPrint_ = NewWindowButton(this, "btnPrint");
  btnCopy_ = NewWindowButton(this, "btnCopy");
  btnReset_ = NewWindowButton(this, "btnReset");
  btnUndo_ = NewWindowButton(this, "btnUndo");
  btnHelp_ = NewWindowButton(this, "btnHelp");
  btnClose_ = NewWindowButton(this, "btnClose");
  auto *central = new QWidget;
  auto *layout = new QVBoxLayout(central);
  layout->addWidget(pageControl_, 1);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {btnPrior_, btnNext_, btnPrint_, btnCopy_, btnReset_, btnUndo_, btnHelp_, btnClose_})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  setCentralWidget(central);

  auto guard = [this](void (TAdviserWindow::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnNext_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnNextClick));
  connect(btnPrior_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnPriorClick));
  connect(btnCopy_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnCopyClick));
  connect(btnPrint_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnPrintClick));
  connect(btnReset_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnResetClick));
  connect(btnUndo_, &QPushButton::clicked, this, guard(&TAdviserWindow::btnUndoClick));
  connect(btnHelp_, &QPushButton::clicked, this, [this] { platform::ShowHelpContext(CurrentHelpContext()); });
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, [this] {
    if (btnPrint_->isEnabled())
      guarded(this, [this] { btnPrintClick(); });
  });
}

void TAdviserWindow::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QString());
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  files_->AddFileActions(fileMenu_);
  files_->AddRecentItems(fileMenu_);
  fileMenu_->addSeparator();
  exitItem_ = fileMenu_->addAction(LoadStr(Sid::SAdvMenuExit));
  exitItem_->setObjectName(QStringLiteral("mnuExit"));
  connect(exitItem_, &QAction::triggered, this, &QWidget::close);
  prefsMenu_ = menuBar()->addMenu(QString());
  prefsMenu_->setObjectName(QStringLiteral("mnuPreferences"));
  prefsMenu_->addAction(ResetToDefaultSizeAction());
  AddKindMenus();
  helpMenu_ = menuBar()->addMenu(QString());
  helpMenu_->setObjectName(QStringLiteral("mnuHelpMenu"));
  helpItem_ = helpMenu_->addAction(QString());
  helpItem_->setObjectName(QStringLiteral("mnuHelp"));
  connect(helpItem_, &QAction::triggered, this, [this] { platform::ShowHelpContext(CurrentHelpContext()); });
}

// ----------------------------------------------------------- window roles

int TAdviserWindow::CurrentHelpContext() const {
  return OptionsPageActive() ? kOptionsHelpContext : HelpContext();
}

bool TAdviserWindow::OptionsPageActive() const { return pageControl_->currentWidget() == optionsPage_; }

void TAdviserWindow::CaptionChanged(const QString &caption) { Buffer().SetTitle(caption); }

void TAdviserWindow::ShowChoice(QComboBox *box, const TDropDownXfer &choice) {
  const QSignalBlocker block(box);
  if (!choice.Items.isEmpty() && QStringList(choice.Items) != [box] {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
          items << box->itemText(i);
        return items;
      }()) {
    box->clear();
    box->addItems(choice.Items);
  }
  box->setCurrentIndex(choice.Index);
}

void TAdviserWindow::ReadChoice(const QComboBox *box, TDropDownXfer &choice) {
  choice.Index = box->currentIndex();
  choice.Text = box->currentText();
}

void TAdviserWindow::ShowResultText(const QStringList &lines) { memo_->setPlainText(lines.join(u'\n')); }

void TAdviserWindow::ShowInputs() {
  showing_ = true;
  ShowInputValues();
  showing_ = false;
}

void TAdviserWindow::InputChanged() {
  if (!showing_)
    files_->SetModified();
}

void TAdviserWindow::ShowOptions() {
  Buffer().LoadOptions(SettingsSection());
  ShowOptionControls();
  const TCalcStartOptions &o = Buffer().StartOptions();
  Check(o.LastEnteredCalculation ? rbLastCalc_ : rbDefaults_, {rbLastCalc_, rbDefaults_});
  Check(o.Local ? rbLocal_ : o.Global ? rbGlobal_ : rbPublisher_, {rbLocal_, rbGlobal_, rbPublisher_});
  UpdateOptionControls();
}

void TAdviserWindow::ReadOptions() {
  TCalcStartOptions flags;
  flags.LastEnteredCalculation = rbLastCalc_->isChecked();
  flags.Defaults = rbDefaults_->isChecked();
  flags.Local = rbLocal_->isChecked();
  flags.Global = rbGlobal_->isChecked();
  flags.Publishers = rbPublisher_->isChecked();
  ReadOptionControls(flags);
  Buffer().SaveOptions(SettingsSection());
}

void TAdviserWindow::UpdateOptionControls() {
  const bool defaults = rbDefaults_->isChecked();
  gbxDefaults_->setEnabled(defaults);
  for (QRadioButton *rb : {rbLocal_, rbGlobal_, rbPublisher_})
    rb->setEnabled(defaults);
  gbxLocalDefaults_->setEnabled(defaults && rbLocal_->isChecked());
}

void TAdviserWindow::EnableButtons(bool enabled) {
  for (QPushButton *b : {btnPrint_, btnCopy_, btnReset_, btnUndo_, btnPrior_, btnNext_})
    b->setEnabled(enabled);
}

void TAdviserWindow::GoToPage(int index) {
  const int count = pageControl_->count();
  pageControl_->setCurrentIndex(((index % count) + count) % count);
}

void TAdviserWindow::PageChanged(int index) {
  QWidget *left = pageControl_->widget(currentPage_);
  QWidget *entered = pageControl_->widget(index);
  currentPage_ = index;
  if (left == optionsPage_) {
    ReadOptions();
    EnableButtons(true);
  }
  PageLeft(left);
  btnPrior_->setEnabled(index != 0);
  btnNext_->setEnabled(NextEnabledOn(entered));
  if (entered == optionsPage_) {
    EnableButtons(false);
    ShowOptions();
  }
  PageEntered(entered);
}

// --------------------------------------------------------------- commands

void TAdviserWindow::Calculate() {
  ReadInputs();
  Buffer().Calculate();
  ShowInputs();
  LastOf(Kind()) = {this, &Buffer()};
}

void TAdviserWindow::btnNextClick() { NextPage(); }

void TAdviserWindow::btnPriorClick() { GoToPage(pageControl_->currentIndex() - 1); }

void TAdviserWindow::btnCopyClick() {
  ReadInputs();
  Buffer().CopyToClipboard();
}

void TAdviserWindow::btnPrintClick() {
  ReadInputs();
  Buffer().Print();
}

void TAdviserWindow::btnUndoClick() { ShowInputs(); }

void TAdviserWindow::btnResetClick() {
  TQuickCalcBuffer &b = Buffer();
  b.InitInputs();
  b.InitOptions();
  ShowOptions();
  const TCalcStartOptions &o = b.StartOptions();
  if (!o.LastEnteredCalculation) {
    if (o.Defaults && o.Local)
      b.ApplyLocalDefaults();
    else if (o.Defaults && o.Global)
      b.ApplyGlobalDefaults();
  }
  ShowInputs();
  files_->ForgetFile();
  pageControl_->setCurrentIndex(0);
  FirstInput()->setFocus();
}

void TAdviserWindow::LoadedFromFile() {
  // The file's values are shown even when they cannot be calculated; the
  // result text of another calculation is not left beside them.
  if (!guarded(this, [this] { Buffer().Calculate(); }))
    ForgetResult();
  ShowInputs();
}

// ---------------------------------------------------------- show and close

void TAdviserWindow::StartValues() {
  TQuickCalcBuffer &b = Buffer();
  if (const TQuickCalcBuffer *last = LastCalculated(Kind())) {
    b.StartFrom(*last);
    return;
  }
  TCalcStartOptions &o = b.StartOptions();
  if (o.LastEnteredCalculation) {
    try {
      b.LoadLastInputs(SettingsSection());
      if (FileName().isEmpty())
        files_->LoadQuickFile();
    } catch (const std::exception &) {
      o.LastEnteredCalculation = false;
      o.Defaults = true;
      o.Local = true;
      o.Global = o.Publishers = false;
      Check(rbDefaults_, {rbLastCalc_, rbDefaults_});
      Check(rbLocal_, {rbLocal_, rbGlobal_, rbPublisher_});
      UpdateOptionControls();
    }
  }
  if (o.Defaults && o.Local)
    b.ApplyLocalDefaults();
  else if (o.Defaults && o.Global)
    b.ApplyGlobalDefaults();
}

void TAdviserWindow::FormShow() {
  platform::SetHelpContext(this, HelpContext());
  platform::SetHelpContext(optionsPage_, kOptionsHelpContext);
  if (AppMasks().CountryCode != 1)
    for (const auto &[edit, kind] : edits_)
      edit->ApplyMaskFormat(kind == TEditKind::Money   ? AppMasks().MoneyFormat
                            : kind == TEditKind::Count ? AppMasks().CountFormat
                                                       : AppMasks().RateFormat);
  {
    const QSignalBlocker block(pageControl_);
    pageControl_->setCurrentIndex(0);
  }
  currentPage_ = 0;
  btnPrior_->setEnabled(false);
  btnNext_->setEnabled(true);
  LoadCaptions();
  ShowOptions();
  files_->LoadRecentFiles();
  StartValues();
  if (!FileName().isEmpty())
    files_->LoadFile(FileName()); // a handed-over file always opens
  ShowInputs();
  const bool hints = ShowButtonHints();
  const std::pair<QPushButton *, Sid> buttonHints[] = {
      {btnPrint_, Sid::SHintPrintSchedule}, {btnCopy_, Sid::SHintCopy},       {btnReset_, Sid::SHintReset},
      {btnUndo_, Sid::SHintUndo},           {btnPrior_, Sid::SAdvHintPrior},  {btnNext_, Sid::SAdvHintNext},
      {btnHelp_, Sid::SHintHelp},           {btnClose_, Sid::SHintClose}};
  for (const auto &[button, text] : buttonHints)
    button->setToolTip(hints ? LoadStr(text) : QString());
  files_->SetModified(false);
  FirstInput()->setFocus();
}

void TAdviserWindow::FormClose() {
  if (OptionsPageActive())
    ReadOptions();
  if (Buffer().StartOptions().LastEnteredCalculation)
    Buffer().SaveLastInputs(SettingsSection());
  if (LastOf(Kind()).window == this)
    LastOf(Kind()) = {};
}

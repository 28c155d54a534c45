/*
 * Runs the loan matrix window: two input pages (a given loan amount or a given payment, a term, a
 * rate, two frequency choices and two steps) each with a 7×31 result grid, plus an options page.
 * Input widgets flow through ReadInputs into rec_ and then buffer_, buffer_->Calculate fills the
 * matrices, and ShowInputs copies the buffer back into the widgets and refills the active grid.
 * Options go through ShowOptions and ReadOptions, which load and save them under kSection.
 * g_lastCalculated is shared by every window of this class so a new window can start from the
 * latest calculation. FormShow must fill options_ before StartValues reads it, and loading_ keeps
 * programmatic fills from clearing results.
 */
#include "calculators/loan_matrix_calc.h"

#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/file_commands.h"
#include "frame/num_edit.h"
#include "frame/push_button.h"
#include "frame/settings/app_info.h"
#include "frame/shared_dialogs.h"
#include "platform/error_guard.h"
#include "platform/grid_view.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Help context id passed to the help viewer by the Help button, the Help menu item and FormShow.
constexpr int kHelpContext = 5310;
// FillGrid writes rate headers into row 0 of columns 1–6 and terms into column 0 of rows 1–30, so
// cell (0,0) stays blank.
constexpr int kGridCols = 7;  // periods, then six rates
constexpr int kGridRows = 31; // rates, then 30 terms
constexpr int kMinHeight = 550;
// Settings section for the options, also handed to TFileCommands.
const QString kSection = QStringLiteral("LoanMatrix");

// Process-wide and shared by all loan matrix windows. CalculatePage points it at its own buffer
// after a calculation; the destructor and FormClose reset it only when it still points at their
// own buffer. This ensures StartValues in a newly opened window never reads a destroyed buffer.
const TbufLoanMatrix *g_lastCalculated = nullptr;

using TEditKind = TNumFieldKind;

// The parent owns the edit. The object name lets code look controls up by name, and kind picks the
// number format.
TqdNumEdit *NewEdit(QWidget *parent, const QString &name, TEditKind kind) {
  auto *edit = new TqdNumEdit(parent);
  edit->setObjectName(name);
  SetNumFieldFormat(edit, kind);
  return edit;
}

QComboBox *NewChoice(QWidget *parent, const QString &name) {
  auto *box = new QComboBox(parent);
  box->setObjectName(name);
  return box;
}

// Created without a parent; adding it to a layout reparents it. With a buddy, the label's mnemonic
// moves focus to that control.
QLabel *NewLabel(const QString &name, QWidget *buddy = nullptr) {
  auto *label = new QLabel;
  label->setObjectName(name);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// Signals are blocked so that setting the index does not reach PageInputChanged. The list is
// rebuilt only when Items is non-empty and its size differs. An empty Items, or one with as many
// entries as the box, keeps the current list and only moves the index.
void ShowChoice(QComboBox *box, const TDropDownXfer &choice) {
  const QSignalBlocker block(box);
  if (!choice.Items.isEmpty() && box->count() != choice.Items.size()) {
    box->clear();
    box->addItems(choice.Items);
  }
  box->setCurrentIndex(choice.Index);
}

// This overload always rebuilds the list, under the same signal block.
void ShowChoice(QComboBox *box, const TCalcChoice &choice) {
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(choice.Items);
  box->setCurrentIndex(choice.Index);
}

// Copies only the index and the visible text; Items is left as it is.
void ReadChoice(const QComboBox *box, TDropDownXfer &choice) {
  choice.Index = box->currentIndex();
  choice.Text = box->currentText();
}

// Auto-exclusive is switched off around setChecked because a checked button in an auto-exclusive
// group cannot be unchecked directly. setChecked emits no clicked signal, so callers run
// UpdateOptionControls themselves.
void Check(QRadioButton *on, std::initializer_list<QRadioButton *> group) {
  for (QRadioButton *rb : group) {
    rb->setAutoExclusive(false);
    rb->setChecked(rb == on);
    rb->setAutoExclusive(true);
  }
}

// Only the first occurrence is removed: "&Payment" becomes "Payment", and "A&&B" becomes "A&B".
// Text without c is returned unchanged.
QString WithoutFirst(QString text, QChar c) {
  const qsizetype i = text.indexOf(c);
  if (i >= 0)
    text.remove(i, 1);
  return text;
}

// Pads the group box title with one space on each side.
QString GroupCaption(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

} // namespace

// The order matters. BuildPages creates the widgets that the TFileCommands callbacks use, and
// BuildMenus needs files_. Button, tab and label texts stay empty until FormShow calls
// LoadCaptions.
TcalcLoanMatrix::TcalcLoanMatrix(QWidget *owner)
    : TCalcWindow(TCalcKind::LoanMatrix, owner), buffer_(std::make_unique<TbufLoanMatrix>()) {
  SetBaseCaption(LoadStr(Sid::SNameLoanMatrix) + u' ' + LoadStr(Sid::SLmCalculator));
  MoveOntoScreenOnce = true;
  BuildPages();
  // The callbacks run in this role order: read the widgets before a save, save the buffer, load
  // the buffer and return its result, then recalculate after a load.
  files_ = new TFileCommands(this, {QStringLiteral("lmx"), LoadStr(Sid::SLmOpenFilter),
                                    LoadStr(Sid::SNameLoanMatrix), kSection},
                             {[this] { ReadInputs(); }, [this](const QString &f) { buffer_->SaveToFile(f); },
                              [this](const QString &f) { return buffer_->LoadFromFile(f); },
                              [this] { RecalculateLoaded(); }});
  BuildMenus();
  SetDesignSize(DefaultSize(), kMinHeight);
  buffer_->SetTitle(BaseCaption());
}

// Leaves no dangling pointer for LastCalculated when this window is the one that calculated last.
TcalcLoanMatrix::~TcalcLoanMatrix() {
  if (g_lastCalculated == buffer_.get())
    g_lastCalculated = nullptr;
}

// Returns nullptr when no open window has calculated.
const TbufLoanMatrix *TcalcLoanMatrix::LastCalculated() { return g_lastCalculated; }

// ----------------------------------------------------------------- building

void TcalcLoanMatrix::BuildPages() {
  // Tab order is fixed at 0 payment, 1 amount, 2 options; LoadCaptions sets tab texts by these
  // indices.
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  BuildInputPage(pay_, true);
  BuildInputPage(amt_, false);
  pageControl_->addTab(pay_.page, QString());
  pageControl_->addTab(amt_.page, QString());
  optionsPage_ = BuildOptionsPage();
  pageControl_->addTab(optionsPage_, QString());

  btnCalc_ = NewWindowButton(this, "btnCalc");
  btnCopy_ = NewWindowButton(this, "btnCopy");
  btnPrint_ = NewWindowButton(this, "btnPrint");
  btnOpen_ = NewWindowButton(this, "btnOpen");
  btnSave_ = NewWindowButton(this, "btnSave");
  btnReset_ = NewWindowButton(this, "btnReset");
  btnUndo_ = NewWindowButton(this, "btnUndo");
  btnHelp_ = NewWindowButton(this, "btnHelp");
  btnClose_ = NewWindowButton(this, "btnClose");
  auto *central = new QWidget;
  auto *layout = new QVBoxLayout(central);
  layout->addWidget(pageControl_, 1);
  auto *buttons = new QHBoxLayout;
  // The buttons appear left to right in this order.
  for (QPushButton *b : {btnCalc_, btnCopy_, btnPrint_, btnOpen_, btnSave_, btnReset_, btnUndo_, btnHelp_, btnClose_})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  setCentralWidget(central);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("lStatus"));
  statusBar()->addWidget(status_, 3);
  statusBar()->setSizeGripEnabled(true);

  // Wraps a member handler so that it runs inside guarded(this, ...), the same wrapper the file
  // and page-change slots below use. Help and Close bypass it.
  auto guard = [this](void (TcalcLoanMatrix::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnCalc_, &QPushButton::clicked, this, guard(&TcalcLoanMatrix::CalculatePage));
  connect(btnCopy_, &QPushButton::clicked, this, guard(&TcalcLoanMatrix::btnCopyClick));
  connect(btnPrint_, &QPushButton::clicked, this, guard(&TcalcLoanMatrix::btnPrintClick));
  connect(btnReset_, &QPushButton::clicked, this, guard(&TcalcLoanMatrix::btnResetClick));
  connect(btnUndo_, &QPushButton::clicked, this, guard(&TcalcLoanMatrix::btnUndoClick));
  connect(btnHelp_, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
  connect(btnOpen_, &QPushButton::clicked, this, [this] { guarded(this, [this] { files_->Open(); }); });
  connect(btnSave_, &QPushButton::clicked, this, [this] { guarded(this, [this] { files_->SaveData(); }); });
  // Connected after the tabs are added, so the currentChanged that fires when the first tab goes
  // in does not call PageChanged while the window is still half built.
  connect(pageControl_, &QTabWidget::currentChanged, this,
          [this](int index) { guarded(this, [this, index] { PageChanged(index); }); });
  // Escape closes the window, like the Close button.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TcalcLoanMatrix::BuildInputPage(TPageControls &c, bool paymentPage) {
  // The "_A" suffix keeps the amount page's object names apart from the payment page's.
  const QString sfx = paymentPage ? QString() : QStringLiteral("_A");
  c.page = new QWidget;
  c.page->setObjectName(paymentPage ? QStringLiteral("pgCalculator") : QStringLiteral("pgAmount"));
  // The given value is the loan amount on the payment page and the payment on the amount page;
  // ShowInputs and ReadInputs pick PV or Pmt the same way.
  c.given = NewEdit(c.page, paymentPage ? QStringLiteral("oedPV") : QStringLiteral("oedPmtAmt"), TEditKind::Money);
  c.numPmts = NewEdit(c.page, "oedNumPmts" + sfx, TEditKind::Count);
  c.rate = NewEdit(c.page, "oedRate" + sfx, TEditKind::Rate);
  c.pyr = NewChoice(c.page, "cbxPYR" + sfx);
  c.cmpPyr = NewChoice(c.page, "cbxCmpPYR" + sfx);
  c.stepRate = NewEdit(c.page, "oedStepRate" + sfx, TEditKind::Rate);
  c.stepNumPmts = NewEdit(c.page, "oedStepNumPmts" + sfx, TEditKind::Step);
  c.lGiven = NewLabel(paymentPage ? "lPV" : "lPmt", c.given);
  c.lNumPmts = NewLabel(paymentPage ? "lPeriod" : "lNumPmts", c.numPmts);
  c.lRate = NewLabel("lRate" + sfx, c.rate);
  c.lPYR = NewLabel("lPYR" + sfx, c.pyr);
  c.lCmpPYR = NewLabel("lCmpPYR" + sfx, c.cmpPyr);
  c.lStepRate = NewLabel("lStepRate" + sfx, c.stepRate);
  c.lStepNumPmts = NewLabel(paymentPage ? "lStepPeriod" : "lNumPmtsStep", c.stepNumPmts);
  c.lRateAxis = NewLabel("lRateAxis" + sfx);
  c.lXAxis = NewLabel("lXAxis" + sfx);
  c.lYAxis = NewLabel("lYAxis" + sfx);
  c.lPeriodsAxis = NewLabel("lPeriodsAxis" + sfx);

  auto *inputs = new QGridLayout;
  inputs->setHorizontalSpacing(6);
  // Left column: the loan; right column: the frequencies and the steps.
  inputs->addWidget(c.lGiven, 0, 0);
  inputs->addWidget(c.given, 0, 1);
  inputs->addWidget(c.lNumPmts, 1, 0);
  inputs->addWidget(c.numPmts, 1, 1);
  inputs->addWidget(c.lRate, 2, 0);
  inputs->addWidget(c.rate, 2, 1);
  inputs->addWidget(c.lPYR, 0, 2);
  inputs->addWidget(c.pyr, 0, 3);
  inputs->addWidget(c.lCmpPYR, 1, 2);
  inputs->addWidget(c.cmpPyr, 1, 3);
  inputs->addWidget(c.lStepNumPmts, 2, 2);
  inputs->addWidget(c.stepNumPmts, 2, 3);
  inputs->addWidget(c.lStepRate, 3, 2);
  inputs->addWidget(c.stepRate, 3, 3);
  inputs->setColumnStretch(1, 1);
  inputs->setColumnStretch(3, 1);

  c.grid = new platform::TGrid(c.page);
  c.grid->setObjectName(paymentPage ? QStringLiteral("sgMatrix2") : QStringLiteral("sgMatrix"));
  c.grid->SetColCount(kGridCols);
  // One header row and one header column around a 6×30 body of results.
  c.grid->SetRowCount(kGridRows);
  // The periods column narrow, the six rate columns sharing the rest.
  c.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  c.grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  // Wide enough for five digits plus 16 pixels of padding.
  c.grid->setColumnWidth(0, c.grid->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  // Header cells pass through unchanged. Body cells keep FillGrid's plain "0.00" text and are
  // shown as currency, so "1234.5" displays as the currency sign followed by "1,234.50". An empty
  // cell stays empty.
  c.grid->Events().DisplayText = [](int col, int row, const QString &text) {
    if (text.isEmpty() || row == 0 || col == 0)
      return text;
    // The stored "0.00" text shown as money of the locale.
    return CurrencyString() + FormatFloat(QStringLiteral("#,##0.00"), text.toDouble());
  };
  // Headers are centred; money cells are right-aligned.
  c.grid->Events().Alignment = [](int col, int row) -> Qt::Alignment {
    if (row == 0 || col == 0)
      return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
  };

  auto *axisRow = new QHBoxLayout;
  axisRow->addWidget(c.lXAxis);
  axisRow->addWidget(c.lRateAxis, 1, Qt::AlignHCenter);
  auto *gridRow = new QHBoxLayout;
  // The vertical axis caption sits in its own column to the left of the grid and takes the spare
  // height.
  auto *yAxis = new QVBoxLayout;
  yAxis->addWidget(c.lYAxis);
  c.lPeriodsAxis->setAlignment(Qt::AlignCenter);
  yAxis->addWidget(c.lPeriodsAxis, 1);
  gridRow->addLayout(yAxis);
  gridRow->addWidget(c.grid, 1);

  auto *layout = new QVBoxLayout(c.page);
  layout->addLayout(inputs);
  layout->addLayout(axisRow);
  layout->addLayout(gridRow, 1);

  // Each edit reports changes to PageInputChanged for its own page only. ShowInputs sets loading_
  // so its own fills are ignored there.
  for (TqdNumEdit *e : {c.given, c.numPmts, c.rate, c.stepRate, c.stepNumPmts})
    connect(e, &TEzNumEd::OnChange, this, [this, paymentPage] { PageInputChanged(paymentPage); });
  for (QComboBox *b : {c.pyr, c.cmpPyr})
    connect(b, &QComboBox::currentIndexChanged, this, [this, paymentPage] { PageInputChanged(paymentPage); });
}

QWidget *TcalcLoanMatrix::BuildOptionsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgOptions"));
  auto *whenOpens = new QGroupBox;
  whenOpens->setObjectName(QStringLiteral("gbxWhenOpens"));
  rbLastCalc_ = new QRadioButton;
  rbLastCalc_->setObjectName(QStringLiteral("rbLastCalc"));
  rbDefaults_ = new QRadioButton;
  rbDefaults_->setObjectName(QStringLiteral("rbDefaults"));
  auto *whenLayout = new QVBoxLayout(whenOpens);
  whenLayout->addWidget(rbLastCalc_);
  whenLayout->addWidget(rbDefaults_);
  whenLayout->addStretch(1);
  auto *defaultsAre = new QGroupBox;
  defaultsAre->setObjectName(QStringLiteral("gbxDefaultsAre"));
  rbLocal_ = new QRadioButton;
  rbLocal_->setObjectName(QStringLiteral("rbLocal"));
  rbGlobal_ = new QRadioButton;
  rbGlobal_->setObjectName(QStringLiteral("rbGlobal"));
  rbPublisher_ = new QRadioButton;
  rbPublisher_->setObjectName(QStringLiteral("rbPublisher"));
  auto *areLayout = new QVBoxLayout(defaultsAre);
  for (QRadioButton *rb : {rbLocal_, rbGlobal_, rbPublisher_})
    areLayout->addWidget(rb);
  auto *local = new QGroupBox;
  local->setObjectName(QStringLiteral("gbxLocalDefaults"));
  oedDefaultRate_ = NewEdit(page, QStringLiteral("oedDefaultRate"), TEditKind::Rate);
  cbxDefaultPYR_ = NewChoice(page, QStringLiteral("cbxDefaultPYR"));
  cbxDefaultCmpPYR_ = NewChoice(page, QStringLiteral("cbxDefaultCmpPYR"));
  oedDefaultRateStep_ = NewEdit(page, QStringLiteral("oedDefaultRateStep"), TEditKind::Rate);
  oedDefaultPeriodStep_ = NewEdit(page, QStringLiteral("oedDefaultPeriodStep"), TEditKind::Step);
  lDefaultRate_ = NewLabel("lDefaultRate", oedDefaultRate_);
  lDefaultPYR_ = NewLabel("lDefaultPYR", cbxDefaultPYR_);
  lDefaultCmpPYR_ = NewLabel("lDefaultCmpPYR", cbxDefaultCmpPYR_);
  lDefaultRateStep_ = NewLabel("lDefaultRateStep", oedDefaultRateStep_);
  lDefaultPeriodStep_ = NewLabel("lDefaultPeriodStep", oedDefaultPeriodStep_);
  auto *localLayout = new QGridLayout(local);
  // One label/control pair per grid row, in this order top to bottom.
  const std::pair<QLabel *, QWidget *> rows[] = {{lDefaultRate_, oedDefaultRate_},
                                                 {lDefaultPYR_, cbxDefaultPYR_},
                                                 {lDefaultCmpPYR_, cbxDefaultCmpPYR_},
                                                 {lDefaultRateStep_, oedDefaultRateStep_},
                                                 {lDefaultPeriodStep_, oedDefaultPeriodStep_}};
  int r = 0;
  for (const auto &[label, control] : rows) {
    localLayout->addWidget(label, r, 0);
    localLayout->addWidget(control, r++, 1);
  }
  auto *layout = new QVBoxLayout(page);
  auto *top = new QHBoxLayout;
  top->addWidget(whenOpens);
  top->addWidget(defaultsAre);
  layout->addLayout(top);
  layout->addWidget(local);
  layout->addStretch(1);
  // clicked fires only on user action, so programmatic checks in ShowOptions and StartValues call
  // UpdateOptionControls directly.
  for (QRadioButton *rb : {rbLastCalc_, rbDefaults_, rbLocal_, rbGlobal_, rbPublisher_})
    connect(rb, &QRadioButton::clicked, this, [this] { UpdateOptionControls(); });
  return page;
}

void TcalcLoanMatrix::BuildMenus() {
  QMenu *file = menuBar()->addMenu(LoadStr(Sid::SMenuFile));
  file->setObjectName(QStringLiteral("mnuFile"));
  files_->AddFileActions(file);
  file->addSeparator();
  QAction *print = file->addAction(LoadStr(Sid::SLmMenuPrint));
  print->setObjectName(QStringLiteral("mnuPrint"));
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Ctrl+P does nothing on the options page, which has no matrix to print.
  connect(print, &QAction::triggered, this, [this] {
    if (!OptionsPageActive())
      guarded(this, [this] { btnPrintClick(); });
  });
  // Recent-file items go below the Print entry and above Exit.
  files_->AddRecentItems(file);
  file->addSeparator();
  QAction *exit = file->addAction(LoadStr(Sid::SLmMenuExit));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  QMenu *prefs = menuBar()->addMenu(LoadStr(Sid::SMenuPreferences));
  prefs->addAction(ResetToDefaultSizeAction());
  QMenu *help = menuBar()->addMenu(LoadStr(Sid::SLmMenuHelp));
  QAction *helpItem = help->addAction(LoadStr(Sid::SLmMenuHelp));
  helpItem->setObjectName(QStringLiteral("mnuHelp"));
  connect(helpItem, &QAction::triggered, this, [] { platform::ShowHelpContext(kHelpContext); });
}

// ----------------------------------------------------------- window roles

void TcalcLoanMatrix::CaptionChanged(const QString &caption) { buffer_->SetTitle(caption); }

bool TcalcLoanMatrix::PaymentPageActive() const { return pageControl_->currentWidget() == pay_.page; }
bool TcalcLoanMatrix::OptionsPageActive() const { return pageControl_->currentWidget() == optionsPage_; }

// GetCaptions fills both rec_ and options_. The prompt texts are then indexed by the kLm constants
// into rec_.Captions, and the three option labels by position into options_.Captions.
void TcalcLoanMatrix::LoadCaptions() {
  buffer_->GetCaptions(rec_, options_);
  const auto &p = rec_.Captions;
  for (TPageControls *c : {&pay_, &amt_}) {
    c->lNumPmts->setText(p[kLmPromptNumPmts]);
    c->lRate->setText(p[kLmPromptRate]);
    c->lPYR->setText(p[kLmPromptPYR]);
    c->lCmpPYR->setText(p[kLmPromptCmpPYR]);
    c->lStepNumPmts->setText(p[kLmPromptNumPmtsStep]);
    c->lStepRate->setText(p[kLmPromptRateStep]);
    // The rate prompt text is shared with other forms; its first '&' is dropped because this label
    // has no buddy.
    c->lRateAxis->setText(WithoutFirst(LoadStr(Sid::SPromptAnnualRate), u'&'));
    c->lXAxis->setText(LoadStr(Sid::SLmXAxis));
    c->lYAxis->setText(LoadStr(Sid::SLmYAxis));
    // One letter a line: the axis runs down beside the grid.
    c->lPeriodsAxis->setText(LoadStr(Sid::SLmPeriodsAxis).split(u' ', Qt::SkipEmptyParts).join(u'\n'));
  }
  pay_.lGiven->setText(p[kLmPromptPV]);
  amt_.lGiven->setText(p[kLmPromptPmt]);
  ShowChoice(pay_.pyr, rec_.PaymentPage.PYR);
  ShowChoice(pay_.cmpPyr, rec_.PaymentPage.CmpPYR);
  ShowChoice(amt_.pyr, rec_.AmountPage.PYR);
  ShowChoice(amt_.cmpPyr, rec_.AmountPage.CmpPYR);
  lDefaultCmpPYR_->setText(options_.Captions[0]);
  lDefaultPYR_->setText(options_.Captions[1]);
  lDefaultRate_->setText(options_.Captions[2]);
  lDefaultRateStep_->setText(LoadStr(Sid::SLmRate) + u' ' + p[kLmPromptRateStep]);
  lDefaultPeriodStep_->setText(LoadStr(Sid::SLmTotalPeriod) + u' ' + p[kLmPromptNumPmtsStep]);
  ShowChoice(cbxDefaultPYR_, options_.DefaultPYR);
  ShowChoice(cbxDefaultCmpPYR_, options_.DefaultCmpPYR);
  rbLastCalc_->setText(LoadStr(Sid::SOptionLastEntered));
  rbDefaults_->setText(LoadStr(Sid::SOptionDefaults));
  rbLocal_->setText(LoadStr(Sid::SOptionLocal));
  rbGlobal_->setText(LoadStr(Sid::SOptionGlobal));
  rbPublisher_->setText(LoadStr(Sid::SOptionPublishers));
  // The group boxes are found by the object names set in BuildOptionsPage; renaming them there
  // makes findChild return nullptr here.
  optionsPage_->findChild<QGroupBox *>("gbxWhenOpens")->setTitle(GroupCaption(Sid::SGroupWhenOpens));
  optionsPage_->findChild<QGroupBox *>("gbxDefaultsAre")->setTitle(GroupCaption(Sid::SGroupDefaultsAre));
  optionsPage_->findChild<QGroupBox *>("gbxLocalDefaults")->setTitle(GroupCaption(Sid::SGroupLocalDefaults));
  // Tab indices follow the addTab order in BuildPages.
  pageControl_->setTabText(0, WithoutFirst(LoadStr(Sid::SLmTabPayment), u'&'));
  pageControl_->setTabText(1, WithoutFirst(LoadStr(Sid::SLmTabAmount), u'&'));
  pageControl_->setTabText(2, LoadStr(Sid::SPageOptions));
  const std::pair<QPushButton *, Sid> captions[] = {
      {btnCalc_, Sid::SButtonCalc},   {btnCopy_, Sid::SButtonCopy},   {btnPrint_, Sid::SButtonPrint},
      {btnOpen_, Sid::SLmButtonOpen}, {btnSave_, Sid::SLmButtonSave}, {btnReset_, Sid::SButtonReset},
      {btnUndo_, Sid::SButtonUndo},   {btnHelp_, Sid::SButtonHelp},   {btnClose_, Sid::SButtonClose}};
  for (const auto &[button, text] : captions)
    button->setText(LoadStr(text));
}

// Copies buffer inputs into rec_ and then into the widgets. loading_ stays set meanwhile so the
// change signals neither clear the matrices nor mark the file modified. ShowMatrix then redraws
// the active page's grid from the buffer.
void TcalcLoanMatrix::ShowInputs() {
  buffer_->GetInputs(rec_);
  loading_ = true;
  for (auto [c, page] : {std::pair{&pay_, &rec_.PaymentPage}, std::pair{&amt_, &rec_.AmountPage}}) {
    c->given->SetNumericValue(c == &pay_ ? page->PV : page->Pmt);
    c->numPmts->SetNumericValue(page->NumPmts);
    c->rate->SetNumericValue(page->Rate);
    c->stepRate->SetNumericValue(page->RateStep);
    c->stepNumPmts->SetNumericValue(page->NumPmtsStep);
    c->pyr->setCurrentIndex(page->PYR.Index);
    c->cmpPyr->setCurrentIndex(page->CmpPYR.Index);
  }
  loading_ = false;
  ShowMatrix();
}

void TcalcLoanMatrix::ReadInputs() {
  // Works on a copy and assigns it back only after both pages are read. If a conversion throws,
  // rec_ and the buffer keep their previous inputs.
  TcalcLoanMatrixTransferRec r = rec_;
  for (auto [c, page] : {std::pair{&pay_, &r.PaymentPage}, std::pair{&amt_, &r.AmountPage}}) {
    page->NumPmts = CountFromValue(c->numPmts->NumericValue()); // raises before anything changes
    if (c == &pay_)
      page->PV = c->given->NumericValue();
    else
      page->Pmt = c->given->NumericValue();
    // The rate is narrowed to float; RateStep is stored without a cast.
    page->Rate = static_cast<float>(c->rate->NumericValue());
    page->RateStep = c->stepRate->NumericValue();
    // The step is truncated toward zero: 12.9 becomes 12 and -2.5 becomes -2.
    page->NumPmtsStep = static_cast<int32_t>(std::trunc(static_cast<double>(c->stepNumPmts->NumericValue())));
    ReadChoice(c->pyr, page->PYR);
    ReadChoice(c->cmpPyr, page->CmpPYR);
  }
  rec_ = r;
  buffer_->SetInputs(rec_);
}

void TcalcLoanMatrix::ShowOptions() {
  // Reloads the options from kSection before showing them, replacing any option values held in the
  // buffer.
  buffer_->LoadOptions(kSection);
  buffer_->GetOptions(options_);
  oedDefaultRate_->SetNumericValue(options_.DefaultRate);
  oedDefaultRateStep_->SetNumericValue(options_.DefaultRateStep);
  oedDefaultPeriodStep_->SetNumericValue(options_.DefaultNumPmtsStep);
  cbxDefaultPYR_->setCurrentIndex(options_.DefaultPYR.Index);
  cbxDefaultCmpPYR_->setCurrentIndex(options_.DefaultCmpPYR.Index);
  Check(options_.LastEnteredCalculation ? rbLastCalc_ : rbDefaults_, {rbLastCalc_, rbDefaults_});
  // Local wins over Global. When neither is set, Publisher is checked whatever the Publishers flag
  // says.
  Check(options_.Local ? rbLocal_ : options_.Global ? rbGlobal_ : rbPublisher_, {rbLocal_, rbGlobal_, rbPublisher_});
  UpdateOptionControls();
}

// Copies every option widget into options_, hands the result to the buffer and saves it under
// kSection. PageChanged runs this on every switch to an input page, not only when leaving the
// options page.
void TcalcLoanMatrix::ReadOptions() {
  options_.DefaultRate = static_cast<float>(oedDefaultRate_->NumericValue());
  options_.DefaultRateStep = static_cast<float>(oedDefaultRateStep_->NumericValue());
  options_.DefaultNumPmtsStep =
      static_cast<qint32>(std::trunc(static_cast<double>(oedDefaultPeriodStep_->NumericValue())));
  options_.DefaultPYR.Index = cbxDefaultPYR_->currentIndex();
  options_.DefaultCmpPYR.Index = cbxDefaultCmpPYR_->currentIndex();
  options_.LastEnteredCalculation = rbLastCalc_->isChecked();
  // The two flags come from one radio pair, so exactly one of LastEnteredCalculation and Defaults
  // is true after this.
  options_.Defaults = rbDefaults_->isChecked();
  options_.Local = rbLocal_->isChecked();
  options_.Global = rbGlobal_->isChecked();
  options_.Publishers = rbPublisher_->isChecked();
  buffer_->SetOptions(options_);
  buffer_->SaveOptions(kSection);
}

// "Defaults are" is enabled only when Defaults is chosen, and the local defaults group only when
// Defaults and Local are both chosen.
void TcalcLoanMatrix::UpdateOptionControls() {
  const bool defaults = rbDefaults_->isChecked();
  optionsPage_->findChild<QGroupBox *>("gbxDefaultsAre")->setEnabled(defaults);
  optionsPage_->findChild<QGroupBox *>("gbxLocalDefaults")->setEnabled(defaults && rbLocal_->isChecked());
}

// Only the visible input page's grid is refilled; the options page refills neither. Banding is
// reapplied to both grids.
void TcalcLoanMatrix::ShowMatrix() {
  if (PaymentPageActive())
    FillGrid(true);
  else if (!OptionsPageActive())
    FillGrid(false);
  BandGrids();
}

// Starts from a cleared model. Headers are written only when the buffer matrix has rows and the
// rate and term edits are non-zero. The header values come from the edits, not the buffer, and
// PageInputChanged empties the matrix whenever an edit changes, so headers and results stay in
// step.
void TcalcLoanMatrix::FillGrid(bool paymentPage) {
  TPageControls &c = paymentPage ? pay_ : amt_;
  platform::TGridModel &m = c.grid->Model();
  m.ClearCells();
  const TMatrixList &rows = buffer_->Matrix(paymentPage);
  const double rate = static_cast<double>(c.rate->NumericValue());
  const qint64 periods = static_cast<qint64>(c.numPmts->NumericValue());
  if (rows.Count() > 0 && rate != 0 && periods != 0) {
    // Rate 5 with step 0.25 gives 5.0000%, 5.2500% and so on up to 6.2500% across the six columns.
    double r = rate;
    for (int col = 1; col < kGridCols; ++col) {
      m.SetCells(col, 0, FormatFloat(QStringLiteral("0.0000"), r) + u'%');
      r += static_cast<double>(c.stepRate->NumericValue());
    }
    const qint64 step = static_cast<qint64>(std::trunc(static_cast<double>(c.stepNumPmts->NumericValue())));
    // Term 12 with step 12 gives 12, 24 and so on up to 360 down the 30 rows; a zero step repeats
    // 12 on every row.
    qint64 term = periods;
    for (int row = 1; row < kGridRows; ++row) {
      m.SetCells(0, row, QString::number(term));
      term += step;
    }
  }
  // Rows beyond the 30th are ignored. Cell i+1 of column col takes Cells[col-1] of matrix row i.
  for (int i = 0; i < rows.Count() && i + 1 < kGridRows; ++i)
    for (int col = 1; col < kGridCols; ++col)
      m.SetCells(col, i + 1, FormatFloat(QStringLiteral("0.00"), rows.Items(i).Cells[static_cast<size_t>(col - 1)]));
}

// Returns the text after the DisplayText hook, so money cells include the currency sign and
// grouping.
QString TcalcLoanMatrix::CellText(bool paymentPage, int col, int row) const {
  return (paymentPage ? pay_ : amt_).grid->Model().DisplayText(col, row);
}

void TcalcLoanMatrix::BandGrids() {
  // With no AppInfo, both banding and skinning are off.
  const bool banded = AppInfo && AppInfo->ShowAlternatecolorGird();
  const bool skinned = AppInfo && AppInfo->HasSkinned();
  SetGridBanding(pay_.grid, banded, skinned);
  SetGridBanding(amt_.grid, banded, skinned);
}

// The index argument is ignored; the current widget decides. On the options page Calculate is
// disabled and the stored options are shown. Moving to either input page saves the option widgets,
// focuses the given value and refills that page's grid.
void TcalcLoanMatrix::PageChanged(int) {
  btnCalc_->setEnabled(!OptionsPageActive());
  if (OptionsPageActive()) {
    ShowOptions();
    return;
  }
  ReadOptions();
  (PaymentPageActive() ? pay_.given : amt_.given)->setFocus();
  ShowMatrix();
}

// Clearing both the grid and the buffer matrix for the edited page keeps old results from being
// shown beside changed inputs. Banding is reapplied to the emptied grid, and the file is marked
// modified.
void TcalcLoanMatrix::PageInputChanged(bool paymentPage) {
  if (loading_)
    return;
  TPageControls &c = paymentPage ? pay_ : amt_;
  c.grid->Model().ClearCells();
  if (paymentPage)
    buffer_->ClearPaymentMatrix();
  else
    buffer_->ClearAmountMatrix();
  SetGridBanding(c.grid, AppInfo && AppInfo->ShowAlternatecolorGird(), AppInfo && AppInfo->HasSkinned());
  files_->SetModified();
}

// --------------------------------------------------------------- commands

void TcalcLoanMatrix::CalculatePage() {
  // Reading first gives the buffer the current widget values; if reading throws, nothing below
  // runs.
  ReadInputs();
  const bool payment = PaymentPageActive();
  const TLoanMatrixPage &page = buffer_->Page(payment);
  const int cmp = page.CmpPYR.Index;
  // The warning depends only on the two combo indices. With PYR.Index 0 and CmpPYR.Index 2 it is
  // shown; with PYR.Index 1 and CmpPYR.Index 2 it is not. Calculation goes on in either case.
  if (page.PYR.Index + 1 != cmp && (cmp == 2 || cmp == 3 || cmp == 5))
    platform::ShowWarning(this, LoadStr(Sid::SLmWeekWarning));
  // Tells Calculate which page's inputs and matrix to work on.
  buffer_->CalcPaymentPage = payment;
  buffer_->Calculate();
  ShowInputs();
  // Reached only when Calculate and ShowInputs return normally, so a failed calculation leaves the
  // previous pointer in place.
  g_lastCalculated = buffer_.get();
}

void TcalcLoanMatrix::btnCopyClick() {
  // The page flag is set before the inputs are read; btnPrintClick sets its flag after. Both set
  // it before the buffer call that uses it.
  buffer_->CopyPaymentPage = PaymentPageActive();
  ReadInputs();
  buffer_->CopyMatrixToClipboard();
}

void TcalcLoanMatrix::btnPrintClick() {
  ReadInputs();
  buffer_->PrintPaymentPage = PaymentPageActive();
  buffer_->Print(this);
}

// Resets inputs and options. ShowOptions then reloads the options from kSection, so options_ holds
// what LoadOptions leaves in the buffer. Defaults are applied only when LastEnteredCalculation is
// off.
void TcalcLoanMatrix::btnResetClick() {
  buffer_->InitInputs();
  buffer_->InitOptions();
  ShowOptions();
  if (!options_.LastEnteredCalculation) {
    if (options_.Defaults && options_.Local)
      buffer_->ApplyLocalDefaults();
    else if (options_.Defaults && options_.Global)
      buffer_->ApplyGlobalDefaults();
  }
  buffer_->ClearPaymentMatrix();
  buffer_->ClearAmountMatrix();
  ShowInputs();
  files_->ForgetFile();
  // Switching tabs here is not signal-blocked, so PageChanged runs if the options or amount page
  // was showing.
  pageControl_->setCurrentWidget(pay_.page);
  pay_.given->setFocus();
}

// Restores the widgets from the buffer, discarding edits not yet read. A matrix already cleared by
// PageInputChanged stays cleared.
void TcalcLoanMatrix::btnUndoClick() { ShowInputs(); }

// After a file load, both pages are calculated in turn, and a throw on either page is swallowed so
// the other still runs. ShowInputs fills only the visible grid, so both grids are then filled
// explicitly.
void TcalcLoanMatrix::RecalculateLoaded() {
  buffer_->ClearPaymentMatrix();
  buffer_->ClearAmountMatrix();
  // A page saved with zeros stays empty without a message.
  for (bool payment : {true, false}) {
    buffer_->CalcPaymentPage = payment;
    try {
      buffer_->Calculate();
    } catch (const std::exception &) {
    }
  }
  ShowInputs();
  FillGrid(false);
  FillGrid(true);
}

// ---------------------------------------------------------- show and close

void TcalcLoanMatrix::StartValues() {
  if (const TbufLoanMatrix *last = LastCalculated()) {
    buffer_->StartFrom(*last);
    return;
  }
  if (options_.LastEnteredCalculation) {
    try {
      // When this returns false without throwing, the defaults branch below runs with the option
      // flags unchanged.
      if (files_->LoadQuickFile())
        return;
    } catch (const std::exception &) {
      // A failing quick file switches the options to local defaults in options_, the buffer and
      // the radio buttons. They reach kSection only if ReadOptions runs later.
      options_.LastEnteredCalculation = false;
      options_.Defaults = true;
      options_.Local = true;
      options_.Global = options_.Publishers = false;
      buffer_->SetOptions(options_);
      Check(rbDefaults_, {rbLastCalc_, rbDefaults_});
      Check(rbLocal_, {rbLocal_, rbGlobal_, rbPublisher_});
      UpdateOptionControls();
    }
  }
  if (options_.Defaults && options_.Local)
    buffer_->ApplyLocalDefaults();
  else if (options_.Defaults && options_.Global)
    buffer_->ApplyGlobalDefaults();
}

void TcalcLoanMatrix::FormShow() {
  platform::SetHelpContext(this, kHelpContext);
  // Mask formats replace the SetNumFieldFormat formats only for this condition; otherwise the
  // edits keep their initial formats.
  if (AppMasks().CountryCode != 1)
    for (TPageControls *c : {&pay_, &amt_}) {
      c->given->ApplyMaskFormat(AppMasks().MoneyFormat);
      c->rate->ApplyMaskFormat(AppMasks().RateFormat);
      c->stepRate->ApplyMaskFormat(AppMasks().RateFormat);
      c->numPmts->ApplyMaskFormat(AppMasks().CountFormat);
      c->stepNumPmts->ApplyMaskFormat(AppMasks().CountFormat);
    }
  {
    // Blocked so PageChanged does not run ReadOptions and save the option widgets before
    // ShowOptions has filled them.
    const QSignalBlocker block(pageControl_);
    pageControl_->setCurrentWidget(pay_.page);
  }
  pay_.given->setFocus();
  LoadCaptions();
  files_->LoadRecentFiles();
  // Must precede StartValues, which reads options_.
  ShowOptions();
  if (!FileName().isEmpty())
    files_->LoadFile(FileName()); // takes the place of every start value
  else
    StartValues();
  ShowInputs();
  const bool hints = ShowButtonHints();
  const std::pair<QPushButton *, Sid> buttonHints[] = {
      {btnCalc_, Sid::SHintCalc},   {btnClose_, Sid::SHintClose},         {btnHelp_, Sid::SHintHelp},
      {btnPrint_, Sid::SHintPrintSchedule}, {btnCopy_, Sid::SHintCopy}, {btnReset_, Sid::SHintReset},
      {btnUndo_, Sid::SHintUndo},   {btnOpen_, Sid::SLmHintOpen},        {btnSave_, Sid::SLmHintSave}};
  for (const auto &[button, text] : buttonHints)
    button->setToolTip(hints ? LoadStr(text) : QString());
  for (QComboBox *box : {pay_.pyr, pay_.cmpPyr, amt_.pyr, amt_.cmpPyr})
    box->setMaxVisibleItems(qMax(1, box->count()));
  // Runs last so the fills above leave the file unmodified.
  files_->SetModified(false);
}

// Options are saved here only when the options page is showing; leaving it for an input page saves
// them through PageChanged. The quick file is written only when LastEnteredCalculation is set.
void TcalcLoanMatrix::FormClose() {
  if (OptionsPageActive())
    ReadOptions();
  if (g_lastCalculated == buffer_.get())
    g_lastCalculated = nullptr;
  if (options_.LastEnteredCalculation)
    files_->SaveQuickFile();
}

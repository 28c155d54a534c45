/*
 * Runs a six-page debt adviser window over one TbufDebtReduction buffer: debts are typed into
 * entry fields and listed in a sortable grid, and the other pages show the current payback
 * schedule, the choice of reduction methods, the resulting schedule, an analysis with charts, and
 * the opening options. ReadInputs copies the controls into inputs_ and the buffer, and ShowInputs
 * copies them back. Each page change runs PageLeaving for the page being left and PageEntered for
 * the new one. entryMode_ tracks whether a debt is being added or edited, showing_ mutes change
 * handlers while code fills controls, and saving_ blocks a nested SaveDebt. FormShow sets
 * captions, formats, options and any loaded file before the window is used.
 */
#include "debt/debt_adviser.h"

#include "debt/debt_settings_form.h"
#include "engine/app_exception.h"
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
#include "platform/system_facts.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/accnt_form.h"
#include "schedule/grid_num_edit_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Help topic of the whole window, used by the Help button, the Help menu item and FormShow; the
// controls listed below get their own topics in FormShow.
constexpr int kHelpContext = 5320;
// Help of the controls that have their own topic.
constexpr int kHelpCopy = 27, kHelpPrint = 26, kHelpHelp = 24, kHelpReset = 19, kHelpUndo = 28, kHelpClose = 381,
              kHelpDescription = 6310, kHelpCurrentPmt = 6350, kHelpBalance = 1140, kHelpRate = 81,
              kHelpMinPercent = 5360, kHelpMinPmt = 5400, kHelpDueDay = 6330, kHelpCompounding = 13;
// Column of the debt grid that holds each debt's priority; it is the only column the grid lets the
// user edit, and only under user override.
constexpr int kPriorityCol = 5;
constexpr int kMinHeight = 519;
// Values of entryMode_: kIdle means no debt is being entered, kAdding follows the Add button with
// cleared fields, and kEditing follows a change to the selected debt; SaveDebt adds a debt in
// kAdding and rewrites the selected one otherwise, while FieldExit saves only in kEditing.
constexpr int kIdle = 2, kAdding = 1, kEditing = 0;
// Settings section shared by the file commands, the option load and save, and the buffer's
// SectionName.
const QString kSection = QStringLiteral("KDebtAdviser");

// Chooses which number format NewEdit gives a field; Day and Count get the same whole-number
// format.
enum class TEditKind { Money, Rate, Day, Count };

// Creates a numeric edit and gives its edit and display formats the same settings, so a value
// reads the same while typed and once shown; digits is nine unless given, money shows two decimals
// with thousand separators, rates four decimals with a right-hand %, and days and counts no
// decimals.
TqdNumEdit *NewEdit(QWidget *parent, const QString &name, TEditKind kind, int digits = 9) {
  auto *edit = new TqdNumEdit(parent);
  edit->setObjectName(name);
  for (TEzEditFormat *f : {&edit->EditFormat(), static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    switch (kind) {
    case TEditKind::Money:
      f->SetDigits(digits);
      f->SetDecimals(2);
      f->SetLeftInfo(QStringLiteral("\\c"));
      f->SetUseThousandSeparator(true);
      break;
    case TEditKind::Rate:
      f->SetDigits(digits);
      f->SetDecimals(4);
      f->SetRightInfo(QStringLiteral("%"));
      f->SetUseThousandSeparator(false);
      break;
    case TEditKind::Day:
    case TEditKind::Count:
      f->SetDigits(digits);
      f->SetDecimals(0);
      f->SetUseThousandSeparator(false);
      break;
    }
  }
  return edit;
}

// Labels start without text; SetCaptions and other code fill them later. A buddy lets the label's
// mnemonic move focus to its field.
QLabel *NewLabel(const QString &name, QWidget *buddy = nullptr) {
  auto *label = new QLabel;
  label->setObjectName(name);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// One space on each side of a loaded string, used for group box titles.
QString Padded(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

// Qt will not uncheck an auto-exclusive radio button directly, so each button drops exclusivity,
// takes its state and gets exclusivity back; afterwards only on is checked, or none when on is not
// in the group.
void Check(QRadioButton *on, std::initializer_list<QRadioButton *> group) {
  for (QRadioButton *rb : group) {
    rb->setAutoExclusive(false);
    rb->setChecked(rb == on);
    rb->setAutoExclusive(true);
  }
}

// The stored "0.00" text of a money cell shown with the currency string.
QString MoneyText(const QString &text) {
  // Empty cells stay empty instead of showing a zero amount.
  if (text.isEmpty())
    return text;
  QString plain = text;
  plain.remove(QLatin1Char(','));
  return CurrencyString() + FormatFloat(QStringLiteral("#,##0.00"), plain.toDouble());
}

// Sets every control inside a group, not the group itself.
void EnableGroupControls(QGroupBox *group, bool enabled) {
  // findChildren searches all descendants, so nested controls and a method check box laid out
  // inside the group are switched too; the group box itself keeps its state.
  for (QWidget *w : group->findChildren<QWidget *>())
    w->setEnabled(enabled);
}

} // namespace

// Order matters here: BuildWindow creates every control the file-command callbacks and menus refer
// to, files_ must exist before BuildMenus adds its actions, and the buffer starts from today's
// date given by the platform.
TadvDebtAdviser::TadvDebtAdviser(QWidget *owner)
    : TCalcWindow(TCalcKind::DebtAdviser, owner),
      buffer_(std::make_unique<TbufDebtReduction>(platform::SystemFacts().Today())) {
  SetBaseCaption(LoadStr(Sid::SNameDebtAdviser));
  MoveOntoScreenOnce = true;
  BuildWindow();
  // The first callback gathers the controls into the buffer and stores the two schedule lists'
  // indices, which ShowInputs later restores into paybackIdx_ and resultIdx_; the others save the
  // buffer, load it and call LoadedFile.
  files_ = new TFileCommands(this, {QStringLiteral("dr"), LoadStr(Sid::SDebtOpenFilter), LoadStr(Sid::SNameDebtAdviser),
                                    kSection},
                             {[this] {
                                ReadInputs();
                                buffer_->CurrentPaybackIdx = cbxDebtDes_->currentIndex();
                                buffer_->DebtReductionIdx = cbxDebtDesResult_->currentIndex();
                              },
                              [this](const QString &f) { buffer_->SaveToFile(f); },
                              [this](const QString &f) { return buffer_->LoadFromFile(f); },
                              [this] { LoadedFile(); }});
  // A recent or dropped file opened while a debt is being entered asks
  // first; No cancels the entry as the debt Cancel button does.
  files_->SetPendingEntry([this] { return btnSave_->isEnabled(); }, [this] { btnUndoClick(); });
  // BuildMenus hands files_ the File menu, so it can run only once files_ exists.
  BuildMenus();
  SetDesignSize(DefaultSize(), kMinHeight);
  // The buffer takes the base caption as its title; CaptionChanged keeps it in step afterwards.
  buffer_->SetTitle(BaseCaption());
  buffer_->SectionName = kSection;
}

TadvDebtAdviser::~TadvDebtAdviser() = default;

// ----------------------------------------------------------------- building

void TadvDebtAdviser::BuildWindow() {
  pgcDebts_ = new QTabWidget(this);
  pgcDebts_->setObjectName(QStringLiteral("pgcDebts"));
  // Each page's place in this list is its tab index, the value ActivePage returns and the kPage
  // constants are compared with; tab texts stay empty until SetCaptions.
  pages_ = {BuildDebtsPage(), BuildPaybackPage(), BuildMethodsPage(), BuildResultsPage(), BuildAnalysisPage(),
            BuildOptionsPage()};
  for (QWidget *page : pages_)
    pgcDebts_->addTab(page, QString());
  // Every page's tab stays in sight; long captions shorten when the window
  // is narrow.
  pgcDebts_->setUsesScrollButtons(false);
  pgcDebts_->setElideMode(Qt::ElideRight);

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
  layout->setContentsMargins(6, 6, 6, 2);
  layout->addWidget(pgcDebts_, 1);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {btnPrior_, btnNext_, btnPrint_, btnCopy_, btnReset_, btnUndo_, btnHelp_, btnClose_})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  setCentralWidget(central);
  statusBar()->setSizeGripEnabled(true);

  // Filled by BuildPrintMenu from SetCaptions and opened by the Print button.
  printMenu_ = new QMenu(this);
  printMenu_->setObjectName(QStringLiteral("pmPrint"));

  // Wraps a member handler so a click runs it inside guarded with this window.
  auto guard = [this](void (TadvDebtAdviser::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnNext_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnNextClick));
  connect(btnPrior_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnPriorClick));
  connect(btnCopy_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnCopyClick));
  connect(btnReset_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnResetClick));
  connect(btnUndo_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnUndoClick));
  connect(btnHelp_, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
  // The print menu opens at the middle of the Print button's top edge.
  connect(btnPrint_, &QPushButton::clicked, this, [this] {
    printMenu_->popup(btnPrint_->mapToGlobal(QPoint(btnPrint_->width() / 2, 0)));
  });
  // tabBarClicked arrives while the old page is still current, so PageLeaving sees the page being
  // left; currentChanged then runs PageEntered for the new one. Code that switches tabs itself
  // calls PageLeaving first, since setCurrentIndex emits no tabBarClicked.
  connect(pgcDebts_, &QTabWidget::tabBarClicked, this, [this](int) { guarded(this, [this] { PageLeaving(); }); });
  connect(pgcDebts_, &QTabWidget::currentChanged, this, [this](int) { guarded(this, [this] { PageEntered(); }); });
  // Escape closes the window from anywhere in it.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QWidget *TadvDebtAdviser::BuildDebtsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("tbcDebts"));
  edNameOfDebt_ = new QLineEdit(page);
  edNameOfDebt_->setObjectName(QStringLiteral("edNameOfDebt"));
  edNameOfDebt_->setAlignment(Qt::AlignRight);
  // The description stays read-only until UpdateDebtButtons opens it for an entry.
  edNameOfDebt_->setReadOnly(true);
  edDebtBalance_ = NewEdit(page, QStringLiteral("edDebtBalance"), TEditKind::Money, 9);
  cbxCmpPYR_ = new QComboBox(page);
  cbxCmpPYR_->setObjectName(QStringLiteral("cbxCmpPYR"));
  edInterestRate_ = NewEdit(page, QStringLiteral("edInterestRate"), TEditKind::Rate, 2);
  edPmtDueDay_ = NewEdit(page, QStringLiteral("edPmtDueDay"), TEditKind::Day, 2);
  edCurrentPayment_ = NewEdit(page, QStringLiteral("edCurrentPayment"), TEditKind::Money, 9);
  edMinimumPaymentPercent_ = NewEdit(page, QStringLiteral("edMinimumPaymentPercent"), TEditKind::Rate, 2);
  edMinimumPayment_ = NewEdit(page, QStringLiteral("edMinimumPayment"), TEditKind::Money, 8);
  chkMinimumPayment_ = new QCheckBox(page);
  chkMinimumPayment_->setObjectName(QStringLiteral("chkMinimumPayment"));
  // fields, labelNames and entryLabels_ share one order: labels 0 to 5 take their captions from
  // inputs_.Captions in SetCaptions, 6 and 7 come from the string table, and label 2 is the
  // minimum-payment label that follows the check box.
  const std::array<QWidget *, 8> fields = {edNameOfDebt_,       edDebtBalance_,   edMinimumPayment_,
                                           edMinimumPaymentPercent_, edCurrentPayment_, edInterestRate_,
                                           cbxCmpPYR_,          edPmtDueDay_};
  const char *labelNames[] = {"lNameOfDebt",    "lDebtBalance",  "lMinimumPayment", "lMinimumPaymentPercent",
                              "lCurrentPayment", "lInterestRate", "lCmpPYR",         "lPmtDueDay"};
  for (size_t i = 0; i < fields.size(); ++i)
    entryLabels_[i] = NewLabel(QLatin1String(labelNames[i]), fields[i]);

  // Two label and field columns: description, balance, rate and compounding on the left; current
  // payment, minimum percent, minimum amount with its check box, and due day on the right.
  auto *entry = new QGridLayout;
  entry->addWidget(entryLabels_[0], 0, 0);
  entry->addWidget(edNameOfDebt_, 0, 1);
  entry->addWidget(entryLabels_[1], 1, 0);
  entry->addWidget(edDebtBalance_, 1, 1);
  entry->addWidget(entryLabels_[5], 2, 0);
  entry->addWidget(edInterestRate_, 2, 1);
  entry->addWidget(entryLabels_[6], 3, 0);
  entry->addWidget(cbxCmpPYR_, 3, 1);
  entry->addWidget(entryLabels_[4], 0, 2);
  entry->addWidget(edCurrentPayment_, 0, 3);
  entry->addWidget(entryLabels_[3], 1, 2);
  entry->addWidget(edMinimumPaymentPercent_, 1, 3);
  entry->addWidget(entryLabels_[2], 2, 2);
  auto *minRow = new QHBoxLayout;
  minRow->addWidget(edMinimumPayment_, 1);
  minRow->addWidget(chkMinimumPayment_);
  entry->addLayout(minRow, 2, 3);
  entry->addWidget(entryLabels_[7], 3, 2);
  entry->addWidget(edPmtDueDay_, 3, 3);
  entry->setColumnStretch(1, 1);
  entry->setColumnStretch(3, 1);

  btnAdd_ = NewWindowButton(page, "btnAdd");
  btnSave_ = NewWindowButton(page, "btnSave");
  btnUndoDebt_ = NewWindowButton(page, "btnUndoDebt");
  btnDelete_ = NewWindowButton(page, "btnDelete");
  btnRemoveAll_ = NewWindowButton(page, "btnRemoveAll");
  btnNew_ = NewWindowButton(page, "btnNew");
  auto *debtButtons = new QHBoxLayout;
  for (QPushButton *b : {btnAdd_, btnSave_, btnUndoDebt_, btnDelete_, btnRemoveAll_, btnNew_})
    debtButtons->addWidget(b);

  // Row 0 holds the headings and rows 1 to n the debts in the buffer's order, so grid row r shows
  // GetDebt(r).
  sgDebts_ = new platform::TGrid(page);
  sgDebts_->setObjectName(QStringLiteral("sgDebts"));
  sgDebts_->SetColCount(6);
  sgDebts_->setFont(QFont(QStringLiteral("Courier New")));
  sgDebts_->setSortingEnabled(true);
  sgDebts_->horizontalHeader()->setSortIndicatorShown(true);
  sgDebts_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sgDebts_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Cells store plain numbers and are formatted only for display: columns 1 to 3 as money, column
  // 4 with four decimals and a % sign, so a stored "7.25" shows as "7.2500%".
  sgDebts_->Events().DisplayText = [](int col, int row, const QString &text) {
    if (row == 0 || text.isEmpty())
      return text;
    if (col >= 1 && col <= 3)
      return MoneyText(text);
    if (col == 4)
      return FormatFloat(QStringLiteral("#,##0.0000"), text.toDouble()) + QLatin1Char('%');
    return text;
  };
  // Headings are centred except the description, which is left-aligned like its cells; numbers are
  // right-aligned.
  sgDebts_->Events().Alignment = [](int col, int row) -> Qt::Alignment {
    if (row == 0)
      return col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    return col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
  };
  // A header click sorts the buffer, not the view: the column and direction (true for descending)
  // go into the buffer, the debts are reordered there and the grid is refilled, so grid rows keep
  // matching GetDebt.
  sgDebts_->Events().Sort = [this](int col, Qt::SortOrder order) {
    buffer_->SortColumn = col;
    buffer_->SortOrder = order == Qt::DescendingOrder;
    buffer_->SortDebts(col);
    FillDebtGrid();
  };
  // The Priority column takes typed numbers under "User Override" only; the
  // typed priority stays until the next saved debt renumbers them all.
  qdPriority_ = new TGridNumEditLink(this);
  // Priorities are whole numbers of up to three digits with no separators.
  qdPriority_->SetFormat(TMaskFormat{.Decimals = 0, .Digits = 3, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                                     .UseThousandSeparator = false});
  // Only the priority cell of a row that holds a debt gets the number editor.
  sgDebts_->Events().EditLink = [this](int col, int row) -> platform::TGridEditLink * {
    return col == kPriorityCol && buffer_->GetDebt(row) ? qdPriority_ : nullptr;
  };
  sgDebts_->Events().CanEdit = [this](int col, int row) {
    return col == kPriorityCol && buffer_->GetDebt(row) && entryMode_ == kIdle &&
           buffer_->PriorityPayOffMthd == kPriorityUserOverride;
  };
  // Writes the typed priority straight into the debt and gives the cell the same "%2d" text
  // FillDebtGrid uses; unparsable text counts as 0 and decimals are cut, so "7.9" becomes 7 and
  // shows as " 7". Other columns reject the edit.
  sgDebts_->Events().Validate = [this](int col, int row, QString &value) {
    TLoanClass *debt = buffer_->GetDebt(row);
    if (col != kPriorityCol || !debt)
      return false;
    debt->Priority = static_cast<qint32>(std::trunc(TGridNumEditLink::ParseNumber(value).value_or(0.0L)));
    value = Format(QStringLiteral("%2d"), {static_cast<int>(debt->Priority)});
    return true;
  };
  // Keys reach DebtGridKey first; a true result keeps the grid from handling the key.
  sgDebts_->OnKeyDown = [this](QKeyEvent *event) { return DebtGridKey(event); };
  // Row changes made while showing_ is set come from FillDebtGrid and are ignored; a row the user
  // picks becomes the selected debt and fills the entry fields.
  connect(sgDebts_, &platform::TGrid::RowChanged, this, [this](int, int to) {
    if (showing_)
      return;
    currentRow_ = to;
    selectedDebt_ = buffer_->GetDebt(to);
    ShowInputs();
  });
  // The viewport filter resizes columns on resize, and both filters let eventFilter swallow clicks
  // while a debt is being entered.
  sgDebts_->viewport()->installEventFilter(this);
  sgDebts_->horizontalHeader()->viewport()->installEventFilter(this);

  lNoOfDebts_ = NewLabel(QStringLiteral("lNoOfDebts"));
  lTotalBalance_ = NewLabel(QStringLiteral("lTotalBalance"));
  lTotalMinPmt_ = NewLabel(QStringLiteral("lTotalMinPmt"));
  lTotalCurrPmt_ = NewLabel(QStringLiteral("lTotalCurrPmt"));
  auto *totals = new QHBoxLayout;
  for (QLabel *l : {lNoOfDebts_, lTotalBalance_, lTotalMinPmt_, lTotalCurrPmt_}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(l, 1);
  }

  auto *layout = new QVBoxLayout(page);
  layout->addLayout(entry);
  layout->addLayout(debtButtons);
  layout->addWidget(sgDebts_, 1);
  layout->addLayout(totals);

  auto guard = [this](void (TadvDebtAdviser::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnAdd_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnAddClick));
  connect(btnSave_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnSaveClick));
  connect(btnUndoDebt_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnUndoClick));
  connect(btnDelete_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnDeleteClick));
  connect(btnRemoveAll_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnRemoveAllClick));
  connect(btnNew_, &QPushButton::clicked, this, guard(&TadvDebtAdviser::btnNewClick));
  connect(chkMinimumPayment_, &QCheckBox::clicked, this, guard(&TadvDebtAdviser::MinimumPaymentClick));
  // Under the preference that copies current payment to minimum payment, and with the minimum box
  // off, each change of the current payment is mirrored into the minimum; values put in by code
  // are not mirrored.
  connect(edCurrentPayment_, &TEzNumEd::OnChange, this, [this] {
    if (showing_ || !AppInfo || !AppInfo->MinPmtToCurPmt() || chkMinimumPayment_->isChecked())
      return;
    edMinimumPayment_->SetNumericValue(edCurrentPayment_->NumericValue());
  });
  // Filtering the entry controls lets typing open an edit and focus loss save the edit or check
  // the due day.
  for (QWidget *w : fields)
    w->installEventFilter(this);
  chkMinimumPayment_->installEventFilter(this);
  // activated comes only from a user's choice, so picking a compounding period opens an edit of
  // the selected debt just as typing does.
  connect(cbxCmpPYR_, &QComboBox::activated, this, [this] {
    if (entryMode_ == kIdle && selectedDebt_)
      StartEditing();
    lastEntryControl_ = cbxCmpPYR_;
  });
  return page;
}

QWidget *TadvDebtAdviser::BuildPaybackPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("tbcCurrPayBack"));
  cbxDebtDes_ = new QComboBox(page);
  cbxDebtDes_->setObjectName(QStringLiteral("cbxDebtDes"));
  lPaybackDebt_ = NewLabel(QStringLiteral("lDebtDes"), cbxDebtDes_);
  rgPmtMthd_ = new QGroupBox(page);
  rgPmtMthd_->setObjectName(QStringLiteral("rgPmtMthd"));
  rbCurrentPmt_ = new QRadioButton(rgPmtMthd_);
  rbCurrentPmt_->setObjectName(QStringLiteral("rbCurrentPmt"));
  rbMinimumPmt_ = new QRadioButton(rgPmtMthd_);
  rbMinimumPmt_->setObjectName(QStringLiteral("rbMinimumPmt"));
  // Current payments is the initial payment option.
  rbCurrentPmt_->setChecked(true);
  auto *rg = new QHBoxLayout(rgPmtMthd_);
  rg->addWidget(rbCurrentPmt_);
  rg->addWidget(rbMinimumPmt_);
  sgCurrPayback_ = new platform::TGrid(page);
  sgCurrPayback_->setObjectName(QStringLiteral("sgCurrPayback"));
  auto *top = new QHBoxLayout;
  top->addWidget(lPaybackDebt_);
  top->addWidget(cbxDebtDes_, 1);
  top->addWidget(rgPmtMthd_);
  auto *labels = new QGridLayout;
  const char *names[] = {"lInterestRateDisplay", "lNumberofPeriods", "lTotPaybackPmt", "lTotPaybackPrincipal",
                         "lTotPaybackInterest"};
  // Labels 0 and 1 go to columns 0 and 2 of row 0, labels 2 to 4 to columns 0 to 2 of row 1; label
  // 4, for example, lands at row 1, column 2.
  for (size_t i = 0; i < 5; ++i) {
    paybackLabels_[i] = NewLabel(QLatin1String(names[i]));
    labels->addWidget(paybackLabels_[i], i < 2 ? 0 : 1, i < 2 ? static_cast<int>(i) * 2 : static_cast<int>(i) - 2);
  }
  auto *layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(sgCurrPayback_, 1);
  layout->addLayout(labels);
  // Item 0 of the debt list stands for all debts and item i for debt i; a new pick or payment
  // option rebuilds the schedule, and rate label 0 is hidden for the all-debts view.
  auto changed = [this] {
    guarded(this, [this] {
      paybackIdx_ = cbxDebtDes_->currentIndex();
      if (paybackIdx_ >= 0)
        ShowCurrentPayback();
      paybackLabels_[0]->setVisible(paybackIdx_ != 0);
    });
  };
  connect(cbxDebtDes_, &QComboBox::activated, this, changed);
  connect(rbCurrentPmt_, &QRadioButton::clicked, this, changed);
  connect(rbMinimumPmt_, &QRadioButton::clicked, this, changed);
  return page;
}

QWidget *TadvDebtAdviser::BuildResultsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgResults"));
  cbxDebtDesResult_ = new QComboBox(page);
  cbxDebtDesResult_->setObjectName(QStringLiteral("cbxDebtDesResult"));
  lResultDebt_ = NewLabel(QStringLiteral("lDebtDesResult"), cbxDebtDesResult_);
  sgResults_ = new platform::TGrid(page);
  sgResults_->setObjectName(QStringLiteral("sgResults"));
  auto *top = new QHBoxLayout;
  top->addWidget(lResultDebt_);
  top->addWidget(cbxDebtDesResult_, 1);
  auto *labels = new QGridLayout;
  const char *names[] = {"lIntRate", "lNumPeriods", "lTotPmt", "lTotPrincipal", "lTotInt"};
  for (size_t i = 0; i < 5; ++i) {
    resultLabels_[i] = NewLabel(QLatin1String(names[i]));
    labels->addWidget(resultLabels_[i], i < 2 ? 0 : 1, i < 2 ? static_cast<int>(i) * 2 : static_cast<int>(i) - 2);
  }
  auto *layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(sgResults_, 1);
  layout->addLayout(labels);
  // Works like the payback list but for the reduction schedule; showPayback_ is cleared because
  // the result schedule is now the one shown.
  connect(cbxDebtDesResult_, &QComboBox::activated, this, [this] {
    guarded(this, [this] {
      resultIdx_ = cbxDebtDesResult_->currentIndex();
      showPayback_ = false;
      if (resultIdx_ >= 0)
        ShowResults();
      resultLabels_[0]->setVisible(resultIdx_ != 0);
    });
  });

  // Both schedule grids are read-only and share seven columns, money formatting from column 3 on,
  // and a viewport filter that resizes their columns.
  for (platform::TGrid *grid : {sgCurrPayback_, sgResults_}) {
    grid->SetColCount(7);
    grid->setFont(QFont(QStringLiteral("Courier New")));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->viewport()->installEventFilter(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->Events().DisplayText = [](int col, int row, const QString &text) {
      return row > 0 && col >= 3 ? MoneyText(text) : text;
    };
    grid->Events().Alignment = [](int col, int row) -> Qt::Alignment {
      return row == 0 || col < 3 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
    };
    // Rows whose column 1 text is the totals string get a light gray band with black text.
    grid->Events().CellColors = [grid](int, int row) {
      platform::TGridCellColors colors;
      if (row > 0 && grid->Model().CellText(1, row) == LoadStr(Sid::SDebtTblTotals)) {
        colors.background = QColor(Qt::lightGray);
        colors.foreground = QColor(Qt::black);
      }
      return colors;
    };
  }
  return page;
}

QWidget *TadvDebtAdviser::BuildMethodsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("tbcPlans"));
  lDrmLoanPaidOff_ = NewLabel(QStringLiteral("lDrmLoanPaidOff"));
  ltotInterest_ = NewLabel(QStringLiteral("ltotInterest"));
  lDrmLoanPaidOff_->setWordWrap(true);
  ltotInterest_->setWordWrap(true);
  // One tab per reduction method, in the order of the tabs array below and of the tab captions set
  // in SetCaptions.
  pgConsolidationOptions_ = new QTabWidget(page);
  pgConsolidationOptions_->setObjectName(QStringLiteral("pgConsolidationOptions"));
  pgConsolidationOptions_->setUsesScrollButtons(false);
  pgConsolidationOptions_->setElideMode(Qt::ElideRight);

  // The check box is made without a parent; the group's layout built below takes it over.
  auto newGroup = [](const char *name, QCheckBox *&box, const char *boxName) {
    auto *group = new QGroupBox;
    group->setObjectName(QLatin1String(name));
    box = new QCheckBox;
    box->setObjectName(QLatin1String(boxName));
    return group;
  };
  auto text = [](Sid id) {
    auto *l = new QLabel(LoadStr(id));
    l->setWordWrap(true);
    return l;
  };
  // Purple word-wrapped notes whose text and visibility are set by SetCaptions and MethodNotes.
  auto note = [](const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: purple"));
    l->setWordWrap(true);
    return l;
  };

  // Level payment.
  gbxLevel_ = newGroup("gbxLevelPmtMthd", chkLevel_, "chkLevelPmtMthd");
  {
    auto *l = new QVBoxLayout(gbxLevel_);
    auto *head = new QHBoxLayout;
    head->addWidget(chkLevel_);
    head->addWidget(text(Sid::SDebtLevelText1), 1);
    l->addLayout(head);
    l->addWidget(text(Sid::SDebtLevelText2));
    l->addWidget(text(Sid::SDebtLevelText3));
    lLevelOptionNote_ = note("lLevelOptionNote");
    lLevelOptionSum_ = note("lLevelOptionSum");
    l->addWidget(lLevelOptionNote_);
    l->addWidget(lLevelOptionSum_);
    l->addStretch(1);
  }
  // These notes go under their group on the tab, not inside it, so disabling the group leaves them
  // enabled.
  lLevelNote_ = note("lLevelNote");
  lUncheckOtherMthd_ = note("lUncheckOtherMthd");
  // Consolidation.
  gbxConsolidation_ = newGroup("gbxConsolidationMthd", chkConsolidation_, "chkConsolidationMthd");
  edConsolidationRate_ = NewEdit(gbxConsolidation_, QStringLiteral("edConsolidationRate"), TEditKind::Rate, 3);
  rbFullBalance_ = new QRadioButton(gbxConsolidation_);
  rbFullBalance_->setObjectName(QStringLiteral("rbFullBalance"));
  rbHigherIntRate_ = new QRadioButton(gbxConsolidation_);
  rbHigherIntRate_->setObjectName(QStringLiteral("rbHigherIntRate"));
  rbThisAmt_ = new QRadioButton(gbxConsolidation_);
  rbThisAmt_->setObjectName(QStringLiteral("rbThisAmt"));
  edConsolidationAmt_ = NewEdit(gbxConsolidation_, QStringLiteral("edConsolidationAmt"), TEditKind::Money);
  edConsolidationPmt_ = NewEdit(gbxConsolidation_, QStringLiteral("edConsolidationPmt"), TEditKind::Money);
  edConsolidationPeriods_ = NewEdit(gbxConsolidation_, QStringLiteral("edConsolidationPeriods"), TEditKind::Count, 3);
  {
    auto *l = new QGridLayout(gbxConsolidation_);
    l->addWidget(chkConsolidation_, 0, 0);
    l->addWidget(text(Sid::SDebtConsRateText), 0, 1, 1, 2);
    l->addWidget(edConsolidationRate_, 0, 3);
    l->addWidget(text(Sid::SDebtConsSelect), 1, 1, 1, 3);
    l->addWidget(rbFullBalance_, 2, 1, 1, 3);
    l->addWidget(rbHigherIntRate_, 3, 1, 1, 3);
    l->addWidget(rbThisAmt_, 4, 1, 1, 2);
    l->addWidget(edConsolidationAmt_, 4, 3);
    l->addWidget(text(Sid::SDebtConsKnown), 5, 1, 1, 3);
    l->addWidget(new QLabel(LoadStr(Sid::SDebtConsPayment)), 6, 1);
    l->addWidget(edConsolidationPmt_, 6, 2);
    l->addWidget(new QLabel(LoadStr(Sid::SDebtConsPeriods)), 7, 1);
    l->addWidget(edConsolidationPeriods_, 7, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(8, 1);
  }
  lConsolidationNote_ = note("lConsolidationNote");
  Label17_ = note("Label17");
  // Extra payments.
  gbxExtra_ = newGroup("gbxExtraPmtMthd", chkExtra_, "chkExtraPmtMthd");
  chkPayEachMonth_ = new QCheckBox(gbxExtra_);
  chkPayEachMonth_->setObjectName(QStringLiteral("chkPayEachMonth"));
  chkPayExtrathisMonth_ = new QCheckBox(gbxExtra_);
  chkPayExtrathisMonth_->setObjectName(QStringLiteral("chkPayExtrathisMonth"));
  edPayExtraEachMonth_ = NewEdit(gbxExtra_, QStringLiteral("edPayExtraEachMonth"), TEditKind::Money);
  lOr_ = new QLabel(gbxExtra_);
  {
    auto *l = new QGridLayout(gbxExtra_);
    l->addWidget(chkExtra_, 0, 0);
    l->addWidget(text(Sid::SDebtExtraText1), 0, 1, 1, 8);
    l->addWidget(chkPayEachMonth_, 1, 1, 1, 4);
    l->addWidget(edPayExtraEachMonth_, 1, 5, 1, 2);
    l->addWidget(lOr_, 2, 1);
    l->addWidget(chkPayExtrathisMonth_, 3, 1, 1, 8);
    for (int m = 0; m < 12; ++m) {
      // Each month gets an edit named "ed" plus the month name and a label named "l" plus the
      // name, showing the name.
      const QString name = QLatin1String(TcalcDebtAdviserTransferClass::MonthNames[static_cast<size_t>(m)]);
      monthEdits_[static_cast<size_t>(m)] = NewEdit(gbxExtra_, QStringLiteral("ed") + name, TEditKind::Money, 7);
      monthLabels_[static_cast<size_t>(m)] = NewLabel(QStringLiteral("l") + name, monthEdits_[static_cast<size_t>(m)]);
      monthLabels_[static_cast<size_t>(m)]->setText(name);
      // Three rows of four label and edit pairs; month index 5 goes to row 5 with its label in
      // column 3 and its edit in column 4.
      const int row = 4 + m / 4, col = 1 + (m % 4) * 2;
      l->addWidget(monthLabels_[static_cast<size_t>(m)], row, col);
      l->addWidget(monthEdits_[static_cast<size_t>(m)], row, col + 1);
    }
    l->setRowStretch(7, 1);
  }
  // Goal.
  gbxGoal_ = newGroup("gbxMeetAGoal", chkGoal_, "chkMeetAGoalMthd");
  edGoalDate_ = new QLineEdit(gbxGoal_);
  edGoalDate_->setObjectName(QStringLiteral("edGoalDate"));
  // The mask takes two digits, a slash and four digits.
  edGoalDate_->setInputMask(QStringLiteral("99/9999"));
  {
    auto *l = new QGridLayout(gbxGoal_);
    l->addWidget(chkGoal_, 0, 0);
    l->addWidget(text(Sid::SDebtGoalText1), 0, 1);
    l->addWidget(edGoalDate_, 0, 2);
    l->addWidget(text(Sid::SDebtGoalText2), 1, 1, 1, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(2, 1);
  }
  lGoalNote_ = note("lGoalNote");
  Label15_ = note("Label15");
  // Reinvestment.
  gbxReinvest_ = newGroup("gbxReinvestMthd", chkReinvest_, "chkReinvestMthd");
  edReinvest_ = NewEdit(gbxReinvest_, QStringLiteral("edReinvest"), TEditKind::Rate, 3);
  {
    auto *l = new QGridLayout(gbxReinvest_);
    l->addWidget(chkReinvest_, 0, 0);
    l->addWidget(new QLabel(LoadStr(Sid::SDebtRptReturnRate)), 0, 1);
    l->addWidget(edReinvest_, 0, 2);
    l->addWidget(text(Sid::SDebtReinvestText), 1, 1, 1, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(2, 1);
  }

  // Each tab holds its group with up to two notes below it; the extra-payment and reinvestment
  // tabs have none.
  const std::tuple<QGroupBox *, QLabel *, QLabel *> tabs[] = {{gbxLevel_, lLevelNote_, lUncheckOtherMthd_},
                                                               {gbxConsolidation_, lConsolidationNote_, Label17_},
                                                               {gbxExtra_, nullptr, nullptr},
                                                               {gbxGoal_, lGoalNote_, Label15_},
                                                               {gbxReinvest_, nullptr, nullptr}};
  for (const auto &[group, firstNote, secondNote] : tabs) {
    auto *tab = new QWidget;
    auto *l = new QVBoxLayout(tab);
    l->addWidget(group, 1);
    for (QLabel *noteLabel : {firstNote, secondNote})
      if (noteLabel)
        l->addWidget(noteLabel);
    pgConsolidationOptions_->addTab(tab, QString());
  }
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(lDrmLoanPaidOff_);
  layout->addWidget(ltotInterest_);
  layout->addWidget(pgConsolidationOptions_, 1);

  // toggled fires for changes made by code too, so these handlers also run while ShowInputs
  // restores a plan, except while showing_ is set.
  for (QCheckBox *box : {chkLevel_, chkConsolidation_, chkExtra_, chkGoal_, chkReinvest_})
    connect(box, &QCheckBox::toggled, this, [this, box] {
      if (!showing_)
        guarded(this, [this, box] { MethodClicked(box); });
    });
  // A change between options toggles two buttons, so ConsolidationOptionClick runs once for each.
  for (QRadioButton *rb : {rbFullBalance_, rbHigherIntRate_, rbThisAmt_})
    connect(rb, &QRadioButton::toggled, this, [this] { ConsolidationOptionClick(); });
  connect(chkPayEachMonth_, &QCheckBox::toggled, this, [this] { ExtraPaymentControls(chkPayEachMonth_); });
  connect(chkPayExtrathisMonth_, &QCheckBox::toggled, this, [this] { ExtraPaymentControls(chkPayExtrathisMonth_); });
  // Switching method tabs refreshes the extra-payment controls.
  connect(pgConsolidationOptions_, &QTabWidget::currentChanged, this, [this] { ExtraPaymentControls(chkExtra_); });
  return page;
}

QWidget *TadvDebtAdviser::BuildAnalysisPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("tbcAnalysis"));
  // Kept so AnalysisField can find the page's read-only fields by object name.
  analysis_ = page;
  auto field = [page](const char *name) {
    auto *e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  // Builds a titled group with one label and field row per pair; the label column takes the spare
  // width.
  auto group = [](Sid caption, std::initializer_list<std::pair<Sid, QWidget *>> rows) {
    auto *g = new QGroupBox(Padded(caption));
    auto *l = new QGridLayout(g);
    l->setVerticalSpacing(1);
    l->setContentsMargins(6, 2, 6, 2);
    int r = 0;
    for (const auto &[label, w] : rows) {
      l->addWidget(new QLabel(LoadStr(label)), r, 0);
      l->addWidget(w, r++, 1);
    }
    l->setColumnStretch(0, 1);
    return g;
  };
  auto *summary = group(Sid::SDebtAnGroupSummary, {{Sid::SDebtAnNoOfDebts, field("edNoOfLoans")},
                                                   {Sid::SDebtAnStartMonth, field("edtStartMonth")},
                                                   {Sid::SDebtAnPlan, field("edtPlan")},
                                                   {Sid::SDebtAnBalance, field("edAllDebtsBalance")},
                                                   {Sid::SDebtAnCurrentPmt, field("edAllDebtsCurrentPmt")},
                                                   {Sid::SDebtAnMinPmt, field("edAllDebtsMinPmt")},
                                                   {Sid::SDebtAnGain, field("edReinvestmentAmount")}});
  auto *normal = group(Sid::SDebtAnGroupNormal, {{Sid::SDebtAnFreeDate, field("edtNPDate")},
                                                 {Sid::SDebtAnMonths, field("edNPMonthsRequired")},
                                                 {Sid::SDebtAnYears, field("edNPYr")},
                                                 {Sid::SDebtAnMonthsPart, field("edNPMonths")}});
  auto *accelerated = group(Sid::SDebtAnGroupAccelerated, {{Sid::SDebtAnFreeDate, field("edtAPDate")},
                                                           {Sid::SDebtAnMonths, field("edAPMonthsRequired")},
                                                           {Sid::SDebtAnYears, field("edAPYR")},
                                                           {Sid::SDebtAnMonthsPart, field("edAPMonths")}});
  // Each view holds one chart; ShowChart replaces its series and axes on every analysis.
  auto newChart = [page](const char *name, Sid title) {
    auto *chart = new QChart;
    chart->setTitle(LoadStr(title));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto *view = new QChartView(chart, page);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(180);
    return view;
  };
  chtTerm_ = newChart("chtTerm", Sid::SDebtAnTerm);
  chtInterest_ = newChart("chtInterest", Sid::SDebtAnInterest);
  // The summary spans two rows on the left beside the normal and accelerated groups, and the two
  // charts share the bottom row, which takes the spare height.
  auto *layout = new QGridLayout(page);
  layout->addWidget(summary, 0, 0, 2, 1);
  layout->addWidget(normal, 0, 1);
  layout->addWidget(accelerated, 1, 1);
  layout->addWidget(chtTerm_, 2, 0);
  layout->addWidget(chtInterest_, 2, 1);
  layout->setRowStretch(2, 1);
  layout->setVerticalSpacing(4);
  return page;
}

QWidget *TadvDebtAdviser::BuildOptionsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgOptions"));
  auto *whenOpens = new QGroupBox(Padded(Sid::SGroupWhenOpens));
  rbLastCalc_ = new QRadioButton(LoadStr(Sid::SOptionLastEntered));
  rbLastCalc_->setObjectName(QStringLiteral("rbLastCalc"));
  rbDefaults_ = new QRadioButton(LoadStr(Sid::SOptionDefaults));
  rbDefaults_->setObjectName(QStringLiteral("rbDefaults"));
  auto *whenLayout = new QVBoxLayout(whenOpens);
  whenLayout->addWidget(rbLastCalc_);
  whenLayout->addWidget(rbDefaults_);
  whenLayout->addStretch(1);
  gbxDefaultsAre_ = new QGroupBox(Padded(Sid::SGroupDefaultsAre));
  rbLocal_ = new QRadioButton(LoadStr(Sid::SOptionLocal));
  rbLocal_->setObjectName(QStringLiteral("rbLocal"));
  rbGlobal_ = new QRadioButton(LoadStr(Sid::SOptionGlobal));
  rbGlobal_->setObjectName(QStringLiteral("rbGlobal"));
  rbPublisher_ = new QRadioButton(LoadStr(Sid::SOptionPublishers));
  rbPublisher_->setObjectName(QStringLiteral("rbPublisher"));
  auto *areLayout = new QVBoxLayout(gbxDefaultsAre_);
  for (QRadioButton *rb : {rbLocal_, rbGlobal_, rbPublisher_})
    areLayout->addWidget(rb);
  gbxLocalDefaults_ = new QGroupBox(Padded(Sid::SGroupLocalDefaults));
  // The local defaults group stays disabled; UpdateOptionControls keeps it so.
  gbxLocalDefaults_->setEnabled(false);
  auto *layout = new QVBoxLayout(page);
  auto *top = new QHBoxLayout;
  top->addWidget(whenOpens);
  top->addWidget(gbxDefaultsAre_);
  layout->addLayout(top);
  layout->addWidget(gbxLocalDefaults_, 1);
  // Each option click refreshes which choices are enabled; the choices are saved by ReadOptions on
  // leaving the page or closing on it.
  for (QRadioButton *rb : {rbLastCalc_, rbDefaults_, rbLocal_, rbGlobal_, rbPublisher_})
    connect(rb, &QRadioButton::clicked, this, [this] { UpdateOptionControls(); });
  return page;
}

void TadvDebtAdviser::BuildMenus() {
  QMenu *file = menuBar()->addMenu(LoadStr(Sid::SMenuFile));
  file->setObjectName(QStringLiteral("mnuFile"));
  files_->AddFileActions(file);
  // Save asks for the borrower's details first (they are kept with the plan).
  disconnect(files_->mnuSave(), &QAction::triggered, nullptr, nullptr);
  connect(files_->mnuSave(), &QAction::triggered, this, [this] { guarded(this, [this] { SaveData(); }); });
  files_->AddRecentItems(file);
  file->addSeparator();
  QAction *exit = file->addAction(LoadStr(Sid::SDebtMenuExit));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu *prefs = menuBar()->addMenu(LoadStr(Sid::SMenuPreferences));
  prefs->addAction(ResetToDefaultSizeAction());
  mnuMinPmtToCurPmt_ = prefs->addAction(LoadStr(Sid::SDebtMenuMinPmt));
  mnuMinPmtToCurPmt_->setObjectName(QStringLiteral("mnuMinPmtdefaultstoCurrtPmt"));
  mnuMinPmtToCurPmt_->setCheckable(true);
  // Toggles the preference that copies current payment into minimum payment; without AppInfo the
  // menu check changes but nothing is stored.
  connect(mnuMinPmtToCurPmt_, &QAction::triggered, this, [this](bool on) {
    if (AppInfo)
      guarded(this, [on] { AppInfo->SetMinPmtToCurPmt(on); });
  });
  QAction *settings = prefs->addAction(LoadStr(Sid::SDebtMenuSettings));
  settings->setObjectName(QStringLiteral("mnuSettings"));
  connect(settings, &QAction::triggered, this, [this] { guarded(this, [this] { OpenSettings(); }); });

  BuildReportsMenu();

  QMenu *navigate = menuBar()->addMenu(LoadStr(Sid::SDebtMenuNavigate));
  navigate->setObjectName(QStringLiteral("mnuNavigate"));
  // Each item goes through GoToPage, so the current page is left properly even when the target is
  // the page in view.
  const std::pair<Sid, int> goTo[] = {{Sid::SDebtNavDebts, kPageDebts},
                                      {Sid::SDebtNavPayback, kPagePayback},
                                      {Sid::SDebtNavMethods, kPageMethods},
                                      {Sid::SDebtNavResults, kPageResults},
                                      {Sid::SDebtNavAnalysis, kPageAnalysis},
                                      {Sid::SDebtNavOptions, kPageOptions}};
  for (const auto &[text, page] : goTo) {
    QAction *a = navigate->addAction(LoadStr(text));
    connect(a, &QAction::triggered, this, [this, p = page] { guarded(this, [this, p] { GoToPage(p); }); });
  }
  navigate->addSeparator();
  QAction *prior = navigate->addAction(LoadStr(Sid::SDebtButtonPrior));
  connect(prior, &QAction::triggered, this, [this] { guarded(this, [this] { btnPriorClick(); }); });
  QAction *next = navigate->addAction(LoadStr(Sid::SDebtButtonNext));
  connect(next, &QAction::triggered, this, [this] { guarded(this, [this] { btnNextClick(); }); });

  // The Help menu title is the Help button's text without its & mnemonic marker.
  QMenu *help = menuBar()->addMenu(LoadStr(Sid::SButtonHelp).remove(QLatin1Char('&')));
  QAction *helpItem = help->addAction(LoadStr(Sid::SButtonHelp));
  helpItem->setObjectName(QStringLiteral("mnuHelp"));
  connect(helpItem, &QAction::triggered, this, [] { platform::ShowHelpContext(kHelpContext); });
}

// ----------------------------------------------------------- window roles

void TadvDebtAdviser::CaptionChanged(const QString &caption) { buffer_->SetTitle(caption); }

int TadvDebtAdviser::ActivePage() const { return pgcDebts_->currentIndex(); }

// Finds the field by object name among the analysis page's children.
QLineEdit *TadvDebtAdviser::AnalysisField(const char *name) const {
  return analysis_->findChild<QLineEdit *>(QLatin1String(name));
}

void TadvDebtAdviser::SetCaptions() {
  // Loads the caption texts from the buffer into inputs_ before any label reads them.
  buffer_->GetCaptions(inputs_);
  for (size_t i = 0; i < 6; ++i)
    entryLabels_[i]->setText(inputs_.Captions[i]);
  entryLabels_[6]->setText(LoadStr(Sid::SDebtPromptCmpPeriod));
  entryLabels_[7]->setText(LoadStr(Sid::SDebtPromptDueDay));
  {
    // The compounding list is refilled with signals blocked and the stored index chosen again;
    // every item shows without scrolling.
    const QSignalBlocker block(cbxCmpPYR_);
    cbxCmpPYR_->clear();
    cbxCmpPYR_->addItems(inputs_.CmpPYR.Items);
    cbxCmpPYR_->setCurrentIndex(inputs_.CmpPYR.Index);
    cbxCmpPYR_->setMaxVisibleItems(cbxCmpPYR_->count());
  }
  lPaybackDebt_->setText(LoadStr(Sid::SDebtPromptDebtDes));
  lResultDebt_->setText(LoadStr(Sid::SDebtPromptDebtDes));
  rgPmtMthd_->setTitle(Padded(Sid::SDebtPaymentOptions));
  rbCurrentPmt_->setText(LoadStr(Sid::SDebtOptionCurrentPmt));
  rbMinimumPmt_->setText(LoadStr(Sid::SDebtOptionMinimumPmt));
  const std::pair<QPushButton *, Sid> buttons[] = {
      {btnPrint_, Sid::SButtonPrint},       {btnCopy_, Sid::SDebtButtonCopy},    {btnReset_, Sid::SButtonReset},
      {btnNew_, Sid::SDebtButtonNewPlan},   {btnUndo_, Sid::SButtonUndo},        {btnUndoDebt_, Sid::SDebtSetCancel},
      {btnAdd_, Sid::SDebtButtonAdd},       {btnRemoveAll_, Sid::SDebtButtonClearAll},
      {btnDelete_, Sid::SDebtButtonDelete}, {btnSave_, Sid::SDebtButtonSave},    {btnPrior_, Sid::SDebtButtonPrior},
      {btnNext_, Sid::SDebtButtonNext},     {btnHelp_, Sid::SButtonHelp},        {btnClose_, Sid::SButtonClose}};
  for (const auto &[button, text] : buttons)
    button->setText(LoadStr(text));
  const Sid tabs[] = {Sid::SDebtTabDebts,   Sid::SDebtTabPayback,  Sid::SDebtTabMethods,
                      Sid::SDebtTabResults, Sid::SDebtTabAnalysis, Sid::SPageOptions};
  for (int i = 0; i < 6; ++i)
    pgcDebts_->setTabText(i, LoadStr(tabs[i]));
  const Sid methodTabs[] = {Sid::SDebtTabLevel, Sid::SDebtTabConsolidation, Sid::SDebtTabExtra, Sid::SDebtTabGoal,
                            Sid::SDebtTabReinvest};
  for (int i = 0; i < 5; ++i)
    pgConsolidationOptions_->setTabText(i, LoadStr(methodTabs[i]));
  // Options B and C get a leading space; option A gets its text, with the total balance, in
  // ShowInputs.
  rbHigherIntRate_->setText(QLatin1Char(' ') + LoadStr(Sid::SDebtConsOptionB));
  rbThisAmt_->setText(QLatin1Char(' ') + LoadStr(Sid::SDebtConsOptionC));
  chkPayEachMonth_->setText(LoadStr(Sid::SDebtExtraEachMonth));
  chkPayExtrathisMonth_->setText(LoadStr(Sid::SDebtExtraTheseMonths));
  lOr_->setText(LoadStr(Sid::SDebtOr));
  lLevelNote_->setText(LoadStr(Sid::SDebtNoteLevel));
  lConsolidationNote_->setText(LoadStr(Sid::SDebtNoteConsolidation));
  lGoalNote_->setText(LoadStr(Sid::SDebtNoteGoal));
  lUncheckOtherMthd_->setText(LoadStr(Sid::SDebtNoteUncheckCons));
  Label17_->setText(LoadStr(Sid::SDebtNoteUncheckLevel));
  Label15_->setText(LoadStr(Sid::SDebtNoteUncheckLevel));
  SetPaymentOptionNotes();
  const Sid headings[] = {Sid::SDebtColDescription, Sid::SDebtColBalance, Sid::SDebtColMinPmt,
                          Sid::SDebtColCurrentPmt,  Sid::SDebtColRate,    Sid::SDebtColPriority};
  // Headings go into row 0 of each grid's model.
  for (int c = 0; c < 6; ++c)
    sgDebts_->Model().SetCells(c, 0, LoadStr(headings[c]));
  const Sid scheduleHeadings[] = {Sid::SDebtTblDebts,     Sid::SDebtTblNo,       Sid::SDebtTblMonth,
                                  Sid::SDebtTblPayment,   Sid::SDebtTblPrincipal, Sid::SDebtTblInterest,
                                  Sid::SDebtTblBalance};
  for (platform::TGrid *grid : {sgCurrPayback_, sgResults_})
    for (int c = 0; c < 7; ++c)
      grid->Model().SetCells(c, 0, LoadStr(scheduleHeadings[c]));
  for (platform::TGrid *grid : {sgDebts_, sgCurrPayback_, sgResults_})
    SizeColumns(grid); // the headings' own widths count
  // Payback labels stay empty until a schedule is built; result labels take their texts from
  // inputs_.
  for (QLabel *l : paybackLabels_)
    l->clear();
  for (size_t i = 0; i < 5; ++i)
    resultLabels_[i]->setText(inputs_.ResultTexts[i]);

  BuildPrintMenu();
}

// Resets the options, reads them from the settings section and shows them; Global wins over
// Publishers, and Local is checked when neither is set.
void TadvDebtAdviser::ShowOptions() {
  buffer_->InitOptions();
  buffer_->LoadOptions(kSection);
  buffer_->GetOptions(options_);
  Check(options_.LastEnteredCalculation ? rbLastCalc_ : rbDefaults_, {rbLastCalc_, rbDefaults_});
  Check(options_.Global ? rbGlobal_ : options_.Publishers ? rbPublisher_ : rbLocal_,
        {rbLocal_, rbGlobal_, rbPublisher_});
  UpdateOptionControls();
}

// Copies the radio states into options_, passes them to the buffer and saves them in the settings
// section.
void TadvDebtAdviser::ReadOptions() {
  options_.LastEnteredCalculation = rbLastCalc_->isChecked();
  options_.Defaults = rbDefaults_->isChecked();
  options_.Local = rbLocal_->isChecked();
  options_.Global = rbGlobal_->isChecked();
  options_.Publishers = rbPublisher_->isChecked();
  buffer_->SetOptions(options_);
  buffer_->SaveOptions(kSection);
}

void TadvDebtAdviser::UpdateOptionControls() {
  // Only the publisher choice can be clicked, and only while Defaults is chosen; Local and Global
  // stay disabled.
  const bool defaults = rbDefaults_->isChecked();
  gbxDefaultsAre_->setEnabled(defaults);
  rbLocal_->setEnabled(false);
  rbGlobal_->setEnabled(false);
  rbPublisher_->setEnabled(defaults);
  gbxLocalDefaults_->setEnabled(false);
}

void TadvDebtAdviser::ReadInputs() {
  // Starts from the current inputs_ so the fields no control sets, such as the captions and texts,
  // survive; the whole record is replaced at the end.
  TcalcDebtAdviserTransferClass r = inputs_;
  r.Description = edNameOfDebt_->text();
  r.CurrentPmt = static_cast<double>(edCurrentPayment_->NumericValue());
  r.Balance = static_cast<double>(edDebtBalance_->NumericValue());
  r.MinimumPmt = static_cast<double>(edMinimumPayment_->NumericValue());
  r.MinimumPmtPrcnt = static_cast<double>(edMinimumPaymentPercent_->NumericValue());
  // Rates and percentages are kept as typed, so 18.5 percent is 18.5; SaveDebt divides them by 100
  // when it writes a debt.
  r.InterestRate = static_cast<float>(edInterestRate_->NumericValue());
  r.PmtDueDay = static_cast<int32_t>(std::trunc(static_cast<double>(edPmtDueDay_->NumericValue())));
  r.ChkMinPmt = chkMinimumPayment_->isChecked();
  r.CmpPYR.Index = cbxCmpPYR_->currentIndex();
  r.CmpPYR.Text = cbxCmpPYR_->currentText();
  r.ConsolidationAmt = static_cast<double>(edConsolidationAmt_->NumericValue());
  r.ConsolidationPmt = static_cast<double>(edConsolidationPmt_->NumericValue());
  r.edConsolidationRateValue = static_cast<double>(edConsolidationRate_->NumericValue());
  r.edConsolidationPeriodsValue =
      static_cast<int32_t>(std::trunc(static_cast<double>(edConsolidationPeriods_->NumericValue())));
  r.chkLevelValue = chkLevel_->isChecked();
  r.chkConsolidationValue = chkConsolidation_->isChecked();
  r.chkExtraPmtValue = chkExtra_->isChecked();
  r.chkGoalperiodValue = chkGoal_->isChecked();
  r.chkReinvestValue = chkReinvest_->isChecked();
  r.edGoalDateValue = edGoalDate_->text();
  r.chkPayEachMonthValue = chkPayEachMonth_->isChecked();
  r.chkPayExtrathisMonthValue = chkPayExtrathisMonth_->isChecked();
  r.edPayEachMonthValue = static_cast<double>(edPayExtraEachMonth_->NumericValue());
  r.Reinvest = static_cast<float>(edReinvest_->NumericValue());
  // 1 means minimum payments, 0 current payments.
  r.PmtMthd = rbMinimumPmt_->isChecked() ? 1 : 0;
  r.rbFullBalanceValue = rbFullBalance_->isChecked();
  r.rbHigherIntRateValue = rbHigherIntRate_->isChecked();
  r.rbThisAmtValue = rbThisAmt_->isChecked();
  // Monthly extra amounts are zero unless extra payments are on; then the each-month amount fills
  // all twelve months, otherwise each month takes its own edit. With extra on and 50 each month,
  // every month field becomes 50.
  for (size_t m = 0; m < 12; ++m) {
    double amount = 0;
    if (chkExtra_->isChecked()) {
      if (chkPayEachMonth_->isChecked())
        amount = r.edPayEachMonthValue;
      else if (chkPayExtrathisMonth_->isChecked())
        amount = static_cast<double>(monthEdits_[m]->NumericValue());
    }
    r.*TcalcDebtAdviserTransferClass::MonthFields[m] = amount;
  }
  inputs_ = r;
  buffer_->SetInputs(inputs_);
  // The heading row makes the index zero-based: grid row 1 is debt index 0.
  buffer_->SelectedIndex = sgDebts_->Row() - 1;
}

// Refreshes inputs_ from the buffer, then fills the controls; the entry fields show the selected
// debt if there is one, else the buffer's input values.
void TadvDebtAdviser::ShowInputs() {
  buffer_->GetInputs(inputs_);
  // showing_ keeps handlers such as the minimum-payment mirror and ExtraPaymentControls from
  // reacting to these fills.
  showing_ = true;
  const TcalcDebtAdviserTransferClass &r = inputs_;
  if (selectedDebt_) {
    const TLoanClass &d = *selectedDebt_;
    edNameOfDebt_->setText(d.Description);
    edDebtBalance_->SetNumericValue(d.Balance);
    // A debt keeps its rates as fractions, so 0.185 shows as 18.5.
    edInterestRate_->SetNumericValue(d.Rate() * 100);
    edCurrentPayment_->SetNumericValue(d.Payment());
    edMinimumPayment_->SetNumericValue(d.MinimumPmt);
    edMinimumPaymentPercent_->SetNumericValue(d.MinimumPmtPrcnt * 100);
    edPmtDueDay_->SetNumericValue(d.PmtDueDay);
    chkMinimumPayment_->setChecked(d.ChkMinPmt);
    cbxCmpPYR_->setCurrentIndex(d.CmpPYR);
  } else {
    edNameOfDebt_->setText(r.Description);
    edDebtBalance_->SetNumericValue(r.Balance);
    edInterestRate_->SetNumericValue(r.InterestRate);
    edCurrentPayment_->SetNumericValue(r.CurrentPmt);
    edMinimumPayment_->SetNumericValue(r.MinimumPmt);
    edMinimumPaymentPercent_->SetNumericValue(r.MinimumPmtPrcnt);
    edPmtDueDay_->SetNumericValue(r.PmtDueDay);
    chkMinimumPayment_->setChecked(r.ChkMinPmt);
    cbxCmpPYR_->setCurrentIndex(r.CmpPYR.Index);
  }
  edMinimumPayment_->setEnabled(chkMinimumPayment_->isChecked());
  entryLabels_[2]->setEnabled(chkMinimumPayment_->isChecked());
  edConsolidationAmt_->SetNumericValue(r.ConsolidationAmt);
  edConsolidationPmt_->SetNumericValue(r.ConsolidationPmt);
  edConsolidationRate_->SetNumericValue(r.edConsolidationRateValue);
  edConsolidationPeriods_->SetNumericValue(r.edConsolidationPeriodsValue);
  edGoalDate_->setText(r.edGoalDateValue);
  edReinvest_->SetNumericValue(r.Reinvest);
  edPayExtraEachMonth_->SetNumericValue(r.edPayEachMonthValue);
  for (size_t m = 0; m < 12; ++m)
    monthEdits_[m]->SetNumericValue(r.*TcalcDebtAdviserTransferClass::MonthFields[m]);
  (r.PmtMthd == 1 ? rbMinimumPmt_ : rbCurrentPmt_)->setChecked(true);
  Check(r.rbThisAmtValue ? rbThisAmt_ : r.rbHigherIntRateValue ? rbHigherIntRate_ : rbFullBalance_,
        {rbFullBalance_, rbHigherIntRate_, rbThisAmt_});
  chkPayEachMonth_->setChecked(r.chkPayEachMonthValue);
  // When both were stored as on, paying each month wins.
  chkPayExtrathisMonth_->setChecked(!r.chkPayEachMonthValue && r.chkPayExtrathisMonthValue);
  showing_ = false;
  // The method boxes run their click rules whenever their state changes, so
  // the pages follow a loaded plan; the final states decide the method.
  const std::pair<QCheckBox *, bool> boxes[] = {{chkLevel_, r.chkLevelValue},
                                                {chkConsolidation_, r.chkConsolidationValue && !r.chkLevelValue},
                                                {chkExtra_, r.chkExtraPmtValue},
                                                {chkGoal_, r.chkGoalperiodValue && !r.chkLevelValue},
                                                {chkReinvest_, r.chkReinvestValue}};
  // Boxes that go off first, so that no click sees a pair that excludes
  // each other.
  for (const bool pass : {false, true})
    for (const auto &[box, on] : boxes)
      if (on == pass && box->isChecked() != on)
        box->setChecked(on);
  EnableMethodControls();
  // Method codes: 0 level, 1 goal, 2 consolidation, 3 none; level comes first, then goal, then
  // consolidation, whatever the box clicks set along the way.
  buffer_->ReductionMethod = chkLevel_->isChecked()           ? 0
                             : chkGoal_->isChecked()          ? 1
                             : chkConsolidation_->isChecked() ? 2
                                                              : 3;
  buffer_->ExtraPayments = chkExtra_->isChecked();
  buffer_->ReinvestSavings = chkReinvest_->isChecked();
  // Runs with showing_ off, so the consolidation amount is cleared unless the this-amount option
  // is chosen.
  ConsolidationOptionClick();
  ExtraPaymentControls(chkExtra_);
  // The schedule pages resume on the debts stored in the buffer.
  paybackIdx_ = buffer_->CurrentPaybackIdx;
  resultIdx_ = buffer_->DebtReductionIdx;
  lTotalBalance_->setText(Format(QStringLiteral("%16.2m"), {static_cast<long double>(buffer_->TotalBalance)}));
  lTotalMinPmt_->setText(Format(QStringLiteral("%16.2m"), {static_cast<long double>(buffer_->TotalMinPmt)}));
  lTotalCurrPmt_->setText(Format(QStringLiteral("%16.2m"), {static_cast<long double>(buffer_->TotalCurrentPmt)}));
  lNoOfDebts_->setText(QString::number(buffer_->DebtCount()) + QLatin1Char(' ') + LoadStr(Sid::SDebtTblDebts));
  // Option A's text ends with the current total balance.
  rbFullBalance_->setText(QLatin1Char(' ') + LoadStr(Sid::SDebtConsOptionA) + QLatin1Char(' ') +
                          Format(QStringLiteral("%0.2m"), {static_cast<long double>(buffer_->TotalBalance)}));
}

// true disables these buttons and false enables them; the Options page disables them while it is
// shown.
void TadvDebtAdviser::EnableWizardButtons(bool disable) {
  for (QPushButton *b : {btnPrint_, btnCopy_, btnReset_, btnUndo_, btnPrior_, btnNext_})
    b->setEnabled(!disable);
}

// ------------------------------------------------------------ page flow

void TadvDebtAdviser::UpdateResultTabs() {
  // Without debts the payback, results and analysis tabs are hidden, and Next and Prior skip
  // hidden tabs.
  const bool any = buffer_->DebtCount() > 0;
  for (int page : {kPagePayback, kPageResults, kPageAnalysis})
    pgcDebts_->setTabVisible(page, any);
}

void TadvDebtAdviser::PageLeaving() {
  // The buffer first takes what the controls show, so the steps below and the next page work from
  // current values.
  ReadInputs();
  UpdateResultTabs();
  // During an entry whose last touched control is a text, money or rate field, FieldExit runs, and
  // it saves only an edit of an existing debt; the compounding list, due day and check box are
  // left out here.
  if (entryMode_ != kIdle && lastEntryControl_ &&
      (lastEntryControl_ == edNameOfDebt_ || lastEntryControl_ == edCurrentPayment_ ||
       lastEntryControl_ == edDebtBalance_ || lastEntryControl_ == edInterestRate_ ||
       lastEntryControl_ == edMinimumPayment_ || lastEntryControl_ == edMinimumPaymentPercent_))
    FieldExit(lastEntryControl_);
  QStringList names;
  // ActivePage is still the page being left.
  switch (ActivePage()) {
  case kPageOptions:
    EnableWizardButtons(false);
    // Leaving Options enables the wizard buttons again and saves the options.
    ReadOptions();
    btnNext_->setText(LoadStr(Sid::SDebtButtonNext));
    break;
  case kPageDebts:
    // When the buffer gives a name list, the payback list is refilled; with no choice yet it takes
    // the buffer's stored index or the grid row, which match because item 0 is all debts. An index
    // outside the list, such as 7 with three debts and four items, falls back to 0.
    if (buffer_->GetDebtNames(names)) {
      if (paybackIdx_ == -1)
        paybackIdx_ = buffer_->CurrentPaybackIdx != -1 ? buffer_->CurrentPaybackIdx : sgDebts_->Row();
      cbxDebtDes_->clear();
      cbxDebtDes_->addItems(names);
      if (paybackIdx_ < 0 || paybackIdx_ >= names.size())
        paybackIdx_ = 0;
      cbxDebtDes_->setCurrentIndex(paybackIdx_);
    }
    break;
  case kPageMethods:
    if (buffer_->GetDebtNames(names)) {
      cbxDebtDesResult_->clear();
      cbxDebtDesResult_->addItems(names);
      // With no choice yet the results list takes the buffer's stored index, or 0 if that is unset
      // or past the list.
      if (resultIdx_ == -1) {
        if (buffer_->DebtReductionIdx == -1 || buffer_->DebtReductionIdx >= names.size())
          resultIdx_ = 0;
        else
          resultIdx_ = buffer_->DebtReductionIdx;
      }
      // Never an index past the names.
      if (resultIdx_ >= names.size())
        resultIdx_ = 0;
      cbxDebtDesResult_->setCurrentIndex(resultIdx_);
    }
    break;
  default:
    break;
  }
}

void TadvDebtAdviser::PageEntered() {
  // An open entry is saved first; ValidateDebt can throw there, which ends this method before the
  // page is set up.
  if (btnSave_->isEnabled())
    SaveDebt();
  showPayback_ = false;
  const int page = ActivePage();
  const bool any = buffer_->DebtCount() > 0;
  // Prior is off on the debts page, Next on the analysis page and on the debts page without debts;
  // New, Reset and Undo work only on the debts page with no entry open.
  btnPrior_->setEnabled(page != kPageDebts);
  btnNext_->setEnabled(page != kPageAnalysis && (page != kPageDebts || any));
  for (QPushButton *b : {btnNew_, btnReset_, btnUndo_})
    b->setEnabled(page == kPageDebts && !btnSave_->isEnabled());
  // Print needs debts and a schedule or analysis page; Copy works on the two schedule pages.
  btnPrint_->setEnabled(any && (page == kPagePayback || page == kPageResults || page == kPageAnalysis));
  btnCopy_->setEnabled(page == kPagePayback || page == kPageResults);
  btnNext_->setText(LoadStr(Sid::SDebtButtonNext));
  ReadInputs();
  switch (page) {
  case kPageDebts:
    SortDebtGrid();
    edNameOfDebt_->setFocus();
    break;
  case kPagePayback:
    if (any) {
      showPayback_ = true;
      // SaveDebt or a delete may have emptied the list while the user stayed on the debts page; it
      // is refilled here, and its first item chosen if none is.
      if (cbxDebtDes_->count() == 0) {
        QStringList names;
        buffer_->GetDebtNames(names);
        cbxDebtDes_->addItems(names);
      }
      if (cbxDebtDes_->currentIndex() < 0)
        cbxDebtDes_->setCurrentIndex(0);
      paybackIdx_ = cbxDebtDes_->currentIndex();
      paybackLabels_[0]->setVisible(paybackIdx_ != 0);
      ShowCurrentPayback();
      cbxDebtDes_->setFocus();
    }
    break;
  case kPageMethods:
    // The sentences use the figures of the most recent Calculate.
    SetMethodSentences();
    break;
  case kPageResults:
    if (cbxDebtDesResult_->count() == 0) {
      QStringList names;
      if (buffer_->GetDebtNames(names)) {
        cbxDebtDesResult_->addItems(names);
        // With no choice yet the grid row is used, limited to the last item; with two debts, three
        // items, row 5 becomes 2.
        if (resultIdx_ == -1)
          resultIdx_ = std::min<int>(sgDebts_->Row(), static_cast<int>(names.size()) - 1);
        cbxDebtDesResult_->setCurrentIndex(std::max(resultIdx_, 0));
      }
    }
    if (any) {
      if (cbxDebtDesResult_->currentIndex() < 0)
        cbxDebtDesResult_->setCurrentIndex(0);
      resultIdx_ = cbxDebtDesResult_->currentIndex();
      resultLabels_[0]->setVisible(resultIdx_ != 0);
      ShowResults();
      cbxDebtDesResult_->setFocus();
    }
    break;
  case kPageAnalysis:
    ShowAnalysis();
    break;
  // The wizard buttons stay disabled until the Options page is left.
  case kPageOptions:
    EnableWizardButtons(true);
    break;
  default:
    break;
  }
}

void TadvDebtAdviser::GoToPage(int page) {
  PageLeaving();
  // setCurrentIndex on the page already shown emits no currentChanged, so that case calls
  // PageEntered itself.
  if (page == ActivePage())
    PageEntered();
  else
    pgcDebts_->setCurrentIndex(page); // enters it
}

void TadvDebtAdviser::btnNextClick() {
  showPayback_ = false;
  const int from = ActivePage();
  PageLeaving();
  // Leaving the debts page marks the payback schedule as the one about to show.
  if (from == kPageDebts)
    showPayback_ = true;
  // Steps forward through the tabs, wrapping after the last and skipping hidden ones; from the
  // options page the next visible tab is the debts page.
  for (int step = 1; step <= 6; ++step) {
    const int page = (from + step) % 6;
    if (pgcDebts_->isTabVisible(page)) {
      pgcDebts_->setCurrentIndex(page);
      return;
    }
  }
}

void TadvDebtAdviser::btnPriorClick() {
  showPayback_ = false;
  const int from = ActivePage();
  PageLeaving();
  for (int step = 1; step <= 6; ++step) {
    // Adding 6 keeps the index non-negative; from the debts page, step 1 gives tab 5, the options
    // page.
    const int page = (from + 6 - step) % 6;
    if (pgcDebts_->isTabVisible(page)) {
      pgcDebts_->setCurrentIndex(page);
      return;
    }
  }
}

// ------------------------------------------------------------ debts page

void TadvDebtAdviser::FillDebtGrid() {
  // showing_ keeps the RowChanged handler from taking SetRow below as a user's pick.
  showing_ = true;
  platform::TGridModel &m = sgDebts_->Model();
  const int n = buffer_->DebtCount();
  // Old rows are blanked before the row count changes.
  for (int row = 1; row < m.RowCount(); ++row)
    for (int c = 0; c < 6; ++c)
      m.SetCells(c, row, QString());
  m.SetRowCount(n + 1);
  for (int i = 1; i <= n; ++i) {
    const TLoanClass &d = *buffer_->GetDebt(i);
    // Cells hold plain two-decimal numbers that the DisplayText hook formats; the rate is stored
    // as a percentage, so 0.0725 becomes "7.25".
    m.SetCells(0, i, d.Description);
    m.SetCells(1, i, FormatFloat(QStringLiteral("0.00"), d.Balance));
    m.SetCells(2, i, FormatFloat(QStringLiteral("0.00"), d.MinimumPmt));
    m.SetCells(3, i, FormatFloat(QStringLiteral("0.00"), d.Payment()));
    m.SetCells(4, i, FormatFloat(QStringLiteral("0.00"), d.Rate() * 100));
    m.SetCells(5, i, Format(QStringLiteral("%2d"), {static_cast<int>(d.Priority)}));
  }
  // The selected debt stays selected at its new row after a sort; without one the first debt is
  // chosen when there is any.
  const int row = selectedDebt_ ? buffer_->IndexOfDebt(selectedDebt_) + 1 : (n > 0 ? 1 : 0);
  if (row > 0)
    sgDebts_->SetRow(row);
  currentRow_ = row;
  selectedDebt_ = buffer_->GetDebt(row);
  showing_ = false;
  ShowInputs();
  // Next stays off while an entry is open.
  if (ActivePage() == kPageDebts)
    btnNext_->setEnabled(n > 0 && !btnSave_->isEnabled());
  BandGrids();
}

void TadvDebtAdviser::SortDebtGrid() {
  // Blocking the header's signals keeps setSortIndicator from reaching the Sort hook, which would
  // sort and refill a second time.
  const QSignalBlocker block(sgDebts_->horizontalHeader());
  sgDebts_->horizontalHeader()->setSortIndicator(buffer_->SortColumn,
                                                 buffer_->SortOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
  buffer_->SortDebts(buffer_->SortColumn);
  FillDebtGrid();
}

void TadvDebtAdviser::RenumberPriorities() {
  // The buffer renumbers the priorities, then the grid is resorted and refilled with them.
  buffer_->ApplyPriority();
  SortDebtGrid();
}

void TadvDebtAdviser::ClearDebtFields() {
  // showing_ keeps the minimum-payment mirror from copying the cleared current payment; the due
  // day keeps its value.
  showing_ = true;
  edNameOfDebt_->clear();
  for (TqdNumEdit *e :
       {edDebtBalance_, edInterestRate_, edCurrentPayment_, edMinimumPayment_, edMinimumPaymentPercent_})
    e->SetNumericValue(0);
  cbxCmpPYR_->setCurrentIndex(6);
  // The minimum-payment box starts on unless the preference copies current payment to minimum
  // payment.
  chkMinimumPayment_->setChecked(!(AppInfo && AppInfo->MinPmtToCurPmt()));
  edMinimumPayment_->setEnabled(chkMinimumPayment_->isChecked());
  showing_ = false;
}

void TadvDebtAdviser::UpdateDebtButtons() {
  // s is true while an entry is open: then only Save and Cancel work and the description can be
  // typed; Delete, Remove All and Next also need at least one debt.
  const bool s = btnSave_->isEnabled();
  const bool d = buffer_->DebtCount() > 0;
  for (QPushButton *b : {btnAdd_, btnNew_, btnUndo_, btnReset_})
    b->setEnabled(!s);
  btnUndoDebt_->setEnabled(s);
  for (QPushButton *b : {btnDelete_, btnRemoveAll_, btnNext_})
    b->setEnabled(d && !s);
  edNameOfDebt_->setReadOnly(!s);
}

void TadvDebtAdviser::StartEditing() {
  entryMode_ = kEditing;
  btnSave_->setEnabled(true);
  UpdateDebtButtons();
}

void TadvDebtAdviser::btnAddClick() {
  // Save is enabled before UpdateDebtButtons so the description opens for typing; the mode is set
  // after the fields are cleared.
  btnSave_->setEnabled(true);
  UpdateDebtButtons();
  ClearDebtFields();
  entryMode_ = kAdding;
  edNameOfDebt_->setFocus();
}

void TadvDebtAdviser::btnSaveClick() { SaveDebt(); }

void TadvDebtAdviser::SaveDebt() {
  // saving_ stops nested saves, such as a focus-out caused by a warning or by the grid refill
  // while this save runs; eventFilter checks it too.
  if (saving_)
    return;
  saving_ = true;
  // Clears saving_ on every way out, including an exception from ValidateDebt.
  struct TReset {
    bool &flag;
    ~TReset() { flag = false; }
  } reset{saving_};
  // A failed check throws, so nothing is stored and the entry stays open.
  ValidateDebt();
  if (entryMode_ == kAdding) {
    // The buffer builds the new debt from the inputs just read.
    ReadInputs();
    selectedDebt_ = buffer_->AddDebt();
  } else if (selectedDebt_) {
    // An edit writes the fields back into the selected debt, turning percentages into fractions,
    // so 18 becomes 0.18.
    TLoanClass &d = *selectedDebt_;
    d.Description = edNameOfDebt_->text();
    d.Balance = static_cast<double>(edDebtBalance_->NumericValue());
    d.CmpPYR = static_cast<quint8>(std::max(0, cbxCmpPYR_->currentIndex()));
    d.InterestRate = {static_cast<double>(edInterestRate_->NumericValue()) / 100.0};
    d.PmtDueDay = static_cast<qint32>(std::trunc(static_cast<double>(edPmtDueDay_->NumericValue())));
    d.CurrentPmt = {static_cast<double>(edCurrentPayment_->NumericValue())};
    d.MinimumPmtPrcnt = static_cast<double>(edMinimumPaymentPercent_->NumericValue()) / 100.0;
    d.MinimumPmt = static_cast<double>(edMinimumPayment_->NumericValue());
    d.ChkMinPmt = chkMinimumPayment_->isChecked();
  }
  btnSave_->setEnabled(false);
  entryMode_ = kIdle;
  // Renumbering resorts and refills the grid, which keeps the saved debt selected at its new row.
  RenumberPriorities();
  currentRow_ = sgDebts_->Row();
  UpdateDebtButtons();
  UpdateResultTabs();
  // The plan's lists name the debts anew.
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
  files_->SetModified(true);
  if (ActivePage() == kPageDebts)
    sgDebts_->setFocus();
}

void TadvDebtAdviser::ValidateDebt() {
  // Checks run in order and the first failure raises its error: zero payment or balance, empty
  // description, a balance below the current payment, then the minimum-payment rules.
  const double balance = static_cast<double>(edDebtBalance_->NumericValue());
  const double current = static_cast<double>(edCurrentPayment_->NumericValue());
  const double minAmount = static_cast<double>(edMinimumPayment_->NumericValue());
  const double percent = static_cast<double>(edMinimumPaymentPercent_->NumericValue());
  // Minimum from the percentage: 2 percent of a 5000 balance is 100.
  const double percentMin = percent > 0 ? balance * percent / 100 : 0;
  const QString description = edNameOfDebt_->text();
  if (current == 0 || balance == 0)
    RaiseScheduleError(1051);
  if (description.trimmed().isEmpty())
    RaiseScheduleError(1067);
  if (balance < current)
    RaiseScheduleError(1037);
  const bool checked = chkMinimumPayment_->isChecked();
  // With the box on and both minimums set, the current payment must cover the larger, so a minimum
  // of 25 with 2 percent of 5000 needs 100 and 80 fails; with the box off only the percentage
  // counts.
  if (checked) {
    if (minAmount > 0 && percent > 0) {
      if (current < std::max(percentMin, minAmount))
        RaiseScheduleError(1064);
    } else if (percent > 0) {
      if (percentMin > current)
        RaiseScheduleError(1065);
    } else if (minAmount > 0 && current < minAmount) {
      RaiseScheduleError(1066);
    }
  } else if (percent > 0 && percentMin > current) {
    RaiseScheduleError(1065);
  }
  // A trial debt built from the fields, never added to the buffer, lets the buffer check that a
  // payment pays it off.
  TLoanClass debt;
  debt.Balance = balance;
  debt.Description = description;
  debt.InterestRate = {static_cast<double>(edInterestRate_->NumericValue()) / 100.0};
  debt.MinimumPmt = minAmount;
  debt.MinimumPmtPrcnt = percent / 100.0;
  debt.CmpPYR = static_cast<quint8>(std::max(0, cbxCmpPYR_->currentIndex()));
  debt.PmtDueDay = static_cast<qint32>(std::trunc(static_cast<double>(edPmtDueDay_->NumericValue())));
  debt.LoanDate = buffer_->LoanDate;
  debt.FirstPmtDate = buffer_->FirstPmtDate;
  // Any std::exception from PayOffDebt becomes an error naming the payment kind and the debt and
  // saying the payment is not large enough.
  auto payOff = [&](double payment, Sid text) {
    debt.CurrentPmt = {payment};
    try {
      buffer_->PayOffDebt(debt);
    } catch (const std::exception &) {
      throw EAppException(0, LoadStr(text) + QStringLiteral(" '") + description + QStringLiteral("' ") +
                                 LoadStr(Sid::SDebtNotLargeEnough));
    }
  };
  payOff(current, Sid::SDebtCurrentPmtForLoan);
  const double minTest = std::max(minAmount, percentMin);
  // The minimum payment must pay off the debt too; the message names the amount or the percentage,
  // whichever is larger, and the percentage on a tie.
  if (checked && minTest > 0)
    payOff(minTest, minAmount > percentMin ? Sid::SDebtMinAmountForLoan : Sid::SDebtMinPercentForLoan);
  else if (!checked && minAmount == 0 && percentMin > 0)
    payOff(percentMin, Sid::SDebtMinPercentForLoan);
}

void TadvDebtAdviser::FieldExit(QWidget *) {
  // Only edits of an existing debt save on leaving a field; a new debt waits for Save.
  if (entryMode_ != kEditing)
    return;
  SaveDebt();
}

void TadvDebtAdviser::DueDayExit() {
  const long double day = edPmtDueDay_->NumericValue();
  // A day outside 1 to 31, such as 0 or 32, becomes 1 with a warning, and focus returns to the
  // field.
  if (day > 31 || day < 1) {
    edPmtDueDay_->SetNumericValue(1);
    platform::ShowWarning(this, LoadStr(Sid::SDebtDueDayRange));
    edPmtDueDay_->setFocus();
  }
  // An edit is saved even after the correction.
  if (entryMode_ == kEditing)
    SaveDebt();
}

void TadvDebtAdviser::btnUndoClick() {
  // Drops the open entry; refilling the grid shows the selected debt's stored values again.
  btnSave_->setEnabled(false);
  entryMode_ = kIdle;
  UpdateDebtButtons();
  FillDebtGrid();
}

void TadvDebtAdviser::btnDeleteClick() {
  if (platform::Ask(this, LoadStr(Sid::SDebtAskDelete), platform::MsgButtons::YesNo, platform::MsgIcon::Warning) !=
      platform::MsgAnswer::Yes)
    return;
  // The buffer deletes the debt at the grid row, zero-based.
  buffer_->SelectedIndex = sgDebts_->Row() - 1;
  // Cleared first, so FillDebtGrid selects the first debt instead of the deleted one.
  selectedDebt_ = nullptr;
  buffer_->DeleteDebt();
  FillDebtGrid();
  UpdateDebtButtons();
  UpdateResultTabs();
  // The name lists are cleared so the schedule pages rebuild them.
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
}

void TadvDebtAdviser::btnRemoveAllClick() {
  if (platform::Ask(this, LoadStr(Sid::SDebtAskClearAll), platform::MsgButtons::YesNo, platform::MsgIcon::Warning) !=
      platform::MsgAnswer::Yes)
    return;
  buffer_->ClearDebts();
  selectedDebt_ = nullptr;
  buffer_->InitInputs();
  FillDebtGrid();
  UpdateDebtButtons();
  UpdateResultTabs();
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
  // With every debt removed the plan counts as unmodified.
  files_->SetModified(false);
}

void TadvDebtAdviser::btnNewClick() {
  // Asks only when there are unsaved changes or an open entry; No starts the new plan without
  // saving.
  if (files_->Modified() || btnSave_->isEnabled()) {
    const platform::MsgAnswer a =
        platform::Ask(this, LoadStr(Sid::SDebtAskNewPlan), platform::MsgButtons::YesNoCancel);
    if (a == platform::MsgAnswer::Cancel)
      return;
    // A save that was cancelled or failed keeps the plan. A plan opened from
    // the quick file is saved under a name the user gives, as Save does.
    if (a == platform::MsgAnswer::Yes && !files_->SaveData())
      return;
  }
  NewPlan();
}

void TadvDebtAdviser::NewPlan() {
  // Starts an empty plan and leaves the window adding its first debt.
  files_->ForgetFile();
  buffer_->ClearDebts();
  selectedDebt_ = nullptr;
  buffer_->InitInputs();
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
  paybackIdx_ = resultIdx_ = -1;
  {
    // Signals are blocked, so the switch runs no PageEntered.
    const QSignalBlocker block(pgcDebts_);
    pgcDebts_->setCurrentIndex(kPageDebts);
  }
  FillDebtGrid();
  UpdateResultTabs();
  btnAddClick();
}

void TadvDebtAdviser::MinimumPaymentClick() {
  const bool on = chkMinimumPayment_->isChecked();
  edMinimumPayment_->setEnabled(on);
  entryLabels_[2]->setEnabled(on);
  // Turning the box off resets the minimum to the current payment under the copy preference,
  // otherwise to 0.
  if (!on)
    edMinimumPayment_->SetNumericValue(AppInfo && AppInfo->MinPmtToCurPmt() ? edCurrentPayment_->NumericValue() : 0);
}

// Each column takes its share of the grid's width, but never less than its
// heading needs (with the sort glyph): what a narrow column lacks is taken
// from the others' room beyond their own headings, in proportion.
void TadvDebtAdviser::SizeColumns(platform::TGrid *grid) {
  // Each share list sums to 1.
  static constexpr double kDebtShares[] = {0.20, 0.19, 0.19, 0.19, 0.13, 0.10};
  static constexpr double kScheduleShares[] = {0.10, 0.09, 0.12, 0.17, 0.17, 0.18, 0.17};
  // Headings in Arial at the size of the cells' font (which the window's
  // scaler may change).
  QFont heading(QStringLiteral("Arial"));
  // A font set in pixels reports no point size, so its pixel size is copied instead.
  if (grid->font().pointSizeF() > 0)
    heading.setPointSizeF(grid->font().pointSizeF());
  else
    heading.setPixelSize(grid->font().pixelSize());
  // The header font is set only when it differs, so resizes with an unchanged font leave it alone.
  if (grid->horizontalHeader()->font() != heading)
    grid->horizontalHeader()->setFont(heading);
  const int width = grid->viewport()->width();
  const bool debts = grid == sgDebts_;
  const int count = debts ? 6 : 7;
  std::vector<int> widths(static_cast<size_t>(count)), needs(static_cast<size_t>(count));
  int used = 0, lacking = 0, room = 0;
  for (int c = 0; c < count; ++c) {
    const auto i = static_cast<size_t>(c);
    const double share = debts ? kDebtShares[c] : kScheduleShares[c];
    // The last column takes what rounding left, so the columns fill the width exactly; at 600
    // pixels the debt grid gets 120, 114, 114, 114, 78 and 60.
    widths[i] = c == count - 1 ? width - used : static_cast<int>(std::lround(width * share));
    used += widths[i];
    needs[i] = grid->horizontalHeader()->sectionSizeHint(c);
    if (widths[i] < needs[i])
      lacking += needs[i] - widths[i];
    else
      room += widths[i] - needs[i];
  }
  if (lacking > 0 && room > 0) {
    // take is the fraction of each wide column's spare room given up, capped at 1, so with too
    // little room the wide columns shrink only to their own headings; 20 pixels lacking against
    // 200 of room takes a tenth, rounded up, from each.
    const double take = std::min(1.0, static_cast<double>(lacking) / room);
    for (size_t i = 0; i < widths.size(); ++i)
      widths[i] = widths[i] < needs[i] ? needs[i]
                                       : widths[i] - static_cast<int>(std::ceil((widths[i] - needs[i]) * take));
  }
  // No column is narrower than 10 pixels.
  for (int c = 0; c < count; ++c)
    grid->setColumnWidth(c, std::max(widths[static_cast<size_t>(c)], 10));
}

// The debt grid's own keys: Ctrl with an arrow moves the current cell
// (Left from the first column to the Rate column of the row), Shift+Tab
// moves back a column (from the first column to the Rate column of the row
// above), and the grid never grows a row.
bool TadvDebtAdviser::DebtGridKey(QKeyEvent *event) {
  const int debts = buffer_->DebtCount();
  const int row = sgDebts_->Row(), col = sgDebts_->Col();
  // On a row past the debts every key is swallowed; on the heading row keys get the grid's default
  // handling.
  if (row > debts)
    return true;
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (row < 1)
    return false;
  if (mods == Qt::ControlModifier &&
      (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
    int toCol = col, toRow = row;
    // Ctrl+Left from column 0 goes to column 4, the rate column of the same row.
    if (key == Qt::Key_Left)
      toCol = col > 0 ? col - 1 : 4;
    else if (key == Qt::Key_Right)
      toCol = std::min(col + 1, sgDebts_->ColCount() - 1);
    else if (key == Qt::Key_Up)
      toRow = std::max(row - 1, 1); // the heading row is no cell to stand on
    else
      toRow = std::min(row + 1, debts);
    sgDebts_->SetCurrentCell(toCol, toRow);
    return true;
  }
  // Shift+Tab arrives as Backtab with Shift; Tab with Shift is taken the same way.
  if ((key == Qt::Key_Backtab && (mods & ~Qt::ShiftModifier) == Qt::NoModifier) ||
      (key == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
    if (col > 0)
      sgDebts_->SetCurrentCell(col - 1, row);
    else
      sgDebts_->SetCurrentCell(4, std::max(row - 1, 1));
    return true;
  }
  // Down on the last debt is swallowed, so the grid gets no new row.
  if (key == Qt::Key_Down && mods == Qt::NoModifier && row == debts)
    return true;
  return false;
}

bool TadvDebtAdviser::eventFilter(QObject *watched, QEvent *event) {
  // A resize of a grid's viewport resizes that grid's columns, and the event goes on.
  if (event->type() == QEvent::Resize)
    for (platform::TGrid *grid : {sgDebts_, sgCurrPayback_, sgResults_})
      if (watched == grid->viewport())
        SizeColumns(grid);
  // No click reaches the debt grid while a debt is being entered.
  if ((watched == sgDebts_->viewport() || watched == sgDebts_->horizontalHeader()->viewport()) &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
    return entryMode_ != kIdle;
  // The rest concerns only the debt entry controls; all other objects go to the base filter.
  auto *w = qobject_cast<QWidget *>(watched);
  const bool entry = w && (w == edNameOfDebt_ || w == edDebtBalance_ || w == edInterestRate_ || w == edPmtDueDay_ ||
                           w == edCurrentPayment_ || w == edMinimumPaymentPercent_ || w == edMinimumPayment_ ||
                           w == cbxCmpPYR_ || w == chkMinimumPayment_);
  if (!entry)
    return TCalcWindow::eventFilter(watched, event);
  // A key that types text, other than Tab or Shift+Tab, or a click on the minimum-payment box
  // opens an edit of the selected debt when no entry is open; Shift alone types no text and starts
  // nothing. The control is remembered for PageLeaving.
  if (event->type() == QEvent::KeyPress || (w == chkMinimumPayment_ && event->type() == QEvent::MouseButtonPress)) {
    bool typing = true;
    if (event->type() == QEvent::KeyPress) {
      const auto *key = static_cast<QKeyEvent *>(event);
      typing = key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().isEmpty();
    }
    if (typing && entryMode_ == kIdle && selectedDebt_)
      StartEditing();
    lastEntryControl_ = w;
  } else if (event->type() == QEvent::FocusOut && !showing_ && !saving_) {
    if (w == edPmtDueDay_)
      guarded(this, [this] { DueDayExit(); });
    else if (entryMode_ == kEditing)
      guarded(this, [this, w] { FieldExit(w); });
  }
  return TCalcWindow::eventFilter(watched, event);
}

void TadvDebtAdviser::OpenSettings() {
  TfrmDebtsSettings dialog(this);
  dialog.Init(buffer_->PriorityPayOffMthd, buffer_->StartMonthText);
  dialog.exec();
  // Nothing changes when the dialog reports no change.
  if (!dialog.Changed())
    return;
  const quint8 priority = dialog.GetPriorityIndex();
  if (priority != buffer_->PriorityPayOffMthd) {
    buffer_->PriorityPayOffMthd = priority;
    // A new automatic priority method renumbers the debts at once; under user override the typed
    // priorities stay.
    if (priority != kPriorityUserOverride)
      RenumberPriorities();
  }
  buffer_->StartMonthText = dialog.GetStartText();
}

// ------------------------------------------------------------ result pages

void TadvDebtAdviser::BandGrids() {
  // Banding and skin come from AppInfo; without it the grids get neither.
  const bool banded = AppInfo && AppInfo->ShowAlternatecolorGird();
  const bool skinned = AppInfo && AppInfo->HasSkinned();
  for (platform::TGrid *grid : {sgDebts_, sgCurrPayback_, sgResults_})
    SetGridBanding(grid, banded, skinned);
}

// index is the debt index, one less than the list item, since item 0 stands for all debts.
void TadvDebtAdviser::FillScheduleGrid(int index, platform::TGrid *grid, bool payback) {
  TScheduleList rows;
  QStringList names;
  buffer_->GetDebtNames(names);
  // The payback page builds one debt's schedule or all debts' combined; the results page does the
  // same, except that all debts under consolidation (method 2) use BuildDebtSchedule with index 0.
  if (payback) {
    if (paybackIdx_ != 0)
      buffer_->BuildDebtSchedule(index, 1, &rows, names, &report_);
    else
      buffer_->BuildAllDebtsSchedule(1, names, &rows, &report_);
  } else if (resultIdx_ == 0 && buffer_->ReductionMethod == 2) {
    buffer_->BuildDebtSchedule(0, 3, &rows, names, &report_);
  } else if (resultIdx_ == 0) {
    buffer_->BuildAllDebtsSchedule(3, names, &rows, &report_);
  } else {
    buffer_->BuildDebtSchedule(index, 3, &rows, names, &report_);
  }
  platform::TGridModel &m = grid->Model();
  // One grid row per schedule row, below the headings.
  m.SetRowCount(rows.Count() + 1);
  for (int r = 0; r < rows.Count(); ++r) {
    const TScheduleClass &row = *rows[r];
    const QString cells[] = {row.Letter, row.PmtNo, row.PmtMonth, row.Payment, row.Principal, row.Interest, row.Balance};
    for (int c = 0; c < 7; ++c)
      m.SetCells(c, r + 1, cells[c]);
    // Ends holding the month of the last row shown.
    lastShownMonthText_ = row.PmtMonth;
  }
  // The buffer's summary texts are read again after the build and put into both label sets.
  buffer_->GetInputs(inputs_);
  for (size_t i = 0; i < 5; ++i) {
    paybackLabels_[i]->setText(inputs_.PaybackTexts[i]);
    resultLabels_[i]->setText(inputs_.ResultTexts[i]);
  }
  BandGrids();
}

void TadvDebtAdviser::ShowCurrentPayback() {
  // Cuts the grid to its heading row and clears the labels, then recalculates with the chosen
  // payment option before refilling.
  sgCurrPayback_->Model().SetRowCount(1);
  for (QLabel *l : paybackLabels_)
    l->clear();
  showPayback_ = true;
  buffer_->CurrentPayback = true;
  buffer_->UseMinimumPayments = rbMinimumPmt_->isChecked();
  buffer_->Calculate();
  FillScheduleGrid(paybackIdx_ - 1, sgCurrPayback_, true);
}

void TadvDebtAdviser::ShowResults() {
  sgResults_->Model().SetRowCount(1);
  for (QLabel *l : resultLabels_)
    l->clear();
  // A schedule needs level, consolidation, extra payments or a goal; reinvestment alone is not
  // enough, and consolidation also needs a rate above 0. Both checks come before any calculation
  // and leave the grid empty.
  if (!chkLevel_->isChecked() && !chkConsolidation_->isChecked() && !chkExtra_->isChecked() &&
      !chkGoal_->isChecked())
    RaiseScheduleError(1056);
  if (chkConsolidation_->isChecked() && !(edConsolidationRate_->NumericValue() > 0))
    RaiseScheduleError(1057);
  showPayback_ = false;
  // The method page's values reach the buffer before Calculate.
  ReadInputs();
  buffer_->CurrentPayback = false;
  buffer_->UseMinimumPayments = rbMinimumPmt_->isChecked();
  buffer_->ReinvestRate = static_cast<double>(edReinvest_->NumericValue());
  buffer_->Calculate();
  FillScheduleGrid(resultIdx_ - 1, sgResults_, false);
}

// The Level tab tells which payments the level amount sums up: those of the
// payment option last used on the Current Payback page.
void TadvDebtAdviser::SetPaymentOptionNotes() {
  const bool minimum = buffer_->UseMinimumPayments;
  lLevelOptionNote_->setText(LoadStr(minimum ? Sid::SDebtNoteOptionMinimum : Sid::SDebtNoteOptionCurrent));
  lLevelOptionSum_->setText(LoadStr(minimum ? Sid::SDebtNoteLevelMinimum : Sid::SDebtNoteLevelCurrent));
}

void TadvDebtAdviser::SetMethodSentences() {
  SetPaymentOptionNotes();
  const TbufDebtReduction &b = *buffer_;
  // Totals and months from the last Calculate; the months are padded to four places only under
  // minimum payments.
  QString first = LoadStr(Sid::SDebtSentenceTotal) +
                  Format(QStringLiteral("%8.2m"), {static_cast<long double>(b.PaybackPayments)}) + QStringLiteral(". ");
  if (b.UseMinimumPayments)
    first += LoadStr(Sid::SDebtSentenceMinimum) + Format(QStringLiteral("%4d"), {static_cast<int>(b.PaybackMonths)});
  else
    first += LoadStr(Sid::SDebtSentenceCurrent) + Format(QStringLiteral("%d"), {static_cast<int>(b.PaybackMonths)});
  lDrmLoanPaidOff_->setText(first);
  // The month the debts are paid off (the last grid row would give only the
  // year of its totals row).
  ltotInterest_->setText(LoadStr(Sid::SDebtSentenceMonthly) + QLatin1Char(' ') + b.MonthText(b.PaybackMonths) +
                         QLatin1Char(' ') + LoadStr(Sid::SDebtSentenceInterest) +
                         Format(QStringLiteral("%8.2m"), {static_cast<long double>(b.PaybackInterest)}) +
                         QLatin1Char('.'));
}

void TadvDebtAdviser::MethodClicked(QCheckBox *box) {
  const bool on = box->isChecked();
  // Unchecking level, consolidation or goal sets method 3 whatever the other boxes show;
  // ShowInputs computes it from all boxes.
  if (box == chkLevel_)
    buffer_->ReductionMethod = on ? 0 : 3;
  else if (box == chkConsolidation_) {
    buffer_->ReductionMethod = on ? 2 : 3;
    // Consolidation turned on with no option chosen takes the full balance.
    if (on && !rbFullBalance_->isChecked() && !rbHigherIntRate_->isChecked() && !rbThisAmt_->isChecked()) {
      Check(rbFullBalance_, {rbFullBalance_, rbHigherIntRate_, rbThisAmt_});
      buffer_->ConsolidationOption = 0;
    }
  } else if (box == chkExtra_)
    buffer_->ExtraPayments = on;
  else if (box == chkGoal_) {
    buffer_->ReductionMethod = on ? 1 : 3;
    // Goal and extra payments exclude each other; the nested MethodClicked for chkExtra_ finishes
    // before this call goes on to ApplyMethodChecks.
    if (on && chkExtra_->isChecked())
      chkExtra_->setChecked(false); // its own click follows
  } else if (box == chkReinvest_)
    buffer_->ReinvestSavings = on;
  ApplyMethodChecks(box);
  // Any method change marks the plan modified.
  files_->SetModified(true);
}

void TadvDebtAdviser::ApplyMethodChecks(QCheckBox *box) {
  EnableMethodControls();
  MethodNotes(box);
}

// The controls follow the final state of all boxes, whichever was clicked:
// level and consolidation exclude each other, a goal excludes the other
// three, and extra payments combine with level or consolidation.
void TadvDebtAdviser::EnableMethodControls() {
  const bool level = chkLevel_->isChecked(), cons = chkConsolidation_->isChecked(), extra = chkExtra_->isChecked(),
             goal = chkGoal_->isChecked();
  EnableGroupControls(gbxConsolidation_, !level && !goal);
  EnableGroupControls(gbxLevel_, !cons && !goal);
  EnableGroupControls(gbxGoal_, !level && !cons && !extra);
  EnableGroupControls(gbxExtra_, !goal);
  edReinvest_->setEnabled(chkReinvest_->isChecked());
  // The consolidation options need consolidation on with neither level nor goal; the amount edit
  // also needs the this-amount option.
  for (QRadioButton *rb : {rbFullBalance_, rbHigherIntRate_, rbThisAmt_})
    rb->setEnabled(cons && !level && !goal);
  edConsolidationAmt_->setEnabled(cons && !level && !goal && rbThisAmt_->isChecked());
  // Under a goal the whole extra group is already disabled, so its inner controls are not
  // refreshed.
  if (!goal)
    ExtraPaymentControls(chkExtra_);
}

// The notes of the method tabs, as the click of one box leaves them: the
// first note of a tab shows while its method can be chosen, the second
// names the method to uncheck while it cannot.
void TadvDebtAdviser::MethodNotes(QCheckBox *box) {
  const bool level = chkLevel_->isChecked(), cons = chkConsolidation_->isChecked(), extra = chkExtra_->isChecked(),
             goal = chkGoal_->isChecked();
  if (box == chkLevel_) {
    lUncheckOtherMthd_->setVisible(cons && !level);
    lConsolidationNote_->setVisible(!level);
    Label17_->setText(LoadStr(Sid::SDebtNoteUncheckLevel));
    Label17_->setVisible(level);
  } else if (box == chkConsolidation_) {
    lLevelNote_->setVisible(!cons);
    lUncheckOtherMthd_->setText(LoadStr(Sid::SDebtNoteUncheckCons));
    lUncheckOtherMthd_->setVisible(cons && !level);
    Label17_->setVisible(goal || level);
  } else if (box == chkExtra_) {
    lUncheckOtherMthd_->setText(LoadStr(Sid::SDebtNoteUncheckCons));
    Label17_->setText(LoadStr(Sid::SDebtNoteUncheckLevel));
  } else if (box == chkGoal_) {
    lLevelNote_->setVisible(!cons && !goal);
    lUncheckOtherMthd_->setText(LoadStr(Sid::SDebtNoteUncheckGoal));
    lUncheckOtherMthd_->setVisible(goal || level);
    lConsolidationNote_->setVisible(!level && !goal);
    Label17_->setText(LoadStr(Sid::SDebtNoteUncheckGoal));
    Label17_->setVisible(goal || level);
  }
  if (box == chkLevel_ || box == chkConsolidation_ || box == chkExtra_)
    lGoalNote_->setVisible(!level && !cons && !extra);
  if (box != chkReinvest_)
    Label15_->setVisible(level || cons || extra);
  // Label15_ names what blocks the goal, in this order of precedence; with none of the three on,
  // its text stays as it was.
  if (level && extra)
    Label15_->setText(LoadStr(Sid::SDebtNoteUncheckLevelExtra));
  else if (cons && extra)
    Label15_->setText(LoadStr(Sid::SDebtNoteUncheckConsExtra));
  else if (level)
    Label15_->setText(LoadStr(Sid::SDebtNoteUncheckLevel));
  else if (cons)
    Label15_->setText(LoadStr(Sid::SDebtNoteUncheckCons));
  else if (extra)
    Label15_->setText(LoadStr(Sid::SDebtNoteUncheckExtra));
}

void TadvDebtAdviser::ConsolidationOptionClick() {
  // Option codes: 0 full balance, 1 higher interest rates, 2 this amount.
  buffer_->ConsolidationOption = rbThisAmt_->isChecked() ? 2 : rbHigherIntRate_->isChecked() ? 1 : 0;
  const bool c = rbThisAmt_->isChecked() && chkConsolidation_->isChecked() && chkConsolidation_->isEnabled();
  edConsolidationAmt_->setEnabled(c);
  // Leaving the this-amount option clears the amount, except while showing_ restores a plan.
  if (!rbThisAmt_->isChecked() && !showing_)
    edConsolidationAmt_->SetNumericValue(0);
}

void TadvDebtAdviser::ExtraPaymentControls(QObject *sender) {
  // Ignored while showing_, so ShowInputs can set both boxes as stored.
  if (showing_)
    return;
  // The two boxes act as a pair: checking or unchecking one sets the other to the opposite, with
  // the other's signals blocked so the change does not bounce back; one of them ends up checked.
  if (sender == chkPayEachMonth_) {
    const QSignalBlocker block(chkPayExtrathisMonth_);
    chkPayExtrathisMonth_->setChecked(!chkPayEachMonth_->isChecked());
  } else if (sender == chkPayExtrathisMonth_) {
    const QSignalBlocker block(chkPayEachMonth_);
    chkPayEachMonth_->setChecked(!chkPayExtrathisMonth_->isChecked());
  }
  // Under a goal every extra-payment control is disabled.
  const bool extra = chkExtra_->isChecked() && !chkGoal_->isChecked();
  chkPayEachMonth_->setEnabled(extra);
  chkPayExtrathisMonth_->setEnabled(extra);
  lOr_->setEnabled(extra);
  edPayExtraEachMonth_->setEnabled(extra && chkPayEachMonth_->isChecked());
  for (size_t m = 0; m < 12; ++m) {
    monthEdits_[m]->setEnabled(extra && chkPayExtrathisMonth_->isChecked());
    monthLabels_[m]->setEnabled(extra && chkPayExtrathisMonth_->isChecked());
  }
}

void TadvDebtAdviser::ShowChart(QChartView *view, double normal, double accelerated, double top) {
  QChart *chart = view->chart();
  chart->removeAllSeries();
  for (QAbstractAxis *axis : chart->axes()) {
    chart->removeAxis(axis); // hands the axis back to us
    delete axis;
  }
  // One series with two sets: the bars stand side by side in one group and
  // always inside the axes.
  auto *series = new QBarSeries;
  auto *n = new QBarSet(LoadStr(Sid::SDebtChartNormal));
  n->setColor(Qt::red);
  *n << normal;
  auto *a = new QBarSet(LoadStr(Sid::SDebtChartAccelerated));
  a->setColor(Qt::darkGreen);
  *a << accelerated;
  series->append(n);
  series->append(a);
  chart->addSeries(series);
  auto *x = new QBarCategoryAxis;
  x->append(QStringLiteral(" "));
  x->setVisible(false);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto *y = new QValueAxis;
  // With top 0 or less the axis runs to 1, so its range is never empty.
  y->setRange(0, top > 0 ? top : 1);
  y->setLabelFormat(QStringLiteral("%.0f"));
  y->setTickCount(3);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
}

void TadvDebtAdviser::ShowAnalysis() {
  TbufDebtReduction &b = *buffer_;
  // Without payback months, as before any calculation, the page keeps its old values.
  if (b.PaybackMonths == 0)
    return;
  b.GetInputs(inputs_);
  // Months split into years and months for both plans, so 29 months show as 2 years and 5 months.
  auto set = [this](const char *name, const QString &text) { AnalysisField(name)->setText(text); };
  set("edNoOfLoans", QString::number(b.DebtCount()));
  set("edtStartMonth", b.StartMonthText);
  set("edtPlan", b.GetMethodName());
  set("edAllDebtsBalance", Format(QStringLiteral("%0.2m"), {static_cast<long double>(b.TotalBalance)}));
  set("edAllDebtsCurrentPmt", Format(QStringLiteral("%0.2m"), {static_cast<long double>(b.TotalCurrentPmt)}));
  set("edAllDebtsMinPmt", Format(QStringLiteral("%0.2m"), {static_cast<long double>(b.TotalMinPmt)}));
  set("edNPMonthsRequired", QString::number(b.PaybackMonths));
  set("edAPMonthsRequired", QString::number(b.PlanMonths));
  set("edNPYr", QString::number(b.PaybackMonths / 12));
  set("edNPMonths", QString::number(b.PaybackMonths % 12));
  set("edAPYR", QString::number(b.PlanMonths / 12));
  set("edAPMonths", QString::number(b.PlanMonths % 12));
  set("edtNPDate", b.MonthText(b.PaybackMonths));
  set("edtAPDate", b.MonthText(b.PlanMonths));
  // Without reinvestment the gain is cleared; the user's rate stays.
  if (edReinvest_->NumericValue() > 0 && chkReinvest_->isChecked())
    set("edReinvestmentAmount", Format(QStringLiteral("%0.2m"), {static_cast<long double>(b.ReinvestmentGain)}));
  else
    set("edReinvestmentAmount", Format(QStringLiteral("%0.2m"), {0.0L}));
  // The axes reach 10 percent above the larger bar, 66 for 60 and 45 months.
  ShowChart(chtTerm_, b.PaybackMonths, b.PlanMonths, 1.1 * std::max(b.PaybackMonths, b.PlanMonths));
  ShowChart(chtInterest_, b.PaybackInterest, b.PlanInterest, 1.1 * std::max(b.PaybackInterest, b.PlanInterest));
}

// ------------------------------------------------------------ commands

void TadvDebtAdviser::btnCopyClick() {
  ReadInputs();
  // The page chooses what is copied: the payback schedule on its page, else the result schedule.
  buffer_->CurrentPayback = ActivePage() == kPagePayback;
  buffer_->CopyToClipboard();
}

void TadvDebtAdviser::btnResetClick() {
  // Resets inputs and options, shows the options, empties the lists and refills the grid, then
  // returns to the debts page without running PageEntered.
  platform::TWaitCursor wait;
  buffer_->InitInputs();
  buffer_->InitOptions();
  ShowOptions();
  selectedDebt_ = nullptr;
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
  paybackIdx_ = resultIdx_ = -1;
  FillDebtGrid();
  files_->ForgetFile();
  {
    const QSignalBlocker block(pgcDebts_);
    pgcDebts_->setCurrentIndex(kPageDebts);
  }
  edNameOfDebt_->setFocus();
  UpdateDebtButtons();
  UpdateResultTabs();
}

void TadvDebtAdviser::SaveData() {
  // The prepared-for details are confirmed first and saved with the plan.
  ShowAccountInfo(this);
  files_->SaveData();
}

void TadvDebtAdviser::LoadedFile() {
  // A loaded plan starts with no selected debt, no open entry and empty lists; the debts page is
  // set with signals blocked and then entered directly, so it is prepared even when it was already
  // shown.
  selectedDebt_ = nullptr;
  cbxDebtDes_->clear();
  cbxDebtDesResult_->clear();
  paybackIdx_ = resultIdx_ = -1;
  btnSave_->setEnabled(false);
  entryMode_ = kIdle;
  SortDebtGrid();
  UpdateDebtButtons();
  {
    const QSignalBlocker block(pgcDebts_);
    pgcDebts_->setCurrentIndex(kPageDebts);
  }
  PageEntered();
  UpdateResultTabs();
}

void TadvDebtAdviser::FormShow() {
  platform::TWaitCursor wait;
  platform::SetHelpContext(this, kHelpContext);
  const std::pair<QWidget *, int> contexts[] = {
      {btnCopy_, kHelpCopy},           {btnPrint_, kHelpPrint},          {btnHelp_, kHelpHelp},
      {btnReset_, kHelpReset},         {btnUndo_, kHelpUndo},            {btnClose_, kHelpClose},
      {edNameOfDebt_, kHelpDescription}, {edCurrentPayment_, kHelpCurrentPmt}, {edDebtBalance_, kHelpBalance},
      {edInterestRate_, kHelpRate},    {edMinimumPaymentPercent_, kHelpMinPercent},
      {edMinimumPayment_, kHelpMinPmt}, {edPmtDueDay_, kHelpDueDay},    {cbxCmpPYR_, kHelpCompounding}};
  for (const auto &[control, context] : contexts)
    platform::SetHelpContext(control, context);
  // Rate, money and count fields take the app's mask formats when the country code is not 1;
  // otherwise they keep the formats from NewEdit.
  if (AppMasks().CountryCode != 1) {
    for (TqdNumEdit *e : {edInterestRate_, edMinimumPaymentPercent_, edReinvest_, edConsolidationRate_})
      e->ApplyMaskFormat(AppMasks().RateFormat);
    for (TqdNumEdit *e : {edMinimumPayment_, edCurrentPayment_, edPayExtraEachMonth_, edConsolidationAmt_,
                          edConsolidationPmt_, edDebtBalance_})
      e->ApplyMaskFormat(AppMasks().MoneyFormat);
    for (TqdNumEdit *e : monthEdits_)
      e->ApplyMaskFormat(AppMasks().MoneyFormat);
    edConsolidationPeriods_->ApplyMaskFormat(AppMasks().CountFormat);
    qdPriority_->SetFormat(AppMasks().CountFormat);
  }
  {
    const QSignalBlocker block(pgcDebts_);
    pgcDebts_->setCurrentIndex(kPageDebts);
  }
  // The wizard buttons start disabled; Prior and Next are set again at the end.
  EnableWizardButtons(true);
  SetCaptions();
  if (mnuMinPmtToCurPmt_)
    mnuMinPmtToCurPmt_->setChecked(AppInfo && AppInfo->MinPmtToCurPmt());
  btnSave_->setEnabled(false);
  ShowOptions();
  files_->LoadRecentFiles();
  // A named file wins; otherwise the last calculation is reloaded when the options ask for it, and
  // a failed reload switches the radios to defaults and local.
  if (!FileName().isEmpty()) {
    files_->LoadFile(FileName());
  } else if (options_.LastEnteredCalculation) {
    try {
      files_->LoadQuickFile();
    } catch (const std::exception &) {
      Check(rbDefaults_, {rbLastCalc_, rbDefaults_});
      Check(rbLocal_, {rbLocal_, rbGlobal_, rbPublisher_});
    }
  }
  // With no method chosen, the notes that name a method to uncheck are hidden.
  if (buffer_->ReductionMethod == 3)
    for (QLabel *l : {lUncheckOtherMthd_, Label17_, Label15_})
      l->hide();
  ShowInputs();
  const bool hints = ShowButtonHints();
  const std::pair<QPushButton *, Sid> buttonHints[] = {
      {btnPrint_, Sid::SHintPrint},         {btnCopy_, Sid::SHintCopy},           {btnReset_, Sid::SHintReset},
      {btnUndo_, Sid::SHintUndo},           {btnPrior_, Sid::SDebtHintPrior},     {btnNext_, Sid::SDebtHintNext},
      {btnHelp_, Sid::SHintHelp},           {btnClose_, Sid::SHintClose},         {btnSave_, Sid::SDebtHintSave},
      {btnAdd_, Sid::SDebtHintAdd},         {btnNew_, Sid::SDebtHintNew},         {btnUndoDebt_, Sid::SDebtHintCancel},
      {btnDelete_, Sid::SDebtHintNone},     {btnRemoveAll_, Sid::SDebtHintNone}};
  // Tooltips appear only when button hints are on; otherwise they are cleared.
  for (const auto &[button, text] : buttonHints)
    button->setToolTip(hints ? platform::DisplayText(LoadStr(text)) : QString());
  SortDebtGrid();
  UpdateDebtButtons();
  sgDebts_->SetCol(0);
  UpdateResultTabs();
  btnPrior_->setEnabled(false);
  btnNext_->setEnabled(buffer_->DebtCount() > 0);
  edNameOfDebt_->setFocus();
  // Setup changes do not count as modifications.
  files_->SetModified(false);
}

void TadvDebtAdviser::FormClose() {
  platform::TWaitCursor wait;
  // Options are read here only when the window closes on the Options page; leaving that page reads
  // them otherwise.
  if (ActivePage() == kPageOptions)
    ReadOptions();
  // The plan goes to the quick file for the next opening when the options ask for it.
  if (options_.LastEnteredCalculation)
    files_->SaveQuickFile();
}

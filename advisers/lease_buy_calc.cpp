/*
 * Builds and drives a paged lease-versus-buy window: four input pages, a narrative page, a
 * cash-flow grid and an options page, all in one tab widget. The input pages are generated from a
 * static row table, and controls are later found again by object name, so each row's name ties
 * together its widget, its label and its field in the transfer record. Data moves through rec_ and
 * options_: ShowInputs and ShowOptions copy the buffer into the controls, ReadInputs and
 * ReadOptions copy them back, and Calculate runs the buffer and refreshes the narrative and the
 * grid. Each page switch runs PageControl1Changing for the page left, then PageControl1Change for
 * the page entered; together they set button and menu states. A file-scope pointer remembers the
 * buffer of the last window that calculated, so a newly opened window can start from its values.
 */
#include "advisers/lease_buy_calc.h"

#include "advisers/ls_buy_charts_form.h"
#include "engine/masks.h"
#include "frame/file_commands.h"
#include "frame/num_edit.h"
#include "frame/push_button.h"
#include "frame/scaler.h"
#include "frame/settings/app_info.h"
#include "frame/shared_dialogs.h"
#include "platform/error_guard.h"
#include "platform/grid_view.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Help context numbers for the input pages and for the options page. The Help button and the Help
// menu item pick one of them by the current page.
constexpr int kHelpInputs = 133;
constexpr int kHelpOptions = 301;
// Minimum height passed to SetDesignSize in the constructor.
constexpr int kMinHeight = 500;
// Cash-flow grid size. Column 0 holds the row labels, and column c shows Cells[c-1]. Row 0 and any
// row beyond TbufLeaseBuy::kRows render empty.
constexpr int kGridCols = 33;
constexpr int kGridRows = 62;

// Buffer of the window that last completed a calculation. That window's FormClose and destructor
// clear it, so StartValues in a later window does not read a buffer that is gone.
const TbufLeaseBuy *g_lastCalculated = nullptr;

// Sets how an input row is built and formatted. Override is a money field paired with a check box.
// Text, YesNo and Choice rows get no numeric format.
enum class TKind { Text, Money, Rate, Count, Percent, Years, YesNo, Choice, Override };

// One row of an input page: the control, its kind and its prompt slot.
struct TInputRow {
  // Object name of the control. The label's name is "l" plus this name from its fourth character
  // on, so pedPrice gets lPrice.
  const char *name;
  TKind kind;
  // Index into the page's prompt array built by PromptsOf, used for the label text. Indexes 0 and
  // 1 go to the two intro labels, which is why rows start at 2.
  int prompt;
  // Help context for the control; 0 means no context is set.
  int help;
  // Object name of the check box; used only by Override rows.
  const char *check = nullptr; // Override: the check box beside the value
};

// Returns the rows of input page 0 to 3 in display order, and that order also gives each row's
// grid-layout row. page must be 0..3, because the static array has exactly four entries.
const std::vector<TInputRow> &RowsOf(int page) {
  static const std::vector<TInputRow> rows[4] = {
      {{"pedAsset", TKind::Text, 2, 138},
       {"pedBuyerLessee", TKind::Text, 3, 0},
       {"pedDiscountRate", TKind::Rate, 4, 84},
       {"pedBusinessUsePercent", TKind::Percent, 5, 194},
       {"pedTaxRate", TKind::Rate, 6, 142},
       {"pedTaxRateSale", TKind::Rate, 7, 143},
       {"pedTaxRateProperty", TKind::Rate, 8, 201},
       {"pedPropTaxOnPurchase", TKind::YesNo, 9, 392},
       {"pedPropTaxOnLease", TKind::YesNo, 10, 393}},
      {{"pedPrice", TKind::Money, 2, 149},
       {"pedPurchaseSalesTax", TKind::Rate, 3, 150},
       {"pedTaxFinanced", TKind::YesNo, 4, 202},
       {"pedPurchaseDeposit", TKind::Money, 5, 151},
       {"pedPurchaseRate", TKind::Rate, 6, 81},
       {"pedPurchaseNumPmts", TKind::Count, 7, 157},
       {"cbxPurchasePmtPYR", TKind::Choice, 8, 200},
       {"pedPurchaseEndValue", TKind::Override, 9, 354, "OverrideEndPurchase"},
       {"pedDeductablePercent", TKind::Rate, 10, 140}},
      {{"oedLeasePmt", TKind::Money, 2, 197},
       {"oedLeaseNumPmts", TKind::Count, 3, 157},
       {"cbxLeasePmtPYR", TKind::Choice, 4, 200},
       {"oedLeaseSalesTax", TKind::Rate, 5, 158},
       {"oedLeaseDeposit", TKind::Money, 6, 196},
       {"oedAcquisitionCosts", TKind::Money, 7, 353},
       {"oedLeaseMiscExpense", TKind::Money, 8, 160},
       {"oedLeaseEndExpense", TKind::Money, 9, 159},
       {"oedLeaseEndValue", TKind::Override, 10, 155, "OverrideEndLease"},
       {"oedLeaseEndOptionPrice", TKind::Money, 11, 156}},
      {{"oedDepreciate", TKind::YesNo, 2, 144},
       {"oedLife", TKind::Years, 3, 145},
       {"oedDepreciationMthd", TKind::Choice, 4, 193},
       {"oedSection179Amt", TKind::Money, 5, 147},
       {"oedDeductDepositWhen", TKind::Choice, 6, 199},
       {"oedDeductSalesTaxWhen", TKind::Choice, 7, 355},
       {"oedListed", TKind::YesNo, 8, 141},
       {"oedLibertyZoneProperty", TKind::YesNo, 9, 0},
       {"oedAuto", TKind::YesNo, 10, 148},
       {"oedElectricAuto", TKind::YesNo, 11, 0}}};
  return rows[page];
}

// Clears all 13 slots of out, then copies the page's prompts from index 0. Pages other than 0, 1
// and 2 all use BusinessPrompts. Returns out, so the caller can also use the result directly.
const std::array<QString, 13> &PromptsOf(const TadvLeaseBuyTransferRec &rec, int page, std::array<QString, 13> &out) {
  out.fill(QString());
  auto copy = [&out](const auto &prompts) {
    for (size_t i = 0; i < prompts.size(); ++i)
      out[i] = prompts[i];
  };
  switch (page) {
  case 0: copy(rec.GeneralPrompts); break;
  case 1: copy(rec.PurchasePrompts); break;
  case 2: copy(rec.LeasePrompts); break;
  default: copy(rec.BusinessPrompts); break;
  }
  return out;
}

// Applies the same number layout to both the edit format and the display format, so a value looks
// the same while typing and when shown. Money: 9 digits, 2 decimals, thousands separator. Rate: 3
// digits and 3 decimals with a trailing %. Years: 3 digits, 1 decimal. Count: 5 digits, no
// decimals. Percent: 3 digits with a %. Any other kind keeps the edit's own format.
void SetFormat(TqdNumEdit *edit, TKind kind) {
  for (TEzEditFormat *f : {&edit->EditFormat(), static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    switch (kind) {
    case TKind::Money:
      f->SetDigits(9);
      f->SetDecimals(2);
      f->SetLeftInfo(QStringLiteral("\\c"));
      f->SetUseThousandSeparator(true);
      break;
    case TKind::Rate:
      f->SetDigits(3);
      f->SetDecimals(3);
      f->SetRightInfo(QStringLiteral("%"));
      f->SetUseThousandSeparator(false);
      break;
    case TKind::Years:
      f->SetDigits(3);
      f->SetDecimals(1);
      f->SetUseThousandSeparator(false);
      break;
    case TKind::Count:
      f->SetDigits(5);
      f->SetDecimals(0);
      f->SetUseThousandSeparator(false);
      break;
    case TKind::Percent:
      f->SetDigits(3);
      f->SetDecimals(0);
      f->SetRightInfo(QStringLiteral("%"));
      f->SetUseThousandSeparator(false);
      break;
    default:
      break;
    }
  }
}

void ShowChoice(QComboBox *box, const TCalcChoice &choice) {
  // Signals stay blocked while the box is refilled or reselected, so currentIndexChanged does not
  // fire and mark the window modified.
  const QSignalBlocker block(box);
  // The items are replaced only when the choice carries a list whose size differs from the box's
  // count. A list of the same size but with other texts keeps the old entries.
  if (!choice.Items.isEmpty() && box->count() != choice.Items.size()) {
    box->clear();
    box->addItems(choice.Items);
  }
  box->setCurrentIndex(choice.Index);
}

void ReadChoice(const QComboBox *box, TCalcChoice &choice) {
  // Stores both the index and the visible text. An empty box gives index -1 and empty text.
  choice.Index = box->currentIndex();
  choice.Text = box->currentText();
}

// Checks on and unchecks every other button in group. Auto-exclusivity is switched off while each
// button is set, because a checked exclusive button cannot be unchecked directly. This lets the
// group be set whichever button is checked now, or when none is.
void Check(QRadioButton *on, std::initializer_list<QRadioButton *> group) {
  for (QRadioButton *rb : group) {
    rb->setAutoExclusive(false);
    rb->setChecked(rb == on);
    rb->setAutoExclusive(true);
  }
}

// Pads the caption with one space on each side, for group-box titles.
QString GroupCaption(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

} // namespace

// -------------------------------------------------------------- Y/N fields

TYesNoEdit::TYesNoEdit(QWidget *parent) : QLineEdit(parent) {
  // Holds a single character, and a new field reads N until a value is set.
  setMaxLength(1);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText(QStringLiteral("N"));
}

void TYesNoEdit::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  // Focus keys move on; Y and N replace the answer; every other key is
  // dropped.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
      key == Qt::Key_Escape || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
    // The key is marked ignored and then handed to QLineEdit. Keys the line edit does not use can
    // then travel on to the parent for focus moves, default buttons, Escape or shortcuts.
    event->ignore();
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Y || key == Qt::Key_N) {
    const QString answer = key == Qt::Key_Y ? QStringLiteral("Y") : QStringLiteral("N");
    // textEdited is emitted by hand because setText emits only textChanged. Pressing the answer
    // already shown changes nothing and emits nothing.
    if (text() != answer) {
      setText(answer);
      emit textEdited(answer);
    }
    // Keeps the one character selected, so the next Y or N visibly replaces it.
    selectAll();
  }
  event->accept();
}

void TYesNoEdit::keyReleaseEvent(QKeyEvent *event) {
  // Reselects after the base handler, which may have moved or cleared the selection.
  QLineEdit::keyReleaseEvent(event);
  selectAll();
}

void TYesNoEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  // The selection is deferred to the event loop, so the focus or click handling that follows this
  // event does not undo it.
  QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TYesNoEdit::mouseReleaseEvent(QMouseEvent *event) {
  QLineEdit::mouseReleaseEvent(event);
  selectAll();
}

// ------------------------------------------------------------------ window

TadvLeaseBuy::TadvLeaseBuy(QWidget *owner)
    : TCalcWindow(TCalcKind::LeaseBuy, owner), buffer_(std::make_unique<TbufLeaseBuy>()) {
  setObjectName(QStringLiteral("advLeaseBuy"));
  SetBaseCaption(LoadStr(Sid::SNameLeaseBuy) + u' ' + LoadStr(Sid::SLbAdviser));
  // The buffer reads and writes its settings under the same section as the window.
  buffer_->SettingsSection = SettingsSection();
  // Pages are built first because the file commands' callbacks and the menus reach controls by
  // name. files_ must exist before BuildMenus adds its actions.
  BuildPages();
  // The file commands get the extension, the open filter, a type name and the settings section.
  // They also get four callbacks: read the controls before saving, save (a false result becomes an
  // EAppException carrying the buffer's error text), load, and recalculate after loading.
  files_ = new TFileCommands(this,
                             {QStringLiteral("lb"), LoadStr(Sid::SLbOpenFilter),
                              QStringLiteral("Lease Calculator"), SettingsSection()},
                             {[this] { ReadInputs(); }, [this](const QString &f) {
                                if (!buffer_->SaveToFile(f))
                                  throw EAppException(0, buffer_->LastFileError);
                              },
                              [this](const QString &f) { return buffer_->LoadFromFile(f); },
                              [this] { RecalculateLoaded(); }});
  BuildMenus();
  SetDesignSize(DefaultSize(), kMinHeight);
  buffer_->SetTitle(BaseCaption());
}

TadvLeaseBuy::~TadvLeaseBuy() {
  // Clears the shared pointer only when it still points at this window's buffer, which is
  // destroyed with the window.
  if (g_lastCalculated == buffer_.get())
    g_lastCalculated = nullptr;
}

// Null until some window calculates, and null again after that window closes.
const TbufLeaseBuy *TadvLeaseBuy::LastCalculated() { return g_lastCalculated; }

void TadvLeaseBuy::BuildPages() {
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  // Object names for the six pages built in this function; the options page names itself. Tabs are
  // added in the order the Navigate menu uses: the four input pages, narrative, cash flows,
  // options.
  const char *pageNames[] = {"pgGeneral", "pgPurchase", "pgLease", "pgBusiness", "pgNarrative", "pgCashFlows"};
  for (int p = 0; p < 4; ++p) {
    QWidget *page = BuildInputPage(p);
    page->setObjectName(QLatin1String(pageNames[p]));
    // Tab texts start empty and are filled in by LoadCaptions.
    pageControl_->addTab(page, QString());
  }
  // Results: the narrative filling the page.
  auto *results = new QWidget;
  results->setObjectName(QLatin1String(pageNames[4]));
  // groups_ slots 0-3 are the input pages, 4 the narrative, 5 the cash flows and 6 the options.
  // LoadCaptions titles all seven.
  groups_[4] = new QGroupBox(results);
  narrative_ = new QPlainTextEdit(groups_[4]);
  narrative_->setObjectName(QStringLiteral("FNarrative"));
  narrative_->setReadOnly(true);
  narrative_->setFont(QFont(QStringLiteral("Arial"), 10));
  narrative_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  (new QVBoxLayout(groups_[4]))->addWidget(narrative_);
  (new QVBoxLayout(results))->addWidget(groups_[4]);
  pageControl_->addTab(results, QString());
  // Cash flows: the read-only table.
  auto *flows = new QWidget;
  flows->setObjectName(QLatin1String(pageNames[5]));
  groups_[5] = new QGroupBox(flows);
  grid_ = new platform::TGrid(groups_[5]);
  grid_->setObjectName(QStringLiteral("sgCashFlows"));
  grid_->SetColCount(kGridCols);
  grid_->SetRowCount(kGridRows);
  grid_->setTextElideMode(Qt::ElideNone); // the underlines are cut, not dotted
  // The label column holds the longest caption in the grid's font.
  int labelWidth = 180;
  for (int r = 1; r <= TbufLeaseBuy::kRows; ++r)
    labelWidth = qMax(labelWidth, grid_->fontMetrics().horizontalAdvance(buffer_->CashFlowRow(r).RowLabel) + 12);
  grid_->setColumnWidth(0, labelWidth);
  // Value columns have a fixed width of 90 pixels.
  for (int c = 1; c < kGridCols; ++c)
    grid_->setColumnWidth(c, 90);
  grid_->SetDefaultRowHeight(21);
  grid_->horizontalHeader()->setFixedHeight(22);
  // The grid asks for text cell by cell, so it shows whatever rows the buffer holds at that
  // moment. Refreshing the model in FillCashFlowGrid makes new results appear. For example, row 3
  // column 2 shows CashFlowRow(3).Cells[1].
  grid_->Events().CellText = [this](int col, int row) -> QString {
    if (row < 1 || row > TbufLeaseBuy::kRows)
      return {};
    const TCashFlowRptRec &r = buffer_->CashFlowRow(row);
    return col == 0 ? r.RowLabel : r.Cells[static_cast<size_t>(col - 1)];
  };
  // Labels are aligned left and amounts right.
  grid_->Events().Alignment = [](int col, int) -> Qt::Alignment {
    return col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
  };
  auto *gridScaler = new TvzScalerGrid(this);
  gridScaler->setObjectName(QStringLiteral("MyGridScaler"));
  gridScaler->SetScaleColumns(true);
  gridScaler->SetScaleRows(true);
  gridScaler->SetGridControl(grid_);
  (new QVBoxLayout(groups_[5]))->addWidget(grid_);
  (new QVBoxLayout(flows))->addWidget(groups_[5]);
  pageControl_->addTab(flows, QString());
  pageControl_->addTab(BuildOptionsPage(), QString());

  // Buttons are created by object name. Their texts come from LoadCaptions and their tool tips
  // from FormShow.
  btnPrior_ = NewWindowButton(this, "btnPrior");
  btnNext_ = NewWindowButton(this, "btnNext");
  btnHelp_ = NewWindowButton(this, "btnHelp");
  btnClose_ = NewWindowButton(this, "btnClose");
  btnPrint_ = NewWindowButton(this, "btnPrint");
  btnCopy_ = NewWindowButton(this, "btnCopy");
  btnReset_ = NewWindowButton(this, "btnReset");
  btnCharts_ = NewWindowButton(this, "btnCharts");
  auto *central = new QWidget;
  auto *layout = new QVBoxLayout(central);
  layout->addWidget(pageControl_, 1);
  auto *buttons = new QHBoxLayout;
  // Navigation and Close sit to the left of a stretch; the output and Charts buttons sit to its
  // right.
  for (QPushButton *b : {btnPrior_, btnNext_, btnHelp_, btnClose_})
    buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton *b : {btnPrint_, btnCopy_, btnReset_, btnCharts_})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  setCentralWidget(central);

  // Wraps a member handler so that it runs inside guarded. An exception it throws, such as an
  // input refused by ReadInputs, then does not escape into Qt's signal dispatch.
  auto guard = [this](void (TadvLeaseBuy::*handler)()) {
    return [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(btnPrior_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::btnPriorClick));
  connect(btnNext_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::btnNextClick));
  connect(btnPrint_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::btnPrintClick));
  connect(btnCopy_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::btnCopyClick));
  connect(btnReset_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::btnResetClick));
  connect(btnCharts_, &QPushButton::clicked, this, guard(&TadvLeaseBuy::ShowCharts));
  // Opens the options help topic on the options page and the input help topic on every other page.
  connect(btnHelp_, &QPushButton::clicked, this, [this] {
    platform::ShowHelpContext(CurrentPage() == pgOptions ? kHelpOptions : kHelpInputs);
  });
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
  // currentChanged reports only the new index, so lastPage_ supplies the page being left. The
  // leaving handler runs before the entering one; for example, leaving the options page saves the
  // options before the new page is set up.
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
    guarded(this, [this, index] {
      const int leaving = lastPage_;
      lastPage_ = index;
      PageControl1Changing(leaving);
      PageControl1Change(index);
    });
  });
  // Escape closes the window directly, without the guarded wrapper.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Builds one input page: two intro labels beside an n/4 page number, then a two-column form from
// RowsOf(p), and on page 0 two wrapped notes below the form. Every change signal calls
// InputChanged, which marks the file modified unless ShowInputs is filling the controls.
QWidget *TadvLeaseBuy::BuildInputPage(int p) {
  auto *page = new QWidget;
  groups_[static_cast<size_t>(p)] = new QGroupBox(page);
  QGroupBox *group = groups_[static_cast<size_t>(p)];
  auto *inner = new QVBoxLayout(group);
  auto *top = new QHBoxLayout;
  auto *intro = new QVBoxLayout;
  const char *introNames[4][2] = {{"lGenInfo1", "lGenInfo2"}, {"lPurInfo1", "lPurInfo2"},
                                  {"lLeaseInfo1", "lLeaseInfo2"}, {"lBusInfo1", "lBusInfo2"}};
  for (const char *name : introNames[p]) {
    auto *l = new QLabel(group);
    l->setObjectName(QLatin1String(name));
    intro->addWidget(l);
  }
  top->addLayout(intro, 1);
  // The page number reads, for example, 2/4 when p is 1. Only the four input pages get one.
  pageNumbers_[static_cast<size_t>(p)] = new QLabel(QStringLiteral("%1/4").arg(p + 1), group);
  pageNumbers_[static_cast<size_t>(p)]->setObjectName(QStringLiteral("lPageNo"));
  top->addWidget(pageNumbers_[static_cast<size_t>(p)], 0, Qt::AlignTop);
  inner->addLayout(top);

  auto *form = new QGridLayout;
  form->setHorizontalSpacing(8);
  form->setVerticalSpacing(3);
  int r = 0;
  for (const TInputRow &row : RowsOf(p)) {
    auto *label = new QLabel(group);
    // The label name follows the rule "l" plus the control name from its fourth character, so
    // oedLeasePmt gives lLeasePmt. LoadCaptions finds the labels by this same rule, so both places
    // must keep it.
    label->setObjectName(QStringLiteral("l") + QLatin1String(row.name).mid(3));
    QWidget *control = nullptr;
    switch (row.kind) {
    case TKind::Text: {
      auto *edit = new QLineEdit(group);
      // Text is capped at the record's name width; ReadInputs also cuts to this width.
      edit->setMaxLength(TadvLeaseBuyTransferRec::kNameWidth);
      connect(edit, &QLineEdit::textChanged, this, [this] { InputChanged(); });
      control = edit;
      break;
    }
    case TKind::YesNo: {
      auto *edit = new TYesNoEdit(group);
      // Wide enough for two wide letters plus margin, which fits the single Y or N.
      edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
      connect(edit, &QLineEdit::textChanged, this, [this] { InputChanged(); });
      control = edit;
      break;
    }
    case TKind::Choice: {
      auto *box = new QComboBox(group);
      connect(box, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
      control = box;
      break;
    }
    default: {
      auto *edit = new TqdNumEdit(group);
      // Override rows are money amounts. Their check box decides whether the amount can be edited.
      SetFormat(edit, row.kind == TKind::Override ? TKind::Money : row.kind);
      connect(edit, &TEzNumEd::OnChange, this, [this] { InputChanged(); });
      control = edit;
      break;
    }
    }
    control->setObjectName(QLatin1String(row.name));
    // Rows whose help is 0 get no context of their own.
    if (row.help)
      platform::SetHelpContext(control, row.help);
    // The buddy lets the label's mnemonic move focus to the control.
    label->setBuddy(control);
    form->addWidget(label, r, 0);
    // Override rows put the check box to the left of the value in the same cell. Toggling the box
    // first runs UpdateOverrides, so the value is enabled only while the box is checked, and then
    // marks the file modified.
    if (row.kind == TKind::Override) {
      auto *check = new QCheckBox(group);
      check->setObjectName(QLatin1String(row.check));
      connect(check, &QCheckBox::toggled, this, [this] {
        UpdateOverrides();
        InputChanged();
      });
      auto *cell = new QHBoxLayout;
      cell->addWidget(check);
      cell->addWidget(control, 1);
      form->addLayout(cell, r, 1);
    } else if (row.kind == TKind::YesNo) {
      // The narrow Y/N field is aligned right in its column.
      form->addWidget(control, r, 1, Qt::AlignRight);
    } else {
      form->addWidget(control, r, 1);
    }
    ++r;
  }
  // Prompts take three fifths of the width and controls two fifths.
  form->setColumnStretch(0, 3);
  form->setColumnStretch(1, 2);
  inner->addLayout(form);
  if (p == 0) {
    for (const char *name : {"lGenInfo3", "lGenInfo4"}) {
      auto *l = new QLabel(group);
      l->setObjectName(QLatin1String(name));
      l->setWordWrap(true);
      inner->addWidget(l);
    }
  }
  inner->addStretch(1);
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Builds the options page with three groups. One chooses what the adviser opens with (the last
// calculation or defaults), one chooses which defaults apply (local, global or publisher's), and
// one holds the local default values. Here the radio buttons only enable or disable groups;
// ShowOptions fills the values and ReadOptions stores them.
QWidget *TadvLeaseBuy::BuildOptionsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgOptions"));
  groups_[6] = new QGroupBox(page);
  // Radio buttons become children of their group box when they are added to its layout.
  // Auto-exclusivity works per parent, so each box forms its own exclusive set.
  gbxWhenOpens_ = new QGroupBox;
  gbxWhenOpens_->setObjectName(QStringLiteral("gbxWhenOpens"));
  rbLastCalc_ = new QRadioButton;
  rbLastCalc_->setObjectName(QStringLiteral("rbLastCalc"));
  rbDefaults_ = new QRadioButton;
  rbDefaults_->setObjectName(QStringLiteral("rbDefaults"));
  auto *when = new QVBoxLayout(gbxWhenOpens_);
  when->addWidget(rbLastCalc_);
  when->addWidget(rbDefaults_);
  when->addStretch(1);
  gbxDefaultsAre_ = new QGroupBox;
  gbxDefaultsAre_->setObjectName(QStringLiteral("gbxDefaultsAre"));
  rbLocal_ = new QRadioButton;
  rbLocal_->setObjectName(QStringLiteral("rbLocal"));
  rbGlobal_ = new QRadioButton;
  rbGlobal_->setObjectName(QStringLiteral("rbGlobal"));
  rbPublisher_ = new QRadioButton;
  rbPublisher_->setObjectName(QStringLiteral("rbPublisher"));
  auto *are = new QVBoxLayout(gbxDefaultsAre_);
  for (QRadioButton *rb : {rbLocal_, rbGlobal_, rbPublisher_})
    are->addWidget(rb);
  gbxLocalDefaults_ = new QGroupBox;
  gbxLocalDefaults_->setObjectName(QStringLiteral("gbxLocalDefaults"));
  auto newBox = [page](const char *name) {
    auto *box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  oedDefaultDepreciationMthd_ = newBox("oedDefaultDepreciationMthd");
  oedDefaultDeductDepositWhen_ = newBox("oedDefaultDeductDepositWhen");
  oedDefaultDeductSalesTaxtWhen_ = newBox("oedDefaultDeductSalesTaxtWhen");
  cbxDefaultLeasePmtPYR_ = newBox("cbxDefaultLeasePmtPYR");
  oedDefaultPurchaseRate_ = new TqdNumEdit(page);
  oedDefaultPurchaseRate_->setObjectName(QStringLiteral("oedDefaultPurchaseRate"));
  SetFormat(oedDefaultPurchaseRate_, TKind::Rate);
  auto *local = new QGridLayout(gbxLocalDefaults_);
  // Each label pointer is created in the loop below and given its control as buddy. LoadCaptions
  // sets the label texts from options_.Captions in this same order.
  const std::pair<QLabel **, QWidget *> rows[] = {
      {&lDefaultDepreciationMthd_, oedDefaultDepreciationMthd_},
      {&lDefaultDeductDepositWhen_, oedDefaultDeductDepositWhen_},
      {&lDefaultDeductSalesTaxtWhen_, oedDefaultDeductSalesTaxtWhen_},
      {&lDefaultLeasePmtPYR_, cbxDefaultLeasePmtPYR_},
      {&lDefaultPurchaseRate_, oedDefaultPurchaseRate_}};
  int r = 0;
  for (const auto &[label, control] : rows) {
    *label = new QLabel;
    (*label)->setBuddy(control);
    local->addWidget(*label, r, 0);
    local->addWidget(control, r++, 1);
  }
  auto *inner = new QVBoxLayout(groups_[6]);
  auto *top = new QHBoxLayout;
  top->addWidget(gbxWhenOpens_);
  top->addWidget(gbxDefaultsAre_);
  inner->addLayout(top);
  inner->addWidget(gbxLocalDefaults_);
  inner->addStretch(1);
  (new QVBoxLayout(page))->addWidget(groups_[6]);
  // Clicking any radio button only re-evaluates which groups are enabled. The choice itself is
  // stored when ReadOptions runs.
  for (QRadioButton *rb : {rbLastCalc_, rbDefaults_, rbLocal_, rbGlobal_, rbPublisher_})
    connect(rb, &QRadioButton::clicked, this, [this] { UpdateOptionControls(); });
  platform::SetHelpContext(page, kHelpOptions);
  return page;
}

// Adds the File, Reports, Preferences and Navigate menus, a Charts action directly on the menu
// bar, a Help menu and a window-wide Ctrl+P action.
void TadvLeaseBuy::BuildMenus() {
  QMenu *file = menuBar()->addMenu(LoadStr(Sid::SLbMenuFile));
  file->setObjectName(QStringLiteral("mnuFile"));
  // The file commands add their own Open, Save and Save As actions, which are then retitled with
  // this adviser's strings; the recent-file items follow them.
  files_->AddFileActions(file);
  files_->mnuOpen()->setText(LoadStr(Sid::SLbMenuOpen));
  files_->mnuSave()->setText(LoadStr(Sid::SLbMenuSave));
  files_->SaveAs1()->setText(LoadStr(Sid::SLbMenuSaveAs));
  files_->AddRecentItems(file);
  file->addSeparator();
  QAction *exit = file->addAction(LoadStr(Sid::SLbMenuExit));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // After Open the general page shows the file's first answers.
  connect(files_->mnuOpen(), &QAction::triggered, this, [this] { SwitchTo(pgGeneral); });

  QMenu *reports = menuBar()->addMenu(LoadStr(Sid::SLbMenuReports));
  QAction *narrativeRpt = reports->addAction(LoadStr(Sid::SLbMenuNarrative));
  narrativeRpt->setObjectName(QStringLiteral("mnuNarrativeRpt"));
  connect(narrativeRpt, &QAction::triggered, this, [this] { GoToPage(pgNarrative); });

  QMenu *prefs = menuBar()->addMenu(LoadStr(Sid::SLbMenuPreferences));
  prefs->addAction(ResetToDefaultSizeAction());

  QMenu *navigate = menuBar()->addMenu(LoadStr(Sid::SLbMenuNavigate));
  navigate->setObjectName(QStringLiteral("mnuNavigate"));
  const std::pair<const char *, Sid> pages[] = {
      {"mnuGenInfo", Sid::SLbMenuGenInfo},    {"mnuPurchase", Sid::SLbMenuPurchase},
      {"mnuLease", Sid::SLbMenuLease},        {"mnuBusiness", Sid::SLbMenuBusiness},
      {"mnuNarrative", Sid::SLbMenuNarrative}, {"mnuCashFlow", Sid::SLbMenuCashFlows},
      {"mnuOptions", Sid::SLbMenuOptions}};
  // index follows the order of pages[], which matches the tab order from BuildPages: 0 is the
  // general page and 6 the options page.
  int index = 0;
  for (const auto &[name, text] : pages) {
    QAction *a = navigate->addAction(LoadStr(text));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, index] { GoToPage(index); });
    ++index;
  }
  navigate->addSeparator();
  mnuPrior_ = navigate->addAction(LoadStr(Sid::SLbMenuPrior));
  mnuPrior_->setObjectName(QStringLiteral("mnuPrior"));
  // The Prior and Next menu items run the same guarded handlers as the buttons. PageControl1Change
  // keeps their enabled state in step with the page.
  connect(mnuPrior_, &QAction::triggered, this, [this] { guarded(this, [this] { btnPriorClick(); }); });
  mnuNext_ = navigate->addAction(LoadStr(Sid::SLbMenuNext));
  mnuNext_->setObjectName(QStringLiteral("mnuNext"));
  connect(mnuNext_, &QAction::triggered, this, [this] { guarded(this, [this] { btnNextClick(); }); });

  // Charts is enabled only on the narrative and cash-flow pages.
  mnuCharts_ = menuBar()->addAction(LoadStr(Sid::SLbMenuCharts));
  mnuCharts_->setObjectName(QStringLiteral("mnuCharts"));
  connect(mnuCharts_, &QAction::triggered, this, [this] { guarded(this, [this] { ShowCharts(); }); });
  QMenu *help = menuBar()->addMenu(LoadStr(Sid::SLbMenuHelp));
  // The & mnemonic marker is removed from the menu title to form the item text.
  QAction *helpItem = help->addAction(LoadStr(Sid::SLbMenuHelp).remove(u'&'));
  helpItem->setObjectName(QStringLiteral("mnuHelp"));
  connect(helpItem, &QAction::triggered, this, [this] {
    platform::ShowHelpContext(CurrentPage() == pgOptions ? kHelpOptions : kHelpInputs);
  });
  // Ctrl+P has no menu item. It prints only while the Print button is enabled, so it does nothing
  // on the options page, where SetNavButtons disables Print.
  QAction *print = new QAction(this);
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  addAction(print);
  connect(print, &QAction::triggered, this, [this] {
    if (btnPrint_->isEnabled())
      guarded(this, [this] { btnPrintClick(); });
  });
}

// ------------------------------------------------------------ window roles

void TadvLeaseBuy::CaptionChanged(const QString &caption) { buffer_->SetTitle(caption); }

int TadvLeaseBuy::CurrentPage() const { return pageControl_->currentIndex(); }

// Fetches captions and choice lists from the buffer into rec_ and options_, then writes them to
// every label, combo box, group, tab and button. Labels are looked up by name, so a label that
// breaks the naming rule from BuildInputPage makes findChild return null here.
void TadvLeaseBuy::LoadCaptions() {
  buffer_->GetCaptions(rec_, options_);
  std::array<QString, 13> prompts;
  const char *introNames[4][2] = {{"lGenInfo1", "lGenInfo2"}, {"lPurInfo1", "lPurInfo2"},
                                  {"lLeaseInfo1", "lLeaseInfo2"}, {"lBusInfo1", "lBusInfo2"}};
  for (int p = 0; p < 4; ++p) {
    // prompts[0] and prompts[1] feed the intro labels, and each row's prompt index picks its own
    // label text.
    PromptsOf(rec_, p, prompts);
    QGroupBox *group = groups_[static_cast<size_t>(p)];
    group->findChild<QLabel *>(QLatin1String(introNames[p][0]))->setText(prompts[0]);
    group->findChild<QLabel *>(QLatin1String(introNames[p][1]))->setText(prompts[1]);
    for (const TInputRow &row : RowsOf(p))
      group->findChild<QLabel *>(QStringLiteral("l") + QLatin1String(row.name).mid(3))
          ->setText(prompts[static_cast<size_t>(row.prompt)]);
  }
  // The two notes under the general page take entries 11 and 12 of GeneralPrompts.
  groups_[0]->findChild<QLabel *>(QStringLiteral("lGenInfo3"))->setText(rec_.GeneralPrompts[11]);
  groups_[0]->findChild<QLabel *>(QStringLiteral("lGenInfo4"))->setText(rec_.GeneralPrompts[12]);
  // ShowChoice refills a list only when its size has changed, and it selects the stored index
  // without marking the file modified.
  ShowChoice(Control<QComboBox>("cbxPurchasePmtPYR"), rec_.PurchasePmtPYR);
  ShowChoice(Control<QComboBox>("cbxLeasePmtPYR"), rec_.LeasePmtPYR);
  ShowChoice(Control<QComboBox>("oedDepreciationMthd"), rec_.DepreciationMthd);
  ShowChoice(Control<QComboBox>("oedDeductDepositWhen"), rec_.DeductDepositWhen);
  ShowChoice(Control<QComboBox>("oedDeductSalesTaxWhen"), rec_.DeductSalesTaxWhen);
  ShowChoice(oedDefaultDepreciationMthd_, options_.DefaultDepreciationMthd);
  ShowChoice(oedDefaultDeductDepositWhen_, options_.DefaultDeductDepositWhen);
  ShowChoice(oedDefaultDeductSalesTaxtWhen_, options_.DefaultDeductSalesTaxWhen);
  ShowChoice(cbxDefaultLeasePmtPYR_, options_.DefaultLeasePmtPYR);
  lDefaultDepreciationMthd_->setText(options_.Captions[0]);
  lDefaultDeductDepositWhen_->setText(options_.Captions[1]);
  lDefaultDeductSalesTaxtWhen_->setText(options_.Captions[2]);
  lDefaultLeasePmtPYR_->setText(options_.Captions[3]);
  lDefaultPurchaseRate_->setText(options_.Captions[4]);

  const Sid groupTexts[] = {Sid::SLbGroupGeneral, Sid::SLbGroupPurchase, Sid::SLbGroupLease, Sid::SLbGroupBusiness,
                            Sid::SLbGroupResults, Sid::SLbGroupCashFlows, Sid::SPageOptions};
  const Sid tabTexts[] = {Sid::SLbTabGeneral,   Sid::SLbTabPurchase,  Sid::SLbTabLease, Sid::SLbTabBusiness,
                          Sid::SLbTabNarrative, Sid::SLbTabCashFlows, Sid::SPageOptions};
  // Sets the seven group titles and tab texts in tab order.
  for (int p = 0; p < 7; ++p) {
    groups_[static_cast<size_t>(p)]->setTitle(GroupCaption(groupTexts[p]));
    pageControl_->setTabText(p, LoadStr(tabTexts[p]));
  }
  gbxWhenOpens_->setTitle(GroupCaption(Sid::SGroupWhenOpens));
  gbxDefaultsAre_->setTitle(GroupCaption(Sid::SGroupDefaultsAre));
  gbxLocalDefaults_->setTitle(GroupCaption(Sid::SGroupLocalDefaults));
  rbLastCalc_->setText(LoadStr(Sid::SOptionLastEntered));
  rbDefaults_->setText(LoadStr(Sid::SOptionDefaults));
  rbLocal_->setText(LoadStr(Sid::SOptionLocal));
  rbGlobal_->setText(LoadStr(Sid::SOptionGlobal));
  rbPublisher_->setText(LoadStr(Sid::SOptionPublishers));
  const std::pair<QPushButton *, Sid> captions[] = {
      {btnPrior_, Sid::SLbButtonPrior}, {btnNext_, Sid::SLbButtonNext}, {btnHelp_, Sid::SButtonHelp},
      {btnClose_, Sid::SButtonClose},   {btnPrint_, Sid::SButtonPrint}, {btnCopy_, Sid::SLbButtonCopy},
      {btnReset_, Sid::SButtonReset},   {btnCharts_, Sid::SLbButtonCharts}};
  for (const auto &[button, text] : captions)
    button->setText(LoadStr(text));
  // Sets the buffer's title to the adviser title, in place of the caption given to it in the
  // constructor.
  buffer_->SetTitle(LoadStr(Sid::SLbAdviserTitle));
}

// Copies the buffer's inputs into rec_ and then into each control by name. loading_ stays true
// during the copy, so the controls' change signals do not mark the file modified. UpdateOverrides
// runs last, so each end-value edit's enabled state matches its restored check box.
void TadvLeaseBuy::ShowInputs() {
  buffer_->GetInputs(rec_);
  const TadvLeaseBuyTransferRec &r = rec_;
  loading_ = true;
  // Counts and percentages also go through the numeric edit as long double values.
  auto num = [this](const char *name, long double v) { Control<TqdNumEdit>(name)->SetNumericValue(v); };
  auto yn = [this](const char *name, bool v) { Control<TYesNoEdit>(name)->SetValue(v); };
  auto choice = [this](const char *name, int index) { Control<QComboBox>(name)->setCurrentIndex(index); };
  Control<QLineEdit>("pedAsset")->setText(r.Asset);
  Control<QLineEdit>("pedBuyerLessee")->setText(r.BuyerLessee);
  num("pedDiscountRate", r.DiscountRate);
  num("pedBusinessUsePercent", r.BusinessUsePercent);
  num("pedTaxRate", r.TaxRate);
  num("pedTaxRateSale", r.TaxRateSale);
  num("pedTaxRateProperty", r.TaxRateProperty);
  yn("pedPropTaxOnPurchase", r.PropTaxOnPurchase);
  yn("pedPropTaxOnLease", r.PropTaxOnLease);
  num("pedPrice", r.Price);
  num("pedPurchaseSalesTax", r.PurchaseSalesTax);
  yn("pedTaxFinanced", r.TaxFinanced);
  num("pedPurchaseDeposit", r.PurchaseDeposit);
  num("pedPurchaseRate", r.PurchaseRate);
  num("pedPurchaseNumPmts", r.PurchaseNumPmts);
  choice("cbxPurchasePmtPYR", r.PurchasePmtPYR.Index);
  Control<QCheckBox>("OverrideEndPurchase")->setChecked(r.OverrideEndPurchase);
  num("pedPurchaseEndValue", r.PurchaseEndValue);
  num("pedDeductablePercent", r.DeductablePercent);
  num("oedLeasePmt", r.LeasePmt);
  num("oedLeaseNumPmts", r.LeaseNumPmts);
  choice("cbxLeasePmtPYR", r.LeasePmtPYR.Index);
  num("oedLeaseSalesTax", r.LeaseSalesTax);
  num("oedLeaseDeposit", r.LeaseDeposit);
  num("oedAcquisitionCosts", r.AcquisitionCosts);
  num("oedLeaseMiscExpense", r.LeaseMiscExpense);
  num("oedLeaseEndExpense", r.LeaseEndExpense);
  Control<QCheckBox>("OverrideEndLease")->setChecked(r.OverrideEndLease);
  num("oedLeaseEndValue", r.LeaseEndValue);
  num("oedLeaseEndOptionPrice", r.LeaseEndOptionPrice);
  yn("oedDepreciate", r.Depreciate);
  num("oedLife", r.Life);
  choice("oedDepreciationMthd", r.DepreciationMthd.Index);
  num("oedSection179Amt", r.Section179Amt);
  choice("oedDeductDepositWhen", r.DeductDepositWhen.Index);
  choice("oedDeductSalesTaxWhen", r.DeductSalesTaxWhen.Index);
  yn("oedListed", r.Listed);
  yn("oedLibertyZoneProperty", r.LibertyZoneProperty);
  yn("oedAuto", r.Auto);
  yn("oedElectricAuto", r.ElectricAuto);
  UpdateOverrides();
  loading_ = false;
}

void TadvLeaseBuy::ReadInputs() {
  // Works on a copy of rec_, so fields that have no control, such as the prompts and choice lists,
  // keep their values.
  TadvLeaseBuyTransferRec r = rec_;
  auto num = [this](const char *name) { return Control<TqdNumEdit>(name)->NumericValue(); };
  // Rates and the life are stored as float, money amounts as double.
  auto single = [&num](const char *name) { return static_cast<float>(num(name)); };
  auto real = [&num](const char *name) { return static_cast<double>(num(name)); };
  auto yn = [this](const char *name) { return Control<TYesNoEdit>(name)->Value(); };
  // Each choice stores both its index and its text.
  auto choice = [this](const char *name, TCalcChoice &c) { ReadChoice(Control<QComboBox>(name), c); };
  // Counts and the business-use percentage must fit their fields: a value
  // that does not is refused before anything changes.
  r.BusinessUsePercent = CountFromValue<qint8>(num("pedBusinessUsePercent"));
  r.PurchaseNumPmts = CountFromValue<qint16>(num("pedPurchaseNumPmts"));
  r.LeaseNumPmts = CountFromValue<qint16>(num("oedLeaseNumPmts"));
  r.Asset = Control<QLineEdit>("pedAsset")->text().left(TadvLeaseBuyTransferRec::kNameWidth);
  r.BuyerLessee = Control<QLineEdit>("pedBuyerLessee")->text().left(TadvLeaseBuyTransferRec::kNameWidth);
  r.DiscountRate = single("pedDiscountRate");
  r.TaxRate = single("pedTaxRate");
  r.TaxRateSale = single("pedTaxRateSale");
  r.TaxRateProperty = single("pedTaxRateProperty");
  r.PropTaxOnPurchase = yn("pedPropTaxOnPurchase");
  r.PropTaxOnLease = yn("pedPropTaxOnLease");
  r.Price = real("pedPrice");
  r.PurchaseSalesTax = single("pedPurchaseSalesTax");
  r.TaxFinanced = yn("pedTaxFinanced");
  r.PurchaseDeposit = real("pedPurchaseDeposit");
  r.PurchaseRate = single("pedPurchaseRate");
  choice("cbxPurchasePmtPYR", r.PurchasePmtPYR);
  r.OverrideEndPurchase = Control<QCheckBox>("OverrideEndPurchase")->isChecked();
  r.PurchaseEndValue = real("pedPurchaseEndValue");
  r.DeductablePercent = single("pedDeductablePercent");
  r.LeasePmt = real("oedLeasePmt");
  choice("cbxLeasePmtPYR", r.LeasePmtPYR);
  r.LeaseSalesTax = single("oedLeaseSalesTax");
  r.LeaseDeposit = real("oedLeaseDeposit");
  r.AcquisitionCosts = real("oedAcquisitionCosts");
  r.LeaseMiscExpense = real("oedLeaseMiscExpense");
  r.LeaseEndExpense = real("oedLeaseEndExpense");
  r.OverrideEndLease = Control<QCheckBox>("OverrideEndLease")->isChecked();
  r.LeaseEndValue = real("oedLeaseEndValue");
  r.LeaseEndOptionPrice = real("oedLeaseEndOptionPrice");
  r.Depreciate = yn("oedDepreciate");
  r.Life = single("oedLife");
  choice("oedDepreciationMthd", r.DepreciationMthd);
  r.Section179Amt = real("oedSection179Amt");
  choice("oedDeductDepositWhen", r.DeductDepositWhen);
  choice("oedDeductSalesTaxWhen", r.DeductSalesTaxWhen);
  r.Listed = yn("oedListed");
  r.LibertyZoneProperty = yn("oedLibertyZoneProperty");
  r.Auto = yn("oedAuto");
  r.ElectricAuto = yn("oedElectricAuto");
  // rec_ and the buffer change together, and only after every field has been read.
  rec_ = r;
  buffer_->SetInputs(rec_);
}

// Reloads the options from settings before showing them, so any values in options_ that were not
// saved are replaced by the stored ones. The first radio set follows LastEnteredCalculation. The
// second picks Local, else Global, else Publisher's.
void TadvLeaseBuy::ShowOptions() {
  buffer_->LoadOptions(SettingsSection());
  buffer_->GetOptions(options_);
  oedDefaultPurchaseRate_->SetNumericValue(options_.DefaultPurchaseRate);
  oedDefaultDepreciationMthd_->setCurrentIndex(options_.DefaultDepreciationMthd.Index);
  oedDefaultDeductDepositWhen_->setCurrentIndex(options_.DefaultDeductDepositWhen.Index);
  oedDefaultDeductSalesTaxtWhen_->setCurrentIndex(options_.DefaultDeductSalesTaxWhen.Index);
  cbxDefaultLeasePmtPYR_->setCurrentIndex(options_.DefaultLeasePmtPYR.Index);
  Check(options_.LastEnteredCalculation ? rbLastCalc_ : rbDefaults_, {rbLastCalc_, rbDefaults_});
  Check(options_.Local ? rbLocal_ : options_.Global ? rbGlobal_ : rbPublisher_, {rbLocal_, rbGlobal_, rbPublisher_});
  UpdateOptionControls();
}

// Copies every option control into options_ and saves the result under the settings section at
// once. It runs when the options page is left, and on close while that page is shown.
void TadvLeaseBuy::ReadOptions() {
  options_.DefaultPurchaseRate = static_cast<float>(oedDefaultPurchaseRate_->NumericValue());
  options_.DefaultDepreciationMthd.Index = oedDefaultDepreciationMthd_->currentIndex();
  options_.DefaultDeductDepositWhen.Index = oedDefaultDeductDepositWhen_->currentIndex();
  options_.DefaultDeductSalesTaxWhen.Index = oedDefaultDeductSalesTaxtWhen_->currentIndex();
  options_.DefaultLeasePmtPYR.Index = cbxDefaultLeasePmtPYR_->currentIndex();
  options_.LastEnteredCalculation = rbLastCalc_->isChecked();
  options_.Defaults = rbDefaults_->isChecked();
  options_.Local = rbLocal_->isChecked();
  options_.Global = rbGlobal_->isChecked();
  options_.Publishers = rbPublisher_->isChecked();
  buffer_->SetOptions(options_);
  buffer_->SaveOptions(SettingsSection());
}

void TadvLeaseBuy::UpdateOptionControls() {
  // The defaults-are group is usable only when Defaults is chosen. The local default values are
  // usable only when Local is chosen as well.
  const bool defaults = rbDefaults_->isChecked();
  gbxDefaultsAre_->setEnabled(defaults);
  gbxLocalDefaults_->setEnabled(defaults && rbLocal_->isChecked());
}

void TadvLeaseBuy::UpdateOverrides() {
  // Enables each end-value edit only while its override box is checked. When button hints are on,
  // the box shows the on or off hint; otherwise its tool tip is cleared.
  const bool hints = ShowButtonHints();
  for (auto [check, edit] : {std::pair{"OverrideEndPurchase", "pedPurchaseEndValue"},
                             std::pair{"OverrideEndLease", "oedLeaseEndValue"}}) {
    auto *box = Control<QCheckBox>(check);
    Control<QWidget>(edit)->setEnabled(box->isChecked());
    box->setToolTip(hints ? LoadStr(box->isChecked() ? Sid::SLbHintOverrideOn : Sid::SLbHintOverrideOff)
                          : QString());
  }
}

void TadvLeaseBuy::InputChanged() {
  // Marks the file modified for user edits. During ShowInputs, loading_ suppresses this.
  if (!loading_)
    files_->SetModified();
}

// ------------------------------------------------------------- navigation

void TadvLeaseBuy::SetNavButtons(bool enabled) {
  // Includes Prior and Next; the Charts, Help and Close buttons are not touched.
  for (QPushButton *b : {btnPrint_, btnCopy_, btnReset_, btnPrior_, btnNext_})
    b->setEnabled(enabled);
}

// Undoes what PageControl1Change set for the page being left. Leaving the options page re-enables
// the buttons, saves the options and restores Next's caption. Leaving the general page re-enables
// Prior. Leaving the business page turns the Calculate caption back into Next. Leaving the
// cash-flow page re-enables Next.
void TadvLeaseBuy::PageControl1Changing(int leaving) {
  switch (leaving) {
  case pgOptions:
    SetNavButtons(true);
    ReadOptions();
    btnNext_->setText(LoadStr(Sid::SLbButtonNext));
    break;
  case pgGeneral:
    btnPrior_->setEnabled(true);
    mnuPrior_->setEnabled(true);
    break;
  case pgBusiness:
    btnNext_->setText(LoadStr(Sid::SLbButtonNext));
    mnuNext_->setText(LoadStr(Sid::SLbMenuNext));
    break;
  case pgCashFlows:
    btnNext_->setEnabled(true);
    mnuNext_->setEnabled(true);
    break;
  default:
    break;
  }
}

// Sets up the page being entered. On the business page Next becomes Calculate, and on the
// narrative page it reads More. The general page disables Prior and the cash-flow page disables
// Next. The options page disables the navigation and output buttons and shows the stored options.
// Input pages also move focus to their first field.
void TadvLeaseBuy::PageControl1Change(int entering) {
  switch (entering) {
  case pgOptions:
    SetNavButtons(false);
    mnuPrior_->setEnabled(false);
    mnuNext_->setEnabled(false);
    ShowOptions();
    UpdateOptionControls();
    break;
  case pgBusiness:
    btnNext_->setText(LoadStr(Sid::SLbButtonCalc));
    mnuNext_->setText(LoadStr(Sid::SLbButtonCalc));
    Control<QWidget>("oedDepreciate")->setFocus();
    break;
  case pgPurchase:
    btnNext_->setText(LoadStr(Sid::SLbButtonNext));
    Control<QWidget>("pedPrice")->setFocus();
    break;
  case pgNarrative:
    btnNext_->setText(LoadStr(Sid::SLbButtonMore));
    break;
  case pgCashFlows:
    btnNext_->setEnabled(false);
    mnuNext_->setEnabled(false);
    grid_->setFocus();
    break;
  case pgGeneral:
    btnPrior_->setEnabled(false);
    mnuPrior_->setEnabled(false);
    btnNext_->setText(LoadStr(Sid::SLbButtonNext));
    Control<QWidget>("pedAsset")->setFocus();
    break;
  case pgLease:
    btnNext_->setText(LoadStr(Sid::SLbButtonNext));
    Control<QWidget>("oedLeasePmt")->setFocus();
    break;
  default:
    break;
  }
  // The Prior and Next menu items follow the page on every page except options, where they stay
  // disabled. For example, entering the narrative page enables both.
  if (entering != pgOptions) {
    mnuPrior_->setEnabled(entering != pgGeneral);
    mnuNext_->setEnabled(entering != pgCashFlows);
  }
  // Charts needs results, so only the two result pages enable it.
  const bool charts = entering == pgNarrative || entering == pgCashFlows;
  btnCharts_->setEnabled(charts);
  mnuCharts_->setEnabled(charts);
}

// setCurrentIndex fires currentChanged, so the page handlers run through the tab signal. Selecting
// the page already shown fires nothing.
void TadvLeaseBuy::SwitchTo(int page) { pageControl_->setCurrentIndex(page); }

void TadvLeaseBuy::GoToPage(int page) { SwitchTo(page); }

// Steps one page ahead and stops after the cash-flow page. Moving onto the narrative page
// calculates after the switch: from the business page, Next shows the narrative, then Calculate
// reads the inputs and fills it. Jumping to the narrative through the menus does not calculate.
void TadvLeaseBuy::btnNextClick() {
  const int next = CurrentPage() + 1;
  if (next > pgCashFlows)
    return;
  SwitchTo(next);
  if (next == pgNarrative)
    Calculate();
}

// Steps back one page. It does nothing on the first page or on the options page.
void TadvLeaseBuy::btnPriorClick() {
  const int prior = CurrentPage() - 1;
  if (prior < pgGeneral || CurrentPage() == pgOptions)
    return;
  SwitchTo(prior);
}

// Reads the controls first so the calculation sees the latest edits. The shared pointer is set
// only after the results are shown, so an exception from ReadInputs or Calculate leaves it
// unchanged.
void TadvLeaseBuy::Calculate() {
  ReadInputs();
  buffer_->Calculate(); // an error leaves the previous results on screen
  ShowResults();
  g_lastCalculated = buffer_.get();
}

// Shows the inputs again, then refreshes the grid and sets the narrative to the buffer's lines
// joined by newlines.
void TadvLeaseBuy::ShowResults() {
  ShowInputs(); // the computed resale values
  FillCashFlowGrid();
  narrative_->setPlainText(buffer_->Narrative.join(u'\n'));
}

void TadvLeaseBuy::FillCashFlowGrid() {
  // Refreshing the model makes the grid ask CellText again. The two banding flags follow the app
  // settings and are false when AppInfo is null.
  grid_->Model().Refresh();
  SetGridBanding(grid_, AppInfo && AppInfo->ShowAlternatecolorGird(), AppInfo && AppInfo->HasSkinned());
}

// Prints from the latest inputs. The flags include the cash flows or the narrative only when that
// page is current, so printing from an input page sets both to false.
void TadvLeaseBuy::btnPrintClick() {
  ReadInputs();
  buffer_->PrintCashFlows = CurrentPage() == pgCashFlows;
  buffer_->PrintNarrative = CurrentPage() == pgNarrative;
  buffer_->Print(this);
}

void TadvLeaseBuy::btnCopyClick() {
  // Reads the controls first so the copied text reflects the current entries.
  ReadInputs();
  buffer_->CopyToClipboard();
}

// Restores the built-in inputs and options, then ShowOptions reloads and shows the stored options.
// Unless the options say to open with the last calculation, the local or global defaults are
// applied on top. The file name is then forgotten and the general page is shown with focus on the
// asset name.
void TadvLeaseBuy::btnResetClick() {
  buffer_->InitInputs();
  buffer_->InitOptions();
  ShowOptions();
  if (!options_.LastEnteredCalculation) {
    if (options_.Defaults && options_.Local)
      buffer_->ApplyLocalDefaults();
    else if (options_.Defaults && options_.Global)
      buffer_->ApplyGlobalDefaults();
  }
  ShowInputs();
  files_->ForgetFile();
  SwitchTo(pgGeneral);
  Control<QWidget>("pedAsset")->setFocus();
}

// Opens the charts dialog modally with the buffer's inputs and cost results. The dialog lives on
// the stack and is destroyed when exec returns.
void TadvLeaseBuy::ShowCharts() {
  TfrmLeaseBuyCharts charts(this);
  charts.Inputs = buffer_->Inputs;
  charts.FinanceCost = buffer_->FinanceCost;
  charts.LeaseCost = buffer_->LeaseCost;
  charts.TotalInterest = buffer_->TotalInterest;
  charts.ShowButtonHints = ShowButtonHints();
  charts.FormShow();
  charts.exec();
}

// Called by the file commands after a load, and shows the loaded inputs first. Only when the
// calculation completes inside guarded does this buffer become the last calculated one and its
// results appear.
void TadvLeaseBuy::RecalculateLoaded() {
  ShowInputs();
  // The file's answers stay even when the analysis refuses them; the
  // reason is shown.
  if (guarded(this, [this] { buffer_->Calculate(); })) {
    g_lastCalculated = buffer_.get();
    ShowResults();
  }
  // Returns to the general page whatever the outcome.
  SwitchTo(pgGeneral);
}

// ---------------------------------------------------------- show and close

void TadvLeaseBuy::StartValues() {
  if (const TbufLeaseBuy *last = LastCalculated()) {
    buffer_->StartFrom(*last);
  } else if (options_.LastEnteredCalculation) {
    try {
      buffer_->LoadLastInputs(SettingsSection());
      if (files_->LoadQuickFile())
        return;
    } catch (const std::exception &) {
      // On a load failure the options fall back to local defaults, and options_, the buffer and
      // both radio sets are updated to match. These options are not saved here.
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

// Sets up the window when it is shown. The first page is selected with the tab signal blocked and
// its handler called directly, so no leaving handler runs for whatever page lastPage_ held before.
// Masks, captions, recent files and options are applied before the inputs, because StartValues
// reads options_.
void TadvLeaseBuy::FormShow() {
  platform::SetHelpContext(this, kHelpInputs);
  {
    const QSignalBlocker block(pageControl_);
    pageControl_->setCurrentIndex(pgGeneral);
    lastPage_ = pgGeneral;
  }
  PageControl1Change(pgGeneral);
  // When the country code is not 1, the money, rate and count fields take the app's mask formats
  // in place of those set by SetFormat. The business-use percentage uses the count format with a %
  // suffix.
  if (AppMasks().CountryCode != 1) {
    for (const char *name : {"pedPrice", "pedPurchaseDeposit", "pedPurchaseEndValue", "oedSection179Amt",
                             "oedLeasePmt", "oedLeaseDeposit", "oedAcquisitionCosts", "oedLeaseMiscExpense",
                             "oedLeaseEndExpense", "oedLeaseEndValue", "oedLeaseEndOptionPrice"})
      Control<TqdNumEdit>(name)->ApplyMaskFormat(AppMasks().MoneyFormat);
    for (const char *name : {"pedPurchaseSalesTax", "pedPurchaseRate", "pedDeductablePercent", "pedDiscountRate",
                             "pedTaxRate", "pedTaxRateSale", "pedTaxRateProperty", "oedLife", "oedLeaseSalesTax"})
      Control<TqdNumEdit>(name)->ApplyMaskFormat(AppMasks().RateFormat);
    oedDefaultPurchaseRate_->ApplyMaskFormat(AppMasks().RateFormat);
    for (const char *name : {"pedPurchaseNumPmts", "oedLeaseNumPmts"})
      Control<TqdNumEdit>(name)->ApplyMaskFormat(AppMasks().CountFormat);
    TMaskFormat percent = AppMasks().CountFormat;
    percent.RightInfo = QStringLiteral("%");
    Control<TqdNumEdit>("pedBusinessUsePercent")->ApplyMaskFormat(percent);
  }
  LoadCaptions();
  files_->LoadRecentFiles();
  ShowOptions();
  if (!FileName().isEmpty())
    files_->LoadFile(FileName()); // takes the place of every start value
  else
    StartValues();
  ShowInputs();
  // Results appear only if the buffer already holds a calculation.
  if (buffer_->Calculated())
    ShowResults();
  // Button tool tips appear only when hints are on; otherwise they are cleared.
  const bool hints = ShowButtonHints();
  const std::pair<QPushButton *, Sid> buttonHints[] = {
      {btnPrint_, Sid::SHintPrintSchedule}, {btnCopy_, Sid::SHintCopy},   {btnReset_, Sid::SHintReset},
      {btnPrior_, Sid::SLbHintPrior},       {btnNext_, Sid::SLbHintNext}, {btnHelp_, Sid::SHintHelp},
      {btnClose_, Sid::SHintClose},         {btnCharts_, Sid::SLbHintCharts}};
  for (const auto &[button, text] : buttonHints)
    button->setToolTip(hints ? LoadStr(text) : QString());
  UpdateOverrides();
  // Help contexts for the buttons; Charts gets none.
  const std::pair<QPushButton *, int> buttonHelp[] = {{btnCopy_, 27},  {btnPrint_, 26}, {btnHelp_, 24},
                                                      {btnReset_, 19}, {btnPrior_, 174}, {btnNext_, 175},
                                                      {btnClose_, 381}};
  for (const auto &[button, context] : buttonHelp)
    platform::SetHelpContext(button, context);
  // Cleared last, so all the filling above does not count as an edit.
  files_->SetModified(false);
}

// Saves the inputs for the next opening when the options ask for it. Stores the options if the
// options page is still shown, since its leaving handler will not run. Drops the shared pointer so
// later windows do not start from this buffer.
void TadvLeaseBuy::FormClose() {
  if (options_.LastEnteredCalculation)
    buffer_->SaveLastInputs(SettingsSection());
  if (CurrentPage() == pgOptions)
    ReadOptions();
  if (g_lastCalculated == buffer_.get())
    g_lastCalculated = nullptr;
}

void TadvLeaseBuy::resizeEvent(QResizeEvent *event) {
  // Runs on every resize, after the base class has handled the event.
  TCalcWindow::resizeEvent(event);
  // The fixed row keeps the size of the grid's own font.
  grid_->horizontalHeader()->setFont(grid_->font());
}

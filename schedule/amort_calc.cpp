/*
 * The amortization schedule window. The constructor builds its controls, toolbar, menus and status
 * bar, and FormShow fills them from the buffer and any saved or handed-over file. Values reach the
 * buffer only through ReadInputs, which sends the controls' values through SetInputs, and come
 * back through ShowInputs, which reads them with GetInputs. Any change a user types goes to
 * InputChanged, which discards the rows. Fills made by code run while a TShowing guard is held,
 * which InputChanged checks so the schedule survives them. g_lastCalculated is shared by every
 * window: it names the window that last calculated or loaded, and a new window copies that
 * window's inputs when it opens.
 */
#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/frame_errors.h"
#include "frame/num_edit.h"
#include "frame/scaler.h"
#include "frame/settings/app_info.h"
#include "frame/settings/settings_folder.h"
#include "frame/shared_dialogs.h"
#include "platform/date_edit.h"
#include "platform/error_guard.h"
#include "platform/grid_edit_link.h"
#include "platform/grid_view.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/amort_trans_detail_form.h"
#include "schedule/grid_num_edit_link.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace amort_window;

namespace {

// QPointer becomes null by itself when its window is destroyed. CalculateSchedule and
// ShowLoadedSchedule set it; the destructor and FormClose clear it when it names the closing
// window.
QPointer<TcalcAmort> g_lastCalculated;

// Help contexts of the window.
constexpr int kHelpCalculatorPage = 110;
constexpr int kHelpOptionsPage = 301;

// Formats of the inputs as the form designs them (national formats replace
// them where the country is not 1).
const TMaskFormat kMoneyEdit{.Decimals = 2, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                             .Spaces = 0, .UseThousandSeparator = true};
// A period count: whole numbers of up to five digits, with no thousands separator.
const TMaskFormat kCountEdit{.Decimals = 0, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                             .UseThousandSeparator = false};
// A rate or points value: four decimals, two integer digits and a trailing percent sign.
const TMaskFormat kRateEdit{.Decimals = 4, .Digits = 2, .LeftInfo = {}, .RightInfo = QStringLiteral("%"),
                            .Spaces = 0, .UseThousandSeparator = false};

// The largest period count the window accepts. ReadInputs refuses anything above it, and the
// focus-out check on the periods edit puts back the value the edit had on entry.
constexpr int kMaxPeriods = 32767;

} // namespace

// Null when no window has calculated, or when the last one has closed.
TcalcAmort *TcalcAmort::LastCalculated() { return g_lastCalculated.data(); }

TcalcAmort::TcalcAmort(QWidget *owner) : TCalcWindow(TCalcKind::Amort, owner) {
  SetBaseCaption(LoadStr(Sid::SSwAmortization) + QLatin1Char(' ') + LoadStr(Sid::SSwSchedule));
  // The buffer is created before any control, so every change handler connected by the Build calls
  // can already reach it.
  buffer_ = std::make_unique<TbufVoroRovuz>();

  BuildCalculatorPage();
  BuildOptionsPage();
  BuildGrid();
  BuildToolbar();
  BuildMenus();
  BuildStatusBar();

  // Commands whose dialogs and files are still to come stay disabled.
  for (QAction *a : {btnPrint, btnChart, mnuPrint, mnuAPRDetail, mnuSummary, mnuPayments->menuAction(), mnuRates->menuAction(), mnuPmtPeriodicAdjust,
                     mnuPmtAnnualAdjust, mnuRatesAnnualAdjust, mnuRatesPeriodicAdjust, mnuBalloonInfo,
                     mnuOneTimeFees, mnuIntialInterestOnly, mnuLoanSettings, mnuAPRDisclosure, mnuSchedule,
                     mnuCharts})
    unbuilt_.insert(a);
  // Enable keeps every action in unbuilt_ disabled, whatever state the schedule is in.
  for (QAction *a : unbuilt_)
    a->setEnabled(false);
  // These three are not in unbuilt_ and are not among the actions SetScheduleShown enables, so
  // this file leaves them disabled.
  Extra1->setEnabled(false);
  mnuXtraPmtPeriodicAdjust->setEnabled(false);
  mnuXtraPmtAnnualAdjust->setEnabled(false);
  // The units beside the window connect the commands they have built.
  BuildReportCommands();
  BuildDialogCommands();
  BuildDisclosureCommands();
  BuildSettingsCommands();

  // Country code 1 keeps the form's formats. Other countries swap in the national money, rate and
  // count masks, and the grid's amount editor gets the money mask without its LeftInfo.
  if (AppMasks().CountryCode != 1) {
    oedPV->ApplyMaskFormat(AppMasks().MoneyFormat);
    oedPmt->ApplyMaskFormat(AppMasks().MoneyFormat);
    oedRate->ApplyMaskFormat(AppMasks().RateFormat);
    oedPoints->ApplyMaskFormat(AppMasks().RateFormat);
    oedNumPmts->ApplyMaskFormat(AppMasks().CountFormat);
    TMaskFormat amount = AppMasks().MoneyFormat;
    amount.LeftInfo.clear();
    qdAmount1->SetFormat(amount);
  }
  {
    // The grid's payment editor shows money with the money mask's decimals.
    TMaskFormat amount = qdAmount1->Format();
    // This runs for every country, so the grid editor's decimals always follow the money mask even
    // when the form's format stays.
    amount.Decimals = AppMasks().MoneyFormat.Decimals;
    qdAmount1->SetFormat(amount);
  }

  // The recent-files list and the settings read later use this section, and the report heading
  // uses the title.
  buffer_->SettingsSection = kSection;
  buffer_->SetTitle(windowTitle());
  // A calcState_ of 1 selects the second solved-mark colour. No mark shows yet, because LastSolved
  // starts at None.
  calcState_ = 1;
  UpdateSolvedMarks();
  SetDesignSize(DefaultSize(), 590);
  // The status panel widths are shares of the bar's current width, so they are worked out again on
  // each resize.
  SetStatusPanelWidths();
}

TcalcAmort::~TcalcAmort() {
  if (g_lastCalculated == this)
    g_lastCalculated = nullptr;
  // The grid goes with the window's widgets, after this body: its scaler
  // lets go of it while it is whole, and its events no longer reach the
  // buffer that goes first.
  delete gridScaler_;
  // Nulled so that nothing left in the destructor can reach the deleted scaler.
  gridScaler_ = nullptr;
  sgTrans->removeEventFilter(this);
  sgTrans->Events() = {};
  sgTrans->OnKeyDown = nullptr;
}

// --- building the form -------------------------------------------------------

void TcalcAmort::BuildCalculatorPage() {
  // The tab bar hides itself while only one page exists.
  PageControl1 = new QTabWidget(this);
  PageControl1->setTabBarAutoHide(true);
  setCentralWidget(PageControl1);
  pgCalculator = new QWidget;
  PageControl1->addTab(pgCalculator, LoadStr(Sid::SSwCalculatorPage));
  platform::SetHelpContext(pgCalculator, kHelpCalculatorPage);

  // Each numeric edit refuses negative values. Each of its changes goes to InputChanged, which
  // drops the current schedule.
  auto edit = [this](const TMaskFormat &format, int help) {
    auto *e = new TqdNumEdit(pgCalculator);
    e->ApplyMaskFormat(format);
    e->SetAcceptNegatives(false);
    platform::SetHelpContext(e, help);
    connect(e, &TEzNumEd::OnChange, this, [this] { InputChanged(); });
    return e;
  };
  oedPV = edit(kMoneyEdit, 1);
  oedNumPmts = edit(kCountEdit, 411);
  oedRate = edit(kRateEdit, 81);
  oedPmt = edit(kMoneyEdit, 11);
  oedPoints = edit(kRateEdit, 70);
  // Only the four inputs that can be solved get the focus hint. Points is left out.
  for (TqdNumEdit *e : {oedPV, oedNumPmts, oedRate, oedPmt})
    e->installEventFilter(this);

  auto date = [this](int help) {
    auto *d = new platform::TDateEdit(pgCalculator);
    d->setCalendarPopup(true);
    d->setDisplayFormat(DatePickerFormat());
    platform::SetHelpContext(d, help);
    // Changing a date also drops the schedule, just as a numeric edit does.
    connect(d, &QDateEdit::dateChanged, this, [this] { InputChanged(); });
    return d;
  };
  oedOrgDate = date(112);
  oedFirstPmtDate = date(113);

  auto list = [this](int help) {
    auto *c = new QComboBox(pgCalculator);
    platform::SetHelpContext(c, help);
    // An index change made by a user drops the schedule. The refills in ShowCaptions and
    // ShowInputs run under TShowing, so InputChanged ignores them.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
    return c;
  };
  cbxPYR = list(16);
  cbxCmpPYR = list(13);
  cbxAmortMthd = list(12);

  auto label = [this](QWidget *buddy) {
    auto *l = new QLabel(pgCalculator);
    // The buddy makes the label's mnemonic move focus to its control.
    l->setBuddy(buddy);
    return l;
  };
  lPV = label(oedPV);
  lNumPmts = label(oedNumPmts);
  lRate = label(oedRate);
  lPmt = label(oedPmt);
  lPoints = label(oedPoints);
  lOrigDate = label(oedOrgDate);
  lFirstPmtDate = label(oedFirstPmtDate);
  lPYR = label(cbxPYR);
  lCmpPYR = label(cbxCmpPYR);
  lAmortMthd = label(cbxAmortMthd);
  auto asterisk = [this] {
    auto *l = new QLabel(QStringLiteral("*"), pgCalculator);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // The asterisks stay hidden until UpdateSolvedMarks shows the one for the solved input.
    l->hide();
    return l;
  };
  lAsteriskPV = asterisk();
  lAsteriskNumPmts = asterisk();
  lAsteriskRate = asterisk();
  lAsteriskPmt = asterisk();

  // The grid has five rows, each holding a label, an input, a solved mark, a right-hand label and
  // a right-hand control. Points has no mark because it is never solved.
  auto *inputs = new QGridLayout;
  const struct {
    QLabel *label;
    QWidget *edit;
    QLabel *mark;
    QLabel *rightLabel;
    QWidget *rightEdit;
  } rows[] = {{lPV, oedPV, lAsteriskPV, lOrigDate, oedOrgDate},
              {lNumPmts, oedNumPmts, lAsteriskNumPmts, lFirstPmtDate, oedFirstPmtDate},
              {lRate, oedRate, lAsteriskRate, lPYR, cbxPYR},
              {lPmt, oedPmt, lAsteriskPmt, lCmpPYR, cbxCmpPYR},
              {lPoints, oedPoints, nullptr, lAmortMthd, cbxAmortMthd}};
  int r = 0;
  for (const auto &row : rows) {
    inputs->addWidget(row.label, r, 0, Qt::AlignRight | Qt::AlignVCenter);
    inputs->addWidget(row.edit, r, 1);
    if (row.mark)
      inputs->addWidget(row.mark, r, 2);
    inputs->addWidget(row.rightLabel, r, 3, Qt::AlignRight | Qt::AlignVCenter);
    inputs->addWidget(row.rightEdit, r, 4);
    ++r;
  }
  // Column 2 keeps room for the mark, so showing or hiding it leaves the edits in place.
  inputs->setColumnMinimumWidth(2, 12);
  inputs->setColumnStretch(1, 1);
  inputs->setColumnStretch(4, 1);

  // SetScheduleShown shows page 1 of this stack while a schedule is shown and page 0 otherwise.
  scheduleStack_ = new QStackedWidget(pgCalculator);
  auto *layout = new QVBoxLayout(pgCalculator);
  layout->addLayout(inputs);
  layout->addWidget(scheduleStack_, 1);
}

void TcalcAmort::BuildToolbar() {
  ButtonBar = new QToolBar(this);
  ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
  ButtonBar->setMovable(false);
  // Icons where the style has one, captions elsewhere: the sixteen
  // buttons fit the window's default width.
  ButtonBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, ButtonBar);
  QStyle *s = style();
  // When withIcon is false the button shows only its caption. The pixmap passed for such buttons
  // is not used.
  auto button = [&](Sid caption, QStyle::StandardPixmap icon, bool withIcon) {
    QAction *a = withIcon ? ButtonBar->addAction(s->standardIcon(icon), LoadStr(caption))
                          : ButtonBar->addAction(LoadStr(caption));
    return a;
  };
  btnFirst = button(Sid::SSwBtnFirst, QStyle::SP_MediaSkipBackward, true);
  btnPrev = button(Sid::SSwBtnPrior, QStyle::SP_MediaSeekBackward, true);
  btnNext = button(Sid::SSwBtnNext, QStyle::SP_MediaSeekForward, true);
  btnLast = button(Sid::SSwBtnLast, QStyle::SP_MediaSkipForward, true);
  ButtonBar->addSeparator();
  btnCalc = button(Sid::SSwBtnCalc, QStyle::SP_DialogApplyButton, true);
  btnSave = button(Sid::SSwBtnSave, QStyle::SP_DialogSaveButton, true);
  btnOpen = button(Sid::SSwBtnOpen, QStyle::SP_DialogOpenButton, true);
  btnPrint = button(Sid::SSwBtnPrint, QStyle::SP_FileIcon, false);
  btnCopy = button(Sid::SSwBtnCopy, QStyle::SP_FileIcon, false);
  btnReset = button(Sid::SSwBtnReset, QStyle::SP_DialogResetButton, true);
  btnUndo = button(Sid::SSwBtnUndo, QStyle::SP_ArrowBack, true);
  btnChart = button(Sid::SSwBtnChart, QStyle::SP_FileIcon, false);
  btnHelp = button(Sid::SSwBtnHelp, QStyle::SP_DialogHelpButton, false);
  btnClose = button(Sid::SSwBtnClose, QStyle::SP_DialogCloseButton, true);
  ButtonBar->addSeparator();
  btnInsert = button(Sid::SSwBtnInsert, QStyle::SP_FileIcon, false);
  btnDelete = button(Sid::SSwBtnDelete, QStyle::SP_FileIcon, false);
  // Calc, the main command, shows its caption too.
  if (auto *calc = qobject_cast<QToolButton *>(ButtonBar->widgetForAction(btnCalc)))
    calc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  connect(btnFirst, &QAction::triggered, this, &TcalcAmort::FirstYearClick);
  connect(btnPrev, &QAction::triggered, this, &TcalcAmort::PriorYearClick);
  connect(btnNext, &QAction::triggered, this, &TcalcAmort::NextYearClick);
  connect(btnLast, &QAction::triggered, this, &TcalcAmort::LastYearClick);
  connect(btnCalc, &QAction::triggered, this, &TcalcAmort::CalculateSchedule);
  connect(btnCopy, &QAction::triggered, this, &TcalcAmort::CopyClick);
  connect(btnSave, &QAction::triggered, this, &TcalcAmort::SaveSchedule);
  connect(btnOpen, &QAction::triggered, this, &TcalcAmort::OpenWithDialog);
  connect(btnReset, &QAction::triggered, this, &TcalcAmort::ResetClick);
  connect(btnUndo, &QAction::triggered, this, &TcalcAmort::UndoClick);
  connect(btnHelp, &QAction::triggered, this, [] { platform::ShowHelpContext(kHelpCalculatorPage); });
  connect(btnClose, &QAction::triggered, this, &QWidget::close);
  connect(btnInsert, &QAction::triggered, this, &TcalcAmort::InsertGridRow);
  connect(btnDelete, &QAction::triggered, this, &TcalcAmort::DeleteGridRow);

  // The window sees these keys first, wherever the focus is.
  auto key = [this](const QKeySequence &sequence, auto slot) {
    auto *a = new QAction(this);
    a->setShortcut(sequence);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, slot);
    addAction(a);
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { MoveYearTab(-1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { MoveYearTab(1); });
}

void TcalcAmort::BuildMenus() {
  QMenuBar *bar = menuBar();
  QMenu *file = bar->addMenu(LoadStr(Sid::SSwMenuFile));
  mnuLoad = file->addAction(LoadStr(Sid::SSwMenuOpen));
  mnuLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuSave = file->addAction(LoadStr(Sid::SSwMenuSave));
  mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mniSaveAs = file->addAction(LoadStr(Sid::SSwMenuSaveAs));
  mnuPrint = file->addAction(LoadStr(Sid::SSwMenuPrint));
  mnuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  file->addSeparator();
  mnuExit = file->addAction(LoadStr(Sid::SSwMenuExit));
  // Escape runs Exit, so it closes the window.
  mnuExit->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(mnuExit, &QAction::triggered, this, &QWidget::close);
  connect(mnuLoad, &QAction::triggered, this, &TcalcAmort::OpenWithDialog);
  connect(mnuSave, &QAction::triggered, this, &TcalcAmort::SaveSchedule);
  connect(mniSaveAs, &QAction::triggered, this, &TcalcAmort::SaveFileAs);
  BuildFileMenu(file, mnuExit);

  QMenu *edit = bar->addMenu(LoadStr(Sid::SSwMenuEdit));
  mnuCopy = edit->addAction(LoadStr(Sid::SSwMenuCopy));
  mnuReset = edit->addAction(LoadStr(Sid::SSwMenuReset));
  mnuUndo = edit->addAction(LoadStr(Sid::SSwMenuUndo));
  connect(mnuCopy, &QAction::triggered, this, &TcalcAmort::CopyClick);
  connect(mnuReset, &QAction::triggered, this, &TcalcAmort::ResetClick);
  connect(mnuUndo, &QAction::triggered, this, &TcalcAmort::UndoClick);

  QMenu *calc = bar->addMenu(LoadStr(Sid::SSwMenuCalcMenu));
  mnuCalc = calc->addAction(LoadStr(Sid::SSwMenuCalc));
  mnuCalc->setShortcut(QKeySequence(Qt::Key_F9));
  // A window-wide context lets F9 recalculate from any control, the grid included.
  mnuCalc->setShortcutContext(Qt::WindowShortcut);
  connect(mnuCalc, &QAction::triggered, this, &TcalcAmort::CalculateSchedule);
  mnuAPRDetail = calc->addAction(LoadStr(Sid::SSwMenuAPRDetail));
  mnuSummary = calc->addAction(LoadStr(Sid::SSwMenuSummary));

  QMenu *adjust = bar->addMenu(LoadStr(Sid::SSwMenuAdjustments));
  mnuPayments = adjust->addMenu(LoadStr(Sid::SSwMenuPayments));
  QMenu *regular = mnuPayments->addMenu(LoadStr(Sid::SSwMenuRegular));
  Regular1 = regular->menuAction();
  mnuPmtPeriodicAdjust = regular->addAction(LoadStr(Sid::SSwMenuPeriodicAdjust));
  mnuPmtAnnualAdjust = regular->addAction(LoadStr(Sid::SSwMenuAnnualAdjust));
  QMenu *extra = mnuPayments->addMenu(LoadStr(Sid::SSwMenuExtra));
  Extra1 = extra->menuAction();
  mnuXtraPmtPeriodicAdjust = extra->addAction(LoadStr(Sid::SSwMenuPeriodicAdjust));
  mnuXtraPmtAnnualAdjust = extra->addAction(LoadStr(Sid::SSwMenuAnnualAdjust));
  mnuRates = adjust->addMenu(LoadStr(Sid::SSwMenuRates));
  mnuRatesAnnualAdjust = mnuRates->addAction(LoadStr(Sid::SSwMenuAnnualAdjust));
  mnuRatesPeriodicAdjust = mnuRates->addAction(LoadStr(Sid::SSwMenuPeriodicAdjust));
  adjust->addSeparator();
  mnuBalloonInfo = adjust->addAction(LoadStr(Sid::SSwMenuBalloon));
  mnuOneTimeFees = adjust->addAction(LoadStr(Sid::SSwMenuFees));
  mnuIntialInterestOnly = adjust->addAction(LoadStr(Sid::SSwMenuInterestOnly));

  QMenu *prefs = bar->addMenu(LoadStr(Sid::SSwMenuPreferences));
  mnuLoanSettings = prefs->addAction(LoadStr(Sid::SSwMenuLoanSettings));
  mnuForcePmtCalc = prefs->addAction(LoadStr(Sid::SSwMenuForcePmtCalc));
  mnuForcePmtCalc->setCheckable(true);
  mnuRecalcPmtAfterZero = prefs->addAction(LoadStr(Sid::SSwMenuRecalcAfterZero));
  mnuRecalcPmtAfterZero->setCheckable(true);
  connect(mnuForcePmtCalc, &QAction::triggered, this, &TcalcAmort::ForcePmtCalcClick);
  connect(mnuRecalcPmtAfterZero, &QAction::triggered, this, &TcalcAmort::RecalcPmtAfterZeroClick);
  prefs->addSeparator();
  prefs->addAction(ResetToDefaultSizeAction());

  QMenu *year = bar->addMenu(LoadStr(Sid::SSwMenuYearEnding));
  // The exclusive group keeps exactly one year-ending month checked.
  monthGroup_ = new QActionGroup(this);
  monthGroup_->setExclusive(true);
  const Sid months[12] = {Sid::SSwMonthJan, Sid::SSwMonthFeb, Sid::SSwMonthMar, Sid::SSwMonthApr,
                          Sid::SSwMonthMay, Sid::SSwMonthJun, Sid::SSwMonthJul, Sid::SSwMonthAug,
                          Sid::SSwMonthSep, Sid::SSwMonthOct, Sid::SSwMonthNov, Sid::SSwMonthDec};
  for (int m = 0; m < 12; ++m) {
    QAction *a = year->addAction(LoadStr(months[m]));
    a->setCheckable(true);
    monthGroup_->addAction(a);
    mnuMonths[static_cast<size_t>(m)] = a;
    // The action at index m passes month m + 1. This makes YearEndingClick take months 1 to 12,
    // and mnuMonths is indexed by month - 1.
    connect(a, &QAction::triggered, this, [this, m] { YearEndingClick(m + 1); });
  }

  QMenu *reports = bar->addMenu(LoadStr(Sid::SSwMenuReports));
  mnuAPRDisclosure = reports->addAction(LoadStr(Sid::SSwMenuAPRDisclosure));
  mnuSchedule = reports->addAction(LoadStr(Sid::SSwMenuSchedule));

  mnuCharts = bar->addAction(LoadStr(Sid::SSwMenuCharts));
  mnuHelp = bar->addAction(LoadStr(Sid::SSwMenuHelp));
  connect(mnuHelp, &QAction::triggered, this, &TcalcAmort::HelpClick);
}

void TcalcAmort::BuildStatusBar() {
  QStatusBar *bar = statusBar();
  for (size_t i = 0; i < statusPanels_.size(); ++i) {
    auto *panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanels_[i] = panel;
    // Panel 3 takes a stretch of 1, so it absorbs any width left over from the others.
    bar->addWidget(panel, i == 3 ? 1 : 0);
  }
}

// Panels 0 and 3 size only by their share of the bar's width. Panel 1 takes the larger of its
// share and the width of the longest acceleration text, and panel 2 the larger of 70 and the width
// of "Last 00000". For an 800-pixel bar the shares come to 296, 184, 70 and 80.
void TcalcAmort::SetStatusPanelWidths() {
  // Shares of the bar's width, and never narrower than the panel's text
  // needs in the window's font.
  const int width = statusBar()->width();
  const QFontMetrics metrics(statusPanels_[0]->font());
  const int pad = 2 * statusPanels_[0]->frameWidth() + 8;
  const QString longest[4] = {{}, AccelerationStrs[0] + QStringLiteral(" method."),
                              LoadStr(Sid::SSwStatusLast) + QStringLiteral(" 00000"), {}};
  const double shares[4] = {0.37, 0.23, 0, 0.10};
  for (size_t i = 0; i < 4; ++i) {
    const int share = i == 2 ? 70 : static_cast<int>(std::lround(width * shares[i]));
    const int text = longest[i].isEmpty() ? 0 : metrics.horizontalAdvance(longest[i]) + pad;
    statusPanels_[i]->setMinimumWidth(std::max(share, text));
  }
}

void TcalcAmort::resizeEvent(QResizeEvent *event) {
  TCalcWindow::resizeEvent(event);
  SetStatusPanelWidths();
  sgTrans->horizontalHeader()->setFont(sgTrans->font());
}

// Only TqdNumEdit objects are handled. The filter always returns false, so the edit still receives
// every event.
bool TcalcAmort::eventFilter(QObject *watched, QEvent *event) {
  auto *edit = qobject_cast<TqdNumEdit *>(watched);
  if (!edit)
    return false;
  if (event->type() == QEvent::FocusIn) {
    StatusPanel(0)->setText(LoadStr(Sid::SSwStatusUnknownHint));
    if (edit == oedNumPmts)
      numPmtsOnEnter_ = static_cast<int>(oedNumPmts->NumericValue());
  } else if (event->type() == QEvent::FocusOut) {
    StatusPanel(0)->clear();
    // Putting the old value back goes through SetNumericValue, so InputChanged runs. Focus then
    // returns to the edit for another try.
    if (edit == oedNumPmts && oedNumPmts->NumericValue() > kMaxPeriods) {
      platform::ShowWarning(this, LoadStr(Sid::SSwValueNotInRange));
      oedNumPmts->SetNumericValue(numPmtsOnEnter_);
      oedNumPmts->setFocus();
    }
  }
  return false;
}

void TcalcAmort::ShowCaptions() {
  // GetCaptions fills both the inputs record and the options record; the labels and lists below
  // read from the inputs record.
  buffer_->GetCaptions(inputsRec_, optionsRec_);
  const auto &c = inputsRec_.Captions;
  lPV->setText(c[AmortCaption::Amount]);
  lNumPmts->setText(c[AmortCaption::Periods]);
  lRate->setText(c[AmortCaption::Rate]);
  lPmt->setText(c[AmortCaption::Payment]);
  lOrigDate->setText(c[AmortCaption::OrgDate]);
  lFirstPmtDate->setText(c[AmortCaption::FirstPmtDate]);
  lPYR->setText(c[AmortCaption::PmtFreq]);
  lCmpPYR->setText(c[AmortCaption::CmpFreq]);
  lPoints->setText(c[AmortCaption::Points]);
  lAmortMthd->setText(c[AmortCaption::AmortMthd]);
  lAnnualTotals->setText(c[AmortCaption::AnnualTotals]);
  lRunningTotals->setText(c[AmortCaption::RunningTotals]);
  // The guard is held while the three lists are cleared and refilled. Otherwise their index-change
  // signals would clear the rows through InputChanged.
  TShowing showing(showing_);
  const std::pair<QComboBox *, const TDropDownXfer *> lists[] = {{cbxPYR, &inputsRec_.cbxPYRXfer},
                                                                  {cbxCmpPYR, &inputsRec_.cbxCmpPYRXfer},
                                                                  {cbxAmortMthd, &inputsRec_.cbxAmortMthdXfer}};
  for (const auto &[combo, xfer] : lists) {
    combo->clear();
    combo->addItems(xfer->Items);
    combo->setCurrentIndex(xfer->Index);
    // Each list opens long enough to show all its items.
    combo->setMaxVisibleItems(std::max(1, static_cast<int>(xfer->Items.size())));
  }
}

void TcalcAmort::ShowOptions() {
  // Options are loaded from the settings before GetOptions reads them, so the page shows the
  // stored choices.
  buffer_->LoadOptions(kSection);
  buffer_->GetOptions(optionsRec_);
  ShowOptionControls();
}

void TcalcAmort::ApplyHints() {
  const bool buttons = ShowButtonHints();
  const std::pair<QAction *, Sid> hints[] = {
      {btnFirst, Sid::SSwHintFirst}, {btnPrev, Sid::SSwHintPrior},   {btnNext, Sid::SSwHintNext},
      {btnLast, Sid::SSwHintLast},   {btnCalc, Sid::SSwHintCalc},     {btnSave, Sid::SSwHintSave},
      {btnOpen, Sid::SSwHintOpen},   {btnPrint, Sid::SSwHintPrint},   {btnCopy, Sid::SSwHintCopy},
      {btnReset, Sid::SSwHintReset}, {btnUndo, Sid::SSwHintUndo},     {btnChart, Sid::SSwHintChart},
      {btnHelp, Sid::SSwHintHelp},   {btnClose, Sid::SSwHintClose}};
  for (const auto &[action, hint] : hints)
    action->setToolTip(buttons ? LoadStr(hint) : action->text());
  const bool toolbar = ShowToolbarHints();
  btnInsert->setToolTip(toolbar ? LoadStr(Sid::SSwHintInsert) : btnInsert->text());
  btnDelete->setToolTip(toolbar ? LoadStr(Sid::SSwHintDelete) : btnDelete->text());
  Years->setToolTip(ShowHints() ? LoadStr(Sid::SSwHintYears) : QString());
  sgTrans->SetShowHints(ShowHints());
  // The status tips show the current balloon period and the current number of interest-only
  // periods.
  mnuBalloonInfo->setStatusTip(LoadStr(Sid::SSwHintCurrentValue) + QString::number(buffer_->iBalloonPeriod));
  mnuIntialInterestOnly->setStatusTip(LoadStr(Sid::SSwHintCurrentValue) + QLatin1Char(' ') +
                                      QString::number(buffer_->iIntOnlyPeriods));
}

// --- protocol ----------------------------------------------------------------

void TcalcAmort::CaptionChanged(const QString &caption) {
  buffer_->SetTitle(caption);
  buffer_->SettingsSection = kSection;
}

void TcalcAmort::FormShow() {
  PageControl1->setCurrentWidget(pgCalculator);
  // The quick file that SaveQuickFile writes at close and this show reads back.
  quickFile_ = SettingsFolder + QStringLiteral("Last.amo");
  ShowCaptions();
  ShowOptions();
  // The schedule stays hidden unless a load below finds rows.
  SetScheduleShown(false);

  // A file handed over by the main window is opened whatever the start
  // option and whatever the other window holds.
  const QString handedOver = FileName();
  bool handedOverOpened = false;
  const TcalcAmort *last = LastCalculated();
  // When another window calculated last, only its inputs are copied. The last-file and defaults
  // options are skipped, and a handed-over file still opens below.
  if (last && last != this) {
    // Another open window's inputs: not its options, settings or rows.
    TbufVoroRovuz::CopyTransferRec(&last->Buffer().Inputs, &buffer_->Inputs);
  } else {
    // The last-entered-calculation option loads the recent files, then either the handed-over file
    // or the quick file if one exists.
    if (optionsRec_.Lastenteredcalculation) {
      buffer_->LoadRecentFiles();
      UpdateRecentFiles(QString());
      if (!handedOver.isEmpty()) {
        handedOverOpened = true;
        LoadFile(handedOver);
      } else if (QFileInfo(quickFile_).isFile() && LoadFile(quickFile_)) {
        // A successful quick-file load sets the plain base caption, without an instance number.
        setWindowTitle(BaseCaption());
      }
    }
    // Defaults are applied after any load, so the local or global rate, points, method and
    // frequencies replace the loaded ones.
    if (optionsRec_.Defaults) {
      if (optionsRec_.Local)
        buffer_->ApplyLocalDefaults();
      else if (optionsRec_.Global)
        buffer_->ApplyGlobalDefaults();
    }
  }
  // handedOverOpened stops the file from being read twice. This branch covers a copy from another
  // window and the case where the last-entered option is off.
  if (!handedOver.isEmpty() && !handedOverOpened)
    LoadFile(handedOver);
  // The controls are filled only after every source has written to the buffer.
  ShowInputs();
  ApplyHints();
  oedPV->setFocus();
}

void TcalcAmort::FormClose() {
  // Options on the visible page are read back first, so edits made there are kept.
  if (PageControl1->currentWidget() == pgOptions)
    ReadOptions();
  if (optionsRec_.Lastenteredcalculation)
    SaveQuickFile();
  if (g_lastCalculated == this)
    g_lastCalculated = nullptr;
}

// --- window operations ---------------------------------------------------------

void TcalcAmort::ReadInputs() {
  // The period count is rounded before the range check, so 12.6 becomes 13. A negative or
  // too-large count throws before the buffer is touched.
  const long double periods = std::round(oedNumPmts->NumericValue());
  if (periods < 0 || periods > kMaxPeriods)
    throw EAmortScheduleException(0, LoadStr(Sid::SSwValueNotInRange));
  inputsRec_.oedPVValue = static_cast<double>(oedPV->NumericValue());
  inputsRec_.oedNumPmtsValue = static_cast<uint16_t>(periods);
  // The record stores rate and points as float, so they keep float precision from here on.
  inputsRec_.oedRateValue = static_cast<float>(oedRate->NumericValue());
  inputsRec_.oedPmtValue = static_cast<double>(oedPmt->NumericValue());
  inputsRec_.oedOrgDateValue = FromQDate(oedOrgDate->date());
  inputsRec_.oedFirstPmtDateValue = FromQDate(oedFirstPmtDate->date());
  inputsRec_.oedPointsValue = static_cast<float>(oedPoints->NumericValue());
  const std::pair<QComboBox *, TDropDownXfer *> lists[] = {{cbxPYR, &inputsRec_.cbxPYRXfer},
                                                            {cbxCmpPYR, &inputsRec_.cbxCmpPYRXfer},
                                                            {cbxAmortMthd, &inputsRec_.cbxAmortMthdXfer}};
  for (const auto &[combo, xfer] : lists) {
    xfer->Index = combo->currentIndex();
    xfer->Text = combo->currentText();
  }
  // Fiscal year end and the two menu flags are set after SetInputs. They come from the menus, not
  // from the inputs record.
  buffer_->SetInputs(inputsRec_);
  buffer_->FiscalYearEnd = fiscalYearEnd_;
  buffer_->ForcePmtCalc = mnuForcePmtCalc->isChecked();
  buffer_->RecalcPmtAfterZero = mnuRecalcPmtAfterZero->isChecked();
  // Points are converted to a fraction, so 1.5 points becomes 0.015.
  buffer_->PointsFraction = static_cast<long double>(inputsRec_.oedPointsValue) / 100.0L;
}

void TcalcAmort::ShowInputs() {
  // The guard keeps these control updates from reaching InputChanged, so the shown schedule
  // survives.
  TShowing showing(showing_);
  buffer_->GetInputs(inputsRec_);
  oedPV->SetNumericValue(inputsRec_.oedPVValue);
  oedNumPmts->SetNumericValue(inputsRec_.oedNumPmtsValue);
  oedRate->SetNumericValue(inputsRec_.oedRateValue);
  oedPmt->SetNumericValue(inputsRec_.oedPmtValue);
  oedPoints->SetNumericValue(inputsRec_.oedPointsValue);
  oedOrgDate->setDate(ToQDate(inputsRec_.oedOrgDateValue));
  oedFirstPmtDate->setDate(ToQDate(inputsRec_.oedFirstPmtDateValue));
  cbxPYR->setCurrentIndex(inputsRec_.cbxPYRXfer.Index);
  cbxCmpPYR->setCurrentIndex(inputsRec_.cbxCmpPYRXfer.Index);
  cbxAmortMthd->setCurrentIndex(inputsRec_.cbxAmortMthdXfer.Index);
  // The month is clamped to 1–12 so that mnuMonths is always indexed inside its range. A stored 0
  // would check January.
  fiscalYearEnd_ = std::clamp(static_cast<int>(buffer_->FiscalYearEnd), 1, 12);
  mnuMonths[static_cast<size_t>(fiscalYearEnd_ - 1)]->setChecked(true);
  mnuForcePmtCalc->setChecked(buffer_->ForcePmtCalc);
  mnuRecalcPmtAfterZero->setChecked(buffer_->RecalcPmtAfterZero);
}

// The marks are listed in Solved order, so Solved::Rate, which is 3, shows marks[2]. The colour
// marks whether the schedule is current (calcState_ 1) or has been invalidated by an input change
// (0).
void TcalcAmort::UpdateSolvedMarks() {
  QLabel *marks[] = {lAsteriskPV, lAsteriskNumPmts, lAsteriskRate, lAsteriskPmt};
  for (QLabel *m : marks)
    m->hide();
  const int solved = buffer_->LastSolved;
  // With None or an unknown code, every mark stays hidden.
  if (solved < Solved::Amount || solved > Solved::Payment)
    return;
  QLabel *mark = marks[solved - 1];
  QPalette palette = mark->palette();
  palette.setColor(QPalette::WindowText, QColor(SolvedMarkColors[static_cast<size_t>(calcState_ ? 1 : 0)]));
  mark->setPalette(palette);
  mark->show();
}

// Actions in unbuilt_ stay disabled even when enabled is true.
void TcalcAmort::Enable(QAction *action, bool enabled) { action->setEnabled(enabled && !unbuilt_.contains(action)); }

void TcalcAmort::SetScheduleShown(bool shown) {
  scheduleShown_ = shown;
  scheduleStack_->setCurrentIndex(shown ? 1 : 0);
  for (QAction *a : {btnFirst, btnPrev, btnNext, btnLast, btnSave, btnPrint, btnCopy, btnChart, btnInsert, btnDelete})
    Enable(a, shown);
  // Calculate is enabled only while no schedule is shown. An input change hides the schedule and
  // so enables it again.
  Enable(btnCalc, !shown);
  // The menu items follow their toolbar buttons, so both end in the same state.
  Enable(mnuCharts, btnChart->isEnabled());
  Enable(mnuPrint, btnPrint->isEnabled());
  Enable(mnuCalc, btnCalc->isEnabled());
  for (QAction *a : {mnuSave, mniSaveAs, mnuAPRDetail, mnuSummary, mnuPayments->menuAction(), mnuRates->menuAction(),
                     mnuAPRDisclosure, mnuSchedule, mnuPmtPeriodicAdjust, mnuPmtAnnualAdjust,
                     mnuRatesAnnualAdjust, mnuRatesPeriodicAdjust})
    Enable(a, shown);
  // Method item 4 disables the rate edit and its label, whether or not a schedule is shown.
  const bool rate = cbxAmortMthd->currentIndex() != 4;
  oedRate->setEnabled(rate);
  lRate->setEnabled(rate);
}

void TcalcAmort::WriteStatusPanels(bool afterLoad) {
  // The days-in-year and acceleration codes are clamped to their tables' last entries, so an
  // out-of-range code shows the last text instead of reading past the end.
  const int days = DaysInYearTable[std::min<size_t>(buffer_->DaysInYear, DaysInYearTable.size() - 1)];
  StatusPanel(0)->setText(QString::number(days));
  const QString method = LoadStr(Sid::SSwStatusMethod);
  const size_t accel = std::min<size_t>(buffer_->AccelMthd, AccelerationStrs.size() - 1);
  StatusPanel(1)->setText(AccelerationStrs[accel] + QLatin1Char(' ') +
                          (afterLoad ? method : RemoveCharOnce(QLatin1Char('.'), method)));
  StatusPanel(2)->setText(LoadStr(Sid::SSwStatusLast) + QLatin1Char(' ') + QString::number(buffer_->LastPeriod));
}

// Called after a file load. When the file has no rows the schedule stays hidden, but this window
// still becomes the last calculated.
void TcalcAmort::ShowLoadedSchedule() {
  SelectAllRecords();
  FillGrid();
  FillYearTabs();
  if (buffer_->HasRows()) {
    SetScheduleShown(true);
    calcState_ = 1;
    UpdateSolvedMarks();
  } else {
    SetScheduleShown(false);
  }
  WriteStatusPanels(true);
  g_lastCalculated = this;
  rowsEdited_ = false;
}

void TcalcAmort::InputChanged() {
  // Fills made by code run under TShowing and must not throw away the rows.
  if (showing_)
    return;
  SetScheduleShown(false);
  // LastSolved keeps its value, so the mark stays visible in the colour for an out-of-date result.
  calcState_ = 0;
  UpdateSolvedMarks();
  buffer_->ClearRows();
  // The grid keeps a single row once the buffer's rows are cleared.
  sgTrans->SetRowCount(1);
  {
    // Signals are blocked so that removing tabs triggers no year change on a buffer that is
    // already empty.
    const QSignalBlocker block(Years);
    while (Years->count() > 0)
      Years->removeTab(0);
  }
  rowsEdited_ = false;
  unsaved_ = true;
}

// --- commands ------------------------------------------------------------------

void TcalcAmort::CalculateSchedule() {
  // guarded wraps the work, so a refusal from ReadInputs or Calculate stops here. Everything after
  // the failing call is skipped and the schedule stays hidden.
  guarded(this, [this] {
    platform::TWaitCursor wait;
    // The question comes up only once, when all four solvable inputs are above zero and forced
    // payment calculation is off. Unchecking the menu item lets it come up again.
    if (!forcePromptShown_ && !mnuForcePmtCalc->isChecked() && oedPV->NumericValue() > 0 &&
        oedNumPmts->NumericValue() > 0 && oedRate->NumericValue() > 0 && oedPmt->NumericValue() > 0) {
      const std::pair<Sid, const char *> parts[] = {
          {Sid::SSwForce1, "\r\r\r"}, {Sid::SSwForce2, "\r\r"},   {Sid::SSwForce3, "\r\r"},
          {Sid::SSwForce4, "\r\r\r"}, {Sid::SSwForce5, "\r\r\r"}, {Sid::SSwForce6, "\r\r\r"},
          {Sid::SSwForce7, "\r\r\r"}, {Sid::SSwForce8, "\r\r"},   {Sid::SSwForce9, "\r\r"}};
      QString text;
      // The message is built from nine strings, each followed by two or three carriage returns.
      for (const auto &[id, separator] : parts)
        text += LoadStr(id) + QLatin1String(separator);
      constexpr int kForceHelpContext = 367;
      if (platform::Ask(this, text, platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                        kForceHelpContext) == platform::MsgAnswer::Yes)
        mnuForcePmtCalc->setChecked(true);
      forcePromptShown_ = true;
    }
    ReadInputs();
    buffer_->Calculate();
    // ShowInputs brings the solved value back into its control, and UpdateSolvedMarks then marks
    // that control.
    ShowInputs();
    SelectAllRecords();
    FillGrid();
    FillYearTabs();
    SetScheduleShown(true);
    calcState_ = 1;
    UpdateSolvedMarks();
    WriteStatusPanels(false);
    rowsEdited_ = false;
    g_lastCalculated = this;
  });
}

// The order of these steps matters. The rows are cleared first, then inputs and options go back to
// their start, and then ShowOptions reloads the stored options so a reset keeps the user's saved
// choices.
void TcalcAmort::ResetClick() {
  guarded(this, [this] {
    platform::TWaitCursor wait;
    SetScheduleShown(false);
    calcState_ = 1;
    buffer_->ClearRows();
    sgTrans->SetRowCount(1);
    buffer_->InitInputs();
    buffer_->InitOptions();
    ShowOptions();
    // Defaults apply only when the last-entered option is off. In FormShow they are applied
    // whether or not that option is set.
    if (!optionsRec_.Lastenteredcalculation && optionsRec_.Defaults) {
      if (optionsRec_.Local)
        buffer_->ApplyLocalDefaults();
      else if (optionsRec_.Global)
        buffer_->ApplyGlobalDefaults();
    }
    ShowInputs();
    UpdateSolvedMarks();
    // The title gets the window's instance number back. unsaved_ is cleared because nothing has
    // been entered yet.
    setWindowTitle(BaseCaption() + QLatin1Char(' ') + QString::number(InstanceNo()));
    unsaved_ = false;
    rowsEdited_ = false;
    PageControl1->setCurrentWidget(pgCalculator);
    oedPV->setFocus();
  });
}

void TcalcAmort::UndoClick() {
  // The controls get back the buffer's inputs, from the last SetInputs or calculation. Because
  // ShowInputs holds TShowing, the schedule that is shown stays.
  guarded(this, [this] { ShowInputs(); });
}

void TcalcAmort::CopyClick() {
  guarded(this, [this] {
    // The controls are read first so the copied text includes any value not yet calculated. This
    // also hands those values to the buffer through SetInputs.
    ReadInputs();
    buffer_->CopyToClipboard();
  });
}

void TcalcAmort::ForcePmtCalcClick() {
  buffer_->ForcePmtCalc = mnuForcePmtCalc->isChecked();
  // Unchecking forced payment calculation lets the next Calculate ask its question again.
  if (!mnuForcePmtCalc->isChecked())
    forcePromptShown_ = false;
}

void TcalcAmort::RecalcPmtAfterZeroClick() { buffer_->RecalcPmtAfterZero = mnuRecalcPmtAfterZero->isChecked(); }

void TcalcAmort::YearEndingClick(int month) {
  if (month < 1 || month > 12)
    return;
  // The month is checked again even when it has not changed, so the menu keeps showing the current
  // month.
  mnuMonths[static_cast<size_t>(month - 1)]->setChecked(true);
  if (month == fiscalYearEnd_)
    return;
  guarded(this, [this, month] {
    fiscalYearEnd_ = month;
    buffer_->FiscalYearEnd = month;
    // The month is stored even when no schedule or year tabs exist, and the next fill uses it.
    if (!scheduleShown_ || Years->count() == 0)
      return;
    const int previous = Years->currentIndex();
    FillYearTabs();
    // The old tab index is clamped to the new tab count. If the refill already left that index
    // current, no change signal would fire, so YearsChange is called directly; for example, index
    // 2 before and 2 after calls YearsChange(2).
    const int index = std::min(previous, Years->count() - 1);
    if (index == Years->currentIndex())
      YearsChange(index);
    else
      Years->setCurrentIndex(index);
  });
}

void TcalcAmort::HelpClick() {
  // Help opens the context of whichever page is showing.
  platform::ShowHelpContext(PageControl1->currentWidget() == pgCalculator ? kHelpCalculatorPage
                                                                          : kHelpOptionsPage);
}

#include "frame/main_window.h"

#include "frame/calc_window_registry.h"
#include "frame/files/corvn_file_read_write.h"
#include "frame/frame_errors.h"
#include "frame/scaler.h"
#include "frame/settings/app_info.h"
#include "frame/shared_dialogs.h"
#include "frame/skin_data.h"
#include "frame/skin_style.h"
#include "frame/startup.h"
#include "platform/error_guard.h"
#include "platform/font_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/system_facts.h"
#include "platform/url_opener.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kDesignWidth = 604;
constexpr int kDesignHeight = 470;
constexpr int kPanel0Width = 190;
constexpr int kPanel1Width = 135;
const QString kMainFormSection = QStringLiteral("MainForm");
const QString kCommonProperties = QStringLiteral("CommonProperties");
const QString kTipsKey = QStringLiteral("Tips");
constexpr int kHelpOnHelpContext = 98;

// The maker's addresses.
const QString kMakerHomepage = QStringLiteral("https://www.quindlesoftware.example/");
const QString kProductHomepage = QStringLiteral("https://www.quindlesoftware.example/brolvex/");
const QString kSupportGroupsPage = QStringLiteral("https://forum.quindlesoftware.example/");
const QString kSupportAddress = QStringLiteral("support@quindlesoftware.example");
const QString kAutoresponderAddress = QStringLiteral("whatsnew@quindlesoftware.example");

enum class Group { Quick, Schedules, Matrix, Advisers };

// One launcher of the main window: its button and menu item, caption,
// leading blanks (which centre the caption beside the button's picture) and
// hint (one or two string-table texts joined by a carriage return).
struct LauncherSpec {
  TCalcKind kind;
  Group group;
  const char *button; // nullptr: no control launches the kind
  const char *menuItem;
  Sid name;
  int blanks;
  Sid hint1;
  std::optional<Sid> hint2;
};

// Buttons top to bottom within each group, which is also the menu order.
const std::array<LauncherSpec, kCalcKindCount> kLaunchers = {{
    {TCalcKind::AccPmt, Group::Quick, "btnAccPay", "mnuAccelPmt", Sid::SNameAccelPayment, 2,
     Sid::SHintAccPay1, Sid::SHintAccPay2},
    {TCalcKind::AffHse, Group::Quick, "btnAffHse", "mnuAffordableHse", Sid::SNameAffordableHouse, 3,
     Sid::SHintAffHse, std::nullopt},
    {TCalcKind::AutomobileLoan, Group::Quick, "btnAutoCalc", "mnuAutomobileLoan",
     Sid::SNameAutomobileLoan, 5, Sid::SHintAutoCalc, std::nullopt},
    {TCalcKind::BallPmt, Group::Quick, "btnBallPmt", "mnuBalloonPmt", Sid::SNameBalloonPayment, 5,
     Sid::SHintBallPmt1, Sid::SHintBallPmt2},
    {TCalcKind::Interest, Group::Quick, "btnCompSimpInt", "mnuCmpSimpleInt", Sid::SNameCompSimpleInt, 5,
     Sid::SHintCompSimpleInt, std::nullopt},
    {TCalcKind::Loan, Group::Quick, "btnLoan", "mnuLoan", Sid::SNameLoan, 14, Sid::SHintLoan1,
     Sid::SHintLoan2},
    {TCalcKind::MortgageLoan, Group::Quick, "btnMortgageCalc", "mnuMortgageLoan", Sid::SNameMortgageLoan,
     6, Sid::SHintMortgageCalc, std::nullopt},
    {TCalcKind::RemBal, Group::Quick, "btnRemBal", "mnuRemainingBal", Sid::SNameRemainingBalance, 3,
     Sid::SHintRemBal1, Sid::SHintRemBal2},
    {TCalcKind::Amort, Group::Schedules, "btnAmortization", "mnuAmortSchedule", Sid::SNameAmortization, 8,
     Sid::SHintAmortization, std::nullopt},
    {TCalcKind::LoanMatrix, Group::Matrix, "btnLoanMatrix", "mniLoanMatrix", Sid::SNameLoanMatrix, 7,
     Sid::SHintLoanMatrix, std::nullopt},
    {TCalcKind::DebtAdviser, Group::Advisers, "btnDebtAnalysis", "mnuDebtAdviser", Sid::SNameDebtAdviser, 1,
     Sid::SHintDebtAnalysis, std::nullopt},
    {TCalcKind::LeaseBuy, Group::Advisers, "btnLeaseBuy", "mnuLeaseBuy", Sid::SNameLeaseBuy, 7,
     Sid::SHintLeaseBuy1, Sid::SHintLeaseBuy2},
    {TCalcKind::LoanComp, Group::Advisers, "btnLoanComp", "mnuLoanCompare", Sid::SNameLoanComparison, 4,
     Sid::SHintLoanComp, std::nullopt},
    {TCalcKind::Refinance, Group::Advisers, "btnRefinance", "mnuRefinance", Sid::SNameRefinance, 9,
     Sid::SHintRefinance, std::nullopt},
    {TCalcKind::IntRate, Group::Quick, nullptr, "mnuInterestRateEarned", Sid::SNameIntRateEarned, 0,
     Sid::SNameIntRateEarned, std::nullopt},
}};

const LauncherSpec &SpecOf(TCalcKind kind) {
  for (const LauncherSpec &spec : kLaunchers)
    if (spec.kind == kind)
      return spec;
  return kLaunchers.front();
}

std::array<TMainCommandRunner, 6> &CommandRunners() {
  static std::array<TMainCommandRunner, 6> runners;
  return runners;
}

TTipDialogRunner &TipRunner() {
  static TTipDialogRunner runner;
  return runner;
}

QString ProductName() { return LoadStr(Sid::SProductName); }

// The picture of a launch button: a rounded tile in its group's colour.
QIcon GroupIcon(Group group) {
  static const struct {
    QColor color;
    const char *glyph;
  } looks[] = {{QColor(0x2f, 0x6f, 0xb5), "$"},
               {QColor(0x2e, 0x8b, 0x57), "\u2261"},
               {QColor(0xd2, 0x7d, 0x1e), "#"},
               {QColor(0x7b, 0x4f, 0xa6), "?"}};
  const auto &look = looks[static_cast<int>(group)];
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  QLinearGradient fill(0, 0, 0, 32);
  fill.setColorAt(0, look.color.lighter(140));
  fill.setColorAt(1, look.color);
  painter.fillPath(tile, fill);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf8(look.glyph));
  return QIcon(pixmap);
}

// The window's client area, painted with a gradient while Gradient
// Background is on.
class TBackground : public QWidget {
public:
  using QWidget::QWidget;
  bool gradient = false;

protected:
  void paintEvent(QPaintEvent *) override {
    if (!gradient)
      return;
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    const QColor base = palette().color(QPalette::Window);
    fill.setColorAt(0, base.lighter(112));
    fill.setColorAt(1, base.darker(112));
    painter.fillRect(rect(), fill);
  }
};

} // namespace

void RegisterMainWindowCommand(TMainCommand command, TMainCommandRunner runner) {
  CommandRunners()[static_cast<int>(command)] = std::move(runner);
}

void UnregisterMainWindowCommand(TMainCommand command) {
  CommandRunners()[static_cast<int>(command)] = nullptr;
}

void RegisterTipDialog(TTipDialogRunner runner) { TipRunner() = std::move(runner); }

TfrmBrolvexMain::TfrmBrolvexMain(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmBrolvexMain"));
  setWindowTitle(ProductTitle());
  CreateControls();
  CreateMenus();

  mnuShowHints->setChecked(AppInfo->ShowHints());
  mnuShowButtonHints->setChecked(AppInfo->ShowBtnHints());
  mnuShowToolbarHints->setChecked(AppInfo->ShowToolBarHints());
  mnuSavePositions->setChecked(AppInfo->SaveCalculatorPos());
  mnuRestorePositions->setChecked(AppInfo->RestoreCalcPos());
  mnuColorBkgrnd->setChecked(AppInfo->ColorBackground());
  static_cast<TBackground *>(centralWidget())->gradient = AppInfo->ColorBackground();

  TranslateCaptions();
  FirstActivation = true;

  // The skin chosen in an earlier run, when its file is still there.
  const QString skinFile = SkinFolder(AppInfo->SkinPath()) + AppInfo->SkinName();
  if (!AppInfo->SkinName().isEmpty() && QFileInfo(skinFile).isFile() && AppInfo->HasSkinned()) {
    SkinData().SetActive(false);
    ApplySkinFile(nullptr, skinFile);
  } else {
    SkinData().SetActive(false);
  }
  AppInfo->SetHasSkinned(SkinData().Active());
  SetSkinBackgroundColor(SkinData().BackgroundColor());

  // Fitted to the screen's resolution, and wide enough for every menu of
  // the menu bar in this system's fonts and skin (the aspect of the design
  // is kept).
  menuBar()->ensurePolished();
  const double scale = std::max(platform::SystemFacts().ScreenDpi() / 96.0,
                                double(menuBar()->sizeHint().width()) / kDesignWidth);
  resize(qRound(scale * kDesignWidth), qRound(scale * kDesignHeight));

  // The scaler places the window when it is first shown: where it was left
  // (Restore Positions), else at its fitted size where the system puts it.
  Scaler = new TvzScalerBasic(this);
  Scaler->SetMinHeight(kDesignHeight);
  if (mnuRestorePositions->isChecked()) {
    const QRect r = PlacementOf(this);
    const TWindowBounds defaults{r.x(), r.y(), r.width(), r.height()};
    TWindowBounds restored = defaults;
    AppInfo->ReadWindowBounds(defaults, restored, kMainFormSection);
    Scaler->SetParentHeight(restored.Height);
    Scaler->SetParentWidth(restored.Width);
    Scaler->SetParentLeft(restored.Left);
    Scaler->SetParentTop(restored.Top);
  } else {
    Scaler->SetOpenLast(false);
  }
  Scaler->SetEnabled(true);

  platform::AddHelpKey(this);
  setAcceptDrops(true);
  PendingFileName.clear();
  mnuMainChange();
}

TfrmBrolvexMain::~TfrmBrolvexMain() {
  // The calculator windows are children of this window: they must let go of
  // their slots while the slots still exist.
  for (auto &kind : CalcWindows)
    for (TCalcWindowSlot &slot : kind)
      delete slot.data();
}

void TfrmBrolvexMain::CreateControls() {
  auto *central = new TBackground;
  setCentralWidget(central);
  gbxLoan = new QGroupBox;
  gbxSchedules = new QGroupBox;
  gbxMatrixCalculator = new QGroupBox;
  gbxAdvisors = new QGroupBox;
  gbxLoan->setObjectName(QStringLiteral("gbxLoan"));
  gbxSchedules->setObjectName(QStringLiteral("gbxSchedules"));
  gbxMatrixCalculator->setObjectName(QStringLiteral("gbxMatrixCalculator"));
  gbxAdvisors->setObjectName(QStringLiteral("gbxAdvisors"));
  QGroupBox *boxes[] = {gbxLoan, gbxSchedules, gbxMatrixCalculator, gbxAdvisors};
  for (QGroupBox *box : boxes)
    new QVBoxLayout(box);

  for (const LauncherSpec &spec : kLaunchers) {
    if (!spec.button)
      continue;
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(spec.button));
    button->setIcon(GroupIcon(spec.group));
    button->setIconSize(QSize(24, 24));
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    button->setMinimumHeight(34);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const TCalcKind kind = spec.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] { Guard([this, kind] { Launch(kind); }); });
    boxes[static_cast<int>(spec.group)]->layout()->addWidget(button);
    launchers_[static_cast<int>(kind)].button = button;
  }

  auto *right = new QVBoxLayout;
  right->addWidget(gbxSchedules, 1);
  right->addWidget(gbxMatrixCalculator, 1);
  right->addWidget(gbxAdvisors, 4);
  auto *columns = new QHBoxLayout(central);
  columns->setContentsMargins(10, 8, 10, 8);
  columns->setSpacing(12);
  columns->addWidget(gbxLoan, 1);
  columns->addLayout(right, 1);

  for (int i = 0; i < 3; ++i) {
    auto *panel = new QLabel;
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    statusBar()->addPermanentWidget(panel, i == 2 ? 1 : 0);
    statusPanels_[i] = panel;
  }
  statusBar()->setSizeGripEnabled(false);
  statusPanels_[0]->setFixedWidth(kPanel0Width);
  statusPanels_[1]->setFixedWidth(kPanel1Width);
}

void TfrmBrolvexMain::CreateMenus() {
  QMenuBar *bar = menuBar();
  const auto item = [this](QMenu *menu, const char *name, const std::function<void()> &handler) {
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] { Guard(handler); });
    return action;
  };
  const auto toggle = [this](QMenu *menu, const char *name) {
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, action] { Guard([this, action] { TogglePreference(action); }); });
    return action;
  };
  const auto command = [this, &item](QMenu *menu, const char *name, TMainCommand cmd) {
    QAction *action = item(menu, name, [this, cmd] { RunCommand(cmd); });
    commandItems_[static_cast<int>(cmd)] = action;
    return action;
  };
  const auto launcher = [this, &item](QMenu *menu, TCalcKind kind) {
    launchers_[static_cast<int>(kind)].menuItem =
        item(menu, SpecOf(kind).menuItem, [this, kind] { Launch(kind); });
  };

  QMenu *file = bar->addMenu(QString());
  file->setObjectName(QStringLiteral("mnuFile"));
  command(file, "mnuPrinterSetup", TMainCommand::PrinterSetup);
  item(file, "mnuExit", [this] { close(); });

  QMenu *calculators = bar->addMenu(QString());
  calculators->setObjectName(QStringLiteral("mnuCalculators"));
  for (const LauncherSpec &spec : kLaunchers)
    if (spec.group == Group::Quick && spec.button)
      launcher(calculators, spec.kind);
  // The return-on-investment calculator has a launcher but no control.
  launchers_[static_cast<int>(TCalcKind::IntRate)].menuItem = nullptr;

  QMenu *schedules = bar->addMenu(QString());
  schedules->setObjectName(QStringLiteral("mnuSchedules"));
  launcher(schedules, TCalcKind::Amort);

  QMenu *matrix = bar->addMenu(QString());
  matrix->setObjectName(QStringLiteral("mniMatrixCalculators"));
  launcher(matrix, TCalcKind::LoanMatrix);

  QMenu *advisers = bar->addMenu(QString());
  advisers->setObjectName(QStringLiteral("mnuAdvisors"));
  for (TCalcKind kind : {TCalcKind::DebtAdviser, TCalcKind::LeaseBuy, TCalcKind::LoanComp, TCalcKind::Refinance})
    launcher(advisers, kind);

  QMenu *preferences = bar->addMenu(QString());
  preferences->setObjectName(QStringLiteral("mnuPreferences"));
  command(preferences, "mnuAssumedStartDate", TMainCommand::AssumedStartDate);
  command(preferences, "mnuGlobalOptions", TMainCommand::GlobalOptions);
  mnuColorBkgrnd = toggle(preferences, "mnuColorBkgrnd");
  item(preferences, "mnuPrinterFont", [this] { mnuPrinterFontClick(); });
  command(preferences, "mnuResetOptions", TMainCommand::ResetOptions);
  item(preferences, "mniResettodefaultsize", [this] { mniResettodefaultsizeClick(); });
  mnuRestorePositions = toggle(preferences, "mnuRestorePositions");
  mnuShowButtonHints = toggle(preferences, "mnuShowButtonHints");
  mnuShowHints = toggle(preferences, "mnuShowHints");
  mnuSavePositions = toggle(preferences, "mnuSavePositions");
  mnuShowToolbarHints = toggle(preferences, "mnuShowToolbarHints");

  QMenu *skins = bar->addMenu(QString());
  skins->setObjectName(QStringLiteral("mnuSkins"));
  command(skins, "mnuSelectSkin", TMainCommand::SelectSkin);
  mnuUnSkin = item(skins, "mnuUnSkin", [this] { mnuUnSkinClick(); });

  mnuWindows = bar->addMenu(QString());
  mnuWindows->setObjectName(QStringLiteral("mnuWindows"));
  mnuWindows->installEventFilter(this);

  QMenu *help = bar->addMenu(QString());
  help->setObjectName(QStringLiteral("mnuHelp"));
  item(help, "mnuContents", [] { platform::ShowHelpContents(); });
  item(help, "mnuTopicSearch", [] { platform::ShowHelpSearch(); });
  item(help, "mnuHelpOnHelp", [] { platform::ShowHelpContext(kHelpOnHelpContext); });
  help->addSeparator();
  item(help, "mnuQuindleHomepage", [this] { platform::OpenUrlOrSay(this, QUrl(kMakerHomepage)); });
  item(help, "mnuBrolvexHomepge", [this] { platform::OpenUrlOrSay(this, QUrl(kProductHomepage)); });
  item(help, "mnuSupportGroups", [this] { platform::OpenUrlOrSay(this, QUrl(kSupportGroupsPage)); });
  item(help, "mnuEmailSupport", [this] { mnuEmailSupportClick(); });
  item(help, "mnuWhatsNew", [this] { mnuWhatsNewClick(); });
  help->addSeparator();
  item(help, "mnuTips", [this] { mnuTipsClick(); });
  help->addSeparator();
  command(help, "mnuAbout", TMainCommand::About);
}

void TfrmBrolvexMain::TranslateCaptions() {
  const auto groupCaption = [](Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); };
  gbxLoan->setTitle(groupCaption(Sid::SGroupQuickCalculators));
  gbxSchedules->setTitle(groupCaption(Sid::SGroupSchedules));
  gbxMatrixCalculator->setTitle(groupCaption(Sid::SGroupMatrixCalculators));
  gbxAdvisors->setTitle(groupCaption(Sid::SGroupAdvisers));

  for (const LauncherSpec &spec : kLaunchers) {
    const Launcher &l = launchers_[static_cast<int>(spec.kind)];
    const bool available = CalcWindowFactory(spec.kind) != nullptr;
    if (l.button) {
      l.button->setText(QString(spec.blanks, QLatin1Char(' ')) + LoadStr(spec.name));
      l.button->setEnabled(available);
    }
    if (l.menuItem) {
      l.menuItem->setText(LoadStr(spec.name) + LoadStr(Sid::SEllipsis));
      l.menuItem->setEnabled(available);
    }
  }

  const auto setText = [this](const char *name, Sid id) {
    if (auto *action = findChild<QAction *>(QLatin1String(name)))
      action->setText(LoadStr(id));
    else if (auto *menu = findChild<QMenu *>(QLatin1String(name)))
      menu->setTitle(LoadStr(id));
  };
  setText("mnuFile", Sid::SMenuFile);
  setText("mnuPrinterSetup", Sid::SMenuPrinterSetup);
  setText("mnuExit", Sid::SMenuExit);
  setText("mnuCalculators", Sid::SMenuCalculators);
  setText("mnuSchedules", Sid::SMenuSchedules);
  setText("mniMatrixCalculators", Sid::SGroupMatrixCalculators);
  setText("mnuAdvisors", Sid::SGroupAdvisers);
  setText("mnuPreferences", Sid::SMenuPreferences);
  setText("mnuAssumedStartDate", Sid::SMenuAssumedStartDate);
  setText("mnuGlobalOptions", Sid::SMenuGlobalOptions);
  setText("mnuColorBkgrnd", Sid::SMenuGradientBackground);
  setText("mnuPrinterFont", Sid::SMenuPrinterFont);
  setText("mnuResetOptions", Sid::SMenuResetOptions);
  setText("mniResettodefaultsize", Sid::SResetToDefaultSize);
  setText("mnuRestorePositions", Sid::SMenuRestorePositions);
  setText("mnuShowButtonHints", Sid::SMenuShowButtonHints);
  setText("mnuShowHints", Sid::SMenuShowHints);
  setText("mnuSavePositions", Sid::SMenuSavePositions);
  setText("mnuShowToolbarHints", Sid::SMenuShowToolbarHints);
  setText("mnuSkins", Sid::SMenuSkins);
  setText("mnuSelectSkin", Sid::SMenuSelectSkins);
  setText("mnuUnSkin", Sid::SMenuUnSkin);
  setText("mnuWindows", Sid::SMenuWindows);
  setText("mnuHelp", Sid::SMenuHelp);
  setText("mnuContents", Sid::SMenuContents);
  setText("mnuTopicSearch", Sid::SMenuTopicSearch);
  setText("mnuHelpOnHelp", Sid::SMenuHelpOnHelp);
  setText("mnuQuindleHomepage", Sid::SMenuMakerHomepage);
  setText("mnuBrolvexHomepge", Sid::SMenuProductHomepage);
  setText("mnuSupportGroups", Sid::SMenuSupportGroups);
  setText("mnuEmailSupport", Sid::SMenuEmailSupport);
  setText("mnuWhatsNew", Sid::SMenuWhatsNew);
  setText("mnuTips", Sid::SMenuTips);
  setText("mnuAbout", Sid::SMenuAbout);

  for (int i = 0; i < static_cast<int>(commandItems_.size()); ++i)
    if (commandItems_[i])
      commandItems_[i]->setEnabled(static_cast<bool>(CommandRunners()[i]));
  if (QAction *tips = findChild<QAction *>(QStringLiteral("mnuTips")))
    tips->setEnabled(static_cast<bool>(TipRunner()));
}

void TfrmBrolvexMain::UpdateButtonHints() {
  const bool on = mnuShowButtonHints->isChecked();
  for (const LauncherSpec &spec : kLaunchers) {
    QPushButton *button = launchers_[static_cast<int>(spec.kind)].button;
    if (!button)
      continue;
    QString hint;
    if (on) {
      hint = LoadStr(spec.hint1);
      if (spec.hint2)
        hint += QLatin1Char('\r') + LoadStr(*spec.hint2);
    }
    button->setToolTip(platform::DisplayText(hint));
  }
}

QPushButton *TfrmBrolvexMain::LaunchButton(TCalcKind kind) const {
  return launchers_[static_cast<int>(kind)].button;
}

QAction *TfrmBrolvexMain::LaunchMenuItem(TCalcKind kind) const {
  return launchers_[static_cast<int>(kind)].menuItem;
}

QAction *TfrmBrolvexMain::WindowsMenuAction() const { return mnuWindows->menuAction(); }

QLabel *TfrmBrolvexMain::StatusPanel(int index) const { return statusPanels_.at(index); }

void TfrmBrolvexMain::Guard(const std::function<void()> &fn) { guarded(this, fn); }

void TfrmBrolvexMain::Launch(TCalcKind kind) {
  auto &kindSlots = CalcWindows[static_cast<int>(kind)];
  for (int instance = 1; instance <= 2; ++instance) {
    TCalcWindowSlot &slot = kindSlots[instance - 1];
    if (slot) {
      if (instance == 2)
        platform::ShowInformation(this, LoadStr(Sid::SMaximumCalculators));
      continue;
    }
    platform::TWaitCursor wait;
    const TCalcWindowFactory *factory = CalcWindowFactory(kind);
    if (!factory)
      RaiseFrameError(FrameError::KindNotAvailable);
    TCalcWindow *window = (*factory)(this);
    slot = window;

    TOpenWindowArgs args;
    args.InstanceNo = instance;
    args.Slot = &slot;
    args.SavePositions = mnuSavePositions->isChecked();
    args.RestorePositions = mnuRestorePositions->isChecked();
    args.ShowButtonHints = mnuShowButtonHints->isChecked();
    args.ShowHints = mnuShowHints->isChecked();
    args.ShowToolbarHints = mnuShowToolbarHints->isChecked();
    if (HasDataFiles(kind))
      args.FileName = PendingFileName;
    try {
      window->OpenWindow(args);
    } catch (...) {
      // A window that could not open is not left behind without its
      // Windows-menu entry: it goes, and its slot is free again.
      delete window;
      throw;
    }
    if (HasDataFiles(kind))
      PendingFileName.clear();
    window->AddWindowMenuItem(mnuWindows);
    return;
  }
}

void TfrmBrolvexMain::OpenDataFile() {
  try {
    const std::optional<TCalcKind> kind = CalcKindFromFileCode(TCorvnFileReadWrite::FileTypeFromExt(PendingFileName));
    if (!kind)
      RaiseFrameError(FrameError::UnsupportedDataFile);
    Launch(*kind);
  } catch (...) {
    PendingFileName.clear();
    RaiseFrameError(FrameError::UnsupportedDataFile);
  }
  PendingFileName.clear();
}

void TfrmBrolvexMain::DropFile(const QString &fileName) {
  if (fileName.isEmpty())
    return;
  PendingFileName = fileName;
  Guard([this] { OpenDataFile(); });
}

void TfrmBrolvexMain::dragEnterEvent(QDragEnterEvent *event) {
  const QMimeData *data = event->mimeData();
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
    event->acceptProposedAction();
}

void TfrmBrolvexMain::dropEvent(QDropEvent *event) {
  const QMimeData *data = event->mimeData();
  // The first dropped item only; further files of the drop are ignored.
  if (!data->hasUrls() || data->urls().isEmpty() || !data->urls().constFirst().isLocalFile())
    return;
  event->acceptProposedAction();
  DropFile(data->urls().constFirst().toLocalFile());
}

void TfrmBrolvexMain::FormActivate() {
  bool showTips = AppInfo->ReadBool(kCommonProperties, kTipsKey, true);
  if (FirstActivation && showTips && TipRunner())
    showTips = TipRunner()(this, showTips);
  FirstActivation = false;
  AppInfo->WriteBool(kCommonProperties, kTipsKey, showTips);
  if (!PendingFileName.isEmpty())
    OpenDataFile();
}

void TfrmBrolvexMain::RunTips(bool always) {
  bool showTips = AppInfo->ReadBool(kCommonProperties, kTipsKey, true);
  if (TipRunner() && (always || showTips))
    showTips = TipRunner()(this, showTips);
  AppInfo->WriteBool(kCommonProperties, kTipsKey, showTips);
}

void TfrmBrolvexMain::mnuTipsClick() { RunTips(true); }

void TfrmBrolvexMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (firstShowDone_)
    return;
  firstShowDone_ = true;
  setWindowTitle(ProductTitle());
  statusPanels_[0]->setText(LoadStr(Sid::SProductStatus));
  statusPanels_[2]->setText(LoadStr(Sid::SMakerNotice));
  UpdateButtonHints();
  FormResize();
  // Without a window manager the window may never be activated; the first
  // activation's work (tips, the command-line file) must still happen.
  QTimer::singleShot(0, this, [this] {
    if (FirstActivation)
      Guard([this] { FormActivate(); });
  });
}

void TfrmBrolvexMain::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Guard([this] { FormActivate(); });
}

void TfrmBrolvexMain::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TfrmBrolvexMain::FormResize() {
  const int w = width();
  statusPanels_[0]->setFixedWidth(w * kPanel0Width / kDesignWidth);
  statusPanels_[1]->setFixedWidth(w * kPanel1Width / kDesignWidth);
}

void TfrmBrolvexMain::closeEvent(QCloseEvent *event) {
  const TSettingsBatch batch; // the whole close is one write of the settings file
  CloseCalcWindows();
  if (mnuSavePositions->isChecked())
    Guard([this] {
      const QRect r = PlacementOf(this); // restored with setGeometry
      AppInfo->WriteWindowBounds({r.x(), r.y(), r.width(), r.height()}, kMainFormSection);
    });
  platform::CloseHelp();
  event->accept();
}

void TfrmBrolvexMain::CloseCalcWindows() {
  for (auto &kind : CalcWindows)
    for (TCalcWindowSlot &slot : kind)
      if (TCalcWindow *window = slot.data())
        window->close();
}

int TfrmBrolvexMain::OpenCalcWindowCount() const {
  int count = 0;
  for (const auto &kind : CalcWindows)
    for (const TCalcWindowSlot &slot : kind)
      count += slot ? 1 : 0;
  return count;
}

bool TfrmBrolvexMain::eventFilter(QObject *watched, QEvent *event) {
  if (watched == mnuWindows &&
      (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
    mnuMainChange();
  return QMainWindow::eventFilter(watched, event);
}

void TfrmBrolvexMain::mnuMainChange() {
  mnuWindows->menuAction()->setEnabled(!mnuWindows->actions().isEmpty());
  mnuUnSkin->setEnabled(AppInfo->HasSkinned());
}

void TfrmBrolvexMain::TogglePreference(QAction *item) {
  const bool on = item->isChecked();
  if (item == mnuShowHints) {
    AppInfo->SetShowHints(on);
  } else if (item == mnuShowButtonHints) {
    AppInfo->SetShowBtnHints(on);
    UpdateButtonHints();
  } else if (item == mnuShowToolbarHints) {
    AppInfo->SetShowToolBarHints(on);
  } else if (item == mnuSavePositions) {
    AppInfo->SetSaveCalculatorPos(on);
  } else if (item == mnuRestorePositions) {
    AppInfo->SetRestoreCalcPos(on);
  } else if (item == mnuColorBkgrnd) {
    AppInfo->SetColorBackground(on);
    static_cast<TBackground *>(centralWidget())->gradient = on;
    centralWidget()->update();
  }
}

void TfrmBrolvexMain::mnuPrinterFontClick() {
  const QFont initial(AppInfo->PrinterFontName(), AppInfo->PrinterFontSize());
  if (const std::optional<QFont> font = platform::ChooseFont(this, initial)) {
    AppInfo->SetPrinterFontName(font->family());
    AppInfo->SetPrinterFontSize(font->pointSize());
  }
}

void TfrmBrolvexMain::mniResettodefaultsizeClick() {
  if (isMaximized() || isMinimized())
    showNormal();
  resize(kDesignWidth, kDesignHeight);
}

void TfrmBrolvexMain::mnuUnSkinClick() {
  SkinData().SetActive(false);
  AppInfo->SetSkinPath(QStringLiteral(".\\skins\\"));
  AppInfo->SetSkinName(QString());
  AppInfo->SetHasSkinned(false);
  SetSkinBackgroundColor(QColor());
  mnuUnSkin->setEnabled(false);
}

void TfrmBrolvexMain::RunCommand(TMainCommand command) {
  if (const TMainCommandRunner &runner = CommandRunners()[static_cast<int>(command)])
    runner(this);
  if (command == TMainCommand::SelectSkin) {
    SetSkinBackgroundColor(SkinData().BackgroundColor());
    mnuMainChange();
    // A skin may widen the menus: the window keeps room for all of them.
    if (width() < menuBar()->sizeHint().width())
      resize(menuBar()->sizeHint().width(), height());
  }
}

void TfrmBrolvexMain::mnuEmailSupportClick() {
  using namespace platform;
  const QString product = ProductName();
  const QString version = LoadStr(Sid::SProductVersion);
  if (Ask(this, LoadStr(Sid::SEmailSupportQuestion), MsgButtons::YesNo, MsgIcon::Information) ==
      MsgAnswer::Yes) {
    OpenUrlOrSay(this, MailUrl(kSupportAddress, LoadStr(Sid::SEmailSupportSubject).arg(product),
                    LoadStr(Sid::SEmailSupportBody).arg(product, version)));
    return;
  }
  const QString crcr = QStringLiteral("\r\r");
  ShowInformation(this, LoadStr(Sid::SEmailSupportManual1) + crcr + kSupportAddress + crcr +
                            LoadStr(Sid::SEmailSupportManual2) + crcr + product + QStringLiteral("  ") +
                            LoadStr(Sid::SVersionWord) + QStringLiteral(": ") + version + QLatin1Char('\r'));
}

void TfrmBrolvexMain::mnuWhatsNewClick() {
  using namespace platform;
  const QString product = ProductName();
  const QString crcr = QStringLiteral("\r\r");
  const QString text = LoadStr(Sid::SWhatsNew1) + product + QLatin1Char('.') + crcr + LoadStr(Sid::SWhatsNew2) +
                       crcr + kSupportAddress + crcr + LoadStr(Sid::SWhatsNew3) + crcr + kAutoresponderAddress +
                       crcr;
  if (Ask(this, text, MsgButtons::OkCancel, MsgIcon::Information) == MsgAnswer::Ok)
    OpenUrlOrSay(this, MailUrl(kAutoresponderAddress, LoadStr(Sid::SWhatsNewSubject).arg(product), QString()));
}

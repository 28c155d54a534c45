#include "frame/calc_window.h"

#include "frame/scaler.h"
#include "frame/settings/app_info.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>

#include <algorithm>

namespace {

// The window's own command; the schedule also lists it in its Preferences
// menu.
const QKeySequence kResetSizeShortcut(QStringLiteral("Ctrl+Alt+R"));

// A designed size on this screen: the design is for 96 dots per inch.
QSize ScreenScaled(QSize size) {
  const double scale = std::max(1.0, platform::SystemFacts().ScreenDpi() / 96.0);
  return {qRound(size.width() * scale), qRound(size.height() * scale)};
}

TWindowBounds BoundsOf(const QWidget *w) {
  const QRect r = PlacementOf(w);
  return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

TCalcWindow::TCalcWindow(TCalcKind kind, QWidget *owner)
    : QMainWindow(owner, Qt::Window), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);

  resetAction_ = new QAction(LoadStr(Sid::SResetToDefaultSize), this);
  resetAction_->setShortcut(kResetSizeShortcut);
  resetAction_->setShortcutContext(Qt::WindowShortcut);
  connect(resetAction_, &QAction::triggered, this, [this] { guarded(this, [this] { ResetToDefaultSize(); }); });
  auto *separator = new QAction(this);
  separator->setSeparator(true);
  addAction(separator);
  addAction(resetAction_);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  platform::AddHelpKey(this);

  setWindowTitle(QStringLiteral("%1 %2").arg(baseCaption_).arg(args_.InstanceNo));
  if (CalcKindInfo(kind).countsRuns && AppInfo) {
    const QString section = SettingsSection();
    AppInfo->WriteInteger(section, QStringLiteral("RunTimes"),
                          AppInfo->ReadInteger(section, QStringLiteral("RunTimes"), 0) + 1);
  }
}

TCalcWindow::~TCalcWindow() { Detach(); }

QString TCalcWindow::SettingsSection() const { return QString::fromLatin1(CalcKindInfo(kind_).section); }

QString TCalcWindow::WindowSection() const { return SettingsSection() + QString::number(args_.InstanceNo); }

void TCalcWindow::SetBaseCaption(const QString &caption) {
  baseCaption_ = caption;
  setWindowTitle(QStringLiteral("%1 %2").arg(baseCaption_).arg(args_.InstanceNo));
}

void TCalcWindow::SetDesignSize(QSize size, int minHeight) {
  resize(ScreenScaled(size));
  if (!scaler_)
    scaler_ = new TvzScalerBasic(this);
  scaler_->SetMinHeight(minHeight);
}

void TCalcWindow::CaptionChanged(const QString &) {}
void TCalcWindow::FormShow() {}
void TCalcWindow::FormClose() {}

void TCalcWindow::OpenWindow(const TOpenWindowArgs &args) {
  args_ = args;
  const QString caption = QStringLiteral("%1 %2").arg(baseCaption_).arg(args_.InstanceNo);
  setWindowTitle(caption);
  CaptionChanged(caption);

  const TWindowBounds defaults = BoundsOf(this);
  TWindowBounds bounds = defaults;
  // A window with no placement of its own yet opens at its designed size
  // where it covers no other window exactly (not at the screen's corner).
  const bool saved = args_.RestorePositions && AppInfo &&
                     AppInfo->ReadInteger(WindowSection(), QStringLiteral("width"), 0) > 0;
  if (saved) {
    AppInfo->ReadWindowBounds(defaults, bounds, WindowSection());
  } else {
    const QPoint at = FirstPlacement(this, size());
    bounds.Left = at.x();
    bounds.Top = at.y();
  }
  if (!scaler_)
    scaler_ = new TvzScalerBasic(this);
  scaler_->SetParentHeight(bounds.Height);
  scaler_->SetParentWidth(bounds.Width);
  scaler_->SetParentLeft(bounds.Left);
  scaler_->SetParentTop(bounds.Top);
  scaler_->SetEnabled(true);

  FormShow();
  show();
}

void TCalcWindow::AddWindowMenuItem(QMenu *windowsMenu) {
  windowsMenu_ = windowsMenu;
  windowMenuItem_ = new QAction(windowTitle(), this);
  connect(windowMenuItem_, &QAction::triggered, this, &TCalcWindow::WindowMenuItemClick);
  windowsMenu->addAction(windowMenuItem_);
}

void TCalcWindow::WindowMenuItemClick() {
  if (isMinimized())
    showNormal();
  raise();
  activateWindow();
  setFocus();
}

void TCalcWindow::ResetToDefaultSize() {
  if (isMaximized() || isMinimized())
    showNormal();
  resize(ScreenScaled(DefaultSize()));
}

void TCalcWindow::closeEvent(QCloseEvent *event) {
  if (!detached_) {
    const TSettingsBatch batch; // the whole close is one write of the settings file
    guarded(this, [this] { FormClose(); });
    if (args_.SavePositions && AppInfo)
      guarded(this, [this] { AppInfo->WriteWindowBounds(BoundsOf(this), WindowSection()); });
    Detach();
  }
  event->accept();
}

void TCalcWindow::Detach() {
  if (detached_)
    return;
  detached_ = true;
  if (args_.Slot && args_.Slot->data() == this)
    *args_.Slot = nullptr;
  if (windowMenuItem_) {
    if (windowsMenu_)
      windowsMenu_->removeAction(windowMenuItem_);
    delete windowMenuItem_;
    windowMenuItem_ = nullptr;
  }
}

void TCalcWindow::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  if (!MoveOntoScreenOnce || placed_ || !isVisible())
    return;
  placed_ = true;
  const QScreen *sc = screen();
  if (!sc)
    return;
  // The frame reckoned generously where it is not known yet.
  constexpr int kFrameAllowance = 40;
  const QRect avail = sc->availableGeometry();
  const QRect frame = frameGeometry();
  const int extra = frame.height() > height() ? 0 : kFrameAllowance;
  if (frame.bottom() + extra > avail.bottom())
    move(x(), qMax(avail.top(), avail.bottom() - frame.height() - extra + 1) + (y() - frame.y()));
}

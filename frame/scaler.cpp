/*
 * Keeps a window's fonts and the controls that no layout places in proportion to the window's
 * size, and keeps a table view's rows and columns in proportion to the view. TvzScalerBasic
 * filters its owner's events: on the first Show it records the owner and its controls (CreateWnd),
 * works out the size limits and applies a restored placement once; each Resize then scales the
 * records by the change in client size. During user sizing it corrects the rectangle to the
 * recorded aspect (Sizing). TvzScalerGrid measures a grid once it has its final size and rescales
 * its sections on every resize.
 */
#include "frame/scaler.h"

#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

// Rounds half to even, so ties do not all drift one way: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor
// -3, odd) gives -2.
int ScalerRound(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  double result = down;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
    result = down + 1.0;
  return static_cast<int>(result);
}

// Before (0,0 100x100), after (10,0 90x100): only the width changed and the right edge stayed put,
// so the result is kEdgeLeft.
int SizingEdgeOf(const QRect &before, const QRect &after) {
  const bool widthChanged = before.width() != after.width();
  const bool heightChanged = before.height() != after.height();
  // A drag on a left or top edge keeps the opposite edge in place.
  const bool leftEdge = after.left() != before.left() && after.right() == before.right();
  const bool topEdge = after.top() != before.top() && after.bottom() == before.bottom();
  // When only the height changed, the top edge counts as dragged only if the bottom held still;
  // otherwise the bottom was dragged.
  if (heightChanged && !widthChanged)
    return topEdge ? kEdgeTop : kEdgeBottom;
  if (widthChanged && !heightChanged)
    return leftEdge ? kEdgeLeft : kEdgeRight;
  if (widthChanged && heightChanged) {
    if (topEdge)
      return leftEdge ? kEdgeTopLeft : kEdgeTopRight;
    return leftEdge ? kEdgeBottomLeft : kEdgeBottomRight;
  }
  // Same size on both axes, including a pure move.
  return 0;
}

namespace {

// The test hook is a function-local static, so it exists before any scaler uses it. An empty
// function means the real screens are read.
std::function<QRect(QPoint)> &AvailableAreaSource() {
  static std::function<QRect(QPoint)> source;
  return source;
}

} // namespace

QRect AvailableAreaAt(QPoint point) {
  if (const auto &source = AvailableAreaSource())
    return source(point);
  // screenAt gives null for a point between or outside the screens; the primary screen then stands
  // in, and with no screen at all the result is an invalid rect.
  const QScreen *screen = QGuiApplication::screenAt(point);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void SetAvailableAreaSource(std::function<QRect(QPoint)> source) { AvailableAreaSource() = std::move(source); }

// normalGeometry is used only while it is valid, that is once the window has had a normal
// placement to remember.
QRect PlacementOf(const QWidget *window) {
  if ((window->isMaximized() || window->isMinimized() || window->isFullScreen()) &&
      window->normalGeometry().isValid())
    return window->normalGeometry();
  return window->geometry();
}

// Shrinks first, then moves, so the moves cannot push the rect out the other side. For example,
// rect (900,0 300x200) in area (0,0 1000x800): the right edge 1199 passes 999, so the rect moves
// to left 700. An invalid area leaves the rect unchanged.
QRect FittedInto(QRect rect, const QRect &area) {
  if (!area.isValid())
    return rect;
  rect.setWidth(std::min(rect.width(), area.width()));
  rect.setHeight(std::min(rect.height(), area.height()));
  if (rect.right() > area.right())
    rect.moveRight(area.right());
  if (rect.bottom() > area.bottom())
    rect.moveBottom(area.bottom());
  if (rect.left() < area.left())
    rect.moveLeft(area.left());
  if (rect.top() < area.top())
    rect.moveTop(area.top());
  return rect;
}

namespace {

// Packed one byte per part, most significant part first.
constexpr quint32 kScalerVersion = 0x01000007; // 1.0.0.7

QString VersionText(quint32 number) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(number >> 24)
      .arg((number >> 16) & 0xFF)
      .arg((number >> 8) & 0xFF)
      .arg(number & 0xFF);
}

// Held to 0..65535 so that the value fits the quint16 client sizes.
int ClampSize(int value) { return value < 0 ? 0 : (value > 0xFFFF ? 0xFFFF : value); }

// A zero extent (a minimized or collapsed window) is read as the platform's
// 16-bit sizes read it, so that restoring scales back by the inverse factor.
quint16 ClientExtent(int value, quint16 zeroReading) {
  return value == 0 ? zeroReading : static_cast<quint16>(ClampSize(value));
}

// A font set in points is converted to pixels at the widget's logical DPI: 12 pt at 96 dpi gives
// 16 px.
double FontHeightOf(const QWidget *w) {
  const QFont f = w->font();
  if (f.pixelSize() > 0)
    return f.pixelSize();
  return f.pointSizeF() * w->logicalDpiY() / 72.0;
}

// Heights below 1 become 1. The font is left untouched when it already has that pixel size.
void SetFontHeight(QWidget *w, int height) {
  if (height < 1)
    height = 1;
  QFont f = w->font();
  if (f.pixelSize() == height)
    return;
  f.setPixelSize(height);
  w->setFont(f);
}

// Searches nested layouts depth-first and also counts the layout's menu bar.
bool LayoutHolds(const QLayout *layout, const QWidget *w) {
  if (layout->menuBar() == w)
    return true;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem *item = layout->itemAt(i);
    if (!item)
      continue;
    if (item->widget() == w)
      return true;
    if (item->layout() && LayoutHolds(item->layout(), w))
      return true;
  }
  return false;
}

// Only the direct parent's layout is checked. Such widgets keep the geometry their layout gives
// them and get only their font scaled.
bool PlacedByLayout(const QWidget *w) {
  const QWidget *parent = w->parentWidget();
  return parent && parent->layout() && LayoutHolds(parent->layout(), w);
}

// Qt's own controls place their inner parts themselves: the scaler records
// such a control but not what is inside it.
bool IsComposite(const QWidget *w) {
  return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
         qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
         qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
         qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
         qobject_cast<const QProgressBar *>(w) || qobject_cast<const QDialogButtonBox *>(w) ||
         qobject_cast<const QToolBar *>(w) || qobject_cast<const QStatusBar *>(w);
}

// Child windows, Qt's internal widgets (named "qt_...") and menu bars are not recorded.
bool IsControlOfWindow(const QWidget *w) {
  return !w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")) &&
         !qobject_cast<const QMenuBar *>(w);
}

// Collects the widgets depth-first in pre-order, each control before those inside it; composite
// controls are recorded without their insides.
void CollectControls(QWidget *container, std::vector<QWidget *> &out) {
  auto visit = [&out](QWidget *w) {
    if (!IsControlOfWindow(w))
      return;
    out.push_back(w);
    if (!IsComposite(w))
      CollectControls(w, out);
  };
  // For tab widgets, stacks and splitters only the pages are visited, not the widgets these
  // containers add to hold them.
  if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
    for (int i = 0; i < tabs->count(); ++i)
      visit(tabs->widget(i));
    return;
  }
  if (auto *stack = qobject_cast<QStackedWidget *>(container)) {
    for (int i = 0; i < stack->count(); ++i)
      visit(stack->widget(i));
    return;
  }
  if (auto *splitter = qobject_cast<QSplitter *>(container)) {
    for (int i = 0; i < splitter->count(); ++i)
      visit(splitter->widget(i));
    return;
  }
  for (QObject *child : container->children())
    if (child->isWidgetType())
      visit(static_cast<QWidget *>(child));
}

} // namespace

// ---------------------------------------------------------------------------
// TvzScalerBasic

TvzScalerBasic::TvzScalerBasic(QWidget *owner) : QObject(nullptr), owner_(owner) {
  // Checked while this scaler has no parent yet, so it does not find itself among the owner's
  // children.
  const bool second =
      owner && !owner->findChildren<TvzScalerBasic *>(Qt::FindDirectChildrenOnly).isEmpty();
  setParent(owner);
  if (!owner)
    return;
  // A second scaler stays inert: constructed_ stays false, no filter is installed and eventFilter
  // ignores everything.
  if (second) {
    platform::ShowWarning(owner, LoadStr(Sid::SScalerAlreadyExists));
    return;
  }
  constructed_ = true;
  // The aspect here serves the setters until CreateWnd measures it again. A zero height falls back
  // to 1.0.
  aspect_ = owner->height() > 0 ? double(owner->width()) / owner->height() : 1.0;
  owner->installEventFilter(this);
  // An owner that is already visible gets no Show event through this filter, so it is hooked at
  // once.
  if (owner->isVisible())
    CreateWnd();
}

TvzScalerBasic::~TvzScalerBasic() {
  // The filter was installed only when construction completed.
  if (constructed_ && owner_)
    owner_->removeEventFilter(this);
}

quint32 TvzScalerBasic::VersionNumber() const { return kScalerVersion; }
QString TvzScalerBasic::Version() const { return VersionText(VersionNumber()); }

// Values are clamped to 0..65535, and an unchanged value does nothing. With MaintainAspect the
// other dimension follows the aspect: with aspect 1.5, SetMinHeight(200) sets the min width to
// 300.
void TvzScalerBasic::SetMinHeight(int value) {
  value = ClampSize(value);
  if (value == minHeight_)
    return;
  minHeight_ = value;
  if (maintainAspect_)
    minWidth_ = ClampSize(ScalerRound(minHeight_ * aspect_));
  ApplyLimits();
}

void TvzScalerBasic::SetMinWidth(int value) {
  value = ClampSize(value);
  if (value == minWidth_)
    return;
  minWidth_ = value;
  if (maintainAspect_)
    minHeight_ = ClampSize(ScalerRound(minWidth_ / aspect_));
  ApplyLimits();
}

void TvzScalerBasic::SetMaxHeight(int value) {
  value = ClampSize(value);
  if (value == maxHeight_)
    return;
  maxHeight_ = value;
  if (maintainAspect_)
    maxWidth_ = ClampSize(ScalerRound(maxHeight_ * aspect_));
  ApplyLimits();
}

void TvzScalerBasic::SetMaxWidth(int value) {
  value = ClampSize(value);
  if (value == maxWidth_)
    return;
  maxWidth_ = value;
  if (maintainAspect_)
    maxHeight_ = ClampSize(ScalerRound(maxWidth_ / aspect_));
  ApplyLimits();
}

QRect TvzScalerBasic::OwnerRect() const {
  // While the platform reports a new window geometry the widget may still
  // hold its old position; the platform window already has the new one.
  if (owner_->isWindow())
    if (const QWindow *window = owner_->windowHandle())
      return window->geometry();
  return owner_->geometry();
}

// Saves the client size as the base that ScaleTo's first factors divide by, and measures the
// aspect and records from the owner as it is when first shown.
void TvzScalerBasic::CreateWnd() {
  savedClientWidth_ = static_cast<quint16>(ClampSize(owner_->width()));
  savedClientHeight_ = static_cast<quint16>(ClampSize(owner_->height()));
  if (owner_->height() > 0)
    aspect_ = double(owner_->width()) / owner_->height();
  BuildRecords();
  // The limits are worked out whole before they reach the window (created_
  // still false): a passing value would resize it.
  const QSize designed = owner_->size();
  const QRect avail = AvailableAreaAt(owner_->geometry().center());
  if (avail.isValid()) {
    const QSize s = avail.size();
    // A minimum above the available area is pulled just below it, and the maximum starts just
    // below the area.
    if (s.width() < minWidth_)
      minWidth_ = s.width() - 1;
    if (s.height() < minHeight_)
      minHeight_ = s.height() - 1;
    maxHeight_ = s.height() - 1;
    maxWidth_ = s.width() - 1;
    if (maintainAspect_) {
      // Passing one more than the stored value makes each setter run past its equality check and
      // derive the other dimension from the aspect.
      SetMinWidth(minWidth_ + 1);
      SetMaxWidth(maxWidth_ + 1);
    }
    HoldLimits(designed, s);
  }
  // Only now do the limits reach the window, in one call.
  created_ = true;
  ApplyLimits();
  // The starting rectangle that the first resize is compared against to find the dragged edge.
  lastRect_ = OwnerRect();
}

// Example: designed 600x400, minimum 700x500 and aspect 1.5 give a minimum of 600x400. An
// available height of 1040 under a maximum of 1200 gives a max height of 1040 and a max width of
// at most 1560.
void TvzScalerBasic::HoldLimits(QSize designed, QSize available) {
  // Nothing may grow the window by itself: a minimum above the size the
  // window was made at would (and every growth scales the fonts, which asks
  // the layouts for more room again). The minimum is held to that size, the
  // maximum to the available area, both in the window's aspect.
  if (designed.isValid() && !designed.isEmpty()) {
    if (minHeight_ > designed.height() || minWidth_ > designed.width()) {
      minHeight_ = std::min(minHeight_, designed.height());
      minWidth_ = std::min(minWidth_, designed.width());
      if (maintainAspect_) {
        minWidth_ = std::min(minWidth_, ClampSize(ScalerRound(minHeight_ * aspect_)));
        minHeight_ = std::min(minHeight_, ClampSize(ScalerRound(minWidth_ / aspect_)));
      }
    }
  }
  if (maxHeight_ > available.height()) {
    maxHeight_ = available.height();
    if (maintainAspect_)
      maxWidth_ = std::min(maxWidth_, ClampSize(ScalerRound(maxHeight_ * aspect_)));
  }
  if (maxWidth_ > available.width()) {
    maxWidth_ = available.width();
    if (maintainAspect_)
      maxHeight_ = std::min(maxHeight_, ClampSize(ScalerRound(maxWidth_ / aspect_)));
  }
  // The minimum never exceeds the available area.
  minWidth_ = std::min(minWidth_, available.width());
  minHeight_ = std::min(minHeight_, available.height());
}

// Coordinates are kept as doubles so that repeated scaling does not add up rounding errors.
// Controls are held by QPointer, so a deleted control leaves a null record that is skipped.
void TvzScalerBasic::BuildRecords() {
  records_.clear();
  TRecord window;
  window.Height = owner_->height();
  window.Width = owner_->width();
  window.Left = owner_->x();
  window.Top = owner_->y();
  window.FontHeight = FontHeightOf(owner_);
  records_.push_back(window);

  std::vector<QWidget *> controls;
  CollectControls(owner_, controls);
  for (QWidget *w : controls) {
    TRecord r;
    r.Height = w->height();
    r.Width = w->width();
    r.Left = w->x();
    r.Top = w->y();
    r.FontHeight = FontHeightOf(w);
    r.Control = w;
    records_.push_back(r);
  }
}

void TvzScalerBasic::RefreshRecords() {
  auto take = [](double &recorded, double actual) {
    if (std::abs(recorded - actual) > 1.0)
      recorded = actual;
  };
  // Starts at 1: record 0 is the owner.
  for (size_t i = 1; i < records_.size(); ++i) {
    TRecord &r = records_[i];
    const QWidget *w = r.Control;
    if (!w)
      continue;
    take(r.Height, w->height());
    take(r.Left, w->x());
    take(r.Top, w->y());
    take(r.Width, w->width());
    take(r.FontHeight, FontHeightOf(w));
  }
}

void TvzScalerBasic::ApplyLimits() {
  // Does nothing before CreateWnd; the setters rely on this while the limits are still being
  // worked out.
  if (!created_ || !owner_)
    return;
  // A disabled scaler lifts all limits.
  if (!enabled_) {
    owner_->setMinimumSize(0, 0);
    owner_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return;
  }
  owner_->setMinimumSize(minWidth_, minHeight_);
  // The maximum is kept no smaller than the minimum.
  owner_->setMaximumSize(qMax(maxWidth_, minWidth_), qMax(maxHeight_, minHeight_));
}

namespace {

// The window frame's widths around a window's client area. Before a window
// manager has framed the window they are not known: those of another
// framed window of the program stand in for them.
QMargins FrameMargins(const QWidget *window) {
  auto marginsOf = [](const QWidget *w) {
    // QRect's right and bottom are inclusive on both rects, so the differences are the frame's
    // widths on each side.
    const QRect frame = w->frameGeometry(), client = w->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  QMargins margins = marginsOf(window);
  // All-zero margins mean the window is not framed yet.
  if (!margins.isNull())
    return margins;
  for (const QWidget *other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible() && !other->isMinimized()) {
      margins = marginsOf(other);
      if (!margins.isNull())
        return margins;
    }
  return margins;
}

} // namespace

void TvzScalerBasic::OpenPlacement() {
  // Set first, so the saved placement is applied only on the first show.
  opened_ = true;
  // A placement that does not fit the available area of the screen it lies
  // on is brought inside it, frame and all, and never made larger than it.
  const QRect rect(parentLeft_, parentTop_, parentWidth_, parentHeight_);
  const QRect area = AvailableAreaAt(rect.center());
  // The frame margins are taken off the area, so that the frame fits on the screen as well as the
  // client area.
  owner_->setGeometry(FittedInto(rect, area.isValid() ? area.marginsRemoved(FrameMargins(owner_)) : area));
}

QPoint FirstPlacement(const QWidget *window, QSize size) {
  // The owner is the parent's top-level window. A hidden or minimized owner is ignored and the
  // window is centred instead.
  const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (owner && (!owner->isVisible() || owner->isMinimized()))
    owner = nullptr;
  const QRect ownerRect = owner ? PlacementOf(owner) : QRect();
  const QRect screenArea = AvailableAreaAt(owner ? ownerRect.center() : QPoint());
  // With no screen at all, the window goes to the owner's corner, or to (0,0).
  if (!screenArea.isValid())
    return ownerRect.isValid() ? ownerRect.topLeft() : QPoint();
  const QMargins frame = FrameMargins(window);
  const QRect area = screenArea.marginsRemoved(frame);
  // One title bar down and across for each window already in the place.
  const int step = std::max(24, frame.top() + 6);
  auto fits = [&](QPoint p) { return area.contains(QRect(p, size)); };
  // A spot counts as taken when another visible window's placement lies within half a step on both
  // axes: with step 36, a window at (140,130) takes (136,136), and the next try is (172,172).
  auto taken = [&](QPoint p) {
    for (const QWidget *other : QApplication::topLevelWidgets()) {
      if (other == window || !other->isVisible() || other->isMinimized())
        continue;
      const QPoint at = PlacementOf(other).topLeft();
      if (std::abs(at.x() - p.x()) < step / 2 && std::abs(at.y() - p.y()) < step / 2)
        return true;
    }
    return false;
  };
  // From the owner (the main window) down and across; without one from the
  // middle of the screen; where that runs off the screen, from its corner.
  const QPoint centred(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2);
  const QPoint starts[] = {owner ? ownerRect.topLeft() + QPoint(step, step) : centred, area.topLeft()};
  // Each start cascades until the window would leave the area. The second start, the area's
  // corner, catches a cascade that ran off the screen.
  for (const QPoint start : starts)
    for (QPoint p = start; fits(p); p += QPoint(step, step))
      if (!taken(p))
        return p;
  // Every spot taken: the first candidate is used anyway, fitted into the area.
  return FittedInto(QRect(owner ? ownerRect.topLeft() + QPoint(step, step) : centred, size), area).topLeft();
}

void TvzScalerBasic::Sizing(int edge, QRect &rect) {
  // The aspect comes from the owner's record made at CreateWnd, so repeated sizing does not drift
  // from it.
  if (records_.empty() || records_[0].Width <= 0 || records_[0].Height <= 0)
    return;
  const double recordedWidth = records_[0].Width;
  const double recordedHeight = records_[0].Height;
  // Platform rectangles: right and bottom lie just outside the window.
  int left = rect.left(), top = rect.top();
  int right = left + rect.width(), bottom = top + rect.height();
  const bool leftEdges = edge == kEdgeLeft || edge == kEdgeTopLeft || edge == kEdgeBottomLeft;
  const bool topEdges = edge == kEdgeTop || edge == kEdgeTopLeft || edge == kEdgeTopRight;
  const bool corner = edge == kEdgeTopLeft || edge == kEdgeTopRight || edge == kEdgeBottomLeft ||
                      edge == kEdgeBottomRight;
  // Sets limited to whether the value had to be moved into [low, high].
  auto clamp = [](int value, int low, int high, bool &limited) {
    limited = false;
    if (value < low) {
      value = low;
      limited = true;
    }
    if (value > high) {
      value = high;
      limited = true;
    }
    return value;
  };
  bool limited = false;
  // Top and bottom edges always steer by height and left and right edges by width. Corners follow
  // aspectPriority_, so exactly one branch runs for every edge; edge 0 changes nothing.
  const bool heightLeads = edge == kEdgeTop || edge == kEdgeBottom ||
                           (corner && aspectPriority_ == TAspectPriority::apHeightPriority);
  const bool widthLeads = edge == kEdgeLeft || edge == kEdgeRight ||
                          (corner && aspectPriority_ == TAspectPriority::apWidthPriority);
  if (heightLeads) {
    int height = bottom - top;
    if (topEdges) {
      height = clamp(height, minHeight_, maxHeight_, limited);
      if (limited)
        top = bottom - height;
    }
    // Example: recorded 600x400 and a dragged height of 300 give a width of round(600*300/400) =
    // 450.
    int width = ScalerRound(recordedWidth * height / recordedHeight);
    width = clamp(width, minWidth_, maxWidth_, limited);
    // For a left edge the right side stays fixed, so that the window grows or shrinks toward the
    // dragged side.
    if (leftEdges)
      left = right - width;
    else
      right = left + width;
  } else if (widthLeads) {
    int width = clamp(right - left, minWidth_, maxWidth_, limited);
    // The left edge is moved only when the limit changed the width; otherwise the dragged position
    // stands.
    if (limited && leftEdges)
      left = right - width;
    int height = ScalerRound(recordedHeight * width / recordedWidth);
    height = clamp(height, minHeight_, maxHeight_, limited);
    if (topEdges)
      top = bottom - height;
    else
      bottom = top + height;
  }
  // Converted back from the exclusive right and bottom to a width and height.
  rect = QRect(left, top, right - left, bottom - top);
  // Takes up whatever moved the controls while they were being sized.
  RefreshRecords();
}

// Scales by the change since the last call, not since recording. Example: width 600 to 900 gives
// fx 1.5, so a control at Left 20 goes to 30.
void TvzScalerBasic::ScaleTo(QSize clientSize) {
  const quint16 width = ClientExtent(clientSize.width(), 152);
  const quint16 height = ClientExtent(clientSize.height(), 65531);
  // Without a base size the first call only records the size.
  if (savedClientWidth_ == 0 || savedClientHeight_ == 0) {
    savedClientWidth_ = width;
    savedClientHeight_ = height;
    return;
  }
  const double fx = double(width) / savedClientWidth_;
  const double fy = double(height) / savedClientHeight_;
  savedClientWidth_ = width;
  savedClientHeight_ = height;
  try {
    for (size_t i = 1; i < records_.size(); ++i) {
      TRecord &r = records_[i];
      // The doubles in the records are scaled and then rounded for the widget, so rounding does
      // not build up over many resizes.
      r.FontHeight *= fy;
      r.Top *= fy;
      r.Height *= fy;
      r.Left *= fx;
      r.Width *= fx;
      QWidget *w = r.Control;
      if (!w)
        continue;
      SetFontHeight(w, ScalerRound(r.FontHeight));
      // Widgets placed by a layout keep the layout's geometry and get only the scaled font.
      if (!PlacedByLayout(w))
        w->setGeometry(ScalerRound(r.Left), ScalerRound(r.Top), ScalerRound(r.Width),
                       ScalerRound(r.Height));
    }
  } catch (const std::exception &) {
    // Reports the failure; records already scaled stay scaled.
    platform::ShowInformation(owner_, LoadStr(Sid::SScalerResizeFailed));
  }
}

bool TvzScalerBasic::eventFilter(QObject *watched, QEvent *event) {
  // An inert second scaler never reacts.
  if (watched != owner_ || !constructed_)
    return false;
  switch (event->type()) {
  case QEvent::Show:
    if (!created_)
      CreateWnd();
    // Applied only while enabled, only with OpenLast, and only on the first show.
    if (enabled_ && openLast_ && !opened_)
      OpenPlacement();
    break;
  case QEvent::Resize: {
    // Resizes before CreateWnd, or while disabled, neither scale nor track the rectangle.
    if (!created_ || !enabled_)
      break;
    const QSize size = static_cast<QResizeEvent *>(event)->size();
    const Qt::WindowStates special =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // With this environment variable set, each resize the owner gets is logged, for tracing.
    if (qEnvironmentVariableIsSet("BROLVEX_SCALER_TRACE"))
      qWarning("scaler %s: resize %dx%d spont=%d adjusting=%d last=%d,%d %dx%d now=%d,%d %dx%d state=%d",
               qPrintable(owner_->objectName().isEmpty() ? owner_->windowTitle() : owner_->objectName()),
               size.width(), size.height(), int(event->spontaneous()), int(adjusting_), lastRect_.x(),
               lastRect_.y(), lastRect_.width(), lastRect_.height(), OwnerRect().x(), OwnerRect().y(),
               OwnerRect().width(), OwnerRect().height(), int(owner_->windowState()));
    // The queue keeps the last 8 sizes the program set and drops the oldest. A spontaneous report
    // that matches a queued size removes that entry and every older one. A report that matches
    // none is the user's sizing, and only that is corrected to the aspect, and only outside the
    // minimized, maximized and full-screen states.
    if (!event->spontaneous()) {
      // The program's own resize (placement, limits, default size): the
      // window system reports it back later, maybe after another one.
      requested_.push_back(size);
      if (requested_.size() > 8)
        requested_.erase(requested_.begin());
    } else if (const auto echo = std::find(requested_.begin(), requested_.end(), size); echo != requested_.end()) {
      // A late report of a size the program set is no sizing of the user's:
      // it is taken as it comes and the reports before it are done with.
      requested_.erase(requested_.begin(), echo + 1);
    } else if (maintainAspect_ && !adjusting_ && !(owner_->windowState() & special)) {
      // Only the user's own sizing is held to the aspect.
      const QRect now = OwnerRect();
      // Edge 0, a move or an unchanged size, needs no correction.
      if (const int edge = SizingEdgeOf(lastRect_, now)) {
        QRect wanted = now;
        Sizing(edge, wanted);
        if (wanted != now) {
          // While set, a resize that setGeometry delivers in the meantime is not corrected again.
          adjusting_ = true;
          owner_->setGeometry(wanted);
          adjusting_ = false;
          lastRect_ = wanted;
          return true; // the corrected resize has scaled the controls
        }
      }
    }
    // Echoes, the program's own resizes and sizes already in aspect all scale here. The rectangle
    // is tracked afterwards for the next edge check.
    ScaleTo(size);
    lastRect_ = OwnerRect();
    break;
  }
  // Tracked so that a later size change is compared against the moved rectangle, not the old one.
  case QEvent::Move:
    if (created_)
      lastRect_ = OwnerRect();
    break;
  default:
    break;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TvzScalerGrid

TvzScalerGrid::TvzScalerGrid(QWidget *owner) : QObject(owner) {}

TvzScalerGrid::~TvzScalerGrid() {
  if (grid_)
    grid_->removeEventFilter(this);
}

quint32 TvzScalerGrid::VersionNumber() const { return kScalerVersion; }
QString TvzScalerGrid::Version() const { return VersionText(VersionNumber()); }

// A new grid starts unmeasured, and the old grid's filter is removed. A null grid only detaches.
void TvzScalerGrid::SetGridControl(QTableView *grid) {
  if (grid_ == grid)
    return;
  if (grid_)
    grid_->removeEventFilter(this);
  grid_ = grid;
  built_ = false;
  if (!grid_)
    return;
  grid_->installEventFilter(this);
  if (grid_->isVisible())
    BuildRecords();
}

// A zero-delay single shot runs after the events already posted. measurePending_ keeps repeated
// calls down to one shot. The conditions are checked again inside the lambda because the grid may
// be gone (QPointer), built or hidden by then.
void TvzScalerGrid::MeasureWhenSettled() {
  if (measurePending_)
    return;
  measurePending_ = true;
  QTimer::singleShot(0, this, [this] {
    measurePending_ = false;
    if (!grid_ || built_ || !grid_->isVisible())
      return;
    if (BeforeMeasure)
      BeforeMeasure();
    BuildRecords();
  });
}

QSize TvzScalerGrid::ClientSize() const {
  // The frame's inside, headers and scroll bars included, so that a scroll
  // bar coming or going does not rescale the grid.
  return grid_->contentsRect().size();
}

// Records the contents size as the base for the next factors, and for each section the ratio of
// the client extent to its size.
void TvzScalerGrid::BuildRecords() {
  built_ = true;
  const QSize client = ClientSize();
  savedClientWidth_ = static_cast<quint16>(ClampSize(client.width()));
  savedClientHeight_ = static_cast<quint16>(ClampSize(client.height()));
  auto section = [](int index, double size, double extent) {
    TSection s;
    s.Index = index;
    s.Size = size;
    // Example: client height 500 and row height 25 give ratio 20. A section of size 0 gets ratio 0
    // and is scaled by factors instead.
    s.Ratio = size > 0 ? extent / size : 0.0;
    return s;
  };
  rows_.clear();
  columns_.clear();
  const QHeaderView *vertical = grid_->verticalHeader();
  const int defaultHeight = vertical->defaultSectionSize();
  defaultRow_ = section(-1, defaultHeight, client.height());
  // Rows of the default height follow the default; only rows sized apart
  // need a record of their own (a schedule can hold thousands of rows).
  const int rowCount = grid_->model() ? grid_->model()->rowCount(grid_->rootIndex()) : 0;
  // Hidden rows are not recorded.
  for (int i = 0; i < rowCount; ++i) {
    const int size = vertical->sectionSize(i);
    if (size != defaultHeight && !vertical->isSectionHidden(i))
      rows_.push_back(section(i, size, client.height()));
  }
  const QHeaderView *horizontal = grid_->horizontalHeader();
  const int columnCount = grid_->model() ? grid_->model()->columnCount(grid_->rootIndex()) : 0;
  for (int i = 0; i < columnCount; ++i)
    columns_.push_back(section(i, horizontal->sectionSize(i), client.width()));
}

// Sections with a ratio are set absolutely from the current extent, with no accumulated error.
// With width 800 and a column of 200 (ratio 4), width 1000 gives 250. Ratio-0 sections are
// multiplied by the factor instead.
void TvzScalerGrid::ScaleTo(QSize clientSize) {
  const quint16 width = ClientExtent(clientSize.width(), 152);
  const quint16 height = ClientExtent(clientSize.height(), 65531);
  // The first call with no base size only records it.
  if (savedClientWidth_ == 0 || savedClientHeight_ == 0) {
    savedClientWidth_ = width;
    savedClientHeight_ = height;
    return;
  }
  const double fx = double(width) / savedClientWidth_;
  const double fy = double(height) / savedClientHeight_;
  savedClientWidth_ = width;
  savedClientHeight_ = height;
  auto scaled = [](TSection &s, double extent, double factor) {
    if (s.Ratio == 0)
      s.Size *= factor;
    else
      s.Size = extent / s.Ratio;
    return ScalerRound(s.Size);
  };
  try {
    if (scaleRows_) {
      QHeaderView *vertical = grid_->verticalHeader();
      const int size = scaled(defaultRow_, height, fy);
      // The default height is applied only when positive and changed.
      if (size > 0 && size != vertical->defaultSectionSize())
        vertical->setDefaultSectionSize(size);
      const int rowCount = grid_->model() ? grid_->model()->rowCount(grid_->rootIndex()) : 0;
      for (TSection &row : rows_) {
        const int rowSize = scaled(row, height, fy);
        // Recorded rows beyond the model's current row count, or now hidden, are skipped; their
        // recorded sizes still follow the scaling.
        if (row.Index < rowCount && !vertical->isSectionHidden(row.Index))
          vertical->resizeSection(row.Index, rowSize);
      }
    }
    if (scaleColumns_) {
      QHeaderView *horizontal = grid_->horizontalHeader();
      const int columnCount =
          grid_->model() ? grid_->model()->columnCount(grid_->rootIndex()) : 0;
      for (int i = 0; i < columnCount; ++i) {
        int size;
        // Columns added after measuring take column 0's ratio. Without a usable column 0 they are
        // left alone.
        if (i < static_cast<int>(columns_.size()))
          size = scaled(columns_[i], width, fx);
        else if (!columns_.empty() && columns_[0].Ratio > 0)
          size = ScalerRound(width / columns_[0].Ratio);
        else
          continue;
        // Unchanged sizes are not set again, which spares the header a needless resize.
        if (!horizontal->isSectionHidden(i) && horizontal->sectionSize(i) != size)
          horizontal->resizeSection(i, size);
      }
    }
  } catch (const std::exception &) {
    // Sections set before the failure keep their new sizes.
    platform::ShowInformation(grid_, LoadStr(Sid::SScalerGridColumnsFailed));
  }
}

bool TvzScalerGrid::eventFilter(QObject *watched, QEvent *event) {
  if (watched != grid_)
    return false;
  switch (event->type()) {
  case QEvent::Show:
    // Only the first show after SetGridControl measures the grid.
    if (!built_) {
      // Shown in a window on the screen already, the grid has its size;
      // shown with its window, it gets it once the window's showing settles.
      const QWindow *window = grid_->window()->windowHandle();
      if (window && window->isVisible()) {
        if (BeforeMeasure)
          BeforeMeasure();
        BuildRecords();
      } else {
        MeasureWhenSettled();
      }
    }
    break;
  case QEvent::Resize:
    // Scales only after measuring; before that there is no base size to scale from.
    if (built_ && enabled_)
      ScaleTo(ClientSize());
    break;
  default:
    break;
  }
  return false;
}

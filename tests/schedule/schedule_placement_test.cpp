// The schedule window on screens of the sizes users have: it opens at its
// designed size inside the available area, the user's size, a maximize and
// "Reset to default size" rule its size, and a saved placement comes back
// exactly, start after start.

#include "frame/scaler.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QAction>
#include <QFontInfo>
#include <QWindow>

#include <algorithm>

namespace {

// A screen of the given size with a 28-pixel panel along its bottom.
class SchedulePlacementTest : public AmortWindowTest, public ::testing::WithParamInterface<QSize> {
protected:
  void SetUp() override {
    AmortWindowTest::SetUp();
    area_ = QRect(QPoint(0, 0), GetParam() - QSize(0, 28));
    facts_.Facts().screenSize = GetParam();
    SetAvailableAreaSource([this](QPoint) { return area_; });
  }
  void TearDown() override {
    AmortWindowTest::TearDown();
    SetAvailableAreaSource(nullptr);
  }

  TWindowBounds Saved() {
    TWindowBounds saved;
    AppInfo->ReadWindowBounds({}, saved, kSection);
    return saved;
  }
  void Place(const QRect &r) { AppInfo->WriteWindowBounds({r.x(), r.y(), r.width(), r.height()}, kSection); }

  const QString kSection = QStringLiteral("Amortization1");

  QRect area_;
};

int FontPixels(const QWidget *w) { return QFontInfo(w->font()).pixelSize(); }

QRect RectOf(const TWindowBounds &b) { return {b.Left, b.Top, b.Width, b.Height}; }

} // namespace

TEST_P(SchedulePlacementTest, OpensAtItsDesignedSizeAndOnlyTheUserChangesIt) {
  TcalcAmort *w = Open();
  QCoreApplication::processEvents();
  // 648 x 578 at 96 dots per inch; its minimum (590 high) does not grow it.
  EXPECT_EQ(w->size(), QSize(648, 578));
  EXPECT_TRUE(area_.contains(w->geometry()));
  EXPECT_LE(w->minimumHeight(), 578);
  EXPECT_LE(w->maximumHeight(), area_.height());
  EXPECT_LE(w->maximumWidth(), area_.width());
  const int fontBefore = FontPixels(w->oedPV);

  // The user drags the bottom edge: the width follows in the window's
  // aspect, 648 x 700 / 578 = 784.8, and nothing grows it further.
  const int height = std::min(700, area_.bottom() + 1 - w->y() - 20);
  w->windowHandle()->setGeometry(QRect(w->pos(), QSize(w->width(), height)));
  QCoreApplication::processEvents();
  EXPECT_EQ(w->height(), height);
  EXPECT_NEAR(w->width(), 648.0 * height / 578, 0.5);
  EXPECT_TRUE(area_.contains(w->geometry()));
  EXPECT_GT(FontPixels(w->oedPV), fontBefore);

  // Maximized (the offscreen platform ignores a window's maximum size: the
  // size a window manager gives is looked at under Xvfb), then set back.
  w->showMaximized();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->isMaximized());

  w->ResetToDefaultSizeAction()->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->isMaximized());
  EXPECT_EQ(w->size(), QSize(648, 578));
  EXPECT_EQ(FontPixels(w->oedPV), fontBefore);
}

TEST_P(SchedulePlacementTest, FiveStartsAndClosesKeepThePlacementExactly) {
  const QRect placed(37, 45, 700, 624);
  Place(placed);
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE(start);
    TcalcAmort *w = Open();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->geometry(), placed);
    Close(w);
    EXPECT_EQ(RectOf(Saved()), placed);
  }
}

TEST_P(SchedulePlacementTest, APlacementBeyondTheAvailableAreaIsBroughtInside) {
  Place({area_.width() - 300, 10, 900, area_.height() + 200});
  TcalcAmort *w = Open();
  QCoreApplication::processEvents();
  EXPECT_TRUE(area_.contains(w->geometry()))
      << w->geometry().x() << "," << w->geometry().y() << " " << w->width() << "x" << w->height();
  EXPECT_GE(w->height(), area_.height() - 40); // as tall as the area holds, frame and all
  Close(w);
  EXPECT_TRUE(area_.contains(RectOf(Saved())));
}

INSTANTIATE_TEST_SUITE_P(Screens, SchedulePlacementTest,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                           return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

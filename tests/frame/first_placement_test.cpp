// Windows opened without a placement of their own: at their designed size,
// inside the available area, cascaded from the main window so that none
// covers another exactly.

#include "frame/calc_window.h"
#include "frame/main_window.h"
#include "frame/scaler.h"
#include "tests/frame/main_window_fixture.h"

#include <QApplication>
#include <QSet>

namespace {

class FirstPlacementTest : public MainWindowTest, public ::testing::WithParamInterface<QSize> {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A screen of the given size with a 28-pixel panel along its bottom.
    area_ = QRect(QPoint(0, 0), GetParam() - QSize(0, 28));
    facts_.Facts().screenSize = GetParam();
    SetAvailableAreaSource([this](QPoint) { return area_; });
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetAvailableAreaSource(nullptr);
  }

  TCalcWindow *Slot(const TfrmBrolvexMain &w, TCalcKind kind, int instance) {
    return w.CalcWindows[static_cast<int>(kind)][instance - 1].data();
  }

  QRect area_;
};

QString Text(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST_P(FirstPlacementTest, OpensAtItsSizeCascadedFromTheMainWindowCoveringNoOtherWindow) {
  TfrmBrolvexMain main;
  main.mnuRestorePositions->setChecked(true);
  main.show();
  main.move(area_.center() - QPoint(main.width() / 2, main.height() / 2));
  QCoreApplication::processEvents();
  const QPoint mainAt = main.geometry().topLeft();

  main.NewLoanCalc();
  main.NewAmortSchedule();
  main.NewLoanCalc();
  main.NewLoanMatrix();
  QCoreApplication::processEvents();
  const TCalcWindow *windows[] = {Slot(main, TCalcKind::Loan, 1), Slot(main, TCalcKind::Amort, 1),
                                  Slot(main, TCalcKind::Loan, 2), Slot(main, TCalcKind::LoanMatrix, 1)};
  QSet<QPair<int, int>> places{{mainAt.x(), mainAt.y()}};
  for (const TCalcWindow *w : windows) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->windowTitle().toStdString() + " at " + Text(w->geometry()).toStdString());
    EXPECT_EQ(w->size(), QSize(300, 200)); // the size it was made at
    EXPECT_TRUE(area_.contains(w->frameGeometry()));
    // Below and right of the main window's corner, not in the screen's.
    EXPECT_GT(w->x(), mainAt.x());
    EXPECT_GT(w->y(), mainAt.y());
    const QPair<int, int> at{w->x(), w->y()};
    EXPECT_FALSE(places.contains(at));
    places.insert(at);
  }
  // The first one a title bar down and across from the main window.
  EXPECT_LE(windows[0]->x() - mainAt.x(), 40);
  EXPECT_LE(windows[0]->y() - mainAt.y(), 40);
}

TEST_P(FirstPlacementTest, WithoutTheMainWindowShownAWindowOpensInTheMiddleOfTheScreen) {
  TfrmBrolvexMain main; // never shown
  main.NewLoanCalc();
  main.NewLoanCalc();
  QCoreApplication::processEvents();
  const TCalcWindow *first = Slot(main, TCalcKind::Loan, 1);
  const TCalcWindow *second = Slot(main, TCalcKind::Loan, 2);
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->geometry().center().x(), area_.center().x(), 2);
  EXPECT_NEAR(first->geometry().center().y(), area_.center().y(), 2);
  EXPECT_NE(second->pos(), first->pos());
  EXPECT_TRUE(area_.contains(second->frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstPlacementTest, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                           return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

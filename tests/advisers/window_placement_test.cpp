// Every calculator and adviser window this program links, launched from the
// main window on a small and a large screen: it opens at its designed size
// inside the available area (its status bar too), none on top of another,
// and "Reset to default size" brings back its designed size after a maximize.
#include "advisers/lease_buy_calc.h"
#include "advisers/loan_compare_calc.h"
#include "advisers/refinance_calc.h"
#include "calculators/accelerated_calc.h"
#include "calculators/affordable_house_calc.h"
#include "calculators/balloon_calc.h"
#include "calculators/down_payment_calc.h"
#include "calculators/interest_calc.h"
#include "calculators/loan_calc.h"
#include "calculators/loan_matrix_calc.h"
#include "calculators/remaining_balance_calc.h"
#include "calculators/roi_calc.h"
#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/scaler.h"
#include "frame/settings/settings_folder.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QStatusBar>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const std::vector<std::pair<TCalcKind, std::function<TCalcWindow *(QWidget *)>>> &Kinds() {
  static const std::vector<std::pair<TCalcKind, std::function<TCalcWindow *(QWidget *)>>> kinds = {
      {TCalcKind::Loan, [](QWidget *o) { return new TcalcLoan(o); }},
      {TCalcKind::LoanMatrix, [](QWidget *o) { return new TcalcLoanMatrix(o); }},
      {TCalcKind::BallPmt, [](QWidget *o) { return new TcalcBallPmt(o); }},
      {TCalcKind::RemBal, [](QWidget *o) { return new TcalcRemBal(o); }},
      {TCalcKind::AccPmt, [](QWidget *o) { return new TcalcAccPmt(o); }},
      {TCalcKind::AffHse, [](QWidget *o) { return new TcalcAffHse(o); }},
      {TCalcKind::AutomobileLoan, [](QWidget *o) { return new TcalcAutomobileLoan(o); }},
      {TCalcKind::MortgageLoan, [](QWidget *o) { return new TcalcMortgageLoan(o); }},
      {TCalcKind::Interest, [](QWidget *o) { return new TcalcInterest(o); }},
      {TCalcKind::IntRate, [](QWidget *o) { return new TcalcIntRate(o); }},
      {TCalcKind::LeaseBuy, [](QWidget *o) { return new TadvLeaseBuy(o); }},
      {TCalcKind::LoanComp, [](QWidget *o) { return new TadvLoanComp(o); }},
      {TCalcKind::Refinance, [](QWidget *o) { return new TadvRefinance(o); }},
  };
  return kinds;
}

class WindowPlacementTest : public CalcTest, public ::testing::WithParamInterface<QSize> {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    // A screen of the given size with a 28-pixel panel along its bottom.
    area_ = QRect(QPoint(0, 0), GetParam() - QSize(0, 28));
    facts_.Facts().screenSize = GetParam();
    SetAvailableAreaSource([this](QPoint) { return area_; });
    for (const auto &[kind, make] : Kinds())
      RegisterCalcWindowKind(kind, make);
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
    main_->move(area_.center() - QPoint(main_->width() / 2, main_->height() / 2));
    QCoreApplication::processEvents();
  }

  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &entry : Kinds())
      UnregisterCalcWindowKind(entry.first);
    SetAvailableAreaSource(nullptr);
    SettingsFolder = savedFolder_;
    CalcTest::TearDown();
  }

  TCalcWindow *Opened(TCalcKind kind) { return main_->CalcWindows[static_cast<int>(kind)][0].data(); }

  QRect area_;
  QString savedFolder_;
  std::unique_ptr<TfrmBrolvexMain> main_;
};

QString Text(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST_P(WindowPlacementTest, EveryWindowOpensAtItsSizeInsideTheAvailableArea) {
  QSet<QPair<int, int>> places{{main_->x(), main_->y()}};
  for (const auto &entry : Kinds()) {
    main_->Launch(entry.first);
    QCoreApplication::processEvents();
    TCalcWindow *w = Opened(entry.first);
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->windowTitle().toStdString() + " at " + Text(w->frameGeometry()).toStdString());
    EXPECT_EQ(w->size(), w->DefaultSize());
    EXPECT_TRUE(area_.contains(w->frameGeometry()));
    if (const QStatusBar *bar = w->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly)) {
      EXPECT_LE(bar->mapToGlobal(QPoint(0, bar->height())).y(), area_.bottom() + 1);
    }
    const QPair<int, int> at{w->x(), w->y()};
    EXPECT_FALSE(places.contains(at));
    places.insert(at);

    w->showMaximized();
    QCoreApplication::processEvents();
    w->ResetToDefaultSizeAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), w->DefaultSize());
    EXPECT_TRUE(area_.contains(w->frameGeometry()));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementTest, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                           return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

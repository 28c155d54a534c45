#include "frame/calc_window.h"

#include "frame/main_window.h"
#include "tests/frame/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

TCalcWindow *Slot(const TfrmBrolvexMain &w, TCalcKind kind, int instance) {
  return w.CalcWindows[static_cast<int>(kind)][instance - 1].data();
}

} // namespace

using CalcWindowTest = MainWindowTest;

TEST_F(CalcWindowTest, ResetToDefaultSizeResizesOnlyItsOwnWindow) {
  TfrmBrolvexMain w;
  w.NewLoanCalc();
  w.NewLoanCalc();
  w.NewAmortSchedule();
  TCalcWindow *first = Slot(w, TCalcKind::Loan, 1);
  TCalcWindow *second = Slot(w, TCalcKind::Loan, 2);
  TCalcWindow *schedule = Slot(w, TCalcKind::Amort, 1);
  second->resize(350, 250);
  schedule->resize(360, 260);

  // The window's own command, by its shortcut.
  QApplication::setActiveWindow(first);
  QTest::keyClick(first, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(first->size(), QSize(406, 467));
  EXPECT_EQ(second->size(), QSize(350, 250));

  // Also once the window created before it has gone.
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(second->actions().contains(second->ResetToDefaultSizeAction()));
  second->ResetToDefaultSizeAction()->trigger();
  EXPECT_EQ(second->size(), QSize(406, 467));
  EXPECT_EQ(schedule->size(), QSize(360, 260));
}

TEST_F(CalcWindowTest, ItsWindowsMenuEntryBringsAMinimisedWindowBack) {
  TfrmBrolvexMain w;
  w.show();
  w.NewLoanCalc();
  TCalcWindow *calc = Slot(w, TCalcKind::Loan, 1);
  calc->showMinimized();
  ASSERT_TRUE(calc->isMinimized());
  ASSERT_EQ(w.WindowsMenu()->actions().size(), 1);
  w.WindowsMenu()->actions().first()->trigger();
  EXPECT_FALSE(calc->isMinimized());
  EXPECT_TRUE(calc->isVisible());
}

TEST_F(CalcWindowTest, EveryKindButTheDebtAdviserCountsItsWindows) {
  AppInfo->WriteInteger(QStringLiteral("LoanCalc"), QStringLiteral("RunTimes"), 7);
  TfrmBrolvexMain w;
  w.NewLoanCalc();
  w.NewLoanCalc();
  w.NewDebtAdviser();
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("LoanCalc"), QStringLiteral("RunTimes"), 0), 9);
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("KDebtAdviser"), QStringLiteral("RunTimes"), -1), -1);
}

TEST_F(CalcWindowTest, AnErrorWhileClosingIsShownAndTheWindowStillGoes) {
  class TFailingClose : public TTestCalcWindow {
  public:
    using TTestCalcWindow::TTestCalcWindow;

  protected:
    void FormClose() override { throw std::runtime_error("options not saved"); }
  };
  RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TFailingClose(TCalcKind::Loan, owner); });
  TfrmBrolvexMain w;
  w.NewLoanCalc();
  Slot(w, TCalcKind::Loan, 1)->close();
  EXPECT_EQ(boxes_.LastText(), QStringLiteral("options not saved"));
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1), nullptr);
  EXPECT_TRUE(w.WindowsMenu()->actions().isEmpty());
  // The placement was still stored.
  EXPECT_GT(AppInfo->ReadInteger(QStringLiteral("LoanCalc1"), QStringLiteral("width"), 0), 0);
}

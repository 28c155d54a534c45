#include "platform/grid_edit_link.h"
#include "platform/grid_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A shown grid of 3 columns and 5 data rows over stored texts; column 1 has
// a text editor, column 2 a date picker, column 0 none.
struct GridFixture : ::testing::Test {
  TGrid grid;
  TGridTextEditLink text;
  TGridDateEditLink date;
  int validated = 0;
  int canEditAsked = 0;
  bool allowEdit = true;

  void SetUp() override {
    grid.SetColCount(3);
    grid.SetRowCount(6);
    for (int r = 1; r < 6; ++r) {
      grid.Model().SetCells(0, r, QString::number(r));
      grid.Model().SetCells(1, r, QString("v%1").arg(r));
      grid.Model().SetCells(2, r, "03/15/2006");
    }
    grid.Events().EditLink = [this](int col, int) -> TGridEditLink * {
      return col == 1 ? static_cast<TGridEditLink *>(&text) : col == 2 ? &date : nullptr;
    };
    grid.Events().CanEdit = [this](int, int) {
      ++canEditAsked;
      return allowEdit;
    };
    grid.Events().Validate = [this](int, int, QString &) {
      ++validated;
      return true;
    };
    grid.resize(400, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
  }

  QLineEdit *TextEditor() { return qobject_cast<QLineEdit *>(grid.ActiveEditor()); }
};

} // namespace

TEST_F(GridFixture, TypingIntoACellOpensItsEditorAndEnterTakesTheValue) {
  grid.SetCurrentCell(1, 2);
  QTest::keyClick(&grid, Qt::Key_K);
  ASSERT_NE(TextEditor(), nullptr);
  EXPECT_EQ(canEditAsked, 1);
  QTest::keyClicks(TextEditor(), "iwi");
  QTest::keyClick(TextEditor(), Qt::Key_Return);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(1, 2), "kiwi");
  EXPECT_EQ(validated, 1);
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridFixture, EscapeDropsTheEditAndAnUnchangedEditorChangesNothing) {
  grid.SetCurrentCell(1, 3);
  ASSERT_TRUE(grid.EditCurrentCell());
  TextEditor()->setText("gone");
  QTest::keyClick(TextEditor(), Qt::Key_Escape);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(1, 3), "v3");

  ASSERT_TRUE(grid.EditCurrentCell());
  QTest::keyClick(TextEditor(), Qt::Key_Return);
  EXPECT_EQ(validated, 0);
}

TEST_F(GridFixture, CanEditRefusesTheEditorAndCellsWithoutLinkNeverAsk) {
  allowEdit = false;
  grid.SetCurrentCell(1, 1);
  QTest::keyClick(&grid, Qt::Key_X);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(canEditAsked, 1);
  EXPECT_FALSE(grid.EditCurrentCell());
  EXPECT_EQ(canEditAsked, 2);

  grid.SetCurrentCell(0, 1);
  QTest::keyClick(&grid, Qt::Key_X);
  EXPECT_EQ(canEditAsked, 2);
  EXPECT_EQ(grid.Model().Cells(0, 1), "1");
}

TEST_F(GridFixture, AnArrowTakesTheValueAndMovesWhileKeptKeysStayInTheEditor) {
  QSignalSpy rows(&grid, &TGrid::RowChanged);
  grid.SetCurrentCell(1, 2);
  ASSERT_EQ(rows.count(), 1);
  ASSERT_TRUE(grid.EditCurrentCell());
  TextEditor()->setText("new");
  QTest::keyClick(TextEditor(), Qt::Key_Left); // kept by the text editor
  ASSERT_NE(TextEditor(), nullptr);
  QTest::keyClick(TextEditor(), Qt::Key_Down);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(1, 2), "new");
  EXPECT_EQ(grid.Row(), 3);
  ASSERT_EQ(rows.count(), 2);
  EXPECT_EQ(rows.at(1).at(0).toInt(), 2);
  EXPECT_EQ(rows.at(1).at(1).toInt(), 3);
  // Moving within the row is no row change.
  grid.SetCurrentCell(0, 3);
  EXPECT_EQ(rows.count(), 2);
}

TEST_F(GridFixture, TheDatePickerOpensOnTheCellsDateAndGivesItBackInTheCellsFormat) {
  date.SetDateFormat("MM/dd/yyyy");
  grid.SetCurrentCell(2, 4);
  ASSERT_TRUE(grid.EditCurrentCell());
  auto *picker = qobject_cast<QDateEdit *>(grid.ActiveEditor());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->date(), QDate(2006, 3, 15));
  EXPECT_EQ(date.StartDate(), QDate(2006, 3, 15));
  picker->setDate(QDate(2007, 1, 2));
  QTest::keyClick(picker, Qt::Key_Up); // steps a section of the picker, stays open
  ASSERT_NE(grid.ActiveEditor(), nullptr);
  const QDate stepped = picker->date();
  EXPECT_NE(stepped, QDate(2007, 1, 2));
  QTest::keyClick(picker, Qt::Key_Enter);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(2, 4), stepped.toString("MM/dd/yyyy"));

  // A cell without a date opens on today and has no start date.
  grid.Model().SetCells(2, 5, "");
  grid.SetCurrentCell(2, 5);
  ASSERT_TRUE(grid.EditCurrentCell());
  EXPECT_FALSE(date.StartDate().isValid());
  EXPECT_EQ(qobject_cast<QDateEdit *>(grid.ActiveEditor())->date(), QDate::currentDate());
}

TEST_F(GridFixture, KeyHookSeesKeysFirstAndTheContextMenuIsTheWindowsToShow) {
  std::vector<int> seen;
  grid.OnKeyDown = [&](QKeyEvent *e) {
    seen.push_back(e->key());
    return e->key() == Qt::Key_Delete;
  };
  grid.SetCurrentCell(1, 1);
  QTest::keyClick(&grid, Qt::Key_Delete);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Delete, Qt::Key_Down}));
  EXPECT_EQ(grid.Row(), 2);

  QSignalSpy menus(&grid, &TGrid::CellContextMenu);
  const QRect cell = grid.visualRect(grid.Model().IndexOf(2, 3));
  QContextMenuEvent mouse(QContextMenuEvent::Mouse, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(grid.viewport(), &mouse);
  ASSERT_EQ(menus.count(), 1);
  EXPECT_EQ(menus.at(0).at(0).toInt(), 2);
  EXPECT_EQ(menus.at(0).at(1).toInt(), 3);
  EXPECT_TRUE(mouse.isAccepted());

  // Below the last row: accepted, but no cell to show a menu for.
  QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(5, 290), grid.viewport()->mapToGlobal(QPoint(5, 290)));
  QApplication::sendEvent(grid.viewport(), &below);
  EXPECT_EQ(menus.count(), 1);
}

TEST_F(GridFixture, DoubleClickReportsTheCellAndOpensAnEditorWhereThereIsOne) {
  QSignalSpy clicks(&grid, &TGrid::CellDoubleClicked);
  const QPoint numberCell = grid.visualRect(grid.Model().IndexOf(0, 2)).center();
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, numberCell);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(1).toInt(), 2);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);

  const QPoint textCell = grid.visualRect(grid.Model().IndexOf(1, 2)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, textCell);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, textCell);
  EXPECT_NE(TextEditor(), nullptr);
}

#include "platform/date_edit.h"
#include "platform/grid_edit_link.h"
#include "platform/grid_view.h"
#include "platform/scripted_answers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using R = TDateEdit::TReadResult;

TEST(DateEditRead, TypedTextsAreReadInTheFieldsFormatOrRefused) {
  const QDate lowest(1752, 9, 14);
  const QDate highest(9999, 12, 31);
  struct Case {
    const char *text;
    const char *format;
    R result;
    QDate date;
  };
  const Case cases[] = {
      {"03/15/2027", "MM/dd/yyyy", R::Date, QDate(2027, 3, 15)},
      {" 3/5/2027 ", "MM/dd/yyyy", R::Date, QDate(2027, 3, 5)},
      {"03152027", "MM/dd/yyyy", R::Date, QDate(2027, 3, 15)},
      {"02/29/2028", "MM/dd/yyyy", R::Date, QDate(2028, 2, 29)},
      {"15.03.2027", "dd.MM.yyyy", R::Date, QDate(2027, 3, 15)},
      {"2027-03-15", "yyyy-MM-dd", R::Date, QDate(2027, 3, 15)},
      // Dates that do not exist are refused, never moved to another date.
      {"02/30/2027", "MM/dd/yyyy", R::NotADate, {}},
      {"02/29/2027", "MM/dd/yyyy", R::NotADate, {}},
      {"13/01/2027", "MM/dd/yyyy", R::NotADate, {}},
      {"00/10/2027", "MM/dd/yyyy", R::NotADate, {}},
      {"03/15/2027", "dd.MM.yyyy", R::NotADate, {}}, // day 3, month 15
      // Incomplete or malformed texts.
      {"03/15/27", "MM/dd/yyyy", R::NotADate, {}},
      {"03/15", "MM/dd/yyyy", R::NotADate, {}},
      {"03/15/2027/1", "MM/dd/yyyy", R::NotADate, {}},
      {"003/15/2027", "MM/dd/yyyy", R::NotADate, {}},
      {"03-15-2027", "MM/dd/yyyy", R::NotADate, {}},
      {"", "MM/dd/yyyy", R::NotADate, {}},
      // A real date the field does not take.
      {"01/01/1600", "MM/dd/yyyy", R::OutOfRange, QDate(1600, 1, 1)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = TDateEdit::ReadTypedDate(c.text, c.format, lowest, highest);
    EXPECT_EQ(read.Result, c.result);
    if (c.result != R::NotADate) {
      EXPECT_EQ(read.Date, c.date);
    }
  }
}

// A shown dialog with a date field between two buttons, as the windows have
// them.
struct DateFieldFixture : ::testing::Test {
  QDialog dialog;
  QPushButton *before = nullptr;
  TDateEdit *edit = nullptr;
  QPushButton *after = nullptr;
  int pressed = 0; // the default button

  void SetUp() override {
    auto *layout = new QVBoxLayout(&dialog);
    before = new QPushButton("before");
    edit = new TDateEdit;
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("MM/dd/yyyy");
    edit->setDate(QDate(2026, 1, 10));
    after = new QPushButton("after");
    after->setDefault(true);
    QObject::connect(after, &QPushButton::clicked, [this] { ++pressed; });
    layout->addWidget(before);
    layout->addWidget(edit);
    layout->addWidget(after);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    before->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }

  // Tab into the field (which selects its whole text) and type.
  void TabInAndType(const QString &text) {
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, text);
  }
  QString Text() const { return edit->findChild<QLineEdit *>()->text(); }
};

TEST_F(DateFieldFixture, AWholeDateTypedOverTheSelectedTextIsTakenOnEnterAndOnLeaving) {
  QSignalSpy changed(edit, &QDateEdit::dateChanged);
  TScriptedMessages boxes;
  TabInAndType("03/15/2027");
  EXPECT_EQ(Text(), "03/15/2027");
  EXPECT_EQ(edit->date(), QDate(2026, 1, 10)); // read when the typing ends
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(edit->date(), QDate(2027, 3, 15));
  ASSERT_GE(changed.count(), 1);
  EXPECT_EQ(changed.last().at(0).toDate(), QDate(2027, 3, 15));
  EXPECT_EQ(pressed, 1); // Enter after a good date still presses the default button

  // Selected with Ctrl+A after a click, short forms, left with Tab.
  dialog.show();
  edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "7/4/2030");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
  EXPECT_EQ(edit->date(), QDate(2030, 7, 4));
  EXPECT_EQ(Text(), "07/04/2030");

  // Backspace and editing keys work on the text; leaving by a click elsewhere
  // takes the date.
  QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "1");
  EXPECT_EQ(Text(), "07/04/2031");
  before->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(edit->date(), QDate(2031, 7, 4));
  QApplication::processEvents();
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DateFieldFixture, ADateThatDoesNotExistGivesAMessageAndKeepsThePreviousDate) {
  QSignalSpy changed(edit, &QDateEdit::dateChanged);
  TScriptedMessages boxes;
  TabInAndType("02/30/2027");
  QTest::keyClick(edit, Qt::Key_Enter);
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_TRUE(boxes.LastText().contains("\"02/30/2027\" is not a date")) << boxes.LastText().toStdString();
  EXPECT_TRUE(boxes.LastText().contains("MM/DD/YYYY"));
  EXPECT_EQ(edit->date(), QDate(2026, 1, 10));
  EXPECT_EQ(Text(), "01/10/2026");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(pressed, 0); // the refused Enter does not press the default button
  EXPECT_TRUE(edit->hasFocus());

  // Tab with a refused text stays in the field.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "13/01/2027");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(boxes.Count(), 2);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->date(), QDate(2026, 1, 10));

  // Leaving by a click elsewhere: the message comes from the event loop.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "2/29/2027");
  after->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(edit->date(), QDate(2026, 1, 10));
  EXPECT_EQ(Text(), "01/10/2026");
  QApplication::processEvents();
  EXPECT_EQ(boxes.Count(), 3);
  EXPECT_TRUE(boxes.LastText().contains("\"2/29/2027\" is not a date"));

  // Letters never get into the text; Escape drops what was typed.
  QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClicks(edit, "1x2");
  EXPECT_EQ(Text(), "12");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(Text(), "01/10/2026");
  EXPECT_EQ(edit->date(), QDate(2026, 1, 10));
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(DateFieldFixture, TheArrowsStillStepASectionAndTheCalendarStillSetsTheDate) {
  TScriptedMessages boxes;
  QTest::keyClick(before, Qt::Key_Tab);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->date(), QDate(2026, 2, 10));
  // A typed date is read before the step.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "05/20/2027");
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->date().year(), 2027);
  EXPECT_NE(edit->date(), QDate(2026, 2, 10));
  EXPECT_EQ(boxes.Count(), 0);

  ASSERT_TRUE(edit->calendarPopup());
  QCalendarWidget *calendar = edit->calendarWidget();
  ASSERT_NE(calendar, nullptr);
  emit calendar->clicked(QDate(2028, 6, 1));
  QApplication::processEvents();
  EXPECT_EQ(edit->date(), QDate(2028, 6, 1));
  EXPECT_EQ(Text(), "06/01/2028");
}

TEST(DateEditGrid, ADateTypedIntoTheGridsPickerIsTakenAndARefusedOneKeepsTheCell) {
  TGrid grid;
  TGridDateEditLink link;
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.Model().SetCells(1, 1, "03/15/2006");
  grid.Model().SetCells(1, 2, "03/15/2006");
  grid.Events().EditLink = [&](int col, int) -> TGridEditLink * { return col == 1 ? &link : nullptr; };
  grid.Events().CanEdit = [](int, int) { return true; };
  grid.Events().Validate = [](int, int, QString &) { return true; };
  grid.resize(300, 200);
  grid.show();
  QApplication::setActiveWindow(&grid);
  grid.setFocus();
  TScriptedMessages boxes;

  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.EditCurrentCell());
  QWidget *picker = grid.ActiveEditor();
  ASSERT_NE(qobject_cast<TDateEdit *>(picker), nullptr);
  QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(picker, "12/31/2029");
  QTest::keyClick(picker, Qt::Key_Enter);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(1, 1), "12/31/2029");

  grid.SetCurrentCell(1, 2);
  ASSERT_TRUE(grid.EditCurrentCell());
  picker = grid.ActiveEditor();
  QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(picker, "04/31/2029");
  QTest::keyClick(picker, Qt::Key_Enter);
  EXPECT_EQ(grid.ActiveEditor(), nullptr);
  EXPECT_EQ(grid.Model().Cells(1, 2), "03/15/2006");
  QApplication::processEvents();
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_TRUE(boxes.LastText().contains("\"04/31/2029\" is not a date"));
}

} // namespace

// The schedule window reopened with the last calculation loaded looks as it
// did when that calculation was made: rows as high, columns as wide, the
// Balance column in view without a horizontal scroll bar.

#include "tests/schedule/schedule_window_test_support.h"

#include <QHeaderView>
#include <QScrollBar>

#include <vector>

namespace {

struct GridLook {
  int rowHeight = 0;
  std::vector<int> columns;
  int columnsWidth = 0;
  int viewportWidth = 0;
  int horizontalRange = 0;
};

GridLook LookOf(const TcalcAmort *w) {
  GridLook look;
  const QHeaderView *header = w->sgTrans->horizontalHeader();
  look.rowHeight = w->sgTrans->verticalHeader()->defaultSectionSize();
  for (int i = 0; i < header->count(); ++i) {
    look.columns.push_back(header->sectionSize(i));
    look.columnsWidth += header->sectionSize(i);
  }
  look.viewportWidth = w->sgTrans->viewport()->width();
  look.horizontalRange = w->sgTrans->horizontalScrollBar()->maximum();
  return look;
}

using ScheduleReopenTest = AmortWindowTest;

} // namespace

TEST_F(ScheduleReopenTest, AReopenedScheduleLooksAsTheFreshOneDid) {
  TcalcAmort *w = Open();
  QCoreApplication::processEvents();
  TypeLoan(w, QStringLiteral("200000"), QStringLiteral("360"), QStringLiteral("6"));
  ClickCalc(w);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->ScheduleShown());
  const GridLook fresh = LookOf(w);
  EXPECT_EQ(fresh.horizontalRange, 0);
  EXPECT_LE(fresh.columnsWidth, fresh.viewportWidth);
  Close(w);

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    w = Open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->ScheduleShown()); // the last calculation, loaded
    const GridLook reopened = LookOf(w);
    EXPECT_EQ(reopened.rowHeight, fresh.rowHeight);
    EXPECT_EQ(reopened.viewportWidth, fresh.viewportWidth);
    for (size_t i = 0; i < fresh.columns.size(); ++i)
      EXPECT_NEAR(reopened.columns[i], fresh.columns[i], 1) << "column " << i;
    EXPECT_EQ(reopened.horizontalRange, 0);
    Close(w);
  }
}

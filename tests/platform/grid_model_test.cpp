#include "platform/grid_model.h"

#include <QColor>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 3 x 4 grid of stored texts: heading row 0, data rows 1 to 3.
void FillStored(TGridModel &m) {
  m.SetColCount(3);
  m.SetRowCount(4);
  m.SetCells(0, 0, "Name");
  m.SetCells(1, 0, "Amount");
  const char *rows[3][3] = {{"pear", "1,200.50", "x"}, {"Apple", "99", "y"}, {"fig", "", "z"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m.SetCells(c, r + 1, rows[r][c]);
}

QString Shown(const TGridModel &m, int col, int row) { return m.data(m.IndexOf(col, row), Qt::DisplayRole).toString(); }

} // namespace

TEST(GridModel, HeadingRowIsTheHeaderAndDataRowsCountFromOne) {
  TGridModel m;
  FillStored(m);
  EXPECT_EQ(m.rowCount(), 3);
  EXPECT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
  EXPECT_EQ(Shown(m, 0, 1), "pear");
  EXPECT_EQ(Shown(m, 2, 3), "z");
  EXPECT_EQ(m.data(m.index(0, 0), Qt::EditRole).toString(), "pear");
  // Plain alignment: headings centred, data left.
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
  EXPECT_EQ(m.data(m.IndexOf(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignLeft | Qt::AlignVCenter);
  // No editor without an edit link.
  EXPECT_FALSE(m.flags(m.IndexOf(0, 1)) & Qt::ItemIsEditable);
}

TEST(GridModel, ShrinkingDropsTheStoredTextsOfRemovedRowsAndColumns) {
  TGridModel m;
  FillStored(m);
  QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
  m.SetRowCount(2);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(m.rowCount(), 1);
  m.SetColCount(2);
  m.SetRowCount(4);
  m.SetColCount(3);
  EXPECT_EQ(m.Cells(0, 1), "pear");
  EXPECT_EQ(m.Cells(2, 1), "");
  EXPECT_EQ(m.Cells(0, 2), "");
  EXPECT_EQ(m.Cells(0, 3), "");
  // A row count below one keeps the heading row.
  m.SetRowCount(0);
  EXPECT_EQ(m.RowCount(), 1);
  EXPECT_EQ(m.rowCount(), 0);
  // Cells outside the grid are neither stored nor read.
  m.SetCells(5, 0, "far");
  m.SetCells(0, 9, "far");
  EXPECT_EQ(m.Cells(5, 0), "");
  EXPECT_EQ(m.Cells(0, 9), "");
}

TEST(GridModel, AViewOverTheWindowsDataAsksTheEventsForEveryRole) {
  TGridModel m;
  m.SetColCount(2);
  m.SetRowCount(11001);
  int asked = 0;
  m.Events.CellText = [&](int col, int row) {
    ++asked;
    return row == 0 ? QString("H%1").arg(col) : QString::number(row * 10 + col);
  };
  m.Events.DisplayText = [](int col, int row, const QString &text) {
    return row > 0 && col == 1 ? "$" + text : text;
  };
  m.Events.Alignment = [](int col, int row) -> Qt::Alignment {
    return row == 0 ? Qt::AlignCenter : (col == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
  };
  m.Events.CellColors = [](int col, int row) {
    return TGridCellColors{row == 5 ? QColor(Qt::yellow) : QColor(), col == 1 ? QColor(Qt::red) : QColor()};
  };
  m.Events.Hint = [](int col, int row) { return row > 0 && col == 0 ? QString("hint %1").arg(row) : QString(); };

  EXPECT_EQ(m.rowCount(), 11000);
  EXPECT_EQ(asked, 0); // nothing is read before it is shown
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "H1");
  EXPECT_EQ(Shown(m, 1, 11000), "$110001");
  EXPECT_EQ(m.data(m.IndexOf(1, 11000), Qt::EditRole).toString(), "110001");
  EXPECT_EQ(m.data(m.IndexOf(1, 7), Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(m.data(m.IndexOf(0, 5), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  EXPECT_FALSE(m.data(m.IndexOf(0, 6), Qt::BackgroundRole).isValid());
  EXPECT_EQ(m.data(m.IndexOf(1, 6), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(m.data(m.IndexOf(0, 3), Qt::ToolTipRole).toString(), "hint 3");
  EXPECT_FALSE(m.data(m.IndexOf(1, 3), Qt::ToolTipRole).isValid());
  // A stored text does not hide the window's data.
  m.SetCells(0, 1, "stored");
  EXPECT_EQ(Shown(m, 0, 1), "10");
}

TEST(GridModel, ValidateDecidesWhetherAnEditedValueIsTakenAndMayChangeIt) {
  TGridModel m;
  FillStored(m);
  std::vector<std::pair<int, int>> asked;
  m.Events.Validate = [&](int col, int row, QString &value) {
    asked.emplace_back(col, row);
    if (value == "bad")
      return false;
    value = value.toUpper();
    return true;
  };
  EXPECT_FALSE(m.setData(m.IndexOf(0, 2), "bad", Qt::EditRole));
  EXPECT_EQ(m.Cells(0, 2), "Apple");
  EXPECT_TRUE(m.setData(m.IndexOf(0, 2), "kiwi", Qt::EditRole));
  EXPECT_EQ(m.Cells(0, 2), "KIWI");
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
  // The heading row and cells outside the grid are never edited.
  EXPECT_FALSE(m.SetCellValue(0, 0, "x"));
  EXPECT_FALSE(m.SetCellValue(3, 1, "x"));
  EXPECT_EQ(asked.size(), 2u);

  // Over the window's data the value goes to the window only.
  m.Events.CellText = [](int, int) { return QString("source"); };
  QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
  EXPECT_TRUE(m.SetCellValue(1, 3, "7"));
  EXPECT_EQ(m.Cells(1, 3), "");
  EXPECT_EQ(changed.count(), 1);
}

TEST(GridModel, SortingStoredRowsKeepsTheHeadingAndComparesNumbersAsNumbers) {
  TGridModel m;
  FillStored(m);
  m.sort(1, Qt::AscendingOrder);
  // Numbers first in numeric order (99 before 1,200.50), then the empty text.
  EXPECT_EQ(m.Cells(0, 0), "Name");
  EXPECT_EQ(m.Cells(0, 1), "Apple");
  EXPECT_EQ(m.Cells(0, 2), "pear");
  EXPECT_EQ(m.Cells(0, 3), "fig");
  m.sort(0, Qt::DescendingOrder);
  EXPECT_EQ(m.Cells(0, 1), "pear");
  EXPECT_EQ(m.Cells(0, 2), "fig");
  EXPECT_EQ(m.Cells(0, 3), "Apple");
  EXPECT_EQ(m.Cells(2, 3), "y"); // whole rows move

  int sortedBy = -1;
  m.Events.Sort = [&](int col, Qt::SortOrder) { sortedBy = col; };
  m.sort(2, Qt::AscendingOrder);
  EXPECT_EQ(sortedBy, 2);
  EXPECT_EQ(m.Cells(0, 1), "pear"); // the window sorts its own data
}

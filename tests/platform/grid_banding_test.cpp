#include "platform/grid_banding.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace platform;

TEST(GridBanding, BandedRowsAlternateFromTheFirstDataRowAndUnbandedRowsArePlain) {
  QStandardItemModel model(4, 2);
  QTableView view;
  view.setModel(&model);
  const QColor band(255, 255, 225), second(Qt::white), plain(240, 240, 240);

  SetRowBanding(&view, {true, band, second, plain});
  EXPECT_EQ(RowBackground(&view, 0), band);
  EXPECT_EQ(RowBackground(&view, 1), second);
  EXPECT_EQ(RowBackground(&view, 2), band);

  SetRowBanding(&view, {false, band, second, plain});
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(RowBackground(&view, row), plain) << row;

  SetRowBanding(&view, {true, band, second, plain});
  EXPECT_EQ(RowBackground(&view, 3), second);
}

// The points of the schedule charts: each year shown by the row that
// closes it (every P-th row from the loan row).
//
// Figures by hand (python3, decimal): 200,000 over 360 months at 6 %
// (0.5 % a month) pays 200000 x 0.005 / (1 - 1.005^-360) = 1,199.10; row
// 12 has interest 988.77 and principal 210.33, running interest 11,933.19
// and principal 2,456.01; interest is 82.46 % of the payment; row 24 has
// interest 975.80.
#include "schedule/amort_charts_form.h"
#include "tests/schedule/amort_test_support.h"
#include "tests/schedule/schedule_window_test_support.h"

using namespace amorttest;

namespace {

using AmortChartsTest = AmortTest;

TEST_F(AmortChartsTest, A360MonthScheduleHasThirtyYearlyPoints) {
  Calc(Loan(200000, 360, 6));
  ASSERT_EQ(buf_->RowCount(), 361);
  const TAmortChartData d = BuildAmortChartData(buf_->Rows, 12);
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(d.Charts[c].AxisMax, 30) << c;
    for (const auto &s : d.Charts[c].Series) {
      ASSERT_EQ(s.Points.size(), 30u) << c;
      EXPECT_EQ(s.Points.front().x(), 1) << c;
      EXPECT_EQ(s.Points.back().x(), 30) << c;
    }
  }
  EXPECT_EQ(d.Charts[0].AxisMin, 1);
  EXPECT_EQ(d.Charts[1].AxisMin, 0);
  const auto &amount = d.Charts[0].Series;
  EXPECT_NEAR(amount[0].Points[0].y(), 988.77, 0.005);
  EXPECT_NEAR(amount[1].Points[0].y(), 210.33, 0.005);
  EXPECT_NEAR(amount[2].Points[0].y(), 1199.10, 0.005);
  EXPECT_NEAR(amount[0].Points[1].y(), 975.80, 0.005);
  const auto &running = d.Charts[2].Series;
  EXPECT_NEAR(running[0].Points[0].y(), 11933.19, 0.005);
  EXPECT_NEAR(running[1].Points[0].y(), 2456.01, 0.005);
  const auto &percent = d.Charts[1].Series;
  EXPECT_NEAR(percent[0].Points[0].y(), 82.459, 0.001);
  EXPECT_EQ(percent[2].Points[0].y(), 100);
  EXPECT_TRUE(amount[0].Bars);
  EXPECT_FALSE(amount[2].Bars);
  EXPECT_FALSE(percent[0].Bars);
}

TEST_F(AmortChartsTest, ShortSchedulesAndZeroPaymentsGiveNoPoints) {
  TTransactionsList rows;
  // Seven rows, shorter than a year: the axis ends at the row count.
  MakeMonthlyRows(rows, Date(2026, 1, 1), 1000, 6, 170, 0.12);
  TAmortChartData d = BuildAmortChartData(rows, 12);
  EXPECT_EQ(d.Charts[0].AxisMax, 7);
  EXPECT_TRUE(d.Charts[0].Series[0].Points.empty());
  EXPECT_TRUE(d.Charts[1].Series[0].Points.empty()); // the loan row pays nothing

  // Quarterly positions: a year whose closing row pays nothing has no
  // percentage point, and a loan row with a payment gives year 0.
  MakeMonthlyRows(rows, Date(2026, 1, 1), 1000, 12, 90, 0.12);
  rows[4]->fltPmt = 0;
  rows[0]->fltPmt = 10;
  d = BuildAmortChartData(rows, 4);
  EXPECT_EQ(d.Charts[0].Series[2].Points.size(), 3u);
  const auto &pct = d.Charts[1].Series[2].Points;
  ASSERT_EQ(pct.size(), 3u);
  EXPECT_EQ(pct[0].x(), 0);
  EXPECT_EQ(pct[1].x(), 2);
  EXPECT_EQ(pct[2].x(), 3);
  EXPECT_TRUE(BuildAmortChartData(TTransactionsList(), 12).Charts[0].Series[0].Points.empty());
}

} // namespace

// The adjustments dialog over plain schedule rows: which rows the grid
// samples, what OK writes into the rows, the date check and the copy
// commands. Expected figures are worked out by hand beside each case.
#include "engine/cash_schedule.h"
#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/grid_view.h"
#include "platform/scripted_answers.h"
#include "resources/string_table.h"
#include "schedule/amort_adjustments_form.h"
#include "schedule/copy_amount_form.h"
#include "schedule/copy_rate_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 1 January 2024.
const double kJan2024 = TcalcDateMathEx::EncodeDate(2024, 1, 1);

class AdjustmentsFormTest : public ::testing::Test {
protected:
  // The loan row and Count monthly payments of 888.49 at 12 %.
  void MakeRows(int count) { MakeMonthlyRows(rows_, kJan2024, 10000, count, 888.49L, 0.12L); }

  // Types Text into a grid cell as a user does and takes it with Enter.
  static void EditCell(platform::TGrid *grid, int col, int line, const QString &text) {
    grid->setFocus();
    grid->SetCurrentCell(col, line);
    QTest::keyClicks(grid, text.left(1));
    QWidget *editor = grid->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }

  static std::vector<int> SampledPeriods(const TfrmAdjustments &form) {
    std::vector<int> periods;
    for (const AdjustmentSlot &slot : form.Slots())
      if (slot.Period >= 0)
        periods.push_back(slot.Period);
    return periods;
  }

  TTransactionsList rows_;
  platform::TScriptedMessages boxes_;
};

} // namespace

TEST_F(AdjustmentsFormTest, GridLinesAndSampledRows) {
  // 361 rows: periodic n = 361, 361 / 3 + 1 = 121 lines, one more for the
  // remainder 1: 122. Annual from period 3: n = ceil(361 / 12) = 31,
  // 31 / 3 + 1 + 1 = 12 lines; rows 3, 15, ..., 351 (30 rows).
  MakeRows(360);
  TfrmAdjustments periodic;
  periodic.Prepare(&rows_, AdjustKind::Payments, true, 3, 12);
  EXPECT_EQ(periodic.GridLines(), 122);
  EXPECT_EQ(periodic.sgAdjustments->RowCount(), 122);
  EXPECT_EQ(SampledPeriods(periodic).size(), 361u);

  TfrmAdjustments annual;
  annual.Prepare(&rows_, AdjustKind::Payments, false, 3, 12);
  EXPECT_EQ(annual.GridLines(), 12);
  std::vector<int> expected;
  for (int p = 3; p <= 351; p += 12)
    expected.push_back(p);
  EXPECT_EQ(SampledPeriods(annual), expected);
  // The grid shows the slotList: line 1 holds rows 3, 15 and 27.
  const platform::TGridModel &grid = annual.sgAdjustments->Model();
  EXPECT_EQ(grid.CellText(0, 1), rows_[3]->strPmtNoYr);
  EXPECT_EQ(grid.CellText(3, 1), rows_[15]->strPmtNoYr);
  EXPECT_EQ(grid.CellText(5, 1), "888.49");
  EXPECT_EQ(grid.CellText(2, 0), "Payment");
  EXPECT_EQ(grid.CellText(1, 1), "04/01/2024");

  // Loan and one payment: 2 lines with 3 slotList.
  MakeRows(1);
  TfrmAdjustments small;
  small.Prepare(&rows_, AdjustKind::Rates, true, 0, 12);
  EXPECT_EQ(small.GridLines(), 2);
  EXPECT_EQ(small.Slots().size(), 3u);
  EXPECT_EQ(SampledPeriods(small), (std::vector<int>{0, 1}));
  EXPECT_EQ(small.sgAdjustments->Model().CellText(2, 0), "Rate");
  EXPECT_EQ(small.sgAdjustments->Model().CellText(2, 1), "12.00");
}

TEST_F(AdjustmentsFormTest, RefusesAMissingOrEmptyRowList) {
  TfrmAdjustments form;
  EXPECT_THROW(form.Prepare(nullptr, AdjustKind::Payments, true, 0, 12), ECashScheduleException);
  TTransactionsList empty;
  try {
    form.Prepare(&empty, AdjustKind::Payments, true, 0, 12);
    FAIL() << "an empty list was taken";
  } catch (const ECashScheduleException &e) {
    EXPECT_EQ(e.Code(), 1040);
  }
}

TEST_F(AdjustmentsFormTest, AnnualPaymentSlotSetsItsYear) {
  MakeRows(360);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, false, 3, 12);
  form.show();
  // The row-15 slot is line 1, group 2 (value column 5).
  EditCell(form.sgAdjustments, 5, 1, "1000");
  form.btnClose->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  for (int i = 1; i < rows_.Count(); ++i)
    EXPECT_EQ(rows_[i]->fltPmt, i >= 15 && i <= 26 ? 1000 : 888.49L) << i;
}

TEST_F(AdjustmentsFormTest, AnnualPaymentSlotSetsRegularPaymentsOnly) {
  MakeRows(360);
  // An extra payment after row 20 and an advance after row 22 (both among
  // the rows that follow the row-15 slot).
  auto extra = std::make_unique<TTransactionClass>(*rows_[20]);
  extra->IsExtraPmt = 1;
  extra->IsCalculated = 0;
  extra->fltPmt = 50;
  rows_.Insert(21, std::move(extra));
  auto advance = std::make_unique<TTransactionClass>(*rows_[23]);
  advance->Event = EventKind::Loan;
  advance->fltPmt = 0;
  advance->fltAdvance = 300;
  rows_.Insert(24, std::move(advance));
  for (int i = 0; i < rows_.Count(); ++i)
    rows_[i]->iTransNo = static_cast<qint16>(i);

  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, false, 3, 12);
  form.show();
  // The row-15 slot is line 1, group 2 (value column 5).
  EditCell(form.sgAdjustments, 5, 1, "1000");
  EXPECT_EQ(form.Slots()[1].Period, 15);
  EXPECT_EQ(form.Slots()[1].Value, 1000);
  form.btnClose->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(boxes_.Count(), 0);

  for (int i = 1; i < rows_.Count(); ++i) {
    const TTransactionClass &r = *rows_[i];
    SCOPED_TRACE(i);
    if (r.IsExtraPmt) {
      EXPECT_EQ(r.fltPmt, 50);
    } else if (r.Event == EventKind::Loan) {
      EXPECT_EQ(r.fltPmt, 0);
      EXPECT_EQ(r.fltAdvance, 300);
    } else if (i >= 15 && i <= 26) { // up to the next sampled row
      EXPECT_EQ(r.fltPmt, 1000);
      EXPECT_EQ(r.IsCalculated, 0);
    } else {
      EXPECT_EQ(r.fltPmt, 888.49L);
      EXPECT_EQ(r.IsCalculated, 1);
    }
  }
}

TEST_F(AdjustmentsFormTest, CancelLeavesTheRowsAsTheyWere) {
  MakeRows(24);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, true, 1, 12);
  form.show();
  EditCell(form.sgAdjustments, 5, 1, "700");
  form.btnCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  for (int i = 1; i < rows_.Count(); ++i)
    EXPECT_EQ(rows_[i]->fltPmt, 888.49L);
}

TEST_F(AdjustmentsFormTest, RatesBecomeRateChangesOnlyWhenNew) {
  MakeRows(24);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Rates, true, 1, 12);
  std::vector<AdjustmentSlot> &slotList = form.Slots();
  // Row 3 again at 12 % within the tolerance, row 5 at 10 %, row 6 at
  // 10 % again (the last rate entered), row 8 at 9 %.
  slotList[3].Value = 12.00005L;
  slotList[5].Value = 10;
  slotList[6].Value = 10;
  slotList[8].Value = 9;
  ASSERT_TRUE(form.ApplyAdjustments());
  ASSERT_EQ(rows_.Count(), 25 + 2);
  const TTransactionClass &first = *rows_[6];
  EXPECT_EQ(first.Event, EventKind::RateChange);
  EXPECT_EQ(first.sRate, 0.10L);
  EXPECT_EQ(first.dTransDate, rows_[5]->dTransDate);
  EXPECT_EQ(first.IsCalculated, 0);
  EXPECT_EQ(rows_[7]->Event, EventKind::Payment); // old row 6: nothing inserted
  const TTransactionClass &second = *rows_[10];   // after old row 8
  EXPECT_EQ(second.Event, EventKind::RateChange);
  EXPECT_EQ(second.sRate, 0.09L);
  EXPECT_EQ(rows_[9]->iTransNo + 1, second.iTransNo);
  EXPECT_EQ(rows_[3]->sRate, 0.12L); // the old rate typed again changed nothing
  for (int i = 0; i < rows_.Count(); ++i) {
    if (i != 6 && i != 10) {
      EXPECT_NE(rows_[i]->Event, EventKind::RateChange) << i;
    }
  }

  // A new rate on an existing rate-change row changes that row.
  TfrmAdjustments again;
  again.Prepare(&rows_, AdjustKind::Rates, true, 1, 12);
  again.Slots()[6].Value = 11;
  ASSERT_TRUE(again.ApplyAdjustments());
  EXPECT_EQ(rows_.Count(), 27);
  EXPECT_EQ(rows_[6]->sRate, 0.11L);
}

TEST_F(AdjustmentsFormTest, DatesGoingBackwardsBlockOk) {
  MakeRows(12);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, true, 1, 12);
  form.show();
  // Period 5 (line 2, group 3: date column 7) dated before period 4.
  form.sgAdjustments->setFocus();
  form.sgAdjustments->SetCurrentCell(7, 2);
  QTest::keyClick(form.sgAdjustments, Qt::Key_F2);
  auto *picker = qobject_cast<QDateEdit *>(form.sgAdjustments->ActiveEditor());
  ASSERT_NE(picker, nullptr);
  picker->setDate(QDate(2024, 3, 15));
  QTest::keyClick(picker, Qt::Key_Return);
  const double before = rows_[5]->dTransDate;
  form.btnClose->click();
  EXPECT_NE(form.result(), QDialog::Accepted);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), "Date sequence error.\r\rPeriod " + rows_[5]->strPmtNoYr +
                                   " has an earlier date than period " + rows_[4]->strPmtNoYr);
  EXPECT_EQ(rows_[5]->dTransDate, before);
}

TEST_F(AdjustmentsFormTest, CopyAmountGrowsPerPeriodAndChecksTheRange) {
  MakeRows(30);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, true, 1, 12);
  form.show();
  // From the slot of period 1 (line 1, group 2).
  form.sgAdjustments->SetCurrentCell(5, 1);
  WhenModal([](QWidget *dialog) {
    auto *copy = ModalAs<TfrmCopyAmount>(dialog);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CopyFrom(), 1);
    EXPECT_EQ(copy->CopyTo(), 30);
    EXPECT_DOUBLE_EQ(copy->CopyAmount(), 888.49);
    copy->SetCopyAmount(1, 24, 12, 1000);
    copy->btnClose->click();
  });
  form.btnCopy->click();
  // 12 % a year over 12 periods: 1 % a step, 1000 x 1.01^(p - 1).
  const auto &slotList = form.Slots();
  EXPECT_EQ(slotList[0].Value, 0); // the loan row, no regular payment
  long double expected = 1000;
  for (int p = 1; p <= 24; ++p) {
    EXPECT_NEAR(static_cast<double>(slotList[static_cast<size_t>(p)].Value), static_cast<double>(expected), 1e-9) << p;
    expected *= 1.01L;
  }
  EXPECT_NEAR(static_cast<double>(slotList[24].Value), 1257.163018, 1e-6); // 1000 x 1.01^23
  EXPECT_EQ(slotList[25].Value, 888.49L);

  EXPECT_FALSE(form.CopyAmounts(5, 0, 0, 10));
  EXPECT_FALSE(form.CopyAmounts(5, 0, 3, 31));
  EXPECT_EQ(boxes_.LastText(), "'Copy From' and/or 'Copy To' are not within the range");
  EXPECT_FALSE(form.CopyRates(5, 31, 3));
  EXPECT_EQ(boxes_.LastText(), " 'Copy From' and/or 'Copy To' are not within the range.");
  EXPECT_EQ(slotList[25].Value, 888.49L);
  EXPECT_TRUE(form.CopyRates(7.5, 10, 12));
  EXPECT_EQ(slotList[10].Value, 7.5L);
  EXPECT_NEAR(static_cast<double>(slotList[13].Value), 1126.825030, 1e-6); // 1000 x 1.01^12, kept
}

TEST_F(AdjustmentsFormTest, ShowsItsCaptionAndEditableCells) {
  MakeRows(24);
  TfrmAdjustments form;
  form.Prepare(&rows_, AdjustKind::Payments, false, 1, 12);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Adjust Regular Payments");
  EXPECT_EQ(form.lInfo->text(), "Please use the [Tab] key to move cursor");
  // Annual: dates are fixed, so F2 on a date opens nothing.
  form.sgAdjustments->SetCurrentCell(1, 1);
  QTest::keyClick(form.sgAdjustments, Qt::Key_F2);
  EXPECT_EQ(form.sgAdjustments->ActiveEditor(), nullptr);
  // An empty slot has no editor either (3 sampled rows: 1, 13; third empty).
  form.sgAdjustments->SetCurrentCell(8, 1);
  QTest::keyClick(form.sgAdjustments, Qt::Key_F2);
  EXPECT_EQ(form.sgAdjustments->ActiveEditor(), nullptr);

  TfrmAdjustments rates;
  rates.Prepare(&rows_, AdjustKind::Rates, false, 1, 12);
  rates.show();
  EXPECT_EQ(rates.windowTitle(), "Adjust Periodic Rates");
}

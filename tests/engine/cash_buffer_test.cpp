#include "engine/cash_buffer.h"

#include "engine/schedule_normal.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

namespace {

TBufferInputClass *AddRow(TBufferInputsList &rows, quint8 type, int count, double amount, double date) {
  TBufferInputClass *row = rows.Add();
  row->EventType = type;
  row->iCount = static_cast<qint16>(count);
  row->fltAmount = amount;
  row->dEventDate = date;
  return row;
}

TEST(CashBuffer, GridRowsBecomeEventsInOrder) {
  TCash_Buffer buffer;
  TBufferInputsList rows;
  AddRow(rows, 8, 1, 10000, Date(2023, 1, 15));
  TBufferInputClass *pay = AddRow(rows, 9, 12, 0, Date(2023, 2, 15));
  pay->iAmountUnknown = kTrue16;
  pay->Text1 = QStringLiteral("Payment");
  AddRow(rows, 4, 1, 6.5, Date(2023, 3, 1))->ExactDays = 1;
  buffer.CashInputs.Add(); // left over from an earlier build
  buffer.BuildCashInputs(rows);

  ASSERT_EQ(buffer.CashInputs.Count(), 3);
  const TCashInputsList &ev = buffer.CashInputs;
  EXPECT_EQ(ev[0]->Event, EventKind::Loan);
  EXPECT_EQ(ev[1]->Event, EventKind::Payment);
  EXPECT_EQ(ev[2]->Event, EventKind::RateChange);
  EXPECT_EQ(ev[0]->iRowIndex, 1);
  EXPECT_EQ(ev[1]->iRowIndex, 2);
  EXPECT_EQ(ev[2]->iRowIndex, 3);
  EXPECT_DOUBLE_EQ(ev[2]->fltAmount, 0.065) << "a rate change is entered in percent";
  EXPECT_EQ(ev[2]->ExactDays, 1);
  EXPECT_EQ(ev[1]->iCount, 12);
  EXPECT_NE(ev[1]->iAmountUnknown, 0);
  EXPECT_EQ(ev[1]->dEventDate, Date(2023, 2, 15));

  // The loan comparison's two rows run on the engine as they are.
  rows.Delete(2);
  buffer.BuildCashInputs(rows);
  TCash_Schedule_Normal engine;
  engine.SetInputs(&buffer.CashInputs, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(static_cast<double>(engine.fltSolvedAmount), 888.49, 1e-9);
}

TEST(CashBuffer, EventKindOfEveryGridEventType) {
  for (int type = 0; type <= 30; ++type) {
    SCOPED_TRACE(type);
    quint8 expected = EventKind::Loan;
    if (type == 4)
      expected = EventKind::RateChange;
    else if (type == 9 || type == 11 || type == 13 || type == 15 || type == 18 || type == 19 || type == 22 ||
             type == 23)
      expected = EventKind::Payment;
    EXPECT_EQ(TCash_Buffer::EventKindOf(static_cast<quint8>(type)), expected);
  }
}

TEST(CashBuffer, GrowthIsEnteredInPercent) {
  TCash_Buffer buffer;
  TBufferInputsList rows;
  AddRow(rows, 8, 1, 1000, Date(2023, 1, 15));
  TBufferInputClass *series = AddRow(rows, 9, 12, 100, Date(2023, 2, 15));
  series->SeriesType = SeriesKind::Growth;
  series->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  series->SpecialSeries->GrowthPct = 3;
  series->Escrow = std::make_unique<TEscrowClass>();
  buffer.BuildCashInputs(rows);
  ASSERT_TRUE(buffer.CashInputs[1]->SpecialSeries);
  EXPECT_DOUBLE_EQ(buffer.CashInputs[1]->SpecialSeries->GrowthPct, 0.03);
  EXPECT_DOUBLE_EQ(series->SpecialSeries->GrowthPct, 3) << "the grid keeps what was entered";
  EXPECT_TRUE(buffer.CashInputs[1]->Escrow);
  EXPECT_FALSE(buffer.CashInputs[0]->SpecialSeries);
}

TEST(CashBuffer, GetInputIsOneBasedAndBounded) {
  TBufferInputsList rows;
  EXPECT_EQ(TCash_Buffer::GetInput(1, rows), nullptr);
  AddRow(rows, 8, 1, 1, 0);
  AddRow(rows, 9, 1, 2, 0);
  EXPECT_EQ(TCash_Buffer::GetInput(0, rows), nullptr);
  EXPECT_EQ(TCash_Buffer::GetInput(3, rows), nullptr);
  EXPECT_EQ(TCash_Buffer::GetInput(2, rows)->fltAmount, 2);

  TCash_Buffer buffer;
  buffer.CashInputs.Add();
  buffer.BuildCashInputs(TBufferInputsList());
  EXPECT_EQ(buffer.CashInputs.Count(), 0);
}

TEST(CashBuffer, GridRowCopiesAreDeep) {
  TBufferInputClass row;
  row.fltAmount = 5;
  row.Text6 = QStringLiteral("note");
  row.SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  row.SpecialSeries->StepAmount = 10;
  row.LateFee = std::make_unique<TLateFeeClass>();
  row.LateFee->fltAmount = 25;
  TBufferInputClass copy(&row);
  EXPECT_EQ(copy.fltAmount, 5);
  EXPECT_EQ(copy.Text6, QStringLiteral("note"));
  ASSERT_TRUE(copy.SpecialSeries);
  EXPECT_NE(copy.SpecialSeries.get(), row.SpecialSeries.get());
  EXPECT_EQ(copy.SpecialSeries->StepAmount, 10);
  ASSERT_TRUE(copy.LateFee);
  EXPECT_EQ(copy.LateFee->fltAmount, 0);
  EXPECT_FALSE(copy.IntBal);
}

TEST(CashBuffer, StartsEmptyAndKeepsTheRateInPercent) {
  TCash_Buffer buffer;
  EXPECT_TRUE(buffer.Title.isEmpty());
  EXPECT_TRUE(buffer.Texts.isEmpty());
  EXPECT_EQ(buffer.InputRows.Count(), 0);
  EXPECT_EQ(buffer.AnnualRate, 0);
  EXPECT_EQ(buffer.InputRows.MonthEndDays, 1);
  buffer.SetRate(7.25);
  EXPECT_EQ(buffer.AnnualRate, 7.25);
}

} // namespace

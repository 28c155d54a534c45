// The period detail dialog: its working copy of the rows, the rows its edits
// insert, the copy commands, and the dialog driven as a user drives it.
#include "frame/num_edit.h"
#include "platform/scripted_answers.h"
#include "resources/string_table.h"
#include "schedule/amort_trans_detail_form.h"
#include "schedule/copy_amount_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kLoanDate = TcalcDateMathEx::EncodeDate(2024, 1, 15);

int CodeOf(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

struct DetailBufferTest : ::testing::Test {
  TTransactionsList rows;
  TbufAmortCFDetail buf;
  void SetUp() override { MakeMonthlyRows(rows, kLoanDate, 10000, 12, 888.49L, 0.12L); }
  // What the form does on Next: read, store, apply, move.
  void Next(bool calcPmt = false) {
    buf.StoreCurrentRow();
    buf.ExtraAllowed = buf.Detail.ExtraPmt > 0 && buf.Index != 0;
    buf.AdvanceAllowed = buf.Detail.Advance > 0 && buf.Index != 0;
    buf.CalcPmtFlag = calcPmt;
    buf.ApplyEdits();
    buf.MoveNext(false);
  }
  const TTransactionClass &W(int i) { return *buf.WorkRows[i]; }
};

} // namespace

TEST_F(DetailBufferTest, AnExtraPaymentBecomesARowOfItsOwnAfterTheRowAndLaterPaymentsFollowTheSwitch) {
  for (bool calcPmt : {false, true}) {
    SCOPED_TRACE(calcPmt);
    buf.LoadRows(&rows, 3);
    buf.Detail.ExtraPmt = 100;
    Next(calcPmt);
    ASSERT_EQ(buf.WorkRows.Count(), 14);
    // Next shows the new row: an extra payment of 100 on the same day.
    EXPECT_EQ(buf.Index, 4);
    EXPECT_DOUBLE_EQ(buf.Detail.ExtraPmt, 100);
    EXPECT_DOUBLE_EQ(buf.Detail.Payment, 0);
    EXPECT_EQ(W(4).Event, EventKind::Payment);
    EXPECT_TRUE(W(4).IsExtraPmt);
    EXPECT_FALSE(W(4).IsCalculated);
    EXPECT_EQ(W(4).dTransDate, W(3).dTransDate);
    EXPECT_EQ(W(4).iTransNo, 4);
    EXPECT_EQ(W(5).iTransNo, 5); // the old fourth payment
    EXPECT_EQ(W(13).strPmtNoYr, "13/02");
    EXPECT_EQ(W(3).fltPmt, 888.49L);
    for (int i = 5; i < 14; ++i)
      EXPECT_EQ(W(i).fltPmt, calcPmt ? 0.0L : 888.49L) << i;
    // The schedule's own rows wait for OK.
    EXPECT_EQ(rows.Count(), 13);
  }
}

TEST_F(DetailBufferTest, AChangedRateInsertsARateRowWhoseRateRunsToTheNextRateChange) {
  // A rate change further on stops the new rate.
  rows[9]->Event = EventKind::RateChange;
  rows[9]->sRate = 0.10L;
  buf.LoadRows(&rows, 5);
  buf.Detail.Rate = 9.0f;
  Next();
  ASSERT_EQ(buf.WorkRows.Count(), 14);
  EXPECT_EQ(buf.LastChangedRow, 6);
  EXPECT_EQ(W(6).Event, EventKind::RateChange);
  EXPECT_EQ(W(6).sRate, 0.09L);
  EXPECT_EQ(W(5).sRate, 0.12L); // the change starts after the row it was typed on
  for (int i = 7; i < 10; ++i)
    EXPECT_EQ(W(i).sRate, 0.09L) << i;
  EXPECT_EQ(W(10).sRate, 0.10L);
  EXPECT_EQ(W(11).sRate, 0.12L);
  EXPECT_EQ(buf.Index, 6);

  // On a rate-change row the rate is that row's own.
  buf.LoadRows(&rows, 9);
  EXPECT_EQ(buf.LastChangedRow, 0); // each use starts afresh
  buf.Detail.Rate = 11.5f;
  Next();
  EXPECT_EQ(buf.WorkRows.Count(), 13);
  EXPECT_EQ(buf.LastChangedRow, 9);
  EXPECT_EQ(W(9).sRate, static_cast<long double>(11.5f) / 100.0L);

  // Within a ten-thousandth of a point: no new row, the row keeps the rate.
  buf.LoadRows(&rows, 2);
  buf.Detail.Rate = 12.00005f;
  Next();
  EXPECT_EQ(buf.WorkRows.Count(), 13);
  EXPECT_EQ(buf.LastChangedRow, 0);
  EXPECT_EQ(W(2).sRate, static_cast<long double>(12.00005f) / 100.0L);
  // An untouched rate keeps its full precision.
  rows[3]->sRate = 0.0635L;
  buf.LoadRows(&rows, 3);
  Next();
  EXPECT_EQ(W(3).sRate, 0.0635L);
}

TEST_F(DetailBufferTest, AnAdvanceOnAPaymentRowIsANewAdvanceRowAndAnAdvanceRowKeepsItsAmountApart) {
  buf.LoadRows(&rows, 6);
  buf.Detail.Advance = 2500;
  Next(true);
  ASSERT_EQ(buf.WorkRows.Count(), 14);
  EXPECT_EQ(W(7).Event, EventKind::Loan);
  EXPECT_EQ(W(7).fltAdvance, 2500.0L);
  EXPECT_EQ(W(7).fltPmt, 0.0L);
  EXPECT_EQ(W(6).fltAdvance, 0.0L); // the payment row holds no advance
  EXPECT_EQ(W(6).fltPmt, 888.49L);
  EXPECT_TRUE(W(8).IsCalculated);
  EXPECT_EQ(W(8).fltPmt, 0.0L);

  // Changing an advance row's own amount stays in that row.
  rows[5]->Event = EventKind::Loan;
  rows[5]->fltAdvance = 1000;
  rows[5]->fltPmt = 0;
  buf.LoadRows(&rows, 5);
  EXPECT_DOUBLE_EQ(buf.Detail.Advance, 1000);
  buf.Detail.Advance = 1500;
  Next(true);
  EXPECT_EQ(buf.WorkRows.Count(), 13);
  EXPECT_EQ(W(5).fltAdvance, 1500.0L);
  EXPECT_TRUE(W(6).IsCalculated);
}

TEST_F(DetailBufferTest, CopyCommandsGrowTheAmountPerPeriodAndKeepTheShownRow) {
  buf.LoadRows(&rows, 2);
  // by hand: 12 % a year over 12 periods is x 1.01 per payment.
  buf.CopyPayments(500, 12, 2, 5, 12);
  const long double expected[] = {500, 505, 510.05L, 515.1505L};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(static_cast<double>(W(2 + i).fltPmt), static_cast<double>(expected[i]), 1e-9) << i;
    EXPECT_FALSE(W(2 + i).IsCalculated);
  }
  EXPECT_EQ(W(1).fltPmt, 888.49L);
  EXPECT_EQ(W(6).fltPmt, 888.49L);
  EXPECT_DOUBLE_EQ(buf.Detail.Payment, 500);
  EXPECT_FALSE(buf.Detail.CalcPmt);

  // Advances after rows 2 to 4 while row 3 is shown: three new rows, every
  // later regular payment to solve, the shown row followed.
  buf.LoadRows(&rows, 3);
  buf.CalcPmtFlag = true;
  buf.CopyAdvances(1000, 0, 2, 4, 12);
  ASSERT_EQ(buf.WorkRows.Count(), 16);
  for (int at : {3, 5, 7}) {
    EXPECT_EQ(W(at).Event, EventKind::Loan) << at;
    EXPECT_EQ(W(at).fltAdvance, 1000.0L) << at;
  }
  EXPECT_EQ(buf.Index, 4);
  EXPECT_EQ(W(4).dTransDate, rows[3]->dTransDate);
  EXPECT_DOUBLE_EQ(buf.Detail.Advance, 1000);
  EXPECT_EQ(W(2).fltPmt, 888.49L);
  EXPECT_EQ(W(4).fltPmt, 0.0L);
  EXPECT_EQ(W(15).fltPmt, 0.0L);

  // Extra payments grow too, and mark nothing.
  buf.LoadRows(&rows, 1);
  buf.CalcPmtFlag = true;
  buf.CopyExtraPayments(100, 12, 1, 2, 12);
  EXPECT_TRUE(W(2).IsExtraPmt);
  EXPECT_EQ(W(2).fltPmt, 100.0L);
  EXPECT_NEAR(static_cast<double>(W(4).fltPmt), 101.0, 1e-9);
  EXPECT_EQ(W(5).fltPmt, 888.49L);

  EXPECT_EQ(CodeOf([&] { buf.CopyPayments(1, 0, 0, 5, 12); }), 1033);
  EXPECT_EQ(CodeOf([&] { buf.CopyPayments(1, 0, 2, 99, 12); }), 1033);
}

TEST_F(DetailBufferTest, CopyRangesMustLieWithinTheRowsAfterTheLoanRow) {
  buf.LoadRows(&rows, 1); // 13 rows: indexes 0..12
  const struct {
    int from, to;
    bool valid;
  } cases[] = {{1, 12, true}, {11, 12, true}, {0, 5, false}, {12, 12, false}, {5, 3, false},
               {1, 13, false}, {1, 1, false}, {3, 1, false}};
  for (const auto &c : cases)
    EXPECT_EQ(buf.CopyRangeValid(c.from, c.to), c.valid) << c.from << ".." << c.to;
}

TEST_F(DetailBufferTest, DatesStayStrictlyBetweenTheNeighboursAndYearStepsFindTheSameDayAYearOn) {
  MakeMonthlyRows(rows, kLoanDate, 10000, 30, 400, 0.06L);
  buf.LoadRows(&rows, 5);
  const double before = rows[4]->dTransDate, after = rows[6]->dTransDate;
  EXPECT_FALSE(buf.IsDateValid(before));
  EXPECT_TRUE(buf.IsDateValid(before + 1));
  EXPECT_TRUE(buf.IsDateValid(after - 1));
  EXPECT_FALSE(buf.IsDateValid(after));

  buf.LoadRows(&rows, 1);
  buf.MoveNext(true);
  EXPECT_EQ(buf.Index, 13);
  buf.MovePrior(true);
  EXPECT_EQ(buf.Index, 1);
  buf.LoadRows(&rows, 20); // no row a year later
  buf.MoveNext(true);
  EXPECT_EQ(buf.Index, 20);
  buf.LoadRows(&rows, 30);
  EXPECT_TRUE(buf.AtLast);
  buf.MoveNext(false);
  EXPECT_EQ(buf.Index, 30);
}

TEST_F(DetailBufferTest, AllPaymentsToSolveMeansTheRegularOnesOnly) {
  for (int i = 0; i < rows.Count(); ++i)
    rows[i]->IsCalculated = 0;
  rows[4]->IsExtraPmt = 1;
  rows[4]->fltPmt = 50;
  rows[6]->Event = EventKind::RateChange;
  buf.LoadRows(&rows, 2);
  buf.SetAllCalcPmt(true);
  EXPECT_TRUE(buf.Detail.CalcPmt);
  EXPECT_DOUBLE_EQ(buf.Detail.Payment, 0);
  EXPECT_TRUE(W(2).IsCalculated);
  EXPECT_EQ(W(2).fltPmt, 0.0L);
  EXPECT_FALSE(W(4).IsCalculated);
  EXPECT_EQ(W(4).fltPmt, 50.0L);
  EXPECT_FALSE(W(6).IsCalculated);
  EXPECT_FALSE(W(0).IsCalculated);
  buf.SetAllCalcPmt(false);
  for (int i = 0; i < buf.WorkRows.Count(); ++i)
    EXPECT_FALSE(W(i).IsCalculated) << i;
  EXPECT_EQ(W(3).fltPmt, 0.0L); // amounts stay
}

TEST_F(DetailBufferTest, NoRowsOrNoListIsRefused) {
  TTransactionsList empty;
  EXPECT_EQ(CodeOf([&] { buf.LoadRows(nullptr, 0); }), 1003);
  EXPECT_EQ(CodeOf([&] { buf.LoadRows(&empty, 0); }), 1032);
}

// --- the dialog, driven through its controls --------------------------------

namespace {

void TypeInto(TqdNumEdit *edit, const char *text) {
  edit->setFocus();
  QTest::keyClicks(edit, text);
}

} // namespace

TEST_F(DetailBufferTest, TheDialogStepsAndInsertsAndOkHandsTheCopyBack) {
  bool ok = false;
  int lastChanged = -1;
  WhenModal([](QWidget *w) {
    auto *form = ModalAs<TfrmAmortDetail>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Period Details");
    EXPECT_EQ(form->oedPmtNo->text(), "3/01");
    EXPECT_TRUE(form->btnPrior->isEnabled());
    TypeInto(form->oedExtraPmt, "100");
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->oedPmtNo->text(), "4/01"); // the new extra-payment row
    EXPECT_DOUBLE_EQ(static_cast<double>(form->oedExtraPmt->NumericValue()), 100);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    TypeInto(form->oedRate, "9");
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  ok = ShowPeriodDetail(&rows, 3, 12, true, true, &lastChanged);
  EXPECT_TRUE(ok);
  ASSERT_EQ(rows.Count(), 15);
  EXPECT_TRUE(rows[4]->IsExtraPmt);
  EXPECT_EQ(rows[6]->Event, EventKind::RateChange);
  EXPECT_EQ(rows[6]->sRate, 0.09L);
  EXPECT_EQ(lastChanged, 6);

  // A second use without a rate change reports none.
  WhenModal([](QWidget *w) { QTest::mouseClick(ModalAs<TfrmAmortDetail>(w)->btnOK, Qt::LeftButton); });
  EXPECT_TRUE(ShowPeriodDetail(&rows, 1, 12, true, true, &lastChanged));
  EXPECT_EQ(lastChanged, 0);
}

TEST_F(DetailBufferTest, PriorThenCancelLeavesTheScheduleAsItWas) {
  WhenModal([](QWidget *w) {
    auto *form = ModalAs<TfrmAmortDetail>(w);
    TypeInto(form->oedPayment, "700");
    TypeInto(form->oedExtraPmt, "50");
    QTest::mouseClick(form->btnPrior, Qt::LeftButton);
    EXPECT_EQ(form->oedPmtNo->text(), "1/01");
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(ShowPeriodDetail(&rows, 2, 12, true, true));
  ASSERT_EQ(rows.Count(), 13);
  EXPECT_EQ(rows[2]->fltPmt, 888.49L);
  for (int i = 0; i < rows.Count(); ++i)
    EXPECT_FALSE(rows[i]->IsExtraPmt) << i;
}

TEST_F(DetailBufferTest, TheDialogRefusesADateOutsideTheNeighboursAndTheLoanRowTakesNoExtraRows) {
  TfrmAmortDetail form;
  form.SetData(&rows, 4, 12, true, true);
  form.show();
  platform::TScriptedMessages boxes;
  form.oedDate->setDate(QDate(2024, 3, 15)); // row 2's day
  QTest::mouseClick(form.btnNext, Qt::LeftButton);
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_EQ(boxes.LastText(), LoadStr(Sid::SSwDetailDateRefused));
  EXPECT_EQ(form.oedPmtNo->text(), "4/01"); // did not move

  form.oedDate->setDate(QDate(2024, 5, 20));
  QTest::mouseClick(form.btnNext, Qt::LeftButton);
  EXPECT_EQ(form.oedPmtNo->text(), "5/01");
  EXPECT_EQ(form.Buffer().WorkRows[4]->dTransDate, TcalcDateMathEx::EncodeDate(2024, 5, 20));

  TfrmAmortDetail first;
  first.SetData(&rows, 0, 12, true, true);
  first.show();
  TypeInto(first.oedExtraPmt, "100");
  TypeInto(first.oedfltAdvance, "5");
  QTest::mouseClick(first.btnNext, Qt::LeftButton);
  EXPECT_EQ(first.Buffer().WorkRows.Count(), 13);
}

TEST_F(DetailBufferTest, TheCopyButtonsOpenTheAmountCopyAndCheckItsRange) {
  TfrmAmortDetail form;
  form.SetData(&rows, 2, 12, true, true);
  form.show();
  platform::TScriptedMessages boxes;
  WhenModal([](QWidget *w) {
    auto *copy = ModalAs<TfrmCopyAmount>(w);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CopyFrom(), 2);
    EXPECT_EQ(copy->CopyTo(), 12);
    EXPECT_DOUBLE_EQ(copy->CopyAmount(), 888.49);
    copy->SetCopyAmount(2, 4, 0, 600);
    QTest::mouseClick(copy->btnClose, Qt::LeftButton);
  });
  QTest::mouseClick(form.btnCopyAmount, Qt::LeftButton);
  EXPECT_EQ(boxes.Count(), 0);
  EXPECT_EQ(form.Buffer().WorkRows[4]->fltPmt, 600.0L);
  EXPECT_EQ(form.Buffer().WorkRows[5]->fltPmt, 888.49L);
  EXPECT_DOUBLE_EQ(static_cast<double>(form.oedPayment->NumericValue()), 600);

  WhenModal([](QWidget *w) {
    auto *copy = ModalAs<TfrmCopyAmount>(w);
    copy->SetCopyAmount(0, 4, 0, 600);
    QTest::mouseClick(copy->btnClose, Qt::LeftButton);
  });
  QTest::mouseClick(form.btnExtraPmt, Qt::LeftButton);
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_EQ(boxes.LastText(), LoadStr(Sid::SSwDetailCopyRange));
  EXPECT_EQ(form.Buffer().WorkRows.Count(), 13);

  // "Calculate Payment this Period" locks the payment and its copy button.
  QTest::mouseClick(form.cbxCalcPmt, Qt::LeftButton);
  EXPECT_FALSE(form.oedPayment->isEnabled());
  EXPECT_FALSE(form.btnCopyAmount->isEnabled());
}

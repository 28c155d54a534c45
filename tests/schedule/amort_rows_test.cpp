#include "tests/schedule/amort_test_support.h"

#include "engine/code_tables.h"

using namespace amorttest;

namespace {

class AmortRows : public AmortTest {
protected:
  // The standard loan with its payment solved: rows 0 (the loan) to 12.
  void Standard() {
    Calc(Loan());
    ASSERT_EQ(buf_->RowCount(), 13);
  }
  // Turns row index i into a rate change, as the adjustment dialogs do.
  void MakeRateChange(int index) { buf_->Rows[index]->Event = EventKind::RateChange; }
  TTransactionClass &Mutable(int index) { return *buf_->Rows[index]; }
};

TEST_F(AmortRows, ZeroPaymentInTheEditedRowResolvesTheLaterPayments) {
  Standard();
  buf_->RecalcPmtAfterZero = true;
  ASSERT_TRUE(buf_->EditAmount(6, 0));
  EXPECT_EQ(buf_->EditedRow, 6);
  buf_->Recalculate();
  // python3 (decimal): after four payments of 888.49 the balance is
  // 6,798.42; the fifth payment is 0, so 67.98 of interest makes 6,866.40,
  // and seven payments repay it: 6866.40 x 0.01 / (1 - 1.01^-7) =
  // 1,020.5412 -> 1,020.54, ending at 0.00.
  ASSERT_EQ(buf_->RowCount(), 13);
  EXPECT_NEAR(D(Row(5).fltPmt), 0, 1e-9);
  EXPECT_NEAR(D(Row(5).fltBalance), 6866.40, 1e-9);
  for (int i = 6; i <= 12; ++i)
    EXPECT_NEAR(D(Row(i).fltPmt), 1020.54, 1e-9) << i;
  EXPECT_NEAR(D(Row(12).fltBalance), 0, 1e-9);
  EXPECT_EQ(buf_->LastPeriod, 12);
  EXPECT_EQ(Row(6).strPmtNoYr, "6/01");
  // The inputs and the solved mark stay those of the calculation.
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 888.49);
  EXPECT_EQ(buf_->LastSolved, Solved::Payment);
}

TEST_F(AmortRows, ZeroPaymentWithoutRecalcAfterZeroOnlyMovesTheBalances) {
  Standard();
  buf_->RecalcPmtAfterZero = false;
  ASSERT_TRUE(buf_->EditAmount(6, 0));
  buf_->Recalculate();
  // python3 (decimal): the skipped payment is carried to the last one:
  // 888.49 + 952.56 = 1,841.05.
  EXPECT_NEAR(D(Row(5).fltPmt), 0, 1e-9);
  for (int i = 6; i <= 11; ++i)
    EXPECT_NEAR(D(Row(i).fltPmt), 888.49, 1e-9) << i;
  EXPECT_NEAR(D(Row(12).fltPmt), 1841.05, 1e-9);
  EXPECT_NEAR(D(buf_->fltTotalPmts), 10 * 888.49 + 1841.05, 1e-6);
}

TEST_F(AmortRows, RateChangeAtTheEditedRowResolvesTheNextPaymentOnly) {
  Standard();
  // A rate change to 18 % right after payment 6 (grid row 8), dated with it.
  buf_->InsertRow(8, &Row(6));
  MakeRateChange(7);
  ASSERT_TRUE(buf_->EditAmount(8, 18));
  EXPECT_NEAR(D(Row(7).sRate), 0.18, 1e-12);
  buf_->Recalculate();
  // python3 (decimal): the loan less the payments as they stand (888.49,
  // the last 888.47), valued at 1 % a month to payment 6 and 1.5 % after:
  // X = (10000 - 888.49 x sum(1.01^-k, k = 1..6) - 1.01^-6 x (888.49 x
  // sum(1.015^-m, m = 2..5) + 888.47 x 1.015^-6)) / (1.01^-6 x 1.015^-1) =
  // 977.1219 -> 977.12.
  ASSERT_EQ(buf_->RowCount(), 14);
  EXPECT_NEAR(D(Row(8).fltPmt), 977.12, 1e-9);
  for (int i = 9; i <= 12; ++i)
    EXPECT_NEAR(D(Row(i).fltPmt), 888.49, 1e-9) << i;
  EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(buf_->Rows.Last()->fltPmt), 888.49, 0.02);
}

TEST_F(AmortRows, RateChangeRightAfterTheEditedRowResolvesEveryLaterPayment) {
  Standard();
  buf_->InsertRow(8, &Row(6));
  MakeRateChange(7);
  Mutable(7).sRate = 0.18L;
  ASSERT_TRUE(buf_->EditAmount(7, 888.49));
  buf_->Recalculate();
  // python3 (decimal): 5149.20 x 0.015 / (1 - 1.015^-6) = 903.8144 -> 903.81.
  for (int i = 8; i <= 12; ++i)
    EXPECT_NEAR(D(Row(i).fltPmt), 903.81, 1e-9) << i;
  EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
}

TEST_F(AmortRows, DeletedRowLeavesOneNewPaymentForTheRest) {
  Standard();
  buf_->DeleteRow(5);
  ASSERT_EQ(buf_->RowCount(), 12);
  for (int i = 4; i <= 11; ++i) {
    EXPECT_EQ(Row(i).IsCalculated, 1) << i;
    EXPECT_EQ(D(Row(i).fltPmt), 0) << i;
    EXPECT_EQ(Row(i).iTransNo, i) << i;
  }
  EXPECT_NEAR(D(Row(3).fltPmt), 888.49, 1e-9);
  buf_->Recalculate();
  // python3 (decimal): 7,610.80 after three payments; the next payment is
  // two months later, then monthly: X = 7610.80 / sum(1.01^-j, j = 2..9) =
  // 1,004.6043 -> 1,004.60, the last one 1,004.65.
  for (int i = 4; i <= 10; ++i)
    EXPECT_NEAR(D(Row(i).fltPmt), 1004.60, 1e-9) << i;
  EXPECT_NEAR(D(Row(11).fltPmt), 1004.65, 1e-9);
  EXPECT_NEAR(D(Row(11).fltBalance), 0, 1e-9);
  EXPECT_EQ(buf_->LastPeriod, 11);
}

TEST_F(AmortRows, DeletingTheLoanRowOrPastTheEnd) {
  Standard();
  buf_->DeleteRow(1);
  EXPECT_EQ(buf_->RowCount(), 13);
  buf_->DeleteRow(20);
  EXPECT_EQ(buf_->RowCount(), 13);
  EXPECT_EQ(Row(12).IsCalculated, 0);
  EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->DeleteRow(0); }).Code(), 1032);
}

TEST_F(AmortRows, InsertedRowsAreZeroPaymentsCopyingTheTemplate) {
  Standard();
  buf_->InsertRow(4, &Row(2));
  ASSERT_EQ(buf_->RowCount(), 14);
  const TTransactionClass &r = Row(3);
  EXPECT_EQ(r.Event, EventKind::Payment);
  EXPECT_EQ(D(r.fltPmt), 0);
  EXPECT_DOUBLE_EQ(r.dTransDate, Row(2).dTransDate);
  EXPECT_EQ(r.PmtFreq, Freq::Monthly);
  EXPECT_EQ(r.IsExtraPmt, 0);
  EXPECT_EQ(r.iTransNo, 2);
  EXPECT_EQ(Row(4).iTransNo, 4);
  EXPECT_EQ(Row(13).iTransNo, 13);
  EXPECT_EQ(Row(13).strPmtNoYr, "13/02");

  // Without a template: dated today at the schedule's frequencies.
  buf_->InsertRow(15, nullptr);
  EXPECT_DOUBLE_EQ(Row(14).dTransDate, Date(2024, 3, 15));
  EXPECT_EQ(Row(14).CmpFreq, Freq::Monthly);

  EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->InsertRow(0, nullptr); }).Code(), 1032);
  EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->InsertRow(17, nullptr); }).Code(), 1032);

  // Recalculated, the zero payment stays a zero payment on its day.
  buf_->ClearRows();
  Standard();
  buf_->InsertRow(4, &Row(2));
  buf_->Recalculate();
  EXPECT_NEAR(D(Row(3).fltPmt), 0, 1e-9);
  EXPECT_NEAR(D(Row(3).fltBalance), D(Row(2).fltBalance), 1e-9);
}

TEST_F(AmortRows, RowInsertedIntoAnInterestOnlyRunIsExtraPrincipal) {
  buf_->iIntOnlyPeriods = 12;
  Calc(Loan(100000, 360, 6));
  buf_->InsertRow(4, &Row(3));
  EXPECT_EQ(Row(3).SeriesType, SeriesKind::InterestOnly);
  EXPECT_EQ(Row(3).IsExtraPmt, 1);
  // An extra payment of nothing is no event at all.
  buf_->Recalculate();
  EXPECT_EQ(buf_->RowCount(), 361);
  EXPECT_NEAR(D(Row(3).fltPmt), 500.00, 1e-9);
}

TEST_F(AmortRows, AnAdvanceKeepsItsAmountThroughEveryRecalculation) {
  Standard();
  // A second advance of 2,000 on the day of payment 6, as the period detail
  // dialog adds one: the amount goes into the advance field.
  buf_->InsertRow(8, &Row(6));
  Mutable(7).Event = EventKind::Loan;
  ASSERT_TRUE(buf_->EditAmount(8, 2000));
  EXPECT_NEAR(D(Row(7).fltAdvance), 2000, 1e-9);
  EXPECT_NEAR(D(TbufVoroRovuz::RowAmount(Row(7))), 2000, 1e-9);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    buf_->Recalculate();
    EXPECT_NEAR(D(Row(7).fltAdvance), 2000, 1e-9);
    EXPECT_NEAR(D(Row(7).fltPmt), 0, 1e-9);
    // by hand: the same day as payment 6, so no interest: 5,149.20 + 2,000.
    EXPECT_NEAR(D(Row(7).fltBalance), 7149.20, 1e-9);
    EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
  }
}

TEST_F(AmortRows, EditsThroughTheBuffer) {
  Standard();
  // The loan row's amount is the amount input.
  EXPECT_FALSE(buf_->EditAmount(1, 5000));
  EXPECT_FALSE(buf_->EditAmount(14, 5000));
  EXPECT_EQ(buf_->EditedRow, 0);
  EXPECT_TRUE(buf_->EditAmount(3, 900));
  EXPECT_NEAR(D(Row(2).fltPmt), 900, 1e-12);
  // A date before the loan's is refused; the loan's own date is free.
  EXPECT_FALSE(buf_->EditDate(5, Date(2023, 12, 31)));
  EXPECT_DOUBLE_EQ(Row(4).dTransDate, Date(2024, 5, 1));
  EXPECT_TRUE(buf_->EditDate(5, Date(2024, 5, 3) + 0.75));
  EXPECT_DOUBLE_EQ(Row(4).dTransDate, Date(2024, 5, 3));
  EXPECT_TRUE(buf_->EditDate(1, Date(2023, 12, 1)));
  EXPECT_EQ(buf_->EditedRow, 3);
}

TEST_F(AmortRows, SortByDateKeepsTheEditedRow) {
  Standard();
  ASSERT_TRUE(buf_->EditAmount(4, 800));
  ASSERT_TRUE(buf_->EditDate(4, Date(2024, 7, 15))); // between payments 6 and 7
  buf_->SortByDate();
  EXPECT_DOUBLE_EQ(Row(6).dTransDate, Date(2024, 7, 15));
  EXPECT_NEAR(D(Row(6).fltPmt), 800, 1e-12);
  EXPECT_EQ(buf_->EditedRow, 7);
  for (int i = 1; i < buf_->RowCount(); ++i)
    EXPECT_LE(Row(i - 1).dTransDate, Row(i).dTransDate);
  buf_->Recalculate();
  EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
}

TEST_F(AmortRows, RecalculateRefusesSchedulesItCannotRead) {
  // Nothing to do without rows.
  buf_->Recalculate();
  EXPECT_FALSE(buf_->HasRows());

  Standard();
  const TCash_Schedule_Base *engine = buf_->Engine.get();
  buf_->EditedRow = 14;
  auto e = ErrorOf<ECashScheduleException>([&] { buf_->Recalculate(); });
  EXPECT_EQ(e.Code(), 1033);
  EXPECT_EQ(e.Message(), "Period number is either beyond\r\nterm of loan or it is negative.");

  // An engine refusal keeps the edited rows and the engine.
  buf_->EditedRow = 0;
  ASSERT_TRUE(buf_->EditAmount(4, 700));
  MakeRateChange(12);
  e = ErrorOf<ECashScheduleException>([&] { buf_->Recalculate(); });
  EXPECT_EQ(e.Code(), 1011);
  EXPECT_EQ(buf_->RowCount(), 13);
  EXPECT_NEAR(D(Row(3).fltPmt), 700, 1e-12);
  EXPECT_NEAR(D(Row(3).fltBalance), 7610.80, 1e-9);
  EXPECT_EQ(buf_->Engine.get(), engine);

  // One row: the loan alone.
  while (buf_->RowCount() > 1)
    buf_->Rows.Delete(buf_->RowCount() - 1);
  buf_->EditedRow = 0;
  e = ErrorOf<ECashScheduleException>([&] { buf_->Recalculate(); });
  EXPECT_EQ(e.Code(), 1028);
}

TEST_F(AmortRows, OverpaidPaymentsEndTheScheduleWhereTheLoanIsRepaid) {
  // Payments of 1,500 from payment 3 on repay the loan before its end.
  // by hand: 8,415.14 after two payments; then 6,999.29, 5,569.28,
  // 4,124.97, 2,666.22, 1,192.88 and -295.19 after payment 8: the rows
  // after it go, and the last payment is 1,500 - 295.19 = 1,204.81 unless
  // the balance stays open.
  for (quint8 target : {FinalBalance::LastPayment, FinalBalance::OpenBalance}) {
    SCOPED_TRACE(target);
    buf_->ClearRows();
    buf_->SetAdjustLastMthd(0);
    Standard();
    buf_->SetAdjustLastMthd(target);
    for (int i = 3; i <= 12; ++i)
      Mutable(i).fltPmt = 1500;
    buf_->Recalculate();
    ASSERT_EQ(buf_->RowCount(), 9);
    EXPECT_NEAR(D(Row(7).fltBalance), 1192.88, 1e-9);
    if (target == FinalBalance::OpenBalance) {
      EXPECT_NEAR(D(Row(8).fltBalance), -295.19, 1e-9);
    } else {
      EXPECT_NEAR(D(Row(8).fltPmt), 1204.81, 1e-9);
      EXPECT_NEAR(D(Row(8).fltBalance), 0, 1e-9);
    }
  }
}

TEST_F(AmortRows, LabelsCountPeriodsAndYears) {
  struct Case {
    int pmtIndex;
    int periods;
    int row;
    const char *label;
  };
  const Case cases[] = {
      {10, 3, 1, "1/01"}, {10, 3, 2, "2/02"}, {10, 3, 3, "3/03"}, // annual
      {5, 24, 12, "12/01"}, {5, 24, 13, "13/02"}, {5, 24, 24, "24/02"},
  };
  for (const Case &c : cases) {
    TcalcAmortTransferRec in = Loan(10000, c.periods, 12);
    in.cbxPYRXfer.Index = c.pmtIndex;
    in.cbxCmpPYRXfer.Index = c.pmtIndex + 1;
    Calc(in);
    EXPECT_EQ(Row(c.row).strPmtNoYr, c.label) << c.pmtIndex << " " << c.row;
  }
  // A single row keeps its label.
  while (buf_->RowCount() > 1)
    buf_->Rows.Delete(buf_->RowCount() - 1);
  Mutable(0).strPmtNoYr = "x";
  buf_->NumberRows();
  EXPECT_EQ(Row(0).strPmtNoYr, "x");
}

TEST_F(AmortRows, MostFrequentPaymentGroupsWholeCents) {
  struct Case {
    const char *name;
    std::vector<double> payments;
    double regular;
    int count;
  };
  const Case cases[] = {
      {"one cent apart", {500.00, 500.01, 500.01}, 500.01, 2},
      {"below a cent rounds to its cent", {500.004, 500.009, 500.009, 500.0}, 500.004, 2},
      {"settled last payment", {888.49, 888.49, 888.49 + 1e-12, 888.47}, 888.49, 3},
      {"tie goes to the first", {700, 700, 650, 650}, 700, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    buf_->ClearRows();
    for (double p : c.payments)
      buf_->Rows.NewRow()->fltPmt = p;
    EXPECT_DOUBLE_EQ(buf_->MostFrequentPayment(), c.regular);
    EXPECT_EQ(buf_->RegularPmtCount, c.count);
  }
  Standard();
  // The loan row (no payment) counts too; 888.49 eleven times.
  EXPECT_DOUBLE_EQ(buf_->MostFrequentPayment(), 888.49);
  EXPECT_EQ(buf_->RegularPmtCount, 11);
}

TEST_F(AmortRows, SelectYearSumsTheRowsOfOneFiscalYear) {
  Standard(); // 2024-01-01, payments 2024-02-01 to 2025-01-01
  struct Case {
    int month, year;
    int first, last;
    double pmt, interest;
  };
  // by hand: the payments of 2024 are rows 1-11 (11 x 888.49 = 9,773.39);
  // 2025 holds the last payment (888.47, interest 8.80); July 2024 to June
  // 2025 holds rows 6-12: 6 x 888.49 + 888.47.
  const Case cases[] = {
      {1, 2024, 0, 11, 9773.39, 0},
      {1, 2025, 12, 12, 888.47, 8.80},
      {7, 2024, 6, 12, 6 * 888.49 + 888.47, 0},
      {7, 2023, 0, 5, 5 * 888.49, 0},
      {1, 2026, 13, 12, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.year * 100 + c.month);
    buf_->SelectYear(c.month, c.year);
    EXPECT_EQ(buf_->YearFirstPeriod, c.first);
    EXPECT_EQ(buf_->YearLastPeriod, c.last);
    EXPECT_NEAR(D(buf_->YearPmt), c.pmt, 1e-6);
    if (c.interest > 0) {
      EXPECT_NEAR(D(buf_->YearInterest), c.interest, 1e-9);
    }
    if (c.last >= c.first) {
      EXPECT_DOUBLE_EQ(buf_->YearEndRunningPmt, Row(c.last).fltRunningPmt);
      EXPECT_NEAR(D(buf_->YearPrincipal + buf_->YearInterest), D(buf_->YearPmt), 1e-6);
    }
  }
  // The interest of 2024: the whole interest but the last row's.
  buf_->SelectYear(1, 2024);
  EXPECT_NEAR(D(buf_->YearInterest), 661.86 - 8.80, 1e-6);
  buf_->SelectAllYears();
  EXPECT_EQ(buf_->YearFirstPeriod, 0);
  EXPECT_EQ(buf_->YearLastPeriod, 12);
}

TEST_F(AmortRows, SelectYearKeepsEveryRowOfAnnualAndLateSchedules) {
  // Annual payments on 1 July from 2080, fiscal years from July: each year
  // holds exactly its own payment, past 2079 too.
  TcalcAmortTransferRec in = Loan(10000, 5, 10);
  in.cbxPYRXfer.Index = 10;
  in.cbxCmpPYRXfer.Index = 11;
  in.oedOrgDateValue = Date(2079, 7, 1);
  in.oedFirstPmtDateValue = Date(2080, 7, 1);
  Calc(in);
  ASSERT_EQ(buf_->RowCount(), 6);
  buf_->FiscalYearEnd = 6;
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const int endingYear = buf_->FiscalYearOf(Row(k).dTransDate);
    EXPECT_EQ(endingYear, 2080 + k);
    buf_->SelectFiscalYear(endingYear);
    EXPECT_EQ(buf_->YearFirstPeriod, k);
    EXPECT_EQ(buf_->YearLastPeriod, k);
    EXPECT_NEAR(D(buf_->YearPmt), D(Row(k).fltPmt), 1e-9);
  }
  // The loan itself opens the fiscal year that starts on its day.
  buf_->SelectYear(7, 2079);
  EXPECT_EQ(buf_->YearFirstPeriod, 0);
  EXPECT_EQ(buf_->YearLastPeriod, 0);
}

TEST_F(AmortRows, FiscalYearStartingBeforeTheScheduleStartsAtTheLoan) {
  TcalcAmortTransferRec in = Loan();
  in.oedOrgDateValue = Date(2024, 9, 1);
  in.oedFirstPmtDateValue = Date(2024, 10, 1);
  Calc(in);
  buf_->SelectYear(7, 2024);
  EXPECT_EQ(buf_->YearFirstPeriod, 0);
  EXPECT_EQ(buf_->YearLastPeriod, 9); // October 2024 to June 2025
  buf_->FiscalYearEnd = 6;
  EXPECT_EQ(buf_->FiscalYearOf(Date(2024, 9, 1)), 2025);
  EXPECT_EQ(buf_->FiscalYearOf(Date(2025, 6, 30)), 2025);
}

TEST_F(AmortRows, RowAccessBounds) {
  Standard();
  EXPECT_EQ(buf_->RowAt(0), nullptr);
  EXPECT_EQ(buf_->RowAt(14), nullptr);
  EXPECT_EQ(buf_->RowAt(1), &Row(0));
  EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->GetRow(13); }).Code(), 1032);
  EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->GetRow(-1); }).Code(), 1032);
  EXPECT_NEAR(D(TbufVoroRovuz::RowAmount(Row(0))), 10000, 1e-9);
  MakeRateChange(3);
  Mutable(3).sRate = 0.0525L;
  EXPECT_NEAR(D(TbufVoroRovuz::RowAmount(Row(3))), 5.25, 1e-12);
  buf_->ClearRows();
  EXPECT_FALSE(buf_->HasRows());
  EXPECT_EQ(buf_->RowAt(1), nullptr);
}

} // namespace

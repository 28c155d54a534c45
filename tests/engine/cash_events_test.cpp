#include "engine/cash_events.h"

#include "engine/date_math.h"
#include "tests/engine/cash_schedule_test_util.h"
#include "tests/support/upper_translator.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <typeinfo>

using namespace schedtest;

namespace {

TEST(CashEvents, CopyDeepCopiesSeriesAndZeroFillsHeldSettings) {
  TCashInputClass source;
  source.iCount = 12;
  source.iCountUnknown = kTrue16;
  source.Event = EventKind::Payment;
  source.fltAmount = 250;
  source.iRowIndex = 3;
  source.SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  source.SpecialSeries->StepAmount = 10;
  source.SpecialSeries->MonthFlags[11] = 1;
  source.IntBal = std::make_unique<TInt_Bal_Class>();
  source.IntBal->Amounts[2] = 7.5L;
  source.Escrow = std::make_unique<TEscrowClass>();
  source.Escrow->fltAmount = 99;
  source.LateFee = std::make_unique<TLateFeeClass>();
  source.LateFee->fltAmount = 15;

  TCashInputClass copy(&source);
  EXPECT_EQ(copy.iCount, 12);
  EXPECT_EQ(copy.fltAmount, 250);
  EXPECT_EQ(copy.iRowIndex, 3);
  EXPECT_EQ(copy.iCountUnknown, 0) << "the count-unknown mark is the caller's, not copied";
  ASSERT_TRUE(copy.SpecialSeries);
  EXPECT_NE(copy.SpecialSeries.get(), source.SpecialSeries.get());
  EXPECT_EQ(copy.SpecialSeries->StepAmount, 10);
  EXPECT_EQ(copy.SpecialSeries->MonthFlags[11], 1);
  ASSERT_TRUE(copy.IntBal);
  EXPECT_EQ(copy.IntBal->Amounts[2], 7.5L);
  ASSERT_TRUE(copy.Escrow);
  ASSERT_TRUE(copy.LateFee);
  EXPECT_EQ(copy.Escrow->fltAmount, 0) << "held-only settings copy as zero-filled objects";
  EXPECT_EQ(copy.LateFee->fltAmount, 0);
  EXPECT_FALSE(copy.CCInterest);

  // Assigning a source without owned objects removes the target's.
  TCashInputClass plain;
  copy.Assign(plain);
  EXPECT_FALSE(copy.SpecialSeries);
  EXPECT_FALSE(copy.Escrow);
  EXPECT_EQ(copy.Event, EventKind::Loan);
}

TEST(CashEvents, NewEventHasTheDefaults) {
  TCashInputClass e;
  EXPECT_EQ(e.Event, EventKind::Loan);
  EXPECT_EQ(e.PmtFreq, 6);
  EXPECT_EQ(e.CmpFreq, 6);
  EXPECT_EQ(e.iCount, 0);
  EXPECT_EQ(e.iRowIndex, -1);
}

TEST(CashEvents, ListCopyReplacesTargetAndCarriesCalendarSettings) {
  TCashInputsList source;
  AddLoan(source, 1000, Date(2023, 1, 1));
  AddPayments(source, 3, 340, Date(2023, 2, 1));
  source.Calendar->TwiceMonthlyMthd = 2;
  source.Calendar->EndOfMonthFlag = false;
  source.Calendar->PreferredDay = 30;
  source.MonthEndDays = 0;

  TCashInputsList target;
  AddLoan(target, 5, Date(2020, 1, 1));
  AddLoan(target, 6, Date(2020, 1, 1));
  AddLoan(target, 7, Date(2020, 1, 1));
  source.CopyTo(&target);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target[1]->fltAmount, 340);
  EXPECT_NE(target[1], source[1]);
  EXPECT_EQ(target.Calendar->TwiceMonthlyMthd, 2);
  EXPECT_FALSE(target.Calendar->EndOfMonthFlag);
  EXPECT_EQ(target.Calendar->PreferredDay, 30);
  EXPECT_EQ(target.MonthEndDays, 0);

  const auto e = ScheduleError([&] { source.CopyTo(nullptr); });
  EXPECT_EQ(e.Code(), 1003);
  EXPECT_EQ(e.Message(), QStringLiteral("Memory not allocated for schedule."));
}

TEST(CashEvents, RowListCopyMakesBaseRowsWithoutTheRateUnknownMark) {
  TTransactionsList source;
  TTransactionClass *row = source.NewRow();
  row->fltPmt = 100;
  row->iRateUnknown = kTrue16;
  row->strPmtNoYr = QStringLiteral("1/23");
  auto tax = std::make_unique<TTaxTransactionClass>();
  tax->fltBalance = 55;
  tax->TaxAmounts[0] = 12;
  source.Add(std::move(tax));

  TTransactionsList target;
  for (int i = 0; i < 5; ++i)
    target.NewRow()->fltPmt = -1;
  TTransactionsList::CopyTo(source, &target);
  ASSERT_EQ(target.Count(), 2) << "the target's old rows go first";
  EXPECT_EQ(target[0]->fltPmt, 100);
  EXPECT_EQ(target[0]->strPmtNoYr, QStringLiteral("1/23"));
  EXPECT_EQ(target[0]->iRateUnknown, 0);
  EXPECT_EQ(target[1]->fltBalance, 55);
  EXPECT_TRUE(typeid(*target[1]) == typeid(TTransactionClass)) << "tax amounts are not carried";

  // A tax row made from a tax row keeps its tax amounts.
  TTaxTransactionClass copy(source[1]);
  EXPECT_EQ(copy.TaxAmounts[0], 12);
  EXPECT_EQ(copy.fltBalance, 55);

  EXPECT_EQ(ScheduleError([&] { TTransactionsList::CopyTo(source, nullptr); }).Code(), 1003);
}

TEST(CashEvents, ReusedRowsStartFresh) {
  TTransactionsList rows;
  TTransactionClass *row = rows.NewRow();
  row->fltBalance = 12;
  row->iRateUnknown = kTrue16;
  row->strPmtNoYr = QStringLiteral("x");
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0);
  TTransactionClass *again = rows.NewRow();
  EXPECT_EQ(again->fltBalance, 0);
  EXPECT_EQ(again->iRateUnknown, 0);
  EXPECT_TRUE(again->strPmtNoYr.isEmpty());
}

TEST(ScheduleErrors, MessagesByCode) {
  struct Case {
    int code;
    const char *text;
  };
  const Case cases[] = {
      {1003, "Memory not allocated for schedule."},
      {1039, "Memory not allocated for schedule."},
      {1007, "Both rate and amount can't be unknown."},
      {1011, "Last event cannot be a rate event."},
      {1019, "Too many prepaid days or dates are out of order."},
      {1036, "\"Current Payment\" is less than the minimum payment percent or amount."},
      {1064, "\"Current Payment\" is less than the minimum payment percent or amount."},
      {1047, "Can't calculate unknown term. Maximum number of periods reached."},
      {1058, "When solving for Balloon Payment Amount, \r\nPlease set 'Force Calculation' off\r\nunder Preferences menu"},
      {1059, "Too many unknowns. Enter only one zero value.\r\n\r\nIs {Adjustments}{Balloon Details...} set to "
             "-1.00?\r\n\r\nIs so, that's an unknown value too.\r\n\r\nIf this is not a balloon loan,\r\n\r\nset "
             "'Balloon Payment Amount' to 0.00"},
      {1060, "Cannot solve for term.\r\n\r\nMore periods would be required,\r\nat the selected frequency, "
             "than\r\nwhat there is time for, before\r\nthe next scheduled event\r\n\r\nExample: If the cash flow "
             "frequency\r\nis quarterly and the time until the \r\nnext event is two years, you'll get\r\nthis "
             "message if the program calculates\r\n9 or more periods."},
      {1069, "Initial interest only periods exceed entire term. \r\nIncrease number of 'Initial Periods' OR "
             "decrease\r\nthe number of 'Initial Interest Only Periods' under {Adjustments}."},
      {1070, "The interest rate can't be unknown\r\nwhen there are 'Initial Interest Only Periods'."},
      {1071, "can't solve for amount"},
      {1072, "'Odd Days Interest Paid When' can be set to 'With Origination' only\r\n\r\nwhen the second event is "
             "a payment event. Change the setting on 'Compute Setup'."},
      {1073, "Amortization Method must be set to 'Normal' when\r\n\r\n'Half Monthly Acceleration Method' is "
             "selected."},
      {1074, "The PV (Amount of Loan) cannot be unknown\r\n\r\nwhen initial odd days interest is paid "
             "with\r\n\r\nthe first payment. Set 'Odd Days Interest Paid'\r\n\r\nto 'With Origination' or "
             "'Amortized'."},
      {1075, "'Increase Starts Period' can't be greater than 'Total Periods.'"},
      {999, "Unknown equation error."},
      {1000, "Unknown equation error."},
      {1076, "Unknown equation error."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    const auto e = ScheduleError([&] { RaiseScheduleError(c.code); });
    EXPECT_EQ(e.Code(), c.code);
    EXPECT_EQ(e.Message(), QString::fromUtf8(c.text));
    EXPECT_STREQ(e.what(), c.text);
  }
}

TEST(ScheduleErrors, TableTextsFollowTheTranslationFixedTextsDoNot) {
  UpperTranslator upper;
  QCoreApplication::installTranslator(&upper);
  const QString translated = ScheduleErrorMessage(1045);
  const QString fixed = ScheduleErrorMessage(1073);
  QCoreApplication::removeTranslator(&upper);
  EXPECT_EQ(translated, QStringLiteral("TOO MANY UNKNOWNS. ENTER ONLY ONE ZERO VALUE."));
  EXPECT_TRUE(fixed.startsWith(QStringLiteral("Amortization Method must be set to 'Normal'")));
}

} // namespace

// The buffers of the balloon, remaining balance, accelerated payment,
// affordable house, automobile, mortgage, interest and return-on-investment
// calculators. Expected figures were worked out apart from the code with
// python3's decimal module (rows with interest rounded to cents where a
// schedule is run), as noted beside each.

#include "calculators/accelerated_buffers.h"
#include "calculators/affordable_house_buffers.h"
#include "calculators/balloon_buffers.h"
#include "calculators/down_payment_buffers.h"
#include "calculators/interest_buffers.h"
#include "calculators/remaining_balance_buffers.h"
#include "calculators/roi_buffers.h"
#include "engine/app_exception.h"
#include "engine/loan_equations.h"
#include "frame/files/value_texts.h"
#include "tests/calculators/calc_test_env.h"

#include <cmath>
#include <functional>

namespace {

using QuickBufferTest = CalcTest;

// The code and message of what Fn raises; {0, ""} when it returns.
std::pair<int, QString> Failure(const std::function<void()> &fn) {
  // Only EAppException is caught and turned into its code and message. Any other exception passes
  // on to the test framework. A normal return gives {0, empty string}, so checking `.first`
  // against 0 asserts that Calculate raised nothing.
  try {
    fn();
  } catch (const EAppException &e) {
    return {e.Code(), e.Message()};
  }
  return {0, QString()};
}

// Counts whole days from 30 December 1899, so Day(1899, 12, 31) is 1. Dates become plain numbers,
// which lets the tests add spans such as StartDate + 365 or + 730.
double Day(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

// Choice texts as a window would hand them over.
template <class Rec> void Texts(Rec &r) {
  // QList::value returns an empty string when Index is outside Items, so an unset choice leaves an
  // empty text instead of failing.
  r.PYR.Text = r.PYR.Items.value(r.PYR.Index);
  r.CmpPYR.Text = r.CmpPYR.Items.value(r.CmpPYR.Index);
  r.PmtMthd.Text = r.PmtMthd.Items.value(r.PmtMthd.Index);
}

// The message that goes with kCalcValueRange. Several buffers raise it for negative or
// out-of-range counts below.
const QString kValueRange = QStringLiteral("Value is not within required range");

} // namespace

// ------------------------------------------------------------------ balloon

TEST_F(QuickBufferTest, BalloonSolvesThePaymentTheDuePeriodAndTheRate) {
  TbufBalloonPmt b;
  TcalcBallPmtTransferRec &in = b.Inputs;
  // python: P = (100000 - 20000 v^60) / a(59) at 0.5 % = 1670.568 -> 1670.57;
  // 59 rows with cents-rounded interest and the balloon: interest 18563.47.
  in.PV = 100000;
  // Rate is an annual percentage. The expected figures use 6 / 12 = 0.5 % a period.
  in.Rate = 6;
  // A zero payment marks the payment as the one unknown, so SolvedInput reports kSolvedPayment.
  in.Pmt = 0;
  in.FV = 20000;
  in.PeriodDue = 60;
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
  EXPECT_NEAR(in.Pmt, 1670.57, 1e-9);
  // Half a cent of tolerance, since the interest comes from a schedule whose rows are each rounded
  // to cents.
  EXPECT_NEAR(in.Interest, 18563.47, 0.005);

  // Payment 1000: the balance first stays at or below 20000 before payment
  // 119 (python: 139 payments repay the loan; walking back from 139).
  in.Pmt = 1000;
  // With the payment now given, the zero due period becomes the unknown.
  in.PeriodDue = 0;
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedBalloonPeriod);
  EXPECT_EQ(in.PeriodDue, 119);
  EXPECT_EQ(in.FV, 20000); // the entered balloon stays
  // When the due period is solved, the total interest comes back as 0 instead of a schedule total.
  EXPECT_EQ(in.Interest, 0);

  // Rate below 0.1 % is the unknown; 0.1 % is not.
  in.PeriodDue = 60;
  in.Pmt = 1670.57;
  // Any rate below 0.1 % counts as unknown. With the payment from the first case and period 60,
  // the solved rate returns to about 6, which checks the two directions against each other.
  in.Rate = 0.05f;
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedRate);
  EXPECT_NEAR(in.Rate, 6, 0.001);
  // 0.1 itself is a given rate, so the threshold is exclusive. With Pmt 0, the payment is solved
  // instead.
  in.Rate = 0.1f;
  in.Pmt = 0;
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
}

TEST_F(QuickBufferTest, BalloonRefusesNoBalloonAndNegativePeriodsAndKeepsItsValues) {
  TbufBalloonPmt b;
  b.Inputs.PV = 100000;
  b.Inputs.Rate = 6;
  b.Inputs.Pmt = 1000;
  // Neither a balloon period nor a final balloon: the loan has no end.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).first, 1045);
  b.Inputs.FV = 20000;
  b.Inputs.PeriodDue = -5;
  // A negative period fails the range check with both the code and the standard message.
  EXPECT_EQ(Failure([&] { b.Calculate(); }), std::make_pair(int(kCalcValueRange), kValueRange));
  // A refused calculation leaves the entered value as typed, and SolvedInput stays 0 because
  // nothing was solved.
  EXPECT_EQ(b.Inputs.PeriodDue, -5);
  EXPECT_EQ(b.SolvedInput(), 0);
}

TEST_F(QuickBufferTest, BalloonSummaryHasItsWidePeriodLineAndANewWindowNoInterest) {
  TbufBalloonPmt b;
  // The title appears in the summary's heading lines.
  b.SetTitle(QStringLiteral("Balloon Payment Calculator 1"));
  b.Inputs.PV = 100000;
  b.Inputs.Rate = 6;
  b.Inputs.FV = 20000;
  b.Inputs.PeriodDue = 60;
  // The choice texts must be filled before the summary lists the choices.
  Texts(b.Inputs);
  b.Calculate();
  // python: "%-28s %12d" % ("Balloon Due at Period? (#):", 60)
  const QStringList lines = b.ClipboardText().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 12);
  // The label is left-justified in 28 columns, followed by one space and the value right-justified
  // in 12: 41 columns in all.
  EXPECT_EQ(lines[4], QStringLiteral("Balloon Due at Period? (#):            60"));
  EXPECT_EQ(lines[5], QStringLiteral("Periodic Payment?:              $1,670.57"));
  EXPECT_EQ(lines[6], QStringLiteral("Final Balloon Payment?:        $20,000.00"));
  EXPECT_EQ(lines[10], QStringLiteral("Total Interest Paid:           $18,563.47"));

  TbufBalloonPmt second;
  // StartFrom carries the inputs and the solved payment over to a new buffer, but it sets Interest
  // back to 0.
  second.StartFrom(b);
  EXPECT_EQ(second.Inputs.Pmt, b.Inputs.Pmt);
  EXPECT_EQ(second.Inputs.PeriodDue, 60);
  EXPECT_EQ(second.Inputs.Interest, 0);
}

// --------------------------------------------------------- remaining balance

TEST_F(QuickBufferTest, RemainingBalanceGivesThePaymentAndTheBalance) {
  TbufRemainingBalance b;
  b.Inputs.PV = 10000;
  b.Inputs.NumPmts = 12;
  // 12 % a year is 1 % a period, which gives the 888.49 payment in the python note below.
  b.Inputs.Rate = 12;
  b.Inputs.BalAfter = 6;
  b.Calculate();
  // python: 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 -> 888.49; six rows
  // leave 5149.1976 -> 5149.20.
  EXPECT_NEAR(double(b.Inputs.Pmt), 888.49, 1e-9);
  EXPECT_NEAR(double(b.Inputs.Balance), 5149.20, 0.005);

  // Each refused BalAfter is paired with its code. 12 equals NumPmts (401), 0 is a missing value
  // (1045), and a negative value is out of range.
  const struct {
    qint16 after;
    int code;
  } refused[] = {{12, 401}, {0, 1045}, {-1, kCalcValueRange}};
  for (const auto &c : refused) {
    b.Inputs.BalAfter = c.after;
    EXPECT_EQ(Failure([&] { b.Calculate(); }).first, c.code) << c.after;
    // A failed Calculate leaves the results of the last successful one in place.
    EXPECT_NEAR(double(b.Inputs.Balance), 5149.20, 0.005); // the results stay
  }
  b.Inputs.BalAfter = 12;
  // This is the message for code 401: the balance period must stay below the total count.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second,
            QStringLiteral("Total periods must be greater than remaining balance period"));
}

// -------------------------------------------------------------- accelerated

TEST_F(QuickBufferTest, AcceleratedCountsThePeriodsAndTheInterestSaved) {
  TbufAcceleratedPmt b;
  b.Inputs.PV = 100000;
  b.Inputs.NumPmts = 360;
  b.Inputs.Rate = 6;
  // Extra payments start at period IncAfter. The window test shows that 0 is refused.
  b.Inputs.IncAfter = 1;
  // ExtraPd is added to every payment from then on: 599.55 + 100 = 699.55 a month.
  b.Inputs.ExtraPd = 100;
  b.Calculate();
  // python: payment 599.55; 360 rows with cents-rounded interest: 115838.45;
  // 699.55 a month: 251 full payments and a last one, interest 75937.xx;
  // saved 39900.41.
  EXPECT_EQ(b.Inputs.PeriodsToPayOff, 252);
  // The saving is the interest of the plain 360-row schedule less the interest of the accelerated
  // one.
  EXPECT_NEAR(double(b.Inputs.InterestSaved), 39900.41, 0.005);

  // The same buffer is reused. Half the extra stretches the payoff to 294 periods and cuts the
  // saving, and both results of the earlier call are overwritten.
  b.Inputs.ExtraPd = 50;
  b.Calculate();
  EXPECT_EQ(b.Inputs.PeriodsToPayOff, 294);
  EXPECT_NEAR(double(b.Inputs.InterestSaved), 24570.85, 0.005);
}

TEST_F(QuickBufferTest, AcceleratedForgetsTheZeroOfAnEarlierCalculation) {
  TbufAcceleratedPmt b;
  b.Inputs.PV = 10000;
  b.Inputs.NumPmts = 12;
  // A zero rate is accepted here as a real input rather than as the unknown.
  b.Inputs.Rate = 0; // a loan without interest, computed as entered
  b.Inputs.IncAfter = 7;
  b.Inputs.ExtraPd = 200;
  b.Calculate();
  // A rate now, and a method that cannot solve for one: nothing is missing.
  b.Inputs.Rate = 12;
  // Index 2 chooses Fixed Principal, a method that cannot solve for a rate. If the earlier zero
  // were still taken as the missing rate, this call would fail.
  b.Inputs.AmortMthd.Index = 2; // Fixed Principal
  // A code of 0 means Calculate returned normally.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).first, 0);
  EXPECT_GT(b.Inputs.PeriodsToPayOff, 0);

  // A negative start period is refused with the range message, not with the period-zero message
  // the window test shows.
  b.Inputs.IncAfter = -1;
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, kValueRange);
}

// ---------------------------------------------------------- affordable house

TEST_F(QuickBufferTest, AffordableHouseGivesTheLoanThePriceAndTheCashShare) {
  TbufAffHse b;
  TcalcAffHseTransferRec &in = b.Inputs;
  in.AnnualIncome = 60000;
  in.PercentIncome = 28;
  in.EstTaxIns = 2400;
  in.EstMaintenance = 1200;
  in.Rate = 6;
  in.NumPmts = 360;
  in.CashAvailable = 20000;
  b.Calculate();
  // python: P = 0.28 x 60000 / 12 - 3600 / 12 = 1100; loan = 1100 a(360) at
  // 0.5 % = 183470.7758; price 203470.78; cash share 9.8294 %.
  EXPECT_NEAR(in.PV, 183470.78, 0.005);
  // The price is the loan plus the cash: 183470.78 + 20000 = 203470.78.
  EXPECT_NEAR(in.AffordableAmount, 203470.78, 0.005);
  // 20000 / 203470.78 = 9.83 %, printed with one decimal and right-aligned in five characters,
  // hence the spaces before 9.8.
  EXPECT_EQ(in.ResultText, QStringLiteral("Available cash is   9.8% of house price."));

  // Costs that leave nothing, and no cash either: zeros, never 0 / 0.
  in.EstTaxIns = 20000;
  in.CashAvailable = 0;
  b.Calculate();
  EXPECT_EQ(in.PV, 0);
  EXPECT_EQ(in.AffordableAmount, 0);
  // With price and cash both 0, the share shows 0.0 instead of dividing by zero.
  EXPECT_EQ(in.ResultText, QStringLiteral("Available cash is   0.0% of house price."));

  // No periods: a message, and the results stay.
  in.NumPmts = 0;
  // Zero periods are refused with code 714, and the sentence from the previous calculation is
  // kept.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).first, 714);
  EXPECT_EQ(in.ResultText, QStringLiteral("Available cash is   0.0% of house price."));
}

TEST_F(QuickBufferTest, AffordableHouseSummaryAndItsOwnRateKey) {
  TbufAffHse b;
  b.SetTitle(QStringLiteral("Affordable House Calculator 1"));
  b.Inputs.AnnualIncome = 60000;
  b.Inputs.PercentIncome = 28;
  b.Inputs.EstTaxIns = 2400;
  b.Inputs.EstMaintenance = 1200;
  b.Inputs.Rate = 6;
  b.Inputs.NumPmts = 360;
  b.Inputs.CashAvailable = 20000;
  b.Calculate();
  const QStringList lines = b.ClipboardText().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 13);
  // python: "%-38s %16s" % ("Estimated Taxes & Insurance?:", "$2,400.00")
  EXPECT_EQ(lines[6], QStringLiteral("Estimated Taxes & Insurance?:                 $2,400.00"));
  EXPECT_EQ(lines[9], QStringLiteral("Amount Financed:                            $183,470.78"));
  EXPECT_EQ(lines[11], QString());
  EXPECT_EQ(lines[12], QStringLiteral("\tAvailable cash is   9.8% of house price."));

  // The default rate is a float option. SaveOptions writes it as text under the given section
  // name, and the next line reads it back as "5.5".
  b.Options.DefaultRate = 5.5f;
  b.SaveOptions(QStringLiteral("AffdHseCalc"));
  EXPECT_EQ(AppInfo->ReadString(QStringLiteral("AffdHseCalc"), QStringLiteral("Defaultl0DefaultRateText"), {}),
            QStringLiteral("5.5"));
  // A new window from the last calculation: the values, but no sentence.
  TbufAffHse second;
  // StartFrom copies the computed values but leaves ResultText empty. The sentence only appears
  // after a calculation in the new window.
  second.StartFrom(b);
  EXPECT_NEAR(second.Inputs.AffordableAmount, 203470.78, 0.005);
  EXPECT_TRUE(second.Inputs.ResultText.isEmpty());
}

// ---------------------------------------------------- automobile and mortgage

TEST_F(QuickBufferTest, AutomobileFinancesThePriceLessTheCashDown) {
  TbufAutomobileLoan b;
  TcalcAutomobileLoanTransferClass &in = b.Inputs;
  in.Price = 20000;
  in.DownPayment = 4000;
  in.NumPeriods = 48;
  in.Rate = 6;
  b.Calculate();
  // python: 16000 x 0.005 / (1 - 1.005^-48) = 375.7605 -> 375.76; 48 rows
  // with cents-rounded interest: 2036.48 (the last payment also 375.76).
  EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
  // The amount financed is the price less the cash down: 20000 − 4000.
  EXPECT_EQ(in.LoanAmount, 16000);
  EXPECT_NEAR(double(in.Pmt), 375.76, 1e-9);
  EXPECT_NEAR(double(in.Interest), 2036.48, 0.005);
  // The total is the loan plus the schedule's interest: 16000 + 2036.48.
  EXPECT_NEAR(double(in.TotalPrincipalInterest), 18036.48, 0.005);
  // The share is the down payment over the price: 4000 / 20000 = 20 %.
  EXPECT_NEAR(double(in.DownPaymentPercentage), 20.0, 1e-9);

  // Neither a price nor a down payment: a share of 0, not 0 / 0.
  in.Price = 0;
  in.DownPayment = 0;
  // With no price, the loan amount is entered directly and the zero payment is the unknown.
  in.LoanAmount = 16000;
  in.Pmt = 0;
  b.Calculate();
  // A zero price gives a share of 0 rather than a division by zero, and the payment stays a finite
  // number.
  EXPECT_EQ(in.DownPaymentPercentage, 0);
  EXPECT_TRUE(std::isfinite(double(in.Pmt)));
}

TEST_F(QuickBufferTest, AutomobileKeepsThirtyTwoBitCounts) {
  TbufAutomobileLoan b;
  // 40000 is above the 16-bit limit of 32767. The round trip through the saved settings shows the
  // count is kept whole.
  b.Inputs.NumPeriods = 40000;
  // SaveLastInputs and LoadLastInputs use the same section name, so the load reads back what was
  // just saved.
  b.SaveLastInputs(QStringLiteral("AutoMobile"));
  b.Inputs.NumPeriods = 0;
  b.LoadLastInputs(QStringLiteral("AutoMobile"));
  EXPECT_EQ(b.Inputs.NumPeriods, 40000);
  b.Inputs.NumPeriods = -2;
  // A negative count is refused with the range message.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, kValueRange);
}

TEST_F(QuickBufferTest, MortgageFinancesThePriceLessAPercentage) {
  TbufMortgageLoan b;
  TcalcMortgageLoanTransferClass &in = b.Inputs;
  in.Price = 200000;
  in.DownPaymentPercentage = 20;
  in.NumPeriods = 360;
  in.Rate = 6;
  b.Calculate();
  // python: 160000 x 0.005 / (1 - 1.005^-360) = 959.2808 -> 959.28.
  EXPECT_NEAR(double(in.Pmt), 959.28, 1e-9);
  // The loan is the price less the percentage down: 200000 × (1 − 0.20) = 160000, leaving 40000
  // down.
  EXPECT_EQ(in.LoanAmount, 160000);
  EXPECT_NEAR(double(in.DownPayment), 40000, 1e-6);

  // No price and 100 % down: nothing is left to finance.
  in.Price = 0;
  in.DownPaymentPercentage = 100;
  // A zero price with 100 % down leaves nothing to finance and is refused. The earlier down
  // payment is kept.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, kValueRange);
  EXPECT_NEAR(double(in.DownPayment), 40000, 1e-6);

  // Neither a price nor a percentage: the price is the loan, nothing down.
  in.DownPaymentPercentage = 0;
  in.Pmt = 0;
  // LoanAmount still holds 160000 from the first calculation. With neither price nor percentage,
  // the price is set to that loan and the down payment to 0.
  b.Calculate();
  EXPECT_EQ(in.Price, 160000);
  EXPECT_EQ(in.DownPayment, 0);
}

TEST_F(QuickBufferTest, MortgageListsThePercentageSecondAndTheDownPaymentLast) {
  TbufMortgageLoan b;
  b.SetTitle(QStringLiteral("Mortgage Loan Calculator - Percent Down 1"));
  b.Inputs.Price = 200000;
  b.Inputs.DownPaymentPercentage = 20;
  b.Inputs.NumPeriods = 360;
  b.Inputs.Rate = 6;
  Texts(b.Inputs);
  b.Calculate();
  const QStringList lines = b.ClipboardText().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[3], QStringLiteral("Down Payment Percent:            20.0000%"));
  EXPECT_EQ(lines[6], QStringLiteral("Annual Interest Rate?:            6.0000%"));
  EXPECT_EQ(lines[13], QStringLiteral("Total Principal & Interest:   $345,341.68"));
  EXPECT_EQ(lines[14], QStringLiteral("Down Payment Amount?:          $40,000.00"));
}

// ----------------------------------------------------------------- interest

TEST_F(QuickBufferTest, InterestUnderEachCompounding) {
  TbufInterest b;
  TcalcInterestTransferClass &in = b.Inputs;
  in.PV = 10000;
  in.Rate = 5;
  in.StartDate = Day(2025, 1, 1);
  // EndDate and NumDays agree on a 365-day span, so neither overrides the other.
  in.EndDate = in.StartDate + 365;
  in.NumDays = 365;
  in.DaysPerYear.Index = 2; // 365
  // The CmpPYR indexes map to the methods shown by the expected figures: 12 is simple interest, 0
  // continuous and 1 daily compounding at 365.
  const struct {
    int code;
    double interest;
  } cases[] = {
      {12, 500.00}, // 10000 x 0.05 / 365 x 365
      {0, 512.71},  // python: 10000 (e^0.05 - 1) = 512.7110
      {1, 512.67},  // python: 10000 ((1 + 0.05/365)^365 - 1) = 512.6750
  };
  for (const auto &c : cases) {
    in.CmpPYR.Index = c.code;
    b.Calculate();
    EXPECT_NEAR(double(in.Interest), c.interest, 1e-9) << c.code;
  }
  in.CmpPYR.Index = 12;
  b.Calculate();
  // Simple interest over exactly one year gives an APY equal to the nominal 5 %, and FV is 10000 +
  // 500.
  EXPECT_NEAR(in.APY, 5.0, 1e-5);
  EXPECT_NEAR(double(in.FV), 10500, 1e-9);

  // Monthly, 360-day year, 2024-01-15 to 2024-04-25: three months counted
  // back from the end and 10 odd days; python: 10000 (1.005^3 - 1) =
  // 150.75125, plus 10150.75125 x 0.06 / 360 x 10 = 16.918 -> 167.67.
  in.Rate = 6;
  in.CmpPYR.Index = 6;
  // DaysPerYear index 0 is the 360-day year and CmpPYR index 6 is monthly, as the comment above
  // states.
  in.DaysPerYear.Index = 0;
  in.StartDate = Day(2024, 1, 15);
  in.EndDate = Day(2024, 4, 25);
  // With NumDays at 0, the count is taken from the dates: 16 days left in January + 29 + 31 + 25 =
  // 101.
  in.NumDays = 0; // a stale count gives way to the dates
  b.Calculate();
  EXPECT_EQ(in.NumDays, 101);
  EXPECT_NEAR(double(in.Interest), 167.67, 1e-9);
}

TEST_F(QuickBufferTest, InterestRefusesAnEndBeforeTheStart) {
  TbufInterest b;
  b.Inputs.PV = 10000;
  b.Inputs.Rate = 5;
  b.Inputs.StartDate = Day(2024, 4, 25);
  b.Inputs.EndDate = Day(2024, 1, 15);
  // Both the dates and the negative day count describe an end before the start.
  b.Inputs.NumDays = -101;
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, QStringLiteral("Ending date is earlier than starting date."));
  // The buffer is fresh, so its Interest is still 0 after the refusal.
  EXPECT_EQ(b.Inputs.Interest, 0);
}

TEST_F(QuickBufferTest, InterestDefaultsAndDatesKeptInSettings) {
  TbufInterest b;
  // The program-wide 366-day year is not offered here: the 360 default.
  AppInfo->SetYearLength(3);
  AppInfo->SetCmpPYR(12);
  b.ApplyGlobalDefaults();
  EXPECT_EQ(b.Inputs.DaysPerYear.Index, 0);
  EXPECT_EQ(b.Inputs.CmpPYR.Index, 12);

  b.Inputs.StartDate = Day(2024, 1, 15);
  b.Inputs.EndDate = Day(2031, 4, 25);
  // Dates are saved as MM/dd/yyyy text, and the end weekday's name is saved beside them.
  b.SaveLastInputs(QStringLiteral("Interest_calc"));
  const QString start = AppInfo->ReadString(QStringLiteral("Interest_calc"), QStringLiteral("lStartDateText"), {});
  EXPECT_EQ(start, QStringLiteral("01/15/2024"));
  EXPECT_EQ(AppInfo->ReadString(QStringLiteral("Interest_calc"), QStringLiteral("EndDayValue"), {}),
            QStringLiteral("Friday"));
  TbufInterest back;
  // Loading the text dates into a new buffer gives back the same day numbers.
  back.LoadLastInputs(QStringLiteral("Interest_calc"));
  EXPECT_EQ(back.Inputs.StartDate, Day(2024, 1, 15));
  EXPECT_EQ(back.Inputs.EndDate, Day(2031, 4, 25));

  // The title is set just before the text is built, inside the lambda, so the lines can be const.
  const QStringList lines = [&] {
    b.SetTitle(QStringLiteral("I"));
    return b.ClipboardText().split(QStringLiteral("\r\n"));
  }();
  // python: "%-24s %15s %10s" % ("Start Date?:", "Monday", "01/15/2024")
  EXPECT_EQ(lines[5], QStringLiteral("Start Date?:                      Monday 01/15/2024"));
}

// ------------------------------------------------------- return on investment

TEST_F(QuickBufferTest, ReturnOnInvestmentOverTwoYears) {
  TbufROI b;
  b.SetTitle(QStringLiteral("Return On Investment (ROI) Calculator 1"));
  b.Inputs.AmtInv = 1000;
  b.Inputs.AmtRet = 1100;
  b.Inputs.StartDate = Day(2024, 1, 1);
  // 730 days is two 365-day years, so NumYears comes out 2.
  b.Inputs.EndDate = b.Inputs.StartDate + 730;
  b.Calculate();
  // python: sqrt(1.1) - 1 = 4.8809 %; 730 / 365 = 2 years.
  EXPECT_NEAR(b.Inputs.GainLoss, 100, 1e-9);
  EXPECT_NEAR(b.Inputs.PctGainLoss, 10, 1e-9);
  // The annualized figure is the per-year growth that compounds to 1.1 over two years: √1.1 − 1 =
  // 4.8809 %.
  EXPECT_NEAR(b.Inputs.AnnualizedROI, 4.8809, 1e-4);
  EXPECT_NEAR(b.Inputs.NumYears, 2, 1e-6);
  const QStringList lines = b.ClipboardText().split(QStringLiteral("\r\n"));
  // The ROI summary has 11 lines. Percentages have one decimal and the years two.
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[3], QStringLiteral("Start Date?:                                 01/01/2024"));
  EXPECT_EQ(lines[7], QStringLiteral("Percentage Gain or Loss:                          10.0%"));
  EXPECT_EQ(lines[8], QStringLiteral("Annualized Return on Investment:                   4.9%"));
  EXPECT_EQ(lines[9], QStringLiteral("Total Years:                                       2.00"));
}

TEST_F(QuickBufferTest, ReturnOnInvestmentRefusesWhatHasNoReturn) {
  TbufROI b;
  b.Inputs.StartDate = Day(2024, 1, 1);
  b.Inputs.EndDate = Day(2025, 1, 1);
  b.Inputs.AmtInv = 1000;
  // An amount invested and an amount returned of opposite sign are refused, and AnnualizedROI
  // stays 0.
  b.Inputs.AmtRet = -200;
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second,
            QStringLiteral("The amount invested and the amount returned must have the same sign."));
  EXPECT_EQ(b.Inputs.AnnualizedROI, 0);
  b.Inputs.AmtRet = 1100;
  // Equal dates are refused with the same message as an end before the start, so the span must be
  // at least one day.
  b.Inputs.EndDate = b.Inputs.StartDate;
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, QStringLiteral("Ending date is earlier than starting date."));
  b.Inputs.EndDate = Day(2025, 1, 1);
  b.Inputs.AmtInv = 0;
  // A zero amount invested is refused with its own message.
  EXPECT_EQ(Failure([&] { b.Calculate(); }).second, QStringLiteral("PV or Amount can't be zero."));
}

// Writes each calculator's printed page as a PDF into BROLVEX_PDF_DIR, to be
// looked at (pdftoppm); skipped without it.
TEST(QuickCalcPages, PrintedPagesAsPdf) {
  const QString dir = qEnvironmentVariable("BROLVEX_PDF_DIR");
  // An unset or empty variable skips the test, so ordinary runs write no files.
  if (dir.isEmpty())
    GTEST_SKIP() << "BROLVEX_PDF_DIR not set";
  // The test has no fixture, so it builds its own settings in a temporary directory.
  QTemporaryDir settings;
  platform::TScopedSystemFacts facts;
  // AppInfo points at an XML settings file inside the temporary directory for the length of this
  // test.
  AppInfo = std::make_unique<TAppInfoXML>(settings.filePath(QStringLiteral("Brolvex.xml")));
  // Each page gets its title, then a PDF path in the chosen directory, and is printed.
  auto print = [&dir](TQuickCalcBuffer &b, const char *title, const char *file) {
    b.SetTitle(QLatin1String(title));
    b.ReportPrinter().SetPdfFile(dir + QLatin1Char('/') + QLatin1String(file));
    b.Print();
  };
  TbufBalloonPmt balloon;
  balloon.Inputs.PV = 100000;
  balloon.Inputs.Rate = 6;
  balloon.Inputs.FV = 20000;
  balloon.Inputs.PeriodDue = 60;
  Texts(balloon.Inputs);
  balloon.Calculate();
  print(balloon, "Balloon Payment Calculator 1", "balloon.pdf");

  TbufAffHse house;
  house.Inputs.AnnualIncome = 60000;
  house.Inputs.PercentIncome = 28;
  house.Inputs.EstTaxIns = 2400;
  house.Inputs.EstMaintenance = 1200;
  house.Inputs.Rate = 6;
  house.Inputs.NumPmts = 360;
  house.Inputs.CashAvailable = 20000;
  house.Calculate();
  print(house, "Affordable House Calculator 1", "affordable.pdf");

  TbufMortgageLoan mortgage;
  mortgage.Inputs.Price = 200000;
  mortgage.Inputs.DownPaymentPercentage = 20;
  mortgage.Inputs.NumPeriods = 360;
  mortgage.Inputs.Rate = 6;
  Texts(mortgage.Inputs);
  // Texts does not fill AmortMthd, so its text is set separately for the printed page.
  mortgage.Inputs.AmortMthd.Text = QStringLiteral("Normal");
  mortgage.Calculate();
  print(mortgage, "Mortgage Loan Calculator - Percent Down 1", "mortgage.pdf");

  TbufInterest interest;
  interest.Inputs.PV = 10000;
  interest.Inputs.Rate = 6;
  interest.Inputs.StartDate = Day(2024, 1, 15);
  interest.Inputs.EndDate = Day(2024, 4, 25);
  // Only the choice texts are set here, not the indexes.
  interest.Inputs.CmpPYR.Text = QStringLiteral("Monthly");
  interest.Inputs.DaysPerYear.Text = QStringLiteral("360");
  interest.Calculate();
  print(interest, "Compound & Simple Interest Calculator 1", "interest.pdf");

  TbufROI roi;
  roi.Inputs.AmtInv = 1000;
  roi.Inputs.AmtRet = 1100;
  roi.Inputs.StartDate = Day(2024, 1, 1);
  roi.Inputs.EndDate = Day(2024, 1, 1) + 730;
  roi.Calculate();
  print(roi, "Return On Investment (ROI) Calculator 1", "roi.pdf");

  TbufRemainingBalance remaining;
  remaining.Inputs.PV = 10000;
  remaining.Inputs.NumPmts = 12;
  remaining.Inputs.Rate = 12;
  remaining.Inputs.BalAfter = 6;
  remaining.Calculate();
  print(remaining, "Remaining Balance Calculator 1", "remaining.pdf");

  TbufAcceleratedPmt accelerated;
  accelerated.Inputs.PV = 100000;
  accelerated.Inputs.NumPmts = 360;
  accelerated.Inputs.Rate = 6;
  accelerated.Inputs.IncAfter = 1;
  accelerated.Inputs.ExtraPd = 100;
  accelerated.Calculate();
  print(accelerated, "Accelerated Payment  Calculator 1", "accelerated.pdf");

  TbufAutomobileLoan car;
  car.Inputs.Price = 20000;
  car.Inputs.DownPayment = 4000;
  car.Inputs.NumPeriods = 48;
  car.Inputs.Rate = 6;
  car.Calculate();
  print(car, "Automobile Loan Calculator - Cash Down 1", "automobile.pdf");
  // AppInfo is released before the temporary directory is removed at the end of the scope.
  AppInfo.reset();
}

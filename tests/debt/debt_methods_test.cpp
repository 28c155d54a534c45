// The payoff methods on the worked example: Visa 1,000 at 18 %, current
// 100, minimum 20, 2 %; Car 5,000 at 9 %, current 200, minimum 100, 2 %;
// a plan made in January 2025 (first payments 15 February 2025). The
// figures were worked out with python3's decimal module, interest rounded
// to the cent each month.
#include "debt/debt_buffer.h"

#include "engine/app_exception.h"
#include "engine/cash_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

void EnterDebt(TbufDebtReduction &b, const QString &name, double balance, float rate, double pmt, double minPmt,
               double minPrcnt) {
  TcalcDebtAdviserTransferClass r = b.Inputs;
  r.Description = name;
  r.Balance = balance;
  r.InterestRate = rate;
  r.CurrentPmt = pmt;
  r.MinimumPmt = minPmt;
  r.MinimumPmtPrcnt = minPrcnt;
  r.PmtDueDay = 15;
  b.SetInputs(r);
  b.AddDebt();
}

void EnterExample(TbufDebtReduction &b) {
  EnterDebt(b, "Visa", 1000, 18, 100, 20, 2);
  EnterDebt(b, "Car", 5000, 9, 200, 100, 2);
}

double Money(long double v) { return std::round(static_cast<double>(v) * 100) / 100; }

const TLoanClass *Named(const TLoansList &list, const QString &name) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Description == name)
      return list[i];
  return nullptr;
}

int ErrorCodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST(DebtMethods, CurrentPaybackOfTheExample) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  b.CurrentPayback = true;
  b.Calculate();
  const TLoanClass *visa = b.Debts[0];
  EXPECT_EQ(visa->Periods, 11);
  EXPECT_DOUBLE_EQ(Money(visa->Lines.Last()->fltPmt), 91.62);
  EXPECT_DOUBLE_EQ(Money(visa->TotalInterest), 91.62);
  const TLoanClass *car = b.Debts[1];
  EXPECT_EQ(car->Periods, 28);
  EXPECT_DOUBLE_EQ(Money(car->TotalInterest), 557.91);
  EXPECT_DOUBLE_EQ(Money(car->Lines.Last()->fltPmt), 157.91);
  EXPECT_EQ(b.PaybackMonths, 28);
  EXPECT_DOUBLE_EQ(Money(b.PaybackInterest), 649.53);
  EXPECT_DOUBLE_EQ(Money(b.PaybackPayments), 6649.53);
}

// Level payment: the Car falls to its minimum (100) and the Visa takes the
// 100 so freed (200 a month). The Visa's last month needs 47.54 of its 200,
// so the Car gets 252.46 once, then 300 a month.
TEST(DebtMethods, LevelPaymentRollsTheFreedPaymentOn) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  b.CurrentPayback = false;
  b.ReductionMethod = 0;
  b.Calculate();
  ASSERT_EQ(b.PlanDebts, &b.LevelDebts);
  const TLoanClass *visa = Named(b.LevelDebts, "Visa");
  const TLoanClass *car = Named(b.LevelDebts, "Car");
  ASSERT_TRUE(visa && car);
  EXPECT_EQ(visa->Periods, 6);
  EXPECT_DOUBLE_EQ(visa->Payment(), 200);
  EXPECT_DOUBLE_EQ(Money(visa->Lines.Last()->fltPmt), 47.54);
  EXPECT_EQ(car->Periods, 22);
  EXPECT_DOUBLE_EQ(Money(car->Lines[6]->fltPmt), 252.46); // 100 + (200 - 47.54)
  EXPECT_DOUBLE_EQ(Money(car->Lines[7]->fltPmt), 300);
  EXPECT_DOUBLE_EQ(Money(b.PlanInterest), 552.81);
  EXPECT_EQ(b.PlanMonths, 22);
  // The entered debts keep their own payments.
  EXPECT_DOUBLE_EQ(b.Debts[1]->Payment(), 200);
}

TEST(DebtMethods, ConsolidationOfEveryDebt) {
  for (double amount : {0.0, 6000.0}) { // option A, and option C for the whole balance
    SCOPED_TRACE(amount);
    TbufDebtReduction b(QDate(2025, 1, 10));
    EnterExample(b);
    b.CurrentPayback = false;
    b.ReductionMethod = 2;
    b.ConsolidationOption = amount > 0 ? 2 : 0;
    b.Inputs.ConsolidationAmt = amount;
    b.Inputs.edConsolidationRateValue = 6;
    b.Calculate();
    EXPECT_EQ(b.ConsolidationOption, 0);
    ASSERT_EQ(b.ConsolidatedDebts.Count(), 1);
    const TLoanClass *loan = b.ConsolidatedDebts[0];
    EXPECT_DOUBLE_EQ(loan->Balance, 6000);
    EXPECT_EQ(loan->Periods, 28); // the longest current term
    EXPECT_DOUBLE_EQ(Money(loan->Payment()), 230.17);
    EXPECT_DOUBLE_EQ(Money(b.PlanInterest), 444.76);
  }
}

TEST(DebtMethods, GoalMonthPaysEveryDebtOffTogether) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  ASSERT_EQ(b.Inputs.edGoalDateValue, "02/2026");
  b.CurrentPayback = false;
  b.ReductionMethod = 1;
  b.Calculate();
  const TLoanClass *visa = Named(b.GoalDebts, "Visa");
  const TLoanClass *car = Named(b.GoalDebts, "Car");
  ASSERT_TRUE(visa && car);
  EXPECT_EQ(visa->Periods, 12);
  EXPECT_EQ(car->Periods, 12);
  EXPECT_DOUBLE_EQ(Money(visa->Lines[1]->fltPmt), 91.68);
  EXPECT_DOUBLE_EQ(Money(car->Lines[1]->fltPmt), 437.26);
  EXPECT_DOUBLE_EQ(visa->Payment(), 0);
  EXPECT_DOUBLE_EQ(Money(b.PlanInterest), 347.22);
}

TEST(DebtMethods, MinimumPaymentSeriesEndsOrIsRefused) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterDebt(b, "Card", 1000, 18, 15, 15, 3);
  b.UseMinimumPayments = true;
  b.CalculateCurrentPayback();
  EXPECT_EQ(b.Debts[0]->Periods, 92);

  // 1 % of the balance and a minimum of 10 never cover 1.5 % interest on
  // 1,000: refused with a message, never a hang.
  TbufDebtReduction never(QDate(2025, 1, 10));
  EnterDebt(never, "Card", 1000, 18, 10, 10, 1);
  never.UseMinimumPayments = true;
  EXPECT_EQ(ErrorCodeOf([&] { never.CalculateCurrentPayback(); }), 1063);
}

TEST(DebtMethods, APaymentEqualToTheInterestIsRefused) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterDebt(b, "Visa", 1000, 18, 15, 0, 0); // 15 = 1.5 % of 1,000
  EXPECT_EQ(ErrorCodeOf([&] { b.CalculateCurrentPayback(); }), 1062);
}

// A debt paid off in one month leaves a plan of its single payment; the
// next debt still rolls on.
TEST(DebtMethods, RollOverAfterADebtPaidInOneMonth) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterDebt(b, "Small", 50, 12, 60, 10, 2);
  EnterDebt(b, "Car", 5000, 9, 200, 100, 2);
  b.CurrentPayback = false;
  b.ReductionMethod = 0;
  ASSERT_NO_THROW(b.Calculate());
  const TLoanClass *small = Named(b.LevelDebts, "Small");
  const TLoanClass *car = Named(b.LevelDebts, "Car");
  ASSERT_TRUE(small && car);
  EXPECT_EQ(small->Periods, 1);
  EXPECT_GT(car->Periods, 1);
  EXPECT_NEAR(car->TotalPrincipal, 5000, 0.005);
}

TEST(DebtMethods, RollOverOfAnEmptyListIsAnError) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  TLoansList empty;
  EXPECT_EQ(ErrorCodeOf([&] { b.RollOverPayments(empty); }), 1003);
}

// The Visa's current payback as a table and as clipboard text: every
// figure from python3's decimal module; the December totals come once,
// right after the last payment (which falls in December).
TEST(DebtSchedules, VisaTableAndClipboardText) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  b.Title = "Debt Plan";
  b.CurrentPayback = true;
  b.Calculate();
  QStringList names;
  ASSERT_TRUE(b.GetDebtNames(names));
  TScheduleList target;
  b.BuildDebtSchedule(0, 1, &target, names);
  ASSERT_EQ(target.Count(), 14);
  EXPECT_EQ(target[12]->Letter, "Y-T-D");
  EXPECT_EQ(target[13]->Letter, "Running");
  EXPECT_EQ(target[11]->Rate, "18.00");
  const QString expected = QStringLiteral(
      "Debt Plan\r\n"
      "\r\n"
      "Current Payback Schedule\r\n"
      "\r\n"
      "Debts\t    #\tMM/YYYY\t   Payment\t      Principal\t       Interest\t        Balance\r\n"
      "B    \t    0\t01/2025\t           0.00\t           0.00\t           0.00\t       1,000.00\r\n"
      "B    \t    1\t02/2025\t         100.00\t          85.00\t          15.00\t         915.00\r\n"
      "B    \t    2\t03/2025\t         100.00\t          86.27\t          13.73\t         828.73\r\n"
      "B    \t    3\t04/2025\t         100.00\t          87.57\t          12.43\t         741.16\r\n"
      "B    \t    4\t05/2025\t         100.00\t          88.88\t          11.12\t         652.28\r\n"
      "B    \t    5\t06/2025\t         100.00\t          90.22\t           9.78\t         562.06\r\n"
      "B    \t    6\t07/2025\t         100.00\t          91.57\t           8.43\t         470.49\r\n"
      "B    \t    7\t08/2025\t         100.00\t          92.94\t           7.06\t         377.55\r\n"
      "B    \t    8\t09/2025\t         100.00\t          94.34\t           5.66\t         283.21\r\n"
      "B    \t    9\t10/2025\t         100.00\t          95.75\t           4.25\t         187.46\r\n"
      "B    \t   10\t11/2025\t         100.00\t          97.19\t           2.81\t          90.27\r\n"
      "B    \t   11\t12/2025\t          91.62\t          90.27\t           1.35\t           0.00\r\n"
      "Y-T-D\tTotals:\t   2025\t       1,091.62\t       1,000.00\t          91.62\t               \r\n"
      "Running\tTotals:\t   2025\t       1,091.62\t       1,000.00\t          91.62\t               \r\n");
  EXPECT_EQ(b.ClipboardText().toStdString(), expected.toStdString());
  EXPECT_EQ(b.Inputs.PaybackTexts[1], "Number of periods to payoff debt is:11");

  // Without a target the rows stay built and the error is raised.
  EXPECT_EQ(ErrorCodeOf([&] { b.BuildDebtSchedule(1, 1, nullptr, names); }), 1003);
  EXPECT_EQ(b.TableRows[0]->Letter, "C");
  // A debt outside the list leaves the table as it was.
  b.BuildDebtSchedule(7, 1, &target, names);
  EXPECT_EQ(target.Count(), 14);
}

// Option C with 3,000 at 6 %: the Visa (highest rate) goes whole, the Car
// keeps 3,000 at its own 9 % over its own 28 months; the new loan takes
// 3,000 over the longest term left. Option B at 10 % takes the Visa only.
TEST(DebtMethods, ConsolidationOfPartOfTheDebts) {
  struct Case {
    quint8 option;
    double amount, rate;
    double carBalance, carPmt, loanBalance, loanPmt, interest;
  };
  for (const Case &c : {Case{2, 3000, 6, 3000, 119.19, 3000, 115.08, 559.59},
                        Case{1, 0, 10, 5000, 198.64, 1000, 40.19, 687.37}}) {
    SCOPED_TRACE(c.option);
    TbufDebtReduction b(QDate(2025, 1, 10));
    EnterExample(b);
    b.CurrentPayback = false;
    b.ReductionMethod = 2;
    b.ConsolidationOption = c.option;
    b.Inputs.ConsolidationAmt = c.amount;
    b.Inputs.edConsolidationRateValue = c.rate;
    b.Calculate();
    ASSERT_EQ(b.ConsolidatedDebts.Count(), 2);
    const TLoanClass *car = Named(b.ConsolidatedDebts, "Car");
    const TLoanClass *loan = b.ConsolidatedDebts.Last();
    ASSERT_TRUE(car);
    EXPECT_DOUBLE_EQ(car->Balance, c.carBalance);
    EXPECT_EQ(car->Periods, 28);
    EXPECT_DOUBLE_EQ(Money(car->Payment()), c.carPmt);
    EXPECT_DOUBLE_EQ(loan->Balance, c.loanBalance);
    EXPECT_EQ(loan->Periods, 28);
    EXPECT_DOUBLE_EQ(Money(loan->Payment()), c.loanPmt);
    EXPECT_DOUBLE_EQ(Money(b.PlanInterest), c.interest);
  }
}

// Level payment with extras: the extras ride on top of the rolled-over
// payments (200 + 100 for the Visa; the Car's own stream plus 100 once the
// Visa is gone) and the last payments are what is owed, never a lump sum.
// With no extras the plan is the level plan itself.
TEST(DebtMethods, LevelPaymentWithExtraPayments) {
  struct Case {
    double extra;
    int visaTerm, carTerm;
    double visaLast, carLast, interest;
  };
  for (const Case &c : {Case{0, 6, 22, 47.54, 252.81, 552.81}, Case{100, 4, 18, 134.10, 61.71, 448.27}}) {
    SCOPED_TRACE(c.extra);
    TbufDebtReduction b(QDate(2025, 1, 10));
    EnterExample(b);
    for (auto field : TcalcDebtAdviserTransferClass::MonthFields)
      b.Inputs.*field = c.extra;
    b.CurrentPayback = false;
    b.ReductionMethod = 0;
    b.ExtraPayments = true;
    b.Calculate();
    ASSERT_EQ(b.PlanDebts, &b.ExtraDebts);
    const TLoanClass *visa = Named(b.ExtraDebts, "Visa");
    const TLoanClass *car = Named(b.ExtraDebts, "Car");
    ASSERT_TRUE(visa && car);
    EXPECT_EQ(visa->Periods, c.visaTerm);
    EXPECT_EQ(car->Periods, c.carTerm);
    EXPECT_DOUBLE_EQ(Money(visa->Lines.Last()->fltPmt), c.visaLast);
    EXPECT_DOUBLE_EQ(Money(car->Lines.Last()->fltPmt), c.carLast);
    EXPECT_NEAR(static_cast<double>(car->Lines.Last()->fltBalance), 0, 0.005);
    EXPECT_DOUBLE_EQ(Money(b.PlanInterest), c.interest);
  }
}

// Reinvestment counts what the plan really pays each month (the Visa's
// short last month, the Car's 252.46 and 300 roll-over months). At 0 % the
// value is the interest saved (649.53 - 552.81); at 6 % it is 50.32 (the
// months where the plan pays more cost interest too). A plan that pays more
// in all shows a loss, never a gain.
TEST(DebtMethods, ReinvestmentOfTheFreedPayments) {
  for (auto [rate, gain] : {std::pair{0.0, 96.72}, std::pair{6.0, 50.32}}) {
    TbufDebtReduction b(QDate(2025, 1, 10));
    EnterExample(b);
    b.CurrentPayback = false;
    b.ReductionMethod = 0;
    b.ReinvestSavings = true;
    b.ReinvestRate = rate;
    b.Calculate();
    EXPECT_DOUBLE_EQ(Money(b.ReinvestmentGain), gain) << rate;
    EXPECT_EQ(b.FreedPayments.size(), 28u);
    EXPECT_DOUBLE_EQ(b.FreedPayments[10], -8.38); // 91.62 + 200 - 300
  }
  TbufDebtReduction dear(QDate(2025, 1, 10));
  EnterExample(dear);
  dear.CurrentPayback = false;
  dear.ReductionMethod = 2;
  dear.Inputs.edConsolidationRateValue = 25;
  dear.ReinvestSavings = true;
  dear.Calculate();
  ASSERT_GT(dear.PlanInterest, dear.PaybackInterest);
  EXPECT_DOUBLE_EQ(Money(dear.ReinvestmentGain), Money(dear.PaybackPayments - dear.PlanPayments));
  EXPECT_LT(dear.ReinvestmentGain, 0);
}

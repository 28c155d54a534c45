#include "engine/affordable_house_equations.h"

#include "engine/loan_equations.h"

#include <gtest/gtest.h>

namespace {

TAffordableHouseInputs House(long double income, double rate, int term, long double cash,
                             long double debts = 0) {
  TAffordableHouseInputs in;
  in.Income = income;
  in.IncomeRatio = 28;
  in.Rate = rate;
  in.Term = term;
  in.Cash = cash;
  in.Debts = debts;
  return in;
}

} // namespace

TEST(TequAffordableHouse, DerivesLoanPriceAndCashShare) {
  TequAffordableHouse equ;
  equ.SetInputs(House(60000, 6, 360, 20000));
  equ.Calculate();
  // by hand: payment 0.28 x 60000 / 12 = 1400; loan 1400 x (1 - 1.005^-360)
  // / 0.005 = 233508.260; price 253508.260; cash 20000 / 253508.26 = 7.889 %.
  EXPECT_NEAR(static_cast<double>(equ.LoanAmount), 233508.260, 0.001);
  EXPECT_NEAR(static_cast<double>(equ.HousePrice), 253508.260, 0.001);
  EXPECT_NEAR(equ.CashPct, 7.8893, 0.0001);
  EXPECT_EQ(equ.CashText, "Available cash is   7.9% of house price.");

  // Debts that take the whole allowance leave nothing to borrow.
  equ.SetInputs(House(60000, 6, 360, 20000, 16800));
  equ.Calculate();
  EXPECT_EQ(equ.LoanAmount, 0);
  EXPECT_EQ(equ.HousePrice, 0);
  EXPECT_EQ(equ.CashText, "Available cash is   0.0% of house price.");

  // A loan and no cash: the price is the loan, none of it cash.
  equ.SetInputs(House(60000, 6, 360, 0));
  equ.Calculate();
  EXPECT_EQ(equ.CashText, "Available cash is   0.0% of house price.");
}

TEST(TequAffordableHouse, RefusesInputsWithoutAnAnswer) {
  struct Case {
    const char *name;
    TAffordableHouseInputs in;
    int code;
    const char *text;
  };
  const Case cases[] = {
      {"no income", House(0, 6, 360, 20000), 713, "Annual income can't be zero."},
      {"rate 0.0005 %", House(60000, 0.0005, 360, 20000), 716, "Rate can't be zero."},
      {"no months", House(60000, 6, 0, 0), 714, "No zero values allowed for input."},
      {"negative months", House(60000, 6, -12, 0), 708, "Term less than zero."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequAffordableHouse equ;
    equ.SetInputs(House(50000, 5, 12, 1));
    try {
      equ.SetInputs(c.in);
      FAIL() << "no error";
    } catch (const ELoanException &e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(equ.Inputs().Income, 50000); // nothing stored
  }
}

#pragma once
// How expensive a house a borrower can afford: the monthly payment that the
// lender's share of the income leaves after other debts and housing costs,
// the loan that payment carries at the given rate and term, the price that
// loan and the cash on hand buy, and the cash as a share of that price.

#include <QString>
#include <QtGlobal>

struct TAffordableHouseInputs {
  long double Income = 0;     // annual income
  long double Cash = 0;       // cash available for the purchase
  double Rate = 0;            // annual loan rate in percent
  qint32 Term = 0;            // loan term in months
  long double Debts = 0;      // yearly payments on other debts
  long double OtherCosts = 0; // other yearly housing costs (taxes, insurance, upkeep)
  double IncomeRatio = 0;     // percent of income allowed for housing and debts
};

class TequAffordableHouse {
public:
  // Income 0 raises 713, a rate below 0.001 % raises 716, a term of 0
  // raises 714 and a negative one 708; nothing is stored then.
  void SetInputs(const TAffordableHouseInputs &in);
  // Never fails for stored inputs.
  void Calculate();

  const TAffordableHouseInputs &Inputs() const { return in_; }

  // Results.
  long double LoanAmount = 0;
  long double HousePrice = 0;
  double CashPct = 0;
  QString CashText;

private:
  TAffordableHouseInputs in_;
};

#pragma once
// The refinance analysis: keeping the current loan against taking a new one
// until the property is sold. Interest of both loans (after income tax when
// deductible, discounted to today's dollars when a discount rate is given),
// points, closing costs and a prepayment penalty, the investment value of
// the difference in payments and of the difference in amounts borrowed, and
// a three-paragraph narrative of the result.
//
// Rates and the tax bracket are in percent; frequency codes 1..11; money
// results are positive costs or gains.

#include "engine/cash_events.h"
#include "engine/finance_equations.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

struct TRefinanceInputs {
  QString AssetName;            // stored only (at most 30 characters)
  quint8 Deduct = 0;            // 0 interest and points deductible, 1 not
  quint8 PointsAre = 2;         // 2 paid with the first payment, 3 amortized
  qint16 SoldAfter = 0;         // years until the sale
  float TaxBracket = 0;         // percent
  float DiscountRate = 0;       // percent; 0: no discounting
  QString PossibleLender;       // stored only
  long double NewLoanAmount = 0;
  qint16 NewNumPmts = 0;
  float NewRate = 0;            // percent
  quint8 NewPYR = 6;
  float Points = 0;             // percent of the new loan amount
  long double MiscCosts = 0;    // closing costs
  long double Penalty = 0;      // prepayment penalty
  QString CurrentLender;        // stored only
  long double CurrentBalance = 0;
  qint16 PmtsRemaining = 0;
  float CurrentRate = 0;        // percent
  quint8 CurrentPYR = 6;
  quint8 InvestDifference = 0;  // 1: invest the extra amount borrowed
};

namespace advisor_equations {

class TadvRefinance {
public:
  static constexpr int kMaxYears = 40;
  static constexpr int kNameWidth = 30;

  TadvRefinance();

  // Keeps the inputs, checks them (114..121), analyses and writes the
  // narrative (five lines: P1, empty, P2, empty, P3). Errors leave the
  // narrative of the previous call.
  void SetInputs(const TRefinanceInputs &inputs);

  TRefinanceInputs In;
  long double FinancedAmount = 0; // the new loan plus amortized points
  long double PointsAmount = 0;   // after tax when deductible

  qint16 Horizon = 0;
  long double CurrentPayment = 0;
  long double NewPayment = 0;
  long double CurrentCost = 0;
  long double NewCost = 0;
  long double SameBalanceCost = 0;
  long double InterestDifference = 0;
  long double PaymentGain = 0;
  long double InvestGain = 0;
  long double TaxIncrease = 0;
  long double CurrentPaidDown = 0;
  long double NewPaidDown = 0;
  long double BottomLine = 0;

  const double LoanDate;         // 1 December 2006
  const double FirstPaymentDate; // 1 December 2007

  std::array<QString, 3> Paragraphs;
  QStringList Narrative;

private:
  void Check() const;
  void Analyze();
  // Runs a loan's schedule into lines_ and returns its payment.
  long double LoanRun(long double amount, int count, quint8 freq, float ratePercent);
  // The interest up to line n of lines_: the running total, or with a
  // discount rate the present value of each line's interest.
  long double InterestTo(int n, quint8 freq);
  // The balance of line n of lines_, 0 when negative.
  long double BalanceAt(int n) const;
  void PaymentGainStep(int nc, int nn);
  void InvestGainStep();
  void BuildNarrative();

  TequFinancial financial_;
  TCashInputsList events_;
  TTransactionsList lines_;
  long double periodic_ = 0; // the discount rate per period of the new loan
};

} // namespace advisor_equations

#pragma once
// The loan comparison: two loans with points, compared by what each costs
// up to the sale of the property (interest paid by then, plus the points
// paid with the first payment), with a four-paragraph conclusion.
//
// Rates and points are in percent; frequency codes as the code tables have
// them (payment 1..11, compounding 0..12); money in the window's currency.

#include "engine/cash_events.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

struct TLoanCompareLoan {
  long double Amount = 0;
  qint16 NumPmts = 0;
  float Rate = 0;           // annual, percent
  float Points = 0;         // percent of the amount
  bool PointsAmortized = false; // added to the loan ("Amortized"), else paid with the first payment
  quint8 PmtFreq = 6;
  quint8 CmpFreq = 6;
};

struct TLoanCompareInputs {
  std::array<TLoanCompareLoan, 2> Loans;
  qint16 SoldAfter = 0; // years
  double LoanDate = 0;  // the date both loans start (day number)
};

// What one loan comes to.
struct TLoanCompareResult {
  long double LoanAmount = 0;   // with amortized points
  long double PointsAmount = 0;
  long double Payment = 0;
  long double InterestPaid = 0; // interest accrued up to the sale
  long double Interest = 0;     // interest counted in the cost
  long double Cost = 0;
  qint32 PeriodsToSale = 0;     // payments made before the sale (N of the loan)
};

namespace advisor_equations {

class TadvLoanCompare {
public:
  // Checks (110..113), runs both loans and writes the conclusion (eight
  // lines: four paragraphs, each followed by an empty line). A refusal or
  // an engine error leaves the previous results and conclusion.
  void Calculate(const TLoanCompareInputs &inputs);

  std::array<TLoanCompareResult, 2> Results;
  QStringList Conclusion;

  // The first payment date of a loan: one payment period after date
  // (days for the day-counted frequencies, calendar months for the others).
  static double FirstPaymentDate(quint8 pmtFreq, double date);

private:
  TLoanCompareResult RunLoan(const TLoanCompareLoan &loan, qint16 soldAfter, double loanDate);
  QStringList BuildConclusion(const TLoanCompareInputs &in,
                              const std::array<TLoanCompareResult, 2> &r) const;

  TCashInputsList events_;
  TTransactionsList lines_;
};

} // namespace advisor_equations

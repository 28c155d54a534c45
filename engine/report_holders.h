#pragma once
// Report data holders: before a report starts, the buffer that owns it
// copies everything the report shows into its holder, and the template's
// value requests read the holder. One holder per report family; each owns
// the lists it creates.

#include <QHash>
#include <QString>

#include "engine/cash_events.h"
#include "engine/debt_records.h"
#include "engine/lease_records.h"
#include "engine/loan_matrix_equations.h"

// An owning list that can be emptied for the next report run.
template <class T> class TObjectList : public TOwningList<T> {
public:
  void Clear() { this->items_.clear(); }
};

// A printed schedule row: a copy of a schedule row with the fiscal year the
// report groups it by.
class TAmortReportRow : public TTransactionClass {
public:
  TAmortReportRow() = default;
  explicit TAmortReportRow(const TTransactionClass &row) : TTransactionClass(row) {}
  qint32 iYear = 0;
};

// The amortization schedule report. Prompts are string-table prompts without
// their first "&" and then their first "?"; captions are headings. A field
// its condition leaves out (no borrower details, an adjustment that does not
// apply) stays empty or 0.
class TReportAmortization {
public:
  TObjectList<TAmortReportRow> Rows;
  double Amount = 0;
  double Payment = 0;
  float Rate = 0;    // percent
  float Points = 0;  // percent
  QString PeriodsPrompt;
  QString AmountPrompt;
  QString FirstPmtDatePrompt;
  QString AmortMthdPrompt;
  QString PmtFreqPrompt;
  QString PaymentPrompt;
  QString PmtFreqText;
  QString PointsPrompt;
  QString OrgDatePrompt;
  QString RatePrompt;
  QString CmpFreqText;
  QString CmpFreqPrompt;
  QString AmortMthdText;
  double FirstPmtDate = 0;
  double OrgDate = 0;
  qint16 Periods = 0;
  QString Title;
  QString PreparedOnText;
  QString PreparedForCap;
  QString PreparedByCap;
  QString PrincipalCap;
  QString PaymentCap;
  QString IntCap;
  QString DateCap;
  QString BalanceCap;
  QString PageCap;
  QString PeriodCap;
  QString USRulePrompt;
  QString DaysInYearPrompt;
  QString RoundingPrompt;
  QString AccelText;
  QString WeekendText;
  QString LastDayText;
  QString RoundingText;
  QString WeekendPrompt;
  QString LastDayPrompt;
  QString AccelPrompt;
  QString USRuleText;
  QString DaysInYearText;
  QString PhoneExt;
  QString CountryCap;
  QString CollateralCap;
  QString PropertyAddress;
  QString BlockNo;
  QString PropertyAddressCap;
  QString ExtCap;
  QString BlockNoCap;
  QString Phone1;
  QString AddCollateralCap;
  QString Business;
  QString AddressCap;
  QString Address3;
  QString PropertyAddress2;
  QString Phone1Cap;
  QString BusinessCap;
  QString Phone2;
  QString LotNo;
  QString Collateral;
  QString LotNoCap;
  QString Address1;
  QString Phone2Cap;
  QString Address2;
  QString Country;   // the property's, or the borrower's when the borrower block is filled
  QString AddCollateral;
  QString BorrowerName;
  QString Preparer;
  QString Address4;
  double FeesAmount = 0;
  double BalloonAmount = 0;
  QString FeesCap;
  QString BalloonCap;
  qint32 IntOnlyPeriods = 0;
  QString IntOnlyCap;
};

// The loan matrix report: a copy of the grid with the values and texts the
// report shows.
class TReportLoanMatrix {
public:
  TMatrixList Rows;            // the grid printed, one row per term
  double Amount = 0;           // the given amount (or payment)
  double NumPmtsValue = 0;     // initial periods, as a real
  qint16 NumPmts = 0;          // initial periods
  qint32 NumPmtsStep = 0;      // period step
  float Rate = 0;              // first column's annual rate, percent
  float RateStep = 0;          // points between columns
  std::array<float, 6> ColumnRates{}; // Rate + k x RateStep
  QString PYRText;
  QString CmpPYRText;
  QString Title;
  // Labels of the report.
  QString PeriodCaption;       // "# Periods"
  QString AmountCaption;       // "Amount of Loan:" or "Periodic Payment:"
  QString PeriodsCaption;
  QString PeriodStepCaption;
  QString RateCaption;
  QString RateStepCaption;
  QString PYRCaption;
  QString CmpPYRCaption;
  QString PreparedOn;
  QString PreparedBy;
  QString PageCaption;
};

// The debt reduction adviser's reports.
class TReportDebtAdviser {
public:
  TTransactionsList ScheduleLines;
  TTransactionsList PlanLines;
  TTransactionsList InvestmentLines;
  TLoansList Debts;
  bool IsCurrentPayback = false;

  QString PreparedForCaption;
  QString PreparedOn;
  QString ReportTitle;
  QString PreparedBy;
  QString PreparedByCaption;
  QString PrincipalCaption;
  QString PaymentCaption;
  QString InterestCaption;
  QString DateCaption;
  QString BalanceCaption;
  QString PageCaption;
  QString PmtNoCaption;
  QString ReinvestRateText;
  QString PriorityCaption;
  QString ReturnRateCaption;
  QString MethodName;
  QString PriorityName;
  QString MethodCaption;
  // The prepared-for block.
  QString FullName;
  QString Business;
  QString BusinessCaption;
  QString Address1;
  QString AddressCaption;
  QString Address2;
  QString CityLine;
  QString Zip;
  QString Country;
  QString CountryCaption;
  QString Phone1;
  QString Phone1Caption;
  QString Phone2;
  QString Phone2Caption;
  QString Extn;
  QString ExtnCaption;

  // Puts "(<letter>) " before every debt description that holds no "(";
  // the letter is the debt's (DebtLetter of its position), also used up by
  // a debt left as it was. Calling it again changes nothing.
  void LabelLoans();
};

// The lease-versus-buy reports: the cash-flow pages, the narrative lines and
// the values of the narrative report's variables.
class TReportLeaseVsBuy {
public:
  QString Title;
  TObjectList<TCashFlowRpt> Pages;
  TObjectList<TNarrativeClass> NarrativeLines;

  // Report variables are asked for by name without regard to letter case.
  void SetValue(const QString &name, const QString &value) { values_.insert(name.toLower(), value); }
  bool HasValue(const QString &name) const { return values_.contains(name.toLower()); }
  QString Value(const QString &name) const { return values_.value(name.toLower()); }
  void ClearValues() { values_.clear(); }

private:
  QHash<QString, QString> values_;
};

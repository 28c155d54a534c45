#pragma once
// The two purchase calculators: the automobile loan (a price less a cash
// down payment) and the mortgage loan (a price less a percentage down).
// They share their records; of amount, number of payments, rate and
// payment the one entered as zero is solved (with none, the payment).

#include "calculators/quick_calc_fields.h"
#include "engine/loan_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

enum TDownPaymentPrompt : int {
  kDownPromptPrice,
  kDownPromptDownPayment,
  kDownPromptLoanAmount,
  kDownPromptNumPeriods,
  kDownPromptPmt,
  kDownPromptPYR,
  kDownPromptCmpPYR,
  kDownPromptPmtMthd,
  kDownPromptInterest,
  kDownPromptRate,
  kDownPromptAmortMthd,
  kDownPromptTotalPrincipalInterest,
  kDownPromptDownPaymentPercentage,
  kDownPromptLoanDate, // the status line
  kDownPromptCount
};

class TcalcAutomobileLoanTransferClass {
public:
  std::array<QString, kDownPromptCount> Captions;
  long double Price = 0;
  long double DownPayment = 0;
  long double LoanAmount = 0;
  qint32 NumPeriods = 0;
  long double Pmt = 0;
  long double Interest = 0;
  float Rate = 0; // percent
  long double TotalPrincipalInterest = 0;
  long double DownPaymentPercentage = 0; // percent
  TCalcChoice AmortMthd;
  TCalcChoice PYR;
  TCalcChoice CmpPYR;
  TCalcChoice PmtMthd;
};

enum TDownPaymentOptionPrompt : int {
  kDownOptionCmpPYR,
  kDownOptionPmtMthd,
  kDownOptionAmortMthd,
  kDownOptionPYR,
  kDownOptionCount
};

class TcalcAutomobileLoanOptionsTransferClass : public TCalcStartOptions {
public:
  std::array<QString, kDownOptionCount> Captions;
  TCalcChoice DefaultCmpPYR;
  TCalcChoice DefaultAmortMthd;
  TCalcChoice DefaultPYR;
  TCalcChoice DefaultPmtMthd;
  QString RatePrompt;
  float DefaultRate = 0;
};

// The mortgage keeps the same records; its DownPaymentPercentage is an
// input and its DownPayment a result.
using TcalcMortgageLoanTransferClass = TcalcAutomobileLoanTransferClass;
using TcalcMortgageLoanOptionsTransferClass = TcalcAutomobileLoanOptionsTransferClass;

// SolvedInput: kSolvedAmount (LoanAmount), kSolvedTerm (NumPeriods),
// kSolvedRate or kSolvedPayment.
class TbufAutomobileLoan : public TQuickCalcBufferOf<TbufAutomobileLoan, TcalcAutomobileLoanTransferClass,
                                                     TcalcAutomobileLoanOptionsTransferClass> {
public:
  TbufAutomobileLoan();
  ~TbufAutomobileLoan() override;

  static const Layout &Table();

  void InitOptions() override;
  void Calculate() override;

private:
  std::unique_ptr<TequLoanLessDownPayment> equation_;
};

class TbufMortgageLoan : public TQuickCalcBufferOf<TbufMortgageLoan, TcalcMortgageLoanTransferClass,
                                                   TcalcMortgageLoanOptionsTransferClass> {
public:
  TbufMortgageLoan();
  ~TbufMortgageLoan() override;

  static const Layout &Table();

  void InitOptions() override;
  // Without a price a percentage of 100 or more leaves no share to finance:
  // refused as out of range.
  void Calculate() override;

private:
  std::unique_ptr<TequLoanLessPctDown> equation_;
};

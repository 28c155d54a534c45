#pragma once
// The loan equations of the quick calculators. Each solves the one missing
// quantity of a loan: it decides which value is missing, describes the loan
// as a loan event and one or two payment events, runs the schedule engine of
// the amortizing method and reads the solved value back.
//
// Inputs travel in named records (the calculators and the engine's own
// description list the arguments in different orders). Rates are annual
// fractions (0.085 for 8.5 %) except where a record says percent.

#include "engine/app_exception.h"
#include "engine/cash_events.h"
#include "engine/date_math.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class TCash_Schedule_Base;

// The failures of the loan equations' own checks (the engine raises its
// schedule and finance errors itself).
class ELoanException : public EAppException {
public:
  using EAppException::EAppException;
};

// Raises ELoanException with the message of the code ("Unknown loan
// equation error." for a code without one).
[[noreturn]] void RaiseLoanError(int code);

// Today's day number, the loan date an equation starts with. It reads the
// clock set by SetEquationClock, else the system date, so that tests and the
// system-facts service can pin it.
double EquationToday();
void SetEquationClock(std::function<double()> clock); // empty: the system date

// The value an equation solved (its unknown code).
enum LoanUnknown : quint8 {
  kSolvedNothing = 0,
  kSolvedAmount = 1,
  kSolvedTerm = 2,
  kSolvedRate = 3,
  kSolvedPayment = 4,
  kSolvedBalloonPeriod = 9,
  kSolvedBalloonAmount = 10,
};

// What every loan shares: how often it is paid and compounded, when the
// payments fall, how it amortizes, its date and the year it counts in.
struct TLoanTiming {
  quint8 PmtFreq = 6;   // payment frequency code 1..11
  quint8 CmpFreq = 6;   // compounding frequency code 0..12
  bool InAdvance = false; // the first payment falls on the loan date
  quint8 AmortMthd = 0; // amortizing method code 0..5
  double LoanDate = EquationToday();
  qint32 DaysInYear = 365;
};

struct TLoanInputs : TLoanTiming {
  long double Amount = 0;
  qint32 Term = 0;
  double Rate = 0; // fraction
  long double Payment = 0;
};

// The amount, term, rate and payment that the loan and both down-payment
// equations solve among, with what every calculation runs on.
class TLoanCore {
public:
  TcalcDateMathEx Calendar;
  TCashInputsList Events;

  TLoanTiming Timing;
  long double Amount = 0;
  qint32 Term = 0;
  double Rate = 0;
  long double Payment = 0;
  long double TotalInterest = 0;
  quint8 Unknown = kSolvedNothing;

  // The checks shared by every equation that solves among the four values.
  // Counts the missing ones (the last hit names the unknown); returns how
  // many were missing. Unknown keeps its old code when none is.
  int CountMissing();
  // 1045 for more than one missing, then the method checks 1048 and 1049.
  void CheckCounted(int missing) const;
  // Runs the engine of the method with a loan event and a payment series
  // and reads back the solved value (a solved rate as a fraction) and the
  // total interest.
  void SolveByEngine();
};

// The schedule engine of an amortizing method (1 Canadian, 5 Rule of 78's,
// others the normal kind); 1034 for a code above 5.
std::unique_ptr<TCash_Schedule_Base> NewScheduleForMethod(quint8 method);
// The series type of the payment events of a method: Fixed Principal 2,
// Interest Only 1, every other 0.
quint8 SeriesTypeForMethod(quint8 method);

// A loan solved for its amount, number of payments, rate or payment.
class TequLoan {
public:
  TequLoan();
  virtual ~TequLoan();

  // One of amount, term, rate and payment may be zero; that one is solved.
  // With none zero, the value solved last time is solved again (nothing on
  // a new object: only the interest is computed).
  void Calculate(const TLoanInputs &in);
  quint8 CheckUnknown();

  long double Amount() const { return core_.Amount; }
  qint32 Term() const { return core_.Term; }
  // The fraction as given; in percent after a rate solve.
  double Rate() const { return core_.Rate; }
  long double Payment() const { return core_.Payment; }
  long double TotalInterest() const { return core_.TotalInterest; }
  quint8 Unknown() const { return core_.Unknown; }
  double LoanDate() const { return core_.Timing.LoanDate; }

private:
  TLoanCore core_;
};

struct TLoanLessDownInputs : TLoanInputs {
  long double Price = 0;
  long double DownPayment = 0;
};

// A purchase price less a down-payment amount, financed as a loan.
class TequLoanLessDownPayment {
public:
  TequLoanLessDownPayment();
  ~TequLoanLessDownPayment();

  // As TequLoan; with no zero value the payment is solved. A price and a
  // down payment both above 0 give the amount.
  void Calculate(const TLoanLessDownInputs &in);
  quint8 CheckUnknown();

  long double Price() const { return price_; }
  long double DownPayment() const { return downPayment_; }
  long double Amount() const { return core_.Amount; }
  qint32 Term() const { return core_.Term; }
  double Rate() const { return core_.Rate; } // percent after a rate solve
  long double Payment() const { return core_.Payment; }
  long double TotalInterest() const { return core_.TotalInterest; }
  long double TotalCost() const { return totalCost_; }
  long double DownPct() const { return downPct_; } // percent, one decimal
  quint8 Unknown() const { return core_.Unknown; }

private:
  TLoanCore core_;
  long double price_ = 0;
  long double downPayment_ = 0;
  long double totalCost_ = 0;
  long double downPct_ = 0;
};

struct TLoanLessPctDownInputs : TLoanInputs {
  long double Price = 0;
  long double DownPct = 0; // fraction of the price
};

// A purchase price less a down payment given as a fraction of the price.
class TequLoanLessPctDown {
public:
  TequLoanLessPctDown();
  ~TequLoanLessPctDown();

  void Calculate(const TLoanLessPctDownInputs &in);
  quint8 CheckUnknown();

  double Price() const { return price_; }
  double DownPct() const { return downPct_; } // fraction
  long double DownAmount() const { return downAmount_; }
  long double Amount() const { return core_.Amount; }
  qint32 Term() const { return core_.Term; }
  double Rate() const { return core_.Rate; } // a fraction, also when solved
  long double Payment() const { return core_.Payment; }
  long double TotalInterest() const { return core_.TotalInterest; }
  long double TotalCost() const { return totalCost_; }
  quint8 Unknown() const { return core_.Unknown; }

private:
  TLoanCore core_;
  double price_ = 0;
  double downPct_ = 0;
  long double downAmount_ = 0;
  long double totalCost_ = 0;
};

struct TBalloonInputs : TLoanTiming {
  long double Amount = 0;
  double Rate = 0; // fraction
  long double Payment = 0;
  long double BalloonAmt = 0;   // the last payment, which ends the loan
  qint32 BalloonPeriod = 0;     // number of the payment the balloon replaces
};

// A loan that ends with a balloon: solves the amount, rate, payment,
// balloon amount or the payment the balloon falls on. Always a normal
// (compound interest) schedule; the method takes part in the checks only.
class TequBalloonPmt {
public:
  TequBalloonPmt();
  ~TequBalloonPmt();

  void Calculate(const TBalloonInputs &in);
  quint8 CheckUnknown();

  long double Amount() const { return amount_; }
  double Rate() const { return rate_; } // a fraction, also when solved
  long double Payment() const { return payment_; }
  long double BalloonAmt() const { return balloonAmt_; }
  qint32 BalloonPeriod() const { return balloonPeriod_; }
  long double TotalInterest() const { return totalInterest_; }
  quint8 Unknown() const { return unknown_; }

private:
  TcalcDateMathEx calendar_;
  TCashInputsList events_;
  TLoanTiming timing_;
  long double amount_ = 0;
  long double balloonAmt_ = 0;
  double rate_ = 0;
  qint32 balloonPeriod_ = 0;
  long double payment_ = 0;
  long double totalInterest_ = 0;
  quint8 unknown_ = kSolvedNothing;
};

struct TAcceleratedInputs : TLoanTiming {
  long double Amount = 0;
  qint32 Term = 0;
  double RatePercent = 0;
  qint32 ExtraStart = 0;        // number of the first payment with the extra
  long double ExtraAmount = 0;  // added to every payment from then on
};

// The level payment of a loan, then how many payments remain when from a
// given payment on every payment is larger, and the interest that saves.
class TequAcceleratedPmt {
public:
  TequAcceleratedPmt();
  ~TequAcceleratedPmt();

  void Calculate(const TAcceleratedInputs &in);
  quint8 CheckUnknown();

  long double Payment() const { return payment_; }
  qint32 NewTerm() const { return newTerm_; }
  long double InterestSaved() const { return interestSaved_; }
  quint8 Unknown() const { return unknown_; }

private:
  TcalcDateMathEx calendar_;
  TCashInputsList events_;
  TLoanTiming timing_;
  long double amount_ = 0;
  qint32 term_ = 0;
  double rate_ = 0; // percent
  long double payment_ = 0;
  qint32 extraStart_ = 0;
  long double extraAmount_ = 0;
  qint32 newTerm_ = 0;
  long double interestSaved_ = 0;
  quint8 unknown_ = kSolvedNothing;
};

struct TRemainingBalanceInputs : TLoanTiming {
  long double Amount = 0;
  double RatePercent = 0;
  qint32 Term = 0;
  qint32 BalancePeriod = 0; // the payment after which the balance is wanted
};

// The level payment of a loan and its balance after a given payment.
class TequRemainingBalance {
public:
  TequRemainingBalance();
  ~TequRemainingBalance();

  void Calculate(const TRemainingBalanceInputs &in);
  quint8 CheckUnknown();

  long double Balance() const { return balance_; }
  long double Payment() const { return payment_; }
  quint8 Unknown() const { return unknown_; }

private:
  TcalcDateMathEx calendar_;
  TCashInputsList events_;
  TLoanTiming timing_;
  long double balance_ = 0;
  long double amount_ = 0;
  long double rate_ = 0; // percent
  qint32 balancePeriod_ = 0;
  qint32 term_ = 0;
  long double payment_ = 0;
  quint8 unknown_ = kSolvedNothing;
};

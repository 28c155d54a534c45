#pragma once
// The amortization and cash-flow engine. A caller hands it a list of cash
// events with at most one unknown (an amount, the count of a series or the
// rate), sets its options and calls Calculate. The engine works on its own
// copy of the events: it expands every series into one event per flow,
// measures the periods and odd days between events, sets the periodic rates,
// solves the unknown, builds one row per event, settles the last row and
// computes the APR. The caller's list is never changed.
//
// The schedule kinds (normal, U.S. Rule, Canadian, Rule of 78's) derive from
// TCash_Schedule_Base and give it Solve and AmortizeLines; they may also
// replace the rate set-up, the period count and the present values. The
// pieces that every kind shares (the origination row, the first payment's
// odd-day interest, trimming, settling and totals) are protected helpers.

#include "engine/cash_events.h"
#include "engine/date_math.h"
#include "engine/finance_equations.h"

#include <cmath>
#include <memory>
#include <vector>

// Shared constants of the solvers.
inline constexpr long double SolverStep = 9e-6L;
inline constexpr long double SolverTolerance = 1e-5L;
inline constexpr qint32 SolverMaxIterations = 200;
// The highest annual rate a rate search looks at (100,000 %).
inline constexpr long double kHighestTrialRate = 1000.0L;
// The count search gives up at this many payments.
inline constexpr int MaxSolvedPayments = 1560;

// The day of a date (day numbers may carry a time of day, which the engine
// ignores).
inline double WholeDay(double date) { return std::floor(date); }

// What the calculation solves (UnknownKind).
namespace Unknown {
inline constexpr quint8 None = 0;
inline constexpr quint8 FirstAmount = 1; // an amount of the first event
inline constexpr quint8 Count = 2;       // the count of a series
inline constexpr quint8 Rate = 3;        // the annual rate
inline constexpr quint8 LaterAmount = 4; // an amount of a later event (a payment)
} // namespace Unknown

// How the last row absorbs a remaining balance (FinalBalanceRule), in the
// order of RoundingTargetStrs.
namespace FinalBalance {
inline constexpr quint8 LastPayment = 0;
inline constexpr quint8 FirstLoan = 1;
inline constexpr quint8 Balloon = 2;
inline constexpr quint8 SpecificLine = 3;
inline constexpr quint8 OpenBalance = 4;
inline constexpr quint8 Ignore = 5;
} // namespace FinalBalance

// The first period from the first event to the first payment.
namespace FirstPeriod {
inline constexpr quint8 Short = 0;
inline constexpr quint8 Regular = 1;
inline constexpr quint8 Long = 2;
} // namespace FirstPeriod

// The schedule kinds, for the checks that depend on the kind.
enum class TScheduleKind { Normal, USRule, Canadian, Rule78 };

// RoundDecimals(-decimals, value), in the engine's count of decimals.
long double FastRoundDecimals(int decimals, long double value);

class TCash_Schedule_Base : public TAbstractSchedule {
public:
  TCash_Schedule_Base();
  ~TCash_Schedule_Base() override;
  TCash_Schedule_Base(const TCash_Schedule_Base &) = delete;
  TCash_Schedule_Base &operator=(const TCash_Schedule_Base &) = delete;

  virtual TScheduleKind Kind() const = 0;

  // --- The caller's interface -------------------------------------------

  // Takes a copy of the events and the rate settings, expands and orders the
  // events, validates them and finds the unknown. Resets what a previous
  // calculation filled, so that one engine can be reused.
  virtual void SetInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate,
                         quint8 cmpFreq, qint32 daysInYear, bool exactSimple);
  // Solves the unknown, builds the rows and the totals, and the APR.
  void Calculate();
  // The annual rate as a fraction: the given one, or the solved one.
  long double GetRate() const { return fltAnnualRate; }
  // Balance and interest of a row (0 = the first event's row); error 1033
  // for an index outside the rows.
  long double GetLineBalance(int index) const;
  long double GetLineInterest(int index) const;
  // Replaces the target's rows by copies of the schedule's rows.
  virtual void CopyLinesTo(TTransactionsList *target) const;

  // The engine's working copy of the events: after a calculation they hold
  // the solved amounts, counts and rates, one event per flow.
  TCashInputsList *Events = nullptr;
  // The schedule rows.
  TTransactionsList *Lines = nullptr;

  // --- Fields (results and options) --------------------------------------
  qint32 iLastEvent = 0;
  qint32 iDaysToEnd = 0;     // days from the first payment event to the last event
  qint32 iPrepaidDays = 0;   // prepaid interest days (set by the caller)
  qint32 iDaysInYear = 360;
  qint32 iDecimals = 2;
  qint32 iTotalPeriods = 0;  // whole periods; the solved count when the count was unknown
  long double fltAPR = 0;    // percent; 0 when its computation failed
  long double fltAnnualRate = 0;
  long double fltSecondRate = 0; // solved rate of a rate change while the main rate was known
  long double fltFirstAmount = 0;
  long double fltSolvedAmount = 0;
  long double fltFinalBalance = 0; // balance of the last row after trimming, before settling
  long double fltEndBalance = 0;
  long double fltEndShortfall = 0;
  long double fltTotalPrincipal = 0;
  long double fltTotalPayments = 0;
  long double fltTotalInterest = 0;
  long double fltOddDaysInterest = 0;
  long double fltPerDiem = 0;
  long double fltFeeRate = 0;   // points or fee as a fraction of the first loan (caller)
  long double fltFeeAmount = 0;
  double fltMinPct = 0;
  double fltMinAmount = 0;
  double fltPeriodCount = 0;
  quint8 UnknownKind = Unknown::None;
  quint8 RateIsUnknown = 0;
  quint8 SecondRateUnknown = 0;
  quint8 ExactSimple = 0;
  quint8 PaidInAdvance = 0;
  quint8 FirstPmtFreq = 0;
  quint8 CmpFreq = 0;
  quint8 FinalBalanceRule = FinalBalance::LastPayment;
  quint8 NoTrim = 1;            // keep trailing rows past pay-off
  quint8 PointsPaid = 1;        // 1 interest of the origination row, 3 added to the loan
  quint8 ShortPeriodPaid = 2;   // 0 No Reduction, 1 Reduce First, 2 Reduce All
  quint8 OddDaysPaidWhen = 3;   // 0 None, 1 With Origination, 2 With First, 3 Amortized
  quint8 Acceleration = 0;      // 0 none, 1 Half Monthly, 2 Prepaid Principal
  quint8 FirstPeriodType = FirstPeriod::Regular;
  quint8 NoRounding = 0;        // amounts of generated rows are not rounded
  double fltFirstPeriodFraction = 0;
  qint32 iFirstOddDays = 0;
  qint32 iFirstPmtEvent = -1;

  // --- Steps of a calculation (the kinds override some) ------------------
  virtual void SetPeriodicRates();
  virtual void SetTrialRate(long double x);
  virtual void Solve() = 0;
  virtual void AmortizeLines() = 0;
  virtual void GenerateLines();
  virtual long double PVKnownFlows();
  virtual long double PVUnitFlows();
  virtual long double SolveUnknownAmount();
  virtual void CountPeriods();
  // The APR in percent of the rows built; raises when it cannot be found.
  // Calculate catches any error and keeps 0.
  virtual long double CalcAPR();

  // Solvers.
  void SetUnknownAmounts(long double amount);
  long double SolveRate();
  qint32 SolveCount();

  // Passes of the shaped series (types 5 to 8).
  void ApplySeriesSteps();
  void ApplySeriesFactors();
  void FillSeriesAmounts();

protected:
  // Copies the caller's events and rate settings and clears the results.
  void TakeInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate, quint8 cmpFreq,
                  qint32 daysInYear, bool exactSimple);
  // The order checks of the first and last events and the prepaid days.
  void CheckEventOrder() const;
  // Finds the unknown and marks the rate-unknown events.
  void FindUnknown();

  // Whole periods and odd days from q to p, by q's codes.
  virtual void MeasureGap(const TCashInputClass &q, TCashInputClass &p);
  // MeasureGap for the event at position index, asking the calendar again
  // only when the gap's dates, codes, month flags or p's being the last event
  // changed since the last measurement at that position. A kind whose
  // measuring depends on more than that calls ForgetGaps when it changes.
  void MeasureGapAt(const TCashInputClass &q, TCashInputClass &p, size_t index);
  void ForgetGaps() { gapMemo_.clear(); }
  // The regular start of the first period (the date one period before the
  // event the first period is measured on); sets fltFirstPeriodFraction.
  virtual double FirstPeriodStart();
  // The first payment event, none before CountPeriods found it.
  TCashInputClass *FirstPaymentEvent() const;

  // Rate per period and per day of an annual rate under an event's codes.
  long double EventRate(const TCashInputClass &event, long double annual, long double &daily);

  // Discounts a sum from p's date back to q's by q's rates and codes.
  virtual long double Discount(long double sum, const TCashInputClass &q, const TCashInputClass &p) const;

  // The per diem on the amount before the first payment and the odd-day
  // interest, once the rates are set.
  void SetPerDiem();

  // Money rounded to iDecimals.
  long double RoundMoney(long double value) const {
    // Nothing rounds to nothing (rows without an advance ask for it once a
    // row); payments of a level series repeat the same amount row after
    // row, so the last answer is kept.
    if (value == 0)
      return 0.0L;
    if (haveRound_ && value == lastRoundIn_)
      return lastRoundOut_;
    return RoundMoneyAnew(value);
  }
  long double RoundMoneyAnew(long double value) const;

  // Row arithmetic shared by the kinds.
  // Row 0's balance change and running totals from its own values.
  static void StartRunningTotals(TTransactionClass &row);
  static void AddRunningTotals(TTransactionClass &row, const TTransactionClass &prev);
  // The origination row's per diem, fee and odd-day interest, when the first
  // payment is the second event.
  void AmortizeOrigination();
  // Interest of a row from its predecessor under the normal arithmetic.
  long double RowInterest(const TTransactionClass &row, const TTransactionClass &prev);
  // Applies the first payment's odd-day interest rules and rounds the
  // interest (unless prev's rate is the unknown); re-prices a calculated
  // first payment once.
  void FinishInterest(int rowIndex, TTransactionClass &row, const TTransactionClass &prev,
                                long double &interest);
  // Principal, payment and balance of a row by its series type, normal rules.
  void ApplySeriesArithmetic(TTransactionClass &row, const TTransactionClass &prev, long double interest);
  // Drops rows past pay-off (when NoTrim is clear) and sets fltFinalBalance.
  void TrimLines();
  // Settles the last row's balance by FinalBalanceRule.
  void SettleLastLine();
  // fltTotalPrincipal, fltTotalPayments and fltTotalInterest from the last row.
  void SetTotals();
  // The end-balance step of the normal kind.
  void SetEndBalance();

  // True when the trial annual rate x gives every rate-unknown event a rate
  // above -100 % a period and a day (it is left set).
  bool TrialRateValid(long double x);
  // The lowest annual rate that does (to 1e-15).
  long double LowestTrialRate();

  // Series solvers.
  qint32 MinimumPaymentCount();
  qint32 ClosedFormCount();
  qint32 LastSeriesCount();
  qint32 TrialCount();
  // Re-expands the events after a count was set and measures them again.
  void ReExpand();
  // Builds the whole schedule as it stands (rows and arithmetic).
  void BuildLines();
  // Restores the events from a snapshot, gives the unknown series count c,
  // expands and builds; returns the final balance.
  long double BuildWithCount(const TCashInputsList &snapshot, int unknownIndex, int count);

  // Prepaid Principal acceleration: doubles every payment event.
  void PrepayPrincipal();

  // True when some event has a shaped series (types 5 to 8).
  bool HasShapedSeries() const;

  std::unique_ptr<TCashInputsList> OwnEvents;
  std::unique_ptr<TTransactionsList> OwnLines;

  TequRate RateEqu;
  TequFinancial PmtEqu;  // payments and payment counts from present values
  TequFinancial IntEqu;  // row interest and future values
  TequFinancial DiscEqu; // discounting
  TequPower PowerEqu;
  TcalcDateMathEx DateMath;

private:
  // The last measurement of each gap, by event position: the calendar is
  // asked again only when the gap's inputs changed.
  struct TGapMemo {
    double from = -1, to = -1;
    int pay = -1, cmp = -1, toCmp = -1;
    bool toLast = false;
    quint8 exact = 0, endOfMonth = 0;
    qint32 day = 0;
    qint32 periods = 0, oddDays = 0;
  };
  std::vector<TGapMemo> gapMemo_;
  // The last trial rate set per pair of codes.
  struct TRateMemo {
    long double annual = 0, periodic = 0, daily = 0;
    int pay = -1, cmp = -1, days = 0;
  };
  TRateMemo rateMemo_;
  mutable long double lastRoundIn_ = 0;
  mutable long double lastRoundOut_ = 0;
  mutable bool haveRound_ = false;
};

#pragma once
// The terms of a schedule: cash events (a loan or advance, a payment or a
// series of them, a rate change) that the schedule engine reads, and the
// schedule rows it writes, with the owning lists that hold them and the
// engine's error. These records carry no arithmetic: they are built, copied
// and freed; the engine does the rest.

#include "engine/app_exception.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TcalcDateMathEx;

// Kind of a cash event (the `Event` byte of events and rows).
namespace EventKind {
inline constexpr quint8 RateChange = 0; // the amount is the new annual rate, a fraction
inline constexpr quint8 Loan = 1;       // money lent to the borrower (an advance)
inline constexpr quint8 Payment = 2;    // money paid back
} // namespace EventKind

// Sign of an event's amount in present values and balances, by kind 1..2
// (a rate change has no sign).
inline constexpr std::array<qint32, 3> KindSign = {0, 1, -1};

// How the payments of a series are shaped (the `SeriesType` byte).
namespace SeriesKind {
inline constexpr quint8 Level = 0;
inline constexpr quint8 InterestOnly = 1;   // each payment is its period's interest
inline constexpr quint8 FixedPrincipal = 2; // the amount is principal; interest on top
inline constexpr quint8 Plain3 = 3;         // no shaping but under the U.S. Rule
inline constexpr quint8 PrincipalFirst = 4; // U.S. Rule: principal before interest
inline constexpr quint8 Step = 5;           // grows by a fixed step every N payments
inline constexpr quint8 Growth = 6;         // grows by a percentage every N payments
inline constexpr quint8 Alternating = 7;    // N base payments, M alternate ones, repeating
inline constexpr quint8 ByMonth = 8;        // flagged calendar months take another amount
inline constexpr quint8 MinimumPayment = 9; // larger of a percentage of the balance and a minimum
} // namespace SeriesKind

// A deep copy of an owned object (its class's copy operation), or none.
template <class T> std::unique_ptr<T> CopyOwned(const std::unique_ptr<T> &source) {
  return source ? std::make_unique<T>(source.get()) : nullptr;
}

// Flags kept beside counts are 16-bit: -1 true, 0 false.
inline constexpr qint16 kTrue16 = -1;

// The engine's error. RaiseScheduleError maps a code to its message.
class ECashScheduleException : public EAppException {
public:
  using EAppException::EAppException;
};

// The message of a schedule error code ("Unknown equation error." for a code
// without its own text), in the current translation.
QString ScheduleErrorMessage(int code);

// Raises ECashScheduleException with the code and its message.
[[noreturn]] void RaiseScheduleError(int code);

// Parameters of the shaped series (types 5 to 9).
class TSpecialSeriesClass {
public:
  TSpecialSeriesClass() = default;
  explicit TSpecialSeriesClass(const TSpecialSeriesClass *source) {
    if (source)
      *this = *source;
  }

  // Up to 15 characters; an alternating series keeps its base amount here
  // as text and returns to it after each alternate run.
  QString Name;
  std::array<qint32, 4> Values{}; // kept and copied, never read by the engine
  double StepAmount = 0;          // type 5
  qint32 StepInterval = 0;        // type 5: N
  double GrowthPct = 0;           // type 6: a fraction
  qint32 GrowthInterval = 0;      // type 6: N
  qint32 BaseRunLength = 0;       // type 7: N
  qint32 AltRunLength = 0;        // type 7: M
  double AltAmount = 0;           // type 7
  double MonthAmount = 0;         // type 8
  std::array<quint8, 12> MonthFlags{}; // type 8, January first
  double MinPct = 0;              // type 9: a fraction
  double MinAmount = 0;           // type 9

  // The base amount of an alternating series held in Name, or fallback when
  // Name holds no number.
  double BaseAmountFromName(double fallback) const;
};

// An interest and balance override carried with an event; no calculation
// reads it.
class TInt_Bal_Class {
public:
  TInt_Bal_Class() = default;
  explicit TInt_Bal_Class(const TInt_Bal_Class *source) {
    if (source)
      *this = *source;
  }
  qint32 Value1 = 0;
  qint32 Value2 = 0;
  std::array<long double, 5> Amounts{};
  qint32 Value3 = 0;
  qint32 Value4 = 0;
};

// Settings held with an event and never calculated with. Their copy copies
// nothing: a copied event gets its own zero-filled object.
class TEscrowClass {
public:
  TEscrowClass() = default;
  explicit TEscrowClass(const TEscrowClass *) {}
  long double fltAmount = 0;
};

class TLateFeeClass {
public:
  TLateFeeClass() = default;
  explicit TLateFeeClass(const TLateFeeClass *) {}
  long double fltAmount = 0;
};

class TCCInterestClass {
public:
  TCCInterestClass() = default;
  explicit TCCInterestClass(const TCCInterestClass *) {}
  long double fltAmount = 0;
};

// The plain fields of a cash event (see TCashInputClass).
struct TCashInputFields {
  qint16 iCount = 0;          // flows in the series; -1: the count is the unknown
  qint16 iAmountUnknown = 0;  // the amount (for a rate change: the rate) is the unknown
  qint16 iRateUnknown = 0;    // set by the engine: the rate in force is the unknown
  qint16 iCountUnknown = 0;   // for callers; the engine goes by iCount = -1
  qint16 iExtraPmt = 0;       // an extra payment
  quint8 Event = EventKind::Loan;
  quint8 PmtFreq = 6;         // Monthly
  quint8 CmpFreq = 6;         // Monthly
  quint8 SeriesType = SeriesKind::Level;
  double fltAmount = 0;       // for a rate change the annual rate, a fraction
  double dEventDate = 0;      // date of the (first) flow
  double dEndDate = 0;        // date of the last flow of a merged series
  qint32 iPeriods = 0;        // whole periods from the previous event (engine)
  qint32 iOddDays = 0;        // odd days from the previous event (engine)
  long double fltPeriodicRate = 0; // in force after this event (engine)
  long double fltDailyRate = 0;    // in force after this event (engine)
  quint8 ExactDays = 0;       // interest to this event runs on exact days only
  quint8 IsEndOfMonth = 0;    // the series keeps to month ends
  qint32 iDayOfMonth = 0;     // preferred day of the month of the series
  qint32 iRowIndex = -1;      // caller's input row that produced the event
  qint16 iWasUnknown = 0;     // set by the engine: the amount was solved
};

// One cash event: a single flow or a series of equally spaced flows.
class TCashInputClass : public TCashInputFields {
public:
  TCashInputClass() = default;
  explicit TCashInputClass(const TCashInputClass *source);
  TCashInputClass(const TCashInputClass &source) : TCashInputFields() { Assign(source); }
  TCashInputClass &operator=(const TCashInputClass &source) {
    Assign(source);
    return *this;
  }
  ~TCashInputClass();

  // Copies every field but iCountUnknown, with deep copies of the owned
  // objects the source has (and none where it has none).
  void Assign(const TCashInputClass &source);

  std::unique_ptr<TInt_Bal_Class> IntBal;
  std::unique_ptr<TSpecialSeriesClass> SpecialSeries;
  std::unique_ptr<TEscrowClass> Escrow;
  std::unique_ptr<TLateFeeClass> LateFee;
  std::unique_ptr<TCCInterestClass> CCInterest;
};

// The plain values of a schedule row (see TTransactionClass): a block of
// numbers that is copied and reset as a whole, which for a row of 80-bit
// values costs a fraction of copying them one by one.
struct TTransactionValues {
  double dTransDate = 0;
  qint16 iTransNo = 0;          // 0 = the first event's row
  long double fltPmt = 0;
  long double fltAdvance = 0;
  long double fltPrincipalPaid = 0;
  long double fltInterestAccrued = 0;
  long double fltInterestPaid = 0;
  long double fltUnpaidInterest = 0;
  long double fltPrincipalBalance = 0;
  long double fltBalanceChange = 0;
  long double fltBalance = 0;
  long double sRate = 0;        // annual rate in force, a fraction
  long double fltPeriodicRate = 0;
  long double fltDailyRate = 0;
  long double fltAccrualRate = 0;
  long double fltAccrualPeriodicRate = 0;
  long double fltAccrualDailyRate = 0;
  qint16 iOddDays = 0;
  double fltPeriods = 0;
  double fltRunningPmt = 0;
  double fltRunningAdvance = 0;
  double fltRunningPrincipalPaid = 0;
  double fltRunningInterestAccrued = 0;
  quint8 PmtFreq = 0;
  quint8 CmpFreq = 0;
  quint8 Event = 0;
  quint8 SeriesType = 0;
  quint8 ExactDays = 0;
  quint8 IsCalculated = 0;
  quint8 IsExtraPmt = 0;
  qint16 iRateUnknown = 0;      // a row with it set is not rounded
  // Work values of the Rule of 78's allocation.
  long double fltCumPeriods = 0;
  long double fltCumWeight = 0;
  long double fltPeriodLength = 0;
  long double fltPmtWeight = 0;
  long double fltWeightShare = 0;
  long double fltAllocShare = 0;
  qint32 iRowIndex = 0;
};

static_assert(std::is_trivially_copyable_v<TTransactionValues>);

// The fields of a schedule row.
struct TTransactionFields : TTransactionValues {
  QString strPmtNoYr;           // payment / year label, up to 8 characters
};

// One schedule row.
class TTransactionClass : public TTransactionFields {
public:
  TTransactionClass() = default;
  explicit TTransactionClass(const TTransactionClass *source) {
    if (source)
      Assign(*source);
  }
  TTransactionClass(const TTransactionClass &source) : TTransactionFields() { Assign(source); }
  TTransactionClass &operator=(const TTransactionClass &source) {
    Assign(source);
    return *this;
  }
  virtual ~TTransactionClass() = default;

  // Copies every field but iRateUnknown.
  void Assign(const TTransactionClass &source) {
    const qint16 keep = iRateUnknown;
    static_cast<TTransactionFields &>(*this) = source;
    iRateUnknown = keep;
  }
  // Back to a freshly created row.
  void Reset() {
    static_cast<TTransactionValues &>(*this) = Blank();
    if (!strPmtNoYr.isNull())
      strPmtNoYr = QString();
  }

private:
  static const TTransactionValues &Blank() {
    static constexpr TTransactionValues blank;
    return blank;
  }
};

// The row class of the amortization data file reader; its tax amounts are
// never set by the program.
class TTaxTransactionClass : public TTransactionClass {
public:
  TTaxTransactionClass() = default;
  explicit TTaxTransactionClass(const TTransactionClass *source);
  std::array<double, 5> TaxAmounts{};
};

// An owning list of objects, in order.
template <class T> class TOwningList {
public:
  TOwningList() = default;
  TOwningList(const TOwningList &) = delete;
  TOwningList &operator=(const TOwningList &) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  T *operator[](int index) const { return items_[static_cast<size_t>(index)].get(); }
  T *Items(int index) const { return (*this)[index]; }
  T *First() const { return items_.empty() ? nullptr : items_.front().get(); }
  T *Last() const { return items_.empty() ? nullptr : items_.back().get(); }

  T *Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  T *Insert(int index, std::unique_ptr<T> item) {
    return items_.insert(items_.begin() + index, std::move(item))->get();
  }
  // Removes and frees the item at index.
  void Delete(int index) { items_.erase(items_.begin() + index); }
  // Exchanges the items of two lists (a reader fills a list of its own and
  // hands it over only when the whole read succeeded).
  void Swap(TOwningList &other) noexcept { items_.swap(other.items_); }
  // Removes the item at index and hands it to the caller.
  std::unique_ptr<T> Extract(int index) {
    auto item = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }
  int IndexOf(const T *item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item)
        return static_cast<int>(i);
    return -1;
  }

  class const_iterator {
  public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Base it) : it_(it) {}
    T *operator*() const { return it_->get(); }
    const_iterator &operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const const_iterator &other) const { return it_ != other.it_; }
    bool operator==(const const_iterator &other) const { return it_ == other.it_; }

  private:
    Base it_;
  };
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

protected:
  std::vector<std::unique_ptr<T>> items_;
};

// The cash events of one calculation, with the payment calendar that dates
// their series.
class TCashInputsList : public TOwningList<TCashInputClass> {
public:
  TCashInputsList();
  ~TCashInputsList();

  using TOwningList::Add;
  // Appends a new event with the defaults.
  TCashInputClass *Add();
  void Clear() { items_.clear(); }

  // Replaces the target's events by copies of these (in order) and gives its
  // calendar and month-end option the settings of this list. Error 1003
  // without a target.
  void CopyTo(TCashInputsList *target) const;

  // Gives the list a new event sequence (used when the events are re-cut).
  std::vector<std::unique_ptr<TCashInputClass>> &Storage() { return items_; }

  std::unique_ptr<TcalcDateMathEx> Calendar;
  // 1: the 30th of a 30-day month and February's last day count as month
  // ends when series are expanded.
  quint8 MonthEndDays = 1;
};

// The rows of a schedule. Plain rows that a list lets go of (Clear,
// Truncate, its end) wait in a pool of the thread for the next NewRow, so a
// schedule rebuilt many times over, or built anew for every calculation,
// does not allocate and free each row again.
class TTransactionsList : public TOwningList<TTransactionClass> {
public:
  TTransactionsList() = default;
  ~TTransactionsList();
  using TOwningList::Add;
  // Appends a freshly reset base row.
  TTransactionClass *NewRow();
  // Makes the list hold count rows: rows past it go, new (reset) base rows
  // are appended; the rows kept are left as they are.
  void Resize(int count);
  void Clear();
  // Removes the rows from index count on.
  void Truncate(int count);

  // Replaces the target's rows by base-row copies of the source's rows (tax
  // amounts are not carried). Error 1003 without a target.
  static void CopyTo(const TTransactionsList &source, TTransactionsList *target);
};

// One flow of the APR calculation.
class TAPRCashFlowRec {
public:
  double dFlowDate = 0;
  long double fltAmount = 0;
  double fltUnitPeriodsPerYear = 0; // b, with one or two flows only
  double fltWholePeriods = 0;       // t
  double fltFraction = 0;           // f
  qint32 iDays = 0;                 // days from the first flow (daily unit period)
};

// Root of the objects that buffers keep in their scratch lists.
class TListObject {
public:
  virtual ~TListObject() = default;
};

// One distinct payment amount and how often it occurs.
class TCountObj : public TListObject {
public:
  double fltValue = 0;
  qint32 iCount = 0;
};

// One amount of an adviser's per-period cash-flow table.
class TCashFlowClass : public TListObject {
public:
  long double fltAmount = 0;
};

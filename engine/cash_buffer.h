#pragma once
// The base of the buffers whose calculation runs on the schedule engine (the
// amortization schedule, its summary, the loan comparison and the debt
// adviser): it owns the rows of a cash-flow input grid, the cash events built
// from them, the schedule rows, a payment calendar and the annual rate, and
// turns the grid rows into the engine's events.

#include "engine/cash_events.h"
#include "engine/date_math.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The plain fields of a grid row (see TBufferInputClass).
struct TBufferInputFields {
  qint16 iLine = 0;           // row number (not carried into the event)
  qint16 iCount = 0;
  qint16 iAmountUnknown = 0;
  qint16 iRateUnknown = 0;
  qint16 iExtraPmt = 0;
  quint8 EventType = 0;       // grid event type 0..23 (see BuildCashInputs)
  quint8 PmtFreq = 6;
  quint8 CmpFreq = 6;
  quint8 SeriesType = 0;
  qint32 iGridValue1 = 0;     // grid values kept with the row, not carried
  qint32 iGridValue2 = 0;
  quint8 GridFlag = 0;
  double fltAmount = 0;       // a rate change is entered in percent
  double dEventDate = 0;
  double dEndDate = 0;
  std::array<double, 3> GridAmounts{}; // kept with the row, not carried
  qint32 iPeriods = 0;
  qint32 iOddDays = 0;
  long double fltPeriodicRate = 0;
  long double fltDailyRate = 0;
  quint8 ExactDays = 0;
  quint8 IsEndOfMonth = 0;
  qint32 iDayOfMonth = 0;
  std::array<qint32, 4> GridCounts{}; // kept with the row, not carried
  // Texts of the grid, of at most 15, 10, 10, 5, 8 and 25 characters.
  QString Text1, Text2, Text3, Text4, Text5, Text6;
};

// One row of a cash-flow input grid.
class TBufferInputClass : public TBufferInputFields {
public:
  TBufferInputClass() = default;
  explicit TBufferInputClass(const TBufferInputClass *source) {
    if (source)
      Assign(*source);
  }
  TBufferInputClass(const TBufferInputClass &source) : TBufferInputFields() { Assign(source); }
  TBufferInputClass &operator=(const TBufferInputClass &source) {
    Assign(source);
    return *this;
  }

  // Copies the values and texts and deep-copies each option object the
  // source has.
  void Assign(const TBufferInputClass &source);

  std::unique_ptr<TSpecialSeriesClass> SpecialSeries;
  std::unique_ptr<TInt_Bal_Class> IntBal;
  std::unique_ptr<TEscrowClass> Escrow;
  std::unique_ptr<TLateFeeClass> LateFee;
  std::unique_ptr<TCCInterestClass> CCInterest;
};

// The rows of a cash-flow input grid, with a calendar and the month-end days
// option (the same pair as TCashInputsList).
class TBufferInputsList : public TOwningList<TBufferInputClass> {
public:
  TBufferInputsList() : Calendar(std::make_unique<TcalcDateMathEx>()) {}
  using TOwningList::Add;
  TBufferInputClass *Add() { return Add(std::make_unique<TBufferInputClass>()); }
  void Clear() { items_.clear(); }

  std::unique_ptr<TcalcDateMathEx> Calendar;
  quint8 MonthEndDays = 1;
};

class TCash_Buffer {
public:
  TCash_Buffer();
  virtual ~TCash_Buffer();
  TCash_Buffer(const TCash_Buffer &) = delete;
  TCash_Buffer &operator=(const TCash_Buffer &) = delete;

  // The annual rate in percent (the engine receives AnnualRate / 100).
  void SetRate(double annualPct) { AnnualRate = annualPct; }
  // The I-th row (1-based) of rows, or none outside 1..count.
  static TBufferInputClass *GetInput(int i, const TBufferInputsList &rows);
  // Rebuilds CashInputs from the grid rows, in their order; each event's
  // iRowIndex is its row's 1-based position.
  void BuildCashInputs(const TBufferInputsList &rows);
  // The event kind of a grid event type.
  static quint8 EventKindOf(quint8 eventType);

  TBufferInputsList InputRows;
  TTransactionsList Rows;
  TCashInputsList CashInputs;
  QStringList Texts;
  std::vector<std::unique_ptr<TListObject>> Lists1;
  std::vector<std::unique_ptr<TListObject>> Lists2;
  TcalcDateMathEx Calendar;
  // Totals whose meaning each descendant sets.
  long double fltPointsInMoney = 0;
  long double fltTotalInterest = 0;
  QString Title;
  double AnnualRate = 0; // percent
};

#pragma once
// The payment calendar: steps a date by one period of any frequency code
// with the end-of-month, February and twice-monthly rules that keep a loan's
// payment dates regular, counts whole periods and odd days between dates,
// and offers the small date operations the schedules need.
//
// Dates are day numbers in a double counted from 1899-12-30 (day 0); only
// the whole day counts, a time part is ignored.

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <unordered_map>
#include <utility>
#include <vector>

class TcalcDateMathEx {
public:
  TcalcDateMathEx() = default;

  // Owners set these directly (the schedule engine copies them from each
  // cash event before counting periods).
  quint8 TwiceMonthlyMthd = 13; // twice-monthly rule 0..13, 13 = Half Month
  bool EndOfMonthFlag = true;   // a month-end date keeps to month ends
  quint16 PreferredDay = 1;     // day to return to when a step leaves February
  double BaseDate = 0;

  // Results of the last PeriodsBetween.
  qint32 WholePeriods = 0;
  qint32 OddDays = 0;
  long double FractionalPeriods = 0;

  // BaseDate := date; EndOfMonthFlag := date is its month's last day;
  // PreferredDay := date's day of month.
  void SetBaseDate(double date);

  // The next and previous payment date for a frequency code.
  double NextDate(int code, double date) const;
  double PrevDate(int code, double date) const;

  // Whole periods from earlier to later; also sets WholePeriods, OddDays and
  // FractionalPeriods.
  int PeriodsBetween(int code, double earlier, double later);

  // Remembers the walks of PeriodsBetween back to one earlier date: for each
  // date a walk passed, how many periods lay behind it and where the walk
  // ended. Counting a sorted run of dates from one start then costs a step
  // or two per date instead of a walk all the way back; the answers are the
  // same, step for step.
  struct TWalkMemo {
    int code = -1;
    double earlier = 0;
    quint8 twiceMonthly = 0;
    bool endOfMonth = false;
    quint16 preferredDay = 0;
    // By whole day: periods behind the date and the date its walk ends on,
    // in a table of open addressing (linear probing, at most half full).
    struct TSlot {
      long long day;
      int steps;
      double end;
    };
    std::vector<TSlot> entries;
    size_t used = 0;
    std::vector<double> path;
    // The entry of a day, or null.
    const TSlot *Find(long long day) const;
    // Adds an entry; a day already present keeps its entry.
    void Add(long long day, int steps, double end);
    void Clear();
  };
  // PeriodsBetween, reusing and extending the memo's walks.
  int PeriodsBetween(int code, double earlier, double later, TWalkMemo &memo);

  static double EndOfMonth(double date);
  static double FirstOfNextMonth(double date);
  static bool IsLastDayOfMonth(double date);
  static bool IsLastDayOfFebruary(double date);

  // The current locale's long weekday name, at most 9 characters.
  static QString DayName(double date);

  // "<first><separator>[pad]<second>", e.g. (13, 2, true, '0', '/') gives
  // "13/02"; each number at most 5 characters, the whole at most 8.
  static QString PeriodLabel(int first, int second, bool padIt, QChar pad, QChar separator);

  // 30/360 day counts; basis 0 gives the actual days.
  static int Days360(int basis, double date1, double date2);

  // Years, months and days between two dates (in either order).
  static void DateDiffYMD(qint16 &days, qint16 &months, double date1, double date2, qint16 &years);

  // Calendar helpers shared by the engine. EncodeDate carries a month
  // outside 1..12 into the year and cuts the day into the month.
  static void DecodeDate(double date, int &year, int &month, int &day);
  static double EncodeDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);
  // ISO day of week: Monday 1 .. Sunday 7.
  static int DayOfWeek(double date);

private:
  double StepMonthsForward(int months, double date) const;
  double StepMonthsBack(int months, double date) const;
  double NextTwiceMonthly(double date) const;
  double PrevTwiceMonthly(double date) const;
  int TwiceMonthlyPeriods(double earlier, double later);
  int CountPeriods(int code, double earlier, double later, TWalkMemo *memo);
  // The walk of PeriodsBetween: how many periods step back from l without
  // passing e, and the date the walk ends on.
  void WalkBack(int code, double e, double l, int &steps, double &end, TWalkMemo *memo) const;
};

// Power functions of the engine.
class TequPower {
public:
  // base^n by repeated squaring; a negative n gives the reciprocal.
  static long double IntPower(long double base, int n);
  // 1 for exponent 0, 0 for base 0 and a positive exponent, IntPower for a
  // whole exponent in the 32-bit range, else exp(exponent x ln base) (NaN for
  // a negative base with a fractional exponent).
  static long double Power(long double base, long double exponent);
};

// Empty root of the schedule engine's class tree.
class TAbstractSchedule {
public:
  virtual ~TAbstractSchedule() = default;
};

#include "engine/date_math.h"

#include "engine/code_tables.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Day numbers of 0001-01-01 and 9999-12-31. Dates outside are pinned to
// these ends so that no conversion can overflow.
constexpr long kMinDay = -693593;
constexpr long kMaxDay = 2958465;
// 1899-12-30 counted from 1970-01-01.
constexpr long kEpochOffset = 25569;

long Serial(double date) {
  if (std::isnan(date))
    return 0;
  if (date <= kMinDay)
    return kMinDay;
  if (date >= kMaxDay)
    return kMaxDay;
  return static_cast<long>(std::trunc(date));
}

// Civil-calendar conversions (proleptic Gregorian) over days since 1970-01-01.
long DaysFromCivil(long y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a day by signed era arithmetic, for days outside the range of
// the unsigned form below (the calendar pins its dates well inside it).
void CivilFromDaysByEras(long z, int &year, int &month, int &day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Days from 1970-01-01 shifted by whole 400-year eras so that every day the
// calendar holds (years 1 to 9999) is positive: the date then follows from
// unsigned products and shifts, the years and days of a century and the
// days of a year each being affine in the day count (centuries of 36524.25
// days, years of 365.25, months of 153/5 days counted from March).
constexpr long kShiftedEras = 82;
constexpr long kDayShift = 719468 + 146097 * kShiftedEras;

void CivilFromDays(long z, int &year, int &month, int &day) {
  if (z < -kDayShift || z > 0x3fffffffL - kDayShift) {
    CivilFromDaysByEras(z, year, month, day);
    return;
  }
  const quint32 n = static_cast<quint32>(z + kDayShift);
  const quint32 n1 = 4 * n + 3;
  const quint32 century = n1 / 146097;
  const quint32 dayOfCentury = n1 % 146097 / 4;
  const quint32 n2 = 4 * dayOfCentury + 3;
  const quint64 p2 = quint64{2939745} * n2;
  const quint32 yearOfCentury = static_cast<quint32>(p2 >> 32);
  const quint32 dayOfYear = static_cast<quint32>(p2 & 0xffffffffu) / 2939745 / 4;
  const quint32 n3 = 2141 * dayOfYear + 197913;
  const quint32 m = n3 >> 16;
  const quint32 d = (n3 & 0xffffu) / 2141;
  const bool janFeb = dayOfYear >= 306;
  year = static_cast<int>(static_cast<long>(100 * century + yearOfCentury) - 400 * kShiftedEras + (janFeb ? 1 : 0));
  month = static_cast<int>(janFeb ? m - 12 : m);
  day = static_cast<int>(d + 1);
}

struct Ymd {
  int y, m, d;
};

Ymd Decode(long serial) {
  Ymd r{};
  CivilFromDays(serial - kEpochOffset, r.y, r.m, r.d);
  return r;
}

long Encode(int y, int m, int d) { return DaysFromCivil(y, m, d) + kEpochOffset; }

// Moves (y, m) by n months.
void ShiftMonth(int &y, int &m, int n) {
  const int total = y * 12 + (m - 1) + n;
  y = total >= 0 ? total / 12 : (total - 11) / 12;
  m = total - y * 12 + 1;
}

int Clamp(int day, int y, int m) {
  return std::clamp(day, 1, TcalcDateMathEx::DaysInMonth(y, m));
}

// Same day n months later (or earlier), cut back to the month's end.
long AddMonths(const Ymd &date, int n) {
  int y = date.y, m = date.m;
  ShiftMonth(y, m, n);
  return Encode(y, m, std::min(date.d, TcalcDateMathEx::DaysInMonth(y, m)));
}

long LastDayOfMonthAfter(const Ymd &date, int n) {
  int y = date.y, m = date.m;
  ShiftMonth(y, m, n);
  return Encode(y, m, TcalcDateMathEx::DaysInMonth(y, m));
}

int MonthsOfCode(int code) {
  switch (code) {
  case 6: return 1;
  case 7: return 2;
  case 8: return 3;
  case 9: return 4;
  case 10: return 6;
  default: return 0;
  }
}

// The k-th (1-based) given ISO weekday of a month.
long NthWeekday(int y, int m, int isoWeekday, int k) {
  const long first = Encode(y, m, 1);
  const int dow = TcalcDateMathEx::DayOfWeek(first);
  const int ahead = (isoWeekday - dow + 7) % 7;
  return first + ahead + 7 * (k - 1);
}

} // namespace

// ---------------------------------------------------------------- helpers

bool TcalcDateMathEx::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int TcalcDateMathEx::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 31;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void TcalcDateMathEx::DecodeDate(double date, int &year, int &month, int &day) {
  const Ymd r = Decode(Serial(date));
  year = r.y;
  month = r.m;
  day = r.d;
}

double TcalcDateMathEx::EncodeDate(int year, int month, int day) {
  ShiftMonth(year, month, 0);
  return static_cast<double>(Encode(year, month, Clamp(day, year, month)));
}

int TcalcDateMathEx::DayOfWeek(double date) {
  // Day 0 (1899-12-30) was a Saturday.
  const long s = Serial(date);
  return static_cast<int>(((s + 5) % 7 + 7) % 7) + 1;
}

double TcalcDateMathEx::EndOfMonth(double date) {
  const Ymd r = Decode(Serial(date));
  return static_cast<double>(Encode(r.y, r.m, DaysInMonth(r.y, r.m)));
}

double TcalcDateMathEx::FirstOfNextMonth(double date) {
  Ymd r = Decode(Serial(date));
  ShiftMonth(r.y, r.m, 1);
  return static_cast<double>(Encode(r.y, r.m, 1));
}

bool TcalcDateMathEx::IsLastDayOfMonth(double date) {
  const Ymd r = Decode(Serial(date));
  return r.d == DaysInMonth(r.y, r.m);
}

bool TcalcDateMathEx::IsLastDayOfFebruary(double date) {
  const Ymd r = Decode(Serial(date));
  return r.m == 2 && r.d == DaysInMonth(r.y, 2);
}

QString TcalcDateMathEx::DayName(double date) {
  return QLocale().dayName(DayOfWeek(date), QLocale::LongFormat).left(9);
}

QString TcalcDateMathEx::PeriodLabel(int first, int second, bool padIt, QChar pad, QChar separator) {
  QString label = QString::number(first).left(5);
  label += separator;
  if (padIt && second < 10)
    label += pad;
  label += QString::number(second).left(5);
  return label.left(8);
}

int TcalcDateMathEx::Days360(int basis, double date1, double date2) {
  const long s1 = Serial(date1), s2 = Serial(date2);
  if (basis == 0)
    return static_cast<int>(s2 - s1);
  const Ymd a = Decode(s1), b = Decode(s2);
  int d1 = a.d, d2 = b.d;
  if (d1 == 31 || (basis == 3 && a.m == 2 && a.d == DaysInMonth(a.y, 2)))
    d1 = 30;
  if (basis == 2 || basis == 3) {
    if (d2 == 31)
      d2 = 30;
  } else if (d2 == 31 && d1 >= 30) {
    d2 = 30;
  }
  return (b.y - a.y) * 360 + (b.m - a.m) * 30 + d2 - d1;
}

void TcalcDateMathEx::DateDiffYMD(qint16 &days, qint16 &months, double date1, double date2,
                                  qint16 &years) {
  long s1 = Serial(date1), s2 = Serial(date2);
  if (s1 > s2)
    std::swap(s1, s2);
  // A month's last day counts as day 0 of the next month (month 13 allowed).
  auto split = [](long s) {
    Ymd r = Decode(s);
    if (r.d == DaysInMonth(r.y, r.m)) {
      r.d = 0;
      ++r.m;
    }
    return r;
  };
  const Ymd a = split(s1);
  Ymd b = split(s2);
  int d;
  if (b.d < a.d) {
    if (--b.m == 0) {
      b.m = 12;
      --b.y;
    }
    d = std::max(0, DaysInMonth(b.y, b.m) + b.d - a.d);
  } else {
    d = b.d - a.d;
  }
  if (b.m < a.m) {
    b.m += 12;
    --b.y;
  }
  days = static_cast<qint16>(d);
  months = static_cast<qint16>(b.m - a.m);
  years = static_cast<qint16>(b.y - a.y);
}

// --------------------------------------------------------------- stepping

void TcalcDateMathEx::SetBaseDate(double date) {
  BaseDate = date;
  EndOfMonthFlag = IsLastDayOfMonth(date);
  PreferredDay = static_cast<quint16>(Decode(Serial(date)).d);
}

double TcalcDateMathEx::StepMonthsForward(int months, double date) const {
  const Ymd r = Decode(Serial(date));
  if (r.d == DaysInMonth(r.y, r.m)) {
    if (EndOfMonthFlag)
      return static_cast<double>(LastDayOfMonthAfter(r, months));
    if (r.m == 2) {
      // Back to the preferred day, cut to the month's length: a preferred
      // 31st on a 30-day month gives its last day, never a date that does
      // not exist.
      int y = r.y, m = r.m;
      ShiftMonth(y, m, months);
      return static_cast<double>(Encode(y, m, Clamp(PreferredDay, y, m)));
    }
  }
  return static_cast<double>(AddMonths(r, months));
}

double TcalcDateMathEx::StepMonthsBack(int months, double date) const {
  const Ymd r = Decode(Serial(date));
  const int dim = DaysInMonth(r.y, r.m);
  if (r.d >= 28 && dim < 31 && !(dim == 30 && (r.d == 28 || r.d == 29))) {
    if (r.m == 2) {
      int y = r.y, m = r.m;
      ShiftMonth(y, m, -months);
      const int day = EndOfMonthFlag ? DaysInMonth(y, m) : Clamp(PreferredDay, y, m);
      return static_cast<double>(Encode(y, m, day));
    }
    if (EndOfMonthFlag)
      return static_cast<double>(LastDayOfMonthAfter(r, -months));
  }
  return static_cast<double>(AddMonths(r, -months));
}

double TcalcDateMathEx::NextTwiceMonthly(double date) const {
  const long s = Serial(date);
  const Ymd r = Decode(s);
  const int dim = DaysInMonth(r.y, r.m);
  const int rule = TwiceMonthlyMthd;
  switch (rule) {
  case 0:
  case 1: {
    const int second = rule == 0 ? 15 : 16;
    if (r.d < second)
      return static_cast<double>(Encode(r.y, r.m, second));
    return FirstOfNextMonth(s);
  }
  case 2: {
    if (r.d < 15)
      return static_cast<double>(Encode(r.y, r.m, 15));
    if (r.d != dim)
      return static_cast<double>(Encode(r.y, r.m, dim));
    int y = r.y, m = r.m;
    ShiftMonth(y, m, 1);
    return static_cast<double>(Encode(y, m, 15));
  }
  default:
    break;
  }
  if (rule >= 3 && rule <= 12) {
    const int weekday = rule <= 7 ? rule - 2 : rule - 7;
    const int firstK = rule <= 7 ? 1 : 2;
    for (int k : {firstK, firstK + 2}) {
      const long candidate = NthWeekday(r.y, r.m, weekday, k);
      if (candidate > s)
        return static_cast<double>(candidate);
    }
    int y = r.y, m = r.m;
    ShiftMonth(y, m, 1);
    return static_cast<double>(NthWeekday(y, m, weekday, firstK));
  }
  // Half Month.
  if (r.d <= 14)
    return static_cast<double>(Encode(r.y, r.m, std::min(r.d + 15, dim)));
  if (r.d == 15)
    return static_cast<double>(Encode(r.y, r.m, PreferredDay == 30 && r.m != 2 ? 30 : dim));
  int y = r.y, m = r.m;
  ShiftMonth(y, m, 1);
  return static_cast<double>(Encode(y, m, r.d == dim ? 15 : r.d - 15));
}

double TcalcDateMathEx::PrevTwiceMonthly(double date) const {
  const long s = Serial(date);
  const Ymd r = Decode(s);
  const int dim = DaysInMonth(r.y, r.m);
  const int rule = TwiceMonthlyMthd;
  int py = r.y, pm = r.m;
  ShiftMonth(py, pm, -1);
  switch (rule) {
  case 0:
  case 1: {
    const int second = rule == 0 ? 15 : 16;
    if (r.d > second)
      return static_cast<double>(Encode(r.y, r.m, second));
    if (r.d == 1)
      return static_cast<double>(Encode(py, pm, second));
    return static_cast<double>(Encode(r.y, r.m, 1));
  }
  case 2:
    if (r.d > 15)
      return static_cast<double>(Encode(r.y, r.m, 15));
    return static_cast<double>(Encode(py, pm, DaysInMonth(py, pm)));
  default:
    break;
  }
  if (rule >= 3 && rule <= 12) {
    const int weekday = rule <= 7 ? rule - 2 : rule - 7;
    const int firstK = rule <= 7 ? 1 : 2;
    for (int k : {firstK + 2, firstK}) {
      const long candidate = NthWeekday(r.y, r.m, weekday, k);
      if (candidate < s)
        return static_cast<double>(candidate);
    }
    return static_cast<double>(NthWeekday(py, pm, weekday, firstK + 2));
  }
  // Half Month.
  const int pdim = DaysInMonth(py, pm);
  if (r.d <= 14)
    return static_cast<double>(Encode(py, pm, std::min(r.d + 15, pdim)));
  if (r.d == 15)
    return static_cast<double>(Encode(py, pm, PreferredDay == 30 && pm != 2 ? 30 : pdim));
  return static_cast<double>(Encode(r.y, r.m, r.d == dim ? 15 : r.d - 15));
}

double TcalcDateMathEx::NextDate(int code, double date) const {
  const long s = Serial(date);
  switch (code) {
  case 2: return static_cast<double>(s + 7);
  case 3: return static_cast<double>(s + 14);
  case 4: return NextTwiceMonthly(s);
  case 5: return static_cast<double>(s + 28);
  case 6:
  case 7:
  case 8:
  case 9:
  case 10: return StepMonthsForward(MonthsOfCode(code), s);
  case 11: {
    const Ymd r = Decode(s);
    if (EndOfMonthFlag && r.m == 2 && r.d == DaysInMonth(r.y, 2))
      return static_cast<double>(Encode(r.y + 1, 2, DaysInMonth(r.y + 1, 2)));
    return static_cast<double>(Encode(r.y + 1, r.m, std::min(r.d, DaysInMonth(r.y + 1, r.m))));
  }
  default: return static_cast<double>(std::min(s + 1, kMaxDay));
  }
}

double TcalcDateMathEx::PrevDate(int code, double date) const {
  const long s = Serial(date);
  switch (code) {
  case 2: return static_cast<double>(s - 7);
  case 3: return static_cast<double>(s - 14);
  case 4: return PrevTwiceMonthly(s);
  case 5: return static_cast<double>(s - 28);
  case 6:
  case 7:
  case 8:
  case 9:
  case 10: return StepMonthsBack(MonthsOfCode(code), s);
  case 11: {
    const Ymd r = Decode(s);
    if (EndOfMonthFlag && r.m == 2 && r.d == DaysInMonth(r.y, 2))
      return static_cast<double>(Encode(r.y - 1, 2, DaysInMonth(r.y - 1, 2)));
    return static_cast<double>(Encode(r.y - 1, r.m, std::min(r.d, DaysInMonth(r.y - 1, r.m))));
  }
  default: return static_cast<double>(std::max(s - 1, kMinDay));
  }
}

// ---------------------------------------------------------------- periods

int TcalcDateMathEx::TwiceMonthlyPeriods(double earlier, double later) {
  const double next = NextDate(4, earlier);
  const double prev = PrevDate(4, later);
  int periods = 0;
  if (prev == earlier && next == later) {
    periods = 1;
    FractionalPeriods = 1;
    OddDays = 0;
  } else if (next == later) {
    double r = later;
    int h = 0;
    while (PrevDate(4, r) > earlier) {
      r = PrevDate(4, r);
      ++h;
    }
    OddDays = static_cast<qint32>(r - earlier);
    FractionalPeriods = static_cast<long double>(OddDays) / (r - PrevDate(4, r)) + h;
    periods = h;
  } else {
    double r = earlier;
    int h = 0;
    while (NextDate(4, r) < later) {
      r = NextDate(4, r);
      ++h;
    }
    OddDays = static_cast<qint32>(later - r);
    if (prev == earlier) {
      FractionalPeriods = static_cast<long double>(OddDays) / (NextDate(4, r) - r) + h;
      periods = h;
    } else if (NextDate(4, r) == later) {
      // The last step lands on later: a whole period, so no odd days remain.
      periods = h + 1;
      OddDays = 0;
      FractionalPeriods = periods;
    } else {
      periods = h;
      FractionalPeriods = periods;
    }
  }
  return periods;
}

void TcalcDateMathEx::WalkBack(int code, double e, double l, int &steps, double &end, TWalkMemo *memo) const {
  if (!memo) {
    // A walk that reached e stops there (a step would have to land at or
    // after e and before it), so the calendar is not asked once more.
    int i = 0;
    double r = l;
    while (r != e) {
      const double p = PrevDate(code, r);
      if (!(p >= e && p < r))
        break;
      r = p;
      ++i;
    }
    steps = i;
    end = r;
    return;
  }
  if (memo->code != code || memo->earlier != e || memo->twiceMonthly != TwiceMonthlyMthd ||
      memo->endOfMonth != EndOfMonthFlag || memo->preferredDay != PreferredDay) {
    memo->Clear();
    memo->code = code;
    memo->earlier = e;
    memo->twiceMonthly = TwiceMonthlyMthd;
    memo->endOfMonth = EndOfMonthFlag;
    memo->preferredDay = PreferredDay;
  }
  // Walk back until a date whose walk is known, or the walk's end (the
  // dates of a walk are whole days).
  memo->path.clear();
  double r = l;
  for (;;) {
    if (const TWalkMemo::TSlot *known = memo->Find(static_cast<long long>(r))) {
      steps = known->steps;
      end = known->end;
      break;
    }
    const double p = r != e ? PrevDate(code, r) : r; // at e the walk ends
    if (!(p >= e && p < r)) {
      steps = 0;
      end = r;
      memo->Add(static_cast<long long>(r), 0, r);
      break;
    }
    memo->path.push_back(r);
    r = p;
  }
  for (auto it = memo->path.rbegin(); it != memo->path.rend(); ++it)
    memo->Add(static_cast<long long>(*it), ++steps, end);
}

namespace {
constexpr long long kNoDay = LLONG_MIN;
size_t SlotOf(long long day, size_t mask) {
  return static_cast<size_t>(static_cast<unsigned long long>(day) * 0x9E3779B97F4A7C15ULL >> 32) & mask;
}
} // namespace

const TcalcDateMathEx::TWalkMemo::TSlot *TcalcDateMathEx::TWalkMemo::Find(long long day) const {
  if (entries.empty() || day == kNoDay)
    return nullptr;
  const size_t mask = entries.size() - 1;
  for (size_t i = SlotOf(day, mask);; i = (i + 1) & mask) {
    if (entries[i].day == day)
      return &entries[i];
    if (entries[i].day == kNoDay)
      return nullptr;
  }
}

void TcalcDateMathEx::TWalkMemo::Add(long long day, int steps, double end) {
  if (day == kNoDay || Find(day))
    return;
  if (2 * (used + 1) > entries.size()) {
    std::vector<TSlot> old = std::move(entries);
    entries.assign(std::max<size_t>(64, old.size() * 2), TSlot{kNoDay, 0, 0});
    used = 0;
    for (const TSlot &slot : old)
      if (slot.day != kNoDay)
        Add(slot.day, slot.steps, slot.end);
  }
  const size_t mask = entries.size() - 1;
  size_t i = SlotOf(day, mask);
  while (entries[i].day != kNoDay)
    i = (i + 1) & mask;
  entries[i] = TSlot{day, steps, end};
  ++used;
}

void TcalcDateMathEx::TWalkMemo::Clear() {
  std::fill(entries.begin(), entries.end(), TSlot{kNoDay, 0, 0});
  used = 0;
}

int TcalcDateMathEx::PeriodsBetween(int code, double earlier, double later) {
  return CountPeriods(code, earlier, later, nullptr);
}

int TcalcDateMathEx::PeriodsBetween(int code, double earlier, double later, TWalkMemo &memo) {
  return CountPeriods(code, earlier, later, &memo);
}

int TcalcDateMathEx::CountPeriods(int code, double earlier, double later, TWalkMemo *memo) {
  WholePeriods = 0;
  OddDays = 0;
  FractionalPeriods = 0;
  const double e = static_cast<double>(Serial(earlier));
  const double l = static_cast<double>(Serial(later));
  if (e == l)
    return 0;
  if (code == 0 || code == 1) {
    OddDays = static_cast<qint32>(l - e);
    return 0;
  }
  if (code == 4 && TwiceMonthlyMthd <= 12) {
    WholePeriods = TwiceMonthlyPeriods(e, l);
    return WholePeriods;
  }

  int i = 0;
  double r = l;
  WalkBack(code, e, l, i, r, memo);
  FractionalPeriods = i;

  if (code == 4) {
    // Half Month: pairs of dates that the rule treats as the same point.
    const Ymd a = Decode(static_cast<long>(e)), b = Decode(static_cast<long>(l));
    if ((b.d == 15 && (a.d == 30 || a.d == 31)) ||
        (b.m == 2 && b.d == 28 && (a.d == 13 || a.d == 14 || a.d == 28 || a.d == 29)) ||
        (b.m == 2 && b.d == 29 && (a.d == 14 || a.d == 29)))
      r = e;
    OddDays = static_cast<qint32>(i > 0 ? r - e : l - e);
    FractionalPeriods = static_cast<long double>(OddDays) / DaysPerPeriod[4] + i;
  } else if (r != e) {
    if (code >= 6 && code <= 11) {
      const Ymd a = Decode(static_cast<long>(e)), b = Decode(static_cast<long>(l));
      const bool laterIsMonthEnd = b.d == DaysInMonth(b.y, b.m);
      const bool laterIsLeapFeb28 = b.m == 2 && b.d == 28 && IsLeapYear(b.y);
      if ((laterIsMonthEnd && !EndOfMonthFlag) || laterIsLeapFeb28) {
        if (a.d > b.d) {
          r = e;
          if (!EndOfMonthFlag)
            ++i;
        } else if (a.d == b.d) {
          r = e;
        }
      }
    }
    OddDays = static_cast<qint32>(i > 0 ? r - e : l - e);
    const int perPeriod = TFrequencyTable::Indexes(code) ? DaysPerPeriod[code] : 1;
    FractionalPeriods = static_cast<long double>(OddDays) / perPeriod + i;
  }
  WholePeriods = i;
  return i;
}

// ------------------------------------------------------------------ power

long double TequPower::IntPower(long double base, int n) {
  unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                               : static_cast<unsigned long long>(n);
  long double result = 1.0L;
  long double b = base;
  while (e != 0) {
    if (e & 1ULL)
      result *= b;
    e >>= 1;
    if (e != 0)
      b *= b;
  }
  return n < 0 ? 1.0L / result : result;
}

long double TequPower::Power(long double base, long double exponent) {
  if (exponent == 0)
    return 1.0L;
  if (base == 0 && exponent > 0)
    return 0.0L;
  if (exponent == std::trunc(exponent) && exponent >= static_cast<long double>(INT_MIN) &&
      exponent <= static_cast<long double>(INT_MAX))
    return IntPower(base, static_cast<int>(exponent));
  return std::exp(exponent * std::log(base));
}

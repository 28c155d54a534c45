#include "engine/event_expansion.h"

#include "engine/cash_schedule.h"
#include "engine/date_math.h"

#include <algorithm>
#include <cmath>

namespace {

int DayOf(double date) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(date, y, m, d);
  return d;
}

int MonthOf(double date) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(date, y, m, d);
  return m;
}

bool IsShaped(quint8 seriesType) {
  return seriesType >= SeriesKind::Step && seriesType <= SeriesKind::ByMonth;
}

bool MonthFlagged(const TCashInputClass &event) {
  return event.SpecialSeries && event.SpecialSeries->MonthFlags[static_cast<size_t>(MonthOf(event.dEventDate) - 1)] != 0;
}

// Amount counters of one series while it is cut into flows.
struct TSeriesCounters {
  int steps = 0;
  int growth = 0;
  int altCount = 0;
  bool alternate = false;
  double base = 0;
};

// The amount of the next flow of a known series.
void NextFlowAmount(const TCashInputClass &event, TCashInputClass &copy, TSeriesCounters &c) {
  const TSpecialSeriesClass *ss = event.SpecialSeries.get();
  if (!ss)
    return;
  switch (event.SeriesType) {
  case SeriesKind::Step:
    if (++c.steps >= ss->StepInterval) {
      copy.fltAmount += ss->StepAmount;
      c.steps = 0;
    }
    break;
  case SeriesKind::Growth:
    if (++c.growth >= ss->GrowthInterval) {
      copy.fltAmount += copy.fltAmount * ss->GrowthPct;
      c.growth = 0;
    }
    break;
  case SeriesKind::Alternating:
    ++c.altCount;
    if (!c.alternate && c.altCount >= ss->BaseRunLength) {
      copy.fltAmount = ss->AltAmount;
      c.alternate = true;
      c.altCount = 0;
    } else if (c.alternate && c.altCount >= ss->AltRunLength) {
      copy.fltAmount = ss->BaseAmountFromName(c.base);
      c.alternate = false;
      c.altCount = 0;
    }
    break;
  default:
    break;
  }
}

// Consecutive events with the same series type, kind and frequencies.
bool SameRun(const TCashInputClass &a, const TCashInputClass &b) {
  return a.SeriesType == b.SeriesType && a.Event == b.Event && a.PmtFreq == b.PmtFreq && a.CmpFreq == b.CmpFreq;
}

// The amount an unflagged event of a by-month run returns to.
double ByMonthBase(const std::vector<std::unique_ptr<TCashInputClass>> &ev, size_t a, size_t b) {
  for (size_t j = a; j < b; ++j)
    if (!MonthFlagged(*ev[j]))
      return ev[j]->fltAmount;
  return ev[a]->fltAmount;
}

} // namespace

bool IsSeriesMonthEnd(double date, bool monthEndDays) {
  int y, m, d;
  TcalcDateMathEx::DecodeDate(date, y, m, d);
  if (d == 31)
    return true;
  if (!monthEndDays)
    return false;
  return (d == 30 && (m == 4 || m == 6 || m == 9 || m == 11)) || TcalcDateMathEx::IsLastDayOfFebruary(date);
}

void ApplyMonthRule(TCashInputClass &event) {
  if (event.SeriesType == SeriesKind::ByMonth && MonthFlagged(event))
    event.fltAmount = event.SpecialSeries->MonthAmount;
}

void ExpandEvents(TCashInputsList &events, int firstIndex, int endIndex, bool exactSimple) {
  auto &items = events.Storage();
  TcalcDateMathEx &cal = *events.Calendar;

  // First pass, over every event: inherited compounding, the exact-days walk
  // and the day-of-month and month-end flags of the series.
  bool exact = exactSimple;
  for (size_t k = 0; k < items.size(); ++k) {
    TCashInputClass &e = *items[k];
    if (e.CmpFreq > 12 && k > 0)
      e.CmpFreq = items[k - 1]->CmpFreq;
    if (e.Event == EventKind::RateChange)
      exact = e.ExactDays != 0;
    else
      e.ExactDays = exact ? 1 : 0;
    e.iDayOfMonth = DayOf(e.dEventDate);
    if (e.iCount > 1)
      e.IsEndOfMonth = IsSeriesMonthEnd(e.dEventDate, events.MonthEndDays != 0) ? 1 : 0;
  }
  // The walk leaves the calendar on the last event's date.
  if (!items.empty())
    cal.SetBaseDate(items.back()->dEventDate);

  // Second pass: cut the series into flows. A new sequence is built rather
  // than inserting into the middle of the old one.
  const size_t start = firstIndex > 0 ? static_cast<size_t>(firstIndex - 1) : 0;
  const size_t stop = endIndex > 0 ? std::min(static_cast<size_t>(endIndex), items.size()) : items.size();
  bool hasSeries = false;
  for (size_t k = start; k < stop && !hasSeries; ++k)
    hasSeries = items[k]->iCount > 1;
  if (!hasSeries)
    return;

  size_t total = items.size();
  for (size_t k = start; k < stop; ++k)
    if (items[k]->iCount > 1)
      total += static_cast<size_t>(items[k]->iCount - 1);
  std::vector<std::unique_ptr<TCashInputClass>> out;
  out.reserve(total);

  bool monthRule = false;
  for (size_t k = 0; k < items.size(); ++k) {
    std::unique_ptr<TCashInputClass> cur = std::move(items[k]);
    if (k < start || k >= stop) {
      out.push_back(std::move(cur));
      continue;
    }
    TSeriesCounters counters;
    counters.base = cur->fltAmount;
    while (cur->iCount > 1) {
      auto copy = std::make_unique<TCashInputClass>(*cur);
      copy->iCountUnknown = cur->iCountUnknown;
      copy->iCount = static_cast<qint16>(cur->iCount - 1);
      cur->iCount = 1;
      cur->dEndDate = 0;
      cal.EndOfMonthFlag = cur->IsEndOfMonth != 0;
      cal.PreferredDay = static_cast<quint16>(cur->iDayOfMonth > 0 ? cur->iDayOfMonth : DayOf(cur->dEventDate));
      copy->dEventDate = cal.NextDate(cur->PmtFreq, cur->dEventDate);
      if (cur->SeriesType == SeriesKind::ByMonth) {
        ApplyMonthRule(*cur);
        monthRule = true;
      }
      if (cur->iAmountUnknown == 0)
        NextFlowAmount(*cur, *copy, counters);
      out.push_back(std::move(cur));
      cur = std::move(copy);
    }
    if (monthRule)
      ApplyMonthRule(*cur);
    out.push_back(std::move(cur));
  }
  items = std::move(out);
}

bool EventsOutOfOrder(const TCashInputsList &events) {
  for (int k = 1; k < events.Count(); ++k) {
    const TCashInputClass &prev = *events[k - 1];
    const double day = WholeDay(events[k]->dEventDate);
    if (day < WholeDay(prev.dEventDate) || (prev.dEndDate != 0 && day < WholeDay(prev.dEndDate)))
      return true;
  }
  return false;
}

int CompareEventDates(const TCashInputClass &a, const TCashInputClass &b) {
  const double da = WholeDay(a.dEventDate);
  const double db = WholeDay(b.dEventDate);
  return da < db ? -1 : (da > db ? 1 : 0);
}

void SortAndMergeEvents(TCashInputsList &events) {
  auto &items = events.Storage();
  if (items.size() < 2)
    return;
  std::stable_sort(items.begin(), items.end(),
                   [](const auto &a, const auto &b) { return CompareEventDates(*a, *b) < 0; });

  TcalcDateMathEx &cal = *events.Calendar;
  std::vector<std::unique_ptr<TCashInputClass>> out;
  out.reserve(items.size());
  quint8 runCode = items[0]->PmtFreq;
  out.push_back(std::move(items[0]));
  for (size_t k = 1; k < items.size(); ++k) {
    std::unique_ptr<TCashInputClass> s = std::move(items[k]);
    TCashInputClass &p = *out.back();
    if (p.Event == EventKind::RateChange)
      runCode = s->PmtFreq;
    bool merge = p.Event != EventKind::RateChange && p.Event == s->Event && p.SeriesType == s->SeriesType &&
                 !IsShaped(p.SeriesType) && p.SeriesType != SeriesKind::MinimumPayment &&
                 p.PmtFreq == s->PmtFreq && p.CmpFreq == s->CmpFreq && p.iAmountUnknown == s->iAmountUnknown &&
                 p.iExtraPmt == s->iExtraPmt && p.ExactDays == s->ExactDays && p.iCount >= 1 && s->iCount >= 1 &&
                 p.PmtFreq == runCode && p.fltAmount == s->fltAmount;
    if (merge) {
      // The calendar as the next expansion will date the series, so that a
      // merged run is cut again into exactly the dates it was given.
      cal.EndOfMonthFlag = IsSeriesMonthEnd(p.dEventDate, events.MonthEndDays != 0);
      cal.PreferredDay = static_cast<quint16>(DayOf(p.dEventDate));
      const int periods = cal.PeriodsBetween(p.PmtFreq, p.dEventDate, s->dEventDate);
      double next = p.dEventDate;
      for (int i = 0; i < p.iCount; ++i)
        next = cal.NextDate(p.PmtFreq, next);
      merge = periods == p.iCount && cal.OddDays == 0 && WholeDay(next) == WholeDay(s->dEventDate);
    }
    if (!merge) {
      out.push_back(std::move(s));
      continue;
    }
    p.iCount = static_cast<qint16>(p.iCount + s->iCount);
    p.iDayOfMonth = cal.PreferredDay;
    double end = p.dEventDate;
    for (int i = 1; i < p.iCount; ++i)
      end = cal.NextDate(p.PmtFreq, end);
    p.dEndDate = end;
  }
  items = std::move(out);
}

// ---------------------------------------------------------------------------
// Shaped-series passes of the engine. A run's counters restart at each run.

namespace {

template <class F> void ForEachShapedRun(std::vector<std::unique_ptr<TCashInputClass>> &ev, F &&f) {
  size_t a = 0;
  while (a < ev.size()) {
    size_t b = a + 1;
    while (b < ev.size() && SameRun(*ev[a], *ev[b]))
      ++b;
    if (IsShaped(ev[a]->SeriesType) && ev[a]->SpecialSeries)
      f(a, b, *ev[a]->SpecialSeries);
    a = b;
  }
}

// True on the run positions N + 1, 2N + 1, ... (1-based), and with N of 0 on
// every later position. With N of 0 the first flow of a series whose amount
// is solved also takes the step (firstToo): the solved amount is the base
// before any step.
bool OnInterval(size_t pos, int n, bool firstToo) {
  if (pos == 0)
    return n <= 0 && firstToo;
  return n <= 0 || pos % static_cast<size_t>(n) == 0;
}

} // namespace

void TCash_Schedule_Base::ApplySeriesSteps() {
  auto &ev = Events->Storage();
  ForEachShapedRun(ev, [&](size_t a, size_t b, const TSpecialSeriesClass &ss) {
    switch (ev[a]->SeriesType) {
    case SeriesKind::Step:
      for (size_t j = a; j < b; ++j) {
        const double before = j == a ? ev[j]->fltAmount : ev[j - 1]->fltAmount;
        ev[j]->fltAmount =
            before + (OnInterval(j - a, ss.StepInterval, ev[a]->iAmountUnknown != 0) ? ss.StepAmount : 0.0);
      }
      break;
    case SeriesKind::Alternating: {
      const int cycle = ss.BaseRunLength + ss.AltRunLength;
      if (cycle <= 0)
        break;
      const double base = ss.BaseAmountFromName(ev[a]->fltAmount);
      for (size_t j = a; j < b; ++j) {
        if (static_cast<int>((j - a) % static_cast<size_t>(cycle)) < ss.BaseRunLength) {
          if (ev[j]->iAmountUnknown == 0)
            ev[j]->fltAmount = base;
        } else {
          ev[j]->fltAmount = ss.AltAmount;
          ev[j]->iAmountUnknown = 0;
        }
      }
      break;
    }
    case SeriesKind::ByMonth: {
      const double base = ByMonthBase(ev, a, b);
      for (size_t j = a; j < b; ++j) {
        if (MonthFlagged(*ev[j])) {
          ev[j]->fltAmount = ss.MonthAmount;
          ev[j]->iAmountUnknown = 0;
        } else {
          ev[j]->fltAmount = base;
        }
      }
      break;
    }
    default:
      break;
    }
  });
}

void TCash_Schedule_Base::ApplySeriesFactors() {
  auto &ev = Events->Storage();
  ForEachShapedRun(ev, [&](size_t a, size_t b, const TSpecialSeriesClass &ss) {
    switch (ev[a]->SeriesType) {
    case SeriesKind::Growth:
      for (size_t j = a; j < b; ++j) {
        if (ev[j]->iAmountUnknown == 0)
          continue;
        const double before = j == a ? ev[j]->fltAmount : ev[j - 1]->fltAmount;
        ev[j]->fltAmount = before * (OnInterval(j - a, ss.GrowthInterval, true) ? 1.0 + ss.GrowthPct : 1.0);
      }
      break;
    case SeriesKind::Alternating:
    case SeriesKind::ByMonth:
      // The alternate and month flows became known in the steps pass; the
      // rest keep the run's unit factor.
      for (size_t j = a; j < b; ++j)
        if (ev[j]->iAmountUnknown != 0)
          ev[j]->fltAmount = 1.0;
      break;
    default:
      break;
    }
  });
}

void TCash_Schedule_Base::FillSeriesAmounts() {
  auto &ev = Events->Storage();
  ForEachShapedRun(ev, [&](size_t a, size_t b, const TSpecialSeriesClass &ss) {
    switch (ev[a]->SeriesType) {
    case SeriesKind::Step: {
      const bool solved = ev[a]->iWasUnknown != 0;
      if (OnInterval(0, ss.StepInterval, solved))
        ev[a]->fltAmount += ss.StepAmount;
      for (size_t j = a + 1; j < b; ++j)
        ev[j]->fltAmount =
            ev[j - 1]->fltAmount + (OnInterval(j - a, ss.StepInterval, solved) ? ss.StepAmount : 0.0);
      break;
    }
    case SeriesKind::Growth: {
      const bool solved = ev[a]->iWasUnknown != 0;
      if (OnInterval(0, ss.GrowthInterval, solved))
        ev[a]->fltAmount *= 1.0 + ss.GrowthPct;
      for (size_t j = a + 1; j < b; ++j)
        ev[j]->fltAmount =
            ev[j - 1]->fltAmount * (OnInterval(j - a, ss.GrowthInterval, solved) ? 1.0 + ss.GrowthPct : 1.0);
      break;
    }
    case SeriesKind::Alternating: {
      const int cycle = ss.BaseRunLength + ss.AltRunLength;
      if (cycle <= 0)
        break;
      const double base = ss.BaseRunLength > 0 ? ev[a]->fltAmount : ss.BaseAmountFromName(ev[a]->fltAmount);
      for (size_t j = a; j < b; ++j)
        ev[j]->fltAmount =
            static_cast<int>((j - a) % static_cast<size_t>(cycle)) < ss.BaseRunLength ? base : ss.AltAmount;
      break;
    }
    case SeriesKind::ByMonth: {
      const double base = ByMonthBase(ev, a, b);
      for (size_t j = a; j < b; ++j)
        ev[j]->fltAmount = MonthFlagged(*ev[j]) ? ss.MonthAmount : base;
      break;
    }
    default:
      break;
    }
  });
}

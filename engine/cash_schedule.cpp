/*
 * Turns a list of cash events into an amortization schedule. TakeInputs copies the caller's events
 * into the engine's own list and clears the results of any earlier run. SetInputs checks the event
 * order, cuts series into one event per flow, measures the periods and odd days between events,
 * and decides which single quantity is unknown. SetPeriodicRates gives every event the rate in
 * force after it, and BuildLines writes one row per flow and amortizes them. TrimLines,
 * SettleLastLine, SetTotals and SetEndBalance close the schedule, and Calculate drives fees,
 * solving, optional prepayment and the APR. The first-payment index, the first odd days and the
 * first-period type are set while counting and read later by the per-diem and interest steps.
 */
#include "engine/cash_schedule.h"

#include "engine/code_tables.h"
#include "engine/event_expansion.h"

#include <cmath>
#include <cstdlib>

// Events and Lines start out pointing at the engine's own lists; TakeInputs points Events at
// OwnEvents again after copying into it.
TCash_Schedule_Base::TCash_Schedule_Base()
    : OwnEvents(std::make_unique<TCashInputsList>()), OwnLines(std::make_unique<TTransactionsList>()) {
  Events = OwnEvents.get();
  Lines = OwnLines.get();
}

TCash_Schedule_Base::~TCash_Schedule_Base() = default;

// Passes the decimal count negated, so 2 decimals becomes RoundDecimals(-2, value).
long double FastRoundDecimals(int decimals, long double value) { return RoundDecimals(-decimals, value); }

// Keeps the last input, its rounded result and a flag in mutable members, which a const method can
// still set.
long double TCash_Schedule_Base::RoundMoneyAnew(long double value) const {
  lastRoundIn_ = value;
  lastRoundOut_ = FastRoundDecimals(iDecimals, value);
  haveRound_ = true;
  return lastRoundOut_;
}

// ---------------------------------------------------------------------------
// Inputs

void TCash_Schedule_Base::TakeInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate,
                                     quint8 cmpFreq, qint32 daysInYear, bool exactSimple) {
  // Error 1003 is raised before any state of the engine is touched.
  if (!events)
    RaiseScheduleError(1003);
  // A deep copy, so the solver may rewrite amounts and re-cut events without changing the caller's
  // list; the source list must carry a Calendar, since its twice-monthly method is read next.
  events->CopyTo(OwnEvents.get());
  Events = OwnEvents.get();
  DateMath.TwiceMonthlyMthd = events->Calendar->TwiceMonthlyMthd;
  // The gap memo's key does not include the twice-monthly method, so entries from another input
  // could hand back periods measured under different date rules.
  gapMemo_.clear();

  fltAnnualRate = annualRate;
  iDaysInYear = daysInYear;
  CmpFreq = cmpFreq;
  ExactSimple = exactSimple ? 1 : 0;
  RateIsUnknown = rateUnknown ? 1 : 0;
  // Starts as Rate only for an unknown opening rate; otherwise FindUnknown sets it from the first
  // unknown event.
  UnknownKind = rateUnknown ? Unknown::Rate : Unknown::None;
  SecondRateUnknown = 0;
  Lines->Clear();
  fltSolvedAmount = 0;
  fltFirstAmount = 0;
  iTotalPeriods = 0;
  FirstPmtFreq = Events->IsEmpty() ? 0 : Events->First()->PmtFreq;

  // What an earlier calculation of this engine left behind.
  iFirstPmtEvent = -1;
  // With iFirstPmtEvent back at -1, CountPeriods searches the events for the first payment again.
  iFirstOddDays = 0;
  iLastEvent = Events->IsEmpty() ? 0 : Events->Count() - 1;
  iDaysToEnd = 0;
  fltPeriodCount = 0;
  fltAPR = 0;
  fltSecondRate = 0;
  fltFinalBalance = fltEndBalance = fltEndShortfall = 0;
  fltTotalPrincipal = fltTotalPayments = fltTotalInterest = 0;
  fltOddDaysInterest = fltPerDiem = 0;
  fltFeeAmount = 0;
  fltMinPct = fltMinAmount = 0;
  fltFirstPeriodFraction = 0;
  FirstPeriodType = FirstPeriod::Regular;
  PaidInAdvance = 0;
}

// Needs at least two events, because it reads (*Events)[1]; SetInputs returns early below two.
// Example: events 30 days apart with iPrepaidDays of 31 raise 1019.
void TCash_Schedule_Base::CheckEventOrder() const {
  const TCashInputClass &first = *Events->First();
  const TCashInputClass &last = *Events->Last();
  if (last.Event == EventKind::RateChange)
    RaiseScheduleError(1011);
  // A minimum-payment series is accepted only as the second of exactly two events, after a loan.
  if (last.SeriesType == SeriesKind::MinimumPayment && (Events->Count() > 2 || first.Event != EventKind::Loan))
    RaiseScheduleError(1016);
  if (first.Event == EventKind::RateChange)
    RaiseScheduleError(1010);
  if (iPrepaidDays > WholeDay((*Events)[1]->dEventDate) - WholeDay(first.dEventDate))
    RaiseScheduleError(1019);
}

void TCash_Schedule_Base::SetInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate,
                                    quint8 cmpFreq, qint32 daysInYear, bool exactSimple) {
  TakeInputs(events, rateUnknown, annualRate, cmpFreq, daysInYear, exactSimple);
  // With fewer than two events nothing is checked, expanded or measured.
  if (Events->Count() < 2)
    return;

  CheckEventOrder();
  ExpandEvents(*Events, 0, 0, ExactSimple != 0);
  iLastEvent = Events->Count() - 1;
  CountPeriods();
  // When the flows are not in date order they are sorted and merged, then counted again from a
  // fresh search for the first payment.
  if (EventsOutOfOrder(*Events)) {
    SortAndMergeEvents(*Events);
    // The merged runs are cut again into one event per flow (on the dates
    // they were given), which is what the measuring, the present values and
    // the rows work on; the first payment may have moved.
    ExpandEvents(*Events, 0, 0, ExactSimple != 0);
    iFirstPmtEvent = -1;
    iLastEvent = Events->Count() - 1;
    const TCashInputClass &first = *Events->First();
    const TCashInputClass &last = *Events->Last();
    if (last.Event == EventKind::RateChange)
      RaiseScheduleError(1011);
    if (first.Event == EventKind::RateChange)
      RaiseScheduleError(1010);
    CountPeriods();
  }
  // Runs after expansion and counting, because it walks the final events and compares the dates of
  // the first two.
  FindUnknown();
}

// `running` tracks whether the rate in force is unknown. It starts from the opening rate, each
// rate change resets it to its own unknown flag, and every event takes iRateUnknown from it.
void TCash_Schedule_Base::FindUnknown() {
  auto &ev = Events->Storage();
  bool running = RateIsUnknown != 0;
  for (size_t k = 0; k < ev.size(); ++k) {
    TCashInputClass &e = *ev[k];
    const bool isRate = e.Event == EventKind::RateChange;
    if (isRate)
      running = e.iAmountUnknown != 0;
    e.iRateUnknown = running ? kTrue16 : 0;
    // An event whose count is unknown (-1) keeps its earlier iWasUnknown.
    if (e.iCount >= 0)
      e.iWasUnknown = e.iAmountUnknown;
    if (e.iAmountUnknown == 0) {
      if (k == 0)
        fltFirstAmount = e.fltAmount;
      continue;
    }
    // The first unknown sets the kind in this order: a rate change gives Rate, a count of -1 gives
    // Count, an interest-only payment is skipped, and any other amount gives FirstAmount at index
    // 0 or LaterAmount after it.
    if (UnknownKind == Unknown::None) {
      if (isRate)
        UnknownKind = Unknown::Rate;
      else if (e.iCount == -1)
        UnknownKind = Unknown::Count;
      else if (e.SeriesType == SeriesKind::InterestOnly)
        continue; // an interest-only payment is its period's interest, not an unknown
      else
        UnknownKind = k == 0 ? Unknown::FirstAmount : Unknown::LaterAmount;
      // The event that sets the unknown carries the rate flag only when that unknown is a rate.
      e.iRateUnknown = UnknownKind == Unknown::Rate ? kTrue16 : 0;
      // Earlier unknown rate changes would already have set Rate, so here `running` is true only
      // for an unknown rate change while the opening rate is known.
      if (running && !RateIsUnknown)
        SecondRateUnknown = 1;
      continue;
    }
    // A second unknown.
    switch (UnknownKind) {
    case Unknown::Rate:
      if (!isRate && e.iCount > 0)
        RaiseScheduleError(1007);
      if (e.iCount == -1)
        RaiseScheduleError(1008);
      break; // another rate change: one common rate
    case Unknown::Count:
      if (isRate)
        RaiseScheduleError(1008);
      if (e.iCount == -1)
        RaiseScheduleError(1006);
      if (e.iCount > 0)
        RaiseScheduleError(1009);
      break;
    case Unknown::FirstAmount:
      if (isRate)
        RaiseScheduleError(1007);
      if (e.iCount == -1)
        RaiseScheduleError(1009);
      break;
    case Unknown::LaterAmount:
      // Further amounts are solved as one common value; a rate or a count
      // cannot be solved together with them.
      if (isRate)
        RaiseScheduleError(1007);
      if (e.iCount == -1)
        RaiseScheduleError(1004);
      break;
    default:
      break;
    }
  }

  // The minimum percentage and minimum amount come from the last minimum-payment event that has
  // SpecialSeries.
  for (const auto &e : ev) {
    if (e->SeriesType != SeriesKind::MinimumPayment)
      continue;
    if (RateIsUnknown || UnknownKind == Unknown::Rate)
      RaiseScheduleError(1035);
    if (Kind() != TScheduleKind::Normal && Kind() != TScheduleKind::Rule78)
      RaiseScheduleError(1016);
    if (e->SpecialSeries) {
      fltMinPct = e->SpecialSeries->MinPct;
      fltMinAmount = e->SpecialSeries->MinAmount;
    }
  }
  // Payment in advance means the first two events fall on the same day; this needs a second event,
  // which SetInputs ensures.
  PaidInAdvance = WholeDay(ev[0]->dEventDate) == WholeDay(ev[1]->dEventDate) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Periods, odd days and rates

void TCash_Schedule_Base::MeasureGap(const TCashInputClass &q, TCashInputClass &p) {
  // Exact days put the whole gap into odd days: Jan 1 to Mar 2 of a non-leap year is 0 periods and
  // 60 odd days.
  if (q.ExactDays) {
    p.iPeriods = 0;
    p.iOddDays = static_cast<qint32>(WholeDay(p.dEventDate) - WholeDay(q.dEventDate));
    return;
  }
  DateMath.EndOfMonthFlag = p.IsEndOfMonth != 0;
  // The preferred day is the event's own day of month; when it has none, the day is taken from the
  // event's date.
  int d = p.iDayOfMonth;
  if (d <= 0) {
    int y, m;
    TcalcDateMathEx::DecodeDate(p.dEventDate, y, m, d);
  }
  DateMath.PreferredDay = static_cast<quint16>(d);
  // Counts periods at the smaller of the earlier event's payment and compounding codes; DateMath
  // leaves the remainder in OddDays.
  p.iPeriods = DateMath.PeriodsBetween(std::min(q.PmtFreq, q.CmpFreq), q.dEventDate, p.dEventDate);
  p.iOddDays = DateMath.OddDays;
}

// One memo entry per position in the list. When both dates, the codes, the last-event flag, the
// exact-days flag, the month-end flag and the day all match, the stored periods and odd days are
// reused without a DateMath call.
void TCash_Schedule_Base::MeasureGapAt(const TCashInputClass &q, TCashInputClass &p, size_t index) {
  if (gapMemo_.size() <= index)
    gapMemo_.resize(index + 1);
  TGapMemo &memo = gapMemo_[index];
  const bool last = &p == Events->Last();
  if (memo.from == q.dEventDate && memo.to == p.dEventDate && memo.pay == q.PmtFreq && memo.cmp == q.CmpFreq &&
      memo.toCmp == p.CmpFreq && memo.toLast == last && memo.exact == q.ExactDays &&
      memo.endOfMonth == p.IsEndOfMonth && memo.day == p.iDayOfMonth) {
    p.iPeriods = memo.periods;
    p.iOddDays = memo.oddDays;
    return;
  }
  MeasureGap(q, p);
  memo.from = q.dEventDate;
  memo.to = p.dEventDate;
  memo.pay = q.PmtFreq;
  memo.cmp = q.CmpFreq;
  memo.toCmp = p.CmpFreq;
  memo.toLast = last;
  memo.exact = q.ExactDays;
  memo.endOfMonth = p.IsEndOfMonth;
  memo.day = p.iDayOfMonth;
  memo.periods = p.iPeriods;
  memo.oddDays = p.iOddDays;
}

// Null while the index is unset (-1) or past the list, for example after the events were re-cut.
TCashInputClass *TCash_Schedule_Base::FirstPaymentEvent() const {
  if (iFirstPmtEvent < 0 || iFirstPmtEvent >= Events->Count())
    return nullptr;
  return (*Events)[iFirstPmtEvent];
}

void TCash_Schedule_Base::CountPeriods() {
  auto &ev = Events->Storage();
  fltPeriodCount = 0;
  iDaysToEnd = 0;
  iLastEvent = static_cast<qint32>(ev.size()) - 1;
  if (ev.empty())
    return;
  // Without any payment, index 0 stands for the first payment.
  if (iFirstPmtEvent == -1) {
    iFirstPmtEvent = 0;
    for (size_t k = 0; k < ev.size(); ++k)
      if (ev[k]->Event == EventKind::Payment) {
        iFirstPmtEvent = static_cast<qint32>(k);
        break;
      }
  }
  // Measures from the last event backwards; p is unsigned, and the loop stops once it reaches 0,
  // so a lone event is never measured.
  for (size_t p = ev.size() - 1; p >= 1; --p) {
    MeasureGapAt(*ev[p - 1], *ev[p], p);
    fltPeriodCount += ev[p]->iPeriods;
  }
  ev[0]->iPeriods = 0;
  ev[0]->iOddDays = 0;

  // Regular when the first payment's period starts on the loan date, or when loan and payment
  // share a day. Otherwise it is Long when that start is after the loan and Short when before. For
  // example, if the previous monthly date of a Mar 1 payment is Feb 1, a Jan 10 loan gives Long
  // and a Feb 10 loan gives Short.
  TCashInputClass &s = *ev[static_cast<size_t>(iFirstPmtEvent)];
  const double d = ev[0]->dEventDate;
  const double a = FirstPeriodStart();
  if (WholeDay(a) == WholeDay(d) || WholeDay(d) == WholeDay(s.dEventDate))
    FirstPeriodType = FirstPeriod::Regular;
  else
    FirstPeriodType = WholeDay(a) > WholeDay(d) ? FirstPeriod::Long : FirstPeriod::Short;

  // Error 1074: an unknown first amount cannot be solved with a long first period whose odd days
  // are paid with the first payment.
  if (UnknownKind == Unknown::FirstAmount && OddDaysPaidWhen == 2 && FirstPeriodType == FirstPeriod::Long)
    RaiseScheduleError(1074);

  // Error 1072 with code 1 when the first payment is not event 1. With exact days, iFirstOddDays
  // is the loan-to-period-start gap, and the payment keeps its days from the loan (code 2) or from
  // the period start; otherwise the measured odd days move to iFirstOddDays.
  if ((FirstPeriodType == FirstPeriod::Long && OddDaysPaidWhen < 3) || iPrepaidDays > 0) {
    if (iFirstPmtEvent != 1 && OddDaysPaidWhen == 1)
      RaiseScheduleError(1072);
    if (ev[0]->ExactDays) {
      iFirstOddDays = static_cast<qint32>(WholeDay(a) - WholeDay(d));
      s.iOddDays = static_cast<qint32>(OddDaysPaidWhen == 2 ? WholeDay(s.dEventDate) - WholeDay(d)
                                                            : WholeDay(s.dEventDate) - WholeDay(a));
    } else {
      iFirstOddDays = s.iOddDays;
      s.iOddDays = 0;
    }
  } else if (FirstPeriodType == FirstPeriod::Short && ShortPeriodPaid < 2 && s.iAmountUnknown != 0) {
    // The short first period is solved as a regular one; its days are
    // charged as odd-day interest in the first payment's row.
    iFirstOddDays = s.iOddDays;
    s.iOddDays = 0;
    // Counting this gap as exactly one period makes it amortize like a regular one.
    s.iPeriods = 1;
  }
  // Truncates the period sum; iDaysToEnd counts from the first payment to the last event.
  iTotalPeriods = static_cast<qint32>(std::trunc(fltPeriodCount));
  iDaysToEnd = static_cast<qint32>(WholeDay(ev.back()->dEventDate) - WholeDay(s.dEventDate));
}

// A first payment at index 0 is its own period start; later ones step back one payment period with
// their month-end and preferred-day settings. The fraction uses the payment's odd days as they
// stand, e.g. 15 odd days over a 30-day period gives 0.5.
double TCash_Schedule_Base::FirstPeriodStart() {
  const TCashInputClass &s = *(*Events)[iFirstPmtEvent];
  double a = s.dEventDate;
  if (iFirstPmtEvent > 0) {
    DateMath.EndOfMonthFlag = s.IsEndOfMonth != 0;
    DateMath.PreferredDay = static_cast<quint16>(s.iDayOfMonth > 0 ? s.iDayOfMonth : 1);
    a = DateMath.PrevDate(s.PmtFreq, s.dEventDate);
  }
  const int perPeriod = TFrequencyTable::Indexes(s.PmtFreq) ? DaysPerPeriod[s.PmtFreq] : iDaysInYear;
  fltFirstPeriodFraction = perPeriod > 0 ? static_cast<double>(s.iOddDays) / perPeriod : 0;
  return a;
}

long double TCash_Schedule_Base::EventRate(const TCashInputClass &event, long double annual,
                                           long double &daily) {
  // Runs of events share their codes: the rate of a run is worked out once.
  TRateMemo &m = rateMemo_;
  // A one-entry cache: the rate is recomputed only when the codes, the annual rate or the days in
  // the year differ from the last call.
  if (m.pay != event.PmtFreq || m.cmp != event.CmpFreq || m.annual != annual || m.days != iDaysInYear) {
    m.periodic = TequRate::SchedulePeriodicRate(event.PmtFreq, event.CmpFreq, annual, m.daily, iDaysInYear);
    m.pay = event.PmtFreq;
    m.cmp = event.CmpFreq;
    m.annual = annual;
    m.days = iDaysInYear;
  }
  daily = m.daily;
  return m.periodic;
}

// Each event carries the rates of the one before it. A rate change or a new compounding code gets
// new rates, or zero rates when its rate is unknown, which SetTrialRate fills later. A compounding
// code above 12 raises 1012.
void TCash_Schedule_Base::SetPeriodicRates() {
  auto &ev = Events->Storage();
  if (CmpFreq > 12)
    RaiseScheduleError(1012);
  if (ev.empty())
    return;
  long double rate = fltAnnualRate;
  TCashInputClass &first = *ev[0];
  if (first.CmpFreq > 12)
    RaiseScheduleError(1012);
  if (RateIsUnknown) {
    first.fltPeriodicRate = 0;
    first.fltDailyRate = 0;
  } else {
    first.fltPeriodicRate = EventRate(first, rate, first.fltDailyRate);
  }
  for (size_t k = 1; k < ev.size(); ++k) {
    TCashInputClass &e = *ev[k];
    const TCashInputClass &prev = *ev[k - 1];
    bool renew = false;
    if (e.Event == EventKind::RateChange) {
      rate = e.fltAmount;
      renew = true;
    }
    if (e.CmpFreq != prev.CmpFreq) {
      if (e.CmpFreq > 12)
        RaiseScheduleError(1012);
      renew = true;
    }
    if (!renew) {
      e.fltPeriodicRate = prev.fltPeriodicRate;
      e.fltDailyRate = prev.fltDailyRate;
    } else if (e.iRateUnknown) {
      e.fltPeriodicRate = 0;
      e.fltDailyRate = 0;
    } else {
      e.fltPeriodicRate = EventRate(e, rate, e.fltDailyRate);
    }
  }
  SetPerDiem();
}

// Per diem is the rounded daily rate times the amount of the event before the first payment; for
// example 0.0002 × 10000 is 2.00, and 15 odd days give 30.00. Nothing is set when the first
// payment is at index 0.
void TCash_Schedule_Base::SetPerDiem() {
  const auto &ev = Events->Storage();
  if (iFirstPmtEvent >= 1 && iFirstPmtEvent < static_cast<qint32>(ev.size())) {
    const TCashInputClass &before = *ev[static_cast<size_t>(iFirstPmtEvent - 1)];
    fltPerDiem = RoundMoney(before.fltDailyRate * before.fltAmount);
    fltOddDaysInterest = iFirstOddDays * fltPerDiem;
  }
}

// Gives every event flagged with an unknown rate the periodic and daily rates of trial annual rate
// x; events with known rates keep theirs.
void TCash_Schedule_Base::SetTrialRate(long double x) {
  if (CmpFreq >= 13)
    RaiseScheduleError(1012);
  for (auto &e : Events->Storage()) {
    if (!e->iRateUnknown)
      continue;
    if (e->CmpFreq > 12)
      RaiseScheduleError(1012);
    e->fltPeriodicRate = EventRate(*e, x, e->fltDailyRate);
  }
}

// ---------------------------------------------------------------------------
// Rows

void TCash_Schedule_Base::GenerateLines() {
  // The rows of an earlier build are rewritten in place.
  int flows = 0;
  // A count below 1, including an unsolved -1, raises 1046 before any row is touched.
  for (const auto &ep : Events->Storage()) {
    if (ep->iCount < 1)
      RaiseScheduleError(1046);
    flows += ep->iCount;
  }
  // Truncate, then Resize: rows beyond the flow count go and missing rows are added already reset,
  // so only the first `kept` rows need Reset below.
  Lines->Truncate(flows);
  const int kept = Lines->Count();
  Lines->Resize(flows);
  // The annual rate starts at GetRate and switches at each rate change, so sRate shows the rate in
  // force on every row.
  long double rate = GetRate();
  qint16 number = 0;
  bool firstRow = true;
  for (const auto &ep : Events->Storage()) {
    const TCashInputClass &e = *ep;
    double date = e.dEventDate;
    if (e.Event == EventKind::RateChange)
      rate = e.fltAmount;
    for (int flow = 0; flow < e.iCount; ++flow) {
      // Later flows of a series are dated by stepping from the previous flow's date with the
      // series' month-end and preferred-day settings.
      if (flow > 0) {
        DateMath.EndOfMonthFlag = e.IsEndOfMonth != 0;
        DateMath.PreferredDay = static_cast<quint16>(e.iDayOfMonth > 0 ? e.iDayOfMonth : 1);
        date = DateMath.NextDate(e.PmtFreq, date);
      }
      TTransactionClass &row = *(*Lines)[number];
      if (number < kept)
        row.Reset();
      row.dTransDate = date;
      row.iTransNo = number++;
      row.fltPeriodicRate = e.fltPeriodicRate;
      row.fltDailyRate = e.fltDailyRate;
      row.Event = e.Event;
      row.SeriesType = e.SeriesType;
      row.PmtFreq = e.PmtFreq;
      row.CmpFreq = e.CmpFreq;
      row.ExactDays = e.ExactDays;
      row.iRateUnknown = e.iRateUnknown;
      row.iRowIndex = e.iRowIndex;
      row.iOddDays = static_cast<qint16>(e.iOddDays);
      row.fltPeriods = e.iPeriods;
      row.IsExtraPmt = e.iExtraPmt ? 1 : 0;
      row.IsCalculated = e.iWasUnknown ? 1 : 0;
      // Payments are rounded unless NoRounding is set; advances are stored as given.
      if (e.Event == EventKind::Payment)
        row.fltPmt = NoRounding ? static_cast<long double>(e.fltAmount) : RoundMoney(e.fltAmount);
      else if (e.Event == EventKind::Loan)
        row.fltAdvance = e.fltAmount;
      // The first row opens the balance with the sign of its kind: a 10000 loan opens at +10000,
      // and an opening payment is also taken as principal paid.
      if (firstRow) {
        row.fltBalance = KindSign[e.Event] * static_cast<long double>(e.fltAmount);
        if (e.Event == EventKind::Payment)
          row.fltPrincipalPaid = row.fltPmt;
        firstRow = false;
      }
      row.sRate = rate;
    }
  }
}

// Rows are written first, then amortized.
void TCash_Schedule_Base::BuildLines() {
  GenerateLines();
  AmortizeLines();
}

// Running totals are kept as double, though the row amounts are long double.
void TCash_Schedule_Base::StartRunningTotals(TTransactionClass &row) {
  row.fltRunningPmt = static_cast<double>(row.fltPmt);
  row.fltRunningAdvance = static_cast<double>(row.fltAdvance);
  row.fltRunningPrincipalPaid = static_cast<double>(row.fltPrincipalPaid);
  row.fltRunningInterestAccrued = static_cast<double>(row.fltInterestAccrued);
}

void TCash_Schedule_Base::AddRunningTotals(TTransactionClass &row, const TTransactionClass &prev) {
  row.fltRunningPmt = prev.fltRunningPmt + static_cast<double>(row.fltPmt);
  row.fltRunningAdvance = prev.fltRunningAdvance + static_cast<double>(row.fltAdvance);
  row.fltRunningPrincipalPaid = prev.fltRunningPrincipalPaid + static_cast<double>(row.fltPrincipalPaid);
  row.fltRunningInterestAccrued = prev.fltRunningInterestAccrued + static_cast<double>(row.fltInterestAccrued);
}

// Row 0's per diem is its balance times its daily rate, rounded unless the rate is unknown; for
// example 10000 × 0.0002 = 2.00. Fees (PointsPaid 1) and, for a long first period paid under code
// 1, iFirstOddDays × per diem are counted as interest accrued and paid at once.
void TCash_Schedule_Base::AmortizeOrigination() {
  TTransactionClass &r0 = *(*Lines)[0];
  fltPerDiem = r0.fltBalance * r0.fltDailyRate;
  if (!r0.iRateUnknown)
    fltPerDiem = RoundMoney(fltPerDiem);
  const long double oddInterest = iFirstOddDays * fltPerDiem;
  if (PointsPaid == 1)
    r0.fltInterestAccrued = fltFeeAmount;
  if (FirstPeriodType == FirstPeriod::Long && OddDaysPaidWhen == 1)
    r0.fltInterestAccrued += oddInterest;
  r0.fltInterestPaid = r0.fltInterestAccrued;
  StartRunningTotals(r0);
}

long double TCash_Schedule_Base::RowInterest(const TTransactionClass &row, const TTransactionClass &prev) {
  // Exact days or no compounding code: only the row's odd days at the daily rate. Otherwise whole
  // periods at the periodic rate, then odd days at the daily rate on the balance with that
  // interest added.
  if (prev.ExactDays || prev.CmpFreq == 0)
    return IntEqu.InterestEarned(row.iOddDays, prev.CmpFreq != 0 ? 12 : 0, prev.fltDailyRate, prev.fltBalance);
  long double interest = IntEqu.InterestEarned(static_cast<int>(std::trunc(row.fltPeriods)), prev.CmpFreq,
                                               prev.fltPeriodicRate, prev.fltBalance);
  if (row.iOddDays != 0)
    interest += IntEqu.InterestEarned(row.iOddDays, 12, prev.fltDailyRate, prev.fltBalance + interest);
  return interest;
}

void TCash_Schedule_Base::FinishInterest(int rowIndex, TTransactionClass &row,
                                                   const TTransactionClass &prev, long double &interest) {
  const bool round = !prev.iRateUnknown;
  // Adjusts only the first payment's row, and only when its odd days were moved into
  // iFirstOddDays.
  const bool firstPaymentRow = rowIndex == iFirstPmtEvent && iFirstOddDays > 0 && row.iOddDays == 0;
  long double paymentChange = 0;
  bool repriced = false;
  if (firstPaymentRow) {
    long double onePeriod = prev.fltBalance * prev.fltPeriodicRate;
    long double base = prev.fltBalance;
    // For a long first period the per diem is charged on the balance plus the period interest,
    // except when the first payment is event 1.
    if (FirstPeriodType == FirstPeriod::Long && iFirstPmtEvent != 1)
      base += interest;
    fltPerDiem = prev.fltDailyRate * base;
    if (round) {
      fltPerDiem = RoundMoney(fltPerDiem);
      onePeriod = RoundMoney(onePeriod);
    }
    const long double oddInterest = iFirstOddDays * fltPerDiem;
    // Example: one period's interest 50.00 and odd interest 30.00. A long period under code 2
    // makes the interest 80.00 and raises a solved payment by 30.00. A short period under code 1
    // charges only the 30.00 and lowers the payment by 20.00.
    if (FirstPeriodType == FirstPeriod::Long && OddDaysPaidWhen == 2) {
      interest += oddInterest;
      if (round)
        interest = RoundMoney(interest);
      paymentChange = interest - onePeriod;
      repriced = row.IsCalculated != 0;
    } else if (FirstPeriodType == FirstPeriod::Short && ShortPeriodPaid == 1) {
      row.fltPeriods = 0;
      interest = oddInterest;
      paymentChange = oddInterest - onePeriod;
      repriced = row.IsCalculated != 0;
    } else if (FirstPeriodType == FirstPeriod::Short && ShortPeriodPaid == 0) {
      row.fltPeriods = 0;
      interest = oddInterest;
    }
  }
  if (round)
    interest = RoundMoney(interest);
  if (!repriced)
    return;
  row.fltPmt += paymentChange;
  fltSolvedAmount = row.fltPmt;
  // The solved payment event of that date takes the new amount; it is
  // re-priced once, so a rebuild of the rows does not add it again.
  auto &ev = Events->Storage();
  // The search starts at the row's index, since rows and events line up, and stops once the event
  // dates pass the row's date.
  for (size_t k = static_cast<size_t>(std::max(0, rowIndex)); k < ev.size(); ++k) {
    TCashInputClass &e = *ev[k];
    if (WholeDay(e.dEventDate) > WholeDay(row.dTransDate))
      break;
    if (WholeDay(e.dEventDate) == WholeDay(row.dTransDate) && e.Event == EventKind::Payment && e.iWasUnknown) {
      e.fltAmount = static_cast<double>(row.fltPmt);
      e.iWasUnknown = 0;
      break;
    }
  }
}

void TCash_Schedule_Base::ApplySeriesArithmetic(TTransactionClass &row, const TTransactionClass &prev,
                                                long double interest) {
  const long double advance = row.fltAdvance;
  long double payment = row.fltPmt;
  row.fltInterestAccrued = interest;
  // Fixed principal example: balance 1000, interest 10, amount 100 gives a payment of 110 and a
  // balance of 900. Minimum payment example: (1000 + 10) × 0.02 = 20.20, raised to a minimum of
  // 25.
  switch (row.SeriesType) {
  case SeriesKind::InterestOnly:
    if (!row.IsExtraPmt) {
      row.fltPrincipalPaid = 0;
      payment = interest;
      row.fltBalance = prev.fltBalance + advance;
    } else {
      // The extra payment of an interest-only series is extra principal.
      row.fltPrincipalPaid = payment;
      row.fltBalance = prev.fltBalance + advance - payment;
      payment = interest + payment;
    }
    break;
  case SeriesKind::FixedPrincipal:
    row.fltPrincipalPaid = payment;
    payment = payment + interest;
    row.fltBalance = prev.fltBalance + interest - payment + advance;
    break;
  case SeriesKind::MinimumPayment:
    payment = (prev.fltBalance + interest) * static_cast<long double>(fltMinPct);
    if (payment < fltMinAmount)
      payment = fltMinAmount;
    if (!NoRounding)
      payment = RoundMoney(payment);
    [[fallthrough]];
  default:
    // Level payments, the shaped series and (in this arithmetic) types 3
    // and 4, which have no shape of their own here.
    row.fltBalance = prev.fltBalance + interest - payment + advance;
    row.fltPrincipalPaid = payment - interest;
    break;
  }
  row.fltPmt = payment;
  row.fltBalanceChange = row.fltBalance - prev.fltBalance;
  row.fltPrincipalBalance = row.fltBalance;
}

void TCash_Schedule_Base::TrimLines() {
  const int n = Lines->Count();
  if (n == 0)
    return;
  // When the last balance is off by a cent or more, rows are dropped while the next-to-last
  // balance is negative: balances 50, -40, -130 end at 50, -40. At least two rows stay, and NoTrim
  // or fewer than three rows skips this.
  if (!NoTrim && n >= 3 && std::fabs(Lines->Last()->fltBalance) >= 0.01L) {
    while (Lines->Count() > 2 && (*Lines)[Lines->Count() - 2]->fltBalance < 0)
      Lines->Truncate(Lines->Count() - 1);
  }
  fltFinalBalance = Lines->Last()->fltBalance;
}

void TCash_Schedule_Base::SettleLastLine() {
  const int n = Lines->Count();
  // Nothing is settled under half a cent or with fewer than two rows.
  if (n < 2 || std::fabs(fltFinalBalance) < 0.005L)
    return;
  const long double f = fltFinalBalance;
  TTransactionClass &last = *Lines->Last();
  auto &ev = Events->Storage();
  // The event of the last row (rows and events correspond one to one; after
  // trimming the last row's event is no longer the list's last).
  TCashInputClass *lastEvent = n - 1 < static_cast<int>(ev.size()) ? ev[static_cast<size_t>(n - 1)].get()
                                                                   : Events->Last();

  // The residual goes into the last payment; with signed arithmetic the
  // balance always ends at zero.
  auto intoLastPayment = [&]() {
    // A positive residual on a row with an advance is moved from interest to principal; any other
    // residual changes the payment. The event then takes the row's payment plus advance.
    if (f >= 0 && std::fabs(last.fltAdvance) >= 0.01L) {
      last.fltPrincipalPaid += f;
      last.fltInterestAccrued -= f;
      last.fltRunningInterestAccrued -= static_cast<double>(f);
    } else {
      last.fltPrincipalPaid += f;
      last.fltPmt += f;
      last.fltRunningPmt += static_cast<double>(f);
    }
    last.fltPrincipalBalance -= f;
    last.fltBalance -= f;
    last.fltBalanceChange -= f;
    last.fltRunningPrincipalPaid += static_cast<double>(f);
    if (lastEvent)
      lastEvent->fltAmount = static_cast<double>(last.fltPmt + last.fltAdvance);
  };

  switch (FinalBalanceRule) {
  case FinalBalance::LastPayment:
    intoLastPayment();
    break;
  case FinalBalance::Balloon: {
    // Residuals under a cent, negative ones included, go into the last payment instead of a new
    // row.
    if (f < 0.01L) {
      intoLastPayment();
      break;
    }
    // One more payment, a period later, repays the balance with its interest.
    TTransactionClass &row = *Lines->NewRow();
    row.Assign(last);
    const TCashInputClass *lastEv = lastEvent ? lastEvent : Events->Last();
    DateMath.EndOfMonthFlag = lastEv && lastEv->IsEndOfMonth;
    DateMath.PreferredDay = static_cast<quint16>(lastEv && lastEv->iDayOfMonth > 0 ? lastEv->iDayOfMonth : 1);
    row.iTransNo = static_cast<qint16>(last.iTransNo + 1);
    row.dTransDate = DateMath.NextDate(last.PmtFreq, last.dTransDate);
    // The new row's interest is IntEqu.Interest for one period on f at the last row's periodic
    // rate; for example 500 at 0.01 gives 5.00 and a payment of 505.00.
    IntEqu.FVWithPayments(1, 0, last.fltPeriodicRate, 0, f);
    long double interest = IntEqu.Interest;
    if (!last.iRateUnknown)
      interest = RoundMoney(interest);
    row.Event = EventKind::Payment;
    row.fltAdvance = 0;
    row.fltInterestAccrued = interest;
    row.fltInterestPaid = interest;
    row.fltUnpaidInterest = 0;
    row.fltPmt = f + interest;
    row.fltPrincipalPaid = f;
    row.fltBalance = 0;
    row.fltPrincipalBalance = 0;
    row.fltBalanceChange = -f;
    row.fltPeriods = 1;
    row.iOddDays = 0;
    row.IsCalculated = 0;
    row.IsExtraPmt = 0;
    AddRunningTotals(row, last);
    if (lastEv) {
      // The balloon event copies the last event and is dated one payment period after it, so rows
      // and events still correspond.
      auto balloon = std::make_unique<TCashInputClass>(*lastEv);
      balloon->iCount = 1;
      balloon->iAmountUnknown = 0;
      balloon->Event = EventKind::Payment;
      balloon->fltAmount = static_cast<double>(row.fltPmt);
      balloon->dEventDate = DateMath.NextDate(lastEv->PmtFreq, lastEv->dEventDate);
      balloon->iPeriods = 1;
      balloon->iOddDays = 0;
      Events->Add(std::move(balloon));
    }
    iLastEvent = Events->Count() - 1;
    fltPeriodCount += 1;
    iTotalPeriods += 1;
    break;
  }
  case FinalBalance::Ignore:
    // The difference is taken out of (or added to) the interest.
    last.fltInterestAccrued -= f;
    last.fltRunningInterestAccrued -= static_cast<double>(f);
    last.fltBalance -= f;
    last.fltPrincipalBalance -= f;
    last.fltPrincipalPaid += f;
    last.fltRunningPrincipalPaid += static_cast<double>(f);
    last.fltBalanceChange -= f;
    break;
  default:
    // First Loan was solved before the rows were built; Specific Line and
    // Open Balance leave the balance as it is.
    break;
  }
}

// Totals are the last row's running totals, so they count only the rows left after trimming.
void TCash_Schedule_Base::SetTotals() {
  if (Lines->IsEmpty())
    return;
  const TTransactionClass &last = *Lines->Last();
  fltTotalPrincipal = last.fltRunningPrincipalPaid;
  fltTotalPayments = last.fltRunningPmt;
  fltTotalInterest = last.fltRunningInterestAccrued;
}

void TCash_Schedule_Base::SetEndBalance() {
  const int n = Lines->Count();
  if (n == 0)
    return;
  const TTransactionClass &last = *Lines->Last();
  fltEndBalance = last.fltBalance;
  fltEndShortfall = 0;
  // When the last row's interest exceeds its payment, the end balance is the row before it. For
  // example, interest 12, payment 10 and unpaid 3 give a shortfall of 5.
  if (n >= 2 && last.fltInterestAccrued > 0 && last.fltInterestAccrued > last.fltPmt) {
    fltEndBalance = (*Lines)[n - 2]->fltBalance;
    fltEndShortfall = last.fltInterestAccrued - last.fltPmt + last.fltUnpaidInterest;
  }
}

// ---------------------------------------------------------------------------
// Calculation

void TCash_Schedule_Base::Calculate() {
  if (!Events)
    RaiseScheduleError(1003);
  auto &ev = Events->Storage();
  // The fee is the rounded first loan amount times the fee rate; PointsPaid 3 adds it to that
  // loan's amount, and a known amount becomes the new first amount.
  if (!ev.empty() && ev[0]->Event == EventKind::Loan && fltFeeRate != 0) {
    fltFeeAmount = RoundMoney(ev[0]->fltAmount * fltFeeRate);
    if (PointsPaid == 3) {
      ev[0]->fltAmount += static_cast<double>(fltFeeAmount);
      if (!ev[0]->iAmountUnknown)
        fltFirstAmount = ev[0]->fltAmount;
    }
  }
  Solve();
  // Acceleration 2 rebuilds the solved schedule with principal prepayments.
  if (Acceleration == 2 && Events->Count() >= 2 && !Lines->IsEmpty())
    PrepayPrincipal();
  // Without an unknown, an interest-only series reports row 1's interest as its solved amount.
  if (UnknownKind == Unknown::None && Events->Count() >= 2 && Lines->Count() >= 2 &&
      (*Events)[1]->SeriesType == SeriesKind::InterestOnly)
    fltSolvedAmount = (*Lines)[1]->fltInterestAccrued;
  // Any std::exception from the APR leaves fltAPR at 0.
  try {
    fltAPR = CalcAPR();
  } catch (const std::exception &) {
    fltAPR = 0; // the APR never fails a calculation
  }
}

// Each payment is kept as a copy, and the original follows it on the same date carrying the
// principal of the first row dated after it, or of the last row. For example, a Mar 1 payment of
// 1000 gains 300 when the Apr 1 row pays 300 principal. The rows are then built again.
void TCash_Schedule_Base::PrepayPrincipal() {
  auto &ev = Events->Storage();
  std::vector<std::unique_ptr<TCashInputClass>> out;
  out.reserve(ev.size() * 2);
  int rowAfter = 0;
  const int rows = Lines->Count();
  for (auto &e : ev) {
    if (e->Event != EventKind::Payment) {
      out.push_back(std::move(e));
      continue;
    }
    // The principal part of the next payment is paid with this one.
    while (rowAfter < rows && WholeDay((*Lines)[rowAfter]->dTransDate) <= WholeDay(e->dEventDate))
      ++rowAfter;
    const TTransactionClass &next = *(*Lines)[rowAfter < rows ? rowAfter : rows - 1];
    out.push_back(std::make_unique<TCashInputClass>(*e));
    e->fltAmount = static_cast<double>(next.fltPrincipalPaid);
    e->iPeriods = 0;
    e->iOddDays = 0;
    out.push_back(std::move(e));
  }
  ev = std::move(out);
  iLastEvent = Events->Count() - 1;
  BuildLines();
}

long double TCash_Schedule_Base::GetLineBalance(int index) const {
  // Error 1033 for an index outside the rows.
  if (index < 0 || index >= Lines->Count())
    RaiseScheduleError(1033);
  return (*Lines)[index]->fltBalance;
}

long double TCash_Schedule_Base::GetLineInterest(int index) const {
  if (index < 0 || index >= Lines->Count())
    RaiseScheduleError(1033);
  return (*Lines)[index]->fltInterestAccrued;
}

void TCash_Schedule_Base::CopyLinesTo(TTransactionsList *target) const { TTransactionsList::CopyTo(*Lines, target); }

// Counts only types 5 to 8; a minimum-payment series (9) is not a shaped series here.
bool TCash_Schedule_Base::HasShapedSeries() const {
  for (const auto *e : *Events)
    if (e->SeriesType >= SeriesKind::Step && e->SeriesType <= SeriesKind::ByMonth)
      return true;
  return false;
}

// TCash_Schedule_Base::CalcAPR is defined with the APR calculation (engine/apr.cpp).

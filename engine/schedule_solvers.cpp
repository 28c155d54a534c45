#include "engine/schedule_solvers.h"

#include "engine/code_tables.h"
#include "engine/event_expansion.h"
#include "engine/root_search.h"

#include <cmath>

namespace {

bool IsPeriodicCode(int code) { return code >= 2 && code <= 11; }

// e, as the discounting of continuous compounding writes it.
constexpr long double kE = 2.718281828L;

} // namespace

// ---------------------------------------------------------------------------
// Present values

long double TCash_Schedule_Base::Discount(long double sum, const TCashInputClass &q,
                                          const TCashInputClass &p) const {
  switch (q.CmpFreq) {
  case 0:
    return sum * TequPower::Power(kE, -q.fltDailyRate * p.iOddDays);
  case 1:
    return DiscEqu.PresentValue(p.iOddDays, false, q.fltDailyRate, sum);
  case 12:
    return DiscEqu.PresentValue(p.iOddDays, true, q.fltDailyRate, sum);
  default:
    if (!IsPeriodicCode(q.CmpFreq))
      return sum;
    sum = DiscEqu.PresentValue(p.iPeriods, false, q.fltPeriodicRate, sum);
    if (p.iOddDays != 0)
      sum = DiscEqu.PresentValue(p.iOddDays, true, q.fltDailyRate, sum);
    return sum;
  }
}

long double TCash_Schedule_Base::PVKnownFlows() {
  const auto &ev = Events->Storage();
  long double sum = 0;
  for (size_t p = ev.size(); p-- > 1;) {
    const TCashInputClass &e = *ev[p];
    const bool flow = e.Event != EventKind::RateChange;
    // Interest-only payments keep the balance where it is: their span is not
    // discounted, and only an extra payment among them (extra principal)
    // counts, at face value.
    if (flow && e.SeriesType == SeriesKind::InterestOnly) {
      if (e.iExtraPmt)
        sum += KindSign[e.Event] * static_cast<long double>(e.fltAmount);
      continue;
    }
    if (flow)
      sum += KindSign[e.Event] * static_cast<long double>(e.fltAmount);
    // Fixed-principal parts add up to the amount lent, undiscounted.
    if (flow && e.SeriesType == SeriesKind::FixedPrincipal)
      continue;
    sum = Discount(sum, *ev[p - 1], e);
  }
  return sum;
}

long double TCash_Schedule_Base::PVUnitFlows() {
  const auto &ev = Events->Storage();
  long double sum = 0;
  for (size_t p = ev.size(); p-- > 1;) {
    const TCashInputClass &e = *ev[p];
    const bool flow = e.Event != EventKind::RateChange;
    if (flow && e.SeriesType == SeriesKind::InterestOnly)
      continue;
    if (flow && e.iAmountUnknown)
      sum += -KindSign[e.Event] * static_cast<long double>(e.fltAmount);
    if (flow && e.SeriesType == SeriesKind::FixedPrincipal)
      continue;
    sum = Discount(sum, *ev[p - 1], e);
  }
  return sum;
}

// ---------------------------------------------------------------------------
// The unknown amount

long double TCash_Schedule_Base::SolveUnknownAmount() {
  auto &ev = Events->Storage();
  const size_t n = ev.size();
  if (n < 2)
    return 0;
  bool shaped = false;
  int unknownPayments = 0;
  bool regular = n >= 3;
  for (size_t k = 0; k < n; ++k) {
    TCashInputClass &e = *ev[k];
    const bool unknown = e.iAmountUnknown && e.Event != EventKind::RateChange;
    if (unknown)
      e.fltAmount = 0;
    if (e.SeriesType != SeriesKind::Level && e.SeriesType != SeriesKind::FixedPrincipal)
      shaped = true;
    if (unknown && e.Event == EventKind::Payment)
      unknownPayments += std::max<int>(1, e.iCount);
    if (k >= 1 && !(unknown && e.iPeriods == 1 && e.iOddDays == 0 && e.SeriesType != SeriesKind::FixedPrincipal))
      regular = false;
  }
  const TCashInputClass &first = *ev[0];
  const TCashInputClass &second = *ev[1];
  const bool oneSeries = n == 2 && second.iAmountUnknown && second.iCount >= 2;
  const bool firstPeriodFits =
      FirstPeriodType == FirstPeriod::Regular || (FirstPeriodType == FirstPeriod::Short && ShortPeriodPaid < 2) ||
      (FirstPeriodType == FirstPeriod::Long && OddDaysPaidWhen < 3);
  // The closed form: a known loan repaid by level payments one period apart.
  if (!shaped && (regular || oneSeries) && fltAnnualRate > 0 && firstPeriodFits && !first.iAmountUnknown &&
      first.Event == EventKind::Loan && TFrequencyTable::Indexes(FirstPmtFreq)) {
    const int perYear = PeriodsPerYear[FirstPmtFreq];
    const int compounding = IsPeriodicCode(CmpFreq) ? PeriodsPerYear[CmpFreq] : iDaysInYear;
    const long double i = TequRate::EquivalentRateTerm(perYear, compounding, fltAnnualRate) / perYear;
    return RoundMoney(PmtEqu.PaymentFromPV(unknownPayments, first.fltAmount, static_cast<double>(i)));
  }
  if (UnknownKind == Unknown::None)
    return 0;

  // Odd-day interest paid with the first payment is not part of the level
  // payment: the first payment is lowered by it while the flows are valued.
  TCashInputClass *firstPayment = FirstPaymentEvent();
  double savedFirstPayment = 0;
  bool lowered = false;
  if (FirstPeriodType == FirstPeriod::Long && OddDaysPaidWhen == 2 && iFirstOddDays > 0 && firstPayment &&
      (!firstPayment->iAmountUnknown || first.iAmountUnknown)) {
    savedFirstPayment = firstPayment->fltAmount;
    firstPayment->fltAmount -= static_cast<double>(fltOddDaysInterest);
    lowered = true;
  }
  const bool shapedSeries = HasShapedSeries();
  if (shapedSeries)
    ApplySeriesSteps();
  const long double known = PVKnownFlows();
  for (auto &e : ev)
    if (e->iAmountUnknown && e->Event != EventKind::RateChange)
      e->fltAmount = 1;
  if (shapedSeries)
    ApplySeriesFactors();
  const long double unit = PVUnitFlows();
  if (lowered)
    firstPayment->fltAmount = savedFirstPayment;

  long double result;
  if (first.iAmountUnknown) {
    result = known / (unit - KindSign[first.Event]);
  } else {
    const long double e0 = KindSign[first.Event] * static_cast<long double>(first.fltAmount);
    result = unit != 0 ? (known + e0) / unit : known + e0;
  }
  return RoundMoney(result);
}

void TCash_Schedule_Base::SetUnknownAmounts(long double amount) {
  for (auto &e : Events->Storage())
    if (e->iAmountUnknown && e->Event != EventKind::RateChange)
      e->fltAmount = static_cast<double>(amount);
  if (HasShapedSeries())
    FillSeriesAmounts();
}

// ---------------------------------------------------------------------------
// The rate

bool TCash_Schedule_Base::TrialRateValid(long double x) {
  SetTrialRate(x);
  for (const auto &e : Events->Storage())
    if (e->iRateUnknown && !(e->fltPeriodicRate > -1 && e->fltDailyRate > -1 &&
                             std::isfinite(e->fltPeriodicRate) && std::isfinite(e->fltDailyRate)))
      return false;
  return true;
}

long double TCash_Schedule_Base::LowestTrialRate() {
  // A trial rate gives each rate-unknown event its rates from the event's
  // frequency codes alone, so the first event of each pair of codes decides
  // for all: the search runs on those, and the events are put back in place
  // afterwards (also when a trial raises). The trials leave their rates on
  // those events only; the solver sets every event's rate before it builds.
  auto &ev = Events->Storage();
  std::vector<std::unique_ptr<TCashInputClass>> held;
  std::vector<size_t> from;
  for (size_t k = 0; k < ev.size(); ++k) {
    if (!ev[k]->iRateUnknown)
      continue;
    bool seen = false;
    for (size_t j : from)
      seen = seen || (ev[j]->PmtFreq == ev[k]->PmtFreq && ev[j]->CmpFreq == ev[k]->CmpFreq);
    if (!seen)
      from.push_back(k);
  }
  struct TRestore {
    std::vector<std::unique_ptr<TCashInputClass>> &ev, &held;
    const std::vector<size_t> &from;
    ~TRestore() {
      if (held.empty())
        return;
      for (size_t j = 0; j < from.size(); ++j)
        held[from[j]] = std::move(ev[j]);
      ev.swap(held);
    }
  } restore{ev, held, from};
  if (from.size() < ev.size()) {
    held.swap(ev);
    for (size_t k : from)
      ev.push_back(std::move(held[k]));
  }

  // Every rate conversion grows with the annual rate, so the rates that mean
  // something form one range upwards; its end is found by halving.
  long double valid = 0;
  long double invalid = -1;
  while (TrialRateValid(invalid)) {
    valid = invalid;
    invalid *= 2;
    if (invalid < -1e7L)
      return invalid;
  }
  for (int k = 0; k < 80 && valid - invalid > 1e-15L; ++k) {
    const long double mid = invalid + (valid - invalid) / 2;
    if (TrialRateValid(mid))
      valid = mid;
    else
      invalid = mid;
  }
  return valid;
}

long double TCash_Schedule_Base::SolveRate() {
  SetPeriodicRates();
  const quint8 savedRule = FinalBalanceRule;
  FinalBalanceRule = FinalBalance::OpenBalance;
  auto balanceAt = [this](long double rate) {
    SetTrialRate(rate);
    BuildLines();
    return fltFinalBalance;
  };
  const long double lowest = LowestTrialRate();

  // The secant from 10 %, while its steps stay where a rate means something
  // (above -100 % a period).
  long double x = 0.1L;
  long double next = x;
  long double change = 0;
  long double balance = 0;
  int rounds = 0;
  bool leftTheRange = false;
  for (;;) {
    balance = balanceAt(x);
    const long double b2 = balanceAt(x + SolverStep);
    change = b2 - balance;
    if (change != 0) {
      next = x - balance * SolverStep / change;
    } else {
      rounds = SolverMaxIterations; // a flat balance: the rate stays
      next = x;
    }
    ++rounds;
    if (!std::isfinite(next) || !(next > lowest)) {
      leftTheRange = true;
      break;
    }
    if (std::fabs(next - x) < SolverTolerance || rounds > SolverMaxIterations)
      break;
    x = next;
  }

  long double rate = next;
  bool converged = !leftTheRange && rounds <= SolverMaxIterations;
  if (converged && balance != 0 && next != x) {
    // A root is where the balance changes sign: mirrored past the answer,
    // the last trial's balance must change sign. A secant creeping towards
    // a limit it never crosses (payments that never repay the loan, where
    // the balance only fades as the rate nears -100 % a period) fails this.
    const long double beyond = balanceAt(next + (next - x));
    converged = beyond == 0 || (beyond > 0) != (balance > 0);
  }
  // A flat balance is an answer only when it is already settled.
  const bool settledFlat = !leftTheRange && change == 0 && std::fabs(balance) < 0.005L;
  if (!converged && !settledFlat) {
    // The secant left the range or wandered: bracket the rate nearest the
    // start and narrow the bracket, which always converges.
    TRootSearch search;
    search.Start = 0.1L;
    search.Lower = lowest;
    search.Upper = kHighestTrialRate;
    const std::optional<long double> root = NearestRoot(balanceAt, search);
    if (!root) {
      FinalBalanceRule = savedRule;
      RaiseScheduleError(1020);
    }
    rate = *root;
  }
  FinalBalanceRule = savedRule;

  for (auto &e : Events->Storage()) {
    if (e->Event == EventKind::RateChange && e->iAmountUnknown) {
      e->fltAmount = static_cast<double>(rate);
      e->iAmountUnknown = 0;
    }
    e->iRateUnknown = 0;
  }
  if (RateIsUnknown)
    fltAnnualRate = rate;
  RateIsUnknown = 0;
  if (SecondRateUnknown)
    fltSecondRate = rate;
  SetPeriodicRates();
  return rate;
}

// ---------------------------------------------------------------------------
// The count

void TCash_Schedule_Base::ReExpand() {
  ExpandEvents(*Events, 0, 0, ExactSimple != 0);
  iLastEvent = Events->Count() - 1;
  CountPeriods();
}

qint32 TCash_Schedule_Base::SolveCount() {
  auto &ev = Events->Storage();
  const size_t n = ev.size();
  int unknown = -1;
  for (size_t k = 0; k < n; ++k)
    if (ev[k]->iCount == -1) {
      unknown = static_cast<int>(k);
      break;
    }
  if (unknown < 0)
    return iTotalPeriods;
  bool plainSeries = true;
  for (const auto &e : ev)
    if (e->SeriesType != SeriesKind::Level)
      plainSeries = false;

  if (n == 2 && ev[1]->SeriesType == SeriesKind::MinimumPayment && ev[1]->iCount == -1) {
    const qint32 count = MinimumPaymentCount();
    ev[1]->iCount = static_cast<qint16>(count);
    ReExpand();
    return count;
  }
  if (n == 2 && unknown == 1 && ev[1]->Event == EventKind::Payment && ev[0]->Event == EventKind::Loan &&
      FirstPeriodType == FirstPeriod::Regular && plainSeries)
    return ClosedFormCount();
  if (n >= 3 && unknown == static_cast<int>(n) - 1 && ev[n - 1]->Event == EventKind::Payment &&
      ev[0]->Event == EventKind::Loan && plainSeries)
    return LastSeriesCount();
  return TrialCount();
}

namespace {

// A solved count above the search's limit (or beyond the 16-bit count of an
// event) cannot be scheduled.
qint32 CheckedCount(int count) {
  if (count > MaxSolvedPayments)
    RaiseScheduleError(1047);
  return count;
}

} // namespace

qint32 TCash_Schedule_Base::ClosedFormCount() {
  auto &ev = Events->Storage();
  const TCashInputClass &loan = *ev[0];
  TCashInputClass &series = *ev[1];
  const long double i = IsPeriodicCode(CmpFreq) || !TFrequencyTable::Indexes(FirstPmtFreq)
                            ? loan.fltPeriodicRate
                            : fltAnnualRate / PeriodsPerYear[FirstPmtFreq];
  const qint32 count = CheckedCount(PmtEqu.NumberOfPeriods(
      PaidInAdvance, i, KindSign[series.Event] * static_cast<long double>(series.fltAmount), fltFirstAmount, 0));
  series.iCount = static_cast<qint16>(count);
  ReExpand();
  return count;
}

qint32 TCash_Schedule_Base::LastSeriesCount() {
  TCashInputsList snapshot;
  Events->CopyTo(&snapshot);
  auto &ev = Events->Storage();
  const size_t last = ev.size() - 1;
  ev[last]->iCount = 1;
  ev[last]->iAmountUnknown = 0;
  ExpandEvents(*Events, 0, 0, ExactSimple != 0);
  CountPeriods();
  GenerateLines();
  ev[last]->iCount = -1; // no settling of the trial's last row
  AmortizeLines();
  const long double balance = (*Lines)[static_cast<int>(last) - 1]->fltBalance;
  const long double i = ev[last - 1]->fltPeriodicRate;
  const qint32 count = CheckedCount(PmtEqu.NumberOfPeriods(
      PaidInAdvance, i, KindSign[ev[last]->Event] * static_cast<long double>(ev[last]->fltAmount), balance, 0));
  snapshot.CopyTo(Events);
  Events->Storage()[last]->iCount = static_cast<qint16>(count);
  ReExpand();
  return count;
}

long double TCash_Schedule_Base::BuildWithCount(const TCashInputsList &snapshot, int unknownIndex, int count) {
  snapshot.CopyTo(Events);
  Events->Storage()[static_cast<size_t>(unknownIndex)]->iCount = static_cast<qint16>(count);
  ExpandEvents(*Events, 0, 0, ExactSimple != 0);
  CountPeriods();
  BuildLines();
  return fltFinalBalance;
}

qint32 TCash_Schedule_Base::TrialCount() {
  const auto &ev = Events->Storage();
  int u = -1;
  for (size_t k = 0; k < ev.size(); ++k)
    if (ev[k]->iCount == -1) {
      u = static_cast<int>(k);
      break;
    }
  int later = -1;
  for (size_t k = static_cast<size_t>(u) + 1; k < ev.size(); ++k)
    if (ev[k]->Event != EventKind::RateChange) {
      later = static_cast<int>(k);
      break;
    }
  TCashInputsList snapshot;
  Events->CopyTo(&snapshot);
  const TCashInputClass &series = *snapshot[u];
  const bool loanSeries = series.Event == EventKind::Loan;
  // The direction in which the series' flows move the balance: a series
  // reduces the balance while it lies on the other side.
  const int direction = KindSign[series.Event] * (series.fltAmount < 0 ? -1 : 1);
  auto reduces = [direction](long double balance) { return balance * direction < 0; };
  auto overshoots = [direction](long double balance) { return balance * direction > 0; };

  qint32 count = 0;
  if (later < 0) {
    const quint8 savedRule = FinalBalanceRule;
    FinalBalanceRule = FinalBalance::OpenBalance;
    // The balance after c flows only moves one way as c grows: once it has
    // left the side the flows reduce it stays off it. So the first such
    // count is found by doubling and halving rather than by one schedule
    // for every count.
    auto stillReduces = [&](int c) { return reduces(BuildWithCount(snapshot, u, c)); };
    int lo = 0; // a count that still leaves the balance to reduce (0: none tried)
    int hi = 1;
    while (stillReduces(hi)) {
      if (hi >= MaxSolvedPayments) {
        FinalBalanceRule = savedRule;
        RaiseScheduleError(1047);
      }
      lo = hi;
      hi = std::min(hi * 2, MaxSolvedPayments);
    }
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      if (stillReduces(mid))
        lo = mid;
      else
        hi = mid;
    }
    const int c = hi;
    const long double previous = c > 1 ? BuildWithCount(snapshot, u, c - 1) : 0;
    const long double balance = BuildWithCount(snapshot, u, c);
    // The count that leaves the smaller balance; the shorter one on a tie.
    count = (c > 1 && std::fabs(previous) <= std::fabs(balance)) ? c - 1 : c;
    FinalBalanceRule = savedRule;
  } else {
    DateMath.EndOfMonthFlag = series.IsEndOfMonth != 0;
    DateMath.PreferredDay = static_cast<quint16>(series.iDayOfMonth > 0 ? series.iDayOfMonth : 1);
    // At least the series' first flow comes before the later event.
    const int m = std::max(1, DateMath.PeriodsBetween(series.PmtFreq, series.dEventDate, snapshot[later]->dEventDate));
    bool plainSeries = true;
    for (const auto *e : snapshot)
      if (e->SeriesType != SeriesKind::Level)
        plainSeries = false;
    if (loanSeries && snapshot[later]->Event != EventKind::Payment && plainSeries) {
      count = m;
    } else {
      const quint8 savedNoTrim = NoTrim;
      NoTrim = 0;
      snapshot.CopyTo(Events);
      Events->Storage()[static_cast<size_t>(u)]->iCount = static_cast<qint16>(m);
      ExpandEvents(*Events, 0, 0, ExactSimple != 0);
      CountPeriods();
      GenerateLines();
      const int generated = Lines->Count();
      AmortizeLines();
      NoTrim = savedNoTrim;
      const int built = Lines->Count();
      if ((loanSeries && built < generated) || (!loanSeries && built > generated))
        RaiseScheduleError(1060);
      long double balance = fltFinalBalance;
      long double before = balance;
      int c = m;
      bool stepped = false;
      while (c > 1 && overshoots(balance)) {
        before = balance;
        --c;
        balance = BuildWithCount(snapshot, u, c);
        stepped = true;
      }
      if (!stepped)
        count = m;
      else if (loanSeries && series.fltAmount >= 0)
        count = c + 1;
      else
        count = std::fabs(balance) < std::fabs(before) ? c : c + 1;
    }
  }
  snapshot.CopyTo(Events);
  Events->Storage()[static_cast<size_t>(u)]->iCount = static_cast<qint16>(CheckedCount(count));
  ReExpand();
  return count;
}

qint32 TCash_Schedule_Base::MinimumPaymentCount() {
  const auto &ev = Events->Storage();
  if (ev.size() != 2 || ev[0]->Event != EventKind::Loan || !ev[1]->SpecialSeries)
    RaiseScheduleError(1016);
  const TCashInputClass &loan = *ev[0];
  const TCashInputClass &series = *ev[1];
  fltMinPct = series.SpecialSeries->MinPct;
  fltMinAmount = series.SpecialSeries->MinAmount;

  DateMath.EndOfMonthFlag = series.IsEndOfMonth != 0;
  DateMath.PreferredDay = static_cast<quint16>(series.iDayOfMonth > 0 ? series.iDayOfMonth : 1);
  long double balance = loan.fltAmount;
  double date = loan.dEventDate;
  double due = series.dEventDate;
  qint32 count = 0;
  for (;;) {
    const long double days = WholeDay(due) - WholeDay(date);
    long double interest = 0;
    if (IsPeriodicCode(loan.CmpFreq))
      interest = balance * loan.fltPeriodicRate;
    else if (loan.CmpFreq == 1)
      interest = balance * (TequPower::Power(1 + loan.fltDailyRate, days) - 1);
    else if (loan.CmpFreq == 12)
      interest = days * loan.fltDailyRate * balance;
    else if (loan.CmpFreq == 0)
      interest = balance * (TequPower::Power(kE, loan.fltDailyRate * days) - 1);
    balance += interest;
    long double payment = balance * static_cast<long double>(fltMinPct);
    if (payment < fltMinAmount)
      payment = fltMinAmount;
    ++count;
    if (payment < 0.01L || balance - payment < 0.01L)
      break;
    // A minimum that never gets ahead of the interest would run forever.
    if (count >= MaxSolvedPayments)
      RaiseScheduleError(1047);
    balance -= payment;
    date = due;
    due = DateMath.NextDate(series.PmtFreq, due);
  }
  fltPeriodCount = count;
  return count;
}

#include "engine/schedule_usrule.h"

#include "engine/root_search.h"

#include <cmath>
#include <vector>

namespace {

// Below this the unpaid interest carried by a row counts as none.
constexpr long double kNoUnpaidInterest = 0.009L;

// The largest amount the amount search looks at.
constexpr long double kHighestTrialAmount = 1e13L;

} // namespace

void TCash_Schedule_USRule::Solve() {
  if (Events->Count() < 2)
    return;
  SolveUnknown();
  if (FinalBalanceRule == FinalBalance::FirstLoan)
    SolveFirstLoan();
  FinishSolve();
}

long double TCash_Schedule_USRule::FinalBalanceAt(long double x) {
  // A trial build may re-price a calculated first payment (odd days paid
  // with it), which the engine does once per event; every trial must be
  // priced like the final schedule, so the marks are kept.
  auto &ev = Events->Storage();
  std::vector<qint16> wasUnknown;
  wasUnknown.reserve(ev.size());
  for (const auto &e : ev)
    wasUnknown.push_back(e->iWasUnknown);
  SetUnknownAmounts(x);
  BuildLines();
  for (size_t k = 0; k < ev.size() && k < wasUnknown.size(); ++k)
    ev[k]->iWasUnknown = wasUnknown[k];
  return fltFinalBalance;
}

long double TCash_Schedule_USRule::SolveUnknownAmount() {
  const long double estimate = TCash_Schedule_Base::SolveUnknownAmount();
  if (UnknownKind != Unknown::FirstAmount && UnknownKind != Unknown::LaterAmount)
    return estimate;

  // The trials must leave the events as they are: settling a trial's last
  // row would write its residue into the last event's amount.
  const quint8 savedRule = FinalBalanceRule;
  const quint8 savedNoRounding = NoRounding;
  const quint8 savedNoTrim = NoTrim;
  auto restore = [&]() {
    FinalBalanceRule = savedRule;
    NoRounding = savedNoRounding;
    NoTrim = savedNoTrim;
  };
  FinalBalanceRule = FinalBalance::OpenBalance;

  const long double atEstimate = FinalBalanceAt(estimate);
  if (std::fabs(atEstimate) < 0.01L ||
      (atEstimate < 0 && FirstPeriodType == FirstPeriod::Short && ShortPeriodPaid == 0)) {
    restore();
    return estimate;
  }

  // Secant search on the final balance, on unrounded trial schedules.
  NoRounding = 1;
  NoTrim = 1;
  const bool firstIsUnknown = (*Events)[0]->iAmountUnknown != 0;
  long double c = estimate + 1;
  long double result = c;
  int rounds = 0;
  bool firstRound = true;
  bool wandered = false;
  for (;;) {
    const long double d = FinalBalanceAt(c);
    const long double shifted = c + 0.0001L;
    const long double e = FinalBalanceAt(shifted);
    long double next;
    if (e != d) {
      next = shifted - 0.00001L * d / (e - d);
      ++rounds;
    } else {
      if (!firstRound && std::fabs(e) < 0.005L) {
        result = shifted;
        break;
      }
      next = firstIsUnknown ? shifted - e : shifted + e;
      if (!firstRound)
        ++rounds;
    }
    firstRound = false;
    if (std::fabs(e) < 0.005L) {
      result = shifted;
      break;
    }
    if (std::fabs(next - c) < 0.0001L) {
      result = next;
      break;
    }
    if (rounds >= SolverMaxIterations) {
      // Near the answer the last step is small: it is accepted when that
      // amount repays the loan, rather than failing the schedule.
      result = next;
      wandered = std::fabs(next - c) > 0.99L || !(std::fabs(FinalBalanceAt(next)) < 0.005L);
      break;
    }
    c = next;
  }
  if (wandered) {
    // The secant did not settle: bracket the amount nearest the estimate
    // and narrow the bracket, which always converges where an amount exists.
    TRootSearch search;
    search.Start = estimate;
    search.Lower = -kHighestTrialAmount;
    search.Upper = kHighestTrialAmount;
    search.FirstStep = 1;
    search.Tolerance = 1e-7L;
    const std::optional<long double> root = NearestRoot([this](long double a) { return FinalBalanceAt(a); }, search);
    if (!root) {
      restore();
      RaiseScheduleError(1020);
    }
    result = *root;
  }
  restore();
  result = RoundMoney(result);
  SetUnknownAmounts(result);
  return result;
}

void TCash_Schedule_USRule::AmortizeLines() {
  const int n = Lines->Count();
  if (n == 0)
    return;
  fltPerDiem = 0;
  TTransactionClass &r0 = *(*Lines)[0];
  r0.fltBalanceChange = r0.fltBalance;
  r0.fltPrincipalBalance = r0.fltBalance;
  StartRunningTotals(r0);
  if (iFirstPmtEvent == 1)
    AmortizeOrigination();
  for (int k = 1; k < n; ++k)
    AmortizeRow(k, *(*Lines)[k], *(*Lines)[k - 1]);
  TrimLines();
  const TCashInputClass *last = Events->Last();
  if (last && last->iCount >= 0)
    SettleLastLine();
  SetTotals();
}

void TCash_Schedule_USRule::AmortizeRow(int index, TTransactionClass &row, const TTransactionClass &prev) {
  // Simple interest on the principal alone: carried interest earns none.
  const long double principalBalance = prev.fltPrincipalBalance;
  long double interest;
  if (prev.ExactDays) {
    interest = IntEqu.InterestEarned(row.iOddDays, 12, prev.fltDailyRate, principalBalance);
  } else {
    interest = IntEqu.InterestEarned(static_cast<int>(std::trunc(row.fltPeriods)), 12, prev.fltPeriodicRate,
                                     principalBalance);
    if (row.iOddDays != 0)
      interest += IntEqu.InterestEarned(row.iOddDays, 12, prev.fltDailyRate, principalBalance);
  }
  FinishInterest(index, row, prev, interest);
  row.fltAdvance = RoundMoney(row.fltAdvance);

  const long double advance = row.fltAdvance;
  const long double carried = prev.fltUnpaidInterest;
  long double payment = row.fltPmt;

  // Interest paid by the payment, and interest left unpaid after it.
  long double paid;
  long double unpaid;
  if (advance != 0 && index > iFirstPmtEvent) {
    paid = 0;
    unpaid = carried + interest;
  } else if (std::fabs(carried) < kNoUnpaidInterest) {
    if (interest > 0 && interest > payment) {
      paid = payment;
      unpaid = interest - payment + carried;
    } else if (interest > 0) {
      paid = interest;
      unpaid = 0;
    } else if (interest > payment) {
      paid = payment - principalBalance;
      unpaid = interest - paid;
    } else {
      paid = interest;
      unpaid = 0;
    }
  } else if (payment > carried + interest) {
    paid = carried + interest;
    unpaid = 0;
  } else {
    paid = payment;
    unpaid = carried + interest - payment;
  }

  // A payment that pays exactly this row's interest leaves what was carried
  // before it as it was.
  auto payOnlyThisRowsInterest = [&]() {
    unpaid -= interest - paid;
    paid = interest;
  };

  long double principal;
  long double balance;
  switch (row.SeriesType) {
  case SeriesKind::InterestOnly:
    if (!row.IsExtraPmt) {
      row.fltPrincipalBalance = principalBalance + advance;
      principal = 0;
      payment = interest;
      balance = prev.fltBalance + advance;
    } else {
      // The extra payment of an interest-only series is extra principal.
      row.fltPrincipalBalance = principalBalance + advance - payment;
      principal = payment;
      balance = prev.fltBalance + advance - payment;
      payment = interest + payment;
    }
    payOnlyThisRowsInterest();
    break;
  case SeriesKind::FixedPrincipal:
    row.fltPrincipalBalance = principalBalance + advance - payment;
    principal = payment;
    payment = payment + interest;
    if (interest != paid)
      payOnlyThisRowsInterest();
    balance = prev.fltBalance + interest - payment + advance;
    break;
  case SeriesKind::PrincipalFirst:
    if (principalBalance > payment) {
      // All of the payment goes to principal; the interest waits.
      row.fltPrincipalBalance = principalBalance + advance - payment;
      principal = payment;
      paid = 0;
      unpaid = carried + interest;
      balance = prev.fltBalance + advance - payment + interest;
    } else {
      principal = principalBalance;
      if (payment >= carried + interest) {
        principal = payment - paid;
      } else {
        paid = payment - principal;
        unpaid = carried + interest - paid;
      }
      row.fltPrincipalBalance = principalBalance + advance - principal;
      balance = prev.fltBalance + advance - (paid - interest + principal);
    }
    break;
  default:
    principal = payment - paid;
    row.fltPrincipalBalance = principalBalance + advance - principal;
    balance = prev.fltBalance + interest - payment + advance;
    break;
  }

  row.fltInterestAccrued = interest;
  row.fltInterestPaid = paid;
  row.fltUnpaidInterest = unpaid;
  row.fltPmt = payment;
  row.fltPrincipalPaid = principal;
  row.fltBalance = balance;
  row.fltBalanceChange = balance - prev.fltBalance;
  AddRunningTotals(row, prev);
  row.IsCalculated = 0;
}

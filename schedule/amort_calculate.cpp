// The schedule's calculation: validation of the inputs and loan settings,
// the cash events of a plain, interest-only or balloon schedule, the engine
// run and the read-back of the solved input.

#include "schedule/amort_buffer.h"

#include "engine/code_tables.h"
#include "engine/finance_equations.h"
#include "engine/schedule_canadian.h"
#include "engine/schedule_normal.h"
#include "engine/schedule_rule78.h"
#include "engine/schedule_usrule.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint16 kUnknownCount = -1;
constexpr char kInterestOnlySeriesName[] = "Interest Only";

// The rate is a 32-bit percent; compared with float limits, a typed 0.01 %
// is a rate and not an unknown.
bool RateIsZero(float ratePct) { return std::fabs(ratePct) < 0.01f; }

qint16 Flag(bool value) { return value ? kTrue16 : 0; }

// A count of payments for an event. Event counts are 16-bit and -1 means
// "the count is the unknown", so a count that does not fit is refused
// rather than wrapped into another meaning.
qint16 EventCount(int count) {
  if (count > std::numeric_limits<qint16>::max())
    RaiseScheduleError(1046);
  return static_cast<qint16>(count);
}

} // namespace

qint64 MoneyCents(long double amount) { return std::llround(RoundDecimals(-2, amount) * 100.0L); }

// What one calculation builds before anything is committed.
struct TbufVoroRovuz::TCalcWork {
  TcalcAmortTransferRec in; // the inputs, solved value included
  TCashInputsList events;
  bool rateUnknown = false;
  double annualPct = 0;
  int unknowns = 0;
  long double feeRate = 0;

  bool AmountZero() const { return MoneyCents(in.oedPVValue) == 0; }
  bool RateZero() const { return RateIsZero(in.oedRateValue); }
  bool PeriodsZero() const { return in.oedNumPmtsValue == 0; }
  bool PaymentZero() const { return MoneyCents(in.oedPmtValue) == 0; }
};

std::unique_ptr<TCash_Schedule_Base> TbufVoroRovuz::MakeEngine() const {
  if (USRule)
    return std::make_unique<TCash_Schedule_USRule>();
  switch (AmortMthd) {
  case AmortMethod::Canadian:
    return std::make_unique<TCash_Schedule_Canadian>();
  case AmortMethod::Rule78:
    return std::make_unique<TCash_Schedule_Rule78>();
  case AmortMethod::Normal:
  case AmortMethod::FixedPrincipal:
  case AmortMethod::InterestOnly:
  case AmortMethod::NoInterest:
    return std::make_unique<TCash_Schedule_Normal>();
  default:
    RaiseScheduleError(1034);
  }
}

void TbufVoroRovuz::SetEngineOptions(TCash_Schedule_Base &engine, long double feeRate) const {
  engine.NoTrim = 0;
  engine.fltFeeRate = feeRate;
  engine.iDaysInYear = DaysInYearTable[qMin<size_t>(DaysInYear, DaysInYearTable.size() - 1)];
  engine.FinalBalanceRule = AdjustLastMthd;
  engine.PointsPaid = PointsPaidMthd;
  engine.ShortPeriodPaid = ShortInterestPmtMthd;
  engine.OddDaysPaidWhen = LongInterestPmtMthd;
  engine.Acceleration = AccelMthd;
}

void TbufVoroRovuz::RunEngine(TCash_Schedule_Base &engine, const TCashInputsList &events, bool rateUnknown,
                              long double annualPct, long double feeRate) const {
  // The options go in first: the event checks of SetInputs already read the
  // odd-day and short-period rules.
  SetEngineOptions(engine, feeRate);
  engine.SetInputs(&events, rateUnknown, annualPct / 100.0L, CmpPYR, engine.iDaysInYear,
                   CmpPYR == Freq::ExactSimple);
  engine.Calculate();
}

void TbufVoroRovuz::Calculate() {
  TCalcWork w;
  w.in = Inputs;
  TcalcAmortTransferRec &in = w.in;

  if (iIntOnlyPeriods >= in.oedNumPmtsValue && in.oedNumPmtsValue != 0)
    RaiseScheduleError(1069);
  if (AccelMthd == 1 && AmortMthd != AmortMethod::Normal)
    RaiseScheduleError(1073);
  std::unique_ptr<TCash_Schedule_Base> engine = MakeEngine();

  // Force Calculation: with every input given, the one solved last time is
  // solved again.
  const qint64 balloonCents = MoneyCents(BalloonPmt);
  const bool allGiven = !w.AmountZero() && !w.PeriodsZero() && !w.RateZero() && !w.PaymentZero();
  if (balloonCents == 0 && ForcePmtCalc && allGiven) {
    switch (LastSolved) {
    case Solved::Amount:
      in.oedPVValue = 0;
      break;
    case Solved::Periods:
      in.oedNumPmtsValue = 0;
      break;
    case Solved::Rate:
      in.oedRateValue = 0;
      break;
    default:
      in.oedPmtValue = 0;
      break;
    }
  }
  if (iIntOnlyPeriods > 0 && std::fabs(in.oedRateValue) < 0.009f)
    RaiseScheduleError(1070);
  w.rateUnknown = false;
  if (AccelMthd == 1 && (PYR != Freq::Monthly || CmpPYR != Freq::Monthly))
    RaiseAmortScheduleError(1003);
  w.feeRate = static_cast<long double>(in.oedPointsValue) / 100.0L;

  if (balloonCents != 0) {
    if (iIntOnlyPeriods > 0) {
      // The refusal also drops the interest-only periods, so that the next
      // Calc can build the balloon.
      iIntOnlyPeriods = 0;
      RaiseAmortScheduleError(1002);
    }
    if (balloonCents > 0 && AmortMthd > AmortMethod::Canadian)
      RaiseAmortScheduleError(1004);
    BuildBalloonInputs(w);
  } else if (iIntOnlyPeriods > 0 && AmortMthd <= AmortMethod::Canadian) {
    BuildInterestOnlyInputs(w);
  } else {
    BuildNormalInputs(w);
  }

  RunEngine(*engine, w.events, w.rateUnknown, w.annualPct, w.feeRate);

  // Read back the solved input.
  const quint8 solved = engine->UnknownKind;
  switch (solved) {
  case Solved::Amount:
    in.oedPVValue = static_cast<double>(engine->fltSolvedAmount);
    break;
  case Solved::Periods:
    in.oedNumPmtsValue = static_cast<quint16>(qBound(0, engine->iTotalPeriods, 65535));
    break;
  case Solved::Rate:
    in.oedRateValue = static_cast<float>(engine->GetRate() * 100.0L);
    break;
  case Solved::Payment:
    // With the balloon unknown the solved amount is the balloon, which the
    // rows show.
    if (balloonCents >= 0)
      in.oedPmtValue = static_cast<double>(engine->fltSolvedAmount);
    break;
  default:
    break;
  }
  if (AccelMthd == 1)
    in.oedNumPmtsValue = static_cast<quint16>(qBound(0, engine->iTotalPeriods, 65535));

  // Commit: nothing above has changed the buffer but the refusal of 1002.
  Inputs = std::move(w.in);
  CashInputs.Storage().swap(w.events.Storage());
  RateUnknown = w.rateUnknown;
  PointsFraction = w.feeRate;
  LastSolved = solved;
  SetRate(static_cast<double>(engine->GetRate() * 100.0L));
  fltPointsInMoney = engine->fltFeeAmount;
  Engine = std::move(engine);
  EditedRow = 0;
  CommitRows(*Engine);
}

void TbufVoroRovuz::CommitRows(const TCash_Schedule_Base &engine) {
  engine.CopyLinesTo(&Rows);
  NumberRows();
  if (const TTransactionClass *last = Rows.Last()) {
    LastPeriod = last->iTransNo;
    fltTotalPmts = last->fltRunningPmt;
    TotalPrincipal = last->fltRunningPrincipalPaid;
    fltTotalInterest = last->fltRunningInterestAccrued;
  } else {
    LastPeriod = 0;
    fltTotalPmts = TotalPrincipal = fltTotalInterest = 0;
  }
  Apr = engine.fltAPR;
}

void TbufVoroRovuz::BuildNormalInputs(TCalcWork &w) {
  const TcalcAmortTransferRec &in = w.in;
  int &u = w.unknowns;
  w.annualPct = AmortMthd == AmortMethod::NoInterest ? 0 : in.oedRateValue;

  TCashInputClass *advance = w.events.Add();
  advance->iCount = 1;
  advance->iAmountUnknown = Flag(w.AmountZero());
  if (w.AmountZero())
    ++u;
  if (AmortMthd != AmortMethod::NoInterest) {
    if (u == 0) {
      w.rateUnknown = w.RateZero();
      if (w.rateUnknown)
        ++u;
    } else if (u == 1 && w.RateZero()) {
      RaiseScheduleError(1045);
    }
  }
  advance->Event = EventKind::Loan;
  advance->PmtFreq = PYR;
  advance->CmpFreq = CmpPYR;
  advance->SeriesType = SeriesKind::Level;
  advance->fltAmount = in.oedPVValue;
  advance->dEventDate = in.oedOrgDateValue;
  advance->iRowIndex = 0;

  TCashInputClass *payments = w.events.Add();
  if (u == 0) {
    payments->iAmountUnknown = Flag(w.PeriodsZero());
    payments->iCount = w.PeriodsZero() ? kUnknownCount : EventCount(in.oedNumPmtsValue);
    if (w.PeriodsZero())
      ++u;
  } else {
    if (w.PeriodsZero() && u == 1)
      RaiseScheduleError(1045);
    payments->iCount = EventCount(in.oedNumPmtsValue);
  }
  if (u == 0)
    payments->iAmountUnknown = Flag(w.PaymentZero());
  else if (u == 1 && w.PaymentZero())
    RaiseScheduleError(1045);
  payments->iRateUnknown = 0;
  payments->Event = EventKind::Payment;
  payments->PmtFreq = PYR;
  payments->CmpFreq = CmpPYR;
  if (AmortMthd == AmortMethod::FixedPrincipal) {
    payments->SeriesType = SeriesKind::FixedPrincipal;
    payments->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  } else if (AmortMthd == AmortMethod::InterestOnly) {
    payments->SeriesType = SeriesKind::InterestOnly;
  } else {
    payments->SeriesType = SeriesKind::Level;
  }
  payments->fltAmount = in.oedPmtValue;
  payments->dEventDate = in.oedFirstPmtDateValue;
  payments->iRowIndex = 1;
}

void TbufVoroRovuz::BuildInterestOnlyInputs(TCalcWork &w) {
  const TcalcAmortTransferRec &in = w.in;
  int &u = w.unknowns;
  const int k = iIntOnlyPeriods;
  const int n = in.oedNumPmtsValue;
  w.annualPct = in.oedRateValue;

  TCashInputClass *advance = w.events.Add();
  advance->iCount = 1;
  advance->iAmountUnknown = Flag(w.AmountZero());
  if (w.AmountZero())
    ++u;
  if (u == 0) {
    w.rateUnknown = w.RateZero();
    if (w.rateUnknown)
      ++u;
  } else if (u == 1 && w.RateZero()) {
    RaiseScheduleError(1045);
  }
  advance->iRateUnknown = 0;
  advance->Event = EventKind::Loan;
  advance->PmtFreq = PYR;
  advance->CmpFreq = CmpPYR;
  advance->SeriesType = SeriesKind::Level;
  advance->fltAmount = in.oedPVValue;
  advance->dEventDate = in.oedOrgDateValue;
  advance->iRowIndex = 0;

  TCashInputClass *interestOnly = w.events.Add();
  interestOnly->iCount = EventCount(k);
  interestOnly->iAmountUnknown = 0;
  interestOnly->Event = EventKind::Payment;
  interestOnly->PmtFreq = PYR;
  interestOnly->CmpFreq = CmpPYR;
  interestOnly->SeriesType = SeriesKind::InterestOnly;
  interestOnly->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  interestOnly->SpecialSeries->Name = QLatin1String(kInterestOnlySeriesName);
  interestOnly->SpecialSeries->GrowthPct = 1.0;
  interestOnly->fltAmount = 0;
  interestOnly->dEventDate = in.oedFirstPmtDateValue;
  interestOnly->iRowIndex = 1;

  TCashInputClass *amortizing = w.events.Add(std::make_unique<TCashInputClass>(*interestOnly));
  if (u >= 1) {
    if (n == 0 && u == 1)
      RaiseScheduleError(1045);
    amortizing->iCount = EventCount(n - k);
  } else {
    amortizing->iAmountUnknown = Flag(n == 0);
    amortizing->iCount = n == 0 ? kUnknownCount : EventCount(n - k);
    if (n == 0)
      ++u;
  }
  if (u == 0)
    amortizing->iAmountUnknown = Flag(w.PaymentZero());
  else if (u == 1 && w.PaymentZero())
    RaiseScheduleError(1045);
  amortizing->iRateUnknown = 0;
  amortizing->Event = EventKind::Payment;
  amortizing->PmtFreq = PYR;
  amortizing->CmpFreq = CmpPYR;
  amortizing->SeriesType = SeriesKind::Level;
  amortizing->SpecialSeries.reset();
  amortizing->fltAmount = in.oedPmtValue;
  double date = in.oedFirstPmtDateValue;
  Calendar.SetBaseDate(date);
  for (int i = 0; i < k; ++i)
    date = Calendar.NextDate(PYR, date);
  amortizing->dEventDate = date;
  amortizing->iRowIndex = 2;
}

void TbufVoroRovuz::BuildBalloonInputs(TCalcWork &w) {
  TcalcAmortTransferRec &in = w.in;
  int &u = w.unknowns;
  w.rateUnknown = false;
  w.annualPct = in.oedRateValue;
  w.events.Clear();
  const bool balloonUnknown = MoneyCents(BalloonPmt) < 0;

  TCashInputClass *advance = w.events.Add();
  advance->iCount = 1;
  advance->iAmountUnknown = Flag(w.AmountZero());
  if (w.AmountZero())
    ++u;
  w.rateUnknown = w.RateZero();
  if (w.rateUnknown)
    ++u;
  if (u > 1)
    RaiseScheduleError(1059);
  advance->Event = EventKind::Loan;
  advance->PmtFreq = PYR;
  advance->CmpFreq = CmpPYR;
  advance->SeriesType = SeriesKind::Level;
  advance->fltAmount = in.oedPVValue;
  advance->dEventDate = in.oedOrgDateValue;
  advance->iRateUnknown = 0;
  advance->iRowIndex = 0;

  TCashInputClass *payments = w.events.Add(std::make_unique<TCashInputClass>(*advance));
  payments->iAmountUnknown = Flag(w.PaymentZero());
  if (w.PaymentZero()) {
    payments->fltAmount = 0;
    ++u;
  } else {
    payments->fltAmount = in.oedPmtValue;
  }
  payments->Event = EventKind::Payment;
  payments->PmtFreq = PYR;
  payments->CmpFreq = CmpPYR;
  payments->SeriesType = SeriesKind::Level;
  payments->dEventDate = in.oedFirstPmtDateValue;
  payments->iRowIndex = 1;

  if (!w.PeriodsZero()) {
    payments->iCount = EventCount(in.oedNumPmtsValue - 1);
  } else {
    // The balloon falls after the last payment the loan still needs: a
    // trial schedule with the count unknown gives that count, and the
    // payments stop where the balance first falls to the balloon.
    ++u;
    if (u > 1)
      RaiseScheduleError(1059);
    std::unique_ptr<TCash_Schedule_Base> trial = MakeEngine();
    payments->iAmountUnknown = kTrue16;
    payments->iCount = kUnknownCount;
    RunEngine(*trial, w.events, w.rateUnknown, w.annualPct, w.feeRate);
    const int c = trial->iTotalPeriods;
    payments->iCount = EventCount(c);
    payments->iAmountUnknown = 0;
    int k = c - 1;
    while (k > 0) {
      --k;
      if (trial->GetLineBalance(k) > BalloonPmt)
        break;
    }
    if (c > k + 1)
      payments->iCount = EventCount(k + 1);
    in.oedNumPmtsValue = static_cast<quint16>(payments->iCount + 1);
  }

  TCashInputClass *balloon = w.events.Add(std::make_unique<TCashInputClass>(*payments));
  balloon->iCount = 1;
  balloon->iAmountUnknown = Flag(balloonUnknown);
  if (balloonUnknown) {
    balloon->fltAmount = 0;
    ++u;
  } else {
    balloon->fltAmount = static_cast<double>(BalloonPmt);
  }
  balloon->iRateUnknown = 0;
  balloon->Event = EventKind::Payment;
  balloon->PmtFreq = PYR;
  balloon->CmpFreq = CmpPYR;
  balloon->SeriesType = SeriesKind::Level;
  double date = in.oedFirstPmtDateValue;
  Calendar.SetBaseDate(date);
  for (int i = 0; i + 1 < in.oedNumPmtsValue; ++i)
    date = Calendar.NextDate(PYR, date);
  balloon->dEventDate = date;
  balloon->iRowIndex = 2;
  if (u > 1)
    RaiseScheduleError(1059);
}

void TbufVoroRovuz::Recalculate() {
  if (Rows.IsEmpty())
    return;
  // The first row is the loan; without a payment row there is nothing to
  // recalculate, and an edited row must be one of the rows.
  if (Rows.Count() < 2)
    RaiseScheduleError(1028);
  if (EditedRow < 0 || EditedRow > Rows.Count())
    RaiseScheduleError(1033);

  // A fresh engine each time, so that a refused run leaves the previous
  // engine (and what the APR detail reads from it) as it was.
  std::unique_ptr<TCash_Schedule_Base> engine = MakeEngine();
  TCashInputsList events;
  BuildRowEvents(events);
  RunEngine(*engine, events, false, Inputs.oedRateValue, PointsFraction);

  // Payments that overpay the loan before its last row: unless the balance
  // stays open, the last payment series is cut to the count that repays.
  const TTransactionsList &lines = *engine->Lines;
  if (lines.Count() > 2 && MoneyCents(lines[lines.Count() - 2]->fltBalance) < 0 &&
      AdjustLastMthd != FinalBalance::OpenBalance && events.Count() >= 2) {
    TCashInputClass *last = events.Last();
    last->fltAmount = events[events.Count() - 2]->fltAmount;
    last->iCount = kUnknownCount;
    last->iAmountUnknown = kTrue16;
    RunEngine(*engine, events, false, Inputs.oedRateValue, PointsFraction);
  }

  CashInputs.Storage().swap(events.Storage());
  Engine = std::move(engine);
  CommitRows(*Engine);
}

void TbufVoroRovuz::BuildRowEvents(TCashInputsList &events) const {
  const TTransactionClass &first = *Rows[0];
  auto advance = std::make_unique<TCashInputClass>();
  advance->iCount = 1;
  advance->iAmountUnknown = Flag(MoneyCents(Inputs.oedPVValue) == 0);
  advance->iRateUnknown = Flag(RateIsZero(Inputs.oedRateValue));
  advance->Event = EventKind::Loan;
  advance->PmtFreq = first.PmtFreq;
  advance->CmpFreq = first.CmpFreq;
  advance->fltPeriodicRate = first.fltPeriodicRate;
  advance->fltDailyRate = first.fltDailyRate;
  advance->SeriesType = SeriesKind::Level;
  advance->fltAmount = Inputs.oedPVValue;
  advance->dEventDate = first.dTransDate;
  advance->iRowIndex = 0;
  const TCashInputClass *prev = events.Add(std::move(advance));

  // A: a zero typed into the edited payment leaves every later payment to
  // solve; B: a rate change at or right after the edited row leaves the
  // payments after it to solve.
  TCashInputClass skipped;
  bool solveAfterZero = false;
  bool solveAfterRate = false;
  const int edited = EditedRow - 1;
  int rowIndex = 1;
  for (int i = 1; i < Rows.Count(); ++i) {
    const TTransactionClass &row = *Rows[i];
    auto e = std::make_unique<TCashInputClass>(*prev);
    e->iCount = 1;
    e->iAmountUnknown = Flag(row.IsCalculated != 0);
    e->iRateUnknown = 0;
    e->iExtraPmt = Flag(row.IsExtraPmt != 0);
    e->Event = row.Event;
    e->PmtFreq = row.PmtFreq;
    e->CmpFreq = row.CmpFreq;
    e->fltPeriodicRate = row.fltPeriodicRate;
    e->fltDailyRate = row.fltDailyRate;
    // Each amount from its own field: a rate change's rate (a fraction), an
    // advance's amount, a payment.
    double amount = static_cast<double>(row.Event == EventKind::RateChange ? row.sRate
                                        : row.Event == EventKind::Loan     ? row.fltAdvance
                                                                           : row.fltPmt);
    switch (AmortMthd) {
    case AmortMethod::FixedPrincipal:
      e->SeriesType = SeriesKind::FixedPrincipal;
      e->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
      // The series amount is the principal part of the payment.
      if (row.Event == EventKind::Payment && !row.IsExtraPmt)
        amount = static_cast<double>(row.fltPmt - row.fltInterestAccrued);
      break;
    case AmortMethod::InterestOnly:
      e->SeriesType = SeriesKind::InterestOnly;
      e->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
      break;
    default:
      e->SeriesType = SeriesKind::Level;
      e->SpecialSeries.reset();
      break;
    }
    if ((solveAfterZero || solveAfterRate) && e->Event == EventKind::Payment) {
      amount = 0;
      e->iAmountUnknown = kTrue16;
    }
    if (i == edited)
      solveAfterZero = RecalcPmtAfterZero && e->Event == EventKind::Payment && MoneyCents(amount) == 0;
    if (i == edited || i == edited + 1)
      solveAfterRate = e->Event == EventKind::RateChange;
    e->fltAmount = amount;
    e->dEventDate = row.dTransDate;
    e->iRowIndex = rowIndex;
    if (e->iExtraPmt && MoneyCents(amount) == 0) {
      // An extra payment of nothing is no event; the next event still
      // starts from it.
      skipped = *e;
      prev = &skipped;
      continue;
    }
    prev = events.Add(std::move(e));
    ++rowIndex;
  }
}

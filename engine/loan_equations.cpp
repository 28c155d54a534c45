#include "engine/loan_equations.h"

#include "engine/cash_schedule.h"
#include "engine/finance_equations.h"
#include "engine/schedule_canadian.h"
#include "engine/schedule_normal.h"
#include "engine/schedule_rule78.h"
#include "resources/string_table.h"

#include <QDate>

#include <cmath>

// ------------------------------------------------------------- errors, clock

void RaiseLoanError(int code) {
  Sid id = Sid::SLoanErrUnknown;
  switch (code) {
  case 426: id = Sid::SLoanErr426; break;
  case 701: id = Sid::SLoanErr701; break;
  case 702: id = Sid::SLoanErr702; break;
  case 703: id = Sid::SLoanErr703; break;
  case 704: id = Sid::SLoanErr704; break;
  case 705: id = Sid::SLoanErr705; break;
  case 706: id = Sid::SLoanErr706; break;
  case 707: id = Sid::SLoanErr707; break;
  case 708: id = Sid::SLoanErr708; break;
  case 709: id = Sid::SLoanErr709; break;
  case 710: id = Sid::SLoanErr710; break;
  case 711: id = Sid::SLoanErr711; break;
  case 712: id = Sid::SLoanErr712; break;
  case 713: id = Sid::SLoanErr713; break;
  case 714: id = Sid::SLoanErr714; break;
  case 715: id = Sid::SLoanErr715; break;
  case 716: throw ELoanException(code, FinanceErrorMessage(407)); // one shared entry
  case 717: id = Sid::SLoanErr717; break;
  default: break;
  }
  throw ELoanException(code, LoadStr(id));
}

namespace {

std::function<double()> &EquationClock() {
  static std::function<double()> clock;
  return clock;
}

// Day 0 of the program's day numbers.
const QDate kDayZero(1899, 12, 30);

bool IsMissingMoney(long double value) { return std::fabs(value) < 0.01L; }

// An event's count is 16 bits; a term that does not fit (or is negative,
// where -1 would read as "count unknown") is refused.
qint16 EventCount(qint32 count) {
  if (count < 0 || count > 32767)
    RaiseScheduleError(1046);
  return static_cast<qint16>(count);
}

} // namespace

double EquationToday() {
  if (const auto &clock = EquationClock())
    return clock();
  return static_cast<double>(kDayZero.daysTo(QDate::currentDate()));
}

void SetEquationClock(std::function<double()> clock) { EquationClock() = std::move(clock); }

// ------------------------------------------------------------ shared helpers

std::unique_ptr<TCash_Schedule_Base> NewScheduleForMethod(quint8 method) {
  switch (method) {
  case 1:
    return std::make_unique<TCash_Schedule_Canadian>();
  case 5:
    return std::make_unique<TCash_Schedule_Rule78>();
  case 0:
  case 2:
  case 3:
  case 4:
    return std::make_unique<TCash_Schedule_Normal>();
  default:
    // No engine exists for the code; a loan with no schedule is refused.
    RaiseScheduleError(1034);
  }
}

quint8 SeriesTypeForMethod(quint8 method) {
  switch (method) {
  case 2:
    return SeriesKind::FixedPrincipal;
  case 3:
    return SeriesKind::InterestOnly;
  default:
    return SeriesKind::Level;
  }
}

namespace {

// The loan event of a calculation.
TCashInputClass *AddLoanEvent(TCashInputsList &events, const TLoanTiming &t, long double amount,
                              bool amountUnknown, quint8 seriesType) {
  TCashInputClass *loan = events.Add();
  loan->iCount = 1;
  loan->Event = EventKind::Loan;
  loan->PmtFreq = t.PmtFreq;
  loan->CmpFreq = t.CmpFreq;
  loan->SeriesType = seriesType;
  loan->fltAmount = static_cast<double>(amount);
  loan->dEventDate = t.LoanDate;
  loan->iAmountUnknown = amountUnknown ? kTrue16 : 0;
  return loan;
}

// The date of the first payment: the loan date when paid in advance, else
// one payment period later.
double FirstPaymentDate(const TcalcDateMathEx &calendar, const TLoanTiming &t) {
  return t.InAdvance ? t.LoanDate : calendar.NextDate(t.PmtFreq, t.LoanDate);
}

// date advanced by `steps` payment periods.
double AdvanceDate(const TcalcDateMathEx &calendar, quint8 freq, double date, int steps) {
  for (int i = 0; i < steps; ++i)
    date = calendar.NextDate(freq, date);
  return date;
}

void RunEngine(TCash_Schedule_Base &engine, const TCashInputsList &events, bool rateUnknown,
               double rateFraction, const TLoanTiming &t) {
  engine.SetInputs(&events, rateUnknown, rateFraction, t.CmpFreq, t.DaysInYear,
                   t.CmpFreq == 12);
  engine.Calculate();
}

} // namespace

int TLoanCore::CountMissing() {
  int missing = 0;
  if (IsMissingMoney(Amount)) {
    Unknown = kSolvedAmount;
    ++missing;
  }
  if (Term == 0) {
    Unknown = kSolvedTerm;
    ++missing;
  }
  if (std::fabs(Rate) < 0.0001 && Timing.AmortMthd != 4) {
    Unknown = kSolvedRate;
    ++missing;
  }
  if (IsMissingMoney(Payment)) {
    Unknown = kSolvedPayment;
    ++missing;
  }
  return missing;
}

void TLoanCore::CheckCounted(int missing) const {
  if (missing > 1)
    RaiseScheduleError(1045);
  const quint8 method = Timing.AmortMthd;
  if (Unknown == kSolvedRate && (method == 2 || method == 3))
    RaiseScheduleError(1048);
  if (method == 4 && std::fabs(Rate) > 0.0001)
    RaiseScheduleError(1049);
  if (Unknown == kSolvedTerm && method == 3)
    RaiseScheduleError(1048);
}

void TLoanCore::SolveByEngine() {
  std::unique_ptr<TCash_Schedule_Base> engine = NewScheduleForMethod(Timing.AmortMthd);
  engine->FinalBalanceRule = FinalBalance::OpenBalance;

  Events.Clear();
  TCashInputClass *loan = AddLoanEvent(Events, Timing, Amount, Unknown == kSolvedAmount,
                                       SeriesTypeForMethod(Timing.AmortMthd));
  auto series = std::make_unique<TCashInputClass>(*loan);
  series->iCountUnknown = Unknown == kSolvedTerm ? kTrue16 : 0;
  series->iCount = Unknown == kSolvedTerm ? -1 : EventCount(Term);
  series->iAmountUnknown = (Unknown == kSolvedPayment || Unknown == kSolvedTerm) ? kTrue16 : 0;
  series->Event = EventKind::Payment;
  series->fltAmount = static_cast<double>(Payment);
  series->dEventDate = FirstPaymentDate(Calendar, Timing);
  Events.Add(std::move(series));

  RunEngine(*engine, Events, Unknown == kSolvedRate, Rate, Timing);

  switch (Unknown) {
  case kSolvedAmount:
    Amount = engine->fltSolvedAmount;
    break;
  case kSolvedTerm:
    Term = engine->iTotalPeriods;
    break;
  case kSolvedRate:
    Rate = static_cast<double>(engine->GetRate());
    break;
  case kSolvedPayment:
    Payment = engine->fltSolvedAmount;
    break;
  default:
    break;
  }
  TotalInterest = engine->fltTotalInterest;
  Events.Clear();
}

// ------------------------------------------------------------------ TequLoan

TequLoan::TequLoan() = default;
TequLoan::~TequLoan() = default;

quint8 TequLoan::CheckUnknown() {
  core_.CheckCounted(core_.CountMissing());
  return core_.Unknown;
}

void TequLoan::Calculate(const TLoanInputs &in) {
  core_.Timing = in;
  core_.Amount = in.Amount;
  core_.Term = in.Term;
  core_.Rate = in.Rate;
  core_.Payment = in.Payment;
  CheckUnknown();
  core_.SolveByEngine();
  if (core_.Unknown == kSolvedRate)
    core_.Rate *= 100;
}

// --------------------------------------------------- TequLoanLessDownPayment

TequLoanLessDownPayment::TequLoanLessDownPayment() = default;
TequLoanLessDownPayment::~TequLoanLessDownPayment() = default;

quint8 TequLoanLessDownPayment::CheckUnknown() {
  if (price_ > 0 && downPayment_ > 0) {
    core_.Amount = price_ - downPayment_;
    if (core_.Amount < 0) {
      downPayment_ = 0;
      core_.Amount = 0;
    }
  }
  const int missing = core_.CountMissing();
  if (missing > 1)
    RaiseScheduleError(1045);
  if (missing == 0) {
    core_.Unknown = kSolvedPayment;
    core_.Payment = 0;
  }
  core_.CheckCounted(missing);
  return core_.Unknown;
}

void TequLoanLessDownPayment::Calculate(const TLoanLessDownInputs &in) {
  core_.Timing = in;
  price_ = in.Price;
  downPayment_ = in.DownPayment;
  core_.Amount = in.Amount;
  core_.Term = in.Term;
  core_.Rate = in.Rate;
  core_.Payment = in.Payment;
  CheckUnknown();
  core_.SolveByEngine();
  if (core_.Unknown == kSolvedRate)
    core_.Rate *= 100;

  if (IsMissingMoney(price_) && downPayment_ > 0.01L)
    price_ = core_.Amount + downPayment_;
  if (IsMissingMoney(downPayment_) && price_ > 0.01L)
    downPayment_ = price_ - core_.Amount;
  totalCost_ = core_.TotalInterest + core_.Amount;
  // Without a price there is no share to give (0 / 0 with no down payment).
  downPct_ = price_ != 0 ? RoundDecimals(-1, downPayment_ / price_ * 100) : 0;
}

// ------------------------------------------------------- TequLoanLessPctDown

TequLoanLessPctDown::TequLoanLessPctDown() = default;
TequLoanLessPctDown::~TequLoanLessPctDown() = default;

quint8 TequLoanLessPctDown::CheckUnknown() {
  if (price_ > 0 && downPct_ > 0) {
    core_.Amount = price_ - price_ * downPct_;
    if (core_.Amount < 0) {
      downPct_ = 0;
      core_.Amount = 0;
    }
  }
  // The price is found from the amount and the share the loan is of it;
  // with all of the price put down there is no such share.
  if (std::fabs(price_) < 0.01 && downPct_ >= 1)
    RaiseLoanError(717);
  const int missing = core_.CountMissing();
  if (missing > 1)
    RaiseScheduleError(1045);
  if (missing == 0) {
    core_.Unknown = kSolvedPayment;
    core_.Payment = 0;
  }
  core_.CheckCounted(missing);
  return core_.Unknown;
}

void TequLoanLessPctDown::Calculate(const TLoanLessPctDownInputs &in) {
  core_.Timing = in;
  price_ = static_cast<double>(in.Price);
  downPct_ = static_cast<double>(in.DownPct);
  core_.Amount = in.Amount;
  core_.Term = in.Term;
  core_.Rate = in.Rate;
  core_.Payment = in.Payment;
  CheckUnknown();
  core_.SolveByEngine();

  if (std::fabs(price_) < 0.01) {
    // Without a price, the loan is the share (1 - down) of it; with no down
    // payment either, the price is the loan itself.
    price_ = static_cast<double>(core_.Amount / (1 - downPct_));
  } else if (std::fabs(downPct_) < 0.01 && price_ > 0.01) {
    downPct_ = static_cast<double>(1 - core_.Amount / price_);
  }
  downAmount_ = price_ - core_.Amount;
  totalCost_ = core_.TotalInterest + core_.Amount;
}

// ------------------------------------------------------------ TequBalloonPmt

TequBalloonPmt::TequBalloonPmt() = default;
TequBalloonPmt::~TequBalloonPmt() = default;

quint8 TequBalloonPmt::CheckUnknown() {
  unknown_ = kSolvedNothing;
  const bool hasBalloon = balloonAmt_ > 0 || balloonPeriod_ > 0;
  // Without a balloon amount or a balloon period, both are missing.
  if (!hasBalloon)
    RaiseScheduleError(1045);
  int missing = 0;
  if (IsMissingMoney(amount_)) {
    unknown_ = kSolvedAmount;
    ++missing;
  }
  if (balloonPeriod_ <= 0) {
    unknown_ = kSolvedBalloonPeriod;
    ++missing;
  }
  if (std::fabs(rate_) < 0.001) {
    unknown_ = kSolvedRate;
    ++missing;
  }
  if (IsMissingMoney(payment_)) {
    unknown_ = kSolvedPayment;
    ++missing;
  }
  if (balloonAmt_ < 0.01) {
    unknown_ = kSolvedBalloonAmount;
    ++missing;
  }
  if (missing > 1)
    RaiseScheduleError(1045);
  const quint8 method = timing_.AmortMthd;
  if (unknown_ == kSolvedRate && (method == 2 || method == 3))
    RaiseScheduleError(1048);
  if (method == 4 && std::fabs(rate_) > 0.0001)
    RaiseScheduleError(1049);
  return unknown_;
}

void TequBalloonPmt::Calculate(const TBalloonInputs &in) {
  timing_ = in;
  amount_ = in.Amount;
  rate_ = in.Rate;
  payment_ = in.Payment;
  balloonAmt_ = in.BalloonAmt;
  balloonPeriod_ = in.BalloonPeriod;
  CheckUnknown();

  TCash_Schedule_Normal engine;
  engine.FinalBalanceRule = FinalBalance::LastPayment;

  events_.Clear();
  AddLoanEvent(events_, timing_, amount_, unknown_ == kSolvedAmount, SeriesKind::Level);
  const double firstDate = FirstPaymentDate(calendar_, timing_);
  TCashInputClass *series = events_.Add();
  series->Event = EventKind::Payment;
  series->PmtFreq = timing_.PmtFreq;
  series->CmpFreq = timing_.CmpFreq;
  series->SeriesType = SeriesKind::Level;
  series->fltAmount = static_cast<double>(payment_);
  series->dEventDate = firstDate;
  if (unknown_ == kSolvedBalloonPeriod) {
    // The engine solves how many payments of this size the loan takes.
    series->iCountUnknown = kTrue16;
    series->iCount = -1;
    series->iAmountUnknown = kTrue16;
  } else {
    series->iCount = EventCount(balloonPeriod_ - 1);
    series->iAmountUnknown = unknown_ == kSolvedPayment ? kTrue16 : 0;
    TCashInputClass *balloon = events_.Add();
    balloon->iCount = 1;
    balloon->iAmountUnknown = unknown_ == kSolvedBalloonAmount ? kTrue16 : 0;
    balloon->Event = EventKind::Payment;
    balloon->PmtFreq = timing_.PmtFreq;
    balloon->CmpFreq = timing_.CmpFreq;
    balloon->SeriesType = SeriesKind::Level;
    balloon->fltAmount = static_cast<double>(balloonAmt_);
    balloon->dEventDate = AdvanceDate(calendar_, timing_.PmtFreq, firstDate, balloonPeriod_ - 1);
  }

  RunEngine(engine, events_, unknown_ == kSolvedRate, rate_, timing_);

  switch (unknown_) {
  case kSolvedAmount:
    amount_ = engine.fltSolvedAmount;
    break;
  case kSolvedPayment:
    payment_ = engine.fltSolvedAmount;
    break;
  case kSolvedBalloonAmount:
    balloonAmt_ = engine.fltSolvedAmount;
    break;
  case kSolvedRate:
    rate_ = static_cast<double>(engine.GetRate());
    break;
  case kSolvedBalloonPeriod: {
    // The balloon falls at the first payment before which the balance no
    // longer exceeds the balloon amount, and becomes the payoff there.
    const int total = engine.iTotalPeriods;
    int n = total;
    while (n > 1 && engine.GetLineBalance(n - 1) <= balloonAmt_)
      --n;
    if (n < total) {
      balloonPeriod_ = n + 1;
      balloonAmt_ = engine.GetLineBalance(n) + engine.GetLineInterest(n + 1);
    }
    break;
  }
  default:
    break;
  }
  totalInterest_ = unknown_ == kSolvedBalloonPeriod ? 0 : engine.fltTotalInterest;
  events_.Clear();
}

// -------------------------------------------------------- TequAcceleratedPmt

TequAcceleratedPmt::TequAcceleratedPmt() = default;
TequAcceleratedPmt::~TequAcceleratedPmt() = default;

quint8 TequAcceleratedPmt::CheckUnknown() {
  // Only this calculation's inputs name the zero: one from an earlier
  // calculation must not make this one fail.
  unknown_ = kSolvedNothing;
  int missing = 0;
  if (IsMissingMoney(amount_)) {
    unknown_ = kSolvedAmount;
    ++missing;
  }
  if (term_ == 0) {
    unknown_ = kSolvedTerm;
    ++missing;
  }
  if (std::fabs(rate_) < 0.0001 && timing_.AmortMthd != 4) {
    unknown_ = kSolvedRate;
    ++missing;
  }
  if (missing >= 2)
    RaiseScheduleError(1045);
  const quint8 method = timing_.AmortMthd;
  if (unknown_ == kSolvedRate && (method == 2 || method == 3))
    RaiseScheduleError(1048);
  if (method == 4 && std::fabs(rate_) > 0.0001)
    RaiseScheduleError(1049);
  if (unknown_ == kSolvedTerm && method == 3)
    RaiseScheduleError(1048);
  if (extraStart_ < 1)
    RaiseScheduleError(1043);
  if (extraStart_ > term_)
    RaiseScheduleError(1075);
  return unknown_;
}

void TequAcceleratedPmt::Calculate(const TAcceleratedInputs &in) {
  timing_ = in;
  amount_ = in.Amount;
  term_ = in.Term;
  rate_ = in.RatePercent;
  extraStart_ = in.ExtraStart;
  extraAmount_ = in.ExtraAmount;
  payment_ = 0;
  CheckUnknown();

  const quint8 seriesType = SeriesTypeForMethod(timing_.AmortMthd);
  std::unique_ptr<TCash_Schedule_Base> engine = NewScheduleForMethod(timing_.AmortMthd);
  engine->FinalBalanceRule = FinalBalance::LastPayment;
  engine->NoTrim = 0;

  // First pass: the loan's level payment and interest without extras.
  events_.Clear();
  AddLoanEvent(events_, timing_, amount_, false, seriesType);
  const double firstDate = FirstPaymentDate(calendar_, timing_);
  TCashInputClass *regular = events_.Add();
  regular->iCount = EventCount(term_);
  regular->iAmountUnknown = kTrue16;
  regular->Event = EventKind::Payment;
  regular->PmtFreq = timing_.PmtFreq;
  regular->CmpFreq = timing_.CmpFreq;
  regular->SeriesType = seriesType;
  regular->fltAmount = 0;
  regular->dEventDate = firstDate;
  RunEngine(*engine, events_, false, rate_ / 100, timing_);
  payment_ = engine->fltSolvedAmount;
  const double interestWithout = static_cast<double>(engine->fltTotalInterest);

  // Second pass: the regular payments before the increase, then as many
  // increased payments as the loan takes. The increased series starts at
  // payment number extraStart_ whether payments fall in advance or arrears.
  events_.Clear();
  AddLoanEvent(events_, timing_, amount_, false, seriesType);
  TCashInputClass *before = nullptr;
  if (extraStart_ > 1) {
    before = events_.Add();
    before->iCount = EventCount(extraStart_ - 1);
    before->Event = EventKind::Payment;
    before->PmtFreq = timing_.PmtFreq;
    before->CmpFreq = timing_.CmpFreq;
    before->SeriesType = seriesType;
    before->fltAmount = static_cast<double>(payment_);
    before->dEventDate = firstDate;
  }
  TCashInputClass *increased = events_.Add();
  increased->Event = EventKind::Payment;
  increased->PmtFreq = timing_.PmtFreq;
  increased->CmpFreq = timing_.CmpFreq;
  increased->SeriesType = seriesType;
  increased->iCountUnknown = kTrue16;
  increased->iCount = -1;
  increased->iAmountUnknown = kTrue16;
  increased->fltAmount = static_cast<double>(payment_ + extraAmount_);
  increased->dEventDate = AdvanceDate(calendar_, timing_.PmtFreq, firstDate, extraStart_ - 1);
  engine->FinalBalanceRule = FinalBalance::OpenBalance;
  RunEngine(*engine, events_, false, rate_ / 100, timing_);

  newTerm_ = extraStart_ - 1 + engine->iTotalPeriods;
  interestSaved_ = interestWithout - engine->fltTotalInterest;
  events_.Clear();
}

// ------------------------------------------------------ TequRemainingBalance

TequRemainingBalance::TequRemainingBalance() = default;
TequRemainingBalance::~TequRemainingBalance() = default;

quint8 TequRemainingBalance::CheckUnknown() {
  int missing = 0;
  if (IsMissingMoney(amount_)) {
    unknown_ = kSolvedAmount;
    ++missing;
  }
  if (term_ == 0) {
    unknown_ = kSolvedTerm;
    ++missing;
  }
  if (std::fabs(rate_) < 0.0001 && timing_.AmortMthd != 4) {
    unknown_ = kSolvedRate;
    ++missing;
  }
  // No payment before the balance (or a count below one) names no balance.
  if (balancePeriod_ < 1)
    missing += 2;
  if (IsMissingMoney(payment_)) {
    unknown_ = kSolvedPayment;
    ++missing;
  }
  if (missing >= 2)
    RaiseScheduleError(1045);
  if (timing_.AmortMthd == 4 && std::fabs(rate_) > 0.0001)
    RaiseScheduleError(1049);
  if (balancePeriod_ >= term_)
    RaiseFinanceError(401);
  return unknown_;
}

void TequRemainingBalance::Calculate(const TRemainingBalanceInputs &in) {
  timing_ = in;
  amount_ = in.Amount;
  rate_ = in.RatePercent;
  term_ = in.Term;
  balancePeriod_ = in.BalancePeriod;
  payment_ = 0;
  CheckUnknown();

  std::unique_ptr<TCash_Schedule_Base> engine = NewScheduleForMethod(timing_.AmortMthd);
  engine->FinalBalanceRule = FinalBalance::OpenBalance;
  events_.Clear();
  TCashInputClass *loan =
      AddLoanEvent(events_, timing_, amount_, false, SeriesTypeForMethod(timing_.AmortMthd));
  auto series = std::make_unique<TCashInputClass>(*loan);
  series->iCount = EventCount(term_);
  series->iAmountUnknown = kTrue16;
  series->Event = EventKind::Payment;
  series->fltAmount = 0;
  series->dEventDate = FirstPaymentDate(calendar_, timing_);
  events_.Add(std::move(series));
  RunEngine(*engine, events_, false, static_cast<double>(rate_ / 100), timing_);

  payment_ = engine->fltSolvedAmount;
  balance_ = engine->GetLineBalance(balancePeriod_); // 1033 outside the rows
  events_.Clear();
}

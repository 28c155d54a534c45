// Time per calculation of the schedule engine: a 30-year monthly loan with
// the payment, the rate or the count unknown, and a 30-year loan repaid
// daily (10,950 payments) with the payment unknown. Each run copies the
// events, measures, solves and builds every row, and computes the APR, as a
// Calc does; the runs named "_NoAPR" leave the APR out, to show the solve
// and the rows alone.
#include "engine/schedule_normal.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kLoanDate = 45306; // 2024-01-15

struct TLoan {
  TCashInputsList events;
  bool rateUnknown = false;
  long double rate = 0.06L;
  quint8 freq = 6;
};

// 200,000 at 6 % over 360 months (payment 1,199.10).
void Monthly(TLoan &loan, int count, double payment, bool rateUnknown) {
  loan.rateUnknown = rateUnknown;
  if (rateUnknown)
    loan.rate = 0;
  TCashInputClass *advance = loan.events.Add();
  advance->iCount = 1;
  advance->fltAmount = 200000;
  advance->dEventDate = kLoanDate;
  TCashInputClass *pay = loan.events.Add();
  pay->Event = EventKind::Payment;
  pay->iCount = static_cast<qint16>(count);
  pay->fltAmount = payment;
  pay->iAmountUnknown = (payment == 0 || count == -1) ? kTrue16 : 0;
  pay->dEventDate = kLoanDate + 31; // 2024-02-15
}

// The normal schedule without its APR.
class TScheduleWithoutApr : public TCash_Schedule_Normal {
public:
  long double CalcAPR() override { return 0; }
};

template <class Engine = TCash_Schedule_Normal> void RunSchedule(benchmark::State &state, TLoan &loan) {
  for (auto _ : state) {
    Engine engine;
    engine.NoTrim = 0;
    engine.SetInputs(&loan.events, loan.rateUnknown, loan.rate, loan.freq, 365, false);
    engine.Calculate();
    benchmark::DoNotOptimize(engine.fltTotalInterest);
    state.counters["rows"] = engine.Lines->Count();
  }
}

void BM_Schedule360_PaymentUnknown(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, 360, 0, false);
  RunSchedule(state, loan);
}
BENCHMARK(BM_Schedule360_PaymentUnknown)->Unit(benchmark::kMicrosecond);

void BM_Schedule360_RateUnknown(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, 360, 1199.10, true);
  RunSchedule(state, loan);
}
BENCHMARK(BM_Schedule360_RateUnknown)->Unit(benchmark::kMicrosecond);

void BM_Schedule360_PaymentUnknown_NoAPR(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, 360, 0, false);
  RunSchedule<TScheduleWithoutApr>(state, loan);
}
BENCHMARK(BM_Schedule360_PaymentUnknown_NoAPR)->Unit(benchmark::kMicrosecond);

void BM_Schedule360_RateUnknown_NoAPR(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, 360, 1199.10, true);
  RunSchedule<TScheduleWithoutApr>(state, loan);
}
BENCHMARK(BM_Schedule360_RateUnknown_NoAPR)->Unit(benchmark::kMicrosecond);

void BM_Schedule360_CountUnknown(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, -1, 1199.10, false);
  RunSchedule(state, loan);
}
BENCHMARK(BM_Schedule360_CountUnknown)->Unit(benchmark::kMicrosecond);

// The count unknown after a long first period: no closed form, the count is
// searched with trial schedules.
void BM_Schedule360_CountUnknownByTrials(benchmark::State &state) {
  TLoan loan;
  Monthly(loan, -1, 1199.10, false);
  loan.events[1]->dEventDate = kLoanDate + 45; // 2024-02-29
  RunSchedule(state, loan);
}
BENCHMARK(BM_Schedule360_CountUnknownByTrials)->Unit(benchmark::kMicrosecond);

// 200,000 at 6 % repaid by 10,950 daily payments, daily compounding.
void Daily(TLoan &loan) {
  Monthly(loan, 10950, 0, false);
  loan.freq = 1;
  for (auto *e : loan.events) {
    e->PmtFreq = 1;
    e->CmpFreq = 1;
  }
  loan.events[1]->dEventDate = kLoanDate + 1;
}

void BM_ScheduleDaily30Years_PaymentUnknown(benchmark::State &state) {
  TLoan loan;
  Daily(loan);
  RunSchedule(state, loan);
}
BENCHMARK(BM_ScheduleDaily30Years_PaymentUnknown)->Unit(benchmark::kMillisecond);

void BM_ScheduleDaily30Years_PaymentUnknown_NoAPR(benchmark::State &state) {
  TLoan loan;
  Daily(loan);
  RunSchedule<TScheduleWithoutApr>(state, loan);
}
BENCHMARK(BM_ScheduleDaily30Years_PaymentUnknown_NoAPR)->Unit(benchmark::kMillisecond);

} // namespace

// The APR of long schedules: 360 monthly payments, and 30 years of daily
// payments (10,950 flows, Daily unit period). The schedule is built once;
// each iteration finds the unit period, the unit periods of every flow and
// solves the rate.
#include "engine/schedule_normal.h"

#include <benchmark/benchmark.h>

namespace {

void BuildSchedule(TCash_Schedule_Normal &engine, quint8 freq, int count, double firstPayment) {
  TCashInputsList events;
  TCashInputClass *loan = events.Add();
  loan->Event = EventKind::Loan;
  loan->iCount = 1;
  loan->fltAmount = 250000;
  loan->dEventDate = TcalcDateMathEx::EncodeDate(2024, 1, 1);
  loan->PmtFreq = loan->CmpFreq = freq;
  TCashInputClass *payments = events.Add();
  payments->Event = EventKind::Payment;
  payments->iCount = static_cast<qint16>(count);
  payments->iAmountUnknown = kTrue16;
  payments->dEventDate = firstPayment;
  payments->PmtFreq = payments->CmpFreq = freq;
  engine.fltFeeRate = 0.01L; // a point paid at origination, so the APR differs from the rate
  engine.PointsPaid = 0;
  engine.SetInputs(&events, false, 0.065L, freq, 365, false);
  engine.Calculate();
}

void BM_AprMonthly360(benchmark::State &state) {
  TCash_Schedule_Normal engine;
  BuildSchedule(engine, 6, 360, TcalcDateMathEx::EncodeDate(2024, 2, 1));
  for (auto _ : state)
    benchmark::DoNotOptimize(engine.CalcAPR());
  state.counters["flows"] = engine.Lines->Count();
  state.counters["apr"] = static_cast<double>(engine.fltAPR);
}
BENCHMARK(BM_AprMonthly360)->Unit(benchmark::kMicrosecond);

void BM_AprDaily30Years(benchmark::State &state) {
  TCash_Schedule_Normal engine;
  BuildSchedule(engine, 1, 30 * 365, TcalcDateMathEx::EncodeDate(2024, 1, 2));
  for (auto _ : state)
    benchmark::DoNotOptimize(engine.CalcAPR());
  state.counters["flows"] = engine.Lines->Count();
  state.counters["apr"] = static_cast<double>(engine.fltAPR);
}
BENCHMARK(BM_AprDaily30Years)->Unit(benchmark::kMillisecond);

} // namespace

// Time per call of the time-value-of-money equations the calculators and the
// loan matrix run most: the level payment, the payment count, and present
// values along 360 monthly payment dates (closed form and calendar walk).
#include "engine/finance_equations.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kStart = 45306; // 2024-01-15

void BM_PaymentFromPV(benchmark::State &state) {
  TequFinancial fin;
  long double pv = 200000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pv);
    benchmark::DoNotOptimize(fin.PaymentFromPV(360, pv, 0.005));
  }
}
BENCHMARK(BM_PaymentFromPV);

void BM_NumberOfPeriods(benchmark::State &state) {
  TequFinancial fin;
  long double payment = -1199.10L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(fin.NumberOfPeriods(0, 0.005L, payment, 200000, 0));
  }
}
BENCHMARK(BM_NumberOfPeriods);

void BM_RoundDecimals(benchmark::State &state) {
  long double value = 1199.101050305L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(RoundDecimals(-2, value));
  }
}
BENCHMARK(BM_RoundDecimals);

// Present value of 360 monthly payments by compounding code: 6 (Monthly)
// takes the closed form; 12 (Exact/Simple) and 1 (Daily) walk the 360 real
// payment dates.
void BM_DatedPV_360Monthly(benchmark::State &state) {
  TequFinancial fin;
  const int cmp = static_cast<int>(state.range(0));
  long double payment = -1199.10L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(fin.DatedPV(360, 0, 0.06L, payment, 0, 6, cmp, kStart, 2));
  }
}
BENCHMARK(BM_DatedPV_360Monthly)->ArgName("cmp")->Arg(6)->Arg(12)->Arg(1);

} // namespace

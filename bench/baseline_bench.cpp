// The yardstick the engine's figures are quoted against: a plain loop that
// builds 360 monthly rows of a known payment in doubles, interest rounded to
// the cent. Absolute times differ from machine to machine; multiples of this
// loop measured in the same run do not.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct TPlainRow {
  double interest;
  double principal;
  double balance;
};

void BM_Baseline360PlainRows(benchmark::State &state) {
  std::vector<TPlainRow> rows(360);
  double payment = 1199.10; // 200,000 at 6 % over 360 months
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    double balance = 200000;
    for (TPlainRow &row : rows) {
      row.interest = std::round(balance * 0.005 * 100) / 100;
      row.principal = payment - row.interest;
      balance -= row.principal;
      row.balance = balance;
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline360PlainRows);

} // namespace

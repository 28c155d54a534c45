// Filling the schedule window's grid with a long schedule: thirty years of
// daily payments (10,950 rows), and painting what the grid shows of it.
#include "platform/grid_view.h"
#include "schedule/amort_calc.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication &App() {
  static int argc = 1;
  static char name[] = "bench_brolvex";
  static char *argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto *app = new QApplication(argc, argv);
  return *app;
}

// A window whose buffer holds a calculated schedule of thirty years of daily
// payments: 10,950 rows.
std::unique_ptr<TcalcAmort> WindowWithDailySchedule() {
  App();
  auto w = std::make_unique<TcalcAmort>(nullptr);
  TbufVoroRovuz &b = w->Buffer();
  TcalcAmortTransferRec in = b.Inputs;
  in.oedPVValue = 250000;
  in.oedNumPmtsValue = 10949;
  in.oedRateValue = 6.5f;
  in.oedPmtValue = 52.39; // all four given: the schedule as entered
  in.oedOrgDateValue = TcalcDateMathEx::EncodeDate(2027, 1, 1);
  in.oedFirstPmtDateValue = TcalcDateMathEx::EncodeDate(2027, 1, 2);
  in.cbxPYRXfer.Index = 0;    // Daily
  in.cbxCmpPYRXfer.Index = 1; // Daily
  b.SetInputs(in);
  b.Calculate();
  w->resize(w->DefaultSize());
  w->SetScheduleShown(true);
  w->show();
  return w;
}

void BM_FillGridWithTenThousandRows(benchmark::State &state) {
  auto w = WindowWithDailySchedule();
  state.counters["rows"] = w->Buffer().RowCount();
  for (auto _ : state) {
    w->sgTrans->SetRowCount(1);
    w->SelectAllRecords();
    w->FillGrid();
    benchmark::DoNotOptimize(w->sgTrans->RowCount());
  }
}
BENCHMARK(BM_FillGridWithTenThousandRows)->Unit(benchmark::kMillisecond);

// The fill and the first painting of the grid, as the user sees it after
// Calc.
void BM_FillAndPaintGrid(benchmark::State &state) {
  auto w = WindowWithDailySchedule();
  state.counters["rows"] = w->Buffer().RowCount();
  for (auto _ : state) {
    w->sgTrans->SetRowCount(1);
    w->SelectAllRecords();
    w->FillGrid();
    benchmark::DoNotOptimize(w->sgTrans->grab());
  }
}
BENCHMARK(BM_FillAndPaintGrid)->Unit(benchmark::kMillisecond);

} // namespace

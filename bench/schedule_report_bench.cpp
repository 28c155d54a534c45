// The printed schedule of a thirty-year monthly loan (361 rows): laying the
// report out, and laying it out and writing it as PDF, beside the
// calculation of the same schedule as the plain baseline.
#include "platform/report_kit.h"
#include "schedule/amort_buffer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication &ReportApp() {
  static int argc = 1;
  static char name[] = "bench_brolvex";
  static char *argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (QApplication::instance())
    return *qApp;
  static auto *app = new QApplication(argc, argv);
  return *app;
}

std::unique_ptr<TbufVoroRovuz> ThirtyYearLoan() {
  ReportApp();
  auto b = std::make_unique<TbufVoroRovuz>();
  TcalcAmortTransferRec in = b->Inputs;
  in.oedPVValue = 200000;
  in.oedNumPmtsValue = 360;
  in.oedRateValue = 6;
  in.oedPmtValue = 0;
  in.oedOrgDateValue = TcalcDateMathEx::EncodeDate(2027, 1, 1);
  in.oedFirstPmtDateValue = TcalcDateMathEx::EncodeDate(2027, 2, 1);
  b->SetInputs(in);
  b->Calculate();
  b->SetTitle(QStringLiteral("Amortization Schedule 1"));
  return b;
}

void BM_Calculate360Months(benchmark::State &state) {
  auto b = ThirtyYearLoan();
  for (auto _ : state) {
    b->Calculate();
    benchmark::DoNotOptimize(b->RowCount());
  }
}
BENCHMARK(BM_Calculate360Months)->Unit(benchmark::kMillisecond);

void BM_ScheduleReportLayout360Rows(benchmark::State &state) {
  auto b = ThirtyYearLoan();
  platform::TReportRecorder recorder;
  for (auto _ : state) {
    b->PrintSchedule(nullptr);
    benchmark::DoNotOptimize(recorder.Last().Pages.size());
  }
  state.counters["pages"] = static_cast<double>(recorder.Last().Pages.size());
}
BENCHMARK(BM_ScheduleReportLayout360Rows)->Unit(benchmark::kMillisecond);

void BM_ScheduleReportToPdf360Rows(benchmark::State &state) {
  auto b = ThirtyYearLoan();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("schedule.pdf"));
  platform::TReportRecorder recorder;
  recorder.OnPreview = [&](platform::TReport &r) { r.Export(platform::TReportExport::Pdf, file); };
  for (auto _ : state)
    b->PrintSchedule(nullptr);
}
BENCHMARK(BM_ScheduleReportToPdf360Rows)->Unit(benchmark::kMillisecond);

} // namespace

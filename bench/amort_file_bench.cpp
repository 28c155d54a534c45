// Opening a saved schedule of thirty years of daily payments (10,950 rows):
// the whole LoadFromFile (read, parse, check, convert, totals) against a
// plain baseline in the same run, one pass of QXmlStreamReader over the same
// bytes that only counts the elements.
#include "engine/date_math.h"
#include "schedule/amort_buffer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

// The file, written once per run.
const QString &DailyScheduleFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString name = dir.filePath(QStringLiteral("daily.amo"));
    TbufVoroRovuz b;
    TcalcAmortTransferRec in = b.Inputs;
    in.oedPVValue = 250000;
    in.oedNumPmtsValue = 10949;
    in.oedRateValue = 6.5f;
    in.oedPmtValue = 52.39;
    in.oedOrgDateValue = TcalcDateMathEx::EncodeDate(2027, 1, 1);
    in.oedFirstPmtDateValue = TcalcDateMathEx::EncodeDate(2027, 1, 2);
    in.cbxPYRXfer.Index = 0;    // Daily
    in.cbxCmpPYRXfer.Index = 1; // Daily
    b.SetInputs(in);
    b.Calculate();
    b.SaveToFile(name);
    return name;
  }();
  return path;
}

void BM_OpenScheduleFileOf10950Rows(benchmark::State &state) {
  const QString &path = DailyScheduleFile();
  for (auto _ : state) {
    TbufVoroRovuz b;
    if (!b.LoadFromFile(path))
      state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(b.RowCount());
    state.counters["rows"] = b.RowCount();
  }
}
BENCHMARK(BM_OpenScheduleFileOf10950Rows)->Unit(benchmark::kMillisecond);

// Baseline: reading the same file and walking its elements, nothing more.
void BM_BaselineScanSameFile(benchmark::State &state) {
  const QString &path = DailyScheduleFile();
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(f.readAll());
    int elements = 0;
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement)
        ++elements;
    benchmark::DoNotOptimize(elements);
  }
}
BENCHMARK(BM_BaselineScanSameFile)->Unit(benchmark::kMillisecond);

} // namespace

// The settings store on a large settings file: reading it at start-up and
// writing one changed key through to the file.
#include "frame/settings/app_info.h"
#include "platform/system_facts.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A settings file of 200 sections of 12 keys each, as years of calculator
// windows leave behind.
QByteArray LargeSettingsFile() {
  QByteArray out = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                   "<Brolvex MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
                   "\t<ProgramVersion>1.0</ProgramVersion>\r\n\t<RunTimes>40</RunTimes>\r\n";
  for (int s = 0; s < 200; ++s) {
    out += "\t<Section" + QByteArray::number(s) + ">\r\n";
    for (int k = 0; k < 12; ++k)
      out += "\t\t<Key" + QByteArray::number(k) + ">" + QByteArray::number(s * 0.37 + k, 'g', 15) + "</Key" +
             QByteArray::number(k) + ">\r\n";
    out += "\t</Section" + QByteArray::number(s) + ">\r\n";
  }
  return out + "</Brolvex>\r\n";
}

struct LargeFile {
  QTemporaryDir dir;
  QString path = dir.filePath("Brolvex.xml");
  LargeFile() {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write(LargeSettingsFile());
  }
};

void BM_SettingsReadOf200Sections(benchmark::State &state) {
  platform::TScopedSystemFacts facts;
  LargeFile file;
  for (auto _ : state) {
    TAppInfoXML info(file.path);
    benchmark::DoNotOptimize(info.ReadString("Section199", "Key11", QString()));
  }
}
BENCHMARK(BM_SettingsReadOf200Sections)->Unit(benchmark::kMillisecond);

void BM_SettingsWriteThroughOfOneKey(benchmark::State &state) {
  platform::TScopedSystemFacts facts;
  LargeFile file;
  TAppInfoXML info(file.path);
  int i = 0;
  for (auto _ : state)
    info.WriteInteger("Section100", "Key5", ++i);
}
BENCHMARK(BM_SettingsWriteThroughOfOneKey)->Unit(benchmark::kMillisecond);

} // namespace

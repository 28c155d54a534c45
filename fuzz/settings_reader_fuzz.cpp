// Any bytes as the settings file: the store must start (with defaults when
// the file is unreadable), answer reads and take a write without a crash,
// and never lose the bytes it was given.
#include "frame/settings/app_info.h"
#include "platform/system_facts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *Folder() {
  static int argc = 1;
  static char name[] = "settings_reader_fuzz";
  static char *argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  // In memory where the system has it: every save syncs its file, which a
  // disk makes the slow part of a run.
  static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/brolvex-fuzz-XXXXXX")
                                                       : QDir::tempPath() + QStringLiteral("/brolvex-fuzz-XXXXXX"));
  return &dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static platform::TScopedSystemFacts facts;
  SettingsReporter() = [](const QString &) {};
  QTemporaryDir *dir = Folder();
  QDir(dir->path()).removeRecursively();
  QDir().mkpath(dir->path());
  const QString file = dir->filePath("Brolvex.xml");
  const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
      return 0;
  }
  {
    TAppInfoXML info(file);
    info.ReadString("CommonProperties", "UserName", "x");
    info.ReadFloat("CommonProperties", "RateText", 1.5);
    TWindowBounds b;
    info.ReadWindowBounds({1, 2, 3, 4}, b, "MainForm");
    info.WriteString("MainForm", "Left", "12");
  }
  // Either the file was read as settings, or it was kept aside unchanged.
  QFile aside(file + ".damaged");
  if (aside.exists()) {
    if (!aside.open(QIODevice::ReadOnly) || aside.readAll() != input)
      std::abort();
  }
  return 0;
}

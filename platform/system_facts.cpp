#include "platform/system_facts.h"

#include "engine/masks.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

const TSystemFacts *g_override = nullptr;

QString FullNameFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0)
    size = 16384;
  std::vector<char> buffer(static_cast<size_t>(size));
  passwd entry{};
  passwd *found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_gecos)
    return {};
  // The field is "Full Name,Room,Work phone,Home phone,Other".
  return QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

TSystemFacts::~TSystemFacts() = default;

QString TSystemFacts::OwnerFullName() const { return FullNameFromPasswordDatabase(); }

QString TSystemFacts::Organization() const {
  return qEnvironmentVariable("ORGANIZATION").trimmed();
}

TOsVersion TSystemFacts::OsVersion() const {
  return {QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::productType(),
          QSysInfo::productVersion(), QSysInfo::prettyProductName()};
}

int TSystemFacts::CountryCode() const { return CountryCodeOfLocale(QLocale()); }

QString TSystemFacts::AppDataFolder() const {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder))
    return {};
  return folder;
}

QStringList TSystemFacts::Printers() const { return QPrinterInfo::availablePrinterNames(); }

QString TSystemFacts::DefaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

QSize TSystemFacts::ScreenSize() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(800, 600);
}

int TSystemFacts::ScreenDpi() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QDate TSystemFacts::Today() const { return QDate::currentDate(); }

QDateTime TSystemFacts::Now() const { return QDateTime::currentDateTime(); }

const TSystemFacts &SystemFacts() {
  static const TSystemFacts real;
  return g_override ? *g_override : real;
}

TScopedSystemFacts::TScopedSystemFacts(std::unique_ptr<TFixedSystemFacts> facts)
    : facts_(std::move(facts)), previous_(g_override) {
  g_override = facts_.get();
}

TScopedSystemFacts::~TScopedSystemFacts() { g_override = previous_; }

} // namespace platform

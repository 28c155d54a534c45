#include "platform/system_facts.h"


#include <QDir>
#include <QFile>
#include <QStorageInfo>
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

int TSystemFacts::CountryCode() const { return TelephoneCountryCode(QLocale()); }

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

std::optional<QPageSize> TSystemFacts::PrinterPaper(const QString &printerName) const {
  QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
  if (info.isNull())
    info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    return std::nullopt;
  const QPageSize size = info.defaultPageSize();
  if (!size.isValid())
    return std::nullopt;
  return size;
}

int TSystemFacts::ScreenDpi() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QDate TSystemFacts::Today() const { return QDate::currentDate(); }

QDateTime TSystemFacts::Now() const { return QDateTime::currentDateTime(); }

namespace {

// A "Key: value" line of a file under /proc; empty when absent.
QString ProcField(const char *file, const QString &key) {
  QFile f(QString::fromLatin1(file));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (const QString &line : lines) {
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0 && line.left(colon).trimmed() == key)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

quint64 MemInfoBytes(const QString &key) {
  // "MemTotal:       16318848 kB"
  const QString value = ProcField("/proc/meminfo", key).section(QLatin1Char(' '), 0, 0);
  return value.toULongLong() * 1024;
}

} // namespace

quint64 TSystemFacts::AvailableMemory() const { return MemInfoBytes(QStringLiteral("MemAvailable")); }

quint64 TSystemFacts::TotalMemory() const { return MemInfoBytes(QStringLiteral("MemTotal")); }

qint64 TSystemFacts::FreeDiskSpace() const {
  const QStorageInfo storage(QDir::currentPath());
  return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString TSystemFacts::CpuName() const {
  const QString model = ProcField("/proc/cpuinfo", QStringLiteral("model name"));
  return model.isEmpty() ? QSysInfo::currentCpuArchitecture() : model;
}

const TSystemFacts &SystemFacts() {
  static const TSystemFacts real;
  return g_override ? *g_override : real;
}

TScopedSystemFacts::TScopedSystemFacts(std::unique_ptr<TFixedSystemFacts> facts)
    : facts_(std::move(facts)), previous_(g_override) {
  g_override = facts_.get();
}

TScopedSystemFacts::~TScopedSystemFacts() { g_override = previous_; }

int TelephoneCountryCode(const QLocale &locale) {
  struct Entry {
    QLocale::Territory territory;
    int code;
  };
  // The country codes of the system's international settings: the
  // telephone code, except that Canada has 2 of its own.
  static const Entry kCodes[] = {
      {QLocale::UnitedStates, 1},   {QLocale::PuertoRico, 1},    {QLocale::Canada, 2},
      {QLocale::Russia, 7},         {QLocale::SouthAfrica, 27},  {QLocale::Greece, 30},
      {QLocale::Netherlands, 31},   {QLocale::Belgium, 32},      {QLocale::France, 33},
      {QLocale::Spain, 34},         {QLocale::Hungary, 36},      {QLocale::Italy, 39},
      {QLocale::Switzerland, 41},   {QLocale::Austria, 43},      {QLocale::UnitedKingdom, 44},
      {QLocale::Denmark, 45},       {QLocale::Sweden, 46},       {QLocale::Norway, 47},
      {QLocale::Poland, 48},        {QLocale::Germany, 49},      {QLocale::Mexico, 52},
      {QLocale::Argentina, 54},     {QLocale::Brazil, 55},       {QLocale::Chile, 56},
      {QLocale::Australia, 61},     {QLocale::NewZealand, 64},   {QLocale::Singapore, 65},
      {QLocale::Japan, 81},         {QLocale::SouthKorea, 82},   {QLocale::China, 86},
      {QLocale::Turkey, 90},        {QLocale::India, 91},        {QLocale::Portugal, 351},
      {QLocale::Luxembourg, 352},   {QLocale::Ireland, 353},     {QLocale::Iceland, 354},
      {QLocale::Finland, 358},      {QLocale::CzechRepublic, 420}, {QLocale::HongKong, 852},
      {QLocale::Taiwan, 886},       {QLocale::Israel, 972},
  };
  if (locale.language() == QLocale::C)
    return 1;
  for (const Entry &e : kCodes)
    if (e.territory == locale.territory())
      return e.code;
  return 0;
}

} // namespace platform

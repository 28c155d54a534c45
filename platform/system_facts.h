#pragma once
// Facts the program asks of the system it runs on: who owns the machine,
// which system it is, where application data goes, the printers, the screen
// and the date. They come through one replaceable service, so that a test
// pins each of them (see TFixedSystemFacts).

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace platform {

struct TOsVersion {
  QString kernelType;     // QSysInfo::kernelType(), e.g. "linux"
  QString kernelVersion;  // e.g. "6.1.0-18-amd64"
  QString productType;    // e.g. "debian", "windows"
  QString productVersion; // e.g. "12", "10"
  QString prettyName;     // e.g. "Debian GNU/Linux 12 (bookworm)"
};

class TSystemFacts {
public:
  virtual ~TSystemFacts();

  // The full name of the user running the program (the password database's
  // full-name field), empty when there is none.
  virtual QString OwnerFullName() const;
  // The owner's organisation (the environment's ORGANIZATION), usually empty.
  virtual QString Organization() const;
  virtual TOsVersion OsVersion() const;
  // The country code of the user's locale, which chooses the display masks
  // (1 for the United States and for the C locale; TelephoneCountryCode).
  virtual int CountryCode() const;
  // The user's application-data folder, created when missing; empty when it
  // cannot be had.
  virtual QString AppDataFolder() const;
  virtual QStringList Printers() const;
  virtual QString DefaultPrinter() const;
  // The paper a printer uses by default; none when it is not known.
  virtual std::optional<QPageSize> PrinterPaper(const QString &printerName) const;
  // Size in pixels and logical dots per inch of the primary screen.
  virtual QSize ScreenSize() const;
  virtual int ScreenDpi() const;
  virtual QDate Today() const;
  virtual QDateTime Now() const;
  // Memory the program may still take and the machine's physical memory,
  // in bytes (0 when unknown).
  virtual quint64 AvailableMemory() const;
  virtual quint64 TotalMemory() const;
  // Free bytes on the drive of the current folder; -1 when unknown.
  virtual qint64 FreeDiskSpace() const;
  // The processor's model name (or its architecture when the system names
  // none).
  virtual QString CpuName() const;
};

// Every fact fixed in a field: tests fill in what they need.
class TFixedSystemFacts : public TSystemFacts {
public:
  QString ownerFullName = QStringLiteral("Test Owner");
  QString organization = QStringLiteral("Test Organization");
  TOsVersion osVersion{QStringLiteral("linux"), QStringLiteral("6.1.0"), QStringLiteral("debian"),
                       QStringLiteral("12"), QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
  int countryCode = 1;
  QString appDataFolder;
  QStringList printers;
  QString defaultPrinter;
  std::map<QString, QPageSize::PageSizeId> printerPapers; // by printer name
  QSize screenSize{1280, 1024};
  int screenDpi = 96;
  QDateTime now{QDate(2026, 12, 13), QTime(9, 30)};
  quint64 availableMemory = 3ull * 1024 * 1024 * 1024;
  quint64 totalMemory = 8ull * 1024 * 1024 * 1024;
  qint64 freeDiskSpace = 2048000000;
  QString cpuName = QStringLiteral("Test CPU");

  QString OwnerFullName() const override { return ownerFullName; }
  QString Organization() const override { return organization; }
  TOsVersion OsVersion() const override { return osVersion; }
  int CountryCode() const override { return countryCode; }
  QString AppDataFolder() const override { return appDataFolder; }
  QStringList Printers() const override { return printers; }
  QString DefaultPrinter() const override { return defaultPrinter; }
  std::optional<QPageSize> PrinterPaper(const QString &printerName) const override {
    const auto it = printerPapers.find(printerName);
    return it == printerPapers.end() ? std::nullopt : std::optional<QPageSize>(QPageSize(it->second));
  }
  QSize ScreenSize() const override { return screenSize; }
  int ScreenDpi() const override { return screenDpi; }
  QDate Today() const override { return now.date(); }
  QDateTime Now() const override { return now; }
  quint64 AvailableMemory() const override { return availableMemory; }
  quint64 TotalMemory() const override { return totalMemory; }
  qint64 FreeDiskSpace() const override { return freeDiskSpace; }
  QString CpuName() const override { return cpuName; }
};

// The service in use: the real system unless a test replaced it.
const TSystemFacts &SystemFacts();

// Puts facts in place for the life of this object, then brings back the ones
// before. Construct with the facts to use; change them through Facts().
class TScopedSystemFacts {
public:
  explicit TScopedSystemFacts(std::unique_ptr<TFixedSystemFacts> facts =
                                  std::make_unique<TFixedSystemFacts>());
  ~TScopedSystemFacts();
  TScopedSystemFacts(const TScopedSystemFacts &) = delete;
  TScopedSystemFacts &operator=(const TScopedSystemFacts &) = delete;

  TFixedSystemFacts &Facts() { return *facts_; }

private:
  std::unique_ptr<TFixedSystemFacts> facts_;
  const TSystemFacts *previous_;
};

// The country code of a locale's territory as the system's international
// settings give it (the telephone code; Canada 2); the C locale counts as the
// United States; 0 for territories not in the table.
int TelephoneCountryCode(const QLocale &locale);

} // namespace platform

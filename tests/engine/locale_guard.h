#pragma once
// Sets the default QLocale for one test and puts en_US back afterwards.
#include <QLocale>

class LocaleGuard {
public:
  explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  LocaleGuard(const LocaleGuard &) = delete;
  LocaleGuard &operator=(const LocaleGuard &) = delete;
};

#pragma once
// National display formats: how money, rates and counts show in the numeric
// edits, and the date mask of every date the program writes as text.
// One process-wide TMasks, AppMasks(), chosen from the country code.

#include <QLocale>
#include <QString>

// The settings a numeric edit takes for its edit and display formats.
struct TMaskFormat {
  int Decimals = 0;
  int Digits = 0;        // digit positions before the decimal separator
  QString LeftInfo;      // at most 2 characters; "\c" is the currency string
  QString RightInfo;     // at most 4 characters ("\c" or "%")
  int Spaces = 0;        // blanks between the currency string and the number
  bool UseThousandSeparator = false;

  bool operator==(const TMaskFormat &) const = default;
};

class TMasks {
public:
  // The country code of the format locale (see CountryCodeOfLocale).
  TMasks();
  explicit TMasks(quint16 countryCode);

  TMaskFormat MoneyFormat;
  TMaskFormat RateFormat;
  TMaskFormat CountFormat;
  quint16 CountryCode = 0;

  // The format locale's short date format, normalised, cut to 10 characters.
  QString DateMask(bool fourDigitYear) const;
  QString NormalizedDateFormat(bool fourDigitYear) const;

  // The normalisation on a given short date format: a lone month or day
  // letter is doubled, the year made four digits (or two without
  // FourDigitYear).
  static QString NormalizeDateFormat(const QString &shortFormat, bool fourDigitYear);
  // The money row of a country code.
  static TMaskFormat MoneyFormatFor(quint16 countryCode);
};

// The telephone country code that stands for the locale's territory (the
// country code the masks are chosen by); 1 for the C locale, 0 when unknown.
quint16 CountryCodeOfLocale(const QLocale &locale);

// The program's masks; created on first use from the format locale unless
// InitAppMasks made them first.
TMasks &AppMasks();
// Start-up (and tests): make the masks anew, from the format locale or from
// a given country code.
void InitAppMasks();
void InitAppMasks(quint16 countryCode);

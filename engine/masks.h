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

// The program's masks. Start-up makes them with InitAppMasks from the system's
// country code (the system-facts service); used before that, they are the
// masks of country 1, the formats of en_US that the C locale is read as.
TMasks &AppMasks();
// Makes the masks anew for a country code (start-up; tests override the
// country with it).
void InitAppMasks(quint16 countryCode);

#pragma once
// Text forms of the values kept in the settings file and the data files.
//
// Writers use the current locale's decimal separator, as files always had
// it; readers take "." or "," alike, so that a file moves between locales
// without loss. No writer emits a group separator. Values that are not finite
// numbers have no text form.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>

// A real as the general format with at most 15 significant digits: no
// trailing zeros, no separator for whole numbers, and the exponent form
// ("1E-5", "1.5E20") for a magnitude below 0.0001 or with more than 15
// integer digits. Empty for a value that is not finite. A 32-bit float is
// widened first, so 7.1f gives "7.09999990463257".
QString FloatToText(double value, QChar decimalPoint);
QString FloatToText(double value); // with the current locale's separator

// A real in fixed or exponent form with "." or "," as separator; nothing for
// anything else, including texts of infinity or not-a-number.
std::optional<double> TextToFloat(QStringView text);
// The same by the C locale's reader alone (TextToFloat gives exactly this,
// and reads the plain forms files hold without it).
std::optional<double> TextToFloatByLocale(QStringView text);

// A decimal integer, with an optional sign; nothing when it does not fit in
// 64 bits or is not a number.
std::optional<int64_t> TextToInteger(QStringView text);
// The same by the C locale's reader alone (TextToInteger gives exactly this).
std::optional<int64_t> TextToIntegerByLocale(QStringView text);

// A decimal integer that must lie within [low, high].
std::optional<int64_t> TextToIntegerIn(QStringView text, int64_t low, int64_t high);

template <typename T> std::optional<T> TextToIntegerOf(QStringView text) {
  const auto v = TextToIntegerIn(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  return v ? std::optional<T>(static_cast<T>(*v)) : std::nullopt;
}

// Booleans of the data files: "True" and "False" whatever the locale. On
// reading any letter case is accepted, and so is a number (0 is false,
// anything else true).
QString BoolToText(bool value);
std::optional<bool> TextToBool(QStringView text);

// Dates are day numbers counted from 1899-12-30 (day 0); the fraction (time
// of day) is ignored. Format is a date mask with d, M and y fields, such as
// "MM/dd/yyyy"; without one, the program's date mask with a four-digit year
// (TMasks::DateMask). Empty for a day that is not finite.
QString DateToText(double dayNumber, const QString &format);
QString DateToText(double dayNumber);

// A date in the order of day, month and year that Format gives, with any
// separator between the three numbers; a year of one or two digits is taken
// within fifty years of today.
std::optional<double> TextToDate(QStringView text, const QString &format);
std::optional<double> TextToDate(QStringView text);

#pragma once
// The program's one place that turns numbers and dates into text.
//
// Format follows the Delphi conventions the program's texts are written in:
//   %[-][width][.precision]type   with type s, d, f, n or m (either case),
//   and %% for a percent sign.
//   s  text; the precision cuts it to that many characters
//   d  whole number; the precision is the least number of digits (zero-filled)
//   f  fixed decimals, no grouping (2 decimals when no precision is given)
//   n  as f, with thousands separators
//   m  the locale's currency form, negative form included ("($1,234.50)" in
//      en_US); 2 decimals when no precision is given
// Width pads with blanks on the left, or on the right with "-".
//
// Everything follows the default QLocale (separators, currency); the C locale
// is read as en_US. Digits are rounded half away from zero on the value's
// 15-significant-digit decimal text, so 2.675 prints 2.68 at two decimals
// although its binary value lies just below; a value that rounds to zero
// never shows a minus sign.

#include <QLocale>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

#include "engine/app_exception.h"

class EFormatException : public EAppException {
public:
  using EAppException::EAppException;
};

// Codes of RaiseFormatError.
enum FormatErrorCode : int {
  kFormatInvalid = 1,      // a specifier that does not fit its argument
  kFormatMissingArg = 2,   // fewer arguments than specifiers
};

// Raises EFormatException with the string-table text of Code; Detail names
// the offending format.
[[noreturn]] void RaiseFormatError(int code, const QString &detail);

// One argument of Format: a whole number, a real or a text.
class FormatArg {
public:
  FormatArg(int v) : value_(static_cast<long long>(v)) {}
  FormatArg(long v) : value_(static_cast<long long>(v)) {}
  FormatArg(long long v) : value_(v) {}
  FormatArg(unsigned v) : value_(static_cast<long long>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<long long>(v)) {}
  FormatArg(unsigned long long v) : value_(static_cast<long long>(v)) {}
  FormatArg(short v) : value_(static_cast<long long>(v)) {}
  FormatArg(unsigned short v) : value_(static_cast<long long>(v)) {}
  FormatArg(unsigned char v) : value_(static_cast<long long>(v)) {}
  FormatArg(signed char v) : value_(static_cast<long long>(v)) {}
  FormatArg(float v) : value_(static_cast<long double>(v)) {}
  FormatArg(double v) : value_(static_cast<long double>(v)) {}
  FormatArg(long double v) : value_(v) {}
  FormatArg(const QString &v) : value_(v) {}
  FormatArg(const char *v) : value_(QString::fromUtf8(v)) {}
  FormatArg(QChar v) : value_(QString(v)) {}

  const std::variant<long long, long double, QString> &Value() const { return value_; }

private:
  std::variant<long long, long double, QString> value_;
};

QString Format(const QString &format, std::initializer_list<FormatArg> args);
QString Format(const QString &format, const std::vector<FormatArg> &args);

// Delphi FormatFloat patterns: "0" a required digit, "#" an optional digit,
// "." the locale's decimal separator, "," grouping by three with the locale's
// thousands separator; text before the first and after the last placeholder
// (quoted or not) is copied. Up to three sections "positive;negative;zero":
// the negative section is used without a minus sign, the zero section for a
// value that rounds to zero. All integer digits are always written.
QString FormatFloat(const QString &pattern, long double value);

// A day number (days since 1899-12-30; the fraction is the time of day,
// ignored here) as text in a date mask of the TMasks kind ("MM/dd/yyyy";
// "m" and "M" both mean the month).
QString FormatDateTime(const QString &mask, double dayNumber);

// The locale that formatting follows: the default QLocale, en_US for C.
QLocale FormatLocale();
QString CurrencyString();
QString DecimalSeparator();
QString ThousandSeparator();

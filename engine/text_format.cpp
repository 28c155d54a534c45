#include "engine/text_format.h"

#include <QDate>

#include <charconv>
#include <cmath>

#include "resources/string_table.h"

void RaiseFormatError(int code, const QString &detail) {
  QString text;
  switch (code) {
  case kFormatMissingArg:
    text = LoadStr(Sid::SFormatMissingArg);
    break;
  default:
    text = LoadStr(Sid::SFormatInvalid);
    break;
  }
  throw EFormatException(code, text.arg(detail));
}

QLocale FormatLocale() {
  QLocale l;
  if (l.language() == QLocale::C)
    return QLocale(QLocale::English, QLocale::UnitedStates);
  return l;
}

QString CurrencyString() { return FormatLocale().currencySymbol(QLocale::CurrencySymbol); }
QString DecimalSeparator() { return FormatLocale().decimalPoint(); }
QString ThousandSeparator() { return FormatLocale().groupSeparator(); }

namespace {

// A value as decimal digits, already rounded.
struct Decimal {
  bool negative = false;
  QString special;  // "INF", "-INF" or "NAN" for values that are not finite
  QString intDigits; // at least "0"
  QString fracDigits;
};

// The 15 significant digits of |v| and the count of digits before the point.
void SignificantDigits(long double a, QString &digits, int &pointPos) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
  digits.clear();
  const char *p = buf;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      digits += QLatin1Char(*p);
  int exponent = 0;
  if (p < r.ptr)
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
  pointPos = exponent + 1;
}

// v with exactly `decimals` digits after the point, rounded half away from
// zero on its 15-digit text.
Decimal ToDecimal(long double v, int decimals) {
  Decimal d;
  if (std::isnan(v)) {
    d.special = QStringLiteral("NAN");
    return d;
  }
  if (std::isinf(v)) {
    d.special = v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return d;
  }
  QString digits;
  int pointPos = 0;
  if (v == 0) {
    digits = QStringLiteral("0");
    pointPos = 1;
  } else {
    SignificantDigits(std::fabs(v), digits, pointPos);
  }
  const int keep = pointPos + decimals;
  if (keep < digits.size()) {
    const bool up = keep >= 0 && digits[keep] >= QLatin1Char('5');
    if (keep <= 0) {
      // Only leading zeros are kept: the value rounds to zero, or up to one
      // unit of the last kept decimal when the first dropped digit is 5 or more.
      digits = up ? QStringLiteral("1") : QStringLiteral("0");
      pointPos = up ? 1 - decimals : 1;
    } else {
      digits.truncate(keep);
      if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9')) {
          digits[i] = QLatin1Char('0');
          --i;
        }
        if (i < 0) {
          digits.prepend(QLatin1Char('1'));
          ++pointPos;
        } else {
          digits[i] = QChar(digits[i].unicode() + 1);
        }
      }
    }
  }
  // Integer part.
  if (pointPos <= 0) {
    d.intDigits = QStringLiteral("0");
  } else if (pointPos >= digits.size()) {
    d.intDigits = digits + QString(pointPos - digits.size(), QLatin1Char('0'));
  } else {
    d.intDigits = digits.left(pointPos);
  }
  while (d.intDigits.size() > 1 && d.intDigits[0] == QLatin1Char('0'))
    d.intDigits.remove(0, 1);
  // Fraction part.
  QString frac;
  if (pointPos < 0)
    frac = QString(-pointPos, QLatin1Char('0')) + digits;
  else if (pointPos < digits.size())
    frac = digits.mid(pointPos);
  if (frac.size() < decimals)
    frac += QString(decimals - frac.size(), QLatin1Char('0'));
  d.fracDigits = frac.left(decimals);

  bool nonZero = false;
  for (QChar c : d.intDigits + d.fracDigits)
    if (c != QLatin1Char('0'))
      nonZero = true;
  d.negative = v < 0 && nonZero;
  return d;
}

QString Grouped(const QString &intDigits, const QString &sep) {
  QString out;
  const int n = intDigits.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += sep;
    out += intDigits[i];
  }
  return out;
}

// The unsigned number text of d.
QString NumberText(const Decimal &d, bool group, const QLocale &loc) {
  if (!d.special.isEmpty())
    return d.special;
  QString s = group ? Grouped(d.intDigits, loc.groupSeparator()) : d.intDigits;
  if (!d.fracDigits.isEmpty())
    s += loc.decimalPoint() + d.fracDigits;
  return s;
}

QString CurrencyText(const Decimal &d, const QLocale &loc) {
  const QString number = NumberText(d, true, loc);
  if (!d.special.isEmpty())
    return number;
  // The locale's own arrangement of symbol, blank and sign, taken from a
  // sample of one unit.
  const QString symbol = loc.currencySymbol(QLocale::CurrencySymbol);
  const QString sample = loc.toCurrencyString(d.negative ? -1.0 : 1.0, symbol, 0);
  const int at = sample.indexOf(QLatin1Char('1'));
  if (at < 0)
    return (d.negative ? QStringLiteral("-") : QString()) + symbol + number;
  return sample.left(at) + number + sample.mid(at + 1);
}

long double AsReal(const FormatArg &a, const QString &spec) {
  if (auto p = std::get_if<long double>(&a.Value()))
    return *p;
  if (auto p = std::get_if<long long>(&a.Value()))
    return static_cast<long double>(*p);
  RaiseFormatError(kFormatInvalid, spec);
}

QString Pad(const QString &s, int width, bool left) {
  if (width <= s.size())
    return s;
  const QString fill(width - s.size(), QLatin1Char(' '));
  return left ? s + fill : fill + s;
}

QString FormatImpl(const QString &format, const FormatArg *args, size_t count) {
  const QLocale loc = FormatLocale();
  QString out;
  size_t next = 0;
  const int n = format.size();
  int i = 0;
  while (i < n) {
    const QChar c = format[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    const int start = i++;
    if (i < n && format[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    bool left = false;
    if (i < n && format[i] == QLatin1Char('-')) {
      left = true;
      ++i;
    }
    int width = 0;
    while (i < n && format[i].isDigit())
      width = qMin(width * 10 + format[i++].digitValue(), 100000);
    int precision = -1;
    if (i < n && format[i] == QLatin1Char('.')) {
      ++i;
      precision = 0;
      while (i < n && format[i].isDigit())
        precision = qMin(precision * 10 + format[i++].digitValue(), 1000);
    }
    if (i >= n)
      RaiseFormatError(kFormatInvalid, format.mid(start));
    const QChar type = format[i++].toLower();
    const QString spec = format.mid(start, i - start);
    if (!QStringLiteral("sdfnm").contains(type))
      RaiseFormatError(kFormatInvalid, spec);
    if (next >= count)
      RaiseFormatError(kFormatMissingArg, spec);
    const FormatArg &arg = args[next++];
    QString text;
    switch (type.unicode()) {
    case 's': {
      auto p = std::get_if<QString>(&arg.Value());
      if (!p)
        RaiseFormatError(kFormatInvalid, spec);
      text = precision >= 0 ? p->left(precision) : *p;
      break;
    }
    case 'd': {
      auto p = std::get_if<long long>(&arg.Value());
      if (!p)
        RaiseFormatError(kFormatInvalid, spec);
      const unsigned long long mag =
          *p < 0 ? 0ULL - static_cast<unsigned long long>(*p) : static_cast<unsigned long long>(*p);
      QString digits = QString::number(mag);
      if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
      text = (*p < 0 ? QStringLiteral("-") : QString()) + digits;
      break;
    }
    case 'f':
    case 'n': {
      const Decimal d = ToDecimal(AsReal(arg, spec), precision < 0 ? 2 : precision);
      text = (d.negative ? QStringLiteral("-") : QString()) + NumberText(d, type == QLatin1Char('n'), loc);
      break;
    }
    case 'm': {
      const Decimal d = ToDecimal(AsReal(arg, spec), precision < 0 ? 2 : precision);
      text = CurrencyText(d, loc);
      break;
    }
    default:
      RaiseFormatError(kFormatInvalid, spec);
    }
    out += Pad(text, width, left);
  }
  return out;
}

// One section of a FormatFloat pattern, taken apart.
struct FloatPattern {
  QString prefix, suffix;
  int minInt = 0;   // "0" before the point
  int minFrac = 0;  // "0" after the point
  int maxFrac = 0;  // "0" and "#" after the point
  bool group = false;
};

FloatPattern ParsePattern(const QString &section) {
  FloatPattern p;
  // Where the placeholders start and end (outside quotes).
  int first = -1, last = -1;
  {
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
      const QChar c = section[i];
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
        continue;
      }
      if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        continue;
      }
      if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
          c == QLatin1Char(',')) {
        if (first < 0)
          first = i;
        last = i;
      }
    }
  }
  auto literal = [](const QString &s) {
    QString out;
    QChar quote;
    for (QChar c : s) {
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
        else
          out += c;
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
      } else {
        out += c;
      }
    }
    return out;
  };
  if (first < 0) {
    p.prefix = literal(section);
    return p;
  }
  p.prefix = literal(section.left(first));
  p.suffix = literal(section.mid(last + 1));
  bool afterPoint = false;
  for (int i = first; i <= last; ++i) {
    const QChar c = section[i];
    if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char(',')) {
      if (!afterPoint)
        p.group = true;
    } else if (c == QLatin1Char('0')) {
      if (afterPoint) {
        // A "0" after a "#" still forces every digit up to it.
        p.minFrac = ++p.maxFrac;
      } else {
        ++p.minInt;
      }
    } else if (c == QLatin1Char('#')) {
      if (afterPoint)
        ++p.maxFrac;
    }
  }
  return p;
}

QString ApplyPattern(const FloatPattern &p, const Decimal &d, bool sign, const QLocale &loc) {
  if (!d.special.isEmpty())
    return d.special;
  QString frac = d.fracDigits;
  while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0')))
    frac.chop(1);
  QString intDigits = d.intDigits;
  if (intDigits == QLatin1String("0") && p.minInt == 0)
    intDigits.clear();
  if (intDigits.size() < p.minInt)
    intDigits.prepend(QString(p.minInt - intDigits.size(), QLatin1Char('0')));
  QString number = p.group ? Grouped(intDigits, loc.groupSeparator()) : intDigits;
  if (!frac.isEmpty())
    number += loc.decimalPoint() + frac;
  return (sign && d.negative ? QStringLiteral("-") : QString()) + p.prefix + number + p.suffix;
}

QStringList SplitSections(const QString &pattern) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

} // namespace

QString Format(const QString &format, std::initializer_list<FormatArg> args) {
  return FormatImpl(format, args.begin(), args.size());
}

QString Format(const QString &format, const std::vector<FormatArg> &args) {
  return FormatImpl(format, args.data(), args.size());
}

QString FormatFloat(const QString &pattern, long double value) {
  const QLocale loc = FormatLocale();
  const QStringList sections = SplitSections(pattern);
  const FloatPattern positive = ParsePattern(sections[0]);
  const Decimal d = ToDecimal(value, positive.maxFrac);
  const bool zero = d.special.isEmpty() && !d.negative &&
                    (d.intDigits + d.fracDigits).count(QLatin1Char('0')) == d.intDigits.size() + d.fracDigits.size();
  if (zero && sections.size() >= 3 && !sections[2].isEmpty())
    return ApplyPattern(ParsePattern(sections[2]), d, false, loc);
  if (d.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    const FloatPattern negative = ParsePattern(sections[1]);
    return ApplyPattern(negative, ToDecimal(value, negative.maxFrac), false, loc);
  }
  return ApplyPattern(positive, d, true, loc);
}

QString FormatDateTime(const QString &mask, double dayNumber) {
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dayNumber)));
  QString qtMask;
  QChar quote;
  for (QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      qtMask += c;
    } else if (c == QLatin1Char('\'')) {
      quote = c;
      qtMask += c;
    } else {
      qtMask += (c == QLatin1Char('m')) ? QLatin1Char('M') : c;
    }
  }
  return FormatLocale().toString(date, qtMask);
}

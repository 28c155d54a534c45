#include "frame/files/value_texts.h"

#include "engine/masks.h"
#include "engine/text_format.h"

#include <QDate>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

const QDate kDayZero(1899, 12, 30);

QLocale StrictC() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
  return c;
}

} // namespace

QString FloatToText(double value, QChar decimalPoint) {
  if (!std::isfinite(value))
    return QString();
  if (value == 0)
    return QStringLiteral("0");
  // d.dddddddddddddde±x: the value rounded to 15 significant digits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const QString sci = QString::fromLatin1(buf);
  const bool negative = sci.startsWith(u'-');
  const qsizetype ePos = sci.indexOf(u'e');
  QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove(u'.');
  const int exponent = sci.mid(ePos + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0'))
    digits.chop(1);

  QString out = negative ? QStringLiteral("-") : QString();
  // exponent + 1 is the number of integer digits.
  if (exponent + 1 > 15 || exponent + 1 < -3) {
    out += digits.front();
    if (digits.size() > 1)
      out += decimalPoint + digits.mid(1);
    out += u'E';
    if (exponent < 0)
      out += u'-';
    out += QString::number(std::abs(exponent));
  } else if (exponent >= 0) {
    if (digits.size() <= exponent + 1) {
      out += digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
      out += digits.left(exponent + 1) + decimalPoint + digits.mid(exponent + 1);
    }
  } else {
    out += u'0' + QString(decimalPoint) + QString(-exponent - 1, u'0') + digits;
  }
  return out;
}

QString FloatToText(double value) {
  const QString dp = DecimalSeparator();
  return FloatToText(value, dp.isEmpty() ? QChar(u'.') : dp.front());
}

namespace {

// The forms every writer of the files produces: an optional minus, digits,
// optionally a point and digits, optionally an exponent of one or two
// digits, at most 40 characters (so the value is a normal finite double). from_chars reads them to the same
// correctly rounded double as the locale's reader, without its allocations.
// Nothing for any other form, which the locale's reader then judges.
std::optional<double> PlainFloat(QStringView t) {
  constexpr qsizetype kLongest = 40;
  const qsizetype n = t.size();
  if (n == 0 || n > kLongest)
    return std::nullopt;
  char buf[kLongest];
  qsizetype i = 0;
  auto digits = [&]() {
    const qsizetype start = i;
    while (i < n && t[i].unicode() >= u'0' && t[i].unicode() <= u'9')
      ++i;
    return i - start;
  };
  if (t[0] == u'-')
    ++i;
  if (digits() == 0)
    return std::nullopt;
  if (i < n && t[i] == u'.') {
    ++i;
    if (digits() == 0)
      return std::nullopt;
  }
  if (i < n && (t[i] == u'E' || t[i] == u'e')) {
    ++i;
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
      ++i;
    const qsizetype e = digits();
    if (e == 0 || e > 2)
      return std::nullopt;
  }
  if (i != n)
    return std::nullopt;
  for (qsizetype k = 0; k < n; ++k)
    buf[k] = static_cast<char>(t[k].unicode());
  double v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, v, std::chars_format::general);
  if (ec != std::errc() || end != buf + n || !std::isfinite(v))
    return std::nullopt;
  return v;
}

} // namespace

std::optional<double> TextToFloat(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (const auto v = PlainFloat(trimmed))
    return v;
  return TextToFloatByLocale(trimmed);
}

std::optional<double> TextToFloatByLocale(QStringView text) {
  QString t = text.trimmed().toString();
  if (t.isEmpty())
    return std::nullopt;
  if (t.contains(u',')) {
    if (t.contains(u'.'))
      return std::nullopt;
    t.replace(u',', u'.');
  }
  for (QChar c : t)
    if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
      return std::nullopt;
  bool ok = false;
  const double v = StrictC().toDouble(t, &ok);
  if (!ok || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<int64_t> TextToInteger(QStringView text) {
  // The plain form files hold: an optional minus and one to eighteen digits
  // without a leading zero (or "0"), which can't overflow; every other form
  // goes to the locale's reader.
  const QStringView t = text.trimmed();
  const qsizetype sign = !t.isEmpty() && t[0] == u'-' ? 1 : 0;
  const qsizetype n = t.size() - sign;
  if (n >= 1 && n <= 18 && (n == 1 || t[sign] != u'0')) {
    int64_t v = 0;
    bool plain = true;
    for (qsizetype i = sign; i < t.size() && plain; ++i) {
      const char16_t c = t[i].unicode();
      plain = c >= u'0' && c <= u'9';
      v = v * 10 + (c - u'0');
    }
    if (plain)
      return sign ? -v : v;
  }
  return TextToIntegerByLocale(t);
}

std::optional<int64_t> TextToIntegerByLocale(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.isEmpty())
    return std::nullopt;
  for (qsizetype i = 0; i < t.size(); ++i)
    if (!(t[i].isDigit() && t[i].unicode() < 128) && !(i == 0 && (t[i] == u'-' || t[i] == u'+')))
      return std::nullopt;
  bool ok = false;
  const qlonglong v = StrictC().toLongLong(t, &ok);
  if (!ok)
    return std::nullopt;
  return static_cast<int64_t>(v);
}

std::optional<int64_t> TextToIntegerIn(QStringView text, int64_t low, int64_t high) {
  const auto v = TextToInteger(text);
  if (!v || *v < low || *v > high)
    return std::nullopt;
  return v;
}

QString BoolToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<bool> TextToBool(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.compare(u"True", Qt::CaseInsensitive) == 0)
    return true;
  if (t.compare(u"False", Qt::CaseInsensitive) == 0)
    return false;
  if (const auto n = TextToInteger(t))
    return *n != 0;
  if (const auto f = TextToFloat(t))
    return *f != 0;
  return std::nullopt;
}

QString DateToText(double dayNumber, const QString &format) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6)
    return QString();
  return FormatDateTime(format, dayNumber);
}

QString DateToText(double dayNumber) { return DateToText(dayNumber, AppMasks().DateMask(true)); }

std::optional<double> TextToDate(QStringView text) { return TextToDate(text, AppMasks().DateMask(true)); }

std::optional<double> TextToDate(QStringView text, const QString &format) {
  // The order of the three fields in the pattern.
  int dayAt = -1, monthAt = -1, yearAt = -1, field = 0;
  QChar last;
  for (QChar c : format) {
    const QChar l = c.toLower();
    if ((l == u'd' || l == u'm' || l == u'y') && l != last) {
      int &at = l == u'd' ? dayAt : l == u'm' ? monthAt : yearAt;
      if (at < 0)
        at = field++;
    }
    last = l;
  }
  if (dayAt < 0 || monthAt < 0 || yearAt < 0)
    return std::nullopt;

  QList<QStringView> numbers;
  QList<qsizetype> lengths;
  qsizetype i = 0;
  const QStringView t = text.trimmed();
  while (i < t.size()) {
    if (t[i].isDigit() && t[i].unicode() < 128) {
      const qsizetype start = i;
      while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
      numbers << t.sliced(start, i - start);
    } else if (t[i].isLetterOrNumber()) {
      return std::nullopt;
    } else {
      ++i;
    }
  }
  if (numbers.size() != 3 || numbers[yearAt].size() > 4 || numbers[dayAt].size() > 2 ||
      numbers[monthAt].size() > 2)
    return std::nullopt;
  const int day = numbers[dayAt].toInt();
  const int month = numbers[monthAt].toInt();
  int year = numbers[yearAt].toInt();
  if (numbers[yearAt].size() <= 2) {
    // Within fifty years of today, as two-digit years have always been read.
    const int pivot = QDate::currentDate().year() - 50;
    year += pivot - pivot % 100;
    if (year < pivot)
      year += 100;
  }
  const QDate d(year, month, day);
  if (!d.isValid())
    return std::nullopt;
  return static_cast<double>(kDayZero.daysTo(d));
}


#include "engine/masks.h"

#include <memory>

#include "engine/text_format.h"

namespace {

std::unique_ptr<TMasks> g_masks;

TMaskFormat MakeFormat(int decimals, int digits, const QString &left, const QString &right, int spaces) {
  TMaskFormat f;
  f.Decimals = decimals;
  f.Digits = digits;
  f.LeftInfo = left;
  f.RightInfo = right;
  f.Spaces = spaces;
  f.UseThousandSeparator = true;
  return f;
}

// The first run of exactly `count` letters y (either case), or -1.
int YearRun(const QString &s, int count) {
  for (int i = 0; i + count <= s.size(); ++i) {
    bool run = true;
    for (int k = 0; k < count && run; ++k)
      run = s[i + k].toLower() == QLatin1Char('y');
    if (run)
      return i;
  }
  return -1;
}

void ReplaceAllLetters(QString &s, QChar letter, const QString &by) {
  QString out;
  for (QChar c : s)
    out += c.toLower() == letter ? by : QString(c);
  s = out;
}

int CountLetter(const QString &s, QChar letter) {
  int n = 0;
  for (QChar c : s)
    if (c.toLower() == letter)
      ++n;
  return n;
}

} // namespace

TMasks::TMasks(quint16 countryCode) : CountryCode(countryCode) {
  MoneyFormat = MoneyFormatFor(countryCode);
  RateFormat = MakeFormat(4, 2, QString(), QStringLiteral("%"), 0);
  CountFormat = MakeFormat(0, 6, QString(), QString(), 0);
}

TMaskFormat TMasks::MoneyFormatFor(quint16 code) {
  const QString c = QStringLiteral("\\c");
  auto left = [&](int digits, int spaces) { return MakeFormat(2, digits, c, QString(), spaces); };
  auto right = [&](int digits, int spaces) { return MakeFormat(2, digits, QString(), c, spaces); };
  switch (code) {
  case 1: return left(8, 0);
  case 43: return left(9, 1);
  case 39: return left(8, 1);
  case 44: return left(8, 0);
  case 45: case 47: case 55: return left(7, 2);
  case 41: return left(6, 3);
  case 32: return right(8, 2);
  case 33: case 34: case 351: case 358: return right(8, 1);
  case 46: case 354: return right(7, 2);
  case 49: return right(6, 1);
  default: return left(9, 0);
  }
}

QString TMasks::NormalizeDateFormat(const QString &shortFormat, bool fourDigitYear) {
  QString s = shortFormat;
  if (CountLetter(s, QLatin1Char('m')) == 1)
    ReplaceAllLetters(s, QLatin1Char('m'), QStringLiteral("MM"));
  if (CountLetter(s, QLatin1Char('d')) == 1)
    ReplaceAllLetters(s, QLatin1Char('d'), QStringLiteral("dd"));
  const int n = CountLetter(s, QLatin1Char('y'));
  if (fourDigitYear) {
    if (n >= 1 && n <= 3) {
      const int at = YearRun(s, n);
      if (at >= 0)
        s.replace(at, n, QStringLiteral("yyyy"));
    }
  } else if (n == 1 || n == 3 || n == 4) {
    const int at = YearRun(s, n);
    if (at >= 0)
      s.replace(at, n, QStringLiteral("yy"));
  }
  return s;
}

QString TMasks::NormalizedDateFormat(bool fourDigitYear) const {
  return NormalizeDateFormat(FormatLocale().dateFormat(QLocale::ShortFormat), fourDigitYear);
}

QString TMasks::DateMask(bool fourDigitYear) const { return NormalizedDateFormat(fourDigitYear).left(10); }

TMasks &AppMasks() {
  if (!g_masks)
    g_masks = std::make_unique<TMasks>(1);
  return *g_masks;
}

void InitAppMasks(quint16 countryCode) { g_masks = std::make_unique<TMasks>(countryCode); }

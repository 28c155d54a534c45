// TextToFloat and TextToInteger read the plain forms the files hold
// themselves and leave every other text to the C locale's reader
// (TextToFloatByLocale, TextToIntegerByLocale). Each pair must give the same
// answer, bit for bit, on every text: the texts the writer makes of values
// of every size (a quarter of a million texts), random strings of the characters a number is made of, and
// the edge forms.
#include "frame/files/value_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

bool Same(const std::optional<double> &a, const std::optional<double> &b) {
  if (a.has_value() != b.has_value())
    return false;
  if (!a)
    return true;
  return std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

bool Agrees(const QString &text) {
  const auto fast = TextToFloat(text);
  const auto locale = TextToFloatByLocale(text);
  if (Same(fast, locale))
    return true;
  ADD_FAILURE() << "\"" << qPrintable(text) << "\": " << (fast ? std::to_string(*fast) : "nothing")
                << " against the locale's " << (locale ? std::to_string(*locale) : "nothing");
  return false;
}

} // namespace

TEST(PlainFloatText, AgreesWithTheLocaleOnTheWritersTexts) {
  std::mt19937_64 rng(10950);
  std::uniform_real_distribution<double> exponent(-30, 30);
  for (int i = 0; i < 50000; ++i) {
    const double v = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1) *
                     (1 + static_cast<double>(rng() % 1000000007) / 1e9);
    ASSERT_TRUE(Agrees(FloatToText(v, u'.')));
    // Amounts in cents and the full seventeen digits.
    ASSERT_TRUE(Agrees(FloatToText(std::round(v * 100) / 100, u'.')));
    ASSERT_TRUE(Agrees(QString::number(v, 'g', 17)));
    ASSERT_TRUE(Agrees(QString::number(v, 'e', 20)));
  }
  // Every bit pattern near the half-way points of short decimals.
  for (int i = 0; i < 20000; ++i) {
    const double v = static_cast<double>(rng() % 100000000) / 100 + 0.005;
    ASSERT_TRUE(Agrees(QString::number(v, 'f', 3)));
    ASSERT_TRUE(Agrees(QString::number(std::nextafter(v, 0.0), 'g', 17)));
  }
}

TEST(PlainFloatText, AgreesWithTheLocaleOnRandomTexts) {
  // Strings of digits, signs, points, exponent letters, commas and blanks,
  // from one to 45 characters: most are not numbers at all.
  const char alphabet[] = "0123456789000-+.eE, 9";
  std::mt19937_64 rng(7);
  for (int i = 0; i < 80000; ++i) {
    const int length = 1 + static_cast<int>(rng() % 45);
    QString text;
    for (int k = 0; k < length; ++k)
      text += QLatin1Char(alphabet[rng() % (sizeof alphabet - 1)]);
    ASSERT_TRUE(Agrees(text));
  }
}

TEST(PlainFloatText, AgreesOnEdgeForms) {
  const char *texts[] = {"0", "-0", "00", "007", "0.0", "-0.0", "1.", ".5", "-.5", "+1", "+1.5", "1e5", "1E5",
                         "1e+5", "1e-5", "1E-05", "1e005", "1e0005", "1e308", "1e309", "1.8e308", "-1e309",
                         "1e-320", "4.9e-324", "2e-324", "1e-400", "1e", "e5", "1e+", "--1", "1-", "1.2.3", "1,5",
                         "1,5e3", " 12 ", "\t12\r\n", "12 34", "inf", "nan", "Infinity", "0x10", "1_000",
                         "179769313486231570000000000000000000000000000000000000",
                         "0.000000000000000000000000000000000000001", "123456789012345678901234567890123456789",
                         "1234567890123456789012345678901234567890", "12345678901234567890123456789012345678901",
                         "-1234567890123456789012345678901234567890", "9007199254740993", "0.1", "0.30000000000000004",
                         "2.2250738585072011e-308", "2.2250738585072014e-308"};
  for (const char *t : texts)
    EXPECT_TRUE(Agrees(QString::fromLatin1(t))) << t;
  EXPECT_EQ(TextToFloat(u"1264.14"), 1264.14);
  EXPECT_EQ(TextToFloat(u"1E-5"), 1e-5);
  EXPECT_FALSE(TextToFloat(u"1e309"));
}

TEST(PlainIntegerText, AgreesWithTheLocale) {
  const char *texts[] = {"0", "-0", "00", "007", "-007", "+7", "+", "-", "", " 12 ", "1 2", "12a", "1.0", "1e3",
                         "999999999999999999", "-999999999999999999", "1000000000000000000", "9223372036854775807",
                         "-9223372036854775808", "9223372036854775808", "-9223372036854775809",
                         "99999999999999999999999", "\u0661\u0662"};
  for (const char *t : texts) {
    const QString text = QString::fromUtf8(t);
    EXPECT_EQ(TextToInteger(text), TextToIntegerByLocale(text)) << t;
  }
  std::mt19937_64 rng(348);
  const char alphabet[] = "0123456789-+ 0";
  for (int i = 0; i < 100000; ++i) {
    // Random values of every length, and random strings of digits and signs.
    const auto v = static_cast<int64_t>(rng()) >> (rng() % 64);
    const QString number = QString::number(v);
    ASSERT_EQ(TextToInteger(number), TextToIntegerByLocale(number)) << qPrintable(number);
    ASSERT_EQ(TextToInteger(number), std::optional<int64_t>(v));
    QString text;
    const int length = 1 + static_cast<int>(rng() % 22);
    for (int k = 0; k < length; ++k)
      text += QLatin1Char(alphabet[rng() % (sizeof alphabet - 1)]);
    ASSERT_EQ(TextToInteger(text), TextToIntegerByLocale(text)) << qPrintable(text);
  }
}

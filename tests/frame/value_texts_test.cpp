#include "frame/files/value_texts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FloatCase {
  double value;
  const char *text;
};

// By hand: 15 significant digits, trailing zeros dropped; the exponent form
// below 0.0001 and from 16 integer digits on (1e15 has 16).
TEST(FloatToText, GeneralFormWithFifteenDigits) {
  const FloatCase cases[] = {
      {0, "0"},
      {static_cast<double>(7.1f), "7.09999990463257"},
      {100000, "100000"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456.789, "123456.789"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1E-5"},
      {0.000099, "9.9E-5"},
      {-1.25e-7, "-1.25E-7"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"}, // rounds up to 16 integer digits
      {1.5e20, "1.5E20"},
      {0.99999999999999999, "1"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FloatToText(c.value, u'.'), QString::fromLatin1(c.text)) << c.text;
}

TEST(FloatToText, UsesTheGivenSeparatorAndRefusesNonFinite) {
  EXPECT_EQ(FloatToText(2.5, u','), "2,5");
  EXPECT_EQ(FloatToText(1.5e-5, u','), "1,5E-5");
  EXPECT_EQ(FloatToText(8.25), "8.25"); // the tests' locale is en_US
  EXPECT_TRUE(FloatToText(std::numeric_limits<double>::infinity()).isEmpty());
  EXPECT_TRUE(FloatToText(std::nan("")).isEmpty());
}

TEST(TextToFloat, AcceptsEitherSeparatorAndExponents) {
  EXPECT_EQ(static_cast<float>(*TextToFloat(u"7.09999990463257")), 7.1f);
  EXPECT_DOUBLE_EQ(*TextToFloat(u"2,5"), 2.5);
  EXPECT_DOUBLE_EQ(*TextToFloat(u"1E-5"), 0.00001);
  EXPECT_DOUBLE_EQ(*TextToFloat(u"1,5E-5"), 0.000015);
  EXPECT_DOUBLE_EQ(*TextToFloat(u"-3"), -3);
  EXPECT_DOUBLE_EQ(*TextToFloat(u" 4.5 "), 4.5);
  for (const char16_t *bad : {u"", u" ", u"abc", u"1.2.3", u"1,000.5", u"inf", u"nan", u"1E999", u"12a", u"0x10"})
    EXPECT_FALSE(TextToFloat(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(TextToInteger, DecimalOnlyAndRangeChecked) {
  EXPECT_EQ(*TextToInteger(u"42"), 42);
  EXPECT_EQ(*TextToInteger(u"-7"), -7);
  EXPECT_EQ(*TextToInteger(u"+3"), 3);
  EXPECT_EQ(*TextToInteger(u" 12 "), 12);
  for (const char16_t *bad : {u"", u"1.5", u"0x10", u"12a", u"99999999999999999999", u"--1", u"\u0663"})
    EXPECT_FALSE(TextToInteger(bad).has_value()) << QString::fromUtf16(bad).toStdString();
  EXPECT_FALSE(TextToIntegerOf<int16_t>(u"40000").has_value());
  EXPECT_EQ(*TextToIntegerOf<int16_t>(u"-32768"), -32768);
  EXPECT_FALSE(TextToIntegerIn(u"11", 0, 10).has_value());
  EXPECT_EQ(*TextToIntegerIn(u"10", 0, 10), 10);
}

TEST(TextToBool, TrueFalseInAnyCaseOrANumber) {
  EXPECT_EQ(BoolToText(true), "True");
  EXPECT_EQ(BoolToText(false), "False");
  const std::pair<const char16_t *, bool> good[] = {
      {u"True", true}, {u"true", true}, {u"TRUE", true}, {u"1", true}, {u"-1", true},
      {u"False", false}, {u"false", false}, {u"0", false}};
  for (const auto &[text, value] : good)
    EXPECT_EQ(TextToBool(text), value) << QString::fromUtf16(text).toStdString();
  EXPECT_FALSE(TextToBool(u"yes").has_value());
  EXPECT_FALSE(TextToBool(u"").has_value());
}

// By hand: 2021-01-01 is 44197 days after 1899-12-30, 2020-12-31 is 44196.
TEST(DateTexts, FourDigitYearsOutAndTheLocaleOrderIn) {
  EXPECT_EQ(DateToText(44197, "MM/dd/yyyy"), "01/01/2021");
  EXPECT_EQ(DateToText(44197.75, "dd.MM.yyyy"), "01.01.2021");
  EXPECT_EQ(DateToText(0, "MM/dd/yyyy"), "12/30/1899");
  EXPECT_EQ(*TextToDate(u"1/1/2021", "MM/dd/yyyy"), 44197);
  EXPECT_EQ(*TextToDate(u"12/31/2020", "MM/dd/yyyy"), 44196);
  EXPECT_EQ(*TextToDate(u"31.12.2020", "dd.MM.yyyy"), 44196);
  EXPECT_EQ(*TextToDate(u"31.12.20", "dd.MM.yyyy"), 44196);
  for (const char16_t *bad : {u"31/12/2020", u"02/30/2020", u"1/2", u"1/2/3/4", u"Jan/1/2020", u""})
    EXPECT_FALSE(TextToDate(bad, "MM/dd/yyyy").has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(DateTexts, WithoutAMaskTheLocaleOrderAndFourDigitYears) {
  EXPECT_EQ(DateToText(44196), "12/31/2020");
  EXPECT_EQ(*TextToDate(u"12/31/20"), 44196);
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(DateToText(44196), "31.12.2020");
  EXPECT_EQ(*TextToDate(u"31.12.2020"), 44196);
  EXPECT_EQ(FloatToText(2.5), "2,5");
  QLocale::setDefault(before);
  EXPECT_TRUE(DateToText(std::nan("")).isEmpty());
}

} // namespace

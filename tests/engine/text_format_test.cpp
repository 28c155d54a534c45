#include "engine/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/locale_guard.h"

namespace {

struct FormatCase {
  const char *format;
  FormatArg arg;
  const char *expected;
};

// Figures worked by hand: decimal rounding half away from zero of the
// value as written; separators and currency form of en_US.
TEST(Format, SpecifiersWidthsAndPrecisionsInEnUs) {
  const FormatCase cases[] = {
      {"%d", 42, "42"},
      {"%5d", -42, "  -42"},
      {"%.4d", -42, "-0042"},
      {"%-5d|", 7, "7    |"},
      {"%d", 4000000000LL, "4000000000"},
      {"%s", "abc", "abc"},
      {"%-10s|", "abc", "abc       |"},
      {"%10s", "abc", "       abc"},
      {"%.2s", "abc", "ab"},
      {"%S.", "Yes", "Yes."},
      {"%f", 1234.5, "1234.50"},
      {"%f", 3, "3.00"},
      {"%.3f", 2.0005, "2.001"},
      {"%.2f", 2.675, "2.68"},
      {"%.2f", -2.675, "-2.68"},
      {"%.2f", 0.005, "0.01"},
      {"%.2f", 0.0049, "0.00"},
      {"%.2f", 999.995, "1000.00"},
      {"%.0f", 0.5, "1"},
      {"%.0f", -0.5, "-1"},
      {"%.f", 2.5, "3"},
      {"%5.1f", 12.34, " 12.3"},
      {"%16.3f", 1.0L / 3.0L, "           0.333"},
      {"%.2f", 1e20, "100000000000000000000.00"},
      {"%.4f", 0.00001, "0.0000"},
      {"%.5f", 0.000015, "0.00002"},
      {"%n", 1234567.891, "1,234,567.89"},
      {"%n", 999999.999, "1,000,000.00"},
      {"%.4n", 0.05, "0.0500"},
      {"%0.4n", 5.25, "5.2500"},
      {"%10.2n", -1234.5, " -1,234.50"},
      {"%.0n", 999.5, "1,000"},
      {"%m", 1234.5, "$1,234.50"},
      {"%m", -1234.5, "($1,234.50)"},
      {"%.0m", 1234.5, "$1,235"},
      {"%16.2m", 5, "           $5.00"},
      {"%-10.2m|", -5, "($5.00)   |"},
      {"%10.4m", 0.12345, "   $0.1235"},
      {"%m", 1234567890.125L, "$1,234,567,890.13"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Format(QString::fromUtf8(c.format), {c.arg}), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, NegativeZeroPrintsAsZero) {
  for (const char *f : {"%.2f", "%.2n", "%.0f"})
    EXPECT_EQ(Format(f, {-0.004}), Format(f, {0.0})) << f;
  EXPECT_EQ(Format("%.2f", {-0.0}), "0.00");
  EXPECT_EQ(Format("%m", {-0.001}), "$0.00");
  EXPECT_EQ(Format("%d", {-0}), "0");
}

TEST(Format, MixesLiteralsPercentAndSeveralArguments) {
  EXPECT_EQ(Format("%-12s %16.2m\t%5.1f%%", {"Payment", 888.4879, 12.345}),
            "Payment               $888.49\t 12.3%");
  const std::vector<FormatArg> args{1, "two", 3.0};
  EXPECT_EQ(Format("%d-%s-%.1f", args), "1-two-3.0");
}

TEST(Format, NonFiniteValuesHaveNames) {
  EXPECT_EQ(Format("%f", {std::numeric_limits<double>::infinity()}), "INF");
  EXPECT_EQ(Format("%n", {-std::numeric_limits<double>::infinity()}), "-INF");
  EXPECT_EQ(Format("%.2f", {std::nan("")}), "NAN");
}

TEST(Format, MismatchedOrMissingArgumentsRaise) {
  struct Bad {
    const char *format;
    std::vector<FormatArg> args;
    int code;
    const char *message;
  };
  const Bad cases[] = {
      {"%d", {1.5}, kFormatInvalid, "Format '%d' invalid or incompatible with argument"},
      {"%s", {5}, kFormatInvalid, "Format '%s' invalid or incompatible with argument"},
      {"%f", {"x"}, kFormatInvalid, "Format '%f' invalid or incompatible with argument"},
      {"%x", {5}, kFormatInvalid, "Format '%x' invalid or incompatible with argument"},
      {"total %5", {5}, kFormatInvalid, "Format '%5' invalid or incompatible with argument"},
      {"%s and %10.2m", {"a"}, kFormatMissingArg, "No argument for format '%10.2m'"},
  };
  for (const auto &c : cases) {
    try {
      Format(c.format, c.args);
      ADD_FAILURE() << c.format << " did not raise";
    } catch (const EFormatException &e) {
      EXPECT_EQ(e.Code(), c.code) << c.format;
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
}

TEST(Format, FollowsTheDefaultLocale) {
  {
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format("%n", {1234567.891}), "1.234.567,89");
    EXPECT_EQ(Format("%f", {1.5}), "1,50");
    // German currency form: amount, no-break space, euro sign.
    EXPECT_EQ(Format("%m", {-1234.5}), QString::fromUtf8("-1.234,50\u00A0€"));
    EXPECT_EQ(CurrencyString(), QString::fromUtf8("€"));
  }
  {
    // The C locale is read as en_US.
    LocaleGuard c(QLocale::c());
    EXPECT_EQ(Format("%m", {-1}), "($1.00)");
    EXPECT_EQ(Format("%n", {1000}), "1,000.00");
    EXPECT_EQ(CurrencyString(), "$");
  }
  EXPECT_EQ(DecimalSeparator(), ".");
  EXPECT_EQ(ThousandSeparator(), ",");
}

TEST(FormatFloat, PatternsOfTheNumericEditsAndGrids) {
  struct Case {
    const char *pattern;
    long double value;
    const char *expected;
  };
  const Case cases[] = {
      {"0.00", 2.675, "2.68"},
      {"0.00", -2.675, "-2.68"},
      {"#,##0.00", 1234567.5, "1,234,567.50"},
      {"#,##0.00", -0.001, "0.00"},
      {"#,##0.000", 0.5, "0.500"},
      {"##,###,##0.00", 12, "12.00"},
      {"###,###,##0.00", 1234567890123.0, "1,234,567,890,123.00"},
      {"0.0000", 7.25, "7.2500"},
      {"#0", 1234567, "1234567"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"00000", 42, "00042"},
      {"#.##", 0.5, ".5"},
      {"#.##", 1.0, "1"},
      {"0.##", 1.5, "1.5"},
      {"0.#0", 1.5, "1.50"},
      {"$#,##0.00", 1000, "$1,000.00"},
      {"0.00 %", 12.5, "12.50 %"},
      {"'Rate: '0.0", 5.25, "Rate: 5.3"},
      {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
      {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
      {"0.00;(0.00);'zero'", 0.001, "zero"},
      {"0.00;(0.00);'zero'", -0.004, "zero"},
      {"0.00;;zero", -5, "-5.00"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(FormatFloat, UsesTheLocaleSeparators) {
  LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

TEST(FormatDateTime, DayNumbersThroughADateMask) {
  // by hand: day 45000 after 1899-12-30 is 2023-03-15.
  EXPECT_EQ(FormatDateTime("MM/dd/yyyy", 45000), "03/15/2023");
  EXPECT_EQ(FormatDateTime("mm/dd/yy", 45000.75), "03/15/23");
  EXPECT_EQ(FormatDateTime("dd.MM.yyyy", 0), "30.12.1899");
  EXPECT_EQ(FormatDateTime("M/d/yyyy", 2), "1/1/1900");
}

} // namespace

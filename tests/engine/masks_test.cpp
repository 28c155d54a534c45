#include "engine/masks.h"

#include <gtest/gtest.h>

#include "tests/engine/locale_guard.h"

namespace {

TEST(Masks, NormalizeDateFormatDoublesLoneLettersAndSetsTheYear) {
  struct Case {
    const char *source;
    const char *four;
    const char *two;
  };
  const Case cases[] = {
      {"M/d/yyyy", "MM/dd/yyyy", "MM/dd/yy"},
      {"M/d/yy", "MM/dd/yyyy", "MM/dd/yy"},
      {"dd.MM.yy", "dd.MM.yyyy", "dd.MM.yy"},
      {"d/M/y", "dd/MM/yyyy", "dd/MM/yy"},
      {"yyyy-MM-dd", "yyyy-MM-dd", "yy-MM-dd"},
      {"dd-MMM-yyy", "dd-MMM-yyyy", "dd-MMM-yy"},
      {"m/D/YY", "MM/dd/yyyy", "MM/dd/YY"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(TMasks::NormalizeDateFormat(c.source, true), c.four) << c.source;
    EXPECT_EQ(TMasks::NormalizeDateFormat(c.source, false), c.two) << c.source;
  }
}

TEST(Masks, DateMaskFollowsTheLocaleAndIsCutToTen) {
  TMasks masks(1);
  // en_US short dates have a lone month and day letter.
  EXPECT_EQ(masks.DateMask(true), "MM/dd/yyyy");
  EXPECT_EQ(masks.DateMask(false), "MM/dd/yy");
  {
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(masks.DateMask(true), "dd.MM.yyyy");
    EXPECT_EQ(masks.DateMask(false), "dd.MM.yy");
  }
  {
    // Hungarian "yyyy. MM. dd." is 13 characters long.
    LocaleGuard hu(QLocale(QLocale::Hungarian, QLocale::Hungary));
    EXPECT_EQ(masks.NormalizedDateFormat(true), "yyyy. MM. dd.");
    EXPECT_EQ(masks.DateMask(true), "yyyy. MM. ");
  }
}

TEST(Masks, MoneyFormatByCountryCode) {
  struct Case {
    quint16 code;
    int digits;
    bool currencyLeft;
    int spaces;
  };
  const Case cases[] = {
      {1, 8, true, 0},    {0, 9, true, 0},    {2, 9, true, 0},    {886, 9, true, 0},
      {43, 9, true, 1},   {39, 8, true, 1},   {44, 8, true, 0},   {45, 7, true, 2},
      {47, 7, true, 2},   {55, 7, true, 2},   {41, 6, true, 3},   {32, 8, false, 2},
      {33, 8, false, 1},  {34, 8, false, 1},  {351, 8, false, 1}, {358, 8, false, 1},
      {46, 7, false, 2},  {354, 7, false, 2}, {49, 6, false, 1},  {65535, 9, true, 0},
  };
  for (const auto &c : cases) {
    const TMasks m(c.code);
    EXPECT_EQ(m.CountryCode, c.code);
    EXPECT_EQ(m.MoneyFormat.Decimals, 2) << c.code;
    EXPECT_EQ(m.MoneyFormat.Digits, c.digits) << c.code;
    EXPECT_EQ(m.MoneyFormat.LeftInfo, c.currencyLeft ? "\\c" : "") << c.code;
    EXPECT_EQ(m.MoneyFormat.RightInfo, c.currencyLeft ? "" : "\\c") << c.code;
    EXPECT_EQ(m.MoneyFormat.Spaces, c.spaces) << c.code;
    EXPECT_TRUE(m.MoneyFormat.UseThousandSeparator);
  }
}

TEST(Masks, RateAndCountFormatsAreTheSameEverywhere) {
  for (quint16 code : {1, 49, 0}) {
    const TMasks m(code);
    EXPECT_EQ(m.RateFormat, (TMaskFormat{4, 2, "", "%", 0, true}));
    EXPECT_EQ(m.CountFormat, (TMaskFormat{0, 6, "", "", 0, true}));
  }
}

TEST(Masks, StartUpChoosesTheCountry) {
  InitAppMasks(49);
  EXPECT_EQ(AppMasks().CountryCode, 49);
  EXPECT_EQ(AppMasks().MoneyFormat.RightInfo, "\\c");
  InitAppMasks(1);
  EXPECT_EQ(AppMasks().MoneyFormat.Digits, 8);
}

} // namespace

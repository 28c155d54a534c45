// The vehicle-limits file: the shipped "auto.xml" (copied beside the test
// program as beside the program) and the reader's refusals.
#include "advisers/auto_limits_file.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QByteArray Doc(const char *body) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n") + body;
}

} // namespace

TEST(AutoLimitsFile, ShippedFileHoldsThePublishedLimits) {
  const auto limits = ReadAutoLimits(AutoLimitsFileName());
  ASSERT_TRUE(limits.has_value());
  // Rev. Proc. 2026-15: 20,300 (12,300 without the special allowance),
  // 19,800, 11,900, 7,160 -- the newest year, in the last row.
  const TDepLimitRow &last = limits->CarMaxDepreciation[TVehicleLimits::kLimitRows - 1];
  EXPECT_EQ(last.Value, 2026);
  EXPECT_EQ(last.Values, (std::array<float, 4>{20300, 19800, 11900, 7160}));
  EXPECT_EQ(limits->NonQualifiedCarMaxDepreciation[TVehicleLimits::kLimitRows - 1].Values[0], 12300);
  // Rev. Proc. 2025-16: 20,200 / 12,200, 19,600, 11,800, 7,060.
  TequMACRSDep dep(limits);
  const int row2025 = dep.AutoYearRow(2025);
  EXPECT_EQ(limits->CarMaxDepreciation[static_cast<size_t>(row2025)].Values,
            (std::array<float, 4>{20200, 19600, 11800, 7060}));
  EXPECT_EQ(limits->NonQualifiedCarMaxDepreciation[static_cast<size_t>(row2025)].Values[0], 12200);
  // Pub. 463 Appendix A-1: over 30,000, not over 31,000: 9, 19, 27, 34, 38.
  std::array<double, 32> amounts{};
  EXPECT_EQ(dep.LookupCarInclusion(30500, amounts), 30000);
  EXPECT_EQ(amounts[1], 9);
  EXPECT_EQ(amounts[5], 38);
  EXPECT_EQ(amounts[6], 38);
  EXPECT_EQ(dep.LookupElectricCarInclusion(45500, amounts), 45000);
  EXPECT_EQ(amounts[1], 5);
  EXPECT_EQ(amounts[6], 0);
}

TEST(AutoLimitsFile, RefusesWhatItCannotRead) {
  struct Case {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"not well formed", Doc("<Auto><CarMaxDepreciation><Years>")},
      {"another root", Doc("<Cars/>")},
      {"attribute missing",
       Doc("<Auto><CarMaxDepreciation><Years><Year Value=\"2024\" Value1=\"1\" Value2=\"2\" "
           "Value3=\"3\"/></Years></CarMaxDepreciation></Auto>")},
      {"not a number",
       Doc("<Auto><NonQualifiedCarMaxDepreciation><Years><Year Value=\"2024\" Value1=\"many\"/>"
           "</Years></NonQualifiedCarMaxDepreciation></Auto>")},
      {"empty", QByteArray()},
  };
  for (const Case &c : cases)
    EXPECT_FALSE(ParseAutoLimits(c.bytes).has_value()) << c.what;
  EXPECT_FALSE(ReadAutoLimits(QStringLiteral("/nonexistent/auto.xml")).has_value());
}

TEST(AutoLimitsFile, AbsentSectionsStayZeroAndExtraRowsAreIgnored) {
  QByteArray body = "<Auto><NonQualifiedCarMaxDepreciation><Years>";
  for (int year = 2010; year < 2026; ++year) // 16 rows into 14
    body += QStringLiteral("<Year Value=\"%1\" Value1=\"3160,5\"/>").arg(year).toLatin1();
  body += "</Years></NonQualifiedCarMaxDepreciation></Auto>";
  const auto limits = ParseAutoLimits(Doc(body.constData()));
  ASSERT_TRUE(limits.has_value());
  EXPECT_EQ(limits->NonQualifiedCarMaxDepreciation[13].Value, 2023);
  EXPECT_EQ(limits->NonQualifiedCarMaxDepreciation[0].Values[0], 3160.5f); // decimal comma
  EXPECT_EQ(limits->CarMaxDepreciation[0].Value, 0);
  EXPECT_EQ(limits->CarInclusion[0].Value, 0);
}

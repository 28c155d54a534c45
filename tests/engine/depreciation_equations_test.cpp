// MACRS tables against figures worked out apart from the code: the worked
// examples by hand (5-year property of 10,000), and the percentage tables of
// IRS Publication 946 Appendix A (Tables ), recomputed with python3
// decimal at 50 digits (notes: macrs_check.py).
#include "engine/depreciation_equations.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

double Day(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

struct DepRun {
  qint16 use = 100;
  quint8 method = MacrsMethod::DB200;
  long double cost = 10000;
  double placed = Day(2024, 3, 1);
  float life = 5;
  long double s179 = 0;
  quint8 convention = MacrsConvention::HalfYear;
  bool special = false;
  bool isAuto = false;
  bool electric = false;
};

std::vector<TDepreciationData> Table(TequMACRSDep &dep, const DepRun &r) {
  std::vector<TDepreciationData> rows;
  dep.SetInputs(r.use, r.method, r.cost, r.placed, r.life, r.s179, r.convention, r.special, false,
                r.isAuto, r.electric, &rows);
  dep.Calculate();
  return rows;
}

std::vector<long double> Amounts(const std::vector<TDepreciationData> &rows) {
  std::vector<long double> out;
  for (const auto &row : rows)
    out.push_back(row.Depreciation);
  return out;
}

int CodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EDepreciation &e) {
    return e.Code();
  }
  return 0;
}

// 2024 limits of Rev. Proc. 2024-13 in the first row; a second year so that
// the row lookup has something to pass over.
TVehicleLimits TestLimits() {
  TVehicleLimits l;
  l.CarMaxDepreciation[0] = {2023, {20200, 19500, 11700, 6960}};
  l.CarMaxDepreciation[1] = {2024, {20400, 19800, 11900, 7160}};
  l.NonQualifiedCarMaxDepreciation[0] = {2023, {12200}};
  l.NonQualifiedCarMaxDepreciation[1] = {2024, {12400}};
  l.ElectricCarMaxDepreciation = l.CarMaxDepreciation;
  l.NonQualifiedElectricCarMaxDepreciation = l.NonQualifiedCarMaxDepreciation;
  l.CarInclusion[0] = {18500, {2, 4, 5, 6, 8, 8}};
  l.CarInclusion[1] = {19000, {2, 4, 7, 7, 9, 9}};
  l.CarInclusion[2] = {19500, {2, 5, 8, 8, 10, 10}};
  return l;
}

} // namespace

TEST(MacrsTable, WorkedExamplesOfFiveYearProperty) {
  // By hand: rate 2/5 (200 %) or 1.5/5 (150 %), first-year fraction 0.5
  // (half year) or 0.125 (mid-quarter, November); each later year the larger
  // of the declining amount and the straight line over the years left.
  struct Case {
    quint8 method, convention;
    double placed;
    std::vector<long double> expected;
  } cases[] = {
      {MacrsMethod::DB200, MacrsConvention::HalfYear, Day(2024, 3, 1),
       {2000, 3200, 1920, 1152, 1152, 576}},
      {MacrsMethod::DB150, MacrsConvention::HalfYear, Day(2024, 3, 1),
       {1500, 2550, 1785, 1666, 1666, 833}},
      {MacrsMethod::DB200, MacrsConvention::MidQuarter, Day(2024, 11, 15),
       {500, 3800, 2280, 1368, 1094.40L, 957.60L}},
      // Straight line: rates 1/4.5, 1/3.5 ... rounded to five decimals;
      // the last row takes what remains (python decimal).
      {MacrsMethod::StraightLine, MacrsConvention::HalfYear, Day(2024, 3, 1),
       {1000, 1999.98L, 1999.9757142L, 2000.01771432L, 2000.0277144085716L,
        999.9988570714284L}},
  };
  TequMACRSDep dep;
  for (const Case &c : cases) {
    DepRun r;
    r.method = c.method;
    r.convention = c.convention;
    r.placed = c.placed;
    const auto rows = Table(dep, r);
    const auto got = Amounts(rows);
    ASSERT_EQ(got.size(), c.expected.size()) << int(c.method);
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(c.expected[i]), 1e-7)
          << "method " << int(c.method) << " row " << i;
    EXPECT_NEAR(static_cast<double>(rows.back().EndValue), 0, 1e-7);
    EXPECT_EQ(rows.front().Year, "2024");
    EXPECT_EQ(rows.back().Year, "2029");
  }
}

TEST(MacrsTable, ReproducesPublishedPercentageTables) {
  // IRS Pub 946 Appendix A: A-1 half year; A-2 .. A-5 mid-quarter, placed in
  // service in the first .. fourth quarter (months 2, 5, 8, 11 here). The
  // published tables alternate their last digit in the straight-line years
  // so that each column adds up to 100 and print a few cells otherwise; in
  // those cells the exact figure (python decimal) is expected instead.
  struct Published {
    quint8 convention;
    int month;
    int life;
    const char *percent;
    std::map<int, const char *> exact; // year -> exact figure where the print differs
  } tables[] = {
      {0, 2, 3, "33.33 44.45 14.81 7.41", {{2, "44.44"}}},
      {0, 2, 5, "20.00 32.00 19.20 11.52 11.52 5.76", {}},
      {0, 2, 7, "14.29 24.49 17.49 12.49 8.93 8.92 8.93 4.46", {{5, "8.92"}, {7, "8.92"}}},
      {0, 2, 10, "10.00 18.00 14.40 11.52 9.22 7.37 6.55 6.55 6.56 6.55 3.28", {{9, "6.55"}}},
      {0, 2, 15, "5.00 9.50 8.55 7.70 6.93 6.23 5.90 5.90 5.91 5.90 5.91 5.90 5.91 5.90 5.91 2.95",
       {{9, "5.90"}, {11, "5.90"}, {13, "5.90"}, {15, "5.90"}}},
      {0, 2, 20,
       "3.750 7.219 6.677 6.177 5.713 5.285 4.888 4.522 4.462 4.461 4.462 4.461 4.462 4.461 4.462 "
       "4.461 4.462 4.461 4.462 4.461 2.231",
       {{10, "4.462"}, {12, "4.462"}, {14, "4.462"}, {16, "4.462"}, {18, "4.462"}, {20, "4.462"}}},
      {1, 2, 3, "58.33 27.78 12.35 1.54", {}},
      {1, 2, 5, "35.00 26.00 15.60 11.01 11.01 1.38", {}},
      {1, 2, 7, "25.00 21.43 15.31 10.93 8.75 8.74 8.75 1.09", {{6, "8.75"}}},
      {1, 2, 10, "17.50 16.50 13.20 10.56 8.45 6.76 6.55 6.55 6.56 6.55 0.82", {{9, "6.55"}}},
      {1, 2, 15, "8.75 9.13 8.21 7.39 6.65 5.99 5.90 5.91 5.90 5.91 5.90 5.91 5.90 5.91 5.90 0.74",
       {{8, "5.90"}, {10, "5.90"}, {12, "5.90"}, {14, "5.90"}}},
      {1, 2, 20,
       "6.563 7.000 6.482 5.996 5.546 5.130 4.746 4.459 4.459 4.459 4.459 4.460 4.459 4.460 4.459 "
       "4.460 4.459 4.460 4.459 4.460 0.557",
       {{2, "7.008"}, {12, "4.459"}, {14, "4.459"}, {16, "4.459"}, {18, "4.459"}, {20, "4.459"}}},
      {1, 5, 5, "25.00 30.00 18.00 11.37 11.37 4.26", {}},
      {1, 5, 7, "17.85 23.47 16.76 11.97 8.87 8.87 8.87 3.33", {{1, "17.86"}}},
      {1, 8, 3, "25.00 50.00 16.67 8.33", {}},
      {1, 8, 5, "15.00 34.00 20.40 12.24 11.30 7.06", {}},
      {1, 8, 7, "10.71 25.51 18.22 13.02 9.30 8.85 8.86 5.53", {{7, "8.85"}}},
      {1, 8, 10, "7.50 18.50 14.80 11.84 9.47 7.58 6.55 6.55 6.56 6.55 4.10", {{9, "6.55"}}},
      {1, 8, 15, "3.75 9.63 8.66 7.80 7.02 6.31 5.90 5.90 5.91 5.90 5.91 5.90 5.91 5.90 5.91 3.69",
       {{9, "5.90"}, {11, "5.90"}, {13, "5.90"}, {15, "5.90"}}},
      {1, 8, 20,
       "2.813 7.289 6.742 6.237 5.769 5.336 4.936 4.566 4.460 4.460 4.460 4.460 4.461 4.460 4.461 "
       "4.460 4.461 4.460 4.461 4.460 2.788",
       {{13, "4.460"}, {15, "4.460"}, {17, "4.460"}, {19, "4.460"}}},
      {1, 11, 5, "5.00 38.00 22.80 13.68 10.94 9.58", {}},
      {1, 11, 7, "3.57 27.55 19.68 14.06 10.04 8.73 8.73 7.64", {}},
      {1, 11, 15, "1.25 9.88 8.89 8.00 7.20 6.48 5.90 5.90 5.91 5.90 5.91 5.90 5.91 5.90 5.91 5.17",
       {{9, "5.90"}, {11, "5.90"}, {13, "5.90"}, {15, "5.90"}}},
  };
  TequMACRSDep dep;
  for (const Published &t : tables) {
    DepRun r;
    r.cost = 10000;
    r.life = static_cast<float>(t.life);
    r.method = t.life >= 15 ? MacrsMethod::DB150 : MacrsMethod::DB200;
    r.convention = t.convention;
    r.placed = Day(2024, t.month, 10);
    const auto rows = Table(dep, r);
    const QStringList cells = QString(t.percent).split(' ');
    ASSERT_EQ(rows.size(), static_cast<size_t>(cells.size())) << t.life << " month " << t.month;
    const int decimals = static_cast<int>(cells[0].section('.', 1).size());
    const double scale = std::pow(10.0, decimals);
    for (int y = 1; y <= cells.size(); ++y) {
      const auto it = t.exact.find(y);
      const QString want = it == t.exact.end() ? cells[y - 1] : QString(it->second);
      const double percent = static_cast<double>(rows[static_cast<size_t>(y - 1)].Depreciation) / 100;
      EXPECT_EQ(std::llround(percent * scale), std::llround(want.toDouble() * scale))
          << t.life << "-year, month " << t.month << ", year " << y;
    }
  }
}

TEST(MacrsTable, FirstYearFractionsByConvention) {
  EXPECT_EQ(TequMACRSDep::FirstYearFraction(MacrsConvention::HalfYear, 7), 0.5);
  EXPECT_EQ(TequMACRSDep::FirstYearFraction(MacrsConvention::MidQuarter, 11), 0.125);
  EXPECT_EQ(TequMACRSDep::FirstYearFraction(MacrsConvention::MidQuarter, 3), 0.875);
  EXPECT_NEAR(TequMACRSDep::FirstYearFraction(MacrsConvention::MidMonth, 1), 11.5 / 12, 1e-15);
  EXPECT_NEAR(TequMACRSDep::FirstYearFraction(MacrsConvention::MidMonth, 12), 0.5 / 12, 1e-15);
  EXPECT_EQ(TequMACRSDep::FirstYearFraction(MacrsConvention::MidMonth, 13), 0.01);
  EXPECT_EQ(TequMACRSDep::FirstYearFraction(7, 1), 0.01);
}

TEST(MacrsTable, FractionalLifeAddsAYearAndShortLifeIsRefused) {
  TequMACRSDep dep;
  DepRun r;
  r.life = 4.5f;
  EXPECT_EQ(Table(dep, r).size(), 6u);
  r.life = 0.4f;
  EXPECT_EQ(CodeOf([&] { Table(dep, r); }), 304);
}

TEST(MacrsTable, LargeBasisRule) {
  TequMACRSDep dep;
  DepRun r;
  r.method = MacrsMethod::StraightLine;
  // 1,000,000: bonus (1,000,000 - 500,000) / 2 = 250,000 on top of the
  // first year's 750,000 x 0.2 x 0.5 = 75,000.
  r.cost = 1000000;
  auto rows = Table(dep, r);
  EXPECT_NEAR(static_cast<double>(rows[0].Depreciation), 325000, 1e-6);
  EXPECT_EQ(dep.FirstYearBonus, 250000);
  // 2,200,000 is first reduced by 300,000 to 1,900,000: bonus 950,000.
  r.cost = 2200000;
  rows = Table(dep, r);
  EXPECT_EQ(dep.PhaseOutExtra, -300000);
  EXPECT_EQ(dep.FirstYearBonus, 950000);
  // 3,000,000 is not reduced: bonus 1,500,000, and the rows use it all up.
  r.cost = 3000000;
  r.method = MacrsMethod::DB200;
  rows = Table(dep, r);
  EXPECT_EQ(dep.FirstYearBonus, 1500000);
  long double total = 0;
  for (const auto &row : rows)
    total += row.Depreciation;
  EXPECT_NEAR(static_cast<double>(total), 3000000, 1e-6);
}

TEST(MacrsTable, SpecialAllowanceTakesThirtyPercentFirst) {
  // By hand: 10,000 x 0.3 = 3,000; then 7,000 x 0.4 x 0.5 = 1,400.
  TequMACRSDep dep;
  DepRun r;
  r.special = true;
  const auto rows = Table(dep, r);
  EXPECT_NEAR(static_cast<double>(rows[0].Depreciation), 4400, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[0].EndValue), 5600, 1e-9);
}

TEST(MacrsErrors, InputChecksInTheirOrder) {
  struct Case {
    const char *what;
    DepRun run;
    int code;
  };
  DepRun base;
  std::vector<Case> cases;
  auto add = [&](const char *what, auto change, int code) {
    DepRun r = base;
    change(r);
    cases.push_back({what, r, code});
  };
  add("business use 0", [](DepRun &r) { r.use = 0; }, 305);
  add("business use 101", [](DepRun &r) { r.use = 101; }, 305);
  add("179 above cost", [](DepRun &r) { r.s179 = 10000.01L; }, 308);
  add("179 at 50 % use", [](DepRun &r) { r.s179 = 100; r.use = 50; }, 313);
  add("electric on 5 Aug 1997", [](DepRun &r) { r.electric = true; r.placed = Day(1997, 8, 5); }, 310);
  add("electric on 6 Aug 1997", [](DepRun &r) { r.electric = true; r.placed = Day(1997, 8, 6); }, 0);
  add("special on 11 Sep 2001", [](DepRun &r) { r.special = true; r.placed = Day(2001, 9, 11); }, 314);
  add("special on 12 Sep 2001", [](DepRun &r) { r.special = true; r.placed = Day(2001, 9, 12); }, 0);
  add("auto on 5 May 2003", [](DepRun &r) { r.isAuto = true; r.placed = Day(2003, 5, 5); }, 316);
  add("auto on 6 May 2003", [](DepRun &r) { r.isAuto = true; r.placed = Day(2003, 5, 6); }, 0);
  TequMACRSDep dep(TestLimits());
  for (const Case &c : cases)
    EXPECT_EQ(CodeOf([&] { Table(dep, c.run); }), c.code) << c.what;

  // A refused SetInputs keeps the rows of the last table.
  std::vector<TDepreciationData> rows;
  dep.SetInputs(100, 1, 10000, Day(2024, 3, 1), 5, 0, 0, false, false, false, false, &rows);
  dep.Calculate();
  EXPECT_EQ(CodeOf([&] {
              dep.SetInputs(0, 1, 10000, Day(2024, 3, 1), 5, 0, 0, false, false, false, false, &rows);
            }),
            305);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(DepreciationErrorMessage(310),
            "There is no special consideration for electric \r\nvehicles before this date 08/05/97");
  EXPECT_EQ(DepreciationErrorMessage(311), "auto.xml file is missing\r\n or it is corrupted.");
  EXPECT_EQ(DepreciationErrorMessage(399), "Unknown schedule error.");
}

TEST(RoundFixed, RoundsTheDecimalExpansionHalfAwayFromZero) {
  EXPECT_EQ(RoundFixed(0.125L, 8, 2), 0.13L);
  EXPECT_EQ(RoundFixed(-0.125L, 8, 2), -0.13L);
  EXPECT_EQ(RoundFixed(0.0049L, 8, 2), 0.0L);
  EXPECT_EQ(RoundFixed(1.0L / 3, 8, 5), 0.33333L);
  EXPECT_EQ(RoundFixed(2.0L / 3, 8, 3), 0.667L);
  EXPECT_EQ(RoundFixed(2.5L, 8, 0), 3.0L);
  EXPECT_EQ(RoundFixed(-2.5L, 8, 0), -3.0L);
  EXPECT_EQ(RoundFixed(9.995L, 12, 2), 9.99L); // 9.995L lies just below 9.995
  // More integer digits than precision - decimals: significant digits rule.
  EXPECT_EQ(RoundFixed(123456789.126L, 8, 2), 123456790.0L);
  EXPECT_EQ(RoundFixed(1234567.126L, 8, 2), 1234567.1L);
  EXPECT_EQ(RoundFixed(0.0L, 8, 2), 0.0L);
  EXPECT_THROW(RoundFixed(std::nanl(""), 8, 2), EDepreciation);
  EXPECT_THROW(RoundFixed(INFINITY, 8, 2), EDepreciation);
}

TEST(MacrsAuto, LimitsEachYearAndRunsPastTheRecoveryPeriod) {
  // 100,000 car placed in 2024 without special allowance, 200 % DB, 5 years,
  // half year. By hand: 20,000 > 12,400; 35,040 > 19,800; 27,120 > 11,900;
  // 22,360 > 7,160; 32,493.33 > 7,160; 83,160 > 7,160; then the remaining
  // 34,420 at 7,160 a year: four years and 5,780.
  TequMACRSDep dep(TestLimits());
  DepRun r;
  r.isAuto = true;
  r.cost = 100000;
  auto got = Amounts(Table(dep, r));
  std::vector<long double> want{12400, 19800, 11900, 7160, 7160, 7160, 7160, 7160, 7160, 7160, 5780};
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(want[i]), 1e-9) << i;

  // With the special allowance the first-year limit is 20,400 (the bonus of
  // 50,000 alone exceeds it).
  r.special = true;
  got = Amounts(Table(dep, r));
  EXPECT_NEAR(static_cast<double>(got[0]), 20400, 1e-9);
  EXPECT_EQ(dep.AutoBonus, 50000);

  // A year the table does not hold uses the last row (all zero here): its
  // first-year limit of 0 leaves the single empty row.
  r.special = false;
  r.placed = Day(2030, 3, 1);
  const auto rows = Table(dep, r);
  EXPECT_EQ(dep.AutoYearRow(2030), TVehicleLimits::kLimitRows - 1);
  EXPECT_EQ(dep.AutoYearRow(2024), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Depreciation, 0);
}

TEST(MacrsAuto, ZeroLimitEndsTheTable) {
  // A limit of 0 past the recovery period would never use the basis up.
  TVehicleLimits limits = TestLimits();
  limits.CarMaxDepreciation[1].Values[3] = 0;
  TequMACRSDep dep(limits);
  DepRun r;
  r.isAuto = true;
  r.cost = 100000;
  const auto rows = Table(dep, r);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_GT(rows.back().EndValue, 0);
}

TEST(MacrsAuto, WithoutLimitsOnlyAutosAreRefused) {
  TequMACRSDep dep;
  EXPECT_FALSE(dep.LimitsLoaded());
  DepRun r;
  EXPECT_EQ(Table(dep, r).size(), 6u);
  r.isAuto = true;
  EXPECT_EQ(CodeOf([&] { Table(dep, r); }), 311);
}

TEST(MacrsAuto, InclusionBrackets) {
  TequMACRSDep dep(TestLimits());
  std::array<double, 32> amounts{};
  amounts[10] = 99;
  // At or below the first bound: nothing.
  EXPECT_EQ(dep.LookupCarInclusion(18500, amounts), 0);
  EXPECT_EQ(amounts[1], 0);
  // Within (19,000, 19,500]: the bracket that starts at 19,000.
  EXPECT_EQ(dep.LookupCarInclusion(19200, amounts), 19000);
  EXPECT_EQ(amounts[1], 2);
  EXPECT_EQ(amounts[3], 7);
  EXPECT_EQ(amounts[6], 9);
  EXPECT_EQ(amounts[10], 0);
  // Beyond every bound: the amounts are left as they are.
  amounts.fill(5);
  EXPECT_EQ(dep.LookupCarInclusion(90000, amounts), 0);
  EXPECT_EQ(amounts[1], 5);
}

TEST(MacrsAuto, FractionalLifeEndsWithTheRemainingBasis) {
  // Life 4.5, half year: in the last row nothing of the recovery period is
  // left (4.5 + 1 - 0.5 - 5 = 0); the row takes the remaining basis instead
  // of dividing by zero.
  TequMACRSDep dep(TestLimits());
  DepRun r;
  r.isAuto = true;
  r.life = 4.5f;
  const auto rows = Table(dep, r);
  ASSERT_EQ(rows.size(), 6u);
  for (const auto &row : rows)
    EXPECT_TRUE(std::isfinite(static_cast<double>(row.Depreciation)));
  EXPECT_NEAR(static_cast<double>(rows.back().EndValue), 0, 1e-9);
}

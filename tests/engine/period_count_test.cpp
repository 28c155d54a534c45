// The closed-form payment count rounds log(ratio) / log1p(i) to the nearest
// whole number. RoundedPeriodCount works it in doubles where it can be sure
// and in long doubles elsewhere; it must give exactly the long double answer
// on every input: random loans, quotients on and beside every half-way
// point, ratios near one, rates near zero and near -100 %, and the long
// double edge values.
#include "engine/finance_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

long double Reference(long double ratio, long double i) { return std::nearbyintl(std::log(ratio) / std::log1p(i)); }

bool Agrees(long double ratio, long double i) {
  const long double fast = RoundedPeriodCount(ratio, i);
  const long double exact = Reference(ratio, i);
  if ((std::isnan(fast) && std::isnan(exact)) || fast == exact)
    return true;
  ADD_FAILURE() << std::hexfloat << "ratio " << static_cast<double>(ratio) << ", i " << static_cast<double>(i)
                << ": " << static_cast<double>(fast) << " against " << static_cast<double>(exact);
  return false;
}

} // namespace

TEST(PeriodCount, AgreesWithLongDoubleLogarithmsOnRandomLoans) {
  // ratio = payment / (payment - i * amount) for loans of every size, rate
  // and payment, as NumberOfPeriods forms it.
  std::mt19937_64 rng(348);
  std::uniform_real_distribution<long double> annual(0.0001L, 1.0L);
  std::uniform_real_distribution<long double> margin(1.0001L, 50.0L);
  const int perYear[] = {1, 2, 4, 12, 24, 26, 52, 365};
  for (int k = 0; k < 600000; ++k) {
    const long double i = annual(rng) / perYear[k % 8];
    const long double amount = std::pow(10.0L, static_cast<long double>(rng() % 9));
    const long double payment = -std::round(i * amount * margin(rng) * 100) / 100;
    if (payment >= 0 || -payment <= i * amount)
      continue;
    ASSERT_TRUE(Agrees(payment / (payment + i * amount), i));
    // A negative rate (a loan repaid with less than it was).
    ASSERT_TRUE(Agrees(1 + static_cast<long double>(rng() % 1000000) / 1e4L, -i / 2));
  }
}

TEST(PeriodCount, AgreesOnAndBesideEveryHalfWayPoint) {
  // Ratios (1 + i)^(k + 1/2) put the quotient on a half-way point (in long
  // double arithmetic as near as it gets); their neighbours step off it by
  // one long double and by small relative offsets.
  const long double offsets[] = {0, 1e-19L, -1e-19L, 1e-16L, -1e-16L, 1e-15L, -1e-15L, 1e-13L, -1e-13L, 1e-10L, -1e-10L};
  std::mt19937_64 rng(60);
  std::uniform_real_distribution<long double> annual(0.001L, 0.6L);
  for (int n = 0; n < 20000; ++n) {
    const long double i = annual(rng) / (1 + static_cast<int>(rng() % 365));
    const long double half = static_cast<long double>(rng() % 20000) + 0.5L;
    const long double ratio = std::exp(half * std::log1p(i));
    for (long double off : offsets) {
      const long double r = ratio * (1 + off);
      ASSERT_TRUE(Agrees(r, i));
      ASSERT_TRUE(Agrees(std::nextafter(r, 0.0L), i));
      ASSERT_TRUE(Agrees(std::nextafter(r, 1e4000L), i));
      ASSERT_TRUE(Agrees(1 / r, i)); // a negative quotient
    }
  }
}

TEST(PeriodCount, AgreesOnRatiosNearOneRatesNearZeroAndEdgeValues) {
  constexpr long double kMax = std::numeric_limits<long double>::max();
  constexpr long double kMin = std::numeric_limits<long double>::min();
  constexpr long double kDenorm = std::numeric_limits<long double>::denorm_min();
  constexpr long double kEps = std::numeric_limits<long double>::epsilon();
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  const long double ratios[] = {1, 1 + kEps, 1 - kEps, 1 + 1e-12L, 1 - 1e-12L, 1.5L, 2, 1e-300L, 1e300L,
                                static_cast<long double>(std::numeric_limits<double>::max()) * 2,
                                static_cast<long double>(std::numeric_limits<double>::min()) / 2,
                                kMax, kMin, kDenorm, kInf, 1e-4000L, 1e4000L};
  const long double rates[] = {kDenorm, kMin, kEps, 1e-300L, 1e-30L, 1e-16L, 1e-12L, 1e-6L, 0.005L, 0.5L,
                               1, 10, 1e10L, 1e300L, kMax, -kEps, -1e-9L, -0.25L, -0.4999L, -0.5L, -0.5001L,
                               -0.9L, -1 + 1e-9L, -1 + kEps, kInf};
  for (long double r : ratios)
    for (long double i : rates)
      ASSERT_TRUE(Agrees(r, i)) << static_cast<double>(r) << ", " << static_cast<double>(i);
  // Ratios just off one, where log(ratio) is small and its conversion error
  // large in relation.
  std::mt19937_64 rng(7);
  for (int k = 0; k < 200000; ++k) {
    const long double r = 1 + (static_cast<long double>(rng() % 2000001) - 1000000) * 1e-15L;
    const long double i = static_cast<long double>(rng() % 1000 + 1) * 1e-9L;
    ASSERT_TRUE(Agrees(r, i));
  }
}

TEST(PeriodCount, NumberOfPeriodsKeepsItsCounts) {
  // 200,000 at 0.5 % a month paid 1,199.10: 360 payments (python decimal:
  // log(1199.1 / (1199.1 - 1000)) / log(1.005) = 360.00088...).
  TequFinancial fin;
  EXPECT_EQ(fin.NumberOfPeriods(0, 0.005L, -1199.10L, 200000, 0), 360);
  // 10,000 at 1 % a month paid 500: 22.4257... -> 22.
  EXPECT_EQ(fin.NumberOfPeriods(0, 0.01L, -500, 10000, 0), 22);
  // Paid in advance: 500 x 1.01 = 505 a period, 22.1772... -> 22.
  EXPECT_EQ(fin.NumberOfPeriods(1, 0.01L, -500, 10000, 0), 22);
}

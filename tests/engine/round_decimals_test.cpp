// RoundDecimals takes arithmetic where it is sure of the answer and the
// six-decimal text rule (RoundDecimalsByText) elsewhere. The two must agree
// exactly, value for value: three million values of every size and of every
// count of decimals the program uses, the half-way points of each with their
// nearest neighbours, and the long double edge values.
#include "engine/finance_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Compares the two on v and -v; returns false (and reports) on the first
// difference, so a fault does not flood the output.
bool Agree(int digits, long double v) {
  for (long double x : {v, -v}) {
    const long double fast = RoundDecimals(digits, x);
    const long double text = RoundDecimalsByText(digits, x);
    const bool same = (std::isnan(fast) && std::isnan(text)) ||
                      (fast == text && std::signbit(fast) == std::signbit(text));
    if (!same) {
      ADD_FAILURE() << "digits " << digits << ", value " << static_cast<double>(x) << " ("
                    << std::hexfloat << static_cast<double>(x) << "): " << static_cast<double>(fast)
                    << " against the text rule's " << static_cast<double>(text);
      return false;
    }
  }
  return true;
}

} // namespace

TEST(RoundDecimalsFastPath, AgreesWithTheTextRuleOnRandomAmounts) {
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> exponent(-9.0, 12.0);
  std::uniform_int_distribution<int> digits(-4, 0);
  std::uniform_int_distribution<int> cents(0, 99999999);
  for (int i = 0; i < 300000; ++i) {
    // Amounts of every size from 1e-9 to 1e12.
    const long double v = std::pow(10.0L, static_cast<long double>(exponent(rng))) *
                          (1 + static_cast<long double>(rng() % 1000000) / 1e6L);
    ASSERT_TRUE(Agree(digits(rng), v));
    // Amounts that are whole cents, as payments and balances mostly are,
    // and a rate-like multiple of one.
    const long double money = cents(rng) / 100.0L;
    ASSERT_TRUE(Agree(-2, money));
    ASSERT_TRUE(Agree(-2, money * 0.0125L / 12));
  }
}

TEST(RoundDecimalsFastPath, AgreesOnAndBesideEveryHalfWayPoint) {
  // (k + 1/2) / 10^n and its neighbours: the nearest long doubles on both
  // sides, and offsets around the half-millionth that the text can absorb.
  const long double offsets[] = {0, 1e-7L, -1e-7L, 4.9e-7L, -4.9e-7L, 5e-7L, -5e-7L, 5.1e-7L, -5.1e-7L, 2e-6L, -2e-6L};
  std::mt19937_64 rng(16);
  for (int n = 0; n <= 4; ++n) {
    const long double scale = std::pow(10.0L, n);
    for (int i = 0; i < 10000; ++i) {
      // Small k densely, then k of every size up to the fast path's limit.
      const long double k = i < 5000 ? i : std::floor(std::pow(10.0L, (rng() % 1500000) / 100000.0L));
      const long double half = (k + 0.5L) / scale;
      if (!(half < 1e12L))
        continue;
      for (long double d : offsets)
        ASSERT_TRUE(Agree(-n, half + d));
      ASSERT_TRUE(Agree(-n, std::nextafter(half, 0.0L)));
      ASSERT_TRUE(Agree(-n, std::nextafter(half, 1e13L)));
    }
  }
}

TEST(RoundDecimalsFastPath, AgreesOnLongDoubleEdgeValues) {
  using L = std::numeric_limits<long double>;
  const long double edges[] = {0.0L,
                               L::denorm_min(),
                               L::min(),
                               L::epsilon(),
                               1e-8L,
                               std::nextafter(1e-8L, 0.0L),
                               0.5e-2L,
                               std::nextafter(0.005L, 0.0L),
                               std::nextafter(0.005L, 1.0L),
                               1e12L,
                               std::nextafter(1e12L, 0.0L),
                               1e12L - 0.5L,
                               999999999999.995L,
                               999999999999.994999L,
                               9007199254740993.0L, // 2^53 + 1, beyond a double
                               L::max(),
                               L::infinity(),
                               L::quiet_NaN()};
  for (int n = 0; n <= 4; ++n)
    for (long double v : edges)
      EXPECT_TRUE(Agree(-n, v)) << "edge value at " << n << " decimals";
  // Positive digits (rounding to tens and hundreds) go by the text rule.
  EXPECT_EQ(RoundDecimals(1, 1234.5L), RoundDecimalsByText(1, 1234.5L));
  EXPECT_EQ(RoundDecimals(2, -1250.0L), RoundDecimalsByText(2, -1250.0L));
}

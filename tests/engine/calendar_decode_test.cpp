// DecodeDate over every day the calendar holds (0001-01-01 to 9999-12-31),
// against a walk that counts the days one by one through the months, and
// EncodeDate back; plus the days outside the range (pinned to its ends), a
// time of day, and NaN.
#include "engine/date_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Day numbers of 0001-01-01 and 9999-12-31 (day 0 is 1899-12-30).
constexpr long kFirstDay = -693593;
constexpr long kLastDay = 2958465;

} // namespace

TEST(CalendarDecode, EveryDayOfTheCalendarAgreesWithADayByDayWalk) {
  int y = 1, m = 1, d = 1;
  long failures = 0;
  for (long s = kFirstDay; s <= kLastDay && failures < 10; ++s) {
    int gy = 0, gm = 0, gd = 0;
    TcalcDateMathEx::DecodeDate(static_cast<double>(s), gy, gm, gd);
    if (gy != y || gm != m || gd != d) {
      ++failures;
      ADD_FAILURE() << "day " << s << ": " << gy << "-" << gm << "-" << gd << ", expected " << y << "-" << m << "-"
                    << d;
    }
    if (s % 97 == 0 && TcalcDateMathEx::EncodeDate(y, m, d) != static_cast<double>(s)) {
      ++failures;
      ADD_FAILURE() << "EncodeDate(" << y << ", " << m << ", " << d << ") is not day " << s;
    }
    // The next day, by month lengths that the walk works out for itself.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = m == 2 && leap ? 29 : kLength[m - 1];
    if (++d > length) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(y, 10000); // the walk passed every day
}

TEST(CalendarDecode, KnownDaysTimesOfDayAndDaysOutsideTheCalendar) {
  struct Case {
    double date;
    int y, m, d;
  };
  const Case cases[] = {
      {0, 1899, 12, 30},
      {45306, 2024, 1, 15},
      {45306.99, 2024, 1, 15},   // a time of day is ignored
      {45351, 2024, 2, 29},
      {25569, 1970, 1, 1},
      {-0.5, 1899, 12, 30},      // cut towards day 0
      {-1, 1899, 12, 29},
      {-1e12, 1, 1, 1},          // pinned to the calendar's ends
      {1e12, 9999, 12, 31},
      {-std::numeric_limits<double>::infinity(), 1, 1, 1},
      {std::numeric_limits<double>::infinity(), 9999, 12, 31},
      {std::numeric_limits<double>::quiet_NaN(), 1899, 12, 30},
  };
  for (const Case &c : cases) {
    int y = 0, m = 0, d = 0;
    TcalcDateMathEx::DecodeDate(c.date, y, m, d);
    EXPECT_EQ(y, c.y) << c.date;
    EXPECT_EQ(m, c.m) << c.date;
    EXPECT_EQ(d, c.d) << c.date;
  }
}

#include "engine/date_math.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Day numbers from Qt's own calendar, independent of the code under test.
double D(int y, int m, int d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

QString Show(double serial) {
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(serial)).toString(Qt::ISODate);
}

std::vector<QString> Forward(TcalcDateMathEx &cal, int code, double start, int count) {
  std::vector<QString> out;
  double d = start;
  for (int k = 0; k < count; ++k) {
    d = cal.NextDate(code, d);
    out.push_back(Show(d));
  }
  return out;
}

using Dates = std::vector<QString>;

} // namespace

TEST(DateMath, DayNumbersMatchTheCivilCalendar) {
  // Day 0 is 1899-12-30; 1900 is not a leap year, 2000 is.
  const QDate dates[] = {QDate(1899, 12, 30), QDate(1800, 3, 1),  QDate(1900, 2, 28),
                         QDate(1900, 3, 1),   QDate(2000, 2, 29), QDate(2024, 12, 31),
                         QDate(9999, 12, 31), QDate(1, 1, 1)};
  for (const QDate &q : dates) {
    const double serial = D(q.year(), q.month(), q.day());
    int y, m, d;
    TcalcDateMathEx::DecodeDate(serial, y, m, d);
    EXPECT_EQ(QDate(y, m, d), q);
    EXPECT_EQ(TcalcDateMathEx::EncodeDate(q.year(), q.month(), q.day()), serial);
    EXPECT_EQ(TcalcDateMathEx::DayOfWeek(serial), q.dayOfWeek()) << q.toString(Qt::ISODate).toStdString();
  }
  // The time part of a date is ignored.
  int y, m, d;
  TcalcDateMathEx::DecodeDate(D(2024, 3, 5) + 0.75, y, m, d);
  EXPECT_EQ(QDate(y, m, d), QDate(2024, 3, 5));
}

TEST(DateMath, MonthlyStepsKeepMonthEndsOrThePreferredDay) {
  struct Case {
    const char *what;
    bool endOfMonth;
    int preferredDay;
    double start;
    int code;
    Dates expected;
  } cases[] = {
      {"Jan 31 with month ends, leap year", true, 31, D(2024, 1, 31), 6,
       {"2024-02-29", "2024-03-31", "2024-04-30"}},
      {"Jan 31 with month ends", true, 31, D(2023, 1, 31), 6, {"2023-02-28", "2023-03-31", "2023-04-30"}},
      {"Jan 31 without month ends", false, 31, D(2023, 1, 31), 6,
       {"2023-02-28", "2023-03-31", "2023-04-30", "2023-05-30"}},
      {"Jan 30 without month ends", false, 30, D(2023, 1, 30), 6,
       {"2023-02-28", "2023-03-30", "2023-04-30", "2023-05-30"}},
      {"Feb 29 yearly with month ends", true, 29, D(2024, 2, 29), 11,
       {"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
      {"Feb 29 yearly without month ends", false, 29, D(2024, 2, 29), 11,
       {"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-28"}},
      {"Nov 30 quarterly with month ends", true, 30, D(2022, 11, 30), 8,
       {"2023-02-28", "2023-05-31", "2023-08-31", "2023-11-30"}},
      {"Oct 30 four-monthly", false, 30, D(2022, 10, 30), 9, {"2023-02-28", "2023-06-30", "2023-10-30"}},
      {"Aug 31 half-yearly", true, 31, D(2022, 8, 31), 10, {"2023-02-28", "2023-08-31", "2024-02-29"}},
      {"Weekly", true, 1, D(2023, 12, 27), 2, {"2024-01-03", "2024-01-10"}},
      {"BiWeekly", true, 1, D(2023, 12, 27), 3, {"2024-01-10", "2024-01-24"}},
      {"Every 4 weeks", true, 1, D(2023, 12, 27), 5, {"2024-01-24", "2024-02-21"}},
      {"Daily", true, 1, D(2023, 12, 31), 1, {"2024-01-01", "2024-01-02"}},
      {"Exact/Simple steps a day", true, 1, D(2023, 12, 31), 12, {"2024-01-01"}},
  };
  for (const Case &c : cases) {
    TcalcDateMathEx cal;
    cal.EndOfMonthFlag = c.endOfMonth;
    cal.PreferredDay = static_cast<quint16>(c.preferredDay);
    EXPECT_EQ(Forward(cal, c.code, c.start, static_cast<int>(c.expected.size())), c.expected) << c.what;
  }
}

TEST(DateMath, PreferredThirtyFirstOnAThirtyDayMonthGivesItsLastDay) {
  // Bimonthly and 4-month steps out of February land on April and June.
  struct Case {
    int code;
    double from;
    const char *next;
  } cases[] = {
      {7, D(2023, 2, 28), "2023-04-30"}, {9, D(2023, 2, 28), "2023-06-30"},
      {8, D(2023, 2, 28), "2023-05-31"}, {10, D(2024, 2, 29), "2024-08-31"},
  };
  for (const Case &c : cases) {
    TcalcDateMathEx cal;
    cal.EndOfMonthFlag = false;
    cal.PreferredDay = 31;
    EXPECT_EQ(Show(cal.NextDate(c.code, c.from)), QString::fromUtf8(c.next)) << "code " << c.code;
  }
  // Back into November from February: at most the 30th.
  TcalcDateMathEx cal;
  cal.EndOfMonthFlag = false;
  cal.PreferredDay = 31;
  EXPECT_EQ(Show(cal.PrevDate(8, D(2023, 2, 28))), QStringLiteral("2022-11-30"));
  EXPECT_EQ(Show(cal.PrevDate(7, D(2023, 2, 28))), QStringLiteral("2022-12-31"));
  // A preferred day of 0 cannot ask for day 0 either.
  cal.PreferredDay = 0;
  EXPECT_EQ(Show(cal.NextDate(6, D(2023, 2, 28))), QStringLiteral("2023-03-01"));
}

TEST(DateMath, MonthBasedStepsRetraceTheirOwnDatesBackward) {
  // From any start set up by SetBaseDate, stepping back from the last date
  // must visit exactly the dates that stepping forward produced.
  for (int code : {6, 7, 8, 9, 10, 11}) {
    for (double start = D(2023, 1, 1); start <= D(2024, 12, 31); start += 1) {
      TcalcDateMathEx cal;
      cal.SetBaseDate(start);
      std::vector<double> forward{start};
      for (int k = 0; k < 30; ++k)
        forward.push_back(cal.NextDate(code, forward.back()));
      double d = forward.back();
      for (int k = static_cast<int>(forward.size()) - 2; k >= 0; --k) {
        d = cal.PrevDate(code, d);
        ASSERT_EQ(d, forward[static_cast<std::size_t>(k)])
            << "code " << code << " from " << Show(start).toStdString() << " step " << k;
      }
    }
  }
}

TEST(DateMath, HalfMonthSteps) {
  TcalcDateMathEx cal; // rule 13 by default
  cal.PreferredDay = 10;
  EXPECT_EQ(Forward(cal, 4, D(2023, 1, 10), 2), (Dates{"2023-01-25", "2023-02-10"}));
  cal.PreferredDay = 15;
  EXPECT_EQ(Forward(cal, 4, D(2023, 1, 15), 4),
            (Dates{"2023-01-31", "2023-02-15", "2023-02-28", "2023-03-15"}));
  cal.PreferredDay = 30;
  EXPECT_EQ(Forward(cal, 4, D(2023, 3, 30), 3), (Dates{"2023-04-15", "2023-04-30", "2023-05-15"}));
  EXPECT_EQ(Show(cal.NextDate(4, D(2023, 5, 15))), QStringLiteral("2023-05-30"));
  EXPECT_EQ(Show(cal.NextDate(4, D(2023, 2, 14))), QStringLiteral("2023-02-28"));
  EXPECT_EQ(Show(cal.NextDate(4, D(2024, 2, 14))), QStringLiteral("2024-02-29"));
  // Backward.
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 3, 14))), QStringLiteral("2023-02-28"));
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 3, 15))), QStringLiteral("2023-02-28"));
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 5, 15))), QStringLiteral("2023-04-30"));
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 4, 15))), QStringLiteral("2023-03-30"));
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 4, 30))), QStringLiteral("2023-04-15"));
  EXPECT_EQ(Show(cal.PrevDate(4, D(2023, 4, 20))), QStringLiteral("2023-04-05"));
}

TEST(DateMath, TwiceMonthlyFixedDayAndWeekdayRules) {
  // Weekdays checked against a calendar: Mondays of Dec 2022 are 5, 12, 19,
  // 26; Jan 2023 2, 9, 16, 23, 30; Feb 2023 6, 13, 20, 27. Fridays of Jan
  // 2023 are 6, 13, 20, 27; Feb 2023 3, 10, 17, 24.
  struct Case {
    int rule;
    double start;
    Dates forward;
    Dates backward; // from the start
  } cases[] = {
      {0, D(2023, 1, 10), {"2023-01-15", "2023-02-01", "2023-02-15"}, {"2023-01-01", "2022-12-15"}},
      {1, D(2023, 1, 16), {"2023-02-01", "2023-02-16"}, {"2023-01-01", "2022-12-16"}},
      {2, D(2023, 1, 10), {"2023-01-15", "2023-01-31", "2023-02-15", "2023-02-28"},
       {"2022-12-31", "2022-12-15"}},
      {3, D(2023, 1, 2), {"2023-01-16", "2023-02-06", "2023-02-20"}, {"2022-12-19", "2022-12-05"}},
      {12, D(2023, 1, 1), {"2023-01-13", "2023-01-27", "2023-02-10"}, {"2022-12-23", "2022-12-09"}},
  };
  for (const Case &c : cases) {
    TcalcDateMathEx cal;
    cal.TwiceMonthlyMthd = static_cast<quint8>(c.rule);
    EXPECT_EQ(Forward(cal, 4, c.start, static_cast<int>(c.forward.size())), c.forward) << "rule " << c.rule;
    Dates back;
    double d = c.start;
    for (std::size_t k = 0; k < c.backward.size(); ++k) {
      d = cal.PrevDate(4, d);
      back.push_back(Show(d));
    }
    EXPECT_EQ(back, c.backward) << "rule " << c.rule;
  }
}

TEST(DateMath, PeriodsBetweenCountsWholePeriodsAndOddDays) {
  struct Case {
    const char *what;
    int code;
    int rule;
    bool endOfMonth;
    double earlier, later;
    int whole, odd;
    long double fractional;
  } cases[] = {
      {"monthly month ends", 6, 13, true, D(2023, 1, 31), D(2023, 3, 31), 2, 0, 2},
      // by hand: Mar 20 -> Feb 20 -> Jan 20, 5 days left to Jan 15
      {"monthly odd days", 6, 13, true, D(2023, 1, 15), D(2023, 3, 20), 2, 5, 2 + 5.0L / 30},
      // later on a month end without the flag: a later day-of-month counts
      // as reaching the period (Jan 31 .. Apr 30 is three months)
      {"monthly to a 30th without month ends", 6, 13, false, D(2023, 1, 31), D(2023, 4, 30), 3, 0, 3},
      {"daily counts only odd days", 1, 13, true, D(2023, 1, 1), D(2023, 1, 11), 0, 10, 0},
      {"continuous counts only odd days", 0, 13, true, D(2023, 1, 1), D(2023, 3, 1), 0, 59, 0},
      // by hand: Jan 20 -> 13 -> 6, 5 days left to Jan 1
      {"weekly", 2, 13, true, D(2023, 1, 1), D(2023, 1, 20), 2, 5, 2 + 5.0L / 7},
      {"equal dates", 6, 13, true, D(2023, 1, 1), D(2023, 1, 1), 0, 0, 0},
      // by hand: Feb 12 -> Jan 27 -> Jan 12, 2 days left to Jan 10
      {"half month", 4, 13, true, D(2023, 1, 10), D(2023, 2, 12), 2, 2, 2 + 2.0L / 15},
      // Jan 30 and the 31st that follows it are one point for Half Month
      {"half month from the 30th", 4, 13, true, D(2023, 1, 30), D(2023, 2, 15), 1, 0, 1},
      {"yearly", 11, 13, true, D(2020, 2, 29), D(2023, 3, 10), 3, 10, 3 + 10.0L / 360},
      {"1st & 15th exact", 4, 0, true, D(2023, 1, 1), D(2023, 1, 15), 1, 0, 1},
      {"1st & 15th short first", 4, 0, true, D(2023, 1, 5), D(2023, 1, 15), 0, 10, 10.0L / 14},
      {"1st & 15th odd end", 4, 0, true, D(2023, 1, 1), D(2023, 2, 10), 2, 9, 2},
      {"1st & 15th ending on a payment day", 4, 0, true, D(2023, 1, 1), D(2023, 2, 15), 3, 0, 3},
  };
  for (const Case &c : cases) {
    TcalcDateMathEx cal;
    cal.TwiceMonthlyMthd = static_cast<quint8>(c.rule);
    cal.EndOfMonthFlag = c.endOfMonth;
    EXPECT_EQ(cal.PeriodsBetween(c.code, c.earlier, c.later), c.whole) << c.what;
    EXPECT_EQ(cal.WholePeriods, c.whole) << c.what;
    EXPECT_EQ(cal.OddDays, c.odd) << c.what;
    EXPECT_NEAR(static_cast<double>(cal.FractionalPeriods), static_cast<double>(c.fractional), 1e-12) << c.what;
  }
}

TEST(DateMath, Days360Bases) {
  struct Case {
    int basis;
    double from, to;
    int days;
  } cases[] = {
      {0, D(2023, 1, 1), D(2023, 3, 1), 59},   // actual days
      {1, D(2023, 1, 31), D(2023, 3, 31), 60}, // 31st -> 30th on both ends
      {1, D(2023, 1, 15), D(2023, 3, 31), 76}, // end 31st kept when the start is before the 30th
      {2, D(2023, 1, 15), D(2023, 3, 31), 75}, // end 31st always the 30th
      {1, D(2023, 2, 28), D(2023, 3, 31), 33}, // February's end not moved
      {3, D(2023, 2, 28), D(2023, 3, 31), 30}, // ... except on basis 3
      {3, D(2024, 2, 29), D(2024, 3, 31), 30},
      {2, D(2022, 12, 31), D(2024, 1, 31), 390}, // 2 x 360 - 11 x 30 + 30 - 30
      {1, D(2023, 3, 31), D(2023, 1, 31), -60},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TcalcDateMathEx::Days360(c.basis, c.from, c.to), c.days)
        << "basis " << c.basis << " " << Show(c.from).toStdString() << " " << Show(c.to).toStdString();
}

TEST(DateMath, DateDiffYMD) {
  struct Case {
    double a, b;
    int years, months, days;
  } cases[] = {
      {D(2023, 1, 31), D(2023, 2, 28), 0, 1, 0},   // month end to month end
      {D(2024, 1, 5), D(2024, 2, 29), 0, 1, 24},   // Feb 5 + 24 days = Feb 29
      {D(2020, 3, 15), D(2023, 1, 10), 2, 9, 26},  // Dec 15 2022 + 26 days
      {D(2023, 1, 10), D(2020, 3, 15), 2, 9, 26},  // either order
      {D(2022, 12, 31), D(2023, 1, 15), 0, 0, 15}, // Dec 31 counts as Jan 0
      {D(2021, 6, 1), D(2023, 6, 1), 2, 0, 0},
  };
  for (const Case &c : cases) {
    qint16 days = -1, months = -1, years = -1;
    TcalcDateMathEx::DateDiffYMD(days, months, c.a, c.b, years);
    EXPECT_EQ(years, c.years) << Show(c.a).toStdString() << " " << Show(c.b).toStdString();
    EXPECT_EQ(months, c.months) << Show(c.a).toStdString() << " " << Show(c.b).toStdString();
    EXPECT_EQ(days, c.days) << Show(c.a).toStdString() << " " << Show(c.b).toStdString();
  }
}

TEST(DateMath, MonthHelpersAndBaseDate) {
  EXPECT_EQ(Show(TcalcDateMathEx::EndOfMonth(D(2024, 2, 10))), QStringLiteral("2024-02-29"));
  EXPECT_EQ(Show(TcalcDateMathEx::FirstOfNextMonth(D(2023, 12, 31))), QStringLiteral("2024-01-01"));
  EXPECT_TRUE(TcalcDateMathEx::IsLastDayOfFebruary(D(2023, 2, 28)));
  EXPECT_FALSE(TcalcDateMathEx::IsLastDayOfFebruary(D(2024, 2, 28)));
  EXPECT_TRUE(TcalcDateMathEx::IsLastDayOfFebruary(D(2024, 2, 29)));
  EXPECT_TRUE(TcalcDateMathEx::IsLastDayOfMonth(D(2023, 4, 30)));
  EXPECT_FALSE(TcalcDateMathEx::IsLastDayOfMonth(D(2023, 5, 30)));

  TcalcDateMathEx cal;
  EXPECT_EQ(cal.TwiceMonthlyMthd, 13);
  EXPECT_TRUE(cal.EndOfMonthFlag);
  EXPECT_EQ(cal.PreferredDay, 1);
  cal.SetBaseDate(D(2023, 4, 29));
  EXPECT_FALSE(cal.EndOfMonthFlag);
  EXPECT_EQ(cal.PreferredDay, 29);
  EXPECT_EQ(cal.BaseDate, D(2023, 4, 29));
  cal.SetBaseDate(D(2023, 4, 30));
  EXPECT_TRUE(cal.EndOfMonthFlag);
  EXPECT_EQ(cal.PreferredDay, 30);
}

TEST(DateMath, LabelsAndDayNames) {
  EXPECT_EQ(TcalcDateMathEx::PeriodLabel(13, 2, true, '0', '/'), QStringLiteral("13/02"));
  EXPECT_EQ(TcalcDateMathEx::PeriodLabel(5, 12, true, '0', '/'), QStringLiteral("5/12"));
  EXPECT_EQ(TcalcDateMathEx::PeriodLabel(5, 2, false, '0', '/'), QStringLiteral("5/2"));
  EXPECT_EQ(TcalcDateMathEx::PeriodLabel(1234567, 7, true, '0', '-'), QStringLiteral("12345-07"));
  EXPECT_EQ(TcalcDateMathEx::PeriodLabel(12345, 123456, false, ' ', '/'), QStringLiteral("12345/12"));

  EXPECT_EQ(TcalcDateMathEx::DayName(D(2024, 1, 3)), QStringLiteral("Wednesday"));
  EXPECT_EQ(TcalcDateMathEx::DayName(D(2024, 1, 7)), QStringLiteral("Sunday"));
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(TcalcDateMathEx::DayName(D(2024, 1, 3)), QStringLiteral("Mittwoch"));
  QLocale::setDefault(saved);
}

TEST(DateMath, DatesOutsideTheCalendarArePinnedNotOverflowed) {
  TcalcDateMathEx cal;
  const double huge = 1e300;
  int y, m, d;
  TcalcDateMathEx::DecodeDate(huge, y, m, d);
  EXPECT_EQ(QDate(y, m, d), QDate(9999, 12, 31));
  TcalcDateMathEx::DecodeDate(std::nan(""), y, m, d);
  EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 30));
  EXPECT_TRUE(std::isfinite(cal.NextDate(6, huge)));
  EXPECT_EQ(cal.PeriodsBetween(6, -1e300, 1e300) > 0, true);
}

TEST(DateMath, Powers) {
  EXPECT_EQ(TequPower::IntPower(2, 10), 1024.0L);
  EXPECT_EQ(TequPower::IntPower(2, -2), 0.25L);
  EXPECT_EQ(TequPower::IntPower(-3, 3), -27.0L);
  EXPECT_EQ(TequPower::IntPower(7, 0), 1.0L);
  EXPECT_EQ(TequPower::Power(5, 0), 1.0L);
  EXPECT_EQ(TequPower::Power(0, 2.5L), 0.0L);
  EXPECT_EQ(TequPower::Power(2, 31), 2147483648.0L);
  EXPECT_EQ(TequPower::Power(-2, 3), -8.0L); // whole exponents allow a negative base
  EXPECT_NEAR(static_cast<double>(TequPower::Power(4, 0.5L)), 2.0, 1e-15);
  // by hand: 1.03^(1/6) = 1.004938622031196978...
  EXPECT_NEAR(static_cast<double>(TequPower::Power(1.03L, 1.0L / 6)), 1.004938622031196978, 1e-15);
  EXPECT_TRUE(std::isnan(TequPower::Power(-8, 1.0L / 3)));
}

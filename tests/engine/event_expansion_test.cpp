#include "engine/event_expansion.h"

#include "engine/date_math.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

#include <vector>

using namespace schedtest;

namespace {

std::vector<double> Dates(const TCashInputsList &list) {
  std::vector<double> out;
  for (const auto *e : list)
    out.push_back(e->dEventDate);
  return out;
}

std::vector<double> Amounts(const TCashInputsList &list) {
  std::vector<double> out;
  for (const auto *e : list)
    out.push_back(e->fltAmount);
  return out;
}

TEST(ExpandEvents, CutsSeriesIntoFlowsDatedByTheCalendar) {
  struct Case {
    double first;
    bool monthEndDays;
    std::vector<double> dates;
  };
  const Case cases[] = {
      // The 31st keeps to month ends through February.
      {Date(2023, 1, 31), true, {Date(2023, 1, 31), Date(2023, 2, 28), Date(2023, 3, 31)}},
      // The 30th of a 30-day month is a month end only with the option.
      {Date(2023, 4, 30), true, {Date(2023, 4, 30), Date(2023, 5, 31), Date(2023, 6, 30)}},
      {Date(2023, 4, 30), false, {Date(2023, 4, 30), Date(2023, 5, 30), Date(2023, 6, 30)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.first);
    TCashInputsList list;
    list.MonthEndDays = c.monthEndDays ? 1 : 0;
    AddPayments(list, 3, 100, c.first)->iRowIndex = 4;
    ExpandEvents(list, 0, 0, false);
    EXPECT_EQ(Dates(list), c.dates);
    for (const auto *e : list) {
      EXPECT_EQ(e->iCount, 1);
      EXPECT_EQ(e->iRowIndex, 4);
      EXPECT_EQ(e->fltAmount, 100);
    }
  }
}

TEST(ExpandEvents, RangeLeavesSeriesOutsideItAlone) {
  TCashInputsList list;
  AddPayments(list, 2, 10, Date(2023, 1, 1));
  AddPayments(list, 3, 20, Date(2023, 6, 1));
  ExpandEvents(list, 2, 0, false); // from the second event on
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0]->iCount, 2);
  EXPECT_EQ(Amounts(list), (std::vector<double>{10, 20, 20, 20}));
}

TEST(ExpandEvents, ShapesKnownSeries) {
  struct Case {
    const char *name;
    quint8 type;
    void (*setUp)(TSpecialSeriesClass &);
    std::vector<double> amounts;
  };
  const Case cases[] = {
      {"step 10 every 4", SeriesKind::Step,
       [](TSpecialSeriesClass &s) {
         s.StepAmount = 10;
         s.StepInterval = 4;
       },
       {100, 100, 100, 100, 110, 110, 110, 110, 120, 120, 120, 120}},
      {"5% every 12", SeriesKind::Growth,
       [](TSpecialSeriesClass &s) {
         s.GrowthPct = 0.05;
         s.GrowthInterval = 12;
       },
       std::vector<double>(12, 100)},
      {"alternating 3 and 1", SeriesKind::Alternating,
       [](TSpecialSeriesClass &s) {
         s.BaseRunLength = 3;
         s.AltRunLength = 1;
         s.AltAmount = 40;
         s.Name = QStringLiteral("100");
       },
       {100, 100, 100, 40, 100, 100, 100, 40, 100, 100, 100, 40}},
      {"December skipped", SeriesKind::ByMonth,
       [](TSpecialSeriesClass &s) {
         s.MonthFlags[11] = 1;
         s.MonthAmount = 0;
       },
       {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0, 100}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList list;
    TCashInputClass *e = AddPayments(list, 12, 100, Date(2023, 2, 1)); // February to January
    e->SeriesType = c.type;
    e->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
    c.setUp(*e->SpecialSeries);
    ExpandEvents(list, 0, 0, false);
    EXPECT_EQ(Amounts(list), c.amounts);
  }
}

TEST(ExpandEvents, GrowthEveryPaymentCompounds) {
  TCashInputsList list;
  TCashInputClass *e = AddPayments(list, 4, 100, Date(2023, 2, 1));
  e->SeriesType = SeriesKind::Growth;
  e->SpecialSeries = std::make_unique<TSpecialSeriesClass>();
  e->SpecialSeries->GrowthPct = 0.05;
  e->SpecialSeries->GrowthInterval = 1;
  ExpandEvents(list, 0, 0, false);
  // by hand: 100, 105, 110.25, 115.7625
  const std::vector<double> expected = {100, 105, 110.25, 115.7625};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(list[i]->fltAmount, expected[static_cast<size_t>(i)], 1e-9);
}

TEST(ExpandEvents, ExactDaysFollowRateChangesAndCompoundingIsInherited) {
  TCashInputsList list;
  AddLoan(list, 1000, Date(2023, 1, 1));
  TCashInputClass *change = AddRateChange(list, 0.1, Date(2023, 2, 1));
  change->ExactDays = 1;
  AddPayments(list, 1, 100, Date(2023, 3, 1))->CmpFreq = 13; // no valid code: inherits
  ExpandEvents(list, 0, 0, false);
  EXPECT_EQ(list[0]->ExactDays, 0);
  EXPECT_EQ(list[2]->ExactDays, 1);
  EXPECT_EQ(list[2]->CmpFreq, 6);
  EXPECT_EQ(list[2]->iDayOfMonth, 1);

  TCashInputsList exact;
  AddLoan(exact, 1000, Date(2023, 1, 1));
  AddPayments(exact, 1, 100, Date(2023, 3, 1));
  ExpandEvents(exact, 0, 0, true);
  EXPECT_EQ(exact[0]->ExactDays, 1);
  EXPECT_EQ(exact[1]->ExactDays, 1);
}

TEST(SortAndMerge, SortsByDateAndMergesRegularRunsOfEqualFlows) {
  TCashInputsList list;
  AddPayments(list, 1, 100, Date(2023, 3, 1));
  AddPayments(list, 1, 100, Date(2023, 1, 1));
  AddPayments(list, 1, 100, Date(2023, 2, 1));
  ASSERT_TRUE(EventsOutOfOrder(list));
  SortAndMergeEvents(list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0]->dEventDate, Date(2023, 1, 1));
  EXPECT_EQ(list[0]->iCount, 3);
  EXPECT_EQ(list[0]->dEndDate, Date(2023, 3, 1));
  EXPECT_FALSE(EventsOutOfOrder(list));

  // Expanded again, the series gives back the dates it was made of.
  ExpandEvents(list, 0, 0, false);
  EXPECT_EQ(Dates(list), (std::vector<double>{Date(2023, 1, 1), Date(2023, 2, 1), Date(2023, 3, 1)}));
}

TEST(SortAndMerge, MergesOnlyFlowsOfOneKind) {
  struct Case {
    const char *name;
    void (*differ)(TCashInputClass &);
  };
  const Case cases[] = {
      {"a loan and a payment", [](TCashInputClass &e) { e.Event = EventKind::Loan; }},
      {"another series type", [](TCashInputClass &e) { e.SeriesType = SeriesKind::FixedPrincipal; }},
      {"another compounding", [](TCashInputClass &e) { e.CmpFreq = 1; }},
      {"an unknown amount", [](TCashInputClass &e) { e.iAmountUnknown = kTrue16; }},
      {"an extra payment", [](TCashInputClass &e) { e.iExtraPmt = kTrue16; }},
      {"exact days", [](TCashInputClass &e) { e.ExactDays = 1; }},
      {"another amount", [](TCashInputClass &e) { e.fltAmount = 101; }},
      {"two periods apart", [](TCashInputClass &e) { e.dEventDate = Date(2023, 3, 1); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList list;
    c.differ(*AddPayments(list, 1, 100, Date(2023, 2, 1))); // given first: out of order
    AddPayments(list, 1, 100, Date(2023, 1, 1));
    SortAndMergeEvents(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->dEventDate, Date(2023, 1, 1));
  }
}

TEST(SortAndMerge, EventsOfOneDayKeepTheirOrder) {
  TCashInputsList list;
  AddPayments(list, 1, 50, Date(2023, 5, 1));
  AddRateChange(list, 0.08, Date(2023, 2, 1))->iRowIndex = 1;
  AddPayments(list, 1, 70, Date(2023, 2, 1))->iRowIndex = 2;
  AddLoan(list, 1000, Date(2023, 2, 1))->iRowIndex = 3;
  AddLoan(list, 1000, Date(2023, 1, 1))->iRowIndex = 4;
  SortAndMergeEvents(list);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list[0]->iRowIndex, 4);
  EXPECT_EQ(list[1]->iRowIndex, 1);
  EXPECT_EQ(list[2]->iRowIndex, 2);
  EXPECT_EQ(list[3]->iRowIndex, 3);
  EXPECT_EQ(list[4]->fltAmount, 50);
}

TEST(SortAndMerge, OutOfOrderAlsoCountsTheEndOfAMergedSeries) {
  TCashInputsList list;
  TCashInputClass *series = AddPayments(list, 3, 100, Date(2023, 1, 1));
  series->dEndDate = Date(2023, 3, 1);
  AddPayments(list, 1, 100, Date(2023, 2, 15));
  EXPECT_TRUE(EventsOutOfOrder(list));
  series->dEndDate = 0;
  EXPECT_FALSE(EventsOutOfOrder(list));
}

} // namespace

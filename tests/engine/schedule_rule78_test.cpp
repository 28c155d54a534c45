// The Rule of 78's schedule: solved as a normal schedule, its finance charge
// spread over the payments by the sum of the digits.
#include "engine/schedule_rule78.h"

#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

} // namespace

TEST(Rule78Schedule, SpreadsTheFinanceChargeBySumOfDigits) {
  // 10,000 at 12 %, 12 monthly payments: the payment is the normal one,
  // 888.49; the finance charge 12 x 888.49 - 10,000 = 661.88 is spread
  // 12/78, 11/78 ... 1/78, each share rounded to cents (by hand below); the
  // shares add up to 661.89, so the last payment takes the extra cent.
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_Rule78 engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(D(engine.fltSolvedAmount), 888.49, 1e-9);
  EXPECT_NEAR(engine.fltFinanceCharge, 661.88, 1e-9);
  const double interest[] = {101.83, 93.34, 84.86, 76.37, 67.89, 59.40,
                             50.91,  42.43, 33.94, 25.46, 16.97, 8.49};
  ASSERT_EQ(engine.Lines->Count(), 13);
  for (int k = 1; k <= 12; ++k)
    EXPECT_NEAR(D((*engine.Lines)[k]->fltInterestAccrued), interest[k - 1], 1e-9) << k;
  EXPECT_NEAR(D((*engine.Lines)[1]->fltBalance), 10000 + 101.83 - 888.49, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 888.50, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(engine.fltTotalInterest), 661.89, 1e-9);
}

TEST(Rule78Schedule, LongFirstPeriodWeighsTheFirstShareAndAddsTheOddDaysOnce) {
  // 10,000 at 12 % on 1 January, 12 payments from 15 February, odd days paid
  // with the first payment: 14 x 3.33 = 46.62 on top of 888.49 gives 935.11;
  // the finance charge is 708.50. By hand (python): weights are payment /
  // average payment, the first period is 1 + 14/30 (+ 5e-7) long, shares
  // length x weights of this and later payments, rounded to cents.
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_Rule78 engine;
  engine.OddDaysPaidWhen = 2;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(D(engine.fltSolvedAmount), 935.11, 1e-9);
  EXPECT_NEAR(engine.fltFinanceCharge, 708.50, 1e-9);
  const double interest[] = {149.67, 93.14, 84.67, 76.20, 67.74, 59.27,
                             50.80,  42.34, 33.87, 25.40, 16.93, 8.47};
  ASSERT_EQ(engine.Lines->Count(), 13);
  EXPECT_NEAR(D((*engine.Lines)[1]->fltPmt), 935.11, 1e-9);
  for (int k = 1; k <= 12; ++k)
    EXPECT_NEAR(D((*engine.Lines)[k]->fltInterestAccrued), interest[k - 1], 1e-9) << k;
  EXPECT_NEAR(D(engine.Lines->Last()->fltPmt), 888.49, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(Rule78Schedule, RefusesRateChangesShapedSeriesAndSecondLoans) {
  struct Case {
    const char *name;
    int code;
  } cases[] = {{"rate change", 1013}, {"interest-only series", 1016}, {"second loan", 1014}};
  for (const Case &c : cases) {
    TCashInputsList events;
    AddLoan(events, 10000, Date(2023, 1, 15));
    TCashInputClass *payments = AddPayments(events, 12, 0, Date(2023, 2, 15), true);
    if (c.code == 1013)
      AddRateChange(events, 0.10, Date(2023, 6, 20));
    if (c.code == 1016)
      payments->SeriesType = SeriesKind::InterestOnly;
    if (c.code == 1014)
      AddLoan(events, 500, Date(2023, 6, 20));
    AddPayments(events, 1, 100, Date(2024, 3, 15));
    TCash_Schedule_Rule78 engine;
    EXPECT_EQ(ScheduleError([&] { engine.SetInputs(&events, false, 0.12L, 6, 360, false); }).Code(), c.code)
        << c.name;
  }
}

// Half Monthly acceleration: a solved monthly payment becomes a payment of
// half the amount every two weeks, its count solved.
#include "engine/schedule_normal.h"

#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

using namespace schedtest;

TEST(HalfMonthlyAcceleration, HalvesTheSolvedPaymentAndSolvesTheBiweeklyCount) {
  // 166,791.61 at 6 % over 360 months: the monthly payment is
  // 166,791.61 x 0.005 / (1 - 1.005^-360) = 999.99997 -> 1,000.00. Half of it,
  // 500, every two weeks at 0.06 / 26 a period: by hand
  // n = ln(500 / (500 - 0.06/26 x 166,791.61)) / ln(1 + 0.06/26) = 637.23 -> 637.
  TCashInputsList events;
  AddLoan(events, 166791.61, Date(2024, 1, 1));
  AddPayments(events, 360, 0, Date(2024, 2, 1), true);
  TCash_Schedule_Normal engine;
  engine.Acceleration = 1;
  engine.SetInputs(&events, false, 0.06L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(static_cast<double>(engine.fltSolvedAmount), 500.00, 1e-9);
  EXPECT_EQ(engine.FirstPmtFreq, 3);
  ASSERT_EQ(engine.Lines->Count(), 1 + 637);
  const TTransactionClass &second = *(*engine.Lines)[2];
  EXPECT_NEAR(static_cast<double>(second.fltPmt), 500.00, 1e-9);
  EXPECT_EQ(second.dTransDate - (*engine.Lines)[1]->dTransDate, 14);
  EXPECT_EQ(second.PmtFreq, 3);
  EXPECT_NEAR(static_cast<double>(engine.Lines->Last()->fltBalance), 0, 1e-9);
}

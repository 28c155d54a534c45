// The refinance analysis against figures worked out by hand: annual loans of
// 100,000 over 10 years at 8 % and 6 %, 20 % tax bracket, interest
// deductible, no discount rate, sold after 20 years (both loans run out).
#include "engine/refinance_equations.h"
#include "engine/advisor_equations.h"

#include <gtest/gtest.h>

#include <functional>

using advisor_equations::TadvRefinance;

namespace {

TRefinanceInputs Example() {
  TRefinanceInputs in;
  in.Deduct = 0;
  in.PointsAre = 2;
  in.SoldAfter = 20;
  in.TaxBracket = 20;
  in.CurrentBalance = 100000;
  in.PmtsRemaining = 10;
  in.CurrentRate = 8;
  in.CurrentPYR = 11;
  in.NewLoanAmount = 100000;
  in.NewNumPmts = 10;
  in.NewRate = 6;
  in.NewPYR = 11;
  return in;
}

int CodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST(RefinanceAnalysis, WorkedExampleAnnual) {
  TadvRefinance rf;
  rf.SetInputs(Example());
  // 100,000 x 0.08 / (1 - 1.08^-10) = 14,902.949 -> 14,902.95;
  // 100,000 x 0.06 / (1 - 1.06^-10) = 13,586.796 -> 13,586.80.
  EXPECT_NEAR(static_cast<double>(rf.CurrentPayment), 14902.95, 1e-9);
  EXPECT_NEAR(static_cast<double>(rf.NewPayment), 13586.80, 1e-9);
  // Interest over the whole loans (the last payment settles the cents):
  // 49,029.48 and 35,867.94 before tax (python decimal, cents rounded half up); after 20 % tax 39,223.58 and
  // 28,694.35; the lost deduction 0.2 x 13,161.53 = 2,632.31.
  EXPECT_NEAR(static_cast<double>(rf.CurrentCost), 39223.58, 0.005);
  EXPECT_NEAR(static_cast<double>(rf.NewCost), 28694.35, 0.005);
  EXPECT_EQ(rf.PaymentGain, 0);
  EXPECT_EQ(rf.InvestGain, 0);
  ASSERT_EQ(rf.Narrative.size(), 5);
  EXPECT_EQ(rf.Narrative[4], "     Bottom line? Your total net SAVINGS will be $7,896.92. Why are you waiting? ");
  EXPECT_EQ(rf.Narrative[0],
            "     By the time you sell after 20 years, you'll have paid down $100,000.00 under your "
            "current loan, or $100,000.00 under the possible refinancing. The amounts used in this "
            "analysis are NOT discounted since no discount rate was entered. ");
  EXPECT_TRUE(rf.Narrative[2].startsWith("     Your current financing will cost you $39,223.58. The "
                                         "possible refinancing will cost you $28,694.35."));
  EXPECT_TRUE(rf.Narrative[2].contains(" (After tax considerations.) So considering just the "
                                       "differences between the two loans: after tax considerations, "
                                       "and other related closing costs you will SAVE $10,529.23. "
                                       "However, the interest savings will increase your taxes by "
                                       "$2,632.31 due to the lost deduction. "));
}

TEST(RefinanceAnalysis, RefusedInputs) {
  struct Case {
    const char *what;
    std::function<void(TRefinanceInputs &)> change;
    int code;
  } cases[] = {
      {"491 monthly payments pass",
       [](TRefinanceInputs &in) {
         in.CurrentPYR = in.NewPYR = 6;
         in.PmtsRemaining = 491;
         in.NewNumPmts = 360;
       },
       0},
      {"492 monthly payments",
       [](TRefinanceInputs &in) {
         in.CurrentPYR = in.NewPYR = 6;
         in.PmtsRemaining = 492;
       },
       114},
      {"41 years of new loan", [](TRefinanceInputs &in) { in.NewNumPmts = 41; }, 115},
      {"monthly against biweekly",
       [](TRefinanceInputs &in) {
         in.CurrentPYR = 6;
         in.NewPYR = 3;
         in.PmtsRemaining = 120;
         in.NewNumPmts = 260;
       },
       116},
      {"no payments remaining", [](TRefinanceInputs &in) { in.PmtsRemaining = 0; }, 117},
      {"negative payments remaining", [](TRefinanceInputs &in) { in.PmtsRemaining = -1; }, 117},
      {"no new payments", [](TRefinanceInputs &in) { in.NewNumPmts = 0; }, 118},
      {"current rate 0", [](TRefinanceInputs &in) { in.CurrentRate = 0; }, 119},
      {"new rate 0", [](TRefinanceInputs &in) { in.NewRate = 0; }, 120},
      {"sold after 0", [](TRefinanceInputs &in) { in.SoldAfter = 0; }, 121},
      {"frequency code 12", [](TRefinanceInputs &in) { in.CurrentPYR = in.NewPYR = 12; }, 116},
  };
  TadvRefinance rf;
  for (const Case &c : cases) {
    TRefinanceInputs in = Example();
    c.change(in);
    EXPECT_EQ(CodeOf([&] { rf.SetInputs(in); }), c.code) << c.what;
  }
  EXPECT_EQ(AdvisorErrorMessage(121), "'Property will be sold after? (Yrs):' can't be zero.");
}

TEST(RefinanceAnalysis, SoldBeforeTheLoansEndAddsThePenalty) {
  // Sold after 3 years: nc = nn = 3. Interest by hand: 8,000 + 7,447.76 +
  // 6,851.35 = 22,299.11 and 6,000 + 5,544.79 + 5,062.27 = 16,607.06.
  TadvRefinance rf;
  TRefinanceInputs in = Example();
  in.SoldAfter = 3;
  in.Penalty = 1000;
  in.Deduct = 1;
  rf.SetInputs(in);
  EXPECT_EQ(rf.Horizon, 3);
  EXPECT_NEAR(static_cast<double>(rf.CurrentCost), 22299.11, 1e-6);
  EXPECT_NEAR(static_cast<double>(rf.NewCost), 16607.06 + 1000, 1e-6);
  EXPECT_EQ(rf.TaxIncrease, 0);
  // 22,299.11 - 17,607.06 = 4,692.05: savings worth the trouble.
  EXPECT_EQ(rf.Narrative[4], "     Bottom line? Your total net SAVINGS will be $4,692.05. Why are you waiting? ");
}

TEST(RefinanceAnalysis, BottomLineWordings) {
  TadvRefinance rf;
  TRefinanceInputs in = Example();
  in.NewRate = 8; // identical loans
  rf.SetInputs(in);
  EXPECT_EQ(rf.Narrative[4],
            "Bottom line? There seems to be no difference between these two loans. It hardly seems "
            "worth the trouble.");
  in.MiscCosts = 300; // the new loan costs 300 more
  rf.SetInputs(in);
  EXPECT_EQ(rf.Narrative[4],
            "     Bottom line? Your total LOSS will be ($300.00). We do not recommend you assume the "
            "possible refinancing.");
  EXPECT_TRUE(rf.Narrative[2].contains(" You will LOSE ($300.00). "));
}

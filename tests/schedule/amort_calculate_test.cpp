#include "tests/schedule/amort_test_support.h"

#include "engine/code_tables.h"

using namespace amorttest;

namespace {

using AmortCalculate = AmortTest;

TEST_F(AmortCalculate, SolvesThePaymentOfTheStandardLoan) {
  Calc(Loan());
  // by hand: 10000 x 0.01 / (1 - 1.01^-12) = 888.4878... -> 888.49; rows
  // with interest rounded to cents: 100.00 -> 9,211.51, 92.12 -> 8,415.14;
  // after 12 payments of 888.49 the balance is -0.02, so the last payment is
  // 888.47; total 11 x 888.49 + 888.47 = 10,661.86, interest 661.86.
  EXPECT_EQ(buf_->LastSolved, Solved::Payment);
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 888.49);
  ASSERT_EQ(buf_->RowCount(), 13);
  EXPECT_NEAR(D(Row(1).fltInterestAccrued), 100.00, 1e-9);
  EXPECT_NEAR(D(Row(1).fltBalance), 9211.51, 1e-9);
  EXPECT_NEAR(D(Row(2).fltInterestAccrued), 92.12, 1e-9);
  EXPECT_NEAR(D(Row(2).fltBalance), 8415.14, 1e-9);
  EXPECT_NEAR(D(Row(12).fltPmt), 888.47, 1e-9);
  EXPECT_NEAR(D(Row(12).fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(buf_->fltTotalPmts), 10661.86, 1e-6);
  EXPECT_NEAR(D(buf_->fltTotalInterest), 661.86, 1e-6);
  EXPECT_NEAR(D(buf_->TotalPrincipal), 10000.00, 1e-6);
  // by hand: twelve level monthly payments of a 12 % loan: APR 12.00.
  EXPECT_NEAR(D(buf_->Apr), 12.00, 0.005);
  EXPECT_EQ(buf_->LastPeriod, 12);
  EXPECT_DOUBLE_EQ(buf_->AnnualRate, 12.0);
  EXPECT_EQ(Row(0).strPmtNoYr, "Init/1");
  EXPECT_EQ(Row(1).strPmtNoYr, "1/01");
  EXPECT_EQ(Row(12).strPmtNoYr, "12/01");
  EXPECT_EQ(buf_->CashInputs.Count(), 2);
}

TEST_F(AmortCalculate, SolvesEachUnknownAndReadsItBack) {
  struct Case {
    const char *name;
    double amount;
    int periods;
    float rate;
    double payment;
    quint8 solved;
    double expected;
    double tolerance;
    double lastPayment;
  };
  // by hand: 500 a month repays 10,000 at 1 % in ln(5/4) / ln(1.01) = 22.43
  // payments: 22 rows, the 22nd taking the 211.37 left (711.37).
  // python3 (decimal, bisection): 888.49 x (1 - (1 + i)^-12) / i = 10000 at
  // i = 1.000038 %: 12.000452 % a year.
  // by hand: 888.49 x (1 - 1.01^-12) / 0.01 = 10,000.0238 -> 10,000.02.
  const Case cases[] = {
      {"count", 10000, 0, 12, 500, Solved::Periods, 22, 0, 711.37},
      {"rate", 10000, 12, 0, 888.49, Solved::Rate, 12.000452, 5e-5, -1},
      {"amount", 0, 12, 12, 888.49, Solved::Amount, 10000.02, 1e-9, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    buf_ = std::make_unique<TbufVoroRovuz>();
    Calc(Loan(c.amount, c.periods, c.rate, c.payment));
    EXPECT_EQ(buf_->LastSolved, c.solved);
    TcalcAmortTransferRec out;
    buf_->GetInputs(out);
    switch (c.solved) {
    case Solved::Periods:
      EXPECT_EQ(out.oedNumPmtsValue, c.expected);
      EXPECT_EQ(buf_->RowCount(), 23);
      break;
    case Solved::Rate:
      EXPECT_NEAR(out.oedRateValue, c.expected, c.tolerance);
      EXPECT_NEAR(buf_->AnnualRate, c.expected, c.tolerance);
      EXPECT_TRUE(buf_->RateUnknown);
      break;
    default:
      EXPECT_NEAR(out.oedPVValue, c.expected, c.tolerance);
      break;
    }
    if (c.lastPayment >= 0) {
      EXPECT_NEAR(D(buf_->Rows.Last()->fltPmt), c.lastPayment, 1e-9);
    }
    EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 0.005);
  }
}

TEST_F(AmortCalculate, InitialInterestOnlyPeriodsPayInterestThenAmortize) {
  buf_->iIntOnlyPeriods = 12;
  Calc(Loan(100000, 360, 6));
  // by hand: 100,000 x 0.005 = 500.00 of interest a month for 12 months,
  // then 100,000 x 0.005 / (1 - 1.005^-348) = 607.0046 -> 607.00 from the
  // 13th payment, 12 months after 2024-02-01.
  ASSERT_EQ(buf_->RowCount(), 361);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_NEAR(D(Row(i).fltInterestAccrued), 500.00, 1e-9) << i;
    EXPECT_NEAR(D(Row(i).fltPmt), 500.00, 1e-9) << i;
    EXPECT_NEAR(D(Row(i).fltBalance), 100000.00, 1e-9) << i;
  }
  EXPECT_DOUBLE_EQ(Row(13).dTransDate, Date(2025, 2, 1));
  EXPECT_NEAR(D(Row(13).fltPmt), 607.00, 1e-9);
  EXPECT_NEAR(D(Row(200).fltPmt), 607.00, 1e-9);
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 607.00);
  EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
  EXPECT_EQ(buf_->CashInputs.Count(), 3);
}

TEST_F(AmortCalculate, InterestOnlyPeriodsWithThePeriodsUnknown) {
  // No refusal when the periods are the unknown: the amortizing series
  // takes the count. by hand: 607.00 repays 100,000 at 0.5 % in
  // ln(607 / 107) / ln(1.005) = 347.99 -> 348 payments after the 12.
  buf_->iIntOnlyPeriods = 12;
  Calc(Loan(100000, 0, 6, 607.00));
  EXPECT_EQ(buf_->LastSolved, Solved::Periods);
  EXPECT_EQ(buf_->RowCount(), 361);
  EXPECT_NEAR(D(Row(12).fltPmt), 500.00, 1e-9);
}

TEST_F(AmortCalculate, BalloonGivenWithThePaymentUnknown) {
  buf_->BalloonPmt = 5000;
  Calc(Loan());
  // python3 (decimal): P = (10000 - 5000 x 1.01^-12) / a(11, 1 %) =
  // 536.5503 -> 536.55; after 11 payments 4,950.49 is left, plus 49.50 of
  // interest: the balloon row pays 4,999.99.
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 536.55);
  ASSERT_EQ(buf_->RowCount(), 13);
  EXPECT_NEAR(D(Row(11).fltPmt), 536.55, 1e-9);
  EXPECT_NEAR(D(Row(12).fltPmt), 4999.99, 1e-9);
  EXPECT_DOUBLE_EQ(Row(12).dTransDate, Date(2025, 1, 1));
  EXPECT_NEAR(D(Row(12).fltBalance), 0, 1e-9);
}

TEST_F(AmortCalculate, BalloonPeriodIsSearchedWhenThePeriodsAreZero) {
  buf_->BalloonPmt = 3000;
  Calc(Loan(10000, 0, 12, 888.49));
  // by hand: 888.49 repays the loan in 12 payments; the balances after k
  // payments are 3,466.83 (k = 8) and 2,613.01 (k = 9): the last k whose
  // balance exceeds 3,000 is 8, so 9 payments and the balloon in period 10,
  // which pays what is left: 2,613.01 + 26.13 = 2,639.14.
  EXPECT_EQ(buf_->Inputs.oedNumPmtsValue, 10);
  ASSERT_EQ(buf_->RowCount(), 11);
  EXPECT_NEAR(D(Row(9).fltBalance), 2613.01, 1e-9);
  EXPECT_NEAR(D(Row(10).fltPmt), 2639.14, 1e-9);
  EXPECT_DOUBLE_EQ(Row(10).dTransDate, Date(2024, 11, 1));
}

TEST_F(AmortCalculate, AnyNegativeBalloonIsTheUnknownBalloon) {
  // by hand: 536.55 a month for 11 months leaves 4,950.49; with 49.50 of
  // interest the balloon is 4,999.99 (the case above, turned round).
  for (double balloon : {-1.0, -5.0, -0.01}) {
    SCOPED_TRACE(balloon);
    buf_ = std::make_unique<TbufVoroRovuz>();
    buf_->BalloonPmt = balloon;
    Calc(Loan(10000, 12, 12, 536.55));
    EXPECT_EQ(buf_->LastSolved, Solved::Payment);
    // The solved amount is the balloon: the payment input keeps its value.
    EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 536.55);
    EXPECT_NEAR(D(Row(12).fltPmt), 4999.99, 1e-9);
    EXPECT_NEAR(D(Row(11).fltPmt), 536.55, 1e-9);
  }
}

TEST_F(AmortCalculate, MethodsShapeThePayments) {
  struct Case {
    const char *name;
    int method;
    double payment;
    double row1Payment;
    double row1Interest;
    double totalInterest;
  };
  // by hand: fixed principal 1,000 a month for 10 months: interest 100.00
  // on top in the first month, 550.00 in all (1 % of 10,000 + 9,000 + ...).
  // Interest only: 100.00 a month, the loan stays (1,200.00 in a year).
  // No interest: the rate is cleared, 10,000 / 10 = 1,000 a month.
  const Case cases[] = {
      {"fixed principal", AmortMethod::FixedPrincipal, 1000, 1100.00, 100.00, 550.00},
      {"interest only", AmortMethod::InterestOnly, 1, 100.00, 100.00, 1200.00},
      {"no interest", AmortMethod::NoInterest, 0, 1000.00, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    buf_ = std::make_unique<TbufVoroRovuz>();
    const int periods = c.method == AmortMethod::InterestOnly ? 12 : 10;
    TcalcAmortTransferRec in = Loan(10000, periods, 12, c.payment);
    in.cbxAmortMthdXfer.Index = c.method;
    Calc(in);
    EXPECT_NEAR(D(Row(1).fltPmt), c.row1Payment, 1e-9);
    EXPECT_NEAR(D(Row(1).fltInterestAccrued), c.row1Interest, 1e-9);
    EXPECT_NEAR(D(buf_->fltTotalInterest), c.totalInterest, 1e-6);
  }
}

TEST_F(AmortCalculate, TheMethodAndTheUSRuleFlagChooseTheScheduleKind) {
  struct Case {
    const char *name;
    int method;
    int usRule;
    TScheduleKind kind;
    double payment;
    double row1Interest;
  };
  // by hand: normal and U.S. Rule agree on level monthly payments (888.49,
  // interest 100.00); Canadian: 6 % a half-year is 1.06^(1/6) - 1 =
  // 0.975879 % a month, 10000 x i / (1 - (1 + i)^-12) = 887.1344 -> 887.13,
  // interest 97.59; Rule of 78's: the finance charge 12 x 888.49 - 10000 =
  // 661.88 falls 12/78 on the first payment: 101.83.
  const Case cases[] = {
      {"normal", AmortMethod::Normal, 0, TScheduleKind::Normal, 888.49, 100.00},
      {"U.S. Rule", AmortMethod::Normal, 1, TScheduleKind::USRule, 888.49, 100.00},
      {"Canadian", AmortMethod::Canadian, 0, TScheduleKind::Canadian, 887.13, 97.59},
      {"Rule of 78's", AmortMethod::Rule78, 0, TScheduleKind::Rule78, 888.49, 101.83},
      {"Rule of 78's under the U.S. Rule", AmortMethod::Rule78, 1, TScheduleKind::USRule, 888.49, 100.00},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    buf_ = std::make_unique<TbufVoroRovuz>();
    buf_->SetUSRule(c.usRule);
    TcalcAmortTransferRec in = Loan();
    in.cbxAmortMthdXfer.Index = c.method;
    Calc(in);
    ASSERT_NE(buf_->Engine, nullptr);
    EXPECT_EQ(buf_->Engine->Kind(), c.kind);
    EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, c.payment);
    EXPECT_NEAR(D(Row(1).fltInterestAccrued), c.row1Interest, 1e-9);
    EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
  }
}

TEST_F(AmortCalculate, ForceCalculationSolvesTheLastSolvedInputAgain) {
  buf_->ForcePmtCalc = true;
  // Four inputs given and no calculation before: the payment is solved.
  Calc(Loan(10000, 12, 12, 1000));
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 888.49);

  // After the rate was solved, the rate is solved again.
  TcalcAmortTransferRec in = Loan(10000, 12, 0, 888.49);
  Calc(in);
  ASSERT_EQ(buf_->LastSolved, Solved::Rate);
  in.oedRateValue = 15;
  Calc(in);
  EXPECT_EQ(buf_->LastSolved, Solved::Rate);
  EXPECT_NEAR(buf_->Inputs.oedRateValue, 12.000452, 5e-5);

  // A balloon below a cent is no balloon, and the rule applies.
  buf_ = std::make_unique<TbufVoroRovuz>();
  buf_->ForcePmtCalc = true;
  buf_->BalloonPmt = 0.0005L;
  Calc(Loan(10000, 12, 12, 1000));
  EXPECT_EQ(buf_->LastSolved, Solved::Payment);
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 888.49);
  EXPECT_EQ(buf_->RowCount(), 13);
}

TEST_F(AmortCalculate, WithoutForceCalculationFourInputsBuildTheScheduleAsGiven) {
  buf_->ForcePmtCalc = false;
  Calc(Loan(10000, 12, 12, 900));
  // by hand: 900 a month overpays; the schedule is trimmed where the loan is
  // repaid and the last payment takes the rest.
  EXPECT_EQ(buf_->LastSolved, Solved::None);
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 900);
  EXPECT_NEAR(D(Row(1).fltPmt), 900, 1e-9);
  EXPECT_NEAR(D(buf_->Rows.Last()->fltBalance), 0, 1e-9);
}

TEST_F(AmortCalculate, HalfMonthlyAccelerationCountsTheHalfPayments) {
  buf_->SetAccelMthd(1);
  Calc(Loan());
  // Half of the monthly payment every two weeks: 888.49 / 2 = 444.245 ->
  // 444.25. by hand: at 0.12 / 26 a fortnight, 444.25 repays 10,000 in
  // ln(444.25 / (444.25 - 46.15)) / ln(1 + 0.12 / 26) = 23.8 -> 24 payments.
  // The periods read back are the engine's solved count of half payments.
  EXPECT_EQ(Row(2).PmtFreq, Freq::BiWeekly);
  EXPECT_NEAR(D(Row(1).fltPmt), 444.25, 1e-9);
  EXPECT_EQ(buf_->RowCount() - 1, 24);
  EXPECT_EQ(buf_->Inputs.oedNumPmtsValue, buf_->Engine->iTotalPeriods);
  EXPECT_EQ(buf_->Inputs.oedNumPmtsValue, 24);
}

// Refusals in the order Calculate checks them: each case fixes the one
// before it, so that the next refusal is met. Every refusal leaves the
// schedule of the first calculation as it was.
TEST_F(AmortCalculate, RefusalsComeInOrderAndLeaveTheScheduleAsItWas) {
  Calc(Loan());
  const double firstPayment = D(Row(1).fltPmt);
  const TCash_Schedule_Base *engine = buf_->Engine.get();

  const QString k1045 = "Too many unknowns. Enter only one zero value.";
  struct Step {
    int code;
    bool own; // the buffer's code rather than the engine's
    QString text;
  };
  const Step steps[] = {
      {1069, false,
       "Initial interest only periods exceed entire term. \r\nIncrease number of 'Initial Periods' OR "
       "decrease\r\nthe number of 'Initial Interest Only Periods' under {Adjustments}."},
      {1073, false,
       "Amortization Method must be set to 'Normal' when\r\n\r\n'Half Monthly Acceleration Method' is selected."},
      {1034, false, "Unknown Amortization Method."},
      {1070, false, "The interest rate can't be unknown\r\nwhen there are 'Initial Interest Only Periods'."},
      {1003, true,
       "Payment and Compounding Frequencies must be\r\nmonthly when half-month acceleration method "
       "selected.\r\nSee menu choice {Preferences}->{Loan Settings...}"},
      {1002, true,
       "There cannot be both a number of initial\r\ninterest only periods and a balloon payment calculation."},
      {1004, true,
       "Balloon amortization schedules\r\nsupported only when 'Normal' or 'Canadian'\r\namortizing method is "
       "selected."},
      {1059, false,
       k1045 + "\r\n\r\nIs {Adjustments}{Balloon Details...} set to -1.00?\r\n\r\nIs so, that's an unknown value "
               "too.\r\n\r\nIf this is not a balloon loan,\r\n\r\nset 'Balloon Payment Amount' to 0.00"},
      {1045, false, k1045},
  };

  // Every condition at once: interest-only periods over the term, Half
  // Monthly with a method other than Normal, a method code out of range, a
  // zero rate, weekly payments, a balloon, two unknowns.
  TcalcAmortTransferRec in = Loan(0, 12, 0, 0);
  in.cbxPYRXfer.Index = Freq::Weekly - 1;
  buf_->SetInputs(in);
  buf_->iIntOnlyPeriods = 12;
  buf_->SetAccelMthd(1);
  buf_->AmortMthd = 7;
  buf_->BalloonPmt = 5000;
  for (const Step &s : steps) {
    SCOPED_TRACE(s.code);
    int code = 0;
    QString text;
    try {
      buf_->Calculate();
    } catch (const EAmortScheduleException &e) {
      EXPECT_TRUE(s.own);
      code = e.Code();
      text = e.Message();
    } catch (const ECashScheduleException &e) {
      EXPECT_FALSE(s.own);
      code = e.Code();
      text = e.Message();
    }
    EXPECT_EQ(code, s.code);
    EXPECT_EQ(text, s.text);
    EXPECT_EQ(buf_->RowCount(), 13);
    EXPECT_DOUBLE_EQ(D(Row(1).fltPmt), firstPayment);
    EXPECT_EQ(buf_->Engine.get(), engine);
    EXPECT_EQ(buf_->LastSolved, Solved::Payment);
    EXPECT_NEAR(D(buf_->fltTotalPmts), 10661.86, 1e-6);
    switch (s.code) {
    case 1069:
      buf_->iIntOnlyPeriods = 6;
      break;
    case 1073:
      buf_->SetAccelMthd(0);
      break;
    case 1034:
      buf_->AmortMthd = AmortMethod::Normal;
      buf_->SetAccelMthd(1);
      break;
    case 1070: {
      TcalcAmortTransferRec fix = buf_->Inputs;
      fix.oedRateValue = 12;
      buf_->SetInputs(fix);
      break;
    }
    case 1003: {
      TcalcAmortTransferRec fix = buf_->Inputs;
      fix.cbxPYRXfer.Index = Freq::Monthly - 1;
      buf_->SetInputs(fix);
      break;
    }
    case 1002:
      // The refusal dropped the interest-only periods.
      EXPECT_EQ(buf_->iIntOnlyPeriods, 0);
      buf_->SetAccelMthd(0);
      buf_->AmortMthd = AmortMethod::FixedPrincipal;
      break;
    case 1004:
      // Amount and payment unknown with a balloon.
      buf_->AmortMthd = AmortMethod::Normal;
      break;
    case 1059:
      buf_->BalloonPmt = 0;
      break;
    }
  }
}

TEST_F(AmortCalculate, EngineRefusalsPassThroughUnchanged) {
  Calc(Loan());
  // The loan amount unknown with odd-day interest paid with the first
  // payment over a long first period.
  buf_->SetLongInterestPmtMthd(2);
  TcalcAmortTransferRec in = Loan(0, 12, 12, 888.49);
  in.oedFirstPmtDateValue = Date(2024, 2, 15);
  buf_->SetInputs(in);
  const auto e = ErrorOf<ECashScheduleException>([&] { buf_->Calculate(); });
  EXPECT_EQ(e.Code(), 1074);
  EXPECT_EQ(buf_->RowCount(), 13);
  EXPECT_EQ(buf_->LastSolved, Solved::Payment);
}

TEST_F(AmortCalculate, ARefusalLeavesAnInputClearedByForceCalculationAsTyped) {
  buf_->ForcePmtCalc = true;
  TcalcAmortTransferRec in = Loan(10000, 12, 12, 1000);
  in.cbxPYRXfer.Index = Freq::Weekly - 1;
  buf_->SetInputs(in);
  buf_->SetAccelMthd(1);
  EXPECT_EQ(ErrorOf<EAmortScheduleException>([&] { buf_->Calculate(); }).Code(), 1003);
  EXPECT_DOUBLE_EQ(buf_->Inputs.oedPmtValue, 1000);
  EXPECT_FALSE(buf_->HasRows());
}

TEST_F(AmortCalculate, PeriodCountsBeyondAnEventCountAreRefused) {
  // 40,000 payments do not fit the engine's 16-bit count (and 65,535 would
  // read as "count unknown").
  for (int periods : {40000, 65535}) {
    SCOPED_TRACE(periods);
    TcalcAmortTransferRec in = Loan(10000, periods, 12, 0);
    buf_->SetInputs(in);
    EXPECT_EQ(ErrorOf<ECashScheduleException>([&] { buf_->Calculate(); }).Code(), 1046);
  }
}

TEST(AmortErrors, MessagesOfTheBuffersCodes) {
  EXPECT_EQ(AmortScheduleErrorMessage(1000).left(29), "There are too many unknowns.\r");
  EXPECT_TRUE(AmortScheduleErrorMessage(1001).startsWith("The number of periods cannot be '0'\r\n"));
  EXPECT_EQ(AmortScheduleErrorMessage(999), "Unknown error.");
  EXPECT_EQ(AmortScheduleErrorMessage(1005), "Unknown error.");
  const auto e = ErrorOf<EAmortScheduleException>([] { RaiseAmortScheduleError(1004); });
  EXPECT_EQ(e.Code(), 1004);
}

TEST(AmortMoney, CentsRoundHalfAwayFromZero) {
  struct Case {
    long double amount;
    qint64 cents;
  };
  const Case cases[] = {{500.00L, 50000}, {500.01L, 50001}, {500.004L, 50000}, {500.005L, 50001},
                        {-0.004L, 0},     {-0.005L, -1},    {888.49L + 1e-13L, 88849}, {0, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(MoneyCents(c.amount), c.cents) << D(c.amount);
  // Binary fractions do not split cents: 500.01 - 500.00 is one cent.
  EXPECT_EQ(MoneyCents(500.01L) - MoneyCents(500.00L), 1);
}

} // namespace

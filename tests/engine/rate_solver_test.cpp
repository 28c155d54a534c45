// The rate solvers of the engine (the schedule's unknown rate, the loan
// equation's rate, the APR, the U.S. Rule amount search) over the range of
// loans people enter: every rate they return lies above -100 % a period and
// reproduces the payment it was solved from.
//
// Expected figures come from python3's decimal module (50 digits):
//   payment = round_half_up(100000 x i / (1 - (1 + i)^-n), 2), i = rate / m
//   rate back = m x the i that solves 100000 = payment x (1 - (1 + i)^-n) / i
// (bisection to 1e-40), m = 12 (monthly) or 52 (weekly).
#include "engine/apr.h"
#include "engine/code_tables.h"
#include "engine/loan_equations.h"
#include "engine/schedule_normal.h"
#include "engine/schedule_usrule.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

struct TRoundTrip {
  quint8 freq;
  double ratePct;
  int count;
  double payment;    // the level payment of 100,000 at ratePct, to the cent
  double ratePctBack; // the rate that this payment repays exactly
};

// clang-format off
const TRoundTrip kRoundTrips[] = {
      {Freq::Monthly, 0.5, 12, 8355.92, 0.499999674},
      {Freq::Monthly, 0.5, 60, 1687.93, 0.499906699},
      {Freq::Monthly, 0.5, 180, 576.76, 0.499884496},
      {Freq::Monthly, 0.5, 360, 299.19, 0.500011234},
      {Freq::Monthly, 0.5, 480, 229.90, 0.499912322},
      {Freq::Monthly, 6, 12, 8606.64, 5.999935368},
      {Freq::Monthly, 6, 60, 1933.28, 5.999996711},
      {Freq::Monthly, 6, 180, 843.86, 6.000058711},
      {Freq::Monthly, 6, 360, 599.55, 5.999991832},
      {Freq::Monthly, 6, 480, 550.21, 5.999947775},
      {Freq::Monthly, 16, 12, 9073.09, 16.000089051},
      {Freq::Monthly, 16, 60, 2431.81, 16.000080710},
      {Freq::Monthly, 16, 180, 1468.70, 15.999989363},
      {Freq::Monthly, 16, 360, 1344.76, 16.000037240},
      {Freq::Monthly, 16, 480, 1335.65, 16.000018682},
      {Freq::Monthly, 18, 12, 9168.00, 18.000014906},
      {Freq::Monthly, 18, 60, 2539.34, 17.999949582},
      {Freq::Monthly, 18, 180, 1610.42, 17.999985553},
      {Freq::Monthly, 18, 360, 1507.09, 18.000056702},
      {Freq::Monthly, 18, 480, 1501.18, 17.999972087},
      {Freq::Monthly, 20, 12, 9263.45, 19.999987678},
      {Freq::Monthly, 20, 60, 2649.39, 20.000029268},
      {Freq::Monthly, 20, 180, 1756.30, 20.000047333},
      {Freq::Monthly, 20, 360, 1671.02, 20.000015970},
      {Freq::Monthly, 20, 480, 1667.26, 19.999950772},
      {Freq::Monthly, 25, 12, 9504.42, 24.999993274},
      {Freq::Monthly, 25, 60, 2935.13, 24.999960126},
      {Freq::Monthly, 25, 180, 2135.53, 25.000013931},
      {Freq::Monthly, 25, 360, 2084.58, 25.000016430},
      {Freq::Monthly, 25, 480, 2083.44, 25.000022135},
      {Freq::Monthly, 30, 12, 9748.71, 29.999945133},
      {Freq::Monthly, 30, 60, 3235.34, 30.000006675},
      {Freq::Monthly, 30, 180, 2529.70, 29.999985453},
      {Freq::Monthly, 30, 360, 2500.34, 29.999943854},
      {Freq::Monthly, 30, 480, 2500.02, 30.000026369},
      {Freq::Monthly, 60, 12, 11282.54, 59.999981102},
      {Freq::Monthly, 60, 60, 5282.82, 60.000020961},
      {Freq::Monthly, 60, 180, 5000.77, 60.000032488},
      {Freq::Monthly, 60, 360, 5000.00, 59.999998587},
      {Freq::Monthly, 60, 480, 5000.00, 59.999999996},
      {Freq::Weekly, 0.5, 52, 1927.98, 0.499890413},
      {Freq::Weekly, 0.5, 260, 389.46, 0.499835743},
      {Freq::Weekly, 0.5, 780, 133.08, 0.500094066},
      {Freq::Weekly, 0.5, 1560, 69.03, 0.499655535},
      {Freq::Weekly, 0.5, 2080, 53.05, 0.500285691},
      {Freq::Weekly, 6, 52, 1982.46, 6.000496287},
      {Freq::Weekly, 6, 260, 445.41, 6.000171025},
      {Freq::Weekly, 6, 780, 194.51, 6.000336113},
      {Freq::Weekly, 6, 1560, 138.26, 5.999792569},
      {Freq::Weekly, 6, 2080, 126.91, 5.999755837},
      {Freq::Weekly, 16, 52, 2083.97, 15.999547489},
      {Freq::Weekly, 16, 260, 559.32, 16.000021559},
      {Freq::Weekly, 16, 780, 338.52, 16.000306663},
      {Freq::Weekly, 16, 1560, 310.26, 15.999753241},
      {Freq::Weekly, 16, 2080, 308.21, 16.000027699},
      {Freq::Weekly, 18, 52, 2104.66, 17.999914593},
      {Freq::Weekly, 18, 260, 583.93, 17.999822267},
      {Freq::Weekly, 18, 780, 371.22, 18.000099206},
      {Freq::Weekly, 18, 1560, 347.74, 18.000045010},
      {Freq::Weekly, 18, 2080, 346.42, 18.000224087},
      {Freq::Weekly, 20, 52, 2125.47, 19.999598625},
      {Freq::Weekly, 20, 260, 609.13, 19.999747172},
      {Freq::Weekly, 20, 780, 404.89, 19.999999655},
      {Freq::Weekly, 20, 1560, 385.58, 19.999883581},
      {Freq::Weekly, 20, 2080, 384.75, 20.000185116},
      {Freq::Weekly, 25, 52, 2178.06, 24.999782332},
      {Freq::Weekly, 25, 260, 674.64, 25.000351420},
      {Freq::Weekly, 25, 780, 492.46, 25.000267843},
      {Freq::Weekly, 25, 1560, 481.04, 24.999994201},
      {Freq::Weekly, 25, 2080, 480.79, 24.999917388},
      {Freq::Weekly, 30, 52, 2231.44, 29.999934135},
      {Freq::Weekly, 30, 260, 743.55, 30.000166726},
      {Freq::Weekly, 30, 780, 583.49, 30.000031309},
      {Freq::Weekly, 30, 1560, 577.00, 30.000200428},
      {Freq::Weekly, 30, 2080, 576.93, 30.000169217},
      {Freq::Weekly, 60, 52, 2568.10, 60.000164165},
      {Freq::Weekly, 60, 260, 1215.41, 60.000237076},
      {Freq::Weekly, 60, 780, 1154.00, 60.000203069},
      {Freq::Weekly, 60, 1560, 1153.85, 60.000198987},
      {Freq::Weekly, 60, 2080, 1153.85, 60.000199997},
};
// clang-format on

// A loan of 100,000 and `count` level payments a period apart from one
// period after the loan, paid and compounded at `freq`.
void LevelLoan(TCashInputsList &events, quint8 freq, int count, double payment) {
  const double start = Date(2024, 1, 15);
  AddEvent(events, EventKind::Loan, 1, 100000, start, false, freq);
  TcalcDateMathEx calendar;
  AddEvent(events, EventKind::Payment, count, payment, calendar.NextDate(freq, start), payment == 0, freq);
}

} // namespace

TEST(RateSolver, RoundTripsFromPaymentToRateOverRatesAndTerms) {
  for (const TRoundTrip &c : kRoundTrips) {
    SCOPED_TRACE(testing::Message() << "freq " << int(c.freq) << ", " << c.ratePct << " %, " << c.count);
    TCashInputsList toPayment;
    LevelLoan(toPayment, c.freq, c.count, 0);
    TCash_Schedule_Normal paymentEngine;
    paymentEngine.SetInputs(&toPayment, false, c.ratePct / 100, c.freq, 365, false);
    paymentEngine.Calculate();
    ASSERT_NEAR(D(paymentEngine.fltSolvedAmount), c.payment, 1e-9);

    TCashInputsList toRate;
    LevelLoan(toRate, c.freq, c.count, D(paymentEngine.fltSolvedAmount));
    TCash_Schedule_Normal rateEngine;
    rateEngine.FinalBalanceRule = FinalBalance::OpenBalance; // the flows stay level for the APR
    rateEngine.SetInputs(&toRate, true, 0, c.freq, 365, false);
    rateEngine.Calculate();
    EXPECT_NEAR(D(rateEngine.GetRate() * 100), c.ratePctBack, 1e-6);
    // The APR of level flows one unit period apart is that same rate.
    EXPECT_NEAR(D(rateEngine.fltAPR), c.ratePctBack, 1e-6);
  }
}

TEST(RateSolver, LoanEquationSolvesTheRateOfALongHighRateLoan) {
  // 790,000 over 348 months at 13,093.25: python decimal gives
  // 19.8220298095 % a year.
  TLoanInputs in;
  in.Amount = 790000;
  in.Term = 348;
  in.Payment = 13093.25;
  in.LoanDate = Date(2026, 1, 15);
  TequLoan loan;
  loan.Calculate(in);
  EXPECT_EQ(loan.Unknown(), kSolvedRate);
  EXPECT_NEAR(loan.Rate(), 19.8220298095, 1e-6);

  // 100,000 over 360 months at 16 % pays 1,344.76 (1,344.7570 by hand);
  // the rate comes back as 16 % (15.9999950 from that payment).
  in.Amount = 100000;
  in.Term = 360;
  in.Payment = 0;
  in.Rate = 0.16;
  loan.Calculate(in);
  EXPECT_NEAR(D(loan.Payment()), 1344.76, 1e-9);
  in.Rate = 0;
  in.Payment = loan.Payment();
  loan.Calculate(in);
  EXPECT_NEAR(loan.Rate(), 16, 1e-4);
}

TEST(RateSolver, NoRateRepaysPaymentsThatNeverRepayTheAmount) {
  struct Case {
    const char *name;
    double payment;
  };
  // Payments of nothing, or payments that lend more: the balance grows at
  // every rate above -100 % a period.
  const Case cases[] = {{"no payment", 0.001}, {"negative payments", -100}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TCashInputsList events;
    AddLoan(events, 10000, Date(2023, 1, 15));
    AddPayments(events, 12, c.payment, Date(2023, 2, 15));
    TCash_Schedule_Normal engine;
    engine.SetInputs(&events, true, 0, 6, 360, false);
    const auto e = ScheduleError([&] { engine.Calculate(); });
    EXPECT_EQ(e.Code(), 1020);
    EXPECT_EQ(e.Message(), QStringLiteral("Can't calculate unknown rate. Maximum number of periods reached."));
  }
}

TEST(RateSolver, PaymentsBelowTheAmountGiveANegativeRateAboveMinusOneHundredPercentAPeriod) {
  // 10,000 repaid by 12 payments of 800: python decimal gives the monthly
  // rate -0.0062251 (-7.4701 % a year).
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 800, Date(2023, 2, 15));
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events, true, 0, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(D(engine.GetRate()) * 100, -7.4701281, 1e-6);
  EXPECT_GT(D(engine.GetRate()) / 12, -1);
}

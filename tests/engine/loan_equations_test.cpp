#include "engine/loan_equations.h"

#include "engine/cash_events.h"
#include "engine/finance_equations.h"

#include <gtest/gtest.h>

#include <cmath>

// Figures "by hand" below come from the closed formulas evaluated with
// python3's decimal module, and schedules simulated row by row with interest
// rounded half away from zero to cents, as the engine books it:
//   payment  = A x i / (1 - (1 + i)^-n)
//   amount   = P x (1 - (1 + i)^-n) / i
//   interest = sum of round(balance x i) over the rows

namespace {

constexpr double kJan15_2026 = 46037; // day number of 2026-01-15

// Pins the equations' "today" for a test.
class PinnedToday {
public:
  explicit PinnedToday(double day) {
    SetEquationClock([day] { return day; });
  }
  ~PinnedToday() { SetEquationClock({}); }
};

TLoanInputs Loan(long double amount, int term, double rate, long double payment,
                 quint8 method = 0) {
  TLoanInputs in;
  in.Amount = amount;
  in.Term = term;
  in.Rate = rate;
  in.Payment = payment;
  in.AmortMthd = method;
  in.LoanDate = kJan15_2026;
  return in;
}

template <class F> int ErrorCode(F &&f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST(LoanEquations, TodayComesFromTheInjectedClock) {
  PinnedToday pin(kJan15_2026);
  TequLoan loan;
  EXPECT_EQ(loan.LoanDate(), kJan15_2026);
  TLoanInputs in;
  EXPECT_EQ(in.LoanDate, kJan15_2026);
}

TEST(TequLoan, SolvesTheOneMissingValue) {
  struct Case {
    const char *name;
    TLoanInputs in;
    quint8 unknown;
    double solved;    // the solved value as the equation reports it
    double tolerance;
    double interest;
  };
  const Case cases[] = {
      // by hand: 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 -> 888.49; the rows'
      // interest sums to 661.86 (0.02 overpaid, left open).
      {"payment", Loan(10000, 12, 0.12, 0), kSolvedPayment, 888.49, 0.001, 661.86},
      // by hand: 888.49 x (1 - 1.01^-12) / 0.01 = 10000.0238 -> 10000.02
      {"amount", Loan(0, 12, 0.12, 888.49), kSolvedAmount, 10000.02, 0.001, 661.86},
      // by hand: -ln(1 - 0.01 x 10000 / 500) / ln 1.01 = 22.43 -> 22 payments;
      // 22 x 500 = 11000 repays 10000 + 1211.37 interest less 211.37 left open.
      {"count", Loan(10000, 0, 0.12, 500), kSolvedTerm, 22, 0, 1211.37},
      // by hand (bisection): 888.49 over 12 months repays 10000 at
      // 12.00045 %, reported in percent; at that rate the rows' interest
      // sums to 661.87.
      {"rate", Loan(10000, 12, 0, 888.49), kSolvedRate, 12.00045, 0.002, 661.87},
      // No Interest: the rate is not the unknown; 10000 / 12 = 833.33.
      {"no interest", Loan(10000, 12, 0, 0, 4), kSolvedPayment, 833.33, 0.001, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequLoan loan;
    loan.Calculate(c.in);
    EXPECT_EQ(loan.Unknown(), c.unknown);
    double solved = 0;
    switch (c.unknown) {
    case kSolvedAmount: solved = static_cast<double>(loan.Amount()); break;
    case kSolvedTerm: solved = loan.Term(); break;
    case kSolvedRate: solved = loan.Rate(); break;
    default: solved = static_cast<double>(loan.Payment()); break;
    }
    EXPECT_NEAR(solved, c.solved, c.tolerance);
    EXPECT_NEAR(static_cast<double>(loan.TotalInterest()), c.interest, 0.005);
  }
}

TEST(TequLoan, AllValuesGivenSolvesWhatWasSolvedLastTime) {
  TequLoan loan;
  // A new object solves nothing: the given payment stays, only the interest
  // of that schedule is computed.
  loan.Calculate(Loan(10000, 12, 0.12, 888.49));
  EXPECT_EQ(loan.Unknown(), kSolvedNothing);
  EXPECT_NEAR(static_cast<double>(loan.Payment()), 888.49, 1e-9);
  EXPECT_NEAR(static_cast<double>(loan.TotalInterest()), 661.86, 0.005);

  loan.Calculate(Loan(10000, 12, 0.12, 0));
  ASSERT_EQ(loan.Unknown(), kSolvedPayment);
  // by hand: 12000 x 0.01 / (1 - 1.01^-12) = 1066.185 -> 1066.19, solved
  // again although the old payment was handed in.
  loan.Calculate(Loan(12000, 12, 0.12, 888.49));
  EXPECT_EQ(loan.Unknown(), kSolvedPayment);
  EXPECT_NEAR(static_cast<double>(loan.Payment()), 1066.19, 0.001);
}

TEST(TequLoan, TimingAndMethodChooseTheSchedule) {
  // In advance the first payment falls on the loan date:
  // by hand 888.4879 / 1.01 = 879.69.
  TLoanInputs advance = Loan(10000, 12, 0.12, 0);
  advance.InAdvance = true;
  TequLoan a;
  a.Calculate(advance);
  EXPECT_NEAR(static_cast<double>(a.Payment()), 879.69, 0.001);

  // Canadian: semiannual compounding turned into a monthly rate
  // i = 1.06^(1/6) - 1; by hand 10000 x i / (1 - (1 + i)^-12) = 887.13.
  TequLoan canadian;
  canadian.Calculate(Loan(10000, 12, 0.12, 0, 1));
  EXPECT_NEAR(static_cast<double>(canadian.Payment()), 887.13, 0.001);

  // Rule of 78's: the same payment, but the whole finance charge
  // 12 x 888.49 - 10000 = 661.88 is spread by the digits (the rounded
  // shares add up to 661.89), where the normal schedule books 661.86.
  TequLoan rule78;
  rule78.Calculate(Loan(10000, 12, 0.12, 0, 5));
  EXPECT_NEAR(static_cast<double>(rule78.Payment()), 888.49, 0.001);
  EXPECT_NEAR(static_cast<double>(rule78.TotalInterest()), 661.885, 0.006);
}

TEST(TequLoan, RefusesWhatCannotBeSolved) {
  struct Case {
    const char *name;
    TLoanInputs in;
    int code;
  };
  const Case cases[] = {
      {"amount and payment missing", Loan(0, 12, 0.12, 0), 1045},
      {"rate with Fixed Principal", Loan(10000, 12, 0, 500, 2), 1048},
      {"rate with Interest Only", Loan(10000, 12, 0, 500, 3), 1048},
      {"count with Interest Only", Loan(10000, 0, 0.12, 500, 3), 1048},
      {"No Interest with a rate", Loan(10000, 12, 0.05, 0, 4), 1049},
      {"method code above 5", Loan(10000, 12, 0.12, 0, 6), 1034},
      {"negative term", Loan(10000, -12, 0.12, 0), 1046},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequLoan loan;
    EXPECT_EQ(ErrorCode([&] { loan.Calculate(c.in); }), c.code);
  }
  TequLoan loan;
  try {
    loan.Calculate(Loan(0, 12, 0.12, 0));
  } catch (const ECashScheduleException &e) {
    EXPECT_EQ(e.Message(), "Too many unknowns. Enter only one zero value.");
  }
}

TEST(TequLoanLessDownPayment, FinancesThePriceLessTheDownPayment) {
  TLoanLessDownInputs in;
  static_cast<TLoanInputs &>(in) = Loan(0, 12, 0.12, 100);
  in.Price = 25000;
  in.DownPayment = 2000;
  TequLoanLessDownPayment equ;
  equ.Calculate(in);
  // Nothing missing: the payment of the 23000 loan is solved;
  // by hand 23000 x 0.01 / (1 - 1.01^-12) = 2043.52.
  EXPECT_EQ(equ.Unknown(), kSolvedPayment);
  EXPECT_NEAR(static_cast<double>(equ.Amount()), 23000, 1e-9);
  EXPECT_NEAR(static_cast<double>(equ.Payment()), 2043.52, 0.001);
  EXPECT_NEAR(static_cast<double>(equ.DownPct()), 8.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(equ.TotalCost() - equ.TotalInterest()), 23000, 1e-6);
}

TEST(TequLoanLessDownPayment, CompletesPriceDownPaymentAndShare) {
  struct Case {
    const char *name;
    long double price, down, amount, payment;
    double wantPrice, wantDown, wantAmount, wantPct;
  };
  const Case cases[] = {
      // A down payment above the price is dropped; the amount is then
      // solved from the payment (10000.02 by hand, as for the loan) and the
      // down payment is what the price leaves: 9999.98, 49.99990 -> 50.0 %.
      {"down above price", 20000, 25000, 0, 888.49, 20000, 9999.98, 10000.02, 50.0},
      // No price: price = amount + down = 12000; 2000 / 12000 = 16.67 -> 16.7.
      {"price from amount", 0, 2000, 10000, 0, 12000, 2000, 10000, 16.7},
      // Neither price nor down payment: a share of 0, not 0 / 0.
      {"neither", 0, 0, 10000, 0, 0, 0, 10000, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TLoanLessDownInputs in;
    static_cast<TLoanInputs &>(in) = Loan(c.amount, 12, 0.12, c.payment);
    in.Price = c.price;
    in.DownPayment = c.down;
    TequLoanLessDownPayment equ;
    equ.Calculate(in);
    EXPECT_NEAR(static_cast<double>(equ.Price()), c.wantPrice, 0.005);
    EXPECT_NEAR(static_cast<double>(equ.DownPayment()), c.wantDown, 0.005);
    EXPECT_NEAR(static_cast<double>(equ.Amount()), c.wantAmount, 0.005);
    EXPECT_NEAR(static_cast<double>(equ.DownPct()), c.wantPct, 1e-9);
  }

  // A solved rate comes back in percent.
  TLoanLessDownInputs in;
  static_cast<TLoanInputs &>(in) = Loan(10000, 12, 0, 888.49);
  TequLoanLessDownPayment equ;
  equ.Calculate(in);
  EXPECT_EQ(equ.Unknown(), kSolvedRate);
  EXPECT_NEAR(equ.Rate(), 12.00045, 0.002);
  EXPECT_EQ(ErrorCode([&] {
              TLoanLessDownInputs two;
              static_cast<TLoanInputs &>(two) = Loan(0, 0, 0.12, 500);
              equ.Calculate(two);
            }),
            1045);
}

TEST(TequLoanLessPctDown, FinancesThePriceLessAShareOfIt) {
  struct Case {
    const char *name;
    double price, pct;
    long double amount;
    int term;
    double rate;
    double wantPrice, wantPct, wantDown, wantAmount, wantPayment;
  };
  const Case cases[] = {
      // 200000 less 20 %: a 160000 loan; by hand 160000 x 0.005 /
      // (1 - 1.005^-360) = 959.28.
      {"payment", 200000, 0.20, 0, 360, 0.06, 200000, 0.20, 40000, 160000, 959.28},
      // No price: 160000 / (1 - 0.2) = 200000.
      {"price", 0, 0.20, 160000, 360, 0.06, 200000, 0.20, 40000, 160000, 959.28},
      // No share: 1 - 200000 / 250000 = 0.2.
      {"share", 250000, 0, 200000, 360, 0.06, 250000, 0.20, 50000, 200000, 1199.10},
      // Neither price nor share: the loan is the whole price, no down payment.
      {"neither", 0, 0, 100000, 360, 0.06, 100000, 0, 0, 100000, 599.55},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TLoanLessPctDownInputs in;
    static_cast<TLoanInputs &>(in) = Loan(c.amount, c.term, c.rate, 0);
    in.Price = c.price;
    in.DownPct = c.pct;
    TequLoanLessPctDown equ;
    equ.Calculate(in);
    EXPECT_NEAR(equ.Price(), c.wantPrice, 0.005);
    EXPECT_NEAR(equ.DownPct(), c.wantPct, 1e-9);
    EXPECT_NEAR(static_cast<double>(equ.DownAmount()), c.wantDown, 0.005);
    EXPECT_NEAR(static_cast<double>(equ.Amount()), c.wantAmount, 0.005);
    // by hand: 200000 x 0.005 / (1 - 1.005^-360) = 1199.10,
    // 100000 x ... = 599.55
    EXPECT_NEAR(static_cast<double>(equ.Payment()), c.wantPayment, 0.001);
  }

  // The whole price (or more) put down with no price given leaves no loan
  // share to find the price from.
  for (double pct : {1.0, 1.2}) {
    TLoanLessPctDownInputs in;
    static_cast<TLoanInputs &>(in) = Loan(100000, 360, 0.06, 0);
    in.DownPct = pct;
    TequLoanLessPctDown equ;
    EXPECT_EQ(ErrorCode([&] { equ.Calculate(in); }), 717) << pct;
  }

  // A solved rate stays a fraction.
  TLoanLessPctDownInputs in;
  static_cast<TLoanInputs &>(in) = Loan(10000, 12, 0, 888.49);
  TequLoanLessPctDown equ;
  equ.Calculate(in);
  EXPECT_NEAR(equ.Rate(), 0.1200045, 0.00002);
}

namespace {

TBalloonInputs Balloon(long double amount, double rate, long double payment,
                       long double balloonAmt, int period, quint8 method = 0) {
  TBalloonInputs in;
  in.Amount = amount;
  in.Rate = rate;
  in.Payment = payment;
  in.BalloonAmt = balloonAmt;
  in.BalloonPeriod = period;
  in.AmortMthd = method;
  in.LoanDate = kJan15_2026;
  return in;
}

} // namespace

TEST(TequBalloonPmt, SolvesEachOfItsValues) {
  {
    // Payments of 500 on 10000 at 1 % a month: the balance after payment
    // 12 is 4927.01, the first one not above 5000, so the balloon falls on
    // payment 13 and pays 4927.01 + 49.27 = 4976.28 (rows simulated by hand).
    TequBalloonPmt equ;
    equ.Calculate(Balloon(10000, 0.12, 500, 5000, 0));
    EXPECT_EQ(equ.Unknown(), kSolvedBalloonPeriod);
    EXPECT_EQ(equ.BalloonPeriod(), 13);
    EXPECT_NEAR(static_cast<double>(equ.BalloonAmt()), 4976.28, 0.001);
    EXPECT_EQ(equ.TotalInterest(), 0);
  }
  struct Case {
    const char *name;
    TBalloonInputs in;
    quint8 unknown;
    double value;
    double tolerance;
  };
  const Case cases[] = {
      // by hand: (10000 - 5000 x 1.01^-12) / a(11) = 536.55
      {"payment", Balloon(10000, 0.12, 0, 5000, 12), kSolvedPayment, 536.55, 0.001},
      // by hand: 500 x a(23) + 5000 x 1.01^-24 = 14165.74
      {"amount", Balloon(0, 0.12, 500, 5000, 24), kSolvedAmount, 14165.74, 0.001},
      // by hand: (10000 - 300 x a(23)) x 1.01^24 = 4905.31
      {"balloon amount", Balloon(10000, 0.12, 300, 0, 24), kSolvedBalloonAmount, 4905.31, 0.001},
      // A rate of 0.05 % counts as missing here; 888.49 x 11 and a balloon of
      // 888.49 at payment 12 is the 12 % loan again (a fraction).
      {"rate", Balloon(10000, 0.0005, 888.49, 888.49, 12), kSolvedRate, 0.1200045, 0.00002},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequBalloonPmt equ;
    equ.Calculate(c.in);
    EXPECT_EQ(equ.Unknown(), c.unknown);
    double value = 0;
    switch (c.unknown) {
    case kSolvedPayment: value = static_cast<double>(equ.Payment()); break;
    case kSolvedAmount: value = static_cast<double>(equ.Amount()); break;
    case kSolvedBalloonAmount: value = static_cast<double>(equ.BalloonAmt()); break;
    default: value = equ.Rate(); break;
    }
    EXPECT_NEAR(value, c.value, c.tolerance);
  }
}

TEST(TequBalloonPmt, RefusesWhatCannotBeSolved) {
  struct Case {
    const char *name;
    TBalloonInputs in;
    int code;
  };
  const Case cases[] = {
      {"no balloon at all", Balloon(10000, 0.12, 500, 0, 0), 1045},
      {"two missing", Balloon(0, 0.12, 0, 5000, 12), 1045},
      {"rate with Fixed Principal", Balloon(10000, 0, 500, 5000, 12, 2), 1048},
      {"No Interest with a small rate", Balloon(10000, 0.0005, 500, 5000, 12, 4), 1049},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequBalloonPmt equ;
    EXPECT_EQ(ErrorCode([&] { equ.Calculate(c.in); }), c.code);
  }
}

namespace {

TAcceleratedInputs Accelerated(int start, long double extra, int term = 12,
                               bool advance = false) {
  TAcceleratedInputs in;
  in.Amount = 10000;
  in.Term = term;
  in.RatePercent = 12;
  in.ExtraStart = start;
  in.ExtraAmount = extra;
  in.InAdvance = advance;
  in.LoanDate = kJan15_2026;
  return in;
}

} // namespace

TEST(TequAcceleratedPmt, CountsThePaymentsLeftAndTheInterestSaved) {
  struct Case {
    const char *name;
    TAcceleratedInputs in;
    double payment;
    int newTerm;
    double saved;
  };
  const Case cases[] = {
      // 6 payments of 888.49 leave 5149.20; 1088.49 a month then needs
      // ln(1088.49 / (1088.49 - 51.492)) / ln 1.01 = 4.87 -> 5 payments;
      // interest 661.86 - 632.86 = 29.00 (rows simulated by hand).
      {"from payment 7", Accelerated(7, 200), 888.49, 11, 29.00},
      // From the first payment: ln(988.49 / (988.49 - 100)) / ln 1.01 =
      // 10.72 -> 11 payments of 988.49, interest 596.37, saving 65.49.
      {"from the first", Accelerated(1, 100), 888.49, 11, 65.49},
      // In advance (879.69 from the loan date): payment 7 falls six months
      // after the loan, as in arrears; 6 payments leave 5098.23, 5 payments
      // of 1079.69 follow; interest 556.29 - 527.38 = 28.91.
      {"in advance", Accelerated(7, 200, 12, true), 879.69, 11, 28.91},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequAcceleratedPmt equ;
    equ.Calculate(c.in);
    EXPECT_NEAR(static_cast<double>(equ.Payment()), c.payment, 0.001);
    EXPECT_EQ(equ.NewTerm(), c.newTerm);
    EXPECT_NEAR(static_cast<double>(equ.InterestSaved()), c.saved, 0.005);
  }
}

TEST(TequAcceleratedPmt, RefusesAnIncreaseOutsideTheTerm) {
  TequAcceleratedPmt equ;
  EXPECT_EQ(ErrorCode([&] { equ.Calculate(Accelerated(0, 100)); }), 1043);
  EXPECT_EQ(ErrorCode([&] { equ.Calculate(Accelerated(400, 100, 360)); }), 1075);
  TAcceleratedInputs two = Accelerated(7, 100);
  two.Amount = 0;
  two.RatePercent = 0;
  EXPECT_EQ(ErrorCode([&] { equ.Calculate(two); }), 1045);
  TAcceleratedInputs rule = Accelerated(7, 100);
  rule.AmortMthd = 7;
  EXPECT_EQ(ErrorCode([&] { equ.Calculate(rule); }), 1034);
}

namespace {

TRemainingBalanceInputs Remaining(int period, double rate = 12, quint8 method = 0) {
  TRemainingBalanceInputs in;
  in.Amount = 10000;
  in.RatePercent = rate;
  in.Term = 12;
  in.BalancePeriod = period;
  in.AmortMthd = method;
  in.LoanDate = kJan15_2026;
  return in;
}

} // namespace

TEST(TequRemainingBalance, GivesThePaymentAndTheBalanceAfterIt) {
  TequRemainingBalance equ;
  // by hand: payment 888.49; after six rows the balance is 5149.20.
  equ.Calculate(Remaining(6));
  EXPECT_EQ(equ.Unknown(), kSolvedPayment);
  EXPECT_NEAR(static_cast<double>(equ.Payment()), 888.49, 0.001);
  EXPECT_NEAR(static_cast<double>(equ.Balance()), 5149.20, 0.001);

  // No Interest: 833.33 a month; 10000 - 6 x 833.33 = 5000.02.
  equ.Calculate(Remaining(6, 0, 4));
  EXPECT_NEAR(static_cast<double>(equ.Payment()), 833.33, 0.001);
  EXPECT_NEAR(static_cast<double>(equ.Balance()), 5000.02, 0.001);
}

TEST(TequRemainingBalance, RefusesABalancePeriodOutsideTheTerm) {
  struct Case {
    const char *name;
    TRemainingBalanceInputs in;
    int code;
  };
  const Case cases[] = {
      {"at the last payment", Remaining(12), 401},
      {"after the term", Remaining(13), 401},
      {"no period", Remaining(0), 1045},
      {"a negative period", Remaining(-1), 1045},
      {"zero rate, normal method", Remaining(6, 0), 1045},
      {"No Interest with a rate", Remaining(6, 5, 4), 1049},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TequRemainingBalance equ;
    EXPECT_EQ(ErrorCode([&] { equ.Calculate(c.in); }), c.code);
  }
  TequRemainingBalance equ;
  try {
    equ.Calculate(Remaining(12));
  } catch (const EFinanceException &e) {
    EXPECT_EQ(e.Message(), "Total periods must be greater than remaining balance period");
  }
}

TEST(LoanEquations, RaiseLoanErrorMapsItsCodes) {
  struct Case {
    int code;
    const char *text;
  };
  const Case cases[] = {
      {713, "Annual income can't be zero."},
      {716, "Rate can't be zero."},
      {426, "Infinite term.\r\nPayment is less than interest."},
      {705, "Too many unknowns. Enter only one zero."},
      {999, "Unknown loan equation error."},
  };
  for (const Case &c : cases) {
    try {
      RaiseLoanError(c.code);
      FAIL() << c.code;
    } catch (const ELoanException &e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.text));
    }
  }
}

// The U.S. Rule schedule: simple interest on the principal balance, interest
// a payment does not cover carried as unpaid interest and never compounded.
#include "engine/schedule_usrule.h"

#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace schedtest;

namespace {

double D(long double x) { return static_cast<double>(x); }

const TTransactionClass &Row(const TCash_Schedule_Base &engine, int k) { return *(*engine.Lines)[k]; }

} // namespace

TEST(USRuleSchedule, LevelLoanSolvesLikeCompoundInterest) {
  // 10,000 at 12 %, 12 monthly payments: every payment covers its interest,
  // so no interest is ever carried and the payment is the level one; by hand
  // (python, bisection on the final balance with interest rounded to cents
  // each row) the payment is 888.4883 -> 888.49.
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_USRule engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_NEAR(D(engine.fltSolvedAmount), 888.49, 1e-9);
  ASSERT_EQ(engine.Lines->Count(), 13);
  EXPECT_NEAR(D(Row(engine, 1).fltInterestAccrued), 100.00, 1e-9);
  EXPECT_NEAR(D(Row(engine, 1).fltInterestPaid), 100.00, 1e-9);
  EXPECT_NEAR(D(Row(engine, 1).fltUnpaidInterest), 0, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltBalance), 0, 1e-9);
  EXPECT_NEAR(D(engine.Lines->Last()->fltPrincipalBalance), 0, 1e-9);
}

namespace {

// 10,000 at 12 % on 15 January; two payments of 50 (less than the 100 of
// interest a month), then ten payments; the ten may be unknown, or the loan.
struct ShortPayments {
  TCashInputsList events;
  TCash_Schedule_USRule engine;

  ShortPayments(double loan, double later) {
    AddLoan(events, loan, Date(2023, 1, 15), loan == 0);
    AddPayments(events, 2, 50, Date(2023, 2, 15));
    AddPayments(events, 10, later, Date(2023, 4, 15), later == 0);
    engine.SetInputs(&events, false, 0.12L, 6, 360, false);
    engine.Calculate();
  }
};

} // namespace

TEST(USRuleSchedule, ShortPaymentCarriesUnpaidInterestWithoutCompounding) {
  ShortPayments s(10000, 0);
  const TCash_Schedule_USRule &e = s.engine;
  ASSERT_EQ(e.Lines->Count(), 13);
  // Row 1: interest 100, paid 50, 50 carried; the principal stays 10,000.
  EXPECT_NEAR(D(Row(e, 1).fltInterestAccrued), 100, 1e-9);
  EXPECT_NEAR(D(Row(e, 1).fltInterestPaid), 50, 1e-9);
  EXPECT_NEAR(D(Row(e, 1).fltUnpaidInterest), 50, 1e-9);
  EXPECT_NEAR(D(Row(e, 1).fltPrincipalBalance), 10000, 1e-9);
  EXPECT_NEAR(D(Row(e, 1).fltBalance), 10050, 1e-9);
  EXPECT_NEAR(D(Row(e, 1).fltPrincipalPaid), 0, 1e-9);
  // Row 2: interest on the principal alone is again 100 (compound interest
  // would charge 100.50); 100 is now carried.
  EXPECT_NEAR(D(Row(e, 2).fltInterestAccrued), 100, 1e-9);
  EXPECT_NEAR(D(Row(e, 2).fltUnpaidInterest), 100, 1e-9);
  EXPECT_NEAR(D(Row(e, 2).fltPrincipalBalance), 10000, 1e-9);
  EXPECT_NEAR(D(Row(e, 2).fltBalance), 10100, 1e-9);
  // The next payment pays the 200 of interest first. By hand the principal
  // after it is 10,200 - X, repaid by 9 level payments at 1 %:
  // X = 10,200 / (1 + a(9, 1 %)) = 1,066.27; with interest rounded to cents
  // each row (python, bisection on the final balance) X = 1,066.276 -> 1,066.28
  // (the normal kind, compounding the carried interest, needs 1,066.43).
  EXPECT_NEAR(D(e.fltSolvedAmount), 1066.28, 1e-9);
  EXPECT_NEAR(D(Row(e, 3).fltInterestPaid), 200, 1e-9);
  EXPECT_NEAR(D(Row(e, 3).fltUnpaidInterest), 0, 1e-9);
  EXPECT_NEAR(D(Row(e, 3).fltPrincipalBalance), 9133.72, 1e-9);
  EXPECT_NEAR(D(e.Lines->Last()->fltBalance), 0, 1e-9);
}

TEST(USRuleSchedule, UnknownLoanAmountLeavesTheKnownLastPaymentAlone) {
  // The same flows with the payments known (1,066.28) and the loan unknown:
  // by hand (python, bisection) the loan that the U.S. Rule repays exactly
  // is 10,000.04. The last payment stays as entered.
  ShortPayments s(0, 1066.28);
  EXPECT_NEAR(D(s.engine.fltSolvedAmount), 10000.04, 1e-9);
  EXPECT_NEAR(D(s.engine.Lines->Last()->fltPmt), 1066.28, 0.005);
}

TEST(USRuleSchedule, InterestOnlyRowsKeepTheCarriedInterest) {
  // 10,000 at 12 %: a payment of 50 carries 50; two interest-only payments
  // pay their own 100 each and leave the 50 carried; 10,150 then pays the
  // carried and current interest (150) and the whole principal.
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 15));
  AddPayments(events, 1, 50, Date(2023, 2, 15));
  TCashInputClass *io = AddPayments(events, 2, 0, Date(2023, 3, 15));
  io->SeriesType = SeriesKind::InterestOnly;
  AddPayments(events, 1, 10150, Date(2023, 5, 15));
  TCash_Schedule_USRule engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  ASSERT_EQ(engine.Lines->Count(), 5);
  for (int k : {2, 3}) {
    EXPECT_NEAR(D(Row(engine, k).fltPmt), 100, 1e-9) << k;
    EXPECT_NEAR(D(Row(engine, k).fltInterestPaid), 100, 1e-9) << k;
    EXPECT_NEAR(D(Row(engine, k).fltUnpaidInterest), 50, 1e-9) << k;
    EXPECT_NEAR(D(Row(engine, k).fltBalance), 10050, 1e-9) << k;
  }
  const TTransactionClass &last = Row(engine, 4);
  EXPECT_NEAR(D(last.fltInterestPaid), 150, 1e-9);
  EXPECT_NEAR(D(last.fltPrincipalPaid), 10000, 1e-9);
  EXPECT_NEAR(D(last.fltPrincipalBalance), 0, 1e-9);
  EXPECT_NEAR(D(last.fltBalance), 0, 1e-9);
}

TEST(USRuleSchedule, PrincipalFirstPaymentsPayInterestLast) {
  // 1,000 at 12 %: three payments of 300 go wholly to principal while the
  // interest (10, 7, 4 on 1,000, 700, 400) is carried; the last payment of
  // 122 pays the 100 of principal left and the 22 of interest.
  TCashInputsList events;
  AddLoan(events, 1000, Date(2023, 1, 15));
  AddPayments(events, 3, 300, Date(2023, 2, 15))->SeriesType = SeriesKind::PrincipalFirst;
  AddPayments(events, 1, 122, Date(2023, 5, 15))->SeriesType = SeriesKind::PrincipalFirst;
  TCash_Schedule_USRule engine;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  ASSERT_EQ(engine.Lines->Count(), 5);
  struct Expect {
    double interest, principal, paid, unpaid, principalBalance, balance;
  } rows[] = {{10, 300, 0, 10, 700, 710},
              {7, 300, 0, 17, 400, 417},
              {4, 300, 0, 21, 100, 121},
              {1, 100, 22, 0, 0, 0}};
  for (int k = 1; k <= 4; ++k) {
    const TTransactionClass &r = Row(engine, k);
    const Expect &x = rows[k - 1];
    EXPECT_NEAR(D(r.fltInterestAccrued), x.interest, 1e-9) << k;
    EXPECT_NEAR(D(r.fltPrincipalPaid), x.principal, 1e-9) << k;
    EXPECT_NEAR(D(r.fltInterestPaid), x.paid, 1e-9) << k;
    EXPECT_NEAR(D(r.fltUnpaidInterest), x.unpaid, 1e-9) << k;
    EXPECT_NEAR(D(r.fltPrincipalBalance), x.principalBalance, 1e-9) << k;
    EXPECT_NEAR(D(r.fltBalance), x.balance, 1e-9) << k;
  }
}

TEST(USRuleSchedule, OddDaysPaidWithTheFirstPaymentAreAddedOnce) {
  // 10,000 at 12 % on 1 January, 12 payments from 15 February: the 14 odd
  // days are paid with the first payment: per diem 10,000 x 0.12 / 360 =
  // 3.33, 14 x 3.33 = 46.62, so the first payment is 888.49 + 46.62.
  TCashInputsList events;
  AddLoan(events, 10000, Date(2023, 1, 1));
  AddPayments(events, 12, 0, Date(2023, 2, 15), true);
  TCash_Schedule_USRule engine;
  engine.OddDaysPaidWhen = 2;
  engine.SetInputs(&events, false, 0.12L, 6, 360, false);
  engine.Calculate();
  EXPECT_EQ(engine.FirstPeriodType, FirstPeriod::Long);
  EXPECT_NEAR(D(engine.fltOddDaysInterest), 46.62, 1e-9);
  EXPECT_NEAR(D(Row(engine, 1).fltPmt), 935.11, 1e-9);
  EXPECT_NEAR(D(Row(engine, 2).fltPmt), 888.49, 1e-9);
  EXPECT_NEAR(D(Row(engine, 1).fltInterestAccrued), 146.62, 1e-9);
}

TEST(USRuleSchedule, SplitsInterestInEveryBranch) {
  // Two schedules at 12 % a month apart from 15 January, worked by hand; in
  // every row the balance is the principal balance plus the unpaid interest.
  struct Flow {
    quint8 kind, series;
    double amount;
  };
  struct Expect {
    double payment, interest, principal, paid, unpaid, principalBalance, balance;
  };
  struct Case {
    const char *name;
    std::vector<Flow> flows;
    std::vector<Expect> rows;
  } cases[] = {
      {"advance, fixed principal",
       // 5 pays half the interest; an advance carries all its interest; a
       // fixed-principal payment pays its own interest (15 on 1,500) and
       // leaves the 15 carried; the last payment pays 29 and the rest.
       {{EventKind::Loan, 0, 1000},
        {EventKind::Payment, SeriesKind::Level, 5},
        {EventKind::Loan, SeriesKind::Level, 500},
        {EventKind::Payment, SeriesKind::FixedPrincipal, 100},
        {EventKind::Payment, SeriesKind::Level, 1429}},
       {{5, 10, 0, 5, 5, 1000, 1005},
        {0, 10, 0, 0, 15, 1500, 1515},
        {115, 15, 100, 15, 15, 1400, 1415},
        {1429, 14, 1400, 29, 0, 0, 0}}},
      {"principal first short of the interest",
       // 990 is all principal; 10.05 pays the last 10 of principal and
       // only 0.05 of the 10.10 of interest; 10.05 then pays the rest.
       {{EventKind::Loan, 0, 1000},
        {EventKind::Payment, SeriesKind::PrincipalFirst, 990},
        {EventKind::Payment, SeriesKind::PrincipalFirst, 10.05},
        {EventKind::Payment, SeriesKind::Level, 10.05}},
       {{990, 10, 990, 0, 10, 10, 20}, {10.05, 0.10, 10, 0.05, 10.05, 0, 10.05}, {10.05, 0, 0, 10.05, 0, 0, 0}}},
  };
  for (const Case &c : cases) {
    TCashInputsList events;
    for (size_t k = 0; k < c.flows.size(); ++k) {
      const Flow &f = c.flows[k];
      AddEvent(events, f.kind, 1, f.amount, Date(2023, 1 + static_cast<int>(k), 15))->SeriesType = f.series;
    }
    TCash_Schedule_USRule engine;
    engine.SetInputs(&events, false, 0.12L, 6, 360, false);
    engine.Calculate();
    ASSERT_EQ(engine.Lines->Count(), static_cast<int>(c.rows.size()) + 1) << c.name;
    for (size_t k = 0; k < c.rows.size(); ++k) {
      const TTransactionClass &r = Row(engine, static_cast<int>(k) + 1);
      const Expect &x = c.rows[k];
      SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(k + 1));
      EXPECT_NEAR(D(r.fltPmt), x.payment, 1e-9);
      EXPECT_NEAR(D(r.fltInterestAccrued), x.interest, 1e-9);
      EXPECT_NEAR(D(r.fltPrincipalPaid), x.principal, 1e-9);
      EXPECT_NEAR(D(r.fltInterestPaid), x.paid, 1e-9);
      EXPECT_NEAR(D(r.fltUnpaidInterest), x.unpaid, 1e-9);
      EXPECT_NEAR(D(r.fltPrincipalBalance), x.principalBalance, 1e-9);
      EXPECT_NEAR(D(r.fltBalance), x.balance, 1e-9);
    }
  }
}

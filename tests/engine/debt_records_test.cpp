#include "engine/debt_records.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::unique_ptr<TLoanClass> Debt(const QString &name, double balance = 0, double rate = 0, double payment = 0) {
  auto d = std::make_unique<TLoanClass>();
  d->Description = name;
  d->Balance = balance;
  d->InterestRate[0] = rate;
  d->CurrentPmt[0] = payment;
  return d;
}

QStringList Names(const TLoansList &list) {
  QStringList names;
  for (const TLoanClass *d : list)
    names << d->Description;
  return names;
}

TEST(LoanClass, NewDebtIsMonthlyFromTheFifteenthOfThisMonth) {
  struct Case {
    QDate today;
    double loanDate, firstPmtDate; // by hand: days since 1899-12-30
  };
  const Case cases[] = {
      {QDate(2025, 3, 3), 45731, 45762},    // 2025-03-15, 2025-04-15
      {QDate(2025, 3, 31), 45731, 45762},
      {QDate(2025, 12, 20), 46006, 46037},  // 2025-12-15, 2026-01-15
  };
  for (const auto &c : cases) {
    const TLoanClass d(nullptr, c.today);
    EXPECT_EQ(d.LoanDate, c.loanDate) << c.today.toString().toStdString();
    EXPECT_EQ(d.FirstPmtDate, c.firstPmtDate);
    EXPECT_EQ(d.CmpPYR, 6);
    EXPECT_EQ(d.PYR, 6);
    EXPECT_EQ(d.InterestRate.size(), 1u);
    EXPECT_EQ(d.CurrentPmt.size(), 1u);
    EXPECT_TRUE(d.Lines.IsEmpty());
  }
}

TEST(LoanClass, CopyIsDeepAndNullSourceChangesNothing) {
  TLoanClass a(nullptr, QDate(2025, 3, 3));
  a.Description = "Visa";
  a.InterestRate = {0.189, 0.2};
  a.CurrentPmt = {120, 130, 140};
  a.Periods = 24;
  a.Residual = 3.5;
  a.Lines.NewRow()->fltBalance = 1000;
  a.Lines.NewRow()->fltBalance = 900;

  TLoanClass b(&a, QDate(2030, 1, 1));
  EXPECT_EQ(b.Description, "Visa");
  EXPECT_EQ(b.LoanDate, a.LoanDate); // the source's dates win
  EXPECT_EQ(b.InterestRate, a.InterestRate);
  EXPECT_EQ(b.CurrentPmt, a.CurrentPmt);
  EXPECT_EQ(b.Residual, 3.5);
  ASSERT_EQ(b.Lines.Count(), 2);
  EXPECT_NE(b.Lines[0], a.Lines[0]);
  b.Lines[1]->fltBalance = 1;
  EXPECT_EQ(a.Lines[1]->fltBalance, 900);

  b.Assign(nullptr);
  EXPECT_EQ(b.Description, "Visa");
  EXPECT_EQ(b.Lines.Count(), 2);
}

// Keys are compared exactly: rates 0.8 points apart and balances 50 cents
// apart keep their true order (they once compared as equal), and equal
// keys keep the list order, so a payoff order is the same on every run.
TEST(LoansList, SortsCompareExactlyAndKeepTiesInListOrder) {
  struct Case {
    const char *name;
    std::function<void(TLoansList &)> sort;
    QStringList expected;
  };
  // A: rate 5.9 %, balance 100.90, payment 50, min 15, term 12, priority 2
  // B: rate 5.1 %, balance 100.40, payment 50, min 15, term 36, priority 1
  // C: rate 7.0 %, balance 2500,   payment 49.99, min 25, term 12, priority 2
  // D: rate 5.1 %, balance 100.40, payment 75, min 10, term 6,  priority 2
  const Case cases[] = {
      {"rate", &TLoansList::SortByRate, {"B", "D", "A", "C"}},
      {"rate desc", &TLoansList::SortByRateDesc, {"C", "A", "B", "D"}},
      {"balance", &TLoansList::SortByBalance, {"B", "D", "A", "C"}},
      {"balance desc", &TLoansList::SortByBalanceDesc, {"C", "A", "B", "D"}},
      {"payment", &TLoansList::SortByPayment, {"C", "A", "B", "D"}},
      {"payment desc", &TLoansList::SortByPaymentDesc, {"D", "A", "B", "C"}},
      {"min amount", &TLoansList::SortByMinAmount, {"D", "A", "B", "C"}},
      {"min amount desc", &TLoansList::SortByMinAmountDesc, {"C", "A", "B", "D"}},
      {"term", &TLoansList::SortByTerm, {"D", "A", "C", "B"}},
      {"term desc", &TLoansList::SortByTermDesc, {"B", "A", "C", "D"}},
      {"priority", &TLoansList::SortByPriorityValue, {"B", "A", "C", "D"}},
      {"priority desc", &TLoansList::SortByPriorityValueDesc, {"A", "C", "D", "B"}},
  };
  for (const auto &c : cases) {
    TLoansList list;
    auto add = [&](const char *n, double rate, double bal, double pmt, double min, int term, int prio) {
      auto d = Debt(n, bal, rate, pmt);
      d->MinimumPmt = min;
      d->Periods = term;
      d->Priority = prio;
      list.Add(std::move(d));
    };
    add("A", 0.059, 100.90, 50, 15, 12, 2);
    add("B", 0.051, 100.40, 50, 15, 36, 1);
    add("C", 0.070, 2500, 49.99, 25, 12, 2);
    add("D", 0.051, 100.40, 75, 10, 6, 2);
    c.sort(list);
    EXPECT_EQ(Names(list), c.expected) << c.name;
  }
}

TEST(LoansList, NameSortIgnoresLetterCase) {
  TLoansList list;
  for (const char *n : {"visa", "Amex", "car loan", "AMEX"})
    list.Add(Debt(n));
  list.SortByName();
  EXPECT_EQ(Names(list), (QStringList{"Amex", "AMEX", "car loan", "visa"}));
  list.SortByNameDesc();
  EXPECT_EQ(Names(list), (QStringList{"visa", "car loan", "Amex", "AMEX"}));
}

TEST(LoansList, TotalsAndLongestTerm) {
  TLoansList list;
  EXPECT_EQ(list.TotalBalance(), 0);
  EXPECT_EQ(list.MaxTerm(), 0);
  EXPECT_EQ(list.TotalPeriods(), 0);
  auto a = Debt("A", 1000.25, 0.1, 100.5);
  a->TotalInterest = 80.75;
  a->TotalPayments = 1081;
  a->MinimumPmt = 15;
  a->Periods = 11;
  auto b = Debt("B", 5000, 0.2, 200);
  b->TotalInterest = 900.5;
  b->TotalPayments = 5900.5;
  b->MinimumPmt = 25.5;
  b->Periods = 30;
  list.Add(std::move(a));
  list.Add(std::move(b));
  EXPECT_DOUBLE_EQ(list.TotalBalance(), 6000.25);
  EXPECT_DOUBLE_EQ(list.TotalCurrentPayment(), 300.5);
  EXPECT_DOUBLE_EQ(list.TotalInterest(), 981.25);
  EXPECT_DOUBLE_EQ(list.TotalPayments(), 6981.5);
  EXPECT_DOUBLE_EQ(list.TotalMinAmount(), 40.5);
  EXPECT_EQ(list.TotalPeriods(), 41);
  EXPECT_EQ(list.MaxTerm(), 30);
}

TEST(LoansList, CopyToReplacesTheTargetWithCopies) {
  TLoansList source, target;
  target.Add(Debt("old"));
  source.Add(Debt("A", 10));
  source.Add(Debt("B", 20));
  source.CopyTo(&target);
  EXPECT_EQ(Names(target), (QStringList{"A", "B"}));
  EXPECT_NE(target[0], source[0]);
  TLoansList empty;
  empty.CopyTo(&target);
  EXPECT_TRUE(target.IsEmpty());
  try {
    source.CopyTo(nullptr);
    FAIL() << "no error";
  } catch (const ECashScheduleException &e) {
    EXPECT_EQ(e.Code(), 1055);
    EXPECT_EQ(e.Message(), "Memory not allocated for Loans");
  }
}

TEST(LoansList, AllocateMinimumPaymentsMovesTheFreedPaymentToTheFirstDebt) {
  {
    // Balances 1000 and 5000, 2 % minimum each, minimum amounts 15 and 25,
    // payments 100 and 200: by hand the second falls to 5000 x 0.02 = 100
    // and the first gains the 100 freed.
    TLoansList list;
    auto second = Debt("second", 5000, 0.1, 200);
    second->MinimumPmtPrcnt = 0.02;
    second->MinimumPmt = 25;
    second->Priority = 2;
    auto first = Debt("first", 1000, 0.1, 100);
    first->MinimumPmtPrcnt = 0.02;
    first->MinimumPmt = 15;
    first->Priority = 1;
    list.Add(std::move(second));
    list.Add(std::move(first));
    list.AllocateMinimumPayments();
    EXPECT_EQ(Names(list), (QStringList{"first", "second"}));
    EXPECT_DOUBLE_EQ(list[0]->CurrentPmt[0], 200);
    EXPECT_DOUBLE_EQ(list[1]->CurrentPmt[0], 100);
  }
  {
    // Three debts. By hand: A 1234.25 x 0.02 = 24.685 -> 24.69 (half away
    // from zero), frees 50 - 24.69 = 25.31; C 800 x 0.01 = 8 is below its
    // minimum 25, frees 40 - 25 = 15; B takes 60 + 40.31 = 100.31. The total
    // stays 150 and every further payment element follows element 0.
    TLoansList list;
    auto a = Debt("A", 1234.25, 0.1, 50);
    a->MinimumPmtPrcnt = 0.02;
    a->MinimumPmt = 10;
    a->Priority = 3;
    a->CurrentPmt = {50, 50, 50};
    auto b = Debt("B", 500, 0.1, 60);
    b->MinimumPmtPrcnt = 0.03;
    b->MinimumPmt = 20;
    b->Priority = 1;
    b->CurrentPmt = {60, 0};
    auto c = Debt("C", 800, 0.1, 40);
    c->MinimumPmtPrcnt = 0.01;
    c->MinimumPmt = 25;
    c->Priority = 2;
    list.Add(std::move(a));
    list.Add(std::move(b));
    list.Add(std::move(c));
    list.AllocateMinimumPayments();
    EXPECT_EQ(Names(list), (QStringList{"B", "C", "A"}));
    EXPECT_NEAR(list[0]->CurrentPmt[0], 100.31, 1e-9);
    EXPECT_NEAR(list[0]->CurrentPmt[1], 100.31, 1e-9);
    EXPECT_DOUBLE_EQ(list[1]->CurrentPmt[0], 25);
    EXPECT_EQ(list[2]->CurrentPmt, (std::vector<double>{24.69, 24.69, 24.69}));
    EXPECT_NEAR(list.TotalCurrentPayment(), 150, 1e-9);
  }
}

TEST(LoansList, AllocateMinimumPaymentsEdgeCases) {
  {
    // One debt: only its further payment elements take element 0.
    TLoansList list;
    auto only = Debt("only", 1000, 0.1, 80);
    only->MinimumPmtPrcnt = 0.5;
    only->CurrentPmt = {80, 1, 2};
    list.Add(std::move(only));
    list.AllocateMinimumPayments();
    EXPECT_EQ(list[0]->CurrentPmt, (std::vector<double>{80, 80, 80}));
  }
  {
    // A later debt paying less than its minimum rises to it; nothing is
    // freed, so the first debt keeps its payment.
    TLoansList list;
    auto first = Debt("first", 1000, 0.1, 100);
    first->Priority = 1;
    auto low = Debt("low", 5000, 0.1, 80);
    low->MinimumPmtPrcnt = 0.02;
    low->Priority = 2;
    list.Add(std::move(first));
    list.Add(std::move(low));
    list.AllocateMinimumPayments();
    EXPECT_DOUBLE_EQ(list[0]->CurrentPmt[0], 100);
    EXPECT_DOUBLE_EQ(list[1]->CurrentPmt[0], 100);
  }
  {
    // Neither a percentage nor an amount: the debt keeps its payment.
    TLoansList list;
    list.Add(Debt("first", 1000, 0.1, 100));
    list.Add(Debt("free", 1000, 0.1, 70));
    list.AllocateMinimumPayments();
    EXPECT_DOUBLE_EQ(list[0]->CurrentPmt[0], 100);
    EXPECT_DOUBLE_EQ(list[1]->CurrentPmt[0], 70);
  }
  TLoansList empty;
  empty.AllocateMinimumPayments();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(MonthlyTransactionslist, SortByDateIgnoresTheTimeOfDayAndKeepsTies) {
  TMonthlyTransactionslist list;
  auto add = [&](const char *n, double date) {
    auto row = std::make_unique<TMonthlyTransactionClass>();
    row->Description = n;
    row->dTransDate = date;
    list.Add(std::move(row));
  };
  add("late", 45800.2);
  add("same day, later", 45731.9);
  add("same day", 45731.1);
  add("early", 45700);
  list.SortByDate();
  QStringList names;
  for (const auto *row : list)
    names << row->Description;
  EXPECT_EQ(names, (QStringList{"early", "same day, later", "same day", "late"}));
}

} // namespace

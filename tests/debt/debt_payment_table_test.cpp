// The debt adviser's payment table (a row per debt and calendar year, the
// payments month by month) and the schedules of the comprehensive report,
// on the worked example: Visa 1,000 at 18 %, current 100; Car 5,000 at 9 %,
// current 200; first payments in February 2025. Figures from python3's
// decimal module, interest rounded to the cent each month: Visa 11
// payments, 10 x 100.00 then 91.62 (12/2025); Car 28 payments, 27 x 200.00
// then 157.91 (05/2027); 6,649.53 in all. Level payment plan: 22 months,
// interest 552.81, so 6,552.81 paid; consolidation A at 6 %: 28 x 230.17.
#include "debt/debt_buffer.h"

#include "engine/date_math.h"
#include "engine/report_holders.h"
#include "engine/text_format.h"
#include "platform/system_facts.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

void EnterDebt(TbufDebtReduction &b, const QString &name, double balance, float rate, double pmt, double minPmt) {
  TcalcDebtAdviserTransferClass r = b.Inputs;
  r.Description = name;
  r.Balance = balance;
  r.InterestRate = rate;
  r.CurrentPmt = pmt;
  r.MinimumPmt = minPmt;
  r.MinimumPmtPrcnt = 2;
  r.PmtDueDay = 15;
  b.SetInputs(r);
  b.AddDebt();
}

class PaymentTable : public ::testing::Test {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2025, 1, 10), QTime(9, 0));
    EnterDebt(b_, "Visa", 1000, 18, 100, 20);
    EnterDebt(b_, "Car", 5000, 9, 200, 100);
    ASSERT_TRUE(b_.GetDebtNames(names_));
  }

  static QString YearOf(const TMonthlyTransactionClass &row) {
    int y, m, d;
    TcalcDateMathEx::DecodeDate(row.dTransDate, y, m, d);
    return QString::number(y);
  }
  // "description year" of every row, in order.
  static QStringList Rows(const TMonthlyTransactionslist &table) {
    QStringList out;
    for (const TMonthlyTransactionClass *row : table)
      out << row->Description + QLatin1Char(' ') + YearOf(*row);
    return out;
  }
  static long double Sum(const TMonthlyTransactionslist &table) {
    long double sum = 0;
    for (const TMonthlyTransactionClass *row : table)
      sum += std::accumulate(row->Months.begin(), row->Months.end(), 0.0L);
    return sum;
  }
  static std::array<double, 12> Months(std::initializer_list<std::pair<int, double>> paid) {
    std::array<double, 12> m{};
    for (const auto &[month, amount] : paid)
      m[static_cast<size_t>(month - 1)] = amount;
    return m;
  }

  platform::TScopedSystemFacts facts_;
  TbufDebtReduction b_{QDate(2025, 1, 10)};
  QStringList names_;
};

} // namespace

TEST_F(PaymentTable, CurrentPaybackRowsPerDebtAndYear) {
  b_.CurrentPayback = true;
  b_.Calculate();
  TMonthlyTransactionslist table;
  TReportDebtAdviser report;
  b_.BuildPaymentTable(true, names_, table, &report);

  // 28 months: every debt covers 28 / 12 + 1 = 3 years; Visa's two empty
  // years are dated a year apart from its last one. Sorted by date, the
  // rows of one day keep the debts' order.
  EXPECT_EQ(Rows(table), QStringList({" Visa 2025", " Car 2025", " Car 2026", " Visa 2026", " Car 2027", " Visa 2027"}));
  EXPECT_EQ(table[0]->Months, Months({{2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100},
                                      {9, 100}, {10, 100}, {11, 100}, {12, 91.62}}));
  EXPECT_EQ(table[3]->Months, Months({}));
  EXPECT_EQ(table[5]->Months, Months({}));
  EXPECT_EQ(table[4]->Months, Months({{1, 200}, {2, 200}, {3, 200}, {4, 200}, {5, 157.91}}));
  EXPECT_DOUBLE_EQ(std::accumulate(table[2]->Months.begin(), table[2]->Months.end(), 0.0), 2400.0);
  EXPECT_NEAR(static_cast<double>(Sum(table)), 6649.53, 1e-9);
  // Dated by the year's first payment; padded years a year after the last.
  EXPECT_EQ(FormatDateTime(QStringLiteral("mm/dd/yyyy"), table[2]->dTransDate), "01/15/2026");
  EXPECT_EQ(FormatDateTime(QStringLiteral("mm/dd/yyyy"), table[3]->dTransDate), "02/15/2026");
  ASSERT_EQ(report.Debts.Count(), 2);
}

TEST_F(PaymentTable, PlanRowsAndTheConsolidatedLoan) {
  b_.CurrentPayback = false;
  b_.ReductionMethod = 0;
  b_.Calculate();
  TMonthlyTransactionslist table;
  b_.BuildPaymentTable(false, names_, table);
  // 22 months: two years each; the last payment in November 2026.
  EXPECT_EQ(Rows(table), QStringList({" Visa 2025", " Car 2025", " Car 2026", " Visa 2026"}));
  EXPECT_NEAR(static_cast<double>(Sum(table)), 6552.81, 1e-9);
  EXPECT_EQ(table[2]->Months[11], 0.0);
  EXPECT_GT(table[2]->Months[10], 0.0);

  // Consolidation A: the one new loan, its rows in schedule order, not
  // padded.
  b_.ReductionMethod = 2;
  b_.ConsolidationOption = 0;
  b_.Inputs.edConsolidationRateValue = 6;
  b_.Calculate();
  b_.BuildPaymentTable(false, names_, table);
  EXPECT_EQ(Rows(table), QStringList({"Consolidated Loan 2025", "Consolidated Loan 2026", "Consolidated Loan 2027"}));
  EXPECT_EQ(table[0]->Months[0], 0.0);
  EXPECT_EQ(table[0]->Months[1], 230.17);
  EXPECT_NEAR(static_cast<double>(Sum(table)), 28 * 230.17, 1e-9);

  // No plan calculated: an empty table.
  TbufDebtReduction fresh(QDate(2025, 1, 10));
  EnterDebt(fresh, "Visa", 1000, 18, 100, 20);
  fresh.BuildPaymentTable(false, names_, table);
  EXPECT_TRUE(table.IsEmpty());
}

TEST_F(PaymentTable, ReportSchedulesLeaveTheShownTableAlone) {
  b_.CurrentPayback = false;
  b_.ReductionMethod = 0;
  b_.Calculate();
  // The window shows Visa's plan schedule.
  TScheduleList shown;
  b_.BuildDebtSchedule(0, 3, &shown, names_);
  const QString clipboard = b_.ClipboardText();
  const auto resultTexts = b_.Inputs.ResultTexts;

  TReportDebtAdviser report;
  report.PlanLines.Add(std::make_unique<TTransactionClass>()); // left from an earlier report
  b_.BuildReportSchedules(report);
  auto sum = [](const TTransactionsList &lines) {
    long double s = 0;
    for (int i = 0; i < lines.Count(); ++i)
      s += lines[i]->fltPmt;
    return static_cast<double>(s);
  };
  EXPECT_EQ(report.ScheduleLines.Count(), 11 + 28);
  EXPECT_NEAR(sum(report.ScheduleLines), 6649.53, 1e-9);
  EXPECT_EQ(report.PlanLines.Count(), 6 + 22);
  EXPECT_NEAR(sum(report.PlanLines), 6552.81, 1e-9);
  EXPECT_EQ(report.Debts.Count(), 2);
  EXPECT_EQ(b_.ClipboardText(), clipboard);
  EXPECT_EQ(b_.Inputs.ResultTexts, resultTexts);
  EXPECT_FALSE(b_.CurrentPayback);

  // Consolidation: the plan is the new loan's schedule.
  b_.ReductionMethod = 2;
  b_.ConsolidationOption = 0;
  b_.Inputs.edConsolidationRateValue = 6;
  b_.Calculate();
  b_.BuildReportSchedules(report);
  EXPECT_NEAR(sum(report.PlanLines), 28 * 230.17, 1e-9);
  EXPECT_EQ(report.PlanLines.Last()->strPmtNoYr, "D");
}

// The all-debts table, the report lists and the report header of the debt
// adviser, on the worked example: Visa 1,000 at 18 %, current 100; Car 5,000
// at 9 %, current 200; first payments in February 2025. The year totals were
// worked out with python3's decimal module, interest rounded to the cent
// each month (Visa 2025: 1,091.62 paid, 91.62 interest; Car 2025: 2,200.00
// and 343.93; Car 2026: 2,400.00 and 193.41; Car 2027: 957.91 and 20.57).
#include "debt/debt_buffer.h"

#include "engine/loan_records.h"
#include "engine/report_holders.h"
#include "platform/system_facts.h"

#include <gtest/gtest.h>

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

void EnterExample(TbufDebtReduction &b) {
  EnterDebt(b, "Visa", 1000, 18, 100, 20);
  EnterDebt(b, "Car", 5000, 9, 200, 100);
}

QStringList Row(const TScheduleClass &r) {
  return {r.Letter, r.PmtNo, r.PmtMonth, r.Payment, r.Principal, r.Interest, r.Balance};
}

} // namespace

TEST(DebtTables, AllDebtsTableOfTheCurrentPayback) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  b.CurrentPayback = true;
  b.Calculate();
  QStringList names;
  ASSERT_TRUE(b.GetDebtNames(names));
  TScheduleList target;
  TReportDebtAdviser report;
  b.BuildAllDebtsSchedule(1, names, &target, &report);

  // 11 + 28 payment rows and two totals rows for each of 2025, 2026, 2027.
  ASSERT_EQ(target.Count(), 45);
  EXPECT_EQ(Row(*target[0]), QStringList({"B", "1", "02/2025", "100.00", "85.00", "15.00", "915.00"}));
  EXPECT_EQ(Row(*target[1]), QStringList({"C", "1", "02/2025", "200.00", "162.50", "37.50", "4,837.50"}));
  // December 2025: both debts' rows, then the totals, then January.
  EXPECT_EQ(Row(*target[20]).mid(0, 4), QStringList({"B", "11", "12/2025", "91.62"}));
  EXPECT_EQ(Row(*target[21]).mid(0, 3), QStringList({"C", "11", "12/2025"}));
  EXPECT_EQ(Row(*target[22]), QStringList({"Y-T-D", "Totals:", "2025", "3,291.62", "2,856.07", "435.55", ""}));
  EXPECT_EQ(Row(*target[23]), QStringList({"Running", "Totals:", "2025", "3,291.62", "2,856.07", "435.55", ""}));
  EXPECT_EQ(Row(*target[24]).mid(0, 3), QStringList({"C", "12", "01/2026"}));
  EXPECT_EQ(Row(*target[36]), QStringList({"Y-T-D", "Totals:", "2026", "2,400.00", "2,206.59", "193.41", ""}));
  EXPECT_EQ(Row(*target[37]), QStringList({"Running", "Totals:", "2026", "5,691.62", "5,062.66", "628.96", ""}));
  EXPECT_EQ(Row(*target[42]).mid(0, 4), QStringList({"C", "28", "05/2027", "157.91"}));
  EXPECT_EQ(Row(*target[43]), QStringList({"Y-T-D", "Totals:", "2027", "957.91", "937.34", "20.57", ""}));
  EXPECT_EQ(Row(*target[44]), QStringList({"Running", "Totals:", "2027", "6,649.53", "6,000.00", "649.53", ""}));
  EXPECT_EQ(b.PaybackEndMonth, "05/2027");
  EXPECT_EQ(b.Inputs.PaybackTexts[1], "Number of periods to payoff debt is:28");
  EXPECT_EQ(b.Inputs.PaybackTexts[4].trimmed(), "$649.53");

  // The report got the 39 payment lines in the order shown, labelled with
  // their letters, and a copy of the entered debts.
  ASSERT_EQ(report.ScheduleLines.Count(), 39);
  EXPECT_EQ(report.ScheduleLines[1]->strPmtNoYr, "C");
  EXPECT_EQ(report.PlanLines.Count(), 0);
  ASSERT_EQ(report.Debts.Count(), 2);
  EXPECT_EQ(report.Debts[1]->Description, "Car");
}

TEST(DebtTables, PlanTablesFillTheirOwnReportListAndConsolidationHasNoAllDebtsTable) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  QStringList names;
  ASSERT_TRUE(b.GetDebtNames(names));
  TReportDebtAdviser report;
  TScheduleList target;
  b.CurrentPayback = true;
  b.Calculate();
  b.BuildDebtSchedule(0, 1, &target, names, &report);
  ASSERT_EQ(report.ScheduleLines.Count(), 12); // the loan line and 11 payments

  // Level payment, both schedules printed: the plan goes to PlanLines.
  b.CurrentPayback = false;
  b.BothSchedules = true;
  b.ReductionMethod = 0;
  b.Calculate();
  b.BuildAllDebtsSchedule(3, names, &target, &report);
  EXPECT_EQ(report.ScheduleLines.Count(), 12);
  EXPECT_EQ(report.PlanLines.Count(), 6 + 22);
  EXPECT_EQ(b.Inputs.ResultTexts[4].trimmed(), "$552.81");
  EXPECT_EQ(target.Last()->Letter, "Running");
  EXPECT_EQ(target.Last()->Interest, "552.81");

  // Consolidation without extras: no all-debts table, nothing changes.
  b.ReductionMethod = 2;
  b.ConsolidationOption = 0;
  b.Inputs.edConsolidationRateValue = 6;
  b.Calculate();
  const int before = target.Count();
  b.BuildAllDebtsSchedule(3, names, &target, &report);
  EXPECT_EQ(target.Count(), before);
  EXPECT_EQ(report.PlanLines.Count(), 28);
  // Its one loan shows under the letter after the entered debts.
  b.BuildDebtSchedule(0, 3, &target, names, &report);
  EXPECT_EQ(target[1]->Letter, "D");
  EXPECT_EQ(target[1]->Payment, "230.17");
}

TEST(DebtTables, MethodNameAndMonthText) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EXPECT_EQ(b.MonthText(0), "01/2025");
  EXPECT_EQ(b.MonthText(28), "05/2027");
  EXPECT_EQ(b.MonthText(12), "01/2026");
  const std::pair<int, const char *> cases[] = {{0, "Level Payment"}, {1, "Goal"}, {2, "Consolidation"},
                                                {3, "Consolidation"}}; // 3 keeps the name before
  for (const auto &[method, name] : cases) {
    b.ReductionMethod = static_cast<quint8>(method);
    EXPECT_EQ(b.GetMethodName(), name);
  }
}

TEST(DebtTables, ReportHeaderAndPreparedForBlock) {
  platform::TScopedSystemFacts facts;
  facts.Facts().now = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
  TbufDebtReduction b(QDate(2025, 1, 10));
  b.Inputs.Reinvest = 6;
  b.PriorityPayOffMthd = kPrioritySmallestAmount;
  b.ReductionMethod = 1;
  TReportDebtAdviser report;
  report.IsCurrentPayback = false;
  b.PreparedForShown = false;
  b.FillReportHeader(report);
  EXPECT_EQ(report.PreparedOn, "Prepared On: 03/05/25");
  EXPECT_EQ(report.ReinvestRateText, "  6.00%");
  EXPECT_EQ(report.PriorityCaption, "Debt Reduction Priority:");
  EXPECT_EQ(report.PriorityName, "Smallest Amount");
  EXPECT_EQ(report.MethodName, "Goal");
  EXPECT_EQ(report.MethodCaption, "Debt Reduction Method:");
  EXPECT_EQ(report.ReportTitle, "Debt Reduction Result");
  EXPECT_EQ(report.PmtNoCaption, "#/Yr");
  EXPECT_TRUE(report.PreparedForCaption.isEmpty());

  TAccountInfo &a = AccountInfo();
  const TAccountInfo saved = a;
  a = TAccountInfo();
  a.FName = "John";
  a.Initial = "Q";
  a.LName = "Public";
  a.State = "TX"; // a state without a city
  a.Phone1 = "--";
  a.Phone2 = "555-1234";
  a.Extn = " ";
  b.PreparedForShown = true;
  report.IsCurrentPayback = true;
  b.FillReportHeader(report);
  EXPECT_EQ(report.ReportTitle, "Current Payback Schedule");
  EXPECT_EQ(report.PreparedForCaption, "Prepared For:");
  EXPECT_EQ(report.FullName, "John Q. Public");
  EXPECT_EQ(report.CityLine, " TX");
  EXPECT_TRUE(report.Phone1Caption.isEmpty());
  EXPECT_EQ(report.Phone2Caption, "Phone 2:");
  EXPECT_TRUE(report.ExtnCaption.isEmpty());
  EXPECT_TRUE(report.AddressCaption.isEmpty());
  a.City = "Austin ";
  b.FillReportHeader(report);
  EXPECT_EQ(report.CityLine, "Austin, TX");
  a.State.clear();
  b.FillReportHeader(report);
  EXPECT_EQ(report.CityLine, "Austin");
  a = saved;
}

// The plan's table of one debt is that debt's own, whatever order the
// level plan left its list in: the Car pays 22 payments under its letter.
TEST(DebtTables, APlanDebtTableIsThatDebtsOwn) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterExample(b);
  QStringList names;
  ASSERT_TRUE(b.GetDebtNames(names));
  b.CurrentPayback = false;
  b.ReductionMethod = 0;
  b.Calculate();
  TScheduleList target;
  b.BuildDebtSchedule(1, 3, &target, names);
  ASSERT_GT(target.Count(), 23);
  EXPECT_EQ(target[0]->Letter, "C");
  EXPECT_EQ(target[0]->Balance, "5,000.00");
  EXPECT_EQ(b.Inputs.ResultTexts[1], "Number of periods to payoff debt is:22");
  b.BuildDebtSchedule(0, 3, &target, names);
  EXPECT_EQ(target[0]->Letter, "B");
  EXPECT_EQ(target[6]->Payment, "47.54");
}

#include "engine/report_holders.h"

#include <gtest/gtest.h>

#include <set>

namespace {

void AddDebt(TLoansList &list, const QString &name) {
  auto d = std::make_unique<TLoanClass>();
  d->Description = name;
  list.Add(std::move(d));
}

QStringList Descriptions(const TLoansList &list) {
  QStringList out;
  for (const TLoanClass *d : list)
    out << d->Description;
  return out;
}

TEST(ReportDebtAdviser, LabelLoansLettersByPositionOnce) {
  TReportDebtAdviser report;
  report.LabelLoans(); // no debts: nothing to do
  EXPECT_TRUE(report.Debts.IsEmpty());
  for (const char *n : {"Visa", "Car (old)", "Store card"})
    AddDebt(report.Debts, n);
  report.LabelLoans();
  const QStringList labelled{"(B) Visa", "Car (old)", "(D) Store card"};
  EXPECT_EQ(Descriptions(report.Debts), labelled);
  report.LabelLoans();
  EXPECT_EQ(Descriptions(report.Debts), labelled);
}

// Past the 25th debt the letters go on as two-letter labels instead of
// running into the punctuation after "Z", so every debt stays told apart.
TEST(ReportDebtAdviser, LabelsStayDistinctPastTheAlphabet) {
  const std::pair<int, const char *> letters[] = {{0, "B"},   {1, "C"},   {24, "Z"},  {25, "AA"},
                                                  {26, "AB"}, {50, "AZ"}, {51, "BA"}, {700, "ZZ"},
                                                  {701, "AAA"}};
  for (auto [position, letter] : letters)
    EXPECT_EQ(DebtLetter(position), letter) << position;

  TReportDebtAdviser report;
  for (int i = 0; i < 60; ++i)
    AddDebt(report.Debts, QStringLiteral("Card"));
  report.LabelLoans();
  std::set<QString> seen;
  for (const TLoanClass *d : report.Debts)
    seen.insert(d->Description);
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_EQ(report.Debts[24]->Description, "(Z) Card");
  EXPECT_EQ(report.Debts[25]->Description, "(AA) Card");
}

TEST(ReportHolders, StartEmptyAndOwnWhatTheyAreGiven) {
  TReportDebtAdviser debt;
  EXPECT_TRUE(debt.ScheduleLines.IsEmpty() && debt.PlanLines.IsEmpty() && debt.InvestmentLines.IsEmpty());
  EXPECT_FALSE(debt.IsCurrentPayback);
  debt.ScheduleLines.NewRow()->fltPmt = 10;
  debt.PlanLines.NewRow();
  debt.InvestmentLines.NewRow();
  AddDebt(debt.Debts, "Visa");

  TReportAmortization amort;
  EXPECT_EQ(amort.Rows.Count(), 0);
  EXPECT_EQ(amort.Amount, 0);
  TTransactionClass row;
  row.fltPmt = 88849;
  row.dTransDate = 45000;
  amort.Rows.Add(std::make_unique<TAmortReportRow>(row))->iYear = 2023;
  EXPECT_EQ(amort.Rows[0]->fltPmt, 88849);
  EXPECT_EQ(amort.Rows[0]->dTransDate, 45000);
  amort.Rows.Clear();
  EXPECT_EQ(amort.Rows.Count(), 0);

  TReportLoanMatrix matrix;
  EXPECT_EQ(matrix.Rows.Count(), 0);
  TMatrixList grid;
  TMatrixClass first;
  first.Term = 12;
  first.Cells[0] = 888.49;
  grid.Add(first);
  grid.CopyTo(&matrix.Rows);
  grid.Clear();
  ASSERT_EQ(matrix.Rows.Count(), 1);
  EXPECT_EQ(matrix.Rows.Items(0).Cells[0], 888.49);

  TReportLeaseVsBuy lease;
  lease.Pages.Add(std::make_unique<TCashFlowRpt>())->Cells[4][62] = "($1,234)";
  lease.NarrativeLines.Add(std::make_unique<TNarrativeClass>())->Line = "Leasing costs less.";
  EXPECT_EQ(lease.Pages[0]->Cells[4][62], "($1,234)");
  // The holders free all of it (the leak checker of the test build sees any
  // that is left).
}

TEST(ReportLeaseVsBuy, VariablesAreFoundWithoutRegardToLetterCase) {
  TReportLeaseVsBuy lease;
  lease.SetValue("Price of asset Value", "      $25,000.00");
  EXPECT_TRUE(lease.HasValue("PRICE OF ASSET VALUE"));
  EXPECT_EQ(lease.Value("price of asset value"), "      $25,000.00");
  EXPECT_FALSE(lease.HasValue("Termination fee"));
  EXPECT_EQ(lease.Value("Termination fee"), "");
  lease.ClearValues();
  EXPECT_FALSE(lease.HasValue("Price of asset Value"));
}

} // namespace

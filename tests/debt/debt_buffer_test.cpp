// The debt reduction buffer: plan dates, the debt list and its names, the
// entry record, priorities, and the ".dr" file with its refusal.
#include "debt/debt_buffer.h"

#include "engine/app_exception.h"
#include "frame/settings/app_info.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAllOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double Day(int y, int m, int d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

// Visa 1,000 at 18 %, current 100, minimum 20, 2 %; Car 5,000 at 9 %,
// current 200, minimum 100, 2 %.
void EnterDebt(TbufDebtReduction &b, const QString &name, double balance, float rate, double pmt, double minPmt,
               double minPrcnt) {
  TcalcDebtAdviserTransferClass r = b.Inputs;
  r.Description = name;
  r.Balance = balance;
  r.InterestRate = rate;
  r.CurrentPmt = pmt;
  r.MinimumPmt = minPmt;
  r.MinimumPmtPrcnt = minPrcnt;
  r.PmtDueDay = 15;
  b.SetInputs(r);
  b.AddDebt();
}

class DebtBufferTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath("Brolvex.xml"));
    AccountInfo() = TAccountInfo();
  }
  void TearDown() override {
    AppInfo.reset();
    AccountInfo() = TAccountInfo();
  }
  QTemporaryDir dir_;
};

TEST_F(DebtBufferTest, APlanStartsTheMonthAfterItsCreation) {
  TbufDebtReduction b(QDate(2025, 1, 31));
  EXPECT_EQ(b.LoanDate, Day(2025, 1, 15));
  EXPECT_EQ(b.FirstPmtDate, Day(2025, 2, 15));
  EXPECT_EQ(b.StartMonthText, "02/2025");
  EXPECT_EQ(b.Inputs.edGoalDateValue, "02/2026");
  EXPECT_EQ(b.Inputs.SummaryCaptions[0], "(0 Debts)");
  EXPECT_EQ(b.Inputs.CmpPYR.Index, 6);
  EXPECT_EQ(b.CurrentPaybackIdx, -1);
}

TEST_F(DebtBufferTest, DebtsTheirNamesAndTheEntryFields) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  QStringList names{"old"};
  EXPECT_FALSE(b.GetDebtNames(names));
  EXPECT_EQ(names, QStringList{"A. All Debts"});
  EnterDebt(b, "Visa", 1000, 18, 100, 20, 2);
  EnterDebt(b, "Car", 5000, 9, 200, 100, 2);
  ASSERT_EQ(b.DebtCount(), 2);
  EXPECT_EQ(b.GetDebt(0), nullptr);
  EXPECT_EQ(b.GetDebt(3), nullptr);
  const TLoanClass *visa = b.GetDebt(1);
  ASSERT_TRUE(visa);
  EXPECT_DOUBLE_EQ(visa->Rate(), 0.18);
  EXPECT_DOUBLE_EQ(visa->MinimumPmtPrcnt, 0.02);
  EXPECT_EQ(visa->Payment(), 100);
  EXPECT_EQ(visa->LoanDate, Day(2025, 1, 15));
  EXPECT_TRUE(b.GetDebtNames(names));
  EXPECT_EQ(names, (QStringList{"A. All Debts", "B. Visa", "C. Car"}));

  b.PriorityPayOffMthd = kPriorityLowestRate;
  b.ApplyPriority();
  EXPECT_EQ(b.GetDebt(1)->Description, "Car");
  EXPECT_EQ(b.GetDebt(1)->Priority, 1);
  EXPECT_EQ(b.GetDebt(2)->Priority, 2);

  // Deleting the last debt resets the entry and the method flags but keeps
  // the extra amounts and the reinvestment rate.
  b.Inputs.Jan = 50;
  b.Inputs.Reinvest = 6;
  b.Inputs.chkGoalperiodValue = true;
  b.SelectedIndex = 1;
  b.DeleteDebt();
  b.SelectedIndex = 0;
  b.DeleteDebt();
  EXPECT_EQ(b.DebtCount(), 0);
  EXPECT_FALSE(b.Inputs.chkGoalperiodValue);
  EXPECT_TRUE(b.Inputs.chkLevelValue);
  EXPECT_EQ(b.Inputs.Description, "");
  EXPECT_EQ(b.Inputs.Jan, 50);
  EXPECT_EQ(b.Inputs.Reinvest, 6);
}

TEST_F(DebtBufferTest, APlanSavedReadsBackAndARefusedFileChangesNothing) {
  TbufDebtReduction b(QDate(2025, 1, 10));
  EnterDebt(b, "Visa", 1000, 18, 100, 20, 2);
  EnterDebt(b, "Car", 5000, 9, 200, 100, 2);
  b.GetDebt(1)->Priority = 2;
  b.GetDebt(2)->Priority = 1;
  b.PriorityPayOffMthd = kPriorityUserOverride;
  b.SortOrder = true;
  b.SortColumn = 3;
  b.CurrentPaybackIdx = 1;
  b.StartMonthText = "03/2025";
  AccountInfo().LName = "Lee";
  const QString file = dir_.filePath("plan.dr");
  b.SaveToFile(file);

  AccountInfo() = TAccountInfo();
  TbufDebtReduction c(QDate(2026, 6, 1));
  ASSERT_TRUE(c.LoadFromFile(file));
  ASSERT_EQ(c.DebtCount(), 2);
  EXPECT_EQ(c.GetDebt(1)->Description, "Visa");
  EXPECT_EQ(c.GetDebt(1)->Priority, 2);
  EXPECT_DOUBLE_EQ(c.GetDebt(2)->Rate(), 0.09);
  EXPECT_EQ(c.GetDebt(2)->PmtDueDay, 15);
  EXPECT_EQ(c.PriorityPayOffMthd, kPriorityUserOverride);
  EXPECT_TRUE(c.SortOrder);
  EXPECT_EQ(c.SortColumn, 3);
  EXPECT_EQ(c.CurrentPaybackIdx, 1);
  EXPECT_EQ(c.StartMonthText, "03/2025");
  EXPECT_EQ(AccountInfo().LName, "Lee");

  // A refused file: error 1044, and the plan, its choices and the borrower stay.
  QFile bad(dir_.filePath("bad.dr"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(ReadAllOf(file)).replace("<Reinvest>", "<Reinvestment>"));
  bad.close();
  AccountInfo().LName = "kept";
  try {
    c.LoadFromFile(bad.fileName());
    ADD_FAILURE() << "no error";
  } catch (const EAppException &e) {
    EXPECT_EQ(e.Code(), 1044);
    EXPECT_EQ(e.Message(), "Data file was created with an unsupported version.\r\rOr unrecognized file type.");
  }
  EXPECT_EQ(c.DebtCount(), 2);
  EXPECT_EQ(c.SortColumn, 3);
  EXPECT_EQ(AccountInfo().LName, "kept");

  EXPECT_THROW(b.SaveToFile(dir_.filePath("no/such/folder/plan.dr")), EAppException);
}

} // namespace

// The debt adviser's and the three advisers' data files: byte-exact
// documents written by hand from their element lists, round trips, and
// reads that fail without changing anything.
#include "frame/files/corvn_file_read_write.h"

#include <QTemporaryDir>
#include <cfloat>
#include <gtest/gtest.h>

#include "tests/frame/data_file_test_support.h"

namespace {

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";

// ---------------------------------------------------------------- debt adviser

TcalcDebtAdviserTransferClass SamplePlan() {
  TcalcDebtAdviserTransferClass t;
  t.PmtMthd = 1;
  t.ConsolidationAmt = 2500.5;
  t.ConsolidationPmt = 0;
  t.edConsolidationRateValue = 6;
  t.edConsolidationPeriodsValue = 36;
  t.chkLevelValue = true;
  t.chkExtraPmtValue = true;
  t.chkReinvestValue = true;
  t.chkPayExtrathisMonthValue = true;
  t.rbFullBalanceValue = false;
  t.rbThisAmtValue = true;
  t.edGoalDateValue = "02/2026";
  t.Dec = 100;
  t.Jun = 0.00001;
  t.Reinvest = 6.1f;
  return t;
}

TDebtAdviserXMLHeader SampleHeader() {
  TDebtAdviserXMLHeader h;
  h.PriorityPayOffMthd = 2;
  h.strStartDate = "01/2025";
  h.SortOrder = 1;
  h.SortColumn = 4;
  h.CurrentPaybackIdx = 0;
  h.DebtReductionIdx = -1;
  return h;
}

TAccountInfo SampleAccount() {
  TAccountInfo a;
  a.ID = "A-1";
  a.FName = "Ann";
  a.LName = "Lee";
  a.City = "Austin";
  a.State = "TX";
  return a;
}

void AddDebt(TLoansList &list, const QString &name, double balance, double rate, double pmt, double minPmt,
             double minPrcnt, int dueDay, int priority, bool chkMin, quint8 cmp = 6) {
  TLoanClass d;
  d.Description = name;
  d.Balance = balance;
  d.InterestRate = {rate};
  d.CurrentPmt = {pmt};
  d.MinimumPmt = minPmt;
  d.MinimumPmtPrcnt = minPrcnt;
  d.PmtDueDay = dueDay;
  d.Priority = priority;
  d.ChkMinPmt = chkMin;
  d.CmpPYR = cmp;
  list.Add(d);
}

QByteArray Months(const QByteArray &indent) {
  QByteArray out;
  const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const char *n : names) {
    const QByteArray v = QByteArray(n) == "Dec" ? "100" : QByteArray(n) == "Jun" ? "1E-5" : "0";
    out += indent + "<" + n + ">" + v + "</" + n + ">\r\n";
  }
  return out;
}

// Written by hand from the document's element table: one debt.
const QByteArray kDebtFile =
    kDecl + "<DebtAdviser Calculator=\"DR\" MajorVersion=\"1\" MinorVersion=\"0\">\r\n"
            "\t<PriorityPayOffMthd>2</PriorityPayOffMthd>\r\n"
            "\t<strStartDate>01/2025</strStartDate>\r\n"
            "\t<SortOrder>1</SortOrder>\r\n"
            "\t<SortColumn>4</SortColumn>\r\n"
            "\t<CurrentPaybackIdx>0</CurrentPaybackIdx>\r\n"
            "\t<DebtReductionIdx>-1</DebtReductionIdx>\r\n"
            "\t<PmtMthd>1</PmtMthd>\r\n"
            "\t<ConsolidationAmt>2500.5</ConsolidationAmt>\r\n"
            "\t<ConsolidationPmt>0</ConsolidationPmt>\r\n"
            "\t<edConsolidationRateValue>6</edConsolidationRateValue>\r\n"
            "\t<edConsolidationPeriodsValue>36</edConsolidationPeriodsValue>\r\n"
            "\t<chkLevelValue>True</chkLevelValue>\r\n"
            "\t<chkConsolidationValue>False</chkConsolidationValue>\r\n"
            "\t<chkExtraPmtValue>True</chkExtraPmtValue>\r\n"
            "\t<chkGoalperiodValue>False</chkGoalperiodValue>\r\n"
            "\t<chkReinvestValue>True</chkReinvestValue>\r\n"
            "\t<chkPayEachMonthValue>False</chkPayEachMonthValue>\r\n"
            "\t<chkPayExtrathisMonthValue>True</chkPayExtrathisMonthValue>\r\n"
            "\t<edGoalDateValue>02/2026</edGoalDateValue>\r\n"
            "\t<edPayEachMonthValue>0</edPayEachMonthValue>\r\n"
            "\t<rbFullBalanceValue>False</rbFullBalanceValue>\r\n"
            "\t<rbHigherIntRateValue>False</rbHigherIntRateValue>\r\n"
            "\t<rbThisAmtValue>True</rbThisAmtValue>\r\n" +
    Months("\t") +
    "\t<Reinvest>6.09999990463257</Reinvest>\r\n"
    "\t<PreparedFor>\r\n"
    "\t\t<ID>A-1</ID>\r\n"
    "\t\t<FName>Ann</FName>\r\n"
    "\t\t<Initial/>\r\n"
    "\t\t<LName>Lee</LName>\r\n"
    "\t\t<Business/>\r\n"
    "\t\t<Adrs1/>\r\n"
    "\t\t<Adrs2/>\r\n"
    "\t\t<City>Austin</City>\r\n"
    "\t\t<Zip/>\r\n"
    "\t\t<Country/>\r\n"
    "\t\t<Phone1/>\r\n"
    "\t\t<Phone2/>\r\n"
    "\t\t<Extn/>\r\n"
    "\t\t<State>TX</State>\r\n"
    "\t</PreparedFor>\r\n"
    "\t<Debts>\r\n"
    "\t\t<Debt>\r\n"
    "\t\t\t<Description>Visa &amp; Co</Description>\r\n"
    "\t\t\t<MinimumPmt>20</MinimumPmt>\r\n"
    "\t\t\t<MinimumPmtPrcnt>0.02</MinimumPmtPrcnt>\r\n"
    "\t\t\t<Balance>1000</Balance>\r\n"
    "\t\t\t<CurrentPmt>100</CurrentPmt>\r\n"
    "\t\t\t<InterestRate>0.189</InterestRate>\r\n"
    "\t\t\t<cbxCmpPYRXfer>6</cbxCmpPYRXfer>\r\n"
    "\t\t\t<PmtDueDay>15</PmtDueDay>\r\n"
    "\t\t\t<Priority>1</Priority>\r\n"
    "\t\t\t<ChkMinPmt>False</ChkMinPmt>\r\n"
    "\t\t</Debt>\r\n"
    "\t</Debts>\r\n"
    "</DebtAdviser>\r\n";

void ExpectSameDebts(const TLoansList &a, const TLoansList &b) {
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) {
    const TLoanClass &x = *a[i], &y = *b[i];
    EXPECT_EQ(x.Description, y.Description) << i;
    EXPECT_EQ(x.Balance, y.Balance) << i;
    EXPECT_EQ(x.Rate(), y.Rate()) << i;
    EXPECT_EQ(x.Payment(), y.Payment()) << i;
    EXPECT_EQ(x.MinimumPmt, y.MinimumPmt) << i;
    EXPECT_EQ(x.MinimumPmtPrcnt, y.MinimumPmtPrcnt) << i;
    EXPECT_EQ(x.CmpPYR, y.CmpPYR) << i;
    EXPECT_EQ(x.PmtDueDay, y.PmtDueDay) << i;
    EXPECT_EQ(x.Priority, y.Priority) << i;
    EXPECT_EQ(x.ChkMinPmt, y.ChkMinPmt) << i;
  }
}

void ExpectSameHeader(const TDebtAdviserXMLHeader &a, const TDebtAdviserXMLHeader &b) {
  EXPECT_EQ(a.PriorityPayOffMthd, b.PriorityPayOffMthd);
  EXPECT_EQ(a.strStartDate, b.strStartDate);
  EXPECT_EQ(a.SortOrder, b.SortOrder);
  EXPECT_EQ(a.SortColumn, b.SortColumn);
  EXPECT_EQ(a.CurrentPaybackIdx, b.CurrentPaybackIdx);
  EXPECT_EQ(a.DebtReductionIdx, b.DebtReductionIdx);
}

class DebtAdviserFileTest : public ::testing::Test {
protected:
  void SetUp() override { AccountInfo() = SampleAccount(); }
  void TearDown() override { AccountInfo() = TAccountInfo(); }
  QTemporaryDir dir_;
  QString file_ = dir_.filePath("plan.dr");
  TCorvnFileReadWrite rw_;
};

TEST_F(DebtAdviserFileTest, WritesTheDocumentByteForByteAndReadsItBack) {
  TLoansList debts;
  AddDebt(debts, "Visa & Co", 1000, 0.189, 100, 20, 0.02, 15, 1, false);
  rw_.WriteDebtAdviser(file_, SamplePlan(), debts, SampleHeader());
  EXPECT_EQ(ReadAll(file_), kDebtFile);

  AccountInfo() = TAccountInfo();
  AccountInfo().Phone1 = "kept";
  TcalcDebtAdviserTransferClass plan;
  plan.Description = "entry kept";
  TLoansList read;
  AddDebt(read, "old", 1, 0.1, 1, 0, 0, 1, 1, false);
  TDebtAdviserXMLHeader header;
  ASSERT_TRUE(rw_.ReadDebtAdviser(file_, plan, read, header)) << rw_.LastError().toStdString();
  TcalcDebtAdviserTransferClass want = SamplePlan();
  want.Description = "entry kept"; // the entry fields are not in the file
  EXPECT_EQ(plan, want);
  ExpectSameHeader(header, SampleHeader());
  ExpectSameDebts(read, debts);
  TAccountInfo account = SampleAccount();
  account.Phone1 = "kept"; // empty in the file: left as it was
  EXPECT_EQ(AccountInfo(), account);
}

TEST_F(DebtAdviserFileTest, RoundTripsManyDebtsAndNoDebts) {
  TLoansList debts;
  AddDebt(debts, "Visa", 1000, 0.18, 100, 20, 0.02, 1, 3, true, 0);
  AddDebt(debts, QString::fromUtf8("Car \u20ac <loan>"), 5000.27, 0.09, 200.01, 100, 0.025, 31, 2, false, 12);
  AddDebt(debts, "", 12345678.91, 0.000123456789012345, 0.01, 0, 1, 0, 1, false, 2);
  TcalcDebtAdviserTransferClass plan = SamplePlan();
  plan.edGoalDateValue = "  /    "; // the empty goal field's text keeps its blanks
  TDebtAdviserXMLHeader header = SampleHeader();
  header.strStartDate.clear();
  rw_.WriteDebtAdviser(file_, plan, debts, header);
  EXPECT_EQ(ReadAll(file_).count("<Debt>"), 3);

  TcalcDebtAdviserTransferClass readPlan;
  TLoansList read;
  TDebtAdviserXMLHeader readHeader;
  readHeader.strStartDate = "kept";
  ASSERT_TRUE(rw_.ReadDebtAdviser(file_, readPlan, read, readHeader)) << rw_.LastError().toStdString();
  EXPECT_EQ(readPlan, plan);
  ExpectSameDebts(read, debts);
  header.strStartDate = "kept";
  ExpectSameHeader(readHeader, header);

  TLoansList none;
  rw_.WriteDebtAdviser(file_, plan, none, SampleHeader());
  EXPECT_FALSE(ReadAll(file_).contains("Debts"));
  ASSERT_TRUE(rw_.ReadDebtAdviser(file_, readPlan, read, readHeader));
  EXPECT_EQ(read.Count(), 0);
}

TEST_F(DebtAdviserFileTest, OptionalElementsAndFlagTexts) {
  QByteArray bytes = QByteArray(kDebtFile)
                         .replace("\t<SortOrder>1</SortOrder>\r\n", "")
                         .replace("<SortColumn>4</SortColumn>", "<SortColumn/>")
                         .replace("<City>Austin</City>", "<City></City>")
                         .replace("<State>TX</State>", "<State>Texas</State>")
                         .replace("<FName>Ann</FName>", "<FName>Annabelle Catherine Montgomery-Smythe</FName>")
                         .replace("<chkLevelValue>True</chkLevelValue>", "<chkLevelValue>true</chkLevelValue>")
                         .replace("<ChkMinPmt>False</ChkMinPmt>", "<ChkMinPmt>1</ChkMinPmt>")
                         .replace("\t<PreparedFor>", "\t<Future>later</Future>\r\n\t<PreparedFor>");
  WriteAll(file_, bytes);
  AccountInfo().City = "Dallas";
  TcalcDebtAdviserTransferClass plan;
  plan.chkLevelValue = false;
  TLoansList debts;
  TDebtAdviserXMLHeader header;
  header.SortOrder = 7;
  header.SortColumn = 3;
  ASSERT_TRUE(rw_.ReadDebtAdviser(file_, plan, debts, header)) << rw_.LastError().toStdString();
  EXPECT_EQ(header.SortOrder, 7);
  EXPECT_EQ(header.SortColumn, 3);
  EXPECT_EQ(AccountInfo().City, "Dallas");
  EXPECT_EQ(AccountInfo().State, "Te");
  EXPECT_EQ(AccountInfo().FName, "Annabelle Catherine Montg"); // 25 characters
  EXPECT_TRUE(plan.chkLevelValue);
  ASSERT_EQ(debts.Count(), 1);
  EXPECT_TRUE(debts[0]->ChkMinPmt);
}

// A read that fails leaves the plan, the header, the debts and the global
// borrower record as they were, whatever it had read before the failure.
TEST_F(DebtAdviserFileTest, AFailedReadChangesNothing) {
  const QByteArray secondDebt = "\t\t<Debt>\r\n\t\t\t<Description>Car</Description>\r\n"
                                "\t\t\t<MinimumPmt>100</MinimumPmt>\r\n";
  const std::pair<const char *, QByteArray> cases[] = {
      {"no Reinvest", QByteArray(kDebtFile).replace("\t<Reinvest>6.09999990463257</Reinvest>\r\n", "")},
      {"empty Jan", QByteArray(kDebtFile).replace("<Jan>0</Jan>", "<Jan/>")},
      {"no goal date", QByteArray(kDebtFile).replace("\t<edGoalDateValue>02/2026</edGoalDateValue>\r\n", "")},
      {"flag not a flag", QByteArray(kDebtFile).replace("<rbThisAmtValue>True", "<rbThisAmtValue>Yes")},
      {"calculator dr", QByteArray(kDebtFile).replace("Calculator=\"DR\"", "Calculator=\"dr\"")},
      {"version 2", QByteArray(kDebtFile).replace("MajorVersion=\"1\"", "MajorVersion=\"2\"")},
      {"priority 9", QByteArray(kDebtFile).replace("<PriorityPayOffMthd>2<", "<PriorityPayOffMthd>9<")},
      {"sort order 2", QByteArray(kDebtFile).replace("<SortOrder>1<", "<SortOrder>2<")},
      {"sort column 6", QByteArray(kDebtFile).replace("<SortColumn>4<", "<SortColumn>6<")},
      {"payback index -2", QByteArray(kDebtFile).replace("<CurrentPaybackIdx>0<", "<CurrentPaybackIdx>-2<")},
      {"payment option 2", QByteArray(kDebtFile).replace("<PmtMthd>1<", "<PmtMthd>2<")},
      {"negative periods", QByteArray(kDebtFile).replace("PeriodsValue>36<", "PeriodsValue>-36<")},
      {"compounding 13", QByteArray(kDebtFile).replace("<cbxCmpPYRXfer>6<", "<cbxCmpPYRXfer>13<")},
      {"due day 32", QByteArray(kDebtFile).replace("<PmtDueDay>15<", "<PmtDueDay>32<")},
      {"negative priority", QByteArray(kDebtFile).replace("<Priority>1<", "<Priority>-1<")},
      {"minimum of 200 %", QByteArray(kDebtFile).replace("<MinimumPmtPrcnt>0.02<", "<MinimumPmtPrcnt>2<")},
      {"debt without a rate", QByteArray(kDebtFile).replace("\t\t\t<InterestRate>0.189</InterestRate>\r\n", "")},
      {"second debt cut short", QByteArray(kDebtFile).replace("\t</Debts>", secondDebt + "\t\t</Debt>\r\n\t</Debts>")},
      {"truncated", kDebtFile.left(kDebtFile.size() - 40)},
  };
  for (const auto &[what, bytes] : cases) {
    WriteAll(file_, bytes);
    TcalcDebtAdviserTransferClass plan;
    TLoansList debts;
    AddDebt(debts, "mine", 1, 0.1, 1, 0, 0, 1, 1, false);
    TDebtAdviserXMLHeader header;
    AccountInfo() = TAccountInfo();
    AccountInfo().City = "mine";
    EXPECT_FALSE(rw_.ReadDebtAdviser(file_, plan, debts, header)) << what;
    EXPECT_FALSE(rw_.LastError().isEmpty()) << what;
    EXPECT_TRUE(rw_.Document().IsEmpty()) << what;
    EXPECT_EQ(plan, TcalcDebtAdviserTransferClass()) << what;
    ExpectSameHeader(header, TDebtAdviserXMLHeader());
    ASSERT_EQ(debts.Count(), 1) << what;
    EXPECT_EQ(debts[0]->Description, "mine");
    TAccountInfo account;
    account.City = "mine";
    EXPECT_EQ(AccountInfo(), account) << what;
  }
}

// ------------------------------------------------------------- lease vs buy

TLeaseVsBuyRec SampleLease() {
  TLeaseVsBuyRec r;
  r.DepreciateValue = true;
  r.LifeValue = 5;
  r.DepreciationMthdIdx = 1;
  r.Section179AmtValue = 1000;
  r.DeductDepositWhenIdx = 2;
  r.DeductSalesTaxWhenIdx = 1;
  r.AutoValue = true;
  r.ListedValue = false;
  r.LeasePmtValue = 399.99;
  r.LeaseNumPmtsValue = 36;
  r.LeasePmtPYRIdx = 5;
  r.LeaseSalesTaxValue = 7.25f;
  r.LeaseDepositValue = 500;
  r.AcquisitionCostsValue = 650;
  r.LeaseMiscExpenseValue = 0;
  r.LeaseEndExpenseValue = 350;
  r.LeaseEndValueValue = 15000;
  r.OverrideEndLeaseChecked = true;
  r.LeaseEndOptionPriceValue = 14500;
  r.PriceValue = 30000;
  r.PurchaseSalesTaxValue = 7.25f;
  r.TaxFinancedValue = false;
  r.PurchaseDepositValue = 3000;
  r.PurchaseRateValue = 6.1f;
  r.PurchaseNumPmtsValue = 60;
  r.PurchasePmtPYRIdx = 10;
  r.OverrideEndPurchaseCheck = false;
  r.PurchaseEndValueValue = 12000;
  r.DeductablePercentValue = 100;
  r.DiscountRateValue = 8;
  r.BusinessUsePercentValue = 80;
  r.TaxRateValue = 28;
  r.TaxRateSaleValue = 15;
  r.TaxRatePropertyValue = 0;
  r.PropTaxOnPurchaseValue = true;
  r.PropTaxOnLeaseValue = false;
  r.AssetValue = "Van";
  r.BuyerLesseeValue = "A & B <Ltd>";
  return r;
}

const QByteArray kLeaseFile =
    kDecl + "<LeaseVsBuy Calculator=\"LB\" MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
            "\t<DepreciateValue>True</DepreciateValue>\r\n"
            "\t<LifeValue>5</LifeValue>\r\n"
            "\t<DepreciationMthdIdx>1</DepreciationMthdIdx>\r\n"
            "\t<Section179AmtValue>1000</Section179AmtValue>\r\n"
            "\t<DeductDepositWhenIdx>2</DeductDepositWhenIdx>\r\n"
            "\t<DeductSalesTaxWhenIdx>1</DeductSalesTaxWhenIdx>\r\n"
            "\t<AutoValue>True</AutoValue>\r\n"
            "\t<ListedValue>False</ListedValue>\r\n"
            "\t<LeasePmtValue>399.99</LeasePmtValue>\r\n"
            "\t<LeaseNumPmtsValue>36</LeaseNumPmtsValue>\r\n"
            "\t<LeasePmtPYRIdx>5</LeasePmtPYRIdx>\r\n"
            "\t<LeaseSalesTaxValue>7.25</LeaseSalesTaxValue>\r\n"
            "\t<LeaseDepositValue>500</LeaseDepositValue>\r\n"
            "\t<AcquisitionCostsValue>650</AcquisitionCostsValue>\r\n"
            "\t<LeaseMiscExpenseValue>0</LeaseMiscExpenseValue>\r\n"
            "\t<LeaseEndExpenseValue>350</LeaseEndExpenseValue>\r\n"
            "\t<LeaseEndValueValue>15000</LeaseEndValueValue>\r\n"
            "\t<OverrideEndLeaseChecked>True</OverrideEndLeaseChecked>\r\n"
            "\t<LeaseEndOptionPriceValue>14500</LeaseEndOptionPriceValue>\r\n"
            "\t<PriceValue>30000</PriceValue>\r\n"
            "\t<PurchaseSalesTaxValue>7.25</PurchaseSalesTaxValue>\r\n"
            "\t<TaxFinancedValue>False</TaxFinancedValue>\r\n"
            "\t<PurchaseDepositValue>3000</PurchaseDepositValue>\r\n"
            "\t<PurchaseRateValue>6.09999990463257</PurchaseRateValue>\r\n"
            "\t<PurchaseNumPmtsValue>60</PurchaseNumPmtsValue>\r\n"
            "\t<PurchasePmtPYRIdx>10</PurchasePmtPYRIdx>\r\n"
            "\t<OverrideEndPurchaseCheck>False</OverrideEndPurchaseCheck>\r\n"
            "\t<PurchaseEndValueValue>12000</PurchaseEndValueValue>\r\n"
            "\t<DeductablePercentValue>100</DeductablePercentValue>\r\n"
            "\t<DiscountRateValue>8</DiscountRateValue>\r\n"
            "\t<BusinessUsePercentValue>80</BusinessUsePercentValue>\r\n"
            "\t<TaxRateValue>28</TaxRateValue>\r\n"
            "\t<TaxRateSaleValue>15</TaxRateSaleValue>\r\n"
            "\t<TaxRatePropertyValue>0</TaxRatePropertyValue>\r\n"
            "\t<PropTaxOnPurchaseValue>True</PropTaxOnPurchaseValue>\r\n"
            "\t<PropTaxOnLeaseValue>False</PropTaxOnLeaseValue>\r\n"
            "\t<AssetValue>Van</AssetValue>\r\n"
            "\t<BuyerLesseeValue>A &amp; B &lt;Ltd&gt;</BuyerLesseeValue>\r\n"
            "</LeaseVsBuy>\r\n";

// ----------------------------------------------------------- loan comparison

TadvPointsTransferClass SampleComparison() {
  TadvPointsTransferClass t;
  t.PV1Value = 200000;
  t.PV2Value = 199999.99;
  t.NumPmts1Value = 360;
  t.NumPmts2Value = 180;
  t.Rate1Value = 7.25f;
  t.Rate2Value = 6.1f;
  t.Points1Value = 0;
  t.Points2Value = 1.5f;
  t.PointsPaidMthdSimple1Xfer.Index = 0;
  t.PointsPaidMthdSimple2Xfer.Index = 1;
  t.SoldAfterValue = 7;
  t.PYR1Xfer.Index = 5;
  t.CmpPYR1Xfer.Index = 6;
  t.PYR2Xfer.Index = 0;
  t.CmpPYR2Xfer.Index = 12;
  return t;
}

const QByteArray kComparisonFile =
    kDecl + "<LoanComparison Calculator=\"pnt\" MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
            "\t<PV1Value>200000</PV1Value>\r\n"
            "\t<PV2Value>199999.99</PV2Value>\r\n"
            "\t<NumPmts1Value>360</NumPmts1Value>\r\n"
            "\t<NumPmts2Value>180</NumPmts2Value>\r\n"
            "\t<Rate1Value>7.25</Rate1Value>\r\n"
            "\t<Rate2Value>6.09999990463257</Rate2Value>\r\n"
            "\t<Points1Value>0</Points1Value>\r\n"
            "\t<Points2Value>1.5</Points2Value>\r\n"
            "\t<PointsPaidMthdSimple1Xfer>0</PointsPaidMthdSimple1Xfer>\r\n"
            "\t<PointsPaidMthdSimple2Xfer>1</PointsPaidMthdSimple2Xfer>\r\n"
            "\t<SoldAfterValue>7</SoldAfterValue>\r\n"
            "\t<PYR1Xfer>5</PYR1Xfer>\r\n"
            "\t<CmpPYR1Xfer>6</CmpPYR1Xfer>\r\n"
            "\t<PYR2Xfer>0</PYR2Xfer>\r\n"
            "\t<CmpPYR2Xfer>12</CmpPYR2Xfer>\r\n"
            "</LoanComparison>\r\n";

// ----------------------------------------------------------------- refinance

TAdvRefinTransferClass SampleRefinance() {
  TAdvRefinTransferClass t;
  t.AssetValue = "Home";
  t.DeductXfer.Index = 1;
  t.PointsAreXfer.Index = 1;
  t.SoldAfterValue = 10;
  t.ProTaxBracketValue = 28;
  t.DiscountRateValue = 6.1f;
  t.InvestDifferenceXfer.Index = 1;
  t.CurrentLenderValue = "First Bank";
  t.CurrentloanbalanceValue = 150000.55;
  t.PmtsRemainingValue = 300;
  t.CurrentRateValue = 8.5f;
  t.CurrentPYRXfer.Index = 5;
  t.PossibleLenderValue = "";
  t.NewPVValue = 152000;
  t.NumPmtsValue = 360;
  t.PossibleRateValue = 6.75f;
  t.PossiblePYRXfer.Index = 3;
  t.PointsValue = 1;
  t.MiscValue = 1234.56; // 80 bits, written and read to 15 digits
  t.PenaltyValue = 0;
  return t;
}

const QByteArray kRefinanceFile =
    kDecl + "<Refinance Calculator=\"ref\" MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
            "\t<AssetValue>Home</AssetValue>\r\n"
            "\t<DeductXfer>1</DeductXfer>\r\n"
            "\t<PointsAreXfer>1</PointsAreXfer>\r\n"
            "\t<SoldAfterValue>10</SoldAfterValue>\r\n"
            "\t<ProTaxBracketValue>28</ProTaxBracketValue>\r\n"
            "\t<DiscountRateValue>6.09999990463257</DiscountRateValue>\r\n"
            "\t<InvestDifferenceXfer>1</InvestDifferenceXfer>\r\n"
            "\t<CurrentLenderValue>First Bank</CurrentLenderValue>\r\n"
            "\t<CurrentloanbalanceValue>150000.55</CurrentloanbalanceValue>\r\n"
            "\t<PmtsRemainingValue>300</PmtsRemainingValue>\r\n"
            "\t<CurrentRateValue>8.5</CurrentRateValue>\r\n"
            "\t<CurrentPYRXfer>5</CurrentPYRXfer>\r\n"
            "\t<PossibleLenderValue/>\r\n"
            "\t<NewPVValue>152000</NewPVValue>\r\n"
            "\t<NumPmtsValue>360</NumPmtsValue>\r\n"
            "\t<PossibleRateValue>6.75</PossibleRateValue>\r\n"
            "\t<PossiblePYRXfer>3</PossiblePYRXfer>\r\n"
            "\t<PointsValue>1</PointsValue>\r\n"
            "\t<MiscValue>1234.56</MiscValue>\r\n"
            "\t<PenaltyValue>0</PenaltyValue>\r\n"
            "</Refinance>\r\n";

// A record whose every value differs from the samples, to see what a
// read changes.
template <class Rec> Rec Marked();
template <> TLeaseVsBuyRec Marked() {
  TLeaseVsBuyRec r;
  r.AssetValue = "mine";
  r.LeaseNumPmtsValue = -9;
  return r;
}
template <> TadvPointsTransferClass Marked() {
  TadvPointsTransferClass t;
  t.Prompts[0] = "Loan 1";
  t.PYR1Xfer = {2, "Weekly", {"Daily", "Weekly"}};
  t.Conclusion = {"line"};
  return t;
}
template <> TAdvRefinTransferClass Marked() {
  TAdvRefinTransferClass t;
  t.GeneralPrompts[4] = "Asset &being financed?:";
  t.DeductXfer = {0, "Yes", {"Yes", "No"}};
  t.CurrentLenderValue = "mine";
  t.Narrative = {"line"};
  return t;
}

class AdviserFilesTest : public ::testing::Test {
protected:
  QTemporaryDir dir_;
  QString file_ = dir_.filePath("adviser.dat");
  TCorvnFileReadWrite rw_;

  bool Read(TLeaseVsBuyRec &r) { return rw_.ReadLeaseVsBuy(file_, r); }
  bool Read(TadvPointsTransferClass &r) { return rw_.ReadLoanComparison(file_, r); }
  bool Read(TAdvRefinTransferClass &r) { return rw_.ReadRefinance(file_, r); }
  void Write(const TLeaseVsBuyRec &r) { rw_.WriteLeaseVsBuy(file_, r); }
  void Write(const TadvPointsTransferClass &r) { rw_.WriteLoanComparison(file_, r); }
  void Write(const TAdvRefinTransferClass &r) { rw_.WriteRefinance(file_, r); }

  // Writes the sample, compares with the hand-written bytes, and reads it
  // back into a marked record: values and indexes come from the file,
  // prompts, item texts and lists stay.
  template <class Rec> void RoundTrip(const Rec &sample, const QByteArray &bytes, Rec want) {
    Write(sample);
    EXPECT_EQ(ReadAll(file_), bytes);
    Rec rec = Marked<Rec>();
    ASSERT_TRUE(Read(rec)) << rw_.LastError().toStdString();
    EXPECT_EQ(rec, want);
  }

  template <class Rec> void ExpectRefused(const std::vector<std::pair<const char *, QByteArray>> &cases) {
    for (const auto &[what, bytes] : cases) {
      WriteAll(file_, bytes);
      Rec rec = Marked<Rec>();
      EXPECT_FALSE(Read(rec)) << what;
      EXPECT_EQ(rec, Marked<Rec>()) << what;
      EXPECT_TRUE(rw_.Document().IsEmpty()) << what;
      EXPECT_FALSE(rw_.LastError().isEmpty()) << what;
    }
  }
};

TEST_F(AdviserFilesTest, EachDocumentByteForByteAndBack) {
  RoundTrip(SampleLease(), kLeaseFile, SampleLease());

  TadvPointsTransferClass comparison = SampleComparison();
  comparison.Prompts[0] = "Loan 1";
  comparison.PYR1Xfer.Text = "Weekly";
  comparison.PYR1Xfer.Items = {"Daily", "Weekly"};
  comparison.Conclusion = {"line"};
  RoundTrip(SampleComparison(), kComparisonFile, comparison);

  TAdvRefinTransferClass refinance = SampleRefinance();
  refinance.GeneralPrompts[4] = "Asset &being financed?:";
  refinance.DeductXfer.Text = "Yes";
  refinance.DeductXfer.Items = {"Yes", "No"};
  refinance.Narrative = {"line"};
  RoundTrip(SampleRefinance(), kRefinanceFile, refinance);
}

TEST_F(AdviserFilesTest, ExtremeValuesRoundTrip) {
  TLeaseVsBuyRec lease = SampleLease();
  lease.LeaseNumPmtsValue = 32767;
  lease.BusinessUsePercentValue = 100;
  lease.LifeValue = -FLT_MAX; // written 15 digits long, past the largest float
  lease.PriceValue = 1e-300;
  lease.AssetValue = QString::fromUtf8("\u20ac\u0160 caf\u00e9 \u0100"); // one outside Windows-1252
  Write(lease);
  TLeaseVsBuyRec read;
  ASSERT_TRUE(Read(read)) << rw_.LastError().toStdString();
  EXPECT_EQ(read, lease);

  TAdvRefinTransferClass refinance = SampleRefinance();
  refinance.NewPVValue = 123456789012.345L; // 80 bits: kept to 15 digits
  refinance.PenaltyValue = -0.005L;
  Write(refinance);
  TAdvRefinTransferClass back;
  ASSERT_TRUE(Read(back));
  EXPECT_EQ(static_cast<double>(back.NewPVValue), 123456789012.345);
  EXPECT_EQ(static_cast<double>(back.PenaltyValue), -0.005);
}

TEST_F(AdviserFilesTest, TextsAreCutToThirtyAndMayBeMissing) {
  const QString longAsset = "Asset text of thirty-five letters!!";
  ASSERT_EQ(longAsset.size(), 35);
  WriteAll(file_, QByteArray(kLeaseFile).replace("<AssetValue>Van<", "<AssetValue>" + longAsset.toLatin1() + "<"));
  TLeaseVsBuyRec lease;
  ASSERT_TRUE(Read(lease));
  EXPECT_EQ(lease.AssetValue, longAsset.left(30));

  WriteAll(file_, QByteArray(kRefinanceFile)
                      .replace("\t<CurrentLenderValue>First Bank</CurrentLenderValue>\r\n", "")
                      .replace("<AssetValue>Home<", "<AssetValue>" + longAsset.toLatin1() + "<"));
  TAdvRefinTransferClass refinance = Marked<TAdvRefinTransferClass>();
  ASSERT_TRUE(Read(refinance));
  EXPECT_EQ(refinance.CurrentLenderValue, "");
  EXPECT_EQ(refinance.AssetValue, longAsset.left(30));
}

TEST_F(AdviserFilesTest, BadLeaseFilesAreRefusedAndChangeNothing) {
  ExpectRefused<TLeaseVsBuyRec>({
      {"calculator lb", QByteArray(kLeaseFile).replace("Calculator=\"LB\"", "Calculator=\"lb\"")},
      {"version 1.0", QByteArray(kLeaseFile).replace("MajorVersion=\"2\"", "MajorVersion=\"1\"")},
      {"business use 200 %", QByteArray(kLeaseFile).replace(">80</Bus", ">200</Bus")},
      {"business use -1 %", QByteArray(kLeaseFile).replace(">80</Bus", ">-1</Bus")},
      {"deductible 101 %", QByteArray(kLeaseFile).replace(">100</Deduct", ">101</Deduct")},
      {"method past its list", QByteArray(kLeaseFile).replace(">1</DepreciationMthdIdx", ">3</DepreciationMthdIdx")},
      {"deposit when past its list", QByteArray(kLeaseFile).replace(">2</DeductDepositWhenIdx", ">3</DeductDepositWhenIdx")},
      {"frequency past its list", QByteArray(kLeaseFile).replace(">10</PurchasePmtPYRIdx", ">11</PurchasePmtPYRIdx")},
      {"negative payments", QByteArray(kLeaseFile).replace(">36</LeaseNumPmtsValue", ">-36</LeaseNumPmtsValue")},
      {"payments past 16 bits", QByteArray(kLeaseFile).replace(">60</PurchaseNumPmtsValue", ">32768</PurchaseNumPmtsValue")},
      {"missing flag", QByteArray(kLeaseFile).replace("\t<AutoValue>True</AutoValue>\r\n", "")},
      {"empty price", QByteArray(kLeaseFile).replace("<PriceValue>30000</PriceValue>", "<PriceValue/>")},
      {"life beyond a float", QByteArray(kLeaseFile).replace("<LifeValue>5<", "<LifeValue>1E39<")},
  });
}

TEST_F(AdviserFilesTest, BadComparisonAndRefinanceFilesAreRefusedAndChangeNothing) {
  ExpectRefused<TadvPointsTransferClass>({
      {"version 1", QByteArray(kComparisonFile).replace("MajorVersion=\"2\"", "MajorVersion=\"1\"")},
      {"points paid past its list", QByteArray(kComparisonFile).replace(">1</PointsPaidMthdSimple2", ">2</PointsPaidMthdSimple2")},
      {"compounding past its list", QByteArray(kComparisonFile).replace(">12</CmpPYR2Xfer", ">13</CmpPYR2Xfer")},
      {"negative frequency", QByteArray(kComparisonFile).replace(">0</PYR2Xfer", ">-1</PYR2Xfer")},
      {"negative years", QByteArray(kComparisonFile).replace(">7</SoldAfterValue", ">-7</SoldAfterValue")},
      {"refinance document", kRefinanceFile},
  });
  ExpectRefused<TAdvRefinTransferClass>({
      {"empty MiscValue", QByteArray(kRefinanceFile).replace("<MiscValue>1234.56</MiscValue>", "<MiscValue></MiscValue>")},
      {"invest past No/Yes", QByteArray(kRefinanceFile).replace(">1</InvestDifferenceXfer", ">2</InvestDifferenceXfer")},
      {"negative remaining", QByteArray(kRefinanceFile).replace(">300</PmtsRemainingValue", ">-1</PmtsRemainingValue")},
      {"calculator REF", QByteArray(kRefinanceFile).replace("Calculator=\"ref\"", "Calculator=\"REF\"")},
      {"not xml", "REF\x01\x02"},
  });
}

} // namespace

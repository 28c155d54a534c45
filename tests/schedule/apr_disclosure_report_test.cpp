// The truth-in-lending disclosure: payment runs, the Regulation Z figures,
// the report's variables and the states of its objects.
//
// Figures worked out apart from the code (python3, decimal, cents rounded
// half up): 10,000 lent on 2024-01-01 at 12 % (1 % a month), 12 monthly
// payments from 2024-02-01: 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 ->
// 888.49, eleven of them, the last 888.47 (the balance left plus its
// interest); interest 661.86, payments 10,661.86. Two points paid at
// origination are 200.00, a prepaid finance charge: amount financed
// 10,000 - 200 = 9,800.00, finance charge 10,661.86 - 9,800 = 861.86 (the
// interest and the points), and the APR i x 12 with 9,800 = sum of the
// payments discounted at i per month: 15.8546 %.
// With the points amortized the loan is 10,200: payments 906.26, the last
// 906.21, total 10,875.07; amount financed 10,000, finance charge 875.07.
#include "engine/code_tables.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"
#include "schedule/apr_rpt.h"
#include "tests/schedule/amort_test_support.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QDir>

using namespace amorttest;

namespace {

class AprDisclosureTest : public AmortTest {
protected:
  // The standard loan with two points paid at origination.
  void CalcWithPoints(int pointsPaidIndex = 0) {
    TcalcAmortTransferRec in = Loan();
    in.oedPointsValue = 2;
    buf_->SetPointsPaidMthd(pointsPaidIndex);
    Calc(in);
  }
  TrptAPRDisclosure Filled() {
    TrptAPRDisclosure holder;
    buf_->FillAprDisclosure(holder);
    return holder;
  }
  static QString Text(const TrptAPRDisclosure &h, const char *name, int record = -1) {
    return h.ReportGetValue(QString::fromLatin1(name), record).toString();
  }
};

TEST_F(AprDisclosureTest, FiguresFollowRegulationZWithPointsPaidAtOrigination) {
  CalcWithPoints();
  const TrptAPRDisclosure h = Filled();
  const TAprDisclosureData &d = h.Data();
  EXPECT_EQ(MoneyCents(d.AmountFinanced), 980000);
  EXPECT_EQ(MoneyCents(d.FinanceCharge), 86186);
  EXPECT_EQ(MoneyCents(d.TotalOfPayments), 1066186);
  EXPECT_EQ(MoneyCents(d.AmountFinanced + d.FinanceCharge), MoneyCents(d.TotalOfPayments));
  EXPECT_NEAR(d.APR, 15.8546, 0.0005);

  EXPECT_EQ(Text(h, "AmountFinanced"), QStringLiteral("$9,800.00"));
  EXPECT_EQ(Text(h, "FinanceCharge"), QStringLiteral("$861.86"));
  EXPECT_EQ(Text(h, "DateOfPayments"), QStringLiteral("$10,661.86"));
  EXPECT_EQ(Text(h, "APR"), QStringLiteral("      15.855%"));

  ASSERT_EQ(h.Payments.size(), 2u);
  EXPECT_EQ(h.Payments[0].iNoPmt, 11);
  EXPECT_EQ(MoneyCents(h.Payments[0].fltPmt), 88849);
  EXPECT_EQ(h.Payments[0].sWhenDue, QStringLiteral("Monthly Beginning 02/01/2024"));
  EXPECT_EQ(h.Payments[1].iNoPmt, 1);
  EXPECT_EQ(MoneyCents(h.Payments[1].fltPmt), 88847);
  EXPECT_EQ(h.Payments[1].sWhenDue, QStringLiteral("Monthly Beginning 01/01/2025"));
  EXPECT_EQ(Text(h, "NoPmtValue", 1), QStringLiteral("1"));
  EXPECT_EQ(Text(h, "AmtofpmtValue", 0), QStringLiteral("$888.49"));
  EXPECT_EQ(Text(h, "WhenDueValue", 1), QStringLiteral("Monthly Beginning 01/01/2025"));
}

TEST_F(AprDisclosureTest, PrepaidChargesComeOffTheAmountFinancedHoweverPaid) {
  struct Case {
    const char *what;
    int pointsPaidIndex;
    long double fees;
    qint64 financed, charge, total;
  } cases[] = {
      {"points at origination and 150 of fees", 0, 150, 965000, 101186, 1066186},
      {"points amortized into the loan", 2, 0, 1000000, 87507, 1087507},
  };
  for (const Case &c : cases) {
    buf_->fltOneTimeFees = c.fees;
    CalcWithPoints(c.pointsPaidIndex);
    const TAprDisclosureData d = Filled().Data();
    EXPECT_EQ(MoneyCents(d.AmountFinanced), c.financed) << c.what;
    EXPECT_EQ(MoneyCents(d.FinanceCharge), c.charge) << c.what;
    EXPECT_EQ(MoneyCents(d.TotalOfPayments), c.total) << c.what;
    EXPECT_FLOAT_EQ(d.APR, static_cast<float>(buf_->Apr)) << c.what;
  }
}

TEST_F(AprDisclosureTest, PaymentRunsEndAtEveryChangeOfAmount) {
  const double start = Date(2026, 1, 1);
  TTransactionsList &rows = buf_->Rows;
  buf_->Inputs.cbxPYRXfer.Text = QStringLiteral("Monthly");
  std::vector<TAprPmtRec> runs;

  // Only the loan row: one run of it.
  MakeMonthlyRows(rows, start, 1000, 0, 0, 0.12);
  buf_->BuildPaymentGroups(runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].iNoPmt, 1);
  EXPECT_EQ(runs[0].fltPmt, 0);
  EXPECT_EQ(runs[0].sWhenDue, QStringLiteral("Monthly Beginning 01/01/2026"));

  // Six level payments, a rate change after the third, and a last payment
  // a cent apart.
  MakeMonthlyRows(rows, start, 1000, 6, 100, 0.12);
  rows[6]->fltPmt = 99.99L;
  TTransactionClass *change = rows.NewRow();
  *change = *rows[3];
  change->Event = EventKind::RateChange;
  change->fltPmt = 0;
  rows.Insert(4, rows.Extract(rows.Count() - 1));
  buf_->BuildPaymentGroups(runs);
  ASSERT_EQ(runs.size(), 4u);
  const struct {
    int count;
    qint64 cents;
    const char *date;
  } want[] = {{3, 10000, "02/01/2026"}, {1, 0, "04/01/2026"}, {2, 10000, "05/01/2026"}, {1, 9999, "07/01/2026"}};
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].iNoPmt, want[i].count) << i;
    EXPECT_EQ(MoneyCents(runs[i].fltPmt), want[i].cents) << i;
    EXPECT_EQ(runs[i].sWhenDue, QStringLiteral("Monthly Beginning ") + QLatin1String(want[i].date)) << i;
  }
}

TEST_F(AprDisclosureTest, VariablesJoinTheRecordAsTheTemplateExpects) {
  TrptAPRDisclosure h;
  TAprDisclosureData d;
  d.FName = QStringLiteral("Ann");
  d.LName = QStringLiteral("Lee");
  d.Adrs1 = QStringLiteral("1 Main St");
  d.City = QStringLiteral("Springfield");
  d.State = QStringLiteral("IL");
  d.Zip = QStringLiteral("62701");
  d.Phone2 = QStringLiteral("555-111-2222");
  d.Extn = QStringLiteral("12");
  d.Creditor = QStringLiteral("First Bank");
  d.CreditorAdrs1 = QStringLiteral("9 Bank Rd");
  d.CreditorCity = QStringLiteral("Dover");
  d.CreditorState = QStringLiteral("DE");
  d.CreditorZip = QStringLiteral("19901");
  d.CreditorCountry = QStringLiteral("USA");
  d.CreditorPh1 = QStringLiteral("555-000-1111");
  d.CreditorExt = QStringLiteral("7");
  d.Insurance = QStringLiteral("$12 a month");
  d.Both = true;
  d.FilingFees = 35;
  d.LateCharge = 5;
  d.LateChargeKind = 1;
  d.APR = 7.25f;
  h.SetDisclosureData(d);
  const struct {
    const char *name;
    const char *text;
  } cases[] = {
      {"Account Name", "Ann Lee"},
      {"business", "1 Main St"},
      {"Address3", "Springfield IL 62701"},
      {"STATE", "9 Bank Rd"},
      {"country", "Dover DE 19901 USA"},
      {"PhoneTwo", "555-111-2222  Ext.: 12"},
      {"Phone", "Phone:555-000-1111   Ext.: 7"},
      {"APR", "       7.250%"},
      {"Premium1", "$12 a month"},
      {"Premium2", ""},
      {"Premium3", "$12 a month"},
      {"FilingFees", "Filing fees $35.00."},
      {"NonFilingFees", "   Non-filing insurance $ ____________________ "},
      {"Security2", "______________________________  ."},
      {"lateChargeText", "If a payment is late, you will be charged 5.00% of the payment."},
      {"Insurancefooter1", "You will pay First Bank.    You will pay $12 a month. "},
      {"Date1", "Date:  March 15 2024"},
      {"No itemization", "I want an itemization."},
      {"Two", "$ ____________________ ______________________________  ."},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Text(h, c.name), QString::fromUtf8(c.text)) << c.name;
  EXPECT_FALSE(h.ReportGetValue(QStringLiteral("NoSuchVariable"), -1).isValid());
  EXPECT_FALSE(h.DataSetGetValue(QStringLiteral("iNoPmt"), 0).isValid());

  d.LateChargeKind = 0;
  d.LateCharge = 25;
  h.SetDisclosureData(d);
  EXPECT_EQ(Text(h, "lateChargeText"), QStringLiteral("If a payment is late, you will be charged $25.00"));
  for (int kind : {0, 1}) {
    d.LateChargeKind = kind;
    d.LateCharge = 0;
    h.SetDisclosureData(d);
    EXPECT_EQ(Text(h, "lateChargeText"),
              QStringLiteral("If a payment is late, you will be charged__________/__________"));
  }
}

// The printed statement, as the report kit lays it out.
class AprDisclosureReportTest : public AprDisclosureTest {
protected:
  const platform::TRecordedReport &Print() {
    buf_->PrintAPRDisclosure(nullptr);
    return recorder_.Last();
  }
  static double Top(const platform::TPreparedPage &page, const char *name) {
    const platform::TReportItem *item = page.Find(QString::fromLatin1(name));
    return item ? item->Rect.top() : -1;
  }
  platform::TReportRecorder recorder_;
};

TEST_F(AprDisclosureReportTest, StatementShowsTheFederalBoxAndThePaymentSchedule) {
  CalcWithPoints();
  buf_->AprInfo.Creditor = QStringLiteral("First Bank");
  const platform::TRecordedReport &r = Print();
  EXPECT_EQ(r.Template, QStringLiteral("apr_disclosure.FR3"));
  ASSERT_EQ(r.Pages.size(), 1u); // no itemization asked for
  const QString page = r.Pages[0].LineTexts().join(QLatin1Char('\n'));
  for (const char *text : {"15.855%", "$861.86", "$9,800.00", "$10,661.86", "First Bank"})
    EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
  EXPECT_TRUE(page.contains(QStringLiteral("11\t$888.49\tMonthly Beginning 02/01/2024")));
  EXPECT_TRUE(page.contains(QStringLiteral("1\t$888.47\tMonthly Beginning 01/01/2025")));
  EXPECT_FALSE(r.Pages[0].Find(QStringLiteral("CheckBox1"))->Checked);
  EXPECT_TRUE(r.Pages[0].Find(QStringLiteral("CheckBox2"))->Checked);

  // A copy of the statement to look at, when asked for.
  const QString out = qEnvironmentVariable("BROLVEX_DISCLOSURE_PDF");
  if (!out.isEmpty()) {
    buf_->AprInfo.amtYes = true;
    buf_->AprInfo.SecProperty = true;
    buf_->AprInfo.LoanOfficer = QStringLiteral("J. Smith");
    buf_->AprInfo.CreditorAdrs1 = QStringLiteral("9 Bank Rd");
    buf_->AprInfo.CreditorCity = QStringLiteral("Dover");
    buf_->AprInfo.CreditorState = QStringLiteral("DE");
    buf_->AprInfo.FName = QStringLiteral("Ann");
    buf_->AprInfo.LName = QStringLiteral("Lee");
    buf_->AprInfo.Adrs1 = QStringLiteral("1 Main St");
    buf_->AprInfo.LateCharge = 5;
    buf_->LateChargeKind = 1;
    buf_->AprInfo.PrepaymtPenalty = false;
    buf_->AprInfo.prepaymentRefund = true;
    recorder_.OnPreview = [&out](platform::TReport &report) { report.Export(platform::TReportExport::Pdf, out); };
    Print();
    recorder_.OnPreview = nullptr;
  }
}

TEST_F(AprDisclosureReportTest, ItemizationPageAndCheckBoxesFollowTheRecord) {
  CalcWithPoints();
  TfrmAprInfoTransferClass &a = buf_->AprInfo;
  a.amtYes = true;
  a.SecProperty = true;
  a.PrepaymtPenalty = true;
  const platform::TRecordedReport &r = Print();
  ASSERT_EQ(r.Pages.size(), 2u);
  EXPECT_TRUE(r.Pages[1].LineTexts().join(QLatin1Char('\n')).contains(QStringLiteral("Itemization of Amount Financed")));
  const platform::TPreparedPage &p = r.Pages[0];
  const std::pair<const char *, bool> checks[] = {{"CheckBox1", true},  {"CheckBox2", false}, {"CheckBox3", true},
                                                  {"CheckBox4", false}, {"CheckBox5", true},  {"CheckBox6", false},
                                                  {"CheckBox7", false}, {"CheckBox8", true}};
  for (const auto &[name, checked] : checks) {
    ASSERT_NE(p.Find(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(p.Find(QString::fromLatin1(name))->Checked, checked) << name;
  }
}

TEST_F(AprDisclosureReportTest, WithoutSecurityTheLinesBelowMoveUpOnceWhateverIsPrinted) {
  CalcWithPoints();
  buf_->AprInfo.SecProperty = true;
  const platform::TPreparedPage withSecurity = Print().Pages[0];
  buf_->AprInfo.SecProperty = false;
  for (int printing = 0; printing < 2; ++printing) {
    const platform::TPreparedPage page = Print().Pages[0];
    for (const char *hidden : {"memo79", "memo80", "memo82", "memo83", "CheckBox3", "CheckBox4"})
      EXPECT_EQ(page.Find(QString::fromLatin1(hidden)), nullptr) << hidden;
    for (const char *moved : {"Memo76", "Memo81", "Memo86", "Memo91", "CheckBox5", "CheckBox8"})
      EXPECT_NEAR(Top(page, moved), Top(withSecurity, moved) - TrptAPRDisclosure::kSecurityShift, 1e-9) << moved;
    // What stands above the security block stays.
    EXPECT_NEAR(Top(page, "Memo70"), Top(withSecurity, "Memo70"), 1e-9);
  }
}

TEST_F(AprDisclosureReportTest, AMissingTemplateIsTheReportKitsError) {
  CalcWithPoints();
  // A "reports" folder beside the program would win over the built-in
  // template; with it holding a broken file the report kit refuses.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/reports");
  if (QDir(folder).exists())
    GTEST_SKIP() << "a reports folder beside the test program";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile bad(folder + QStringLiteral("/apr_disclosure.FR3"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a report");
  bad.close();
  EXPECT_THROW(buf_->PrintAPRDisclosure(nullptr), platform::EReportException);
  QDir(folder).removeRecursively();
  EXPECT_TRUE(recorder_.Reports().empty());
}

} // namespace

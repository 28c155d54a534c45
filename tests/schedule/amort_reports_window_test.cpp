// The schedule window's report commands, clicked as a user clicks them.
#include "frame/num_edit.h"
#include "platform/report_kit.h"
#include "platform/report_preview.h"
#include "resources/string_table.h"
#include "schedule/amort_details_form.h"
#include "schedule/amort_summary_form.h"
#include "schedule/apr_detail_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QPushButton>

namespace {

class AmortReportsWindowTest : public AmortWindowTest {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2027, 1, 1), QTime(9, 0));
    AmortWindowTest::SetUp();
  }
  TcalcAmort *Calculated() {
    TcalcAmort *w = Open();
    TypeLoan(w, QStringLiteral("10000"), QStringLiteral("12"), QStringLiteral("12"));
    ClickCalc(w);
    return w;
  }
};

} // namespace

TEST_F(AmortReportsWindowTest, ReportCommandsWaitForASchedule) {
  TcalcAmort *w = Open();
  for (QAction *a : {w->btnPrint, w->mnuPrint, w->mnuSchedule, w->mnuAPRDetail, w->mnuSummary})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  TypeLoan(w, QStringLiteral("10000"), QStringLiteral("12"), QStringLiteral("12"));
  ClickCalc(w);
  for (QAction *a : {w->btnPrint, w->mnuPrint, w->mnuSchedule, w->mnuAPRDetail, w->mnuSummary})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(AmortReportsWindowTest, PrintShowsTheReportAfterTheDetailsForm) {
  TcalcAmort *w = Calculated();
  platform::TReportRecorder recorder;
  WhenModal([](QWidget *dialog) {
    auto *details = ModalAs<TfrmAmortDetails>(dialog);
    ASSERT_NE(details, nullptr);
    details->btnCancel->click();
  });
  Click(w, w->btnPrint);
  EXPECT_EQ(boxes_.Count(), 0);
  ASSERT_EQ(recorder.Reports().size(), 1u);
  const platform::TRecordedReport &report = recorder.Last();
  EXPECT_EQ(report.Title, QStringLiteral("Amortization Schedule 1"));
  EXPECT_EQ(report.Pages[0].Find(QStringLiteral("vPayment"))->Text, QStringLiteral("       $888.49"));
  EXPECT_EQ(report.Pages[0].Find(QStringLiteral("PreparedForMemo")), nullptr);

  WhenModal([](QWidget *dialog) { ModalAs<TfrmAmortDetails>(dialog)->btnOK->click(); });
  w->mnuSchedule->trigger();
  ASSERT_EQ(recorder.Reports().size(), 2u);
  EXPECT_NE(recorder.Last().Pages[0].Find(QStringLiteral("PreparedForMemo")), nullptr);
}

TEST_F(AmortReportsWindowTest, AprDetailAndSummaryOpenTheirDialogs) {
  TcalcAmort *w = Calculated();
  double regular = 0, finance = 0;
  WhenModal([&](QWidget *dialog) {
    auto *detail = ModalAs<TfrmAPRDetail>(dialog);
    ASSERT_NE(detail, nullptr);
    regular = static_cast<double>(detail->Edits[5]->NumericValue());
    finance = static_cast<double>(detail->Edits[3]->NumericValue());
    detail->btnClose->click();
  });
  w->mnuAPRDetail->trigger();
  EXPECT_NEAR(regular, 888.49, 1e-9);
  EXPECT_NEAR(finance, 661.86, 1e-9);

  double interest = -1;
  WhenModal([&](QWidget *dialog) {
    auto *sum = ModalAs<TfrmAmortSum>(dialog);
    ASSERT_NE(sum, nullptr);
    sum->oedPeriod->SetNumericValue(12);
    sum->btnCalc->click();
    interest = static_cast<double>(sum->Results[6]->NumericValue());
    sum->btnClose->click();
  });
  w->mnuSummary->trigger();
  EXPECT_NEAR(interest, 661.86, 1e-9);
  EXPECT_EQ(boxes_.Count(), 0);
}

// With BROLVEX_SCREENSHOT_DIR set (run under a real display, e.g. through
// screen.sh), saves the APR detail, the summary and the report preview as
// a user sees them.
TEST_F(AmortReportsWindowTest, ScreenshotsOfTheReportDialogs) {
  const QString dir = qEnvironmentVariable("BROLVEX_SCREENSHOT_DIR");
  if (dir.isEmpty())
    GTEST_SKIP() << "BROLVEX_SCREENSHOT_DIR not set";
  TcalcAmort *w = Calculated();
  WhenModal([dir](QWidget *dialog) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + "/apr_detail.png"));
    ModalAs<TfrmAPRDetail>(dialog)->btnClose->click();
  });
  w->mnuAPRDetail->trigger();
  WhenModal([dir](QWidget *dialog) {
    auto *sum = ModalAs<TfrmAmortSum>(dialog);
    sum->oedPeriod->SetNumericValue(12);
    sum->oedTaxRate->SetNumericValue(28);
    sum->btnCalc->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + "/summary.png"));
    sum->btnClose->click();
  });
  w->mnuSummary->trigger();
  w->Buffer().PrepareReportData();
  platform::TReport report;
  report.Load(QStringLiteral("Amort_calc.FR3"));
  platform::TReportDataSet rows(QStringLiteral("StringDS"), {QStringLiteral("iYear")});
  rows.RecordCount = w->Buffer().RowCount();
  rows.OnGetValue = [w](const QString &f, int r) { return w->Buffer().StringDSGetValue(f, r); };
  report.AddDataSet(&rows);
  report.OnGetValue = [w, &rows](const QString &n) { return w->Buffer().ReportGetValue(n, rows.Current); };
  report.Prepare();
  platform::TReportPreview preview(report, w);
  preview.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(preview.grab().save(dir + "/preview.png"));
}

// The schedule window's report commands, clicked as a user clicks them.
#include "frame/num_edit.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"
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

TEST_F(AmortReportsWindowTest, PrintAsksForTheBorrowerDetailsAndShowsTheReport) {
  TcalcAmort *w = Calculated();
  platform::TReportRecorder recorder;
  boxes_.Answer(platform::MsgAnswer::No);
  Click(w, w->btnPrint);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SRptAskBorrower));
  ASSERT_EQ(recorder.Reports().size(), 1u);
  const platform::TRecordedReport &report = recorder.Last();
  EXPECT_EQ(report.Title, QStringLiteral("Amortization Schedule 1"));
  EXPECT_EQ(report.Pages[0].Find(QStringLiteral("vPayment"))->Text, QStringLiteral("       $888.49"));
  EXPECT_EQ(report.Pages[0].Find(QStringLiteral("PreparedForMemo")), nullptr);

  boxes_.Answer(platform::MsgAnswer::Yes);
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

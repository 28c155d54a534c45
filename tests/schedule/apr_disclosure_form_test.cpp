// "APR Disclosure Information" and the window's disclosure and charts
// commands, driven through their widgets.
#include "engine/loan_records.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"
#include "schedule/amort_charts_form.h"
#include "schedule/apr_disclosure_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QBarCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QValueAxis>

namespace {

class AprInfoFormTest : public AmortWindowTest {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2027, 1, 1), QTime(9, 0));
    AmortWindowTest::SetUp();
    AccountInfo() = TAccountInfo{};
    AccountInfo().FName = QStringLiteral("Old");
    AccountInfo().Extn = QStringLiteral("1234567890");
    record_.Creditor = QStringLiteral("First Bank");
    record_.FName = QStringLiteral("Ann");
    record_.Insurance.clear();
  }
  void TearDown() override {
    AccountInfo() = TAccountInfo{};
    AmortWindowTest::TearDown();
  }
  QString SettingsText() {
    AppInfo.reset();
    QFile f(dir_.filePath(QStringLiteral("Brolvex.xml")));
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath(QStringLiteral("Brolvex.xml")));
    return text;
  }
  // Runs the form on the record; Act works on the shown form.
  int Run(std::function<void(TfrmAprInfo &)> act) {
    TfrmAprInfo form;
    form.SetAprInfo(&record_);
    form.SetLoanRec(&loan_);
    int result = -1;
    WhenModal([&](QWidget *) { act(form); });
    result = form.exec();
    lateKind_ = form.LateChargeKind();
    return result;
  }
  static void TypeText(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
  }

  TfrmAprInfoTransferClass record_;
  TLoanRec loan_;
  int lateKind_ = -1;
};

TEST_F(AprInfoFormTest, OkStoresTheRecordTheBorrowerAndTheSettings) {
  const int result = Run([](TfrmAprInfo &f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("APR Disclosure Information"));
    EXPECT_EQ(f.oedFName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(f.oedCreditor->text(), QStringLiteral("First Bank"));
    EXPECT_TRUE(f.rbamtNo->isChecked()); // neither itemization flag set
    TypeText(f.oedCreditor, QStringLiteral("Second Bank"));
    TypeText(f.oedCreditorCity, QStringLiteral("Dover"));
    TypeText(f.oedExtn, QStringLiteral("987654"));
    QTest::mouseClick(f.rbPercentOfPayment, Qt::LeftButton);
    EXPECT_EQ(f.lSymbol->text(), QStringLiteral("%"));
    f.oedLateCharge->SetNumericValue(5);
    QTest::mouseClick(f.cbxSecProperty, Qt::LeftButton);
    QTest::mouseClick(f.rbamtYes, Qt::LeftButton);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(record_.Creditor, QStringLiteral("Second Bank"));
  EXPECT_EQ(record_.CreditorCity, QStringLiteral("Dover"));
  EXPECT_EQ(record_.Extn, QStringLiteral("9876")); // the record keeps four
  EXPECT_EQ(record_.LatechargeIdx, 1);
  EXPECT_EQ(record_.LateCharge, 5);
  EXPECT_TRUE(record_.SecProperty);
  EXPECT_TRUE(record_.amtYes);
  EXPECT_FALSE(record_.amtNo);
  EXPECT_EQ(lateKind_, 1);
  EXPECT_EQ(AccountInfo().FName, QStringLiteral("Ann"));
  EXPECT_EQ(AccountInfo().Extn, QStringLiteral("9876"));
  const QString settings = SettingsText();
  for (const char *key : {"<Creditor>Second Bank</Creditor>", "<CreditorCity>Dover</CreditorCity>",
                          "<creditText>Second Bank</creditText>", "<rbgLatechargeIdx>1</rbgLatechargeIdx>",
                          "<AmtCheckedText>1</AmtCheckedText>", "<AccountFirstName>Ann</AccountFirstName>"})
    EXPECT_TRUE(settings.contains(QLatin1String(key))) << key;
}

TEST_F(AprInfoFormTest, CancelAndResetThenCancelChangeNothing) {
  const TfrmAprInfoTransferClass before = record_;
  const QString settingsBefore = SettingsText();
  for (bool reset : {false, true}) {
    const int result = Run([reset](TfrmAprInfo &f) {
      TypeText(f.oedCreditor, QStringLiteral("Other"));
      TypeText(f.oedFName, QStringLiteral("Zed"));
      if (reset) {
        QTest::mouseClick(f.btnReset, Qt::LeftButton);
        EXPECT_TRUE(f.oedCreditor->text().isEmpty());
        EXPECT_TRUE(f.rbCreditlife->isChecked());
        EXPECT_TRUE(f.rbamtNo->isChecked());
      }
      QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(record_.Creditor, before.Creditor);
    EXPECT_EQ(record_.FName, before.FName);
    EXPECT_FALSE(record_.CreditLife);
    EXPECT_EQ(AccountInfo().FName, QStringLiteral("Old"));
    EXPECT_EQ(SettingsText(), settingsBefore);
  }
  // Escape is a Cancel too.
  Run([](TfrmAprInfo &f) {
    TypeText(f.oedCreditor, QStringLiteral("Other"));
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(record_.Creditor, before.Creditor);
}

TEST_F(AprInfoFormTest, ResetThenOkLeavesCreditLifeAndNoItemization) {
  record_.amtYes = true;
  record_.LateCharge = 3;
  Run([](TfrmAprInfo &f) {
    QTest::mouseClick(f.btnReset, Qt::LeftButton);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(record_.CreditLife);
  EXPECT_TRUE(record_.amtNo);
  EXPECT_FALSE(record_.amtYes);
  EXPECT_TRUE(record_.Creditor.isEmpty());
  EXPECT_TRUE(record_.FName.isEmpty());
  EXPECT_EQ(record_.LateCharge, 0);
  EXPECT_TRUE(AccountInfo().FName.isEmpty());
}

TEST_F(AprInfoFormTest, APremiumWithoutItsKindKeepsTheFormOpenAndStoresNothing) {
  record_.Insurance = QStringLiteral("$9 a month");
  bool stillOpen = false;
  const int result = Run([&](TfrmAprInfo &f) {
    TypeText(f.oedCreditor, QStringLiteral("Changed"));
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    stillOpen = f.isVisible();
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SAdPremiumNotChecked));
    EXPECT_EQ(record_.Creditor, QStringLiteral("First Bank"));
    EXPECT_EQ(AccountInfo().FName, QStringLiteral("Old"));
    QTest::mouseClick(f.rbCreditDisability, Qt::LeftButton);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(record_.Creditor, QStringLiteral("Changed"));
  EXPECT_TRUE(record_.CreditDisability);
  EXPECT_FALSE(record_.CreditLife);
}

// The window's commands.
class DisclosureCommandsTest : public AprInfoFormTest {
protected:
  TcalcAmort *Calculated(const QString &periods, const QString &amount = QStringLiteral("10000")) {
    TcalcAmort *w = Open();
    TypeLoan(w, amount, periods, QStringLiteral("12"));
    ClickCalc(w);
    return w;
  }
};

TEST_F(DisclosureCommandsTest, CommandsWaitForASchedule) {
  TcalcAmort *w = Open();
  for (QAction *a : {w->mnuAPRDisclosure, w->btnChart, w->mnuCharts})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  TypeLoan(w, QStringLiteral("10000"), QStringLiteral("12"), QStringLiteral("12"));
  ClickCalc(w);
  for (QAction *a : {w->mnuAPRDisclosure, w->btnChart, w->mnuCharts})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(DisclosureCommandsTest, OkPrintsTheDisclosureAndCancelChangesNothing) {
  TcalcAmort *w = Calculated(QStringLiteral("12"));
  platform::TReportRecorder recorder;
  WhenModal([](QWidget *m) {
    auto *f = ModalAs<TfrmAprInfo>(m);
    ASSERT_NE(f, nullptr);
    TypeText(f->oedCreditor, QStringLiteral("Lender Inc"));
    QTest::mouseClick(f->btnCancel, Qt::LeftButton);
  });
  w->mnuAPRDisclosure->trigger();
  EXPECT_TRUE(recorder.Reports().empty());
  EXPECT_TRUE(w->Buffer().AprInfo.Creditor.isEmpty());

  WhenModal([](QWidget *m) {
    auto *f = ModalAs<TfrmAprInfo>(m);
    ASSERT_NE(f, nullptr);
    TypeText(f->oedCreditor, QStringLiteral("Lender Inc"));
    QTest::mouseClick(f->rbPercentOfPayment, Qt::LeftButton);
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
  });
  w->mnuAPRDisclosure->trigger();
  EXPECT_EQ(w->Buffer().AprInfo.Creditor, QStringLiteral("Lender Inc"));
  EXPECT_EQ(w->Buffer().LateChargeKind, 1);
  ASSERT_EQ(recorder.Reports().size(), 1u);
  const QString page = recorder.Last().Pages[0].LineTexts().join(QLatin1Char('\n'));
  EXPECT_TRUE(page.contains(QStringLiteral("Lender Inc")));
  EXPECT_TRUE(page.contains(QStringLiteral("$10,661.86")));
}

TEST_F(DisclosureCommandsTest, ChartsOfA360MonthScheduleShowThirtyYears) {
  TcalcAmort *w = Calculated(QStringLiteral("360"), QStringLiteral("200000"));
  ASSERT_EQ(w->Buffer().RowCount(), 361);
  platform::TReportRecorder recorder;
  WhenModal([](QWidget *m) {
    auto *f = ModalAs<TfrmCharts>(m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Loan Amortization Charts"));
    const TAmortChartData &d = f->Data();
    for (size_t c = 0; c < 3; ++c)
      for (const auto &s : d.Charts[c].Series)
        EXPECT_EQ(s.Points.size(), 30u) << c;
    EXPECT_EQ(f->ChartViews[0]->chart()->series().size(), 2); // the bars and the payment line
    // Thirty years of bars are labelled every five years, the labels laid
    // over the bars' categories; the category labels themselves are hidden.
    for (int c : {0, 2}) {
      const QChart *chart = f->ChartViews[c]->chart();
      const QValueAxis *years = nullptr;
      for (QAbstractAxis *a : chart->axes(Qt::Horizontal)) {
        if (qobject_cast<QBarCategoryAxis *>(a))
          EXPECT_FALSE(a->isVisible()) << c;
        else if (a->isVisible())
          years = qobject_cast<QValueAxis *>(a);
      }
      ASSERT_NE(years, nullptr) << c;
      EXPECT_DOUBLE_EQ(years->min(), 0.5);
      EXPECT_DOUBLE_EQ(years->max(), 30.5);
      EXPECT_EQ(years->tickType(), QValueAxis::TicksDynamic);
      EXPECT_DOUBLE_EQ(years->tickAnchor(), 5);
      EXPECT_DOUBLE_EQ(years->tickInterval(), 5);
    }
    f->PageControl->setCurrentIndex(2);
    QTest::mouseClick(f->btnPrint, Qt::LeftButton);
    QTest::keyClick(f, Qt::Key_Escape);
  });
  Click(w, w->btnChart);
  ASSERT_EQ(recorder.Reports().size(), 1u);
  const platform::TPreparedPage &page = recorder.Last().Pages.at(0);
  EXPECT_GT(page.Paper.width(), page.Paper.height()); // landscape
  const platform::TReportItem *chart = page.Find(QStringLiteral("Chart1"));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Text, LoadStr(Sid::SChTitleRunning));
  ASSERT_EQ(chart->ChartSeries.size(), 3u);
  EXPECT_EQ(chart->ChartSeries[0].Points.size(), 30u);
}

} // namespace

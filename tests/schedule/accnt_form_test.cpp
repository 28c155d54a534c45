// The borrower account form and the loan details form, driven through their
// widgets inside their own modal loops.

#include "schedule_window_test_support.h"

#include "engine/loan_records.h"
#include "frame/settings/app_info.h"
#include "platform/scripted_answers.h"
#include "schedule/accnt_form.h"
#include "schedule/amort_details_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class AccountFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath(QStringLiteral("Brolvex.xml")));
    AccountInfo() = TAccountInfo();
    AccountInfo().FName = "Ann";
    AccountInfo().Extn = "1234567890";
    AccountInfo().ID = "A-17";
  }
  void TearDown() override {
    AccountInfo() = TAccountInfo();
    AppInfo.reset();
  }
  QByteArray SettingsBytes() const {
    QFile f(dir_.filePath(QStringLiteral("Brolvex.xml")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  platform::TScriptedMessages boxes_;
};

TEST_F(AccountFormTest, OkStoresTheEditedBorrowerAndItsAccountKeys) {
  WhenModal([](QWidget *dialog) {
    auto *form = ModalAs<TfrmAccountInfo>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Account Information");
    EXPECT_EQ(form->lFName->text(), "&First Name:");
    EXPECT_EQ(form->oedFName->text(), "Ann");
    // The extension keeps the ten characters of the borrower record.
    EXPECT_EQ(form->oedExtn->text(), "1234567890");
    form->oedLName->setFocus();
    QTest::keyClicks(form->oedLName, "Lee");
    form->oedPhone1->setFocus();
    form->oedPhone1->home(false);
    QTest::keyClicks(form->oedPhone1, "5551234567");
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(ShowAccountInfo());
  EXPECT_EQ(AccountInfo().LName, "Lee");
  EXPECT_EQ(AccountInfo().Phone1, "555-123-4567");
  // An empty phone keeps its dashes and a blank for every digit place.
  EXPECT_EQ(AccountInfo().Phone2, "   -   -    ");
  EXPECT_EQ(AccountInfo().Extn, "1234567890");
  EXPECT_EQ(AccountInfo().ID, "A-17");
  EXPECT_EQ(AppInfo->AccountLastName(), "Lee");
  EXPECT_EQ(AppInfo->AccountExtn(), "1234567890");
  EXPECT_TRUE(SettingsBytes().contains("<AccountLastName>Lee</AccountLastName>"));
}

TEST_F(AccountFormTest, SkipEscapeAndTheCloseBoxChangeNothing) {
  const QByteArray before = SettingsBytes();
  for (int way = 0; way < 3; ++way) {
    WhenModal([way](QWidget *dialog) {
      auto *form = ModalAs<TfrmAccountInfo>(dialog);
      ASSERT_NE(form, nullptr);
      form->oedFName->setText("Bob");
      if (way == 0)
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
      else if (way == 1)
        QTest::keyClick(form, Qt::Key_Escape);
      else
        form->close();
    });
    EXPECT_FALSE(ShowAccountInfo()) << way;
    EXPECT_EQ(AccountInfo().FName, "Ann") << way;
  }
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(AccountFormTest, ResetThenOkEmptiesEveryBorrowerAndPropertyValue) {
  TLoanRec loan;
  loan.Collateral = "House";
  loan.State = "TX";
  loan.OtherCollateral = "Barn";
  WhenModal([](QWidget *dialog) {
    auto *form = ModalAs<TfrmAmortDetails>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Non Financial Account and Loan Details");
    EXPECT_EQ(form->oedCollateral->text(), "House");
    EXPECT_EQ(form->oedFName->text(), "Ann");
    QTest::mouseClick(form->btnReset, Qt::LeftButton);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  TfrmAmortDetails details;
  details.SetAccountInfo(&AccountInfo());
  details.SetLoanRec(&loan);
  EXPECT_EQ(details.exec(), QDialog::Accepted);
  EXPECT_EQ(AccountInfo().FName, "");
  EXPECT_EQ(AccountInfo().State, "");
  EXPECT_EQ(loan.Collateral, "");
  EXPECT_EQ(loan.State, "");
  EXPECT_EQ(loan.OtherCollateral, "");
  EXPECT_EQ(AppInfo->LoanCollateral(), "");
}

TEST_F(AccountFormTest, TheDetailsFormCutsTheCollateralAndWritesTheLoanKeys) {
  TLoanRec loan;
  WhenModal([](QWidget *dialog) {
    auto *form = ModalAs<TfrmAmortDetails>(dialog);
    ASSERT_NE(form, nullptr);
    form->oedCollateral->setText(QString(30, QLatin1Char('C')));
    form->oedPropertyCountry->setText("Canada");
    form->oedComment->setText("A barn and the lot behind it");
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  TfrmAmortDetails details;
  details.SetAccountInfo(&AccountInfo());
  details.SetLoanRec(&loan);
  details.exec();
  EXPECT_EQ(loan.Collateral, QString(25, QLatin1Char('C')));
  EXPECT_EQ(loan.Country, "Canada");
  EXPECT_EQ(loan.OtherCollateral, "A barn and the lot behind it");
  EXPECT_EQ(AppInfo->LoanCollateral(), QString(25, QLatin1Char('C')));
  EXPECT_EQ(AppInfo->LoanOtherCollateral(), "A barn and the lot behind it");
}

TEST_F(AccountFormTest, TheDetailsFormWithoutAnAccountRecordSaysSoAndDoesNotOpen) {
  TLoanRec loan;
  TfrmAmortDetails details;
  details.SetLoanRec(&loan);
  EXPECT_EQ(details.exec(), QDialog::Rejected);
  EXPECT_EQ(boxes_.LastText(), "Programming error - data structures not initialized.");
  EXPECT_FALSE(details.isVisible());
}

} // namespace

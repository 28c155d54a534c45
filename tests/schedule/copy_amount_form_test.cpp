// The two copy dialogs: what they hand back, how they end, and the formats
// their edits take.
#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "platform/scripted_answers.h"
#include "resources/string_table.h"
#include "schedule/copy_amount_form.h"
#include "schedule/copy_rate_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Restores the masks of country 1 after a test that switches the country.
struct MasksGuard {
  ~MasksGuard() { InitAppMasks(1); }
};

} // namespace

TEST(CopyAmountForm, HandsBackTheTypedValuesWithThePeriodsRounded) {
  TfrmCopyAmount form;
  form.SetCopyAmount(3, 12, 0, 888.49);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Amount Copy");
  EXPECT_EQ(form.findChildren<QLabel *>().size(), 4);
  EXPECT_DOUBLE_EQ(form.CopyAmount(), 888.49);
  EXPECT_EQ(form.CopyFrom(), 3);
  EXPECT_EQ(form.CopyTo(), 12);

  // A typed amount replaces the number (the first digit starts a new one).
  form.oedExtraAmt->setFocus();
  QTest::keyClicks(form.oedExtraAmt, "250");
  form.oedAnnualIncrease->setFocus();
  QTest::keyClicks(form.oedAnnualIncrease, "12");
  EXPECT_DOUBLE_EQ(form.CopyAmount(), 250);
  EXPECT_DOUBLE_EQ(form.AnnualIncrease(), 12);

  // Periods set with decimals come back as whole periods.
  const struct {
    double value;
    int rounded;
  } cases[] = {{4.4, 4}, {4.5, 5}, {4.6, 5}, {0.2, 0}};
  for (const auto &c : cases) {
    form.oedCopyFrom->SetNumericValue(c.value);
    form.oedCopyTo->SetNumericValue(c.value + 10);
    EXPECT_EQ(form.CopyFrom(), c.rounded) << c.value;
    EXPECT_EQ(form.CopyTo(), c.rounded + 10) << c.value;
  }
}

TEST(CopyAmountForm, OkAcceptsAndCancelOrEscapeRejectAndHelpOpensItsTopic) {
  {
    TfrmCopyAmount form;
    form.show();
    QTest::mouseClick(form.btnClose, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  {
    TfrmCopyRate form;
    form.show();
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  {
    TfrmCopyAmount form;
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    platform::TRecordedHelp help;
    QTest::mouseClick(form.HelpBTN, Qt::LeftButton);
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0].context, 351);
  }
}

TEST(CopyRateForm, HandsBackTheRateAndRoundedPeriods) {
  TfrmCopyRate form;
  form.SetCopyRate(2, 9, 0);
  form.oedCopyTo->SetNumericValue(7.6);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Interest Rate Copy");
  form.oedRate->setFocus();
  QTest::keyClicks(form.oedRate, "6.125");
  EXPECT_DOUBLE_EQ(form.CopyRate(), 6.125);
  EXPECT_EQ(form.CopyFrom(), 2);
  EXPECT_EQ(form.CopyTo(), 8);
}

TEST(CopyForms, NationalFormatsGiveTheRateEditsTheRateFormat) {
  MasksGuard guard;
  InitAppMasks(49);
  const TMaskFormat &rate = AppMasks().RateFormat;
  const TMaskFormat &money = AppMasks().MoneyFormat;
  TfrmCopyAmount amount;
  EXPECT_EQ(amount.oedAnnualIncrease->DisplayFormat().Decimals(), rate.Decimals);
  EXPECT_EQ(amount.oedAnnualIncrease->DisplayFormat().RightInfo(), rate.RightInfo);
  EXPECT_EQ(amount.oedExtraAmt->DisplayFormat().LeftInfo(), money.LeftInfo);
  EXPECT_EQ(amount.oedExtraAmt->DisplayFormat().RightInfo(), money.RightInfo);
  TfrmCopyRate copyRate;
  EXPECT_EQ(copyRate.oedRate->EditFormat().Decimals(), rate.Decimals);
  EXPECT_EQ(copyRate.oedRate->DisplayFormat().RightInfo(), rate.RightInfo);
  EXPECT_EQ(copyRate.oedCopyFrom->DisplayFormat().Decimals(), AppMasks().CountFormat.Decimals);
}

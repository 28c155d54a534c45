// The debt adviser's settings dialog through its controls: OK hands back the
// priority and the start month, Cancel and the title bar hand back nothing.
#include "debt/debt_settings_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Init(2, "03/2025") must show the third of nine priorities and the month as given, with Changed
// false until the user edits; OK then keeps the edits.
TEST(DebtSettingsForm, OkHandsBackThePriorityAndTheTypedMonth) {
  TfrmDebtsSettings form(nullptr);
  form.Init(2, "03/2025");
  form.show();
  EXPECT_EQ(form.windowTitle(), "Settings");
  EXPECT_EQ(form.cbxPriorityPayOffMthd()->count(), 9);
  EXPECT_EQ(form.cbxPriorityPayOffMthd()->currentText(), "Longest Term");
  EXPECT_EQ(form.edAllPmtStart()->displayText(), "03/2025");
  EXPECT_FALSE(form.Changed());
  form.cbxPriorityPayOffMthd()->setCurrentIndex(8); // User Override
  form.edAllPmtStart()->selectAll();
  // Six digits alone fill the month: the field supplies the slash, so GetStartText reads 06/2026.
  QTest::keyClicks(form.edAllPmtStart(), "062026");
  EXPECT_TRUE(form.Changed());
  QTest::mouseClick(form.btnClose(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Changed());
  EXPECT_EQ(form.GetPriorityIndex(), 8);
  EXPECT_EQ(form.GetStartText(), "06/2026");
}

TEST(DebtSettingsForm, CancelAndTheTitleBarHandBackNothing) {
  // Cancel and close() are checked alike: each must reject and undo Changed, leaving the values
  // passed to Init.
  for (bool viaTitleBar : {false, true}) {
    TfrmDebtsSettings form(nullptr);
    form.Init(0, "01/2025");
    form.show();
    form.cbxPriorityPayOffMthd()->setCurrentIndex(7);
    // Index 7 differs from the initial 0, so Changed must turn true before the dialog is
    // dismissed.
    ASSERT_TRUE(form.Changed());
    if (viaTitleBar)
      form.close();
    else
      QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(form.GetPriorityIndex(), 0);
    EXPECT_EQ(form.GetStartText(), "01/2025");
  }
}

TEST(DebtSettingsForm, ABlankMonthIsKeptAsTyped) {
  TfrmDebtsSettings form(nullptr);
  form.Init(1, "");
  form.show();
  form.edAllPmtStart()->setText("");
  QTest::keyClick(form.edAllPmtStart(), Qt::Key_Backspace);
  QTest::mouseClick(form.btnClose(), Qt::LeftButton);
  // A cleared month comes back in the field's blank form, with spaces around the slash, not as an
  // empty string.
  EXPECT_EQ(form.GetStartText(), "  /    ");
}

} // namespace

// The schedule window's settings, adjustment and small input dialogs and
// its options page, driven through the window's menus as a user drives them.
// Expected figures are worked out by hand (or with python3's decimal module)
// beside each case.
#include "engine/code_tables.h"
#include "frame/num_edit.h"
#include "platform/grid_view.h"
#include "resources/string_table.h"
#include "schedule/amort_adjustments_form.h"
#include "schedule/amort_balloon_form.h"
#include "schedule/amort_int_only_form.h"
#include "schedule/amort_one_time_fees_form.h"
#include "schedule/amort_set_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

namespace {

class AmortDialogCommandsTest : public AmortWindowTest {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2027, 1, 1), QTime(9, 0));
    AmortWindowTest::SetUp();
  }
  TcalcAmort *Calculated(const QString &periods = QStringLiteral("12")) {
    TcalcAmort *w = Open();
    TypeLoan(w, QStringLiteral("10000"), periods, QStringLiteral("12"));
    ClickCalc(w);
    return w;
  }
  static QColor MarkColour(QLabel *mark) { return mark->palette().color(QPalette::WindowText); }
  // Clicks a radio button on its indicator, as a user does.
  static void ClickRadio(QRadioButton *rb) {
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
  }
};

} // namespace

// --- Loan Settings -------------------------------------------------------------

TEST(AmortSettingsForm, ListsStartAtTheirDefaultsAndMapCodes) {
  TfrmAmortSettings form;
  EXPECT_EQ(form.cbxPointsAre->count(), 3);
  EXPECT_EQ(form.cbxPointsAre->itemText(2), "Amortized");
  EXPECT_EQ(form.cbxRoundingMthd->count(), 5); // no "Specific Line"
  EXPECT_EQ(form.cbxDaysPerYear->count(), 3);
  // The record's starting indexes: points With First (1), last day Adjust (1).
  EXPECT_EQ(form.cbxPointsAre->currentIndex(), 1);
  EXPECT_EQ(form.cbxLastDayMonthMthd->currentIndex(), 1);
  EXPECT_EQ(form.cbxLongInterestPmtMthd->currentIndex(), 3);

  // Codes: days 365 (2), accel 1, points With Origination (1), twice
  // monthly 13, weekend 2, rounding Ignore (5), last day 0, odd days 1 / 4,
  // short period 0 / 1, U.S. Rule on.
  form.SetSettings(2, 1, 1, 13, 2, 5, 0, 1, 4, 0, 1, 1);
  EXPECT_EQ(form.cbxDaysPerYear->currentIndex(), 2);
  EXPECT_EQ(form.cbxPointsAre->currentIndex(), 0);
  EXPECT_EQ(form.cbxRoundingMthd->currentIndex(), 4);
  EXPECT_EQ(form.cbxRoundingMthd->currentText(), "Ignore");
  EXPECT_EQ(form.cbxUSRule->currentIndex(), 1);
  EXPECT_EQ(form.PointsPaidMthd(), 1);
  EXPECT_EQ(form.AdjustLastMthd(), 5);
  EXPECT_EQ(form.TwiceMonthlyMthd(), 13);
  EXPECT_EQ(form.LongInterestCalcMthd(), 4);
  EXPECT_EQ(form.ShortInterestCalcMthd(), 1);

  // 366 days (code 3) and the rounding target "Specific Line" (code 3)
  // are not offered: no selection for the days, the first item for the
  // rounding; OK then keeps the days (-1: no change) and stores rounding 0.
  TfrmAmortSettings fresh;
  fresh.SetSettings(3, 0, 2, 0, 0, 3, 1, 3, 2, 2, 2, 0);
  EXPECT_EQ(fresh.cbxDaysPerYear->currentIndex(), -1);
  EXPECT_EQ(fresh.cbxRoundingMthd->currentIndex(), 0);
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmAmortSettings>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Amortization Schedule Settings");
    d->cbxAccelMthd->setCurrentIndex(2);
    d->btnClose->click();
  });
  fresh.exec();
  EXPECT_TRUE(fresh.Changed());
  EXPECT_EQ(fresh.DaysInYear(), -1);
  EXPECT_EQ(fresh.AdjustLastMthd(), 0);
  EXPECT_EQ(fresh.AccelMthd(), 2);
}

TEST(AmortSettingsForm, CancelForgetsTheChangeAndTheCloseBoxKeepsTheFlagOnly) {
  TfrmAmortSettings form;
  form.SetSettings(0, 0, 1, 0, 0, 0, 1, 3, 2, 2, 2, 0);
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmAmortSettings>(dialog);
    d->cbxWeekendAdjust->setCurrentIndex(1);
    d->btnCancel->click();
  });
  form.exec();
  EXPECT_FALSE(form.Changed());

  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmAmortSettings>(dialog);
    d->cbxWeekendAdjust->setCurrentIndex(1);
    d->close();
  });
  form.exec();
  EXPECT_TRUE(form.Changed());
  EXPECT_EQ(form.AdjustWeekendMthd(), 0); // the record as SetSettings left it
}

TEST_F(AmortDialogCommandsTest, LoanSettingsStoreTheChosenCodes) {
  TcalcAmort *w = Calculated();
  EXPECT_TRUE(w->mnuLoanSettings->isEnabled());
  // OK without a change changes nothing.
  WhenModal([](QWidget *dialog) { ModalAs<TfrmAmortSettings>(dialog)->btnClose->click(); });
  w->mnuLoanSettings->trigger();
  EXPECT_TRUE(w->ScheduleShown());
  EXPECT_EQ(w->CalcState(), 1);

  const TbufVoroRovuz &b = w->Buffer();
  const quint8 twice = b.TwiceMonthlyMthd, longCalc = b.LongInterestCalcMthd, shortCalc = b.ShortInterestCalcMthd;
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmAmortSettings>(dialog);
    ASSERT_NE(d, nullptr);
    d->cbxPointsAre->setCurrentIndex(d->cbxPointsAre->findText("Amortized"));
    d->cbxRoundingMthd->setCurrentIndex(d->cbxRoundingMthd->findText("Ignore"));
    d->cbxWeekendAdjust->setCurrentIndex(1);
    d->cbxDaysPerYear->setCurrentIndex(2);
    d->btnClose->click();
  });
  w->mnuLoanSettings->trigger();
  EXPECT_EQ(b.PointsPaidMthd, 3);
  EXPECT_EQ(b.AdjustLastMthd, 5);
  EXPECT_EQ(b.AdjustWeekendMthd, 1);
  EXPECT_EQ(b.DaysInYear, 2);
  EXPECT_EQ(b.TwiceMonthlyMthd, twice);
  EXPECT_EQ(b.LongInterestCalcMthd, longCalc);
  EXPECT_EQ(b.ShortInterestCalcMthd, shortCalc);
  // The schedule is hidden (its rows stay), the mark turns red, Calc is back.
  EXPECT_FALSE(w->ScheduleShown());
  EXPECT_TRUE(b.HasRows());
  EXPECT_EQ(w->CalcState(), 0);
  EXPECT_EQ(MarkColour(w->lAsteriskPmt), QColor(SolvedMarkColors[0]));
  EXPECT_TRUE(w->btnCalc->isEnabled());
  EXPECT_EQ(w->StatusPanel(0)->text(), "365");
}

// --- balloon, fees, interest-only --------------------------------------------

TEST_F(AmortDialogCommandsTest, BalloonAndFeesKeepTheEditedAmountHoweverTheyClose) {
  TcalcAmort *w = Open();
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmBalloonInfo>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Balloon Information");
    d->oedBalloonAmount->setFocus();
    QTest::keyClicks(d->oedBalloonAmount, "-1");
    d->close(); // the close box
  });
  w->mnuBalloonInfo->trigger();
  EXPECT_EQ(w->Buffer().BalloonPmt, -1);

  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmOneTimeFees>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "One Time Fees");
    d->oedOneTimeFees->setFocus();
    QTest::keyClicks(d->oedOneTimeFees, "250");
    d->btnClose->click();
  });
  w->mnuOneTimeFees->trigger();
  EXPECT_EQ(w->Buffer().fltOneTimeFees, 250);
  // Neither recalculates.
  EXPECT_FALSE(w->ScheduleShown());
}

TEST_F(AmortDialogCommandsTest, InterestOnlyPeriodsRecalculateOnOkOnly) {
  TcalcAmort *w = Calculated(QStringLiteral("24"));
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmIntOnlyPeriods>(dialog);
    ASSERT_NE(d, nullptr);
    d->oedIntOnlyPeriods->setFocus();
    QTest::keyClicks(d->oedIntOnlyPeriods, "5");
    QTest::keyClick(d->oedIntOnlyPeriods, Qt::Key_X);
  });
  w->mnuIntialInterestOnly->trigger();
  EXPECT_EQ(w->Buffer().iIntOnlyPeriods, 0);

  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmIntOnlyPeriods>(dialog);
    d->oedIntOnlyPeriods->setFocus();
    QTest::keyClicks(d->oedIntOnlyPeriods, "12");
    d->btnClose->click();
  });
  w->mnuIntialInterestOnly->trigger();
  const TbufVoroRovuz &b = w->Buffer();
  EXPECT_EQ(b.iIntOnlyPeriods, 12);
  // By hand: 12 interest-only payments of 10000 x 1 % = 100.00, then the
  // 12-month level payment 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 ->
  // 888.49, the last one 888.47 to clear the balance.
  ASSERT_EQ(b.RowCount(), 25);
  for (int n = 2; n <= 13; ++n)
    EXPECT_EQ(MoneyCents(b.RowAt(n)->fltPmt), 10000) << n;
  for (int n = 14; n <= 24; ++n)
    EXPECT_EQ(MoneyCents(b.RowAt(n)->fltPmt), 88849) << n;
  EXPECT_EQ(MoneyCents(b.RowAt(25)->fltPmt), 88847);
  EXPECT_TRUE(w->ScheduleShown());
}

// --- adjustments -----------------------------------------------------------------

TEST_F(AmortDialogCommandsTest, AdjustCommandsNeedACalculatedScheduleNotRuleOf78) {
  TcalcAmort *w = Open();
  EXPECT_FALSE(w->mnuPmtPeriodicAdjust->isEnabled());
  w->AdjustClick(AdjustKind::Payments, true);
  EXPECT_EQ(boxes_.LastText(), "Loan is not calculated.");

  TypeLoan(w, QStringLiteral("10000"), QStringLiteral("12"), QStringLiteral("12"));
  w->cbxAmortMthd->setCurrentIndex(5);
  ClickCalc(w);
  ASSERT_TRUE(w->ScheduleShown());
  EXPECT_TRUE(w->mnuRatesAnnualAdjust->isEnabled());
  bool opened = false;
  WhenModal([&](QWidget *dialog) {
    opened = dialog != nullptr;
    if (dialog)
      dialog->close();
  });
  w->mnuRatesAnnualAdjust->trigger();
  QCoreApplication::processEvents(); // the queued check runs and finds no dialog
  EXPECT_FALSE(opened);
  EXPECT_EQ(boxes_.LastText(), "Payments and rates cannot be adjusted\r\rwhen Rule-of-78's is selected");
}

TEST_F(AmortDialogCommandsTest, AnnualPaymentAdjustmentIsRecalculated) {
  TcalcAmort *w = Calculated(QStringLiteral("24"));
  w->sgTrans->SetCurrentCell(0, 2); // period 1
  WhenModal([](QWidget *dialog) {
    auto *d = ModalAs<TfrmAdjustments>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Adjust Regular Payments");
    // Rows 1 and 13 sampled; the row-13 slot to 500.
    ASSERT_EQ(d->Slots()[1].Period, 13);
    d->Slots()[1].Value = 500;
    d->btnClose->click();
  });
  w->mnuPmtAnnualAdjust->trigger();
  ASSERT_TRUE(w->ScheduleShown());
  const TbufVoroRovuz &b = w->Buffer();
  ASSERT_EQ(b.RowCount(), 25);
  // By hand (python3 decimal, interest rounded to cents each month): the
  // 24-month payment 10000 x 0.01 / (1 - 1.01^-24) = 470.73 stays on rows
  // 1 to 12 (they were not solved payments), rows 13 to 23 keep 500.00 and
  // the last payment clears the balance: 128.91.
  for (int n = 2; n <= 13; ++n)
    EXPECT_EQ(MoneyCents(b.RowAt(n)->fltPmt), 47073) << n;
  for (int n = 14; n <= 24; ++n)
    EXPECT_EQ(MoneyCents(b.RowAt(n)->fltPmt), 50000) << n;
  EXPECT_EQ(MoneyCents(b.RowAt(25)->fltPmt), 12891);
  EXPECT_EQ(MoneyCents(b.RowAt(25)->fltBalance), 0);
  EXPECT_TRUE(w->Unsaved());
}

// --- options page ----------------------------------------------------------------

TEST_F(AmortDialogCommandsTest, OptionsPageEnablesItsGroupsAndStoresWhenLeft) {
  TcalcAmort *w = Open();
  w->PageControl1->setCurrentWidget(w->pgOptions);
  for (QAction *menu : w->menuBar()->actions())
    EXPECT_EQ(menu->isEnabled(), menu == w->mnuHelp) << menu->text().toStdString();
  EXPECT_TRUE(w->rbLastCalc->isChecked());
  EXPECT_FALSE(w->gbxDefaults->isEnabled());
  EXPECT_FALSE(w->oedDefaultRate->isEnabled());

  ClickRadio(w->rbDefaults);
  EXPECT_TRUE(w->gbxDefaults->isEnabled());
  EXPECT_FALSE(w->gbxLocalDefaults->isEnabled()); // Publisher's
  ClickRadio(w->rbLocal);
  EXPECT_TRUE(w->oedDefaultRate->isEnabled());
  w->oedDefaultRate->setFocus();
  QTest::keyClicks(w->oedDefaultRate, "7.5");
  w->cbxDefaultPointsPaidMthd->setCurrentIndex(2);
  ClickRadio(w->rbGlobal);
  EXPECT_FALSE(w->oedDefaultRate->isEnabled());
  EXPECT_DOUBLE_EQ(static_cast<double>(w->oedDefaultRate->NumericValue()), 7.5); // kept
  ClickRadio(w->rbLastCalc);
  EXPECT_FALSE(w->gbxDefaults->isEnabled());
  EXPECT_FALSE(w->rbLocal->isEnabled());
  ClickRadio(w->rbDefaults);
  ClickRadio(w->rbLocal);

  w->PageControl1->setCurrentWidget(w->pgCalculator);
  for (QAction *menu : w->menuBar()->actions()) {
    if (menu != w->mnuCharts) {
      EXPECT_TRUE(menu->isEnabled()) << menu->text().toStdString();
    }
  }
  const QString section = QStringLiteral("Amortization");
  EXPECT_TRUE(AppInfo->ReadBool(section, QStringLiteral("Defaults"), false));
  EXPECT_TRUE(AppInfo->ReadBool(section, QStringLiteral("Local"), false));
  EXPECT_NEAR(AppInfo->ReadFloat(section, QStringLiteral("lDefaultRateText"), 0), 7.5, 1e-6);
  EXPECT_EQ(AppInfo->ReadInteger(section, QStringLiteral("DefaultPointsPaidMthdText"), -1), 2);

  // A new window starts from these local defaults: 7.5 %, points Amortized.
  Close(w);
  TcalcAmort *next = Open();
  EXPECT_DOUBLE_EQ(static_cast<double>(next->oedRate->NumericValue()), 7.5);
  EXPECT_EQ(next->Buffer().PointsPaidMthd, 3);
}

TEST_F(AmortDialogCommandsTest, OptionsAreStoredWhenTheWindowClosesOnThem) {
  TcalcAmort *w = Open();
  w->PageControl1->setCurrentWidget(w->pgOptions);
  ClickRadio(w->rbDefaults);
  Close(w);
  EXPECT_TRUE(AppInfo->ReadBool(QStringLiteral("Amortization"), QStringLiteral("Defaults"), false));
}

// With BROLVEX_SCREENSHOT_DIR set (run under a real display, e.g. through
// screen.sh), saves the dialogs and the options page as a user sees them.
TEST_F(AmortDialogCommandsTest, ScreenshotsOfTheDialogs) {
  const QString dir = qEnvironmentVariable("BROLVEX_SCREENSHOT_DIR");
  if (dir.isEmpty())
    GTEST_SKIP() << "BROLVEX_SCREENSHOT_DIR not set";
  TcalcAmort *w = Calculated(QStringLiteral("360"));
  auto shoot = [dir](QWidget *dialog, const QString &name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + "/" + name + ".png"));
    if (QScreen *screen = dialog->screen()) {
      EXPECT_TRUE(screen->grabWindow(0).save(dir + "/" + name + "_screen.png"));
    }
  };
  WhenModal([&](QWidget *d) { shoot(d, "loan_settings"); ModalAs<TfrmAmortSettings>(d)->btnCancel->click(); });
  w->mnuLoanSettings->trigger();
  WhenModal([&](QWidget *d) { shoot(d, "balloon"); d->close(); });
  w->mnuBalloonInfo->trigger();
  WhenModal([&](QWidget *d) { shoot(d, "fees"); d->close(); });
  w->mnuOneTimeFees->trigger();
  WhenModal([&](QWidget *d) { shoot(d, "interest_only"); d->close(); });
  w->mnuIntialInterestOnly->trigger();
  WhenModal([&](QWidget *d) { shoot(d, "adjust_payments_periodic"); ModalAs<TfrmAdjustments>(d)->btnCancel->click(); });
  w->mnuPmtPeriodicAdjust->trigger();
  w->sgTrans->SetCurrentCell(0, 4);
  WhenModal([&](QWidget *d) { shoot(d, "adjust_rates_annual"); ModalAs<TfrmAdjustments>(d)->btnCancel->click(); });
  w->mnuRatesAnnualAdjust->trigger();
  w->PageControl1->setCurrentWidget(w->pgOptions);
  ClickRadio(w->rbDefaults);
  ClickRadio(w->rbLocal);
  shoot(w, "options_page");
}

#include "calculators/loan_calc.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "platform/clipboard.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("LoanCalc");

// The loan calculator as the main window launches it.
class LoanCalcTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  void TearDown() override {
    main_.reset();
    UnregisterCalcWindowKind(TCalcKind::Loan);
    CalcTest::TearDown();
  }

  // Clicks the main window's "Loan" button and returns the window it opened.
  TcalcLoan *Launch() {
    const auto before = Windows();
    QTest::mouseClick(main_->LaunchButton(TCalcKind::Loan), Qt::LeftButton);
    for (TcalcLoan *w : Windows())
      if (!before.contains(w)) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no loan window opened";
    return nullptr;
  }

  QList<TcalcLoan *> Windows() const {
    QList<TcalcLoan *> list;
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::Loan)])
      if (auto *w = qobject_cast<TcalcLoan *>(slot.data()))
        list << w;
    return list;
  }

  static void Close(TcalcLoan *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Types Keys into the field as the user would after tabbing into it.
  static void Type(TEzNumEd *edit, const char *keys) {
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTest::keyClicks(edit, QLatin1String(keys));
  }

  static void Enter(TcalcLoan *w, const char *pv, const char *n, const char *rate, const char *pmt) {
    Type(w->oedPV, pv);
    Type(w->oedNumPmts, n);
    Type(w->oedRate, rate);
    Type(w->oedPmt, pmt);
  }

  // A click on a button of the page that is shown (a page just switched to
  // is laid out first); a radio button is clicked on its indicator.
  static void Click(QAbstractButton *button) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint at = qobject_cast<QRadioButton *>(button) ? QPoint(8, button->height() / 2)
                                                         : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
  }

  static QColor MarkColor(const QLabel *mark) { return mark->palette().color(QPalette::WindowText); }

  // Only the mark of the solved input shows.
  static void ExpectOnlyMark(const TcalcLoan *w, const QLabel *mark) {
    for (const QLabel *m : {w->lAsteriskPV, w->lAsteriskNumPmts, w->lAsteriskRate, w->lAsteriskPmt})
      EXPECT_EQ(m->isVisible(), m == mark) << m->objectName().toStdString();
  }

  static QStringList ClipboardLines() { return platform::ClipboardText().split(QStringLiteral("\r\n")); }

  std::unique_ptr<TfrmBrolvexMain> main_;
};

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

} // namespace

TEST_F(LoanCalcTest, SolvesThePaymentMarksItGreenAndCopiesTheSummary) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Loan Calculator 1"));
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  // By hand: 10000 x 0.01 / (1 - 1.01^-12) = 888.4879; interest with the
  // last payment 888.47: 661.86.
  EXPECT_EQ(w->oedPmt->NumericValue(), 888.49L);
  EXPECT_NEAR(double(w->oedInterest->NumericValue()), 661.86, 1e-9);
  EXPECT_EQ(w->oedPmt->GetDisplayText(), QStringLiteral("888.49"));
  ExpectOnlyMark(w, w->lAsteriskPmt);
  EXPECT_EQ(MarkColor(w->lAsteriskPmt), kGreen);
  EXPECT_TRUE(w->Calculated());

  Click(w->btnCopy());
  const QStringList lines = ClipboardLines();
  ASSERT_EQ(lines.size(), 12); // title, blank, nine lines and the final break
  EXPECT_EQ(lines[0], QStringLiteral("Loan Calculator 1"));
  EXPECT_EQ(lines[1], QString());
  EXPECT_EQ(lines[2], QStringLiteral("Amount of Loan?:               $10,000.00"));
  EXPECT_EQ(lines[4], QStringLiteral("Annual Rate?:                      12.00%"));
  EXPECT_EQ(lines[5], QStringLiteral("Periodic Payment?:                $888.49"));
  EXPECT_EQ(lines[6], QStringLiteral("Payment Period?:                  Monthly"));
  EXPECT_EQ(lines[10], QStringLiteral("Interest For Term:                $661.86"));
}

TEST_F(LoanCalcTest, SolvesTheCountTheRateAndThePaymentAgain) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  // By hand: ln(1 / (1 - 10000 x 0.01 / 500)) / ln(1.01) = 22.43 -> 22
  // payments, the last 711.37; interest 21 x 500 + 711.37 - 10000.
  Enter(w, "10000", "0", "12", "500");
  Click(w->btnCalc());
  EXPECT_EQ(w->oedNumPmts->NumericValue(), 22);
  EXPECT_NEAR(double(w->oedInterest->NumericValue()), 1211.37, 1e-9);
  ExpectOnlyMark(w, w->lAsteriskNumPmts);

  Enter(w, "10000", "12", "0", "888.49");
  Click(w->btnCalc());
  ExpectOnlyMark(w, w->lAsteriskRate);
  EXPECT_NEAR(double(w->oedRate->NumericValue()), 12, 0.005);
  Click(w->btnCopy());
  EXPECT_EQ(ClipboardLines().value(4), QStringLiteral("Annual Rate?:                      12.00%"));

  // Solve the payment, then change the amount: Calc solves the payment again.
  Type(w->oedPmt, "0");
  Click(w->btnCalc());
  ASSERT_EQ(w->oedPmt->NumericValue(), 888.49L);
  Type(w->oedPV, "12000");
  EXPECT_EQ(MarkColor(w->lAsteriskPmt), kRed);
  Click(w->btnCalc());
  // By hand: 12000 x 0.01 / (1 - 1.01^-12) = 1066.1855.
  EXPECT_EQ(w->oedPmt->NumericValue(), 1066.19L);
  ExpectOnlyMark(w, w->lAsteriskPmt);
  EXPECT_EQ(MarkColor(w->lAsteriskPmt), kGreen);
}

TEST_F(LoanCalcTest, ErrorsShowInABoxAndThePreviousResultsStay) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Count(), 0);

  const struct {
    const char *rate;
    const char *pmt;
    int method;
    const char *message;
  } cases[] = {
      {"0", "0", AmortMethod::Normal, "Too many unknowns. Enter only one zero value."},
      {"0", "900", AmortMethod::FixedPrincipal, "Can't solve for rate with this amortization method."},
      {"5", "0", AmortMethod::NoInterest, "No interest loans must have the annual interest rate set to 0.0"},
  };
  for (const auto &c : cases) {
    boxes_.Clear();
    Type(w->oedRate, c.rate);
    Type(w->oedPmt, c.pmt);
    w->cbxAmortMthd->setCurrentIndex(c.method);
    Click(w->btnCalc());
    ASSERT_EQ(boxes_.Count(), 1) << c.message;
    EXPECT_EQ(boxes_.Shown()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(boxes_.LastText(), QLatin1String(c.message));
    // What was typed stays, and so do the results of the last calculation.
    EXPECT_EQ(w->oedPmt->NumericValue(), QString::fromLatin1(c.pmt).toInt());
    EXPECT_NEAR(double(w->oedInterest->NumericValue()), 661.86, 1e-9);
    ExpectOnlyMark(w, w->lAsteriskPmt);
    EXPECT_EQ(MarkColor(w->lAsteriskPmt), kRed);
    EXPECT_EQ(TQuickCalcWindow::LastCalculated(TCalcKind::Loan), &w->Buffer());
  }
}

TEST_F(LoanCalcTest, ATypedCountThatDoesNotFitIsRefused) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  Type(w->oedNumPmts, "40000");
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), QStringLiteral("Value is not within required range"));
  EXPECT_EQ(w->Buffer().Inputs.NumPmts, 12);
  Click(w->btnCopy()); // the copy reads the inputs too
  EXPECT_EQ(boxes_.Count(), 2);
  EXPECT_EQ(w->oedNumPmts->NumericValue(), 40000); // the typed value stays to be corrected
}

TEST_F(LoanCalcTest, UndoAndResetKeepTheMarkUntilTheNextCalc) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  Type(w->oedPV, "5000");
  EXPECT_FALSE(w->Calculated());
  EXPECT_EQ(MarkColor(w->lAsteriskPmt), kRed);

  Click(w->btnUndo());
  EXPECT_EQ(w->oedPV->NumericValue(), 10000);
  ExpectOnlyMark(w, w->lAsteriskPmt);
  EXPECT_EQ(MarkColor(w->lAsteriskPmt), kRed);

  Click(w->btnReset());
  EXPECT_EQ(w->oedPV->NumericValue(), 0);
  EXPECT_EQ(w->oedPmt->NumericValue(), 0);
  EXPECT_EQ(w->oedInterest->NumericValue(), 0);
  EXPECT_EQ(w->cbxPYR->currentText(), QStringLiteral("Monthly"));
  ExpectOnlyMark(w, w->lAsteriskPmt);
  EXPECT_EQ(w->PageControl1()->currentWidget(), w->CalculatorPage());
}

TEST_F(LoanCalcTest, PrintAndCopyTakeTheValuesAsTyped) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  Type(w->oedRate, "7.25");
  w->cbxPYR->setCurrentIndex(10);
  Click(w->btnPrint());
  ASSERT_EQ(pages_.Jobs().size(), 1u);
  const QStringList printed = pages_.LastJob().Pages.at(0).LineTexts();
  EXPECT_EQ(printed.value(0), QStringLiteral("Loan Calculator 1"));
  EXPECT_EQ(printed.value(3).split(QLatin1Char('\t')).value(1).trimmed(), QStringLiteral("7.2500%"));
  EXPECT_EQ(printed.value(4).split(QLatin1Char('\t')).value(1).trimmed(), QStringLiteral("$888.49"));
  EXPECT_EQ(printed.value(5).split(QLatin1Char('\t')).value(1), QStringLiteral("Annually"));

  QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(pages_.Jobs().size(), 2u);
}

TEST_F(LoanCalcTest, ASecondWindowStartsFromTheLastCalculation) {
  TcalcLoan *first = Launch();
  ASSERT_TRUE(first);
  Enter(first, "10000", "12", "12", "0");
  Click(first->btnCalc());

  TcalcLoan *second = Launch();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Loan Calculator 2"));
  EXPECT_EQ(second->oedPV->NumericValue(), 10000);
  EXPECT_EQ(second->oedNumPmts->NumericValue(), 12);
  EXPECT_EQ(second->oedPmt->NumericValue(), 888.49L);
  EXPECT_NEAR(double(second->oedInterest->NumericValue()), 661.86, 1e-9);
  ExpectOnlyMark(second, nullptr); // nothing solved in this window yet
  Click(second->btnCopy());
  EXPECT_EQ(ClipboardLines().value(0), QStringLiteral("Loan Calculator 2"));
  Click(second->btnPrint());
  EXPECT_EQ(pages_.LastJob().Pages.at(0).LineTexts().value(0), QStringLiteral("Loan Calculator 2"));
}

TEST_F(LoanCalcTest, AfterTheLastCalculatingWindowClosesNewOnesStartAsTheOptionsSay) {
  TcalcLoan *first = Launch();
  TcalcLoan *second = Launch();
  ASSERT_TRUE(first && second);
  Enter(second, "2000", "24", "6", "0");
  Click(second->btnCalc());
  Enter(first, "10000", "12", "12", "0");
  Click(first->btnCalc());
  Close(first); // "Last entered calculation": its inputs are saved
  EXPECT_EQ(TQuickCalcWindow::LastCalculated(TCalcKind::Loan), nullptr);
  EXPECT_EQ(AppInfo->ReadString(kSection, QStringLiteral("lPVText"), {}), QStringLiteral("10000"));

  TcalcLoan *third = Launch();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->windowTitle(), QStringLiteral("Loan Calculator 1"));
  EXPECT_EQ(third->oedPV->NumericValue(), 10000);
  EXPECT_EQ(double(third->oedPmt->NumericValue()), 888.49); // stored as a 64-bit value
  EXPECT_EQ(third->oedInterest->NumericValue(), 0); // results are not stored

  // With "Defaults" and "Local" the next window starts from the local
  // defaults and keeps the stored amounts.
  third->PageControl1()->setCurrentWidget(third->OptionsPage());
  Click(third->rbDefaults());
  EXPECT_TRUE(third->gbxDefaultsAre()->isEnabled());
  EXPECT_FALSE(third->gbxLocalDefaults()->isEnabled());
  Click(third->rbLocal());
  EXPECT_TRUE(third->gbxLocalDefaults()->isEnabled());
  Type(third->oedDefaultRate, "6.5");
  third->cbxDefaultPYR->setCurrentIndex(8); // Quarterly
  Close(third); // closed on the options page: the options are saved
  EXPECT_EQ(AppInfo->ReadString(kSection, QStringLiteral("DefaultDefaults"), {}), QStringLiteral("1"));
  EXPECT_EQ(AppInfo->ReadString(kSection, QStringLiteral("DefaultLocal"), {}), QStringLiteral("1"));

  Close(second);
  TcalcLoan *fourth = Launch();
  ASSERT_TRUE(fourth);
  EXPECT_TRUE(fourth->rbDefaults()->isChecked());
  EXPECT_TRUE(fourth->rbLocal()->isChecked());
  EXPECT_EQ(fourth->oedRate->NumericValue(), 6.5L);
  EXPECT_EQ(fourth->cbxPYR->currentIndex(), 8);
  EXPECT_EQ(fourth->oedPV->NumericValue(), 0); // no last inputs read
}

TEST_F(LoanCalcTest, OptionsAreSavedWhenTheOptionsPageIsLeft) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  QTabWidget *pages = w->PageControl1();
  pages->setCurrentWidget(w->OptionsPage());
  EXPECT_TRUE(w->rbLastEntered()->isChecked());
  EXPECT_TRUE(w->rbPublishers()->isChecked());
  EXPECT_FALSE(w->gbxDefaultsAre()->isEnabled());
  Click(w->rbDefaults());
  Click(w->rbGlobal());
  EXPECT_FALSE(w->gbxLocalDefaults()->isEnabled());
  pages->setCurrentWidget(w->CalculatorPage());
  EXPECT_EQ(AppInfo->ReadString(kSection, QStringLiteral("DefaultGlobal"), {}), QStringLiteral("1"));

  Close(w);
  // "Defaults" was chosen: no last inputs were saved.
  EXPECT_TRUE(AppInfo->ReadString(kSection, QStringLiteral("lPVText"), {}).isEmpty());
}

TEST_F(LoanCalcTest, GlobalDefaultsComeFromTheProgramWideSettings) {
  AppInfo->WriteBool(kSection, QStringLiteral("DefaultLastenteredcalculation"), false);
  AppInfo->WriteBool(kSection, QStringLiteral("DefaultDefaults"), true);
  AppInfo->WriteBool(kSection, QStringLiteral("DefaultPublishers"), false);
  AppInfo->WriteBool(kSection, QStringLiteral("DefaultGlobal"), true);
  AppInfo->SetRate(8.75f);
  AppInfo->SetPYR(3);
  AppInfo->SetAmortMthd(1);
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->oedRate->NumericValue(), 8.75L);
  EXPECT_EQ(w->cbxPYR->currentText(), QStringLiteral("Twice Monthly"));
  EXPECT_EQ(w->cbxAmortMthd->currentText(), QStringLiteral("Canadian"));
}

TEST_F(LoanCalcTest, UnreadableLastInputsOpenWithTheLocalDefaults) {
  AppInfo->WriteString(kSection, QStringLiteral("lPVText"), QStringLiteral("5000"));
  AppInfo->WriteString(kSection, QStringLiteral("lRateText"), QStringLiteral("twelve"));
  AppInfo->WriteString(kSection, QStringLiteral("DefaultlDefaultRateText"), QStringLiteral("4.5"));
  AppInfo->WriteString(kSection, QStringLiteral("DefaultlDefaultAmortMthdText"), QStringLiteral("x"));
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->rbDefaults()->isChecked());
  EXPECT_TRUE(w->rbLocal()->isChecked());
  EXPECT_EQ(w->oedRate->NumericValue(), 4.5L);
  EXPECT_EQ(w->oedPV->NumericValue(), 0); // none of the stored inputs is taken
  EXPECT_EQ(w->cbxAmortMthd->currentIndex(), 0);
  EXPECT_EQ(boxes_.Count(), 0);

  AppInfo->WriteString(kSection, QStringLiteral("lRateText"), QStringLiteral("7"));
  AppInfo->WriteString(kSection, QStringLiteral("lNumPmtsText"), QStringLiteral("99999"));
  TcalcLoan *second = Launch();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->rbLocal()->isChecked());
  EXPECT_EQ(second->oedNumPmts->NumericValue(), 0);
}

TEST_F(LoanCalcTest, StatusBarShowsTheAssumedLoanDate) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->StatusText(), QStringLiteral(" The assumed loan date is: 12/13/2026"));
  EXPECT_EQ(w->lHelpText()->text(), QStringLiteral("Enter a '0' (zero) for one unknown value above."));
  EXPECT_EQ(w->lPV->text(), QStringLiteral("&Amount of Loan?:"));
  EXPECT_EQ(w->lInterest->text(), QStringLiteral("Interest For Term:"));
  EXPECT_EQ(w->cbxAmortMthd->count(), 6);
  EXPECT_EQ(w->cbxCmpPYR->maxVisibleItems(), 13); // every item at once
  EXPECT_EQ(w->btnCalc()->toolTip(), QStringLiteral("Calculate [Alt][C]"));
  EXPECT_EQ(w->btnUndo()->toolTip(), QStringLiteral("Undo changes since last calculation."));
  EXPECT_EQ(w->gbxWhenOpens()->title(), QStringLiteral(" When Calculator Opens use: "));

  main_->mnuShowButtonHints->setChecked(false);
  TcalcLoan *quiet = Launch();
  ASSERT_TRUE(quiet);
  EXPECT_TRUE(quiet->btnCalc()->toolTip().isEmpty());
}

TEST_F(LoanCalcTest, HelpOpensTheWindowsTopicAndF1TheFieldsTopic) {
  platform::TRecordedHelp help;
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Click(w->btnHelp());
  w->oedRate->setFocus();
  QTest::keyClick(w->oedRate, Qt::Key_F1);
  w->cbxPmtMthd->setFocus();
  QTest::keyClick(w->cbxPmtMthd, Qt::Key_F1);
  ASSERT_EQ(help.Requests().size(), 3u);
  EXPECT_EQ(help.Requests()[0].context, 8);
  EXPECT_EQ(help.Requests()[1].context, 81);
  EXPECT_EQ(help.Requests()[2].context, 25);
}

TEST_F(LoanCalcTest, EscapeClosesTheWindowAndFreesItsSlot) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  ASSERT_EQ(main_->WindowsMenu()->actions().size(), 1);
  QTest::keyClick(w, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_TRUE(main_->WindowsMenu()->actions().isEmpty());
}

TEST_F(LoanCalcTest, OtherCountriesGetTheirDisplayMasks) {
  InitAppMasks(49);
  TcalcLoan *w = Launch();
  InitAppMasks(1);
  ASSERT_TRUE(w);
  const TMasks german(49);
  for (const TqdNumEdit *e : {w->oedPV, w->oedPmt, w->oedInterest}) {
    EXPECT_EQ(e->DisplayFormat().LeftInfo(), german.MoneyFormat.LeftInfo) << e->objectName().toStdString();
    EXPECT_EQ(e->EditFormat().RightInfo(), german.MoneyFormat.RightInfo);
  }
  EXPECT_EQ(w->oedNumPmts->DisplayFormat().Digits(), german.CountFormat.Digits);
  EXPECT_EQ(w->oedDefaultRate->EditFormat().Decimals(), german.RateFormat.Decimals);

  TcalcLoan *us = Launch(); // country 1 keeps the designed formats
  ASSERT_TRUE(us);
  EXPECT_EQ(us->oedPV->DisplayFormat().Digits(), 9);
  EXPECT_EQ(us->oedNumPmts->DisplayFormat().Digits(), 5);
  EXPECT_EQ(us->oedRate->DisplayFormat().RightInfo(), QStringLiteral("%"));
}

TEST_F(LoanCalcTest, WithoutRestorePositionsAWindowOpensAtItsDesignedSize) {
  AppInfo->WriteWindowBounds({30, 40, 500, 560}, QStringLiteral("LoanCalc1"));
  main_->mnuRestorePositions->setChecked(false);
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->size(), QSize(406, 467));
  // The scaler holds the window to about 450 pixels high, in its aspect.
  EXPECT_NEAR(w->minimumHeight(), 450, 1);
  EXPECT_NEAR(w->minimumWidth(), 450 * 406 / 467.0, 1.5);
  w->resize(450, 520);
  Close(w); // Save Positions is on
  TWindowBounds saved;
  AppInfo->ReadWindowBounds({}, saved, QStringLiteral("LoanCalc1"));
  EXPECT_EQ(saved.Width, 450);
  EXPECT_EQ(saved.Height, 520);
}

TEST_F(LoanCalcTest, FiveStartsAndClosesKeepThePlacementExactly) {
  const QRect placed(60, 70, 450, 520);
  AppInfo->WriteWindowBounds({placed.x(), placed.y(), placed.width(), placed.height()}, QStringLiteral("LoanCalc1"));
  main_->mnuRestorePositions->setChecked(true);
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE(start);
    TcalcLoan *w = Launch();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->geometry(), placed);
    Close(w);
    TWindowBounds saved;
    AppInfo->ReadWindowBounds({}, saved, QStringLiteral("LoanCalc1"));
    EXPECT_EQ(QRect(saved.Left, saved.Top, saved.Width, saved.Height), placed);
  }
}

TEST_F(LoanCalcTest, ARestoredPlacementLargerThanTheScreenIsFittedIntoTheAvailableArea) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  AppInfo->WriteWindowBounds({avail.width() - 100, 30, avail.width() + 400, avail.height() + 300},
                             QStringLiteral("LoanCalc1"));
  main_->mnuRestorePositions->setChecked(true);
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_TRUE(avail.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y() << " "
                                             << w->width() << "x" << w->height();
  Close(w);
}

// A paste obeys the amount field's limits: 400 nines (or 1e300) are refused
// with a sound, the amount stays, and Calc goes on from it.
TEST_F(LoanCalcTest, APasteBeyondTheAmountFieldIsRefusedAndCalcGoesOnFromTheOldAmount) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  ASSERT_EQ(w->oedPmt->NumericValue(), 888.49L);
  for (const QString &clip : {QString(400, QLatin1Char('9')), QStringLiteral("1e300")}) {
    platform::SetClipboardText(clip);
    QApplication::setActiveWindow(w);
    w->oedPV->setFocus();
    QTest::keyClick(w->oedPV, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->oedPV->NumericValue(), 10000) << clip.left(10).toStdString();
  }
  Type(w->oedNumPmts, "360");
  Type(w->oedRate, "6");
  Type(w->oedPmt, "0");
  Click(w->btnCalc());
  EXPECT_EQ(boxes_.Count(), 0);
  // By hand: 10000 x 0.005 / (1 - 1.005^-360) = 59.9551.
  EXPECT_EQ(w->oedPmt->NumericValue(), 59.96L);
  EXPECT_TRUE(std::isfinite(w->oedInterest->NumericValue()));
  EXPECT_EQ(w->oedPmt->GetDisplayText(), QStringLiteral("59.96"));
}

// A result that is not finite or has more whole digits than its field is
// refused with a message; the results of the last calculation stay.
TEST_F(LoanCalcTest, AResultTooLargeForItsFieldIsRefusedAndTheResultsStay) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  ASSERT_EQ(w->oedPmt->NumericValue(), 888.49L);
  // By hand: 999,999,999 at 99 % over 360 months pays 82,499,999.92 a
  // month and about 2.87e10 in interest, which no amount field holds.
  Enter(w, "999999999", "360", "99", "0");
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), QStringLiteral("The calculation gives a result that is not a number or is too "
                                              "large for its field. The results are unchanged."));
  // What was typed stays to be corrected; nothing calculated was taken.
  EXPECT_EQ(w->oedPmt->NumericValue(), 0);
  EXPECT_NEAR(double(w->Buffer().Inputs.Interest), 661.86, 1e-9);
  EXPECT_NEAR(double(w->oedInterest->NumericValue()), 661.86, 1e-9);
  EXPECT_FALSE(w->oedInterest->GetDisplayText().contains(QLatin1String("INF"), Qt::CaseInsensitive));
}

// Closing a calculated window saves its inputs, options and placement in one
// write of the settings file.
TEST_F(LoanCalcTest, ClosingAWindowWritesTheSettingsFileOnce) {
  TcalcLoan *w = Launch();
  ASSERT_TRUE(w);
  Enter(w, "10000", "12", "12", "0");
  Click(w->btnCalc());
  w->move(40, 50);
  const QRect placed = w->geometry(); // the client area's place is saved
  const int before = AppInfo->FileWrites();
  Close(w);
  EXPECT_EQ(AppInfo->FileWrites(), before + 1);
  EXPECT_EQ(AppInfo->ReadString(kSection, QStringLiteral("lPVText"), {}), QStringLiteral("10000"));
  QFile file(AppInfo->FileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray onDisk = file.readAll();
  EXPECT_TRUE(onDisk.contains("<lPVText>10000</lPVText>"));
  EXPECT_TRUE(onDisk.contains(QStringLiteral("<Left>%1</Left>").arg(placed.x()).toUtf8()));
  EXPECT_TRUE(onDisk.contains(QStringLiteral("<Top>%1</Top>").arg(placed.y()).toUtf8()));
}

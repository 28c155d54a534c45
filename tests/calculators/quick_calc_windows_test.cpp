// The other quick calculator windows as the main window launches them,
// driven through their controls: typed values, clicked buttons.

#include "calculators/accelerated_calc.h"
#include "calculators/affordable_house_calc.h"
#include "calculators/balloon_calc.h"
#include "calculators/down_payment_calc.h"
#include "calculators/interest_calc.h"
#include "calculators/remaining_balance_calc.h"
#include "calculators/roi_calc.h"
#include "engine/code_tables.h"
#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "platform/clipboard.h"
#include "tests/calculators/calc_test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Wraps a window type as a registry factory that creates it with the given owner as parent.
template <class W> TCalcWindowFactory Factory() {
  return [](QWidget *owner) { return new W(owner); };
}

class QuickWindowTest : public CalcTest {
protected:
  // Each kind gets its factory before the main window is built, so its buttons and launcher can
  // create the windows. The IntRate kind opens the return-on-investment window, as its title check
  // shows.
  void SetUp() override {
    CalcTest::SetUp();
    RegisterCalcWindowKind(TCalcKind::BallPmt, Factory<TcalcBallPmt>());
    RegisterCalcWindowKind(TCalcKind::RemBal, Factory<TcalcRemBal>());
    RegisterCalcWindowKind(TCalcKind::AccPmt, Factory<TcalcAccPmt>());
    RegisterCalcWindowKind(TCalcKind::AffHse, Factory<TcalcAffHse>());
    RegisterCalcWindowKind(TCalcKind::AutomobileLoan, Factory<TcalcAutomobileLoan>());
    RegisterCalcWindowKind(TCalcKind::MortgageLoan, Factory<TcalcMortgageLoan>());
    RegisterCalcWindowKind(TCalcKind::Interest, Factory<TcalcInterest>());
    RegisterCalcWindowKind(TCalcKind::IntRate, Factory<TcalcIntRate>());
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  // Undoes SetUp in reverse order. The main window and its calculators go first, then every kind
  // registered above is unregistered, so the next test starts with an empty registry.
  void TearDown() override {
    main_.reset();
    for (TCalcKind kind : {TCalcKind::BallPmt, TCalcKind::RemBal, TCalcKind::AccPmt, TCalcKind::AffHse,
                           TCalcKind::AutomobileLoan, TCalcKind::MortgageLoan, TCalcKind::Interest,
                           TCalcKind::IntRate})
      UnregisterCalcWindowKind(kind);
    CalcTest::TearDown();
  }

  // Clicks the kind's button in the main window (the return-on-investment
  // calculator has none: its launcher is called) and returns the new window.
  template <class W> W *Launch(TCalcKind kind) {
    // The windows that exist before the click are noted, so the new window can be told apart from
    // earlier ones of the same kind.
    QList<W *> before = Windows<W>(kind);
    // LaunchButton returns null for a kind without a button. That kind goes through the main
    // window's launcher instead.
    if (QAbstractButton *button = main_->LaunchButton(kind)) {
      // A click on a disabled button would do nothing, and the test would then report a missing
      // window.
      EXPECT_TRUE(button->isEnabled());
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      main_->Launch(kind);
    }
    for (W *w : Windows<W>(kind))
      if (!before.contains(w)) {
        // The window is made active so that the keys typed later reach its fields.
        QApplication::setActiveWindow(w);
        return w;
      }
    // Finding no new window is recorded as a test failure, and null is returned. Callers then stop
    // at ASSERT_TRUE.
    ADD_FAILURE() << "no window opened";
    return nullptr;
  }

  template <class W> QList<W *> Windows(TCalcKind kind) const {
    QList<W *> list;
    // Entries that are null or hold a window of another type fail the qobject_cast and are
    // skipped.
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(kind)])
      if (auto *w = qobject_cast<W *>(slot.data()))
        list << w;
    return list;
  }

  static void Close(QWidget *w) {
    w->close();
    // Pending deferred deletions are processed so that a window which deletes itself later is
    // already gone when the next check reads the settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Replaces the field's value as the user would: Delete clears it, then
  // the keys.
  static void Type(TEzNumEd *edit, const char *keys) {
    // Focus and key events only reach the field once its window is active.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QLatin1String(keys));
  }

  static void Choose(QComboBox *box, int index) {
    // The box gets focus before the index changes, as it would from a user's choice.
    box->setFocus();
    box->setCurrentIndex(index);
  }

  static void Click(QAbstractButton *button) {
    // Pending layout requests are handled first, so the click, which lands at the button's centre,
    // hits where the button now is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Returns the text as displayed, with grouping and decimals, rather than the number.
  static QString Shown(const TEzNumEd *edit) { return edit->GetDisplayText(); }
  static QStringList ClipboardLines() { return platform::ClipboardText().split(QStringLiteral("\r\n")); }

  std::unique_ptr<TfrmBrolvexMain> main_;
};

} // namespace

TEST_F(QuickWindowTest, BalloonSolvesThePaymentAndThenTheDuePeriod) {
  auto *w = Launch<TcalcBallPmt>(TCalcKind::BallPmt);
  ASSERT_TRUE(w);
  // The first window of a kind gets the suffix 1 in its title.
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Balloon Payment Calculator 1"));
  EXPECT_EQ(w->btnPrint()->toolTip(), QStringLiteral("Print"));
  Type(w->pedPV, "100000");
  Type(w->pedRate, "6");
  Type(w->pedPeriodDue, "60");
  Type(w->pedFV, "20000");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->pedPmt), QStringLiteral("1,670.57"));
  EXPECT_EQ(Shown(w->pedInterest), QStringLiteral("18,563.47"));
  // The asterisk marks the field that was solved.
  EXPECT_TRUE(w->lAsteriskPmt->isVisible());

  Type(w->pedPmt, "1000");
  Type(w->pedPeriodDue, "0");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->pedPeriodDue), QStringLiteral("119"));
  EXPECT_EQ(Shown(w->pedFV), QStringLiteral("20,000.00"));
  // The asterisk moves to the field solved by the latest calculation.
  EXPECT_TRUE(w->lAsteriskPeriodDue->isVisible());
  EXPECT_FALSE(w->lAsteriskPmt->isVisible());

  // Neither a balloon nor its period: an error, and the results stay.
  Type(w->pedFV, "0");
  Type(w->pedPeriodDue, "0");
  // boxes_ collects the message boxes shown. Clearing it means the count covers only this click.
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Too many unknowns. Enter only one zero value."));
  // The refused click leaves the solved field of the last successful calculation.
  EXPECT_EQ(w->Buffer().SolvedInput(), kSolvedBalloonPeriod);

  // The options are saved on close from the calculator page too.
  Close(w);
  EXPECT_EQ(AppInfo->ReadString(QStringLiteral("BalloonPayment"), QStringLiteral("DefaultPublishers"), {}),
            QStringLiteral("1"));
}

TEST_F(QuickWindowTest, RemainingBalanceShowsBothResultsAndRefusesThePeriodAtTheEnd) {
  auto *w = Launch<TcalcRemBal>(TCalcKind::RemBal);
  ASSERT_TRUE(w);
  Type(w->oedPV, "10000");
  Type(w->oedNumPmts, "12");
  Type(w->oedRate, "12");
  Type(w->oedBalAfter, "6");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->oedPmt), QStringLiteral("888.49"));
  EXPECT_EQ(Shown(w->oedFV), QStringLiteral("5,149.20"));
  // A successful calculation leaves the status text empty.
  EXPECT_TRUE(w->StatusText().isEmpty());

  Type(w->oedBalAfter, "12");
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Total periods must be greater than remaining balance period"));
  EXPECT_EQ(Shown(w->oedFV), QStringLiteral("5,149.20"));

  // A second window shows the inputs and both results.
  Type(w->oedBalAfter, "6");
  Click(w->btnCalc());
  auto *second = Launch<TcalcRemBal>(TCalcKind::RemBal);
  ASSERT_TRUE(second);
  EXPECT_EQ(Shown(second->oedFV), QStringLiteral("5,149.20"));
  EXPECT_EQ(second->oedBalAfter->NumericValue(), 6);
}

TEST_F(QuickWindowTest, AcceleratedShowsThePeriodsAndTheInterestSaved) {
  auto *w = Launch<TcalcAccPmt>(TCalcKind::AccPmt);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Accelerated Payment  Calculator 1"));
  Type(w->oedPV, "100000");
  Type(w->oedNumPmts, "360");
  Type(w->oedRate, "6");
  Type(w->oedIncAfter, "1");
  Type(w->oedExtraPd, "100");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->oedNewNumPmts), QStringLiteral("252"));
  EXPECT_EQ(Shown(w->oedIntSaved), QStringLiteral("39,900.41"));

  // A start period of 0 is refused with its own message.
  Type(w->oedIncAfter, "0");
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Extra payments can't start at period '0'"));

  // A second window: the inputs, its own (zero) results.
  Type(w->oedIncAfter, "1");
  Click(w->btnCalc());
  auto *second = Launch<TcalcAccPmt>(TCalcKind::AccPmt);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->oedExtraPd->NumericValue(), 100);
  EXPECT_EQ(second->oedNewNumPmts->NumericValue(), 0);
}

TEST_F(QuickWindowTest, AffordableHouseShowsTheLoanThePriceAndTheSentence) {
  auto *w = Launch<TcalcAffHse>(TCalcKind::AffHse);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Affordable House Calculator 1"));
  Type(w->oedAnnualIncome, "60000");
  Type(w->oedCashAvailable, "20000");
  Type(w->oedRate, "6");
  Type(w->oedNumPmts, "360");
  Type(w->oedEstTaxIns, "2400");
  Type(w->oedEstMaintenance, "1200");
  Type(w->oedPercentIncome, "28");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->oedPV), QStringLiteral("183,470.78"));
  EXPECT_EQ(Shown(w->oedAffordableAmount), QStringLiteral("203,470.78"));
  EXPECT_EQ(w->lResult->text(), QStringLiteral("Available cash is   9.8% of house price."));

  Click(w->btnCopy());
  EXPECT_EQ(ClipboardLines().value(12), QStringLiteral("\tAvailable cash is   9.8% of house price."));

  // A periods value that does not fit: refused, nothing changes.
  Type(w->oedNumPmts, "40000");
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Value is not within required range"));
  EXPECT_EQ(w->Buffer().Inputs.NumPmts, 360);
}

TEST_F(QuickWindowTest, AutomobileAndMortgageSolveThePayment) {
  auto *car = Launch<TcalcAutomobileLoan>(TCalcKind::AutomobileLoan);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->windowTitle(), QStringLiteral("Automobile Loan Calculator - Cash Down 1"));
  // The window opens at a fixed size.
  EXPECT_EQ(car->size(), QSize(406, 578));
  Type(car->oedCarPrice, "20000");
  Type(car->oedDownPayment, "4000");
  Type(car->oedNumPeriods, "48");
  Type(car->oedRate, "6");
  Click(car->btnCalc());
  EXPECT_EQ(Shown(car->oedLoanAmount), QStringLiteral("16,000.00"));
  EXPECT_EQ(Shown(car->oedPmt), QStringLiteral("375.76"));
  EXPECT_EQ(Shown(car->oedInterest), QStringLiteral("2,036.48"));
  EXPECT_EQ(car->oedDownPaymentPercentage->NumericValue(), 20);
  // After the calculation, the status text gives the loan date it assumed.
  EXPECT_TRUE(car->StatusText().contains(QStringLiteral("The assumed loan date is:")));

  auto *home = Launch<TcalcMortgageLoan>(TCalcKind::MortgageLoan);
  ASSERT_TRUE(home);
  Type(home->oedPrice, "200000");
  Type(home->oedDownPaymentPercentage, "20");
  Type(home->oedNumPeriods, "360");
  Type(home->oedRate, "6");
  Click(home->btnCalc());
  EXPECT_EQ(Shown(home->oedPmt), QStringLiteral("959.28"));
  EXPECT_EQ(Shown(home->oedDownPayment), QStringLiteral("40,000.00"));
  EXPECT_EQ(Shown(home->oedLoanAmount), QStringLiteral("160,000.00"));

  // Two zeros among the four loan terms.
  Type(home->oedRate, "0");
  Type(home->oedPmt, "0");
  boxes_.Clear();
  Click(home->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Too many unknowns. Enter only one zero value."));
  EXPECT_EQ(Shown(home->oedDownPayment), QStringLiteral("40,000.00"));
}

TEST_F(QuickWindowTest, InterestFollowsTheDaysAndTheDates) {
  auto *w = Launch<TcalcInterest>(TCalcKind::Interest);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Compound & Simple Interest Calculator 1"));
  // This window offers only three day-count choices.
  EXPECT_EQ(w->cbxDaysPerYear->count(), 3); // 366 is not offered
  w->oedStartDate->setDate(QDate(2024, 1, 15));
  Type(w->oedPV, "10000");
  Type(w->oedRate, "6");
  // Typing the day count moves the end date to the start plus 101 days, and the weekday label
  // follows it.
  Type(w->oedNumDays, "101");
  EXPECT_EQ(w->oedEndDate->date(), QDate(2024, 4, 25));
  EXPECT_EQ(w->EndDay->text(), QStringLiteral("Thursday"));
  // Monthly compounding with a 360-day year matches the buffer test that gives 167.67.
  Choose(w->cbxCmpPYR, 6);
  Choose(w->cbxDaysPerYear, 0);
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->oedInterest), QStringLiteral("167.67"));
  EXPECT_EQ(Shown(w->oedFV), QStringLiteral("10,167.67"));

  // Typing -30 days moves the start 30 days before the end; leaving the
  // field shows 30.
  Type(w->oedNumDays, "-30");
  // Counting back 30 days from 25 April gives 26 March: 5 days left in March + 25 in April.
  EXPECT_EQ(w->oedStartDate->date(), QDate(2024, 3, 26));
  w->oedPV->setFocus();
  EXPECT_EQ(w->oedNumDays->NumericValue(), 30);
  EXPECT_EQ(w->oedEndDate->date(), QDate(2024, 4, 25));

  // An end before the start.
  w->oedEndDate->setDate(QDate(2024, 1, 1));
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, QStringLiteral("Ending date is earlier than starting date."));
  EXPECT_EQ(Shown(w->oedInterest), QStringLiteral("167.67"));
}

TEST_F(QuickWindowTest, ReturnOnInvestmentOpensThroughItsLauncher) {
  // This kind has no button, so Launch takes the launcher path.
  EXPECT_EQ(main_->LaunchButton(TCalcKind::IntRate), nullptr);
  auto *w = Launch<TcalcIntRate>(TCalcKind::IntRate);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Return On Investment (ROI) Calculator 1"));
  // A new window starts with consecutive days, the start and the next day.
  EXPECT_EQ(w->oedEndDate->date(), w->oedStartDate->date().addDays(1)); // today and tomorrow
  w->oedStartDate->setDate(QDate(2024, 1, 1));
  w->oedEndDate->setDate(QDate(2024, 1, 1).addDays(730));
  Type(w->oedAmtInv, "1000");
  Type(w->oedAmtRet, "1100");
  Click(w->btnCalc());
  EXPECT_EQ(Shown(w->oedGainLoss), QStringLiteral("100.00"));
  EXPECT_EQ(Shown(w->oedPctGainLoss), QStringLiteral("10.0"));
  EXPECT_EQ(Shown(w->oedAnnualizedROI), QStringLiteral("4.9"));
  EXPECT_EQ(Shown(w->oedNumYears), QStringLiteral("2.00"));

  // Opposite signs are refused, and the last annualized figure stays shown.
  Type(w->oedAmtRet, "-1100");
  boxes_.Clear();
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text,
            QStringLiteral("The amount invested and the amount returned must have the same sign."));
  EXPECT_EQ(Shown(w->oedAnnualizedROI), QStringLiteral("4.9"));
}

// The schedule window, driven as a user drives it: typing into the numeric
// edits, clicking the toolbar, editing grid cells and moving between rows.
//
// Figures by hand (python3, fractions): a loan of 10,000 over 12 months at
// 12 % (1 % a month) pays 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 -> 888.49;
// 20,000 pays 1,776.98. With the fifth payment typed as 0, the balance after
// it is (10000 x 1.01^4 - 888.49 x (1.01^4 - 1) / 0.01) x 1.01 and the seven
// later payments are that x 0.01 / (1 - 1.01^-7) = 1,020.541 -> 1,020.54.
#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/main_window.h"
#include "resources/string_table.h"
#include "schedule/amort_trans_detail_form.h"
#include "tests/schedule/schedule_window_test_support.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

namespace {

// Today is 1 January 2027: a new loan starts today and pays on the 1st of
// each month from February, so every period is a whole month.
class AmortCalcTest : public AmortWindowTest {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2027, 1, 1), QTime(9, 0));
    AmortWindowTest::SetUp();
  }

  static double Value(TqdNumEdit *e) { return static_cast<double>(e->NumericValue()); }
  static int DataRows(TcalcAmort *w) { return w->sgTrans->RowCount() - 1; }
  static QColor MarkColour(QLabel *mark) { return mark->palette().color(QPalette::WindowText); }

  // Edits a cell as a user does: select it, type, Enter.
  static void EditCell(TcalcAmort *w, int col, int row, const QString &text) {
    w->sgTrans->setFocus();
    w->sgTrans->SetCurrentCell(col, row);
    QTest::keyClicks(w->sgTrans, text.left(1));
    QWidget *editor = w->sgTrans->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }

  // Opens the date picker of a cell with F2, picks the date, Enter.
  static void EditDate(TcalcAmort *w, int row, const QDate &date) {
    w->sgTrans->setFocus();
    w->sgTrans->SetCurrentCell(1, row);
    QTest::keyClick(w->sgTrans, Qt::Key_F2);
    auto *picker = qobject_cast<QDateEdit *>(w->sgTrans->ActiveEditor());
    ASSERT_NE(picker, nullptr);
    picker->setDate(date);
    QTest::keyClick(picker, Qt::Key_Return);
  }

  TcalcAmort *Calculated(const QString &amount = "10000", const QString &periods = "12",
                         const QString &rate = "12") {
    TcalcAmort *w = Open();
    TypeLoan(w, amount, periods, rate);
    ClickCalc(w);
    return w;
  }
};

} // namespace

TEST_F(AmortCalcTest, CalcSolvesThePaymentMarksItGreenAndAnInputChangeTurnsTheMarkRed) {
  TcalcAmort *w = Open();
  EXPECT_EQ(w->windowTitle(), "Amortization Schedule 1");
  EXPECT_FALSE(w->ScheduleShown());
  EXPECT_FALSE(w->lAsteriskPmt->isVisible());

  TypeLoan(w, "10000", "12", "12");
  EXPECT_DOUBLE_EQ(Value(w->oedPV), 10000);
  ClickCalc(w);
  EXPECT_EQ(boxes_.Count(), 0); // one input is 0: no Force question
  EXPECT_NEAR(Value(w->oedPmt), 888.49, 1e-9);
  EXPECT_TRUE(w->lAsteriskPmt->isVisible());
  EXPECT_FALSE(w->lAsteriskPV->isVisible());
  EXPECT_EQ(MarkColour(w->lAsteriskPmt), QColor(SolvedMarkColors[1]));
  EXPECT_EQ(DataRows(w), 13);
  EXPECT_TRUE(w->sgTrans->isVisible());
  EXPECT_EQ(w->GridText(0, 0), "#/Yr");
  EXPECT_EQ(w->GridText(0, 1), "Init/1");
  EXPECT_EQ(w->GridText(1, 2), "02/01/2027");
  EXPECT_EQ(w->GridText(2, 2), "$888.49");
  EXPECT_EQ(w->GridText(5, 1), "$10,000.00");
  EXPECT_EQ(w->GridText(5, 13), "$0.00");
  EXPECT_FALSE(w->btnCalc->isEnabled());
  EXPECT_FALSE(w->mnuCalc->isEnabled());
  EXPECT_EQ(w->StatusPanel(0)->text(), "360");
  EXPECT_EQ(w->StatusPanel(2)->text(), "Last: 12");
  EXPECT_TRUE(w->StatusPanel(1)->text().endsWith(" method"));

  // Any input change hides the schedule, gives Calc back and turns the mark red.
  Type(w, w->oedPV, "20000");
  EXPECT_FALSE(w->ScheduleShown());
  EXPECT_FALSE(w->sgTrans->isVisible());
  EXPECT_TRUE(w->btnCalc->isEnabled());
  EXPECT_TRUE(w->lAsteriskPmt->isVisible());
  EXPECT_EQ(MarkColour(w->lAsteriskPmt), QColor(SolvedMarkColors[0]));
  EXPECT_FALSE(w->Buffer().HasRows());

  // Undo puts the inputs back, not the schedule.
  w->btnUndo->trigger();
  EXPECT_DOUBLE_EQ(Value(w->oedPV), 10000);
  EXPECT_FALSE(w->ScheduleShown());
}

TEST_F(AmortCalcTest, TheForceQuestionComesOncePerWindowWhenAllFourInputsAreGiven) {
  TcalcAmort *w = Calculated();
  Type(w, w->oedPV, "20000"); // amount, periods, rate and payment all given now
  boxes_.Answer(platform::MsgAnswer::Yes);
  ClickCalc(w);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_TRUE(boxes_.LastText().startsWith(LoadStr(Sid::SSwForce1) + "\r\r\r" + LoadStr(Sid::SSwForce2)));
  EXPECT_TRUE(boxes_.LastText().endsWith(LoadStr(Sid::SSwForce9) + "\r\r"));
  EXPECT_EQ(boxes_.Shown().back().helpContext, 367); // the box has a Help button for its topic
  EXPECT_TRUE(w->mnuForcePmtCalc->isChecked());
  EXPECT_NEAR(Value(w->oedPmt), 1776.98, 1e-9); // the payment solved again

  // Not again in this window while Force Calculation stays on.
  Type(w, w->oedPV, "10000");
  ClickCalc(w);
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_NEAR(Value(w->oedPmt), 888.49, 1e-9);

  // Turned off through the menu, the question comes back; No uses the
  // entered values as they are.
  w->mnuForcePmtCalc->trigger();
  ASSERT_FALSE(w->mnuForcePmtCalc->isChecked());
  Type(w, w->oedPmt, "900");
  boxes_.Answer(platform::MsgAnswer::No);
  ClickCalc(w);
  EXPECT_EQ(boxes_.Count(), 2);
  EXPECT_FALSE(w->mnuForcePmtCalc->isChecked());
  EXPECT_DOUBLE_EQ(Value(w->oedPmt), 900);
  EXPECT_TRUE(w->ScheduleShown());
}

TEST_F(AmortCalcTest, ASecondWindowStartsFromTheFirstWindowsInputsUncalculated) {
  TcalcAmort *first = Calculated();
  TcalcAmort *second = Open(2);
  EXPECT_EQ(second->windowTitle(), "Amortization Schedule 2");
  EXPECT_EQ(TcalcAmort::LastCalculated(), first);
  EXPECT_DOUBLE_EQ(Value(second->oedPV), 10000);
  EXPECT_DOUBLE_EQ(Value(second->oedNumPmts), 12);
  EXPECT_DOUBLE_EQ(Value(second->oedRate), 12);
  EXPECT_NEAR(Value(second->oedPmt), 888.49, 1e-9);
  EXPECT_FALSE(second->ScheduleShown());
  EXPECT_FALSE(second->Buffer().HasRows());

  // The reference goes with the window: a later window starts from the
  // last calculation kept at the close, "Last.amo", with its schedule.
  Close(first);
  EXPECT_EQ(TcalcAmort::LastCalculated(), nullptr);
  Close(second);
  TcalcAmort *third = Open(1);
  EXPECT_DOUBLE_EQ(Value(third->oedPV), 10000);
  EXPECT_EQ(third->windowTitle(), "Amortization Schedule");
}

TEST_F(AmortCalcTest, AZeroTypedIntoAPaymentIsSolvedFromTheNextPaymentOnWhenTheRowChanges) {
  TcalcAmort *w = Calculated();
  // A new window starts with the option off.
  ASSERT_FALSE(w->mnuRecalcPmtAfterZero->isChecked());
  w->mnuRecalcPmtAfterZero->trigger();
  ASSERT_TRUE(w->Buffer().RecalcPmtAfterZero);
  EditCell(w, 2, 6, "0"); // the fifth payment
  EXPECT_TRUE(w->RowsEdited());
  EXPECT_EQ(w->GridText(2, 6), "$0.00");
  EXPECT_EQ(w->GridText(2, 7), "$888.49"); // not yet recalculated
  QTest::keyClick(w->sgTrans, Qt::Key_Down);
  EXPECT_FALSE(w->RowsEdited());
  EXPECT_EQ(w->GridText(2, 6), "$0.00");
  for (int row = 7; row <= 12; ++row)
    EXPECT_EQ(w->GridText(2, row), "$1,020.54") << row;
  EXPECT_EQ(w->GridText(5, 13), "$0.00");
  EXPECT_EQ(boxes_.Count(), 0);
  EXPECT_TRUE(w->lAsteriskPmt->isVisible());
}

TEST_F(AmortCalcTest, ADateBeforeTheLoanIsRefusedAndAnEarlierDateSortsTheRows) {
  TcalcAmort *w = Calculated();
  EditDate(w, 4, QDate(2026, 12, 1));
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwDateBeforeLoan));
  EXPECT_EQ(w->GridText(1, 4), "04/01/2027");
  EXPECT_FALSE(w->RowsEdited());

  // The fifth payment moved before the fourth: sorted, then recalculated.
  EditDate(w, 6, QDate(2027, 3, 15));
  EXPECT_TRUE(w->RowsEdited());
  w->sgTrans->SetRow(2);
  EXPECT_FALSE(w->RowsEdited());
  EXPECT_EQ(w->GridText(1, 3), "03/01/2027");
  EXPECT_EQ(w->GridText(1, 4), "03/15/2027");
  EXPECT_EQ(w->GridText(1, 5), "04/01/2027");
  EXPECT_EQ(w->GridText(1, 6), "05/01/2027");
  EXPECT_EQ(boxes_.Count(), 1);
}

TEST_F(AmortCalcTest, RuleOf78RowsAreRefusedForEditing) {
  TcalcAmort *w = Open();
  TypeLoan(w, "10000", "12", "12");
  w->cbxAmortMthd->setCurrentIndex(5);
  ClickCalc(w);
  ASSERT_TRUE(w->ScheduleShown());
  w->sgTrans->setFocus();
  w->sgTrans->SetCurrentCell(2, 4);
  QTest::keyClick(w->sgTrans, Qt::Key_5);
  EXPECT_EQ(w->sgTrans->ActiveEditor(), nullptr);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwRule78NoEdit));
  QTest::keyClick(w->sgTrans, Qt::Key_Insert);
  EXPECT_EQ(DataRows(w), 13);

  // On a year tab: no "All" tab warning for these loans.
  boxes_.Clear();
  w->Years->setCurrentIndex(1);
  QTest::keyClick(w->sgTrans, Qt::Key_Delete);
  EXPECT_EQ(boxes_.Count(), 0);
  EXPECT_EQ(w->Buffer().RowCount(), 13);
}

TEST_F(AmortCalcTest, YearTabsFollowTheFiscalYearAndKeepFourDigitYears) {
  TcalcAmort *w = Open();
  w->oedOrgDate->setDate(QDate(2006, 3, 15));
  w->oedFirstPmtDate->setDate(QDate(2006, 4, 15));
  TypeLoan(w, "10000", "24", "6");
  ClickCalc(w);
  QStringList tabs;
  for (int i = 0; i < w->Years->count(); ++i)
    tabs << w->Years->tabText(i);
  EXPECT_EQ(tabs, QStringList({"All", "06", "07", "08"}));

  // A fiscal year ending in June: March 2006 still belongs to 06, whose
  // year runs from July 2005 to June 2006 (the loan and three payments).
  w->Years->setCurrentIndex(1);
  w->mnuMonths[5]->trigger();
  EXPECT_EQ(w->FiscalYearEnd(), 6);
  EXPECT_EQ(w->Years->currentIndex(), 1);
  EXPECT_EQ(w->Years->tabText(1), "06");
  EXPECT_EQ(DataRows(w), 4);
  EXPECT_EQ(w->GridText(1, 4), "06/15/2006");

  // Ctrl+PgUp on "All" goes to the last tab, Ctrl+PgDn from there to "All".
  w->Years->setCurrentIndex(0);
  QTest::keyClick(w, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(w->Years->currentIndex(), w->Years->count() - 1);
  QTest::keyClick(w, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(w->Years->currentIndex(), 0);
  EXPECT_EQ(DataRows(w), 25);

  // A loan running past 2079: the tab "00" is 2100, not 2000.
  w->mnuMonths[11]->trigger();
  w->oedOrgDate->setDate(QDate(2070, 1, 1));
  w->oedFirstPmtDate->setDate(QDate(2070, 2, 1));
  TypeLoan(w, "100000", "360", "6");
  ClickCalc(w);
  ASSERT_EQ(w->Years->count(), 32);
  EXPECT_EQ(w->Years->tabText(31), "00");
  EXPECT_EQ(w->TabYear(31), 2100);
  Click(w, w->btnLast);
  ASSERT_EQ(DataRows(w), 1);
  EXPECT_EQ(w->GridText(1, 1), "01/01/2100");
  Click(w, w->btnPrev);
  EXPECT_EQ(DataRows(w), 12);
  EXPECT_EQ(w->GridText(1, 12), "12/01/2099");
  Click(w, w->btnFirst);
  EXPECT_EQ(w->Years->currentIndex(), 1);
  Click(w, w->btnFirst);
  EXPECT_EQ(w->Years->currentIndex(), 0);
}

TEST_F(AmortCalcTest, InsertAndDeleteActOnTheRowShownAlsoOnAYearTab) {
  TcalcAmort *w = Calculated("10000", "24", "12");
  // Insert after grid row 5: a payment of 0 on row 5's day, not yet solved.
  w->sgTrans->SetCurrentCell(0, 5);
  Click(w, w->btnInsert);
  ASSERT_EQ(DataRows(w), 26);
  EXPECT_EQ(w->sgTrans->Row(), 6);
  EXPECT_EQ(w->GridText(1, 6), w->GridText(1, 5));
  EXPECT_EQ(w->GridText(2, 6), "$0.00");

  // The first row (the loan) is never deleted.
  boxes_.Answer(platform::MsgAnswer::Yes);
  w->sgTrans->SetCurrentCell(0, 1);
  Click(w, w->btnDelete);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwDeleteRowAsk));
  EXPECT_EQ(w->Buffer().RowCount(), 26);

  // On the tab of 2028 the first row shown is January 2028's payment: the
  // toolbar deletes that one, and the schedule is solved again.
  const int tab2028 = 2;
  ASSERT_EQ(w->TabYear(tab2028), 2028);
  w->Years->setCurrentIndex(tab2028);
  ASSERT_EQ(w->GridText(1, 1), "01/01/2028");
  w->sgTrans->SetCurrentCell(0, 1);
  boxes_.Answer(platform::MsgAnswer::Yes);
  Click(w, w->btnDelete);
  EXPECT_EQ(w->Buffer().RowCount(), 25);
  for (int n = 1; n <= w->Buffer().RowCount(); ++n)
    EXPECT_NE(FormatDateTime("MM/dd/yyyy", w->Buffer().RowAt(n)->dTransDate), "01/01/2028") << n;
  EXPECT_EQ(w->Years->currentIndex(), 0);

  // The Delete key on a year tab asks for the "All" tab instead.
  w->Years->setCurrentIndex(1);
  w->sgTrans->setFocus();
  w->sgTrans->SetCurrentCell(0, 1);
  QTest::keyClick(w->sgTrans, Qt::Key_Delete);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwAllTabNeeded) + "\r");
  EXPECT_EQ(w->Buffer().RowCount(), 25);
}

TEST_F(AmortCalcTest, ThePeriodDetailOpensFromTheNumberColumnAndItsOkRecalculates) {
  TcalcAmort *w = Calculated();
  WhenModal([](QWidget *dialog) {
    auto *form = ModalAs<TfrmAmortDetail>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->oedPmtNo->text(), "2/01");
    form->oedExtraPmt->setFocus();
    QTest::keyClicks(form->oedExtraPmt, "1000");
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  const QPoint cell = w->sgTrans->visualRect(w->sgTrans->Model().IndexOf(0, 3)).center();
  QTest::mouseClick(w->sgTrans->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(w->sgTrans->viewport(), Qt::LeftButton, {}, cell);
  // The extra payment is a row of its own after the second payment; the
  // later payments keep their amount and the loan ends sooner.
  EXPECT_TRUE(w->Buffer().RowAt(4)->IsExtraPmt);
  EXPECT_EQ(w->GridText(2, 4), "$1,000.00");
  EXPECT_EQ(w->GridText(2, 5), "$888.49");
  EXPECT_LT(w->Buffer().RowCount(), 14);
  EXPECT_TRUE(w->ScheduleShown());

  // Cancel changes nothing.
  const int rows = w->Buffer().RowCount();
  WhenModal([](QWidget *dialog) {
    QTest::mouseClick(ModalAs<TfrmAmortDetail>(dialog)->btnCancel, Qt::LeftButton);
  });
  w->OpenPeriodDetail();
  EXPECT_EQ(w->Buffer().RowCount(), rows);
}

TEST_F(AmortCalcTest, ResetClearsTheInputsAndPeriodsBeyondTheRangeAreRefused) {
  TcalcAmort *w = Calculated();
  Click(w, w->btnReset);
  EXPECT_FALSE(w->ScheduleShown());
  EXPECT_DOUBLE_EQ(Value(w->oedPV), 0);
  EXPECT_DOUBLE_EQ(Value(w->oedPmt), 0);
  EXPECT_EQ(w->windowTitle(), "Amortization Schedule 1");
  EXPECT_FALSE(w->Unsaved());

  // Leaving the periods with more than 32,767 puts back the value it had.
  Type(w, w->oedNumPmts, "120");
  Type(w, w->oedNumPmts, "40000");
  ASSERT_DOUBLE_EQ(Value(w->oedNumPmts), 40000);
  ASSERT_EQ(QApplication::focusWidget(), w->oedNumPmts);
  w->oedRate->setFocus();
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwValueNotInRange));
  EXPECT_DOUBLE_EQ(Value(w->oedNumPmts), 120);
  // Nor does Calc take such a count while the edit still has the focus.
  TypeLoan(w, "10000", "120", "5");
  Type(w, w->oedNumPmts, "40000");
  boxes_.Clear();
  QTest::keyClick(w, Qt::Key_F9);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SSwValueNotInRange));
  EXPECT_FALSE(w->ScheduleShown());
}

TEST_F(AmortCalcTest, TheMainWindowsAmortizationButtonOpensTheScheduleWindow) {
  TfrmBrolvexMain main;
  main.NewAmortSchedule();
  auto *w = qobject_cast<TcalcAmort *>(main.CalcWindows[static_cast<int>(TCalcKind::Amort)][0].data());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Amortization Schedule 1");
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(main.WindowsMenu()->actions().size(), 1);
  EXPECT_EQ(main.WindowsMenu()->actions().first()->text(), "Amortization Schedule 1");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main.CalcWindows[static_cast<int>(TCalcKind::Amort)][0].data(), nullptr);

  // An "amo" file that cannot be read opens the window all the same, which
  // says why, with the file's name, and shows no schedule.
  main.DropFile(dir_.filePath("loan.amo"));
  EXPECT_TRUE(boxes_.LastText().startsWith(LoadStr(Sid::SUnsupportedDataFile)));
  EXPECT_TRUE(boxes_.LastText().contains(dir_.filePath("loan.amo")));
  auto *opened = qobject_cast<TcalcAmort *>(main.CalcWindows[static_cast<int>(TCalcKind::Amort)][0].data());
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(opened->ScheduleShown());
  EXPECT_FALSE(opened->FileOpen());
}

TEST_F(AmortCalcTest, ARateChangeRowShowsItsRateAndItsAmountCellEditsTheRate) {
  TcalcAmort *w = Calculated();
  // A rate of 9 % entered in the period detail on the third payment.
  WhenModal([](QWidget *dialog) {
    auto *form = ModalAs<TfrmAmortDetail>(dialog);
    form->oedRate->setFocus();
    QTest::keyClicks(form->oedRate, "9");
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  w->sgTrans->SetCurrentCell(0, 4);
  w->OpenPeriodDetail();
  ASSERT_EQ(w->Buffer().RowAt(5)->Event, EventKind::RateChange);
  EXPECT_EQ(w->GridText(2, 5), "9.000%");
  EXPECT_EQ(w->GridText(2, 4), "$888.49");

  // Its amount cell takes a rate: 5.25 typed is 5.25 %.
  EditCell(w, 2, 5, "5.25");
  EXPECT_EQ(w->Buffer().RowAt(5)->sRate, 0.0525L);
  EXPECT_EQ(w->GridText(2, 5), "5.250%");
  // The loan row's amount is the Amount input: it has no editor.
  w->sgTrans->SetCurrentCell(2, 1);
  EXPECT_FALSE(w->sgTrans->EditCurrentCell());
}

TEST_F(AmortCalcTest, NationalFormatsShowTheCurrencyAfterAmountsAndRatesAsStored) {
  struct MasksGuard {
    ~MasksGuard() { InitAppMasks(1); }
  } guard;
  InitAppMasks(49);
  TcalcAmort *w = Calculated();
  EXPECT_EQ(w->oedPV->DisplayFormat().RightInfo(), AppMasks().MoneyFormat.RightInfo);
  EXPECT_TRUE(w->oedPV->DisplayFormat().LeftInfo().isEmpty());
  EXPECT_EQ(w->GridText(2, 2), "888.49$");
  w->sgTrans->SetCurrentCell(2, 3);
  ASSERT_TRUE(w->sgTrans->EditCurrentCell());
  auto *editor = qobject_cast<TqdNumEdit *>(w->sgTrans->ActiveEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->EditFormat().Decimals(), AppMasks().MoneyFormat.Decimals);
  EXPECT_TRUE(editor->EditFormat().LeftInfo().isEmpty());
  QTest::keyClick(editor, Qt::Key_Escape);

  // A rate-change row shows its stored text.
  w->Buffer().Rows[4]->Event = EventKind::RateChange;
  w->Buffer().Rows[4]->sRate = 0.0525L;
  w->FillGrid();
  EXPECT_EQ(w->GridText(2, 5), "5.25");
}

TEST_F(AmortCalcTest, AGridOfElevenThousandRowsReadsOnlyTheRowsItPaints) {
  TcalcAmort *w = Calculated();
  // 10,950 daily rows, as thirty years of daily payments give.
  TTransactionsList &rows = w->Buffer().Rows;
  MakeMonthlyRows(rows, TcalcDateMathEx::EncodeDate(2027, 1, 1), 100000, 10949, 30, 0.06L);
  ASSERT_EQ(rows.Count(), 10950);
  int reads = 0;
  auto cellText = w->sgTrans->Events().CellText;
  w->sgTrans->Events().CellText = [&](int col, int row) {
    ++reads;
    return cellText(col, row);
  };
  w->SelectAllRecords();
  w->FillGrid();
  w->sgTrans->grab();
  EXPECT_EQ(DataRows(w), 10950);
  EXPECT_GT(reads, 0);
  EXPECT_LT(reads, 6 * 200);
  w->sgTrans->scrollToBottom();
  w->sgTrans->grab();
  EXPECT_EQ(w->GridText(0, 10950), rows[10949]->strPmtNoYr);
  EXPECT_LT(reads, 6 * 400);
}

// With BROLVEX_SCREENSHOT_DIR set (run under a real display, e.g. xvfb-run
// with QT_QPA_PLATFORM=xcb) the window of a calculated 30-year loan is saved
// as amort_calc.png there, for a person to look at.
TEST_F(AmortCalcTest, ScreenshotOfAThirtyYearSchedule) {
  const QString dir = qEnvironmentVariable("BROLVEX_SCREENSHOT_DIR");
  if (dir.isEmpty())
    GTEST_SKIP() << "BROLVEX_SCREENSHOT_DIR not set";
  TcalcAmort *w = Calculated("250000", "360", "6.5");
  ASSERT_EQ(DataRows(w), 361);
  w->resize(w->DefaultSize());
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->grab().save(dir + "/amort_calc.png"));
  w->Years->setCurrentIndex(3);
  w->sgTrans->SetCurrentCell(2, 4);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->grab().save(dir + "/amort_calc_year.png"));
  w->Years->setCurrentIndex(0);
  w->sgTrans->SetCurrentCell(0, 14);
  WhenModal([dir](QWidget *dialog) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + "/period_detail.png"));
    auto *form = ModalAs<TfrmAmortDetail>(dialog);
    WhenModal([dir](QWidget *copy) {
      QCoreApplication::processEvents();
      EXPECT_TRUE(copy->grab().save(dir + "/copy_amount.png"));
      QTest::keyClick(copy, Qt::Key_Escape);
    });
    QTest::mouseClick(form->btnCopyAmount, Qt::LeftButton);
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
  });
  w->OpenPeriodDetail();
}

TEST_F(AmortCalcTest, PaymentEditorHasTheMoneyMasksDecimals) {
  TcalcAmort *w = Calculated();
  w->sgTrans->SetCurrentCell(2, 3);
  ASSERT_TRUE(w->sgTrans->EditCurrentCell());
  auto *editor = qobject_cast<TqdNumEdit *>(w->sgTrans->ActiveEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(AppMasks().MoneyFormat.Decimals, 2);
  EXPECT_EQ(editor->EditFormat().Decimals(), 2);
  EXPECT_FALSE(editor->text().contains("888.490"));
  QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(AmortCalcTest, TotalsStandUnderTheirOwnColumnsAtEveryWidth) {
  TcalcAmort *w = Calculated();
  ASSERT_TRUE(w->TotalPanel->isVisible());
  QHeaderView *header = w->sgTrans->horizontalHeader();
  const auto columnSpan = [&](int col) {
    const int x = w->sgTrans->viewport()->mapTo(w, QPoint(header->sectionViewportPosition(col), 0)).x();
    return std::pair{x, x + header->sectionSize(col)};
  };
  const auto labelSpan = [&](QLabel *l) {
    const int x = l->mapTo(w, QPoint(0, 0)).x();
    return std::pair{x, x + l->width()};
  };
  for (const QSize size : {QSize(648, 578), QSize(900, 600), QSize(1200, 700)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(labelSpan(w->lTotalPmt), columnSpan(2));
    EXPECT_EQ(labelSpan(w->lTotalPrincipal), columnSpan(3));
    EXPECT_EQ(labelSpan(w->lTotalInterest), columnSpan(4));
    EXPECT_EQ(labelSpan(w->lRunningTotalPrincipal), columnSpan(3));
    EXPECT_EQ(labelSpan(w->lRunningTotalInterest), columnSpan(4));
  }
}

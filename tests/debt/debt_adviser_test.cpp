// The debt adviser window through its widgets, launched as the main window
// launches it. The example: Visa 1,000 at 18 %, current 100, minimum 20 and
// 2 %; Car 5,000 at 9 %, current 200, minimum 100 and 2 %. Figures worked
// out with python3's decimal module (see debt_methods_test.cpp).
#include "debt/debt_adviser.h"

#include "frame/calc_window_registry.h"
#include "frame/file_commands.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "frame/scaler.h"
#include "frame/settings/settings_folder.h"
#include "platform/clipboard.h"
#include "platform/grid_view.h"
#include "platform/help_viewer.h"
#include "platform/scripted_answers.h"
#include "platform/report_kit.h"
#include "tests/calculators/calc_test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QStatusBar>
#include <QDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

// Acts on the modal dialog that opens next (the account dialog).
void WhenModal(std::function<void(QWidget *)> act) {
  QTimer::singleShot(0, qApp, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
}

// A line of the page as "a | b | c", blanks left out in the comparison.
bool HasLine(const platform::TPreparedPage &page, QString text) {
  text.remove(QLatin1Char(' '));
  for (QString line : page.LineTexts(QStringLiteral("|")))
    if (line.remove(QLatin1Char(' ')) == text)
      return true;
  return false;
}

class DebtAdviserTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    facts_.Facts().now = QDateTime(QDate(2025, 1, 10), QTime(9, 0));
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    RegisterCalcWindowKind(TCalcKind::DebtAdviser, [](QWidget *owner) { return new TadvDebtAdviser(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::DebtAdviser);
    SettingsFolder = savedFolder_;
    CalcTest::TearDown();
  }

  TadvDebtAdviser *Launch() {
    QList<QObject *> before;
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::DebtAdviser)])
      before << slot.data();
    QTest::mouseClick(main_->LaunchButton(TCalcKind::DebtAdviser), Qt::LeftButton);
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::DebtAdviser)])
      if (auto *w = qobject_cast<TadvDebtAdviser *>(slot.data()); w && !before.contains(w)) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no debt adviser window opened";
    return nullptr;
  }

  static void Close(TadvDebtAdviser *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Clicks a button, first bringing forward the tab pages it lies on.
  static void Click(QAbstractButton *b) {
    for (QWidget *p = b; p && p->parentWidget(); p = p->parentWidget())
      if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()); tabs && tabs->indexOf(p) >= 0)
        tabs->setCurrentWidget(p);
    // Near the left edge: a wide check box takes clicks on its box and text only.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }

  static void Type(QWidget *edit, const QString &keys) {
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && !qobject_cast<TEzNumEd *>(edit))
      line->selectAll();
    QTest::keyClicks(edit, keys);
  }

  static void EnterDebt(TadvDebtAdviser *w, const char *name, const char *balance, const char *rate,
                        const char *pmt, const char *minPmt, const char *minPrcnt) {
    Click(w->btnAdd());
    Type(w->edNameOfDebt(), QLatin1String(name));
    Type(w->edDebtBalance(), QLatin1String(balance));
    Type(w->edInterestRate(), QLatin1String(rate));
    Type(w->edCurrentPayment(), QLatin1String(pmt));
    Type(w->edMinimumPaymentPercent(), QLatin1String(minPrcnt));
    if (!w->chkMinimumPayment()->isChecked())
      Click(w->chkMinimumPayment());
    Type(w->edMinimumPayment(), QLatin1String(minPmt));
    Type(w->edPmtDueDay(), QStringLiteral("15"));
    Click(w->btnSave());
  }

  static void EnterExample(TadvDebtAdviser *w) {
    EnterDebt(w, "Visa", "1000", "18", "100", "20", "2");
    EnterDebt(w, "Car", "5000", "9", "200", "100", "2");
  }

  // A file dropped on a window, as the desktop drops it.
  static void Drop(QWidget *target, const QString &path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  }

  static QLabel *Note(TadvDebtAdviser *w, const char *name) { return w->findChild<QLabel *>(QLatin1String(name)); }
  // A note shows unless its own rules hid it (the tab it is on may be out of sight).
  static bool Shows(TadvDebtAdviser *w, const char *name) { return !Note(w, name)->isHidden(); }

  static QString Cell(platform::TGrid *grid, int col, int row) { return grid->Model().DisplayText(col, row); }
  static QString LastRow(platform::TGrid *grid, int col) { return Cell(grid, col, grid->RowCount() - 1); }

  QString Path(const QString &name) const { return dir_.filePath(name); }

  std::unique_ptr<TfrmBrolvexMain> main_;
  platform::TScriptedFileDialogs dialogs_;
  QString savedFolder_;
};

} // namespace

TEST_F(DebtAdviserTest, DebtsPaybackPlanAndAnalysisThroughThePages) {
  TadvDebtAdviser *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Debt Reduction Adviser 1");
  // No debts: only Debts, Methods and Options have tabs; Next is off.
  EXPECT_FALSE(w->pgcDebts()->isTabVisible(TadvDebtAdviser::kPagePayback));
  EXPECT_FALSE(w->btnNext()->isEnabled());
  EXPECT_FALSE(w->btnDelete()->isEnabled());

  EnterExample(w);
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  platform::TGrid *debts = w->sgDebts();
  ASSERT_EQ(debts->RowCount(), 3);
  // Sorted by name, ascending: Car before Visa.
  EXPECT_EQ(Cell(debts, 0, 1), "Car");
  EXPECT_EQ(Cell(debts, 1, 1), "$5,000.00");
  EXPECT_EQ(Cell(debts, 4, 2), "18.0000%");
  EXPECT_EQ(w->lNoOfDebts()->text(), "2 Debts");
  EXPECT_EQ(w->lTotalBalance()->text().trimmed(), "$6,000.00");
  EXPECT_TRUE(w->btnNext()->isEnabled());
  EXPECT_TRUE(w->Files().Modified());

  // Current payback of all debts.
  Click(w->btnNext());
  ASSERT_EQ(w->ActivePage(), TadvDebtAdviser::kPagePayback);
  EXPECT_EQ(w->cbxDebtDes()->itemText(0), "A. All Debts");
  platform::TGrid *payback = w->sgCurrPayback();
  // The debt of the grid's current row comes first: the Car, 28 payments.
  EXPECT_EQ(w->cbxDebtDes()->currentText(), "B. Car");
  EXPECT_EQ(Cell(payback, 3, payback->RowCount() - 3), "$157.91");
  w->cbxDebtDes()->setCurrentIndex(0);
  emit w->cbxDebtDes()->activated(0);
  EXPECT_EQ(LastRow(payback, 0), "Running");
  EXPECT_EQ(LastRow(payback, 3), "$6,649.53");
  EXPECT_EQ(LastRow(payback, 5), "$649.53");
  EXPECT_EQ(w->PaybackLabels()[1]->text(), "Number of periods to payoff debt is:28");
  EXPECT_FALSE(w->PaybackLabels()[0]->isVisibleTo(w));
  // One debt: the Visa's 11 payments, last 91.62, with its rate line.
  const int visa = w->cbxDebtDes()->findText("C. Visa");
  ASSERT_GT(visa, 0);
  w->cbxDebtDes()->setCurrentIndex(visa);
  emit w->cbxDebtDes()->activated(visa);
  EXPECT_EQ(Cell(payback, 3, 12), "$91.62");
  EXPECT_EQ(w->PaybackLabels()[0]->text(), "Interest Rate of this loan is:18.0000%");
  EXPECT_TRUE(w->PaybackLabels()[0]->isVisibleTo(w));
  // Copy: the table shown, under its heading.
  Click(w->btnCopy());
  EXPECT_TRUE(platform::ClipboardText().startsWith("Debt Reduction Adviser 1\r\n\r\nCurrent Payback Schedule\r\n"));

  // Methods: level payment is checked; the sentences use the payback.
  Click(w->btnNext());
  ASSERT_EQ(w->ActivePage(), TadvDebtAdviser::kPageMethods);
  EXPECT_TRUE(w->chkLevelPmtMthd()->isChecked());
  EXPECT_EQ(w->lDrmLoanPaidOff()->text(),
            "The total of all Payment is $6,649.53. At the current payment rate, the loans will be paid off in 28");
  EXPECT_EQ(w->ltotInterest()->text(), "monthly payments or by 05/2027 and the total interest paid will be  $649.53.");
  EXPECT_FALSE(w->chkConsolidationMthd()->isEnabled());

  // Results of level payment: interest 552.81; the Visa pays 6 payments.
  Click(w->btnNext());
  ASSERT_EQ(w->ActivePage(), TadvDebtAdviser::kPageResults);
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  platform::TGrid *results = w->sgResults();
  EXPECT_EQ(LastRow(results, 5), "$552.81");
  EXPECT_EQ(w->ResultLabels()[4]->text().trimmed(), "$552.81");
  const int visaResult = w->cbxDebtDesResult()->findText("C. Visa");
  w->cbxDebtDesResult()->setCurrentIndex(visaResult);
  emit w->cbxDebtDesResult()->activated(visaResult);
  EXPECT_EQ(Cell(results, 3, 7), "$47.54");
  EXPECT_EQ(w->ResultLabels()[1]->text(), "Number of periods to payoff debt is:6");

  // Analysis: 28 months against 22, both bars of each chart in one group.
  Click(w->btnNext());
  ASSERT_EQ(w->ActivePage(), TadvDebtAdviser::kPageAnalysis);
  EXPECT_EQ(w->AnalysisField("edNPMonthsRequired")->text(), "28");
  EXPECT_EQ(w->AnalysisField("edAPMonthsRequired")->text(), "22");
  EXPECT_EQ(w->AnalysisField("edNPYr")->text(), "2");
  EXPECT_EQ(w->AnalysisField("edNPMonths")->text(), "4");
  EXPECT_EQ(w->AnalysisField("edtNPDate")->text(), "05/2027");
  EXPECT_EQ(w->AnalysisField("edtAPDate")->text(), "11/2026");
  EXPECT_EQ(w->AnalysisField("edtPlan")->text(), "Level Payment");
  QChart *interest = w->chtInterest()->chart();
  ASSERT_EQ(interest->series().size(), 1);
  auto *bars = qobject_cast<QBarSeries *>(interest->series().first());
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->count(), 2);
  EXPECT_NEAR(bars->barSets()[0]->at(0), 649.53, 1e-9);
  EXPECT_NEAR(bars->barSets()[1]->at(0), 552.81, 1e-9);
  EXPECT_FALSE(w->btnNext()->isEnabled());

  // Reinvestment off: the gain shows 0 and the user's rate stays; on at
  // 6 %, the freed payments saved month by month are worth 50.32.
  w->edReinvest()->SetNumericValue(6);
  w->GoToPage(TadvDebtAdviser::kPageAnalysis);
  EXPECT_EQ(w->AnalysisField("edReinvestmentAmount")->text(), "$0.00");
  EXPECT_EQ(w->edReinvest()->NumericValue(), 6);
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  Click(w->chkReinvestMthd());
  w->GoToPage(TadvDebtAdviser::kPageResults);
  w->GoToPage(TadvDebtAdviser::kPageAnalysis);
  EXPECT_EQ(w->AnalysisField("edReinvestmentAmount")->text(), "$50.32");
}

TEST_F(DebtAdviserTest, MethodRulesAndTheirRefusals) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  // A goal unchecks extra payments and disables the other methods' controls.
  Click(w->chkLevelPmtMthd());
  EXPECT_TRUE(w->chkConsolidationMthd()->isEnabled());
  Click(w->chkExtraPmtMthd());
  EXPECT_TRUE(w->chkExtraPmtMthd()->isChecked());
  EXPECT_FALSE(w->chkMeetAGoalMthd()->isEnabled());
  Click(w->chkExtraPmtMthd());
  Click(w->chkMeetAGoalMthd());
  EXPECT_TRUE(w->chkMeetAGoalMthd()->isChecked());
  EXPECT_FALSE(w->chkLevelPmtMthd()->isEnabled());
  EXPECT_FALSE(w->chkExtraPmtMthd()->isEnabled());
  // "each month" and "in these months" are always opposite.
  Click(w->chkMeetAGoalMthd());
  Click(w->chkExtraPmtMthd());
  Click(w->chkPayEachMonth());
  EXPECT_FALSE(w->chkPayExtrathisMonth()->isChecked());
  EXPECT_FALSE(w->MonthEdits()[0]->isEnabled());
  Click(w->chkPayExtrathisMonth());
  EXPECT_FALSE(w->chkPayEachMonth()->isChecked());
  EXPECT_TRUE(w->MonthEdits()[0]->isEnabled());
  Click(w->chkExtraPmtMthd());

  // No method: 1056 and an empty results grid.
  boxes_.Clear();
  w->GoToPage(TadvDebtAdviser::kPageResults);
  EXPECT_EQ(boxes_.LastText(), "No Debt Reduction Method is selected.\r\nPlease select one.");
  EXPECT_EQ(w->sgResults()->RowCount(), 1);
  // Consolidation at 0 %: 1057; at 6 %: one loan of 6,000 at 230.17.
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  Click(w->chkConsolidationMthd());
  EXPECT_TRUE(w->rbFullBalance()->isChecked());
  EXPECT_FALSE(w->edConsolidationAmt()->isEnabled());
  boxes_.Clear();
  w->GoToPage(TadvDebtAdviser::kPageResults);
  EXPECT_EQ(boxes_.LastText(), "Interest Rate for new Loan can't be 0.\r\nPlease correct.");
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  w->edConsolidationRate()->SetNumericValue(6);
  boxes_.Clear();
  w->GoToPage(TadvDebtAdviser::kPageResults);
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(Cell(w->sgResults(), 3, 2), "$230.17");
  EXPECT_EQ(Cell(w->sgResults(), 0, 2), "D");
  EXPECT_EQ(w->ResultLabels()[4]->text().trimmed(), "$444.76");
  // Option C's amount is enabled with C only and emptied when left.
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  Click(w->rbThisAmt());
  EXPECT_TRUE(w->edConsolidationAmt()->isEnabled());
  w->edConsolidationAmt()->SetNumericValue(3000);
  Click(w->rbHigherIntRate());
  EXPECT_FALSE(w->edConsolidationAmt()->isEnabled());
  EXPECT_EQ(w->edConsolidationAmt()->NumericValue(), 0);
}

TEST_F(DebtAdviserTest, EntryChecksDueDaySortAndEditing) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  // A payment that never covers the interest is refused with the name.
  boxes_.Clear();
  EnterDebt(w, "Store", "1000", "24", "15", "0", "0");
  EXPECT_EQ(boxes_.LastText(), "The current payment for loan 'Store' is not large enough to pay off the loan..");
  EXPECT_EQ(w->sgDebts()->RowCount(), 3);
  EXPECT_TRUE(w->btnSave()->isEnabled()); // the entry stays as typed
  Click(w->btnUndoDebt());
  EXPECT_FALSE(w->btnSave()->isEnabled());

  // The due day: 32 gives the range message and becomes 1.
  Click(w->btnAdd());
  Type(w->edPmtDueDay(), "32");
  boxes_.Clear();
  w->edNameOfDebt()->setFocus();
  EXPECT_EQ(boxes_.LastText(), "'Payment Due Day' must be between 1 and 31 inclusive.");
  EXPECT_EQ(w->edPmtDueDay()->NumericValue(), 1);
  Click(w->btnUndoDebt());

  // Sorted by balance, descending; a new debt takes its sorted place.
  w->sgDebts()->sortByColumn(1, Qt::DescendingOrder);
  EXPECT_EQ(Cell(w->sgDebts(), 0, 1), "Car");
  boxes_.Clear();
  EnterDebt(w, "Loan", "3000", "6", "300", "0", "0");
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(Cell(w->sgDebts(), 0, 1), "Car");
  EXPECT_EQ(Cell(w->sgDebts(), 0, 2), "Loan");
  EXPECT_EQ(Cell(w->sgDebts(), 0, 3), "Visa");
  EXPECT_EQ(w->sgDebts()->Row(), 2); // the new debt is selected

  // Typing into a selected debt's field edits it; leaving saves at once.
  w->sgDebts()->SetRow(3);
  EXPECT_EQ(w->edNameOfDebt()->text(), "Visa");
  Type(w->edDebtBalance(), "4000");
  EXPECT_EQ(w->EntryMode(), 0);
  w->edInterestRate()->setFocus();
  EXPECT_EQ(w->EntryMode(), 2);
  EXPECT_FALSE(w->btnSave()->isEnabled());
  EXPECT_EQ(Cell(w->sgDebts(), 0, 2), "Visa"); // re-sorted by balance
  EXPECT_EQ(Cell(w->sgDebts(), 1, 2), "$4,000.00");
}

TEST_F(DebtAdviserTest, SaveCloseReopenAndNewPlan) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  dialogs_.Answer(Path("plan.dr"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  EXPECT_FALSE(w->Files().Modified());
  Close(w);
  // "Last entered calculation": the next window opens the quick file.
  ASSERT_TRUE(QFile::exists(Path("Last.dr")));
  w = Launch();
  EXPECT_EQ(w->windowTitle(), "Debt Reduction Adviser 1");
  EXPECT_EQ(w->sgDebts()->RowCount(), 3);
  EXPECT_TRUE(w->pgcDebts()->isTabVisible(TadvDebtAdviser::kPageResults));

  // New Plan after a change: Cancel keeps it; Yes with a cancelled save
  // keeps it too; No starts an empty plan in adding mode.
  EnterDebt(w, "Loan", "3000", "6", "300", "0", "0");
  boxes_.Answer(platform::MsgAnswer::Cancel);
  Click(w->btnNew());
  EXPECT_EQ(w->sgDebts()->RowCount(), 4);
  boxes_.Answer(platform::MsgAnswer::Yes);
  dialogs_.Answer(std::nullopt);
  Click(w->btnNew());
  EXPECT_EQ(w->sgDebts()->RowCount(), 4);
  boxes_.Answer(platform::MsgAnswer::No);
  Click(w->btnNew());
  EXPECT_EQ(w->sgDebts()->RowCount(), 1);
  EXPECT_EQ(w->EntryMode(), 1);
  EXPECT_FALSE(w->pgcDebts()->isTabVisible(TadvDebtAdviser::kPagePayback));
  Click(w->btnUndoDebt());

  // The saved plan opens again with its two debts.
  ASSERT_TRUE(w->Files().LoadFile(Path("plan.dr")));
  EXPECT_EQ(w->sgDebts()->RowCount(), 3);
  EXPECT_EQ(w->windowTitle(), "Debt Reduction Adviser  - [plan.dr]");
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPageDebts);
  // A file the reader refuses changes nothing.
  QFile bad(Path("bad.dr"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a plan");
  bad.close();
  boxes_.Clear();
  EXPECT_FALSE(w->Files().LoadFile(Path("bad.dr")));
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(w->sgDebts()->RowCount(), 3);
}

// The schedule report of the payback shown, and the summary page with its
// charts; both also written to PDF (BROLVEX_REPORT_DIR) to be looked at.
TEST_F(DebtAdviserTest, ScheduleAndSummaryReports) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  w->cbxDebtDes()->setCurrentIndex(0); // all debts
  emit w->cbxDebtDes()->activated(0);
  platform::TReportRecorder recorder;
  const QString outDir = qEnvironmentVariable("BROLVEX_REPORT_DIR");
  int n = 0;
  recorder.OnPreview = [&](platform::TReport &r) {
    if (!outDir.isEmpty())
      r.Export(platform::TReportExport::Pdf, outDir + QStringLiteral("/debt_report%1.pdf").arg(++n));
  };
  WhenModal([](QWidget *dialog) {
    if (auto *d = qobject_cast<QDialog *>(dialog))
      d->reject();
  });
  w->PrintSchedule();
  ASSERT_EQ(recorder.Reports().size(), 1u);
  const platform::TRecordedReport &schedule = recorder.Last();
  EXPECT_EQ(schedule.Template, "debt_analysis.FR3");
  ASSERT_FALSE(schedule.Pages.empty());
  const platform::TPreparedPage &first = schedule.Pages.front();
  EXPECT_TRUE(HasLine(first, "Current Payback Schedule")) << first.LineTexts().join("\n").toStdString();
  EXPECT_TRUE(HasLine(first, "(C) Visa | $1,000.00 | 18.0000% | $100.00 | $20.00 | 1"))
      << first.LineTexts("|").join("\n").toStdString();
  EXPECT_TRUE(HasLine(first, "B | 1 | 02/2025 | $200.00 | $162.50 | $37.50 | $4,837.50"));
  const platform::TPreparedPage &last = schedule.Pages.back();
  EXPECT_TRUE(HasLine(last, "Totals: | $6,649.53 | $6,000.00 | $649.53")) << last.LineTexts("|").join("\n").toStdString();

  w->GoToPage(TadvDebtAdviser::kPageResults);
  w->GoToPage(TadvDebtAdviser::kPageAnalysis);
  w->PrintSummaryPage();
  ASSERT_EQ(recorder.Reports().size(), 2u);
  const platform::TPreparedPage &summary = recorder.Last().Pages.front();
  EXPECT_TRUE(HasLine(summary, "Months Required: | 28 | Months Required: | 22"))
      << summary.LineTexts("|").join("\n").toStdString();
  const platform::TReportItem *interest = summary.Find("Chart2");
  ASSERT_TRUE(interest);
  ASSERT_EQ(interest->ChartSeries.size(), 2u);
  EXPECT_DOUBLE_EQ(interest->ChartSeries[0].Points.at(0).Value, 649.53);
  EXPECT_DOUBLE_EQ(interest->ChartSeries[1].Points.at(0).Value, 552.81);
  EXPECT_EQ(interest->ChartSeries[0].Points.at(0).Label, interest->ChartSeries[1].Points.at(0).Label);
  if (!outDir.isEmpty()) { // the example as a plan file, to open on a real screen
    dialogs_.Answer(outDir + QStringLiteral("/example.dr"));
    EXPECT_TRUE(w->Files().SaveFileAs());
  }
}

TEST_F(DebtAdviserTest, PageFlowAndItsEnablingRules) {
  TadvDebtAdviser *w = Launch();
  // Without debts Next is off and only Debts, Methods and Options have tabs.
  EXPECT_FALSE(w->btnPrior()->isEnabled());
  EXPECT_FALSE(w->btnNext()->isEnabled());
  EXPECT_FALSE(w->btnRemoveAll()->isEnabled());
  // A debt half entered is saved when another page is entered.
  Click(w->btnAdd());
  EXPECT_FALSE(w->btnNew()->isEnabled());
  EXPECT_FALSE(w->btnReset()->isEnabled());
  EXPECT_FALSE(w->btnAdd()->isEnabled());
  EXPECT_TRUE(w->btnUndoDebt()->isEnabled());
  Type(w->edNameOfDebt(), "Visa");
  Type(w->edDebtBalance(), "1000");
  Type(w->edInterestRate(), "18");
  Type(w->edCurrentPayment(), "100");
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(w->Buffer().DebtCount(), 1);
  EXPECT_EQ(w->EntryMode(), 2);
  EXPECT_TRUE(w->pgcDebts()->isTabVisible(TadvDebtAdviser::kPagePayback));

  struct TPageRule {
    int page;
    bool prior, next, print, copy, reset;
  };
  const TPageRule rules[] = {{TadvDebtAdviser::kPageDebts, false, true, false, false, true},
                             {TadvDebtAdviser::kPagePayback, true, true, true, true, false},
                             {TadvDebtAdviser::kPageMethods, true, true, false, false, false},
                             {TadvDebtAdviser::kPageResults, true, true, true, true, false},
                             {TadvDebtAdviser::kPageAnalysis, true, false, true, false, false},
                             {TadvDebtAdviser::kPageOptions, false, false, false, false, false}};
  // Next walks the pages in order; the options page turns the wizard off.
  w->GoToPage(TadvDebtAdviser::kPageDebts);
  for (const TPageRule &rule : rules) {
    SCOPED_TRACE(rule.page);
    if (rule.page != TadvDebtAdviser::kPageDebts && rule.page != TadvDebtAdviser::kPageOptions)
      Click(w->btnNext());
    else if (rule.page == TadvDebtAdviser::kPageOptions)
      w->GoToPage(rule.page);
    ASSERT_EQ(w->ActivePage(), rule.page);
    EXPECT_EQ(w->btnPrior()->isEnabled(), rule.prior);
    EXPECT_EQ(w->btnNext()->isEnabled(), rule.next);
    EXPECT_EQ(w->btnPrint()->isEnabled(), rule.print);
    EXPECT_EQ(w->btnCopy()->isEnabled(), rule.copy);
    EXPECT_EQ(w->btnReset()->isEnabled(), rule.reset);
    EXPECT_EQ(w->btnUndo()->isEnabled(), rule.reset);
  }
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  // Leaving the options page turns it on again; Prior skips back.
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  EXPECT_TRUE(w->btnPrior()->isEnabled());
  Click(w->btnPrior());
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPagePayback);
  Click(w->btnPrior());
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPageDebts);

  // The last debt deleted: the result tabs go once the page is left, and
  // Next skips from Debts to Methods.
  boxes_.Answer(platform::MsgAnswer::Yes);
  Click(w->btnDelete());
  EXPECT_EQ(w->Buffer().DebtCount(), 0);
  EXPECT_FALSE(w->btnNext()->isEnabled());
  EXPECT_FALSE(w->btnDelete()->isEnabled());
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  for (int page : {TadvDebtAdviser::kPagePayback, TadvDebtAdviser::kPageResults, TadvDebtAdviser::kPageAnalysis})
    EXPECT_FALSE(w->pgcDebts()->isTabVisible(page)) << page;
  Click(w->btnPrior());
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPageDebts);
}

TEST_F(DebtAdviserTest, PriorityColumnUnderUserOverrideAndGridKeys) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  platform::TGrid *grid = w->sgDebts();
  // Rows: Car (priority 2), Visa (priority 1, highest rate first).
  ASSERT_EQ(Cell(grid, 0, 1), "Car");
  EXPECT_EQ(Cell(grid, 5, 1), " 2");
  grid->setFocus();
  grid->SetCurrentCell(5, 1);
  // Under any other payoff order the column is read-only.
  EXPECT_FALSE(grid->EditCurrentCell());
  QTest::keyClicks(grid, "7");
  EXPECT_EQ(Cell(grid, 5, 1), " 2");

  // Under "User Override" a typed priority stays (three digits at most)
  // and leaves the plan unmodified.
  w->Buffer().PriorityPayOffMthd = kPriorityUserOverride;
  w->Files().SetModified(false);
  QTest::keyClick(grid, Qt::Key_1); // opens the editor with the key
  ASSERT_TRUE(grid->ActiveEditor());
  QTest::keyClicks(grid->ActiveEditor(), "234");
  QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
  EXPECT_EQ(Cell(grid, 5, 1), "123");
  EXPECT_EQ(w->Buffer().GetDebt(1)->Priority, 123);
  EXPECT_EQ(w->Buffer().GetDebt(1)->Description, "Car");
  EXPECT_FALSE(w->Files().Modified());
  // The next saved debt renumbers all, highest rate first.
  boxes_.Clear();
  EnterDebt(w, "Loan", "3000", "6", "300", "0", "0");
  ASSERT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  ASSERT_EQ(Cell(grid, 0, 1), "Car");
  EXPECT_EQ(Cell(grid, 5, 1), " 2");
  EXPECT_EQ(Cell(grid, 0, 3), "Visa");
  EXPECT_EQ(Cell(grid, 5, 3), " 1");
  EXPECT_EQ(Cell(grid, 5, 2), " 3");

  // Keys: Ctrl+arrows move the cell, Shift+Tab moves back a column, Down
  // on the last debt stays.
  struct TMove {
    int col, row;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int toCol, toRow;
  };
  const TMove moves[] = {{0, 1, Qt::Key_Left, Qt::ControlModifier, 4, 1},
                         {2, 2, Qt::Key_Left, Qt::ControlModifier, 1, 2},
                         {2, 2, Qt::Key_Right, Qt::ControlModifier, 3, 2},
                         {5, 2, Qt::Key_Right, Qt::ControlModifier, 5, 2},
                         {3, 2, Qt::Key_Up, Qt::ControlModifier, 3, 1},
                         {3, 1, Qt::Key_Up, Qt::ControlModifier, 3, 1},
                         {3, 2, Qt::Key_Down, Qt::ControlModifier, 3, 3},
                         {3, 3, Qt::Key_Down, Qt::ControlModifier, 3, 3},
                         {0, 1, Qt::Key_Backtab, Qt::ShiftModifier, 4, 1},
                         {0, 3, Qt::Key_Backtab, Qt::ShiftModifier, 4, 2},
                         {3, 3, Qt::Key_Backtab, Qt::ShiftModifier, 2, 3},
                         {1, 3, Qt::Key_Down, Qt::NoModifier, 1, 3}};
  for (const TMove &m : moves) {
    SCOPED_TRACE(QStringLiteral("%1,%2 key %3").arg(m.col).arg(m.row).arg(m.key).toStdString());
    grid->setFocus();
    grid->SetCurrentCell(m.col, m.row);
    QTest::keyClick(grid, m.key, m.mods);
    EXPECT_EQ(grid->Col(), m.toCol);
    EXPECT_EQ(grid->Row(), m.toRow);
    EXPECT_TRUE(grid->hasFocus());
  }
  EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(DebtAdviserTest, MethodNotesFollowTheClicks) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  // Level checked: the level tab says when it is not available, the other
  // two what to uncheck.
  ASSERT_TRUE(w->chkLevelPmtMthd()->isChecked());
  EXPECT_TRUE(Shows(w, "lLevelNote"));
  EXPECT_FALSE(Shows(w, "lUncheckOtherMthd"));
  EXPECT_FALSE(Shows(w, "lConsolidationNote"));
  EXPECT_TRUE(Shows(w, "Label17"));
  EXPECT_EQ(Note(w, "Label17")->text(), "Note: Uncheck the \"Level Payment Method\" to use this option.");
  EXPECT_FALSE(Shows(w, "lGoalNote"));
  EXPECT_TRUE(Shows(w, "Label15"));
  EXPECT_EQ(Note(w, "Label15")->text(), "Note: Uncheck the \"Level Payment Method\" to use this option.");
  EXPECT_EQ(Note(w, "lLevelOptionNote")->text(),
            "Note: On the \"Current Payback\" page, the \"Payment Option\" is set to \"Current Payment\".");
  EXPECT_EQ(Note(w, "lLevelOptionSum")->text(),
            "Therefore, the level payment amount will be the sum of all the current payments.");

  Click(w->chkExtraPmtMthd());
  EXPECT_EQ(Note(w, "Label15")->text(),
            "Note: Uncheck the \"Level Payment Method\" and \"Extra Payment Method\" to use this option.");
  Click(w->chkLevelPmtMthd()); // off; extra stays
  EXPECT_TRUE(Shows(w, "lConsolidationNote"));
  EXPECT_FALSE(Shows(w, "Label17"));
  EXPECT_EQ(Note(w, "Label15")->text(), "Note: Uncheck the \"Extra Payment Method\" to use this option.");
  EXPECT_FALSE(Shows(w, "lGoalNote"));
  Click(w->chkExtraPmtMthd()); // nothing checked: every method is available
  EXPECT_TRUE(Shows(w, "lGoalNote"));
  EXPECT_FALSE(Shows(w, "Label15"));
  EXPECT_TRUE(Shows(w, "lLevelNote"));
  EXPECT_TRUE(Shows(w, "lConsolidationNote"));

  Click(w->chkMeetAGoalMthd());
  EXPECT_FALSE(Shows(w, "lLevelNote"));
  EXPECT_TRUE(Shows(w, "lUncheckOtherMthd"));
  EXPECT_EQ(Note(w, "lUncheckOtherMthd")->text(), "Note: Uncheck the \"Meet a Goal Method\" to use this option.");
  EXPECT_FALSE(Shows(w, "lConsolidationNote"));
  EXPECT_EQ(Note(w, "Label17")->text(), "Note: Uncheck the \"Meet a Goal Method\" to use this option.");
  EXPECT_TRUE(Shows(w, "Label17"));
  Click(w->chkMeetAGoalMthd());
  EXPECT_TRUE(Shows(w, "lLevelNote"));
  EXPECT_FALSE(Shows(w, "lUncheckOtherMthd"));

  Click(w->chkConsolidationMthd());
  EXPECT_FALSE(Shows(w, "lLevelNote"));
  EXPECT_TRUE(Shows(w, "lUncheckOtherMthd"));
  EXPECT_EQ(Note(w, "lUncheckOtherMthd")->text(),
            "Note: Uncheck the \"Loan Consolidation Method\" to use this option.");
  EXPECT_FALSE(Shows(w, "lGoalNote"));
  EXPECT_EQ(Note(w, "Label15")->text(), "Note: Uncheck the \"Loan Consolidation Method\" to use this option.");

  // The level notes follow the payback page's payment option.
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  Click(w->rbMinimumPmt());
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  EXPECT_EQ(Note(w, "lLevelOptionNote")->text(),
            "Note: On the \"Current Payback\" page, the \"Payment Option\" is set to \"Minimum Payment\".");
  EXPECT_EQ(Note(w, "lLevelOptionSum")->text(),
            "Therefore, the level payment amount will be the sum of all the minimum payments.");

  // A reopened plan shows the notes of its own boxes.
  dialogs_.Answer(Path("cons.dr"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  Close(w);
  w = Launch();
  ASSERT_TRUE(w->chkConsolidationMthd()->isChecked());
  EXPECT_FALSE(w->chkLevelPmtMthd()->isChecked());
  EXPECT_FALSE(Shows(w, "lLevelNote"));
  EXPECT_TRUE(Shows(w, "lUncheckOtherMthd"));
  EXPECT_EQ(Note(w, "lUncheckOtherMthd")->text(),
            "Note: Uncheck the \"Loan Consolidation Method\" to use this option.");
  EXPECT_TRUE(Shows(w, "lConsolidationNote"));
  EXPECT_FALSE(Shows(w, "Label17"));
}

TEST_F(DebtAdviserTest, DroppedAndRecentFilesWhileADebtIsEntered) {
  TadvDebtAdviser *w = Launch();
  EnterExample(w);
  dialogs_.Answer(Path("plan.dr"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  ASSERT_EQ(w->Files().RecentFiles()[0], Path("plan.dr"));
  boxes_.Answer(platform::MsgAnswer::Yes);
  Click(w->btnDelete());
  ASSERT_EQ(w->Buffer().DebtCount(), 1);
  EXPECT_FALSE(w->Files().Modified());

  // A debt half typed: the drop asks; Cancel keeps the entry as it is.
  Click(w->btnAdd());
  Type(w->edNameOfDebt(), "Half");
  boxes_.Clear();
  boxes_.Answer(platform::MsgAnswer::Cancel);
  Drop(w, Path("plan.dr"));
  EXPECT_EQ(boxes_.LastText(), "Do you want to save changes?");
  EXPECT_EQ(w->EntryMode(), 1);
  EXPECT_EQ(w->edNameOfDebt()->text(), "Half");
  EXPECT_EQ(w->Buffer().DebtCount(), 1);
  // No: the entry is cancelled and the dropped plan opens.
  boxes_.Answer(platform::MsgAnswer::No);
  Drop(w, Path("plan.dr"));
  EXPECT_EQ(w->EntryMode(), 2);
  EXPECT_FALSE(w->btnSave()->isEnabled());
  EXPECT_EQ(w->Buffer().DebtCount(), 2);
  EXPECT_EQ(w->windowTitle(), "Debt Reduction Adviser  - [plan.dr]");
  EXPECT_EQ(w->edNameOfDebt()->text(), "Car");
  EXPECT_FALSE(w->Files().Modified());

  // The recent item asks too while a debt is being edited.
  w->sgDebts()->SetRow(2);
  Type(w->edDebtBalance(), "900");
  ASSERT_EQ(w->EntryMode(), 0);
  boxes_.Clear();
  boxes_.Answer(platform::MsgAnswer::No);
  w->Files().mniFile(0)->trigger();
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(w->EntryMode(), 2);
  EXPECT_EQ(Cell(w->sgDebts(), 1, 2), "$1,000.00");
  // Without a pending entry or change nothing is asked.
  boxes_.Clear();
  w->Files().mniFile(0)->trigger();
  EXPECT_EQ(boxes_.Count(), 0);

  // A ".dr" dropped on the main window opens in a new adviser window.
  Close(w);
  Drop(main_.get(), Path("plan.dr"));
  TadvDebtAdviser *dropped = nullptr;
  for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::DebtAdviser)])
    if (auto *d = qobject_cast<TadvDebtAdviser *>(slot.data()))
      dropped = d;
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->windowTitle(), "Debt Reduction Adviser  - [plan.dr]");
  EXPECT_EQ(dropped->Buffer().DebtCount(), 2);
}

TEST_F(DebtAdviserTest, LastPlanKeptOnCloseOnlyWithLastEnteredCalculation) {
  TadvDebtAdviser *w = Launch();
  // Closed without a calculation: "Last.dr" is written all the same.
  Close(w);
  ASSERT_TRUE(QFile::exists(Path("Last.dr")));
  w = Launch();
  EnterExample(w);
  Close(w);
  w = Launch();
  EXPECT_EQ(w->Buffer().DebtCount(), 2);
  // "Defaults" chosen on the options page: the next window starts empty
  // and nothing is written at closing.
  w->GoToPage(TadvDebtAdviser::kPageOptions);
  Click(w->rbDefaults());
  ASSERT_TRUE(QFile::remove(Path("Last.dr")));
  Close(w);
  EXPECT_FALSE(QFile::exists(Path("Last.dr")));
  w = Launch();
  EXPECT_TRUE(w->rbDefaults()->isChecked());
  EXPECT_EQ(w->Buffer().DebtCount(), 0);
  EXPECT_TRUE(w->chkLevelPmtMthd()->isChecked());
}

TEST_F(DebtAdviserTest, F1ShowsEachEntryControlsOwnHelp) {
  TadvDebtAdviser *w = Launch();
  const std::pair<QWidget *, int> contexts[] = {
      {w->edNameOfDebt(), 6310},     {w->edCurrentPayment(), 6350},       {w->edDebtBalance(), 1140},
      {w->edInterestRate(), 81},     {w->edMinimumPaymentPercent(), 5360}, {w->edMinimumPayment(), 5400},
      {w->edPmtDueDay(), 6330},      {w->cbxCmpPYR(), 13},                {w->btnCopy(), 27},
      {w->btnPrint(), 26},           {w->btnReset(), 19},                 {w->btnUndo(), 28},
      {w->btnClose(), 381},          {w->btnAdd(), 5320},                 {w->sgDebts(), 5320}};
  platform::TRecordedHelp help;
  for (const auto &[control, context] : contexts) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setEnabled(true);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    ASSERT_FALSE(help.Requests().empty());
    EXPECT_EQ(help.Requests().back().kind, platform::HelpRequest::Context);
    EXPECT_EQ(help.Requests().back().context, context);
  }
  EXPECT_EQ(w->btnDelete()->toolTip(), "No hint");
}

// On a small and a large screen (a 28-pixel panel along the bottom) the
// window opens inside the available area, its status bar too, and not over
// the main window's corner. (It opens somewhat larger than its designed
// size: its layout asks for more room than 671 x 511.)
TEST_F(DebtAdviserTest, OpensAtItsSizeInsideTheAvailableAreaOfSmallAndLargeScreens) {
  for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    const QRect area(QPoint(0, 0), screen - QSize(0, 28));
    facts_.Facts().screenSize = screen;
    SetAvailableAreaSource([area](QPoint) { return area; });
    main_->move(area.center() - QPoint(main_->width() / 2, main_->height() / 2));
    QCoreApplication::processEvents();
    TadvDebtAdviser *w = Launch();
    if (!w) {
      SetAvailableAreaSource(nullptr);
      FAIL();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    EXPECT_NE(w->pos(), main_->pos());
    if (const QStatusBar *bar = w->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly)) {
      EXPECT_LE(bar->mapToGlobal(QPoint(0, bar->height())).y(), area.bottom() + 1);
    }
    Close(w);
    SetAvailableAreaSource(nullptr);
  }
}

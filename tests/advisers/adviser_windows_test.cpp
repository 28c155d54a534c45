// The loan comparison and refinance windows through their widgets, launched
// by the main window. Figures worked out apart (python3 decimal, see the
// buffer and analysis tests): payments 599.55 / 579.14 and a saving of
// 2,968.81 for the loan comparison; net savings of 7,896.92 for the
// refinance example.
#include "advisers/loan_compare_calc.h"
#include "advisers/refinance_calc.h"

#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "frame/settings/settings_folder.h"
#include "platform/clipboard.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

class AdviserWindowsTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    RegisterCalcWindowKind(TCalcKind::LoanComp, [](QWidget *owner) { return new TadvLoanComp(owner); });
    RegisterCalcWindowKind(TCalcKind::Refinance, [](QWidget *owner) { return new TadvRefinance(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::LoanComp);
    UnregisterCalcWindowKind(TCalcKind::Refinance);
    SettingsFolder = savedFolder_;
    CalcTest::TearDown();
  }

  template <class W> QList<W *> Windows(TCalcKind kind) const {
    QList<W *> list;
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(kind)])
      if (auto *w = qobject_cast<W *>(slot.data()))
        list << w;
    return list;
  }

  template <class W> W *Launch(TCalcKind kind) {
    const auto before = Windows<W>(kind);
    QTest::mouseClick(main_->LaunchButton(kind), Qt::LeftButton);
    for (W *w : Windows<W>(kind))
      if (!before.contains(w)) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no window opened";
    return nullptr;
  }
  TadvLoanComp *LaunchLoanComp() { return Launch<TadvLoanComp>(TCalcKind::LoanComp); }
  TadvRefinance *LaunchRefinance() { return Launch<TadvRefinance>(TCalcKind::Refinance); }

  static void Close(QWidget *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void Type(QLineEdit *edit, const QString &keys) {
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  static void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
  static QString Memo(const TAdviserWindow *w) { return w->Memo1()->toPlainText(); }

  static void EnterLoans(TadvLoanComp *w) {
    const auto &a = w->Loan(0);
    const auto &b = w->Loan(1);
    Type(a.pv, "100000");
    Type(a.numPmts, "360");
    Type(a.rate, "6");
    Type(a.points, "1");
    a.pointsPaid->setCurrentIndex(0); // With First
    Type(b.pv, "100000");
    Type(b.numPmts, "360");
    Type(b.rate, "5.5");
    Type(b.points, "2");
    b.pointsPaid->setCurrentIndex(1); // Amortized
    Type(w->oedSoldAfter(), "5");
  }

  // The refinance example, page by page with Next.
  static void EnterRefinance(TadvRefinance *w) {
    Type(w->oedAsset(), "House on Elm Street");
    w->cbxDeduct()->setCurrentIndex(0);
    Type(w->oedSoldAfter(), "20");
    Type(w->oedProTaxBracket(), "20");
    Click(w->btnNext());
    Type(w->oedCurrentLender(), "First Bank");
    Type(w->oedCurrentloanbalance(), "100000");
    Type(w->oedPmtsRemaining(), "10");
    Type(w->oedCurrentRate(), "8");
    w->cbxCurrentPYR()->setCurrentIndex(10); // Annually
    Click(w->btnNext());
    Type(w->oedPossibleLender(), "Second Bank");
    Type(w->oedNewPV(), "100000");
    Type(w->oedNumPmts(), "10");
    Type(w->oedPossibleRate(), "6");
    w->cbxPossiblePYR()->setCurrentIndex(10);
  }

  QString Path(const QString &name) const { return dir_.filePath(name); }

  std::unique_ptr<TfrmBrolvexMain> main_;
  platform::TScriptedFileDialogs dialogs_;
  QString savedFolder_;
};

TEST_F(AdviserWindowsTest, MainWindowLaunchesBothAdvisers) {
  EXPECT_TRUE(main_->LaunchButton(TCalcKind::LoanComp)->isEnabled());
  EXPECT_TRUE(main_->LaunchButton(TCalcKind::Refinance)->isEnabled());
  TadvLoanComp *lc = LaunchLoanComp();
  ASSERT_TRUE(lc);
  EXPECT_EQ(lc->windowTitle(), "Loan Comparison Adviser 1");
  EXPECT_EQ(lc->PageControl1()->tabText(0), "Inputs");
  EXPECT_EQ(lc->btnNext()->text(), "&Calc");
  EXPECT_FALSE(lc->btnPrior()->isEnabled());
  TadvRefinance *rf = LaunchRefinance();
  ASSERT_TRUE(rf);
  EXPECT_EQ(rf->windowTitle(), "Refinance Adviser 1");
  EXPECT_EQ(rf->PageControl1()->count(), 5);
  EXPECT_EQ(rf->btnNext()->text(), "Ne&xt");
  EXPECT_EQ(rf->cbxDeduct()->count(), 2);
  EXPECT_EQ(rf->cbxCurrentPYR()->currentText(), "Monthly");
}

TEST_F(AdviserWindowsTest, LoanComparisonCalculatesTypedLoans) {
  TadvLoanComp *w = LaunchLoanComp();
  EnterLoans(w);
  EXPECT_TRUE(w->Files().Modified());
  Click(w->btnNext());
  EXPECT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(w->PageControl1()->currentWidget(), w->ResultsPage());
  const QString memo = Memo(w);
  EXPECT_TRUE(memo.contains("$599.55")) << memo.toStdString();
  EXPECT_TRUE(memo.contains("$579.14"));
  EXPECT_TRUE(memo.contains("Since loan 2 will save you $2,968.81 before tax considerations"));
  EXPECT_FALSE(w->btnNext()->isEnabled()); // Calc only on the inputs
  EXPECT_TRUE(w->btnPrior()->isEnabled());

  // Copy and Print without a new Calc: the edited inputs with the last conclusion.
  Click(w->btnPrior());
  Type(w->Loan(0).rate, "6.25");
  Click(w->btnCopy());
  const QString clip = platform::ClipboardText();
  EXPECT_TRUE(clip.startsWith("Loan Comparison Adviser 1\r\n\r\n")) << clip.toStdString();
  EXPECT_TRUE(clip.contains("Annual Interest rate?:                     6.250%               5.500%"));
  EXPECT_TRUE(clip.contains("Since loan 2 will save you $2,968.81"));
  Click(w->btnPrint());
  ASSERT_EQ(pages_.Jobs().size(), 1u);
  EXPECT_EQ(pages_.LastJob().Pages.size(), 1u);

  // A second window starts from the first one's loans.
  TadvLoanComp *second = LaunchLoanComp();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->windowTitle(), "Loan Comparison Adviser 2");
  EXPECT_EQ(second->Loan(1).rate->NumericValue(), 5.5L);
  EXPECT_EQ(second->Loan(1).pointsPaid->currentIndex(), 1);
  Close(w);
  Click(second->btnNext());
  EXPECT_EQ(boxes_.Count(), 0);
  EXPECT_TRUE(Memo(second).contains("Since loan 2 will save you"));
}

// Each refused input stops the Calc click on the inputs page with its
// message; the previous conclusion stays.
TEST_F(AdviserWindowsTest, LoanComparisonRefusesZerosAndASaleBeforeOneYear) {
  TadvLoanComp *w = LaunchLoanComp();
  EnterLoans(w);
  Click(w->btnNext());
  const QString kept = Memo(w);
  struct Case {
    TqdNumEdit *edit;
    const char *typed;
    const char *message;
  } cases[] = {{w->Loan(1).pv, "0", "Loan amount can't be zero."},
               {w->Loan(0).numPmts, "0", "Number of payments or term can't be zero."},
               {w->Loan(1).rate, "0", "Rate must be greater than zero."},
               {w->oedSoldAfter(), "0", "'Property Sold After' must be greater than zero."},
               {w->oedSoldAfter(), "-2", "'Property Sold After' must be greater than zero."}};
  for (const Case &c : cases) {
    w->PageControl1()->setCurrentWidget(w->InputsPage());
    const long double before = c.edit->NumericValue();
    c.edit->SetNumericValue(QString(c.typed).toDouble());
    boxes_.Clear();
    Click(w->btnNext());
    EXPECT_EQ(boxes_.LastText(), c.message) << c.typed;
    EXPECT_EQ(w->PageControl1()->currentWidget(), w->InputsPage());
    EXPECT_EQ(Memo(w), kept);
    c.edit->SetNumericValue(before);
  }
}

TEST_F(AdviserWindowsTest, RefinanceWizardStepsCalculatesAndWrapsAround) {
  TadvRefinance *w = LaunchRefinance();
  QTabWidget *pages = w->PageControl1();
  EXPECT_EQ(pages->currentWidget(), w->GeneralPage());
  EnterRefinance(w);
  EXPECT_EQ(pages->currentWidget(), w->PossiblePage());
  EXPECT_EQ(w->btnNext()->text(), "&Calc");
  Click(w->btnNext());
  EXPECT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(pages->currentWidget(), w->ResultsPage());
  EXPECT_EQ(w->btnNext()->text(), "Ne&xt");
  EXPECT_FALSE(w->btnNext()->isEnabled());
  EXPECT_TRUE(Memo(w).contains("Bottom line? Your total net SAVINGS will be $7,896.92. Why are you waiting?"))
      << Memo(w).toStdString();
  EXPECT_NEAR(static_cast<double>(w->Buffer().Analysis.CurrentPayment), 14902.95, 1e-9);
  EXPECT_NEAR(static_cast<double>(w->Buffer().Analysis.NewPayment), 13586.80, 1e-9);

  // Options: the six buttons are disabled, the Navigate menu still moves.
  w->mnuNext()->trigger();
  EXPECT_EQ(pages->currentWidget(), w->OptionsPage());
  for (QPushButton *b : {w->btnPrint(), w->btnCopy(), w->btnReset(), w->btnUndo(), w->btnPrior(), w->btnNext()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  w->mnuNext()->trigger(); // wraps around to the first page
  EXPECT_EQ(pages->currentWidget(), w->GeneralPage());
  EXPECT_FALSE(w->btnPrior()->isEnabled());
  EXPECT_TRUE(w->btnCopy()->isEnabled());
  w->mnuPrior()->trigger(); // and back before the first
  EXPECT_EQ(pages->currentWidget(), w->OptionsPage());
  w->mnuNarrativeRpt()->trigger(); // shows the narrative without calculating
  EXPECT_EQ(pages->currentWidget(), w->ResultsPage());
  EXPECT_TRUE(Memo(w).contains("$7,896.92"));

  // An analysis error leaves "Results" showing the previous narrative.
  pages->setCurrentWidget(w->PossiblePage());
  w->oedNumPmts()->SetNumericValue(0);
  Click(w->btnNext());
  EXPECT_EQ(boxes_.LastText(), "No Zero Values allowed.");
  EXPECT_EQ(pages->currentWidget(), w->ResultsPage());
  EXPECT_TRUE(Memo(w).contains("$7,896.92"));

  Click(w->btnCopy());
  EXPECT_TRUE(platform::ClipboardText().startsWith("Refinance Adviser\r\n\r\nGeneral Information: "));
}

TEST_F(AdviserWindowsTest, OptionsPageAndLastInputsAcrossWindows) {
  TadvRefinance *w = LaunchRefinance();
  EnterRefinance(w);
  Click(w->btnNext());
  w->PageControl1()->setCurrentWidget(w->OptionsPage());
  EXPECT_TRUE(w->rbLastCalc()->isChecked());
  EXPECT_FALSE(w->gbxDefaults()->isEnabled());
  QTest::mouseClick(w->rbDefaults(), Qt::LeftButton, {}, QPoint(4, w->rbDefaults()->height() / 2));
  EXPECT_TRUE(w->gbxDefaults()->isEnabled());
  EXPECT_FALSE(w->gbxLocalDefaults()->isEnabled());
  QTest::mouseClick(w->rbLocal(), Qt::LeftButton, {}, QPoint(4, w->rbLocal()->height() / 2));
  EXPECT_TRUE(w->gbxLocalDefaults()->isEnabled());
  w->oedDefaultAnnualRate()->SetNumericValue(7.5);
  w->cbxDefaultCurrentPYR()->setCurrentIndex(10);
  Close(w); // on the options page: the options are kept
  EXPECT_TRUE(AppInfo->ReadBool("Refinance", "DefaultDefaults", false));

  TadvRefinance *local = LaunchRefinance();
  EXPECT_EQ(local->oedCurrentRate()->NumericValue(), 7.5L);
  EXPECT_EQ(local->cbxCurrentPYR()->currentIndex(), 10);
  EXPECT_EQ(local->oedNewPV()->NumericValue(), 0); // not a last input
  local->PageControl1()->setCurrentWidget(local->OptionsPage());
  QTest::mouseClick(local->rbLastCalc(), Qt::LeftButton, {}, QPoint(4, local->rbLastCalc()->height() / 2));
  local->PageControl1()->setCurrentWidget(local->GeneralPage());
  EnterRefinance(local);
  Click(local->btnNext());
  Close(local); // last entered: the inputs as last read are kept

  TadvRefinance *again = LaunchRefinance();
  EXPECT_EQ(again->oedAsset()->text(), "House on Elm Street");
  EXPECT_EQ(again->oedNewPV()->NumericValue(), 100000);
  EXPECT_EQ(again->cbxPossiblePYR()->currentIndex(), 10);
}

// Save As, the recent list (newest first, the quick file never in it), an
// item of that list, a dropped file and a file handed over by the main window.
TEST_F(AdviserWindowsTest, FilesOpenFromRecentItemsDropsAndTheMainWindow) {
  TadvLoanComp *w = LaunchLoanComp();
  EnterLoans(w);
  TFileCommands &f = w->Files();
  for (const char *name : {"A", "B", "C"}) {
    dialogs_.Answer(Path(name));
    ASSERT_TRUE(f.SaveFileAs());
  }
  EXPECT_EQ(dialogs_.Asked().front().fileName, "Last.lca");
  EXPECT_EQ(w->windowTitle(), "Loan Comparison Adviser  - [C.lca]");
  EXPECT_EQ(f.mniFile(2)->text(), "3. " + Path("A.lca"));
  EXPECT_EQ(AppInfo->ReadString("LoanComparison", "RecentFileName1", ""), Path("C.lca"));

  w->Loan(0).rate->SetNumericValue(9);
  boxes_.Answer(platform::MsgAnswer::No); // do not save the change
  f.mniFile(2)->trigger();                // "3. A.lca"
  EXPECT_EQ(f.FileName(), Path("A.lca"));
  EXPECT_EQ(w->Loan(0).rate->NumericValue(), 6);
  EXPECT_TRUE(Memo(w).contains("$2,968.81")); // calculated on loading
  EXPECT_FALSE(f.Modified());

  // A quick file from an earlier version opens, but never joins the list.
  ASSERT_TRUE(QFile::copy(Path("B.lca"), Path("Last.lca")));
  Close(w);
  w = LaunchLoanComp();
  EXPECT_EQ(w->windowTitle(), "Loan Comparison Adviser 1");
  EXPECT_EQ(w->Files().RecentFiles()[0], Path("C.lca"));
  EXPECT_EQ(w->Loan(1).rate->NumericValue(), 5.5L);
  dialogs_.Answer(std::nullopt);
  EXPECT_FALSE(w->Files().SaveData()); // the quick file is not written over
  EXPECT_EQ(dialogs_.Asked().back().mode, platform::FileDialogRequest::Save);

  // A refinance file dropped on a refinance window.
  TadvRefinance *rf = LaunchRefinance();
  EnterRefinance(rf);
  dialogs_.Answer(Path("house"));
  ASSERT_TRUE(rf->Files().SaveFileAs());
  Click(rf->btnReset());
  EXPECT_FALSE(rf->Files().Modified());
  EXPECT_EQ(rf->oedNewPV()->NumericValue(), 0);
  EXPECT_EQ(rf->windowTitle(), "Refinance Adviser 1");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(Path("house.ref"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(rf, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(rf, &drop);
  EXPECT_EQ(rf->oedNewPV()->NumericValue(), 100000);
  EXPECT_EQ(rf->oedAsset()->text(), "House on Elm Street");
  EXPECT_TRUE(Memo(rf).contains("$7,896.92"));
  EXPECT_EQ(rf->windowTitle(), "Refinance Adviser  - [house.ref]");

  // Handed over by the main window while another window has calculated.
  rf->PageControl1()->setCurrentWidget(rf->PossiblePage());
  Click(rf->btnNext());
  ASSERT_EQ(TAdviserWindow::LastCalculated(TCalcKind::Refinance), &rf->Buffer());
  main_->PendingFileName = Path("house.ref");
  main_->OpenDataFile();
  const auto refinances = Windows<TadvRefinance>(TCalcKind::Refinance);
  ASSERT_EQ(refinances.size(), 2);
  TadvRefinance *handed = refinances.back() == rf ? refinances.front() : refinances.back();
  EXPECT_EQ(handed->oedCurrentLender()->text(), "First Bank");
  EXPECT_EQ(handed->windowTitle(), "Refinance Adviser  - [house.ref]");
}

TEST_F(AdviserWindowsTest, FailedSavesAndRefusedFilesAreReported) {
  TadvRefinance *w = LaunchRefinance();
  EnterRefinance(w);
  Click(w->btnNext());
  dialogs_.Answer(Path("no/such/folder/bad"));
  EXPECT_FALSE(w->Files().SaveFileAs());
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_TRUE(w->Files().Modified());
  EXPECT_FALSE(w->Files().HasFile());
  EXPECT_EQ(w->windowTitle(), "Refinance Adviser 1");

  QFile text(Path("notes.ref"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Not a refinance file.\r\n");
  text.close();
  boxes_.Clear();
  boxes_.Answer(platform::MsgAnswer::No);
  w->Files().OpenFile(Path("notes.ref"));
  EXPECT_TRUE(boxes_.LastText().endsWith(Path("notes.ref"))) << boxes_.LastText().toStdString();
  EXPECT_EQ(w->oedNewPV()->NumericValue(), 100000);
  EXPECT_FALSE(w->Files().HasFile());

  // A file whose values cannot be analysed opens, shows its values and the
  // message, and no narrative of other values.
  {
    TbufRefinance zero;
    ASSERT_TRUE(zero.SaveToFile(Path("zero.ref")));
  }
  boxes_.Clear();
  w->Files().SetModified(false);
  w->Files().OpenFile(Path("zero.ref"));
  EXPECT_EQ(boxes_.LastText(), "No Zero Values allowed.");
  EXPECT_EQ(w->oedNewPV()->NumericValue(), 0);
  EXPECT_TRUE(Memo(w).isEmpty());
}

} // namespace

// The loan matrix window through its widgets, as the main window launches
// it, and the shared file commands it plugs in. Figures worked out apart
// (python3 decimal, see loan_matrix_buffer_test.cpp).
#include "calculators/loan_matrix_calc.h"

#include "frame/calc_window_registry.h"
#include "frame/file_commands.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "frame/settings/settings_folder.h"
#include "platform/clipboard.h"
#include "platform/grid_view.h"
#include "platform/report_kit.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

// Points SettingsFolder at the test's temporary folder, registers the loan matrix window kind and
// opens the main window, so each test launches windows as a user would.
class LoanMatrixCalcTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    RegisterCalcWindowKind(TCalcKind::LoanMatrix, [](QWidget *owner) { return new TcalcLoanMatrix(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  // The main window goes first, and the deferred deletes are flushed so its calculator windows are
  // gone. Only then are the window kind unregistered and the settings folder restored.
  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::LoanMatrix);
    SettingsFolder = savedFolder_;
    CalcTest::TearDown();
  }

  // Finds the new window as the one absent from the list taken before the click. It is made active
  // so that typed keys reach its edits.
  TcalcLoanMatrix *Launch() {
    const auto before = Windows();
    QTest::mouseClick(main_->LaunchButton(TCalcKind::LoanMatrix), Qt::LeftButton);
    for (TcalcLoanMatrix *w : Windows())
      if (!before.contains(w)) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no loan matrix window opened";
    return nullptr;
  }

  // qobject_cast on a null or non-matching slot yields null, so empty slots are skipped.
  QList<TcalcLoanMatrix *> Windows() const {
    QList<TcalcLoanMatrix *> list;
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::LoanMatrix)])
      if (auto *w = qobject_cast<TcalcLoanMatrix *>(slot.data()))
        list << w;
    return list;
  }

  // Flushing the deferred deletes finishes the close at once. The close is what writes the quick
  // file "Last.lmx", which the recent-files test checks.
  static void Close(TcalcLoanMatrix *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The edit's window is made active and the edit focused so the key clicks arrive as typed input.
  static void Type(TEzNumEd *edit, const char *keys) {
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTest::keyClicks(edit, QLatin1String(keys));
  }

  // The same payment page figures as the buffer test: 100000, 360 periods, 6%, steps of 12 periods
  // and 0.25%.
  static void EnterPaymentPage(TcalcLoanMatrix *w) {
    const auto &c = w->PaymentPage();
    Type(c.given, "100000");
    Type(c.numPmts, "360");
    Type(c.rate, "6");
    Type(c.stepNumPmts, "12");
    Type(c.stepRate, "0.25");
  }

  static void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

  QString Path(const QString &name) const { return dir_.filePath(name); }

  std::unique_ptr<TfrmBrolvexMain> main_;
  platform::TScriptedFileDialogs dialogs_;
  QString savedFolder_;
};

// CellText takes the page, then the column, then the row. Row 0 holds the rate headings and column
// 0 the terms, so row 30 is the last term, 708.
TEST_F(LoanMatrixCalcTest, PaymentAndAmountPagesShowTheirMatrices) {
  TcalcLoanMatrix *w = Launch();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Loan Matrix Calculator 1");
  EnterPaymentPage(w);
  Click(w->btnCalc());
  EXPECT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(w->CellText(true, 1, 0), "6.0000%");
  EXPECT_EQ(w->CellText(true, 6, 0), "7.2500%");
  EXPECT_EQ(w->CellText(true, 0, 1), "360");
  EXPECT_EQ(w->CellText(true, 0, 30), "708");
  EXPECT_EQ(w->CellText(true, 1, 1), "$599.55");
  EXPECT_EQ(w->CellText(true, 2, 1), "$615.72");
  EXPECT_EQ(w->CellText(true, 1, 2), "$592.69");
  EXPECT_EQ(w->CellText(true, 1, 30), "$515.08");

  w->PageControl1()->setCurrentWidget(w->AmountPage().page);
  const auto &a = w->AmountPage();
  Type(a.given, "500");
  Type(a.numPmts, "120");
  Type(a.rate, "5");
  Click(w->btnCalc());
  EXPECT_EQ(w->CellText(false, 1, 1), "$47,140.68");
  AppInfo->SetPmtMthd(1); // payments in advance, program-wide
  Click(w->btnCalc());
  EXPECT_EQ(w->CellText(false, 1, 1), "$47,337.09");
  // The payment page kept its grid; a change of its inputs empties it at once.
  EXPECT_EQ(w->CellText(true, 1, 1), "$599.55");
  // A change to a payment page input empties only that page's grid and marks the data modified.
  w->PaymentPage().rate->SetNumericValue(6.5);
  EXPECT_EQ(w->CellText(true, 1, 1), "");
  EXPECT_EQ(w->CellText(false, 1, 1), "$47,337.09");
  EXPECT_TRUE(w->Files().Modified());
}

// Weekly compounding shows one warning box but still calculates, with 600.29 as in the buffer
// test. Each edit's value is put back after its zero check, so every pass has exactly one zero
// input.
TEST_F(LoanMatrixCalcTest, WeekCompoundingWarnsAndZerosAreRefused) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  w->PaymentPage().cmpPyr->setCurrentIndex(2); // Weekly
  Click(w->btnCalc());
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_TRUE(boxes_.LastText().startsWith("With this calculator, there will be small calculation errors"));
  EXPECT_EQ(w->CellText(true, 1, 1), "$600.29");
  w->PaymentPage().cmpPyr->setCurrentIndex(6);
  boxes_.Clear();
  for (TEzNumEd *zeroed : {static_cast<TEzNumEd *>(w->PaymentPage().numPmts), static_cast<TEzNumEd *>(w->PaymentPage().rate)}) {
    const long double kept = zeroed->NumericValue();
    zeroed->SetNumericValue(0);
    Click(w->btnCalc());
    EXPECT_EQ(boxes_.LastText(), "No Zero Values allowed.");
    zeroed->SetNumericValue(kept);
  }
  EXPECT_EQ(boxes_.Count(), 2);
}

TEST_F(LoanMatrixCalcTest, CopyGivesThePagesTextAndASecondWindowStartsFromTheFirst) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  Click(w->btnCalc());
  Click(w->btnCopy());
  const QStringList lines = platform::ClipboardText().split("\r\n");
  EXPECT_EQ(lines.value(0), "Loan Matrix Calculator 1");
  EXPECT_EQ(lines.value(11), "360       $599.55          $615.72          $632.07          $648.60          "
                             "$665.30          $682.18");
  TcalcLoanMatrix *second = Launch();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->PaymentPage().given->NumericValue(), 100000);
  EXPECT_EQ(second->PaymentPage().stepNumPmts->NumericValue(), 1); // steps are not carried
}

// Five files saved in turn: the newest four are listed, newest first;
// saving one that is listed changes nothing; the quick file never enters.
TEST_F(LoanMatrixCalcTest, RecentFilesAndSave) {
  // The first Save As dialog suggests "Last.lmx". After five saves A has dropped off the
  // four-entry list. The fourth entry is also kept in the settings as "RecentFileName4". Once a
  // file is saved, the title shows its name in brackets.
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  TFileCommands &f = w->Files();
  for (const char *name : {"A", "B", "C", "D", "E"}) {
    dialogs_.Answer(Path(name)); // no extension typed: forced to ".lmx"
    ASSERT_TRUE(f.SaveFileAs());
  }
  EXPECT_EQ(dialogs_.Asked().front().fileName, "Last.lmx");
  const std::array<QString, 4> want{Path("E.lmx"), Path("D.lmx"), Path("C.lmx"), Path("B.lmx")};
  EXPECT_EQ(f.RecentFiles(), want);
  EXPECT_EQ(f.mniFile(0)->text(), "1. " + Path("E.lmx"));
  EXPECT_TRUE(f.mniLine2()->isVisible());
  EXPECT_EQ(AppInfo->ReadString("LoanMatrix", "RecentFileName4", ""), Path("B.lmx"));
  EXPECT_EQ(w->windowTitle(), "Loan Matrix Calculator  - [E.lmx]");

  // Loading a file that is already listed leaves the order as it is. SaveData then writes to C
  // without a dialog, so only the five Save As dialogs are recorded.
  f.LoadFile(Path("C.lmx"));
  EXPECT_EQ(f.RecentFiles(), want);
  w->PaymentPage().rate->SetNumericValue(7);
  ASSERT_TRUE(f.SaveData()); // no dialog: C is the window's file
  EXPECT_EQ(dialogs_.Asked().size(), 5u);
  EXPECT_EQ(f.RecentFiles(), want);
  EXPECT_FALSE(f.Modified());

  // The quick file: Save asks for a name instead of writing over it.
  Close(w);
  // Closing wrote the quick file. The relaunched window loads it, with the rate of 7 saved into C,
  // but keeps the numbered title. Save on it opens a dialog that suggests "Last.lmx"; cancelling
  // returns false and adds nothing to the recent list.
  ASSERT_TRUE(QFile::exists(Path("Last.lmx")));
  w = Launch();
  EXPECT_EQ(w->windowTitle(), "Loan Matrix Calculator 1");
  EXPECT_EQ(w->PaymentPage().rate->NumericValue(), 7);
  EXPECT_EQ(w->Files().RecentFiles(), want);
  dialogs_.Answer(std::nullopt);
  EXPECT_FALSE(w->Files().SaveData());
  EXPECT_EQ(dialogs_.Asked().back().fileName, "Last.lmx");
  EXPECT_EQ(w->Files().RecentFiles(), want);
}

// The failed write shows one box. The modified flag, the file name, the title and the recent list
// all stay as "good" left them; the list's second entry is empty because only one save succeeded.
TEST_F(LoanMatrixCalcTest, AFailedSaveIsReportedAndChangesNothing) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  TFileCommands &f = w->Files();
  dialogs_.Answer(Path("good"));
  ASSERT_TRUE(f.SaveFileAs());
  w->PaymentPage().rate->SetNumericValue(8);
  dialogs_.Answer(Path("no/such/folder/bad"));
  EXPECT_FALSE(f.SaveFileAs());
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_TRUE(f.Modified());
  EXPECT_EQ(f.FileName(), Path("good.lmx"));
  EXPECT_EQ(w->windowTitle(), "Loan Matrix Calculator  - [good.lmx]");
  EXPECT_EQ(f.RecentFiles()[0], Path("good.lmx"));
  EXPECT_TRUE(f.RecentFiles()[1].isEmpty());
}

// A Yes to the save-changes prompt runs Save As. Cancelling that dialog ends Open, so the only
// dialog recorded is the save one.
TEST_F(LoanMatrixCalcTest, YesSaveThenCancelledSaveAsStopsTheOpen) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  ASSERT_TRUE(w->Files().Modified());
  boxes_.Answer(platform::MsgAnswer::Yes);
  dialogs_.Answer(std::nullopt); // Save As cancelled
  w->Files().Open();
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), "Do you want to save changes?");
  EXPECT_EQ(dialogs_.Asked().size(), 1u); // the open dialog never came
  EXPECT_EQ(dialogs_.Asked()[0].mode, platform::FileDialogRequest::Save);
}

// No at the save-changes prompt lets the open go ahead. The refusal message joins its two
// sentences with "\r\r" and ends with the path. The inputs and the grid are kept, and the window
// has no file.
TEST_F(LoanMatrixCalcTest, ARefusedFileIsReportedAndLeavesTheInputs) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  Click(w->btnCalc());
  const QString text = Path("notes.lmx");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("A plain text file.\r\n");
  file.close();
  boxes_.Answer(platform::MsgAnswer::No); // do not save the changes
  w->Files().OpenFile(text);
  EXPECT_EQ(boxes_.LastText(),
            "Data file was created with an unsupported version.\r\rOr unrecognized file type. " + text);
  EXPECT_EQ(w->PaymentPage().given->NumericValue(), 100000);
  EXPECT_EQ(w->CellText(true, 1, 1), "$599.55");
  EXPECT_FALSE(w->Files().HasFile());

  boxes_.Clear();
  // Clearing the modified flag skips the save prompt, so the only box is the not-found message.
  w->Files().SetModified(false);
  w->Files().OpenFile(Path("gone.lmx"));
  EXPECT_EQ(boxes_.LastText(), "Invalid file or file not found.");
}

TEST_F(LoanMatrixCalcTest, DroppedAndHandedOverFilesOpenWhole) {
  // A path longer than 260 characters, kept whole.
  QString folder = dir_.path();
  // Long folder names are appended until the path reaches 280 characters, past the 260-character
  // Windows limit.
  while (folder.size() < 280)
    folder += QStringLiteral("/a-rather-long-folder-name");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString first = folder + "/first.lmx";
  {
    // A standalone buffer writes two files: 250000 over 180 periods at 5%, and the same with an
    // amount of 1.
    TbufLoanMatrix b;
    TcalcLoanMatrixTransferRec r = b.Inputs;
    r.PaymentPage.PV = 250000;
    r.PaymentPage.NumPmts = 180;
    r.PaymentPage.Rate = 5;
    b.SetInputs(r);
    b.SaveToFile(first);
    r.PaymentPage.PV = 1;
    b.SetInputs(r);
    b.SaveToFile(Path("second.lmx"));
  }
  TcalcLoanMatrix *w = Launch();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(Path("second.lmx"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  // Two files are dropped, and the window takes the first one, loads it, calculates it and leaves
  // it unmodified.
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  EXPECT_EQ(w->Files().FileName(), first);
  EXPECT_EQ(w->Files().RecentFiles()[0], first);
  EXPECT_EQ(w->PaymentPage().given->NumericValue(), 250000);
  EXPECT_FALSE(w->CellText(true, 1, 1).isEmpty()); // calculated on loading
  EXPECT_FALSE(w->Files().Modified());

  // The main window hands a file to a new window, even over the options.
  main_->PendingFileName = Path("second.lmx");
  main_->OpenDataFile();
  ASSERT_EQ(Windows().size(), 2);
  // The second window is whichever of the two is not w.
  TcalcLoanMatrix *second = Windows().back() == w ? Windows().front() : Windows().back();
  EXPECT_EQ(second->PaymentPage().given->NumericValue(), 1);
  EXPECT_EQ(second->windowTitle(), "Loan Matrix Calculator  - [second.lmx]");
}

// Reset restores a given amount of 0 and steps of 1, drops the file and brings back the numbered
// title.
TEST_F(LoanMatrixCalcTest, ResetReturnsToThePublishersValuesAndNoFile) {
  TcalcLoanMatrix *w = Launch();
  EnterPaymentPage(w);
  dialogs_.Answer(Path("kept"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  Click(w->btnReset());
  EXPECT_EQ(w->PaymentPage().given->NumericValue(), 0);
  EXPECT_EQ(w->PaymentPage().stepRate->NumericValue(), 1);
  EXPECT_FALSE(w->Files().HasFile());
  EXPECT_EQ(w->windowTitle(), "Loan Matrix Calculator 1");
}

} // namespace

namespace {

// The printed texts of a report's items by name, in the order printed.
QStringList Printed(const platform::TRecordedReport &report, const QString &name) {
  // Collects the trimmed text of each item with this name, across every page in print order.
  QStringList texts;
  for (const platform::TPreparedPage &page : report.Pages)
    for (const platform::TReportItem &item : page.Items)
      if (item.Name == name)
        texts << item.Text.trimmed();
  return texts;
}

} // namespace

// The recorder captures each report printed through the print button.
TEST_F(LoanMatrixCalcTest, PrintShowsThePageInLandscapeWithEveryRow) {
  TcalcLoanMatrix *w = Launch();
  ASSERT_TRUE(w);
  platform::TReportRecorder recorder;
  AppInfo->SetShowAlternateColor(false);

  // Before a calculation: the terms and the rate headings, no rows.
  EnterPaymentPage(w);
  // Before a calculation the report already has the rate headings, but no term rows.
  Click(w->btnPrint());
  ASSERT_EQ(recorder.Reports().size(), 1u);
  EXPECT_EQ(recorder.Last().Template, QStringLiteral("loan_matrix.FR3"));
  EXPECT_TRUE(Printed(recorder.Last(), "dTerm").isEmpty());
  EXPECT_EQ(Printed(recorder.Last(), "hRate2"), QStringList{"6.2500%"});

  Click(w->btnCalc());
  Click(w->btnPrint());
  ASSERT_EQ(recorder.Reports().size(), 2u);
  const platform::TRecordedReport &pay = recorder.Last();
  ASSERT_FALSE(pay.Pages.empty());
  EXPECT_EQ(pay.Pages.size(), 1u);
  // A page wider than it is tall means landscape.
  EXPECT_GT(pay.Pages[0].Paper.width(), pay.Pages[0].Paper.height()); // landscape
  EXPECT_EQ(pay.Title, w->windowTitle());
  EXPECT_EQ(Printed(pay, "memo32"), QStringList{"Amount of Loan"});
  EXPECT_EQ(Printed(pay, "lGiven"), QStringList{"Amount of Loan:"});
  EXPECT_EQ(Printed(pay, "vGiven"), QStringList{"$100,000.00"});
  EXPECT_EQ(Printed(pay, "vPeriods"), QStringList{"360"});
  EXPECT_EQ(Printed(pay, "vPeriodStep"), QStringList{"12"});
  EXPECT_EQ(Printed(pay, "vRate"), QStringList{"6.0000%"});
  EXPECT_EQ(Printed(pay, "vRateStep"), QStringList{"0.2500%"});
  EXPECT_EQ(Printed(pay, "vPYR"), QStringList{"Monthly"});
  EXPECT_EQ((QStringList{Printed(pay, "hRate1").value(0), Printed(pay, "hRate6").value(0)}),
            (QStringList{"6.0000%", "7.2500%"}));
  const QStringList terms = Printed(pay, "dTerm");
  ASSERT_EQ(terms.size(), 30);
  EXPECT_EQ(terms.first(), "360");
  EXPECT_EQ(terms.last(), "708");
  // Column 1 through its variable, columns 2 to 6 through the data set.
  EXPECT_EQ(Printed(pay, "dCol1").value(0), "$599.55");
  EXPECT_EQ(Printed(pay, "dCol2").value(0), "$615.72");
  EXPECT_EQ(Printed(pay, "dCol1").value(1), "$592.69");
  EXPECT_EQ(Printed(pay, "dCol1").value(29), "$515.08");
  // No alternate shading when the preference is off; every other row when on.
  EXPECT_TRUE(Printed(pay, "memo30").isEmpty());
  AppInfo->SetShowAlternateColor(true);
  Click(w->btnPrint());
  // 15 shaded bands for 30 rows: every other row.
  EXPECT_EQ(Printed(recorder.Last(), "memo30").size(), 15);

  // The amount page prints its own terms and matrix.
  w->PageControl1()->setCurrentWidget(w->AmountPage().page);
  const auto &a = w->AmountPage();
  Type(a.given, "500");
  Type(a.numPmts, "120");
  Type(a.rate, "5");
  Click(w->btnCalc());
  Click(w->btnPrint());
  const platform::TRecordedReport &amount = recorder.Last();
  EXPECT_EQ(Printed(amount, "memo32"), QStringList{"Periodic Payment"});
  EXPECT_EQ(Printed(amount, "lGiven"), QStringList{"Periodic Payment:"});
  EXPECT_EQ(Printed(amount, "vGiven"), QStringList{"$500.00"});
  EXPECT_EQ(Printed(amount, "dCol1").value(0), "$47,140.68");
  EXPECT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
}

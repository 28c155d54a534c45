// The schedule window's file commands through its widgets: Save and Save
// As, opening by name, the recent files, failures that must change nothing,
// Copy, files dropped on the window and on the main window, the file named
// on the command line and the quick file "Last.amo".

#include "schedule_window_test_support.h"

#include "frame/main_window.h"
#include "frame/startup.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"
#include "platform/report_kit.h"
#include "schedule/amort_details_form.h"
#include "schedule/apr_disclosure_form.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// Tests drive real schedule windows from AmortWindowTest; the borrower record behind AccountInfo()
// is reset after the base SetUp and again after the base TearDown, so values one test leaves in it
// never reach the next.
class AmortFileCommandsTest : public AmortWindowTest {
protected:
  void SetUp() override {
    AmortWindowTest::SetUp();
    AccountInfo() = TAccountInfo();
  }
  void TearDown() override {
    AmortWindowTest::TearDown();
    AccountInfo() = TAccountInfo();
  }

  // A window with the 12-month loan calculated.
  TcalcAmort *Calculated(int instance = 1) {
    TcalcAmort *w = Open(instance);
    // Forcing the payment calculation lets Calc work the payment out from the three values typed
    // next, giving the 13-row schedule (the start row plus 12 payments) the tests check.
    w->mnuForcePmtCalc->setChecked(true);
    TypeLoan(w, "10000", "12", "12");
    ClickCalc(w);
    EXPECT_TRUE(w->ScheduleShown());
    return w;
  }

  // Saves through the toolbar: the details form is skipped, the save
  // dialog answered with Name.
  void SaveAs(TcalcAmort *w, const QString &name) {
    // The answer is queued before the click because the save dialog is asked for from inside the
    // click's handling; files_ also keeps each request, which tests read through Count() and
    // Asked().
    files_.Answer(name);
    // The details form comes up modally during a save and is closed with Cancel; the first test
    // shows the save still reaches the file dialog and writes the file, and other modals are left
    // alone.
    WhenModal([](QWidget *dialog) {
      if (auto *form = ModalAs<TfrmAmortDetails>(dialog))
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    Click(w, w->btnSave);
  }

  // Puts a calculated, saved file on disk from window 1 and closes that window, so the test's own
  // window starts with a file that already exists.
  QString Saved(const char *name) {
    TcalcAmort *w = Calculated();
    const QString path = dir_.filePath(QString::fromLatin1(name));
    SaveAs(w, path);
    Close(w);
    return path;
  }

  static void Drop(QWidget *target, const QList<QUrl> &urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target only gets the drop after accepting the enter event, so the helper stops here if the
    // widget refuses the URLs; gtest's ASSERT returns from this helper only.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  }

  // Answers the file dialogs with queued names and records each request with its proposed file
  // name and default suffix.
  platform::TScriptedFileDialogs files_;
};

TEST_F(AmortFileCommandsTest, SaveOffersSaveAsThenTheFileReopensByNameWithItsSchedule) {
  TcalcAmort *w = Calculated();
  const QString path = dir_.filePath("house.amo");
  SaveAs(w, path);
  // Exactly one dialog: Save on a window with no file of its own goes to Save As, which proposes
  // the quick file's name and the amo suffix.
  ASSERT_EQ(files_.Count(), 1);
  EXPECT_EQ(files_.Asked()[0].fileName, "Last.amo");
  EXPECT_EQ(files_.Asked()[0].defaultSuffix, "amo");
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_EQ(w->windowTitle(), "Amortization Schedule  - [house.amo]");
  EXPECT_TRUE(w->FileOpen());
  EXPECT_FALSE(w->Unsaved());
  // The new file heads the recent list as entry 1, and the second menu entry stays hidden while
  // the list holds one name.
  EXPECT_EQ(w->mniFile[0]->text(), "1. " + path);
  EXPECT_TRUE(w->mniFile[0]->isVisible());
  EXPECT_FALSE(w->mniFile[1]->isVisible());

  // A second save writes the same file without a dialog.
  WhenModal([](QWidget *dialog) {
    if (auto *form = ModalAs<TfrmAmortDetails>(dialog))
      QTest::mouseClick(form->btnCancel, Qt::LeftButton);
  });
  Click(w, w->btnSave);
  EXPECT_EQ(files_.Count(), 1);

  // A second window reading the same file by name must rebuild all 13 rows and show the same text
  // in the compared cells, with no message box.
  TcalcAmort *other = Open(2);
  other->OpenNamedFile(path);
  EXPECT_TRUE(other->ScheduleShown());
  EXPECT_EQ(other->Buffer().RowCount(), 13);
  EXPECT_EQ(other->GridText(2, 13), w->GridText(2, 13));
  EXPECT_EQ(other->GridText(5, 13), "$0.00");
  EXPECT_EQ(other->windowTitle(), "Amortization Schedule  - [house.amo]");
  EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(AmortFileCommandsTest, RecentFilesSkipRepeatsAndTheQuickFileAndDropTheOldest) {
  TcalcAmort *w = Open();
  const auto &recent = w->Buffer().RecentFiles;
  // Trace: a, then b, then a again leaves b first and a second, so a repeated name is passed over
  // rather than moved to the front.
  w->UpdateRecentFiles("/d/a.amo");
  w->UpdateRecentFiles("/d/b.amo");
  w->UpdateRecentFiles("/d/a.amo");
  EXPECT_EQ(recent[0], "/d/b.amo");
  EXPECT_EQ(recent[1], "/d/a.amo");
  // Adding the quick file leaves b at the head: Last.amo is not listed.
  w->UpdateRecentFiles("/d/Last.amo");
  EXPECT_EQ(recent[0], "/d/b.amo");
  // c, d and e make the list e, d, c, b; with four places the fifth name drops off, and entry 4 is
  // stored under RecentFileName4 and shown as menu item 4.
  for (const char *name : {"/d/c.amo", "/d/d.amo", "/d/e.amo"})
    w->UpdateRecentFiles(QString::fromLatin1(name));
  EXPECT_EQ(recent[0], "/d/e.amo");
  EXPECT_EQ(recent[3], "/d/b.amo"); // a.amo, the oldest, went
  EXPECT_EQ(AppInfo->ReadString("Amortization", "RecentFileName4", ""), "/d/b.amo");
  // The separator shows once the list has an entry; the failed-save test checks it hidden while
  // the list is empty.
  EXPECT_TRUE(w->mniLine2->isVisible());
  EXPECT_EQ(w->mniFile[3]->text(), "4. /d/b.amo");
}

TEST_F(AmortFileCommandsTest, AFailedSaveIsReportedAndChangesNothing) {
  TcalcAmort *w = Calculated();
  const QString caption = w->windowTitle();
  // The folder does not exist, so the write fails; the caption, the missing file name, the recent
  // list and its separator must all stay as they were.
  SaveAs(w, dir_.filePath("no such folder/x.amo"));
  EXPECT_TRUE(boxes_.LastText().startsWith(LoadStr(Sid::SSfNotSaved)));
  EXPECT_EQ(w->windowTitle(), caption);
  EXPECT_FALSE(w->FileOpen());
  EXPECT_TRUE(w->CurrentFile().isEmpty());
  EXPECT_TRUE(w->Buffer().RecentFiles[0].isEmpty());
  EXPECT_FALSE(w->mniLine2->isVisible());
}

TEST_F(AmortFileCommandsTest, AMissingOrUnreadableFileLeavesTheScheduleOnScreenAndSaysWhy) {
  TcalcAmort *w = Calculated();
  const QString shown = w->GridText(2, 2);
  // The schedule is unsaved: the question is answered No.
  boxes_.Answer(platform::MsgAnswer::No);
  w->OpenNamedFile(dir_.filePath("gone.amo"));
  EXPECT_TRUE(boxes_.LastText().startsWith(LoadStr(Sid::SSfFileNotFound)));
  EXPECT_TRUE(w->ScheduleShown());
  EXPECT_EQ(w->Buffer().RowCount(), 13);

  // A file that starts like the document but breaks off is refused with a message naming it, and
  // the rows on screen keep their text.
  const QString junk = dir_.filePath("junk.amo");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<Amortization>not a schedule");
  f.close();
  // One answer is queued per open, since each open over the unsaved schedule asks again; No lets
  // the open go on without saving.
  boxes_.Answer(platform::MsgAnswer::No);
  w->OpenNamedFile(junk);
  EXPECT_TRUE(boxes_.LastText().startsWith(LoadStr(Sid::SUnsupportedDataFile)));
  EXPECT_TRUE(boxes_.LastText().contains(junk));
  EXPECT_TRUE(w->ScheduleShown());
  EXPECT_EQ(w->Buffer().RowCount(), 13);
  EXPECT_EQ(w->GridText(2, 2), shown);
  EXPECT_FALSE(w->FileOpen());
}

TEST_F(AmortFileCommandsTest, OpeningOverAnUnsavedScheduleAsksAndCancelLeavesEverything) {
  const QString path = Saved("first.amo");
  TcalcAmort *w = Calculated();
  ASSERT_TRUE(w->Unsaved());
  // Cancel on the save question stops the open: one box only, and the window keeps its schedule
  // and does not take the file's name.
  boxes_.Answer(platform::MsgAnswer::Cancel);
  w->OpenNamedFile(path);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), "There is an active unsaved loan.\r\n\r\nDo you want to save it?\r\n\r\n");
  EXPECT_NE(w->CurrentFile(), path);
  EXPECT_TRUE(w->ScheduleShown());
}

TEST_F(AmortFileCommandsTest, CopyPutsTheScheduleTextOnTheClipboard) {
  TcalcAmort *w = Calculated();
  // Clearing the clipboard first makes sure the text read back was put there by Copy.
  platform::SetClipboardText(QString());
  Click(w, w->btnCopy);
  const QString text = platform::ClipboardText();
  EXPECT_EQ(text, w->Buffer().ClipboardText());
  EXPECT_TRUE(text.startsWith("Amortization Schedule 1\r\n\r\nAmount of Loan?:"));
}

TEST_F(AmortFileCommandsTest, AFileDroppedOnTheWindowOpensOnlyTheFirstOfTheDrop) {
  const QString first = Saved("first.amo");
  TcalcAmort *w = Open();
  ASSERT_TRUE(w->acceptDrops());
  // The second URL names a file that does not exist; no message box shows it was never tried.
  Drop(w, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(dir_.filePath("second.amo"))});
  EXPECT_EQ(w->CurrentFile(), first);
  EXPECT_TRUE(w->ScheduleShown());
  EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(AmortFileCommandsTest, TheMainWindowOpensAmoFilesDroppedOnItAndNamedOnTheCommandLine) {
  const QString path = Saved("house.amo");
  // ./run.sh house.amo: the start file goes to the main window, which hands
  // it to a schedule window when it is first activated.
  TfrmBrolvexMain main;
  // StartFileFromArguments picks the file from the argument list; the main window keeps it pending
  // until FormActivate opens it in the first amortization window and then clears it.
  main.PendingFileName = StartFileFromArguments({"brolvex", path});
  ASSERT_EQ(main.PendingFileName, path);
  main.FormActivate();
  // CalcWindows is indexed by calculator kind and then by window, and the cast pointer is checked
  // for null before use.
  auto *first = qobject_cast<TcalcAmort *>(main.CalcWindows[static_cast<int>(TCalcKind::Amort)][0].data());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ScheduleShown());
  EXPECT_EQ(first->CurrentFile(), path);
  EXPECT_TRUE(main.PendingFileName.isEmpty());

  // The same file dropped on the main window opens a second window.
  Drop(&main, {QUrl::fromLocalFile(path)});
  // With the first window holding the file, the same file dropped on the main window goes to a
  // second window, index 1 of the same kind.
  auto *second = qobject_cast<TcalcAmort *>(main.CalcWindows[static_cast<int>(TCalcKind::Amort)][1].data());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->ScheduleShown());
  EXPECT_EQ(second->Buffer().RowCount(), 13);
  EXPECT_EQ(second->windowTitle(), "Amortization Schedule  - [house.amo]");
  EXPECT_EQ(boxes_.Count(), 0);

  // Only when BROLVEX_SCREENSHOT_DIR is set: the dropped window is grabbed at its default size and
  // the saved file copied beside the picture.
  const QByteArray shots = qgetenv("BROLVEX_SCREENSHOT_DIR");
  if (!shots.isEmpty()) {
    second->resize(second->DefaultSize());
    second->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("dropped_schedule.png"));
    // The saved file, for a start with it on the command line.
    QFile::copy(path, QDir(QString::fromLocal8Bit(shots)).filePath("house.amo"));
  }
  // The main window lives on the stack, so its schedule windows are closed before it goes.
  main.CloseCalcWindows();
}

TEST_F(AmortFileCommandsTest, AClosedWindowsScheduleComesBackFromTheQuickFile) {
  TcalcAmort *w = Calculated();
  // Closing a window that holds a schedule writes Last.amo into the test folder.
  Close(w);
  ASSERT_TRUE(QFile::exists(dir_.filePath("Last.amo")));
  // A new window reads the quick file back: the rows return, but the caption names no file and the
  // recent list stays empty.
  TcalcAmort *again = Open();
  EXPECT_TRUE(again->ScheduleShown());
  EXPECT_EQ(again->windowTitle(), "Amortization Schedule");
  EXPECT_EQ(again->Buffer().RowCount(), 13);
  EXPECT_TRUE(again->Buffer().RecentFiles[0].isEmpty());
  // Save on it offers Save As with the name "Last.amo".
  SaveAs(again, dir_.filePath("kept.amo"));
  ASSERT_EQ(files_.Count(), 1);
  EXPECT_EQ(files_.Asked()[0].fileName, "Last.amo");
  EXPECT_EQ(again->CurrentFile(), dir_.filePath("kept.amo"));
}

// The disclosure record is part of the schedule's file: once the record is
// saved, OK with nothing changed leaves the schedule saved and a change brings
// the save question back.
TEST_F(AmortFileCommandsTest, ChangingTheDisclosureRecordMarksTheScheduleUnsaved) {
  TcalcAmort *w = Calculated();
  const QString path = dir_.filePath("house.amo");
  SaveAs(w, path);
  ASSERT_FALSE(w->Unsaved());
  platform::TReportRecorder recorder;
  // Opens the disclosure form from the menu; a null creditor means OK with nothing typed, any
  // other string replaces the field's text first, and the ASSERT in the handler returns from the
  // handler only.
  auto disclose = [&](const QString &creditor) {
    WhenModal([creditor](QWidget *m) {
      auto *f = ModalAs<TfrmAprInfo>(m);
      ASSERT_NE(f, nullptr);
      if (!creditor.isNull()) {
        f->oedCreditor->selectAll();
        QTest::keyClicks(f->oedCreditor, creditor);
      }
      QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    w->mnuAPRDisclosure->trigger();
  };
  auto save = [&] {
    WhenModal([](QWidget *dialog) {
      if (auto *form = ModalAs<TfrmAmortDetails>(dialog))
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    Click(w, w->btnSave);
    EXPECT_FALSE(w->Unsaved());
  };
  // Trace: a new creditor marks the schedule unsaved; after saving, OK with nothing changed keeps
  // it saved; a different creditor marks it unsaved again. The first two OKs each add one report.
  disclose(QStringLiteral("Lender Inc"));
  EXPECT_EQ(recorder.Reports().size(), 1u);
  EXPECT_TRUE(w->Unsaved());
  save();
  disclose(QString());
  EXPECT_EQ(recorder.Reports().size(), 2u);
  EXPECT_FALSE(w->Unsaved());
  disclose(QStringLiteral("Other Lender"));
  EXPECT_TRUE(w->Unsaved());
  save();

  // Reopening the file through Open in a new window shows the creditor saved last, so the record
  // travels in the file.
  Close(w);
  TcalcAmort *again = Open();
  files_.Answer(path);
  Click(again, again->btnOpen);
  EXPECT_EQ(again->Buffer().AprInfo.Creditor, QStringLiteral("Other Lender"));
}

} // namespace

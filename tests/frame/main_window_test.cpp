#include "frame/main_window.h"

#include "platform/error_guard.h"
#include "resources/string_table.h"
#include "tests/frame/main_window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using platform::MsgAnswer;

namespace {

QStringList WindowsMenuTexts(const TfrmBrolvexMain &w) {
  QStringList texts;
  for (QAction *action : w.WindowsMenu()->actions())
    texts << action->text();
  return texts;
}

TCalcWindow *Slot(const TfrmBrolvexMain &w, TCalcKind kind, int instance) {
  return w.CalcWindows[static_cast<int>(kind)][instance - 1].data();
}

void Drop(QWidget *target, const QList<QUrl> &urls) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

// Windows closed with WA_DeleteOnClose go at the next turn of the loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

TEST_F(MainWindowTest, ThreeLaunchesGiveTwoWindowsThenTheMaximumMessage) {
  TfrmBrolvexMain w;
  w.show();
  QPushButton *button = w.LaunchButton(TCalcKind::Loan);
  ASSERT_TRUE(button->isEnabled());
  EXPECT_FALSE(w.WindowsMenuAction()->isEnabled());

  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(boxes_.Count(), 0);
  QTest::mouseClick(button, Qt::LeftButton);

  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SMaximumCalculators));
  EXPECT_EQ(boxes_.Shown()[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(w.OpenCalcWindowCount(), 2);
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1)->windowTitle(), QStringLiteral("Test Calculator 1"));
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 2)->windowTitle(), QStringLiteral("Test Calculator 2"));
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 2)->WindowSection(), QStringLiteral("LoanCalc2"));
  EXPECT_EQ(WindowsMenuTexts(w), (QStringList{QStringLiteral("Test Calculator 1"), QStringLiteral("Test Calculator 2")}));
  EXPECT_TRUE(w.WindowsMenuAction()->isEnabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, AClosedWindowLeavesTheMenuAndItsSlotTakesTheNextLaunchWithItsPlacement) {
  TfrmBrolvexMain w;
  w.show();
  w.NewLoanCalc();
  w.NewLoanCalc();
  TCalcWindow *first = Slot(w, TCalcKind::Loan, 1);
  first->move(100, 120);
  first->resize(500, 400);
  // Saved as the client area's place, the measure it is restored with.
  const QRect placed = first->geometry();
  first->close();
  FlushDeletes();

  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1), nullptr);
  EXPECT_EQ(WindowsMenuTexts(w), QStringList{QStringLiteral("Test Calculator 2")});
  EXPECT_EQ(TTestCalcWindow::Journal().closes, 1);
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("LoanCalc1"), QStringLiteral("Left"), -1), placed.x());
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("LoanCalc1"), QStringLiteral("width"), -1), 500);

  w.NewLoanCalc();
  TCalcWindow *again = Slot(w, TCalcKind::Loan, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->windowTitle(), QStringLiteral("Test Calculator 1"));
  EXPECT_EQ(again->pos(), QPoint(100, 120));
  EXPECT_EQ(again->size(), QSize(500, 400));
  EXPECT_EQ(WindowsMenuTexts(w).size(), 2);

  Slot(w, TCalcKind::Loan, 2)->close();
  again->close();
  FlushDeletes();
  EXPECT_FALSE(w.WindowsMenuAction()->isEnabled());
}

// Closing the main window closes its calculators and saves every placement
// in one write of the settings file.
TEST_F(MainWindowTest, ClosingTheMainWindowWritesTheSettingsFileOnce) {
  auto w = std::make_unique<TfrmBrolvexMain>();
  w->show();
  w->NewLoanCalc();
  w->NewAmortSchedule();
  Slot(*w, TCalcKind::Loan, 1)->move(40, 50);
  const int left = Slot(*w, TCalcKind::Loan, 1)->geometry().x();
  w->move(30, 35);
  const int before = AppInfo->FileWrites();
  w->close();
  EXPECT_EQ(AppInfo->FileWrites(), before + 1);
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("LoanCalc1"), QStringLiteral("Left"), -1), left);
  EXPECT_EQ(TTestCalcWindow::Journal().closes, 2);
  w.reset();
  FlushDeletes();
}

TEST_F(MainWindowTest, PlacementsFollowTheSaveAndRestorePreferences) {
  AppInfo->WriteWindowBounds({150, 160, 420, 380}, QStringLiteral("LoanCalc1"));
  TfrmBrolvexMain w;
  w.show();
  // Restore Positions off: the stored placement is not read. Save Positions
  // off: closing stores nothing. A window keeps what it got at its launch.
  w.mnuRestorePositions->trigger();
  w.mnuSavePositions->trigger();
  EXPECT_FALSE(AppInfo->RestoreCalcPos());
  EXPECT_FALSE(AppInfo->SaveCalculatorPos());
  w.NewLoanCalc();
  w.mnuSavePositions->trigger();
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1)->size(), QSize(300, 200));
  Slot(w, TCalcKind::Loan, 1)->close();
  FlushDeletes();
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("LoanCalc1"), QStringLiteral("width"), -1), 420);

  w.mnuRestorePositions->trigger();
  w.NewLoanCalc();
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1)->size(), QSize(420, 380));
  EXPECT_EQ(Slot(w, TCalcKind::Loan, 1)->geometry().topLeft(), QPoint(150, 160));
}

TEST_F(MainWindowTest, KindsWithoutAWindowHaveTheirLaunchersDisabled) {
  TfrmBrolvexMain w;
  for (TCalcKind kind : {TCalcKind::AccPmt, TCalcKind::Refinance, TCalcKind::LeaseBuy}) {
    EXPECT_FALSE(w.LaunchButton(kind)->isEnabled());
    EXPECT_FALSE(w.LaunchMenuItem(kind)->isEnabled());
  }
  EXPECT_TRUE(w.LaunchMenuItem(TCalcKind::Loan)->isEnabled());
  EXPECT_EQ(w.LaunchMenuItem(TCalcKind::Loan)->text(), QStringLiteral("Loan..."));
  EXPECT_EQ(w.LaunchButton(TCalcKind::Loan)->text(), QString(14, QLatin1Char(' ')) + QStringLiteral("Loan"));
  // Reached anyway (a file of a kind without a window): the error, no window.
  w.PendingFileName = FilePath(QStringLiteral("plan.lb"));
  EXPECT_FALSE(guarded(&w, [&] { w.OpenDataFile(); }));
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SUnsupportedDataFile));
  EXPECT_EQ(w.OpenCalcWindowCount(), 0);
  EXPECT_TRUE(w.PendingFileName.isEmpty());
}

TEST_F(MainWindowTest, DroppedFilesOpenInTheWindowOfTheirExtension) {
  TfrmBrolvexMain w;
  w.show();
  const QString matrix = FilePath(QStringLiteral("Rates.LMX"));
  const QString other = FilePath(QStringLiteral("second.amo"));
  Drop(&w, {QUrl::fromLocalFile(matrix), QUrl::fromLocalFile(other)});

  ASSERT_NE(Slot(w, TCalcKind::LoanMatrix, 1), nullptr);
  EXPECT_EQ(Slot(w, TCalcKind::LoanMatrix, 1)->FileName(), matrix);
  EXPECT_EQ(Slot(w, TCalcKind::Amort, 1), nullptr); // only the first file of a drop
  EXPECT_TRUE(w.PendingFileName.isEmpty());
  EXPECT_EQ(boxes_.Count(), 0);

  // A later launch hands over no file.
  w.NewLoanMatrix();
  EXPECT_EQ(Slot(w, TCalcKind::LoanMatrix, 2)->FileName(), QString());
}

TEST_F(MainWindowTest, AFileThatCannotBeOpenedGivesTheUnsupportedMessageAndIsForgotten) {
  TfrmBrolvexMain w;
  w.show();
  const struct {
    const char *name;
    bool failShow;
  } cases[] = {{"notes.txt", false}, {"noextension", false}, {"broken.amo", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    TTestCalcWindow::Journal().failShow = c.failShow;
    Drop(&w, {QUrl::fromLocalFile(FilePath(QLatin1String(c.name)))});
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SUnsupportedDataFile));
    EXPECT_EQ(boxes_.Shown()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(w.PendingFileName.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // No window is left behind half made.
    EXPECT_EQ(w.OpenCalcWindowCount(), 0);
    EXPECT_TRUE(w.WindowsMenu()->actions().isEmpty());
  }
  TTestCalcWindow::Journal().failShow = false;
  w.NewAmortSchedule();
  EXPECT_EQ(Slot(w, TCalcKind::Amort, 1)->FileName(), QString());
}

TEST_F(MainWindowTest, AFileOfAKindWhoseTwoWindowsAreOpenGivesOnlyTheMaximumMessage) {
  TfrmBrolvexMain w;
  w.NewAmortSchedule();
  w.NewAmortSchedule();
  w.DropFile(FilePath(QStringLiteral("loan.amo")));
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), LoadStr(Sid::SMaximumCalculators));
  EXPECT_TRUE(w.PendingFileName.isEmpty());
  Slot(w, TCalcKind::Amort, 1)->close();
  w.NewAmortSchedule();
  EXPECT_EQ(Slot(w, TCalcKind::Amort, 1)->FileName(), QString());
}

TEST_F(MainWindowTest, TheCommandLineFileOpensAtTheFirstActivationAfterTheTips) {
  int tipRuns = 0;
  RegisterTipDialog([&](QWidget *, bool) {
    ++tipRuns;
    return false; // the user unticks "Show Tips at Startup"
  });
  TfrmBrolvexMain w;
  w.PendingFileName = FilePath(QStringLiteral("debts.DR"));
  w.show();
  QApplication::setActiveWindow(&w);
  EXPECT_EQ(tipRuns, 1);
  EXPECT_FALSE(AppInfo->ReadBool(QStringLiteral("CommonProperties"), QStringLiteral("Tips"), true));
  ASSERT_NE(Slot(w, TCalcKind::DebtAdviser, 1), nullptr);
  EXPECT_EQ(Slot(w, TCalcKind::DebtAdviser, 1)->FileName(), FilePath(QStringLiteral("debts.DR")));
  EXPECT_TRUE(w.PendingFileName.isEmpty());

  // Later activations show no tip; the Tips command always does.
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(&w);
  EXPECT_EQ(tipRuns, 1);
  w.findChild<QAction *>(QStringLiteral("mnuTips"))->trigger();
  EXPECT_EQ(tipRuns, 2);
  RegisterTipDialog(nullptr);
}

TEST_F(MainWindowTest, TheFirstActivationsWorkIsDoneEvenWhenNoActivationComes) {
  TfrmBrolvexMain w;
  w.PendingFileName = FilePath(QStringLiteral("matrix.lmx"));
  w.show();
  EXPECT_EQ(w.OpenCalcWindowCount(), 0);
  QCoreApplication::processEvents();
  EXPECT_NE(Slot(w, TCalcKind::LoanMatrix, 1), nullptr);
  EXPECT_TRUE(AppInfo->ReadBool(QStringLiteral("CommonProperties"), QStringLiteral("Tips"), false));
}

TEST_F(MainWindowTest, StatusBarPanelsKeepTheirProportionOfTheWidth) {
  TfrmBrolvexMain w;
  w.show();
  EXPECT_EQ(w.StatusPanel(0)->text(), LoadStr(Sid::SProductStatus));
  const struct {
    int width, panel0, panel1;
  } cases[] = {{640, 201, 143}, {800, 251, 178}, {700, 220, 156}};
  for (const auto &c : cases) {
    w.resize(c.width, 500);
    ASSERT_EQ(w.width(), c.width);
    EXPECT_EQ(w.StatusPanel(0)->width(), c.panel0) << c.width;
    EXPECT_EQ(w.StatusPanel(1)->width(), c.panel1) << c.width;
  }
  w.findChild<QAction *>(QStringLiteral("mniResettodefaultsize"))->trigger();
  // The design size, as far as the scaler's minimum allows.
  EXPECT_EQ(w.size(), QSize(604, 470).expandedTo(w.minimumSize()));
  EXPECT_LE(w.width(), 605);
}

TEST_F(MainWindowTest, ShowButtonHintsTakesTheHintsAwayAndBringsThemBack) {
  TfrmBrolvexMain w;
  w.show();
  QPushButton *loan = w.LaunchButton(TCalcKind::Loan);
  EXPECT_EQ(loan->toolTip(), QStringLiteral("Solve for any unknown\namount of loan, rate, term or payment amount."));
  EXPECT_EQ(w.LaunchButton(TCalcKind::AutomobileLoan)->toolTip(),
            QStringLiteral("A loan calculator incorporating\na cash down payment"));
  w.mnuShowButtonHints->trigger();
  EXPECT_TRUE(loan->toolTip().isEmpty());
  EXPECT_FALSE(AppInfo->ShowBtnHints());
  w.mnuShowButtonHints->trigger();
  EXPECT_FALSE(loan->toolTip().isEmpty());
  EXPECT_TRUE(AppInfo->ShowBtnHints());
}

TEST_F(MainWindowTest, NewWindowsReceiveThePreferencesCheckedAtTheirLaunch) {
  TfrmBrolvexMain w;
  w.mnuShowButtonHints->trigger(); // off
  w.NewAmortSchedule();
  w.mnuShowButtonHints->trigger(); // on again
  w.mnuShowToolbarHints->trigger(); // off
  w.NewAmortSchedule();
  TCalcWindow *first = Slot(w, TCalcKind::Amort, 1);
  TCalcWindow *second = Slot(w, TCalcKind::Amort, 2);
  EXPECT_FALSE(first->ShowButtonHints());
  EXPECT_TRUE(first->ShowToolbarHints());
  EXPECT_TRUE(second->ShowButtonHints());
  EXPECT_FALSE(second->ShowToolbarHints());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEveryCalculatorWindowFirst) {
  auto w = std::make_unique<TfrmBrolvexMain>();
  w->show();
  w->NewLoanCalc();
  w->NewAmortSchedule();
  w->close();
  EXPECT_EQ(w->OpenCalcWindowCount(), 0);
  EXPECT_EQ(TTestCalcWindow::Journal().closes, 2);
  EXPECT_GT(AppInfo->ReadInteger(QStringLiteral("Amortization1"), QStringLiteral("width"), 0), 0);
  EXPECT_GT(AppInfo->ReadInteger(QStringLiteral("MainForm"), QStringLiteral("width"), 0), 0);
  w.reset();
  FlushDeletes();
}

TEST_F(MainWindowTest, TheMainWindowComesBackWhereItWasAndOnScreen) {
  AppInfo->WriteWindowBounds({5000, 40, 700, 545}, QStringLiteral("MainForm"));
  TfrmBrolvexMain w;
  w.show();
  EXPECT_EQ(w.geometry(), QRect(20, 40, 700, 545));
}

TEST_F(MainWindowTest, HelpCommandsAskTheHelpForContentsSearchAndHelpOnHelp) {
  platform::TRecordedHelp help;
  TfrmBrolvexMain w;
  for (const char *name : {"mnuContents", "mnuTopicSearch", "mnuHelpOnHelp"})
    w.findChild<QAction *>(QLatin1String(name))->trigger();
  ASSERT_EQ(help.Requests().size(), 3u);
  EXPECT_EQ(help.Requests()[0].kind, platform::HelpRequest::Contents);
  EXPECT_EQ(help.Requests()[1].kind, platform::HelpRequest::Search);
  EXPECT_EQ(help.Requests()[2].kind, platform::HelpRequest::Context);
  EXPECT_EQ(help.Requests()[2].context, 98);
}

TEST_F(MainWindowTest, MailToSupportOpensAMailLinkOrSaysWhereToWrite) {
  platform::TRecordedUrls urls;
  TfrmBrolvexMain w;
  QAction *email = w.findChild<QAction *>(QStringLiteral("mnuEmailSupport"));

  boxes_.Answer(MsgAnswer::Yes);
  email->trigger();
  ASSERT_EQ(urls.Opened().size(), 1u);
  const QUrl mail = urls.Opened()[0];
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  const QUrlQuery query(mail);
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).contains(QStringLiteral("Brolvex!")));
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(QStringLiteral("1.0")));
  EXPECT_EQ(boxes_.Shown()[0].text, LoadStr(Sid::SEmailSupportQuestion));
  EXPECT_EQ(boxes_.Shown()[0].buttons, platform::MsgButtons::YesNo);

  boxes_.Answer(MsgAnswer::No);
  email->trigger();
  EXPECT_EQ(urls.Opened().size(), 1u);
  ASSERT_EQ(boxes_.Count(), 3);
  const QString manual = boxes_.LastText();
  EXPECT_TRUE(manual.startsWith(LoadStr(Sid::SEmailSupportManual1) + QStringLiteral("\r\r") + mail.path() +
                                QStringLiteral("\r\r")));
  EXPECT_TRUE(manual.endsWith(QStringLiteral("\r\rBrolvex!  Version: 1.0\r")));

  boxes_.Answer(MsgAnswer::Cancel);
  w.findChild<QAction *>(QStringLiteral("mnuWhatsNew"))->trigger();
  EXPECT_EQ(urls.Opened().size(), 1u);
  EXPECT_EQ(boxes_.Shown().back().buttons, platform::MsgButtons::OkCancel);
  w.findChild<QAction *>(QStringLiteral("mnuWhatsNew"))->trigger();
  ASSERT_EQ(urls.Opened().size(), 2u);
  EXPECT_NE(urls.Opened()[1].path(), mail.path()); // the autoresponder
}

TEST_F(MainWindowTest, ThePrinterFontIsKeptWhenTheUserConfirmsIt) {
  platform::TScriptedFonts fonts;
  TfrmBrolvexMain w;
  QAction *printerFont = w.findChild<QAction *>(QStringLiteral("mnuPrinterFont"));
  printerFont->trigger(); // cancelled
  ASSERT_EQ(fonts.Offered().size(), 1u);
  EXPECT_EQ(fonts.Offered()[0].family(), QStringLiteral("Courier New"));
  EXPECT_EQ(fonts.Offered()[0].pointSize(), 10);
  EXPECT_EQ(AppInfo->PrinterFontName(), QStringLiteral("Courier New"));

  fonts.Answer(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
  printerFont->trigger();
  EXPECT_EQ(AppInfo->PrinterFontName(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(AppInfo->PrinterFontSize(), 12);
}

TEST_F(MainWindowTest, DialogCommandsWaitForTheirDialogsAndRunThemWithTheWindowAsOwner) {
  {
    TfrmBrolvexMain w;
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("mnuGlobalOptions"))->isEnabled());
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("mnuTips"))->isEnabled());
  }
  QWidget *owner = nullptr;
  RegisterMainWindowCommand(TMainCommand::GlobalOptions, [&](QWidget *o) { owner = o; });
  TfrmBrolvexMain w;
  QAction *globalOptions = w.findChild<QAction *>(QStringLiteral("mnuGlobalOptions"));
  ASSERT_TRUE(globalOptions->isEnabled());
  globalOptions->trigger();
  EXPECT_EQ(owner, &w);
  UnregisterMainWindowCommand(TMainCommand::GlobalOptions);
}

// Without a browser or mail program the web and mail commands say so and
// show the address to copy; with one they say nothing.
TEST_F(MainWindowTest, WebAndMailCommandsShowTheAddressWhenNothingOpensIt) {
  TfrmBrolvexMain w;
  {
    platform::TRecordedUrls opened(true);
    w.findChild<QAction *>(QStringLiteral("mnuBrolvexHomepge"))->trigger();
    EXPECT_EQ(boxes_.Count(), 0);
  }
  platform::TRecordedUrls nothing(false);
  for (const char *name : {"mnuQuindleHomepage", "mnuBrolvexHomepge", "mnuSupportGroups"}) {
    boxes_.Clear();
    w.findChild<QAction *>(QLatin1String(name))->trigger();
    ASSERT_EQ(nothing.Opened().empty(), false);
    ASSERT_EQ(boxes_.Count(), 1) << name;
    EXPECT_TRUE(boxes_.LastText().contains(nothing.Opened().back().toString())) << name;
    EXPECT_TRUE(boxes_.LastText().startsWith(QStringLiteral("No web browser or mail program"))) << name;
  }
  boxes_.Clear();
  boxes_.Answer(MsgAnswer::Yes);
  w.findChild<QAction *>(QStringLiteral("mnuEmailSupport"))->trigger();
  ASSERT_EQ(boxes_.Count(), 2); // the question, then the address
  EXPECT_TRUE(boxes_.LastText().contains(QStringLiteral("mailto:"))) << boxes_.LastText().toStdString();
}

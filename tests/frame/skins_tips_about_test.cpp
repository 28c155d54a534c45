// The skins dialog, the tip of the day, the about box and the main window's
// commands that open them.
#include "frame/about_dlg.h"
#include "frame/frame_dialogs.h"
#include "frame/main_window.h"
#include "frame/shared_dialogs.h"
#include "frame/skin_data.h"
#include "frame/skin_settings.h"
#include "frame/skin_style.h"
#include "frame/vz_tips.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"
#include "tests/frame/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

void WriteFile(const QString &name, const QByteArray &bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs Body on the modal dialog of type T once it is up, then lets the
// caller's modal call return.
template <typename T> void WhenModal(std::function<void(T &)> body) {
  QTimer::singleShot(0, [body] {
    auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    body(*dialog);
    if (dialog->isVisible())
      dialog->reject();
  });
}

class SkinDialogTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SkinData().SetActive(false);
    skins_ = dir_.filePath(QStringLiteral("skins/"));
    QDir().mkpath(skins_);
    WriteFile(skins_ + QStringLiteral("Blue.skn"), "QWidget { background-color: #2a4d7a; color: white; }");
    QImage preview(64, 32, QImage::Format_RGB32);
    preview.fill(QColor(0x2a, 0x4d, 0x7a));
    ASSERT_TRUE(preview.save(skins_ + QStringLiteral("Blue.jpg"), "JPG"));
    WriteFile(skins_ + QStringLiteral("Plain.skn"), "QPushButton { border: 1px solid gray; }");
    WriteFile(skins_ + QStringLiteral("Broken.skn"), "QWidget { background-color: red; ");
  }
  void TearDown() override {
    SkinData().SetActive(false);
    SetSkinBackgroundColor(QColor());
    MainWindowTest::TearDown();
  }
  QString skins_;
};

} // namespace

TEST(StyleSheetCheck, OnlyReadableStyleSheetsAreSkins) {
  struct Case {
    QByteArray sheet;
    bool valid;
  } cases[] = {
      {"QWidget { background-color: #336699; color: white; }", true},
      {"/* a comment */ QPushButton:hover { border: 1px solid \"#fff\"; }\nQLabel{color:red}", true},
      {"", false},                                   // no rules
      {"/* only a comment */", false},               // no rules
      {"QWidget { color: red; ", false},             // unclosed
      {"QWidget color: red; }", false},              // no opening brace
      {"QWidget { color red; }", false},             // declaration without a colon
      {"QWidget { color: ; }", false},               // empty value
      {"{ color: red; }", false},                    // no selector
      {"QWidget { color: red; } trailing", false},   // text after the last rule
      {QByteArray("QWidget { color: red; }\0", 24), false}, // not text
      {"QWidget { color: red; }\xff\xfe", false},    // not UTF-8
  };
  for (const Case &c : cases)
    EXPECT_EQ(!StyleSheetProblem(c.sheet).has_value(), c.valid) << c.sheet.constData();
}

TEST_F(SkinDialogTest, ChoosingASkinShowsItsPreviewAndOkAppliesAndStoresIt) {
  TfrmSkin dialog;
  dialog.LoadSkinList(skins_);
  dialog.show();
  ASSERT_EQ(dialog.cbxSkinSelection->count(), 3);
  EXPECT_EQ(dialog.cbxSkinSelection->itemText(0), QStringLiteral("Blue.skn")); // sorted
  dialog.cbxSkinSelection->setCurrentIndex(0);
  EXPECT_EQ(dialog.lSelectedSkin->text(), QStringLiteral("Blue.skn"));
  EXPECT_FALSE(dialog.imgPreview->pixmap().isNull());
  // A skin without a picture shows none.
  dialog.cbxSkinSelection->setCurrentIndex(2);
  EXPECT_EQ(dialog.lSelectedSkin->text(), QStringLiteral("Plain.skn"));
  EXPECT_TRUE(dialog.imgPreview->pixmap().isNull());
  dialog.cbxSkinSelection->setCurrentIndex(0);
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(SkinData().Active());
  EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#2a4d7a")));
  EXPECT_EQ(AppInfo->SkinPath(), skins_);
  EXPECT_EQ(AppInfo->SkinName(), QStringLiteral("Blue.skn"));
  EXPECT_TRUE(AppInfo->HasSkinned());
}

TEST_F(SkinDialogTest, ANameThatIsNotThereClearsLabelAndPreviewAndOkStoresNothing) {
  TfrmSkin dialog;
  dialog.LoadSkinList(skins_);
  dialog.show();
  dialog.cbxSkinSelection->setCurrentIndex(0);
  dialog.cbxSkinSelection->setEditText(QStringLiteral("Missing.skn"));
  EXPECT_EQ(dialog.lSelectedSkin->text(), QString());
  EXPECT_TRUE(dialog.imgPreview->pixmap().isNull());
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(SkinData().Active());
  EXPECT_EQ(AppInfo->SkinName(), QString());
}

TEST_F(SkinDialogTest, ASkinThatIsNotAStyleSheetIsRefusedAndTheLookStays) {
  ASSERT_TRUE(ApplySkinFile(nullptr, skins_ + QStringLiteral("Plain.skn")));
  const QString look = qApp->styleSheet();
  TfrmSkin dialog;
  dialog.LoadSkinList(skins_);
  dialog.show();
  dialog.cbxSkinSelection->setCurrentText(QStringLiteral("Broken.skn"));
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_TRUE(boxes_.LastText().contains(QStringLiteral("Broken.skn")));
  EXPECT_TRUE(dialog.isVisible()); // still open for another choice
  EXPECT_EQ(qApp->styleSheet(), look);
  EXPECT_TRUE(SkinData().Active());
  EXPECT_EQ(AppInfo->SkinName(), QString());
  dialog.reject();
}

TEST_F(SkinDialogTest, OtherSkinsFromAnotherFolderAreStoredWithThatFolder) {
  const QString other = dir_.filePath(QStringLiteral("elsewhere/"));
  QDir().mkpath(other);
  WriteFile(other + QStringLiteral("Green.skn"), "QMainWindow { background: #2e6b3a; }");
  platform::TScriptedFileDialogs files;
  files.Answer(other + QStringLiteral("Green.skn"));
  TfrmSkin dialog;
  dialog.show();
  dialog.mnuOtherskins->trigger();
  ASSERT_EQ(files.Count(), 1);
  EXPECT_TRUE(files.Asked().front().filter.contains(QStringLiteral("*.skn")));
  EXPECT_TRUE(AppInfo->HasSkinned());
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_EQ(AppInfo->SkinPath(), other);
  EXPECT_EQ(AppInfo->SkinName(), QStringLiteral("Green.skn"));
  EXPECT_TRUE(SkinData().Active());

  // The next start applies it from there.
  SkinData().SetActive(false);
  TfrmBrolvexMain w;
  EXPECT_TRUE(SkinData().Active());
  EXPECT_EQ(SkinBackgroundColor(), QColor(0x2e, 0x6b, 0x3a));
}

TEST_F(SkinDialogTest, CancelGoesBackToTheStoredSkinAndAfterUnSkinLeavesSkinsOff) {
  platform::TScriptedFileDialogs files;
  files.Answer(skins_ + QStringLiteral("Blue.skn"));
  {
    TfrmSkin dialog;
    dialog.show();
    dialog.mnuOtherskins->trigger(); // marks HasSkinned
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  }
  EXPECT_FALSE(AppInfo->HasSkinned()); // the mark is undone: no skin is stored
  EXPECT_FALSE(SkinData().Active());

  // A stored skin comes back on Cancel.
  AppInfo->SetSkinPath(skins_);
  AppInfo->SetSkinName(QStringLiteral("Blue.skn"));
  {
    TfrmSkin dialog;
    EXPECT_EQ(dialog.lSelectedSkin->text(), QStringLiteral("Blue.skn"));
    dialog.show();
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  }
  EXPECT_TRUE(SkinData().Active());
  EXPECT_TRUE(AppInfo->HasSkinned());

  // After UnSkin, Cancel leaves skins off.
  TfrmBrolvexMain w;
  w.findChild<QAction *>(QStringLiteral("mnuUnSkin"))->trigger();
  TfrmSkin dialog;
  dialog.show();
  QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  EXPECT_FALSE(SkinData().Active());
  EXPECT_FALSE(AppInfo->HasSkinned());
}

TEST_F(SkinDialogTest, AStoredSkinThatIsNotAStyleSheetIsNotAppliedAtStart) {
  AppInfo->SetSkinPath(skins_);
  AppInfo->SetSkinName(QStringLiteral("Broken.skn"));
  AppInfo->SetHasSkinned(true);
  TfrmBrolvexMain w;
  EXPECT_FALSE(SkinData().Active());
  EXPECT_FALSE(AppInfo->HasSkinned());
  EXPECT_EQ(boxes_.Count(), 1);
}

// --- tips -------------------------------------------------------------------------

TEST(TipOfTheDay, NextTipWrapsAroundAndOneTipShowsItselfAgain) {
  TVZTipDialog tips;
  tips.LoadTips();
  ASSERT_EQ(tips.Tips.size(), 25);
  EXPECT_EQ(tips.Tips.front(), LoadStr(Sid::STip01));
  tips.SetTipIndex(24);
  tips.NextTipClick();
  EXPECT_EQ(tips.TipIndex(), 0);
  EXPECT_EQ(tips.ShownTip(), LoadStr(Sid::STip01));

  TVZTipDialog one;
  one.Tips = {QStringLiteral("Only tip")};
  one.NextTipClick();
  EXPECT_EQ(one.ShownTip(), QStringLiteral("Only tip"));
  one.NextTipClick();
  EXPECT_EQ(one.TipIndex(), 0);

  TVZTipDialog none;
  none.NextTipClick();
  EXPECT_EQ(none.ShownTip(), QString());
}

TEST(TipOfTheDay, TheBoxShowsATipAndReturnsTheShowAtStartupChoice) {
  TVZTipDialog tips;
  tips.ShowAtStartup = true;
  QString first, second;
  bool helpShown = true;
  WhenModal<TVZTipDialogFm>([&](TVZTipDialogFm &box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(box.lTipTitle->text(), QStringLiteral("Did you know..."));
    EXPECT_TRUE(box.cbxShowTips->isChecked());
    helpShown = box.btnHelp->isVisible() || box.btnMoreTips->isVisible();
    first = box.lTip->text();
    QTest::mouseClick(box.btnNextTip, Qt::LeftButton);
    second = box.lTip->text();
    box.cbxShowTips->setChecked(false);
    QTest::mouseClick(box.btnClose, Qt::LeftButton);
  });
  tips.Execute();
  EXPECT_FALSE(helpShown); // no help contexts given: both buttons hidden
  EXPECT_TRUE(tips.Tips.contains(first));
  EXPECT_EQ(tips.Tips.indexOf(second), (tips.Tips.indexOf(first) + 1) % tips.Tips.size());
  EXPECT_FALSE(tips.ShowAtStartup);
}

// --- about box ---------------------------------------------------------------------

TEST(AboutBox, FreeDiskSpaceIsInUnitsOf1024000Bytes) {
  EXPECT_EQ(FreeDiskText(2048000000), QStringLiteral("2000 MB"));
  EXPECT_EQ(FreeDiskText(1023999), QStringLiteral("0 MB"));
  EXPECT_EQ(FreeDiskText(-1), QStringLiteral("0 MB")); // unknown
}

TEST_F(MainWindowTest, TheAboutBoxShowsTheMachinesFactsAndItsMorePage) {
  RegisterFrameDialogs();
  facts_.Facts().screenSize = QSize(1920, 1080);
  facts_.Facts().availableMemory = 2048ull * 1024 * 1024;
  facts_.Facts().totalMemory = 16ull * 1024 * 1024 * 1024;
  TfrmBrolvexMain w;
  QAction *about = w.findChild<QAction *>(QStringLiteral("mnuAbout"));
  ASSERT_TRUE(about->isEnabled());
  WhenModal<TAboutBox>([](TAboutBox &box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Brolvex!"));
    EXPECT_TRUE(box.Version->text().startsWith(QStringLiteral("Version: 1.0     12/13/2026     ")));
    EXPECT_EQ(box.WinVersion->text(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(box.lDosVersion->text(), QStringLiteral("Other OS Info:"));
    EXPECT_EQ(box.lCoprocessor->text(), QString());
    EXPECT_EQ(box.CPU->text(), QStringLiteral("Test CPU"));
    EXPECT_EQ(box.FreeMemory->text(), QStringLiteral("2,097,152 of 16,777,216 in KB"));
    EXPECT_EQ(box.ScreenResolution->text(), QStringLiteral("1920 x 1080"));
    EXPECT_EQ(box.UserName->text(), QStringLiteral("Test Owner"));
    EXPECT_EQ(box.CompanyName->text(), QStringLiteral("Test Organization"));
    EXPECT_EQ(box.FreeDisk->text(), QStringLiteral("2000 MB"));
    EXPECT_TRUE(box.Memo1->toPlainText().startsWith(QStringLiteral("  Quindle Software\n")));
    QTest::mouseClick(box.MoreBTN, Qt::LeftButton);
    EXPECT_EQ(box.Notebook->currentIndex(), 1);
    EXPECT_EQ(box.MoreBTN->text(), QStringLiteral("P&rior"));
    QTest::mouseClick(box.MoreBTN, Qt::LeftButton);
    EXPECT_EQ(box.Notebook->currentIndex(), 0);
    EXPECT_EQ(box.MoreBTN->text(), QStringLiteral("Mo&re"));
    QTest::mouseClick(box.OKBTN, Qt::LeftButton);
  });
  about->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (TMainCommand c : {TMainCommand::PrinterSetup, TMainCommand::GlobalOptions, TMainCommand::AssumedStartDate,
                         TMainCommand::ResetOptions, TMainCommand::SelectSkin, TMainCommand::About})
    UnregisterMainWindowCommand(c);
  RegisterTipDialog(nullptr);
}

TEST(AboutBox, WithoutShowMoreThereIsNoSecondPageButton) {
  TAboutBoxDlg about;
  about.ShowMore = false;
  bool moreVisible = true;
  WhenModal<TAboutBox>([&](TAboutBox &box) {
    moreVisible = box.MoreBTN->isVisible();
    QTest::mouseClick(box.OKBTN, Qt::LeftButton);
  });
  about.Execute();
  EXPECT_FALSE(moreVisible);
}

// --- the main window's commands -------------------------------------------------------

TEST_F(MainWindowTest, EveryPreferenceCommandWorksOnceTheFrameDialogsAreRegistered) {
  RegisterFrameDialogs();
  TfrmBrolvexMain w;
  for (const char *name : {"mnuPrinterSetup", "mnuGlobalOptions", "mnuAssumedStartDate", "mnuResetOptions",
                           "mnuSelectSkin", "mnuAbout", "mnuTips"})
    EXPECT_TRUE(w.findChild<QAction *>(QLatin1String(name))->isEnabled()) << name;

  // Each command opens its dialog modally; F1 there asks for the dialog's topic.
  platform::TRecordedHelp help;
  const struct {
    const char *item;
    const char *dialog;
    int context;
  } commands[] = {{"mnuGlobalOptions", "frmGlobalSettings", 338},
                  {"mnuAssumedStartDate", "frmStartDateSettings", 5580},
                  {"mnuResetOptions", "frmFileDeleteFormSettings", 5870},
                  {"mnuPrinterSetup", "frmSetPrinter", 344},
                  {"mnuSelectSkin", "frmSkin", 0}};
  for (const auto &c : commands) {
    QString opened;
    QTimer::singleShot(0, [&opened] {
      QWidget *dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      opened = dialog->objectName();
      QApplication::setActiveWindow(dialog);
      QTest::keyClick(dialog, Qt::Key_F1);
      static_cast<QDialog *>(dialog)->reject();
    });
    w.findChild<QAction *>(QLatin1String(c.item))->trigger();
    EXPECT_EQ(opened, QLatin1String(c.dialog));
    if (c.context != 0) {
      ASSERT_FALSE(help.Requests().empty()) << c.item;
      EXPECT_EQ(help.Requests().back().context, c.context) << c.item;
    }
  }

  // Tips from the Help menu always show; the choice about start-up is stored.
  AppInfo->WriteBool(QStringLiteral("CommonProperties"), QStringLiteral("Tips"), false);
  WhenModal<TVZTipDialogFm>([](TVZTipDialogFm &box) {
    EXPECT_FALSE(box.cbxShowTips->isChecked());
    box.cbxShowTips->setChecked(true);
    box.accept();
  });
  w.findChild<QAction *>(QStringLiteral("mnuTips"))->trigger();
  EXPECT_TRUE(AppInfo->ReadBool(QStringLiteral("CommonProperties"), QStringLiteral("Tips"), false));

  for (TMainCommand c : {TMainCommand::PrinterSetup, TMainCommand::GlobalOptions, TMainCommand::AssumedStartDate,
                         TMainCommand::ResetOptions, TMainCommand::SelectSkin, TMainCommand::About})
    UnregisterMainWindowCommand(c);
  RegisterTipDialog(nullptr);
}

TEST(ShippedSkins, EverySkinOfTheProgramIsAValidStyleSheetWithAPreview) {
  const QDir skins(QStringLiteral(BROLVEX_SOURCE_DIR "/resources/skins"));
  const QStringList names = skins.entryList({QStringLiteral("*.skn")}, QDir::Files);
  EXPECT_GE(names.size(), 3);
  for (const QString &name : names) {
    QFile file(skins.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    const auto problem = StyleSheetProblem(file.readAll());
    EXPECT_FALSE(problem.has_value()) << qPrintable(name) << ": " << qPrintable(problem.value_or(QString()));
    const QImage preview(skins.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".jpg")));
    EXPECT_FALSE(preview.isNull()) << qPrintable(name) << " has no preview";
  }
}

#include "frame/startup.h"

#include "engine/loan_records.h"
#include "resources/string_table.h"
#include "tests/frame/main_window_fixture.h"

#include <QFile>
#include <QSize>

TEST(StartUp, TheLowResolutionNoticeShowsOnNarrowScreensDuringTheFirstFiveRuns) {
  const struct {
    int width, runTimes;
    bool due;
  } cases[] = {{799, 4, true}, {799, 5, false}, {800, 4, false}, {640, 0, true}, {1280, 0, false}};
  for (const auto &c : cases)
    EXPECT_EQ(LowResolutionNoticeDue(QSize(c.width, 600), c.runTimes), c.due) << c.width << " " << c.runTimes;
  EXPECT_EQ(LowResolutionNoticeText(),
            QStringLiteral("Your monitor is not set to a high enough resolution.\r\n"
                           "Please increase resolution for best results.\r\n"
                           "The minimum resolution should be 800 x 600\r\n"
                           "This message will not display after 5 times."));
}

TEST(StartUp, TheStartFileIsTheFirstArgumentAsGivenWhenItNamesAFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("My Loan.amo"));
  QFile(file).open(QIODevice::WriteOnly);
  const QString program = QStringLiteral("brolvex");
  EXPECT_EQ(StartFileFromArguments({program}), QString());
  EXPECT_EQ(StartFileFromArguments({program, file}), file); // not upper-cased
  EXPECT_EQ(StartFileFromArguments({program, file, dir.filePath(QStringLiteral("other.lmx"))}), file);
  EXPECT_EQ(StartFileFromArguments({program, dir.filePath(QStringLiteral("missing.amo")), file}), QString());
  EXPECT_EQ(StartFileFromArguments({program, dir.path()}), QString()); // a folder is no file
}

using StartUpStore = MainWindowTest;

TEST_F(StartUpStore, TheBorrowerComesFromTheSettingsCutToItsFieldWidths) {
  AppInfo->SetAccountFirstName(QStringLiteral("Alexandrina Victoria Maximiliana"));
  AppInfo->SetAccountInitial(QStringLiteral("QX"));
  AppInfo->SetAccountState(QStringLiteral("Texas"));
  AppInfo->SetAccountPhone1(QStringLiteral("+1 555 0100 2000"));
  AppInfo->SetAccountCity(QStringLiteral("Springfield"));
  LoadAccountInfoFromSettings();
  const TAccountInfo &account = AccountInfo();
  EXPECT_EQ(account.FName, QStringLiteral("Alexandrina Victoria Maxi")); // 25
  EXPECT_EQ(account.Initial, QStringLiteral("Q"));
  EXPECT_EQ(account.State, QStringLiteral("Te"));
  EXPECT_EQ(account.Phone1, QStringLiteral("+1 555 0100 "));
  EXPECT_EQ(account.City, QStringLiteral("Springfield"));
  EXPECT_EQ(account.LName, QString());
  AccountInfo() = TAccountInfo();
}

TEST_F(StartUpStore, EachCompletedRunAddsOneToTheRunCounter) {
  const QString settingsDir = qEnvironmentVariable("BROLVEX_SETTINGS_DIR");
  ASSERT_FALSE(settingsDir.isEmpty()); // never the user's own folder
  AppInfo.reset();
  for (int run = 1; run <= 2; ++run) {
    InitFrame();
    ASSERT_TRUE(AppInfo);
    EXPECT_EQ(AppInfo->RunTimes(), run - 1);
    DoneFrame();
    EXPECT_FALSE(AppInfo);
  }
  InitFrame();
  EXPECT_EQ(AppInfo->RunTimes(), 2);
  EXPECT_TRUE(QFile::exists(settingsDir + QStringLiteral("/Data")));
}

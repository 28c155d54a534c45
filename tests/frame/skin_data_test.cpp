#include "frame/skin_data.h"

#include "frame/main_window.h"
#include "frame/shared_dialogs.h"
#include "tests/frame/main_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

using SkinTest = MainWindowTest;

TEST_F(SkinTest, TheSkinOfTheLastRunComesBackWhileItsFileIsThereAndUnSkinDropsIt) {
  const QString skin = FilePath(QStringLiteral("Ocean.skn"));
  {
    QFile file(skin);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QWidget { background-color: #336699; color: white; }");
  }
  AppInfo->SetSkinPath(dir_.path() + QLatin1Char('/'));
  AppInfo->SetSkinName(QStringLiteral("Ocean.skn"));
  AppInfo->SetHasSkinned(true);
  {
    TfrmBrolvexMain w;
    EXPECT_TRUE(SkinData().Active());
    EXPECT_EQ(SkinBackgroundColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    QAction *unskin = w.findChild<QAction *>(QStringLiteral("mnuUnSkin"));
    ASSERT_TRUE(unskin->isEnabled());
    unskin->trigger();
    EXPECT_FALSE(SkinData().Active());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(AppInfo->HasSkinned());
    EXPECT_EQ(AppInfo->SkinName(), QString());
    EXPECT_EQ(AppInfo->SkinPath(), QStringLiteral(".\\skins\\"));
    EXPECT_EQ(SkinBackgroundColor(), QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(unskin->isEnabled());
  }
  // A skin file that has gone: the skin stays off.
  AppInfo->SetSkinPath(dir_.path() + QLatin1Char('/'));
  AppInfo->SetSkinName(QStringLiteral("Gone.skn"));
  AppInfo->SetHasSkinned(true);
  TfrmBrolvexMain w;
  EXPECT_FALSE(SkinData().Active());
  EXPECT_FALSE(AppInfo->HasSkinned());
}

TEST(SkinFolder, StoredSkinPathsBecomeFoldersOfThisSystem) {
  const QString programDir = QCoreApplication::applicationDirPath();
  EXPECT_EQ(SkinFolder(QStringLiteral(".\\skins\\")), programDir + QStringLiteral("/skins/"));
  EXPECT_EQ(SkinFolder(QStringLiteral("/opt/skins")), QStringLiteral("/opt/skins/"));
}

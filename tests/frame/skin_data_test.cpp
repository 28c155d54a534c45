#include "frame/skin_data.h"

#include "frame/main_window.h"
#include "frame/shared_dialogs.h"
#include "tests/frame/main_window_fixture.h"

#include <QApplication>
#include <QDir>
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

// A stored skin name that leaves the skins folder, a file that is not a
// ".skn" or one far too large is refused with a message and never applied.
TEST_F(SkinTest, OnlyASknFileInsideTheSkinsFolderAndOfASaneSizeIsRead) {
  const QString skins = FilePath(QStringLiteral("skins"));
  ASSERT_TRUE(QDir().mkpath(skins));
  const auto write = [](const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  const QByteArray sheet("QWidget { background-color: #336699; }\n");
  write(FilePath(QStringLiteral("Outside.skn")), sheet);
  write(FilePath(QStringLiteral("skins/Plain.txt")), sheet);
  QByteArray big = sheet;
  big.append(QByteArray(kMaxSkinSize, ' '));
  write(FilePath(QStringLiteral("skins/Big.skn")), big);

  for (const char *name : {"../../../../../../../../etc/passwd", "../Outside.skn", "Plain.txt", "Big.skn"}) {
    boxes_.Clear();
    AppInfo->SetSkinPath(skins + QLatin1Char('/'));
    AppInfo->SetSkinName(QLatin1String(name));
    AppInfo->SetHasSkinned(true);
    TfrmBrolvexMain w;
    EXPECT_FALSE(SkinData().Active()) << name;
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << name;
    ASSERT_EQ(boxes_.Count(), 1) << name;
    EXPECT_TRUE(boxes_.LastText().contains(QLatin1String("was not applied"))) << name;
  }
  // The loader refuses them too when asked directly.
  for (const QString &file : {skins + QStringLiteral("/../Outside.skn"), skins + QStringLiteral("/Big.skn"),
                              QStringLiteral("/etc/passwd")}) {
    SkinData().SkinFile = file;
    SkinData().SetActive(true);
    EXPECT_FALSE(SkinData().Active()) << file.toStdString();
  }
  // A good one beside them is applied.
  write(FilePath(QStringLiteral("skins/Ocean.skn")), sheet);
  SkinData().SkinFile = skins + QStringLiteral("/Ocean.skn");
  SkinData().SetActive(true);
  EXPECT_TRUE(SkinData().Active());
  SkinData().SetActive(false);
}

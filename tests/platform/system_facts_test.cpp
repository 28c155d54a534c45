#include "platform/system_facts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform;

TEST(SystemFacts, AScopedReplacementHoldsForItsLifeAndNests) {
  const QDate realToday = SystemFacts().Today();
  {
    TScopedSystemFacts outer;
    outer.Facts().now = QDateTime(QDate(2024, 2, 29), QTime(12, 0));
    outer.Facts().countryCode = 49;
    EXPECT_EQ(SystemFacts().Today(), QDate(2024, 2, 29));
    EXPECT_EQ(SystemFacts().CountryCode(), 49);
    {
      TScopedSystemFacts inner;
      inner.Facts().screenSize = QSize(799, 600);
      EXPECT_EQ(SystemFacts().ScreenSize(), QSize(799, 600));
      EXPECT_EQ(SystemFacts().CountryCode(), 1);
    }
    EXPECT_EQ(SystemFacts().CountryCode(), 49);
  }
  EXPECT_EQ(SystemFacts().Today(), realToday);
}

TEST(SystemFacts, CountryCodeIsTheSystemsCodeOfTheLocale) {
  const struct {
    QLocale locale;
    int code;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), 1},
      {QLocale::c(), 1}, // read as the United States
      {QLocale(QLocale::French, QLocale::Canada), 2},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), 44},
      {QLocale(QLocale::German, QLocale::Germany), 49},
      {QLocale(QLocale::German, QLocale::Switzerland), 41},
      {QLocale(QLocale::Portuguese, QLocale::Brazil), 55},
      {QLocale(QLocale::Icelandic, QLocale::Iceland), 354},
      {QLocale(QLocale::Swahili, QLocale::Kenya), 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TelephoneCountryCode(c.locale), c.code) << c.locale.name().toStdString();
  // The default locale decides; the tests pin it to en_US.
  EXPECT_EQ(SystemFacts().CountryCode(), 1);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(SystemFacts().CountryCode(), 49);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(SystemFacts, TheApplicationDataFolderExistsOnceAskedFor) {
  QStandardPaths::setTestModeEnabled(true);
  const QString folder = SystemFacts().AppDataFolder();
  QStandardPaths::setTestModeEnabled(false);
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(QDir::isAbsolutePath(folder));
}

TEST(SystemFacts, TheRealScreenAndOsAnswer) {
  EXPECT_GT(SystemFacts().ScreenSize().width(), 0);
  EXPECT_GT(SystemFacts().ScreenDpi(), 0);
  EXPECT_FALSE(SystemFacts().OsVersion().kernelType.isEmpty());
}

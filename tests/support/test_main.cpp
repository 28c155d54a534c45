// Common main of every test program: an offscreen QApplication, the en_US
// locale and a private settings folder, so that tests never touch the user's
// own settings and see the same number formats on every machine.
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/code_tables.h"
#include "tests/support/test_env.h"

namespace {
QTemporaryDir *g_settingsDir = nullptr;
}

QString TestSettingsDir() { return g_settingsDir ? g_settingsDir->path() : QString(); }

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settingsDir;
  g_settingsDir = &settingsDir;
  qputenv("BROLVEX_SETTINGS_DIR", settingsDir.path().toLocal8Bit());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  QApplication app(argc, argv);
  app.setOrganizationName("BrolvexTests");
  app.setApplicationName("BrolvexTests");
  InitOptionLists();

  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  g_settingsDir = nullptr;
  return rc;
}

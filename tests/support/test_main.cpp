// Common main of every test program: an offscreen QApplication, the en_US
// locale and a private settings folder, so that tests never touch the user's
// own settings and see the same number formats on every machine.
//
// Several tests share one process (CTest runs each program in a few shards),
// so every test starts from the same clean state whatever ran before it:
// an empty settings folder, an empty clipboard, no scripted answers, the
// en_US locale and masks, no window left over. Run a program with
// --gtest_shuffle to check that no test leans on another's leftovers.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "engine/code_tables.h"
#include "engine/loan_records.h"
#include "engine/masks.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/url_opener.h"
#include "tests/support/test_env.h"

#include <vector>

namespace {

QTemporaryDir *g_settingsDir = nullptr;

std::vector<std::function<void()>> &ExtraResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

void ResetTestState() {
  // Objects a test deleted later go now, and a window it left open is
  // hidden (not closed: its close handlers are not the next test's), so
  // that none of them takes events or focus during the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget *w : QApplication::topLevelWidgets())
    w->hide();

  qputenv("BROLVEX_SETTINGS_DIR", g_settingsDir->path().toLocal8Bit());
  QDir settings(g_settingsDir->path());
  settings.removeRecursively();
  settings.mkpath(QStringLiteral("."));

  QGuiApplication::clipboard()->clear();
  platform::SetMessageHandler(nullptr);
  platform::SetFileDialogHandler(nullptr);
  platform::SetFontDialogHandler(nullptr);
  platform::SetHelpHandler(nullptr);
  platform::SetUrlHandler(nullptr);

  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  InitAppMasks(1);
  AccountInfo() = TAccountInfo();
  qApp->setStyleSheet(QString());

  for (const auto &reset : ExtraResets())
    reset();
}

class TCleanStateListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override { ResetTestState(); }
};

} // namespace

QString TestSettingsDir() { return g_settingsDir ? g_settingsDir->path() : QString(); }

bool AddTestStateReset(std::function<void()> reset) {
  ExtraResets().push_back(std::move(reset));
  return true;
}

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
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStateListener);
  const int rc = RUN_ALL_TESTS();
  g_settingsDir = nullptr;
  return rc;
}

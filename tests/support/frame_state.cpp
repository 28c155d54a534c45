// The frame's process-wide state, reset before every test of the programs
// that link the frame: no settings store open, the settings folder resolved
// to the test folder as at start-up, no settings reporter, no skin.
#include "frame/settings/app_info.h"
#include "frame/settings/settings_folder.h"
#include "frame/shared_dialogs.h"
#include "tests/support/test_env.h"

#include <QColor>

namespace {

const bool kRegistered = AddTestStateReset([] {
  AppInfo.reset();
  ResolveSettingsFolder();
  SettingsReporter() = nullptr;
  SetSkinBackgroundColor(QColor());
});

} // namespace

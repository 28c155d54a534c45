#pragma once
#include <QString>

// The temporary folder that stands for the settings folder during a test run
// (also in the environment variable BROLVEX_SETTINGS_DIR).
QString TestSettingsDir();

#pragma once
#include <QString>
#include <functional>

// The temporary folder that stands for the settings folder during a test run
// (also in the environment variable BROLVEX_SETTINGS_DIR). It is emptied
// before every test.
QString TestSettingsDir();

// Adds a step to the reset that runs before every test, for state that lives
// above the engine and platform (the settings store, the skin). Returns true,
// so that a namespace-scope `const bool` can register it.
bool AddTestStateReset(std::function<void()> reset);

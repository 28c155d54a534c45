#pragma once
// Where the settings file, the "Last." files and the data folder live.

#include <QString>

// The settings folder, with a trailing "/". Set by ResolveSettingsFolder.
extern QString SettingsFolder;

// The maker's and the product's folder names under the user's data folder.
inline constexpr char kMakerFolder[] = "Quindle Software";
inline constexpr char kProductFolder[] = "Brolvex!";
// Overrides the settings folder (tests use it).
inline constexpr char kSettingsDirVariable[] = "BROLVEX_SETTINGS_DIR";

// Resolves the settings folder (the environment variable, else the user's
// data location followed by the maker's and product's folders), creates it
// with its "Data" folder when missing and stores it in SettingsFolder.
// False when it is no folder and cannot be made one: the program then never
// writes there, and never falls back to its own folder.
bool ResolveSettingsFolder();

// SettingsFolder followed by "Data/".
QString DataFolder();

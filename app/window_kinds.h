#pragma once

// Registers the window of every calculator kind this build has, so that the
// main window enables its launchers.
void RegisterWindowKinds();

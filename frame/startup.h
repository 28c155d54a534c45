#pragma once
// The program's spine: what happens from the start of the process to its
// end. The start-up order matters: the shared tables and records, the masks,
// the settings folder and store, the borrower record from the store, then
// the main window, then the data file named on the command line. At the end
// every calculator window closes (saving what it saves) before the run
// counter is written and the store freed.

#include <QString>
#include <QStringList>

class QSize;

// "Brolvex!" followed by ", " and the product's tagline: the application
// title and the main window's caption.
QString ProductTitle();

// The initialisations that run before any window exists.
void InitFrame();
// Counts the completed run in the settings file and frees the store.
void DoneFrame();

// Copies the borrower values of the settings section "Account" into the
// global AccountInfo, each cut to the width of its field.
void LoadAccountInfoFromSettings();

// The low-resolution notice is due on a screen narrower than 800 pixels
// during the first five runs.
bool LowResolutionNoticeDue(const QSize &screen, int runTimes);
QString LowResolutionNoticeText();

// The data file named on the command line: the first argument after the
// program, as given, when it names an existing file; empty otherwise.
QString StartFileFromArguments(const QStringList &arguments);

// The whole run: initialisation, the notice, the main window and its event
// loop, shut-down. Returns the exit code.
int RunBrolvex(const QStringList &arguments);

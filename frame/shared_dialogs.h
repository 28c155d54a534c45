#pragma once
// The shared routines of the windows that talk to the system: grid row
// bands in the skin's colour, the calculators' open and save dialogs, and the
// facts of the machine (owner, organisation, system version, application-data
// folder). Dialogs and facts go through platform/, so tests answer them.

#include <QColor>
#include <QString>

class QTableView;

// The active skin's background colour; the button-face colour while no skin
// is active. The main window sets it when a skin is chosen or dropped.
QColor SkinBackgroundColor();
// An invalid colour means "no skin": back to the button face.
void SetSkinBackgroundColor(const QColor &color);

// Banded: the bands take the skin colour (Skinned) or the info-tip colour,
// and are switched on. Not banded: bands off, the grid's colour the skin
// colour (Skinned) or the window colour. Callers pass the settings store's
// banding option and its skin flag.
void SetGridBanding(QTableView *grid, bool banded, bool skinned);

// The open dialog of a calculator's data files: the filter offers Caption
// with "*." and the first three letters of Ext, then all files; the file must
// exist. It starts in InitialDir when given, else in the data folder. The
// chosen file, or empty when the dialog was cancelled.
QString OpenFileDialog(const QString &ext, const QString &caption, const QString &initialDir);

// The save dialog: Filter in the "Text|*.ext|..." form, first entry chosen,
// asking before a file is replaced; it starts in InitialDir when that names
// an existing folder, else in the data folder. On OK, Result becomes the
// chosen name with its extension forced to DefaultExt and true is returned;
// on cancel Result is left as it was.
bool SaveFileDialog(const QString &defaultExt, const QString &fileName, const QString &initialDir,
                    const QString &filter, QString &result);

// The registered owner (the user's full name) and organisation; empty when
// the system has none.
QString GetRegisteredOwner();
QString GetRegisteredOrganization();

// The system version code of the program's table: 0 when the version cannot
// be had; codes 4 and 6 to 9 are systems with per-user application data.
// Every system this program runs on has that, and none of the older ones in
// the table, so a known system gives 9.
quint8 GetWindowsVersionCode();

// The user's application-data folder, empty when it cannot be had.
QString GetAppDataFolder();

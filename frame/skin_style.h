#pragma once
// Checking and applying a skin: a skin file must hold a readable Qt style
// sheet before it replaces the program's look. A refused skin leaves the
// current look as it is.

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

// Why the text is not a usable style sheet, or nullopt when it is one: it
// must be UTF-8 text without NUL characters, hold at least one rule, have
// balanced braces and declarations of the form "name: value", and Qt's own
// style-sheet parser must accept it.
std::optional<QString> StyleSheetProblem(const QByteArray &bytes);

// Checks the skin file and switches the skin engine to it. A file that
// cannot be read or is not a style sheet is refused: the user is told (when
// Parent is given or Tell is set) and the skin engine keeps its file and
// state. True when the skin is now active.
bool ApplySkinFile(QWidget *parent, const QString &fileName, bool tell = true);

#pragma once
// Open and save file dialogs. Windows ask through these routines, never
// through QFileDialog, so that a test answers the dialog (install a handler,
// see scripted_answers.h) and reads what it was asked.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct FileDialogRequest {
  enum Mode { Open, Save, Folder }; // Folder: an existing folder is chosen
  Mode mode = Open;
  QWidget *parent = nullptr;
  QString caption;        // dialog title; empty for the platform's own
  QString filter;         // Qt form: "Loan matrix (*.lmx);;All files (*)"
  QString startFolder;    // folder shown first
  QString fileName;       // name proposed in the name field
  QString defaultSuffix;  // appended by the dialog to a name typed without one
  bool mustExist = true;        // Open: the file must exist
  bool confirmOverwrite = true; // Save: ask before replacing a file
};

// nullopt: the user cancelled.
using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest &)>;

// Replaces the way dialogs are answered; an empty handler brings the real
// dialogs back. Returns the handler installed before.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Runs the dialog; the chosen file, or nullopt when it was cancelled.
std::optional<QString> RunFileDialog(const FileDialogRequest &request);

// Converts a filter in the "Text|*.ext|Text|*.a;*.b" form of the program's
// callers into Qt's "Text (*.ext);;Text (*.a *.b)" form; "*.*" becomes "*".
QString QtFilterFromPairs(const QString &pairs);

// The name with its extension forced to ext: the text after the last "."
// of the last path part is replaced, or "." + ext appended when it has none.
// An empty name stays empty. Both "/" and "\" separate path parts.
QString ForceFileExtension(const QString &fileName, const QString &ext);

} // namespace platform

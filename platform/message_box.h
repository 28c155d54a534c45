#pragma once
// Message boxes of the program. Every window asks through these routines,
// never through QMessageBox, so that a test can answer the box (install a
// handler, see scripted_answers.h) and read what the user would have seen.

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
  QWidget *parent = nullptr;
  MsgIcon icon = MsgIcon::Information;
  MsgButtons buttons = MsgButtons::Ok;
  QString title; // empty: the application's title (SetApplicationTitle)
  QString text;  // as the caller gave it (line breaks may be CR LF or CR)
  // Not 0: the box has a Help button as well, which opens this help topic
  // and leaves the box open.
  int helpContext = 0;
};

using MessageHandler = std::function<MsgAnswer(const MessageRequest &)>;

// The title of boxes that name none (the product's title). Not Qt's
// application display name, which the platform would append to the caption
// of every window.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();

// Replaces the way boxes are answered; an empty handler brings the real
// boxes back. Returns the handler that was installed before.
MessageHandler SetMessageHandler(MessageHandler handler);

// Shows the box (or hands it to the installed handler) and returns the
// button the user chose. Closing a box with Escape or its close button gives
// Cancel, or No where the box has no Cancel, or Ok for a plain OK box.
MsgAnswer ShowMessage(const MessageRequest &request);

void ShowInformation(QWidget *parent, const QString &text);
void ShowWarning(QWidget *parent, const QString &text);
void ShowError(QWidget *parent, const QString &text);
MsgAnswer Ask(QWidget *parent, const QString &text, MsgButtons buttons,
              MsgIcon icon = MsgIcon::Question, int helpContext = 0);

// The Qt message box itself, shown modally whoever is at the screen (what
// ShowMessage runs when no handler is installed and a user is present).
MsgAnswer RunQtMessageBox(const MessageRequest &request);

// The answer a box gives when nobody is there to press a button: its first
// button (OK or Yes).
MsgAnswer DefaultAnswer(MsgButtons buttons);

// Texts from the string table keep the original's CR LF and lone CR line
// breaks; Qt's widgets want LF.
QString DisplayText(const QString &text);

// True on platforms with no user in front of the screen (offscreen, minimal):
// there a dialog that nobody answers must not block the program.
bool NoUserPresent();

} // namespace platform

#pragma once
// The one guard every slot and event handler that can fail runs through.
// Qt does not let exceptions cross its event loop, so the guard catches the
// program's errors where they are raised, shows their message in an error
// box and lets the program go on. Whatever the handler had not committed
// stays as it was, so a window keeps its previous results on screen.

#include <exception>
#include <utility>

class QString;
class QWidget;

namespace platform {

// Shows the message of a caught error the way every failure reaches the
// user: an error box with an OK button.
void ReportError(QWidget *parent, const QString &message);

// The message of the exception being handled (inside a catch block):
// EAppException's own message, what() of any other std::exception, and the
// string table's "Unknown error." for anything else.
QString CurrentExceptionMessage();

// Runs fn(); an exception it throws is shown by ReportError and swallowed.
// Returns true when fn() ran to its end.
template <class Fn> bool guarded(QWidget *parent, Fn &&fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    ReportError(parent, CurrentExceptionMessage());
    return false;
  }
}

} // namespace platform

using platform::guarded;

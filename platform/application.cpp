#include "platform/application.h"

#include "platform/error_guard.h"

#include <QWidget>

namespace platform {

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportError(activeWindow(), CurrentExceptionMessage());
    return false;
  }
}

} // namespace platform

#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace platform

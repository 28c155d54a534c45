#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void SetClipboardText(const QString &text) {
  if (QClipboard *clipboard = QGuiApplication::clipboard())
    clipboard->setText(text);
}

QString ClipboardText() {
  const QClipboard *clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text() : QString();
}

} // namespace platform

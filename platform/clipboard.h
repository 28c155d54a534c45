#pragma once
// The clipboard, as the program uses it: plain text in and out.

#include <QString>

namespace platform {

void SetClipboardText(const QString &text);
QString ClipboardText();

} // namespace platform

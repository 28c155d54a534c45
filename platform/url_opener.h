#pragma once
// Web pages and mail links are opened by the desktop's own programs. Tests
// install a handler to see which address would have been opened.

#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

using UrlHandler = std::function<bool(const QUrl &)>;

// Returns the handler installed before; an empty handler brings back the
// desktop's opener.
UrlHandler SetUrlHandler(UrlHandler handler);

// True when the desktop took the address.
bool OpenUrl(const QUrl &url);

// Opens the address; when nothing takes it, a message shows the address so
// that the user can copy it. True when the desktop took it.
bool OpenUrlOrSay(QWidget *parent, const QUrl &url);

// A mailto: link with its subject and body encoded as the link wants them.
QUrl MailUrl(const QString &address, const QString &subject, const QString &body);

} // namespace platform

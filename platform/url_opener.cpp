#include "platform/url_opener.h"

#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace platform {

namespace {

UrlHandler &Handler() {
  static UrlHandler handler;
  return handler;
}

} // namespace

UrlHandler SetUrlHandler(UrlHandler handler) {
  UrlHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

bool OpenUrl(const QUrl &url) {
  if (Handler())
    return Handler()(url);
  if (NoUserPresent()) {
    qWarning("Not opening %s: nobody at the screen", qPrintable(url.toString()));
    return false;
  }
  return QDesktopServices::openUrl(url);
}

bool OpenUrlOrSay(QWidget *parent, const QUrl &url) {
  if (OpenUrl(url))
    return true;
  ShowWarning(parent, LoadStr(Sid::SUrlNotOpened).arg(url.toString()));
  return false;
}

QUrl MailUrl(const QString &address, const QString &subject, const QString &body) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  QUrlQuery query;
  // Every character that means something in a query is encoded, so a "&"
  // or "=" in the texts cannot start a new field.
  const auto encode = [](const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
  };
  if (!subject.isEmpty())
    query.addQueryItem(QStringLiteral("subject"), encode(subject));
  if (!body.isEmpty())
    query.addQueryItem(QStringLiteral("body"), encode(body));
  url.setQuery(query);
  return url;
}

} // namespace platform

#include "platform/url_opener.h"

#include "platform/clipboard.h"
#include "platform/scripted_answers.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace platform;

TEST(UrlOpener, MailLinksCarryTheirTextsWhateverCharactersTheyHold) {
  const QString subject = QStringLiteral("Question & answer = 100% ?");
  const QString body = QStringLiteral("Line one\r\nLine #two with ü");
  const QUrl url = MailUrl(QStringLiteral("support@example.com"), subject, body);
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("support@example.com"));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
  // The "&" of the subject cannot start a field of its own.
  EXPECT_EQ(query.queryItems().size(), 2);
  EXPECT_FALSE(url.toEncoded().contains(' '));
}

TEST(UrlOpener, ARecordingHandlerSeesTheAddressesAndNobodyAtTheScreenOpensNothing) {
  {
    TRecordedUrls urls;
    EXPECT_TRUE(OpenUrl(QUrl(QStringLiteral("https://example.com/"))));
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0].host(), QStringLiteral("example.com"));
  }
  EXPECT_FALSE(OpenUrl(QUrl(QStringLiteral("https://example.com/"))));
}

TEST(Clipboard, TextGoesInAndComesBackUnchanged) {
  const QString text = QStringLiteral("Loan Calculator 1\r\n\r\nAmount of Loan:\t$10,000.00\r\n");
  SetClipboardText(text);
  EXPECT_EQ(ClipboardText(), text);
}

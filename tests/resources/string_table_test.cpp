#include "resources/string_table.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Stands for a loaded .qm file: answers every StringTable text in capitals.
class UpperTranslator : public QTranslator {
public:
  bool isEmpty() const override { return false; }
  QString translate(const char *context, const char *sourceText, const char *, int) const override {
    if (QByteArray(context) == "StringTable")
      return QString::fromUtf8(sourceText).toUpper();
    return {};
  }
};

} // namespace

TEST(StringTable, ReturnsSourceTextWithoutTranslation) {
  EXPECT_EQ(LoadStr(Sid::SUnknownError), QStringLiteral("Unknown error."));
  EXPECT_STREQ(SourceStr(Sid::SUnknownError), "Unknown error.");
}

TEST(StringTable, FollowsAnInstalledTranslation) {
  UpperTranslator upper;
  QCoreApplication::installTranslator(&upper);
  EXPECT_EQ(LoadStr(Sid::SUnknownError), QStringLiteral("UNKNOWN ERROR."));
  QCoreApplication::removeTranslator(&upper);
  EXPECT_EQ(LoadStr(Sid::SUnknownError), QStringLiteral("Unknown error."));
}

#include "platform/error_guard.h"

#include "engine/app_exception.h"
#include "platform/scripted_answers.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"

#include <QGuiApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

TEST(ErrorGuard, EveryKindOfErrorBecomesOneErrorBoxAndTheRunGoesOn) {
  struct Case {
    const char *name;
    std::function<void()> raise;
    QString expected;
  };
  const Case cases[] = {
      {"program error", [] { throw EAppException(401, QStringLiteral("Rate is out of range.")); },
       QStringLiteral("Rate is out of range.")},
      {"standard error", [] { throw std::runtime_error("disk full"); }, QStringLiteral("disk full")},
      {"anything else", [] { throw 42; }, LoadStr(Sid::SUnknownError)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedMessages boxes;
    QWidget owner;
    bool after = false;
    const bool ran = guarded(&owner, [&] {
      c.raise();
      after = true;
    });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, c.expected);
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.Shown()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes.Shown()[0].parent, &owner);
  }
}

TEST(ErrorGuard, WorkThatSucceedsShowsNothing) {
  TScriptedMessages boxes;
  int result = 0;
  EXPECT_TRUE(guarded(nullptr, [&] { result = 7; }));
  EXPECT_EQ(result, 7);
  EXPECT_EQ(boxes.Count(), 0);
}

TEST(ErrorGuard, ADerivedProgramErrorShowsItsOwnMessage) {
  struct EFinanceLike : EAppException {
    EFinanceLike() : EAppException(437, QStringLiteral("Number of periods is too large.")) {}
  };
  TScriptedMessages boxes;
  guarded(nullptr, [] { throw EFinanceLike(); });
  EXPECT_EQ(boxes.LastText(), QStringLiteral("Number of periods is too large."));
}

TEST(WaitCursor, IsRestoredOnEveryExitPathAndNestsInOrder) {
  TScriptedMessages boxes;
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  guarded(nullptr, [] {
    TWaitCursor outer;
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      TWaitCursor inner;
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    throw std::runtime_error("failed half way");
  });
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(boxes.Count(), 1);
}

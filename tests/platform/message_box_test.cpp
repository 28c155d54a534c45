#include "platform/message_box.h"

#include "platform/scripted_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, ScriptedAnswersComeInOrderThenTheFirstButton) {
  TScriptedMessages boxes;
  boxes.Answer(MsgAnswer::No);
  boxes.Answer(MsgAnswer::Cancel);
  EXPECT_EQ(Ask(nullptr, QStringLiteral("Save?"), MsgButtons::YesNoCancel), MsgAnswer::No);
  EXPECT_EQ(Ask(nullptr, QStringLiteral("Save?"), MsgButtons::YesNoCancel), MsgAnswer::Cancel);
  EXPECT_EQ(Ask(nullptr, QStringLiteral("Save?"), MsgButtons::YesNoCancel), MsgAnswer::Yes);
  ShowInformation(nullptr, QStringLiteral("Done."));
  ASSERT_EQ(boxes.Count(), 4);
  EXPECT_EQ(boxes.Shown()[3].icon, MsgIcon::Information);
  EXPECT_EQ(boxes.Shown()[3].buttons, MsgButtons::Ok);
  EXPECT_EQ(boxes.LastText(), QStringLiteral("Done."));
}

TEST(MessageBox, AnInnerScriptGivesTheBoxesBackToTheOuterOneWhenItEnds) {
  TScriptedMessages outer;
  {
    TScriptedMessages inner;
    ShowWarning(nullptr, QStringLiteral("inner"));
    EXPECT_EQ(inner.Count(), 1);
  }
  ShowError(nullptr, QStringLiteral("outer"));
  ASSERT_EQ(outer.Count(), 1);
  EXPECT_EQ(outer.LastText(), QStringLiteral("outer"));
  EXPECT_EQ(outer.Shown()[0].icon, MsgIcon::Error);
}

TEST(MessageBox, WithNobodyAtTheScreenAnUnansweredBoxTakesItsFirstButtonAtOnce) {
  ASSERT_TRUE(NoUserPresent()); // the tests run offscreen
  EXPECT_EQ(Ask(nullptr, QStringLiteral("Continue?"), MsgButtons::YesNo), MsgAnswer::Yes);
  EXPECT_EQ(Ask(nullptr, QStringLiteral("Continue?"), MsgButtons::OkCancel), MsgAnswer::Ok);
}

TEST(MessageBox, LineBreaksOfTheStringTableBecomeLineFeeds) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
      {QStringLiteral("Data file was created with an unsupported version.\r\rOr unrecognized file type."),
       QStringLiteral("Data file was created with an unsupported version.\n\nOr unrecognized file type.")},
      {QStringLiteral("a\r\n\r\nb\n"), QStringLiteral("a\n\nb\n")},
      {QStringLiteral("plain"), QStringLiteral("plain")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DisplayText(c.in), c.out) << c.in.toStdString();
}

TEST(MessageBox, AHelpContextGivesTheBoxAHelpButtonThatShowsTheTopicAndKeepsTheBoxOpen) {
  TScriptedMessages boxes;
  Ask(nullptr, QStringLiteral("Force?"), MsgButtons::YesNo, MsgIcon::Information, 367);
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_EQ(boxes.Shown().front().helpContext, 367);

  TRecordedHelp help;
  bool stillOpen = false;
  int helpButtons = -1;
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QAbstractButton *helpButton = box->button(QMessageBox::Help);
    ASSERT_NE(helpButton, nullptr);
    helpButtons = 1;
    QTest::mouseClick(helpButton, Qt::LeftButton);
    QTimer::singleShot(0, [&] {
      auto *again = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      stillOpen = again != nullptr;
      if (again)
        QTest::mouseClick(again->button(QMessageBox::Yes), Qt::LeftButton);
    });
  });
  const MsgAnswer answer =
      RunQtMessageBox({nullptr, MsgIcon::Information, MsgButtons::YesNo, {}, QStringLiteral("Force?"), 367});
  EXPECT_EQ(helpButtons, 1);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(answer, MsgAnswer::Yes);
  ASSERT_EQ(help.Requests().size(), 1u);
  EXPECT_EQ(help.Requests().front().context, 367);

  // Without a context there is no Help button.
  QAbstractButton *none = reinterpret_cast<QAbstractButton *>(1);
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    none = box->button(QMessageBox::Help);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  RunQtMessageBox({nullptr, MsgIcon::Information, MsgButtons::Ok, {}, QStringLiteral("Plain")});
  EXPECT_EQ(none, nullptr);
}

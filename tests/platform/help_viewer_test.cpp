#include "platform/help_viewer.h"

#include "platform/scripted_answers.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(HelpViewer, TheContextTableNamesTopicsThatExist) {
  const auto &topics = HelpTopics();
  ASSERT_TRUE(topics.count(0));
  ASSERT_TRUE(topics.count(98));
  for (const auto &[context, topic] : topics) {
    EXPECT_EQ(topic.context, context);
    EXPECT_FALSE(topic.title.isEmpty()) << context;
  }
}

TEST(HelpViewer, ShowsTheTopicOfAContextAndSaysSoWhenThereIsNone) {
  THelpWindow window;
  window.ShowContext(98);
  EXPECT_EQ(window.CurrentContext(), 98);
  EXPECT_EQ(window.CurrentTitle(), HelpTopics().at(98).title);

  window.ShowContext(5580);
  EXPECT_EQ(window.CurrentContext(), 5580);
  EXPECT_EQ(window.CurrentTitle(), QString());
}

TEST(HelpViewer, TypingInTheSearchFieldKeepsOnlyMatchingTopics) {
  THelpWindow window;
  EXPECT_EQ(window.ListedTitles().size(), static_cast<int>(HelpTopics().size()));
  QTest::keyClicks(window.SearchField(), QStringLiteral("F1"));
  // Only the topic on using help speaks of the F1 key.
  EXPECT_EQ(window.ListedTitles(), QStringList{HelpTopics().at(98).title});
  window.SearchField()->clear();
  EXPECT_EQ(window.ListedTitles().size(), static_cast<int>(HelpTopics().size()));
}

TEST(HelpViewer, RequestsOpenOneWindowUnlessAHandlerTakesThem) {
  {
    TRecordedHelp help;
    ShowHelpContext(8);
    ShowHelpSearch(QStringLiteral("rate"));
    ASSERT_EQ(help.Requests().size(), 2u);
    EXPECT_EQ(help.Requests()[0].kind, HelpRequest::Context);
    EXPECT_EQ(help.Requests()[0].context, 8);
    EXPECT_EQ(help.Requests()[1].kind, HelpRequest::Search);
    EXPECT_EQ(help.Requests()[1].keyword, QStringLiteral("rate"));
    EXPECT_EQ(OpenHelpWindow(), nullptr);
  }
  ShowHelpContext(98);
  THelpWindow *window = OpenHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentContext(), 98);
  ShowHelpContents();
  EXPECT_EQ(OpenHelpWindow(), window);
  EXPECT_EQ(window->CurrentContext(), 0);
  CloseHelp();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST(HelpViewer, F1ShowsTheHelpOfTheFocusedControlOrOfItsWindow) {
  TRecordedHelp help;
  QWidget window;
  auto *plain = new QLineEdit(&window);
  auto *special = new QLineEdit(&window);
  AddHelpKey(&window);
  window.show();
  QApplication::setActiveWindow(&window);

  QTest::keyClick(plain, Qt::Key_F1); // nothing has a context: the contents
  SetHelpContext(&window, 8);
  SetHelpContext(special, 5580);
  plain->setFocus();
  QTest::keyClick(plain, Qt::Key_F1);
  special->setFocus();
  QTest::keyClick(special, Qt::Key_F1);

  ASSERT_EQ(help.Requests().size(), 3u);
  EXPECT_EQ(help.Requests()[0].kind, HelpRequest::Contents);
  EXPECT_EQ(help.Requests()[1].context, 8);
  EXPECT_EQ(help.Requests()[2].context, 5580);
}

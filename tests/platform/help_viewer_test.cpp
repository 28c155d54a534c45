#include "platform/help_viewer.h"

#include "platform/scripted_answers.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QRegularExpression>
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

  window.ShowContext(99999); // no topic: a page that says so
  EXPECT_EQ(window.CurrentContext(), 99999);
  EXPECT_EQ(window.CurrentTitle(), QString());
}

TEST(HelpViewer, TypingInTheSearchFieldKeepsOnlyMatchingTopics) {
  THelpWindow window;
  EXPECT_EQ(window.ListedTitles().size(), static_cast<int>(HelpTopics().size()));
  QTest::keyClicks(window.SearchField(), QStringLiteral("banker"));
  // Only the topic on the days in the year speaks of the banker's year.
  EXPECT_EQ(window.ListedTitles(), QStringList{HelpTopics().at(6070).title});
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

TEST(HelpTopics, EveryWindowDialogAndFieldContextHasATopicWithATitle) {
  // The contexts the windows, dialogs, menu items, buttons and fields of the
  // program open, whether or not their window is built yet.
  const int contexts[] = {
      0, 98, 338, 5580, 5870, 344,                                                   // main window, preferences
      110, 301, 117, 26, 27, 19, 28, 118, 343, 319, 5890, 315, 313, 323, 342, 340, // schedule window and menus
      330, 367, 420, 322, 318, 207, 24, 381, 119, 422, 113, 5850, 55, 351, 57, 350, 348,
      1, 411, 81, 11, 16, 13, 112, 70, 12, 115,                                     // schedule inputs
      8, 6, 97, 25, 92, 328, 271, 86, 91, 34, 32, 395, 214, 161, 162, 163, 164, 165, // quick calculators
      5230, 6250, 6230, 10, 5250, 6290, 6270, 50, 39, 41, 42, 6070, 45, 218, 405, 217,
      5310, 5290,                                                                   // loan matrix
      133, 174, 175, 138, 84, 194, 142, 143, 201, 392, 393, 149, 150, 202, 151, 157, // lease versus buy
      200, 354, 140, 197, 158, 196, 353, 160, 159, 155, 156, 144, 145, 193, 147, 199, 355, 148, 141,
      397, 257, 80, 21,                                                             // loan comparison
      94, 64, 347, 66, 79, 77, 75, 192, 83,                                          // refinance
      5320, 5810, 6310, 6350, 1140, 5360, 5400, 6330,                               // debt adviser
  };
  for (int context : contexts) {
    const auto found = HelpTopics().find(context);
    ASSERT_NE(found, HelpTopics().end()) << context;
    EXPECT_FALSE(found->second.title.endsWith(QStringLiteral(".html"))) << context << " has no <title>";
    QFile file(found->second.resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << context;
  }
}

TEST(HelpTopics, EveryLinkOfATopicLeadsToATopic) {
  static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)\""));
  for (const auto &[context, topic] : HelpTopics()) {
    QFile file(topic.resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << context;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = href.globalMatch(text); it.hasNext();) {
      const QString target = it.next().captured(1);
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target)) << context << " links to " << qPrintable(target);
    }
  }
}

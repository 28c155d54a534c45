#include "engine/shared_utils.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(SplitAtColumn, WrapsAtTheLastBlankThatFits) {
  struct Case {
    const char *text;
    quint32 column;
    bool pad;
    const char *head;
    const char *tail;
  };
  const Case cases[] = {
      {"Interest paid this year", 10, false, "Interest", "paid this year"},
      {"Interest paid this year", 10, true, "Interest  ", "paid this year"},
      {"abcdef ghi", 4, false, "abcd", "ef ghi"},     // a long word is cut at the column
      {"ab cdef", 4, false, "ab", "cdef"},
      {"abc def", 3, false, "abc", "def"},            // the blank right after the column
      {"abc   def", 3, false, "abc", "def"},          // every blank between is dropped
      {"abc", 5, true, "abc  ", ""},
      {"abc  ", 5, false, "abc  ", ""},               // a text that fits keeps its blanks
      {"", 4, false, "", ""},
      {"", 4, true, "", ""},
      {"   abcdef", 4, false, "", "abcdef"},          // steps back to the blank at position 0
      {"a  bcdefg", 5, false, "a", "bcdefg"},
      {"abcdef", 0, false, "", "abcdef"},
  };
  for (const auto &c : cases) {
    QString head = "junk", tail = "junk";
    SplitAtColumn(&head, c.text, &tail, c.pad, c.column);
    EXPECT_EQ(head, c.head) << c.text << " / " << c.column;
    EXPECT_EQ(tail, c.tail) << c.text << " / " << c.column;
  }
}

TEST(SplitAtColumn, TailMayBeTheTextAndEitherPartMayBeLeftOut) {
  QString text = "one two three four";
  QString head;
  QStringList lines;
  while (!text.isEmpty()) {
    SplitAtColumn(&head, text, &text, false, 9);
    lines << head;
  }
  EXPECT_EQ(lines, (QStringList{"one two", "three", "four"}));
  QString tail;
  SplitAtColumn(nullptr, "one two", &tail, false, 4);
  EXPECT_EQ(tail, "two");
  SplitAtColumn(&head, "one two", nullptr, false, 4);
  EXPECT_EQ(head, "one");
}

TEST(RemoveCharOnce, DropsOnlyTheFirstOccurrence) {
  EXPECT_EQ(RemoveCharOnce('&', "&&Print"), "&Print");
  EXPECT_EQ(RemoveCharOnce('&', "Annual &Rate?:"), "Annual Rate?:");
  EXPECT_EQ(RemoveCharOnce('?', "Annual Rate?:"), "Annual Rate:");
  EXPECT_EQ(RemoveCharOnce('*', "Payment"), "Payment");
  EXPECT_EQ(RemoveCharOnce('*', ""), "");
}

TEST(ReportColumnWidth, ByFontSize) {
  const std::pair<int, double> cases[] = {{1, 1.5},  {8, 1.5},  {9, 2.0},   {10, 2.0},  {11, 2.5},
                                          {12, 2.5}, {13, 3.0}, {14, 3.0},  {15, 3.25}, {0, 3.25},
                                          {-3, 3.25}, {72, 3.25}};
  for (auto [size, width] : cases)
    EXPECT_EQ(ReportColumnWidth(size), width) << size;
}

TEST(FillStringList, ReplacesTheItems) {
  const std::array<QString, 3> items{"Arrears", "Advance", "Other"};
  QStringList list{"old"};
  FillStringList(items, list);
  EXPECT_EQ(list, (QStringList{"Arrears", "Advance", "Other"}));
  FillStringList(items, 1, list);
  EXPECT_EQ(list, (QStringList{"Arrears", "Advance"}));
  FillStringListN(items.data() + 1, 2, list);
  EXPECT_EQ(list, (QStringList{"Advance", "Other"}));
  FillStringList(items, 7, list); // a high index past the end stops at the end
  EXPECT_EQ(list.size(), 3);
}

} // namespace

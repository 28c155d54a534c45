#include "platform/file_dialogs.h"

#include "platform/scripted_answers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FileDialogs, ForceFileExtensionReplacesOnlyTheExtensionOfTheLastPathPart) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("loan.txt"), QStringLiteral("loan.amo")},
      {QStringLiteral("loan"), QStringLiteral("loan.amo")},
      {QStringLiteral("my.folder\\loan"), QStringLiteral("my.folder\\loan.amo")},
      {QStringLiteral("/home/u/my.folder/loan"), QStringLiteral("/home/u/my.folder/loan.amo")},
      {QStringLiteral("/home/u/a.b.c"), QStringLiteral("/home/u/a.b.amo")},
      {QStringLiteral("loan."), QStringLiteral("loan.amo")},
      {QStringLiteral("LOAN.AMO"), QStringLiteral("LOAN.amo")},
      {QString(), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ForceFileExtension(c.in, QStringLiteral("amo")), c.out) << c.in.toStdString();
}

TEST(FileDialogs, PipeFiltersBecomeQtFilters) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("Loan Matrix|*.lmx|All files(*.*)|*.*"),
       QStringLiteral("Loan Matrix (*.lmx);;All files(*.*) (*)")},
      {QStringLiteral("Schedules|*.amo;*.AMO"), QStringLiteral("Schedules (*.amo *.AMO)")},
      {QStringLiteral("Odd|"), QStringLiteral("Odd ()")},
      {QStringLiteral("no pattern"), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(QtFilterFromPairs(c.in), c.out) << c.in.toStdString();
}

TEST(FileDialogs, ScriptedDialogsRecordTheRequestAndAnswerInOrderThenCancel) {
  TScriptedFileDialogs dialogs;
  dialogs.Answer(QStringLiteral("/data/a.amo"));
  dialogs.Answer(std::nullopt);
  FileDialogRequest request;
  request.mode = FileDialogRequest::Save;
  request.startFolder = QStringLiteral("/data");
  request.filter = QStringLiteral("Amortization (*.amo)");
  EXPECT_EQ(RunFileDialog(request), std::optional<QString>(QStringLiteral("/data/a.amo")));
  EXPECT_EQ(RunFileDialog(request), std::nullopt);
  EXPECT_EQ(RunFileDialog(request), std::nullopt);
  ASSERT_EQ(dialogs.Count(), 3);
  EXPECT_EQ(dialogs.Asked()[0].mode, FileDialogRequest::Save);
  EXPECT_EQ(dialogs.Asked()[0].startFolder, QStringLiteral("/data"));
}

TEST(FileDialogs, WithNobodyAtTheScreenAnUnansweredDialogIsCancelled) {
  FileDialogRequest request;
  EXPECT_EQ(RunFileDialog(request), std::nullopt);
}

#pragma once
// Stand-ins for the user at the dialogs, for tests. Each object installs
// itself for its lifetime (the handler before it comes back afterwards),
// records what the program asked and answers from a script: queued answers
// first, then its default answer.
//
//   TScriptedMessages boxes;            // every box answered with its first button
//   boxes.Answer(platform::MsgAnswer::No);
//   ... click ...
//   EXPECT_EQ(boxes.Count(), 1);
//   EXPECT_EQ(boxes.LastText(), LoadStr(Sid::...));

#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/url_opener.h"

#include <QFont>
#include <QUrl>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

class TScriptedMessages {
public:
  TScriptedMessages();
  ~TScriptedMessages();
  TScriptedMessages(const TScriptedMessages &) = delete;
  TScriptedMessages &operator=(const TScriptedMessages &) = delete;

  // The answer to the next box not yet answered.
  void Answer(MsgAnswer answer) { answers_.push_back(answer); }
  const std::vector<MessageRequest> &Shown() const { return shown_; }
  int Count() const { return static_cast<int>(shown_.size()); }
  QString LastText() const { return shown_.empty() ? QString() : shown_.back().text; }
  void Clear() { shown_.clear(); }

private:
  std::deque<MsgAnswer> answers_;
  std::vector<MessageRequest> shown_;
  MessageHandler previous_;
};

class TScriptedFileDialogs {
public:
  TScriptedFileDialogs();
  ~TScriptedFileDialogs();
  TScriptedFileDialogs(const TScriptedFileDialogs &) = delete;
  TScriptedFileDialogs &operator=(const TScriptedFileDialogs &) = delete;

  // The file the next dialog returns; nullopt cancels it. Without a queued
  // answer a dialog is cancelled.
  void Answer(std::optional<QString> file) { answers_.push_back(std::move(file)); }
  const std::vector<FileDialogRequest> &Asked() const { return asked_; }
  int Count() const { return static_cast<int>(asked_.size()); }

private:
  std::deque<std::optional<QString>> answers_;
  std::vector<FileDialogRequest> asked_;
  FileDialogHandler previous_;
};

class TScriptedFonts {
public:
  TScriptedFonts();
  ~TScriptedFonts();
  TScriptedFonts(const TScriptedFonts &) = delete;
  TScriptedFonts &operator=(const TScriptedFonts &) = delete;

  // The font the next dialog returns; nullopt (and no queued answer) cancels.
  void Answer(std::optional<QFont> font) { answers_.push_back(std::move(font)); }
  const std::vector<QFont> &Offered() const { return offered_; }

private:
  std::deque<std::optional<QFont>> answers_;
  std::vector<QFont> offered_;
  FontDialogHandler previous_;
};

class TRecordedUrls {
public:
  explicit TRecordedUrls(bool result = true);
  ~TRecordedUrls();
  TRecordedUrls(const TRecordedUrls &) = delete;
  TRecordedUrls &operator=(const TRecordedUrls &) = delete;

  const std::vector<QUrl> &Opened() const { return opened_; }

private:
  std::vector<QUrl> opened_;
  UrlHandler previous_;
};

class TRecordedHelp {
public:
  TRecordedHelp();
  ~TRecordedHelp();
  TRecordedHelp(const TRecordedHelp &) = delete;
  TRecordedHelp &operator=(const TRecordedHelp &) = delete;

  const std::vector<HelpRequest> &Requests() const { return requests_; }

private:
  std::vector<HelpRequest> requests_;
  HelpHandler previous_;
};

} // namespace platform

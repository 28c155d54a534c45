#include "platform/scripted_answers.h"

namespace platform {

TScriptedMessages::TScriptedMessages() {
  previous_ = SetMessageHandler([this](const MessageRequest &request) {
    shown_.push_back(request);
    if (answers_.empty())
      return DefaultAnswer(request.buttons);
    const MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

TScriptedMessages::~TScriptedMessages() { SetMessageHandler(std::move(previous_)); }

TScriptedFileDialogs::TScriptedFileDialogs() {
  previous_ = SetFileDialogHandler([this](const FileDialogRequest &request) {
    asked_.push_back(request);
    if (answers_.empty())
      return std::optional<QString>();
    std::optional<QString> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  });
}

TScriptedFileDialogs::~TScriptedFileDialogs() { SetFileDialogHandler(std::move(previous_)); }

TScriptedFonts::TScriptedFonts() {
  previous_ = SetFontDialogHandler([this](QWidget *, const QFont &initial) {
    offered_.push_back(initial);
    if (answers_.empty())
      return std::optional<QFont>();
    std::optional<QFont> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  });
}

TScriptedFonts::~TScriptedFonts() { SetFontDialogHandler(std::move(previous_)); }

TRecordedUrls::TRecordedUrls(bool result) {
  previous_ = SetUrlHandler([this, result](const QUrl &url) {
    opened_.push_back(url);
    return result;
  });
}

TRecordedUrls::~TRecordedUrls() { SetUrlHandler(std::move(previous_)); }

TRecordedHelp::TRecordedHelp() {
  previous_ = SetHelpHandler([this](const HelpRequest &request) { requests_.push_back(request); });
}

TRecordedHelp::~TRecordedHelp() { SetHelpHandler(std::move(previous_)); }

} // namespace platform

#pragma once
// The program's help: HTML topics (resources/help, built into the program)
// found by context number and shown in one help window. Windows ask for help
// through these routines; tests install a handler to see what was asked.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace platform {

struct HelpRequest {
  enum Kind { Context, Contents, Search, Close };
  Kind kind = Contents;
  int context = 0;     // Context
  QString keyword;     // Search
};

using HelpHandler = std::function<void(const HelpRequest &)>;

// Returns the handler installed before; an empty handler brings back the
// help window.
HelpHandler SetHelpHandler(HelpHandler handler);

void ShowHelpContext(int context);
void ShowHelpContents();
void ShowHelpSearch(const QString &keyword = {});
// Closes the help window when it is open (at the end of the run).
void CloseHelp();

// Help contexts of windows and controls. F1 (see AddHelpKey) asks for the
// context of the focused control, else of the nearest parent that has one;
// with none it shows the contents.
void SetHelpContext(QWidget *widget, int context);
int HelpContextOf(const QWidget *widget);
// Gives the window an F1 key that shows the help of its focused control.
void AddHelpKey(QWidget *window);

// One topic of the help.
struct HelpTopic {
  int context = 0;
  QString resource; // ":/help/<file>"
  QString title;
};

// The topics listed in the help's context table, by context number.
const std::map<int, HelpTopic> &HelpTopics();

// The help window. One exists at a time; it lives until the user closes it
// or the run ends.
class THelpWindow : public QWidget {
  Q_OBJECT
public:
  explicit THelpWindow(QWidget *parent = nullptr);

  // Shows the topic of the context; a context without a topic shows a page
  // that says so.
  void ShowContext(int context);
  void ShowContents();
  void ShowSearch(const QString &keyword);

  int CurrentContext() const { return currentContext_; }
  QString CurrentTitle() const;
  QStringList ListedTitles() const;
  QLineEdit *SearchField() const { return search_; }

private:
  void FillList(const QString &filter);
  void SelectListed(int context);

  QLineEdit *search_;
  QListWidget *list_;
  QTextBrowser *browser_;
  int currentContext_ = -1;
};

// The help window of the run, when one is open.
THelpWindow *OpenHelpWindow();

} // namespace platform

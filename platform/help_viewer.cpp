#include "platform/help_viewer.h"

#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace platform {

namespace {

HelpHandler &Handler() {
  static HelpHandler handler;
  return handler;
}

QPointer<THelpWindow> &Window() {
  static QPointer<THelpWindow> window;
  return window;
}

QString ReadResource(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

QString TitleOf(const QString &html) {
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  const auto match = title.match(html);
  return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QString PlainTextOf(const QString &html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

THelpWindow &EnsureWindow() {
  if (!Window()) {
    Window() = new THelpWindow;
    Window()->setAttribute(Qt::WA_DeleteOnClose);
  }
  Window()->show();
  Window()->raise();
  Window()->activateWindow();
  return *Window();
}

void Dispatch(const HelpRequest &request) {
  if (Handler()) {
    Handler()(request);
    return;
  }
  switch (request.kind) {
  case HelpRequest::Context: EnsureWindow().ShowContext(request.context); break;
  case HelpRequest::Contents: EnsureWindow().ShowContents(); break;
  case HelpRequest::Search: EnsureWindow().ShowSearch(request.keyword); break;
  case HelpRequest::Close:
    if (Window())
      Window()->close();
    break;
  }
}

} // namespace

HelpHandler SetHelpHandler(HelpHandler handler) {
  HelpHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void ShowHelpContext(int context) { Dispatch({HelpRequest::Context, context, {}}); }
void ShowHelpContents() { Dispatch({HelpRequest::Contents, 0, {}}); }
void ShowHelpSearch(const QString &keyword) { Dispatch({HelpRequest::Search, 0, keyword}); }
void CloseHelp() { Dispatch({HelpRequest::Close, 0, {}}); }

THelpWindow *OpenHelpWindow() { return Window().data(); }

namespace {
const char *const kHelpContextProperty = "brolvexHelpContext";
}

void SetHelpContext(QWidget *widget, int context) {
  widget->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget *widget) {
  for (const QWidget *w = widget; w; w = w->parentWidget()) {
    const int context = w->property(kHelpContextProperty).toInt();
    if (context != 0)
      return context;
    if (w->isWindow())
      break;
  }
  return 0;
}

void AddHelpKey(QWidget *window) {
  auto *action = new QAction(window);
  action->setShortcut(QKeySequence::HelpContents);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, window, [window] {
    QWidget *focus = QApplication::focusWidget();
    const int context = HelpContextOf(focus && focus->window() == window ? focus : window);
    if (context != 0)
      ShowHelpContext(context);
    else
      ShowHelpContents();
  });
  window->addAction(action);
}

const std::map<int, HelpTopic> &HelpTopics() {
  static const std::map<int, HelpTopic> topics = [] {
    std::map<int, HelpTopic> result;
    const QString table = ReadResource(QStringLiteral(":/help/contexts.txt"));
    for (const QString &rawLine : table.split(QLatin1Char('\n'))) {
      const QString line = rawLine.trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        continue;
      const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      bool ok = false;
      const int context = fields.value(0).toInt(&ok);
      if (!ok || fields.size() < 2)
        continue;
      HelpTopic topic;
      topic.context = context;
      topic.resource = QStringLiteral(":/help/") + fields[1];
      topic.title = TitleOf(ReadResource(topic.resource));
      if (topic.title.isEmpty())
        topic.title = fields[1];
      result.emplace(context, topic);
    }
    return result;
  }();
  return topics;
}

THelpWindow::THelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), search_(new QLineEdit), list_(new QListWidget),
      browser_(new QTextBrowser) {
  setWindowTitle(LoadStr(Sid::SHelpWindowTitle));
  search_->setPlaceholderText(LoadStr(Sid::SHelpSearchPrompt));
  search_->setClearButtonEnabled(true);
  browser_->setSearchPaths({QStringLiteral(":/help")});
  browser_->setOpenExternalLinks(false);

  auto *left = new QWidget;
  auto *leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(search_);
  leftLayout->addWidget(list_);
  auto *splitter = new QSplitter;
  splitter->addWidget(left);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({220, 540});
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(splitter);
  resize(760, 520);

  connect(search_, &QLineEdit::textChanged, this, &THelpWindow::FillList);
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
    if (item)
      ShowContext(item->data(Qt::UserRole).toInt());
  });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
    currentContext_ = -1;
    for (const auto &[context, topic] : HelpTopics())
      if (topic.resource.endsWith(QLatin1Char('/') + url.fileName()))
        currentContext_ = context;
    SelectListed(currentContext_);
  });
  FillList({});
}

void THelpWindow::FillList(const QString &filter) {
  const QSignalBlocker block(list_);
  list_->clear();
  for (const auto &[context, topic] : HelpTopics()) {
    if (!filter.isEmpty() && !topic.title.contains(filter, Qt::CaseInsensitive) &&
        !PlainTextOf(ReadResource(topic.resource)).contains(filter, Qt::CaseInsensitive))
      continue;
    auto *item = new QListWidgetItem(topic.title, list_);
    item->setData(Qt::UserRole, context);
  }
  list_->sortItems();
}

void THelpWindow::ShowContext(int context) {
  const auto &topics = HelpTopics();
  const auto found = topics.find(context);
  if (found == topics.end()) {
    currentContext_ = context;
    browser_->setHtml(QStringLiteral("<h3>%1</h3>")
                          .arg(LoadStr(Sid::SHelpNoTopic).arg(context).toHtmlEscaped()));
    return;
  }
  browser_->setSource(QUrl(QStringLiteral("qrc") + found->second.resource));
  currentContext_ = context;
  SelectListed(context);
}

void THelpWindow::SelectListed(int context) {
  const QSignalBlocker block(list_);
  list_->clearSelection();
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->data(Qt::UserRole).toInt() == context)
      list_->setCurrentRow(i);
}

void THelpWindow::ShowContents() {
  search_->clear();
  ShowContext(0);
}

void THelpWindow::ShowSearch(const QString &keyword) {
  search_->setText(keyword);
  search_->setFocus();
  search_->selectAll();
  if (currentContext_ < 0)
    ShowContext(0);
}

QString THelpWindow::CurrentTitle() const { return browser_->documentTitle(); }

QStringList THelpWindow::ListedTitles() const {
  QStringList titles;
  for (int i = 0; i < list_->count(); ++i)
    titles << list_->item(i)->text();
  return titles;
}

} // namespace platform

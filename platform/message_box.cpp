#include "platform/message_box.h"

#include "platform/help_viewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

QString &Title() {
  static QString title;
  return title;
}

MessageHandler &Handler() {
  static MessageHandler handler;
  return handler;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
  case MsgIcon::Information: return QMessageBox::Information;
  case MsgIcon::Warning: return QMessageBox::Warning;
  case MsgIcon::Error: return QMessageBox::Critical;
  case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
  switch (buttons) {
  case MsgButtons::Ok: return QMessageBox::Ok;
  case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
  case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
  case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

MsgAnswer EscapeAnswer(MsgButtons buttons) {
  switch (buttons) {
  case MsgButtons::Ok: return MsgAnswer::Ok;
  case MsgButtons::YesNo: return MsgAnswer::No;
  case MsgButtons::OkCancel:
  case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
  }
  return MsgAnswer::Cancel;
}

} // namespace

MsgAnswer RunQtMessageBox(const MessageRequest &request) {
  const QString title = request.title.isEmpty() ? ApplicationTitle() : request.title;
  // The box may outlive its parent when a window closes during exec().
  QPointer<QWidget> parent = request.parent;
  QMessageBox box(ToQtIcon(request.icon), title, DisplayText(request.text),
                  ToQtButtons(request.buttons), parent);
  box.setTextFormat(Qt::PlainText);
  QAbstractButton *help = request.helpContext != 0 ? box.addButton(QMessageBox::Help) : nullptr;
  // Help shows the topic and asks again: the box stays until it is answered.
  int result = box.exec();
  while (help && box.clickedButton() == help) {
    ShowHelpContext(request.helpContext);
    result = box.exec();
  }
  switch (result) {
  case QMessageBox::Ok: return MsgAnswer::Ok;
  case QMessageBox::Yes: return MsgAnswer::Yes;
  case QMessageBox::No: return MsgAnswer::No;
  case QMessageBox::Cancel: return MsgAnswer::Cancel;
  default: return EscapeAnswer(request.buttons);
  }
}

void SetApplicationTitle(const QString &title) { Title() = title; }

QString ApplicationTitle() {
  return Title().isEmpty() ? QGuiApplication::applicationDisplayName() : Title();
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

MsgAnswer ShowMessage(const MessageRequest &request) {
  if (Handler())
    return Handler()(request);
  if (NoUserPresent()) {
    qWarning("Message box with nobody to answer it: %s", qPrintable(request.text));
    return DefaultAnswer(request.buttons);
  }
  return RunQtMessageBox(request);
}

void ShowInformation(QWidget *parent, const QString &text) {
  ShowMessage({parent, MsgIcon::Information, MsgButtons::Ok, {}, text});
}

void ShowWarning(QWidget *parent, const QString &text) {
  ShowMessage({parent, MsgIcon::Warning, MsgButtons::Ok, {}, text});
}

void ShowError(QWidget *parent, const QString &text) {
  ShowMessage({parent, MsgIcon::Error, MsgButtons::Ok, {}, text});
}

MsgAnswer Ask(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, int helpContext) {
  return ShowMessage({parent, icon, buttons, {}, text, helpContext});
}

MsgAnswer DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
  case MsgButtons::Ok:
  case MsgButtons::OkCancel: return MsgAnswer::Ok;
  case MsgButtons::YesNo:
  case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
  }
  return MsgAnswer::Ok;
}

QString DisplayText(const QString &text) {
  QString out = text;
  out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

bool NoUserPresent() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

} // namespace platform

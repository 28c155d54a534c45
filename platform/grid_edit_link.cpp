#include "platform/grid_edit_link.h"

#include "platform/date_edit.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

bool TGridEditLink::KeepsKey(const QKeyEvent *event) const { return keptKeys_.contains(event->key()); }

TGridTextEditLink::TGridTextEditLink(QObject *parent) : TGridEditLink(parent) {
  SetKeptKeys({Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End});
}

QWidget *TGridTextEditLink::CreateEditor(QWidget *parent) {
  auto *edit = new QLineEdit(parent);
  edit->setFrame(false);
  return edit;
}

void TGridTextEditLink::SetEditorValue(QWidget *editor, const QString &cellText) {
  if (auto *edit = qobject_cast<QLineEdit *>(editor))
    edit->setText(cellText);
}

QString TGridTextEditLink::GetEditorValue(QWidget *editor) const {
  auto *edit = qobject_cast<QLineEdit *>(editor);
  return edit ? edit->text() : QString();
}

TGridDateEditLink::TGridDateEditLink(QObject *parent) : TGridEditLink(parent) {
  // The picker moves between and steps its day, month and year sections
  // with these keys; Escape still drops the edit.
  SetKeptKeys({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End});
}

QWidget *TGridDateEditLink::CreateEditor(QWidget *parent) {
  auto *edit = new TDateEdit(parent);
  edit->setCalendarPopup(true);
  edit->setFrame(false);
  edit->setDisplayFormat(dateFormat_);
  return edit;
}

void TGridDateEditLink::SetEditorValue(QWidget *editor, const QString &cellText) {
  auto *edit = qobject_cast<QDateEdit *>(editor);
  if (!edit)
    return;
  edit->setDisplayFormat(dateFormat_);
  const QString text = cellText.trimmed();
  startDate_ = text.isEmpty() ? QDate() : QDate::fromString(text, dateFormat_);
  edit->setDate(startDate_.isValid() ? startDate_ : QDate::currentDate());
}

QString TGridDateEditLink::GetEditorValue(QWidget *editor) const {
  auto *edit = qobject_cast<QDateEdit *>(editor);
  // A date typed into the picker is read first (a refused one gives its
  // message from the event loop: the grid is closing the editor).
  if (auto *typed = qobject_cast<TDateEdit *>(editor))
    typed->CommitTyped(true);
  return edit ? edit->date().toString(dateFormat_) : QString();
}

} // namespace platform

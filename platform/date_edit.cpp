#include "platform/date_edit.h"

#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <vector>

namespace platform {

namespace {

enum class TPart { Day, Month, Year };

struct TSection {
  TPart Part;
  int Width; // digits the format writes (2 for "dd", 4 for "yyyy")
};

// The numeric day, month and year sections of a date format in their order;
// empty when the format has other sections (names of days or months) or
// lacks one of the three.
std::vector<TSection> NumericSections(const QString &format) {
  std::vector<TSection> sections;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format.at(i);
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
      ++i;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format.at(i + run) == c)
      ++run;
    if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))) {
      if (c == QLatin1Char('y') ? (run != 2 && run != 4) : run > 2)
        return {};
      const TPart part = c == QLatin1Char('d') ? TPart::Day : c == QLatin1Char('M') ? TPart::Month : TPart::Year;
      sections.push_back({part, c == QLatin1Char('y') ? static_cast<int>(run) : 2});
    }
    i += run;
  }
  int found = 0;
  for (const TSection &s : sections)
    found |= 1 << static_cast<int>(s.Part);
  if (sections.size() != 3 || found != 7)
    return {};
  return sections;
}

// The characters of a format that are not its sections (the separators).
QString Separators(const QString &format) {
  QString out;
  for (const QChar c : format)
    if (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y') && c != QLatin1Char('\'') &&
        !out.contains(c))
      out.append(c);
  return out;
}

bool IsTypedChar(QChar c, const QString &separators) {
  return c.isDigit() || c == QLatin1Char(' ') || separators.contains(c);
}

// The format as the user reads it in a message: "MM/DD/YYYY".
QString ShownFormat(const QString &format) {
  QString out = format;
  out.remove(QLatin1Char('\''));
  return out.toUpper();
}

} // namespace

TDateEdit::TDateEdit(QWidget *parent) : QDateEdit(parent) {}

TDateEdit::TReadDate TDateEdit::ReadTypedDate(const QString &text, const QString &format, QDate minimum,
                                              QDate maximum) {
  TReadDate read;
  const QString typed = text.trimmed();
  const std::vector<TSection> sections = NumericSections(format);
  QDate date;
  if (sections.empty()) {
    date = QDate::fromString(typed, format);
  } else {
    const QString separators = Separators(format);
    QStringList groups;
    QString group;
    for (const QChar c : typed) {
      if (c.isDigit()) {
        group.append(c);
        continue;
      }
      if (!IsTypedChar(c, separators))
        return read;
      if (!group.isEmpty())
        groups.append(group);
      group.clear();
    }
    if (!group.isEmpty())
      groups.append(group);
    // All digits run together: cut them at the sections' widths.
    int fullWidth = 0;
    for (const TSection &s : sections)
      fullWidth += s.Width;
    if (groups.size() == 1 && groups.front().size() == fullWidth) {
      const QString all = groups.front();
      groups.clear();
      qsizetype at = 0;
      for (const TSection &s : sections) {
        groups.append(all.mid(at, s.Width));
        at += s.Width;
      }
    }
    if (groups.size() != static_cast<qsizetype>(sections.size()))
      return read;
    int day = 0;
    int month = 0;
    int year = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
      const QString &digits = groups.at(static_cast<qsizetype>(i));
      const int value = digits.toInt();
      switch (sections[i].Part) {
      case TPart::Day:
        if (digits.size() > 2)
          return read;
        day = value;
        break;
      case TPart::Month:
        if (digits.size() > 2)
          return read;
        month = value;
        break;
      case TPart::Year:
        // A two-digit year only where the format writes two digits, read as
        // Qt reads it (1900 + yy).
        if (digits.size() == 4)
          year = value;
        else if (digits.size() == 2 && sections[i].Width == 2)
          year = 1900 + value;
        else
          return read;
        break;
      }
    }
    date = QDate(year, month, day); // invalid for February 30
  }
  if (!date.isValid())
    return read;
  read.Date = date;
  read.Result = (minimum.isValid() && date < minimum) || (maximum.isValid() && date > maximum) ? TReadResult::OutOfRange
                                                                                                 : TReadResult::Date;
  return read;
}

QString TDateEdit::RefusalText(const QString &typed, TReadResult result) const {
  if (result == TReadResult::OutOfRange)
    return LoadStr(Sid::SDateOutOfRange)
        .arg(typed.trimmed(), minimumDate().toString(displayFormat()), maximumDate().toString(displayFormat()));
  return LoadStr(Sid::SDateNotADate).arg(typed.trimmed(), ShownFormat(displayFormat()));
}

bool TDateEdit::StartsTyping(const QKeyEvent *event) const {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
    return true;
  const QString text = event->text();
  if (text.isEmpty())
    return false;
  const QString separators = Separators(displayFormat());
  for (const QChar c : text)
    if (!c.isDigit() && !separators.contains(c))
      return false;
  return true;
}

// While the user types, the line edit's signals are held back from the date
// edit, which would otherwise read each keystroke section by section and
// move the cursor or put back its own text.
void TDateEdit::StartTyping() {
  typing_ = true;
  lineEdit()->blockSignals(true);
}

void TDateEdit::EndTyping() {
  typing_ = false;
  lineEdit()->blockSignals(false);
}

// Puts the field's date (unchanged while typing) back as its text.
void TDateEdit::RevertTyped() {
  EndTyping();
  setDate(date());
}

bool TDateEdit::CommitTyped(bool deferMessage) {
  if (!typing_)
    return true;
  const QString typed = lineEdit()->text();
  const TReadDate read = ReadTypedDate(typed, displayFormat(), minimumDate(), maximumDate());
  if (read.Result == TReadResult::Date) {
    EndTyping();
    setDate(read.Date); // writes the text anew in the format, also for the same date
    return true;
  }
  RevertTyped();
  const QString text = RefusalText(typed, read.Result);
  QWidget *window = this->window();
  if (!deferMessage) {
    ShowError(window, text);
  } else {
    // Shown from the event loop, and only while the window is still there.
    QPointer<QWidget> owner = window;
    QTimer::singleShot(0, window, [owner, text] {
      if (owner && owner->isVisible())
        ShowError(owner, text);
    });
  }
  return false;
}

void TDateEdit::keyPressEvent(QKeyEvent *event) {
  if (!typing_) {
    if (!StartsTyping(event) || isReadOnly()) {
      QDateEdit::keyPressEvent(event);
      return;
    }
    StartTyping();
  }
  switch (event->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
    if (!CommitTyped()) {
      event->accept(); // the refused text must not press a dialog's default button
      return;
    }
    QDateEdit::keyPressEvent(event);
    return;
  case Qt::Key_Escape:
    RevertTyped();
    QDateEdit::keyPressEvent(event);
    return;
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    if (CommitTyped())
      QDateEdit::keyPressEvent(event);
    return;
  default:
    // Editing keys and typed characters go to the text as in a line edit;
    // the validator refuses characters that cannot be part of a date.
    static_cast<QObject *>(lineEdit())->event(event);
    event->accept();
    return;
  }
}

void TDateEdit::focusInEvent(QFocusEvent *event) {
  QDateEdit::focusInEvent(event);
  // Tabbed into, the whole date is selected, so that a typed date replaces
  // it. The date edit is not told: the arrows still step the section it
  // chose.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->selectAll();
  }
}

void TDateEdit::focusOutEvent(QFocusEvent *event) {
  CommitTyped(true);
  QDateEdit::focusOutEvent(event);
}

bool TDateEdit::focusNextPrevChild(bool next) {
  if (!typing_)
    return QDateEdit::focusNextPrevChild(next);
  if (!CommitTyped())
    return true; // stays in the field, which shows its previous date again
  // A whole date was typed: Tab goes on to the next field, not to the next
  // section of this one.
  return QWidget::focusNextPrevChild(next);
}

void TDateEdit::stepBy(int steps) {
  if (CommitTyped())
    QDateEdit::stepBy(steps);
}

QValidator::State TDateEdit::validate(QString &input, int &pos) const {
  if (!typing_)
    return QDateEdit::validate(input, pos);
  const QString separators = Separators(displayFormat());
  if (input.size() > 2 * displayFormat().size() + 4)
    return QValidator::Invalid;
  for (const QChar c : input)
    if (!IsTypedChar(c, separators))
      return QValidator::Invalid;
  // Never Acceptable while typing: the text is read when the typing ends.
  return QValidator::Intermediate;
}

} // namespace platform

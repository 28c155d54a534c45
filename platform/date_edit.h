#pragma once
// The date field of every window and grid: a date edit with the calendar
// drop-down that also takes a whole date typed from the keyboard.
//
// Qt's date edit takes keys section by section and turns what it cannot use
// into some other date without a word (February 30 becomes February 3). Here
// a digit or a separator typed into the field starts free typing: the text is
// edited as in a line edit and read as a date of the field's display format
// when the typing ends (Enter, Tab, leaving the field, an arrow step, the
// grid taking the value). A text that is not a date of that format gives a
// message and the field keeps the date it had before the typing began.
// The arrows, the wheel and the drop-down work as in Qt's date edit.

#include <QDate>
#include <QDateEdit>
#include <QString>

namespace platform {

class TDateEdit : public QDateEdit {
  Q_OBJECT
public:
  explicit TDateEdit(QWidget *parent = nullptr);

  enum class TReadResult { Date, NotADate, OutOfRange };
  struct TReadDate {
    TReadResult Result = TReadResult::NotADate;
    QDate Date;
  };
  // Reads a typed text as a date of the display format: day and month of one
  // or two digits, a four-digit year, separated by any of the format's
  // separators or spaces, or all digits run together at their full widths
  // ("03152027" for "MM/dd/yyyy").
  static TReadDate ReadTypedDate(const QString &text, const QString &format, QDate minimum, QDate maximum);

  // True while a typed text waits to be read.
  bool IsTyping() const { return typing_; }

  // Ends free typing: a typed date becomes the field's date; a text that is
  // not a date gives the message and brings back the previous date. With
  // deferMessage the message box comes from the event loop (for callers in
  // the middle of a focus change). False when the typed text was refused.
  bool CommitTyped(bool deferMessage = false);

  // The message for a refused text (what the box shows).
  QString RefusalText(const QString &typed, TReadResult result) const;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  void stepBy(int steps) override;
  QValidator::State validate(QString &input, int &pos) const override;

private:
  bool StartsTyping(const QKeyEvent *event) const;
  void StartTyping();
  void EndTyping();
  void RevertTyped();

  bool typing_ = false;
};

} // namespace platform

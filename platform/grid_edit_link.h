#pragma once
// In-place editors of the grids. An edit link makes the editor widget of a
// cell, puts the cell's stored text into it when editing starts and gives
// back the text to store when editing ends. It also says which keys the
// editor keeps: the others end the edit and go to the grid (Enter takes the
// value, Escape drops it, arrows, Home, End, PgUp and PgDn take it and move).
//
// A window returns one of its links from the grid's EditLink event; the grid
// makes a fresh editor from it for each edit. Links of controls that
// platform/ cannot see (the numeric edit) derive from TGridEditLink where
// they live.

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>

class QKeyEvent;
class QWidget;

namespace platform {

class TGridEditLink : public QObject {
  Q_OBJECT
public:
  explicit TGridEditLink(QObject *parent = nullptr) : QObject(parent) {}

  virtual QWidget *CreateEditor(QWidget *parent) = 0;
  // Opening: the cell's stored text into the editor.
  virtual void SetEditorValue(QWidget *editor, const QString &cellText) = 0;
  // Closing: the text to store from the editor.
  virtual QString GetEditorValue(QWidget *editor) const = 0;

  // Keys (Qt::Key values) the editor keeps instead of handing them to the
  // grid. Tab and Backtab always end the edit.
  const QSet<int> &KeptKeys() const { return keptKeys_; }
  void SetKeptKeys(const QSet<int> &keys) { keptKeys_ = keys; }
  bool KeepsKey(const QKeyEvent *event) const;

private:
  QSet<int> keptKeys_;
};

// A plain text editor.
class TGridTextEditLink : public TGridEditLink {
  Q_OBJECT
public:
  explicit TGridTextEditLink(QObject *parent = nullptr);
  QWidget *CreateEditor(QWidget *parent) override;
  void SetEditorValue(QWidget *editor, const QString &cellText) override;
  QString GetEditorValue(QWidget *editor) const override;
};

// A date picker whose cells hold dates as text in one display format (a
// QDate format such as "MM/dd/yyyy"). A cell text that is not a date of that
// format opens the picker on today.
class TGridDateEditLink : public TGridEditLink {
  Q_OBJECT
public:
  explicit TGridDateEditLink(QObject *parent = nullptr);

  const QString &DateFormat() const { return dateFormat_; }
  void SetDateFormat(const QString &format) { dateFormat_ = format; }

  QWidget *CreateEditor(QWidget *parent) override;
  void SetEditorValue(QWidget *editor, const QString &cellText) override;
  QString GetEditorValue(QWidget *editor) const override;

  // The date the last editor opened with (invalid when its cell held none).
  QDate StartDate() const { return startDate_; }

private:
  QString dateFormat_ = QStringLiteral("MM/dd/yyyy");
  QDate startDate_;
};

} // namespace platform

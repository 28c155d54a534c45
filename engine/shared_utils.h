#pragma once
// Small text routines shared by the printed summaries, the windows and the
// start-up code.

#include <QString>
#include <QStringList>

#include <span>

// Word wrap at a column. Head gets at most Column characters of Text, ending
// at the last word that fits (a word longer than the column is cut at it);
// blanks between head and tail are dropped. A text that fits goes whole into
// Head, trailing blanks included, and leaves Tail empty. With Pad, Head is
// filled with blanks to Column characters; an empty Text gives two empty
// texts, Pad or not. Column 0 leaves Head empty. Head or Tail may be null;
// Tail may be the same object as Text.
void SplitAtColumn(QString *head, const QString &text, QString *tail, bool pad, quint32 column);

// S without the first occurrence of Ch (S itself when Ch does not occur).
QString RemoveCharOnce(QChar ch, const QString &s);

// Width in inches of each of the two columns of a printed calculator summary
// set in FontSize points.
double ReportColumnWidth(int fontSize);

// List := the items, in order (its old items are dropped).
void FillStringList(std::span<const QString> items, QStringList &list);
// List := Items[0..HighIndex].
void FillStringList(std::span<const QString> items, int highIndex, QStringList &list);
// List := the Count texts from Items on.
void FillStringListN(const QString *items, int count, QStringList &list);

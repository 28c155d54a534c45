#include "engine/shared_utils.h"

void SplitAtColumn(QString *head, const QString &text, QString *tail, bool pad, quint32 column) {
  const QString source = text; // Tail may be Text itself
  const qsizetype len = source.size();
  const qsizetype col = static_cast<qsizetype>(qMin<quint32>(column, 0x7fffffff));
  auto blank = [&](qsizetype i) { return source[i] == QLatin1Char(' '); };
  if (len == 0) {
    if (head)
      head->clear();
    if (tail)
      tail->clear();
    return;
  }
  qsizetype e;
  if (len <= col) {
    e = len - 1;
  } else if (col == 0) {
    e = -1; // nothing fits
  } else if (blank(col)) {
    e = col - 1;
    while (e > 0 && blank(e))
      --e;
  } else {
    qsizetype b = col - 1;
    while (b >= 1 && !blank(b))
      --b;
    if (b < 1) {
      e = col - 1;
    } else {
      e = b;
      while (e > 0 && blank(e))
        --e;
    }
  }
  QString h = (e < 0 || (e == 0 && blank(0))) ? QString() : source.left(e + 1);
  qsizetype t = e + 1;
  while (t < len && blank(t))
    ++t;
  if (pad && h.size() < col)
    h += QString(col - h.size(), QLatin1Char(' '));
  if (head)
    *head = h;
  if (tail)
    *tail = source.mid(t);
}

QString RemoveCharOnce(QChar ch, const QString &s) {
  const qsizetype at = s.indexOf(ch);
  if (at < 0)
    return s;
  QString r = s;
  r.remove(at, 1);
  return r;
}

double ReportColumnWidth(int fontSize) {
  if (fontSize >= 1 && fontSize <= 8)
    return 1.5;
  if (fontSize == 9 || fontSize == 10)
    return 2.0;
  if (fontSize == 11 || fontSize == 12)
    return 2.5;
  if (fontSize == 13 || fontSize == 14)
    return 3.0;
  return 3.25;
}

void FillStringList(std::span<const QString> items, QStringList &list) {
  FillStringListN(items.data(), static_cast<int>(items.size()), list);
}

void FillStringList(std::span<const QString> items, int highIndex, QStringList &list) {
  FillStringListN(items.data(), qBound(0, highIndex + 1, static_cast<int>(items.size())), list);
}

void FillStringListN(const QString *items, int count, QStringList &list) {
  list.clear();
  for (int i = 0; i < count; ++i)
    list.append(items[i]);
}

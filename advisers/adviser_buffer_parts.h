#pragma once
// What the loan comparison and refinance buffers share: the choice lists,
// their written result as clipboard lines and on paper, saving that keeps
// the reason of a failure, and the header of their older binary files.

#include "calculators/quick_calc_buffer.h"
#include "frame/files/drop_down_xfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

template <size_t N> QStringList ListOf(const std::array<QString, N> &names) {
  return QStringList(names.begin(), names.end());
}

// Whether the choice's index selects an item of the list.
inline bool InList(const TDropDownXfer &choice, const QStringList &list) {
  return choice.Index >= 0 && choice.Index < list.size();
}

// The paragraph lines of a written result for the clipboard: each line
// followed by a blank, an empty line as a paragraph break.
void AppendParagraphLines(std::vector<TSummaryLine> &lines, const QStringList &paragraphs);

// The paragraph lines on paper from half an inch, each wrapped at column
// 85, with an empty line after each.
void PrintParagraphs(PagePrinter &printer, const QStringList &paragraphs);

// Runs write (a data-file writer that raises); false, with the reason in
// error, when it failed.
template <class Fn> bool SaveKeepingError(QString &error, Fn &&write) {
  try {
    write();
    error.clear();
    return true;
  } catch (const EAppException &e) {
    error = e.Message();
    return false;
  }
}

// The first recordSize + 20 bytes of an older binary file (enough to tell
// a file of the right size); 124 when it cannot be read.
QByteArray ReadOlderFileBytes(const QString &fileName, int recordSize);

// The packed record after the 19-byte header of an older binary file (a
// length byte and up to 16 characters of the kind name, the major and the
// minor version); 124 for a file shorter than header and record, a name
// longer than its field, another kind or a version other than 1.0.
const uchar *OlderFileRecord(const QByteArray &bytes, int recordSize, const QByteArray &kindName);

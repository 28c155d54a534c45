#include "advisers/adviser_buffer_parts.h"

#include "engine/advisor_equations.h"
#include "engine/shared_utils.h"

#include <QFile>

namespace {

constexpr int kHeaderSize = 19;
constexpr int kKindNameWidth = 16;
constexpr int kWrapColumn = 85;

} // namespace

void AppendParagraphLines(std::vector<TSummaryLine> &lines, const QStringList &paragraphs) {
  for (const QString &line : paragraphs) {
    if (line.isEmpty())
      lines.push_back({QStringLiteral("\r\n\r\n"), {}, {}});
    else
      lines.push_back({QStringLiteral("%s "), {}, {line}});
  }
}

void PrintParagraphs(PagePrinter &printer, const QStringList &paragraphs) {
  for (const QString &line : paragraphs) {
    QString work = line;
    while (!work.isEmpty()) {
      QString head;
      QString tail;
      SplitAtColumn(&head, work, &tail, false, kWrapColumn);
      printer.PrintLeft(head, 0.5);
      printer.NewLine();
      if (tail == work)
        break; // nothing more could be cut off
      work = tail;
    }
    printer.NewLine();
  }
}

QByteArray ReadOlderFileBytes(const QString &fileName, int recordSize) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    RaiseAdvisorError(124);
  return file.read(kHeaderSize + recordSize + 1);
}

const uchar *OlderFileRecord(const QByteArray &bytes, int recordSize, const QByteArray &kindName) {
  if (bytes.size() < kHeaderSize + recordSize)
    RaiseAdvisorError(124);
  const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
  const int nameLength = data[0];
  if (nameLength > kKindNameWidth || QByteArray(bytes.constData() + 1, nameLength) != kindName ||
      data[17] != 1 || data[18] != 0)
    RaiseAdvisorError(124);
  return data + kHeaderSize;
}

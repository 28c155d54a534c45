#include "frame/files/save_xml_file.h"

#include "frame/files/cp1252_codec.h"
#include "frame/files/data_file_errors.h"

#include <QSaveFile>

QByteArray XmlFileBytes(const QStringList &lines) {
  const QString declaration = QString::fromLatin1(kXmlDeclaration);
  QByteArray out;
  bool hasDeclaration = false;
  for (const QString &line : lines)
    if (line.compare(declaration, Qt::CaseInsensitive) == 0) {
      hasDeclaration = true;
      break;
    }
  if (!hasDeclaration)
    out += QByteArray(kXmlDeclaration) + "\r\n";
  for (const QString &line : lines)
    out += EncodeCp1252Xml(line) + "\r\n";
  return out;
}

void SaveXMLFile(const QStringList &lines, const QString &fileName) {
  const QByteArray bytes = XmlFileBytes(lines);
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    RaiseDataFileError(DataFileError::WriteFailed, fileName, file.errorString());
}

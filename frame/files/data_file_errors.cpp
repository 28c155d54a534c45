#include "frame/files/data_file_errors.h"

#include "resources/string_table.h"

#include <QDir>

void RaiseDataFileError(DataFileError code, const QString &subject, const QString &detail) {
  Sid text = Sid::DataFileWriteFailed;
  switch (code) {
  case DataFileError::WriteFailed: text = Sid::DataFileWriteFailed; break;
  case DataFileError::ReadFailed: text = Sid::DataFileReadFailed; break;
  case DataFileError::NotXml: text = Sid::DataFileNotXml; break;
  case DataFileError::WrongKind: text = Sid::DataFileWrongKind; break;
  case DataFileError::MissingValue: text = Sid::DataFileMissingValue; break;
  case DataFileError::BadValue: text = Sid::DataFileBadValue; break;
  case DataFileError::NotFinite: text = Sid::DataFileNotFinite; break;
  }
  // Both at once, so that a "%2" in a file name is never taken for a marker.
  const QString message = LoadStr(text).arg(QDir::toNativeSeparators(subject), detail);
  throw EDataFileException(static_cast<int>(code), message, detail);
}

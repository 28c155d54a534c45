#pragma once
// Errors of reading and writing the program's files.

#include "engine/app_exception.h"

#include <QString>

enum class DataFileError : int {
  WriteFailed = 1,  // the file cannot be created or written
  ReadFailed = 2,   // the file cannot be opened or read
  NotXml = 3,       // not a well-formed document we accept
  WrongKind = 4,    // root element, calculator name or version differ
  MissingValue = 5, // a required element is missing or empty
  BadValue = 6,     // an element's text does not convert, or is out of range
  NotFinite = 7,    // a value to write is infinite or not a number
};

class EDataFileException : public EAppException {
public:
  using EAppException::EAppException;
  EDataFileException(int code, QString message, QString detail)
      : EAppException(code, std::move(message)), detail_(std::move(detail)) {}
  // What went wrong without the file's name (the system's reason), for a
  // message that names the file itself; may be empty.
  const QString &Detail() const noexcept { return detail_; }

private:
  QString detail_;
};

// Raises the error with its string-table text; Subject is the file name,
// Detail what went wrong (the element, the system's reason).
[[noreturn]] void RaiseDataFileError(DataFileError code, const QString &subject,
                                     const QString &detail = QString());

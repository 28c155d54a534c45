#pragma once
// Base of the program's typed errors. Every unit that reports failures has
// its own descendant and one raiser that maps a code to its string-table
// text; the window guard catches this base and shows Message() in a box.

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

class EAppException : public std::exception {
public:
  EAppException(int code, QString message)
      : code_(code), message_(std::move(message)), utf8_(message_.toUtf8()) {}

  int Code() const noexcept { return code_; }
  const QString &Message() const noexcept { return message_; }
  const char *what() const noexcept override { return utf8_.constData(); }

private:
  int code_;
  QString message_;
  QByteArray utf8_;
};

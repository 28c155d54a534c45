#pragma once
// The values of a data file: each is the text of its own element, found by
// name under its parent (the first direct child of that name), in the text
// forms every data file shares.
//
// Readers raise EDataFileException for a required value that is missing,
// empty or does not convert, and for a code or index out of its range; the
// document's read operation turns that into a failed read.

#include "frame/files/xml_tree.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <utility>

// Appends values under a parent, each name once (a second write of the same
// name replaces the text of the first element).
class TDataFileWriter {
public:
  explicit TDataFileWriter(QString fileName) : fileName_(std::move(fileName)) {}

  void Text(TXmlElement &parent, const QString &name, const QString &value);
  void Integer(TXmlElement &parent, const QString &name, int64_t value);
  // Widened or rounded to 64 bits first; raises for a value that is not a
  // finite number, before anything is written to the file.
  void Real(TXmlElement &parent, const QString &name, long double value);
  void Bool(TXmlElement &parent, const QString &name, bool value);
  // The date mask form: the program's date mask with a four-digit year.
  void Date(TXmlElement &parent, const QString &name, double dayNumber);
  // A group element of its own (created on first use).
  TXmlElement &Group(TXmlElement &parent, const QString &name);

private:
  QString fileName_;
};

class TDataFileReader {
public:
  explicit TDataFileReader(QString fileName) : fileName_(std::move(fileName)) {}

  // A group element that must be present.
  const TXmlElement &Group(const TXmlElement &parent, const QString &name) const;

  // Required values.
  int64_t Integer(const TXmlElement &parent, const QString &name, int64_t low, int64_t high) const;
  template <typename T> T IntegerOf(const TXmlElement &parent, const QString &name) const {
    return static_cast<T>(Integer(parent, name, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  double Real(const TXmlElement &parent, const QString &name) const;
  float Single(const TXmlElement &parent, const QString &name) const; // within the range of a float
  // A real that must lie within [low, high] (a percentage, a fraction).
  double RealIn(const TXmlElement &parent, const QString &name, double low, double high) const;
  float SingleIn(const TXmlElement &parent, const QString &name, float low, float high) const;
  bool Bool(const TXmlElement &parent, const QString &name) const;
  double Date(const TXmlElement &parent, const QString &name) const;

  // Optional values: changed only when the element is present and not
  // empty; a text that is there but does not convert still fails the read.
  // Width > 0 keeps only the first Width characters of a text.
  void Text(const TXmlElement &parent, const QString &name, QString &field, int width = 0) const;
  // A text whose element must be there; an empty one is an empty text.
  QString RequiredText(const TXmlElement &parent, const QString &name, int width = 0) const;
  template <typename T>
  void OptionalInteger(const TXmlElement &parent, const QString &name, T &field) const {
    if (Present(parent, name))
      field = IntegerOf<T>(parent, name);
  }
  void OptionalReal(const TXmlElement &parent, const QString &name, double &field) const;
  void OptionalReal(const TXmlElement &parent, const QString &name, long double &field) const;
  void OptionalSingle(const TXmlElement &parent, const QString &name, float &field) const;
  void OptionalBool(const TXmlElement &parent, const QString &name, bool &field) const;
  void OptionalDate(const TXmlElement &parent, const QString &name, double &field) const;

  // The element is there and its text is not empty.
  static bool Present(const TXmlElement &parent, const QString &name);

  // The same conversions and faults for a value found already (records read
  // as the parser meets them): text is null when the element is not there,
  // parent is the name of the element it belongs to.
  int64_t IntegerValue(QStringView parent, const QString &name, const QString *text, int64_t low,
                       int64_t high) const;
  double RealValue(QStringView parent, const QString &name, const QString *text) const;
  bool BoolValue(QStringView parent, const QString &name, const QString *text) const;
  double DateValue(QStringView parent, const QString &name, const QString *text) const;
  // Raises the fault of a missing element when text is null.
  void RequireElement(QStringView parent, const QString &name, const QString *text) const;

  // Ranges of the codes and indexes that files carry.
  static constexpr int64_t kLastPaymentFreqItem = 10;     // items 0 to 10: codes 1 to 11
  static constexpr int64_t kLastCompoundingFreqItem = 12; // items 0 to 12: codes 0 to 12

private:
  const QString &Required(const TXmlElement &parent, const QString &name) const;
  [[noreturn]] void Bad(const TXmlElement &parent, const QString &name) const;
  const QString &RequiredValue(QStringView parent, const QString &name, const QString *text) const;
  [[noreturn]] void BadValue(QStringView parent, const QString &name, const QString *text) const;

  // The program's date mask (with a four-digit year), looked up once per
  // reader: a file's dates are all read with the same one.
  const QString &DateFormat() const;

  QString fileName_;
  mutable QString dateFormat_;
  mutable bool haveDateFormat_ = false;
};

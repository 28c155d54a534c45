#include "frame/files/data_file_values.h"

#include "engine/masks.h"
#include "frame/files/data_file_errors.h"
#include "frame/files/value_texts.h"

#include <cfloat>
#include <cmath>

void TDataFileWriter::Text(TXmlElement &parent, const QString &name, const QString &value) {
  parent.ChildOrAdd(name).SetText(value);
}

void TDataFileWriter::Integer(TXmlElement &parent, const QString &name, int64_t value) {
  Text(parent, name, QString::number(value));
}

void TDataFileWriter::Real(TXmlElement &parent, const QString &name, long double value) {
  const auto v = static_cast<double>(value);
  if (!std::isfinite(v))
    RaiseDataFileError(DataFileError::NotFinite, fileName_, name);
  Text(parent, name, FloatToText(v));
}

void TDataFileWriter::Bool(TXmlElement &parent, const QString &name, bool value) {
  Text(parent, name, BoolToText(value));
}

void TDataFileWriter::Date(TXmlElement &parent, const QString &name, double dayNumber) {
  const QString text = DateToText(dayNumber);
  if (text.isEmpty())
    RaiseDataFileError(DataFileError::NotFinite, fileName_, name);
  Text(parent, name, text);
}

TXmlElement &TDataFileWriter::Group(TXmlElement &parent, const QString &name) {
  return parent.ChildOrAdd(name);
}

bool TDataFileReader::Present(const TXmlElement &parent, const QString &name) {
  const TXmlElement *e = parent.Child(name);
  return e && !e->Text().isEmpty();
}

const TXmlElement &TDataFileReader::Group(const TXmlElement &parent, const QString &name) const {
  const TXmlElement *e = parent.Child(name);
  if (!e)
    RaiseDataFileError(DataFileError::MissingValue, fileName_, parent.Name() + u'/' + name);
  return *e;
}

const QString &TDataFileReader::DateFormat() const {
  if (!haveDateFormat_) {
    dateFormat_ = AppMasks().DateMask(true);
    haveDateFormat_ = true;
  }
  return dateFormat_;
}

namespace {

const QString *TextOf(const TXmlElement *e) { return e ? &e->Text() : nullptr; }

} // namespace

const QString &TDataFileReader::Required(const TXmlElement &parent, const QString &name) const {
  return RequiredValue(parent.Name(), name, TextOf(parent.Child(name)));
}

void TDataFileReader::Bad(const TXmlElement &parent, const QString &name) const {
  BadValue(parent.Name(), name, TextOf(parent.Child(name)));
}

const QString &TDataFileReader::RequiredValue(QStringView parent, const QString &name, const QString *text) const {
  if (!text || text->isEmpty())
    RaiseDataFileError(DataFileError::MissingValue, fileName_, parent.toString() + u'/' + name);
  return *text;
}

void TDataFileReader::BadValue(QStringView parent, const QString &name, const QString *text) const {
  RaiseDataFileError(DataFileError::BadValue, fileName_,
                     QStringLiteral("%1/%2 \"%3\"").arg(parent, name, text ? text->left(40) : QString()));
}

void TDataFileReader::RequireElement(QStringView parent, const QString &name, const QString *text) const {
  if (!text)
    RaiseDataFileError(DataFileError::MissingValue, fileName_, parent.toString() + u'/' + name);
}

int64_t TDataFileReader::IntegerValue(QStringView parent, const QString &name, const QString *text, int64_t low,
                                      int64_t high) const {
  const auto v = TextToIntegerIn(RequiredValue(parent, name, text), low, high);
  if (!v)
    BadValue(parent, name, text);
  return *v;
}

double TDataFileReader::RealValue(QStringView parent, const QString &name, const QString *text) const {
  const auto v = TextToFloat(RequiredValue(parent, name, text));
  if (!v)
    BadValue(parent, name, text);
  return *v;
}

bool TDataFileReader::BoolValue(QStringView parent, const QString &name, const QString *text) const {
  const auto v = TextToBool(RequiredValue(parent, name, text));
  if (!v)
    BadValue(parent, name, text);
  return *v;
}

double TDataFileReader::DateValue(QStringView parent, const QString &name, const QString *text) const {
  const auto v = TextToDate(RequiredValue(parent, name, text), DateFormat());
  if (!v)
    BadValue(parent, name, text);
  return *v;
}

int64_t TDataFileReader::Integer(const TXmlElement &parent, const QString &name, int64_t low, int64_t high) const {
  const auto v = TextToIntegerIn(Required(parent, name), low, high);
  if (!v)
    Bad(parent, name);
  return *v;
}

double TDataFileReader::Real(const TXmlElement &parent, const QString &name) const {
  const auto v = TextToFloat(Required(parent, name));
  if (!v)
    Bad(parent, name);
  return *v;
}

float TDataFileReader::Single(const TXmlElement &parent, const QString &name) const {
  const double v = Real(parent, name);
  // The largest float is written with 15 digits, which rounds it up past
  // itself; its own text must still read back.
  constexpr double kLargestFloatText = 3.40282346638529E38;
  if (std::fabs(v) > kLargestFloatText)
    Bad(parent, name);
  if (std::fabs(v) > FLT_MAX)
    return std::copysign(FLT_MAX, static_cast<float>(v > 0 ? 1 : -1));
  return static_cast<float>(v);
}

double TDataFileReader::RealIn(const TXmlElement &parent, const QString &name, double low, double high) const {
  const double v = Real(parent, name);
  if (v < low || v > high)
    Bad(parent, name);
  return v;
}

float TDataFileReader::SingleIn(const TXmlElement &parent, const QString &name, float low, float high) const {
  const float v = Single(parent, name);
  if (v < low || v > high)
    Bad(parent, name);
  return v;
}

bool TDataFileReader::Bool(const TXmlElement &parent, const QString &name) const {
  const auto v = TextToBool(Required(parent, name));
  if (!v)
    Bad(parent, name);
  return *v;
}

double TDataFileReader::Date(const TXmlElement &parent, const QString &name) const {
  const auto v = TextToDate(Required(parent, name), DateFormat());
  if (!v)
    Bad(parent, name);
  return *v;
}

void TDataFileReader::Text(const TXmlElement &parent, const QString &name, QString &field, int width) const {
  if (!Present(parent, name))
    return;
  const QString &text = parent.Child(name)->Text();
  field = width > 0 ? text.left(width) : text;
}

QString TDataFileReader::RequiredText(const TXmlElement &parent, const QString &name, int width) const {
  const TXmlElement *e = parent.Child(name);
  if (!e)
    RaiseDataFileError(DataFileError::MissingValue, fileName_, parent.Name() + u'/' + name);
  return width > 0 ? e->Text().left(width) : e->Text();
}

void TDataFileReader::OptionalReal(const TXmlElement &parent, const QString &name, double &field) const {
  if (Present(parent, name))
    field = Real(parent, name);
}

void TDataFileReader::OptionalReal(const TXmlElement &parent, const QString &name, long double &field) const {
  if (Present(parent, name))
    field = Real(parent, name);
}

void TDataFileReader::OptionalSingle(const TXmlElement &parent, const QString &name, float &field) const {
  if (Present(parent, name))
    field = Single(parent, name);
}

void TDataFileReader::OptionalBool(const TXmlElement &parent, const QString &name, bool &field) const {
  if (Present(parent, name))
    field = Bool(parent, name);
}

void TDataFileReader::OptionalDate(const TXmlElement &parent, const QString &name, double &field) const {
  if (Present(parent, name))
    field = Date(parent, name);
}

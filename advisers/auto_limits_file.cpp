#include "advisers/auto_limits_file.h"

#include "frame/files/value_texts.h"
#include "frame/files/xml_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// One attribute as a number; false when it is missing or not a number.
bool ReadValue(const TXmlElement &row, const QString &name, float &target) {
  if (!row.HasAttribute(name))
    return false;
  const std::optional<double> value = TextToFloat(row.Attribute(name).trimmed());
  if (!value)
    return false;
  target = static_cast<float>(*value);
  return true;
}

// The rows of a section's list element, by position, into table; true when
// the section is absent or every row read.
template <typename Row, size_t N, typename ReadRow>
bool ReadSection(const TXmlElement &root, const char *section, const char *list,
                 std::array<Row, N> &table, ReadRow readRow) {
  const TXmlElement *s = root.Child(QString::fromLatin1(section));
  if (!s)
    return true;
  const TXmlElement *l = s->Child(QString::fromLatin1(list));
  if (!l)
    return true;
  size_t index = 0;
  for (const auto &row : l->Children()) {
    if (index >= N)
      break;
    if (!readRow(*row, table[index]))
      return false;
    ++index;
  }
  return true;
}

auto InclusionReader(int years) {
  return [years](const TXmlElement &row, TInclusionRow &target) {
    if (!ReadValue(row, QStringLiteral("Value"), target.Value))
      return false;
    for (int y = 0; y < years; ++y)
      if (!ReadValue(row, QStringLiteral("Year%1").arg(y + 1), target.Years[static_cast<size_t>(y)]))
        return false;
    return true;
  };
}

auto LimitReader(int values) {
  return [values](const TXmlElement &row, TDepLimitRow &target) {
    if (!ReadValue(row, QStringLiteral("Value"), target.Value))
      return false;
    for (int v = 0; v < values; ++v)
      if (!ReadValue(row, QStringLiteral("Value%1").arg(v + 1), target.Values[static_cast<size_t>(v)]))
        return false;
    return true;
  };
}

} // namespace

std::optional<TVehicleLimits> ParseAutoLimits(const QByteArray &bytes) {
  TXmlDocument doc;
  if (!doc.Parse(bytes) || !doc.Root() || doc.Root()->Name() != QLatin1String("Auto"))
    return std::nullopt;
  const TXmlElement &root = *doc.Root();
  TVehicleLimits limits;
  const bool ok =
      ReadSection(root, "ElectricCarInclusion", "Prices", limits.ElectricCarInclusion, InclusionReader(5)) &&
      ReadSection(root, "CarInclusion", "Prices", limits.CarInclusion, InclusionReader(6)) &&
      ReadSection(root, "CarMaxDepreciation", "Years", limits.CarMaxDepreciation, LimitReader(4)) &&
      ReadSection(root, "ElectricCarMaxDepreciation", "Years", limits.ElectricCarMaxDepreciation,
                  LimitReader(4)) &&
      ReadSection(root, "NonQualifiedCarMaxDepreciation", "Years",
                  limits.NonQualifiedCarMaxDepreciation, LimitReader(1)) &&
      ReadSection(root, "NonQualifiedElectricCarMaxDepreciation", "Years",
                  limits.NonQualifiedElectricCarMaxDepreciation, LimitReader(1));
  if (!ok)
    return std::nullopt;
  return limits;
}

std::optional<TVehicleLimits> ReadAutoLimits(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  return ParseAutoLimits(file.readAll());
}

QString AutoLimitsFileName() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("auto.xml"));
}

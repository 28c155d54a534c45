#include "frame/skin_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "resources/string_table.h"

std::optional<QString> SkinFileRefusal(const QString &fileName) {
  QString path = fileName;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QStringList parts = path.split(QLatin1Char('/'));
  if (!parts.constLast().endsWith(QLatin1String(".skn"), Qt::CaseInsensitive) ||
      parts.contains(QLatin1String("..")))
    return LoadStr(Sid::SSkinNotInFolder);
  if (QFileInfo(fileName).size() > kMaxSkinSize)
    return LoadStr(Sid::SSkinTooLarge).arg(kMaxSkinSize);
  return std::nullopt;
}

TSkinData &SkinData() {
  static TSkinData skin;
  return skin;
}

void TSkinData::SetActive(bool active) {
  if (!active) {
    if (active_)
      qApp->setStyleSheet(QString());
    active_ = false;
    color_ = QColor();
    return;
  }
  QFile file(SkinFile);
  if (SkinFileRefusal(SkinFile) || !file.open(QIODevice::ReadOnly)) {
    SetActive(false);
    return;
  }
  // Never more than the limit, even from a file that grows while read.
  const QByteArray bytes = file.read(kMaxSkinSize + 1);
  if (bytes.size() > kMaxSkinSize) {
    SetActive(false);
    return;
  }
  const QString sheet = QString::fromUtf8(bytes);
  static const QRegularExpression background(
      QStringLiteral(R"(background(?:-color)?\s*:\s*([#\w()., ]+?)\s*[;}])"));
  const auto match = background.match(sheet);
  color_ = match.hasMatch() ? QColor::fromString(match.captured(1)) : QColor();
  qApp->setStyleSheet(sheet);
  active_ = true;
}

QString SkinFolder(const QString &storedPath) {
  QString path = storedPath;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QDir::isRelativePath(path))
    path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
  path = QDir::cleanPath(path);
  return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

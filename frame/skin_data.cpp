#include "frame/skin_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
  if (!file.open(QIODevice::ReadOnly)) {
    SetActive(false);
    return;
  }
  const QString sheet = QString::fromUtf8(file.readAll());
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

#include "frame/settings/settings_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString SettingsFolder;

namespace {
QString WithSlash(QString path) {
  if (!path.endsWith(u'/'))
    path += u'/';
  return path;
}
} // namespace

QString ResolveSettingsFolder() {
  QString folder = qEnvironmentVariable(kSettingsDirVariable);
  if (folder.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folder = WithSlash(base) + QString::fromUtf8(kMakerFolder) + u'/' + QString::fromUtf8(kProductFolder);
  }
  folder = WithSlash(QDir::cleanPath(folder));
  QDir().mkpath(folder + QStringLiteral("Data"));
  if (!QFileInfo(folder).isDir())
    folder = WithSlash(QCoreApplication::applicationDirPath());
  SettingsFolder = folder;
  return folder;
}

QString DataFolder() { return SettingsFolder + QStringLiteral("Data/"); }

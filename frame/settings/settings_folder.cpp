#include "frame/settings/settings_folder.h"

#include "platform/system_facts.h"

#include <QDir>
#include <QFileInfo>

QString SettingsFolder;

namespace {
QString WithSlash(QString path) {
  if (!path.endsWith(u'/'))
    path += u'/';
  return path;
}
} // namespace

bool ResolveSettingsFolder() {
  QString folder = qEnvironmentVariable(kSettingsDirVariable);
  if (folder.isEmpty()) {
    const QString base = platform::SystemFacts().AppDataFolder();
    folder = WithSlash(base) + QString::fromUtf8(kMakerFolder) + u'/' + QString::fromUtf8(kProductFolder);
  }
  folder = WithSlash(QDir::cleanPath(folder));
  QDir().mkpath(folder + QStringLiteral("Data"));
  SettingsFolder = folder;
  return QFileInfo(folder).isDir();
}

QString DataFolder() { return SettingsFolder + QStringLiteral("Data/"); }

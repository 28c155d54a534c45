#include "frame/settings/settings_folder.h"

#include "platform/system_facts.h"

#include <QCoreApplication>
#include <QDir>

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
    // Without a data folder the path part alone is used, which leads to the
    // program's folder below when it cannot be made.
    const QString base = platform::SystemFacts().AppDataFolder();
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

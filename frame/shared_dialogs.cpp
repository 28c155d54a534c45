#include "frame/shared_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QTableView>

#include "frame/settings/settings_folder.h"
#include "platform/file_dialogs.h"
#include "platform/grid_banding.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

namespace {

QColor g_skinColor; // invalid: no skin

// Where the dialogs start when the caller names no usable folder. The
// program's own folder (where the files of old versions started) is not a
// place for the user's files; the data folder beside the settings is.
QString FallbackFolder() {
  if (!SettingsFolder.isEmpty())
    return DataFolder();
  return QCoreApplication::applicationDirPath();
}

} // namespace

QColor SkinBackgroundColor() {
  return g_skinColor.isValid() ? g_skinColor : QApplication::palette().color(QPalette::Button);
}

void SetSkinBackgroundColor(const QColor &color) { g_skinColor = color; }

void SetGridBanding(QTableView *grid, bool banded, bool skinned) {
  if (!grid)
    return;
  platform::RowBanding bands;
  bands.banded = banded;
  bands.bandColor = skinned ? SkinBackgroundColor() : platform::DefaultBandColor();
  bands.secondColor = platform::DefaultPlainColor();
  bands.plainColor = skinned ? SkinBackgroundColor() : platform::DefaultPlainColor();
  platform::SetRowBanding(grid, bands);
}

QString OpenFileDialog(const QString &ext, const QString &caption, const QString &initialDir) {
  const QString ext3 = ext.left(3);
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Open;
  request.parent = QApplication::activeWindow();
  request.filter = platform::QtFilterFromPairs(caption + QStringLiteral("|*.") + ext3 + QLatin1Char('|') +
                                               LoadStr(Sid::SAllFiles) + QStringLiteral("(*.*)|*.*"));
  request.startFolder = initialDir.isEmpty() ? FallbackFolder() : initialDir;
  request.fileName = QStringLiteral("*.") + ext3;
  request.mustExist = true;
  return platform::RunFileDialog(request).value_or(QString());
}

bool SaveFileDialog(const QString &defaultExt, const QString &fileName, const QString &initialDir,
                    const QString &filter, QString &result) {
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Save;
  request.parent = QApplication::activeWindow();
  request.filter = platform::QtFilterFromPairs(filter);
  request.startFolder =
      !initialDir.isEmpty() && QFileInfo(initialDir).isDir() ? initialDir : FallbackFolder();
  request.fileName = fileName;
  request.defaultSuffix = defaultExt;
  request.confirmOverwrite = true;
  const auto chosen = platform::RunFileDialog(request);
  if (!chosen)
    return false;
  result = platform::ForceFileExtension(*chosen, defaultExt);
  return true;
}

QString GetRegisteredOwner() { return platform::SystemFacts().OwnerFullName(); }

QString GetRegisteredOrganization() { return platform::SystemFacts().Organization(); }

quint8 GetWindowsVersionCode() { return platform::SystemFacts().OsVersion().kernelType.isEmpty() ? 0 : 9; }

QString GetAppDataFolder() { return platform::SystemFacts().AppDataFolder(); }

#include "platform/file_dialogs.h"

#include "platform/message_box.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {

FileDialogHandler &Handler() {
  static FileDialogHandler handler;
  return handler;
}

std::optional<QString> RunRealDialog(const FileDialogRequest &request) {
  QFileDialog dialog(request.parent, request.caption, request.startFolder, request.filter);
  if (request.mode == FileDialogRequest::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  } else if (request.mode == FileDialogRequest::Folder) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.defaultSuffix.isEmpty())
    dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty())
    dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

} // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  FileDialogHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

std::optional<QString> RunFileDialog(const FileDialogRequest &request) {
  if (Handler())
    return Handler()(request);
  if (NoUserPresent()) {
    qWarning("File dialog with nobody to answer it: %s", qPrintable(request.caption));
    return std::nullopt;
  }
  return RunRealDialog(request);
}

QString QtFilterFromPairs(const QString &pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns = patterns.simplified();
    // "*.*" means every file; on this platform names need not have a dot.
    if (patterns == QLatin1String("*.*"))
      patterns = QStringLiteral("*");
    entries << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return entries.join(QStringLiteral(";;"));
}

QString ForceFileExtension(const QString &fileName, const QString &ext) {
  if (fileName.isEmpty())
    return {};
  const qsizetype lastSep =
      std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot > lastSep)
    return fileName.left(dot + 1) + ext;
  return fileName + QLatin1Char('.') + ext;
}

} // namespace platform

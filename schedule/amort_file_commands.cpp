// The schedule window's file commands: Open, Save, Save As, the four recent
// files, dropped files and the file handed over by the main window.
//
// A load reads into a new schedule and replaces the one on screen only when
// the read succeeded; a failed save is reported and changes nothing of the
// window's state.

#include "engine/app_exception.h"
#include "frame/settings/app_info.h"
#include "frame/shared_dialogs.h"
#include "platform/error_guard.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/amort_calc.h"
#include "schedule/amort_details_form.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

const QString kExtension = QStringLiteral("amo");

QString NamePart(const QString &fileName) { return QFileInfo(fileName).fileName(); }

bool IsQuickFileName(const QString &fileName) {
  return NamePart(fileName).compare(QStringLiteral("Last.amo"), Qt::CaseInsensitive) == 0;
}

// The first local file of a drop; empty when there is none.
QString DroppedFile(const QMimeData *data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().constFirst().isLocalFile())
    return {};
  return data->urls().constFirst().toLocalFile();
}

} // namespace

void TcalcAmort::BuildFileMenu(QMenu *file, QAction *before) {
  mniLine2 = file->insertSeparator(before);
  for (size_t i = 0; i < mniFile.size(); ++i) {
    QAction *entry = new QAction(file);
    file->insertAction(before, entry);
    entry->setVisible(false);
    connect(entry, &QAction::triggered, this, [this, i] { RecentFileClick(static_cast<int>(i)); });
    mniFile[i] = entry;
  }
  mniLine2->setVisible(false);
  setAcceptDrops(true);
}

void TcalcAmort::ShowFileCaption() {
  setWindowTitle(BaseCaption() + QStringLiteral(" ") + QStringLiteral(" - [") + NamePart(currentFile_) +
                 QLatin1Char(']'));
}

bool TcalcAmort::AskToSaveFirst(const char *ending) {
  if (!buffer_->HasRows() || !unsaved_)
    return true;
  const QString text = LoadStr(Sid::SSfUnsavedLoan) + QStringLiteral("\r\n\r\n") + LoadStr(Sid::SSfAskSave) +
                       QLatin1String(ending);
  switch (platform::Ask(this, text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Warning)) {
  case platform::MsgAnswer::Yes:
    SaveSchedule();
    return true;
  case platform::MsgAnswer::No:
    return true;
  default:
    return false;
  }
}

void TcalcAmort::OpenWithDialog() {
  if (!AskToSaveFirst("\r\n\r"))
    return;
  QString name;
  try {
    name = OpenFileDialog(kExtension, LoadStr(Sid::SSfOpenFilter), AppInfo ? AppInfo->DataPath() : QString());
  } catch (const std::exception &) {
    return; // the dialog's own failure ends the command quietly
  }
  if (name.isEmpty() || !QFileInfo(name).isFile())
    return;
  platform::TWaitCursor wait;
  LoadFile(name);
}

bool TcalcAmort::LoadFile(const QString &fileName) {
  platform::TWaitCursor wait;
  if (!buffer_->LoadFromFile(fileName)) {
    // The schedule on screen stays as it was; the message says why.
    QString text = LoadStr(Sid::SUnsupportedDataFile) + QStringLiteral("\r\r") + fileName;
    if (!buffer_->LastLoadError().isEmpty())
      text += QStringLiteral("\r\r") + buffer_->LastLoadError();
    platform::ShowError(this, text);
    return false;
  }
  calcState_ = 0;
  fileOpen_ = true;
  currentFile_ = fileName;
  ShowFileCaption();
  UpdateRecentFiles(fileName);
  ShowInputs();
  ShowLoadedSchedule();
  unsaved_ = false;
  return true;
}

void TcalcAmort::OpenNamedFile(const QString &fileName) {
  if (!AskToSaveFirst("\r\n\r\n"))
    return;
  platform::TWaitCursor wait;
  if (!QFileInfo(fileName).isFile()) {
    platform::ShowInformation(this, LoadStr(Sid::SSfFileNotFound) + QStringLiteral("\r\r") + fileName);
    return;
  }
  LoadFile(fileName);
}

void TcalcAmort::RecentFileClick(int slot) {
  const QString name = buffer_->RecentFiles[static_cast<size_t>(slot)];
  if (!name.isEmpty())
    OpenNamedFile(name);
}

void TcalcAmort::SaveSchedule() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    platform::TWaitCursor wait;
    ReadInputs();
    calcState_ = 0;
    {
      TfrmAmortDetails details(this);
      details.SetAccountInfo(&buffer_->GetAccount());
      details.SetLoanRec(&buffer_->GetLoanRec());
      details.exec();
    }
    if (IsQuickFileName(currentFile_))
      SaveFileAs();
    else
      SaveFile();
    SetScheduleShown(true);
    calcState_ = 1;
    UpdateSolvedMarks();
  });
}

bool TcalcAmort::WriteFile(const QString &fileName) {
  platform::TWaitCursor wait;
  try {
    if (buffer_->SaveToFile(fileName))
      return true;
    platform::ShowWarning(this, LoadStr(Sid::SSfNotSaved));
  } catch (const EAppException &e) {
    platform::ShowWarning(this, LoadStr(Sid::SSfNotSaved) + QStringLiteral("\r\r") + e.Message());
  }
  return false;
}

void TcalcAmort::SaveFile() {
  if (!fileOpen_) {
    SaveFileAs();
    return;
  }
  if (!WriteFile(currentFile_))
    return;
  ShowFileCaption();
  UpdateRecentFiles(currentFile_);
  unsaved_ = false;
}

void TcalcAmort::SaveFileAs() {
  const QString offered = fileOpen_ ? NamePart(currentFile_) : QStringLiteral("Last.") + kExtension;
  const QString filter = LoadStr(Sid::SSfProductPrefix) + LoadStr(Sid::SSfScheduleFiles) + QStringLiteral(" (*.amo)|*.") +
                         kExtension + QLatin1Char('|') + LoadStr(Sid::SSfAllFiles) + QStringLiteral(" (*.*)|*.*|");
  QString chosen;
  try {
    if (!SaveFileDialog(kExtension, offered, AppInfo ? AppInfo->DataPath() : QString(), filter, chosen))
      return;
  } catch (const std::exception &) {
    return;
  }
  if (chosen.isEmpty() || !WriteFile(chosen))
    return;
  fileOpen_ = true;
  currentFile_ = chosen;
  ShowFileCaption();
  UpdateRecentFiles(chosen);
  unsaved_ = false;
}

void TcalcAmort::UpdateRecentFiles(const QString &fileName) {
  auto &recent = buffer_->RecentFiles;
  if (!fileName.isEmpty() && !IsQuickFileName(fileName) &&
      std::find(recent.begin(), recent.end(), fileName) == recent.end()) {
    buffer_->SetRecentFile4(recent[2]);
    buffer_->SetRecentFile3(recent[1]);
    buffer_->SetRecentFile2(recent[0]);
    buffer_->SetRecentFile1(fileName);
  }
  if (!mniLine2)
    return;
  bool any = false;
  for (size_t i = 0; i < mniFile.size(); ++i) {
    mniFile[i]->setText(QStringLiteral("%1. ").arg(i + 1) + recent[i]);
    mniFile[i]->setVisible(!recent[i].isEmpty());
    any = any || !recent[i].isEmpty();
  }
  mniLine2->setVisible(any);
}

void TcalcAmort::SaveQuickFile() {
  ReadInputs();
  buffer_->SaveToFile(quickFile_);
}

void TcalcAmort::dragEnterEvent(QDragEnterEvent *event) {
  if (!DroppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TcalcAmort::dropEvent(QDropEvent *event) {
  const QString name = DroppedFile(event->mimeData());
  if (name.isEmpty())
    return;
  event->acceptProposedAction();
  OpenNamedFile(name);
}

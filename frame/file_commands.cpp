#include "frame/file_commands.h"

#include "frame/calc_window.h"
#include "frame/shared_dialogs.h"
#include "frame/settings/app_info.h"
#include "frame/settings/settings_folder.h"
#include "platform/error_guard.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

QString FilePart(const QString &path) { return QFileInfo(path).fileName(); }

QString MenuText(const QString &text) {
  QString escaped = text;
  return escaped.replace(u'&', QStringLiteral("&&"));
}

// The first local file of a drop, whole.
QString FirstDroppedFile(const QMimeData *mime) {
  if (!mime || !mime->hasUrls())
    return {};
  for (const QUrl &url : mime->urls())
    if (url.isLocalFile())
      return url.toLocalFile();
  return {};
}

} // namespace

TFileCommands::TFileCommands(TCalcWindow *window, TFileKind kind, TFileHooks hooks)
    : QObject(window), window_(window), kind_(std::move(kind)), hooks_(std::move(hooks)) {
  mnuOpen_ = new QAction(LoadStr(Sid::SFcMenuOpen), window);
  mnuOpen_->setObjectName("mnuOpen");
  mnuOpen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(mnuOpen_, &QAction::triggered, this, [this] { guarded(window_, [this] { Open(); }); });
  mnuSave_ = new QAction(LoadStr(Sid::SFcMenuSave), window);
  mnuSave_->setObjectName("mnuSave");
  mnuSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(mnuSave_, &QAction::triggered, this, [this] { guarded(window_, [this] { SaveData(); }); });
  saveAs_ = new QAction(LoadStr(Sid::SFcMenuSaveAs), window);
  saveAs_->setObjectName("SaveAs1");
  connect(saveAs_, &QAction::triggered, this, [this] { guarded(window_, [this] { SaveFileAs(); }); });
  mniLine2_ = new QAction(window);
  mniLine2_->setSeparator(true);
  mniLine2_->setObjectName("mniLine2");
  for (int i = 0; i < kRecentCount; ++i) {
    QAction *item = new QAction(window);
    item->setObjectName(QStringLiteral("mniFile%1").arg(i + 1));
    connect(item, &QAction::triggered, this, [this, i] {
      guarded(window_, [this, i] {
        if (!recent_[static_cast<size_t>(i)].isEmpty())
          OpenFile(recent_[static_cast<size_t>(i)]);
      });
    });
    mniFile_[static_cast<size_t>(i)] = item;
  }
  ShowRecentItems();
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

QString TFileCommands::QuickFileName() const {
  return SettingsFolder + QStringLiteral("Last.") + kind_.Extension;
}

void TFileCommands::AddFileActions(QMenu *menu) {
  menu->addAction(mnuOpen_);
  menu->addAction(mnuSave_);
  menu->addAction(saveAs_);
}

void TFileCommands::AddRecentItems(QMenu *menu) {
  menu->addAction(mniLine2_);
  for (QAction *item : mniFile_)
    menu->addAction(item);
}

void TFileCommands::LoadRecentFiles() {
  for (int i = 0; i < kRecentCount; ++i)
    recent_[static_cast<size_t>(i)] =
        AppInfo->ReadString(kind_.SettingsSection, QStringLiteral("RecentFileName%1").arg(i + 1), QString());
  ShowRecentItems();
}

bool TFileCommands::LoadQuickFile() {
  if (!QFileInfo::exists(QuickFileName()) || !LoadFile(QuickFileName()))
    return false;
  window_->setWindowTitle(window_->BaseCaption() + u' ' + QString::number(window_->InstanceNo()));
  return true;
}

void TFileCommands::SaveQuickFile() {
  hooks_.ReadInputs();
  hooks_.Save(QuickFileName());
}

void TFileCommands::ForgetFile() {
  window_->setWindowTitle(window_->BaseCaption() + u' ' + QString::number(window_->InstanceNo()));
  hasFile_ = false;
  fileName_.clear();
  modified_ = false;
}

bool TFileCommands::ConfirmSave() { return AskSave(false); }

void TFileCommands::SetPendingEntry(std::function<bool()> pending, std::function<void()> cancel) {
  pendingEntry_ = std::move(pending);
  cancelEntry_ = std::move(cancel);
}

// The save question, asked when the window is modified or an entry is
// pending; No cancels the pending entry.
bool TFileCommands::AskSave(bool pending) {
  if (!modified_ && !pending)
    return true;
  switch (platform::Ask(window_, LoadStr(Sid::SFcSaveChanges), platform::MsgButtons::YesNoCancel,
                        platform::MsgIcon::Warning)) {
  case platform::MsgAnswer::Yes:
    return SaveData();
  case platform::MsgAnswer::No:
    if (pending && cancelEntry_)
      cancelEntry_();
    return true;
  default:
    return false;
  }
}

void TFileCommands::Open() {
  hooks_.ReadInputs();
  if (!ConfirmSave())
    return;
  const QString chosen = OpenFileDialog(kind_.Extension, kind_.OpenFilterText, AppInfo->DataPath());
  if (chosen.isEmpty())
    return;
  platform::TWaitCursor wait;
  if (QFileInfo::exists(chosen))
    LoadFile(chosen);
}

bool TFileCommands::SaveData() {
  if (hasFile_ && FilePart(fileName_) == FilePart(QuickFileName()))
    return SaveFileAs(); // Save never writes over the quick file
  return SaveFile();
}

bool TFileCommands::SaveFile() {
  if (!hasFile_)
    return SaveFileAs();
  return SaveTo(fileName_);
}

bool TFileCommands::SaveFileAs() {
  const QString proposed = hasFile_ ? FilePart(fileName_) : QStringLiteral("Last.") + kind_.Extension;
  const QString filter = LoadStr(Sid::SFcProductPrefix) + kind_.KindName + QStringLiteral(" (*.") +
                         kind_.Extension + QStringLiteral(")|*.") + kind_.Extension + u'|' +
                         LoadStr(Sid::SFcAllFilesSave) + QStringLiteral(" (*.*)|*.*|");
  QString chosen;
  if (!SaveFileDialog(kind_.Extension, proposed, AppInfo->DataPath(), filter, chosen) || chosen.isEmpty())
    return false;
  return SaveTo(chosen);
}

// Commits the window's file state only once the file is written.
bool TFileCommands::SaveTo(const QString &path) {
  platform::TWaitCursor wait;
  const bool saved = guarded(window_, [&] {
    hooks_.ReadInputs();
    hooks_.Save(path);
  });
  if (!saved)
    return false;
  hasFile_ = true;
  fileName_ = path;
  ShowFileCaption(path);
  UpdateRecentFiles(path);
  modified_ = false;
  return true;
}

bool TFileCommands::LoadFile(const QString &path) {
  bool loaded = false;
  try {
    loaded = hooks_.Load(path);
  } catch (const std::exception &) {
    loaded = false; // a reader that raises is a refusal like any other
  }
  if (!loaded) {
    platform::ShowError(window_, LoadStr(Sid::SUnsupportedDataFile) + u' ' + path);
    return false;
  }
  hasFile_ = true;
  fileName_ = path;
  ShowFileCaption(path);
  UpdateRecentFiles(path);
  hooks_.Loaded();
  modified_ = false;
  return true;
}

void TFileCommands::OpenFile(const QString &path) {
  bool pending = false;
  if (pendingEntry_)
    pending = pendingEntry_();
  else
    hooks_.ReadInputs();
  if (!AskSave(pending))
    return;
  if (!QFileInfo::exists(path)) {
    platform::ShowInformation(window_, LoadStr(Sid::SSchedErr1068));
    return;
  }
  LoadFile(path);
}

void TFileCommands::UpdateRecentFiles(const QString &path) {
  if (!path.isEmpty() && FilePart(path) != FilePart(QuickFileName()) &&
      std::find(recent_.begin(), recent_.end(), path) == recent_.end()) {
    for (int i = kRecentCount - 1; i > 0; --i)
      SetRecentFile(i, recent_[static_cast<size_t>(i - 1)]);
    SetRecentFile(0, path);
  }
  ShowRecentItems();
}

void TFileCommands::SetRecentFile(int index, const QString &path) {
  QString &entry = recent_[static_cast<size_t>(index)];
  if (entry == path)
    return;
  entry = path;
  AppInfo->WriteString(kind_.SettingsSection, QStringLiteral("RecentFileName%1").arg(index + 1), path);
}

void TFileCommands::ShowRecentItems() {
  bool any = false;
  for (int i = 0; i < kRecentCount; ++i) {
    const QString &entry = recent_[static_cast<size_t>(i)];
    mniFile_[static_cast<size_t>(i)]->setText(QStringLiteral("%1. ").arg(i + 1) + MenuText(entry));
    mniFile_[static_cast<size_t>(i)]->setVisible(!entry.isEmpty());
    any = any || !entry.isEmpty();
  }
  mniLine2_->setVisible(any);
}

void TFileCommands::ShowFileCaption(const QString &path) {
  window_->setWindowTitle(window_->BaseCaption() + QStringLiteral("  - [") + FilePart(path) + u']');
}

bool TFileCommands::eventFilter(QObject *watched, QEvent *event) {
  if (watched == window_) {
    if (event->type() == QEvent::DragEnter) {
      auto *e = static_cast<QDragEnterEvent *>(event);
      if (!FirstDroppedFile(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto *e = static_cast<QDropEvent *>(event);
      const QString path = FirstDroppedFile(e->mimeData());
      if (!path.isEmpty()) {
        e->acceptProposedAction();
        guarded(window_, [&] { OpenFile(path); });
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

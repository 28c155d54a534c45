#pragma once
// The data-file commands every file window shares (loan matrix, lease versus
// buy, loan comparison, refinance, debt adviser): Open, Save, Save As, four
// recent files in the File menu, a file dropped on the window, the file the
// main window hands over, and the quick file "Last.<ext>" that keeps the
// last calculation between runs.
//
// A window plugs in by creating one TFileCommands with its kind and four
// hooks, putting the actions into its File menu, calling SetModified from
// its input-change handlers, and from its show handler calling
// LoadRecentFiles and then LoadFile (the handed-over file) or LoadQuickFile,
// and SaveQuickFile from its close handler:
//
//   files_ = new TFileCommands(this, {"lmx", "LMX (*.lmx)", LoadStr(Sid::SNameLoanMatrix), "LoanMatrix"},
//                              {.ReadInputs = [this] { ReadInputs(); },
//                               .Save = [this](const QString &f) { buffer_->SaveToFile(f); },
//                               .Load = [this](const QString &f) { return buffer_->LoadFromFile(f); },
//                               .Loaded = [this] { RecalculateAndShow(); }});
//   files_->AddFileActions(mnuFile);  ... files_->AddRecentItems(mnuFile);
//
// What the commands promise: a failed save is reported and leaves the file
// name, caption, recent list and Modified as they were; answering "Yes" to
// the save question and then cancelling Save As stops the command that
// asked; a file the reader refuses is reported with its path and leaves the
// window's inputs and file as they were; paths are kept whole.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QMenu;
class TCalcWindow;

struct TFileKind {
  QString Extension;       // "lmx"
  QString OpenFilterText;  // "LMX (*.lmx)"
  QString KindName;        // "Loan Matrix": names the kind in the save filter
  QString SettingsSection; // the kind's section: "RecentFileName1" to "RecentFileName4"
};

struct TFileHooks {
  // Controls into the buffer (may raise, e.g. a value out of range).
  std::function<void()> ReadInputs;
  // Writes the buffer's inputs to the file; raises on failure.
  std::function<void(const QString &)> Save;
  // Reads the file into the buffer; false (or an exception) when the file
  // is refused, and then the buffer's inputs must be as they were.
  std::function<bool(const QString &)> Load;
  // After a successful load: recalculate and show (input-change handlers
  // must not mark the window modified meanwhile; Modified is cleared after).
  std::function<void()> Loaded;
};

class TFileCommands : public QObject {
  Q_OBJECT
public:
  static constexpr int kRecentCount = 4;

  TFileCommands(TCalcWindow *window, TFileKind kind, TFileHooks hooks);

  // ---- state
  const QString &FileName() const { return fileName_; }
  bool HasFile() const { return hasFile_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified = true) { modified_ = modified; }
  // Settings folder + "Last." + extension.
  QString QuickFileName() const;
  const std::array<QString, kRecentCount> &RecentFiles() const { return recent_; }

  // ---- menu items (owned by the window)
  QAction *mnuOpen() const { return mnuOpen_; }
  QAction *mnuSave() const { return mnuSave_; }
  QAction *SaveAs1() const { return saveAs_; }
  QAction *mniFile(int i) const { return mniFile_[static_cast<size_t>(i)]; } // 0 to 3
  QAction *mniLine2() const { return mniLine2_; }
  // Open, Save, Save As into a File menu; the separator and the four recent
  // items (hidden while empty) into it where the window wants them.
  void AddFileActions(QMenu *menu);
  void AddRecentItems(QMenu *menu);

  // ---- the show and close handlers' parts
  // The stored recent files into the list and the File menu.
  void LoadRecentFiles();
  // Loads the quick file when it exists; the caption then shows no file
  // name. False when there is none or it was refused (and reported).
  bool LoadQuickFile();
  // ReadInputs and save to the quick file (errors reach the caller).
  void SaveQuickFile();
  // The window returns to no file (Reset): caption, HasFile, FileName,
  // Modified.
  void ForgetFile();

  // ---- commands
  void Open();          // the Open button and menu item
  bool SaveData();      // Save: Save As for the quick file or no file
  bool SaveFile();      // false when cancelled or failed
  bool SaveFileAs();
  bool LoadFile(const QString &path);
  void OpenFile(const QString &path); // recent and dropped files
  // When modified, asks whether to save: false means stop (Cancel, or a
  // save that was cancelled or failed).
  bool ConfirmSave();

  void UpdateRecentFiles(const QString &path);

  // A window whose entry can be half done outside its buffer (a debt being
  // typed) tells OpenFile about it. OpenFile then asks the save question
  // also while such an entry is pending, the answer No first cancels the
  // entry, and the controls are not read into the buffer beforehand (the
  // half-typed entry is no part of the file's data).
  void SetPendingEntry(std::function<bool()> pending, std::function<void()> cancel);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowFileCaption(const QString &path);
  void ShowRecentItems();
  void SetRecentFile(int index, const QString &path);
  bool SaveTo(const QString &path);
  bool AskSave(bool pending);

  TCalcWindow *window_;
  TFileKind kind_;
  TFileHooks hooks_;
  QString fileName_;
  bool hasFile_ = false;
  bool modified_ = false;
  std::array<QString, kRecentCount> recent_;
  QAction *mnuOpen_ = nullptr;
  QAction *mnuSave_ = nullptr;
  QAction *saveAs_ = nullptr;
  QAction *mniLine2_ = nullptr;
  std::array<QAction *, kRecentCount> mniFile_{};
  std::function<bool()> pendingEntry_;
  std::function<void()> cancelEntry_;
};

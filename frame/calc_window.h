#pragma once
// The base of every calculator window: the launch protocol between the main
// window and a window of one of the fifteen kinds, carried once here.
//
// The main window creates a window with itself as owner, then calls
// OpenWindow (instance number, its slot, the preferences, the data file to
// open) and AddWindowMenuItem (its Windows menu). When the window closes it
// saves what it saves, writes its placement (Save Positions), empties its
// slot and takes its entry out of the Windows menu. Each window also offers
// "R&eset to default size", which resizes that window and no other.
//
// A kind fills in: its default size, its caption (SetBaseCaption), what its
// show handler does (FormShow: start values, the handed-over data file) and
// what it saves when it closes (FormClose).

#include "frame/calc_kinds.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class TvzScalerBasic;

class TCalcWindow;

// One of the main window's slots; the window empties it when it closes.
using TCalcWindowSlot = QPointer<TCalcWindow>;

struct TOpenWindowArgs {
  int InstanceNo = 1;
  TCalcWindowSlot *Slot = nullptr;
  bool SavePositions = true;
  bool RestorePositions = true;
  bool ShowButtonHints = true;
  bool ShowHints = true;        // the schedule only
  bool ShowToolbarHints = true; // the schedule only
  QString FileName;             // kinds with data files; empty for none
};

class TCalcWindow : public QMainWindow {
  Q_OBJECT
public:
  TCalcWindow(TCalcKind kind, QWidget *owner);
  ~TCalcWindow() override;

  // Keeps the arguments, sets the caption and sections, restores the
  // placement (Restore Positions), runs the show handler and shows the
  // window. An error of the show handler reaches the caller.
  void OpenWindow(const TOpenWindowArgs &args);
  // Adds the window's entry (its caption) at the end of the Windows menu.
  void AddWindowMenuItem(QMenu *windowsMenu);
  // Focuses the window, restores it when minimised, brings it to the front.
  void WindowMenuItemClick();
  // Sets this window to the default size of its kind.
  void ResetToDefaultSize();

  TCalcKind Kind() const { return kind_; }
  int InstanceNo() const { return args_.InstanceNo; }
  bool SavePositions() const { return args_.SavePositions; }
  bool RestorePositions() const { return args_.RestorePositions; }
  bool ShowButtonHints() const { return args_.ShowButtonHints; }
  bool ShowHints() const { return args_.ShowHints; }
  bool ShowToolbarHints() const { return args_.ShowToolbarHints; }
  // The data file handed over by the main window (empty for none).
  const QString &FileName() const { return args_.FileName; }
  const QString &BaseCaption() const { return baseCaption_; }
  // The kind's section: options, last inputs, run counter.
  QString SettingsSection() const;
  // The instance's section: its placement.
  QString WindowSection() const;
  QAction *WindowMenuItem() const { return windowMenuItem_; }
  QAction *ResetToDefaultSizeAction() const { return resetAction_; }
  // The window's scaler: made by SetDesignSize, else when the window opens.
  TvzScalerBasic *Scaler() const { return scaler_; }

  // The kind's default size ("R&eset to default size").
  virtual QSize DefaultSize() const = 0;

protected:
  // The caption without the instance number; set it in the constructor.
  void SetBaseCaption(const QString &caption);
  // Sizes the window to its designed size, then makes its scaler, which
  // takes the window's aspect from that size, with the minimum height.
  void SetDesignSize(QSize size, int minHeight);
  // Called when the caption with the instance number is set (OpenWindow):
  // kinds hand it to their buffer.
  virtual void CaptionChanged(const QString &caption);
  // The show handler: runs once, inside OpenWindow, before the window
  // becomes visible. Kinds with data files open FileName() here.
  virtual void FormShow();
  // The close handler's own part (options, last inputs, LastCalculated);
  // runs before the placement is stored. An error is shown and the window
  // closes all the same.
  virtual void FormClose();

  void closeEvent(QCloseEvent *event) override;

  // On a small screen the window manager may put a new window partly below
  // the screen's bottom: a kind that sets this in its constructor is moved
  // up to fit the first time it is placed.
  bool MoveOntoScreenOnce = false;
  void moveEvent(QMoveEvent *event) override;

private:
  void Detach();

  TCalcKind kind_;
  TOpenWindowArgs args_;
  QString baseCaption_;
  QPointer<QMenu> windowsMenu_;
  QAction *windowMenuItem_ = nullptr;
  QAction *resetAction_ = nullptr;
  TvzScalerBasic *scaler_ = nullptr;
  bool detached_ = false;
  bool placed_ = false;
};

#pragma once
// The tip of the day: a modal box with a random first tip, a Next Tip button
// and a "Show Tips at Startup" check box whose state the caller stores.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TVZTipDialogFm : public QDialog {
  Q_OBJECT
public:
  explicit TVZTipDialogFm(QWidget *parent = nullptr);

  QPushButton *btnClose = nullptr;
  QCheckBox *cbxShowTips = nullptr;
  QPushButton *btnNextTip = nullptr;
  QPushButton *btnMoreTips = nullptr;
  QPushButton *btnHelp = nullptr;
  QLabel *lTipTitle = nullptr;
  QLabel *lTip = nullptr;
  QLabel *Image1 = nullptr;

  // Asks for help on the context of the button pressed.
  void HelpContextClick(QPushButton *button);
};

class TVZTipDialog : public QObject {
  Q_OBJECT
public:
  explicit TVZTipDialog(QObject *owner = nullptr);
  ~TVZTipDialog() override;

  QString Caption;           // the box's caption when not empty
  int HelpContext = 0;       // not 0: the Help button shows and opens it
  QPixmap Picture;           // the box's picture when not empty
  int MoreTipsContext = 0;   // not 0: the More Tips button shows and opens it
  bool ShowAtStartup = true; // the check box, in and out
  QStringList Tips;
  QString TipTitle;          // the title label's text when not empty

  // Shows the box modally (owned by Parent's window); on return
  // ShowAtStartup holds the check box's state.
  void Execute(QWidget *parent = nullptr);

  // Appends the program's tips to Tips.
  void LoadTips();
  // The next tip, back to the first after the last; with no tips the tip
  // text is emptied.
  void NextTipClick();

  int TipIndex() const { return index_; }
  void SetTipIndex(int index) { index_ = index; ShowTip(); }
  // The text the tip label shows.
  QString ShownTip() const { return shown_; }
  // The box while Execute runs.
  TVZTipDialogFm *Form() const { return form_; }

private:
  void ShowTip();

  int index_ = 0;
  QString shown_;
  TVZTipDialogFm *form_ = nullptr;
};

// The tip box as the main window runs it: the program's tips, a random
// first tip; returns the state of "Show Tips at Startup".
bool RunTipOfTheDay(QWidget *owner, bool showAtStartup);

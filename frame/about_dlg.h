#pragma once
// The about box: the product's name, version, legal notice and slogan, facts
// of the computer the program runs on, and a second page of further lines
// (the maker's contact lines).

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *parent = nullptr);

  QStackedWidget *Notebook = nullptr; // pages "Default" (0) and "More" (1)
  QLabel *ProgramIcon = nullptr;
  QLabel *ProductName = nullptr;
  QLabel *Version = nullptr;
  QLabel *Copyright = nullptr;
  QLabel *Comments = nullptr;
  QLabel *lWinVersion = nullptr;
  QLabel *WinVersion = nullptr;
  QLabel *lDosVersion = nullptr;
  QLabel *DosVersion = nullptr;
  QLabel *lCoprocessor = nullptr;
  QLabel *Coprocessor = nullptr;
  QLabel *CPU = nullptr;
  QLabel *FreeMemory = nullptr;
  QLabel *ScreenResolution = nullptr;
  QLabel *UserName = nullptr;
  QLabel *CompanyName = nullptr;
  QLabel *FreeDisk = nullptr;
  QPlainTextEdit *Memo1 = nullptr;
  QPushButton *OKBTN = nullptr;
  QPushButton *MoreBTN = nullptr;

  void MoreBTNClick();
};

class TAboutBoxDlg : public QObject {
  Q_OBJECT
public:
  explicit TAboutBoxDlg(QObject *owner = nullptr);

  QString ProductName;
  QString Version;
  QString Copyright;
  QString Comments;
  QStringList MoreInfo;
  bool ShowMore = true;

  // Shows the box modally until it is closed; Extra lines follow MoreInfo.
  void Execute(QWidget *parent = nullptr, const QStringList &extra = {});

  // Fills the computer's facts into the box.
  static void ShowSystemInfo(TAboutBox &box);
};

// Free disk space as the box shows it: bytes / 1,024,000, "0 MB" when unknown.
QString FreeDiskText(qint64 bytes);

// The about box as the main window fills it.
void RunAboutBox(QWidget *owner);

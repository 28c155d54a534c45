#pragma once
// "Select Skin": lists the skin files (".skn") of the program's skins
// folder with their previews (the JPEG picture of the same base name) and
// switches the program to the chosen one on OK. "Other skins..." picks a
// skin file from any folder.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

class TfrmSkin : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSkin(QWidget *owner = nullptr);

  // Lists the ".skn" files of the folder (as the settings keep it, e.g.
  // ".\skins\"), sorted.
  void LoadSkinList(const QString &folder);

  QMenuBar *mnuSkin = nullptr;
  QAction *mnuOtherskins = nullptr;
  QLabel *lKeyOption = nullptr;
  QComboBox *cbxSkinSelection = nullptr;
  QLabel *lSelectedSkin = nullptr;
  QLabel *imgPreview = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;

  QString SkinFolder;   // the stored form of the folder (".\skins\" or a full path)
  QString SkinFileName; // the chosen skin's file name
  QString SkinFile;     // the chosen skin's full name

  // The skins folder the dialog lists when it opens.
  static QString DefaultSkinFolder() { return QStringLiteral(".\\skins\\"); }

  void reject() override;

private:
  void cbxSkinSelectionChange();
  void mnuOtherskinsClick();
  void btnOKClick();
  void ShowPreview(const QString &skinFile);

  // The folder of this system for a stored folder text.
  static QString FolderOf(const QString &stored);
};

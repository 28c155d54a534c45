#pragma once
// "Global Settings": the global default values that calculator windows use
// when their options say "Defaults are: Global", the default data-file
// folder and the preparer's name. The dialog works on a copy of the values;
// only OK writes them back to the settings store.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TqdNumEdit;

class TfrmGlobalSettings : public QDialog {
  Q_OBJECT
public:
  explicit TfrmGlobalSettings(QWidget *owner = nullptr);

  // The control of a field by its name ("pedDefaultRate", "cbxDefaultPYR", ...).
  TqdNumEdit *NumEdit(const char *name) const;
  QComboBox *Combo(const char *name) const;

  QTabWidget *pcGlobal = nullptr;
  QLineEdit *pedDataPath = nullptr;
  QLineEdit *pedPreparedBy = nullptr;
  QPushButton *btnDataFileBrowse = nullptr;
  QPushButton *btnPublisher = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnClose = nullptr;
  QPushButton *btnHelp = nullptr;

  // One value of the working copy: a number or a choice.
  struct Value {
    double number = 0;
    int index = -1;
    QStringList items;
  };

protected:
  void showEvent(QShowEvent *event) override;

private:
  void LoadSettings();
  void ShowValues();
  void ReadControls();
  void btnOKClick();
  void btnPublisherClick();
  void btnDataFileBrowseClick();

  std::vector<Value> values_; // by field, in the order of the field table
  std::vector<QWidget *> controls_;
  std::vector<QLabel *> labels_;
  QString dataPath_;
  QString preparer_;
};

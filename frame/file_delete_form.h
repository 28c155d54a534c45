#pragma once
// "Reset Program Options": asks whether every stored preference and last
// input should go; Yes removes the settings file and the calculators' "Last."
// files and starts the settings store afresh, as on a first run.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// Removes a file; true when it is gone. Tests replace it to see a file that
// cannot be removed.
using TFileRemover = std::function<bool(const QString &fileName)>;

// Removes the settings file of the store, then the six "Last." files beside
// it (missing or locked ones are passed over), and makes a new store on the
// same file name, which writes the first-run defaults at once. When the
// settings file cannot be removed (also when it is missing) the user is
// told "Program Options failed to reset!" and nothing is removed: the store
// and the "Last." files stay as they were. True when the reset was made.
bool ResetProgramOptions(QWidget *parent, const TFileRemover &remove = {});

// The "Last." files the reset removes, in the order it removes them.
QStringList LastInputFileNames();

class TfrmFileDeleteFormSettings : public QDialog {
  Q_OBJECT
public:
  explicit TfrmFileDeleteFormSettings(QWidget *owner = nullptr);

  // Button captions and the three lines of the question.
  void ShowTexts();

  QLabel *lResetInfo1 = nullptr;
  QLabel *lResetInfo2 = nullptr;
  QLabel *lResetInfo3 = nullptr;
  QPushButton *btnContinue = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;

  // Used by Yes; tests replace it.
  TFileRemover Remover;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void btnContinueClick();
};

#pragma once
// The debt adviser's settings dialog: the payoff priority of the debt list
// and the month in which all payments start. The adviser creates it, calls
// Init with its values, shows it modally, and when Changed() reads
// GetPriorityIndex and GetStartText. Cancel, Escape and the title bar's
// close all hand back nothing (Changed() false).

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct TDebtSettingsTransferRec {
  QString PriorityPrompt;
  qint32 PriorityIndex = 0; // 0 to 8
  QStringList PriorityItems;
  QString StartPrompt;
  QString StartMonthText;   // "MM/YYYY" as typed
  QString InfoText;
};

class TbufDebtSettings {
public:
  TbufDebtSettings();
  void InitInputs();
  void SetInputs(const TDebtSettingsTransferRec &rec);
  void GetInputs(TDebtSettingsTransferRec &rec) const;
  void GetCaptions(TDebtSettingsTransferRec &rec) const;
  const TDebtSettingsTransferRec &Inputs() const { return inputs_; }

private:
  TDebtSettingsTransferRec inputs_;
  QStringList names_;
};

class TfrmDebtsSettings : public QDialog {
  Q_OBJECT
public:
  explicit TfrmDebtsSettings(QWidget *owner);
  ~TfrmDebtsSettings() override;

  void Init(qint32 priorityIndex, const QString &startMonthText);
  quint8 GetPriorityIndex() const { return static_cast<quint8>(settings_->Inputs().PriorityIndex); }
  QString GetStartText() const { return settings_->Inputs().StartMonthText; }
  bool Changed() const { return changed_; }

  QComboBox *cbxPriorityPayOffMthd() const { return cbxPriority_; }
  QLineEdit *edAllPmtStart() const { return edStart_; }
  QPushButton *btnClose() const { return btnClose_; }
  QPushButton *btnCancel() const { return btnCancel_; }
  QPushButton *btnHelp() const { return btnHelp_; }

  void accept() override; // OK: the controls into the record
  void reject() override; // Cancel, Escape, the title bar: nothing changed

protected:
  void showEvent(QShowEvent *event) override;

private:
  void LoadCaptions();
  void ShowInputs();
  void ReadInputs();

  std::unique_ptr<TbufDebtSettings> settings_;
  QGroupBox *gbxSort_ = nullptr;
  QLabel *lPriority_ = nullptr;
  QLabel *lStart_ = nullptr;
  QLabel *lInfo_ = nullptr;
  QComboBox *cbxPriority_ = nullptr;
  QLineEdit *edStart_ = nullptr;
  QPushButton *btnClose_ = nullptr;
  QPushButton *btnHelp_ = nullptr;
  QPushButton *btnCancel_ = nullptr;
  bool changed_ = false;
};

#pragma once
// "Start Date Setting": chooses how the assumed start date of new
// calculations is found, either a fixed date or a rule relative to today
// (today, tomorrow, first of this month, first of next month).

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

struct TStartDateSettingsTransferRec {
  QString DatePrompt; // "Assumed Start Date:"
  QString RulePrompt; // "Start Date Options:"
  double Date = 0;    // the fixed date (day number)
  int Rule = 0;       // 0 today, 1 tomorrow, 2 first of this month, 3 first of next month
  QStringList Rules;  // the rule names
};

// The assumed start date that a rule gives on a day (day numbers).
double AssumedStartDateByRule(int rule, double today);

class TbufStartDateSettings {
public:
  TbufStartDateSettings();

  void GetInputs(TStartDateSettingsTransferRec &dest) const { dest = rec_; }
  // Takes the rule and date and applies them to the settings store: the
  // fixed date when the store's fixed-date choice is on, else the rule.
  void SetInputs(const TStartDateSettingsTransferRec &source);

private:
  TStartDateSettingsTransferRec rec_;
};

class TfrmStartDateSettings : public QDialog {
  Q_OBJECT
public:
  explicit TfrmStartDateSettings(QWidget *owner = nullptr);

  // Shows the store's rule and date; the store's fixed-date choice picks
  // the radio button.
  void SetValues(int rule, double date);

  QLabel *lAssumedStartDate = nullptr;
  QDateEdit *dtAssumedStartDate = nullptr;
  QRadioButton *rbAssumedStartDate = nullptr;
  QLabel *lAssumedStartDateMthd = nullptr;
  QComboBox *cbxAssumedStartDateMthd = nullptr;
  QRadioButton *rbAssumedStartDateMthd = nullptr;
  QPushButton *btnClose = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowCaptions();
  void ShowInputs();
  void ReadInputs();
  void rbAssumedStartDateClick();
  void btnCloseClick();

  TbufStartDateSettings buffer_;
};

#pragma once
// The borrower account form "Account Information": edits the one
// process-wide borrower record AccountInfo() and keeps it in the settings
// section "Account". ShowAccountInfo opens it on its own (the schedule, the
// debt adviser); the loan details form and the disclosure dialog build on
// it.

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QGroupBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
struct TAccountInfo;

// Prompts and values of the form (values as the form edits them).
struct TAcntInfoTransferRec {
  // First name, business, address 1, address 2, city, phone 1, state, zip,
  // country, middle initial, last name, extension, phone 2.
  std::array<QString, 13> AccountPrompts;
  QString FName;
  QString Initial;
  QString LName;
  QString Business;
  QString Adrs1;
  QString Adrs2;
  QString City;
  QString Zip;
  QString Country;
  QString Phone1;
  QString Phone2;
  QString Extn;
  QString State;
};

// One borrower field of the form: where it lives in each record, how wide
// it may be, which prompt slot labels it. The widths are those of the
// borrower record, so no value is cut shorter than the record keeps it.
struct TAccountField {
  QString TAccountInfo::*Account;
  QString TAcntInfoTransferRec::*Transfer;
  int Width;
  int PromptSlot;
};
// The thirteen fields in the order the settings keys are written.
extern const std::array<TAccountField, 13> AccountFields;

class TbufAccountInfo {
public:
  TbufAccountInfo();
  // Writes the "Account" keys (each only when it changed) when Confirmed.
  ~TbufAccountInfo();
  TbufAccountInfo(const TbufAccountInfo &) = delete;
  TbufAccountInfo &operator=(const TbufAccountInfo &) = delete;

  // Prompts from the string table, values from the account record (each cut
  // to its width).
  void InitInputs();
  void SetInputs(const TAcntInfoTransferRec &source) { Transfer = source; }
  void GetInputs(TAcntInfoTransferRec &target) const { target = Transfer; }
  void SetCaption(const QString &text) { Caption = text; }

  TAcntInfoTransferRec Transfer;
  TAccountInfo *AccountRec = nullptr; // AccountInfo(); not owned
  QString Caption;
  bool Confirmed = false;
};

class TfrmAccountInfo : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAccountInfo(QWidget *owner = nullptr);
  ~TfrmAccountInfo() override;

  // The buffer's record into the form: labels and edits.
  void ShowInputs();
  // The edits (cut to their widths) into the form's record, the buffer and
  // AccountInfo().
  void ReadInputs();

  TbufAccountInfo &Buffer() { return *buffer_; }

  QGroupBox *gbxAccInfo = nullptr;
  QLineEdit *oedFName = nullptr, *oedInitial = nullptr, *oedLName = nullptr, *oedBusiness = nullptr,
            *oedAdrs1 = nullptr, *oedAdrs2 = nullptr, *oedCity = nullptr, *oedState = nullptr, *oedZip = nullptr,
            *oedCountry = nullptr, *oedPhone1 = nullptr, *oedPhone2 = nullptr, *oedExtn = nullptr;
  QLabel *lFName = nullptr, *lInitial = nullptr, *lLName = nullptr, *lBusiness = nullptr, *lAdrs1 = nullptr,
         *lAdrs2 = nullptr, *lCity = nullptr, *lState = nullptr, *lZip = nullptr, *lCountry = nullptr,
         *lPhone1 = nullptr, *lPhone2 = nullptr, *lExtn = nullptr;
  QPushButton *btnHelp = nullptr, *btnOK = nullptr, *btnCancel = nullptr, *btnReset = nullptr;

  // The edit of a field (by its place in AccountFields) and its text as the
  // record keeps it (a phone with its dashes and a blank for each empty
  // digit place).
  QLineEdit *Edit(int field) const { return edits_[static_cast<size_t>(field)]; }
  QString EditValue(int field) const;
  void SetEditValue(int field, const QString &value);

protected:
  void showEvent(QShowEvent *event) override;
  // What the form shows when it opens (descendants show their own values).
  virtual void FormShow();
  virtual void btnOKClick();
  virtual void btnResetClick();
  // The layout the descendants add their group to (before the buttons).
  QVBoxLayout *MainLayout() const { return main_; }

private:
  std::unique_ptr<TbufAccountInfo> buffer_;
  TAcntInfoTransferRec rec_;
  std::array<QLineEdit *, 13> edits_{};
  std::array<QLabel *, 13> labels_{};
  QVBoxLayout *main_ = nullptr;
  bool shown_ = false;
};

// Shows the account form modally on AccountInfo(); true when it closed with
// OK (AccountInfo() and the "Account" keys then hold the edited values),
// false after Skip, Escape or the close box (nothing changed).
bool ShowAccountInfo(QWidget *parent = nullptr);

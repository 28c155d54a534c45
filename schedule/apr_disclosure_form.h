#pragma once
// "APR Disclosure Information": the borrower account form with the
// creditor, the creditor's requirements, the credit insurance, security,
// itemization and prepayment terms of a schedule's disclosure record.
//
// The form edits a working copy. OK (once the premium check passes)
// commits it: the schedule's record, the borrower into AccountInfo() and
// the "Account" keys, the "Creditor" keys and the "APRForm" keys. Cancel,
// Escape and the close box change nothing.

#include "engine/apr_disclosure_record.h"
#include "schedule/accnt_form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TqdNumEdit;
struct TLoanRec;

// The buffer of the form: prompts from the string table, values copied in
// and out of the record it works on, and the settings it writes.
class TbufAprInfo {
public:
  TbufAprInfo();

  void SetAprInfo(TfrmAprInfoTransferClass *info) { AprInfo = info; }
  void SetCaption(const QString &text) { Caption = text; }
  // The prompt texts into the record.
  void LoadPrompts();
  // The prompts (borrower, creditor, requirements, insurance) of the record.
  void GetPrompts(TfrmAprInfoTransferClass &target) const;
  // Every value field (all but the prompts) out of or into the record.
  void GetInputs(TfrmAprInfoTransferClass &target) const;
  void SetInputs(const TfrmAprInfoTransferClass &source);
  // Texts empty, amounts 0, every flag false but CreditLife, late charge a
  // fixed amount.
  void Clear();
  // The choices into a settings section (the "APRForm" keys).
  void SaveChoices(const QString &section) const;
  // The creditor into the "Creditor" keys (each written only when changed).
  void SaveCreditor() const;
  // The 13 borrower values of the record into AccountRec (cut to its widths).
  void StoreBorrower() const;

  TfrmAprInfoTransferClass *AprInfo = nullptr; // not owned
  QString Caption;
  TAccountInfo *AccountRec = nullptr; // AccountInfo(); not owned
};

class TfrmAprInfo : public TfrmAccountInfo {
  Q_OBJECT
public:
  explicit TfrmAprInfo(QWidget *owner = nullptr);
  ~TfrmAprInfo() override;

  // The schedule's record the form edits, given before it is shown (not
  // owned); OK writes it.
  void SetAprInfo(TfrmAprInfoTransferClass *info) { target_ = info; }
  // The schedule's loan record (the form shows none of its fields).
  void SetLoanRec(TLoanRec *loan) { loan_ = loan; }
  // The chosen late-charge kind: 0 a fixed amount, 1 a percent of the payment.
  quint8 LateChargeKind() const;
  // The form's working copy of the record.
  const TfrmAprInfoTransferClass &Working() const { return work_; }

  void ShowPrompts();
  // The working record into every control.
  void ShowAprInputs();
  // Every control into the working record (texts cut to the record's widths).
  void ReadAprInputs();

  QGroupBox *gbCreditInfo = nullptr, *gbRequirements = nullptr;
  // The late-charge kinds with the amount, and the prepayment terms.
  QWidget *rbgLatecharge = nullptr, *gbPrepayment = nullptr;
  QLineEdit *oedCreditor = nullptr, *oedLoanOfficer = nullptr, *oedCrediorAddrs1 = nullptr,
            *oedCreditorAdrs2 = nullptr, *oedCreditorCity = nullptr, *oedCreditorState = nullptr,
            *oedCreditorZip = nullptr, *oedCreditorCountry = nullptr, *oedCreditorPh1 = nullptr,
            *oedCreditorPh2 = nullptr, *oedCreditorExt = nullptr, *oedSecAsset = nullptr, *oedInsurance = nullptr;
  QLabel *lCreditor = nullptr, *lCreditorLoanOfficer = nullptr, *lCreditorAdrs1 = nullptr, *lCreditorAdrs2 = nullptr,
         *lCreditorCity = nullptr, *lCreditorState = nullptr, *lCreditorZip = nullptr, *lCreditorCountry = nullptr,
         *lCreditorPh1 = nullptr, *lCreditorPh2 = nullptr, *lCreditorExt = nullptr, *lFilingFees = nullptr,
         *lNonFiling = nullptr, *lSymbol = nullptr, *lSecurity = nullptr, *lInsurence = nullptr,
         *lInsurance = nullptr, *lDesireItem = nullptr;
  TqdNumEdit *oedFilingFees = nullptr, *oedNonFiling = nullptr, *oedLateCharge = nullptr;
  QRadioButton *rbFixedAmount = nullptr, *rbPercentOfPayment = nullptr;
  QCheckBox *cbxSecProperty = nullptr, *cbxSecOther = nullptr, *cbxPrepaymtPenalty = nullptr,
            *cbxprepaymentRefund = nullptr;
  QRadioButton *rbCreditlife = nullptr, *rbCreditDisability = nullptr, *rbBoth = nullptr, *rbamtNo = nullptr,
               *rbamtYes = nullptr;

protected:
  void FormShow() override;
  void btnOKClick() override;
  void btnResetClick() override;

private:
  void LateChargeKindChanged();
  QString PhoneText(const QLineEdit *edit, int width) const;
  void SetPhoneText(QLineEdit *edit, const QString &value);

  TbufAprInfo aprBuffer_;
  TfrmAprInfoTransferClass work_;
  TfrmAprInfoTransferClass *target_ = nullptr;
  TLoanRec *loan_ = nullptr;
  QButtonGroup *insuranceGroup_ = nullptr;
  QButtonGroup *itemizeGroup_ = nullptr;
};

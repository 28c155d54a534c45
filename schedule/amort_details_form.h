#pragma once
// "Non Financial Account and Loan Details": the borrower account form with
// the collateral and property fields of a schedule's loan record. The
// schedule window opens it before it saves or prints. OK stores the
// borrower as the account form does and the property fields into the loan
// record and the settings section "Loan".

#include "schedule/accnt_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
struct TLoanRec;

class TfrmAmortDetails : public TfrmAccountInfo {
  Q_OBJECT
public:
  explicit TfrmAmortDetails(QWidget *owner = nullptr);

  // Both are given before the form is shown; neither is owned.
  void SetAccountInfo(TAccountInfo *info) { account_ = info; }
  void SetLoanRec(TLoanRec *loan) { loan_ = loan; }

  // Without an account record the form says so and does not open.
  int exec() override;

  QGroupBox *gbxOtherInfo = nullptr;
  QLineEdit *oedCollateral = nullptr, *oedBlockNo = nullptr, *oedLotNo = nullptr, *oedPropAddress = nullptr,
            *oedPropertyCity = nullptr, *oedPropertyState = nullptr, *oedPropertyZip = nullptr,
            *oedPropertyCountry = nullptr, *oedComment = nullptr;

protected:
  void FormShow() override;
  void btnOKClick() override;
  void btnResetClick() override;

private:
  TAccountInfo *account_ = nullptr;
  TLoanRec *loan_ = nullptr;
};

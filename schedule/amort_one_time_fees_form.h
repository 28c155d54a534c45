#pragma once
// "One Time Fees": the total of the schedule's one-time fees, which enter
// the APR, the texts, the report and the files. As with the balloon, the
// edited amount is the answer however the dialog closes.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class TqdNumEdit;

struct TFrmOneTimeFeesTransferRec {
  // 0 "Loan application fees, credit check fees etc.", 1 "Total of all
  // one time fees?:"
  std::array<QString, 2> Prompts;
  long double Fees = 0;
};

class TcbOneTimeFees {
public:
  TcbOneTimeFees();
  TFrmOneTimeFeesTransferRec Rec;
};

class TfrmOneTimeFees : public QDialog {
  Q_OBJECT
public:
  explicit TfrmOneTimeFees(QWidget *owner = nullptr);
  ~TfrmOneTimeFees() override;

  // Stores the fees, puts them into the edit and shows the dialog modally;
  // the result of the dialog.
  int ShowFees(long double fees);
  long double Fees() const { return holder_.Rec.Fees; }

  void done(int result) override;

  QLabel *lOneInfo = nullptr, *lOneTimeText = nullptr;
  TqdNumEdit *oedOneTimeFees = nullptr;
  QPushButton *btnClose = nullptr, *btnHelp = nullptr;

private:
  TcbOneTimeFees holder_;
};

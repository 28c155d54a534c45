#pragma once
// "Amount Copy": collects an amount, its annual increase in percent and a
// range of periods to copy it over. The dialog only collects: its caller
// checks the range and writes the periods.

#include <QDialog>
#include <QString>

#include <array>
#include <utility>

class QLabel;
class QPushButton;
class TqdNumEdit;

struct TCopyAmountTransferRec {
  // "Amount:", "Annual Increase: ", "From Period:", "To Period:"
  std::array<QString, 4> Prompts;
};

// Holds the dialog's prompts.
class TbufCopyAmount {
public:
  TbufCopyAmount();
  TCopyAmountTransferRec Rec;
  QString Title;
};

class TfrmCopyAmount : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCopyAmount(QWidget *owner = nullptr);
  ~TfrmCopyAmount() override;

  // Callers pass the current period, the last period, 0 and the amount
  // being copied.
  void SetCopyAmount(int copyFrom, int copyTo, double annualIncrease, double amount);
  double CopyAmount() const;
  double AnnualIncrease() const; // percent
  int CopyFrom() const;          // rounded
  int CopyTo() const;            // rounded

  TqdNumEdit *oedExtraAmt = nullptr;
  TqdNumEdit *oedAnnualIncrease = nullptr;
  TqdNumEdit *oedCopyFrom = nullptr;
  TqdNumEdit *oedCopyTo = nullptr;
  QPushButton *btnClose = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *HelpBTN = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  TbufCopyAmount buffer_;
  QLabel *lExtraAmount_ = nullptr;
  QLabel *lAnnualIncrease_ = nullptr;
  QLabel *lCopyFrom_ = nullptr;
  QLabel *lCopyTo_ = nullptr;
};

// Shared by the two copy dialogs: label and edit rows above an OK, Cancel
// and Help button row (OK the default button, Escape cancels, Help opens
// HelpContext).
struct TCopyDialogParts {
  QPushButton *ok = nullptr;
  QPushButton *cancel = nullptr;
  QPushButton *help = nullptr;
};
TCopyDialogParts BuildCopyDialog(QDialog *dialog, const std::array<std::pair<QLabel *, TqdNumEdit *>, 4> &rows,
                                 int rowCount, int helpContext);
// A count or period edit's value as a whole number (half away from zero,
// within the 32-bit range).
int RoundedPeriod(long double value);

#pragma once
// "Interest Rate Copy": collects an annual rate and a range of periods to
// copy it over. The dialog only collects: its caller checks the range and
// writes the periods.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class TqdNumEdit;

// Holds the dialog's prompts: "Interest Rate: ", "From Period:", "To Period:".
class TbufCopyRate {
public:
  TbufCopyRate();
  std::array<QString, 3> Prompts;
  QString Title;
};

class TfrmCopyRate : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCopyRate(QWidget *owner = nullptr);
  ~TfrmCopyRate() override;

  // Callers pass the current period, the last period and 0.
  void SetCopyRate(int copyFrom, int copyTo, double rate);
  double CopyRate() const; // percent
  int CopyFrom() const;    // rounded
  int CopyTo() const;      // rounded

  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedCopyFrom = nullptr;
  TqdNumEdit *oedCopyTo = nullptr;
  QPushButton *btnClose = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *HelpBTN = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  TbufCopyRate buffer_;
  QLabel *lInterestRate_ = nullptr;
  QLabel *lCopyFrom_ = nullptr;
  QLabel *lCopyTo_ = nullptr;
};

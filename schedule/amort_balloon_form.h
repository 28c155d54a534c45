#pragma once
// "Balloon Information": the schedule's balloon amount. A negative amount
// (-1.00) asks the next Calc to solve the balloon; 0 means none. The dialog
// has no Cancel: however it closes, the edited amount is the answer, and
// the window stores it without recalculating.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class TqdNumEdit;

struct TBalloonPeriodTransferRec {
  // 0 and 1 "Balloon Payment Amount:", 2 the note on solving it, 3 "Enter
  // the final balloon payment amount."
  std::array<QString, 4> Prompts;
  qint32 Period = 0;  // kept, not shown
  double Amount = 0;
};

class TcbBalloonInfo {
public:
  TcbBalloonInfo();
  TBalloonPeriodTransferRec Rec;
};

class TfrmBalloonInfo : public QDialog {
  Q_OBJECT
public:
  explicit TfrmBalloonInfo(QWidget *owner = nullptr);
  ~TfrmBalloonInfo() override;

  // Stores both values, puts the amount into the edit and shows the dialog
  // modally; the result of the dialog.
  int ShowBalloon(qint32 period, double amount);
  // The amount as the dialog closed with it.
  double BalloonAmount() const { return holder_.Rec.Amount; }
  qint32 BalloonPeriod() const { return holder_.Rec.Period; }

  void done(int result) override;

  QLabel *lHelpText2 = nullptr, *Label1 = nullptr, *lBalloonAmount = nullptr;
  TqdNumEdit *oedBalloonAmount = nullptr;
  QPushButton *btnClose = nullptr, *btnHelp = nullptr;

private:
  TcbBalloonInfo holder_;
};

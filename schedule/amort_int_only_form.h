#pragma once
// "Initial Interest Only": the number of initial periods in which no
// principal is collected. Only OK is an answer: the window then stores the
// count and recalculates. The close box, Escape and the keys X and x close
// the dialog without one.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class TqdNumEdit;

struct TfrmIntOnlyPeriodsTransferRec {
  // 0 "Initial loan periods where no principle is collected.", 1 "Number of
  // initial interest only periods?:"
  std::array<QString, 2> Prompts;
  qint32 Periods = 0;
};

class TcbIntOnlyPeriods {
public:
  TcbIntOnlyPeriods();
  TfrmIntOnlyPeriodsTransferRec Rec;
};

class TfrmIntOnlyPeriods : public QDialog {
  Q_OBJECT
public:
  explicit TfrmIntOnlyPeriods(QWidget *owner = nullptr);
  ~TfrmIntOnlyPeriods() override;

  // Stores the count, puts it into the edit and shows the dialog modally;
  // the result of the dialog.
  int ShowIntOnlyPeriods(qint32 periods);
  // The count as the dialog closed with it (rounded).
  qint32 Periods() const { return holder_.Rec.Periods; }

  void done(int result) override;

  QLabel *lOneInfo = nullptr, *lOnlyPeriods = nullptr;
  TqdNumEdit *oedIntOnlyPeriods = nullptr;
  QPushButton *btnClose = nullptr, *btnHelp = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TcbIntOnlyPeriods holder_;
};

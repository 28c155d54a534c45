#pragma once
// "Adjust Regular Payments" / "Adjust Periodic Rates": the regular payments
// or the annual rates of a calculated schedule in a grid of three groups of
// Period, Date and value per line, for every row ("Periodic Adjust") or for
// one row a year ("Annual Adjust", the rows at the phase of the start
// period). The grid edits sampled slots in memory; OK applies them to the
// schedule's rows, Cancel drops them. The caller recalculates afterwards.
//
// Applying:
//  - payments: a sampled row takes its slot's date and, when it is a regular
//    payment, its slot's amount; in the annual mode the regular payments up
//    to the next sampled row follow a changed amount. A payment set here is
//    a typed payment: it is no longer solved again. Extra payments and
//    advances are never changed.
//  - rates: a rate-change row takes its slot's rate; any other row whose
//    slot holds a new rate gets a rate-change row right after it (same
//    date), unless the rate equals the last rate entered. Rates are equal
//    within 0.0001 percentage points, so entering the old rate again
//    changes nothing.

#include "engine/cash_events.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class TGridNumEditLink;

namespace platform {
class TGrid;
class TGridDateEditLink;
} // namespace platform

struct TPaymentsTransferRec {
  QString InfoPrompt; // the hint above the grid
};

class TcbPaymentsDetail {
public:
  void LoadPrompt();
  TPaymentsTransferRec Rec;
};

// One sampled row of the grid.
struct AdjustmentSlot {
  QString Label;
  qint32 Period = -1; // the row's iTransNo; -1 for an empty slot
  double Date = 0;
  long double Value = 0; // payment, or rate in percent
  bool Regular = false;  // the row is a regular payment
};

namespace AdjustKind {
inline constexpr quint8 Payments = 0;
inline constexpr quint8 Rates = 2;
} // namespace AdjustKind

class TfrmAdjustments : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAdjustments(QWidget *owner = nullptr);
  ~TfrmAdjustments() override;

  // Error 1039 without rows, 1040 for an empty list. Prepare fills the
  // slots and the grid; Execute also shows the dialog modally and returns
  // its result.
  void Prepare(TTransactionsList *rows, quint8 kind, bool periodic, int startPeriod, int periodsPerYear);
  int Execute(TTransactionsList *rows, quint8 kind, bool periodic, int startPeriod, int periodsPerYear);

  // Grid lines, the heading line included.
  int GridLines() const { return gridLines_; }
  // Slots in grid order (three per line below the heading).
  std::vector<AdjustmentSlot> &Slots() { return slots_; }
  const std::vector<AdjustmentSlot> &Slots() const { return slots_; }
  // The slot a grid cell belongs to (nullptr for the heading or outside).
  AdjustmentSlot *SlotAt(int col, int line);

  // False, with the "Date sequence error." box, when a date of the
  // periodic payments grid is earlier than the one before it.
  bool CheckDates();
  // The slots into the rows; false (nothing applied) when CheckDates is.
  bool ApplyAdjustments();
  // Amount over the slots of the periods From..To, growing by GrowthPct a
  // year; Rate likewise without growth. A range outside the rows is
  // refused with a message; false then.
  bool CopyAmounts(long double amount, double growthPct, int from, int to);
  bool CopyRates(long double rate, int from, int to);
  // Source's rows into Dest; error 1003 without Dest.
  static void CopyRows(const TTransactionsList &source, TTransactionsList *dest);

  void OkClick();
  void CopyClick();

  QLabel *lInfo = nullptr;
  platform::TGrid *sgAdjustments = nullptr;
  QPushButton *btnClose = nullptr, *btnCancel = nullptr, *btnCopy = nullptr, *btnHelp = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FillSlots();
  void ShowSlots();
  bool Editable(int col, int line) const;
  bool ValidateCell(int col, int line, QString &value);
  void SetColumnWidths();

  TTransactionsList *rows_ = nullptr;
  quint8 kind_ = AdjustKind::Payments;
  bool periodic_ = true;
  int startPeriod_ = 0;
  int periodsPerYear_ = 12;
  int step_ = 1;
  int phase_ = 0;
  int gridLines_ = 2;
  std::vector<AdjustmentSlot> slots_;
  TcbPaymentsDetail prompt_;
  TGridNumEditLink *qdAmount1 = nullptr;
  platform::TGridDateEditLink *dtDate1 = nullptr;
};

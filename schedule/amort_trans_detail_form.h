#pragma once
// "Period Details": one schedule row at a time, stepped through with Prior
// and Next. The user may change the date, the payment, an extra payment, an
// advance and the annual rate of a row, choose whether later payments are
// solved again, and copy an amount over a range of rows. Everything happens
// on a working copy of the rows; only OK hands the copy back to the
// schedule, whose owner then recalculates. Cancel leaves the schedule as it
// was, whatever was done before.
//
// A changed extra payment, advance or rate on a row that is not of that kind
// becomes a new row right after it (same date), so the schedule keeps one
// event per row.

#include "engine/cash_events.h"
#include "engine/date_math.h"

#include <QDialog>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TqdNumEdit;

// The date mask of the display masks (four-digit year) as a date picker's
// display format.
QString DatePickerFormat();

// Prompt slots of TAmortCFDetailTransferRec::DetailPrompts.
namespace DetailPrompt {
inline constexpr int Period = 0, Date = 1, Payment = 2, ExtraPmt = 3, Principal = 4, Interest = 5, Balance = 6,
                     Rate = 7, PeriodicRate = 8, DailyRate = 9, AccrualRate = 10, AccruedInterest = 11,
                     RunningPmt = 12, RunningPrincipal = 13, RunningInterest = 14, RunningAccruedInt = 15,
                     Advance = 16;
} // namespace DetailPrompt

// The values of the row shown.
struct TAmortCFDetailTransferRec {
  std::array<QString, 17> DetailPrompts;
  QString PeriodLabel; // at most 15 characters
  double Date = 0;     // whole days
  double Payment = 0;  // 0 for an extra-payment row
  double ExtraPmt = 0; // the amount of an extra-payment row, else 0
  double Principal = 0;
  double Interest = 0;
  double Balance = 0;
  float Rate = 0; // annual, percent
  float PeriodicRate = 0;
  float DailyRate = 0;
  float AccrualRate = 0;
  double AccruedInterest = 0;
  double RunningPmt = 0;
  double RunningPrincipal = 0;
  double RunningInterest = 0;
  double RunningAccruedInt = 0;
  double Advance = 0;
  bool CalcPmt = false;    // "Calculate Payment this Period"
  bool MoveByYear = false; // "Move by Year"
};

// The dialog's model: the working copy of the rows and the row shown.
class TbufAmortCFDetail {
public:
  TbufAmortCFDetail();
  TbufAmortCFDetail(const TbufAmortCFDetail &) = delete;
  TbufAmortCFDetail &operator=(const TbufAmortCFDetail &) = delete;

  // Copies the rows into WorkRows and shows row Index (kept within the
  // rows). Error 1003 without a list, 1032 for an empty one.
  void LoadRows(TTransactionsList *rows, int index);
  // Detail from WorkRows[index]; the loaded rate, advance and extra amount
  // are kept to tell edits apart.
  void LoadRecord(int index);
  // Prompts and values into the form's record, and back.
  void GetInputs(TAmortCFDetailTransferRec &dest) const;
  void SetInputs(const TAmortCFDetailTransferRec &source);
  // The edited values of Detail into the row shown.
  void StoreCurrentRow();
  // New rows for a changed extra payment, advance or rate; the payments to
  // solve again when CalcPmtFlag is set.
  void ApplyEdits();
  // The next / previous row, or with ByYear the next / previous row one year
  // away; nothing when there is none.
  void MoveNext(bool byYear);
  void MovePrior(bool byYear);
  // The working copy into the schedule's rows.
  void CopyBack();

  // Whether From..To (row indexes) is a range the copy commands take.
  bool CopyRangeValid(int from, int to) const;
  // Amount A over the rows From..To, growing by GrowthPct a year (divided
  // over PeriodsPerYear steps). Error 1033 outside the rows.
  void CopyPayments(double amount, double growthPct, int from, int to, int periodsPerYear);
  void CopyAdvances(double amount, double growthPct, int from, int to, int periodsPerYear);
  void CopyExtraPayments(double amount, double growthPct, int from, int to, int periodsPerYear);

  // Every regular payment to be solved again (amount 0) or none.
  void SetAllCalcPmt(bool value);
  // The date lies strictly between the neighbours' dates (whole days).
  bool IsDateValid(double date) const;
  // With CalcPmtFlag: every regular payment from Start on is solved again.
  void MarkCalcFrom(int start);
  // The labels of every working row, as the schedule numbers its rows.
  void RelabelRows();

  TAmortCFDetailTransferRec Detail;
  int Index = 0;
  TTransactionsList *Rows = nullptr; // the schedule's rows, not owned
  TTransactionsList WorkRows;
  bool AtFirst = true;
  bool AtLast = true;
  TcalcDateMathEx DateMath;
  bool ExtraAllowed = false;
  bool AdvanceAllowed = false;
  bool CalcPmtFlag = false;
  float OrigRate = 0;
  double OrigAdvance = 0;
  double OrigExtra = 0;
  bool RateEditable = true;
  bool PaymentEditable = true;
  // The working row at which the last rate change of this use of the
  // dialog was entered; 0 when none was.
  int LastChangedRow = 0;

private:
  // A new row after position P, copied from it (number + 1, same day and
  // rate), the rows after it renumbered.
  TTransactionClass *InsertAfter(int p);
  void CopyInserted(double amount, double growthPct, int from, int to, int periodsPerYear, bool advance);
  void SetIndex(int index);
  static double Factor(double growthPct, int periodsPerYear);

  double origPayment_ = 0;
  double origDate_ = 0;
};

class TfrmAmortDetail : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAmortDetail(QWidget *owner = nullptr);
  ~TfrmAmortDetail() override;

  void SetData(TTransactionsList *rows, int rowIndex, int periodsPerYear, bool rateEditable, bool paymentEditable);

  TbufAmortCFDetail &Buffer() { return buffer_; }

  // Prior, Next and OK read the form first; a date between no neighbours
  // stops them (with the message the date check gives).
  void PriorClick();
  void NextClick();
  void OkClick();
  void CopyAmountClick();
  void CopyExtraClick();
  void CopyAdvanceClick();
  void SetCalcPmtFlagTrueClick();
  void SetCalcPmtFlagFalseClick();

  QLineEdit *oedPmtNo = nullptr;
  QDateEdit *oedDate = nullptr;
  TqdNumEdit *oedPayment = nullptr;
  TqdNumEdit *oedExtraPmt = nullptr;
  TqdNumEdit *oedRate = nullptr;
  TqdNumEdit *oedfltAdvance = nullptr;
  TqdNumEdit *oedPrincipal = nullptr;
  TqdNumEdit *OedInterest = nullptr;
  TqdNumEdit *oedBalance = nullptr;
  TqdNumEdit *oedPeriodRate = nullptr;
  TqdNumEdit *oedDailyRate = nullptr;
  TqdNumEdit *oedAccruedInt = nullptr;
  TqdNumEdit *oedRunningPmt = nullptr;
  TqdNumEdit *oedRunningPrincipal = nullptr;
  TqdNumEdit *oedRunningInt = nullptr;
  TqdNumEdit *oedfltRunningAccruedInt = nullptr;
  QCheckBox *cbxCalcPmt = nullptr;
  QCheckBox *chbxAnnual = nullptr;
  QToolButton *btnCopyAmount = nullptr;
  QToolButton *btnExtraPmt = nullptr;
  QToolButton *btnAdvance = nullptr;
  QPushButton *btnPrior = nullptr;
  QPushButton *btnNext = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;
  QAction *mnuSetCalcPmtFlagTrue = nullptr;
  QAction *mnuSetCalcPmtFlagFalse = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowInputs();
  // The form's values into the buffer (SetInputs, StoreCurrentRow) and the
  // edit switches; false when the date is refused.
  bool ReadInputs();
  // Form values into Detail without touching the rows.
  void ReadDetail();
  bool CheckDate();
  void CalcPmtClick();
  void UpdatePaymentEnabled();
  void RunCopy(TqdNumEdit *source, int kind);

  TbufAmortCFDetail buffer_;
  int periodsPerYear_ = 12;
  std::array<QLabel *, 17> labels_{};
  double refusedDate_ = -1;
};

// Shows the dialog over the schedule's rows, starting at RowIndex; true
// when it closed with OK (the rows then hold the edits). LastChangedRow
// tells the row of the last rate change (0 for none).
bool ShowPeriodDetail(TTransactionsList *rows, int rowIndex, int periodsPerYear, bool rateEditable,
                      bool paymentEditable, int *lastChangedRow = nullptr);

#pragma once
// The schedule summary: the schedule cut at a payment period or a date and
// what it comes to there (remaining balance, totals, the effect of the
// extra payments, interest after taxes, the discounted value of the payments
// still to come). TbufAmortSummary runs the engine up to four times on
// copies of the schedule's events; TfrmAmortSum is its modal dialog.

#include "engine/cash_buffer.h"
#include "engine/cash_schedule.h"
#include "platform/page_printer.h"

#include <QDialog>

#include <array>
#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class TbufVoroRovuz;
class TqdNumEdit;

struct TfrmAmortSumTransferRec {
  std::array<QString, 17> Captions;
  double ThroughDate = 0;   // day number
  qint16 ThroughPeriod = 0; // 0: by date
  float DiscountRate = 0;   // fractions
  float TaxRate = 0;
  // Remaining balance, total of payments, total principal, total extra
  // payments, future value of extra payments, interest before and after
  // extra payments, interest saved, net interest after taxes, taxes saved,
  // discounted value of future payments.
  std::array<double, 11> Results{};
};

class TbufAmortSummary : public TCash_Buffer {
public:
  TbufAmortSummary();
  void InitSummary();
  // Copies the schedule's events and loan settings.
  void SetSchedule(const TbufVoroRovuz &schedule);
  // Results are written into Rec as each run finishes; an engine error of a
  // later run propagates with the earlier results already there. A date
  // before the schedule's first event is refused.
  void Calculate();
  QString ClipboardText() const;
  void CopyToClipboard() const;
  void Print();

  TfrmAmortSumTransferRec Rec;

private:
  std::unique_ptr<TCash_Schedule_Base> Run(const TCashInputsList &events, long double annualFraction,
                                           quint8 finalRule, bool withLoanOptions) const;
  void PrintPage(PagePrinter &p);

  TCashInputsList source_;
  bool usRule_ = false;
  quint8 amortMthd_ = 0;
  int daysInYear_ = 360;
  quint8 cmpPYR_ = 6;
  long double pointsFraction_ = 0;
  quint8 pointsPaid_ = 1;
  quint8 shortPaid_ = 2;
  quint8 oddDaysPaid_ = 3;
  quint8 accel_ = 0;
  quint8 finalRule_ = 0; // the schedule's own rounding target
  PagePrinter printer_;
};

class TfrmAmortSum : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAmortSum(QWidget *parent = nullptr);
  void SetSchedule(TbufVoroRovuz *schedule) { schedule_ = schedule; }
  TbufAmortSummary &Buffer() { return buffer_; }

  void ShowRecord();
  void ReadControls();
  void btnCalcClick();
  void btnPrintClick();
  void btnCopyClick();

  TqdNumEdit *oedPeriod = nullptr, *oedDiscountRate = nullptr, *oedTaxRate = nullptr;
  QDateEdit *oedDate = nullptr;
  std::array<TqdNumEdit *, 11> Results{};
  std::array<QLabel *, 17> Labels{};
  QPushButton *btnCalc = nullptr, *btnPrint = nullptr, *btnCopy = nullptr, *btnHelp = nullptr, *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  void LoadSettings();
  void SaveSettings();
  TbufVoroRovuz *schedule_ = nullptr;
  TbufAmortSummary buffer_;
  bool shown_ = false;
  bool showing_ = false;
};

// Creates the dialog over Parent for the schedule, shows it modally and
// frees it; true when it closed with OK.
bool ShowAmortSummary(QWidget *parent, TbufVoroRovuz *schedule);

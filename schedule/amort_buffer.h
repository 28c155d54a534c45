#pragma once
// The amortization schedule's model and driver (the buffer of the schedule
// window). It holds the inputs and options records, the loan settings codes
// the engine needs, the schedule rows and the results of the last
// calculation, and it is the only place where the schedule is computed or
// its rows are changed.
//
// How a window uses it (every call on the GUI thread):
//  - at start: GetCaptions (prompts and lists for the controls), then either
//    CopyTransferRec from the schedule that calculated last, or the last
//    calculation's file, or ApplyLocalDefaults / ApplyGlobalDefaults;
//    LoadOptions / SaveOptions keep the options page in the settings;
//  - Calc: SetInputs with the controls' values, Calculate, then GetInputs to
//    show the solved input (LastSolved says which) and the rows;
//  - the grid is a view over the rows: RowCount, RowAt / GetRow (read only),
//    RowAmount for the amount column; edits go through EditAmount, EditDate,
//    InsertRow, DeleteRow and SortByDate, and Recalculate re-solves what the
//    edit left open;
//  - year tabs: FiscalYearOf gives four-digit fiscal years, SelectFiscalYear
//    (or SelectYear) the rows and totals of one of them, SelectAllYears all.
//
// Every refusal is an exception (ECashScheduleException for the engine's
// codes, EAmortScheduleException for the buffer's own) whose message is for
// the user. A refused Calculate or Recalculate leaves the inputs, the rows,
// the engine and every result as they were: the work is done on copies and
// committed only once the engine has produced the new schedule.
//
// A row keeps each amount in its own field: a payment in fltPmt, an advance
// in fltAdvance, a rate change's rate in sRate. Views never write into the
// rows they show.

#include "engine/apr_disclosure_record.h"
#include "engine/cash_buffer.h"
#include "engine/cash_schedule.h"
#include "engine/loan_records.h"
#include "engine/report_holders.h"
#include "frame/files/corvn_file_read_write.h"
#include "schedule/amort_transfer_rec.h"

#include <QString>
#include <QVariant>
#include <QStringList>

class QWidget;
class TrptAPRDisclosure;
struct TAprPmtRec;

#include <array>
#include <map>
#include <memory>
#include <vector>

// The schedule buffer's own refusals (codes 1000 to 1004).
class EAmortScheduleException : public EAppException {
public:
  using EAppException::EAppException;
};

// The message of one of the buffer's codes ("Unknown error." for others).
QString AmortScheduleErrorMessage(int code);
[[noreturn]] void RaiseAmortScheduleError(int code);

// An amount in whole cents, rounded as money is (half away from zero). The
// schedule compares money by it: an amount is zero when its cents are, and
// two amounts are equal when their cents are.
qint64 MoneyCents(long double amount);

// Which input the last calculation solved (LastSolved).
namespace Solved {
inline constexpr quint8 None = 0;
inline constexpr quint8 Amount = 1;
inline constexpr quint8 Periods = 2;
inline constexpr quint8 Rate = 3;
inline constexpr quint8 Payment = 4;
} // namespace Solved

class TbufVoroRovuz : public TCash_Buffer {
public:
  TbufVoroRovuz();
  ~TbufVoroRovuz() override;

  // --- Inputs, options and defaults ------------------------------------

  // Prompts, today's dates, Monthly / Monthly / Normal, zero values, and the
  // adjustment state (balloon, interest-only periods, fees, the menu flags)
  // back to its start.
  void InitInputs();
  // Prompts, lists and the publisher's option values.
  void InitOptions();
  // Takes the window's values (prompts and lists stay the buffer's) and
  // derives PYR, CmpPYR and AmortMthd. The Canadian method forces Monthly
  // payments and compounding; No Interest clears the rate.
  void SetInputs(const TcalcAmortTransferRec &source);
  // Hands back the values and the three item indexes.
  void GetInputs(TcalcAmortTransferRec &target) const;
  // Prompts, lists and item indexes for the window's controls.
  void GetCaptions(TcalcAmortTransferRec &inputs, TcalcAmortOptionsTransferRec &options) const;
  // The five choices, the default rate and points and the item indexes.
  void SetOptions(const TcalcAmortOptionsTransferRec &source);
  void GetOptions(TcalcAmortOptionsTransferRec &target) const;
  // The local defaults of the options page into the inputs (rate, points,
  // method, frequencies) and the loan settings codes.
  void ApplyLocalDefaults();
  // The global defaults of the settings store into the inputs (rate,
  // points, method, frequencies) and the loan settings codes.
  void ApplyGlobalDefaults();
  // The options page in a settings section; a missing key or an index
  // outside its list keeps the value the record holds.
  void LoadOptions(const QString &section);
  void SaveOptions(const QString &section) const;
  // Copies prompts, values, dates, item indexes and texts from one inputs
  // record to another (the destination keeps its own lists); error 1032
  // without a destination.
  static void CopyTransferRec(const TcalcAmortTransferRec *source, TcalcAmortTransferRec *target);
  // The four recent files of SettingsSection.
  void LoadRecentFiles();
  void SetRecentFile1(const QString &fileName) { SetRecentFile(0, fileName); }
  void SetRecentFile2(const QString &fileName) { SetRecentFile(1, fileName); }
  void SetRecentFile3(const QString &fileName) { SetRecentFile(2, fileName); }
  void SetRecentFile4(const QString &fileName) { SetRecentFile(3, fileName); }
  void SetAprInfo(const TfrmAprInfoTransferClass &info) { AprInfo = info; }
  TLoanRec &GetLoanRec() { return LoanRec; }
  // The global borrower record (not owned).
  TAccountInfo &GetAccount() const;

  // Loan settings: each takes its list's item index; an index outside the
  // list is ignored. SetPointsPaidMthd takes the index of the list without
  // "None" and stores index + 1.
  void SetDaysInYear(int index);
  void SetAccelMthd(int index);
  void SetPointsPaidMthd(int index);
  void SetLongInterestPmtMthd(int index);
  void SetLongInterestCalcMthd(int index);
  void SetShortInterestPmtMthd(int index);
  void SetShortInterestCalcMthd(int index);
  void SetAdjustLastMthd(int index);
  void SetAdjustWeekendMthd(int index);
  void SetLastDayMonth(int index);
  void SetUSRule(int index);
  void SetTwiceMonthlyMthd(int index);
  void SetTitle(const QString &title) { Title = title; }

  // --- Calculation -------------------------------------------------------

  // Validates the inputs and loan settings, builds the cash events (an
  // advance, the payments, interest-only periods or a balloon), solves the
  // single unknown and replaces the rows. Refusals in this order: 1069,
  // 1073, 1034, 1070, 1003, 1002, 1004, then 1045 / 1059 and the engine's
  // codes.
  void Calculate();
  // Turns the (edited) rows back into one cash event each and reruns the
  // engine: payments flagged IsCalculated, a zero payment typed into the
  // edited row (with RecalcPmtAfterZero) and a rate change at or just after
  // the edited row leave payments to solve. Nothing without rows; a
  // one-row schedule is refused (1028), an EditedRow beyond the rows too
  // (1033).
  void Recalculate();

  // --- Files and clipboard -------------------------------------------------

  // Reads an Amortization document, else a file of the older binary layout.
  // False, with the schedule as it was, for a file that neither reader takes
  // or whose loan record cannot be applied; never raises for a bad file.
  bool LoadFromFile(const QString &fileName);
  // Writes the Amortization document (through a temporary file). True when
  // written; the writer's errors propagate.
  bool SaveToFile(const QString &fileName);
  // The buffer's values into LoanRec (the loan number, the first-payment
  // statistics and the collateral texts are left as they are).
  void StoreToLoanRec();
  // LoanRec into the inputs and the buffer's codes; false, nothing changed,
  // when a code lies outside its list.
  bool LoadFromLoanRec();
  // Why the last LoadFromFile failed (for the user), empty after a success.
  const QString &LastLoadError() const { return lastLoadError_; }
  // The schedule as plain text, and that text onto the clipboard.
  QString ClipboardText() const;
  void CopyToClipboard() const;

  // --- Rows ----------------------------------------------------------------

  bool HasRows() const { return !Rows.IsEmpty(); }
  int RowCount() const { return Rows.Count(); }
  // Row by index 0..count-1; error 1032 outside.
  const TTransactionClass &GetRow(int index) const;
  // Row by number 1..count (grid row r shows RowAt(r)); none outside.
  const TTransactionClass *RowAt(int number) const;
  // The amount a row is edited by: a rate change's rate in percent, an
  // advance's amount, a payment's amount.
  static long double RowAmount(const TTransactionClass &row);
  // The amount column of row number R (1-based): a rate change takes the
  // value as a percent rate, an advance or payment as its amount; the row
  // becomes the edited row. The first row's loan amount is the amount
  // input, not a row value: false, nothing changed, for R = 1 or a number
  // outside the rows.
  bool EditAmount(int number, long double value);
  // The date of row number R (whole days). A later row may not fall before
  // the first row's date: false, nothing changed. The edited row stays.
  bool EditDate(int number, double date);
  // A payment row of amount 0 before the row now at position P (1 to
  // count + 1), copying the template's date, rate and frequencies (an
  // extra payment when the template is interest only); without a template,
  // dated today at the schedule's frequencies. Error 1032 for P outside.
  void InsertRow(int position, const TTransactionClass *templateRow);
  // Removes row P (1-based, nothing beyond the count) and marks every later
  // regular payment to be solved again. Error 1032 for P below 1.
  void DeleteRow(int position);
  // Rows in date order (whole days; rows of one day keep their order).
  void SortByDate();
  // "Init/1" for the first row, then period / year labels.
  void NumberRows() { NumberRows(Rows); }
  // The same labels on any list of schedule rows (the period detail's
  // working copy).
  static void NumberRows(TTransactionsList &rows);
  void ClearRows();

  // The most frequent payment amount (whole cents); RegularPmtCount := how
  // often it occurs. The amount met first wins a tie.
  double MostFrequentPayment();

  // --- reports (amort_schedule_report.cpp, amort_apr_detail.cpp) ------------
  // Fills the report holder: headings, inputs, settings texts, borrower
  // and collateral blocks, adjustments and the printed rows with their
  // fiscal years.
  void PrepareReportData();
  // Sets iYear of every printed row: the calendar year in which the row's
  // fiscal year starts, taken from the row's own date, so rows inserted or
  // deleted before printing fall in their own years.
  void AssignFiscalYears();
  // The schedule report's variables (names without regard to case) and its
  // data set "StringDS"; Record is the data set's current record.
  QVariant ReportGetValue(const QString &name, int record) const;
  QVariant StringDSGetValue(const QString &field, int record) const;
  // Builds the schedule report and shows its preview over Parent.
  void PrintSchedule(QWidget *parent);
  // The 26 values behind the APR, in the APR detail's order; raises
  // EAmortScheduleException when the schedule has fewer than two rows.
  void GetAPRDetail(std::array<double, 26> &detail);

  // --- APR disclosure (amort_disclosure.cpp) ----------------------------------
  // The rows as runs of equal payments (the loan row's empty run left out),
  // each with its count, amount and "<frequency> Beginning <date>".
  void BuildPaymentGroups(std::vector<TAprPmtRec> &runs) const;
  // The runs, the disclosure record and the Regulation Z figures into the
  // holder: the amount financed is the amount lent less the prepaid finance
  // charges (points and one-time fees), the total of payments the sum of
  // the scheduled payments, the finance charge their difference, the APR
  // the schedule's.
  void FillAprDisclosure(TrptAPRDisclosure &holder) const;
  // Builds the disclosure statement and shows its preview over Parent.
  void PrintAPRDisclosure(QWidget *parent) const;
  // The late-charge kind the disclosure prints: 0 an amount, otherwise a
  // percent of the payment.
  qint32 LateChargeKind = 0;

  // Year selection: the rows dated from the 1st of month M in year Y (four
  // digits) to the day before the 1st of M in Y + 1, their sums and the
  // running totals of the last of them. A year without rows selects none:
  // YearLastPeriod = YearFirstPeriod - 1, sums 0.
  void SelectYear(int month, int year);
  void SelectAllYears();
  // The fiscal year (the four-digit year in which it ends, FiscalYearEnd
  // being its last month) of a date, and the selection of such a year.
  int FiscalYearOf(double date) const;
  void SelectFiscalYear(int endingYear);

  // --- State ---------------------------------------------------------------

  TcalcAmortTransferRec Inputs;
  TcalcAmortOptionsTransferRec Options;
  TfrmAprInfoTransferClass AprInfo;
  std::unique_ptr<TCorvnFileReadWrite> FileRW;
  TLoanRec LoanRec;
  // What the printed schedule shows, filled just before it prints.
  TReportAmortization Report;
  // The engine of the last calculation, kept for the row edits.
  std::unique_ptr<TCash_Schedule_Base> Engine;
  QString SettingsSection;
  std::array<QString, 4> RecentFiles;

  quint8 PYR = 6;      // payment frequency code
  quint8 CmpPYR = 6;   // compounding frequency code
  quint8 AmortMthd = 0;

  // Loan settings codes (item indexes of their lists).
  quint8 DaysInYear = 0;          // index into DaysInYearTable (0 = 360)
  quint8 AccelMthd = 0;
  quint8 PointsPaidMthd = 1;      // PointsPaidStrs index (1 With Origination)
  quint8 LongInterestPmtMthd = 3; // Amortized
  quint8 LongInterestCalcMthd = 0;
  quint8 ShortInterestPmtMthd = 2; // Reduce All
  quint8 ShortInterestCalcMthd = 0;
  quint8 AdjustLastMthd = 0;      // rounding target (0 Last Payment)
  quint8 AdjustWeekendMthd = 0;
  quint8 LastDayMonth = 0;
  quint8 USRule = 0;
  quint8 TwiceMonthlyMthd = 0;
  quint8 PmtMthd = 0;             // kept in the loan record and files only

  qint32 iIntOnlyPeriods = 0;
  qint32 iBalloonPeriod = 0;
  // Balloon amount: 0 none, positive a given balloon, negative (in whole
  // cents) the unknown balloon.
  long double BalloonPmt = 0;
  long double fltOneTimeFees = 0;
  long double PointsFraction = 0; // points / 100 as last handed to the engine
  bool ForcePmtCalc = false;
  bool RecalcPmtAfterZero = false;
  bool OptimizePmts = false;
  quint8 LastSolved = Solved::None;
  bool RateUnknown = false;
  long double Apr = 0;            // percent
  long double fltTotalPmts = 0;
  long double TotalPrincipal = 0; // total interest: fltTotalInterest
  long double fltLongOddPeriodInt = 0;
  qint32 iOddDays = 0;
  qint32 LastPeriod = 0;
  qint32 EditedRow = 0;           // row number (1-based) of the last amount edit; 0 none
  qint32 RegularPmtCount = 0;
  qint32 FiscalYearEnd = 12;
  bool NotRule78 = true;
  bool NotNoInterestOrRule78 = true;
  bool ShowAccount = false;

  // Year selection (row positions) and its totals.
  qint32 YearFirstPeriod = 0;
  qint32 YearLastPeriod = -1;
  long double YearPmt = 0;
  long double YearInterest = 0;
  long double YearPrincipal = 0;
  double YearEndRunningPmt = 0;
  double YearEndRunningInterest = 0;
  double YearEndRunningPrincipal = 0;

  // The buffer's copies of the option lists.
  QStringList PaymentFreqList;
  QStringList CompoundingFreqList;
  QStringList AmortMethodList;
  QStringList AccelerationList;
  QStringList PointsPaidList2;
  QStringList PointsPaidList;
  QStringList OddDaysInterestList;
  QStringList ShortPeriodReductionList;
  QStringList ShortPeriodCalcList;
  QStringList RoundingTargetList;
  QStringList DaysInYearList; // "360", "364", "365"

private:
  std::map<QString, QVariant> reportValues_; // by lower-case name
  struct TCalcWork;
  bool LoadOlderFile(const QString &fileName, QString &error);
  // The totals, running interest and method flags of rows just loaded.
  void AfterLoad();
  QString lastLoadError_;
  void SetRecentFile(int slot, const QString &fileName);
  // PYR, CmpPYR, AmortMthd and the method flags from the inputs' indexes.
  void DeriveCodes(TcalcAmortTransferRec &inputs);
  // A new engine of the kind the method and the U.S. Rule flag choose.
  std::unique_ptr<TCash_Schedule_Base> MakeEngine() const;
  void SetEngineOptions(TCash_Schedule_Base &engine, long double feeRate) const;
  void RunEngine(TCash_Schedule_Base &engine, const TCashInputsList &events, bool rateUnknown,
                 long double annualPct, long double feeRate) const;
  void BuildNormalInputs(TCalcWork &work);
  void BuildInterestOnlyInputs(TCalcWork &work);
  void BuildBalloonInputs(TCalcWork &work);
  void BuildRowEvents(TCashInputsList &events) const;
  // Takes the engine's rows and totals.
  void CommitRows(const TCash_Schedule_Base &engine);
};

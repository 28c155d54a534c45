#pragma once
// The debt reduction adviser's model: the entered debts, the entry fields of
// the debt being typed, the plan's inputs and display choices, the options,
// and the ".dr" data file with the borrower block.
//
// Units: the inputs record keeps rates and the minimum percentage in
// percent; the debts keep fractions (AddDebt divides by 100).

#include "engine/cash_buffer.h"
#include "engine/debt_records.h"
#include "frame/files/corvn_file_read_write.h"
#include "frame/files/debt_adviser_transfer_rec.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class TCash_Schedule_Normal;
class TReportDebtAdviser;

class TadvDebtAdviserOptionsTransferClass {
public:
  bool LastEnteredCalculation = true;
  bool Defaults = false;
  bool Local = false;
  bool Global = false;
  bool Publishers = false;
};

// The nine payoff priorities, in the order of PriorityPayOffMthd.
enum TPayoffPriority : quint8 {
  kPriorityHighestRate,
  kPriorityLargestPayment,
  kPriorityLongestTerm,
  kPriorityLargestAmount,
  kPrioritySmallestAmount,
  kPriorityShortestTerm,
  kPrioritySmallestPayment,
  kPriorityLowestRate,
  kPriorityUserOverride,
  kPriorityCount
};

// The priority names from the string table.
std::array<QString, kPriorityCount> PriorityNames();

// Sorts List into the payoff order of a priority.
void SortByPriority(quint8 priority, TLoansList &list);

// One text row of a schedule table. A totals row holds "Y-T-D" or
// "Running" in Letter, "Totals:" in PmtNo and the year in PmtMonth, and
// leaves Balance and Rate empty.
class TScheduleClass {
public:
  QString Letter, PmtNo, PmtMonth, Payment, Principal, Interest, Balance, Rate;
};

class TScheduleList : public TOwningList<TScheduleClass> {
public:
  using TOwningList::Add;
  void Clear() { items_.clear(); }
  // Target := copies of these rows; error 1003 without a target.
  void CopyTo(TScheduleList *target) const;
};

class TbufDebtReduction : public TCash_Buffer {
public:
  // Today decides the plan's dates: LoanDate the 15th of its month,
  // FirstPmtDate one month later.
  explicit TbufDebtReduction(QDate today = QDate::currentDate());
  ~TbufDebtReduction() override;

  TcalcDebtAdviserTransferClass Inputs;
  TadvDebtAdviserOptionsTransferClass Options;
  QStringList CmpPYRList;
  TLoansList Debts;

  // Plan dates and display choices.
  double LoanDate = 0;
  double FirstPmtDate = 0;
  qint16 StartMonth = 0;
  qint16 StartYear = 0;
  quint8 PriorityPayOffMthd = 0;
  QString StartMonthText; // "MM/YYYY"
  bool SortOrder = false; // descending
  qint32 SortColumn = 0;  // 0 to 5
  qint32 CurrentPaybackIdx = -1;
  qint32 DebtReductionIdx = -1;
  qint32 SelectedIndex = -1;
  QString Title;
  QString SectionName = QStringLiteral("KDebtAdviser");

  void InitInputs();
  void InitOptions();
  void SetInputs(const TcalcDebtAdviserTransferClass &rec);
  void GetInputs(TcalcDebtAdviserTransferClass &rec);
  void GetCaptions(TcalcDebtAdviserTransferClass &rec) const;
  void SetOptions(const TadvDebtAdviserOptionsTransferClass &rec) { Options = rec; }
  void GetOptions(TadvDebtAdviserOptionsTransferClass &rec) const { rec = Options; }
  void SaveOptions(const QString &section) const;
  void LoadOptions(const QString &section);
  void SetTitle(const QString &caption) { Title = caption; }

  // Totals of the entered debts (GetInputs refreshes them).
  long double TotalBalance = 0;
  long double TotalCurrentPmt = 0;
  double TotalMinPmt = 0;

  int DebtCount() const { return Debts.Count(); }
  // 1-based; null outside 1..DebtCount.
  TLoanClass *GetDebt(int no) const;
  int IndexOfDebt(const TLoanClass *debt) const { return Debts.IndexOf(debt); }
  void ClearDebts() { Debts.Clear(); }
  TLoanClass *AddDebt();
  void DeleteDebt();
  // "A. All Debts", then "B. <description>" and on; false when there are no
  // debts.
  bool GetDebtNames(QStringList &items) const;
  void SortDebts(int column);
  void ApplyPriority();

  // Raises the data-file error when the file cannot be written.
  void SaveToFile(const QString &fileName);
  // Raises schedule error 1044 for a file the reader refuses; then the
  // plan, its selection and the borrower record are as they were.
  bool LoadFromFile(const QString &fileName);
  // The quick file "Last.dr" in the settings folder.
  void SaveLastInputs();

  // --- Payoff methods (debt_methods.cpp) ----------------------------------
  // Plan choices.
  quint8 ReductionMethod = 0; // 0 level payment, 1 goal, 2 consolidation, 3 none
  bool CurrentPayback = true;
  bool UseMinimumPayments = false;
  quint8 ConsolidationOption = 0; // 0 all (A), 1 higher rates (B), 2 an amount (C)

  // Results.
  TLoansList LevelDebts;
  TLoansList ConsolidatedDebts;
  TLoansList GoalDebts;
  TLoansList ExtraDebts;
  bool ReinvestSavings = false;
  double ReinvestRate = 0; // percent
  double ReinvestmentGain = 0;
  std::vector<double> FreedPayments;
  // The reinvestment month by month: the freed payment (fltPmt), the
  // earnings of the month (fltInterestAccrued) and the value (fltBalance).
  TTransactionsList InvestmentLines;
  bool ExtraPayments = false;
  std::vector<double> ExtraAmounts;
  qint32 TotalPeriods = 0;
  qint32 PaybackMonths = 0;
  double PaybackInterest = 0;
  double PaybackPayments = 0;
  qint32 PlanMonths = 0;
  double PlanInterest = 0;
  double PlanPayments = 0;
  double ConsolidationRate = 0; // a fraction
  double ConsolidationAmt = 0;
  double ConsolidationPmt = 0;
  qint32 ConsolidationPeriods = 0;
  qint16 GoalMonth = 0;
  qint16 GoalYear = 0;
  double GoalDate = 0;
  // The list the last plan calculation produced, or null.
  TLoansList *PlanDebts = nullptr;

  // The longest minimum-payment series, in payments (130 years of months).
  static constexpr int kMaxMinimumSeries = 1560;

  void PayOffDebts(TLoansList &list);
  // Proves that the debt's payment pays it off (raises the engine's error
  // when it does not); takes no result.
  void PayOffDebt(TLoanClass &debt);
  void PayMinimumSeries(TLoansList &list);
  void SolvePayments(TLoansList &list);
  void RollOverPayments(TLoansList &list);
  void Consolidate(TLoansList &list);
  void ConsolidateAll(TLoansList &list);
  void ConsolidateHigherRates(TLoansList &list);
  void ConsolidateAmount(TLoansList &list);
  void MeetGoal(TLoansList &list);
  // ExtraAmounts: the extra amount of each month of the list's longest term,
  // from the plan's first payment month on.
  void BuildExtraAmounts(const TLoansList &list);
  // Each month's extra goes to the first debt, shortest term first, whose
  // payment number has passed the terms of the debts before it. With
  // KeepPaymentStream the debts keep the payments of their schedule lines
  // (a rolled-over plan), else their own payment.
  void ApplyExtraPayments(TLoansList &list, bool keepPaymentStream);
  // The freed payments (current payback less plan, month by month, signed)
  // saved at ReinvestRate; ReinvestmentGain is their value at the end, below
  // 0 when the plan pays more.
  void CalculateReinvestment(const TLoansList &current, const TLoansList &plan);
  void CalculateCurrentPayback();
  void CalculatePlan();
  void Calculate();
  TCash_Schedule_Normal &Schedule();

  // --- Schedules (debt_schedules.cpp) ---------------------------------------
  // The text table built last (the engine rows of the base stay in Rows).
  TScheduleList TableRows;
  // Kind 1: the current payback of entered debt DebtIndex (0-based); kind 3:
  // that debt's schedule in the plan (found by its description, as plans
  // reorder their lists; a consolidation plan shows its new loan). The letter comes from DebtNames (the
  // GetDebtNames items). Without lines nothing changes.
  // The report's lists get copies of the lines shown (ScheduleLines, or
  // PlanLines when both schedules are printed and this is the plan).
  void BuildDebtSchedule(int debtIndex, int kind, TScheduleList *target, const QStringList &debtNames,
                         TReportDebtAdviser *report = nullptr);
  // Every debt month by month, the December totals after all debts'
  // December rows. A consolidation plan without extras has no such table.
  void BuildAllDebtsSchedule(int kind, const QStringList &debtNames, TScheduleList *target,
                             TReportDebtAdviser *report = nullptr);
  // Report choices and results of the tables.
  bool BothSchedules = false;    // the report prints payback and plan
  bool PreparedForShown = false; // the report shows the borrower block
  QString PaybackEndMonth;       // "MM/YYYY" of the current payback's last payment
  QString MethodName;
  void FillReportHeader(TReportDebtAdviser &report);
  QString GetMethodName();
  // "MM/YYYY" of the month Months payments after the loan date.
  QString MonthText(int months) const;
  // The table built last as plain text, and onto the clipboard.
  QString ClipboardText() const;
  void CopyToClipboard() const;

  // --- Report data (debt_payment_table.cpp) ---------------------------------
  // The debt at 0-based Index of the entered debts as scheduled: the entered
  // debt itself for the current payback, else its debt in the plan list;
  // null when there is none.
  const TLoanClass *ScheduledDebt(bool currentPayback, int index) const;
  // One row per debt and calendar year with the debt's payment in each
  // month, dated by the year's first payment; each debt gets at least
  // (longest term / 12) + 1 rows, the rows sorted by date. DebtNames: the
  // GetDebtNames items (a row's description is its item without the letter
  // and the point). A consolidation plan gives the new loan's rows only,
  // in schedule order. Report (when given) gets a copy of the debts.
  void BuildPaymentTable(bool currentPayback, const QStringList &debtNames, TMonthlyTransactionslist &table,
                         TReportDebtAdviser *report = nullptr) const;
  // Both schedules of every debt as last calculated, into the report's
  // ScheduleLines (current payback) and PlanLines (plan; a consolidation
  // plan its new loan), with InvestmentLines and Debts. The tables shown,
  // their summary texts and the Copy text are left as they were.
  void BuildReportSchedules(TReportDebtAdviser &report);

private:
  const TLoansList *TableList(int kind) const;
  QString LetterOf(const TLoansList &list, int index, const QStringList &debtNames) const;
  void FillReportLists(TReportDebtAdviser *report, const std::vector<const TTransactionClass *> &lines);
  void StartEvents(const TLoanClass &debt);
  void RunEngine(const TLoanClass &debt);
  void TakeResults(TLoanClass &debt, bool keepTerm = false);
  std::unique_ptr<TLoanClass> NewConsolidationLoan(double balance, qint32 longestTerm) const;
  void PayConsolidated(TLoansList &list, const TLoanClass &loan);
  std::unique_ptr<TCash_Schedule_Normal> schedule_;
  bool noTrimNextRun_ = true; // the next payoff keeps rows past its payoff
public:

private:
  TCorvnFileReadWrite fileReadWrite_;
};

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

private:
  TCorvnFileReadWrite fileReadWrite_;
};

// The debt adviser's report data beyond the shown tables: the month-by-month
// payment table (one row per debt and calendar year) and both schedules of
// all debts for the comprehensive report.
#include "debt/debt_buffer.h"

#include "engine/date_math.h"
#include "engine/report_holders.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <algorithm>

namespace {

constexpr int kKindCurrentPayback = 1;
constexpr int kKindPlan = 3;
constexpr int kAnnualCode = 11;

void DecodeYearMonth(double day, int &year, int &month) {
  int d;
  TcalcDateMathEx::DecodeDate(day, year, month, d);
}

} // namespace

const TLoanClass *TbufDebtReduction::ScheduledDebt(bool currentPayback, int index) const {
  if (index < 0 || index >= Debts.Count())
    return nullptr;
  if (currentPayback)
    return Debts[index];
  if (!PlanDebts)
    return nullptr;
  // Plans keep the order their method left: the entered debt is found by
  // its description.
  for (const TLoanClass *debt : *PlanDebts)
    if (debt->Description == Debts[index]->Description)
      return debt;
  return nullptr;
}

void TbufDebtReduction::BuildPaymentTable(bool currentPayback, const QStringList &debtNames,
                                          TMonthlyTransactionslist &table, TReportDebtAdviser *report) const {
  TMonthlyTransactionslist rows;
  const double today = static_cast<double>(QDate(1899, 12, 30).daysTo(platform::SystemFacts().Today()));
  const TLoansList *list = currentPayback ? &Debts : PlanDebts;
  const int years = list ? list->MaxTerm() / 12 : 0;
  TcalcDateMathEx calendar;
  calendar.SetBaseDate(today);

  // The rows of one debt's lines (line 0 is its loan line); how many rows
  // it made.
  auto addLines = [&rows](const TLoanClass &debt, const QString &description) {
    int made = 0;
    int previousYear = 0;
    for (int k = 1; k < debt.Lines.Count(); ++k) {
      const TTransactionClass &line = *debt.Lines[k];
      int year, month;
      DecodeYearMonth(line.dTransDate, year, month);
      if (made == 0 || year != previousYear) {
        auto row = std::make_unique<TMonthlyTransactionClass>();
        row->Description = description;
        row->dTransDate = line.dTransDate;
        rows.Add(std::move(row));
        ++made;
      }
      previousYear = year;
      // Two payments in one month (a settling payment, an extra) both count.
      rows.Last()->Months[static_cast<size_t>(month - 1)] += static_cast<double>(line.fltPmt);
    }
    return made;
  };

  const bool consolidated = !currentPayback && PlanDebts && PlanDebts == &ConsolidatedDebts;
  if (consolidated) {
    // One new loan (the last of the plan; the debts that options B and C
    // leave out stand before it): its rows in schedule order.
    addLines(*PlanDebts->Last(), LoadStr(Sid::SDebtRptConsolidatedLoan));
  } else if (list) {
    // Every debt of the plan: the entered ones in their order, then a
    // consolidated loan that an extra-payment plan carries.
    std::vector<std::pair<const TLoanClass *, QString>> debts;
    for (int i = 0; i < Debts.Count(); ++i)
      if (const TLoanClass *debt = ScheduledDebt(currentPayback, i))
        debts.emplace_back(debt, i + 1 < debtNames.count() ? debtNames[i + 1].mid(2)
                                                           : QString(QLatin1Char(' ') + Debts[i]->Description));
    for (const TLoanClass *debt : *list)
      if (std::none_of(debts.begin(), debts.end(), [debt](const auto &d) { return d.first == debt; }))
        debts.emplace_back(debt, LoadStr(Sid::SDebtRptConsolidatedLoan));
    for (const auto &[debt, description] : debts) {
      const int made = addLines(*debt, description);
      // Every debt covers the years of the longest one, so the columns of
      // each year line up; empty years are dated a year after the last.
      double date = made > 0 ? rows.Last()->dTransDate : today;
      for (int k = made; k <= years; ++k) {
        date = calendar.NextDate(kAnnualCode, date);
        auto row = std::make_unique<TMonthlyTransactionClass>();
        row->Description = description;
        row->dTransDate = date;
        rows.Add(std::move(row));
      }
    }
    rows.SortByDate();
  }
  table.Swap(rows);
  if (report)
    Debts.CopyTo(&report->Debts);
}

void TbufDebtReduction::BuildReportSchedules(TReportDebtAdviser &report) {
  // The tables on screen, their summary lines and the Copy text stay as
  // they are.
  const bool currentPayback = CurrentPayback;
  const bool both = BothSchedules;
  TScheduleList shown;
  TableRows.CopyTo(&shown);
  const auto paybackTexts = Inputs.PaybackTexts;
  const auto resultTexts = Inputs.ResultTexts;
  const QString paybackEnd = PaybackEndMonth;

  report.ScheduleLines.Clear();
  report.PlanLines.Clear();
  report.InvestmentLines.Clear();
  Debts.CopyTo(&report.Debts);
  QStringList names;
  GetDebtNames(names);
  TScheduleList rows;
  BothSchedules = true;
  CurrentPayback = true;
  BuildAllDebtsSchedule(kKindCurrentPayback, names, &rows, &report);
  CurrentPayback = false;
  if (PlanDebts == &ConsolidatedDebts)
    BuildDebtSchedule(0, kKindPlan, &rows, names, &report);
  else
    BuildAllDebtsSchedule(kKindPlan, names, &rows, &report);

  CurrentPayback = currentPayback;
  BothSchedules = both;
  shown.CopyTo(&TableRows);
  Inputs.PaybackTexts = paybackTexts;
  Inputs.ResultTexts = resultTexts;
  PaybackEndMonth = paybackEnd;
}

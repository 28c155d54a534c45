// The schedule's rows after a calculation: reading them, the edits a window
// makes (amounts, dates, inserted and deleted rows, order), their labels,
// the regular payment and the totals of one fiscal year.

#include "schedule/amort_buffer.h"

#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kLabelWidth = 8;

int PeriodsPerYearOf(quint8 freq) {
  return TFrequencyTable::Indexes(freq) ? PeriodsPerYear[freq] : PeriodsPerYear[Freq::Monthly];
}

// The number of a renumbered row as its provisional label.
void Renumber(TTransactionClass &row, int number) {
  row.iTransNo = static_cast<qint16>(number);
  row.strPmtNoYr = QString::number(number).left(kLabelWidth);
}

} // namespace

const TTransactionClass &TbufVoroRovuz::GetRow(int index) const {
  if (index < 0 || index >= Rows.Count())
    RaiseScheduleError(1032);
  return *Rows[index];
}

const TTransactionClass *TbufVoroRovuz::RowAt(int number) const {
  if (number < 1 || number > Rows.Count())
    return nullptr;
  return Rows[number - 1];
}

long double TbufVoroRovuz::RowAmount(const TTransactionClass &row) {
  switch (row.Event) {
  case EventKind::RateChange:
    return row.sRate * 100.0L;
  case EventKind::Loan:
    return row.fltAdvance;
  default:
    return row.fltPmt;
  }
}

bool TbufVoroRovuz::EditAmount(int number, long double value) {
  if (number < 2 || number > Rows.Count())
    return false;
  TTransactionClass &row = *Rows[number - 1];
  switch (row.Event) {
  case EventKind::RateChange:
    row.sRate = value / 100.0L;
    break;
  case EventKind::Loan:
    row.fltAdvance = value;
    break;
  default:
    row.fltPmt = value;
    break;
  }
  EditedRow = number;
  return true;
}

bool TbufVoroRovuz::EditDate(int number, double date) {
  if (number < 1 || number > Rows.Count())
    return false;
  const double day = WholeDay(date);
  if (number > 1 && day < WholeDay(Rows[0]->dTransDate))
    return false;
  Rows[number - 1]->dTransDate = day;
  return true;
}

void TbufVoroRovuz::InsertRow(int position, const TTransactionClass *templateRow) {
  if (position < 1 || position > Rows.Count() + 1)
    RaiseScheduleError(1032);
  auto row = std::make_unique<TTransactionClass>();
  row->fltPmt = 0;
  row->Event = EventKind::Payment;
  if (templateRow) {
    row->iTransNo = templateRow->iTransNo;
    // A row inserted into an interest-only run is an extra principal
    // payment of that run.
    if (templateRow->SeriesType == SeriesKind::InterestOnly) {
      row->SeriesType = SeriesKind::InterestOnly;
      row->IsExtraPmt = 1;
    }
    row->dTransDate = templateRow->dTransDate;
    row->sRate = templateRow->sRate;
    row->PmtFreq = templateRow->PmtFreq;
    row->CmpFreq = templateRow->CmpFreq;
  } else {
    row->iTransNo = 1;
    const QDate today = platform::SystemFacts().Today();
    row->dTransDate = TcalcDateMathEx::EncodeDate(today.year(), today.month(), today.day());
    row->sRate = 0;
    row->PmtFreq = PYR;
    row->CmpFreq = CmpPYR;
  }
  row->strPmtNoYr = QString::number(row->iTransNo).left(kLabelWidth);
  Rows.Insert(position - 1, std::move(row));
  for (int i = position; i < Rows.Count(); ++i)
    Renumber(*Rows[i], Rows[i]->iTransNo + 1);
  // The edited row keeps pointing at the row that was edited.
  if (EditedRow >= position)
    ++EditedRow;
  NumberRows();
}

void TbufVoroRovuz::DeleteRow(int position) {
  if (position < 1)
    RaiseScheduleError(1032);
  // The first row is the loan itself.
  if (position == 1)
    return;
  if (position <= Rows.Count())
    Rows.Delete(position - 1);
  for (TTransactionClass *row : Rows) {
    if (row->iTransNo < position)
      continue;
    Renumber(*row, row->iTransNo - 1);
    // Every later regular payment is solved again by the next Recalculate.
    if (row->Event == EventKind::Payment && !row->IsExtraPmt) {
      row->IsCalculated = 1;
      row->fltPmt = 0;
    }
  }
  if (EditedRow == position)
    EditedRow = 0;
  else if (EditedRow > position)
    --EditedRow;
  NumberRows();
}

void TbufVoroRovuz::SortByDate() {
  const TTransactionClass *edited = EditedRow >= 1 ? RowAt(EditedRow) : nullptr;
  std::vector<std::unique_ptr<TTransactionClass>> rows;
  rows.reserve(static_cast<size_t>(Rows.Count()));
  while (!Rows.IsEmpty())
    rows.push_back(Rows.Extract(Rows.Count() - 1));
  std::reverse(rows.begin(), rows.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto &a, const auto &b) { return WholeDay(a->dTransDate) < WholeDay(b->dTransDate); });
  for (auto &row : rows)
    Rows.Add(std::move(row));
  if (edited)
    EditedRow = Rows.IndexOf(edited) + 1;
}

void TbufVoroRovuz::NumberRows() {
  if (Rows.Count() <= 1)
    return;
  Rows[0]->strPmtNoYr = (LoadStr(Sid::SAmortInitLabel) + QStringLiteral("/1")).left(kLabelWidth);
  int year = 0;
  for (int i = 1; i < Rows.Count(); ++i) {
    TTransactionClass &row = *Rows[i];
    const int n = i;
    if ((n - 1) % PeriodsPerYearOf(row.PmtFreq) == 0)
      ++year;
    row.strPmtNoYr = TcalcDateMathEx::PeriodLabel(n, year, true, QLatin1Char('0'), QLatin1Char('/'));
  }
}

void TbufVoroRovuz::ClearRows() {
  Rows.Clear();
  EditedRow = 0;
}

double TbufVoroRovuz::MostFrequentPayment() {
  struct Group {
    qint64 cents;
    double amount;
    int count;
  };
  std::vector<Group> groups;
  for (const TTransactionClass *row : Rows) {
    const qint64 cents = MoneyCents(row->fltPmt);
    auto it = std::find_if(groups.begin(), groups.end(), [cents](const Group &g) { return g.cents == cents; });
    if (it == groups.end())
      groups.push_back({cents, static_cast<double>(row->fltPmt), 1});
    else
      ++it->count;
  }
  // The first group with the highest count: the amount met first wins.
  const Group *best = nullptr;
  for (const Group &g : groups)
    if (!best || g.count > best->count)
      best = &g;
  RegularPmtCount = best ? best->count : 0;
  return best ? best->amount : 0;
}

void TbufVoroRovuz::SelectYear(int month, int year) {
  YearPmt = YearInterest = YearPrincipal = 0;
  const int count = Rows.Count();
  const double start = TcalcDateMathEx::EncodeDate(year, month, 1);
  const double end = TcalcDateMathEx::EncodeDate(year + 1, month, 1);

  int first = 0;
  while (first < count && WholeDay(Rows[first]->dTransDate) < start)
    ++first;
  int last = first - 1;
  for (int i = first; i < count && WholeDay(Rows[i]->dTransDate) < end; ++i) {
    const TTransactionClass &row = *Rows[i];
    YearPmt += row.fltPmt;
    YearInterest += row.fltInterestAccrued;
    YearPrincipal += row.fltPrincipalPaid;
    last = i;
  }
  YearFirstPeriod = first;
  YearLastPeriod = last;
  // The running totals at the year's end: those of its last row, or of the
  // row before the year when it has none.
  const TTransactionClass *atEnd = last >= 0 ? Rows[last] : nullptr;
  YearEndRunningPmt = atEnd ? atEnd->fltRunningPmt : 0;
  YearEndRunningInterest = atEnd ? atEnd->fltRunningInterestAccrued : 0;
  YearEndRunningPrincipal = atEnd ? atEnd->fltRunningPrincipalPaid : 0;
}

void TbufVoroRovuz::SelectAllYears() {
  YearFirstPeriod = 0;
  YearLastPeriod = Rows.Count() - 1;
}

namespace {
int FiscalEndMonth(int fiscalYearEnd) { return (fiscalYearEnd >= 1 && fiscalYearEnd <= 12) ? fiscalYearEnd : 12; }
} // namespace

int TbufVoroRovuz::FiscalYearOf(double date) const {
  int y = 0, m = 0, d = 0;
  TcalcDateMathEx::DecodeDate(date, y, m, d);
  return m > FiscalEndMonth(FiscalYearEnd) ? y + 1 : y;
}

void TbufVoroRovuz::SelectFiscalYear(int endingYear) {
  const int endMonth = FiscalEndMonth(FiscalYearEnd);
  const int startMonth = endMonth % 12 + 1;
  SelectYear(startMonth, startMonth == 1 ? endingYear : endingYear - 1);
}

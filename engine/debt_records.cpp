#include "engine/debt_records.h"

#include <algorithm>
#include <cmath>

#include "engine/finance_equations.h"

namespace {

const QDate kDayZero(1899, 12, 30);

double DayNumber(const QDate &date) { return static_cast<double>(kDayZero.daysTo(date)); }

// A total order on keys: a value that is not a number sorts first.
double Key(double v) { return std::isnan(v) ? -HUGE_VAL : v; }

} // namespace

TLoanClass::TLoanClass(const TLoanClass *source, QDate today) {
  if (!today.isValid())
    today = QDate::currentDate();
  const QDate loanDate(today.year(), today.month(), 15);
  LoanDate = DayNumber(loanDate);
  FirstPmtDate = DayNumber(loanDate.addMonths(1));
  Assign(source);
}

TLoanClass::TLoanClass(const TLoanClass &source) : TLoanClass(&source) {}

TLoanClass &TLoanClass::operator=(const TLoanClass &source) {
  Assign(&source);
  return *this;
}

void TLoanClass::Assign(const TLoanClass *source) {
  if (!source || source == this)
    return;
  Description = source->Description;
  Balance = source->Balance;
  PeriodTotal = source->PeriodTotal;
  Residual = source->Residual;
  Periods = source->Periods;
  CmpPYR = source->CmpPYR;
  PYR = source->PYR;
  LoanDate = source->LoanDate;
  FirstPmtDate = source->FirstPmtDate;
  TotalPayments = source->TotalPayments;
  TotalInterest = source->TotalInterest;
  TotalPrincipal = source->TotalPrincipal;
  MinimumPmt = source->MinimumPmt;
  MinimumPmtPrcnt = source->MinimumPmtPrcnt;
  InterestRate = source->InterestRate;
  CurrentPmt = source->CurrentPmt;
  ChkMinPmt = source->ChkMinPmt;
  TTransactionsList::CopyTo(source->Lines, &Lines);
  Priority = source->Priority;
  PmtDueDay = source->PmtDueDay;
}

namespace {


template <class T, class Less>
void StableSort(std::vector<std::unique_ptr<T>> &items, Less less) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) { return less(*a, *b); });
}

template <class KeyOf> auto Ascending(KeyOf key) {
  return [key](const TLoanClass &a, const TLoanClass &b) { return Key(key(a)) < Key(key(b)); };
}
template <class KeyOf> auto Descending(KeyOf key) {
  return [key](const TLoanClass &a, const TLoanClass &b) { return Key(key(b)) < Key(key(a)); };
}

double TermOf(const TLoanClass &d) { return d.Periods; }
double RateOf(const TLoanClass &d) { return d.Rate(); }
double MinAmountOf(const TLoanClass &d) { return d.MinimumPmt; }
double PaymentOf(const TLoanClass &d) { return d.Payment(); }
double BalanceOf(const TLoanClass &d) { return d.Balance; }
double PriorityOf(const TLoanClass &d) { return d.Priority; }

int CompareNames(const TLoanClass &a, const TLoanClass &b) {
  return QString::compare(a.Description, b.Description, Qt::CaseInsensitive);
}

} // namespace

void TLoansList::SortByTerm() { StableSort(items_, Ascending(TermOf)); }
void TLoansList::SortByTermDesc() { StableSort(items_, Descending(TermOf)); }
void TLoansList::SortByRate() { StableSort(items_, Ascending(RateOf)); }
void TLoansList::SortByRateDesc() { StableSort(items_, Descending(RateOf)); }
void TLoansList::SortByMinAmount() { StableSort(items_, Ascending(MinAmountOf)); }
void TLoansList::SortByMinAmountDesc() { StableSort(items_, Descending(MinAmountOf)); }
void TLoansList::SortByPayment() { StableSort(items_, Ascending(PaymentOf)); }
void TLoansList::SortByPaymentDesc() { StableSort(items_, Descending(PaymentOf)); }
void TLoansList::SortByBalance() { StableSort(items_, Ascending(BalanceOf)); }
void TLoansList::SortByBalanceDesc() { StableSort(items_, Descending(BalanceOf)); }
void TLoansList::SortByPriorityValue() { StableSort(items_, Ascending(PriorityOf)); }
void TLoansList::SortByPriorityValueDesc() { StableSort(items_, Descending(PriorityOf)); }

void TLoansList::SortByName() {
  StableSort(items_, [](const TLoanClass &a, const TLoanClass &b) { return CompareNames(a, b) < 0; });
}

void TLoansList::SortByNameDesc() {
  StableSort(items_, [](const TLoanClass &a, const TLoanClass &b) { return CompareNames(a, b) > 0; });
}

double TLoansList::TotalCurrentPayment() const {
  double sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->Payment();
  return sum;
}

double TLoansList::TotalInterest() const {
  double sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->TotalInterest;
  return sum;
}

double TLoansList::TotalBalance() const {
  double sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->Balance;
  return sum;
}

double TLoansList::TotalPayments() const {
  double sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->TotalPayments;
  return sum;
}

double TLoansList::TotalMinAmount() const {
  double sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->MinimumPmt;
  return sum;
}

qint32 TLoansList::TotalPeriods() const {
  qint32 sum = 0;
  for (const TLoanClass *d : *this)
    sum += d->Periods;
  return sum;
}

qint32 TLoansList::MaxTerm() const {
  qint32 most = 0;
  for (const TLoanClass *d : *this)
    most = std::max(most, d->Periods);
  return most;
}

void TLoansList::CopyTo(TLoansList *target) const {
  if (!target)
    RaiseScheduleError(1055);
  if (target == this)
    return;
  target->Clear();
  for (const TLoanClass *d : *this)
    target->Add(std::make_unique<TLoanClass>(d));
}

void TLoansList::AllocateMinimumPayments() {
  SortByPriorityValue();
  double freed = 0;
  for (int i = Count() - 1; i >= 1; --i) {
    TLoanClass &debt = *items_[static_cast<size_t>(i)];
    if (debt.CurrentPmt.empty())
      debt.CurrentPmt.push_back(0.0);
    double minimum = static_cast<double>(RoundDecimals(-2, static_cast<long double>(debt.Balance) *
                                                               debt.MinimumPmtPrcnt));
    if (minimum < debt.MinimumPmt)
      minimum = debt.MinimumPmt;
    if (minimum > 0) {
      freed += debt.CurrentPmt[0] - minimum;
      debt.CurrentPmt[0] = minimum;
    }
    std::fill(debt.CurrentPmt.begin() + 1, debt.CurrentPmt.end(), debt.CurrentPmt[0]);
  }
  if (IsEmpty())
    return;
  TLoanClass &first = *items_.front();
  if (first.CurrentPmt.empty())
    first.CurrentPmt.push_back(0.0);
  if (freed > 0)
    first.CurrentPmt[0] += freed;
  std::fill(first.CurrentPmt.begin() + 1, first.CurrentPmt.end(), first.CurrentPmt[0]);
}

QString DebtLetter(int position) {
  // Spreadsheet column number, 1 = "A"; position 0 is column 2.
  qint64 column = static_cast<qint64>(qMax(position, 0)) + 2;
  QString letters;
  while (column > 0) {
    const qint64 digit = (column - 1) % 26;
    letters.prepend(QChar(static_cast<char16_t>(u'A' + digit)));
    column = (column - 1) / 26;
  }
  return letters;
}

void TMonthlyTransactionslist::SortByDate() {
  StableSort(items_, [](const TMonthlyTransactionClass &a, const TMonthlyTransactionClass &b) {
    return Key(std::floor(a.dTransDate)) < Key(std::floor(b.dTransDate));
  });
}

#include "engine/cash_events.h"

#include "engine/date_math.h"
#include "resources/string_table.h"

#include <QLocale>

#include <algorithm>
#include <typeinfo>

static_assert(static_cast<int>(Sid::SSchedErr1071) - static_cast<int>(Sid::SSchedErr1001) == 70 &&
                  static_cast<int>(Sid::SSchedErr1059Hint) - static_cast<int>(Sid::SSchedErr1001) == 58,
              "the schedule messages must follow one another by code");

QString ScheduleErrorMessage(int code) {
  // 1072 to 1074 are fixed texts, not string-table entries.
  switch (code) {
  case 1072:
    return QStringLiteral("'Odd Days Interest Paid When' can be set to 'With Origination' only\r\n\r\n"
                          "when the second event is a payment event. Change the setting on 'Compute Setup'.");
  case 1073:
    return QStringLiteral("Amortization Method must be set to 'Normal' when\r\n\r\n"
                          "'Half Monthly Acceleration Method' is selected.");
  case 1074:
    return QStringLiteral("The PV (Amount of Loan) cannot be unknown\r\n\r\nwhen initial odd days interest is paid with"
                          "\r\n\r\nthe first payment. Set 'Odd Days Interest Paid'\r\n\r\nto 'With Origination' or 'Amortized'.");
  case 1059:
    return LoadStr(Sid::SSchedErr1045) + QStringLiteral("\r\n\r\n") + LoadStr(Sid::SSchedErr1059Hint);
  case 1075:
    return LoadStr(Sid::SSchedErr1075);
  default:
    break;
  }
  if (code >= 1001 && code <= 1071) // one entry per code, 1059's hint in its place
    return LoadStr(static_cast<Sid>(static_cast<int>(Sid::SSchedErr1001) + code - 1001));
  return LoadStr(Sid::SSchedErrUnknown);
}

void RaiseScheduleError(int code) { throw ECashScheduleException(code, ScheduleErrorMessage(code)); }

double TSpecialSeriesClass::BaseAmountFromName(double fallback) const {
  bool ok = false;
  QString text = Name.trimmed();
  double value = text.toDouble(&ok);
  if (!ok) // the name may have been written with the user's decimal separator
    value = QLocale().toDouble(text, &ok);
  return ok ? value : fallback;
}

TCashInputClass::TCashInputClass(const TCashInputClass *source) {
  if (source)
    Assign(*source);
}

TCashInputClass::~TCashInputClass() = default;

void TCashInputClass::Assign(const TCashInputClass &source) {
  if (&source == this)
    return;
  const qint16 keep = iCountUnknown;
  static_cast<TCashInputFields &>(*this) = source;
  iCountUnknown = keep;
  IntBal = CopyOwned(source.IntBal);
  SpecialSeries = CopyOwned(source.SpecialSeries);
  Escrow = CopyOwned(source.Escrow);
  LateFee = CopyOwned(source.LateFee);
  CCInterest = CopyOwned(source.CCInterest);
}

TTaxTransactionClass::TTaxTransactionClass(const TTransactionClass *source) : TTransactionClass(source) {
  if (auto *tax = dynamic_cast<const TTaxTransactionClass *>(source))
    TaxAmounts = tax->TaxAmounts;
}

TCashInputsList::TCashInputsList() : Calendar(std::make_unique<TcalcDateMathEx>()) {}

TCashInputsList::~TCashInputsList() = default;

TCashInputClass *TCashInputsList::Add() { return Add(std::make_unique<TCashInputClass>()); }

void TCashInputsList::CopyTo(TCashInputsList *target) const {
  if (!target)
    RaiseScheduleError(1003);
  if (target == this)
    return;
  target->Clear();
  target->Calendar->TwiceMonthlyMthd = Calendar->TwiceMonthlyMthd;
  target->Calendar->EndOfMonthFlag = Calendar->EndOfMonthFlag;
  target->Calendar->PreferredDay = Calendar->PreferredDay;
  target->MonthEndDays = MonthEndDays;
  target->items_.reserve(items_.size());
  for (const auto &event : items_)
    target->items_.push_back(std::make_unique<TCashInputClass>(event.get()));
}

namespace {

// Rows waiting for reuse. The program computes on one thread; each thread
// keeps its own pool all the same. The pool is bounded (a 30-year daily
// schedule fits) and freed with the thread.
constexpr size_t kMaxPooledRows = 12000;
thread_local bool t_rowPoolGone = false;

struct TRowPool {
  std::vector<std::unique_ptr<TTransactionClass>> rows;
  ~TRowPool() { t_rowPoolGone = true; }
};

TRowPool &RowPool() {
  thread_local TRowPool pool;
  return pool;
}

std::unique_ptr<TTransactionClass> TakeRow() {
  if (!t_rowPoolGone) {
    auto &rows = RowPool().rows;
    if (!rows.empty()) {
      std::unique_ptr<TTransactionClass> row = std::move(rows.back());
      rows.pop_back();
      row->Reset();
      return row;
    }
  }
  return std::make_unique<TTransactionClass>();
}

void ReleaseRow(std::unique_ptr<TTransactionClass> row) {
  if (t_rowPoolGone)
    return;
  const TTransactionClass &released = *row;
  if (typeid(released) != typeid(TTransactionClass))
    return;
  auto &rows = RowPool().rows;
  if (rows.size() < kMaxPooledRows)
    rows.push_back(std::move(row));
}

} // namespace

TTransactionsList::~TTransactionsList() { Clear(); }

TTransactionClass *TTransactionsList::NewRow() { return Add(TakeRow()); }

void TTransactionsList::Resize(int count) {
  Truncate(count);
  items_.reserve(static_cast<size_t>(std::max(count, 0)));
  while (Count() < count)
    NewRow();
}

void TTransactionsList::Truncate(int count) {
  while (Count() > std::max(count, 0)) {
    ReleaseRow(std::move(items_.back()));
    items_.pop_back();
  }
}

void TTransactionsList::Clear() { Truncate(0); }

void TTransactionsList::CopyTo(const TTransactionsList &source, TTransactionsList *target) {
  if (!target)
    RaiseScheduleError(1003);
  if (target == &source)
    return;
  target->Clear();
  for (const auto &row : source.items_)
    target->NewRow()->Assign(*row);
}

#include "engine/cash_buffer.h"

void TBufferInputClass::Assign(const TBufferInputClass &source) {
  if (&source == this)
    return;
  static_cast<TBufferInputFields &>(*this) = source;
  SpecialSeries = CopyOwned(source.SpecialSeries);
  IntBal = CopyOwned(source.IntBal);
  Escrow = CopyOwned(source.Escrow);
  LateFee = CopyOwned(source.LateFee);
  CCInterest = CopyOwned(source.CCInterest);
}

TCash_Buffer::TCash_Buffer() = default;

TCash_Buffer::~TCash_Buffer() = default;

TBufferInputClass *TCash_Buffer::GetInput(int i, const TBufferInputsList &rows) {
  if (i < 1 || i > rows.Count())
    return nullptr;
  return rows[i - 1];
}

quint8 TCash_Buffer::EventKindOf(quint8 eventType) {
  switch (eventType) {
  case 4:
    return EventKind::RateChange;
  case 9:
  case 11:
  case 13:
  case 15:
  case 18:
  case 19:
  case 22:
  case 23:
    return EventKind::Payment;
  default:
    return EventKind::Loan;
  }
}

void TCash_Buffer::BuildCashInputs(const TBufferInputsList &rows) {
  CashInputs.Clear();
  for (int i = 1; i <= rows.Count(); ++i) {
    const TBufferInputClass *row = GetInput(i, rows);
    if (!row)
      continue;
    TCashInputClass *e = CashInputs.Add();
    e->iCount = row->iCount;
    e->iAmountUnknown = row->iAmountUnknown;
    e->iRateUnknown = row->iRateUnknown;
    e->iExtraPmt = row->iExtraPmt;
    e->Event = EventKindOf(row->EventType);
    e->PmtFreq = row->PmtFreq;
    e->CmpFreq = row->CmpFreq;
    e->SeriesType = row->SeriesType;
    e->fltAmount = e->Event == EventKind::RateChange ? row->fltAmount / 100 : row->fltAmount;
    e->dEventDate = row->dEventDate;
    e->dEndDate = row->dEndDate;
    if (row->SpecialSeries) {
      e->SpecialSeries = std::make_unique<TSpecialSeriesClass>(row->SpecialSeries.get());
      if (row->SeriesType == SeriesKind::Growth) // entered in percent
        e->SpecialSeries->GrowthPct /= 100;
    }
    e->iPeriods = row->iPeriods;
    e->iOddDays = row->iOddDays;
    e->fltPeriodicRate = row->fltPeriodicRate;
    e->fltDailyRate = row->fltDailyRate;
    e->ExactDays = row->ExactDays;
    e->IsEndOfMonth = row->IsEndOfMonth;
    e->iDayOfMonth = row->iDayOfMonth;
    e->IntBal = CopyOwned(row->IntBal);
    e->Escrow = CopyOwned(row->Escrow);
    e->LateFee = CopyOwned(row->LateFee);
    e->CCInterest = CopyOwned(row->CCInterest);
    e->iRowIndex = i;
  }
}

#pragma once
// Small builders of cash events for the schedule engine's tests.

#include "engine/cash_events.h"
#include "engine/date_math.h"

#include <gtest/gtest.h>

namespace schedtest {

inline double Date(int y, int m, int d) { return TcalcDateMathEx::EncodeDate(y, m, d); }

inline TCashInputClass *AddEvent(TCashInputsList &list, quint8 kind, int count, double amount, double date,
                                 bool unknown = false, quint8 freq = 6) {
  TCashInputClass *e = list.Add();
  e->Event = kind;
  e->iCount = static_cast<qint16>(count);
  e->fltAmount = amount;
  e->dEventDate = date;
  e->iAmountUnknown = unknown ? kTrue16 : 0;
  e->PmtFreq = freq;
  e->CmpFreq = freq;
  return e;
}

inline TCashInputClass *AddLoan(TCashInputsList &list, double amount, double date, bool unknown = false) {
  return AddEvent(list, EventKind::Loan, 1, amount, date, unknown);
}

inline TCashInputClass *AddPayments(TCashInputsList &list, int count, double amount, double date,
                                    bool unknown = false) {
  return AddEvent(list, EventKind::Payment, count, amount, date, unknown || count == -1);
}

inline TCashInputClass *AddRateChange(TCashInputsList &list, double rate, double date, bool unknown = false) {
  return AddEvent(list, EventKind::RateChange, 1, rate, date, unknown);
}

// Runs a function that must raise a schedule error and returns it.
template <class F> ECashScheduleException ScheduleError(F &&f) {
  try {
    f();
  } catch (const ECashScheduleException &e) {
    return e;
  }
  ADD_FAILURE() << "no schedule error was raised";
  return ECashScheduleException(0, QString());
}

} // namespace schedtest

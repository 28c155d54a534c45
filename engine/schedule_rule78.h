#pragma once
// The Rule of 78's schedule: the amount, count or rate are solved on a
// normal compound-interest schedule; the finance charge (payments less the
// loan) is then spread over the payments by the sum of the digits, each
// payment taking the share of the payments still to come, weighted by the
// length of its period.

#include "engine/schedule_normal.h"

class TCash_Schedule_Rule78 : public TCash_Schedule_Normal {
public:
  TScheduleKind Kind() const override { return TScheduleKind::Rule78; }

  // Payments less loans of the last calculation.
  double fltFinanceCharge = 0;

  // The base checks, then: no rate change (1013), only level series (1016),
  // one loan (1014).
  void SetInputs(const TCashInputsList *events, bool rateUnknown, long double annualRate, quint8 cmpFreq,
                 qint32 daysInYear, bool exactSimple) override;
  void Solve() override;

private:
  // Interest, principal and balance of the rows by the sum of the digits.
  void AllocateFinanceCharge();
};

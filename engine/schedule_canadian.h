#pragma once
// The Canadian schedule: the annual rate is compounded semiannually (by
// default) and converted to an equivalent rate per payment period; odd days
// earn straight-line simple interest unless CompoundOddDays is set. Periods
// between events are counted in each event's compounding periods.
//
// The kind solves as the normal kind does (without the Half Monthly step)
// and so reuses the normal kind's solve steps.

#include "engine/schedule_normal.h"

class TCash_Schedule_Canadian : public TCash_Schedule_Normal {
public:
  TScheduleKind Kind() const override { return TScheduleKind::Canadian; }

  // Compounding of the Canadian rate (10 = Semiannually).
  quint8 CanadianCmpFreq = 10;
  // 0: odd days earn straight-line simple interest; 1: they are compounded.
  quint8 CompoundOddDays = 0;

  void SetPeriodicRates() override;
  void SetTrialRate(long double x) override;
  void Solve() override;
  void AmortizeLines() override;

protected:
  void MeasureGap(const TCashInputClass &q, TCashInputClass &p) override;
  double FirstPeriodStart() override;
  long double Discount(long double sum, const TCashInputClass &q, const TCashInputClass &p) const override;

private:
  long double CanadianRate(quint8 pmtFreq, long double annual, long double &daily) const;
  long double CanadianRowInterest(const TTransactionClass &row, const TTransactionClass &prev);
};

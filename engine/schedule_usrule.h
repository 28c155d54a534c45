#pragma once
// The U.S. Rule schedule: interest is simple and charged on the principal
// balance only; a payment pays the interest due first, and interest it does
// not cover is carried as unpaid interest, never compounded. The unknown
// amount is found by a secant search on the final balance, since carried
// interest has no present-value form.
//
// The kind solves as the normal kind does (without the Half Monthly step)
// and so reuses the normal kind's solve steps.

#include "engine/schedule_normal.h"

class TCash_Schedule_USRule : public TCash_Schedule_Normal {
public:
  TScheduleKind Kind() const override { return TScheduleKind::USRule; }

  void Solve() override;
  void AmortizeLines() override;
  long double SolveUnknownAmount() override;

private:
  // Interest, paid and unpaid interest, principal and balance of one row.
  void AmortizeRow(int index, TTransactionClass &row, const TTransactionClass &prev);
  // Final balance of the schedule built with the unknown amounts set to x.
  long double FinalBalanceAt(long double x);
};

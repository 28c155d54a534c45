#pragma once
// The normal (compound-interest) schedule: the default kind of every caller.

#include "engine/cash_schedule.h"

class TCash_Schedule_Normal : public TCash_Schedule_Base {
public:
  TScheduleKind Kind() const override { return TScheduleKind::Normal; }

  void Solve() override;
  void AmortizeLines() override;

protected:
  // Solve's steps, for kinds that reuse part of it.
  // Finds the unknown (amount, count or rate) on the measured events.
  void SolveUnknown();
  // Half Monthly acceleration: the loan is repaid by half payments every two
  // weeks, their count solved.
  void HalfMonthly();
  // First Loan rule: the first loan becomes the amount that brings the final
  // balance to zero.
  void SolveFirstLoan();
  // Clears the unknown flags, fills the shaped series and builds the rows.
  void FinishSolve();
};

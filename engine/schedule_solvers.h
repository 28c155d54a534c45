#pragma once
// The solvers of the schedule engine are operations of TCash_Schedule_Base
// (declared in engine/cash_schedule.h and defined in schedule_solvers.cpp):
//
// - PVKnownFlows / PVUnitFlows: present values at the first event's date of
//   the known flows and of a unit amount in the unknown flows;
// - SolveUnknownAmount: the unknown amount, in closed form for a level loan,
//   otherwise from the two present values;
// - SolveRate: the annual rate by a secant iteration on the final balance;
// - SolveCount: the count of the unknown series, in closed form where the
//   loan allows it, otherwise by trial schedules; the length of a
//   minimum-payment series by simulation.

#include "engine/cash_schedule.h"

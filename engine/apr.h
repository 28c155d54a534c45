#pragma once
// Annual percentage rate by the actuarial method of Regulation Z, Appendix J.
//
// The flows of a schedule are placed on a grid of unit periods: a unit-period
// code is chosen from how often neighbouring flows lie exactly one period
// apart (or, failing that, from their average gap), every flow gets its whole
// unit periods and fraction from the first flow, and the rate per unit period
// that brings the discounted flows to zero, times the unit periods in a year,
// is the APR. The schedule engine builds the flows from its rows
// (TCash_Schedule_Base::CalcAPR); the pieces are public so that each step can
// be checked on its own.

#include "engine/cash_events.h"

#include <cstdint>
#include <vector>

class TcalcDateMathEx;

// The flows of one calculation (TAPRCashFlowRec: date, signed amount, and the
// unit periods filled by AprUnitPeriods). The amount financed is negative,
// payments are positive.
using TAPRCashFlows = std::vector<TAPRCashFlowRec>;

// The flows of a schedule's rows: flow 0 is the first row's payment minus its
// advance plus the fee (so a fee paid at origination lowers the amount
// financed and a fee added to the loan is netted out); every later row, rate
// changes included, gives its payment minus its advance.
TAPRCashFlows AprFlowsFromRows(const TTransactionsList &rows, long double feeAmount);
// The same into `flows`, whose room is reused.
void AprFlowsFromRows(const TTransactionsList &rows, long double feeAmount, TAPRCashFlows &flows);

// The unit-period frequency code (1 Daily .. 11 Annually) of the flows.
uint8_t AprUnitPeriod(const TAPRCashFlows &flows, TcalcDateMathEx &calendar);

// Whether `later` lies exactly one unit period of frequency `code` after
// `earlier`, as AprUnitPeriod judges each pair of neighbouring flows.
bool AprOnePeriodApart(uint8_t code, double earlier, double later, TcalcDateMathEx &calendar);

// Fills t, f, b and the days of every flow after the first for unit period
// `unit`. Two flows are a single advance and single payment: the term itself
// (under a year) or the year is the unit period. Raises when two flows fall in
// the same month count of zero.
void AprUnitPeriods(TAPRCashFlows &flows, uint8_t unit, TcalcDateMathEx &calendar);

// The sum of the discounted flows at the annual trial rate x.
long double AprEquation(const TAPRCashFlows &flows, uint8_t unit, long double x);

// The lowest annual rate at which every flow's rate per unit period stays
// above -100 %.
long double AprLowestRate(const TAPRCashFlows &flows, uint8_t unit);

// The annual rate (a fraction) that zeroes AprEquation, by a secant iteration
// from 10 %. When the secant does not converge, or settles at or below -100 %
// a unit period, the rate nearest 10 % is bracketed and narrowed instead; with
// no rate in the range it raises (and the engine reports an APR of 0).
long double AprSolveRate(const TAPRCashFlows &flows, uint8_t unit);

// The whole calculation over dated flows (amounts set, unit periods not):
// the APR in percent. Raises on fewer than two flows and on a result that is
// not a finite number; callers that must not fail catch and use 0.
long double AprOfFlows(TAPRCashFlows &flows, TcalcDateMathEx &calendar);

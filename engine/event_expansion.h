#pragma once
// Turning series into single dated events, and back: every series of flows
// is cut into one event per flow dated by the list's payment calendar; events
// that arrive out of date order are sorted and regular runs of equal flows
// merged into series. The shaped-series passes of the engine (steps, growth
// factors, alternation, month amounts) are TCash_Schedule_Base operations
// defined beside these routines.

#include "engine/cash_events.h"

// Cuts every series (count above 1) from the 1-based firstIndex (0: from the
// first event) to the 1-based endIndex (0: to the end) into single events,
// one per flow, and sets the exact-days, day-of-month and end-of-month flags
// of every event. exactSimple is the flag the exact-days walk starts from.
void ExpandEvents(TCashInputsList &events, int firstIndex, int endIndex, bool exactSimple);

// True when some event is dated before the date or the end date of the event
// before it.
bool EventsOutOfOrder(const TCashInputsList &events);

// Orders events by date, keeping the given order of events on one day;
// negative when a falls on an earlier day than b, 0 on the same day.
int CompareEventDates(const TCashInputClass &a, const TCashInputClass &b);

// Sorts the events by date (stable) and merges each event into the series
// before it when it is that series' next flow: same kind, series type,
// frequencies, unknown, extra-payment and exact-days flags, equal amount, and
// dated exactly one period of the series' frequency after its last flow.
void SortAndMergeEvents(TCashInputsList &events);

// A by-month series (type 8) takes its month amount in a flagged month.
void ApplyMonthRule(TCashInputClass &event);

// True for a series whose flows keep to month ends: dated the 31st, or, with
// the month-end days option, the 30th of a 30-day month or February's last
// day.
bool IsSeriesMonthEnd(double date, bool monthEndDays);

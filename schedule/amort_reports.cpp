// The schedule window's report commands: the printed schedule, the
// schedule summary and the APR detail.

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

using namespace amort_window;

void TcalcAmort::BuildReportCommands() {}

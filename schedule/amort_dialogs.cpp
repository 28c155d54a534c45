// The schedule window's dialog commands: loan settings, payment and rate
// adjustments, balloon, fees, interest-only periods, the APR disclosure and
// the charts.

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

using namespace amort_window;

void TcalcAmort::BuildDialogCommands() {}

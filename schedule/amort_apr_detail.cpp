// The values behind the disclosed APR, from the calculated rows.

#include "schedule/amort_buffer.h"

#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/shared_utils.h"
#include "resources/string_table.h"

#include <cmath>

// Fills the 26 values from sums over all rows, the first, second, next-to-last and last rows, and
// the buffer's fees, points and rates.
void TbufVoroRovuz::GetAPRDetail(std::array<double, 26> &detail) {
  // Steps below read the second and the next-to-last row: a schedule with
  // fewer rows has no detail to show.
  if (Rows.Count() < 2)
    throw EAmortScheduleException(0, LoadStr(Sid::SRptAprTooFewRows));
  std::array<double, 26> v{};
  long double advances = 0, payments = 0, interest = 0, first = 0;
  for (const TTransactionClass *row : Rows) {
    advances += row->fltAdvance;
    payments += row->fltPmt;
    interest += row->fltInterestAccrued;
    // Ends as the first payment of at least 0.01, or the last row's payment when none reaches it.
    if (first < 0.01L)
      first = row->fltPmt;
  }
  v[0] = static_cast<double>(advances);
  v[9] = static_cast<double>(payments);
  v[4] = static_cast<double>(first);
  v[1] = static_cast<double>(fltOneTimeFees);
  v[2] = static_cast<double>(advances - fltOneTimeFees - fltPointsInMoney);
  v[3] = static_cast<double>(interest + fltOneTimeFees);
  v[5] = MostFrequentPayment();
  const TTransactionClass &row0 = *Rows[0];
  const TTransactionClass &row1 = *Rows[1];
  const TTransactionClass &last = *Rows[Rows.Count() - 1];
  const TTransactionClass &beforeLast = *Rows[Rows.Count() - 2];
  v[6] = static_cast<double>(last.fltPmt);
  // The final-payment values stay zero unless the last payment exceeds the one before it.
  if (last.fltPmt > beforeLast.fltPmt) {
    v[19] = Rows.Count() - 1;
    v[7] = static_cast<double>(last.fltPrincipalPaid);
    v[8] = static_cast<double>(last.fltPmt);
    v[11] = static_cast<double>(last.fltInterestAccrued);
  }
  v[10] = static_cast<double>(fltPointsInMoney);
  v[12] = 0;
  v[13] = row0.dTransDate;
  v[14] = row1.dTransDate;
  v[15] = last.dTransDate;
  v[16] = row1.dTransDate - row0.dTransDate;
  // Falls back to a fixed frequency code when PYR has no entry in the table.
  const int code = TFrequencyTable::Indexes(PYR) ? PYR : 6;
  TcalcDateMathEx calendar;
  v[18] = calendar.PeriodsBetween(code, row0.dTransDate, row1.dTransDate);
  // OddDays is left by the PeriodsBetween call just above, so that call must come first.
  v[17] = calendar.OddDays;
  v[20] = PeriodsPerYear[code];
  v[21] = RegularPmtCount;
  // Calendar days from first to last row, the fraction of each date dropped.
  v[22] = std::floor(last.dTransDate) - std::floor(row0.dTransDate);
  // Odd days as a share of a period: 15 odd days with 30 days per period give 0.5.
  v[23] = v[17] / DaysPerPeriod[code];
  v[24] = AnnualRate;
  v[25] = static_cast<double>(Apr);
  detail = v;
}

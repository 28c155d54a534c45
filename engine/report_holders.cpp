#include "engine/report_holders.h"

void TReportDebtAdviser::LabelLoans() {
  for (int i = 0; i < Debts.Count(); ++i) {
    TLoanClass *debt = Debts[i];
    if (!debt->Description.contains(QLatin1Char('(')))
      debt->Description = QLatin1Char('(') + DebtLetter(i) + QStringLiteral(") ") + debt->Description;
  }
}

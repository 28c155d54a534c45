// The schedule's truth-in-lending disclosure: the payment runs and the
// figures the disclosure statement prints.

#include "schedule/amort_buffer.h"

#include "engine/masks.h"
#include "engine/text_format.h"
#include "resources/string_table.h"
#include "schedule/apr_rpt.h"

#include <cmath>

void TbufVoroRovuz::BuildPaymentGroups(std::vector<TAprPmtRec> &runs) const {
  runs.clear();
  if (Rows.IsEmpty())
    return;
  const QString mask = AppMasks().DateMask(true).left(50);
  const auto dateText = [&mask](double day) { return FormatDateTime(mask, std::floor(day)); };
  QString frequency = Inputs.cbxPYRXfer.Text;
  if (frequency.isEmpty() && Inputs.cbxPYRXfer.Index >= 0 && Inputs.cbxPYRXfer.Index < PaymentFreqList.size())
    frequency = PaymentFreqList[Inputs.cbxPYRXfer.Index];
  const QString whenDue = frequency + QLatin1Char(' ') + LoadStr(Sid::SAdBeginning) + QLatin1Char(' ');

  long double amount = Rows[0]->fltPmt;
  qint32 count = 0;
  QString date = dateText(Rows[0]->dTransDate);
  const auto addRun = [&] { runs.push_back({count, amount, whenDue + date}); };
  for (int i = 0; i < Rows.Count(); ++i) {
    const TTransactionClass &row = *Rows[i];
    if (row.fltPmt == amount) {
      ++count;
      continue;
    }
    // The loan row's run of no payment is no part of the schedule.
    if (!(amount == 0 && i == 1))
      addRun();
    count = 1;
    amount = row.fltPmt;
    date = dateText(row.dTransDate);
  }
  addRun();
}

void TbufVoroRovuz::FillAprDisclosure(TrptAPRDisclosure &holder) const {
  BuildPaymentGroups(holder.Payments);
  long double lent = 0;
  for (const TTransactionClass *row : Rows)
    lent += row->fltAdvance;
  // Regulation Z: points and fees paid at origination are prepaid finance
  // charges. They are not credit the borrower receives, so they come off
  // the amount financed, and the finance charge, being the total of
  // payments less the amount financed, includes them.
  const long double prepaid = fltPointsInMoney + fltOneTimeFees;
  TAprDisclosureData d;
  d.APR = static_cast<float>(Apr);
  d.AmountFinanced = lent - prepaid;
  d.TotalOfPayments = fltTotalPmts;
  d.FinanceCharge = d.TotalOfPayments - d.AmountFinanced;
  const TfrmAprInfoTransferClass &a = AprInfo;
  d.FilingFees = a.FilingFees;
  d.NonFiling = a.NonFiling;
  d.LateCharge = a.LateCharge;
  d.LateChargeKind = LateChargeKind;
  d.FName = a.FName;
  d.LName = a.LName;
  d.Adrs1 = a.Adrs1;
  d.Adrs2 = a.Adrs2;
  d.City = a.City;
  d.State = a.State;
  d.Zip = a.Zip;
  d.Phone1 = a.Phone1;
  d.Phone2 = a.Phone2;
  d.Extn = a.Extn;
  d.Creditor = a.Creditor;
  d.CreditorAdrs1 = a.CreditorAdrs1;
  d.CreditorAdrs2 = a.CreditorAdrs2;
  d.CreditorCity = a.CreditorCity;
  d.CreditorState = a.CreditorState;
  d.CreditorZip = a.CreditorZip;
  d.CreditorCountry = a.CreditorCountry;
  d.CreditorPh1 = a.CreditorPh1;
  d.CreditorPh2 = a.CreditorPh2;
  d.CreditorExt = a.CreditorExt;
  d.LoanOfficer = a.LoanOfficer;
  d.Insurance = a.Insurance;
  d.SecAsset = a.SecAsset;
  d.CreditLife = a.CreditLife;
  d.CreditDisability = a.CreditDisability;
  d.Both = a.Both;
  d.amtYes = a.amtYes;
  d.SecProperty = a.SecProperty;
  d.SecOther = a.SecOther;
  d.PrepaymtPenalty = a.PrepaymtPenalty;
  d.prepaymentRefund = a.prepaymentRefund;
  holder.SetDisclosureData(d);
}

void TbufVoroRovuz::PrintAPRDisclosure(QWidget *parent) const {
  TrptAPRDisclosure holder;
  FillAprDisclosure(holder);
  holder.ShowReport(parent);
}

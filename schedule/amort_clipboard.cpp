// The schedule as plain text for the clipboard: inputs, rows, loan
// settings, adjustments, borrower and collateral, in fixed-width columns.

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"
#include "schedule/amort_buffer.h"

namespace {

// Removes one ampersand from a caption before it fills a label column.
QString Prompt(const QString &text) { return RemoveCharOnce(QLatin1Char('&'), text); }
// The loan settings' prompts lose their question mark too.
QString SettingPrompt(Sid id) { return RemoveCharOnce(QLatin1Char('?'), Prompt(LoadStr(id))); }

// An entry of a list by code; empty for a code the list does not have.
template <size_t N> QString Entry(const std::array<QString, N> &list, int code) {
  // A code that is negative or past the end gives an empty string instead of reading outside the
  // array.
  return code >= 0 && code < static_cast<int>(N) ? list[static_cast<size_t>(code)] : QString();
}

// Every date in the text uses the application's date mask with the same flag, true.
QString DateText(double day) { return FormatDateTime(AppMasks().DateMask(true), day); }

} // namespace

// Builds the text in one pass: title, input pairs, row table, loan settings, adjustments, borrower
// and collateral. Every line ends in CRLF.
QString TbufVoroRovuz::ClipboardText() const {
  const auto &c = Inputs.Captions;
  const auto caption = [&](int slot) { return Prompt(c[static_cast<size_t>(slot)]); };
  const QString percent = QStringLiteral("%");
  QString t;
  t += Title + QLatin1String("\r\n\r\n");

  // Inputs go two to a line. Each is a left-justified 28-wide caption and a 16-wide value; the
  // first pair is followed by two tabs and the second ends the line.
  t += Format("%-28s %16.2m\t\t", {caption(AmortCaption::Amount), Inputs.oedPVValue});
  t += Format("%-28s %16d\r\n", {caption(AmortCaption::Periods), Inputs.oedNumPmtsValue});
  // The rate takes 15 places plus the one-character percent sign, filling the same 16 columns as
  // the other values, as the points entry does.
  t += Format("%-28s %15.4n%1s\t\t", {caption(AmortCaption::Rate), Inputs.oedRateValue, percent});
  t += Format("%-28s %16.2m\r\n", {caption(AmortCaption::Payment), Inputs.oedPmtValue});
  t += Format("%-28s %16s \t\t", {caption(AmortCaption::OrgDate), DateText(Inputs.oedOrgDateValue)});
  t += Format("%-28s %16s \r\n", {caption(AmortCaption::FirstPmtDate), DateText(Inputs.oedFirstPmtDateValue)});
  // QStringList::value gives an empty string for an index the list lacks, so a combo index out of
  // range prints a blank value.
  t += Format("%-28s %16s\t\t", {caption(AmortCaption::PmtFreq), PaymentFreqList.value(Inputs.cbxPYRXfer.Index)});
  t += Format("%-28s %16s\r\n",
              {caption(AmortCaption::CmpFreq), CompoundingFreqList.value(Inputs.cbxCmpPYRXfer.Index)});
  t += Format("%-28s %15.2n%1s\t\t", {caption(AmortCaption::Points), Inputs.oedPointsValue, percent});
  t += Format("%-28s %16s\r\n\r\n",
              {caption(AmortCaption::AmortMthd), AmortMethodList.value(Inputs.cbxAmortMthdXfer.Index)});

  // The header widths, 5 and 10 and then 20 for each amount, match the field widths of the row
  // lines below.
  t += Format("%-5s\t", {LoadStr(Sid::SSwColPeriod)});
  t += Format("%10s\t", {LoadStr(Sid::SSwColDate)});
  for (Sid id : {Sid::SSwColPayment, Sid::SSwColPrincipal, Sid::SSwColInterest})
    t += Format("%20s\t", {LoadStr(id)});
  t += Format("%20s\r\n\r\n", {LoadStr(Sid::SSwColBalance)});

  // Every entry of Rows in order, each as one tab-separated line of period label, date and four
  // amounts.
  for (const TTransactionClass *row : Rows)
    t += Format("%-5s\t%10s\t%20.2m\t%20.2m\t%20.2m\t%20.2m\r\n",
                {row->strPmtNoYr, DateText(row->dTransDate), row->fltPmt, row->fltPrincipalPaid,
                 row->fltInterestAccrued, row->fltBalance});

  // A DaysInYear past the end of the table falls back to the table's first entry.
  const int days = DaysInYear < DaysInYearTable.size() ? DaysInYearTable[DaysInYear] : DaysInYearTable[0];
  // Settings alternate label widths of 28 on the left and 31 on the right, where the right pair
  // follows a tab.
  t += Format("\r\n\r\n%-28s %16s\t", {SettingPrompt(Sid::SAmortOptDaysInYear), QString::number(days)});
  t += Format("%-31s %16s\r\n", {SettingPrompt(Sid::SAmortOptAccelMthd), Entry(AccelerationStrs, AccelMthd)});
  // The points list without "None" is the full list from its second entry;
  // the full list also names a schedule without points.
  t += Format("%-28s %16s\t", {SettingPrompt(Sid::SAmortOptPointsPaid), Entry(PointsPaidStrs, PointsPaidMthd)});
  t += Format("%-31s %16s\r\n", {SettingPrompt(Sid::SSfWeekendPrompt), Entry(WeekendRuleStrs, AdjustWeekendMthd)});
  t += Format("%-28s %16s\t", {SettingPrompt(Sid::SSfRoundingPrompt), Entry(RoundingTargetStrs, AdjustLastMthd)});
  t += Format("%-31s %16s\r\n", {SettingPrompt(Sid::SSfUSRulePrompt), Entry(FalseTrueStrs, USRule)});
  t += Format("%-28s %16s\t", {SettingPrompt(Sid::SSfLastDayPrompt), Entry(IgnoreAdjustStrs, LastDayMonth)});
  t += Format("%-31s %16s\r\n", {SettingPrompt(Sid::SAmortOptLongPaid), Entry(PointsPaidStrs, LongInterestPmtMthd)});
  t += Format("%-28s %16s\t",
              {SettingPrompt(Sid::SAmortOptShortPaid), Entry(ShortPeriodReductionStrs, ShortInterestPmtMthd)});

  // With no balloon amount the balloon period ends the line; a positive amount is added after a
  // tab as the right half of the pair.
  t += Format("%-28s %16d\r\n", {LoadStr(Sid::SSfBalloonPeriod), iBalloonPeriod});
  if (BalloonPmt > 0)
    t += QLatin1Char('\t') + Format("%-31s %16.2m\r\n", {LoadStr(Sid::SSfBalloonAmount), BalloonPmt});
  else
    t += QLatin1String("\r\n");

  // NoYesStrs is indexed 0 for false and 1 for true.
  const auto noYes = [](bool flag) { return NoYesStrs[flag ? 1 : 0]; };
  t += Format("%-24s %20.2m\t", {LoadStr(Sid::SSfOneTimeFees), fltOneTimeFees});
  t += Format("%-43s %4s\r\n", {LoadStr(Sid::SSfForcePmtCalc), noYes(ForcePmtCalc)});
  t += Format("%-40s %4s\t", {LoadStr(Sid::SSfRecalcPmt), noYes(RecalcPmtAfterZero)});
  t += Format("%-43s %4s\r\n", {LoadStr(Sid::SSfOptimizePmts), noYes(OptimizePmts)});
  t += Format("%-40s %4d", {LoadStr(Sid::SSfIntOnlyPeriods), iIntOnlyPeriods});
  // As with the balloon, the points amount is printed only when positive; either branch closes the
  // block with a blank line.
  if (fltPointsInMoney > 0)
    t += QLatin1Char('\t') + Format("%-31s %16.2m\r\n\r\n", {LoadStr(Sid::SSfPointsAmount), fltPointsInMoney});
  else
    t += QLatin1String("\r\n\r\n");

  // Borrower fields come from the account record, two to a line. Both address lines share one
  // label, and so do both phones.
  const TAccountInfo &a = GetAccount();
  t += Format("%-12s %32s\t", {LoadStr(Sid::SSfFirstName), a.FName});
  t += Format("%-15s %32s\r\n", {LoadStr(Sid::SSfLastName), a.LName});
  t += Format("%-10s %34s\r\n", {LoadStr(Sid::SSfBusiness), a.Business});
  t += Format("%-12s %32s\t", {LoadStr(Sid::SSfAddress), a.Adrs1});
  t += Format("%-15s %32s\r\n", {LoadStr(Sid::SSfAddress), a.Adrs2});
  t += Format("%-12s %32s\t", {LoadStr(Sid::SSfCity), a.City});
  t += Format("%-15s %32s\r\n", {LoadStr(Sid::SSfState), a.State});
  t += Format("%-12s %32s\t", {LoadStr(Sid::SSfZip), a.Zip});
  t += Format("%-15s %32s\r\n", {LoadStr(Sid::SSfCountry), a.Country});
  t += Format("%-10s %34s\t", {LoadStr(Sid::SSfPhone), a.Phone1});
  t += Format("%-13s %34s\r\n\r\n", {LoadStr(Sid::SSfPhone), a.Phone2});

  // Collateral and property location come from LoanRec; the property address is the only entry
  // alone on its line.
  const TLoanRec &l = LoanRec;
  t += Format("%-14s %30s\t", {LoadStr(Sid::SSfCollateral), l.Collateral});
  t += Format("%-27s %20s\r\n", {LoadStr(Sid::SSfOtherCollateral), l.OtherCollateral});
  t += Format("%-24s %20s\t", {LoadStr(Sid::SSfBlockNo), l.BlockNo});
  t += Format("%-27s %20s\r\n", {LoadStr(Sid::SSfLotNo), l.LotNo});
  t += Format("%-18s %26s\r\n", {LoadStr(Sid::SSfPropertyAddress), l.PropertyAddress});
  t += Format("%-10s %34s\t", {LoadStr(Sid::SSfCity), l.City});
  t += Format("%-13s %34s\r\n", {LoadStr(Sid::SSfState), l.State});
  t += Format("%-10s %34s\t", {LoadStr(Sid::SSfZip), l.Zip});
  t += Format("%-13s %34s\r\n", {LoadStr(Sid::SSfCountry), l.Country});
  return t;
}

// Builds the whole text first, then hands it to the platform clipboard in a single call.
void TbufVoroRovuz::CopyToClipboard() const { platform::SetClipboardText(ClipboardText()); }

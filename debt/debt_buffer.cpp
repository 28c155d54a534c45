/*
 * Keeps the debt adviser's entered debts and the entry record for the debt being typed. New debts
 * are built from that record, the list can be sorted by a table column or by a payoff priority,
 * and the options and the ".dr" file are read and written here. The constructor fixes the plan's
 * dates before InitInputs resets the record and empties Debts. SetInputs and GetInputs copy whole
 * records, but the side that owns the string-table captions and the compounding items keeps its
 * own.
 */
#include "debt/debt_buffer.h"

#include "engine/code_tables.h"
#include "engine/schedule_normal.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "frame/settings/settings_folder.h"
#include "resources/string_table.h"

namespace {

// Index into CmpPYRList of the compounding choice that new entry records start with.
constexpr qint32 kMonthlyCmpPYR = 6;
constexpr int kErrUnsupportedFile = 1044;

// Dates become day counts from 30 Dec 1899, so 1 Jan 1900 is day 2; DateOf truncates any fraction
// of a day.
double DayNumberOf(QDate d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }
QDate DateOf(double day) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(day)); }

// The month is padded to two digits, so month 3 gives "03" followed by a slash and the year.
QString MonthYearText(int month, int year) {
  return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

} // namespace

std::array<QString, kPriorityCount> PriorityNames() {
  return {LoadStr(Sid::SDebtPriorityHighestRate),    LoadStr(Sid::SDebtPriorityLargestPayment),
          LoadStr(Sid::SDebtPriorityLongestTerm),    LoadStr(Sid::SDebtPriorityLargestAmount),
          LoadStr(Sid::SDebtPrioritySmallestAmount), LoadStr(Sid::SDebtPriorityShortestTerm),
          LoadStr(Sid::SDebtPrioritySmallestPayment), LoadStr(Sid::SDebtPriorityLowestRate),
          LoadStr(Sid::SDebtPriorityUserOverride)};
}

void SortByPriority(quint8 priority, TLoansList &list) {
  switch (priority) {
  case kPriorityLargestPayment: list.SortByMinAmountDesc(); break;
  case kPriorityLongestTerm: list.SortByTermDesc(); break;
  case kPriorityLargestAmount: list.SortByPaymentDesc(); break;
  case kPrioritySmallestAmount: list.SortByPayment(); break;
  case kPriorityShortestTerm: list.SortByTerm(); break;
  case kPrioritySmallestPayment: list.SortByMinAmount(); break;
  case kPriorityLowestRate: list.SortByRate(); break;
  // Any value outside the listed cases, including kPriorityHighestRate, also lands here.
  default: list.SortByRateDesc(); break; // highest rate, and the user's own order starts from it
  }
}

// An invalid date falls back to the current date. Pinning the loan to the 15th means addMonths
// never has to clamp a day, and a December loan date moves StartYear on by one.
TbufDebtReduction::TbufDebtReduction(QDate today) {
  if (!today.isValid())
    today = QDate::currentDate();
  const QDate loanDate(today.year(), today.month(), 15);
  LoanDate = DayNumberOf(loanDate);
  const QDate first = loanDate.addMonths(1);
  FirstPmtDate = DayNumberOf(first);
  StartMonth = static_cast<qint16>(first.month());
  StartYear = static_cast<qint16>(first.year());
  // CmpPYRList and StartMonth/StartYear must be set before InitInputs, which reads both.
  FillStringList(CompoundingFreqStrs, CmpPYRList);
  InitInputs();
  StartMonthText = MonthYearText(StartMonth, StartYear);
}

TbufDebtReduction::~TbufDebtReduction() = default;

// Resets every entry field and the summary captions, then empties Debts. This makes it the full
// reset DeleteDebt uses once no debts remain.
void TbufDebtReduction::InitInputs() {
  TcalcDebtAdviserTransferClass &r = Inputs;
  // If CmpPYRList has fewer than seven entries, value() yields an empty text.
  r.CmpPYR = {kMonthlyCmpPYR, CmpPYRList.value(kMonthlyCmpPYR), CmpPYRList};
  r.Captions = {LoadStr(Sid::SDebtPromptDescription), LoadStr(Sid::SDebtPromptBalance),
                LoadStr(Sid::SDebtPromptMinimumPmt),  LoadStr(Sid::SDebtPromptMinimumPrcnt),
                LoadStr(Sid::SDebtPromptCurrentPmt),  LoadStr(Sid::SDebtPromptRate),
                LoadStr(Sid::SDebtPromptCompounding), LoadStr(Sid::SDebtPromptDueDay)};
  r.Description.clear();
  r.MinimumPmt = r.MinimumPmtPrcnt = r.CurrentPmt = r.Balance = 0;
  r.InterestRate = 0;
  r.PmtDueDay = 1;
  r.ChkMinPmt = false;
  r.SummaryCaptions = {LoadStr(Sid::SDebtNoDebts), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  r.ConsolidationAmt = r.ConsolidationPmt = r.edConsolidationRateValue = 0;
  r.edConsolidationPeriodsValue = 0;
  r.chkLevelValue = true;
  r.chkConsolidationValue = r.chkExtraPmtValue = r.chkGoalperiodValue = r.chkReinvestValue = false;
  r.chkPayEachMonthValue = r.chkPayExtrathisMonthValue = false;
  r.rbFullBalanceValue = true;
  r.rbHigherIntRateValue = r.rbThisAmtValue = false;
  // The default goal is the first payment month one year later.
  r.edGoalDateValue = MonthYearText(StartMonth, StartYear + 1);
  ClearDebts();
}

void TbufDebtReduction::InitOptions() { Options = TadvDebtAdviserOptionsTransferClass{}; }

// Replaces the record but keeps this buffer's captions, summary captions, payback and result texts
// and compounding items, so a caller's record cannot overwrite the loaded strings.
void TbufDebtReduction::SetInputs(const TcalcDebtAdviserTransferClass &rec) {
  const auto captions = Inputs.Captions;
  const auto summaryCaptions = Inputs.SummaryCaptions;
  const auto payback = Inputs.PaybackTexts;
  const auto results = Inputs.ResultTexts;
  const QStringList items = Inputs.CmpPYR.Items;
  Inputs = rec;
  Inputs.Captions = captions;
  Inputs.SummaryCaptions = summaryCaptions;
  Inputs.PaybackTexts = payback;
  Inputs.ResultTexts = results;
  Inputs.CmpPYR.Items = items;
}

// Copies the record out while keeping the caller's own captions and items. It also refreshes the
// three totals from Debts, so a call is needed before the totals are read.
void TbufDebtReduction::GetInputs(TcalcDebtAdviserTransferClass &rec) {
  const auto captions = rec.Captions;
  const auto summaryCaptions = rec.SummaryCaptions;
  const QStringList items = rec.CmpPYR.Items;
  rec = Inputs;
  rec.Captions = captions;
  rec.SummaryCaptions = summaryCaptions;
  rec.CmpPYR.Items = items;
  TotalBalance = Debts.TotalBalance();
  TotalCurrentPmt = Debts.TotalCurrentPayment();
  TotalMinPmt = Debts.TotalMinAmount();
}

void TbufDebtReduction::GetCaptions(TcalcDebtAdviserTransferClass &rec) const {
  // Caption 6 (compounding) is skipped; the compounding choice travels through CmpPYR instead.
  for (int i = 0; i < 8; ++i)
    if (i != 6)
      rec.Captions[static_cast<size_t>(i)] = Inputs.Captions[static_cast<size_t>(i)];
  rec.CmpPYR.Items = CmpPYRList;
  rec.CmpPYR.Index = Inputs.CmpPYR.Index;
  rec.SummaryCaptions = Inputs.SummaryCaptions;
}

void TbufDebtReduction::SaveOptions(const QString &section) const {
  // Without AppInfo nothing is stored.
  if (!AppInfo)
    return;
  AppInfo->WriteBool(section, QStringLiteral("DefaultLastenteredcalculation"), Options.LastEnteredCalculation);
  AppInfo->WriteBool(section, QStringLiteral("DefaultDefaults"), Options.Defaults);
  AppInfo->WriteBool(section, QStringLiteral("DefaultLocal"), Options.Local);
  AppInfo->WriteBool(section, QStringLiteral("DefaultGlobal"), Options.Global);
  AppInfo->WriteBool(section, QStringLiteral("DefaultPublishers"), Options.Publishers);
}

void TbufDebtReduction::LoadOptions(const QString &section) {
  if (!AppInfo)
    return;
  TadvDebtAdviserOptionsTransferClass &o = Options;
  // Each current value is the default, so a missing key leaves that option unchanged.
  o.LastEnteredCalculation =
      AppInfo->ReadBool(section, QStringLiteral("DefaultLastenteredcalculation"), o.LastEnteredCalculation);
  o.Defaults = AppInfo->ReadBool(section, QStringLiteral("DefaultDefaults"), o.Defaults);
  o.Local = AppInfo->ReadBool(section, QStringLiteral("DefaultLocal"), o.Local);
  o.Global = AppInfo->ReadBool(section, QStringLiteral("DefaultGlobal"), o.Global);
  o.Publishers = AppInfo->ReadBool(section, QStringLiteral("DefaultPublishers"), o.Publishers);
}

TLoanClass *TbufDebtReduction::GetDebt(int no) const {
  // Takes a 1-based number; 0 or anything above Count gives null.
  return no >= 1 && no <= Debts.Count() ? Debts[no - 1] : nullptr;
}

TLoanClass *TbufDebtReduction::AddDebt() {
  // The debt is dated at LoanDate. The returned pointer is owned by Debts.
  auto debt = std::make_unique<TLoanClass>(nullptr, DateOf(LoanDate));
  const TcalcDebtAdviserTransferClass &r = Inputs;
  debt->Balance = r.Balance;
  debt->Description = r.Description;
  // Percent becomes a fraction: an entered 18 is stored as 0.18, and a minimum percentage of 2 as
  // 0.02.
  debt->InterestRate = {static_cast<double>(r.InterestRate) / 100.0};
  debt->CurrentPmt = {r.CurrentPmt};
  debt->MinimumPmt = r.MinimumPmt;
  debt->MinimumPmtPrcnt = r.MinimumPmtPrcnt / 100.0;
  debt->CmpPYR = static_cast<quint8>(r.CmpPYR.Index);
  debt->PmtDueDay = r.PmtDueDay;
  debt->ChkMinPmt = r.ChkMinPmt;
  return Debts.Add(std::move(debt));
}

void TbufDebtReduction::DeleteDebt() {
  // SelectedIndex is 0-based, unlike GetDebt. An index out of range deletes nothing.
  if (SelectedIndex < 0 || SelectedIndex >= Debts.Count())
    return;
  Debts.Delete(SelectedIndex);
  if (Debts.IsEmpty())
    InitInputs();
}

bool TbufDebtReduction::GetDebtNames(QStringList &items) const {
  items.clear();
  items << LoadStr(Sid::SDebtAllDebts);
  // Item 0 is the all-debts text, so debt i appears as item i + 1.
  for (int i = 0; i < Debts.Count(); ++i)
    items << DebtLetter(i) + QStringLiteral(". ") + Debts[i]->Description;
  return !Debts.IsEmpty();
}

void TbufDebtReduction::SortDebts(int column) {
  switch (column) {
  // SortOrder true picks the descending sort. Columns outside 0 to 5 leave the order unchanged.
  case 0: SortOrder ? Debts.SortByNameDesc() : Debts.SortByName(); break;
  case 1: SortOrder ? Debts.SortByBalanceDesc() : Debts.SortByBalance(); break;
  case 2: SortOrder ? Debts.SortByMinAmountDesc() : Debts.SortByMinAmount(); break;
  case 3: SortOrder ? Debts.SortByPaymentDesc() : Debts.SortByPayment(); break;
  case 4: SortOrder ? Debts.SortByRateDesc() : Debts.SortByRate(); break;
  case 5: SortOrder ? Debts.SortByPriorityValueDesc() : Debts.SortByPriorityValue(); break;
  default: break;
  }
}

void TbufDebtReduction::ApplyPriority() {
  SortByPriority(PriorityPayOffMthd, Debts);
  // After sorting, each debt's Priority is its 1-based place, e.g. 1, 2, 3 for three debts.
  for (int i = 0; i < Debts.Count(); ++i)
    Debts[i]->Priority = i + 1;
}

void TbufDebtReduction::SaveToFile(const QString &fileName) {
  // The header carries the display state alongside Inputs and Debts.
  TDebtAdviserXMLHeader header;
  header.PriorityPayOffMthd = PriorityPayOffMthd;
  header.strStartDate = StartMonthText;
  header.SortOrder = SortOrder ? 1 : 0;
  header.CurrentPaybackIdx = CurrentPaybackIdx;
  header.DebtReductionIdx = DebtReductionIdx;
  header.SortColumn = SortColumn;
  fileReadWrite_.WriteDebtAdviser(fileName, Inputs, Debts, header);
}

// The file name is appended to SettingsFolder with no separator added.
void TbufDebtReduction::SaveLastInputs() { SaveToFile(SettingsFolder + QStringLiteral("Last.dr")); }

bool TbufDebtReduction::LoadFromFile(const QString &fileName) {
  TDebtAdviserXMLHeader header;
  // The header is prefilled with the current state, so any field the reader leaves untouched is
  // written back unchanged below.
  header.PriorityPayOffMthd = PriorityPayOffMthd;
  header.SortOrder = SortOrder ? 1 : 0;
  header.SortColumn = SortColumn;
  header.CurrentPaybackIdx = CurrentPaybackIdx;
  header.DebtReductionIdx = DebtReductionIdx;
  if (!fileReadWrite_.ReadDebtAdviser(fileName, Inputs, Debts, header))
    RaiseScheduleError(kErrUnsupportedFile);
  PriorityPayOffMthd = header.PriorityPayOffMthd;
  SortOrder = header.SortOrder != 0;
  SortColumn = header.SortColumn;
  CurrentPaybackIdx = header.CurrentPaybackIdx;
  DebtReductionIdx = header.DebtReductionIdx;
  // An empty start date in the file keeps the current StartMonthText.
  if (!header.strStartDate.isEmpty())
    StartMonthText = header.strStartDate;
  return true;
}

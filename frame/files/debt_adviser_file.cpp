// The "DebtAdviser" document: the debt adviser's plan, its display choices,
// the prepared-for block and one element per debt.
#include "frame/files/corvn_file_read_write.h"

namespace {

const QString kDebtAdviser = QStringLiteral("DebtAdviser");
const QString kPreparedFor = QStringLiteral("PreparedFor");
const QString kDebts = QStringLiteral("Debts");
const QString kDebt = QStringLiteral("Debt");

// Ranges of the plan's codes: nine payoff priorities, six sortable columns,
// the two payment options, due days of a month (0 is a debt whose day was
// never set), and the minimum percentage, a fraction of the balance.
constexpr int64_t kLastPriority = 8;
constexpr int64_t kLastSortColumn = 5;
constexpr int64_t kLastPmtMthd = 1;
constexpr int64_t kLastDueDay = 31;
constexpr double kMaxMinimumFraction = 1.0;

using Flag = bool TcalcDebtAdviserTransferClass::*;
// The method and extra-payment flags in the writer's order, then the three
// consolidation options, which come after the extra-payment amount.
constexpr std::pair<const char *, Flag> kMethodFlags[] = {
    {"chkLevelValue", &TcalcDebtAdviserTransferClass::chkLevelValue},
    {"chkConsolidationValue", &TcalcDebtAdviserTransferClass::chkConsolidationValue},
    {"chkExtraPmtValue", &TcalcDebtAdviserTransferClass::chkExtraPmtValue},
    {"chkGoalperiodValue", &TcalcDebtAdviserTransferClass::chkGoalperiodValue},
    {"chkReinvestValue", &TcalcDebtAdviserTransferClass::chkReinvestValue},
    {"chkPayEachMonthValue", &TcalcDebtAdviserTransferClass::chkPayEachMonthValue},
    {"chkPayExtrathisMonthValue", &TcalcDebtAdviserTransferClass::chkPayExtrathisMonthValue}};
constexpr std::pair<const char *, Flag> kConsolidationFlags[] = {
    {"rbFullBalanceValue", &TcalcDebtAdviserTransferClass::rbFullBalanceValue},
    {"rbHigherIntRateValue", &TcalcDebtAdviserTransferClass::rbHigherIntRateValue},
    {"rbThisAmtValue", &TcalcDebtAdviserTransferClass::rbThisAmtValue}};

void WriteDebt(TXmlElement &e, TDataFileWriter &w, const TLoanClass &debt) {
  w.Text(e, "Description", debt.Description);
  w.Real(e, "MinimumPmt", debt.MinimumPmt);
  w.Real(e, "MinimumPmtPrcnt", debt.MinimumPmtPrcnt);
  w.Real(e, "Balance", debt.Balance);
  w.Real(e, "CurrentPmt", debt.Payment());
  w.Real(e, "InterestRate", debt.Rate());
  w.Integer(e, "cbxCmpPYRXfer", debt.CmpPYR);
  w.Integer(e, "PmtDueDay", debt.PmtDueDay);
  w.Integer(e, "Priority", debt.Priority);
  w.Bool(e, "ChkMinPmt", debt.ChkMinPmt);
}

std::unique_ptr<TLoanClass> ReadDebt(const TXmlElement &e, const TDataFileReader &r) {
  auto debt = std::make_unique<TLoanClass>();
  debt->Description = r.RequiredText(e, "Description");
  debt->MinimumPmt = r.Real(e, "MinimumPmt");
  debt->MinimumPmtPrcnt = r.RealIn(e, "MinimumPmtPrcnt", 0, kMaxMinimumFraction);
  debt->Balance = r.Real(e, "Balance");
  debt->CurrentPmt.assign(1, r.Real(e, "CurrentPmt"));
  debt->InterestRate.assign(1, r.Real(e, "InterestRate"));
  debt->CmpPYR = static_cast<quint8>(r.Integer(e, "cbxCmpPYRXfer", 0, TDataFileReader::kLastCompoundingFreqItem));
  debt->PmtDueDay = static_cast<qint32>(r.Integer(e, "PmtDueDay", 0, kLastDueDay));
  debt->Priority = static_cast<qint32>(r.Integer(e, "Priority", 0, std::numeric_limits<qint32>::max()));
  debt->ChkMinPmt = r.Bool(e, "ChkMinPmt");
  return debt;
}

} // namespace

void TCorvnFileReadWrite::WriteDebtAdviser(const QString &fileName, const TcalcDebtAdviserTransferClass &transfer,
                                           const TLoansList &debts, const TDebtAdviserXMLHeader &header) {
  WriteDocument(fileName, kDebtAdviser, DebtAdviserCalcRec.Name, DebtAdviserCalcRec.MajorVersion,
                DebtAdviserCalcRec.MinorVersion, [&](TXmlElement &root, TDataFileWriter &w) {
                  w.Integer(root, "PriorityPayOffMthd", header.PriorityPayOffMthd);
                  w.Text(root, "strStartDate", header.strStartDate);
                  w.Integer(root, "SortOrder", header.SortOrder);
                  w.Integer(root, "SortColumn", header.SortColumn);
                  w.Integer(root, "CurrentPaybackIdx", header.CurrentPaybackIdx);
                  w.Integer(root, "DebtReductionIdx", header.DebtReductionIdx);
                  w.Integer(root, "PmtMthd", transfer.PmtMthd);
                  w.Real(root, "ConsolidationAmt", transfer.ConsolidationAmt);
                  w.Real(root, "ConsolidationPmt", transfer.ConsolidationPmt);
                  w.Real(root, "edConsolidationRateValue", transfer.edConsolidationRateValue);
                  w.Integer(root, "edConsolidationPeriodsValue", transfer.edConsolidationPeriodsValue);
                  for (const auto &[name, flag] : kMethodFlags)
                    w.Bool(root, name, transfer.*flag);
                  w.Text(root, "edGoalDateValue", transfer.edGoalDateValue);
                  w.Real(root, "edPayEachMonthValue", transfer.edPayEachMonthValue);
                  for (const auto &[name, flag] : kConsolidationFlags)
                    w.Bool(root, name, transfer.*flag);
                  for (size_t m = 0; m < 12; ++m)
                    w.Real(root, TcalcDebtAdviserTransferClass::MonthNames[m],
                           transfer.*TcalcDebtAdviserTransferClass::MonthFields[m]);
                  w.Real(root, "Reinvest", transfer.Reinvest);
                  TXmlElement &preparedFor = w.Group(root, kPreparedFor);
                  const TAccountInfo &account = AccountInfo();
                  for (int i = 0; i < TAccountInfo::FieldCount; ++i)
                    w.Text(preparedFor, TAccountInfo::FieldNames[static_cast<size_t>(i)], account.Field(i));
                  if (!debts.IsEmpty()) {
                    TXmlElement &list = w.Group(root, kDebts);
                    for (const TLoanClass *debt : debts)
                      WriteDebt(list.AddChild(kDebt), w, *debt);
                  }
                });
}

bool TCorvnFileReadWrite::ReadDebtAdviser(const QString &fileName, TcalcDebtAdviserTransferClass &transfer,
                                          TLoansList &debts, TDebtAdviserXMLHeader &header) {
  TcalcDebtAdviserTransferClass readTransfer = transfer;
  TDebtAdviserXMLHeader readHeader = header;
  TAccountInfo readAccount = AccountInfo();
  TLoansList readDebts;
  const bool ok = ReadDocument(
      fileName, kDebtAdviser, DebtAdviserCalcRec, [&](const TXmlElement &root, const TDataFileReader &r) {
        auto optional = [&](const char *name, int64_t low, int64_t high, auto &field) {
          if (TDataFileReader::Present(root, name))
            field = static_cast<std::remove_reference_t<decltype(field)>>(r.Integer(root, name, low, high));
        };
        optional("PriorityPayOffMthd", 0, kLastPriority, readHeader.PriorityPayOffMthd);
        r.Text(root, "strStartDate", readHeader.strStartDate);
        optional("SortOrder", 0, 1, readHeader.SortOrder);
        optional("SortColumn", 0, kLastSortColumn, readHeader.SortColumn);
        optional("CurrentPaybackIdx", -1, std::numeric_limits<qint32>::max(), readHeader.CurrentPaybackIdx);
        optional("DebtReductionIdx", -1, std::numeric_limits<qint32>::max(), readHeader.DebtReductionIdx);
        optional("PmtMthd", 0, kLastPmtMthd, readTransfer.PmtMthd);

        readTransfer.ConsolidationAmt = r.Real(root, "ConsolidationAmt");
        readTransfer.ConsolidationPmt = r.Real(root, "ConsolidationPmt");
        readTransfer.edConsolidationRateValue = r.Real(root, "edConsolidationRateValue");
        readTransfer.edConsolidationPeriodsValue =
            static_cast<int32_t>(r.Integer(root, "edConsolidationPeriodsValue", 0, std::numeric_limits<int32_t>::max()));
        for (const auto &[name, flag] : kMethodFlags)
          readTransfer.*flag = r.Bool(root, name);
        readTransfer.edPayEachMonthValue = r.Real(root, "edPayEachMonthValue");
        for (const auto &[name, flag] : kConsolidationFlags)
          readTransfer.*flag = r.Bool(root, name);
        readTransfer.edGoalDateValue = r.RequiredText(root, "edGoalDateValue");
        for (size_t m = 0; m < 12; ++m)
          readTransfer.*TcalcDebtAdviserTransferClass::MonthFields[m] =
              r.Real(root, TcalcDebtAdviserTransferClass::MonthNames[m]);
        readTransfer.Reinvest = r.Single(root, "Reinvest");

        if (const TXmlElement *preparedFor = root.Child(kPreparedFor))
          for (int i = 0; i < TAccountInfo::FieldCount; ++i)
            r.Text(*preparedFor, TAccountInfo::FieldNames[static_cast<size_t>(i)], readAccount.Field(i),
                   TAccountInfo::FieldWidths[static_cast<size_t>(i)]);

        if (const TXmlElement *list = root.Child(kDebts))
          for (const auto &e : list->Children())
            readDebts.Add(ReadDebt(*e, r));
      });
  if (!ok)
    return false;
  transfer = std::move(readTransfer);
  header = std::move(readHeader);
  AccountInfo() = std::move(readAccount);
  debts.Clear();
  while (!readDebts.IsEmpty())
    debts.Add(readDebts.Extract(0));
  return true;
}

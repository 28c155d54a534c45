// The schedule buffer's files: the Amortization document, the older binary
// layout and the loan record between them and the buffer.

#include "engine/calculator_kinds.h"
#include "engine/code_tables.h"
#include "schedule/amort_binary_file.h"
#include "resources/string_table.h"
#include "schedule/amort_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool Below(int code, qsizetype count) { return code >= 0 && code < count; }

void SetTriple(TDropDownXfer &triple, const QStringList &items, int index) {
  triple.Items = items;
  triple.Index = index;
  triple.Text = items.value(index);
}

} // namespace

bool TbufVoroRovuz::SaveToFile(const QString &fileName) {
  StoreToLoanRec();
  TAmortStreamHeader header;
  header.Name = AmortCalcRec.Name.left(TAmortStreamHeader::NameWidth);
  header.MajorVersion = AmortCalcRec.MajorVersion;
  header.MinorVersion = AmortCalcRec.MinorVersion;
  FileRW->WriteAmortization(fileName, header, GetAccount(), LoanRec, Rows, Inputs, Apr, AprInfo);
  return true;
}

void TbufVoroRovuz::StoreToLoanRec() {
  TLoanRec &l = LoanRec;
  l.fltPV = Inputs.oedPVValue;
  l.iNumPmts = static_cast<qint16>(std::min<int>(Inputs.oedNumPmtsValue, std::numeric_limits<qint16>::max()));
  l.sRate = Inputs.oedRateValue;
  l.fltPmt = Inputs.oedPmtValue;
  l.dOrgDate = Inputs.oedOrgDateValue;
  l.dFirstPmtDate = Inputs.oedFirstPmtDateValue;
  l.PYR = PYR;
  l.CmpPYR = CmpPYR;
  l.sPoints = Inputs.oedPointsValue;
  l.AmortMthd = AmortMthd;
  l.DaysInYear = DaysInYear;
  l.PmtMthd = PmtMthd;
  l.AccelMthd = AccelMthd;
  l.PointsPaidMthd = PointsPaidMthd;
  l.TwiceMonthlyMthd = TwiceMonthlyMthd;
  l.AdjustWeekendMthd = AdjustWeekendMthd;
  l.AdjustLastMthd = AdjustLastMthd;
  l.USRule = USRule != 0;
  l.LastDayMonth = LastDayMonth;
  l.LongInterestPmtMthd = LongInterestPmtMthd;
  l.LongInterestCalcMthd = LongInterestCalcMthd;
  l.ShortInterestPmtMthd = ShortInterestPmtMthd;
  l.ShortInterestCalcMthd = ShortInterestCalcMthd;
  l.fltTotalPmts = fltTotalPmts;
  l.fltLongOddPeriodInt = fltLongOddPeriodInt;
  l.iOddDays = iOddDays;
  l.iIntOnlyPeriods = iIntOnlyPeriods;
  l.iBalloonPeriod = iBalloonPeriod;
  l.fltOneTimeFees = fltOneTimeFees;
  l.fltPointsInMoney = fltPointsInMoney;
  l.ForcePmtCalc = ForcePmtCalc;
  l.RecalcPmtAfterZero = RecalcPmtAfterZero;
  l.OptimizePmts = OptimizePmts;
  l.CashFlowCount = Rows.Count();
  l.BalloonPmt = static_cast<double>(BalloonPmt);
}

bool TbufVoroRovuz::LoadFromLoanRec() {
  const TLoanRec &l = LoanRec;
  // Every code must name an entry of its list, or the window and the engine
  // would be handed a choice that does not exist.
  const bool fits =
      l.PYR >= 1 && Below(l.PYR - 1, PaymentFreqList.size()) && Below(l.CmpPYR, CompoundingFreqList.size()) &&
      Below(l.AmortMthd & 0x7F, AmortMethodList.size()) && Below(l.DaysInYear, DaysInYearList.size()) &&
      Below(l.AccelMthd, AccelerationList.size()) && l.PointsPaidMthd <= PointsPaidList2.size() &&
      Below(l.LongInterestPmtMthd, PointsPaidList.size()) &&
      Below(l.LongInterestCalcMthd, OddDaysInterestList.size()) &&
      Below(l.ShortInterestPmtMthd, ShortPeriodReductionList.size()) &&
      Below(l.ShortInterestCalcMthd, ShortPeriodCalcList.size()) &&
      Below(l.AdjustLastMthd, RoundingTargetList.size()) &&
      Below(l.AdjustWeekendMthd, static_cast<qsizetype>(WeekendRuleStrs.size())) &&
      Below(l.LastDayMonth, static_cast<qsizetype>(IgnoreAdjustStrs.size())) &&
      Below(l.TwiceMonthlyMthd, static_cast<qsizetype>(TwiceMonthlyStrs.size())) && l.PmtMthd <= 1 &&
      l.iNumPmts >= 0 && l.iIntOnlyPeriods >= 0 && l.iBalloonPeriod >= 0 && std::isfinite(l.fltPV) &&
      std::isfinite(l.sRate) && std::isfinite(l.fltPmt) && std::isfinite(l.sPoints) && std::isfinite(l.BalloonPmt);
  if (!fits)
    return false;

  TcalcAmortTransferRec in = Inputs;
  in.oedPVValue = static_cast<double>(l.fltPV);
  in.oedNumPmtsValue = static_cast<uint16_t>(l.iNumPmts);
  in.oedRateValue = l.sRate;
  in.oedPmtValue = static_cast<double>(l.fltPmt);
  in.oedOrgDateValue = l.dOrgDate;
  in.oedFirstPmtDateValue = l.dFirstPmtDate;
  in.oedPointsValue = l.sPoints;
  SetTriple(in.cbxPYRXfer, PaymentFreqList, l.PYR - 1);
  SetTriple(in.cbxCmpPYRXfer, CompoundingFreqList, l.CmpPYR);
  SetTriple(in.cbxAmortMthdXfer, AmortMethodList, l.AmortMthd & 0x7F);
  Inputs = std::move(in);

  PYR = l.PYR;
  CmpPYR = l.CmpPYR;
  AmortMthd = l.AmortMthd;
  DaysInYear = l.DaysInYear;
  PmtMthd = l.PmtMthd;
  AccelMthd = l.AccelMthd;
  PointsPaidMthd = l.PointsPaidMthd;
  TwiceMonthlyMthd = l.TwiceMonthlyMthd;
  AdjustWeekendMthd = l.AdjustWeekendMthd;
  AdjustLastMthd = l.AdjustLastMthd;
  USRule = l.USRule ? 1 : 0;
  LastDayMonth = l.LastDayMonth;
  LongInterestPmtMthd = l.LongInterestPmtMthd;
  LongInterestCalcMthd = l.LongInterestCalcMthd;
  ShortInterestPmtMthd = l.ShortInterestPmtMthd;
  ShortInterestCalcMthd = l.ShortInterestCalcMthd;
  fltTotalPmts = l.fltTotalPmts;
  fltLongOddPeriodInt = l.fltLongOddPeriodInt;
  iOddDays = l.iOddDays;
  iIntOnlyPeriods = l.iIntOnlyPeriods;
  iBalloonPeriod = l.iBalloonPeriod;
  fltOneTimeFees = l.fltOneTimeFees;
  fltPointsInMoney = l.fltPointsInMoney;
  ForcePmtCalc = l.ForcePmtCalc;
  RecalcPmtAfterZero = l.RecalcPmtAfterZero;
  OptimizePmts = l.OptimizePmts;
  BalloonPmt = l.BalloonPmt;
  PointsFraction = static_cast<long double>(l.sPoints) / 100;
  SetRate(l.sRate);
  return true;
}

bool TbufVoroRovuz::LoadFromFile(const QString &fileName) {
  lastLoadError_.clear();
  // Everything is read into copies; the schedule changes only once a whole
  // file was read and its loan record applies.
  TTransactionsList rows;
  TcalcAmortTransferRec inputs = Inputs;
  TLoanRec loan = LoanRec;
  TAccountInfo account = GetAccount();
  long double apr = Apr;
  TfrmAprInfoTransferClass aprInfo = AprInfo;
  if (FileRW->ReadAmortization(fileName, rows, inputs, loan, account, apr, aprInfo)) {
    const TcalcAmortTransferRec keptInputs = Inputs;
    const TLoanRec keptLoan = LoanRec;
    Inputs = std::move(inputs);
    LoanRec = std::move(loan);
    if (!LoadFromLoanRec()) {
      Inputs = keptInputs;
      LoanRec = keptLoan;
      lastLoadError_ = LoadStr(Sid::SSfLoanRecordRefused);
      return false;
    }
    GetAccount() = std::move(account);
    Apr = apr;
    AprInfo = std::move(aprInfo);
    Rows.Swap(rows);
    AmortMthd = LoanRec.AmortMthd;
    AfterLoad();
    return true;
  }
  const QString documentError = FileRW->LastError();
  QString olderError;
  if (LoadOlderFile(fileName, olderError)) {
    AfterLoad();
    return true;
  }
  // A file without the older layout's mark was meant as a document: the
  // document's reason is the one to give.
  lastLoadError_ = olderError == QLatin1String(kOlderNotThisLayout) ? documentError : olderError;
  return false;
}

bool TbufVoroRovuz::LoadOlderFile(const QString &fileName, QString &error) {
  TOlderAmortLoan old;
  TTransactionsList rows;
  if (!ReadOlderAmortFile(fileName, old, rows, &error))
    return false;
  TcalcAmortTransferRec in = Inputs;
  in.oedPVValue = old.PV;
  in.oedNumPmtsValue = old.NumPmts;
  in.oedRateValue = old.Rate;
  in.oedPmtValue = old.Pmt;
  in.oedOrgDateValue = old.OrgDate;
  in.oedFirstPmtDateValue = old.FirstPmtDate;
  SetTriple(in.cbxPYRXfer, PaymentFreqList, old.PmtFreq - 1);
  SetTriple(in.cbxCmpPYRXfer, CompoundingFreqList, old.CmpFreq);
  in.oedPointsValue = old.Points;
  SetTriple(in.cbxAmortMthdXfer, AmortMethodList, old.AmortMthd & 0x7F);
  Inputs = std::move(in);
  SetRate(old.Rate);

  AmortMthd = old.AmortMthd;
  DaysInYear = 0;
  PmtMthd = old.PmtMthd;
  AccelMthd = old.AccelMthd;
  PointsPaidMthd = old.PointsPaidMthd;
  TwiceMonthlyMthd = old.TwiceMonthlyMthd;
  AdjustWeekendMthd = old.AdjustWeekendMthd;
  AdjustLastMthd = AdjustLastMthdFrom(old.RoundingByte, AdjustLastMthd);
  USRule = old.USRule;
  LastDayMonth = old.LastDayMonth;
  LongInterestPmtMthd = old.LongInterestPmtMthd;
  LongInterestCalcMthd = old.LongInterestCalcMthd;
  ShortInterestPmtMthd = old.ShortInterestPmtMthd;
  ShortInterestCalcMthd = old.ShortInterestCalcMthd;
  fltTotalPmts = old.TotalPmts;
  fltLongOddPeriodInt = old.LongOddPeriodInt;
  iOddDays = old.OddDays;
  iIntOnlyPeriods = old.IntOnlyPeriods;
  iBalloonPeriod = old.BalloonPeriod;
  fltOneTimeFees = old.OneTimeFees;
  fltPointsInMoney = old.PointsInMoney;
  ForcePmtCalc = old.ForcePmtCalc;
  RecalcPmtAfterZero = old.RecalcPmtAfterZero;
  OptimizePmts = old.OptimizePmts;
  BalloonPmt = old.BalloonPmt;
  Rows.Swap(rows);
  return true;
}

void TbufVoroRovuz::AfterLoad() {
  NotRule78 = AmortMthd != AmortMethod::Rule78;
  NotNoInterestOrRule78 = AmortMthd != AmortMethod::NoInterest && AmortMthd != AmortMethod::Rule78;
  EditedRow = 0;
  lastLoadError_.clear();
  const TTransactionClass *last = Rows.Last();
  if (!last) {
    LastPeriod = 0;
    fltTotalPmts = TotalPrincipal = fltTotalInterest = 0;
    SelectAllYears();
    return;
  }
  for (int i = 1; i < Rows.Count(); ++i)
    Rows[i]->fltRunningInterestAccrued = Rows[i - 1]->fltRunningInterestAccrued + Rows[i]->fltInterestAccrued;
  LastPeriod = last->iTransNo;
  fltTotalPmts = last->fltRunningPmt;
  TotalPrincipal = last->fltRunningPrincipalPaid;
  fltTotalInterest = last->fltRunningInterestAccrued;
  SelectAllYears();
}

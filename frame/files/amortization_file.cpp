// The schedule's "Amortization" document (extension "amo").
//
// Element names and order are those every saved schedule has; names that
// look misspelt ("CrediorAddrs1Value", "rbgLatechargeIdx") are kept, since
// files carry them.

#include "engine/apr_disclosure_record.h"
#include "engine/calculator_kinds.h"
#include "engine/cash_events.h"
#include "frame/files/corvn_file_read_write.h"
#include "schedule/amort_transfer_rec.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>
#include <limits>
#include <span>

namespace {

const QString kAmortization = QStringLiteral("Amortization");
const QString kSchedule = QStringLiteral("Schedule");
const QString kFlow = QStringLiteral("Flow");
const QString kPreparedFor = QStringLiteral("PreparedFor");
const QString kAPRProperties = QStringLiteral("APRProperties");

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

// The byte codes of the loan record with the range each may take.
struct TLoanCode {
  const char *Name;
  quint8 TLoanRec::*Field;
  int Low;
  int High;
};

// AmortMthd may carry a flag in its top bit (older files); its lower seven
// bits are the method.
const TLoanCode kLoanCodes[] = {
    {"PYR", &TLoanRec::PYR, 1, 11},
    {"CmpPYR", &TLoanRec::CmpPYR, 0, 12},
};
const TLoanCode kLoanSettings[] = {
    {"AmortMthd", &TLoanRec::AmortMthd, 0, 255},
    {"DaysInYear", &TLoanRec::DaysInYear, 0, 3},
    {"PmtMthd", &TLoanRec::PmtMthd, 0, 1},
    {"AccelMthd", &TLoanRec::AccelMthd, 0, 2},
    {"PointsPaidMthd", &TLoanRec::PointsPaidMthd, 0, 3},
    {"TwiceMonthlyMthd", &TLoanRec::TwiceMonthlyMthd, 0, 13},
    {"AdjustWeekendMthd", &TLoanRec::AdjustWeekendMthd, 0, 3},
    {"AdjustLastMthd", &TLoanRec::AdjustLastMthd, 0, 5},
};
const TLoanCode kLoanSettings2[] = {
    {"LastDayMonth", &TLoanRec::LastDayMonth, 0, 1},
    {"LongInterestPmtMthd", &TLoanRec::LongInterestPmtMthd, 0, 3},
    {"ShortInterestPmtMthd", &TLoanRec::ShortInterestPmtMthd, 0, 2},
};
constexpr int kLastMethod = 5;

// The optional collateral texts (0: no width).
struct TLoanText {
  const char *Name;
  QString TLoanRec::*Field;
  int Width;
};
const TLoanText kCollateral[] = {
    {"Collateral", &TLoanRec::Collateral, TLoanRec::CollateralWidth},
    {"BlockNo", &TLoanRec::BlockNo, TLoanRec::BlockNoWidth},
    {"LotNo", &TLoanRec::LotNo, TLoanRec::LotNoWidth},
    {"PropertyAddress", &TLoanRec::PropertyAddress, TLoanRec::PropertyAddressWidth},
    {"City", &TLoanRec::City, TLoanRec::CityWidth},
    {"State", &TLoanRec::State, TLoanRec::StateWidth},
    {"Zip", &TLoanRec::Zip, TLoanRec::ZipWidth},
    {"Country", &TLoanRec::Country, 0},
    {"OtherCollateral", &TLoanRec::OtherCollateral, 0},
};

// The disclosure texts: element, field, width.
using TAprInfo = TfrmAprInfoTransferClass;
struct TAprText {
  const char *Name;
  QString TAprInfo::*Field;
  int Width;
};
const TAprText kAprNames[] = {
    {"FNameValue", &TAprInfo::FName, TAprInfo::FNameWidth},
    {"InitialValue", &TAprInfo::Initial, TAprInfo::InitialWidth},
    {"LNameValue", &TAprInfo::LName, TAprInfo::LNameWidth},
    {"BusinessValue", &TAprInfo::Business, TAprInfo::BusinessWidth},
    {"Adrs1Value", &TAprInfo::Adrs1, TAprInfo::Adrs1Width},
    {"Adrs2Value", &TAprInfo::Adrs2, TAprInfo::Adrs2Width},
    {"CityValue", &TAprInfo::City, TAprInfo::CityWidth},
    {"ZipValue", &TAprInfo::Zip, TAprInfo::ZipWidth},
    {"CountryValue", &TAprInfo::Country, TAprInfo::CountryWidth},
    {"Phone1Value", &TAprInfo::Phone1, TAprInfo::Phone1Width},
    {"Phone2Value", &TAprInfo::Phone2, TAprInfo::Phone2Width},
    {"ExtnValue", &TAprInfo::Extn, TAprInfo::ExtnWidth},
    {"StateValue", &TAprInfo::State, TAprInfo::StateWidth},
    {"CreditorValue", &TAprInfo::Creditor, TAprInfo::CreditorWidth},
    {"CrediorAddrs1Value", &TAprInfo::CreditorAdrs1, TAprInfo::CreditorAdrs1Width},
    {"CreditorAdrs2Value", &TAprInfo::CreditorAdrs2, TAprInfo::CreditorAdrs2Width},
    {"CreditorCityValue", &TAprInfo::CreditorCity, TAprInfo::CreditorCityWidth},
    {"CreditorStateValue", &TAprInfo::CreditorState, TAprInfo::CreditorStateWidth},
    {"CreditorZipValue", &TAprInfo::CreditorZip, TAprInfo::CreditorZipWidth},
    {"CreditorPh1Value", &TAprInfo::CreditorPh1, TAprInfo::CreditorPh1Width},
    {"CreditorPh2Value", &TAprInfo::CreditorPh2, TAprInfo::CreditorPh2Width},
    {"CreditorCountryValue", &TAprInfo::CreditorCountry, TAprInfo::CreditorCountryWidth},
    {"CreditorExtValue", &TAprInfo::CreditorExt, TAprInfo::CreditorExtWidth},
    {"LoanOfficerValue", &TAprInfo::LoanOfficer, TAprInfo::LoanOfficerWidth},
};
const TAprText kAprSecurity = {"SecAssetValue", &TAprInfo::SecAsset, TAprInfo::SecAssetWidth};
const TAprText kAprInsurance = {"InsuranceValue", &TAprInfo::Insurance, TAprInfo::InsuranceWidth};
struct TAprFlag {
  const char *Name;
  bool TAprInfo::*Field;
};
const TAprFlag kAprSecurityFlags[] = {{"SecPropertyChecked", &TAprInfo::SecProperty},
                                      {"SecOtherChecked", &TAprInfo::SecOther}};
const TAprFlag kAprInsuranceFlags[] = {{"CreditLifeChecked", &TAprInfo::CreditLife},
                                       {"CreditDisabilityChecked", &TAprInfo::CreditDisability},
                                       {"BothChecked", &TAprInfo::Both}};
const TAprFlag kAprLastFlags[] = {{"amtNoChecked", &TAprInfo::amtNo},
                                  {"rbAmtYesChecked", &TAprInfo::amtYes},
                                  {"PrepaymtPenaltyChecked", &TAprInfo::PrepaymtPenalty},
                                  {"prepaymentRefundChecked", &TAprInfo::prepaymentRefund}};
struct TAprAmount {
  const char *Name;
  double TAprInfo::*Field;
};
const TAprAmount kAprAmounts[] = {{"FilingFeesValue", &TAprInfo::FilingFees},
                                  {"NonFilingValue", &TAprInfo::NonFiling},
                                  {"LateChargeValue", &TAprInfo::LateCharge}};

void WriteCodes(TXmlElement &root, TDataFileWriter &w, const TLoanRec &loan, std::span<const TLoanCode> codes) {
  for (const TLoanCode &c : codes)
    w.Integer(root, QLatin1String(c.Name), loan.*c.Field);
}

void ReadCodes(const TXmlElement &root, const TDataFileReader &r, TLoanRec &loan, std::span<const TLoanCode> codes) {
  for (const TLoanCode &c : codes)
    loan.*c.Field = static_cast<quint8>(r.Integer(root, QLatin1String(c.Name), c.Low, c.High));
}

void WriteInputs(TXmlElement &root, TDataFileWriter &w, const TcalcAmortTransferRec &in) {
  w.Real(root, "oedPVValue", in.oedPVValue);
  w.Integer(root, "oedNumPmtsValue", in.oedNumPmtsValue);
  w.Real(root, "oedRateValue", in.oedRateValue);
  w.Real(root, "oedPmtValue", in.oedPmtValue);
  w.Date(root, "oedOrgDateValue", in.oedOrgDateValue);
  w.Date(root, "oedFirstPmtDateValue", in.oedFirstPmtDateValue);
  w.Integer(root, "cbxPYRXfer", in.cbxPYRXfer.Index);
  w.Integer(root, "cbxCmpPYRXfer", in.cbxCmpPYRXfer.Index);
  w.Real(root, "oedPointsValue", in.oedPointsValue);
  w.Integer(root, "cbxAmortMthdXfer", in.cbxAmortMthdXfer.Index);
}

void ReadInputs(const TXmlElement &root, const TDataFileReader &r, TcalcAmortTransferRec &in) {
  in.oedPVValue = r.Real(root, "oedPVValue");
  in.oedNumPmtsValue = r.IntegerOf<uint16_t>(root, "oedNumPmtsValue");
  in.oedRateValue = r.Single(root, "oedRateValue");
  r.OptionalReal(root, "oedPmtValue", in.oedPmtValue);
  in.oedOrgDateValue = r.Date(root, "oedOrgDateValue");
  in.oedFirstPmtDateValue = r.Date(root, "oedFirstPmtDateValue");
  in.cbxPYRXfer.Index = static_cast<int32_t>(r.Integer(root, "cbxPYRXfer", 0, 10));
  in.cbxCmpPYRXfer.Index = static_cast<int32_t>(r.Integer(root, "cbxCmpPYRXfer", 0, 12));
  in.oedPointsValue = r.Single(root, "oedPointsValue");
  if (TDataFileReader::Present(root, "cbxAmortMthdXfer"))
    in.cbxAmortMthdXfer.Index = static_cast<int32_t>(r.Integer(root, "cbxAmortMthdXfer", 0, kLastMethod));
}

void WriteLoan(TXmlElement &root, TDataFileWriter &w, const TLoanRec &loan) {
  w.Text(root, "LoanNo", loan.LoanNo);
  w.Real(root, "fltPV", loan.fltPV);
  w.Integer(root, "iNumPmts", loan.iNumPmts);
  w.Real(root, "sRate", loan.sRate);
  w.Real(root, "fltPmt", loan.fltPmt);
  w.Date(root, "dOrgDate", loan.dOrgDate);
  w.Date(root, "dFirstPmtDate", loan.dFirstPmtDate);
  WriteCodes(root, w, loan, kLoanCodes);
  w.Real(root, "sPoints", loan.sPoints);
  WriteCodes(root, w, loan, kLoanSettings);
  w.Bool(root, "USRule", loan.USRule);
  WriteCodes(root, w, loan, kLoanSettings2);
  w.Real(root, "fltTotalPmts", loan.fltTotalPmts);
  w.Real(root, "fltLongOddPeriodInt", loan.fltLongOddPeriodInt);
  w.Integer(root, "iOddDays", loan.iOddDays);
  w.Integer(root, "iIntOnlyPeriods", loan.iIntOnlyPeriods);
  w.Integer(root, "iBalloonPeriod", loan.iBalloonPeriod);
  w.Real(root, "fltOneTimeFees", loan.fltOneTimeFees);
  w.Real(root, "fltPointsInMoney", loan.fltPointsInMoney);
  w.Integer(root, "iTotalDaysToFirstPmt", loan.iTotalDaysToFirstPmt);
  w.Integer(root, "iUnitPeriodsToFirstPmt", loan.iUnitPeriodsToFirstPmt);
  w.Real(root, "fltFracPeriodsToFirstPmt", loan.fltFracPeriodsToFirstPmt);
  w.Integer(root, "iTotalDays", loan.iTotalDays);
  w.Integer(root, "iPYR", loan.iPYR);
  w.Bool(root, "ForcePmtCalc", loan.ForcePmtCalc);
  w.Bool(root, "RecalcPmtAfterZero", loan.RecalcPmtAfterZero);
  w.Bool(root, "OptimizePmts", loan.OptimizePmts);
  for (const TLoanText &t : kCollateral)
    w.Text(root, QLatin1String(t.Name), loan.*t.Field);
  w.Real(root, "BalloonPmt", loan.BalloonPmt);
  w.Integer(root, "CashFlowCount", loan.CashFlowCount);
}

void ReadLoan(const TXmlElement &root, const TDataFileReader &r, TLoanRec &loan) {
  r.Text(root, "LoanNo", loan.LoanNo);
  loan.fltPV = r.Real(root, "fltPV");
  loan.iNumPmts = static_cast<qint16>(r.Integer(root, "iNumPmts", 0, std::numeric_limits<qint16>::max()));
  loan.sRate = r.Single(root, "sRate");
  loan.fltPmt = r.Real(root, "fltPmt");
  loan.dOrgDate = r.Date(root, "dOrgDate");
  loan.dFirstPmtDate = r.Date(root, "dFirstPmtDate");
  ReadCodes(root, r, loan, kLoanCodes);
  loan.sPoints = r.Single(root, "sPoints");
  ReadCodes(root, r, loan, kLoanSettings);
  if ((loan.AmortMthd & 0x7F) > kLastMethod)
    r.Integer(root, "AmortMthd", 0, kLastMethod); // reports the bad value
  loan.USRule = r.Bool(root, "USRule");
  ReadCodes(root, r, loan, kLoanSettings2);
  loan.fltTotalPmts = r.Real(root, "fltTotalPmts");
  loan.fltLongOddPeriodInt = r.Real(root, "fltLongOddPeriodInt");
  loan.iOddDays = r.IntegerOf<qint32>(root, "iOddDays");
  loan.iIntOnlyPeriods = static_cast<qint32>(r.Integer(root, "iIntOnlyPeriods", 0, kInt32Max));
  loan.iBalloonPeriod = static_cast<qint32>(r.Integer(root, "iBalloonPeriod", 0, kInt32Max));
  loan.fltOneTimeFees = r.Real(root, "fltOneTimeFees");
  loan.fltPointsInMoney = r.Real(root, "fltPointsInMoney");
  loan.iTotalDaysToFirstPmt = r.IntegerOf<qint32>(root, "iTotalDaysToFirstPmt");
  loan.iUnitPeriodsToFirstPmt = r.IntegerOf<qint32>(root, "iUnitPeriodsToFirstPmt");
  loan.fltFracPeriodsToFirstPmt = r.Real(root, "fltFracPeriodsToFirstPmt");
  loan.iTotalDays = r.IntegerOf<qint32>(root, "iTotalDays");
  loan.iPYR = r.IntegerOf<qint32>(root, "iPYR");
  loan.ForcePmtCalc = r.Bool(root, "ForcePmtCalc");
  loan.RecalcPmtAfterZero = r.Bool(root, "RecalcPmtAfterZero");
  loan.OptimizePmts = r.Bool(root, "OptimizePmts");
  for (const TLoanText &t : kCollateral)
    r.Text(root, QLatin1String(t.Name), loan.*t.Field, t.Width);
  loan.BalloonPmt = r.Real(root, "BalloonPmt");
  loan.CashFlowCount = static_cast<qint32>(r.Integer(root, "CashFlowCount", 0, kInt32Max));
}

void WriteRow(TXmlElement &flow, TDataFileWriter &w, const TTransactionClass &row) {
  w.Date(flow, "dTransDate", row.dTransDate);
  w.Integer(flow, "Event", row.Event);
  w.Bool(flow, "IsExtraPmt", row.IsExtraPmt != 0);
  w.Real(flow, "fltAdvance", row.fltAdvance);
  w.Real(flow, "fltBalance", row.fltBalance);
  w.Real(flow, "fltDailyRate", row.fltDailyRate);
  w.Real(flow, "fltInterestAccrued", row.fltInterestAccrued);
  w.Real(flow, "fltPeriodicRate", row.fltPeriodicRate);
  w.Real(flow, "fltPmt", row.fltPmt);
  w.Real(flow, "fltPrincipalBalance", row.fltPrincipalBalance);
  w.Real(flow, "fltPrincipalPaid", row.fltPrincipalPaid);
  w.Real(flow, "fltRunningPmt", row.fltRunningPmt);
  w.Real(flow, "fltRunningPrincipalPaid", row.fltRunningPrincipalPaid);
  w.Real(flow, "fltRunningInterestAccrued", row.fltRunningInterestAccrued);
  w.Integer(flow, "iTransNo", row.iTransNo);
  w.Real(flow, "sRate", row.sRate);
  w.Text(flow, "strPmtNoYr", row.strPmtNoYr);
  w.Integer(flow, "PmtFreq", row.PmtFreq);
  w.Integer(flow, "CmpFreq", row.CmpFreq);
}

// A row label that the program wrote empty is no fault of the file.
constexpr int kLabelWidth = 8;

// The rows of the schedule, read as the parser meets them: the values of a
// "Flow" go into a few reused texts, and become a row at the end of it. As
// with values looked up by name, the first element of each name counts and
// others are passed over. A fault of a row is kept, and raised by Finish
// (after the rest of the document was read, so that faults are reported in
// the order the values are read in: XML first, then the loan, then rows).
class TFlowReader final : public TXmlRecordSink {
public:
  explicit TFlowReader(const TDataFileReader &r) : r_(r) {}

  QStringView Container() const override { return kSchedule; }
  QStringView Record() const override { return kFlow; }

  void BeginRecord() override {
    for (TValue &v : values_)
      v.seen = false;
    next_ = 0;
  }

  void Value(QStringView name, QStringView text) override {
    const int k = Find(name);
    if (k < 0 || values_[k].seen)
      return;
    TValue &v = values_[k];
    v.seen = true;
    v.text.resize(0);
    v.text.append(text);
  }

  void EndRecord() override {
    if (fault_)
      return;
    try {
      auto row = std::make_unique<TTaxTransactionClass>();
      Convert(*row);
      rows_.Add(std::move(row));
    } catch (...) {
      fault_ = std::current_exception();
    }
  }

  // Raises the first row's fault; else hands the rows over, each with the
  // loan's frequencies where it names none.
  void Finish(const TLoanRec &loan, TTransactionsList &rows) {
    if (fault_)
      std::rethrow_exception(fault_);
    for (size_t k = 0; k < ownFreqs_.size(); ++k) {
      TTransactionClass &row = *rows_[static_cast<int>(k)];
      if (!(ownFreqs_[k] & kOwnPmtFreq))
        row.PmtFreq = loan.PYR;
      if (!(ownFreqs_[k] & kOwnCmpFreq))
        row.CmpFreq = loan.CmpPYR;
    }
    rows.Swap(rows_);
  }

private:
  enum : int {
    TransDate, Event, IsExtraPmt, Advance, Balance, DailyRate, InterestAccrued, PeriodicRate, Pmt,
    PrincipalBalance, PrincipalPaid, RunningPmt, RunningPrincipalPaid, RunningInterestAccrued, TransNo, SRate,
    PmtNoYr, PmtFreq, CmpFreq, kCount
  };
  static constexpr quint8 kOwnPmtFreq = 1;
  static constexpr quint8 kOwnCmpFreq = 2;
  // In the order rows are written.
  inline static const QString kNames[kCount] = {
      QStringLiteral("dTransDate"),
      QStringLiteral("Event"),
      QStringLiteral("IsExtraPmt"),
      QStringLiteral("fltAdvance"),
      QStringLiteral("fltBalance"),
      QStringLiteral("fltDailyRate"),
      QStringLiteral("fltInterestAccrued"),
      QStringLiteral("fltPeriodicRate"),
      QStringLiteral("fltPmt"),
      QStringLiteral("fltPrincipalBalance"),
      QStringLiteral("fltPrincipalPaid"),
      QStringLiteral("fltRunningPmt"),
      QStringLiteral("fltRunningPrincipalPaid"),
      QStringLiteral("fltRunningInterestAccrued"),
      QStringLiteral("iTransNo"),
      QStringLiteral("sRate"),
      QStringLiteral("strPmtNoYr"),
      QStringLiteral("PmtFreq"),
      QStringLiteral("CmpFreq"),
  };

  struct TValue {
    QString text;
    bool seen = false;
  };

  // Values come in the written order: the one after the last is tried first.
  int Find(QStringView name) {
    for (int step = 0; step < kCount; ++step) {
      const int k = (next_ + step) % kCount;
      if (name == kNames[k]) {
        next_ = k + 1;
        return k;
      }
    }
    return -1;
  }

  const QString *Text(int k) const { return values_[k].seen ? &values_[k].text : nullptr; }
  bool Present(int k) const { return values_[k].seen && !values_[k].text.isEmpty(); }
  double Real(int k) const { return r_.RealValue(kFlow, kNames[k], Text(k)); }
  int64_t Integer(int k, int64_t low, int64_t high) const {
    return r_.IntegerValue(kFlow, kNames[k], Text(k), low, high);
  }

  void Convert(TTransactionClass &row) {
    row.dTransDate = r_.DateValue(kFlow, kNames[TransDate], Text(TransDate));
    row.Event = static_cast<quint8>(Integer(Event, EventKind::RateChange, EventKind::Payment));
    row.IsExtraPmt = r_.BoolValue(kFlow, kNames[IsExtraPmt], Text(IsExtraPmt)) ? 1 : 0;
    row.fltAdvance = Real(Advance);
    row.fltBalance = Real(Balance);
    row.fltDailyRate = Real(DailyRate);
    row.fltInterestAccrued = Real(InterestAccrued);
    row.fltPeriodicRate = Real(PeriodicRate);
    row.fltPmt = Real(Pmt);
    row.fltPrincipalBalance = Real(PrincipalBalance);
    row.fltPrincipalPaid = Real(PrincipalPaid);
    row.fltRunningPmt = Real(RunningPmt);
    row.fltRunningPrincipalPaid = Real(RunningPrincipalPaid);
    if (Present(RunningInterestAccrued))
      row.fltRunningInterestAccrued = Real(RunningInterestAccrued);
    row.iTransNo = static_cast<qint16>(
        Integer(TransNo, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    row.sRate = Real(SRate);
    r_.RequireElement(kFlow, kNames[PmtNoYr], Text(PmtNoYr));
    if (Present(PmtNoYr))
      row.strPmtNoYr = values_[PmtNoYr].text.left(kLabelWidth);
    quint8 own = 0;
    if (Present(PmtFreq)) {
      row.PmtFreq = static_cast<quint8>(Integer(PmtFreq, 0, 12));
      own |= kOwnPmtFreq;
    }
    if (Present(CmpFreq)) {
      row.CmpFreq = static_cast<quint8>(Integer(CmpFreq, 0, 12));
      own |= kOwnCmpFreq;
    }
    ownFreqs_.push_back(own);
  }

  const TDataFileReader &r_;
  TValue values_[kCount];
  int next_ = 0;
  TTransactionsList rows_;
  std::vector<quint8> ownFreqs_;
  std::exception_ptr fault_;
};

void WriteAccount(TXmlElement &group, TDataFileWriter &w, const TAccountInfo &account) {
  for (int i = 0; i < TAccountInfo::FieldCount; ++i)
    w.Text(group, QLatin1String(TAccountInfo::FieldNames[static_cast<size_t>(i)]), account.Field(i));
}

void ReadAccount(const TXmlElement &group, const TDataFileReader &r, TAccountInfo &account) {
  for (int i = 0; i < TAccountInfo::FieldCount; ++i)
    r.Text(group, QLatin1String(TAccountInfo::FieldNames[static_cast<size_t>(i)]), account.Field(i),
           TAccountInfo::FieldWidths[static_cast<size_t>(i)]);
}

void WriteAprInfo(TXmlElement &group, TDataFileWriter &w, const TAprInfo &info) {
  for (const TAprText &t : kAprNames)
    w.Text(group, QLatin1String(t.Name), info.*t.Field);
  for (const TAprAmount &a : kAprAmounts)
    w.Real(group, QLatin1String(a.Name), info.*a.Field);
  for (const TAprFlag &f : kAprSecurityFlags)
    w.Bool(group, QLatin1String(f.Name), info.*f.Field);
  w.Text(group, QLatin1String(kAprSecurity.Name), info.*kAprSecurity.Field);
  for (const TAprFlag &f : kAprInsuranceFlags)
    w.Bool(group, QLatin1String(f.Name), info.*f.Field);
  w.Text(group, QLatin1String(kAprInsurance.Name), info.*kAprInsurance.Field);
  for (const TAprFlag &f : kAprLastFlags)
    w.Bool(group, QLatin1String(f.Name), info.*f.Field);
  w.Integer(group, "rbgLatechargeIdx", info.LatechargeIdx);
}

void ReadAprInfo(const TXmlElement &group, const TDataFileReader &r, TAprInfo &info) {
  for (const TAprText &t : kAprNames)
    r.Text(group, QLatin1String(t.Name), info.*t.Field, t.Width);
  for (const TAprAmount &a : kAprAmounts)
    r.OptionalReal(group, QLatin1String(a.Name), info.*a.Field);
  for (const TAprFlag &f : kAprSecurityFlags)
    r.OptionalBool(group, QLatin1String(f.Name), info.*f.Field);
  r.Text(group, QLatin1String(kAprSecurity.Name), info.*kAprSecurity.Field, kAprSecurity.Width);
  for (const TAprFlag &f : kAprInsuranceFlags)
    r.OptionalBool(group, QLatin1String(f.Name), info.*f.Field);
  r.Text(group, QLatin1String(kAprInsurance.Name), info.*kAprInsurance.Field, kAprInsurance.Width);
  for (const TAprFlag &f : kAprLastFlags)
    r.OptionalBool(group, QLatin1String(f.Name), info.*f.Field);
  if (TDataFileReader::Present(group, "rbgLatechargeIdx"))
    info.LatechargeIdx = static_cast<qint32>(r.Integer(group, "rbgLatechargeIdx", 0, 1));
}

} // namespace

void TCorvnFileReadWrite::WriteAmortization(const QString &fileName, const TAmortStreamHeader &header,
                                            const TAccountInfo &account, const TLoanRec &loan,
                                            const TTransactionsList &rows, const TcalcAmortTransferRec &inputs,
                                            long double apr, const TfrmAprInfoTransferClass &aprInfo) {
  WriteDocument(fileName, kAmortization, header.Name.left(TAmortStreamHeader::NameWidth), header.MajorVersion,
                header.MinorVersion, [&](TXmlElement &root, TDataFileWriter &w) {
                  WriteInputs(root, w, inputs);
                  WriteLoan(root, w, loan);
                  w.Real(root, "Apr", apr);
                  if (!rows.IsEmpty()) {
                    TXmlElement &schedule = w.Group(root, kSchedule);
                    for (const TTransactionClass *row : rows)
                      WriteRow(schedule.AddChild(kFlow), w, *row);
                  }
                  WriteAccount(w.Group(root, kPreparedFor), w, account);
                  WriteAprInfo(w.Group(root, kAPRProperties), w, aprInfo);
                });
}

bool TCorvnFileReadWrite::ReadAmortization(const QString &fileName, TTransactionsList &rows,
                                           TcalcAmortTransferRec &inputs, TLoanRec &loan, TAccountInfo &account,
                                           long double &apr, TfrmAprInfoTransferClass &aprInfo) {
  TcalcAmortTransferRec readInputs = inputs;
  TLoanRec readLoan = loan;
  TAccountInfo readAccount = account;
  long double readApr = apr;
  TfrmAprInfoTransferClass readAprInfo = aprInfo;
  TTransactionsList readRows;
  const TDataFileReader flowValues(fileName);
  TFlowReader flows(flowValues);
  const bool ok = ReadDocument(
      fileName, kAmortization, AmortCalcRec,
      [&](const TXmlElement &root, const TDataFileReader &r) {
        ReadInputs(root, r, readInputs);
        ReadLoan(root, r, readLoan);
        r.OptionalReal(root, "Apr", readApr);
        if (const TXmlElement *group = root.Child(kPreparedFor))
          ReadAccount(*group, r, readAccount);
        if (const TXmlElement *group = root.Child(kAPRProperties))
          ReadAprInfo(*group, r, readAprInfo);
        flows.Finish(readLoan, readRows);
      },
      &flows);
  if (!ok)
    return false;
  inputs = std::move(readInputs);
  loan = std::move(readLoan);
  account = std::move(readAccount);
  apr = readApr;
  aprInfo = std::move(readAprInfo);
  rows.Swap(readRows);
  return true;
}

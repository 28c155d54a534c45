#include "schedule/amort_buffer.h"

#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDate>

namespace {

constexpr int kShortStringWidth = 255;
// Days-in-year choices offered by the schedule (the table's 366 is not).
constexpr int kDaysInYearChoices = 3;

QString Short(const QString &text) { return text.left(kShortStringWidth); }

double DayNumber(const QDate &date) {
  return TcalcDateMathEx::EncodeDate(date.year(), date.month(), date.day());
}

void SetTriple(TDropDownXfer &triple, const QStringList &items, int index) {
  triple.Items = items;
  triple.Index = index;
  triple.Text = (index >= 0 && index < items.size()) ? items[index] : QString();
}

bool InList(int index, int count) { return index >= 0 && index < count; }

// Reads an item index; a value outside the list keeps the current one.
void ReadIndex(const QString &section, const char *key, TDropDownXfer &triple, int count) {
  const int value = AppInfo->ReadInteger(section, QLatin1String(key), triple.Index);
  if (InList(value, count))
    triple.Index = value;
}

} // namespace

QString AmortScheduleErrorMessage(int code) {
  switch (code) {
  case 1000:
    return LoadStr(Sid::SAmortErr1000);
  case 1001:
    return LoadStr(Sid::SAmortErr1001);
  case 1002:
    return LoadStr(Sid::SAmortErr1002);
  case 1003:
    return LoadStr(Sid::SAmortErr1003);
  case 1004:
    return LoadStr(Sid::SAmortErr1004);
  default:
    return LoadStr(Sid::SUnknownError);
  }
}

void RaiseAmortScheduleError(int code) { throw EAmortScheduleException(code, AmortScheduleErrorMessage(code)); }

TbufVoroRovuz::TbufVoroRovuz() : FileRW(std::make_unique<TCorvnFileReadWrite>()) {
  FillStringList(PaymentFreqStrs, PaymentFreqList);
  FillStringList(CompoundingFreqStrs, CompoundingFreqList);
  FillStringList(AmortMethodStrs, AmortMethodList);
  FillStringList(AccelerationStrs, AccelerationList);
  FillStringList(PointsPaidStrs2, PointsPaidList2);
  FillStringList(PointsPaidStrs, PointsPaidList);
  FillStringList(OddDaysInterestStrs, OddDaysInterestList);
  FillStringList(ShortPeriodReductionStrs, ShortPeriodReductionList);
  FillStringList(ShortPeriodCalcStrs, ShortPeriodCalcList);
  FillStringList(RoundingTargetStrs, RoundingTargetList);
  FillStringListN(DaysInYearStrs.data(), kDaysInYearChoices, DaysInYearList);
  InitInputs();
  InitOptions();
  // A new buffer starts with both menu flags off; InitInputs (a reset) turns
  // them on.
  ForcePmtCalc = false;
  RecalcPmtAfterZero = false;
}

TbufVoroRovuz::~TbufVoroRovuz() = default;

TAccountInfo &TbufVoroRovuz::GetAccount() const { return AccountInfo(); }

void TbufVoroRovuz::InitInputs() {
  auto &c = Inputs.Captions;
  c.fill(QString());
  c[AmortCaption::Amount] = LoadStr(Sid::SAmortPromptAmount);
  c[AmortCaption::Periods] = LoadStr(Sid::SAmortPromptPeriods);
  c[AmortCaption::Rate] = LoadStr(Sid::SAmortPromptRate);
  c[AmortCaption::Payment] = LoadStr(Sid::SAmortPromptPayment);
  c[AmortCaption::OrgDate] = LoadStr(Sid::SAmortPromptOrgDate);
  c[AmortCaption::FirstPmtDate] = LoadStr(Sid::SAmortPromptFirstPmtDate);
  c[AmortCaption::PmtFreq] = LoadStr(Sid::SAmortPromptPmtFreq);
  c[AmortCaption::CmpFreq] = LoadStr(Sid::SAmortPromptCmpFreq);
  c[AmortCaption::Points] = LoadStr(Sid::SAmortPromptPoints);
  c[AmortCaption::AmortMthd] = LoadStr(Sid::SAmortPromptAmortMthd);
  c[AmortCaption::AnnualTotals] = LoadStr(Sid::SAmortPromptAnnualTotals);
  c[AmortCaption::RunningTotals] = LoadStr(Sid::SAmortPromptRunningTotals);

  Inputs.oedPVValue = 0;
  Inputs.oedNumPmtsValue = 0;
  Inputs.oedRateValue = 0;
  Inputs.oedPmtValue = 0;
  const QDate today = platform::SystemFacts().Today();
  Inputs.oedOrgDateValue = DayNumber(today);
  // The first payment falls on the 1st of the next month when today is a
  // 1st, else on the 1st of the month after next.
  const QDate firstOfMonth(today.year(), today.month(), 1);
  Inputs.oedFirstPmtDateValue = DayNumber(firstOfMonth.addMonths(today.day() == 1 ? 1 : 2));

  SetTriple(Inputs.cbxPYRXfer, PaymentFreqList, Freq::Monthly - 1);
  SetTriple(Inputs.cbxCmpPYRXfer, CompoundingFreqList, Freq::Monthly);
  SetTriple(Inputs.cbxAmortMthdXfer, AmortMethodList, AmortMethod::Normal);
  Inputs.oedPointsValue = 0;
  DeriveCodes(Inputs);

  FiscalYearEnd = 12;
  ForcePmtCalc = true;
  RecalcPmtAfterZero = true;
  OptimizePmts = false;
  iIntOnlyPeriods = 0;
  fltOneTimeFees = 0;
  iBalloonPeriod = 0;
  BalloonPmt = 0;
  LongInterestPmtMthd = 3;
  ShortInterestPmtMthd = 2;
}

void TbufVoroRovuz::InitOptions() {
  Options.Lastenteredcalculation = true;
  Options.Defaults = false;
  Options.Local = false;
  Options.Global = false;
  Options.Publishers = true;

  const Sid captions[14] = {Sid::SAmortPromptRate,      Sid::SAmortPromptPmtFreq, Sid::SAmortPromptCmpFreq,
                            Sid::SAmortOptDaysInYear,   Sid::SAmortOptAccelMthd,  Sid::SAmortOptPointsPaid,
                            Sid::SAmortOptLongPaid,     Sid::SAmortOptLongCalc,   Sid::SAmortOptShortPaid,
                            Sid::SAmortOptShortCalc,    Sid::SAmortOptLongSettings, Sid::SAmortOptShortSettings,
                            Sid::SAmortPromptAmortMthd, Sid::SAmortOptPoints};
  for (int i = 0; i < 14; ++i)
    Options.OptionCaptions[static_cast<size_t>(i)] = LoadStr(captions[i]);

  Options.lDefaultRateText = 0;
  SetTriple(Options.lDefaultPYRText, PaymentFreqList, Freq::Monthly - 1);
  SetTriple(Options.lDefaultCmpPYRText, CompoundingFreqList, Freq::Monthly);
  // The page offers every rounding target but "Specific Line".
  QStringList rounding = RoundingTargetList;
  if (rounding.size() >= 3 && rounding[rounding.size() - 3] == RoundingTargetStrs[3])
    rounding.removeAt(rounding.size() - 3);
  SetTriple(Options.DefaultRoundingMthd, rounding, 0);
  SetTriple(Options.lDefaultlDaysPerYearText, DaysInYearList, 0);
  SetTriple(Options.DefaultAccelMthdText, AccelerationList, 0);
  SetTriple(Options.DefaultPointsPaidMthdText, PointsPaidList2, 1);
  SetTriple(Options.DefaultLongInterestPmtMthdText, PointsPaidList, 3);
  SetTriple(Options.DefaultLongInterestCalcMthdText, OddDaysInterestList, 2);
  SetTriple(Options.DefaultShortInterestPmtMthdText, ShortPeriodReductionList, 2);
  SetTriple(Options.DefaultShortInterestCalcMthdText, ShortPeriodCalcList, 2);
  SetTriple(Options.lDefaultAmortMthdText, AmortMethodList, AmortMethod::Normal);
  Options.lDefaultPointsText = 0;

  Options.OptionNotes = {LoadStr(Sid::SAmortOptNote1), LoadStr(Sid::SAmortOptNote2),
                         LoadStr(Sid::SAmortOptNote3)};
}

void TbufVoroRovuz::DeriveCodes(TcalcAmortTransferRec &inputs) {
  AmortMthd = static_cast<quint8>(inputs.cbxAmortMthdXfer.Index);
  PYR = static_cast<quint8>(inputs.cbxPYRXfer.Index + 1);
  CmpPYR = static_cast<quint8>(inputs.cbxCmpPYRXfer.Index);
  if (AmortMthd == AmortMethod::Canadian) {
    // The Canadian kind compounds semiannually on its own; the inputs it
    // takes are monthly.
    if (inputs.cbxPYRXfer.Index != Freq::Monthly - 1) {
      PYR = Freq::Monthly;
      inputs.cbxPYRXfer.Index = Freq::Monthly - 1;
      inputs.cbxPYRXfer.Text = PaymentFreqList.value(Freq::Monthly - 1);
    }
    if (inputs.cbxCmpPYRXfer.Index != Freq::Monthly) {
      CmpPYR = Freq::Monthly;
      inputs.cbxCmpPYRXfer.Index = Freq::Monthly;
      inputs.cbxCmpPYRXfer.Text = CompoundingFreqList.value(Freq::Monthly);
    }
  }
  NotRule78 = AmortMthd != AmortMethod::Rule78;
  NotNoInterestOrRule78 = AmortMthd != AmortMethod::NoInterest && AmortMthd != AmortMethod::Rule78;
  if (AmortMthd == AmortMethod::NoInterest)
    inputs.oedRateValue = 0;
}

void TbufVoroRovuz::SetInputs(const TcalcAmortTransferRec &source) {
  TcalcAmortTransferRec in = Inputs;
  in.oedPVValue = source.oedPVValue;
  in.oedNumPmtsValue = source.oedNumPmtsValue;
  in.oedRateValue = source.oedRateValue;
  in.oedPmtValue = source.oedPmtValue;
  in.oedOrgDateValue = source.oedOrgDateValue;
  in.oedFirstPmtDateValue = source.oedFirstPmtDateValue;
  in.oedPointsValue = source.oedPointsValue;
  // An index outside its list would give a frequency or method code the
  // engine does not know; such an index keeps the current choice.
  const auto take = [](TDropDownXfer &to, const TDropDownXfer &from, int count) {
    if (InList(from.Index, count)) {
      to.Index = from.Index;
      to.Text = Short(from.Text);
    }
  };
  take(in.cbxPYRXfer, source.cbxPYRXfer, PaymentFreqList.size());
  take(in.cbxCmpPYRXfer, source.cbxCmpPYRXfer, CompoundingFreqList.size());
  take(in.cbxAmortMthdXfer, source.cbxAmortMthdXfer, AmortMethodList.size());
  DeriveCodes(in);
  Inputs = std::move(in);
}

void TbufVoroRovuz::GetInputs(TcalcAmortTransferRec &target) const {
  target.oedPVValue = Inputs.oedPVValue;
  target.oedNumPmtsValue = Inputs.oedNumPmtsValue;
  target.oedRateValue = Inputs.oedRateValue;
  target.oedPmtValue = Inputs.oedPmtValue;
  target.oedOrgDateValue = Inputs.oedOrgDateValue;
  target.oedFirstPmtDateValue = Inputs.oedFirstPmtDateValue;
  target.oedPointsValue = Inputs.oedPointsValue;
  target.cbxPYRXfer.Index = Inputs.cbxPYRXfer.Index;
  target.cbxCmpPYRXfer.Index = Inputs.cbxCmpPYRXfer.Index;
  target.cbxAmortMthdXfer.Index = Inputs.cbxAmortMthdXfer.Index;
}

void TbufVoroRovuz::GetCaptions(TcalcAmortTransferRec &inputs, TcalcAmortOptionsTransferRec &options) const {
  for (int slot = 0; slot <= AmortCaption::AnnualTotals; ++slot)
    inputs.Captions[static_cast<size_t>(slot)] = Inputs.Captions[static_cast<size_t>(slot)];
  inputs.Captions[AmortCaption::RunningTotals] = Inputs.Captions[AmortCaption::RunningTotals];
  SetTriple(inputs.cbxPYRXfer, PaymentFreqList, Inputs.cbxPYRXfer.Index);
  SetTriple(inputs.cbxCmpPYRXfer, CompoundingFreqList, Inputs.cbxCmpPYRXfer.Index);
  SetTriple(inputs.cbxAmortMthdXfer, AmortMethodList, Inputs.cbxAmortMthdXfer.Index);

  options.OptionCaptions = Options.OptionCaptions;
  const auto copy = [](TDropDownXfer &to, const TDropDownXfer &from) { SetTriple(to, from.Items, from.Index); };
  copy(options.lDefaultPYRText, Options.lDefaultPYRText);
  copy(options.lDefaultCmpPYRText, Options.lDefaultCmpPYRText);
  copy(options.DefaultRoundingMthd, Options.DefaultRoundingMthd);
  copy(options.lDefaultlDaysPerYearText, Options.lDefaultlDaysPerYearText);
  copy(options.DefaultAccelMthdText, Options.DefaultAccelMthdText);
  copy(options.DefaultPointsPaidMthdText, Options.DefaultPointsPaidMthdText);
  copy(options.DefaultLongInterestPmtMthdText, Options.DefaultLongInterestPmtMthdText);
  copy(options.DefaultLongInterestCalcMthdText, Options.DefaultLongInterestCalcMthdText);
  copy(options.DefaultShortInterestPmtMthdText, Options.DefaultShortInterestPmtMthdText);
  copy(options.DefaultShortInterestCalcMthdText, Options.DefaultShortInterestCalcMthdText);
  copy(options.lDefaultAmortMthdText, Options.lDefaultAmortMthdText);
  options.OptionNotes = Options.OptionNotes;
}

namespace {

// The option fields that SetOptions and GetOptions carry, in one place.
template <class From, class To> void CopyOptionValues(const From &from, To &to) {
  to.Lastenteredcalculation = from.Lastenteredcalculation;
  to.Defaults = from.Defaults;
  to.Local = from.Local;
  to.Global = from.Global;
  to.Publishers = from.Publishers;
  to.lDefaultRateText = from.lDefaultRateText;
  to.lDefaultPointsText = from.lDefaultPointsText;
  to.lDefaultPYRText.Index = from.lDefaultPYRText.Index;
  to.lDefaultCmpPYRText.Index = from.lDefaultCmpPYRText.Index;
  to.DefaultRoundingMthd.Index = from.DefaultRoundingMthd.Index;
  to.lDefaultlDaysPerYearText.Index = from.lDefaultlDaysPerYearText.Index;
  to.DefaultAccelMthdText.Index = from.DefaultAccelMthdText.Index;
  to.DefaultPointsPaidMthdText.Index = from.DefaultPointsPaidMthdText.Index;
  to.DefaultLongInterestPmtMthdText.Index = from.DefaultLongInterestPmtMthdText.Index;
  to.DefaultLongInterestCalcMthdText.Index = from.DefaultLongInterestCalcMthdText.Index;
  to.DefaultShortInterestPmtMthdText.Index = from.DefaultShortInterestPmtMthdText.Index;
  to.DefaultShortInterestCalcMthdText.Index = from.DefaultShortInterestCalcMthdText.Index;
  to.lDefaultAmortMthdText.Index = from.lDefaultAmortMthdText.Index;
}

} // namespace

void TbufVoroRovuz::SetOptions(const TcalcAmortOptionsTransferRec &source) { CopyOptionValues(source, Options); }

void TbufVoroRovuz::GetOptions(TcalcAmortOptionsTransferRec &target) const { CopyOptionValues(Options, target); }

void TbufVoroRovuz::ApplyLocalDefaults() {
  const auto index = [](const TDropDownXfer &t, int count, int fallback) {
    return InList(t.Index, count) ? t.Index : fallback;
  };
  TcalcAmortTransferRec in = Inputs;
  in.oedRateValue = Options.lDefaultRateText;
  in.oedPointsValue = Options.lDefaultPointsText;
  SetTriple(in.cbxAmortMthdXfer, AmortMethodList,
            index(Options.lDefaultAmortMthdText, AmortMethodList.size(), AmortMethod::Normal));
  SetTriple(in.cbxPYRXfer, PaymentFreqList, index(Options.lDefaultPYRText, PaymentFreqList.size(), Freq::Monthly - 1));
  SetTriple(in.cbxCmpPYRXfer, CompoundingFreqList,
            index(Options.lDefaultCmpPYRText, CompoundingFreqList.size(), Freq::Monthly));
  DeriveCodes(in);
  Inputs = std::move(in);

  SetDaysInYear(Options.lDefaultlDaysPerYearText.Index);
  SetAccelMthd(Options.DefaultAccelMthdText.Index);
  SetLongInterestPmtMthd(Options.DefaultLongInterestPmtMthdText.Index);
  SetLongInterestCalcMthd(Options.DefaultLongInterestCalcMthdText.Index);
  SetShortInterestPmtMthd(Options.DefaultShortInterestPmtMthdText.Index);
  SetShortInterestCalcMthd(Options.DefaultShortInterestCalcMthdText.Index);
  SetPointsPaidMthd(Options.DefaultPointsPaidMthdText.Index);
}

void TbufVoroRovuz::ApplyGlobalDefaults() {
  if (!AppInfo)
    return;
  TcalcAmortTransferRec in = Inputs;
  in.oedRateValue = AppInfo->Rate();
  in.oedPointsValue = AppInfo->Points();
  const auto pick = [](int value, int count, int current) { return InList(value, count) ? value : current; };
  SetTriple(in.cbxPYRXfer, PaymentFreqList, pick(AppInfo->PYR(), PaymentFreqList.size(), in.cbxPYRXfer.Index));
  SetTriple(in.cbxCmpPYRXfer, CompoundingFreqList,
            pick(AppInfo->CmpPYR(), CompoundingFreqList.size(), in.cbxCmpPYRXfer.Index));
  SetTriple(in.cbxAmortMthdXfer, AmortMethodList,
            pick(AppInfo->AmortMthd(), AmortMethodList.size(), in.cbxAmortMthdXfer.Index));
  DeriveCodes(in);
  Inputs = std::move(in);

  SetDaysInYear(AppInfo->YearLength());
  SetUSRule(AppInfo->ApplyUS());
  SetAccelMthd(AppInfo->AmortAccelMthd());
  SetPointsPaidMthd(AppInfo->AmortPointsAre());
  SetLongInterestPmtMthd(AppInfo->AmortLongInterestPmtMthd());
  SetLongInterestCalcMthd(AppInfo->AmortLongInterestCalcMthd());
  SetShortInterestPmtMthd(AppInfo->AmortShortInterestPmtMthd());
  SetShortInterestCalcMthd(AppInfo->AmortShortInterestCalcMthd());
}

void TbufVoroRovuz::LoadOptions(const QString &section) {
  if (!AppInfo)
    return;
  TcalcAmortOptionsTransferRec &o = Options;
  o.lDefaultRateText = static_cast<float>(AppInfo->ReadFloat(section, QStringLiteral("lDefaultRateText"), o.lDefaultRateText));
  ReadIndex(section, "lDefaultPYRText", o.lDefaultPYRText, PaymentFreqList.size());
  ReadIndex(section, "lDefaultCmpPYRText", o.lDefaultCmpPYRText, CompoundingFreqList.size());
  o.Lastenteredcalculation = AppInfo->ReadBool(section, QStringLiteral("Lastenteredcalculation"), o.Lastenteredcalculation);
  o.Defaults = AppInfo->ReadBool(section, QStringLiteral("Defaults"), o.Defaults);
  o.Local = AppInfo->ReadBool(section, QStringLiteral("Local"), o.Local);
  o.Global = AppInfo->ReadBool(section, QStringLiteral("Global"), o.Global);
  o.Publishers = AppInfo->ReadBool(section, QStringLiteral("Publishers"), o.Publishers);
  ReadIndex(section, "lDefaultlDaysPerYearText", o.lDefaultlDaysPerYearText, DaysInYearList.size());
  ReadIndex(section, "DefaultAccelMthdText", o.DefaultAccelMthdText, AccelerationList.size());
  ReadIndex(section, "DefaultPointsPaidMthdText", o.DefaultPointsPaidMthdText, PointsPaidList2.size());
  ReadIndex(section, "DefaultLongInterestPmtMthdText", o.DefaultLongInterestPmtMthdText, PointsPaidList.size());
  ReadIndex(section, "DefaultLongInterestCalcMthdText", o.DefaultLongInterestCalcMthdText, OddDaysInterestList.size());
  ReadIndex(section, "DefaultShortInterestPmtMthdText", o.DefaultShortInterestPmtMthdText,
            ShortPeriodReductionList.size());
  ReadIndex(section, "DefaultShortInterestCalcMthdText", o.DefaultShortInterestCalcMthdText,
            ShortPeriodCalcList.size());
  ReadIndex(section, "lDefaultAmortMthdText", o.lDefaultAmortMthdText, AmortMethodList.size());
  o.lDefaultPointsText =
      static_cast<float>(AppInfo->ReadFloat(section, QStringLiteral("lDefaultPointsText"), o.lDefaultPointsText));
}

void TbufVoroRovuz::SaveOptions(const QString &section) const {
  if (!AppInfo)
    return;
  const TcalcAmortOptionsTransferRec &o = Options;
  AppInfo->WriteFloat(section, QStringLiteral("lDefaultRateText"), o.lDefaultRateText);
  AppInfo->WriteInteger(section, QStringLiteral("lDefaultPYRText"), o.lDefaultPYRText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("lDefaultCmpPYRText"), o.lDefaultCmpPYRText.Index);
  AppInfo->WriteBool(section, QStringLiteral("Lastenteredcalculation"), o.Lastenteredcalculation);
  AppInfo->WriteBool(section, QStringLiteral("Defaults"), o.Defaults);
  AppInfo->WriteBool(section, QStringLiteral("Local"), o.Local);
  AppInfo->WriteBool(section, QStringLiteral("Global"), o.Global);
  AppInfo->WriteBool(section, QStringLiteral("Publishers"), o.Publishers);
  AppInfo->WriteInteger(section, QStringLiteral("lDefaultlDaysPerYearText"), o.lDefaultlDaysPerYearText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultAccelMthdText"), o.DefaultAccelMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultPointsPaidMthdText"), o.DefaultPointsPaidMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultLongInterestPmtMthdText"),
                        o.DefaultLongInterestPmtMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultLongInterestCalcMthdText"),
                        o.DefaultLongInterestCalcMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultShortInterestPmtMthdText"),
                        o.DefaultShortInterestPmtMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("DefaultShortInterestCalcMthdText"),
                        o.DefaultShortInterestCalcMthdText.Index);
  AppInfo->WriteInteger(section, QStringLiteral("lDefaultAmortMthdText"), o.lDefaultAmortMthdText.Index);
  AppInfo->WriteFloat(section, QStringLiteral("lDefaultPointsText"), o.lDefaultPointsText);
}

void TbufVoroRovuz::CopyTransferRec(const TcalcAmortTransferRec *source, TcalcAmortTransferRec *target) {
  if (!target)
    RaiseScheduleError(1032);
  if (!source || source == target)
    return;
  for (size_t i = 0; i < source->Captions.size(); ++i)
    target->Captions[i] = Short(source->Captions[i]);
  target->oedPVValue = source->oedPVValue;
  target->oedNumPmtsValue = source->oedNumPmtsValue;
  target->oedRateValue = source->oedRateValue;
  target->oedPmtValue = source->oedPmtValue;
  target->oedOrgDateValue = source->oedOrgDateValue;
  target->oedFirstPmtDateValue = source->oedFirstPmtDateValue;
  const auto copy = [](TDropDownXfer &to, const TDropDownXfer &from) {
    to.Index = from.Index;
    to.Text = Short(from.Text);
  };
  copy(target->cbxPYRXfer, source->cbxPYRXfer);
  copy(target->cbxCmpPYRXfer, source->cbxCmpPYRXfer);
  copy(target->cbxAmortMthdXfer, source->cbxAmortMthdXfer);
  target->oedPointsValue = source->oedPointsValue;
}

void TbufVoroRovuz::LoadRecentFiles() {
  if (!AppInfo)
    return;
  for (int i = 0; i < 4; ++i)
    RecentFiles[static_cast<size_t>(i)] = AppInfo->ReadString(
        SettingsSection, QStringLiteral("RecentFileName%1").arg(i + 1), RecentFiles[static_cast<size_t>(i)]);
}

void TbufVoroRovuz::SetRecentFile(int slot, const QString &fileName) {
  QString &stored = RecentFiles[static_cast<size_t>(slot)];
  if (stored == fileName)
    return;
  stored = fileName;
  if (AppInfo)
    AppInfo->WriteString(SettingsSection, QStringLiteral("RecentFileName%1").arg(slot + 1), fileName);
}

namespace {
template <class T> void SetCode(T &field, int index, int count) {
  if (InList(index, count))
    field = static_cast<T>(index);
}
} // namespace

void TbufVoroRovuz::SetDaysInYear(int index) { SetCode(DaysInYear, index, DaysInYearList.size()); }
void TbufVoroRovuz::SetAccelMthd(int index) { SetCode(AccelMthd, index, AccelerationList.size()); }
void TbufVoroRovuz::SetPointsPaidMthd(int index) {
  if (InList(index, PointsPaidList2.size()))
    PointsPaidMthd = static_cast<quint8>(index + 1);
}
void TbufVoroRovuz::SetLongInterestPmtMthd(int index) { SetCode(LongInterestPmtMthd, index, PointsPaidList.size()); }
void TbufVoroRovuz::SetLongInterestCalcMthd(int index) {
  SetCode(LongInterestCalcMthd, index, OddDaysInterestList.size());
}
void TbufVoroRovuz::SetShortInterestPmtMthd(int index) {
  SetCode(ShortInterestPmtMthd, index, ShortPeriodReductionList.size());
}
void TbufVoroRovuz::SetShortInterestCalcMthd(int index) {
  SetCode(ShortInterestCalcMthd, index, ShortPeriodCalcList.size());
}
void TbufVoroRovuz::SetAdjustLastMthd(int index) { SetCode(AdjustLastMthd, index, RoundingTargetList.size()); }
void TbufVoroRovuz::SetAdjustWeekendMthd(int index) {
  SetCode(AdjustWeekendMthd, index, static_cast<int>(WeekendRuleStrs.size()));
}
void TbufVoroRovuz::SetLastDayMonth(int index) { SetCode(LastDayMonth, index, static_cast<int>(IgnoreAdjustStrs.size())); }
void TbufVoroRovuz::SetUSRule(int index) { SetCode(USRule, index, static_cast<int>(FalseTrueStrs.size())); }
void TbufVoroRovuz::SetTwiceMonthlyMthd(int index) {
  SetCode(TwiceMonthlyMthd, index, static_cast<int>(TwiceMonthlyStrs.size()));
}

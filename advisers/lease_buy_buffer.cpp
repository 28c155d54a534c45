#include "advisers/lease_buy_buffer.h"

#include "advisers/auto_limits_file.h"
#include "engine/code_tables.h"
#include "frame/files/cp1252_codec.h"
#include "frame/settings/app_info.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// Settings keys of the last inputs, in the order they are written.
const QString kAsset = QStringLiteral("KAssetText");
const QString kBuyerLessee = QStringLiteral("BuyerLesseeText");
const QString kDiscountRate = QStringLiteral("DiscountRateText");
const QString kBusinessUse = QStringLiteral("BusinessUsePercentText");
const QString kTaxRate = QStringLiteral("TaxRateText");
const QString kTaxRateSale = QStringLiteral("TaxRateSaleText");
const QString kTaxRateProperty = QStringLiteral("TaxRatePropertyText");
const QString kPropTaxOnPurchase = QStringLiteral("PropTaxOnPurchaseText");
const QString kPropTaxOnLease = QStringLiteral("PropTaxOnLeaseText");
const QString kPrice = QStringLiteral("PriceText");
const QString kPurchaseSalesTax = QStringLiteral("PurchaseSalesTaxText");
const QString kTaxFinanced = QStringLiteral("TaxFinancedText");
const QString kPurchaseDeposit = QStringLiteral("PurchaseDepositText");
const QString kPurchaseRate = QStringLiteral("PurchaseRateText");
const QString kPurchaseNumPmts = QStringLiteral("PurchaseNumPmtsText");
const QString kPurchasePmtPYR = QStringLiteral("PurchasePmtPYRText");
const QString kPurchaseEndValue = QStringLiteral("PurchaseEndValueText");
const QString kOverrideEndPurchase = QStringLiteral("OverrideEndPurchase");
const QString kDeductablePercent = QStringLiteral("DeductablePercentText");
const QString kLeasePmt = QStringLiteral("LeasePmtText");
const QString kLeaseNumPmts = QStringLiteral("LeaseNumPmtsText");
const QString kLeasePmtPYR = QStringLiteral("LeasePmtPYRText");
const QString kLeaseSalesTax = QStringLiteral("LeaseSalesTaxText");
const QString kLeaseDeposit = QStringLiteral("LeaseDepositText");
const QString kAcquisitionCosts = QStringLiteral("AcquisitionCostsText");
const QString kLeaseMiscExpense = QStringLiteral("LeaseMiscExpenseText");
const QString kLeaseEndExpense = QStringLiteral("LeaseEndExpenseText");
const QString kLeaseEndValue = QStringLiteral("LeaseEndValueText");
const QString kOverrideEndLease = QStringLiteral("OverrideEndLease");
const QString kLeaseEndOptionPrice = QStringLiteral("LeaseEndOptionPriceText");
const QString kDepreciate = QStringLiteral("DepreciateText");
const QString kLife = QStringLiteral("LifeText");
const QString kDepreciationMthd = QStringLiteral("DepreciationMthdText");
const QString kSection179Amt = QStringLiteral("Section179AmtText");
const QString kDeductDepositWhen = QStringLiteral("DeductDepositWhenText");
const QString kDeductSalesTaxWhen = QStringLiteral("DeductSalesTaxWhenText");
const QString kAuto = QStringLiteral("AutoText");
const QString kListed = QStringLiteral("ListedText");
const QString kLibertyZone = QStringLiteral("LibertyZonePropertyText");
const QString kElectricAuto = QStringLiteral("ElectricAutoText");

// The local defaults of the options page.
const QString kOptMethod = QStringLiteral("DefaultDepreciationMthdText");
const QString kOptDeposit = QStringLiteral("DefaultDeductDepositWhenText");
const QString kOptSalesTax = QStringLiteral("DefaultDeductSalesTaxWhenText");
const QString kOptLeasePYR = QStringLiteral("DefaultLeasePmtPYRText");
const QString kOptRate = QStringLiteral("DefaultPurchaseRateText");

template <size_t N> QStringList ListOf(const std::array<QString, N> &names) {
  return QStringList(names.begin(), names.end());
}

template <size_t N> void LoadPrompts(std::array<QString, N> &prompts, Sid first) {
  for (size_t i = 0; i < N; ++i)
    prompts[i] = LoadStr(static_cast<Sid>(static_cast<int>(first) + static_cast<int>(i)));
}

// The older binary file: the 19-byte header, then the 219-byte record.
constexpr int kHeaderSize = 19;
constexpr int kRecordSize = 219;
constexpr int kOlderFileSize = kHeaderSize + kRecordSize;

} // namespace

TbufLeaseBuy::TbufLeaseBuy()
    : engine_(std::make_unique<advisor_equations::TadvLeaseBuy>(ReadAutoLimits(AutoLimitsFileName()))),
      cashFlowReport_(std::make_unique<platform::TReport>()),
      narrativeReport_(std::make_unique<platform::TReport>()) {
  PYRList = ListOf(PaymentFreqStrs);
  MethodList = ListOf(MACRSMethodStrs);
  TimingList = ListOf(PointsTimingStrs);
  InitInputs();
  InitOptions();
  SetupReports();
  BuildCashFlowTable();
}

TbufLeaseBuy::~TbufLeaseBuy() = default;

void TbufLeaseBuy::InitInputs() {
  TadvLeaseBuyTransferRec rec;
  LoadPrompts(rec.GeneralPrompts, Sid::SLbGen0);
  LoadPrompts(rec.PurchasePrompts, Sid::SLbPur0);
  LoadPrompts(rec.LeasePrompts, Sid::SLbLea0);
  LoadPrompts(rec.BusinessPrompts, Sid::SLbBus0);
  // The choice texts stay as the window last read them.
  rec.PurchasePmtPYR = {5, Inputs.PurchasePmtPYR.Text, PYRList};
  rec.LeasePmtPYR = {5, Inputs.LeasePmtPYR.Text, PYRList};
  rec.DepreciationMthd = {1, Inputs.DepreciationMthd.Text, MethodList};
  rec.DeductDepositWhen = {0, Inputs.DeductDepositWhen.Text, TimingList};
  rec.DeductSalesTaxWhen = {0, Inputs.DeductSalesTaxWhen.Text, TimingList};
  Inputs = rec;
}

void TbufLeaseBuy::InitOptions() {
  TadvLeaseBuyOptionsTransferRec o;
  o.LastEnteredCalculation = true;
  o.Publishers = true;
  o.Defaults = o.Local = o.Global = false;
  o.Captions = {LoadStr(Sid::SLbBus4), LoadStr(Sid::SLbBus6), LoadStr(Sid::SLbBus7), LoadStr(Sid::SLbLea4),
                LoadStr(Sid::SLbPur6)};
  o.DefaultDepreciationMthd = {1, {}, MethodList};
  o.DefaultDeductDepositWhen = {0, {}, TimingList};
  o.DefaultDeductSalesTaxWhen = {0, {}, TimingList};
  o.DefaultLeasePmtPYR = {5, {}, PYRList};
  o.DefaultPurchaseRate = 0;
  Options = o;
}

void TbufLeaseBuy::CopyTransferRec(const TadvLeaseBuyTransferRec &s, TadvLeaseBuyTransferRec &d) {
  d.DiscountRate = s.DiscountRate;
  d.BusinessUsePercent = s.BusinessUsePercent;
  d.TaxRate = s.TaxRate;
  d.TaxRateSale = s.TaxRateSale;
  d.TaxRateProperty = s.TaxRateProperty;
  d.PropTaxOnPurchase = s.PropTaxOnPurchase;
  d.PropTaxOnLease = s.PropTaxOnLease;
  d.Price = s.Price;
  d.PurchaseSalesTax = s.PurchaseSalesTax;
  d.TaxFinanced = s.TaxFinanced;
  d.PurchaseDeposit = s.PurchaseDeposit;
  d.PurchaseRate = s.PurchaseRate;
  d.PurchaseNumPmts = s.PurchaseNumPmts;
  d.PurchasePmtPYR.Index = s.PurchasePmtPYR.Index;
  d.OverrideEndPurchase = s.OverrideEndPurchase;
  d.PurchaseEndValue = s.PurchaseEndValue;
  d.DeductablePercent = s.DeductablePercent;
  d.OverrideEndLease = s.OverrideEndLease;
  d.LeasePmt = s.LeasePmt;
  d.LeaseNumPmts = s.LeaseNumPmts;
  d.LeasePmtPYR.Index = s.LeasePmtPYR.Index;
  d.LeaseSalesTax = s.LeaseSalesTax;
  d.LeaseDeposit = s.LeaseDeposit;
  d.AcquisitionCosts = s.AcquisitionCosts;
  d.LeaseMiscExpense = s.LeaseMiscExpense;
  d.LeaseEndExpense = s.LeaseEndExpense;
  d.LeaseEndValue = s.LeaseEndValue;
  d.LeaseEndOptionPrice = s.LeaseEndOptionPrice;
  d.Depreciate = s.Depreciate;
  d.Life = s.Life;
  d.DepreciationMthd.Index = s.DepreciationMthd.Index;
  d.Section179Amt = s.Section179Amt;
  d.DeductDepositWhen.Index = s.DeductDepositWhen.Index;
  d.DeductSalesTaxWhen.Index = s.DeductSalesTaxWhen.Index;
  d.Listed = s.Listed;
  d.LibertyZoneProperty = s.LibertyZoneProperty;
  d.Auto = s.Auto;
  d.ElectricAuto = s.ElectricAuto;
}

void TbufLeaseBuy::SetInputs(const TadvLeaseBuyTransferRec &rec) {
  CopyTransferRec(rec, Inputs);
  Inputs.Asset = rec.Asset.left(TadvLeaseBuyTransferRec::kNameWidth);
  Inputs.BuyerLessee = rec.BuyerLessee.left(TadvLeaseBuyTransferRec::kNameWidth);
  Inputs.PurchasePmtPYR.Text = rec.PurchasePmtPYR.Text;
  Inputs.LeasePmtPYR.Text = rec.LeasePmtPYR.Text;
  Inputs.DepreciationMthd.Text = rec.DepreciationMthd.Text;
  Inputs.DeductDepositWhen.Text = rec.DeductDepositWhen.Text;
  Inputs.DeductSalesTaxWhen.Text = rec.DeductSalesTaxWhen.Text;
}

void TbufLeaseBuy::GetInputs(TadvLeaseBuyTransferRec &rec) const {
  CopyTransferRec(Inputs, rec);
  rec.Asset = Inputs.Asset;
  rec.BuyerLessee = Inputs.BuyerLessee;
}

void TbufLeaseBuy::GetCaptions(TadvLeaseBuyTransferRec &rec, TadvLeaseBuyOptionsTransferRec &options) const {
  rec.GeneralPrompts = Inputs.GeneralPrompts;
  rec.PurchasePrompts = Inputs.PurchasePrompts;
  rec.LeasePrompts = Inputs.LeasePrompts;
  rec.BusinessPrompts = Inputs.BusinessPrompts;
  options.Captions = Options.Captions;
  rec.PurchasePmtPYR.Items = rec.LeasePmtPYR.Items = PYRList;
  rec.DepreciationMthd.Items = MethodList;
  rec.DeductDepositWhen.Items = rec.DeductSalesTaxWhen.Items = TimingList;
  options.DefaultLeasePmtPYR.Items = PYRList;
  options.DefaultDepreciationMthd.Items = MethodList;
  options.DefaultDeductDepositWhen.Items = options.DefaultDeductSalesTaxWhen.Items = TimingList;
}

void TbufLeaseBuy::SetOptions(const TadvLeaseBuyOptionsTransferRec &o) {
  static_cast<TCalcStartOptions &>(Options) = o;
  Options.DefaultDepreciationMthd.Index = o.DefaultDepreciationMthd.Index;
  Options.DefaultDeductDepositWhen.Index = o.DefaultDeductDepositWhen.Index;
  Options.DefaultDeductSalesTaxWhen.Index = o.DefaultDeductSalesTaxWhen.Index;
  Options.DefaultLeasePmtPYR.Index = o.DefaultLeasePmtPYR.Index;
  Options.DefaultPurchaseRate = o.DefaultPurchaseRate;
}

void TbufLeaseBuy::GetOptions(TadvLeaseBuyOptionsTransferRec &o) const {
  static_cast<TCalcStartOptions &>(o) = Options;
  o.DefaultDepreciationMthd.Index = Options.DefaultDepreciationMthd.Index;
  o.DefaultDeductDepositWhen.Index = Options.DefaultDeductDepositWhen.Index;
  o.DefaultDeductSalesTaxWhen.Index = Options.DefaultDeductSalesTaxWhen.Index;
  o.DefaultLeasePmtPYR.Index = Options.DefaultLeasePmtPYR.Index;
  o.DefaultPurchaseRate = Options.DefaultPurchaseRate;
}

void TbufLeaseBuy::ApplyLocalDefaults() {
  Inputs.DepreciationMthd.Index = Options.DefaultDepreciationMthd.Index;
  Inputs.DeductDepositWhen.Index = Options.DefaultDeductDepositWhen.Index;
  Inputs.DeductSalesTaxWhen.Index = Options.DefaultDeductSalesTaxWhen.Index;
  Inputs.LeasePmtPYR.Index = Options.DefaultLeasePmtPYR.Index;
  Inputs.PurchaseRate = Options.DefaultPurchaseRate;
}

void TbufLeaseBuy::ApplyGlobalDefaults() {
  if (!AppInfo)
    return;
  // The stored method is an index of the three methods; another value
  // keeps the current one.
  if (AppInfo->MACRSDeprecionMthd() < MethodList.size())
    Inputs.DepreciationMthd.Index = AppInfo->MACRSDeprecionMthd();
  Inputs.DiscountRate = AppInfo->DiscRate();
}

void TbufLeaseBuy::StartFrom(const TQuickCalcBuffer &source) {
  if (const auto *other = dynamic_cast<const TbufLeaseBuy *>(&source))
    CopyTransferRec(other->Inputs, Inputs);
}

void TbufLeaseBuy::SetRecentFile(int n, const QString &name) {
  if (n < 1 || n > static_cast<int>(RecentFileName.size()))
    return;
  QString &stored = RecentFileName[static_cast<size_t>(n - 1)];
  if (stored == name)
    return;
  stored = name;
  WriteString(SettingsSection, QStringLiteral("RecentFileName%1").arg(n), name);
}

// ------------------------------------------------------------- calculation

TLeaseBuyInputs TbufLeaseBuy::EngineInputs() const {
  const TadvLeaseBuyTransferRec &r = Inputs;
  TLeaseBuyInputs in;
  in.Asset = r.Asset;
  in.TaxFinanced = r.TaxFinanced;
  in.Price = r.Price;
  in.PurchaseSalesTax = r.PurchaseSalesTax;
  in.PurchaseDeposit = r.PurchaseDeposit;
  in.PurchaseRate = r.PurchaseRate;
  in.PurchaseNumPmts = r.PurchaseNumPmts;
  in.PurchasePmtPYR = static_cast<quint8>(CheckedIndex(r.PurchasePmtPYR) + 1);
  in.OverrideEndPurchase = r.OverrideEndPurchase;
  in.PurchaseEndValue = r.PurchaseEndValue;
  in.DeductablePercent = r.DeductablePercent;
  in.DiscountRate = r.DiscountRate;
  in.BusinessUsePercent = r.BusinessUsePercent;
  in.TaxRate = r.TaxRate;
  in.TaxRateSale = r.TaxRateSale;
  in.TaxRateProperty = r.TaxRateProperty;
  in.PropTaxOnPurchase = r.PropTaxOnPurchase;
  in.PropTaxOnLease = r.PropTaxOnLease;
  in.Depreciate = r.Depreciate;
  in.Life = r.Life;
  in.DepreciationMthd = static_cast<quint8>(CheckedIndex(r.DepreciationMthd));
  in.Section179Amt = r.Section179Amt;
  in.DeductDepositWhen = static_cast<quint8>(CheckedIndex(r.DeductDepositWhen));
  in.DeductSalesTaxWhen = static_cast<quint8>(CheckedIndex(r.DeductSalesTaxWhen));
  in.Auto = r.Auto;
  in.Listed = r.Listed;
  in.LeasePmt = r.LeasePmt;
  in.LeaseNumPmts = r.LeaseNumPmts;
  in.LeasePmtPYR = static_cast<quint8>(CheckedIndex(r.LeasePmtPYR) + 1);
  in.LeaseSalesTax = r.LeaseSalesTax;
  in.LeaseDeposit = r.LeaseDeposit;
  in.AcquisitionCosts = r.AcquisitionCosts;
  in.LeaseMiscExpense = r.LeaseMiscExpense;
  in.LeaseEndExpense = r.LeaseEndExpense;
  in.LeaseEndValue = r.LeaseEndValue;
  in.OverrideEndLease = r.OverrideEndLease;
  in.LeaseEndOptionPrice = r.LeaseEndOptionPrice;
  in.LibertyZoneProperty = r.LibertyZoneProperty;
  in.ElectricAuto = r.ElectricAuto;
  return in;
}

void TbufLeaseBuy::Calculate() {
  const TLeaseBuyInputs in = EngineInputs();
  engine_->SetInputs(in); // raises before anything of ours changes
  Inputs.PurchaseEndValue = static_cast<double>(engine_->In.PurchaseEndValue);
  Inputs.LeaseEndValue = static_cast<double>(engine_->In.LeaseEndValue);
  Narrative = engine_->Narrative;
  years_ = engine_->Years;
  endColumn_ = engine_->ExtraPeriods == 0 ? engine_->Years : engine_->Years + 1;
  BuildCashFlowTable();
  FinanceCost = static_cast<double>(engine_->FinanceCost);
  LeaseCost = static_cast<double>(engine_->LeaseCost);
  TotalInterest = static_cast<double>(engine_->TotalInterest);
}

// ----------------------------------------------------------------- settings

void TbufLeaseBuy::LoadLastInputs(const QString &section) {
  TadvLeaseBuyTransferRec r = Inputs;
  auto single = [&section](const QString &key, float current) { return ReadStoredSingle(section, key, current); };
  auto real = [&section](const QString &key, double current) {
    return static_cast<double>(ReadStoredFloat(section, key, current));
  };
  auto flag = [&section](const QString &key, bool current) {
    return AppInfo ? AppInfo->ReadBool(section, key, current) : current;
  };
  auto index = [&section](const QString &key, const TCalcChoice &c) {
    return ReadStoredIndex(section, key, c.Index, static_cast<int>(c.Items.size()));
  };
  r.Asset = ReadStoredText(section, kAsset, r.Asset).left(TadvLeaseBuyTransferRec::kNameWidth);
  r.BuyerLessee = ReadStoredText(section, kBuyerLessee, r.BuyerLessee).left(TadvLeaseBuyTransferRec::kNameWidth);
  r.DiscountRate = single(kDiscountRate, r.DiscountRate);
  r.BusinessUsePercent = ReadStoredCount<qint8>(section, kBusinessUse, r.BusinessUsePercent);
  r.TaxRate = single(kTaxRate, r.TaxRate);
  r.TaxRateSale = single(kTaxRateSale, r.TaxRateSale);
  r.TaxRateProperty = single(kTaxRateProperty, r.TaxRateProperty);
  r.PropTaxOnPurchase = flag(kPropTaxOnPurchase, r.PropTaxOnPurchase);
  r.PropTaxOnLease = flag(kPropTaxOnLease, r.PropTaxOnLease);
  r.Price = real(kPrice, r.Price);
  r.PurchaseSalesTax = single(kPurchaseSalesTax, r.PurchaseSalesTax);
  r.TaxFinanced = flag(kTaxFinanced, r.TaxFinanced);
  r.PurchaseDeposit = real(kPurchaseDeposit, r.PurchaseDeposit);
  r.PurchaseRate = single(kPurchaseRate, r.PurchaseRate);
  r.PurchaseNumPmts = ReadStoredCount(section, kPurchaseNumPmts, r.PurchaseNumPmts);
  r.PurchasePmtPYR.Index = index(kPurchasePmtPYR, r.PurchasePmtPYR);
  r.PurchaseEndValue = real(kPurchaseEndValue, r.PurchaseEndValue);
  r.OverrideEndPurchase = flag(kOverrideEndPurchase, r.OverrideEndPurchase);
  r.DeductablePercent = single(kDeductablePercent, r.DeductablePercent);
  r.LeasePmt = real(kLeasePmt, r.LeasePmt);
  r.LeaseNumPmts = ReadStoredCount(section, kLeaseNumPmts, r.LeaseNumPmts);
  r.LeasePmtPYR.Index = index(kLeasePmtPYR, r.LeasePmtPYR);
  r.LeaseSalesTax = single(kLeaseSalesTax, r.LeaseSalesTax);
  r.LeaseDeposit = real(kLeaseDeposit, r.LeaseDeposit);
  r.AcquisitionCosts = real(kAcquisitionCosts, r.AcquisitionCosts);
  r.LeaseMiscExpense = real(kLeaseMiscExpense, r.LeaseMiscExpense);
  r.LeaseEndExpense = real(kLeaseEndExpense, r.LeaseEndExpense);
  r.LeaseEndValue = real(kLeaseEndValue, r.LeaseEndValue);
  r.OverrideEndLease = flag(kOverrideEndLease, r.OverrideEndLease);
  r.LeaseEndOptionPrice = real(kLeaseEndOptionPrice, r.LeaseEndOptionPrice);
  r.Depreciate = flag(kDepreciate, r.Depreciate);
  r.Life = single(kLife, r.Life);
  r.DepreciationMthd.Index = index(kDepreciationMthd, r.DepreciationMthd);
  r.Section179Amt = real(kSection179Amt, r.Section179Amt);
  r.DeductDepositWhen.Index = index(kDeductDepositWhen, r.DeductDepositWhen);
  r.DeductSalesTaxWhen.Index = index(kDeductSalesTaxWhen, r.DeductSalesTaxWhen);
  r.Auto = flag(kAuto, r.Auto);
  r.Listed = flag(kListed, r.Listed);
  r.LibertyZoneProperty = flag(kLibertyZone, r.LibertyZoneProperty);
  r.ElectricAuto = flag(kElectricAuto, r.ElectricAuto);
  std::array<QString, 4> recent;
  for (int n = 1; n <= 4; ++n)
    recent[static_cast<size_t>(n - 1)] = ReadStoredText(section, QStringLiteral("RecentFileName%1").arg(n), QString());
  Inputs = r;
  RecentFileName = recent;
}

void TbufLeaseBuy::SaveLastInputs(const QString &section) const {
  const TadvLeaseBuyTransferRec &r = Inputs;
  WriteString(section, kAsset, r.Asset);
  WriteString(section, kBuyerLessee, r.BuyerLessee);
  WriteFloat(section, kDiscountRate, r.DiscountRate);
  WriteInteger(section, kBusinessUse, r.BusinessUsePercent);
  WriteFloat(section, kTaxRate, r.TaxRate);
  WriteFloat(section, kTaxRateSale, r.TaxRateSale);
  WriteFloat(section, kTaxRateProperty, r.TaxRateProperty);
  WriteBool(section, kPropTaxOnPurchase, r.PropTaxOnPurchase);
  WriteBool(section, kPropTaxOnLease, r.PropTaxOnLease);
  WriteFloat(section, kPrice, r.Price);
  WriteFloat(section, kPurchaseSalesTax, r.PurchaseSalesTax);
  WriteBool(section, kTaxFinanced, r.TaxFinanced);
  WriteFloat(section, kPurchaseDeposit, r.PurchaseDeposit);
  WriteFloat(section, kPurchaseRate, r.PurchaseRate);
  WriteInteger(section, kPurchaseNumPmts, r.PurchaseNumPmts);
  WriteInteger(section, kPurchasePmtPYR, r.PurchasePmtPYR.Index);
  WriteFloat(section, kPurchaseEndValue, r.PurchaseEndValue);
  WriteBool(section, kOverrideEndPurchase, r.OverrideEndPurchase);
  WriteFloat(section, kDeductablePercent, r.DeductablePercent);
  WriteFloat(section, kLeasePmt, r.LeasePmt);
  WriteInteger(section, kLeaseNumPmts, r.LeaseNumPmts);
  WriteInteger(section, kLeasePmtPYR, r.LeasePmtPYR.Index);
  WriteFloat(section, kLeaseSalesTax, r.LeaseSalesTax);
  WriteFloat(section, kLeaseDeposit, r.LeaseDeposit);
  WriteFloat(section, kAcquisitionCosts, r.AcquisitionCosts);
  WriteFloat(section, kLeaseMiscExpense, r.LeaseMiscExpense);
  WriteFloat(section, kLeaseEndExpense, r.LeaseEndExpense);
  WriteFloat(section, kLeaseEndValue, r.LeaseEndValue);
  WriteBool(section, kOverrideEndLease, r.OverrideEndLease);
  WriteFloat(section, kLeaseEndOptionPrice, r.LeaseEndOptionPrice);
  WriteBool(section, kDepreciate, r.Depreciate);
  WriteFloat(section, kLife, r.Life);
  WriteInteger(section, kDepreciationMthd, r.DepreciationMthd.Index);
  WriteFloat(section, kSection179Amt, r.Section179Amt);
  WriteInteger(section, kDeductDepositWhen, r.DeductDepositWhen.Index);
  WriteInteger(section, kDeductSalesTaxWhen, r.DeductSalesTaxWhen.Index);
  WriteBool(section, kAuto, r.Auto);
  WriteBool(section, kListed, r.Listed);
  WriteBool(section, kLibertyZone, r.LibertyZoneProperty);
  WriteBool(section, kElectricAuto, r.ElectricAuto);
}

void TbufLeaseBuy::LoadDefaultOptions(const QString &section) {
  auto index = [&section](const QString &key, const TCalcChoice &c) {
    return ReadOptionIndex(section, key, c.Index, static_cast<int>(c.Items.size()));
  };
  Options.DefaultDepreciationMthd.Index = index(kOptMethod, Options.DefaultDepreciationMthd);
  Options.DefaultDeductDepositWhen.Index = index(kOptDeposit, Options.DefaultDeductDepositWhen);
  Options.DefaultDeductSalesTaxWhen.Index = index(kOptSalesTax, Options.DefaultDeductSalesTaxWhen);
  Options.DefaultLeasePmtPYR.Index = index(kOptLeasePYR, Options.DefaultLeasePmtPYR);
  Options.DefaultPurchaseRate = ReadOptionRate(section, kOptRate, Options.DefaultPurchaseRate);
}

void TbufLeaseBuy::SaveDefaultOptions(const QString &section) const {
  WriteInteger(section, kOptMethod, Options.DefaultDepreciationMthd.Index);
  WriteInteger(section, kOptDeposit, Options.DefaultDeductDepositWhen.Index);
  WriteInteger(section, kOptSalesTax, Options.DefaultDeductSalesTaxWhen.Index);
  WriteInteger(section, kOptLeasePYR, Options.DefaultLeasePmtPYR.Index);
  WriteFloat(section, kOptRate, Options.DefaultPurchaseRate);
}

// -------------------------------------------------------------------- files

TLeaseVsBuyRec TbufLeaseBuy::FileRecord() const {
  const TadvLeaseBuyTransferRec &r = Inputs;
  TLeaseVsBuyRec f;
  f.DepreciateValue = r.Depreciate;
  f.LifeValue = r.Life;
  f.DepreciationMthdIdx = r.DepreciationMthd.Index;
  f.Section179AmtValue = r.Section179Amt;
  f.DeductDepositWhenIdx = r.DeductDepositWhen.Index;
  f.DeductSalesTaxWhenIdx = r.DeductSalesTaxWhen.Index;
  f.AutoValue = r.Auto;
  f.ListedValue = r.Listed;
  f.LeasePmtValue = r.LeasePmt;
  f.LeaseNumPmtsValue = r.LeaseNumPmts;
  f.LeasePmtPYRIdx = r.LeasePmtPYR.Index;
  f.LeaseSalesTaxValue = r.LeaseSalesTax;
  f.LeaseDepositValue = r.LeaseDeposit;
  f.AcquisitionCostsValue = r.AcquisitionCosts;
  f.LeaseMiscExpenseValue = r.LeaseMiscExpense;
  f.LeaseEndExpenseValue = r.LeaseEndExpense;
  f.LeaseEndValueValue = r.LeaseEndValue;
  f.OverrideEndLeaseChecked = r.OverrideEndLease;
  f.LeaseEndOptionPriceValue = r.LeaseEndOptionPrice;
  f.PriceValue = r.Price;
  f.PurchaseSalesTaxValue = r.PurchaseSalesTax;
  f.TaxFinancedValue = r.TaxFinanced;
  f.PurchaseDepositValue = r.PurchaseDeposit;
  f.PurchaseRateValue = r.PurchaseRate;
  f.PurchaseNumPmtsValue = r.PurchaseNumPmts;
  f.PurchasePmtPYRIdx = r.PurchasePmtPYR.Index;
  f.OverrideEndPurchaseCheck = r.OverrideEndPurchase;
  f.PurchaseEndValueValue = r.PurchaseEndValue;
  f.DeductablePercentValue = r.DeductablePercent;
  f.DiscountRateValue = r.DiscountRate;
  f.BusinessUsePercentValue = r.BusinessUsePercent;
  f.TaxRateValue = r.TaxRate;
  f.TaxRateSaleValue = r.TaxRateSale;
  f.TaxRatePropertyValue = r.TaxRateProperty;
  f.PropTaxOnPurchaseValue = r.PropTaxOnPurchase;
  f.PropTaxOnLeaseValue = r.PropTaxOnLease;
  f.AssetValue = r.Asset;
  f.BuyerLesseeValue = r.BuyerLessee;
  return f;
}

void TbufLeaseBuy::FromFileRecord(const TLeaseVsBuyRec &f, TadvLeaseBuyTransferRec &r) {
  r.Depreciate = f.DepreciateValue;
  r.Life = f.LifeValue;
  r.DepreciationMthd.Index = f.DepreciationMthdIdx;
  r.Section179Amt = f.Section179AmtValue;
  r.DeductDepositWhen.Index = f.DeductDepositWhenIdx;
  r.DeductSalesTaxWhen.Index = f.DeductSalesTaxWhenIdx;
  r.Auto = f.AutoValue;
  r.Listed = f.ListedValue;
  r.LeasePmt = f.LeasePmtValue;
  r.LeaseNumPmts = f.LeaseNumPmtsValue;
  r.LeasePmtPYR.Index = f.LeasePmtPYRIdx;
  r.LeaseSalesTax = f.LeaseSalesTaxValue;
  r.LeaseDeposit = f.LeaseDepositValue;
  r.AcquisitionCosts = f.AcquisitionCostsValue;
  r.LeaseMiscExpense = f.LeaseMiscExpenseValue;
  r.LeaseEndExpense = f.LeaseEndExpenseValue;
  r.LeaseEndValue = f.LeaseEndValueValue;
  r.OverrideEndLease = f.OverrideEndLeaseChecked;
  r.LeaseEndOptionPrice = f.LeaseEndOptionPriceValue;
  r.Price = f.PriceValue;
  r.PurchaseSalesTax = f.PurchaseSalesTaxValue;
  r.TaxFinanced = f.TaxFinancedValue;
  r.PurchaseDeposit = f.PurchaseDepositValue;
  r.PurchaseRate = f.PurchaseRateValue;
  r.PurchaseNumPmts = f.PurchaseNumPmtsValue;
  r.PurchasePmtPYR.Index = f.PurchasePmtPYRIdx;
  r.OverrideEndPurchase = f.OverrideEndPurchaseCheck;
  r.PurchaseEndValue = f.PurchaseEndValueValue;
  r.DeductablePercent = f.DeductablePercentValue;
  r.DiscountRate = f.DiscountRateValue;
  r.BusinessUsePercent = f.BusinessUsePercentValue;
  r.TaxRate = f.TaxRateValue;
  r.TaxRateSale = f.TaxRateSaleValue;
  r.TaxRateProperty = f.TaxRatePropertyValue;
  r.PropTaxOnPurchase = f.PropTaxOnPurchaseValue;
  r.PropTaxOnLease = f.PropTaxOnLeaseValue;
  r.Asset = f.AssetValue.left(TadvLeaseBuyTransferRec::kNameWidth);
  r.BuyerLessee = f.BuyerLesseeValue.left(TadvLeaseBuyTransferRec::kNameWidth);
}

bool TbufLeaseBuy::SaveToFile(const QString &fileName) {
  try {
    fileReadWrite_.WriteLeaseVsBuy(fileName, FileRecord());
    LastFileError.clear();
    return true;
  } catch (const EAppException &e) {
    LastFileError = e.Message();
    return false;
  }
}

bool TbufLeaseBuy::LoadFromFile(const QString &fileName) {
  TLeaseVsBuyRec record;
  if (!fileReadWrite_.ReadLeaseVsBuy(fileName, record)) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
      RaiseAdvisorError(124);
    const QByteArray bytes = file.read(kOlderFileSize + 1);
    file.close();
    record = ReadOlderFile(bytes);
  }
  // Indices of the lists the window shows: a file of another program or a
  // damaged one is refused before anything changes.
  auto inList = [](qint32 index, const QStringList &list) { return index >= 0 && index < list.size(); };
  if (!inList(record.DepreciationMthdIdx, MethodList) || !inList(record.DeductDepositWhenIdx, TimingList) ||
      !inList(record.DeductSalesTaxWhenIdx, TimingList) || !inList(record.LeasePmtPYRIdx, PYRList) ||
      !inList(record.PurchasePmtPYRIdx, PYRList))
    RaiseAdvisorError(124);
  FromFileRecord(record, Inputs);
  return true;
}

TLeaseVsBuyRec TbufLeaseBuy::ReadOlderFile(const QByteArray &bytes) {
  // Header: the kind name as a short string (length byte and 16
  // characters), the major and the minor version; then the packed record.
  if (bytes.size() < kOlderFileSize)
    RaiseAdvisorError(124);
  const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
  const int nameLength = data[0];
  if (nameLength > 16 || QByteArray(bytes.constData() + 1, nameLength) != "LB")
    RaiseAdvisorError(124);
  const int major = data[17];
  const int minor = data[18];
  if (!((major == 2 && minor == 1) || (major == 1 && minor == 2)))
    RaiseAdvisorError(124);
  const uchar *r = data + kHeaderSize;
  auto f64 = [r](int at) {
    const double v = qFromLittleEndian<double>(r + at);
    if (!std::isfinite(v))
      RaiseAdvisorError(124);
    return v;
  };
  auto f32 = [r](int at) {
    const float v = qFromLittleEndian<float>(r + at);
    if (!std::isfinite(v))
      RaiseAdvisorError(124);
    return v;
  };
  auto i16 = [r](int at) { return qFromLittleEndian<qint16>(r + at); };
  auto i32 = [r](int at) { return qFromLittleEndian<qint32>(r + at); };
  auto flag = [r](int at) { return r[at] != 0; };
  auto text = [r](int at) {
    const int length = r[at];
    if (length > TLeaseVsBuyRec::AssetValueWidth)
      RaiseAdvisorError(124);
    return DecodeCp1252(QByteArrayView(reinterpret_cast<const char *>(r + at + 1), length));
  };
  TLeaseVsBuyRec f;
  f.DepreciateValue = flag(0);
  f.LifeValue = f32(1);
  f.DepreciationMthdIdx = i32(5);
  f.Section179AmtValue = f64(9);
  f.DeductDepositWhenIdx = i32(17);
  f.DeductSalesTaxWhenIdx = i32(21);
  f.AutoValue = flag(25);
  f.ListedValue = flag(26);
  f.LeasePmtValue = f64(27);
  f.LeaseNumPmtsValue = i16(35);
  f.LeasePmtPYRIdx = i32(37);
  f.LeaseSalesTaxValue = f32(41);
  f.LeaseDepositValue = f64(45);
  f.AcquisitionCostsValue = f64(53);
  f.LeaseMiscExpenseValue = f64(61);
  f.LeaseEndExpenseValue = f64(69);
  f.LeaseEndValueValue = f64(77);
  f.OverrideEndLeaseChecked = flag(85);
  f.LeaseEndOptionPriceValue = f64(86);
  f.PriceValue = f64(94);
  f.PurchaseSalesTaxValue = f32(102);
  f.TaxFinancedValue = flag(106);
  f.PurchaseDepositValue = f64(107);
  f.PurchaseRateValue = f32(115);
  f.PurchaseNumPmtsValue = i16(119);
  f.PurchasePmtPYRIdx = i32(121);
  f.OverrideEndPurchaseCheck = flag(125);
  f.PurchaseEndValueValue = f64(126);
  f.DeductablePercentValue = f32(134);
  f.DiscountRateValue = f32(138);
  f.BusinessUsePercentValue = static_cast<qint8>(r[142]);
  f.TaxRateValue = f32(143);
  f.TaxRateSaleValue = f32(147);
  f.TaxRatePropertyValue = f32(151);
  f.PropTaxOnPurchaseValue = flag(155);
  f.PropTaxOnLeaseValue = flag(156);
  f.AssetValue = text(157);
  f.BuyerLesseeValue = text(188);
  return f;
}

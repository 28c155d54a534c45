#include "engine/advisor_equations.h"

#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/loan_equations.h"
#include "engine/schedule_normal.h"
#include "engine/text_format.h"
#include "resources/string_table.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numeric>

// ------------------------------------------------------------------ errors

QString AdvisorErrorMessage(int code) {
  switch (code) {
  case 101: return LoadStr(Sid::SAdvErr101);
  case 102: return LoadStr(Sid::SAdvErr102);
  case 103: return LoadStr(Sid::SAdvErr103a) + QStringLiteral("31") + LoadStr(Sid::SAdvErr103b);
  case 104: return LoadStr(Sid::SAdvErr104a) + QStringLiteral("373") + LoadStr(Sid::SAdvErr104b);
  case 105: return LoadStr(Sid::SAdvErr105);
  case 106: return LoadStr(Sid::SAdvErr106);
  case 107: return LoadStr(Sid::SAdvErr107);
  case 108: return LoadStr(Sid::SAdvErr108);
  case 109: return LoadStr(Sid::SAdvErr109);
  case 110: return LoadStr(Sid::SAdvErr110);
  case 111: return LoadStr(Sid::SAdvErr111);
  case 112: return LoadStr(Sid::SAdvErr112);
  case 113: return LoadStr(Sid::SAdvErr113);
  case 114: return LoadStr(Sid::SAdvErr114);
  case 115: return LoadStr(Sid::SAdvErr115);
  case 116: return LoadStr(Sid::SAdvErr116);
  case 117:
  case 118:
  case 119:
  case 120: return LoadStr(Sid::SAdvErrNoZero);
  case 121: return LoadStr(Sid::SAdvErr121);
  case 122: return LoadStr(Sid::SAdvErr122);
  case 123: return LoadStr(Sid::SAdvErr123);
  case 124: return LoadStr(Sid::SAdvErr124);
  case 125: return LoadStr(Sid::SAdvErr125);
  case 126: return QStringLiteral("479") + LoadStr(Sid::SAdvErr126);
  default: return LoadStr(Sid::SAdvErrUnknown);
  }
}

void RaiseAdvisorError(int code) { throw EAdvisorException(code, AdvisorErrorMessage(code)); }

namespace advisor_equations {

namespace {

const QDate kDayZero(1899, 12, 30);

double DayNumber(int y, int m, int d) { return static_cast<double>(kDayZero.daysTo(QDate(y, m, d))); }

template <size_t N> long double Sum(const std::array<double, N> &values) {
  long double total = 0;
  for (double v : values)
    total += v;
  return total;
}

QString Money(long double value) { return Format(QStringLiteral("%m"), {value}); }
QString Rate3(double value) { return Format(QStringLiteral("%1.3f"), {value}); }

} // namespace

TadvLeaseBuy::TadvLeaseBuy(std::optional<TVehicleLimits> limits)
    : MonthsPerYear(PeriodsPerYear[6]), LoanDate(DayNumber(2006, 12, 1)),
      FirstPaymentDate(DayNumber(2007, 12, 1)), macrs_(std::move(limits)) {}

TadvLeaseBuy::~TadvLeaseBuy() = default;

void TadvLeaseBuy::SetInputs(const TLeaseBuyInputs &inputs) {
  Narrative.clear();
  In = inputs;
  // A frequency code outside the table has no periods per year to divide
  // by; it cannot be the same frequency on both sides.
  if (!TFrequencyTable::Indexes(In.PurchasePmtPYR) || !TFrequencyTable::Indexes(In.LeasePmtPYR))
    RaiseAdvisorError(102);
  PurchasePPY = PeriodsPerYear[In.PurchasePmtPYR];
  LeasePPY = PeriodsPerYear[In.LeasePmtPYR];
  if (In.PurchaseNumPmts > kMaxPeriods || In.LeaseNumPmts > kMaxPeriods)
    RaiseAdvisorError(104);
  if (In.PurchaseNumPmts / PurchasePPY > kMaxYears || In.LeaseNumPmts / LeasePPY > kMaxYears)
    RaiseAdvisorError(103);
  Analyze();
  Narrative = QStringList{Paragraphs[0], QString(), Paragraphs[1], QString(), Paragraphs[2],
                          QString(), Paragraphs[3], QString(), Paragraphs[4]};
}

void TadvLeaseBuy::Analyze() {
  if (PurchasePPY != LeasePPY)
    RaiseAdvisorError(102);

  Periods = std::min(In.PurchaseNumPmts, In.LeaseNumPmts);
  Years = Periods / PurchasePPY;
  ExtraPeriods = Periods % PurchasePPY;
  // The yearly arrays end at year 31: a 31st whole year followed by a part
  // year would need a 32nd.
  if (Years > kMaxYears || (Years == kMaxYears && ExtraPeriods > 0))
    RaiseAdvisorError(103);
  SaleYear = ExtraPeriods == 0 ? Years : Years + 1;

  if (In.Life == 0) {
    const int longer = std::max(In.PurchaseNumPmts, In.LeaseNumPmts);
    In.Life = std::ceil(static_cast<double>(longer) / MonthsPerYear);
  }

  if (In.Price - In.PurchaseDeposit <= 0)
    RaiseAdvisorError(In.Price == 0 ? 105 : 106);
  if (In.PurchaseRate <= 0)
    RaiseAdvisorError(107);
  if (In.PurchaseNumPmts <= 0)
    RaiseAdvisorError(108);
  // Without lease payments there is no horizon to spread the years over.
  if (In.LeaseNumPmts <= 0)
    RaiseAdvisorError(111);
  if (In.Depreciate && In.Life == 0)
    RaiseAdvisorError(109);

  for (Yearly *a : {&LoanPayments, &InterestDeduction, &Depreciation, &FinanceDeductions,
                    &FinanceTaxSavings, &AdjustedBasis, &SaleBasis, &FinanceCashFlow,
                    &PurchasePropertyTax, &LeaseInclusion, &LeasePayments, &LeaseDeductions,
                    &LeaseTaxSavings, &LeaseCashFlow, &LeaseBasis, &LeaseSaleBasis,
                    &LeaseDepreciation, &LeasePropertyTax})
    a->fill(0);
  PeriodPayments.fill(0);
  PeriodInterest.fill(0);
  FinanceSaleTax = 0;
  LeaseEndTax = 0;
  PurchaseSalesTaxAmount = 0;
  FinancedSalesTax = 0;
  LeaseSalesTaxAmount = 0;
  leaseTaxPerPeriod_ = 0;
  InclusionBracket = 0;

  today_ = std::floor(EquationToday());
  CalcPurchaseSide();
  CalcPurchaseTaxes();
  CalcLeaseSide();
  CalcLeaseTaxes();
  BuildNarrative();
}

void TadvLeaseBuy::RunDepreciation(long double cost, std::vector<TDepreciationData> &rows) {
  macrs_.SetInputs(In.BusinessUsePercent, In.DepreciationMthd, cost, today_,
                   static_cast<float>(In.Life), In.Section179Amt, MacrsConvention::HalfYear,
                   In.LibertyZoneProperty, In.Listed, In.Auto, In.ElectricAuto, &rows);
  macrs_.Calculate();
  DepreciationRows = static_cast<int>(rows.size()) - 1;
}

namespace {

void CopyRows(const std::vector<TDepreciationData> &rows, TadvLeaseBuy::Yearly &target) {
  target.fill(0);
  const size_t n = std::min(rows.size(), target.size());
  for (size_t i = 0; i < n; ++i)
    target[i] = static_cast<double>(rows[i].Depreciation);
}

} // namespace

void TadvLeaseBuy::BuildBasis(const Yearly &depreciation, int precision, Yearly &basis,
                              Yearly &saleBasis) const {
  basis[0] = static_cast<double>(In.Price);
  for (int i = 1; i <= Years; ++i)
    basis[i] = static_cast<double>(
        RoundFixed(static_cast<long double>(basis[i - 1]) - depreciation[i - 1], precision, 2));
  if (ExtraPeriods > 0)
    basis[SaleYear] = basis[SaleYear - 1] - depreciation[SaleYear - 1];
  saleBasis.fill(0);
  saleBasis[SaleYear] = basis[SaleYear];
}

void TadvLeaseBuy::CalcPurchaseSide() {
  if (In.PurchaseSalesTax > 0)
    PurchaseSalesTaxAmount = -(In.PurchaseSalesTax / 100) * In.Price;
  const long double taxCost = In.TaxFinanced ? In.Price - PurchaseSalesTaxAmount : In.Price;

  // Book values.
  RunDepreciation(In.Price, purchaseRows_);
  CopyRows(purchaseRows_, Depreciation);
  if (DepreciationRows > Years && ExtraPeriods > 0)
    Depreciation[Years] /= 2;
  BuildBasis(Depreciation, 12, AdjustedBasis, SaleBasis);
  if (!In.OverrideEndPurchase)
    In.PurchaseEndValue = SaleBasis[SaleYear];

  // Tax depreciation.
  if (In.Depreciate) {
    RunDepreciation(taxCost, purchaseRows_);
    CopyRows(purchaseRows_, Depreciation);
    if (DepreciationRows > Years) {
      if (ExtraPeriods > 0)
        Depreciation[Years] /= 2;
      const int from = ExtraPeriods > 0 ? Years + 1 : Years;
      for (int i = from; i < kYearSlots; ++i)
        Depreciation[i] = 0;
    }
  } else {
    Depreciation.fill(0);
  }

  // The loan.
  if (In.TaxFinanced) {
    LoanAmount = In.Price - In.PurchaseDeposit - PurchaseSalesTaxAmount;
    FinancedSalesTax = PurchaseSalesTaxAmount;
    PurchaseSalesTaxAmount = 0;
  } else {
    LoanAmount = In.Price - In.PurchaseDeposit;
  }
  long double daily = 0;
  const long double periodic =
      TequRate::PeriodicRate(In.PurchasePmtPYR, daily, In.PurchaseRate / 100, 365);
  LoanPayment =
      -financial_.PaymentFromPV(In.PurchaseNumPmts, LoanAmount, static_cast<double>(periodic));
  for (int i = 1; i <= Periods; ++i)
    PeriodPayments[i] = static_cast<double>(LoanPayment);

  events_.Clear();
  TCashInputClass *loan = events_.Add();
  loan->Event = EventKind::Loan;
  loan->iCount = 1;
  loan->PmtFreq = In.PurchasePmtPYR;
  loan->CmpFreq = In.PurchasePmtPYR;
  loan->fltAmount = static_cast<double>(LoanAmount);
  loan->dEventDate = LoanDate;
  TCashInputClass *series = events_.Add();
  series->Event = EventKind::Payment;
  series->iCount = static_cast<qint16>(In.PurchaseNumPmts);
  series->iAmountUnknown = kTrue16;
  series->PmtFreq = In.PurchasePmtPYR;
  series->CmpFreq = In.PurchasePmtPYR;
  series->dEventDate = FirstPaymentDate;
  {
    TCash_Schedule_Normal engine;
    engine.FinalBalanceRule = FinalBalance::OpenBalance;
    engine.SetInputs(&events_, false, In.PurchaseRate / 100, In.PurchasePmtPYR, 360, false);
    engine.Calculate();
    engine.CopyLinesTo(&lines_);
  }
  events_.Clear();
  if (LoanAmount > 0) {
    const int rows = std::min(Periods + 1, lines_.Count());
    for (int i = 0; i < rows; ++i)
      PeriodInterest[i] = static_cast<double>(lines_[i]->fltInterestAccrued);
  }

  int j = 0;
  for (int i = 0; i <= Periods; ++i) {
    LoanPayments[j] += PeriodPayments[i];
    InterestDeduction[j] += PeriodInterest[i];
    if (i % PurchasePPY == 0 && j < kMaxYears)
      ++j;
  }
  TotalLoanPayments = Sum(LoanPayments);
  TotalInterest = Sum(InterestDeduction);
  LoanPayoff = TotalLoanPayments + TotalInterest + LoanAmount;

  TotalPurchasePropertyTax = 0;
  if (In.PropTaxOnPurchase && In.TaxRateProperty > 0) {
    const long double rate = In.TaxRateProperty / 100;
    for (int i = 1; i <= Years; ++i)
      PurchasePropertyTax[i] = static_cast<double>(RoundFixed(-AdjustedBasis[i] * rate, 12, 2));
    if (ExtraPeriods > 0)
      PurchasePropertyTax[SaleYear] = static_cast<double>(RoundFixed(
          -AdjustedBasis[SaleYear] * rate * ExtraPeriods / PurchasePPY, 12, 2));
    TotalPurchasePropertyTax = Sum(PurchasePropertyTax);
  }
}

void TadvLeaseBuy::CalcPurchaseTaxes() {
  const long double t = In.TaxRate / 100 * In.BusinessUsePercent / 100;
  FinanceDeductions[0] = static_cast<double>(In.Section179Amt - PurchaseSalesTaxAmount);
  for (int i = 1; i <= SaleYear; ++i)
    FinanceDeductions[i] = Depreciation[i - 1] + InterestDeduction[i] - PurchasePropertyTax[i];
  TotalFinanceDeductions = Sum(FinanceDeductions);
  for (int i = 0; i <= SaleYear; ++i)
    FinanceTaxSavings[i] = static_cast<double>(t * FinanceDeductions[i]);

  FinanceCashFlow[0] =
      static_cast<double>(-In.PurchaseDeposit + PurchaseSalesTaxAmount + FinanceTaxSavings[0]);
  for (int i = 1; i <= Years; ++i)
    FinanceCashFlow[i] = LoanPayments[i] + FinanceTaxSavings[i] + PurchasePropertyTax[i];
  if (ExtraPeriods > 0)
    FinanceCashFlow[SaleYear] =
        LoanPayments[SaleYear] + FinanceTaxSavings[SaleYear] + PurchasePropertyTax[SaleYear];
  const long double gain = In.PurchaseEndValue - SaleBasis[SaleYear];
  long double sale = FinanceCashFlow[SaleYear] + In.PurchaseEndValue - LoanPayoff;
  if (gain != 0) {
    FinanceSaleTax = -(In.TaxRateSale / 100) * gain;
    sale += FinanceSaleTax;
  }
  FinanceCashFlow[SaleYear] = static_cast<double>(sale);
  FinanceCost = financial_.PresentValue(SaleYear, true, In.DiscountRate / 100, Sum(FinanceCashFlow));
}

void TadvLeaseBuy::CalcLeaseSide() {
  LeaseAssetValue = In.Price;
  LeaseSalesTaxAmount = In.LeaseSalesTax / 100 * In.Price;
  if (In.DeductSalesTaxWhen == 1) {
    leaseTaxPerPeriod_ = LeaseSalesTaxAmount / Periods;
    LeaseSalesTaxAmount = 0;
  }

  RunDepreciation(LeaseAssetValue, leaseRows_);
  CopyRows(leaseRows_, LeaseDepreciation);
  if (DepreciationRows > Years && ExtraPeriods > 0)
    LeaseDepreciation[Years] /= 2;
  BuildBasis(LeaseDepreciation, 15, LeaseBasis, LeaseSaleBasis);
  if (!In.OverrideEndLease)
    In.LeaseEndValue = LeaseSaleBasis[SaleYear];

  LeaseInclusion.fill(0);
  if (In.Auto) {
    InclusionBracket = In.ElectricAuto ? macrs_.LookupElectricCarInclusion(In.Price, LeaseInclusion)
                                       : macrs_.LookupCarInclusion(In.Price, LeaseInclusion);
  }
  for (double &v : LeaseInclusion)
    v = v * In.BusinessUsePercent / 100;

  int y = 1;
  for (int p = 0; p < Periods && y <= kMaxYears; ++p) {
    LeasePayments[y] += static_cast<double>(-In.LeasePmt - leaseTaxPerPeriod_);
    if (p % LeasePPY == LeasePPY - 1)
      ++y;
  }
  TotalLeasePayments = Sum(LeasePayments);

  TotalLeasePropertyTax = 0;
  if (In.PropTaxOnLease && In.TaxRateProperty > 0) {
    const long double rate = In.TaxRateProperty / 100;
    for (int i = 1; i <= Years; ++i)
      LeasePropertyTax[i] = static_cast<double>(RoundFixed(-AdjustedBasis[i] * rate, 15, 2));
    if (ExtraPeriods > 0)
      LeasePropertyTax[SaleYear] = static_cast<double>(
          RoundFixed(-AdjustedBasis[SaleYear] * rate * ExtraPeriods / PurchasePPY, 15, 2));
    TotalLeasePropertyTax = Sum(LeasePropertyTax);
  }
}

void TadvLeaseBuy::CalcLeaseTaxes() {
  const long double t = In.TaxRate / 100 * In.BusinessUsePercent / 100;
  long double first = 0;
  if (In.DeductDepositWhen == 0)
    first += In.AcquisitionCosts;
  if (In.DeductSalesTaxWhen == 0)
    first += LeaseSalesTaxAmount;
  LeaseDeductions[0] = static_cast<double>(first);
  for (int i = 1; i <= SaleYear; ++i) {
    long double d = -LeasePayments[i] - LeaseInclusion[i] + In.LeaseMiscExpense - LeasePropertyTax[i];
    if (i == SaleYear)
      d += In.LeaseEndExpense;
    LeaseDeductions[i] = static_cast<double>(d);
  }
  for (int i = 0; i <= SaleYear; ++i)
    LeaseTaxSavings[i] = static_cast<double>(t * LeaseDeductions[i]);

  const long double gain =
      In.LeaseEndValue > In.LeaseEndOptionPrice ? In.LeaseEndValue - In.LeaseEndOptionPrice : 0;
  LeaseEndTax = -(In.TaxRateSale / 100) * gain;

  long double flow0 = LeaseTaxSavings[0] - In.LeaseDeposit;
  if (In.DeductDepositWhen == 0)
    flow0 -= In.AcquisitionCosts;
  if (In.DeductSalesTaxWhen == 0)
    flow0 -= LeaseSalesTaxAmount;
  LeaseCashFlow[0] = static_cast<double>(flow0);
  for (int i = 1; i <= SaleYear; ++i) {
    long double flow = LeasePayments[i] + LeaseTaxSavings[i] - In.LeaseMiscExpense + LeasePropertyTax[i];
    if (i == SaleYear)
      flow += gain + LeaseEndTax + In.LeaseDeposit - In.LeaseEndExpense;
    LeaseCashFlow[i] = static_cast<double>(flow);
  }
  LeaseCost = financial_.PresentValue(SaleYear, true, In.DiscountRate / 100, Sum(LeaseCashFlow));
}

void TadvLeaseBuy::BuildNarrative() {
  for (QString &p : Paragraphs)
    p.clear();
  // A rate counts as given when it is above 0, in every sentence alike.
  const bool discount = In.DiscountRate > 0;
  const bool tax = In.TaxRate > 0;
  const QString count = QString::number(In.PurchaseNumPmts);
  const QString leaseCount = QString::number(In.LeaseNumPmts);

  QString &p1 = Paragraphs[0];
  p1 = LoadStr(Sid::SLbN1Start) +
       (In.Asset.isEmpty() ? LoadStr(Sid::SLbN1AssetComma) : In.Asset + QStringLiteral(", ")) +
       LoadStr(Sid::SLbN1Assumptions) + LoadStr(Sid::SLbN1InitialValue) + Money(In.Price) +
       QStringLiteral(". ");
  if (discount) {
    p1 += LoadStr(Sid::SLbN1Discount) + Rate3(In.DiscountRate);
    if (tax)
      p1 += LoadStr(Sid::SLbN1AndTax) + Rate3(In.TaxRate) + QStringLiteral("%. ");
    else
      p1 += QStringLiteral("%. ");
  } else if (tax) {
    p1 += LoadStr(Sid::SLbN1TaxOnly) + Rate3(In.TaxRate) + QStringLiteral("%. ");
  }
  p1 += LoadStr(Sid::SLbN1BusinessUse) + Format(QStringLiteral("%d"), {In.BusinessUsePercent}) +
        LoadStr(Sid::SLbN1OfTheTime);
  if (In.Depreciate) {
    p1 += LoadStr(Sid::SLbN1Depreciated);
    if (In.Section179Amt > 0)
      p1 += LoadStr(Sid::SLbN1Also179);
  } else {
    p1 += LoadStr(Sid::SLbN1NoDepreciation);
    if (In.Section179Amt > 0)
      p1 += LoadStr(Sid::SLbN1However179);
  }
  p1 += discount ? LoadStr(Sid::SLbN1PresentValue) : LoadStr(Sid::SLbN1Cash);

  QString &p2 = Paragraphs[1];
  p2 = LoadStr(Sid::SLbN2Start) +
       (In.TaxFinanced ? LoadStr(Sid::SLbN2FinancedWithTax) : LoadStr(Sid::SLbN2Financed)) +
       Money(LoanAmount) + LoadStr(Sid::SLbN2TotalOfThe) + count + LoadStr(Sid::SLbN2PaymentsWillBe) +
       Money(TotalLoanPayments) + QStringLiteral(". ");
  if (!In.TaxFinanced && PurchaseSalesTaxAmount < 0)
    p2 += LoadStr(Sid::SLbN2UpFrontTax) + Money(PurchaseSalesTaxAmount) + LoadStr(Sid::SLbN2UpFrontTaxEnd);
  else if (In.TaxFinanced && FinancedSalesTax < 0)
    p2 += LoadStr(Sid::SLbN2FinancedTax) + Money(FinancedSalesTax) + LoadStr(Sid::SLbN2FinancedTaxEnd);
  else
    p2 += LoadStr(Sid::SLbN2NoSalesTax);
  p2 += LoadStr(Sid::SLbN2EndOfFinancing) +
        (In.Asset.isEmpty() ? LoadStr(Sid::SLbN2Asset) : In.Asset + QStringLiteral(" ")) +
        LoadStr(Sid::SLbN2FairMarket) + Money(SaleBasis[SaleYear]) + QStringLiteral(". ");
  long double x = 0;
  p2 += LoadStr(Sid::SLbN2OutOfPocket);
  if (In.PurchaseDeposit > 0) {
    p2 += LoadStr(Sid::SLbN2Downpayment);
    x = -In.PurchaseDeposit;
  }
  if (!In.TaxFinanced && PurchaseSalesTaxAmount < 0) {
    p2 += LoadStr(Sid::SLbN2SalesTax);
    x += PurchaseSalesTaxAmount;
  }
  if (In.TaxRateProperty > 0) {
    p2 += LoadStr(Sid::SLbN2PropertyTax);
    x += TotalPurchasePropertyTax;
  }
  if (FinanceSaleTax > 0) {
    p2 += LoadStr(Sid::SLbN2SaleTax);
    x += FinanceSaleTax;
  }
  p2 += LoadStr(Sid::SLbN2PeriodicTotal) + Money(x + TotalLoanPayments) + QStringLiteral(". ");
  p2 += LoadStr(Sid::SLbN2Underwrite) + LoadStr(Sid::SLbN2SavingsFrom);
  if (In.Section179Amt > 0)
    p2 += LoadStr(Sid::SLbN2From179);
  if (PurchaseSalesTaxAmount < 0)
    p2 += LoadStr(Sid::SLbN2FromSalesTax);
  if (Depreciation[1] > 0)
    p2 += QStringLiteral(", depreciation");
  if (PurchasePropertyTax[1] < 0)
    p2 += LoadStr(Sid::SLbN2FromPropertyTax);
  p2 += LoadStr(Sid::SLbN2AndInterest) + Money(Sum(FinanceTaxSavings)) + QStringLiteral(". ");
  p2 += LoadStr(Sid::SLbN2NetCost) + count + LoadStr(Sid::SLbN2NetCostMiddle) +
        Money(In.PurchaseEndValue) + LoadStr(Sid::SLbNWillBe) + Money(Sum(FinanceCashFlow)) +
        LoadStr(Sid::SLbNTodaysMoney) + Money(FinanceCost) + QStringLiteral(".");

  QString &p3 = Paragraphs[2];
  p3 = LoadStr(Sid::SLbN3Start) + LoadStr(Sid::SLbN3TotalOfThe) + leaseCount +
       LoadStr(Sid::SLbN3LeasePaymentsWillBe) + Money(TotalLeasePayments) + QStringLiteral(". ");
  long double y = 0;
  p3 += LoadStr(Sid::SLbN3Other);
  if (In.AcquisitionCosts > 0) {
    p3 += LoadStr(Sid::SLbN3Acquisition);
    y = -In.AcquisitionCosts;
  }
  if (LeaseSalesTaxAmount > 0) {
    p3 += LoadStr(Sid::SLbN3SalesTax);
    y -= LeaseSalesTaxAmount;
  }
  if (In.LeaseMiscExpense > 0) {
    p3 += LoadStr(Sid::SLbN3Misc);
    y -= Years * In.LeaseMiscExpense;
  }
  if (LeasePropertyTax[1] < 0) {
    p3 += LoadStr(Sid::SLbN3PropertyTaxes);
    y += Sum(LeasePropertyTax);
  }
  if (In.LeaseEndExpense > 0) {
    p3 += LoadStr(Sid::SLbN3EndExpenses);
    y -= In.LeaseEndExpense;
  }
  p3 += LoadStr(Sid::SLbN3WillComeTo) + Money(y) + QStringLiteral(". ");
  p3 += LoadStr(Sid::SLbN3Again) + LoadStr(Sid::SLbN3SavingsFrom);
  if (In.AcquisitionCosts > 0)
    p3 += LoadStr(Sid::SLbN3FromAcquisition);
  if (In.LeaseMiscExpense > 0)
    p3 += LoadStr(Sid::SLbN3FromMisc);
  if (In.LeaseEndExpense > 0)
    p3 += LoadStr(Sid::SLbN3FromEndCharge);
  p3 += LoadStr(Sid::SLbN3AndRegular) + Money(Sum(LeaseTaxSavings)) + QStringLiteral(". ");
  long double g = In.LeaseEndValue - In.LeaseEndOptionPrice;
  if (g > 1) {
    p3 += LoadStr(Sid::SLbN3Profit) + Money(g) + LoadStr(Sid::SLbN3Liability) + Money(LeaseEndTax) +
          LoadStr(Sid::SLbN3LiabilityEnd);
  } else {
    g = 0;
  }
  p3 += LoadStr(Sid::SLbN3NetCost) + leaseCount + LoadStr(Sid::SLbN3NetCostMiddle);
  if (g == 0)
    p3 += LoadStr(Sid::SLbN3NotPurchased);
  p3 += LoadStr(Sid::SLbNWillBe) + Money(Sum(LeaseCashFlow)) + LoadStr(Sid::SLbNTodaysMoney) +
        Money(LeaseCost) + QStringLiteral(".");

  const long double l = std::fabs(LeaseCost);
  const long double f = std::fabs(FinanceCost);
  QString &p4 = Paragraphs[3];
  p4 = LoadStr(Sid::SLbN4Start) + LoadStr(Sid::SLbN4Estimated);
  if (l > f)
    p4 += LoadStr(Sid::SLbN4LeaseCosts) + Money(l - f) + LoadStr(Sid::SLbN4LeaseMore) + Money(l) +
          LoadStr(Sid::SLbN4Vs) + Money(f) + LoadStr(Sid::SLbN4FinanceBest);
  else
    p4 += LoadStr(Sid::SLbN4FinanceCosts) + Money(f - l) + LoadStr(Sid::SLbN4FinanceMore) + Money(f) +
          LoadStr(Sid::SLbN4Vs) + Money(l) + LoadStr(Sid::SLbN4LeaseBest);
}

} // namespace advisor_equations

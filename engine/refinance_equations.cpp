#include "engine/refinance_equations.h"

#include "engine/advisor_equations.h"
#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/schedule_normal.h"
#include "engine/text_format.h"
#include "resources/string_table.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace advisor_equations {

namespace {

const QDate kDayZero(1899, 12, 30);

double DayNumber(int y, int m, int d) { return static_cast<double>(kDayZero.daysTo(QDate(y, m, d))); }

QString Money(long double value) { return Format(QStringLiteral("%m"), {value}); }
QString S(Sid id) { return LoadStr(id); }

} // namespace

TadvRefinance::TadvRefinance()
    : LoanDate(DayNumber(2006, 12, 1)), FirstPaymentDate(DayNumber(2007, 12, 1)) {}

void TadvRefinance::SetInputs(const TRefinanceInputs &inputs) {
  TRefinanceInputs in = inputs;
  in.AssetName.truncate(kNameWidth);
  in.PossibleLender.truncate(kNameWidth);
  in.CurrentLender.truncate(kNameWidth);
  In = in;
  Check();
  Analyze();
  BuildNarrative();
  Narrative = QStringList{Paragraphs[0], QString(), Paragraphs[1], QString(), Paragraphs[2]};
}

void TadvRefinance::Check() const {
  // A frequency code outside the table has no periods per year.
  if (!TFrequencyTable::Indexes(In.CurrentPYR) || !TFrequencyTable::Indexes(In.NewPYR))
    RaiseAdvisorError(116);
  if (In.PmtsRemaining / PeriodsPerYear[In.CurrentPYR] > kMaxYears)
    RaiseAdvisorError(114);
  if (In.NewNumPmts / PeriodsPerYear[In.NewPYR] > kMaxYears)
    RaiseAdvisorError(115);
  if (PeriodsPerYear[In.CurrentPYR] != PeriodsPerYear[In.NewPYR])
    RaiseAdvisorError(116);
  // A count below zero would read as the schedule engine's unknown count.
  if (In.PmtsRemaining <= 0)
    RaiseAdvisorError(117);
  if (In.NewNumPmts <= 0)
    RaiseAdvisorError(118);
  if (In.CurrentRate == 0)
    RaiseAdvisorError(119);
  if (In.NewRate == 0)
    RaiseAdvisorError(120);
  if (In.SoldAfter < 1)
    RaiseAdvisorError(121);
}

long double TadvRefinance::LoanRun(long double amount, int count, quint8 freq, float ratePercent) {
  events_.Clear();
  TCashInputClass *loan = events_.Add();
  loan->Event = EventKind::Loan;
  loan->iCount = 1;
  loan->PmtFreq = freq;
  loan->CmpFreq = freq;
  loan->fltAmount = static_cast<double>(amount);
  loan->dEventDate = LoanDate;
  TCashInputClass *series = events_.Add();
  series->Event = EventKind::Payment;
  series->iCount = static_cast<qint16>(count);
  series->iAmountUnknown = kTrue16;
  series->PmtFreq = freq;
  series->CmpFreq = freq;
  series->dEventDate = FirstPaymentDate;
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events_, false, static_cast<long double>(ratePercent) / 100, freq, 360, false);
  engine.Calculate();
  engine.CopyLinesTo(&lines_);
  events_.Clear();
  return engine.fltSolvedAmount;
}

long double TadvRefinance::InterestTo(int n, quint8 freq) {
  n = std::min(n, lines_.Count() - 1);
  if (n <= 0)
    return 0;
  if (!(In.DiscountRate > 0))
    return lines_[n]->fltRunningInterestAccrued;
  events_.Clear();
  TCashInputClass *start = events_.Add();
  start->Event = EventKind::Loan;
  start->iCount = 1;
  start->iAmountUnknown = kTrue16;
  start->PmtFreq = freq;
  start->CmpFreq = freq;
  start->dEventDate = lines_[0]->dTransDate;
  for (int k = 1; k <= n; ++k) {
    TCashInputClass *flow = events_.Add();
    flow->Event = EventKind::Payment;
    flow->iCount = 1;
    flow->PmtFreq = freq;
    flow->CmpFreq = freq;
    flow->fltAmount = static_cast<double>(lines_[k]->fltInterestAccrued);
    flow->dEventDate = lines_[k]->dTransDate;
  }
  TCash_Schedule_Normal engine;
  engine.SetInputs(&events_, false, static_cast<long double>(In.DiscountRate) / 100, freq, 360, false);
  engine.Calculate();
  events_.Clear();
  return engine.fltSolvedAmount;
}

long double TadvRefinance::BalanceAt(int n) const {
  n = std::clamp(n, 0, lines_.Count() - 1);
  const long double b = lines_[n]->fltBalance;
  return b < 0 ? 0 : b;
}

void TadvRefinance::Analyze() {
  Horizon = 0;
  CurrentPayment = NewPayment = CurrentCost = NewCost = SameBalanceCost = 0;
  InterestDifference = PaymentGain = InvestGain = TaxIncrease = 0;
  CurrentPaidDown = NewPaidDown = BottomLine = 0;

  const int ppy = PeriodsPerYear[In.CurrentPYR];
  int horizon = std::max<int>(In.PmtsRemaining, In.NewNumPmts);
  if (ppy * In.SoldAfter < horizon)
    horizon = ppy * In.SoldAfter;
  Horizon = static_cast<qint16>(horizon);
  const int nc = std::min<int>(In.PmtsRemaining, Horizon);
  const int nn = std::min<int>(In.NewNumPmts, Horizon);
  const long double t = static_cast<long double>(In.TaxBracket) / 100;
  const bool deductible = In.Deduct == 0;
  FinancedAmount = In.NewLoanAmount;

  CurrentPayment = LoanRun(In.CurrentBalance, In.PmtsRemaining, In.CurrentPYR, In.CurrentRate);
  CurrentPaidDown = In.CurrentBalance - BalanceAt(nc);
  CurrentCost = InterestTo(nc, In.CurrentPYR);
  InterestDifference = CurrentCost;
  if (deductible)
    CurrentCost *= 1 - t;

  PointsAmount = FinancedAmount * In.Points / 100;
  if (In.PointsAre == 3)
    FinancedAmount += PointsAmount;

  NewPayment = LoanRun(FinancedAmount, In.NewNumPmts, In.NewPYR, In.NewRate);
  NewPaidDown = FinancedAmount - BalanceAt(nn);
  NewCost = InterestTo(nn, In.NewPYR);
  InterestDifference -= NewCost;
  if (deductible)
    NewCost *= 1 - t;

  if (deductible) {
    if (In.PointsAre == 2)
      PointsAmount *= 1 - t;
    else
      PointsAmount = PointsAmount * nn / In.NewNumPmts * (1 - t);
  }
  NewCost += In.MiscCosts;
  if (In.PointsAre != 3)
    NewCost += PointsAmount;
  if (nn < In.NewNumPmts)
    NewCost += In.Penalty;

  if (In.NewLoanAmount > In.CurrentBalance) {
    const long double j = In.CurrentBalance * In.Points / 100;
    LoanRun(In.PointsAre == 3 ? In.CurrentBalance + j : In.CurrentBalance, In.NewNumPmts, In.NewPYR,
            In.NewRate);
    SameBalanceCost = InterestTo(nn, In.NewPYR) + In.MiscCosts + j;
  }
  if (deductible && In.TaxBracket != 0)
    TaxIncrease = t * InterestDifference;

  long double daily = 0;
  periodic_ = TequRate::SchedulePeriodicRate(In.NewPYR, In.NewPYR,
                                             static_cast<long double>(In.DiscountRate) / 100, daily, 365);
  PaymentGainStep(nc, nn);
  InvestGainStep();

  BottomLine = CurrentCost - NewCost + PaymentGain + InvestGain - TaxIncrease;
  if (PointsAmount > 0 && In.PointsAre == 3)
    BottomLine -= PointsAmount;
}

void TadvRefinance::PaymentGainStep(int nc, int nn) {
  auto fv = [this](long double a, int n) { return financial_.FutureValue(n, false, periodic_, a); };
  auto pv = [this](long double a, int n) { return financial_.PresentValue(n, false, periodic_, a); };
  const bool discount = In.DiscountRate > 0;
  const bool taxed = In.Deduct == 0 && In.TaxBracket > 0;
  const long double t = static_cast<long double>(In.TaxBracket) / 100;
  const long double d = std::fabs(CurrentPayment - NewPayment);
  PaymentGain = 0;
  if (d < 0.01L)
    return;
  if (nc == nn) {
    const int m = nc;
    long double s = 0;
    long double b = d;
    for (int g = 1; g <= m; ++g) {
      s += fv(d, m - g);
      if (taxed) {
        s -= (s - b) * t;
        b = s + d;
      }
    }
    if (Horizon > m)
      s = fv(s, Horizon - m);
    PaymentGain = s - d * m;
    if (discount)
      PaymentGain = pv(PaymentGain, m);
    if (CurrentPayment < NewPayment)
      PaymentGain = -PaymentGain;
  } else if (nc < nn) {
    long double s = 0;
    long double a = d;
    for (int g = 1; g <= nn; ++g) {
      if (g == nc + 1) {
        a = NewPayment;
        if (NewPayment < CurrentPayment) {
          PaymentGain = s - d * nc;
          s = 0;
        }
      }
      s += fv(a, nn - g);
    }
    PaymentGain += s - CurrentPayment * (nn - nc);
    if (discount)
      PaymentGain = pv(PaymentGain, nc);
  } else {
    long double s = 0;
    for (int g = 1; g <= nn; ++g)
      s += fv(d, nn - g);
    PaymentGain = s - d * nn;
    if (discount)
      PaymentGain = pv(PaymentGain, nn);
    if (CurrentPayment < NewPayment)
      PaymentGain = -PaymentGain;
  }
}

void TadvRefinance::InvestGainStep() {
  InvestGain = 0;
  const long double a = std::fabs(In.CurrentBalance - In.NewLoanAmount);
  if (a < 0.01L)
    return;
  InvestGain = financial_.FutureValue(Horizon, false, periodic_, a) - a;
  if (In.DiscountRate > 0)
    InvestGain = financial_.PresentValue(Horizon, false, periodic_, InvestGain);
  if (In.CurrentBalance - FinancedAmount > 0)
    InvestGain = -InvestGain;
  if (In.InvestDifference == 0 && InvestGain > 0)
    InvestGain = 0;
}

void TadvRefinance::BuildNarrative() {
  for (QString &p : Paragraphs)
    p.clear();
  const bool discount = In.DiscountRate > 0;
  const bool deductibleTax = In.Deduct == 0 && In.TaxBracket != 0;
  const QString taxSentence = S(Sid::SRfHoweverInterest) + S(Sid::SRfSavings) + S(Sid::SRfWill) +
                              S(Sid::SRfIncrease) + S(Sid::SRfYourTaxesBy) + Money(TaxIncrease) +
                              S(Sid::SRfDueToThe) + S(Sid::SRfLost) + S(Sid::SRfDeduction);

  QString &p1 = Paragraphs[0];
  p1 = S(Sid::SRfP1SellAfter) + QString::number(In.SoldAfter) + S(Sid::SRfP1PaidDown) +
       Money(CurrentPaidDown) + S(Sid::SRfP1UnderCurrent) + Money(NewPaidDown) + S(Sid::SRfP1UnderPossible);
  if (discount)
    p1 += S(Sid::SRfP1Discounted) + Format(QStringLiteral("%.0f"), {In.DiscountRate}) + QStringLiteral("%.");
  else
    p1 += S(Sid::SRfP1NotDiscounted);

  QString &p2 = Paragraphs[1];
  if (In.NewLoanAmount > In.CurrentBalance) {
    p2 = S(Sid::SRfADifference) + Money(CurrentCost) + S(Sid::SRfPossibleRefinancing) +
         S(Sid::SRfWillCostYou) + Money(NewCost) + QStringLiteral(".");
    if (CurrentCost <= NewCost) {
      p2 += S(Sid::SRfTherefore) + S(Sid::SRfPossibleWillCost) + Money(NewCost - CurrentCost) +
            S(Sid::SRfMoreThanCurrent);
      if (PointsAmount > 0 && In.PointsAre == 3)
        p2 += S(Sid::SRfPlusThe) + Money(PointsAmount) + S(Sid::SRfPointsAmortizedPart) +
              S(Sid::SRfPlusAmortized) + Money(NewCost - CurrentCost + PointsAmount) +
              S(Sid::SRfMoreThanCurrent);
      p2 += QStringLiteral(".");
      if (SameBalanceCost <= CurrentCost)
        p2 += S(Sid::SRfHoweverIfRefinance) + Money(In.CurrentBalance) + S(Sid::SRfMortgageCovers) +
              Money(SameBalanceCost) + S(Sid::SRfAfterTaxesClosing) + S(Sid::SRfSameAmount) +
              S(Sid::SRfYouWillSave) + Money(CurrentCost - SameBalanceCost) + S(Sid::SRfResultProposed);
      else
        p2 += S(Sid::SRfFurthermore) + Money(In.CurrentBalance) + S(Sid::SRfMortgageCovers) +
              Money(SameBalanceCost) + QStringLiteral(".") + S(Sid::SRfStillLoss) +
              Money(SameBalanceCost - CurrentCost) + QStringLiteral(".");
    } else {
      p2 += S(Sid::SRfTherefore) + S(Sid::SRfPossibleWillCost) + Money(CurrentCost - NewCost) +
            S(Sid::SRfLessThanCurrent) + S(Sid::SRfBorrowing) + Money(FinancedAmount - In.CurrentBalance) +
            S(Sid::SRfMoreProposed);
      p2 += In.InvestDifference == 1 ? S(Sid::SRfInvestSelected) + Money(InvestGain) : S(Sid::SRfInvestNot);
    }
    if (deductibleTax)
      p2 += taxSentence;
  } else if (CurrentCost < NewCost) {
    p2 = S(Sid::SRfBCurrent) + Money(CurrentCost) + S(Sid::SRfPossibleRefinancing) +
         S(Sid::SRfWillCostYou) + Money(NewCost) + QStringLiteral(". ") + S(Sid::SRfYouWill) +
         S(Sid::SRfLose) + Money(CurrentCost - NewCost) + QStringLiteral(". ");
    if (PointsAmount > 0 && In.PointsAre == 2)
      p2 += S(Sid::SRfThisIncludes) + Money(PointsAmount) + S(Sid::SRfPointsPayable);
    else if (PointsAmount > 0)
      p2 += S(Sid::SRfToThisAdd) + Money(PointsAmount) + S(Sid::SRfPointsTotalLoss) +
            Money(CurrentCost - (NewCost + PointsAmount)) + QStringLiteral(". ");
    if (In.Deduct == 0 && In.TaxBracket > 0)
      p2 += S(Sid::SRfAfterImpact);
  } else {
    p2 = S(Sid::SRfBCurrent) + Money(CurrentCost) + S(Sid::SRfPossibleRefinancing) +
         S(Sid::SRfWillCostYou) + Money(NewCost) + QStringLiteral(".");
    if (PointsAmount > 0 && In.PointsAre == 2 && In.MiscCosts > 0)
      p2 += S(Sid::SRfCostIncludes) + Money(PointsAmount) + S(Sid::SRfForPointsAnd) + Money(In.MiscCosts) +
            S(Sid::SRfMiscClosing);
    else if (PointsAmount > 0 && In.PointsAre == 2)
      p2 += S(Sid::SRfCostIncludes) + Money(PointsAmount) + S(Sid::SRfForPoints);
    else if (In.MiscCosts > 0)
      p2 += S(Sid::SRfCostIncludes) + Money(In.MiscCosts) + S(Sid::SRfMiscClosing);
    if (deductibleTax)
      p2 += S(Sid::SRfAfterTax);
    p2 += S(Sid::SRfSoConsidering);
    if (!deductibleTax) {
      p2 += S(Sid::SRfSave) + Money(CurrentCost - NewCost) + QStringLiteral(".");
      if (PointsAmount > 0 && In.PointsAre == 3)
        p2 += S(Sid::SRfAmortizedReduce) + Money(PointsAmount) + S(Sid::SRfNetAfterPoints) +
              Money(CurrentCost - (NewCost + PointsAmount)) + QStringLiteral(".");
    } else {
      p2 += S(Sid::SRfSave) + Money(CurrentCost - NewCost) + taxSentence;
    }
  }

  if (PaymentGain >= 0 && discount && CurrentPayment > NewPayment) {
    p2 += S(Sid::SRfNowSince) + S(Sid::SRfLess) + S(Sid::SRfUnderThe) + S(Sid::SRfProposed) +
          S(Sid::SRfRefinancing) + S(Sid::SRfThanCurrentInvest) + S(Sid::SRfIfInvested) +
          S(Sid::SRfEstimatedGain) + Money(PaymentGain) + S(Sid::SRfFromInvestment);
  } else if (discount && CurrentPayment < NewPayment) {
    p2 += S(Sid::SRfNowSince) + S(Sid::SRfGreater) + S(Sid::SRfUnderThe) + QStringLiteral(" ") +
          S(Sid::SRfProposed) + S(Sid::SRfRefinancingThanThey) + S(Sid::SRfLose) + S(Sid::SRfAn) +
          S(Sid::SRfOpportunity) + S(Sid::SRfGiveUp) + Money(PaymentGain) + S(Sid::SRfInvestmentIncome);
  }
  if (FinancedAmount < In.CurrentBalance && discount) {
    p2 += S(Sid::SRfSmallerLoan) + Money(In.CurrentBalance - FinancedAmount) + S(Sid::SRfPayDown) +
          S(Sid::SRfEarned) + Money(std::fabs(InvestGain)) + QStringLiteral(".");
  } else if (FinancedAmount > In.CurrentBalance && InvestGain != 0) {
    p2 += S(Sid::SRfLargerLoan) + (InvestGain >= 0 ? S(Sid::SRfGainOf) + Money(InvestGain) + S(Sid::SRfExtraBorrowed)
                                                   : S(Sid::SRfLossOf) + Money(InvestGain));
  }

  QString &p3 = Paragraphs[2];
  if (BottomLine >= 500 || BottomLine < 0.01L) {
    if (BottomLine > 0)
      p3 = S(Sid::SRfBottomTotal) + S(Sid::SRfNetSavings) + S(Sid::SRfWillBe) + Money(BottomLine) +
           S(Sid::SRfWhyWaiting);
    else if (std::fabs(BottomLine) < 0.01L)
      p3 = S(Sid::SRfNoDifference) + S(Sid::SRfHardlyWorth);
    else
      p3 = S(Sid::SRfBottomTotal) + S(Sid::SRfLossWord) + S(Sid::SRfWillBe) + Money(BottomLine) +
           S(Sid::SRfNotRecommend);
  } else {
    p3 = S(Sid::SRfBottomTotal) + S(Sid::SRfNetSavings) + S(Sid::SRfWillBe) + Money(BottomLine) +
         S(Sid::SRfHardlyWorth);
  }
}

} // namespace advisor_equations

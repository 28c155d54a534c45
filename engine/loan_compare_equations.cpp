#include "engine/loan_compare_equations.h"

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

QString Money(long double value) { return Format(QStringLiteral("%m"), {value}); }
QString S(Sid id) { return LoadStr(id); }

} // namespace

double TadvLoanCompare::FirstPaymentDate(quint8 pmtFreq, double date) {
  static constexpr std::array<int, 5> kDays{1, 7, 14, 15, 28};
  static constexpr std::array<int, 6> kMonths{1, 2, 3, 4, 6, 12};
  const double day = std::floor(date);
  if (pmtFreq >= 1 && pmtFreq <= 5)
    return day + kDays[pmtFreq - 1];
  if (pmtFreq >= 6 && pmtFreq <= 11) {
    const QDate next = kDayZero.addDays(static_cast<qint64>(day)).addMonths(kMonths[pmtFreq - 6]);
    return static_cast<double>(kDayZero.daysTo(next));
  }
  return day;
}

TLoanCompareResult TadvLoanCompare::RunLoan(const TLoanCompareLoan &loan, qint16 soldAfter,
                                           double loanDate) {
  TLoanCompareResult r;
  r.PointsAmount = loan.Amount * loan.Points / 100;
  r.LoanAmount = loan.PointsAmortized ? loan.Amount + r.PointsAmount : loan.Amount;

  events_.Clear();
  TCashInputClass *ev = events_.Add();
  ev->Event = EventKind::Loan;
  ev->iCount = 1;
  ev->PmtFreq = loan.PmtFreq;
  ev->CmpFreq = loan.CmpFreq;
  ev->fltAmount = static_cast<double>(r.LoanAmount);
  ev->dEventDate = loanDate;
  TCashInputClass *series = events_.Add();
  series->Event = EventKind::Payment;
  series->iCount = loan.NumPmts;
  series->iAmountUnknown = kTrue16;
  series->PmtFreq = loan.PmtFreq;
  series->CmpFreq = loan.CmpFreq;
  series->dEventDate = FirstPaymentDate(loan.PmtFreq, loanDate);
  {
    TCash_Schedule_Normal engine;
    engine.SetInputs(&events_, false, static_cast<long double>(loan.Rate) / 100, loan.CmpFreq, 365,
                     loan.CmpFreq == 12);
    engine.NoTrim = 0;
    engine.Calculate();
    engine.CopyLinesTo(&lines_);
  }
  events_.Clear();
  if (lines_.Count() < 2)
    RaiseScheduleError(1003);
  r.Payment = lines_[1]->fltPmt;

  const int ppy = TFrequencyTable::Indexes(loan.PmtFreq) ? PeriodsPerYear[loan.PmtFreq] : 0;
  const qint32 n = ppy * soldAfter;
  r.PeriodsToSale = std::min<qint32>(n, loan.NumPmts);
  if (n >= loan.NumPmts) {
    r.Interest = loan.NumPmts * r.Payment - r.LoanAmount;
    r.Cost = r.Interest + r.PointsAmount;
    r.InterestPaid = lines_.Last()->fltRunningInterestAccrued;
  } else {
    // Sold first: the interest through the last payment before the sale
    // (none when the sale comes before the first payment).
    r.InterestPaid = n >= 1 && n < lines_.Count() ? lines_[n]->fltRunningInterestAccrued : 0;
    r.Interest = r.InterestPaid;
    r.Cost = loan.PointsAmortized ? r.Interest : r.Interest + r.PointsAmount;
  }
  return r;
}

void TadvLoanCompare::Calculate(const TLoanCompareInputs &in) {
  const TLoanCompareLoan &a = in.Loans[0];
  const TLoanCompareLoan &b = in.Loans[1];
  if (a.Amount == 0 || b.Amount == 0)
    RaiseAdvisorError(110);
  if (a.NumPmts == 0 || b.NumPmts == 0)
    RaiseAdvisorError(111);
  if (a.Rate == 0 || b.Rate == 0)
    RaiseAdvisorError(112);
  // A sale before the first year has no payments to compare.
  if (in.SoldAfter < 1)
    RaiseAdvisorError(113);
  std::array<TLoanCompareResult, 2> results;
  for (int k = 0; k < 2; ++k)
    results[static_cast<size_t>(k)] = RunLoan(in.Loans[static_cast<size_t>(k)], in.SoldAfter, in.LoanDate);
  QStringList conclusion = BuildConclusion(in, results);
  Results = results;
  Conclusion = conclusion;
}

QStringList TadvLoanCompare::BuildConclusion(const TLoanCompareInputs &in,
                                             const std::array<TLoanCompareResult, 2> &r) const {
  const QString blank = QStringLiteral(" ");
  const QString indent = QStringLiteral("     ");
  auto freqName = [](quint8 code) {
    return code < CompoundingFreqStrs.size() ? CompoundingFreqStrs[code] : QString();
  };
  const TLoanCompareLoan &l1 = in.Loans[0];
  const TLoanCompareLoan &l2 = in.Loans[1];

  const QString p1 = indent + S(Sid::SLcFirstYour) + blank + freqName(l1.PmtFreq).toLower() + blank +
                     S(Sid::SLcPaymentForLoan) + QStringLiteral(" 1 ") + S(Sid::SLcWillBe) + blank +
                     Money(r[0].Payment) + blank + S(Sid::SLcAndThe) + blank +
                     freqName(l2.PmtFreq).toLower() + blank + S(Sid::SLcPaymentForLoan) +
                     QStringLiteral(" 2 ") + S(Sid::SLcWillBe) + blank + Money(r[1].Payment) +
                     QStringLiteral(".");

  auto pointsText = [&](bool amortized) {
    return blank + (amortized ? S(Sid::SLcPointsAmortized) : S(Sid::SLcPointsPaidAtStart)) + blank;
  };
  const QString p2 = indent + S(Sid::SLcAfter) + blank + QString::number(r[0].PeriodsToSale) + blank +
                     freqName(l1.PmtFreq) + blank + S(Sid::SLcPaymentForLoan) + QStringLiteral(" 1 ") +
                     S(Sid::SLcAnd) + blank + QString::number(r[1].PeriodsToSale) + blank +
                     freqName(l2.PmtFreq) + blank + S(Sid::SLcPaymentForLoan) + QStringLiteral(" 2 ") +
                     S(Sid::SLcOr) + blank + QString::number(in.SoldAfter) + blank +
                     S(Sid::SLcYearsPaid) + blank + Money(r[0].InterestPaid) + blank +
                     S(Sid::SLcInterestAloneLoan1) + blank + Money(r[0].PointsAmount) +
                     pointsText(l1.PointsAmortized) + S(Sid::SLcLoan2Paid) + blank +
                     Money(r[1].InterestPaid) + blank + S(Sid::SLcInInterestAnd) + blank +
                     Money(r[1].PointsAmount) + pointsText(l2.PointsAmortized);

  QString p3 = r[0].Cost >= r[1].Cost
                   ? indent + S(Sid::SLcLoan2Saves) + blank + Money(r[0].Cost - r[1].Cost)
                   : indent + S(Sid::SLcLoan1Saves) + blank + Money(r[1].Cost - r[0].Cost);
  p3 += blank + S(Sid::SLcBestValue);

  auto soldFirstAmortized = [&](int k) {
    const TLoanCompareLoan &l = in.Loans[static_cast<size_t>(k)];
    const int ppy = TFrequencyTable::Indexes(l.PmtFreq) ? PeriodsPerYear[l.PmtFreq] : 0;
    return l.PointsAmortized && ppy * in.SoldAfter < l.NumPmts;
  };
  QString p4;
  if (soldFirstAmortized(0) || soldFirstAmortized(1))
    p4 = indent + S(Sid::SLcNoteSold) + blank + S(Sid::SLcNoteBeing) + blank + S(Sid::SLcNoteAmortized) +
         S(Sid::SLcNoteNotAccounted) + blank + S(Sid::SLcNoteMaterial);

  return QStringList{p1, QString(), p2, QString(), p3, QString(), p4, QString()};
}

} // namespace advisor_equations

#include "engine/code_tables.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/support/upper_translator.h"

namespace {

template <std::size_t N> bool AllFilled(const std::array<QString, N> &list) {
  for (const QString &s : list)
    if (s.isEmpty())
      return false;
  return true;
}

} // namespace

TEST(CodeTables, FrequencyTablesFollowTheCodeNotTheListIndex) {
  // Monthly is code 6 in both tables; a payment list index of 5 means code 6.
  EXPECT_EQ(PeriodsPerYear[Freq::Monthly], 12);
  EXPECT_EQ(DaysPerPeriod[Freq::Monthly], 30);
  EXPECT_EQ(PeriodsPerYear[Freq::Daily], 365);
  EXPECT_EQ(PeriodsPerYear[Freq::TwiceMonthly], 24);
  EXPECT_EQ(PeriodsPerYear[Freq::Every4Weeks], 13);
  EXPECT_EQ(DaysPerPeriod[Freq::Annually], 360);
  EXPECT_EQ(DaysInYearTable[2], 365);
  EXPECT_FALSE(TFrequencyTable::Indexes(Freq::Continuous));
  EXPECT_FALSE(TFrequencyTable::Indexes(Freq::ExactSimple));
  // Every period length times the periods in a year stays near a year.
  for (int code = 2; code <= 11; ++code)
    EXPECT_NEAR(PeriodsPerYear[code] * DaysPerPeriod[code], 360, 5) << "code " << code;
}

TEST(CodeTables, PaymentAndCompoundingListsAgreeOnEveryCode) {
  EXPECT_EQ(PaymentFreqStrs[5], QStringLiteral("Monthly"));
  EXPECT_EQ(CompoundingFreqStrs[6], QStringLiteral("Monthly"));
  for (int code = 1; code <= 11; ++code)
    EXPECT_EQ(PaymentFreqStrs[code - 1], CompoundingFreqStrs[code]) << "code " << code;
  EXPECT_EQ(CompoundingFreqStrs[0], QStringLiteral("Continuous"));
  EXPECT_EQ(CompoundingFreqStrs[12], QStringLiteral("Exact/Simple"));
}

TEST(CodeTables, SecondCompoundingListDiffersOnlyInTheFourMonthSpelling) {
  for (int code = 0; code <= 12; ++code) {
    if (code == Freq::FourMonth)
      continue;
    EXPECT_EQ(CompoundingFreqStrs2[code], CompoundingFreqStrs[code]) << "code " << code;
  }
  EXPECT_EQ(CompoundingFreqStrs[9], QStringLiteral("4 Month"));
  EXPECT_EQ(CompoundingFreqStrs2[9], QStringLiteral("4-Month"));
  EXPECT_EQ(SixFreqStrs[3], QStringLiteral("4-Month"));
  EXPECT_EQ(SixFreqStrs[0], QStringLiteral("Monthly"));
  EXPECT_EQ(SixFreqStrs[5], QStringLiteral("Annually"));
}

TEST(CodeTables, ListTextsSitAtTheirCodes) {
  struct Case {
    QString actual;
    const char *expected;
  } cases[] = {
      {AmortMethodStrs[AmortMethod::Rule78], "Rule of 78's"},
      {AmortMethodStrs[AmortMethod::NoInterest], "No Interest"},
      {TwiceMonthlyStrs[TwiceMonthly::HalfMonth], "Half Month"},
      {TwiceMonthlyStrs[6], "1st & 3rd Thurs."},
      {TwiceMonthlyStrs[9], "2nd & 4th Tues."},
      {TwiceMonthlyStrs[2], "15th & Last Day"},
      {WeekendRuleStrs[3], "Force Monday"},
      {OddDaysInterestStrs[5], "Compound 365"},
      {ShortPeriodCalcStrs[0], "Prorated"},
      {ShortPeriodReductionStrs[2], "Reduce All"},
      {PointsPaidStrs[0], "None"},
      {PointsPaidStrs2[0], "With Origination"},
      {AccelerationStrs[2], "Prepaid Principal"},
      {RoundingTargetStrs[4], "Open Balance"},
      {LastPaymentAdjustStrs[2], "Reduce Interest"},
      {StartDateStrs[1], "Last entered date"},
      {StartDayStrs[2], "First of Current Month"},
      {ArrearsAdvanceStrs[1], "Advance"},
      {PointsTimingStrs[1], "Amortize"},
      {FirstAmortizedStrs[0], "With First"},
      {DeductibleStrs[1], "Not Deductible"},
      {DepreciationStrs[2], "No Depreciation"},
      {MACRSMethodStrs[0], "150% DB"},
      {MACRSConventionStrs[1], "Mid Quarter"},
      {FalseTrueStrs[1], "True"},
      {NoYesStrs[0], "No"},
      {IgnoreAdjustStrs[1], "Adjust"},
      {DaysInYearStrs[3], "366"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

TEST(CodeTables, EveryListIsFilledAtStartUp) {
  EXPECT_TRUE(AllFilled(CompoundingFreqStrs) && AllFilled(CompoundingFreqStrs2) &&
              AllFilled(PaymentFreqStrs) && AllFilled(SixFreqStrs) && AllFilled(AmortMethodStrs) &&
              AllFilled(TwiceMonthlyStrs) && AllFilled(DaysInYearStrs) && AllFilled(WeekendRuleStrs) &&
              AllFilled(IgnoreAdjustStrs) && AllFilled(FalseTrueStrs) && AllFilled(NoYesStrs) &&
              AllFilled(OddDaysInterestStrs) && AllFilled(ShortPeriodCalcStrs) &&
              AllFilled(ShortPeriodReductionStrs) && AllFilled(PointsPaidStrs) &&
              AllFilled(PointsPaidStrs2) && AllFilled(AccelerationStrs) && AllFilled(RoundingTargetStrs) &&
              AllFilled(LastPaymentAdjustStrs) && AllFilled(StartDateStrs) && AllFilled(StartDayStrs) &&
              AllFilled(ArrearsAdvanceStrs) && AllFilled(PointsTimingStrs) &&
              AllFilled(FirstAmortizedStrs) && AllFilled(DeductibleStrs) && AllFilled(DepreciationStrs) &&
              AllFilled(MACRSMethodStrs) && AllFilled(MACRSConventionStrs));
}

TEST(CodeTables, ListsFollowATranslationButDaysInYearStaysDigits) {
  UpperTranslator upper;
  QCoreApplication::installTranslator(&upper);
  InitOptionLists();
  EXPECT_EQ(AmortMethodStrs[5], QStringLiteral("RULE OF 78'S"));
  EXPECT_EQ(PaymentFreqStrs[5], QStringLiteral("MONTHLY"));
  EXPECT_EQ(MACRSConventionStrs[2], QStringLiteral("MID MONTH"));
  EXPECT_EQ(DaysInYearStrs[0], QStringLiteral("360"));
  QCoreApplication::removeTranslator(&upper);
  InitOptionLists();
  EXPECT_EQ(AmortMethodStrs[5], QStringLiteral("Rule of 78's"));
}

TEST(CodeTables, SolvedMarkIsRedUntilCalculatedThenGreen) {
  EXPECT_EQ(SolvedMarkColors[false], Qt::red);
  EXPECT_EQ(SolvedMarkColors[true], Qt::darkGreen);
}

#include "engine/code_tables.h"

#include "engine/calculator_kinds.h"

#include "resources/string_table.h"

std::array<QString, 13> CompoundingFreqStrs;
std::array<QString, 13> CompoundingFreqStrs2;
std::array<QString, 11> PaymentFreqStrs;
std::array<QString, 6> SixFreqStrs;
std::array<QString, 6> AmortMethodStrs;
std::array<QString, 14> TwiceMonthlyStrs;
std::array<QString, 4> DaysInYearStrs;
std::array<QString, 4> WeekendRuleStrs;
std::array<QString, 2> IgnoreAdjustStrs;
std::array<QString, 2> FalseTrueStrs;
std::array<QString, 2> NoYesStrs;
std::array<QString, 6> OddDaysInterestStrs;
std::array<QString, 3> ShortPeriodCalcStrs;
std::array<QString, 3> ShortPeriodReductionStrs;
std::array<QString, 4> PointsPaidStrs;
std::array<QString, 3> PointsPaidStrs2;
std::array<QString, 3> AccelerationStrs;
std::array<QString, 6> RoundingTargetStrs;
std::array<QString, 3> LastPaymentAdjustStrs;
std::array<QString, 4> StartDateStrs;
std::array<QString, 4> StartDayStrs;
std::array<QString, 2> ArrearsAdvanceStrs;
std::array<QString, 3> PointsTimingStrs;
std::array<QString, 2> FirstAmortizedStrs;
std::array<QString, 2> DeductibleStrs;
std::array<QString, 3> DepreciationStrs;
std::array<QString, 3> MACRSMethodStrs;
std::array<QString, 3> MACRSConventionStrs;

namespace {

// The size check makes a list and its entry table go out of step loudly.
template <std::size_t N>
void Fill(std::array<QString, N> &list, const Sid (&ids)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    list[i] = LoadStr(ids[i]);
}

} // namespace

void InitOptionLists() {
  Fill(CompoundingFreqStrs,
       {Sid::SOptFreqContinuous, Sid::SOptFreqDaily, Sid::SOptFreqWeekly, Sid::SOptFreqBiWeekly,
        Sid::SOptFreqTwiceMonthly, Sid::SOptFreqEvery4Weeks, Sid::SOptFreqMonthly, Sid::SOptFreqBiMonthly,
        Sid::SOptFreqQuarterly, Sid::SOptFreq4Month, Sid::SOptFreqSemiannually, Sid::SOptFreqAnnually,
        Sid::SOptFreqExactSimple});
  Fill(CompoundingFreqStrs2,
       {Sid::SOptFreqContinuous, Sid::SOptFreqDaily, Sid::SOptFreqWeekly, Sid::SOptFreqBiWeekly,
        Sid::SOptFreqTwiceMonthly, Sid::SOptFreqEvery4Weeks, Sid::SOptFreqMonthly, Sid::SOptFreqBiMonthly,
        Sid::SOptFreqQuarterly, Sid::SOptFreq4MonthHyphen, Sid::SOptFreqSemiannually, Sid::SOptFreqAnnually,
        Sid::SOptFreqExactSimple});
  Fill(PaymentFreqStrs,
       {Sid::SOptFreqDaily, Sid::SOptFreqWeekly, Sid::SOptFreqBiWeekly, Sid::SOptFreqTwiceMonthly,
        Sid::SOptFreqEvery4Weeks, Sid::SOptFreqMonthly, Sid::SOptFreqBiMonthly, Sid::SOptFreqQuarterly,
        Sid::SOptFreq4Month, Sid::SOptFreqSemiannually, Sid::SOptFreqAnnually});
  Fill(SixFreqStrs, {Sid::SOptFreqMonthly, Sid::SOptFreqBiMonthly, Sid::SOptFreqQuarterly,
                     Sid::SOptFreq4MonthHyphen, Sid::SOptFreqSemiannually, Sid::SOptFreqAnnually});
  Fill(AmortMethodStrs, {Sid::SOptAmortNormal, Sid::SOptAmortCanadian, Sid::SOptAmortFixedPrincipal,
                         Sid::SOptAmortInterestOnly, Sid::SOptAmortNoInterest, Sid::SOptAmortRule78});
  Fill(TwiceMonthlyStrs,
       {Sid::SOptTwice1st15th, Sid::SOptTwice1st16th, Sid::SOptTwice15thLast, Sid::SOptTwice13Mon,
        Sid::SOptTwice13Tue, Sid::SOptTwice13Wed, Sid::SOptTwice13Thu, Sid::SOptTwice13Fri,
        Sid::SOptTwice24Mon, Sid::SOptTwice24Tue, Sid::SOptTwice24Wed, Sid::SOptTwice24Thu,
        Sid::SOptTwice24Fri, Sid::SOptTwiceHalfMonth});
  DaysInYearStrs = {QStringLiteral("360"), QStringLiteral("364"), QStringLiteral("365"),
                    QStringLiteral("366")};
  Fill(WeekendRuleStrs, {Sid::SOptWeekendNone, Sid::SOptWeekendClosest, Sid::SOptWeekendFriday,
                         Sid::SOptWeekendMonday});
  Fill(IgnoreAdjustStrs, {Sid::SOptIgnore, Sid::SOptAdjust});
  Fill(FalseTrueStrs, {Sid::SOptFalse, Sid::SOptTrue});
  Fill(NoYesStrs, {Sid::SOptNo, Sid::SOptYes});
  Fill(OddDaysInterestStrs, {Sid::SOptOddNoInterest, Sid::SOptOddProrated, Sid::SOptOddSimple360,
                             Sid::SOptOddSimple365, Sid::SOptOddCompound360, Sid::SOptOddCompound365});
  Fill(ShortPeriodCalcStrs, {Sid::SOptShortProrated, Sid::SOptShortSimple360, Sid::SOptShortSimple365});
  Fill(ShortPeriodReductionStrs,
       {Sid::SOptShortNoReduction, Sid::SOptShortReduceFirst, Sid::SOptShortReduceAll});
  Fill(PointsPaidStrs, {Sid::SOptPointsNone, Sid::SOptPointsWithOrigination, Sid::SOptPointsWithFirst,
                        Sid::SOptPointsAmortized});
  Fill(PointsPaidStrs2,
       {Sid::SOptPointsWithOrigination, Sid::SOptPointsWithFirst, Sid::SOptPointsAmortized});
  Fill(AccelerationStrs,
       {Sid::SOptAccelNone, Sid::SOptAccelHalfMonthly, Sid::SOptAccelPrepaidPrincipal});
  Fill(RoundingTargetStrs,
       {Sid::SOptRoundLastPayment, Sid::SOptRoundFirstLoan, Sid::SOptRoundBalloon,
        Sid::SOptRoundSpecificLine, Sid::SOptRoundOpenBalance, Sid::SOptRoundIgnore});
  Fill(LastPaymentAdjustStrs,
       {Sid::SOptLastPmtNone, Sid::SOptLastPmtIncrease, Sid::SOptLastPmtReduceInterest});
  Fill(StartDateStrs, {Sid::SOptStartDateToday, Sid::SOptStartDateLastEntered,
                       Sid::SOptStartDateFirstThisMonth, Sid::SOptStartDateFirstNextMonth});
  Fill(StartDayStrs, {Sid::SOptStartDayToday, Sid::SOptStartDayTomorrow,
                      Sid::SOptStartDayFirstCurrentMonth, Sid::SOptStartDayFirstNextMonth});
  Fill(ArrearsAdvanceStrs, {Sid::SOptArrears, Sid::SOptAdvance});
  Fill(PointsTimingStrs, {Sid::SOptTimingFirst, Sid::SOptTimingAmortize, Sid::SOptTimingLast});
  Fill(FirstAmortizedStrs, {Sid::SOptPointsWithFirst, Sid::SOptPointsAmortized});
  Fill(DeductibleStrs, {Sid::SOptDeductible, Sid::SOptNotDeductible});
  Fill(DepreciationStrs, {Sid::SOptDeprAllAdvantages, Sid::SOptDeprNotConsidered, Sid::SOptDeprNone});
  Fill(MACRSMethodStrs, {Sid::SOptMacrs150DB, Sid::SOptMacrs200DB, Sid::SOptMacrsStraightLine});
  Fill(MACRSConventionStrs, {Sid::SOptMacrsHalfYear, Sid::SOptMacrsMidQuarter, Sid::SOptMacrsMidMonth});
  // The translated names of the data-file kinds follow the string table too.
  InitCalculatorRecs();
}

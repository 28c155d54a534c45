#pragma once
// The small integer codes every calculator, data file and settings key
// stores (frequencies, amortizing methods, days-in-year bases, twice-monthly
// rules and the option codes), the numeric tables indexed by frequency code,
// and the option-name lists whose item index is the stored code.
//
// The option lists follow the string table. They are filled by
// InitOptionLists(), which start-up calls once the application object exists
// (and again after a translation is loaded); they are read-only otherwise.

#include <QString>
#include <QtGlobal>
#include <Qt>
#include <array>
#include <cstddef>

// Payment frequencies use codes 1 to 11, compounding frequencies 0 to 12.
using FrequencyCode = quint8;
using AmortMethodCode = quint8;
using TwiceMonthlyRule = quint8;

namespace Freq {
inline constexpr FrequencyCode Continuous = 0;
inline constexpr FrequencyCode Daily = 1;
inline constexpr FrequencyCode Weekly = 2;
inline constexpr FrequencyCode BiWeekly = 3;
inline constexpr FrequencyCode TwiceMonthly = 4;
inline constexpr FrequencyCode Every4Weeks = 5;
inline constexpr FrequencyCode Monthly = 6; // default of new events, debts and calculators
inline constexpr FrequencyCode BiMonthly = 7;
inline constexpr FrequencyCode Quarterly = 8;
inline constexpr FrequencyCode FourMonth = 9;
inline constexpr FrequencyCode Semiannually = 10;
inline constexpr FrequencyCode Annually = 11;
inline constexpr FrequencyCode ExactSimple = 12;
} // namespace Freq

namespace AmortMethod {
inline constexpr AmortMethodCode Normal = 0;
inline constexpr AmortMethodCode Canadian = 1;
inline constexpr AmortMethodCode FixedPrincipal = 2;
inline constexpr AmortMethodCode InterestOnly = 3;
inline constexpr AmortMethodCode NoInterest = 4;
inline constexpr AmortMethodCode Rule78 = 5;
} // namespace AmortMethod

namespace TwiceMonthly {
inline constexpr TwiceMonthlyRule First15th = 0;
inline constexpr TwiceMonthlyRule First16th = 1;
inline constexpr TwiceMonthlyRule Fifteenth_LastDay = 2;
inline constexpr TwiceMonthlyRule FirstThirdMonday = 3; // 3..7: Monday..Friday
inline constexpr TwiceMonthlyRule FirstThirdFriday = 7;
inline constexpr TwiceMonthlyRule SecondFourthMonday = 8; // 8..12: Monday..Friday
inline constexpr TwiceMonthlyRule SecondFourthFriday = 12;
inline constexpr TwiceMonthlyRule HalfMonth = 13; // the default
} // namespace TwiceMonthly

// A table indexed by payment frequency code 1 to 11 only. Codes 0 and 12
// (Continuous, Exact/Simple) have no entry: callers route them to their
// days-in-year value before indexing. Indexing outside 1..11 is a
// programming error (asserted) and yields 0.
class TFrequencyTable {
public:
  constexpr TFrequencyTable(std::array<int, 11> values) : values_(values) {}
  constexpr int operator[](int code) const {
    Q_ASSERT_X(code >= 1 && code <= 11, "TFrequencyTable", "frequency code outside 1..11");
    return (code >= 1 && code <= 11) ? values_[static_cast<std::size_t>(code - 1)] : 0;
  }
  static constexpr bool Indexes(int code) { return code >= 1 && code <= 11; }

private:
  std::array<int, 11> values_;
};

// Number of payment or compounding periods in a year, by code 1..11.
inline constexpr TFrequencyTable PeriodsPerYear({365, 52, 26, 24, 13, 12, 6, 4, 3, 2, 1});
// Nominal days in one period, by code 1..11 (months count 30 days).
inline constexpr TFrequencyTable DaysPerPeriod({1, 7, 14, 15, 28, 30, 60, 90, 120, 180, 360});

// Days-in-year basis code 0..3.
inline constexpr std::array<int, 4> DaysInYearTable = {360, 364, 365, 366};

// Colour of the solved-value asterisk, indexed by "calculated since the
// inputs last changed": red before, green after.
inline constexpr std::array<Qt::GlobalColor, 2> SolvedMarkColors = {Qt::red, Qt::darkGreen};

// Option-name lists; item index = stored code (payment frequency: code - 1).
extern std::array<QString, 13> CompoundingFreqStrs;
extern std::array<QString, 13> CompoundingFreqStrs2;
extern std::array<QString, 11> PaymentFreqStrs;
extern std::array<QString, 6> SixFreqStrs;
extern std::array<QString, 6> AmortMethodStrs;
extern std::array<QString, 14> TwiceMonthlyStrs;
extern std::array<QString, 4> DaysInYearStrs; // plain digits, never translated
extern std::array<QString, 4> WeekendRuleStrs;
extern std::array<QString, 2> IgnoreAdjustStrs;
extern std::array<QString, 2> FalseTrueStrs;
extern std::array<QString, 2> NoYesStrs;
extern std::array<QString, 6> OddDaysInterestStrs;
extern std::array<QString, 3> ShortPeriodCalcStrs;
extern std::array<QString, 3> ShortPeriodReductionStrs;
extern std::array<QString, 4> PointsPaidStrs;
extern std::array<QString, 3> PointsPaidStrs2;
extern std::array<QString, 3> AccelerationStrs;
extern std::array<QString, 6> RoundingTargetStrs;
extern std::array<QString, 3> LastPaymentAdjustStrs;
extern std::array<QString, 4> StartDateStrs;
extern std::array<QString, 4> StartDayStrs;
extern std::array<QString, 2> ArrearsAdvanceStrs;
extern std::array<QString, 3> PointsTimingStrs;
extern std::array<QString, 2> FirstAmortizedStrs;
extern std::array<QString, 2> DeductibleStrs;
extern std::array<QString, 3> DepreciationStrs;
extern std::array<QString, 3> MACRSMethodStrs;
extern std::array<QString, 3> MACRSConventionStrs;

// Fills every option list with the current text of its string-table entry.
// Call at start-up after the application object exists, before any window
// or the settings store; call again after installing a translation.
void InitOptionLists();

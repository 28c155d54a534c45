#pragma once
// MACRS depreciation: year-by-year tables by declining balance (150 % or
// 200 %, switching to straight line) or straight line, with a first-year
// convention (half year, mid-quarter, mid-month), a section 179 expense, a
// first-year special allowance, the large-basis rule, and for passenger
// autos the yearly depreciation limits and the lease inclusion brackets.
//
// The vehicle limits are data handed in by the caller (read from the
// program's vehicle-limits file outside the engine); an engine made without
// them computes every table except an auto's, which it refuses (311).
//
// Money is long double; the business-use share is passed in whole percent
// and kept as a fraction; dates are day numbers (day 0 = 1899-12-30).

#include "engine/app_exception.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class EDepreciation : public EAppException {
public:
  using EAppException::EAppException;
};

// The message of a depreciation error code 301..316 ("Unknown schedule
// error." for any other code).
QString DepreciationErrorMessage(int code);
// Raises EDepreciation with the code and its message.
[[noreturn]] void RaiseDepreciationError(int code);

// value rounded half away from zero to `decimals` decimals, or to
// `precision` significant digits when it has more than precision - decimals
// integer digits, judged on the exact decimal expansion of the value (as a
// fixed-notation text with that precision would show it). A value that is
// not a finite number raises 312.
long double RoundFixed(long double value, int precision, int decimals);

// One inclusion bracket: the fair-market-value bound and the inclusion
// amount of each lease year (the electric table has five years; Years[5]
// stays 0 there).
struct TInclusionRow {
  float Value = 0;
  std::array<float, 6> Years{};
};

// One year's depreciation limits: Value is the calendar year placed in
// service, Values the limits of the first, second, third and each later
// year (the first-year-only tables fill Values[0]).
struct TDepLimitRow {
  float Value = 0;
  std::array<float, 4> Values{};
};

// The vehicle limits of the published tables; rows not given stay zero.
struct TVehicleLimits {
  static constexpr int kCarInclusionRows = 76;
  static constexpr int kElectricInclusionRows = 33;
  static constexpr int kLimitRows = 14;

  std::array<TInclusionRow, kElectricInclusionRows> ElectricCarInclusion{};
  std::array<TInclusionRow, kCarInclusionRows> CarInclusion{};
  std::array<TDepLimitRow, kLimitRows> CarMaxDepreciation{};
  std::array<TDepLimitRow, kLimitRows> ElectricCarMaxDepreciation{};
  std::array<TDepLimitRow, kLimitRows> NonQualifiedCarMaxDepreciation{};
  std::array<TDepLimitRow, kLimitRows> NonQualifiedElectricCarMaxDepreciation{};
};

// One row of a depreciation table.
struct TDepreciationData {
  QString Year;             // calendar year, at most 4 characters
  long double Depreciation = 0;
  long double EndValue = 0; // remaining basis after this year
};

// MACRS method and convention codes (the order of the MACRS option lists).
namespace MacrsMethod {
inline constexpr quint8 DB150 = 0;
inline constexpr quint8 DB200 = 1;
inline constexpr quint8 StraightLine = 2;
} // namespace MacrsMethod
namespace MacrsConvention {
inline constexpr quint8 HalfYear = 0;
inline constexpr quint8 MidQuarter = 1;
inline constexpr quint8 MidMonth = 2;
} // namespace MacrsConvention

class TequDepreciationBase {
public:
  virtual ~TequDepreciationBase() = default;
};

class TequMACRSDep : public TequDepreciationBase {
public:
  // limits: the vehicle limits, or none when they could not be read.
  explicit TequMACRSDep(std::optional<TVehicleLimits> limits = std::nullopt);

  // Checks (304, 305, 310, 313, 314 in that order), then keeps the inputs
  // and clears rows; a refusal keeps the previous inputs and rows.
  void SetInputs(qint16 businessUsePct, quint8 method, long double cost, double placedInService,
                 float life, long double section179, quint8 convention, bool specialAllowance,
                 bool listed, bool isAuto, bool electricAuto,
                 std::vector<TDepreciationData> *rows);
  // Appends the table to the rows (305, 308; an auto's table also 311,
  // 316).
  void Calculate();

  static double FirstYearFraction(quint8 convention, int month);
  // The row of the limit tables for a calendar year: the first whose year
  // matches, else the last.
  int AutoYearRow(int year) const;
  // Inclusion amounts of the bracket below the first bound at or above the
  // price into amounts[1..6] (amounts[7..31] cleared); returns that bracket's
  // bound. A price at or below the first bound, or beyond the table, leaves
  // the amounts alone (returning 0, or the last bound examined but one).
  int LookupCarInclusion(long double price, std::array<double, 32> &amounts) const;
  int LookupElectricCarInclusion(long double price, std::array<double, 32> &amounts) const;

  bool LimitsLoaded() const { return limits_.has_value(); }

  // Inputs as kept.
  long double Cost = 0;
  double PlacedInService = 0;
  float Life = 0;
  long double Section179 = 0;
  double BusinessUse = 0; // fraction
  quint8 Method = MacrsMethod::DB200;
  quint8 Convention = MacrsConvention::HalfYear;
  bool SpecialAllowance = false;
  bool Listed = false;
  bool Auto = false;
  bool ElectricAuto = false;

  // Work values of the last table.
  long double SpecialAmount = 0;
  double FirstYearBonus = 0;
  double PhaseOutExtra = 0;
  double AutoBonus = 0;

  const double ElectricCutoff;  // 5 August 1997
  const double SpecialCutoff;   // 12 September 2001

  // An auto table keeps adding rows after the recovery period while basis
  // remains; it never runs beyond this many rows.
  static constexpr int kMaxAutoRows = 100;

private:
  void CalcTable();
  void CalcAutoTable();
  TDepreciationData &AddRow();

  std::optional<TVehicleLimits> limits_;
  std::vector<TDepreciationData> *rows_ = nullptr;
  int year_ = 0;
  int month_ = 0;
};

#include "engine/depreciation_equations.h"

#include "resources/string_table.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// ------------------------------------------------------------------ errors

QString DepreciationErrorMessage(int code) {
  switch (code) {
  case 301: return LoadStr(Sid::SDepErr301);
  case 302: return LoadStr(Sid::SDepErr302);
  case 303: return LoadStr(Sid::SDepErr303);
  case 304: return LoadStr(Sid::SDepErr304);
  case 305: return LoadStr(Sid::SDepErr305);
  case 306: return LoadStr(Sid::SDepErr306);
  case 307: return LoadStr(Sid::SDepErr307);
  case 308: return LoadStr(Sid::SDepErr308);
  case 309: return LoadStr(Sid::SDepErr309);
  case 310: return LoadStr(Sid::SDepErr310) + QStringLiteral("08/05/97");
  case 311: return QStringLiteral("auto.xml") + LoadStr(Sid::SDepErr311);
  case 312: return LoadStr(Sid::SDepErr312);
  case 313: return LoadStr(Sid::SDepErr313);
  case 314: return LoadStr(Sid::SDepErr314) + QStringLiteral("09/12/01");
  case 315: return LoadStr(Sid::SDepErr315);
  case 316: return LoadStr(Sid::SDepErr316);
  default: return LoadStr(Sid::SDepErrUnknown);
  }
}

void RaiseDepreciationError(int code) {
  throw EDepreciation(code, DepreciationErrorMessage(code));
}

// ---------------------------------------------------------------- rounding

long double RoundFixed(long double value, int precision, int decimals) {
  if (!std::isfinite(value))
    RaiseDepreciationError(312);
  if (value == 0)
    return 0;
  // 70 significant digits hold the whole expansion of any amount this
  // program meets; the cut lies far above where the printing rounds.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.70Le", std::fabs(value));
  std::string digits;
  digits.push_back(buf[0]);
  const char *p = buf + 2;
  while (*p >= '0' && *p <= '9')
    digits.push_back(*p++);
  const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  const int intDigits = exponent + 1;
  const int keep = intDigits > precision - decimals ? precision : intDigits + decimals;
  if (keep < 0)
    return 0;
  std::string kept = digits.substr(0, static_cast<size_t>(keep));
  int scale = exponent - keep + 1; // the power of ten of the last kept digit
  if (digits[static_cast<size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9')
      kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0)
      ++kept[static_cast<size_t>(i)];
    else
      kept.insert(kept.begin(), '1');
  }
  if (kept.empty())
    return 0;
  const std::string text = kept + "e" + std::to_string(scale);
  char *end = nullptr;
  const long double back = std::strtold(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(back))
    RaiseDepreciationError(312);
  return value < 0 ? -back : back;
}

// ------------------------------------------------------------------ engine

namespace {

const QDate kDayZero(1899, 12, 30);

double DayNumber(int y, int m, int d) { return static_cast<double>(kDayZero.daysTo(QDate(y, m, d))); }

// The two declining-balance percentages by method (straight line has none).
constexpr std::array<long double, 2> kDecliningPct{150.0L, 200.0L};

// The straight-line amount over what remains of the recovery period; the
// whole remaining basis when nothing of the period remains (a fractional
// life can end the period inside the last table row).
long double StraightLineAmount(long double prevEnd, long double remaining) {
  return remaining > 0 ? prevEnd / remaining : prevEnd;
}

} // namespace

TequMACRSDep::TequMACRSDep(std::optional<TVehicleLimits> limits)
    : ElectricCutoff(DayNumber(1997, 8, 5)), SpecialCutoff(DayNumber(2001, 9, 12)),
      limits_(std::move(limits)) {}

void TequMACRSDep::SetInputs(qint16 businessUsePct, quint8 method, long double cost,
                             double placedInService, float life, long double section179,
                             quint8 convention, bool specialAllowance, bool listed, bool isAuto,
                             bool electricAuto, std::vector<TDepreciationData> *rows) {
  if (life < 0.5f)
    RaiseDepreciationError(304);
  if (businessUsePct < 1 || businessUsePct > 100)
    RaiseDepreciationError(305);
  if (electricAuto && !(placedInService > ElectricCutoff))
    RaiseDepreciationError(310);
  if (section179 > 0 && businessUsePct <= 50)
    RaiseDepreciationError(313);
  if (specialAllowance && placedInService < SpecialCutoff)
    RaiseDepreciationError(314);

  BusinessUse = businessUsePct / 100.0;
  Method = method;
  Cost = cost;
  PlacedInService = placedInService;
  Life = life;
  Section179 = section179;
  Convention = convention;
  SpecialAllowance = specialAllowance;
  Listed = listed;
  Auto = isAuto;
  ElectricAuto = electricAuto;
  rows_ = rows;
  if (rows_)
    rows_->clear();
}

double TequMACRSDep::FirstYearFraction(quint8 convention, int month) {
  switch (convention) {
  case MacrsConvention::HalfYear:
    return 0.5;
  case MacrsConvention::MidQuarter:
    if (month >= 1 && month <= 3)
      return 0.875;
    if (month >= 4 && month <= 6)
      return 0.625;
    if (month >= 7 && month <= 9)
      return 0.375;
    if (month >= 10 && month <= 12)
      return 0.125;
    return 0.01;
  case MacrsConvention::MidMonth:
    if (month >= 1 && month <= 12)
      return (12.5 - month) / 12.0;
    return 0.01;
  default:
    return 0.01;
  }
}

int TequMACRSDep::AutoYearRow(int year) const {
  if (limits_) {
    for (int r = 0; r < TVehicleLimits::kLimitRows; ++r)
      if (limits_->CarMaxDepreciation[static_cast<size_t>(r)].Value == static_cast<float>(year))
        return r;
  }
  return TVehicleLimits::kLimitRows - 1;
}

namespace {

template <size_t N>
int LookupInclusion(const std::array<TInclusionRow, N> &table, long double price,
                    std::array<double, 32> &amounts) {
  const int last = static_cast<int>(N) - 1;
  int j = last;
  for (int r = 0; r <= last; ++r) {
    if (table[static_cast<size_t>(r)].Value >= price) {
      j = r;
      break;
    }
  }
  if (j == 0)
    return 0;
  const TInclusionRow &bracket = table[static_cast<size_t>(j - 1)];
  if (j < last) {
    for (int y = 0; y < 6; ++y)
      amounts[static_cast<size_t>(y + 1)] = bracket.Years[static_cast<size_t>(y)];
    for (size_t k = 7; k < amounts.size(); ++k)
      amounts[k] = 0;
  }
  return static_cast<int>(std::lround(bracket.Value));
}

} // namespace

int TequMACRSDep::LookupCarInclusion(long double price, std::array<double, 32> &amounts) const {
  if (!limits_)
    RaiseDepreciationError(311);
  return LookupInclusion(limits_->CarInclusion, price, amounts);
}

int TequMACRSDep::LookupElectricCarInclusion(long double price,
                                             std::array<double, 32> &amounts) const {
  if (!limits_)
    RaiseDepreciationError(311);
  return LookupInclusion(limits_->ElectricCarInclusion, price, amounts);
}

TDepreciationData &TequMACRSDep::AddRow() {
  TDepreciationData row;
  row.Year = QString::number(year_ + static_cast<int>(rows_->size())).left(4);
  rows_->push_back(row);
  return rows_->back();
}

void TequMACRSDep::Calculate() {
  if (BusinessUse < 0.01 || BusinessUse > 1)
    RaiseDepreciationError(305);
  if (Cost < Section179)
    RaiseDepreciationError(308);
  AutoBonus = 0;
  if (!rows_)
    return;
  const QDate placed = kDayZero.addDays(static_cast<qint64>(std::floor(PlacedInService)));
  year_ = placed.year();
  month_ = placed.month();
  if (Auto)
    CalcAutoTable();
  else
    CalcTable();
}

void TequMACRSDep::CalcTable() {
  const int n = static_cast<int>(std::ceil(static_cast<long double>(Life)));
  long double b = Cost * static_cast<long double>(BusinessUse);

  if (b > 500000.0L && b <= 2000000.0L) {
    FirstYearBonus = static_cast<double>((b - 500000.0L) * 0.5L);
    b = b - Section179 - FirstYearBonus;
  } else if (b > 2000000.0L) {
    PhaseOutExtra = static_cast<double>(std::min(b - 2500000.0L, 0.0L));
    b += PhaseOutExtra;
    FirstYearBonus = static_cast<double>(b * 0.5L);
    b -= FirstYearBonus;
  } else {
    FirstYearBonus = 0;
    b -= Section179;
  }

  TDepreciationData &first = AddRow();
  if (b < 0) {
    first.Depreciation = 0;
    first.EndValue = 0;
    return;
  }
  if (SpecialAllowance) {
    SpecialAmount = RoundFixed(b * 0.3L, 8, 2);
    first.Depreciation = SpecialAmount;
    b -= SpecialAmount;
  } else {
    first.Depreciation = 0;
  }

  const long double f = FirstYearFraction(Convention, month_);
  const long double life = Life;

  if (Method == MacrsMethod::DB150 || Method == MacrsMethod::DB200) {
    const long double r = (1.0L / life) * kDecliningPct[Method] / 100.0L;
    first.Depreciation += b * r * f;
    first.EndValue = b - b * r * f;
    first.Depreciation += FirstYearBonus;
    for (int k = 1; k <= n; ++k) {
      const long double prevEnd = rows_->back().EndValue;
      long double dep;
      if (k < n) {
        const long double declining = prevEnd * r;
        const long double straight = StraightLineAmount(prevEnd, life + 1 - f - k);
        dep = std::max(declining, straight);
      } else {
        dep = prevEnd >= 1 ? prevEnd : 0;
      }
      TDepreciationData &row = AddRow();
      row.Depreciation = dep;
      row.EndValue = prevEnd - dep;
    }
  } else {
    const long double f3 = RoundFixed(f, 8, 3);
    const long double r5 = RoundFixed(1.0L / life, 8, 5);
    first.Depreciation += b * r5 * f3;
    first.EndValue = b - b * r5 * f3;
    first.Depreciation += FirstYearBonus;
    for (int k = 1; k <= n; ++k) {
      const long double prevEnd = rows_->back().EndValue;
      const long double rate = RoundFixed(1.0L / ((n + 1 - k) - f3), 8, 5);
      long double dep = prevEnd * rate;
      if (k == n)
        dep = std::min(dep, prevEnd);
      TDepreciationData &row = AddRow();
      row.Depreciation = dep;
      row.EndValue = prevEnd - dep;
    }
  }
}

void TequMACRSDep::CalcAutoTable() {
  if (!limits_)
    RaiseDepreciationError(311);
  if (PlacedInService < DayNumber(2003, 5, 6))
    RaiseDepreciationError(316);

  const int n = static_cast<int>(std::ceil(static_cast<long double>(Life)));
  const auto row = static_cast<size_t>(AutoYearRow(year_));
  const long double use = BusinessUse;
  TDepreciationData &first = AddRow();

  const long double b = Cost * use - Section179;
  if (b <= 0 || Section179 >= limits_->CarMaxDepreciation[row].Values[0] * use) {
    first.Depreciation = 0;
    first.EndValue = 0;
    return;
  }

  const std::array<TDepLimitRow, TVehicleLimits::kLimitRows> *firstYear;
  if (ElectricAuto)
    firstYear = SpecialAllowance ? &limits_->ElectricCarMaxDepreciation
                                 : &limits_->NonQualifiedElectricCarMaxDepreciation;
  else
    firstYear = SpecialAllowance ? &limits_->CarMaxDepreciation
                                 : &limits_->NonQualifiedCarMaxDepreciation;
  const long double l1 = (*firstYear)[row].Values[0] * use - Section179;
  const TDepLimitRow &later =
      ElectricAuto ? limits_->ElectricCarMaxDepreciation[row] : limits_->CarMaxDepreciation[row];
  // The limit of table row k (k >= 1): the second and third years' own,
  // then the limit of every later year.
  auto limitIndex = [](int k) { return k <= 2 ? k : 3; };
  auto limit = [&](int k) { return later.Values[static_cast<size_t>(limitIndex(k))] * use; };

  if (SpecialAllowance && use > 0.5L)
    AutoBonus = static_cast<double>(b * 0.5L * use);

  const long double f = FirstYearFraction(Convention, month_);
  const long double life = Life;
  const long double bonus = AutoBonus;

  if (Method == MacrsMethod::DB150 || Method == MacrsMethod::DB200) {
    const long double r = (1.0L / life) * kDecliningPct[Method] / 100.0L;
    first.Depreciation = std::min((b - bonus) * r * f + bonus, l1);
    first.EndValue = b - first.Depreciation;
    for (int k = 1; k <= n; ++k) {
      const long double prevEnd = rows_->back().EndValue;
      long double dep = std::max(prevEnd * r, StraightLineAmount(prevEnd, life + 1 - f - k));
      dep = std::min(dep, limit(k));
      if (k == n)
        dep = std::min(dep, prevEnd);
      TDepreciationData &next = AddRow();
      next.Depreciation = dep;
      next.EndValue = prevEnd - dep;
    }
  } else {
    const long double f3 = RoundFixed(f, 8, 3);
    const long double r3 = RoundFixed(1.0L / life, 8, 3);
    first.Depreciation = std::min((b - bonus) * r3 * f3 + bonus, l1);
    first.EndValue = b - first.Depreciation;
    for (int k = 1; k <= n; ++k) {
      const long double prevEnd = rows_->back().EndValue;
      const long double rate = RoundFixed(1.0L / ((n + 1 - k) - f3), 8, 5);
      long double dep = std::min(prevEnd * rate, limit(k));
      if (k == n)
        dep = std::min(dep, prevEnd);
      TDepreciationData &next = AddRow();
      next.Depreciation = dep;
      next.EndValue = prevEnd - dep;
    }
  }

  // Past the recovery period the remaining basis is taken at the last
  // year's limit. A limit of 0 (or one that rounds the basis down to
  // nothing) would never finish: the table ends at the first row that takes
  // nothing, and never runs past kMaxAutoRows.
  const long double tail = later.Values[static_cast<size_t>(n >= 1 ? limitIndex(n) : 3)] * use;
  while (rows_->back().EndValue > 0 && static_cast<int>(rows_->size()) < kMaxAutoRows) {
    const long double prevEnd = rows_->back().EndValue;
    const long double dep = std::min(tail, prevEnd);
    if (!(dep > 0))
      break;
    TDepreciationData &next = AddRow();
    next.Depreciation = dep;
    next.EndValue = prevEnd - dep;
  }
}

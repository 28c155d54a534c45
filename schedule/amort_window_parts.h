#pragma once
// Helpers that the schedule window's units share (amort_calc.cpp, the
// grid, the report and dialog commands). Not for use outside the window.

#include "engine/date_math.h"
#include "engine/text_format.h"

#include <QDate>
#include <QString>

#include <array>

namespace amort_window {

inline const QString kSection = QStringLiteral("Amortization");

// Width shares of the six grid columns.
inline constexpr std::array<double, 6> kColumnShares = {0.10, 0.17, 0.19, 0.18, 0.18, 0.18};

inline QDate ToQDate(double day) {
  int y = 0, m = 0, d = 0;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return QDate(y, m, d);
}

inline double FromQDate(const QDate &date) {
  return TcalcDateMathEx::EncodeDate(date.year(), date.month(), date.day());
}

inline QString Money16(long double value) { return Format(QStringLiteral("%16.2m"), {value}); }

// Values shown by the window are no input change.
class TShowing {
public:
  explicit TShowing(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~TShowing() { flag_ = was_; }
  TShowing(const TShowing &) = delete;
  TShowing &operator=(const TShowing &) = delete;

private:
  bool &flag_;
  bool was_;
};

} // namespace amort_window

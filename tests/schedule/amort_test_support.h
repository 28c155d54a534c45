#pragma once
// A schedule buffer over a fixed date and a private settings store, and the
// loan most tests start from: 10,000 lent on 2024-01-01 at 12 %, 12 monthly
// payments from 2024-02-01, normal method, publisher's settings.

#include "engine/date_math.h"
#include "frame/settings/app_info.h"
#include "platform/system_facts.h"
#include "schedule/amort_buffer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace amorttest {

inline double Date(int y, int m, int d) { return TcalcDateMathEx::EncodeDate(y, m, d); }
inline double D(long double v) { return static_cast<double>(v); }

// Runs a function that must raise a typed error and returns it.
template <class E, class F> E ErrorOf(F &&f) {
  try {
    f();
  } catch (const E &e) {
    return e;
  }
  ADD_FAILURE() << "no error was raised";
  return E(0, QString());
}

class AmortTest : public ::testing::Test {
protected:
  void SetUp() override {
    facts_.Facts().now = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath("Brolvex.xml"));
    buf_ = std::make_unique<TbufVoroRovuz>();
    buf_->SettingsSection = QStringLiteral("Amortization");
  }
  void TearDown() override {
    buf_.reset();
    AppInfo.reset();
  }

  // The standard loan's inputs; the unknown is left at zero by the caller.
  TcalcAmortTransferRec Loan(double amount = 10000, int periods = 12, float rate = 12, double payment = 0) {
    TcalcAmortTransferRec in;
    buf_->GetInputs(in);
    in.oedPVValue = amount;
    in.oedNumPmtsValue = static_cast<uint16_t>(periods);
    in.oedRateValue = rate;
    in.oedPmtValue = payment;
    in.oedOrgDateValue = Date(2024, 1, 1);
    in.oedFirstPmtDateValue = Date(2024, 2, 1);
    return in;
  }

  // Sets the inputs and calculates.
  void Calc(const TcalcAmortTransferRec &in) {
    buf_->SetInputs(in);
    buf_->Calculate();
  }

  const TTransactionClass &Row(int index) const { return buf_->GetRow(index); }

  QTemporaryDir dir_;
  platform::TScopedSystemFacts facts_;
  std::unique_ptr<TbufVoroRovuz> buf_;
};

} // namespace amorttest

// The schedule buffer as the schedule window drives it: Calculate of a
// 30-year loan of 250,000 at 6.5 % with each input the unknown in turn, for
// monthly payments (360) and for daily payments (10,950), and Recalculate of
// a 360-row schedule after one edit (a zero payment in row 100, the later
// payments solved again). With the count unknown the daily loan is refused
// (more than the 1,560 payments the count search goes to); the refusal is
// timed.
#include "engine/code_tables.h"
#include "engine/date_math.h"
#include "schedule/amort_buffer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The option lists back the buffer's lists; fill them once.
void InitOnce() {
  static const bool done = [] {
    InitOptionLists();
    return true;
  }();
  (void)done;
}

enum Unknown { kAmount, kPeriods, kRate, kPayment };

struct Loan {
  double amount, payment;
  int periods;
  int pmtIndex, cmpIndex;
};

// The 30-year loans with their level payments (from a first run with the
// payment unknown).
const Loan kMonthly{250000, 1580.17, 360, Freq::Monthly - 1, Freq::Monthly};
const Loan kDaily{250000, 51.91, 10950, Freq::Daily - 1, Freq::Daily};

std::unique_ptr<TbufVoroRovuz> MakeBuffer(const Loan &loan, Unknown unknown) {
  InitOnce();
  auto buf = std::make_unique<TbufVoroRovuz>();
  TcalcAmortTransferRec in = buf->Inputs;
  in.oedPVValue = unknown == kAmount ? 0 : loan.amount;
  in.oedNumPmtsValue = static_cast<quint16>(unknown == kPeriods ? 0 : loan.periods);
  in.oedRateValue = unknown == kRate ? 0 : 6.5f;
  in.oedPmtValue = unknown == kPayment ? 0 : loan.payment;
  in.oedOrgDateValue = TcalcDateMathEx::EncodeDate(2024, 1, 1);
  in.oedFirstPmtDateValue = loan.pmtIndex == Freq::Daily - 1 ? TcalcDateMathEx::EncodeDate(2024, 1, 2)
                                                             : TcalcDateMathEx::EncodeDate(2024, 2, 1);
  in.cbxPYRXfer.Index = loan.pmtIndex;
  in.cbxCmpPYRXfer.Index = loan.cmpIndex;
  buf->SetInputs(in);
  buf->SetDaysInYear(2); // 365
  return buf;
}

void Calculate(benchmark::State &state, const Loan &loan) {
  const auto unknown = static_cast<Unknown>(state.range(0));
  auto buf = MakeBuffer(loan, unknown);
  const TcalcAmortTransferRec inputs = buf->Inputs;
  // A refusal is timed too: the count search gives up at 1,560 payments, so
  // 30 years of daily payments with the count unknown end in error 1047.
  int refusals = 0;
  int code = 0;
  for (auto _ : state) {
    buf->SetInputs(inputs);
    try {
      buf->Calculate();
    } catch (const EAppException &e) {
      ++refusals;
      code = e.Code();
    }
  }
  state.counters["refused"] = refusals > 0 ? 1 : 0;
  state.counters["code"] = code;
  state.counters["rows"] = buf->RowCount();
  state.counters["payment"] = buf->Inputs.oedPmtValue;
  state.counters["periods"] = buf->Inputs.oedNumPmtsValue;
  state.counters["rate"] = buf->Inputs.oedRateValue;
  state.counters["amount"] = buf->Inputs.oedPVValue;
}

void BM_CalculateMonthly360(benchmark::State &state) { Calculate(state, kMonthly); }
void BM_CalculateDaily30Years(benchmark::State &state) { Calculate(state, kDaily); }

void UnknownArgs(benchmark::internal::Benchmark *b) {
  b->ArgName("unknown");
  for (int u : {kAmount, kPeriods, kRate, kPayment})
    b->Arg(u);
}
BENCHMARK(BM_CalculateMonthly360)->Apply(UnknownArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateDaily30Years)->Apply(UnknownArgs)->Unit(benchmark::kMillisecond);

void BM_RecalculateAfterOneEdit360(benchmark::State &state) {
  auto buf = MakeBuffer(kMonthly, kPayment);
  buf->RecalcPmtAfterZero = true;
  buf->Calculate();
  buf->EditAmount(101, 0); // payment 100
  for (auto _ : state)
    buf->Recalculate();
  state.counters["rows"] = buf->RowCount();
  state.counters["payment after"] = static_cast<double>(buf->GetRow(101).fltPmt);
}
BENCHMARK(BM_RecalculateAfterOneEdit360)->Unit(benchmark::kMillisecond);

} // namespace

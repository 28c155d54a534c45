// The rate solver's lowest trial rate (the end of the range where every
// rate-unknown event keeps a rate above -100 % a period) is searched on one
// event of each pair of frequency codes. It must equal the search over every
// event, leave the events as they were, in their order, and raise what that
// search raises.
#include "engine/code_tables.h"
#include "engine/schedule_canadian.h"
#include "engine/schedule_normal.h"
#include "tests/engine/cash_schedule_test_util.h"

#include <gtest/gtest.h>

#include <vector>

using namespace schedtest;

namespace {

template <class Kind> class TRangeProbe : public Kind {
public:
  using Kind::LowestTrialRate;
  // The search as it runs over every event.
  long double LowestOverEveryEvent() {
    long double valid = 0;
    long double invalid = -1;
    while (this->TrialRateValid(invalid)) {
      valid = invalid;
      invalid *= 2;
      if (invalid < -1e7L)
        return invalid;
    }
    for (int k = 0; k < 80 && valid - invalid > 1e-15L; ++k) {
      const long double mid = invalid + (valid - invalid) / 2;
      if (this->TrialRateValid(mid))
        valid = mid;
      else
        invalid = mid;
    }
    return valid;
  }
  std::vector<const TCashInputClass *> Order() const {
    std::vector<const TCashInputClass *> order;
    for (const TCashInputClass *e : *this->Events)
      order.push_back(e);
    return order;
  }
};

// A loan repaid monthly, then weekly, then monthly under quarterly
// compounding, with the rate unknown: three pairs of codes, of which the
// quarterly one sets the range's end.
void MixedCodes(TCashInputsList &events) {
  AddLoan(events, 100000, Date(2024, 1, 15));
  AddEvent(events, EventKind::Payment, 24, 900, Date(2024, 2, 15), false, Freq::Monthly);
  AddEvent(events, EventKind::Payment, 104, 200, Date(2026, 2, 20), false, Freq::Weekly);
  TCashInputClass *quarterly = AddEvent(events, EventKind::Payment, 60, 1000, Date(2028, 3, 15), false, Freq::Monthly);
  quarterly->CmpFreq = Freq::Quarterly;
}

template <class Kind> void ExpectSameRange(TCashInputsList &events, const char *what) {
  SCOPED_TRACE(what);
  TRangeProbe<Kind> probe;
  probe.SetInputs(&events, true, 0, events.First()->CmpFreq, 365, false);
  probe.SetPeriodicRates();
  const auto order = probe.Order();
  const long double fast = probe.LowestTrialRate();
  EXPECT_EQ(probe.Order(), order) << "the events are back in their places";
  const long double every = probe.LowestOverEveryEvent();
  EXPECT_EQ(fast, every);
  EXPECT_LT(fast, 0);
}

} // namespace

TEST(RateSearchRange, LowestTrialRateOnePerPairOfCodesEqualsTheSearchOverEveryEvent) {
  {
    TCashInputsList events;
    AddLoan(events, 200000, Date(2024, 1, 15));
    AddPayments(events, 360, 1199.10, Date(2024, 2, 15));
    ExpectSameRange<TCash_Schedule_Normal>(events, "monthly");
  }
  {
    TCashInputsList events;
    MixedCodes(events);
    ExpectSameRange<TCash_Schedule_Normal>(events, "monthly, weekly, quarterly compounding");
  }
  {
    TCashInputsList events;
    AddEvent(events, EventKind::Loan, 1, 100000, Date(2024, 1, 15), false, Freq::Monthly);
    AddEvent(events, EventKind::Payment, 300, 650, Date(2024, 2, 15), false, Freq::Monthly);
    for (TCashInputClass *e : events)
      e->CmpFreq = Freq::Semiannually;
    ExpectSameRange<TCash_Schedule_Canadian>(events, "Canadian, semi-annual compounding");
  }
  {
    // No event with an unknown rate: no trial rate is ever out of range.
    TCashInputsList events;
    AddLoan(events, 1000, Date(2024, 1, 15));
    AddPayments(events, 12, 90, Date(2024, 2, 15));
    TRangeProbe<TCash_Schedule_Normal> probe;
    probe.SetInputs(&events, false, 0.06L, Freq::Monthly, 365, false);
    probe.SetPeriodicRates();
    const auto order = probe.Order();
    EXPECT_EQ(probe.LowestTrialRate(), probe.LowestOverEveryEvent());
    EXPECT_EQ(probe.Order(), order);
  }
}

TEST(RateSearchRange, ATrialThatRaisesLeavesTheEventsInPlace) {
  TCashInputsList events;
  MixedCodes(events);
  TRangeProbe<TCash_Schedule_Normal> probe;
  probe.SetInputs(&events, true, 0, Freq::Monthly, 365, false);
  probe.SetPeriodicRates();
  (*probe.Events)[100]->CmpFreq = 13; // no compounding code
  const auto order = probe.Order();
  EXPECT_EQ(ScheduleError([&] { probe.LowestTrialRate(); }).Code(), 1012);
  EXPECT_EQ(probe.Order(), order);
  EXPECT_EQ(ScheduleError([&] { probe.LowestOverEveryEvent(); }).Code(), 1012);
}

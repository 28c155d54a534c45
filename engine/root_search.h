#pragma once
// The safe search behind the engine's solvers. Their own iterations (a
// secant from a start value) are fast and give the figures users know, but a
// step can leave the range where the equation means anything (a rate at or
// below -100 % a period) and settle on a root there, or wander without end.
// When that happens the solver hands its equation to NearestRoot, which
// brackets a sign change and narrows it; it always converges when a root
// exists in the range.

#include <functional>
#include <optional>

struct TRootSearch {
  long double Start = 0;   // where the outward walk begins
  long double Lower = 0;   // the open range the root must lie in
  long double Upper = 0;
  long double FirstStep = 0.01L; // the walk's first step; it doubles each time
  long double Tolerance = 1e-13L; // width of the bracket at which the search stops
};

// The root of f nearest to Start inside (Lower, Upper): walks out from Start
// on both sides, nearer points first, until f changes sign (or is zero), then
// narrows that bracket by regula falsi with bisection's guarantee (the
// Illinois rule). Points where f is not a finite number end the walk on that
// side. Returns nothing when no sign change is found.
std::optional<long double> NearestRoot(const std::function<long double(long double)> &f,
                                       const TRootSearch &search);

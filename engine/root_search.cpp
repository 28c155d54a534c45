#include "engine/root_search.h"

#include <cmath>

namespace {

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// One side of the outward walk: points Start +- FirstStep x 2^k, and once
// that would reach the end of the range, halfway between the last point and
// the end, so that the walk closes in on the end without touching it.
struct TWalk {
  long double end;
  long double direction; // +1 or -1
  long double step;
  long double last;      // the last point tried (Start at first)
  long double lastValue; // f there
  int approaches = 0;    // halvings towards the end
  bool alive = true;

  long double Next() const {
    const long double p = last + direction * step;
    const bool beyond = direction > 0 ? !(p < end) : !(p > end);
    return beyond ? last + (end - last) / 2 : p;
  }
};

// The walk closes in on an end of the range to within 2^-40 of the
// distance: closer, an equation such as a balance that shrinks towards zero
// as the rate nears -100 % a period is all rounding noise, whose signs would
// look like a root.
constexpr int kMaxApproaches = 40;
constexpr int kMaxNarrowing = 400;

long double Narrow(const std::function<long double(long double)> &f, long double a, long double fa,
                   long double b, long double fb, long double tolerance) {
  // Illinois: regula falsi that halves the value kept at an end that stays
  // twice, so that both ends close in; a point that would not fall strictly
  // inside the bracket is replaced by the midpoint.
  int kept = 0; // -1: a was kept last time, +1: b was kept
  for (int round = 0; round < kMaxNarrowing && std::fabs(b - a) > tolerance; ++round) {
    long double c = b - fb * (b - a) / (fb - fa);
    const long double lo = std::fmin(a, b), hi = std::fmax(a, b);
    if (!(c > lo && c < hi))
      c = a + (b - a) / 2;
    if (!(c > lo && c < hi))
      break; // the bracket is as narrow as numbers go
    long double fc = f(c);
    if (!std::isfinite(fc)) {
      // Keep the half with finite ends: move the end nearer c's side.
      c = a + (b - a) / 2;
      fc = f(c);
      if (!std::isfinite(fc))
        break;
    }
    if (fc == 0)
      return c;
    if (Sign(fc) == Sign(fb)) {
      b = c;
      fb = fc;
      if (kept == -1)
        fa /= 2;
      kept = -1;
    } else {
      a = c;
      fa = fc;
      if (kept == 1)
        fb /= 2;
      kept = 1;
    }
  }
  return std::fabs(fa) < std::fabs(fb) ? a : b;
}

} // namespace

std::optional<long double> NearestRoot(const std::function<long double(long double)> &f,
                                       const TRootSearch &search) {
  const long double f0 = f(search.Start);
  if (!std::isfinite(f0))
    return std::nullopt;
  if (f0 == 0)
    return search.Start;
  TWalk up{search.Upper, 1, search.FirstStep, search.Start, f0};
  TWalk down{search.Lower, -1, search.FirstStep, search.Start, f0};
  up.alive = search.Start < search.Upper;
  down.alive = search.Start > search.Lower;
  while (up.alive || down.alive) {
    // The nearer of the two next points first.
    TWalk *side;
    if (up.alive && down.alive)
      side = std::fabs(up.Next() - search.Start) <= std::fabs(down.Next() - search.Start) ? &up : &down;
    else
      side = up.alive ? &up : &down;
    const long double p = side->Next();
    if (p == side->last) {
      side->alive = false;
      continue;
    }
    const bool approaching = p != side->last + side->direction * side->step;
    const long double fp = f(p);
    if (!std::isfinite(fp)) {
      side->alive = false;
      continue;
    }
    if (fp == 0)
      return p;
    if (Sign(fp) != Sign(side->lastValue))
      return Narrow(f, side->last, side->lastValue, p, fp, search.Tolerance);
    side->last = p;
    side->lastValue = fp;
    if (approaching) {
      if (++side->approaches >= kMaxApproaches)
        side->alive = false;
    } else {
      side->step *= 2;
    }
  }
  return std::nullopt;
}

#include "frame/calc_window_registry.h"

#include <array>

namespace {

std::array<TCalcWindowFactory, kCalcKindCount> &Factories() {
  static std::array<TCalcWindowFactory, kCalcKindCount> factories;
  return factories;
}

} // namespace

void RegisterCalcWindowKind(TCalcKind kind, TCalcWindowFactory factory) {
  Factories()[static_cast<int>(kind)] = std::move(factory);
}

void UnregisterCalcWindowKind(TCalcKind kind) { Factories()[static_cast<int>(kind)] = nullptr; }

const TCalcWindowFactory *CalcWindowFactory(TCalcKind kind) {
  const TCalcWindowFactory &factory = Factories()[static_cast<int>(kind)];
  return factory ? &factory : nullptr;
}

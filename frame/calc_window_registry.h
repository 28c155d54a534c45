#pragma once
// Which calculator kinds this build has windows for. Each window kind
// registers a factory at start-up (app/window_kinds.cpp); the main window
// enables the launch buttons and menu items of registered kinds only.

#include "frame/calc_kinds.h"

#include <functional>

class QWidget;
class TCalcWindow;

// Creates a window of the kind with the main window as its owner.
using TCalcWindowFactory = std::function<TCalcWindow *(QWidget *owner)>;

void RegisterCalcWindowKind(TCalcKind kind, TCalcWindowFactory factory);
void UnregisterCalcWindowKind(TCalcKind kind);
// The factory of a kind, or nullptr when the kind has no window.
const TCalcWindowFactory *CalcWindowFactory(TCalcKind kind);

#pragma once
// The fifteen calculator kinds the main window launches, in slot order,
// with what the launch protocol needs of each.

#include <QString>
#include <array>
#include <optional>

enum class TCalcKind : int {
  Interest,       // compound and simple interest
  IntRate,        // return on investment (no control launches it)
  AccPmt,         // accelerated payment
  AffHse,         // affordable house
  BallPmt,        // balloon payment
  Loan,           // loan
  RemBal,         // remaining balance
  AutomobileLoan, // automobile loan (cash down)
  MortgageLoan,   // mortgage (percent down)
  Amort,          // amortization schedule
  Refinance,      // refinance adviser
  LeaseBuy,       // lease versus buy adviser
  LoanComp,       // loan comparison adviser
  DebtAdviser,    // debt reduction adviser
  LoanMatrix,     // loan matrix
};

inline constexpr int kCalcKindCount = 15;

struct TCalcKindInfo {
  TCalcKind kind;
  const char *section;   // settings section of the kind; + instance number: placement
  int fileKindCode;      // its data files' kind code (FileTypeFromExt), 0 for none
  bool countsRuns;       // adds one to "RunTimes" of its section when created
};

const TCalcKindInfo &CalcKindInfo(TCalcKind kind);
inline bool HasDataFiles(TCalcKind kind) { return CalcKindInfo(kind).fileKindCode != 0; }

// Every kind, in slot order.
const std::array<TCalcKind, kCalcKindCount> &AllCalcKinds();

// The kind that opens data files of this kind code, if any.
std::optional<TCalcKind> CalcKindFromFileCode(int code);

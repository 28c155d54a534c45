#pragma once
// The data-file kinds: one row per calculator that keeps files, naming the
// root attribute "Calculator", the version a reader accepts, the file
// extension and the base name of the last-inputs file ("Last.amo").

#include <QString>

#include <array>

struct TCalculatorRec {
  QString Name;          // the root's "Calculator" attribute
  quint8 MajorVersion = 0;
  quint8 MinorVersion = 0;
  QString Extension;     // without the dot
  QString Extension2;    // second extension (not read by any operation)
  QString LastFileName;  // base name of the last-inputs file
  qint32 Tag = 0;        // (not read by any operation)

  // "Last.amo" and so on: the last-inputs file name of the kind.
  QString LastInputsFileName() const { return LastFileName + QLatin1Char('.') + Extension; }
};

enum TCalculatorRow : int {
  kLoanMatrixRow,
  kDebtAdviserRow,
  kAmortRow,
  kLeaseBuyRow,
  kLoanCompareRow,
  kRefinanceRow,
  kCalculatorRowCount
};

// The table, in the order above. The names of the debt adviser, the schedule
// and the refinance rows come from the string table and are empty until
// InitCalculatorRecs has run (InitOptionLists calls it).
extern std::array<TCalculatorRec, kCalculatorRowCount> CalculatorRecs;

inline TCalculatorRec &LoanMatrixCalcRec = CalculatorRecs[kLoanMatrixRow];
inline TCalculatorRec &DebtAdviserCalcRec = CalculatorRecs[kDebtAdviserRow];
inline TCalculatorRec &AmortCalcRec = CalculatorRecs[kAmortRow];
inline TCalculatorRec &LeaseBuyCalcRec = CalculatorRecs[kLeaseBuyRow];
inline TCalculatorRec &LoanCompareCalcRec = CalculatorRecs[kLoanCompareRow];
inline TCalculatorRec &RefinanceCalcRec = CalculatorRecs[kRefinanceRow];

// Sets the three translated names from the string table.
void InitCalculatorRecs();

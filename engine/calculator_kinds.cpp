#include "engine/calculator_kinds.h"

#include "resources/string_table.h"

std::array<TCalculatorRec, kCalculatorRowCount> CalculatorRecs = {{
    {QStringLiteral("LoanMatrix"), 1, 0, QStringLiteral("lmx"), QStringLiteral("lmx"), QStringLiteral("Last"), 0},
    {QString(), 1, 0, QStringLiteral("dr"), QString(), QStringLiteral("Last"), 0},
    {QString(), 1, 0, QStringLiteral("amo"), QStringLiteral("amo"), QStringLiteral("Last"), 0},
    {QStringLiteral("LB"), 2, 0, QStringLiteral("lb"), QString(), QStringLiteral("Last"), 0},
    {QStringLiteral("pnt"), 2, 0, QStringLiteral("lca"), QString(), QStringLiteral("Last"), 0},
    {QString(), 2, 0, QStringLiteral("ref"), QString(), QStringLiteral("Last"), 0},
}};

void InitCalculatorRecs() {
  DebtAdviserCalcRec.Name = LoadStr(Sid::SDebtAdviserCalcName);
  AmortCalcRec.Name = LoadStr(Sid::SAmortCalcName);
  RefinanceCalcRec.Name = LoadStr(Sid::SRefinanceCalcName);
}

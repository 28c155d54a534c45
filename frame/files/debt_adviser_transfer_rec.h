#pragma once
// The debt reduction adviser's inputs as its window, its buffer and its data
// file carry them: the entry fields of the debt being typed or edited, and
// the plan's inputs. A plain record; the buffer fills prompts and lists.
//
// Units: MinimumPmtPrcnt and the rates are percent here (the debts
// themselves keep fractions); amounts are money.

#include "frame/files/drop_down_xfer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TcalcDebtAdviserTransferClass {
  std::array<QString, 8> Captions;

  // The debt being entered (not stored in files).
  QString Description;
  double MinimumPmt = 0;
  double MinimumPmtPrcnt = 0;
  double CurrentPmt = 0;
  double Balance = 0;
  float InterestRate = 0;
  TDropDownXfer CmpPYR{6, {}, {}}; // index = compounding frequency code
  int32_t PmtDueDay = 1;
  bool ChkMinPmt = false;

  int32_t PmtMthd = 0; // 0 current payments, 1 minimum payments

  double ConsolidationAmt = 0;
  double ConsolidationPmt = 0;
  double edConsolidationRateValue = 0; // annual percent
  int32_t edConsolidationPeriodsValue = 0; // months

  bool chkLevelValue = true;
  bool chkConsolidationValue = false;
  bool chkExtraPmtValue = false;
  bool chkGoalperiodValue = false;
  bool chkReinvestValue = false;
  bool chkPayEachMonthValue = false;
  bool chkPayExtrathisMonthValue = false;
  bool rbFullBalanceValue = true;   // consolidation option A
  bool rbHigherIntRateValue = false; // option B
  bool rbThisAmtValue = false;      // option C

  double edPayEachMonthValue = 0;
  // Extra amounts paid in each calendar month.
  double Jan = 0, Feb = 0, Mar = 0, Apr = 0, May = 0, Jun = 0;
  double Jul = 0, Aug = 0, Sep = 0, Oct = 0, Nov = 0, Dec = 0;

  QString edGoalDateValue; // "MM/YYYY" as typed
  float Reinvest = 0;      // annual percent

  std::array<QString, 4> SummaryCaptions{QStringLiteral("(0 Debts)"), QStringLiteral(" "), QStringLiteral(" "),
                                         QStringLiteral(" ")};
  std::array<QString, 5> PaybackTexts;
  std::array<QString, 5> ResultTexts;

  // The twelve extra amounts by month (0 = January), with their element names.
  static constexpr std::array<double TcalcDebtAdviserTransferClass::*, 12> MonthFields{
      &TcalcDebtAdviserTransferClass::Jan, &TcalcDebtAdviserTransferClass::Feb,
      &TcalcDebtAdviserTransferClass::Mar, &TcalcDebtAdviserTransferClass::Apr,
      &TcalcDebtAdviserTransferClass::May, &TcalcDebtAdviserTransferClass::Jun,
      &TcalcDebtAdviserTransferClass::Jul, &TcalcDebtAdviserTransferClass::Aug,
      &TcalcDebtAdviserTransferClass::Sep, &TcalcDebtAdviserTransferClass::Oct,
      &TcalcDebtAdviserTransferClass::Nov, &TcalcDebtAdviserTransferClass::Dec};
  static constexpr std::array<const char *, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

  bool operator==(const TcalcDebtAdviserTransferClass &) const = default;
};

#pragma once
// The inputs of the loan comparison and refinance advisers as their windows,
// buffers and data files carry them. Plain records; the buffers fill the
// prompts and the drop-down lists, the data files keep only values and item
// indexes. Rates, points and the tax bracket are percent.

#include "frame/files/drop_down_xfer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct TadvPointsTransferClass {
  QStringList Conclusion;
  std::array<QString, 12> Prompts;
  double PV1Value = 0;
  double PV2Value = 0;
  int16_t NumPmts1Value = 0;
  int16_t NumPmts2Value = 0;
  float Rate1Value = 0;
  float Rate2Value = 0;
  float Points1Value = 0;
  float Points2Value = 0;
  TDropDownXfer PointsPaidMthdSimple1Xfer; // FirstAmortizedStrs
  TDropDownXfer PointsPaidMthdSimple2Xfer;
  int16_t SoldAfterValue = 0; // years
  QString PaymentPeriodCaption;
  TDropDownXfer PYR1Xfer{5, {}, {}};    // PaymentFreqStrs: index = code - 1
  QString CompoundingCaption;
  TDropDownXfer CmpPYR1Xfer{6, {}, {}}; // CompoundingFreqStrs: index = code
  TDropDownXfer PYR2Xfer{5, {}, {}};
  TDropDownXfer CmpPYR2Xfer{6, {}, {}};

  bool operator==(const TadvPointsTransferClass &) const = default;
};

struct TAdvRefinTransferClass {
  std::array<QString, 11> GeneralPrompts;
  QString AssetValue;                 // at most 30 characters
  TDropDownXfer DeductXfer;           // DeductibleStrs
  TDropDownXfer PointsAreXfer;        // FirstAmortizedStrs
  int16_t SoldAfterValue = 0;         // years
  float ProTaxBracketValue = 0;
  float DiscountRateValue = 0;
  TDropDownXfer InvestDifferenceXfer; // NoYesStrs

  std::array<QString, 7> CurrentPrompts;
  QString CurrentLenderValue;         // at most 30 characters
  double CurrentloanbalanceValue = 0;
  int16_t PmtsRemainingValue = 0;
  float CurrentRateValue = 0;
  TDropDownXfer CurrentPYRXfer{5, {}, {}}; // PaymentFreqStrs

  std::array<QString, 10> ProposedPrompts;
  QString PossibleLenderValue;        // at most 30 characters
  long double NewPVValue = 0;
  int16_t NumPmtsValue = 0;
  float PossibleRateValue = 0;
  TDropDownXfer PossiblePYRXfer{5, {}, {}};
  float PointsValue = 0;
  long double MiscValue = 0;
  long double PenaltyValue = 0;

  QStringList Narrative;

  static constexpr int TextWidth = 30; // the asset and the lenders

  bool operator==(const TAdvRefinTransferClass &) const = default;
};

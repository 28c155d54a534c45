#pragma once
// The plain records that carry the schedule's inputs and its options page
// between the schedule window and its buffer (TbufVoroRovuz). They hold
// values only: the buffer fills the prompts and item lists, the window
// copies its controls in and out.
//
// The names of the input values are the element names under which the
// Amortization data file stores them.

#include "frame/files/loan_matrix_transfer_rec.h" // TDropDownXfer

#include <QString>

#include <array>
#include <cstdint>

// Slots of TcalcAmortTransferRec::Captions. Slots 11-13 and 15-17 stay
// empty.
namespace AmortCaption {
inline constexpr int Amount = 0;
inline constexpr int Periods = 1;
inline constexpr int Rate = 2;
inline constexpr int Payment = 3;
inline constexpr int OrgDate = 4;
inline constexpr int FirstPmtDate = 5;
inline constexpr int PmtFreq = 6;
inline constexpr int CmpFreq = 7;
inline constexpr int Points = 8;
inline constexpr int AmortMthd = 9;
inline constexpr int AnnualTotals = 10;
inline constexpr int RunningTotals = 14;
} // namespace AmortCaption

// The inputs of the calculator page.
struct TcalcAmortTransferRec {
  std::array<QString, 18> Captions;   // prompts, at most 255 characters each
  double oedPVValue = 0;              // amount of loan
  uint16_t oedNumPmtsValue = 0;       // number of payment periods
  float oedRateValue = 0;             // annual rate, percent
  double oedPmtValue = 0;             // periodic payment
  double oedOrgDateValue = 0;         // origination date (day number)
  double oedFirstPmtDateValue = 0;    // first payment date (day number)
  TDropDownXfer cbxPYRXfer;           // payment period: index = frequency code - 1
  TDropDownXfer cbxCmpPYRXfer;        // compounding period: index = frequency code
  float oedPointsValue = 0;           // points, percent of the loan amount
  TDropDownXfer cbxAmortMthdXfer;     // amortizing method: index = method code
};

// The options page: what a new window starts from and the defaults it
// applies. Every triple's list is a copy of one of the buffer's lists; only
// the indexes are kept in the settings.
struct TcalcAmortOptionsTransferRec {
  // "When Calculator Opens use:"
  bool Lastenteredcalculation = true;
  bool Defaults = false;
  // "Defaults are:"
  bool Local = false;
  bool Global = false;
  bool Publishers = true;

  std::array<QString, 14> OptionCaptions;

  float lDefaultRateText = 0;                     // percent
  TDropDownXfer lDefaultPYRText;                  // payment frequencies
  TDropDownXfer lDefaultCmpPYRText;               // compounding frequencies
  TDropDownXfer DefaultRoundingMthd;              // shown only: never saved, never applied
  TDropDownXfer lDefaultlDaysPerYearText;         // "360", "364", "365"
  TDropDownXfer DefaultAccelMthdText;             // acceleration methods
  TDropDownXfer DefaultPointsPaidMthdText;        // points paid, without "None"
  TDropDownXfer DefaultLongInterestPmtMthdText;   // odd-days interest paid when
  TDropDownXfer DefaultLongInterestCalcMthdText;  // odd-days interest calculation
  TDropDownXfer DefaultShortInterestPmtMthdText;  // short-period interest paid how
  TDropDownXfer DefaultShortInterestCalcMthdText; // short-period interest calculation
  TDropDownXfer lDefaultAmortMthdText;            // amortizing methods
  float lDefaultPointsText = 0;                   // percent

  std::array<QString, 3> OptionNotes;
};

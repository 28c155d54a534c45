#pragma once
// The loan matrix's inputs as its window, its buffer and its data file carry
// them. A plain record: the buffer fills the prompts and lists and sets the
// publisher's values.

#include "frame/files/drop_down_xfer.h"

#include <QString>
#include <array>
#include <cstdint>

// One input page of the matrix.
struct TLoanMatrixPage {
  long double PV = 0;       // amount of loan; the unknown of the amount page
  int16_t NumPmts = 0;      // initial total number of periods
  float Rate = 0;           // initial annual rate, percent
  long double Pmt = 0;      // periodic payment; the unknown of the payment page
  TDropDownXfer PYR;        // payment frequency: index = frequency code - 1
  TDropDownXfer CmpPYR;     // compounding frequency: index = frequency code
  long double RateStep = 0; // percentage points from one rate column to the next
  int32_t NumPmtsStep = 0;  // periods from one row to the next
};

struct TcalcLoanMatrixTransferRec {
  std::array<QString, 9> Captions;
  TLoanMatrixPage PaymentPage; // solves the periodic payment
  TLoanMatrixPage AmountPage;  // solves the amount of loan
  // Carried from the global defaults; not used by the matrix, not stored.
  TDropDownXfer PmtMthdXfer;
  TDropDownXfer AmortMthdXfer;
};

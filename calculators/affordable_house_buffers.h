#pragma once
// The affordable house calculator's records and buffer: from an income,
// the share of it for housing, the yearly costs of the house, a rate, a
// term and the cash at hand, the loan the buyer can carry and the price it
// allows. Every input is given; both results and a sentence on the cash
// share are always computed.

#include "calculators/quick_calc_fields.h"
#include "engine/affordable_house_equations.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

enum TAffHsePrompt : int {
  kAffPromptAnnualIncome,
  kAffPromptCashAvailable,
  kAffPromptRate,
  kAffPromptNumPmts,
  kAffPromptEstTaxIns,
  kAffPromptEstMaintenance,
  kAffPromptPercentIncome,
  kAffPromptPV,               // stored without its '&'
  kAffPromptAffordableAmount, // stored without its '&'
  kAffPromptCount
};

class TcalcAffHseTransferRec {
public:
  std::array<QString, kAffPromptCount> Captions;
  QString ResultText;
  double AnnualIncome = 0;
  double CashAvailable = 0;
  float Rate = 0; // percent
  qint16 NumPmts = 0;
  double EstTaxIns = 0;
  double EstMaintenance = 0;
  float PercentIncome = 0; // percent
  double PV = 0;
  double AffordableAmount = 0;
};

class TcalcAffHseOptionsTransferRec : public TCalcStartOptions {
public:
  std::array<QString, 1> Captions;
  float DefaultRate = 0;
};

class TbufAffHse : public TQuickCalcBufferOf<TbufAffHse, TcalcAffHseTransferRec, TcalcAffHseOptionsTransferRec> {
public:
  TbufAffHse();
  ~TbufAffHse() override;

  static const Layout &Table();

  // An income of 0 (713), a rate below 0.001 % (716), a term of 0 (714) or
  // a negative one are refused; housing costs that leave nothing for the
  // loan give zeros.
  void Calculate() override;

private:
  std::unique_ptr<TequAffordableHouse> equation_;
};

#include "calculators/down_payment_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcAutomobileLoanTransferClass;
using Opt = TcalcAutomobileLoanOptionsTransferClass;

constexpr QSize kDesignSize(406, 578);
constexpr int kMinHeight = 500;

// The rows both windows share after the price and the down payment.
template <class W> void AddLoanRows(W &w) {
  w.oedLoanAmount = w.template AddField<TqdNumEdit>(&Rec::LoanAmount, "oedLoanAmount", "lLoanAmount", 6);
  w.oedNumPeriods = w.template AddField<TqdNumEdit>(&Rec::NumPeriods, "oedNumPeriods", "lNumPeriods", 10);
  w.oedRate = w.template AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81);
  w.oedPmt = w.template AddField<TqdNumEdit>(&Rec::Pmt, "oedPmt", "lPmt", 11);
  w.cbxPYR = w.template AddField<QComboBox>(&Rec::PYR, "cbxPYR", "lPYR", 16);
  w.cbxCmpPYR = w.template AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  w.cbxPmtMthd = w.template AddField<QComboBox>(&Rec::PmtMthd, "cbxPmtMthd", "lPmtMthd", 25);
  w.cbxAmortMthd = w.template AddField<QComboBox>(&Rec::AmortMthd, "cbxAmortMthd", "lAmortMthd", 12);
  w.oedInterest = w.template AddField<TqdNumEdit>(&Rec::Interest, "oedInterest", "lInterest", 0, 0,
                                                  TFieldRole::Result);
  w.oedTotalPrincipalInterest = w.template AddField<TqdNumEdit>(
      &Rec::TotalPrincipalInterest, "oedTotalPrincipalInterest", "lTotalPrincipalInterest", 0, 0,
      TFieldRole::Result);
}

template <class W> void AddLocalDefaults(W &w) {
  w.template AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  w.template AddLocalDefault<QComboBox>(&Opt::DefaultPYR, "cbxDefaultPYR", "lDefaultPYR", 16);
  w.template AddLocalDefault<QComboBox>(&Opt::DefaultPmtMthd, "cbxDefaultPmtMthd", "lDefaultPmtMthd", 25);
  w.template AddLocalDefault<QComboBox>(&Opt::DefaultAmortMthd, "cbxDefaultAmortMthd", "lDefaultAmortMthd", 12);
  w.oedDefaultRate = w.template AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultRate", "lDefaultRate", 81);
}

} // namespace

TcalcAutomobileLoan::TcalcAutomobileLoan(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::AutomobileLoan, owner) {
  setObjectName(QStringLiteral("calcAutomobileLoan"));
  oedCarPrice = AddField<TqdNumEdit>(&Rec::Price, "oedCarPrice", "lCarPrice", 6230);
  oedDownPayment = AddField<TqdNumEdit>(&Rec::DownPayment, "oedDownPayment", "lDownPayment", 6250);
  AddLoanRows(*this);
  oedDownPaymentPercentage = AddField<TqdNumEdit>(&Rec::DownPaymentPercentage, "oedDownPaymentPercentage",
                                                  "lDownPaymentPercentage", 0, 0, TFieldRole::Result);
  AddLocalDefaults(*this);
  SetBaseCaption(LoadStr(Sid::SCaptionAutomobile));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(kDesignSize, kMinHeight);
}

TcalcAutomobileLoan::~TcalcAutomobileLoan() = default;

void TcalcAutomobileLoan::LoadOwnCaptions() {
  LabelOf(oedDefaultRate)->setText(Buffer().Options.RatePrompt);
  lHelpText()->setText(LoadStr(Sid::SHelpLineOneUnknown));
}

TcalcMortgageLoan::TcalcMortgageLoan(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::MortgageLoan, owner) {
  setObjectName(QStringLiteral("calcMortgageLoan"));
  oedPrice = AddField<TqdNumEdit>(&Rec::Price, "oedPrice", "lPrice", 6290);
  oedDownPaymentPercentage = AddField<TqdNumEdit>(&Rec::DownPaymentPercentage, "oedDownPaymentPercentage",
                                                  "lDownPaymentPercentage", 6270);
  AddLoanRows(*this);
  oedDownPayment =
      AddField<TqdNumEdit>(&Rec::DownPayment, "oedDownPayment", "lDownPayment", 6250, 0, TFieldRole::Result);
  AddLocalDefaults(*this);
  SetBaseCaption(LoadStr(Sid::SCaptionMortgage));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(kDesignSize, kMinHeight);
}

TcalcMortgageLoan::~TcalcMortgageLoan() = default;

void TcalcMortgageLoan::LoadOwnCaptions() {
  LabelOf(oedDefaultRate)->setText(Buffer().Options.RatePrompt);
  lHelpText()->setText(LoadStr(Sid::SHelpLineOneUnknown));
}

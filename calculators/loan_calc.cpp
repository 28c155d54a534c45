#include "calculators/loan_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcLoanTransferRec;
using Opt = TcalcLoanOptionsTransferRec;

constexpr QSize kDesignSize(406, 467);
constexpr int kMinHeight = 450;

} // namespace

TcalcLoan::TcalcLoan(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::Loan, owner) {
  setObjectName(QStringLiteral("calcLoan"));

  oedPV = AddField<TqdNumEdit>(&Rec::PV, "oedPV", "lPV", 6, kSolvedAmount);
  oedPV->SetAcceptNegatives(false);
  oedNumPmts = AddField<TqdNumEdit>(&Rec::NumPmts, "oedNumPmts", "lNumPmts", 97, kSolvedTerm);
  oedRate = AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81, kSolvedRate);
  oedPmt = AddField<TqdNumEdit>(&Rec::Pmt, "oedPmt", "lPmt", 11, kSolvedPayment);
  cbxPYR = AddField<QComboBox>(&Rec::PYR, "cbxPYR", "lPYR", 16);
  cbxCmpPYR = AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  cbxPmtMthd = AddField<QComboBox>(&Rec::PmtMthd, "cbxPmtMthd", "lPmtMthd", 25);
  cbxAmortMthd = AddField<QComboBox>(&Rec::AmortMthd, "cbxAmortMthd", "lAmortMthd", 12);
  oedInterest = AddField<TqdNumEdit>(&Rec::Interest, "oedInterest", "lInterest", 0, 0, TFieldRole::Result);
  lPV = LabelOf(oedPV);
  lNumPmts = LabelOf(oedNumPmts);
  lRate = LabelOf(oedRate);
  lPmt = LabelOf(oedPmt);
  lPYR = LabelOf(cbxPYR);
  lCmpPYR = LabelOf(cbxCmpPYR);
  lPmtMthd = LabelOf(cbxPmtMthd);
  lAmortMthd = LabelOf(cbxAmortMthd);
  lInterest = LabelOf(oedInterest);
  lAsteriskPV = MarkOf(oedPV);
  lAsteriskNumPmts = MarkOf(oedNumPmts);
  lAsteriskRate = MarkOf(oedRate);
  lAsteriskPmt = MarkOf(oedPmt);

  cbxDefaultAmortMthd = AddLocalDefault<QComboBox>(&Opt::DefaultAmortMthd, "cbxDefaultAmortMthd",
                                                   "lDefaultAmortMthd", 12);
  cbxDefaultPmtMthd = AddLocalDefault<QComboBox>(&Opt::DefaultPmtMthd, "cbxDefaultPmtMthd", "lDefaultPmtMthd", 25);
  cbxDefaultCmpPYR = AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  cbxDefaultPYR = AddLocalDefault<QComboBox>(&Opt::DefaultPYR, "cbxDefaultPYR", "lDefaultPYR", 16);
  oedDefaultRate = AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultRate", "lDefaultRate", 81);
  lDefaultAmortMthd = LabelOf(cbxDefaultAmortMthd);
  lDefaultPmtMthd = LabelOf(cbxDefaultPmtMthd);
  lDefaultCmpPYR = LabelOf(cbxDefaultCmpPYR);
  lDefaultPYR = LabelOf(cbxDefaultPYR);
  lDefaultRate = LabelOf(oedDefaultRate);

  SetBaseCaption(LoadStr(Sid::SCaptionLoan) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(kDesignSize, kMinHeight);
}

TcalcLoan::~TcalcLoan() = default;

void TcalcLoan::LoadOwnCaptions() { lHelpText()->setText(LoadStr(Sid::SHelpLineOneUnknown)); }

#include "calculators/balloon_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcBallPmtTransferRec;
using Opt = TcalcBallPmtOptionsTransferRec;

} // namespace

TcalcBallPmt::TcalcBallPmt(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::BallPmt, owner) {
  setObjectName(QStringLiteral("calcBallPmt"));

  pedPV = AddField<TqdNumEdit>(&Rec::PV, "pedPV", "lPV", 6, kSolvedAmount);
  pedRate = AddField<TqdNumEdit>(&Rec::Rate, "pedRate", "lRate", 81, kSolvedRate);
  pedPeriodDue = AddField<TqdNumEdit>(&Rec::PeriodDue, "pedPeriodDue", "lPeriodDue", 328, kSolvedBalloonPeriod);
  pedPmt = AddField<TqdNumEdit>(&Rec::Pmt, "pedPmt", "lPmt", 271, kSolvedPayment);
  pedFV = AddField<TqdNumEdit>(&Rec::FV, "pedFV", "lFV", 86, kSolvedBalloonAmount);
  cbxPYR = AddField<QComboBox>(&Rec::PYR, "cbxPYR", "lPYR", 16);
  cbxCmpPYR = AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  cbxPmtMthd = AddField<QComboBox>(&Rec::PmtMthd, "cbxPmtMthd", "lPmtMthd", 25);
  pedInterest = AddField<TqdNumEdit>(&Rec::Interest, "pedInterest", "lInterest", 0, 0, TFieldRole::Result);
  lAsteriskPV = MarkOf(pedPV);
  lAsteriskRate = MarkOf(pedRate);
  lAsteriskPmt = MarkOf(pedPmt);
  lAsteriskPeriodDue = MarkOf(pedPeriodDue);
  lAsteriskFV = MarkOf(pedFV);
  // The balloon period is taken to the nearest payment and keeps its
  // designed format in every country.
  SetRounded(pedPeriodDue);
  KeepDesignedFormat(pedPeriodDue);

  cbxDefaultPmtMthd = AddLocalDefault<QComboBox>(&Opt::DefaultPmtMthd, "cbxDefaultPmtMthd", "lDefaultPmtMthd", 25);
  cbxDefaultCmpPYR = AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  cbxDefaultPYR = AddLocalDefault<QComboBox>(&Opt::DefaultPYR, "cbxDefaultPYR", "lDefaultPYR", 16);
  pedDefaultRate = AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "pedDefaultRate", "lDefaultRate", 81);

  SetPrintHint(Sid::SHintPrint);
  SetAlwaysSaveOptions(true);
  SetBaseCaption(LoadStr(Sid::SCaptionBalloon));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(QSize(406, 467), 450);
}

TcalcBallPmt::~TcalcBallPmt() = default;

void TcalcBallPmt::LoadOwnCaptions() { lHelpText()->setText(Buffer().Inputs.HelpText); }

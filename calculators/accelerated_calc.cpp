#include "calculators/accelerated_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcAccPmtTransferRec;
using Opt = TcalcAccPmtOptionsTransferRec;

} // namespace

TcalcAccPmt::TcalcAccPmt(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::AccPmt, owner) {
  setObjectName(QStringLiteral("calcAccPmt"));

  oedPV = AddField<TqdNumEdit>(&Rec::PV, "oedPV", "lPV", 6);
  oedNumPmts = AddField<TqdNumEdit>(&Rec::NumPmts, "oedNumPmts", "lNumPmts", 97);
  oedRate = AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81);
  oedIncAfter = AddField<TqdNumEdit>(&Rec::IncAfter, "oedIncAfter", "lIncAfter", 395);
  oedExtraPd = AddField<TqdNumEdit>(&Rec::ExtraPd, "oedExtraPd", "lExtraPd", 57);
  cbxPYR = AddField<QComboBox>(&Rec::PYR, "cbxPYR", "lPYR", 16);
  cbxCmpPYR = AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  cbxPmtMthd = AddField<QComboBox>(&Rec::PmtMthd, "cbxPmtMthd", "lPmtMthd", 25);
  cbxAmortMthd = AddField<QComboBox>(&Rec::AmortMthd, "cbxAmortMthd", "lAmortMthd", 12);
  oedNewNumPmts = AddField<TqdNumEdit>(&Rec::PeriodsToPayOff, "oedNewNumPmts", "lNewNumPmts", 0, 0,
                                       TFieldRole::Result);
  oedIntSaved = AddField<TqdNumEdit>(&Rec::InterestSaved, "oedIntSaved", "lIntSaved", 0, 0, TFieldRole::Result);

  cbxDefaultAmortMthd =
      AddLocalDefault<QComboBox>(&Opt::DefaultAmortMthd, "cbxDefaultAmortMthd", "lDefaultAmortMthd", 12);
  cbxDefaultPmtMthd = AddLocalDefault<QComboBox>(&Opt::DefaultPmtMthd, "cbxDefaultPmtMthd", "lDefaultPmtMthd", 25);
  cbxDefaultCmpPYR = AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  cbxDefaultPYR = AddLocalDefault<QComboBox>(&Opt::DefaultPYR, "cbxDefaultPYR", "lDefaultPYR", 16);
  oedDefaultRate = AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultRate", "lDefaultRate", 81);
  KeepDesignedFormat(oedDefaultRate);

  SetBaseCaption(LoadStr(Sid::SCaptionAccelerated) + QStringLiteral("  ") + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(QSize(406, 467), 450);
}

TcalcAccPmt::~TcalcAccPmt() = default;

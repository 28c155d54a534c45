/*
 * Builds the remaining balance window on the generic quick calculator window. Each row is created
 * from the buffer's field table by record member, so prompts, item lists and transfers to and from
 * the record need no code here. The constructor then adds the five local-default controls, sets
 * the caption, passes the title to the buffer and fixes the designed size.
 */
#include "calculators/remaining_balance_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcRemBalTransferRec;
using Opt = TcalcRemBalOptionsTransferRec;

} // namespace

TcalcRemBal::TcalcRemBal(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::RemBal, owner) {
  setObjectName(QStringLiteral("calcRemBal"));

  // Rows are added in call order, which also makes oedPV the first input. The last number is each
  // control's help topic.
  oedPV = AddField<TqdNumEdit>(&Rec::PV, "oedPV", "lPV", 6);
  oedNumPmts = AddField<TqdNumEdit>(&Rec::NumPmts, "oedNumPmts", "lNumPmts", 97);
  oedRate = AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81);
  cbxPYR = AddField<QComboBox>(&Rec::PYR, "cbxPYR", "lPYR", 16);
  cbxCmpPYR = AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  cbxPmtMthd = AddField<QComboBox>(&Rec::PmtMthd, "cbxPmtMthd", "lPmtMthd", 25);
  cbxAmortMthd = AddField<QComboBox>(&Rec::AmortMthd, "cbxAmortMthd", "lAmortMthd", 12);
  oedBalAfter = AddField<TqdNumEdit>(&Rec::BalAfter, "oedBalAfter", "lBalAfter", 34);
  // Results get no help topic and code 0, so they have no solved mark. The Result role makes the
  // edit read-only and keeps it out of the tab order.
  oedFV = AddField<TqdNumEdit>(&Rec::Balance, "oedFV", "lFV", 0, 0, TFieldRole::Result);
  oedPmt = AddField<TqdNumEdit>(&Rec::Pmt, "oedPmt", "lPmt", 0, 0, TFieldRole::Result);

  cbxDefaultAmortMthd =
      AddLocalDefault<QComboBox>(&Opt::DefaultAmortMthd, "cbxDefaultAmortMthd", "lDefaultAmortMthd", 12);
  cbxDefaultPmtMthd = AddLocalDefault<QComboBox>(&Opt::DefaultPmtMthd, "cbxDefaultPmtMthd", "lDefaultPmtMthd", 25);
  cbxDefaultCmpPYR = AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  cbxDefaultPYR = AddLocalDefault<QComboBox>(&Opt::DefaultPYR, "cbxDefaultPYR", "lDefaultPYR", 16);
  oedDefaultRate = AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultRate", "lDefaultRate", 81);

  SetBaseCaption(LoadStr(Sid::SCaptionRemainingBalance) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  // This call comes last because SetDesignSize needs every control already built; 450 is the
  // scaler's minimum height.
  SetDesignSize(QSize(406, 467), 450);
}

TcalcRemBal::~TcalcRemBal() = default;

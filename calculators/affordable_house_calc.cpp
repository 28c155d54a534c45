#include "calculators/affordable_house_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcAffHseTransferRec;
using Opt = TcalcAffHseOptionsTransferRec;

} // namespace

TcalcAffHse::TcalcAffHse(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::AffHse, owner) {
  setObjectName(QStringLiteral("calcAffHse"));

  oedAnnualIncome = AddField<TqdNumEdit>(&Rec::AnnualIncome, "oedAnnualIncome", "lAnnualIncome", 161);
  oedCashAvailable = AddField<TqdNumEdit>(&Rec::CashAvailable, "oedCashAvailable", "lCashAvailable", 162);
  oedRate = AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81);
  oedNumPmts = AddField<TqdNumEdit>(&Rec::NumPmts, "oedNumPmts", "lNumPmts", 97);
  oedEstTaxIns = AddField<TqdNumEdit>(&Rec::EstTaxIns, "oedEstTaxIns", "lEstTaxIns", 163);
  oedEstMaintenance = AddField<TqdNumEdit>(&Rec::EstMaintenance, "oedEstMaintenance", "lEstMaintenance", 164);
  oedPercentIncome = AddField<TqdNumEdit>(&Rec::PercentIncome, "oedPercentIncome", "lPercentIncome", 165);
  oedPV = AddField<TqdNumEdit>(&Rec::PV, "oedPV", "lPV", 0, 0, TFieldRole::Result);
  oedAffordableAmount =
      AddField<TqdNumEdit>(&Rec::AffordableAmount, "oedAffordableAmount", "lAffordableAmount", 0, 0, TFieldRole::Result);

  lResult = new QLabel(this);
  lResult->setObjectName(QStringLiteral("lResult"));
  lResult->setAlignment(Qt::AlignCenter);
  QFont italic = lResult->font();
  italic.setItalic(true);
  lResult->setFont(italic);
  lResult->setStyleSheet(QStringLiteral("color: purple;"));
  AddWideRow(lResult);
  BindField(&Rec::ResultText, lResult);

  oedDefaultAnnualRate =
      AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultAnnualRate", "lDefaultAnnualRate", 81);

  SetBaseCaption(LoadStr(Sid::SCaptionAffordableHouse) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(QSize(406, 467), 450);
}

TcalcAffHse::~TcalcAffHse() = default;

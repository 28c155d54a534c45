/*
 * Builds the return-on-investment calculator window. Each AddField call binds an edit to one
 * member of the transfer record Rec, naming the control and its label. The last four fields are
 * marked as results. Three of the result edits then get their own number formats. Finally the
 * caption is assembled from two loaded strings and the window gets its design size.
 */
#include "calculators/roi_calc.h"

#include "resources/string_table.h"

namespace {

using Rec = TcalcIntRateTransferClass;

// Percentages with one decimal; years with two.
void SetFormat(TqdNumEdit *edit, int digits, int decimals, const QString &right) {
  // The edit format and the display format get identical settings, so a value reads the same while
  // typed and once shown; for example the percent results get 5 digits, 1 decimal and a right-hand
  // "%".
  for (TEzEditFormat *f : {&edit->EditFormat(), static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    f->SetDigits(digits);
    f->SetDecimals(decimals);
    f->SetRightInfo(right);
  }
}

} // namespace

TcalcIntRate::TcalcIntRate(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::IntRate, owner) {
  setObjectName(QStringLiteral("calcIntRate"));

  oedAmtInv = AddField<TqdNumEdit>(&Rec::AmtInv, "oedAmtInv", "lAmtInv", 405);
  oedStartDate = AddField<QDateEdit>(&Rec::StartDate, "oedStartDate", "lStartDate", 41);
  oedAmtRet = AddField<TqdNumEdit>(&Rec::AmtRet, "oedAmtRet", "lAmtRet", 217);
  oedEndDate = AddField<QDateEdit>(&Rec::EndDate, "oedEndDate", "lEndDate", 42);
  oedGainLoss = AddField<TqdNumEdit>(&Rec::GainLoss, "oedGainLoss", "lGainLoss", 0, 0, TFieldRole::Result);
  oedPctGainLoss =
      AddField<TqdNumEdit>(&Rec::PctGainLoss, "oedPctGainLoss", "lPctGainLoss", 0, 0, TFieldRole::Result);
  oedAnnualizedROI =
      AddField<TqdNumEdit>(&Rec::AnnualizedROI, "oedAnnualizedROI", "lAnnualizedROI", 0, 0, TFieldRole::Result);
  oedNumYears = AddField<TqdNumEdit>(&Rec::NumYears, "oedNumYears", "lNumYears", 0, 0, TFieldRole::Result);
  // Only these three results get a format here; KeepDesignedFormat is then called on each of them.
  SetFormat(oedPctGainLoss, 5, 1, QStringLiteral("%"));
  SetFormat(oedAnnualizedROI, 5, 1, QStringLiteral("%"));
  SetFormat(oedNumYears, 2, 2, QString());
  for (const TEzNumEd *edit : {oedPctGainLoss, oedAnnualizedROI, oedNumYears})
    KeepDesignedFormat(edit);

  SetBaseCaption(LoadStr(Sid::SCaptionROI) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(QSize(406, 467), 450);
}

TcalcIntRate::~TcalcIntRate() = default;

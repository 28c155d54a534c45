#include "calculators/loan_calc.h"

#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kDesignSize(406, 467);
constexpr int kMinHeight = 450;

} // namespace

TcalcLoan::TcalcLoan(QWidget *owner)
    : TQuickCalcWindow(TCalcKind::Loan, owner), buffer_(std::make_unique<TbufLoan>()) {
  setObjectName(QStringLiteral("calcLoan"));

  oedPV = NewMoneyEdit(QStringLiteral("oedPV"));
  oedPV->SetAcceptNegatives(false);
  oedNumPmts = NewCountEdit(QStringLiteral("oedNumPmts"));
  oedRate = NewRateEdit(QStringLiteral("oedRate"));
  oedPmt = NewMoneyEdit(QStringLiteral("oedPmt"));
  cbxPYR = NewChoice(QStringLiteral("cbxPYR"));
  cbxCmpPYR = NewChoice(QStringLiteral("cbxCmpPYR"));
  cbxPmtMthd = NewChoice(QStringLiteral("cbxPmtMthd"));
  cbxAmortMthd = NewChoice(QStringLiteral("cbxAmortMthd"));
  oedInterest = NewResultEdit(QStringLiteral("oedInterest"));

  lPV = NewPrompt(QStringLiteral("lPV"), oedPV);
  lNumPmts = NewPrompt(QStringLiteral("lNumPmts"), oedNumPmts);
  lRate = NewPrompt(QStringLiteral("lRate"), oedRate);
  lPmt = NewPrompt(QStringLiteral("lPmt"), oedPmt);
  lPYR = NewPrompt(QStringLiteral("lPYR"), cbxPYR);
  lCmpPYR = NewPrompt(QStringLiteral("lCmpPYR"), cbxCmpPYR);
  lPmtMthd = NewPrompt(QStringLiteral("lPmtMthd"), cbxPmtMthd);
  lAmortMthd = NewPrompt(QStringLiteral("lAmortMthd"), cbxAmortMthd);
  lInterest = NewPrompt(QStringLiteral("lInterest"), oedInterest);

  lAsteriskPV = AddInputRow(lPV, oedPV, true);
  lAsteriskNumPmts = AddInputRow(lNumPmts, oedNumPmts, true);
  lAsteriskRate = AddInputRow(lRate, oedRate, true);
  lAsteriskPmt = AddInputRow(lPmt, oedPmt, true);
  AddInputRow(lPYR, cbxPYR, false);
  AddInputRow(lCmpPYR, cbxCmpPYR, false);
  AddInputRow(lPmtMthd, cbxPmtMthd, false);
  AddInputRow(lAmortMthd, cbxAmortMthd, false);
  AddInputRow(lInterest, oedInterest, false);

  oedDefaultRate = NewRateEdit(QStringLiteral("oedDefaultRate"), false);
  cbxDefaultPYR = NewChoice(QStringLiteral("cbxDefaultPYR"), false);
  cbxDefaultCmpPYR = NewChoice(QStringLiteral("cbxDefaultCmpPYR"), false);
  cbxDefaultPmtMthd = NewChoice(QStringLiteral("cbxDefaultPmtMthd"), false);
  cbxDefaultAmortMthd = NewChoice(QStringLiteral("cbxDefaultAmortMthd"), false);
  lDefaultAmortMthd = NewPrompt(QStringLiteral("lDefaultAmortMthd"), cbxDefaultAmortMthd);
  lDefaultPmtMthd = NewPrompt(QStringLiteral("lDefaultPmtMthd"), cbxDefaultPmtMthd);
  lDefaultCmpPYR = NewPrompt(QStringLiteral("lDefaultCmpPYR"), cbxDefaultCmpPYR);
  lDefaultPYR = NewPrompt(QStringLiteral("lDefaultPYR"), cbxDefaultPYR);
  lDefaultRate = NewPrompt(QStringLiteral("lDefaultRate"), oedDefaultRate);
  AddLocalDefaultRow(lDefaultAmortMthd, cbxDefaultAmortMthd);
  AddLocalDefaultRow(lDefaultPmtMthd, cbxDefaultPmtMthd);
  AddLocalDefaultRow(lDefaultCmpPYR, cbxDefaultCmpPYR);
  AddLocalDefaultRow(lDefaultPYR, cbxDefaultPYR);
  AddLocalDefaultRow(lDefaultRate, oedDefaultRate);

  const std::pair<QWidget *, int> contexts[] = {
      {oedPV, 6},          {oedNumPmts, 97},        {oedRate, 81},           {oedPmt, 11},
      {cbxPYR, 16},        {cbxCmpPYR, 13},         {cbxPmtMthd, 25},        {cbxAmortMthd, 12},
      {oedDefaultRate, 81}, {cbxDefaultPYR, 16},    {cbxDefaultCmpPYR, 13}, {cbxDefaultPmtMthd, 25},
      {cbxDefaultAmortMthd, 12}, {btnCalc(), 118},  {btnCopy(), 27},         {btnPrint(), 26},
      {btnHelp(), 24},     {btnReset(), 19},        {btnUndo(), 28},         {btnClose(), 381}};
  for (const auto &[control, context] : contexts)
    platform::SetHelpContext(control, context);

  SetBaseCaption(LoadStr(Sid::SCaptionLoan) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  buffer_->SetTitle(windowTitle());
  SetDesignSize(kDesignSize, kMinHeight);
}

TcalcLoan::~TcalcLoan() = default;

void TcalcLoan::LoadInputCaptions() {
  buffer_->GetCaptions(InputsRec, OptionsRec);
  const auto &c = InputsRec.Captions;
  lPV->setText(c[kLoanPromptPV]);
  lNumPmts->setText(c[kLoanPromptNumPmts]);
  lRate->setText(c[kLoanPromptRate]);
  lPmt->setText(c[kLoanPromptPmt]);
  lPYR->setText(c[kLoanPromptPYR]);
  lCmpPYR->setText(c[kLoanPromptCmpPYR]);
  lPmtMthd->setText(c[kLoanPromptPmtMthd]);
  lAmortMthd->setText(c[kLoanPromptAmortMthd]);
  lInterest->setText(c[kLoanPromptInterest]);
  ShowChoice(cbxPYR, InputsRec.PYR);
  ShowChoice(cbxCmpPYR, InputsRec.CmpPYR);
  ShowChoice(cbxPmtMthd, InputsRec.PmtMthd);
  ShowChoice(cbxAmortMthd, InputsRec.AmortMthd);

  const auto &o = OptionsRec.Captions;
  lDefaultAmortMthd->setText(o[kLoanOptionAmortMthd]);
  lDefaultPmtMthd->setText(o[kLoanOptionPmtMthd]);
  lDefaultCmpPYR->setText(o[kLoanOptionCmpPYR]);
  lDefaultPYR->setText(o[kLoanOptionPYR]);
  lDefaultRate->setText(o[kLoanOptionRate]);
  ShowChoice(cbxDefaultAmortMthd, OptionsRec.DefaultAmortMthd);
  ShowChoice(cbxDefaultPmtMthd, OptionsRec.DefaultPmtMthd);
  ShowChoice(cbxDefaultCmpPYR, OptionsRec.DefaultCmpPYR);
  ShowChoice(cbxDefaultPYR, OptionsRec.DefaultPYR);

  lHelpText()->setText(LoadStr(Sid::SHelpLineOneUnknown));
}

QString TcalcLoan::StatusPrompt() const { return InputsRec.Captions[kLoanPromptLoanDate]; }

void TcalcLoan::ReadInputs() {
  TcalcLoanTransferRec &r = InputsRec;
  // The count is checked first: a failed read leaves the record as it was.
  const qint16 numPmts = CountFromValue(oedNumPmts->NumericValue());
  r.PV = oedPV->NumericValue();
  r.NumPmts = numPmts;
  r.Rate = static_cast<float>(oedRate->NumericValue());
  r.Pmt = oedPmt->NumericValue();
  ReadChoice(cbxPYR, r.PYR);
  ReadChoice(cbxCmpPYR, r.CmpPYR);
  ReadChoice(cbxPmtMthd, r.PmtMthd);
  ReadChoice(cbxAmortMthd, r.AmortMthd);
  r.Interest = oedInterest->NumericValue();
  buffer_->SetInputs(r);
}

void TcalcLoan::ShowInputValues() {
  buffer_->GetInputs(InputsRec);
  const TcalcLoanTransferRec &r = InputsRec;
  oedPV->SetNumericValue(r.PV);
  oedNumPmts->SetNumericValue(r.NumPmts);
  oedRate->SetNumericValue(r.Rate);
  oedPmt->SetNumericValue(r.Pmt);
  ShowChoiceIndex(cbxPYR, r.PYR);
  ShowChoiceIndex(cbxCmpPYR, r.CmpPYR);
  ShowChoiceIndex(cbxPmtMthd, r.PmtMthd);
  ShowChoiceIndex(cbxAmortMthd, r.AmortMthd);
  oedInterest->SetNumericValue(r.Interest);
}

void TcalcLoan::ReadOptionControls(const TCalcStartOptions &flags) {
  TcalcLoanOptionsTransferRec &o = OptionsRec;
  ReadChoice(cbxDefaultAmortMthd, o.DefaultAmortMthd);
  ReadChoice(cbxDefaultPmtMthd, o.DefaultPmtMthd);
  ReadChoice(cbxDefaultCmpPYR, o.DefaultCmpPYR);
  ReadChoice(cbxDefaultPYR, o.DefaultPYR);
  o.DefaultRate = static_cast<float>(oedDefaultRate->NumericValue());
  static_cast<TCalcStartOptions &>(o) = flags;
  buffer_->SetOptions(o);
}

void TcalcLoan::ShowOptionControls() {
  buffer_->GetOptions(OptionsRec);
  const TcalcLoanOptionsTransferRec &o = OptionsRec;
  ShowChoiceIndex(cbxDefaultAmortMthd, o.DefaultAmortMthd);
  ShowChoiceIndex(cbxDefaultPmtMthd, o.DefaultPmtMthd);
  ShowChoiceIndex(cbxDefaultCmpPYR, o.DefaultCmpPYR);
  ShowChoiceIndex(cbxDefaultPYR, o.DefaultPYR);
  oedDefaultRate->SetNumericValue(o.DefaultRate);
}

QLabel *TcalcLoan::SolvedMark(quint8 code) const {
  switch (code) {
  case kSolvedAmount:
    return lAsteriskPV;
  case kSolvedTerm:
    return lAsteriskNumPmts;
  case kSolvedRate:
    return lAsteriskRate;
  case kSolvedPayment:
    return lAsteriskPmt;
  default:
    return nullptr;
  }
}

QWidget *TcalcLoan::FirstInput() const { return oedPV; }

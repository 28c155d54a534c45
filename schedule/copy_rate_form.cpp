#include "schedule/copy_rate_form.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "resources/string_table.h"
#include "schedule/copy_amount_form.h"

#include <QLabel>
#include <QPushButton>

namespace {

const TMaskFormat kRate{.Decimals = 4, .Digits = 2, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                        .UseThousandSeparator = false};
const TMaskFormat kPeriod{.Decimals = 0, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                          .UseThousandSeparator = false};

} // namespace

TbufCopyRate::TbufCopyRate() {
  Prompts = {LoadStr(Sid::SSwCopyRatePrompt), LoadStr(Sid::SSwCopyFromPrompt), LoadStr(Sid::SSwCopyToPrompt)};
}

TfrmCopyRate::TfrmCopyRate(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSwCopyRateCaption));
  oedRate = new TqdNumEdit(this);
  oedCopyFrom = new TqdNumEdit(this);
  oedCopyTo = new TqdNumEdit(this);
  oedRate->ApplyMaskFormat(kRate);
  oedCopyFrom->ApplyMaskFormat(kPeriod);
  oedCopyTo->ApplyMaskFormat(kPeriod);
  if (AppMasks().CountryCode != 1) {
    oedRate->ApplyMaskFormat(AppMasks().RateFormat);
    oedCopyFrom->ApplyMaskFormat(AppMasks().CountFormat);
    oedCopyTo->ApplyMaskFormat(AppMasks().CountFormat);
  }
  for (TqdNumEdit *e : {oedRate, oedCopyFrom, oedCopyTo})
    e->SetAcceptNegatives(false);
  lInterestRate_ = new QLabel(this);
  lCopyFrom_ = new QLabel(this);
  lCopyTo_ = new QLabel(this);
  const TCopyDialogParts parts = BuildCopyDialog(
      this, {{{lInterestRate_, oedRate}, {lCopyFrom_, oedCopyFrom}, {lCopyTo_, oedCopyTo}, {nullptr, nullptr}}}, 3,
      351);
  btnClose = parts.ok;
  btnCancel = parts.cancel;
  HelpBTN = parts.help;
  resize(281, 138);
}

TfrmCopyRate::~TfrmCopyRate() = default;

void TfrmCopyRate::showEvent(QShowEvent *event) {
  lInterestRate_->setText(buffer_.Prompts[0]);
  lCopyFrom_->setText(buffer_.Prompts[1]);
  lCopyTo_->setText(buffer_.Prompts[2]);
  setWindowTitle(LoadStr(Sid::SSwCopyRateCaption));
  QDialog::showEvent(event);
}

void TfrmCopyRate::SetCopyRate(int copyFrom, int copyTo, double rate) {
  oedCopyFrom->SetNumericValue(copyFrom);
  oedCopyTo->SetNumericValue(copyTo);
  oedRate->SetNumericValue(rate);
}

double TfrmCopyRate::CopyRate() const { return static_cast<double>(oedRate->NumericValue()); }
int TfrmCopyRate::CopyFrom() const { return RoundedPeriod(oedCopyFrom->NumericValue()); }
int TfrmCopyRate::CopyTo() const { return RoundedPeriod(oedCopyTo->NumericValue()); }

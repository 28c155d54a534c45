#include "schedule/copy_amount_form.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr int kCopyHelp = 351;

const TMaskFormat kMoney{.Decimals = 2, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                         .Spaces = 0, .UseThousandSeparator = true};
const TMaskFormat kIncrease{.Decimals = 2, .Digits = 2, .LeftInfo = {}, .RightInfo = QStringLiteral("%"),
                            .Spaces = 0, .UseThousandSeparator = false};
const TMaskFormat kPeriod{.Decimals = 0, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                          .UseThousandSeparator = false};

} // namespace

int RoundedPeriod(long double value) {
  if (!std::isfinite(value))
    return 0;
  const long double r = std::round(value);
  if (r > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (r < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

TCopyDialogParts BuildCopyDialog(QDialog *dialog, const std::array<std::pair<QLabel *, TqdNumEdit *>, 4> &rows,
                                 int rowCount, int helpContext) {
  auto *grid = new QGridLayout;
  for (int i = 0; i < rowCount; ++i) {
    auto [label, edit] = rows[static_cast<size_t>(i)];
    label->setBuddy(edit);
    platform::SetHelpContext(edit, helpContext);
    grid->addWidget(label, i, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, i, 1);
  }
  TCopyDialogParts parts;
  parts.ok = new QPushButton(LoadStr(Sid::SSwOK), dialog);
  parts.cancel = new QPushButton(LoadStr(Sid::SSwCancel), dialog);
  parts.help = new QPushButton(LoadStr(Sid::SSwHelp), dialog);
  parts.ok->setDefault(true);
  platform::SetHelpContext(parts.ok, 381);
  platform::SetHelpContext(parts.cancel, 119);
  platform::SetHelpContext(parts.help, helpContext);
  QObject::connect(parts.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(parts.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(parts.help, &QPushButton::clicked, dialog, [helpContext] { platform::ShowHelpContext(helpContext); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(parts.ok);
  buttons->addWidget(parts.cancel);
  buttons->addWidget(parts.help);
  platform::SetHelpContext(dialog, helpContext);
  platform::AddHelpKey(dialog);
  auto *layout = new QVBoxLayout(dialog);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  return parts;
}

TbufCopyAmount::TbufCopyAmount() {
  Rec.Prompts = {LoadStr(Sid::SSwCopyAmountPrompt), LoadStr(Sid::SSwCopyIncreasePrompt),
                 LoadStr(Sid::SSwCopyFromPrompt), LoadStr(Sid::SSwCopyToPrompt)};
}

TfrmCopyAmount::TfrmCopyAmount(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSwCopyAmountCaption));
  buffer_.Title = LoadStr(Sid::SSwCopyAmountTitle);
  oedExtraAmt = new TqdNumEdit(this);
  oedAnnualIncrease = new TqdNumEdit(this);
  oedCopyFrom = new TqdNumEdit(this);
  oedCopyTo = new TqdNumEdit(this);
  oedExtraAmt->ApplyMaskFormat(kMoney);
  oedAnnualIncrease->ApplyMaskFormat(kIncrease);
  oedCopyFrom->ApplyMaskFormat(kPeriod);
  oedCopyTo->ApplyMaskFormat(kPeriod);
  if (AppMasks().CountryCode != 1) {
    oedExtraAmt->ApplyMaskFormat(AppMasks().MoneyFormat);
    oedAnnualIncrease->ApplyMaskFormat(AppMasks().RateFormat);
  }
  for (TqdNumEdit *e : {oedExtraAmt, oedAnnualIncrease, oedCopyFrom, oedCopyTo})
    e->SetAcceptNegatives(false);
  lExtraAmount_ = new QLabel(this);
  lAnnualIncrease_ = new QLabel(this);
  lCopyFrom_ = new QLabel(this);
  lCopyTo_ = new QLabel(this);
  const TCopyDialogParts parts = BuildCopyDialog(
      this,
      {{{lExtraAmount_, oedExtraAmt}, {lAnnualIncrease_, oedAnnualIncrease}, {lCopyFrom_, oedCopyFrom},
        {lCopyTo_, oedCopyTo}}},
      4, kCopyHelp);
  platform::SetHelpContext(oedExtraAmt, 57);
  btnClose = parts.ok;
  btnCancel = parts.cancel;
  HelpBTN = parts.help;
  resize(283, 171);
}

TfrmCopyAmount::~TfrmCopyAmount() = default;

void TfrmCopyAmount::showEvent(QShowEvent *event) {
  lExtraAmount_->setText(buffer_.Rec.Prompts[0]);
  lAnnualIncrease_->setText(buffer_.Rec.Prompts[1]);
  lCopyFrom_->setText(buffer_.Rec.Prompts[2]);
  lCopyTo_->setText(buffer_.Rec.Prompts[3]);
  setWindowTitle(LoadStr(Sid::SSwCopyAmountCaption));
  QDialog::showEvent(event);
}

void TfrmCopyAmount::SetCopyAmount(int copyFrom, int copyTo, double annualIncrease, double amount) {
  oedCopyFrom->SetNumericValue(copyFrom);
  oedCopyTo->SetNumericValue(copyTo);
  oedAnnualIncrease->SetNumericValue(annualIncrease);
  oedExtraAmt->SetNumericValue(amount);
}

double TfrmCopyAmount::CopyAmount() const { return static_cast<double>(oedExtraAmt->NumericValue()); }
double TfrmCopyAmount::AnnualIncrease() const { return static_cast<double>(oedAnnualIncrease->NumericValue()); }
int TfrmCopyAmount::CopyFrom() const { return RoundedPeriod(oedCopyFrom->NumericValue()); }
int TfrmCopyAmount::CopyTo() const { return RoundedPeriod(oedCopyTo->NumericValue()); }

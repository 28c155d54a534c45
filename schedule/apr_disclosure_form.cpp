#include "schedule/apr_disclosure_form.h"

#include "engine/loan_records.h"
#include "engine/masks.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int kHelpContext = 5850;
const QString kSection = QStringLiteral("APRForm");
// Ten digit places with fixed dashes; an empty place is kept as a blank.
const QString kPhoneMask = QStringLiteral("999-999-9999;_");

using R = TfrmAprInfoTransferClass;

// The record's borrower fields, in the order of AccountFields.
const std::array<QString R::*, 13> kBorrower = {&R::FName, &R::Initial, &R::LName,    &R::Adrs1,   &R::Adrs2,
                                                &R::City,  &R::State,   &R::Zip,      &R::Business, &R::Country,
                                                &R::Phone1, &R::Phone2, &R::Extn};
const std::array<int, 13> kBorrowerWidths = {R::FNameWidth, R::InitialWidth, R::LNameWidth,   R::Adrs1Width,
                                             R::Adrs2Width, R::CityWidth,    R::StateWidth,   R::ZipWidth,
                                             R::BusinessWidth, R::CountryWidth, R::Phone1Width, R::Phone2Width,
                                             R::ExtnWidth};

struct TTextField {
  QString R::*Field;
  int Width;
};

using Setter = void (TAppInfoXML::*)(const QString &);
struct TCreditorKey {
  Setter Write;
  QString R::*Field;
};
// The "Creditor" keys in the order they are written.
const TCreditorKey kCreditorKeys[] = {
    {&TAppInfoXML::SetCreditorName, &R::Creditor},         {&TAppInfoXML::SetCreditorAddr1, &R::CreditorAdrs1},
    {&TAppInfoXML::SetCreditorAddr2, &R::CreditorAdrs2},   {&TAppInfoXML::SetCreditorCity, &R::CreditorCity},
    {&TAppInfoXML::SetCreditorState, &R::CreditorState},   {&TAppInfoXML::SetCreditorZip, &R::CreditorZip},
    {&TAppInfoXML::SetCreditorPhone1, &R::CreditorPh1},    {&TAppInfoXML::SetCreditorPhone2, &R::CreditorPh2},
    {&TAppInfoXML::SetCreditorCountry, &R::CreditorCountry}, {&TAppInfoXML::SetCreditorExt, &R::CreditorExt},
    {&TAppInfoXML::SetCreditorLoanOfficer, &R::LoanOfficer},
};

QString Spaced(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

} // namespace

// --- the buffer --------------------------------------------------------------------

TbufAprInfo::TbufAprInfo() : AccountRec(&AccountInfo()) {}

void TbufAprInfo::LoadPrompts() {
  if (!AprInfo)
    return;
  {
    // The borrower prompts are the account form's.
    TbufAccountInfo account;
    AprInfo->AccountPrompts = account.Transfer.AccountPrompts;
  }
  const Sid creditor[] = {Sid::SAdCreditorPrompt, Sid::SAdLoanOfficerPrompt, Sid::SAdAdrs1Prompt,
                          Sid::SAdAdrs2Prompt,    Sid::SAdCityPrompt,        Sid::SAdPhone2Prompt,
                          Sid::SAdPhone1Prompt,   Sid::SAdExtPrompt,         Sid::SAdCountryPrompt,
                          Sid::SAdStatePrompt,    Sid::SAdZipPrompt};
  for (size_t i = 0; i < AprInfo->CreditorPrompts.size(); ++i)
    AprInfo->CreditorPrompts[i] = LoadStr(creditor[i]);
  const Sid requirements[] = {Sid::SAdFilingFees, Sid::SAdNonFiling, Sid::SAdDollar, Sid::SAdSecurityPrompt,
                              Sid::SAdItemizePrompt};
  for (size_t i = 0; i < AprInfo->RequirementPrompts.size(); ++i)
    AprInfo->RequirementPrompts[i] = LoadStr(requirements[i]);
  AprInfo->InsurancePrompt = LoadStr(Sid::SAdInsurancePrompt);
}

void TbufAprInfo::GetPrompts(TfrmAprInfoTransferClass &target) const {
  if (!AprInfo)
    return;
  target.AccountPrompts = AprInfo->AccountPrompts;
  target.CreditorPrompts = AprInfo->CreditorPrompts;
  target.RequirementPrompts = AprInfo->RequirementPrompts;
  target.InsurancePrompt = AprInfo->InsurancePrompt;
}

namespace {
// Every value field of the record, prompts left alone.
void CopyValues(const R &from, R &to) {
  R copy = from;
  copy.AccountPrompts = to.AccountPrompts;
  copy.CreditorPrompts = to.CreditorPrompts;
  copy.RequirementPrompts = to.RequirementPrompts;
  copy.InsurancePrompt = to.InsurancePrompt;
  to = std::move(copy);
}
} // namespace

void TbufAprInfo::GetInputs(TfrmAprInfoTransferClass &target) const {
  if (AprInfo)
    CopyValues(*AprInfo, target);
}

void TbufAprInfo::SetInputs(const TfrmAprInfoTransferClass &source) {
  if (AprInfo)
    CopyValues(source, *AprInfo);
}

void TbufAprInfo::Clear() {
  if (!AprInfo)
    return;
  R empty;
  empty.CreditLife = true;
  CopyValues(empty, *AprInfo);
}

void TbufAprInfo::SaveChoices(const QString &section) const {
  if (!AprInfo || !AppInfo)
    return;
  const R &a = *AprInfo;
  TAppInfoXML &s = *AppInfo;
  s.WriteBool(section, QStringLiteral("AmtCheckedText"), a.amtYes);
  s.WriteBool(section, QStringLiteral("amtNoText"), a.amtNo);
  s.WriteString(section, QStringLiteral("creditText"), a.Creditor);
  s.WriteBool(section, QStringLiteral("securityText"), a.SecProperty);
  s.WriteBool(section, QStringLiteral("SecOthersText"), a.SecOther);
  s.WriteBool(section, QStringLiteral("PaymentPenaltyText"), a.PrepaymtPenalty);
  s.WriteBool(section, QStringLiteral("PaymentRefundText"), a.prepaymentRefund);
  s.WriteString(section, QStringLiteral("CreditorLoanOfficerText"), a.LoanOfficer);
  s.WriteString(section, QStringLiteral("CreditorAdrs1Text"), a.CreditorAdrs1);
  s.WriteString(section, QStringLiteral("CreditorAdrs2Text"), a.CreditorAdrs2);
  s.WriteString(section, QStringLiteral("CreditorCityText"), a.CreditorCity);
  s.WriteString(section, QStringLiteral("CreditorStateText"), a.CreditorState);
  s.WriteString(section, QStringLiteral("CreditorZipText"), a.CreditorZip);
  s.WriteString(section, QStringLiteral("CreditorPh1Text"), a.CreditorPh1);
  s.WriteString(section, QStringLiteral("CreditorPh2Text"), a.CreditorPh2);
  s.WriteString(section, QStringLiteral("CreditorExtText"), a.CreditorExt);
  s.WriteString(section, QStringLiteral("CreditorCountryText"), a.CreditorCountry);
  s.WriteString(section, QStringLiteral("InsurenceText"), a.Insurance);
  s.WriteString(section, QStringLiteral("SecurityAssetText"), a.SecAsset);
  s.WriteFloat(section, QStringLiteral("FilingFeesText"), a.FilingFees);
  s.WriteFloat(section, QStringLiteral("NonFilingText"), a.NonFiling);
  s.WriteFloat(section, QStringLiteral("LateChargeText"), a.LateCharge);
  s.WriteInteger(section, QStringLiteral("rbgLatechargeIdx"), a.LatechargeIdx);
}

void TbufAprInfo::SaveCreditor() const {
  if (!AprInfo || !AppInfo)
    return;
  for (const TCreditorKey &k : kCreditorKeys)
    (AppInfo.get()->*k.Write)(AprInfo->*k.Field);
}

void TbufAprInfo::StoreBorrower() const {
  if (!AprInfo || !AccountRec)
    return;
  for (size_t i = 0; i < AccountFields.size(); ++i)
    AccountRec->*AccountFields[i].Account = (AprInfo->*kBorrower[i]).left(AccountFields[i].Width);
}

// --- the form ----------------------------------------------------------------------

TfrmAprInfo::TfrmAprInfo(QWidget *owner) : TfrmAccountInfo(owner) {
  setWindowTitle(LoadStr(Sid::SAdCaption));
  // The record keeps a shorter extension than the account does.
  oedExtn->setMaxLength(R::ExtnWidth);

  gbCreditInfo = new QGroupBox(Spaced(Sid::SAdCreditorGroup), this);
  const auto text = [](QWidget *parent, QLineEdit *&e, QLabel *&l, int width) {
    e = new QLineEdit(parent);
    e->setMaxLength(width);
    l = new QLabel(parent);
    l->setBuddy(e);
  };
  text(gbCreditInfo, oedCreditor, lCreditor, R::CreditorWidth);
  text(gbCreditInfo, oedLoanOfficer, lCreditorLoanOfficer, R::LoanOfficerWidth);
  text(gbCreditInfo, oedCrediorAddrs1, lCreditorAdrs1, R::CreditorAdrs1Width);
  text(gbCreditInfo, oedCreditorAdrs2, lCreditorAdrs2, R::CreditorAdrs2Width);
  text(gbCreditInfo, oedCreditorCity, lCreditorCity, R::CreditorCityWidth);
  text(gbCreditInfo, oedCreditorState, lCreditorState, R::CreditorStateWidth);
  text(gbCreditInfo, oedCreditorZip, lCreditorZip, R::CreditorZipWidth);
  text(gbCreditInfo, oedCreditorCountry, lCreditorCountry, R::CreditorCountryWidth);
  text(gbCreditInfo, oedCreditorPh1, lCreditorPh1, R::CreditorPh1Width);
  text(gbCreditInfo, oedCreditorPh2, lCreditorPh2, R::CreditorPh2Width);
  text(gbCreditInfo, oedCreditorExt, lCreditorExt, R::CreditorExtWidth);
  if (AppMasks().CountryCode == 1) {
    oedCreditorPh1->setInputMask(kPhoneMask);
    oedCreditorPh2->setInputMask(kPhoneMask);
  }
  oedCreditorState->setMaximumWidth(oedCreditorState->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
  oedCreditorExt->setMaximumWidth(oedCreditorExt->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  auto *cg = new QGridLayout(gbCreditInfo);
  const auto put = [](QGridLayout *g, QLabel *l, QWidget *e, int row, int col, int span = 1) {
    g->addWidget(l, row, col, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(e, row, col + 1, 1, span);
  };
  put(cg, lCreditor, oedCreditor, 0, 0, 3);
  put(cg, lCreditorLoanOfficer, oedLoanOfficer, 0, 4);
  put(cg, lCreditorAdrs1, oedCrediorAddrs1, 1, 0, 5);
  put(cg, lCreditorAdrs2, oedCreditorAdrs2, 2, 0, 5);
  put(cg, lCreditorCity, oedCreditorCity, 3, 0);
  put(cg, lCreditorState, oedCreditorState, 3, 2);
  put(cg, lCreditorZip, oedCreditorZip, 3, 4);
  put(cg, lCreditorCountry, oedCreditorCountry, 4, 0, 5);
  put(cg, lCreditorPh1, oedCreditorPh1, 5, 0);
  put(cg, lCreditorExt, oedCreditorExt, 5, 2);
  put(cg, lCreditorPh2, oedCreditorPh2, 5, 4);

  gbRequirements = new QGroupBox(Spaced(Sid::SAdRequirementsGroup), this);
  const TMaskFormat money = AppMasks().CountryCode == 1
                                ? TMaskFormat{.Decimals = 2, .Digits = 9, .LeftInfo = {}, .RightInfo = {},
                                              .Spaces = 0, .UseThousandSeparator = true}
                                : AppMasks().MoneyFormat;
  const auto number = [this](const TMaskFormat &format) {
    auto *e = new TqdNumEdit(gbRequirements);
    e->ApplyMaskFormat(format);
    e->SetAcceptNegatives(false);
    return e;
  };
  oedFilingFees = number(money);
  oedFilingFees->setMaximumWidth(130);
  oedNonFiling = number(money);
  oedNonFiling->setMaximumWidth(130);
  oedLateCharge = number({.Decimals = 2, .Digits = 7, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                          .UseThousandSeparator = true});
  oedLateCharge->setMaximumWidth(110);
  lFilingFees = new QLabel(gbRequirements);
  lNonFiling = new QLabel(gbRequirements);
  lSymbol = new QLabel(gbRequirements);
  lFilingFees->setBuddy(oedFilingFees);
  lNonFiling->setBuddy(oedNonFiling);

  // The late charge: its kind and amount on one line.
  rbgLatecharge = new QWidget(gbRequirements);
  auto *lLateCharge = new QLabel(tr("Late Charge"), gbRequirements);
  rbFixedAmount = new QRadioButton(rbgLatecharge);
  rbPercentOfPayment = new QRadioButton(rbgLatecharge);
  auto *lateKinds = new QButtonGroup(this);
  lateKinds->addButton(rbFixedAmount, 0);
  lateKinds->addButton(rbPercentOfPayment, 1);
  connect(lateKinds, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on)
      LateChargeKindChanged();
  });
  auto *lateLayout = new QHBoxLayout(rbgLatecharge);
  lateLayout->setContentsMargins(0, 0, 0, 0);
  lateLayout->addWidget(rbFixedAmount);
  lateLayout->addWidget(rbPercentOfPayment);
  lateLayout->addSpacing(12);
  lateLayout->addWidget(lSymbol);
  lateLayout->addWidget(oedLateCharge);
  lateLayout->addStretch();

  lSecurity = new QLabel(gbRequirements);
  cbxSecProperty = new QCheckBox(tr("the goods or property being purchased."), gbRequirements);
  cbxSecOther = new QCheckBox(gbRequirements);
  oedSecAsset = new QLineEdit(gbRequirements);
  oedSecAsset->setMaxLength(R::SecAssetWidth);

  lInsurence = new QLabel(gbRequirements);
  rbCreditlife = new QRadioButton(tr("Credit Life"), gbRequirements);
  rbCreditDisability = new QRadioButton(tr("Credit Disability"), gbRequirements);
  rbBoth = new QRadioButton(tr("Credit Life && Disability"), gbRequirements);
  insuranceGroup_ = new QButtonGroup(this);
  insuranceGroup_->addButton(rbCreditlife);
  insuranceGroup_->addButton(rbCreditDisability);
  insuranceGroup_->addButton(rbBoth);
  lInsurance = new QLabel(gbRequirements);
  oedInsurance = new QLineEdit(gbRequirements);
  oedInsurance->setMaxLength(R::InsuranceWidth);
  oedInsurance->setMinimumWidth(260);
  lInsurance->setBuddy(oedInsurance);

  lDesireItem = new QLabel(gbRequirements);
  rbamtNo = new QRadioButton(tr(" No"), gbRequirements);
  rbamtYes = new QRadioButton(tr("Yes"), gbRequirements);
  itemizeGroup_ = new QButtonGroup(this);
  itemizeGroup_->addButton(rbamtNo);
  itemizeGroup_->addButton(rbamtYes);

  gbPrepayment = new QWidget(gbRequirements);
  auto *lPrepayment = new QLabel(tr("Prepayment :"), gbRequirements);
  cbxPrepaymtPenalty = new QCheckBox(gbPrepayment);
  cbxprepaymentRefund = new QCheckBox(gbPrepayment);
  auto *prepay = new QHBoxLayout(gbPrepayment);
  prepay->setContentsMargins(0, 0, 0, 0);
  prepay->addWidget(cbxPrepaymtPenalty);
  prepay->addWidget(cbxprepaymentRefund);
  prepay->addStretch();

  // One line each: fees; late charge; security; insurance and premium;
  // itemization; prepayment.
  auto *rg = new QGridLayout(gbRequirements);
  const auto row = [rg](QLabel *label, int r, std::initializer_list<QWidget *> widgets) {
    rg->addWidget(label, r, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets)
      line->addWidget(w);
    line->addStretch();
    rg->addLayout(line, r, 1);
  };
  row(lFilingFees, 0, {oedFilingFees, lNonFiling, oedNonFiling});
  row(lLateCharge, 1, {rbgLatecharge});
  row(lSecurity, 2, {cbxSecProperty, cbxSecOther, oedSecAsset});
  row(lInsurence, 3, {rbCreditlife, rbCreditDisability, rbBoth});
  row(lInsurance, 4, {oedInsurance});
  row(lDesireItem, 5, {rbamtNo, rbamtYes});
  row(lPrepayment, 6, {gbPrepayment});
  rg->setColumnStretch(1, 1);

  MainLayout()->insertWidget(1, gbCreditInfo);
  MainLayout()->insertWidget(2, gbRequirements);

  platform::SetHelpContext(this, kHelpContext);
  platform::SetHelpContext(btnHelp, kHelpContext);
  disconnect(btnHelp, &QPushButton::clicked, nullptr, nullptr);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
}

TfrmAprInfo::~TfrmAprInfo() = default;

quint8 TfrmAprInfo::LateChargeKind() const { return rbPercentOfPayment->isChecked() ? 1 : 0; }

void TfrmAprInfo::LateChargeKindChanged() {
  lSymbol->setText(rbPercentOfPayment->isChecked() ? QStringLiteral("%") : work_.RequirementPrompts[2]);
}

void TfrmAprInfo::FormShow() {
  // The form works on a copy; the schedule's record is written on OK only.
  if (target_)
    work_ = *target_;
  aprBuffer_.SetAprInfo(&work_);
  aprBuffer_.LoadPrompts();
  ShowPrompts();
  ShowAprInputs();
  setWindowTitle(LoadStr(Sid::SAdCaption));
  aprBuffer_.SetCaption(windowTitle());
  Buffer().SetCaption(windowTitle());
  oedFName->setFocus();
}

void TfrmAprInfo::ShowPrompts() {
  TbufAccountInfo &account = Buffer();
  account.Transfer.AccountPrompts = work_.AccountPrompts;
  const auto &c = work_.CreditorPrompts;
  QLabel *creditorLabels[] = {lCreditor,      lCreditorLoanOfficer, lCreditorAdrs1, lCreditorAdrs2,
                              lCreditorCity,  lCreditorPh2,         lCreditorPh1,   lCreditorExt,
                              lCreditorCountry, lCreditorState,     lCreditorZip};
  for (size_t i = 0; i < c.size(); ++i)
    creditorLabels[i]->setText(c[i]);
  const auto &r = work_.RequirementPrompts;
  lFilingFees->setText(r[0]);
  lNonFiling->setText(r[1]);
  lSymbol->setText(r[2]);
  lSecurity->setText(r[3]);
  lDesireItem->setText(r[4]);
  lInsurence->setText(work_.InsurancePrompt);
  gbCreditInfo->setTitle(Spaced(Sid::SAdCreditorGroup));
  gbRequirements->setTitle(Spaced(Sid::SAdRequirementsGroup));
  lInsurance->setText(LoadStr(Sid::SAdPremiumFrequency));
  rbFixedAmount->setText(LoadStr(Sid::SAdFixedAmount));
  rbPercentOfPayment->setText(LoadStr(Sid::SAdPercentOfPayment));
  cbxPrepaymtPenalty->setText(LoadStr(Sid::SAdMayPayPenalty));
  cbxprepaymentRefund->setText(LoadStr(Sid::SAdMayGetRefund));
  btnHelp->setText(LoadStr(Sid::SAdBtnHelp));
  btnOK->setText(LoadStr(Sid::SAdBtnOK));
  btnCancel->setText(LoadStr(Sid::SAdBtnCancel));
  btnReset->setText(LoadStr(Sid::SAdBtnReset));
}

QString TfrmAprInfo::PhoneText(const QLineEdit *edit, int width) const {
  if (!edit->inputMask().isEmpty())
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).left(width);
  return edit->text().left(width);
}

void TfrmAprInfo::SetPhoneText(QLineEdit *edit, const QString &value) {
  if (edit->inputMask().isEmpty()) {
    edit->setText(value);
    return;
  }
  QString digits;
  for (QChar ch : value)
    if (ch.isDigit())
      digits += ch;
  edit->setText(digits);
}

void TfrmAprInfo::ShowAprInputs() {
  TbufAccountInfo &account = Buffer();
  for (size_t i = 0; i < AccountFields.size(); ++i)
    account.Transfer.*AccountFields[i].Transfer = work_.*kBorrower[i];
  ShowInputs();
  oedCreditor->setText(work_.Creditor);
  oedLoanOfficer->setText(work_.LoanOfficer);
  oedCrediorAddrs1->setText(work_.CreditorAdrs1);
  oedCreditorAdrs2->setText(work_.CreditorAdrs2);
  oedCreditorCity->setText(work_.CreditorCity);
  oedCreditorState->setText(work_.CreditorState);
  oedCreditorZip->setText(work_.CreditorZip);
  oedCreditorCountry->setText(work_.CreditorCountry);
  SetPhoneText(oedCreditorPh1, work_.CreditorPh1);
  SetPhoneText(oedCreditorPh2, work_.CreditorPh2);
  oedCreditorExt->setText(work_.CreditorExt);
  oedFilingFees->SetNumericValue(work_.FilingFees);
  oedNonFiling->SetNumericValue(work_.NonFiling);
  oedLateCharge->SetNumericValue(work_.LateCharge);
  (work_.LatechargeIdx == 1 ? rbPercentOfPayment : rbFixedAmount)->setChecked(true);
  LateChargeKindChanged();
  cbxSecProperty->setChecked(work_.SecProperty);
  cbxSecOther->setChecked(work_.SecOther);
  oedSecAsset->setText(work_.SecAsset);
  // The insurance kinds come from one group; a record may hold none.
  insuranceGroup_->setExclusive(false);
  rbCreditlife->setChecked(work_.CreditLife);
  rbCreditDisability->setChecked(work_.CreditDisability && !work_.CreditLife);
  rbBoth->setChecked(work_.Both && !work_.CreditLife && !work_.CreditDisability);
  insuranceGroup_->setExclusive(true);
  oedInsurance->setText(work_.Insurance);
  itemizeGroup_->setExclusive(false);
  rbamtYes->setChecked(work_.amtYes);
  rbamtNo->setChecked(!work_.amtYes);
  itemizeGroup_->setExclusive(true);
  cbxPrepaymtPenalty->setChecked(work_.PrepaymtPenalty);
  cbxprepaymentRefund->setChecked(work_.prepaymentRefund);
}

void TfrmAprInfo::ReadAprInputs() {
  for (size_t i = 0; i < AccountFields.size(); ++i)
    work_.*kBorrower[i] = EditValue(static_cast<int>(i)).left(kBorrowerWidths[i]);
  const TTextField texts[] = {
      {&R::Creditor, R::CreditorWidth},           {&R::LoanOfficer, R::LoanOfficerWidth},
      {&R::CreditorAdrs1, R::CreditorAdrs1Width}, {&R::CreditorAdrs2, R::CreditorAdrs2Width},
      {&R::CreditorCity, R::CreditorCityWidth},   {&R::CreditorState, R::CreditorStateWidth},
      {&R::CreditorZip, R::CreditorZipWidth},     {&R::CreditorCountry, R::CreditorCountryWidth},
      {&R::CreditorExt, R::CreditorExtWidth},     {&R::SecAsset, R::SecAssetWidth},
      {&R::Insurance, R::InsuranceWidth}};
  const QLineEdit *edits[] = {oedCreditor,     oedLoanOfficer,     oedCrediorAddrs1, oedCreditorAdrs2,
                              oedCreditorCity, oedCreditorState,   oedCreditorZip,   oedCreditorCountry,
                              oedCreditorExt,  oedSecAsset,        oedInsurance};
  for (size_t i = 0; i < std::size(texts); ++i)
    work_.*texts[i].Field = edits[i]->text().left(texts[i].Width);
  work_.CreditorPh1 = PhoneText(oedCreditorPh1, R::CreditorPh1Width);
  work_.CreditorPh2 = PhoneText(oedCreditorPh2, R::CreditorPh2Width);
  work_.FilingFees = static_cast<double>(oedFilingFees->NumericValue());
  work_.NonFiling = static_cast<double>(oedNonFiling->NumericValue());
  work_.LateCharge = static_cast<double>(oedLateCharge->NumericValue());
  work_.LatechargeIdx = LateChargeKind();
  work_.SecProperty = cbxSecProperty->isChecked();
  work_.SecOther = cbxSecOther->isChecked();
  work_.CreditLife = rbCreditlife->isChecked();
  work_.CreditDisability = rbCreditDisability->isChecked();
  work_.Both = rbBoth->isChecked();
  work_.amtNo = rbamtNo->isChecked();
  work_.amtYes = rbamtYes->isChecked();
  work_.PrepaymtPenalty = cbxPrepaymtPenalty->isChecked();
  work_.prepaymentRefund = cbxprepaymentRefund->isChecked();
}

void TfrmAprInfo::btnOKClick() {
  ReadAprInputs();
  if (!work_.Insurance.isEmpty() && !work_.CreditLife && !work_.CreditDisability && !work_.Both) {
    // Nothing is stored until the premium has its kind.
    platform::ShowError(this, LoadStr(Sid::SAdPremiumNotChecked));
    rbCreditlife->setFocus();
    return;
  }
  if (target_)
    *target_ = work_;
  aprBuffer_.StoreBorrower();
  aprBuffer_.SaveCreditor();
  aprBuffer_.SaveChoices(kSection);
  // The "Account" keys follow when the form is freed.
  Buffer().Confirmed = true;
  accept();
}

void TfrmAprInfo::btnResetClick() {
  aprBuffer_.Clear();
  ShowAprInputs();
}

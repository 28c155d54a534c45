#include "schedule/accnt_form.h"

#include "engine/loan_records.h"
#include "engine/masks.h"
#include "frame/settings/app_info.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 24;
constexpr int kOKHelpContext = 348;
constexpr int kHelpButtonContext = 350;
// The phone edits of country 1: ten digit places with fixed dashes.
const QString kPhoneMask = QStringLiteral("000-000-0000;_");

using Setter = void (TAppInfoXML::*)(const QString &);
// The "Account" keys, in the order of AccountFields.
const std::array<Setter, 13> kSettings = {
    &TAppInfoXML::SetAccountFirstName, &TAppInfoXML::SetAccountInitial,  &TAppInfoXML::SetAccountLastName,
    &TAppInfoXML::SetAccountAddress1,  &TAppInfoXML::SetAccountAddress2, &TAppInfoXML::SetAccountCity,
    &TAppInfoXML::SetAccountState,     &TAppInfoXML::SetAccountZip,      &TAppInfoXML::SetAccountBusiness,
    &TAppInfoXML::SetAccountCountry,   &TAppInfoXML::SetAccountPhone1,   &TAppInfoXML::SetAccountPhone2,
    &TAppInfoXML::SetAccountExtn};

const std::array<Sid, 13> kPrompts = {Sid::SSfPromptFName,   Sid::SSfPromptBusiness, Sid::SSfPromptAdrs1,
                                      Sid::SSfPromptAdrs2,   Sid::SSfPromptCity,     Sid::SSfPromptPhone1,
                                      Sid::SSfPromptState,   Sid::SSfPromptZip,      Sid::SSfPromptCountry,
                                      Sid::SSfPromptInitial, Sid::SSfPromptLName,    Sid::SSfPromptExtn,
                                      Sid::SSfPromptPhone2};

// Places of the phone fields in AccountFields.
constexpr int kPhone1 = 10;
constexpr int kPhone2 = 11;

} // namespace

const std::array<TAccountField, 13> AccountFields = {{
    {&TAccountInfo::FName, &TAcntInfoTransferRec::FName, 25, 0},
    {&TAccountInfo::Initial, &TAcntInfoTransferRec::Initial, 1, 9},
    {&TAccountInfo::LName, &TAcntInfoTransferRec::LName, 25, 10},
    {&TAccountInfo::Adrs1, &TAcntInfoTransferRec::Adrs1, 40, 2},
    {&TAccountInfo::Adrs2, &TAcntInfoTransferRec::Adrs2, 40, 3},
    {&TAccountInfo::City, &TAcntInfoTransferRec::City, 40, 4},
    {&TAccountInfo::State, &TAcntInfoTransferRec::State, 2, 6},
    {&TAccountInfo::Zip, &TAcntInfoTransferRec::Zip, 10, 7},
    {&TAccountInfo::Business, &TAcntInfoTransferRec::Business, 40, 1},
    {&TAccountInfo::Country, &TAcntInfoTransferRec::Country, 40, 8},
    {&TAccountInfo::Phone1, &TAcntInfoTransferRec::Phone1, 12, 5},
    {&TAccountInfo::Phone2, &TAcntInfoTransferRec::Phone2, 12, 12},
    {&TAccountInfo::Extn, &TAcntInfoTransferRec::Extn, 10, 11},
}};

TbufAccountInfo::TbufAccountInfo() : AccountRec(&AccountInfo()) { InitInputs(); }

TbufAccountInfo::~TbufAccountInfo() {
  if (!Confirmed || !AppInfo || !AccountRec)
    return;
  try {
    for (size_t i = 0; i < AccountFields.size(); ++i)
      (AppInfo.get()->*kSettings[i])(AccountRec->*AccountFields[i].Account);
  } catch (...) {
    // A settings file that cannot be written loses the keys, not the
    // borrower record the program holds.
  }
}

void TbufAccountInfo::InitInputs() {
  for (size_t i = 0; i < kPrompts.size(); ++i)
    Transfer.AccountPrompts[i] = LoadStr(kPrompts[i]);
  if (!AccountRec)
    return;
  for (const TAccountField &f : AccountFields)
    Transfer.*f.Transfer = (AccountRec->*f.Account).left(f.Width);
}

TfrmAccountInfo::TfrmAccountInfo(QWidget *owner)
    : QDialog(owner), buffer_(std::make_unique<TbufAccountInfo>()) {
  setWindowTitle(LoadStr(Sid::SSfAccountCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  gbxAccInfo = new QGroupBox(QLatin1Char(' ') + LoadStr(Sid::SSfAccountGroup) + QLatin1Char(' '), this);

  const auto edit = [this](QLineEdit *&e, QLabel *&l, int field, const QString &label) {
    e = new QLineEdit(gbxAccInfo);
    e->setMaxLength(AccountFields[static_cast<size_t>(field)].Width);
    l = new QLabel(label, gbxAccInfo);
    l->setBuddy(e);
    edits_[static_cast<size_t>(field)] = e;
    labels_[static_cast<size_t>(field)] = l;
  };
  edit(oedFName, lFName, 0, tr("First Name:"));
  edit(oedInitial, lInitial, 1, tr("MI:"));
  edit(oedLName, lLName, 2, tr("Last Name:"));
  edit(oedAdrs1, lAdrs1, 3, tr("Address:"));
  edit(oedAdrs2, lAdrs2, 4, tr("Address:"));
  edit(oedCity, lCity, 5, tr("City:"));
  edit(oedState, lState, 6, tr("State:"));
  edit(oedZip, lZip, 7, tr("Zip:"));
  edit(oedBusiness, lBusiness, 8, tr("Business:"));
  edit(oedCountry, lCountry, 9, tr("Country:"));
  edit(oedPhone1, lPhone1, kPhone1, tr("Phone 1:"));
  edit(oedPhone2, lPhone2, kPhone2, tr("Phone 2:"));
  edit(oedExtn, lExtn, 12, tr("Ext.:"));
  if (AppMasks().CountryCode == 1) {
    oedPhone1->setInputMask(kPhoneMask);
    oedPhone2->setInputMask(kPhoneMask);
  }
  oedInitial->setMaximumWidth(oedInitial->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
  oedState->setMaximumWidth(oedState->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);

  auto *grid = new QGridLayout(gbxAccInfo);
  const auto put = [grid](QLabel *l, QLineEdit *e, int row, int col, int span = 1) {
    grid->addWidget(l, row, col, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(e, row, col + 1, 1, span);
  };
  put(lFName, oedFName, 0, 0);
  put(lInitial, oedInitial, 0, 2);
  put(lLName, oedLName, 0, 4);
  put(lBusiness, oedBusiness, 1, 0, 5);
  put(lAdrs1, oedAdrs1, 2, 0, 5);
  put(lAdrs2, oedAdrs2, 3, 0, 5);
  put(lCity, oedCity, 4, 0);
  put(lState, oedState, 4, 2);
  put(lZip, oedZip, 4, 4);
  put(lCountry, oedCountry, 5, 0, 5);
  put(lPhone1, oedPhone1, 6, 0);
  put(lExtn, oedExtn, 6, 2);
  put(lPhone2, oedPhone2, 6, 4);

  btnHelp = new QPushButton(LoadStr(Sid::SSfBtnHelp), this);
  btnOK = new QPushButton(LoadStr(Sid::SSfBtnOK), this);
  btnCancel = new QPushButton(LoadStr(Sid::SSfBtnSkip), this);
  btnReset = new QPushButton(LoadStr(Sid::SSfBtnReset), this);
  btnOK->setDefault(true);
  platform::SetHelpContext(btnHelp, kHelpContext);
  platform::SetHelpContext(btnOK, kOKHelpContext);
  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    buffer_->Confirmed = false;
    reject();
  });
  connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpButtonContext); });

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnReset);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(gbxAccInfo);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  main_ = layout;
}

TfrmAccountInfo::~TfrmAccountInfo() = default;

QString TfrmAccountInfo::EditValue(int field) const {
  const QLineEdit *e = Edit(field);
  const int width = AccountFields[static_cast<size_t>(field)].Width;
  if (!e->inputMask().isEmpty())
    return e->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).left(width);
  return e->text().left(width);
}

void TfrmAccountInfo::SetEditValue(int field, const QString &value) {
  QLineEdit *e = Edit(field);
  if (e->inputMask().isEmpty()) {
    e->setText(value);
    return;
  }
  // The mask puts the digits in their places; blanks and dashes are its own.
  QString digits;
  for (QChar ch : value)
    if (ch.isDigit())
      digits += ch;
  e->setText(digits);
}

void TfrmAccountInfo::ShowInputs() {
  buffer_->GetInputs(rec_);
  for (size_t i = 0; i < AccountFields.size(); ++i) {
    const TAccountField &f = AccountFields[i];
    labels_[i]->setText(rec_.AccountPrompts[static_cast<size_t>(f.PromptSlot)]);
    SetEditValue(static_cast<int>(i), rec_.*f.Transfer);
  }
}

void TfrmAccountInfo::ReadInputs() {
  for (size_t i = 0; i < AccountFields.size(); ++i) {
    const TAccountField &f = AccountFields[i];
    rec_.AccountPrompts[static_cast<size_t>(f.PromptSlot)] = labels_[i]->text();
    rec_.*f.Transfer = EditValue(static_cast<int>(i));
  }
  buffer_->SetInputs(rec_);
  TAccountInfo &account = AccountInfo();
  for (const TAccountField &f : AccountFields)
    account.*f.Account = rec_.*f.Transfer;
}

void TfrmAccountInfo::showEvent(QShowEvent *event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TfrmAccountInfo::FormShow() {
  btnReset->setToolTip(LoadStr(Sid::SSfResetHint));
  buffer_->InitInputs();
  ShowInputs();
  setWindowTitle(LoadStr(Sid::SSfAccountCaption));
  buffer_->SetCaption(windowTitle());
}

void TfrmAccountInfo::btnOKClick() {
  ReadInputs();
  buffer_->Confirmed = true;
  accept();
}

void TfrmAccountInfo::btnResetClick() {
  for (QLineEdit *e : edits_)
    e->clear();
}

bool ShowAccountInfo(QWidget *parent) {
  TfrmAccountInfo form(parent);
  return form.exec() == QDialog::Accepted;
}

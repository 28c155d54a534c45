#include "schedule/amort_details_form.h"

#include "engine/loan_records.h"
#include "frame/settings/app_info.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The property fields: edit limit, width kept in the loan record (0: the
// whole text), settings key.
struct TPropertyField {
  QString TLoanRec::*Field;
  int MaxLength;
  int Width;
  void (TAppInfoXML::*Setting)(const QString &);
};
// In the order the "Loan" keys are written.
const std::array<TPropertyField, 9> kProperty = {{
    {&TLoanRec::Collateral, 0, TLoanRec::CollateralWidth, &TAppInfoXML::SetLoanCollateral},
    {&TLoanRec::BlockNo, TLoanRec::BlockNoWidth, TLoanRec::BlockNoWidth, &TAppInfoXML::SetLoanBlockNo},
    {&TLoanRec::LotNo, TLoanRec::LotNoWidth, TLoanRec::LotNoWidth, &TAppInfoXML::SetLoanLotNo},
    {&TLoanRec::PropertyAddress, TLoanRec::PropertyAddressWidth, TLoanRec::PropertyAddressWidth,
     &TAppInfoXML::SetLoanPropertyAddress},
    {&TLoanRec::City, TLoanRec::CityWidth, TLoanRec::CityWidth, &TAppInfoXML::SetLoanCity},
    {&TLoanRec::State, TLoanRec::StateWidth, TLoanRec::StateWidth, &TAppInfoXML::SetLoanState},
    {&TLoanRec::Zip, TLoanRec::ZipWidth, TLoanRec::ZipWidth, &TAppInfoXML::SetLoanZIP},
    {&TLoanRec::Country, 40, 0, &TAppInfoXML::SetLoanCountry},
    {&TLoanRec::OtherCollateral, 50, 0, &TAppInfoXML::SetLoanOtherCollateral},
}};

} // namespace

TfrmAmortDetails::TfrmAmortDetails(QWidget *owner) : TfrmAccountInfo(owner) {
  setWindowTitle(LoadStr(Sid::SSfDetailsCaption));
  gbxAccInfo->setTitle(QLatin1Char(' ') + LoadStr(Sid::SSfDetailsBorrowerGroup) + QLatin1Char(' '));
  gbxOtherInfo = new QGroupBox(QLatin1Char(' ') + LoadStr(Sid::SSfDetailsLoanGroup) + QLatin1Char(' '), this);
  auto *grid = new QGridLayout(gbxOtherInfo);
  QLineEdit **edits[] = {&oedCollateral,   &oedBlockNo,     &oedLotNo,           &oedPropAddress, &oedPropertyCity,
                         &oedPropertyState, &oedPropertyZip, &oedPropertyCountry, &oedComment};
  const QString labels[] = {LoadStr(Sid::SSfDetailsCollateral), LoadStr(Sid::SSfDetailsBlockNo),
                            LoadStr(Sid::SSfDetailsLotNo),      tr("Address:"),
                            tr("City:"),                         tr("State:"),
                            tr("Zip:"),                          tr("Country:"),
                            tr("Other Collateral:")};
  // Row and column of each field.
  const int places[][3] = {{0, 0, 5}, {1, 0, 1}, {1, 2, 3}, {2, 0, 5}, {3, 0, 1},
                           {3, 2, 1}, {3, 4, 1}, {4, 0, 5}, {5, 0, 5}};
  for (size_t i = 0; i < kProperty.size(); ++i) {
    auto *edit = new QLineEdit(gbxOtherInfo);
    if (kProperty[i].MaxLength > 0)
      edit->setMaxLength(kProperty[i].MaxLength);
    auto *label = new QLabel(labels[i], gbxOtherInfo);
    label->setBuddy(edit);
    *edits[i] = edit;
    grid->addWidget(label, places[i][0], places[i][1], Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, places[i][0], places[i][1] + 1, 1, places[i][2]);
  }
  oedPropertyState->setMaximumWidth(oedPropertyState->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
  MainLayout()->insertWidget(1, gbxOtherInfo);
}

int TfrmAmortDetails::exec() {
  if (!account_) {
    platform::ShowError(parentWidget(), LoadStr(Sid::SSfNotInitialized));
    return QDialog::Rejected;
  }
  return TfrmAccountInfo::exec();
}

void TfrmAmortDetails::FormShow() {
  btnReset->setToolTip(LoadStr(Sid::SSfResetHint));
  for (size_t i = 0; i < AccountFields.size(); ++i)
    SetEditValue(static_cast<int>(i), account_ ? (account_->*AccountFields[i].Account) : QString());
  if (!loan_)
    return;
  QLineEdit *edits[] = {oedCollateral,   oedBlockNo,     oedLotNo,           oedPropAddress, oedPropertyCity,
                        oedPropertyState, oedPropertyZip, oedPropertyCountry, oedComment};
  for (size_t i = 0; i < kProperty.size(); ++i)
    edits[i]->setText(loan_->*kProperty[i].Field);
}

void TfrmAmortDetails::btnOKClick() {
  ReadInputs();
  Buffer().Confirmed = true;
  if (loan_) {
    const QLineEdit *edits[] = {oedCollateral,   oedBlockNo,     oedLotNo,           oedPropAddress, oedPropertyCity,
                                oedPropertyState, oedPropertyZip, oedPropertyCountry, oedComment};
    for (size_t i = 0; i < kProperty.size(); ++i) {
      const QString text = edits[i]->text();
      loan_->*kProperty[i].Field = kProperty[i].Width > 0 ? text.left(kProperty[i].Width) : text;
    }
    if (AppInfo) {
      try {
        for (const TPropertyField &f : kProperty)
          (AppInfo.get()->*f.Setting)(loan_->*f.Field);
      } catch (...) {
        // The loan record keeps the values though the settings file could
        // not take them.
      }
    }
  }
  accept();
}

void TfrmAmortDetails::btnResetClick() {
  TfrmAccountInfo::btnResetClick();
  for (QLineEdit *e : {oedCollateral, oedBlockNo, oedLotNo, oedPropAddress, oedPropertyCity, oedPropertyState,
                       oedPropertyZip, oedPropertyCountry, oedComment})
    e->clear();
}

#include "frame/start_date_set_form.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "platform/date_edit.h"
#include "platform/help_viewer.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kHelpContext = 5580;
const QDate kDayZero(1899, 12, 30);

QDate DateOf(double day) { return kDayZero.addDays(static_cast<qint64>(std::floor(day))); }
double DayOf(const QDate &date) { return static_cast<double>(kDayZero.daysTo(date)); }

double Today() { return DayOf(platform::SystemFacts().Today()); }

} // namespace

double AssumedStartDateByRule(int rule, double today) {
  const QDate d = DateOf(today);
  switch (rule) {
  case 1: return DayOf(d.addDays(1));
  case 2: return DayOf(QDate(d.year(), d.month(), 1));
  case 3: return DayOf(QDate(d.year(), d.month(), 1).addMonths(1));
  default: return DayOf(d);
  }
}

TbufStartDateSettings::TbufStartDateSettings() {
  rec_.DatePrompt = LoadStr(Sid::SStartDatePrompt);
  rec_.RulePrompt = LoadStr(Sid::SStartDateRulePrompt);
  FillStringList(StartDayStrs, rec_.Rules);
  rec_.Date = std::floor(AppInfo->AssumedStartDate());
  rec_.Rule = AppInfo->AssumedStartDateMthd();
}

void TbufStartDateSettings::SetInputs(const TStartDateSettingsTransferRec &source) {
  rec_.Rule = source.Rule;
  rec_.Date = std::floor(source.Date);
  if (AppInfo->AssumedStartDateOpted()) {
    AppInfo->SetAssumedStartDate(rec_.Date);
    AppInfo->SetAssumedStartDateDefault(AppInfo->AssumedStartDate());
  } else {
    AppInfo->SetAssumedStartDate(AssumedStartDateByRule(rec_.Rule, Today()));
    AppInfo->SetAssumedStartDateMthd(static_cast<uint8_t>(rec_.Rule));
  }
}

TfrmStartDateSettings::TfrmStartDateSettings(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmStartDateSettings"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  lAssumedStartDate = new QLabel;
  dtAssumedStartDate = new platform::TDateEdit;
  dtAssumedStartDate->setObjectName(QStringLiteral("dtAssumedStartDate"));
  dtAssumedStartDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  dtAssumedStartDate->setCalendarPopup(true);
  rbAssumedStartDate = new QRadioButton;
  rbAssumedStartDate->setObjectName(QStringLiteral("rbAssumedStartDate"));
  lAssumedStartDateMthd = new QLabel;
  cbxAssumedStartDateMthd = new QComboBox;
  cbxAssumedStartDateMthd->setObjectName(QStringLiteral("cbxAssumedStartDateMthd"));
  rbAssumedStartDateMthd = new QRadioButton;
  rbAssumedStartDateMthd->setObjectName(QStringLiteral("rbAssumedStartDateMthd"));
  lAssumedStartDate->setBuddy(dtAssumedStartDate);
  lAssumedStartDateMthd->setBuddy(cbxAssumedStartDateMthd);

  auto *group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbxStartDate"));
  auto *grid = new QGridLayout(group);
  grid->addWidget(lAssumedStartDate, 0, 0);
  grid->addWidget(dtAssumedStartDate, 0, 1);
  grid->addWidget(rbAssumedStartDate, 0, 2);
  grid->addWidget(lAssumedStartDateMthd, 1, 0);
  grid->addWidget(cbxAssumedStartDateMthd, 1, 1);
  grid->addWidget(rbAssumedStartDateMthd, 1, 2);
  grid->setColumnStretch(1, 1);

  btnClose = new QPushButton;
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  btnCancel = new QPushButton;
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnHelp = new QPushButton;
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnClose);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  group->setMinimumWidth(340);

  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  connect(rbAssumedStartDate, &QRadioButton::toggled, this, [this] { rbAssumedStartDateClick(); });
  connect(rbAssumedStartDateMthd, &QRadioButton::toggled, this, [this] { rbAssumedStartDateClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });

  btnClose->setText(LoadStr(Sid::SPrefOK));
  btnCancel->setText(LoadStr(Sid::SPrefCancelAmp));
  btnHelp->setText(LoadStr(Sid::SPrefHelpAmp));
  setWindowTitle(LoadStr(Sid::SStartDateCaption));
}

void TfrmStartDateSettings::ShowCaptions() {
  TStartDateSettingsTransferRec rec;
  buffer_.GetInputs(rec);
  lAssumedStartDate->setText(rec.DatePrompt);
  lAssumedStartDateMthd->setText(rec.RulePrompt);
  const QSignalBlocker block(cbxAssumedStartDateMthd);
  cbxAssumedStartDateMthd->clear();
  cbxAssumedStartDateMthd->addItems(rec.Rules);
}

void TfrmStartDateSettings::ShowInputs() {
  TStartDateSettingsTransferRec rec;
  buffer_.GetInputs(rec);
  cbxAssumedStartDateMthd->setCurrentIndex(rec.Rule);
  dtAssumedStartDate->setDate(DateOf(rec.Date));
}

void TfrmStartDateSettings::ReadInputs() {
  TStartDateSettingsTransferRec rec;
  buffer_.GetInputs(rec);
  rec.Rule = std::max(0, cbxAssumedStartDateMthd->currentIndex());
  rec.Date = DayOf(dtAssumedStartDate->date());
  buffer_.SetInputs(rec);
}

void TfrmStartDateSettings::SetValues(int rule, double date) {
  ShowCaptions();
  ShowInputs();
  cbxAssumedStartDateMthd->setCurrentIndex(rule);
  dtAssumedStartDate->setDate(DateOf(date));
  const bool opted = AppInfo->AssumedStartDateOpted();
  rbAssumedStartDate->setChecked(opted);
  rbAssumedStartDateMthd->setChecked(!opted);
  rbAssumedStartDateClick();
  ReadInputs();
}

void TfrmStartDateSettings::showEvent(QShowEvent *event) {
  ShowInputs();
  setWindowTitle(LoadStr(Sid::SStartDateCaption));
  QDialog::showEvent(event);
}

void TfrmStartDateSettings::rbAssumedStartDateClick() {
  const bool byRule = rbAssumedStartDateMthd->isChecked();
  cbxAssumedStartDateMthd->setEnabled(byRule);
  lAssumedStartDateMthd->setEnabled(byRule);
  dtAssumedStartDate->setEnabled(!byRule);
  lAssumedStartDate->setEnabled(!byRule);
}

void TfrmStartDateSettings::btnCloseClick() {
  AppInfo->SetAssumedStartDateOpted(rbAssumedStartDate->isChecked());
  ReadInputs();
  accept();
}

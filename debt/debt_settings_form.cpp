#include "debt/debt_settings_form.h"

#include "debt/debt_buffer.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 5810;
}

TbufDebtSettings::TbufDebtSettings() {
  for (const QString &name : PriorityNames())
    names_ << name;
  InitInputs();
}

void TbufDebtSettings::InitInputs() {
  inputs_.PriorityPrompt = LoadStr(Sid::SDebtSetPriorityPrompt);
  inputs_.StartPrompt = LoadStr(Sid::SDebtSetStartPrompt);
  inputs_.InfoText = LoadStr(Sid::SDebtSetInfo);
  inputs_.PriorityItems = names_;
  inputs_.PriorityIndex = 0;
  inputs_.StartMonthText = QStringLiteral("0");
}

void TbufDebtSettings::SetInputs(const TDebtSettingsTransferRec &rec) {
  inputs_.PriorityIndex = rec.PriorityIndex;
  inputs_.StartMonthText = rec.StartMonthText;
}

void TbufDebtSettings::GetInputs(TDebtSettingsTransferRec &rec) const {
  rec.PriorityIndex = inputs_.PriorityIndex;
  rec.StartMonthText = inputs_.StartMonthText;
}

void TbufDebtSettings::GetCaptions(TDebtSettingsTransferRec &rec) const {
  rec.PriorityPrompt = inputs_.PriorityPrompt;
  rec.StartPrompt = inputs_.StartPrompt;
  rec.InfoText = inputs_.InfoText;
  rec.PriorityItems = inputs_.PriorityItems;
  GetInputs(rec);
}

TfrmDebtsSettings::TfrmDebtsSettings(QWidget *owner)
    : QDialog(owner), settings_(std::make_unique<TbufDebtSettings>()) {
  setObjectName(QStringLiteral("frmDebtsSettings"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  gbxSort_ = new QGroupBox(this);
  gbxSort_->setObjectName(QStringLiteral("gbxSort"));
  cbxPriority_ = new QComboBox;
  cbxPriority_->setObjectName(QStringLiteral("cbxPriorityPayOffMthd"));
  edStart_ = new QLineEdit;
  edStart_->setObjectName(QStringLiteral("edAllPmtStart"));
  edStart_->setInputMask(QStringLiteral("99/9999; "));
  edStart_->setMaxLength(7);
  lPriority_ = new QLabel;
  lPriority_->setObjectName(QStringLiteral("lPriorityPayOffMthd"));
  lPriority_->setBuddy(cbxPriority_);
  lStart_ = new QLabel;
  lStart_->setObjectName(QStringLiteral("lAllPmtStart"));
  lStart_->setBuddy(edStart_);
  lInfo_ = new QLabel;
  lInfo_->setObjectName(QStringLiteral("lPriorityInfo"));
  lInfo_->setAlignment(Qt::AlignCenter);
  lInfo_->setWordWrap(true);
  auto *grid = new QGridLayout(gbxSort_);
  grid->addWidget(lPriority_, 0, 0);
  grid->addWidget(cbxPriority_, 0, 1);
  grid->addWidget(lStart_, 1, 0);
  grid->addWidget(edStart_, 1, 1);
  grid->addWidget(lInfo_, 2, 0, 1, 2);
  btnClose_ = new QPushButton;
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  btnClose_->setDefault(true);
  btnHelp_ = new QPushButton;
  btnHelp_->setObjectName(QStringLiteral("btnHelp"));
  btnHelp_->setAutoDefault(false);
  btnCancel_ = new QPushButton;
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  btnCancel_->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose_);
  buttons->addWidget(btnHelp_);
  buttons->addWidget(btnCancel_);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(gbxSort_);
  layout->addLayout(buttons);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp_, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  connect(cbxPriority_, &QComboBox::currentIndexChanged, this, [this] { changed_ = true; });
  connect(edStart_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
  LoadCaptions();
}

TfrmDebtsSettings::~TfrmDebtsSettings() = default;

void TfrmDebtsSettings::LoadCaptions() {
  TDebtSettingsTransferRec rec;
  settings_->GetCaptions(rec);
  lPriority_->setText(rec.PriorityPrompt);
  lStart_->setText(rec.StartPrompt);
  lInfo_->setText(rec.InfoText);
  {
    const QSignalBlocker block(cbxPriority_);
    cbxPriority_->clear();
    cbxPriority_->addItems(rec.PriorityItems);
  }
  gbxSort_->setTitle(QLatin1Char(' ') + LoadStr(Sid::SDebtSetGroup) + QLatin1Char(' '));
  btnCancel_->setText(LoadStr(Sid::SDebtSetCancel));
  btnHelp_->setText(LoadStr(Sid::SDebtSetHelp));
  btnClose_->setText(LoadStr(Sid::SDebtSetOk));
  setWindowTitle(LoadStr(Sid::SDebtSetCaption));
}

void TfrmDebtsSettings::Init(qint32 priorityIndex, const QString &startMonthText) {
  LoadCaptions();
  ShowInputs();
  const QSignalBlocker blockBox(cbxPriority_);
  const QSignalBlocker blockEdit(edStart_);
  cbxPriority_->setCurrentIndex(priorityIndex);
  edStart_->setText(startMonthText);
  ReadInputs();
  changed_ = false;
}

void TfrmDebtsSettings::ShowInputs() {
  const QSignalBlocker block(cbxPriority_);
  cbxPriority_->setCurrentIndex(settings_->Inputs().PriorityIndex);
}

void TfrmDebtsSettings::ReadInputs() {
  TDebtSettingsTransferRec rec;
  rec.PriorityIndex = cbxPriority_->currentIndex();
  rec.StartMonthText = edStart_->displayText(); // blanks as typed: "  /    "
  settings_->SetInputs(rec);
}

void TfrmDebtsSettings::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (parentWidget())
    move(parentWidget()->frameGeometry().center() - rect().center());
  changed_ = false;
}

void TfrmDebtsSettings::accept() {
  ReadInputs();
  QDialog::accept();
}

void TfrmDebtsSettings::reject() {
  changed_ = false;
  QDialog::reject();
}

#include "frame/file_delete_form.h"

#include "frame/settings/app_info.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 5870;

} // namespace

QStringList LastInputFileNames() {
  return {QStringLiteral("Last.lmx"), QStringLiteral("Last.dr"),  QStringLiteral("Last.amo"),
          QStringLiteral("Last.lb"),  QStringLiteral("Last.lca"), QStringLiteral("Last.ref")};
}

bool ResetProgramOptions(QWidget *parent, const TFileRemover &remove) {
  const TFileRemover removeFile = remove ? remove : [](const QString &name) { return QFile::remove(name); };
  const QString settingsFile = AppInfo->FileName();
  // The settings file goes first: when it cannot go, the user's last inputs
  // are still there and every setting stays in force.
  if (!QFileInfo::exists(settingsFile) || !removeFile(settingsFile)) {
    platform::ShowMessage({parent, platform::MsgIcon::Warning, platform::MsgButtons::Ok, {},
                           LoadStr(Sid::SResetFailed)});
    return false;
  }
  const QString folder = QFileInfo(settingsFile).absolutePath() + QLatin1Char('/');
  for (const QString &name : LastInputFileNames())
    if (QFileInfo::exists(folder + name))
      removeFile(folder + name);
  AppInfo.reset();
  AppInfo = std::make_unique<TAppInfoXML>(settingsFile);
  return true;
}

TfrmFileDeleteFormSettings::TfrmFileDeleteFormSettings(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFileDeleteFormSettings"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto *group = new QGroupBox;
  group->setObjectName(QStringLiteral("gbxReset"));
  auto *lines = new QVBoxLayout(group);
  for (QLabel **label : {&lResetInfo1, &lResetInfo2, &lResetInfo3}) {
    *label = new QLabel;
    (*label)->setAlignment(Qt::AlignCenter);
    lines->addWidget(*label);
  }
  lResetInfo1->setObjectName(QStringLiteral("lResetInfo1"));
  lResetInfo2->setObjectName(QStringLiteral("lResetInfo2"));
  lResetInfo3->setObjectName(QStringLiteral("lResetInfo3"));
  btnContinue = new QPushButton;
  btnContinue->setObjectName(QStringLiteral("btnContinue"));
  btnCancel = new QPushButton;
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setDefault(true);
  btnHelp = new QPushButton;
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnContinue);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  group->setMinimumWidth(300);

  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  connect(btnContinue, &QPushButton::clicked, this, [this] { btnContinueClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  ShowTexts();
}

void TfrmFileDeleteFormSettings::ShowTexts() {
  btnContinue->setText(LoadStr(Sid::SPrefYes));
  btnCancel->setText(LoadStr(Sid::SPrefNo));
  btnHelp->setText(LoadStr(Sid::SPrefHelpAmp));
  lResetInfo1->setText(LoadStr(Sid::SResetInfo1));
  lResetInfo2->setText(LoadStr(Sid::SResetInfo2));
  lResetInfo3->setText(LoadStr(Sid::SResetInfo3));
}

void TfrmFileDeleteFormSettings::showEvent(QShowEvent *event) {
  setWindowTitle(LoadStr(Sid::SResetCaption));
  QDialog::showEvent(event);
}

void TfrmFileDeleteFormSettings::btnContinueClick() {
  ResetProgramOptions(this, Remover);
  accept();
}

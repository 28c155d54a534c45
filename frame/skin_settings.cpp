#include "frame/skin_settings.h"

#include "frame/settings/app_info.h"
#include "frame/skin_data.h"
#include "frame/skin_style.h"
#include "platform/file_dialogs.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kPreviewSize(360, 284);

} // namespace

QString TfrmSkin::FolderOf(const QString &stored) { return ::SkinFolder(stored); }

TfrmSkin::TfrmSkin(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmSkin"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(LoadStr(Sid::SSkinCaption));

  mnuSkin = new QMenuBar(this);
  mnuOtherskins = mnuSkin->addAction(LoadStr(Sid::SSkinOtherSkins));
  mnuOtherskins->setObjectName(QStringLiteral("mnuOtherskins"));

  lKeyOption = new QLabel(LoadStr(Sid::SSkinKeyOption));
  cbxSkinSelection = new QComboBox;
  cbxSkinSelection->setObjectName(QStringLiteral("cbxSkinSelection"));
  cbxSkinSelection->setEditable(true);
  cbxSkinSelection->setInsertPolicy(QComboBox::NoInsert);
  cbxSkinSelection->setMinimumWidth(220);
  lSelectedSkin = new QLabel;
  lSelectedSkin->setObjectName(QStringLiteral("lSelectedSkin"));
  imgPreview = new QLabel;
  imgPreview->setObjectName(QStringLiteral("imgPreview"));
  imgPreview->setFixedSize(kPreviewSize);
  imgPreview->setAlignment(Qt::AlignCenter);
  imgPreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  auto *group = new QGroupBox;
  auto *groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(lKeyOption);
  auto *row = new QHBoxLayout;
  row->addWidget(cbxSkinSelection);
  row->addWidget(lSelectedSkin, 1);
  groupLayout->addLayout(row);
  groupLayout->addWidget(imgPreview, 0, Qt::AlignHCenter);

  btnOK = new QPushButton(LoadStr(Sid::SPrefOK));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(LoadStr(Sid::SPrefCancel));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnHelp = new QPushButton(LoadStr(Sid::SPrefHelpAmp));
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);

  auto *layout = new QVBoxLayout(this);
  layout->setMenuBar(mnuSkin);
  layout->addWidget(group);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cbxSkinSelection, &QComboBox::currentTextChanged, this, [this] { cbxSkinSelectionChange(); });
  connect(mnuOtherskins, &QAction::triggered, this, [this] { mnuOtherskinsClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &TfrmSkin::reject);
  // The Help button of this dialog has no topic of its own.

  LoadSkinList(DefaultSkinFolder());
  {
    const QSignalBlocker block(cbxSkinSelection);
    cbxSkinSelection->setEditText(LoadStr(Sid::SSkinChange));
  }
  // A stored skin shows as chosen; one whose file has gone leaves no choice.
  const QString storedName = AppInfo->SkinName();
  if (!storedName.isEmpty()) {
    const QString stored = FolderOf(AppInfo->SkinPath()) + storedName;
    if (QFileInfo(stored).isFile()) {
      lSelectedSkin->setText(storedName);
      const QSignalBlocker block(cbxSkinSelection);
      cbxSkinSelection->setEditText(storedName);
      ShowPreview(stored);
    } else {
      lSelectedSkin->clear();
      const QSignalBlocker block(cbxSkinSelection);
      cbxSkinSelection->setCurrentIndex(-1);
      imgPreview->clear();
    }
  }
}

void TfrmSkin::LoadSkinList(const QString &folder) {
  QDir dir(FolderOf(folder));
  QStringList names = dir.entryList({QStringLiteral("*.skn")}, QDir::Files | QDir::Hidden | QDir::System);
  names.removeIf([](const QString &name) { return !name.contains(QLatin1Char('.')); });
  names.sort();
  const QSignalBlocker block(cbxSkinSelection);
  cbxSkinSelection->clear();
  cbxSkinSelection->addItems(names);
  cbxSkinSelection->setCurrentIndex(-1);
  SkinFolder = folder;
}

void TfrmSkin::ShowPreview(const QString &skinFile) {
  const QFileInfo info(skinFile);
  const QString picture = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".jpg");
  QImageReader reader(picture);
  reader.setAutoTransform(true);
  const QImage image = QFileInfo(picture).isFile() ? reader.read() : QImage();
  if (image.isNull()) {
    imgPreview->clear();
    return;
  }
  imgPreview->setPixmap(QPixmap::fromImage(
      image.scaled(imgPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmSkin::cbxSkinSelectionChange() {
  const QString text = cbxSkinSelection->currentText();
  SkinFile = FolderOf(SkinFolder) + text;
  if (!text.isEmpty() && QFileInfo(SkinFile).isFile()) {
    lSelectedSkin->setText(text);
    SkinFileName = text;
    ShowPreview(SkinFile);
  } else {
    lSelectedSkin->clear();
    imgPreview->clear();
  }
}

void TfrmSkin::mnuOtherskinsClick() {
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Open;
  request.parent = this;
  request.startFolder = FolderOf(AppInfo->SkinPath());
  request.filter = platform::QtFilterFromPairs(LoadStr(Sid::SSkinFilter) + QStringLiteral(" (*.skn)|*.skn"));
  request.mustExist = true;
  if (const auto chosen = platform::RunFileDialog(request)) {
    const QFileInfo info(*chosen);
    SkinFolder = info.absolutePath() + QLatin1Char('/');
    SkinFileName = info.fileName();
    SkinFile = info.absoluteFilePath();
    AppInfo->SetHasSkinned(true);
  }
}

void TfrmSkin::btnOKClick() {
  if (!SkinFile.isEmpty() && QFileInfo(SkinFile).isFile()) {
    // A file that is not a skin is refused; the look and the stored skin
    // stay, and the user may choose another.
    if (!ApplySkinFile(this, SkinFile))
      return;
    lSelectedSkin->setText(cbxSkinSelection->currentText());
    AppInfo->SetSkinPath(SkinFolder);
    AppInfo->SetSkinName(SkinFileName);
    AppInfo->SetHasSkinned(true);
  }
  accept();
}

void TfrmSkin::reject() {
  // Back to the stored skin (also undoing the mark "Other skins..." set).
  SkinFile = FolderOf(AppInfo->SkinPath()) + AppInfo->SkinName();
  if (!AppInfo->SkinName().isEmpty() && QFileInfo(SkinFile).isFile() && ApplySkinFile(this, SkinFile, false)) {
    lSelectedSkin->setText(cbxSkinSelection->currentText());
    AppInfo->SetHasSkinned(true);
  } else {
    SkinData().SetActive(false);
    AppInfo->SetHasSkinned(false);
  }
  QDialog::reject();
}

#include "frame/vz_tips.h"

#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace {

const Sid kTips[] = {Sid::STip01, Sid::STip02, Sid::STip03, Sid::STip04, Sid::STip05, Sid::STip06, Sid::STip07,
                     Sid::STip08, Sid::STip09, Sid::STip10, Sid::STip11, Sid::STip12, Sid::STip13, Sid::STip14,
                     Sid::STip15, Sid::STip16, Sid::STip17, Sid::STip18, Sid::STip19, Sid::STip20, Sid::STip21,
                     Sid::STip22, Sid::STip23, Sid::STip24, Sid::STip25};

// The box's own picture: a light bulb drawn in the palette's colours.
QPixmap BulbPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 1.5));
  p.setBrush(QColor(0xff, 0xd8, 0x40));
  p.drawEllipse(QRectF(7, 2, 18, 18));
  p.setBrush(QColor(0x9a, 0x9a, 0x9a));
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  p.drawRect(QRectF(11.5, 20, 9, 8));
  p.drawLine(QPointF(11.5, 23), QPointF(20.5, 23));
  p.drawLine(QPointF(11.5, 26), QPointF(20.5, 26));
  return pixmap;
}

} // namespace

TVZTipDialogFm::TVZTipDialogFm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VZTipDialogFm"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(LoadStr(Sid::STipCaption));

  auto *panel = new QFrame;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::Base);
  Image1 = new QLabel;
  Image1->setFixedSize(32, 32);
  lTipTitle = new QLabel(LoadStr(Sid::STipTitle));
  lTipTitle->setObjectName(QStringLiteral("lTipTitle"));
  QFont bold = lTipTitle->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  lTipTitle->setFont(bold);
  lTip = new QLabel;
  lTip->setObjectName(QStringLiteral("lTip"));
  lTip->setWordWrap(true);
  lTip->setTextFormat(Qt::PlainText);
  lTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lTip->setMinimumHeight(90);
  auto *panelLayout = new QGridLayout(panel);
  panelLayout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
  panelLayout->addWidget(lTipTitle, 0, 1);
  panelLayout->addWidget(lTip, 1, 1);
  panelLayout->setColumnStretch(1, 1);
  panelLayout->setRowStretch(1, 1);
  panelLayout->setHorizontalSpacing(12);

  btnClose = new QPushButton(LoadStr(Sid::STipClose));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  btnNextTip = new QPushButton(LoadStr(Sid::STipNext));
  btnNextTip->setObjectName(QStringLiteral("btnNextTip"));
  btnMoreTips = new QPushButton(LoadStr(Sid::STipMore));
  btnMoreTips->setObjectName(QStringLiteral("btnMoreTips"));
  btnHelp = new QPushButton(LoadStr(Sid::SPrefHelpAmp));
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  cbxShowTips = new QCheckBox(LoadStr(Sid::STipShowAtStartup));
  cbxShowTips->setObjectName(QStringLiteral("cbxShowTips"));

  auto *side = new QVBoxLayout;
  side->addWidget(btnClose);
  side->addWidget(btnNextTip);
  side->addWidget(btnMoreTips);
  side->addWidget(btnHelp);
  side->addStretch();
  auto *top = new QHBoxLayout;
  top->addWidget(panel, 1);
  top->addLayout(side);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(cbxShowTips);
  resize(470, 220);

  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnMoreTips, &QPushButton::clicked, this, [this] { HelpContextClick(btnMoreTips); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { HelpContextClick(btnHelp); });
  btnClose->setFocus();
}

void TVZTipDialogFm::HelpContextClick(QPushButton *button) {
  const int context = platform::HelpContextOf(button);
  if (context != 0)
    platform::ShowHelpContext(context);
}

TVZTipDialog::TVZTipDialog(QObject *owner) : QObject(owner) {}

TVZTipDialog::~TVZTipDialog() = default;

void TVZTipDialog::LoadTips() {
  for (Sid id : kTips)
    Tips << LoadStr(id);
}

void TVZTipDialog::ShowTip() {
  shown_ = Tips.isEmpty() ? QString() : Tips.value(index_);
  if (form_)
    form_->lTip->setText(shown_);
}

void TVZTipDialog::NextTipClick() {
  if (Tips.isEmpty()) {
    ShowTip();
    return;
  }
  index_ = index_ + 1 >= Tips.size() ? 0 : index_ + 1;
  ShowTip();
}

void TVZTipDialog::Execute(QWidget *parent) {
  auto form = std::make_unique<TVZTipDialogFm>(parent);
  form_ = form.get();
  struct Release {
    TVZTipDialog *self;
    ~Release() { self->form_ = nullptr; }
  } release{this};

  platform::SetHelpContext(form.get(), HelpContext);
  form->btnHelp->setVisible(HelpContext != 0);
  platform::SetHelpContext(form->btnHelp, HelpContext);
  form->btnMoreTips->setVisible(MoreTipsContext != 0);
  platform::SetHelpContext(form->btnMoreTips, MoreTipsContext);
  if (HelpContext != 0)
    platform::AddHelpKey(form.get());
  form->cbxShowTips->setChecked(ShowAtStartup);
  if (!Caption.isEmpty())
    form->setWindowTitle(Caption);
  if (!TipTitle.isEmpty())
    form->lTipTitle->setText(TipTitle);
  form->Image1->setPixmap(Picture.isNull() ? BulbPicture() : Picture);
  connect(form->btnNextTip, &QPushButton::clicked, this, [this] { NextTipClick(); });

  LoadTips();
  if (!Tips.isEmpty()) {
    index_ = static_cast<int>(QRandomGenerator::global()->bounded(Tips.size()));
    ShowTip();
  }
  form->exec();
  ShowAtStartup = form->cbxShowTips->isChecked();
}

bool RunTipOfTheDay(QWidget *owner, bool showAtStartup) {
  TVZTipDialog tips;
  tips.ShowAtStartup = showAtStartup;
  tips.Execute(owner);
  return tips.ShowAtStartup;
}

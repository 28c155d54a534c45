#include "frame/about_dlg.h"

#include "frame/shared_dialogs.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel *Value(const char *name) {
  auto *label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

} // namespace

QString FreeDiskText(qint64 bytes) {
  return QString::number(bytes > 0 ? bytes / 1024000 : 0) + LoadStr(Sid::SAboutMB);
}

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(LoadStr(Sid::SAboutCaption));

  Notebook = new QStackedWidget;
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("Default"));
  auto *panel = new QFrame;
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgramIcon = new QLabel;
  ProgramIcon->setFixedSize(48, 48);
  ProductName = Value("ProductName");
  QFont big = ProductName->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  ProductName->setFont(big);
  Version = Value("Version");
  Copyright = Value("Copyright");
  Comments = Value("Comments");
  auto *texts = new QVBoxLayout;
  for (QLabel *label : {ProductName, Version, Copyright, Comments})
    texts->addWidget(label);
  auto *panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
  panelLayout->addLayout(texts, 1);

  auto *facts = new QFormLayout;
  facts->setLabelAlignment(Qt::AlignRight);
  lWinVersion = new QLabel(LoadStr(Sid::SAboutWinVersion));
  WinVersion = Value("WinVersion");
  lDosVersion = new QLabel(LoadStr(Sid::SAboutDosVersion));
  DosVersion = Value("DosVersion");
  lCoprocessor = new QLabel(LoadStr(Sid::SAboutCoprocessor));
  Coprocessor = Value("Coprocessor");
  CPU = Value("CPU");
  FreeMemory = Value("FreeMemory");
  ScreenResolution = Value("ScreenResolution");
  UserName = Value("UserName");
  CompanyName = Value("CompanyName");
  FreeDisk = Value("FreeDisk");
  facts->addRow(lWinVersion, WinVersion);
  facts->addRow(lDosVersion, DosVersion);
  facts->addRow(lCoprocessor, Coprocessor);
  facts->addRow(LoadStr(Sid::SAboutCpu), CPU);
  facts->addRow(LoadStr(Sid::SAboutFreeMemory), FreeMemory);
  facts->addRow(LoadStr(Sid::SAboutScreen), ScreenResolution);
  facts->addRow(LoadStr(Sid::SAboutUser), UserName);
  facts->addRow(LoadStr(Sid::SAboutCompany), CompanyName);
  facts->addRow(LoadStr(Sid::SAboutFreeDisk), FreeDisk);
  auto *pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(panel);
  pageLayout->addLayout(facts);
  pageLayout->addStretch();

  auto *more = new QWidget;
  more->setObjectName(QStringLiteral("More"));
  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  auto *moreLayout = new QVBoxLayout(more);
  moreLayout->addWidget(Memo1);
  Notebook->addWidget(page);
  Notebook->addWidget(more);

  OKBTN = new QPushButton(LoadStr(Sid::SAboutOK));
  OKBTN->setObjectName(QStringLiteral("OKBTN"));
  OKBTN->setDefault(true);
  MoreBTN = new QPushButton(LoadStr(Sid::SAboutMore));
  MoreBTN->setObjectName(QStringLiteral("MoreBTN"));
  // The pair (or OK alone) centred under the pages.
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBTN);
  buttons->addWidget(MoreBTN);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Notebook, 1);
  layout->addLayout(buttons);
  resize(460, 420);

  connect(OKBTN, &QPushButton::clicked, this, &QDialog::accept);
  connect(MoreBTN, &QPushButton::clicked, this, &TAboutBox::MoreBTNClick);
}

void TAboutBox::MoreBTNClick() {
  const bool toMore = Notebook->currentIndex() == 0;
  Notebook->setCurrentIndex(toMore ? 1 : 0);
  MoreBTN->setText(LoadStr(toMore ? Sid::SAboutPrior : Sid::SAboutMore));
}

TAboutBoxDlg::TAboutBoxDlg(QObject *owner) : QObject(owner) {}

void TAboutBoxDlg::ShowSystemInfo(TAboutBox &box) {
  const platform::TSystemFacts &facts = platform::SystemFacts();
  const platform::TOsVersion os = facts.OsVersion();
  box.WinVersion->setText(os.prettyName.isEmpty() ? os.productType + QLatin1Char(' ') + os.productVersion
                                                  : os.prettyName);
  box.DosVersion->setText(os.kernelType + QLatin1Char(' ') + os.kernelVersion);
  const QLocale locale;
  box.FreeMemory->setText(locale.toString(facts.AvailableMemory() / 1024) + LoadStr(Sid::SAboutMemoryOf) +
                          locale.toString(facts.TotalMemory() / 1024) + LoadStr(Sid::SAboutInKB));
  const QSize screen = facts.ScreenSize();
  box.ScreenResolution->setText(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));
  const QString cpu = facts.CpuName();
  box.CPU->setText(cpu.isEmpty() ? LoadStr(Sid::SAboutUnknown) : cpu);
  box.UserName->setText(GetRegisteredOwner());
  box.CompanyName->setText(GetRegisteredOrganization());
}

void TAboutBoxDlg::Execute(QWidget *parent, const QStringList &extra) {
  auto box = std::make_unique<TAboutBox>(parent);
  box->Notebook->setCurrentIndex(0);
  box->MoreBTN->setVisible(ShowMore);
  MoreInfo << QString();
  QStringList lines = MoreInfo;
  lines << extra;
  box->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  box->ProductName->setText(ProductName);
  box->Version->setText(Version);
  box->Copyright->setText(Copyright);
  box->Comments->setText(Comments);
  box->setWindowTitle(LoadStr(Sid::SAboutCaption));
  box->lDosVersion->setText(LoadStr(Sid::SAboutOtherOs));
  box->lCoprocessor->clear();
  box->Coprocessor->clear();
  ShowSystemInfo(*box);
  box->FreeDisk->setText(FreeDiskText(platform::SystemFacts().FreeDiskSpace()));
  const QIcon icon = QApplication::windowIcon().isNull()
                         ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)
                         : QApplication::windowIcon();
  box->ProgramIcon->setPixmap(icon.pixmap(48, 48));
  box->exec();
}

void RunAboutBox(QWidget *owner) {
  TAboutBoxDlg about;
  about.ShowMore = true;
  about.ProductName = LoadStr(Sid::SProductName);
  about.Copyright = LoadStr(Sid::SMakerNotice);
  about.Comments = QStringLiteral("  ") + LoadStr(Sid::SAboutSlogan);
  const QString blanks(5, QLatin1Char(' '));
  about.Version = LoadStr(Sid::SAboutVersionWord) + LoadStr(Sid::SProductVersion) + blanks +
                  LoadStr(Sid::SProductDate) + blanks + QStringLiteral("%1-bit").arg(QT_POINTER_SIZE * 8);
  for (Sid id : {Sid::SAboutContact1, Sid::SAboutContact2, Sid::SAboutContact3, Sid::SAboutContact4,
                 Sid::SAboutContact5, Sid::SAboutContact6, Sid::SAboutContact7, Sid::SAboutContact8})
    about.MoreInfo << QStringLiteral("  ") + LoadStr(id);
  about.Execute(owner);
}

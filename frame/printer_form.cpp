#include "frame/printer_form.h"

#include "frame/settings/app_info.h"
#include "platform/help_viewer.h"
#include "platform/page_printer.h"
#include "resources/string_table.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 344;

} // namespace

TfrmSetPrinter::TfrmSetPrinter(QWidget *owner)
    : QDialog(owner), printer_(std::make_unique<PagePrinter>()) {
  setObjectName(QStringLiteral("frmSetPrinter"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  lstbxPrinters = new QListWidget;
  lstbxPrinters->setObjectName(QStringLiteral("lstbxPrinters"));
  lWinPrinter = new QLabel(LoadStr(Sid::SPrinterWindows));
  WinPrinter = new QLabel;
  WinPrinter->setObjectName(QStringLiteral("WinPrinter"));
  lAppPrinter = new QLabel(LoadStr(Sid::SPrinterApp));
  AppPrinter = new QLabel;
  AppPrinter->setObjectName(QStringLiteral("AppPrinter"));
  for (QLabel *name : {WinPrinter, AppPrinter}) {
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setIndent(12);
  }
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
  layout->addWidget(lstbxPrinters, 1);
  layout->addWidget(lWinPrinter);
  layout->addWidget(WinPrinter);
  layout->addWidget(lAppPrinter);
  layout->addWidget(AppPrinter);
  layout->addLayout(buttons);
  resize(300, 320);

  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  connect(lstbxPrinters, &QListWidget::itemDoubleClicked, this, [this] { btnOKClick(); });
}

TfrmSetPrinter::~TfrmSetPrinter() = default;

void TfrmSetPrinter::showEvent(QShowEvent *event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TfrmSetPrinter::SelectListed(const QString &name) {
  for (int i = 0; i < lstbxPrinters->count(); ++i)
    if (lstbxPrinters->item(i)->text() == name)
      lstbxPrinters->setCurrentRow(i);
}

void TfrmSetPrinter::FormShow() {
  setWindowTitle(LoadStr(Sid::SPrinterCaption));
  lstbxPrinters->clear();
  lstbxPrinters->addItems(PagePrinter::PrinterNames());
  SelectListed(printer_->PrinterName());
  WinPrinter->setText(PagePrinter::SystemPrinterName());
  // A stored name that matches no printer leaves the system's printer selected.
  if (printer_->SelectPrinter(AppInfo->DefaultPrinter()))
    SelectListed(printer_->PrinterName());
  AppPrinter->setText(AppInfo->DefaultPrinter());
}

void TfrmSetPrinter::btnOKClick() {
  if (QListWidgetItem *item = lstbxPrinters->currentItem())
    AppInfo->SetDefaultPrinter(item->text());
  accept();
}

// The report kit's modal preview: pages, zoom, printing (print dialog, the
// printer chosen by name) and the exports.

#include "platform/report_preview.h"

#include "platform/error_guard.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace platform {

TReportPreview::TReportPreview(TReport &report, QWidget *parent) : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(report.Title.isEmpty() ? LoadStr(Sid::SPreviewCaption)
                                        : LoadStr(Sid::SPreviewCaption) + QStringLiteral(" - ") + report.Title);
  zoom_ = report.Zoom > 0 ? report.Zoom : 1.0;
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *bar = new QToolBar(this);
  layout->addWidget(bar);
  QStyle *s = style();
  auto add = [&](Sid text, QStyle::StandardPixmap icon, const QKeySequence &key, auto slot) {
    QAction *a = icon == QStyle::SP_CustomBase ? bar->addAction(LoadStr(text))
                                               : bar->addAction(s->standardIcon(icon), LoadStr(text));
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  PrintAction = add(Sid::SPreviewPrint, QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_P),
                    [this] { guarded(this, [this] { PrintClick(); }); });
  ExportAction = add(Sid::SPreviewExport, QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_E),
                     [this] { guarded(this, [this] { ExportClick(); }); });
  bar->addSeparator();
  add(Sid::SPreviewFirst, QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home), [this] { ShowPage(0); });
  add(Sid::SPreviewPrior, QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp),
      [this] { ShowPage(page_ - 1); });
  add(Sid::SPreviewNext, QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown),
      [this] { ShowPage(page_ + 1); });
  add(Sid::SPreviewLast, QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
      [this] { ShowPage(PageCount() - 1); });
  bar->addSeparator();
  add(Sid::SPreviewZoomOut, QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_Minus),
      [this] { SetZoom(zoom_ / 1.25); });
  add(Sid::SPreviewZoomIn, QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_Plus),
      [this] { SetZoom(zoom_ * 1.25); });
  bar->addSeparator();
  PageLabel = new QLabel(bar);
  bar->addWidget(PageLabel);
  bar->addSeparator();
  add(Sid::SPreviewClose, QStyle::SP_CustomBase, QKeySequence(), [this] { accept(); });

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  PageView = new QLabel;
  PageView->setObjectName(QStringLiteral("PageView"));
  scroll_->setWidget(PageView);
  layout->addWidget(scroll_, 1);
  resize(900, 1000);
  ShowPage(0);
}

int TReportPreview::PageCount() const { return static_cast<int>(report_.PreparedPages().size()); }

void TReportPreview::ShowPage(int index) {
  const int count = PageCount();
  page_ = std::clamp(index, 0, std::max(0, count - 1));
  PageLabel->setText(LoadStr(Sid::SPreviewPageOf).arg(count == 0 ? 0 : page_ + 1).arg(count));
  if (count == 0) {
    PageView->clear();
    return;
  }
  const double dpi = 96.0 * zoom_ * devicePixelRatioF();
  const QSizeF paper = report_.PreparedPages()[static_cast<size_t>(page_)].Paper;
  QPixmap pixmap(static_cast<int>(std::lround(paper.width() * dpi)), static_cast<int>(std::lround(paper.height() * dpi)));
  pixmap.fill(Qt::white);
  {
    QPainter painter(&pixmap);
    report_.RenderPage(painter, page_, dpi);
  }
  pixmap.setDevicePixelRatio(devicePixelRatioF());
  PageView->setPixmap(pixmap);
  PageView->resize(pixmap.deviceIndependentSize().toSize());
}

void TReportPreview::SetZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  ShowPage(page_);
}

void TReportPreview::PrintClick() {
  QString printer = report_.PrinterName;
  if (report_.ShowPrintDialog && !NoUserPresent()) {
    QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    QPrinter chosen(info.isNull() ? QPrinterInfo::defaultPrinter() : info);
    chosen.setCopyCount(std::max(1, report_.Copies));
    QPrintDialog dialog(&chosen, this);
    if (dialog.exec() != QDialog::Accepted)
      return;
    printer = chosen.printerName();
    report_.Copies = chosen.copyCount();
  }
  report_.Print(printer);
}

void TReportPreview::ExportClick() {
  const TReportExport kinds[] = {TReportExport::Pdf, TReportExport::Text, TReportExport::Html,
                                 TReportExport::Csv, TReportExport::Png,  TReportExport::Jpeg,
                                 TReportExport::Bmp};
  QStringList filters;
  for (TReportExport k : kinds)
    filters << TReport::ExportFilter(k);
  FileDialogRequest request;
  request.mode = FileDialogRequest::Save;
  request.parent = this;
  request.caption = LoadStr(Sid::SPreviewExportTitle);
  request.filter = filters.join(QStringLiteral(";;"));
  request.defaultSuffix = QStringLiteral("pdf");
  const std::optional<QString> file = RunFileDialog(request);
  if (!file)
    return;
  report_.Export(ExportKindOf(*file), *file);
}

TReportExport TReportPreview::ExportKindOf(const QString &fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("txt"))
    return TReportExport::Text;
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
    return TReportExport::Html;
  if (suffix == QLatin1String("csv"))
    return TReportExport::Csv;
  if (suffix == QLatin1String("png"))
    return TReportExport::Png;
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
    return TReportExport::Jpeg;
  if (suffix == QLatin1String("bmp"))
    return TReportExport::Bmp;
  return TReportExport::Pdf;
}

void TReport::ShowPreview(QWidget *parent) {
  if (OnPreview)
    OnPreview(*this);
  Prepare();
  if (TReportRecorder *recorder = TReportRecorder::Active()) {
    recorder->Record(*this);
    return;
  }
  // Nobody would close a dialog on a screen without a user.
  if (NoUserPresent())
    return;
  TReportPreview preview(*this, parent);
  preview.exec();
}

} // namespace platform

#include "platform/page_printer.h"

#include "engine/shared_utils.h"
#include "platform/report_kit.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <stdexcept>

void RaisePrintError(int code) {
  switch (code) {
  case kPrintNoPrinter:
    throw EPrintException(code, LoadStr(Sid::SPrintNoPrinter));
  case kPrintNotStarted:
    throw EPrintException(code, LoadStr(Sid::SPrintNotStarted));
  case kPrintPdfFailed:
    throw EPrintException(code, LoadStr(Sid::SPrintPdfFailed));
  default:
    throw EPrintException(code, LoadStr(Sid::SUnknownError));
  }
}

namespace {

constexpr double kDefaultFontSize = 10;

PageRecorder *g_recorder = nullptr;

QSizeF Oriented(QSizeF portrait, PageOrientation orientation) {
  return orientation == PageOrientation::Landscape ? portrait.transposed() : portrait;
}

double LeftEdge(double x, PrintAlign align, double width) {
  switch (align) {
  case PrintAlign::Right:
    return x - width;
  case PrintAlign::Center:
    return x - width / 2;
  case PrintAlign::Left:
    break;
  }
  return x;
}

QFont ToQFont(const PrintFont &f) {
  QFont q(f.Name);
  q.setPointSizeF(f.Size);
  q.setBold(f.Bold);
  // Courier New is seldom installed outside Windows; the layouts of the
  // printed summaries pad columns with blanks, so the stand-in must also be
  // of fixed pitch.
  if (f.Name.contains(QLatin1String("courier"), Qt::CaseInsensitive))
    q.setStyleHint(QFont::TypeWriter);
  return q;
}

// QPainter on a system printer, or on a PDF writer over a QSaveFile so that
// a failed job never damages an existing file of that name.
class PainterSurface : public PageSurface {
public:
  explicit PainterSurface(QString pdfFile) : pdfFile_(std::move(pdfFile)) {}
  ~PainterSurface() override { Abort(); }

  void Begin(const PageSetup &setup, const QString &printerName, const QString &title) override {
    const auto orientation = setup.Orientation == PageOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    if (!pdfFile_.isEmpty()) {
      file_ = std::make_unique<QSaveFile>(pdfFile_);
      if (!file_->open(QIODevice::WriteOnly))
        RaisePrintError(kPrintPdfFailed);
      pdf_ = std::make_unique<QPdfWriter>(file_.get());
      pdf_->setTitle(title);
      pdf_->setCreator(QStringLiteral("Brolvex"));
      // The PDF takes the paper of the printer the job is for.
      pdf_->setPageLayout(QPageLayout(platform::PrinterPaper(printerName), orientation, QMarginsF()));
      device_ = pdf_.get();
      return;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
      RaisePrintError(kPrintNoPrinter);
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
      info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
      info = QPrinterInfo::printerInfo(names.first());
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setFullPage(true);
    printer_->setDocName(title);
    printer_->setCopyCount(std::max(1, setup.Copies));
    printer_->setPageOrientation(orientation);
    device_ = printer_.get();
  }

  QSizeF PaperSize() const override {
    const QPageLayout layout =
        pdf_ ? pdf_->pageLayout() : printer_ ? printer_->pageLayout() : QPageLayout();
    return layout.fullRect(QPageLayout::Inch).size();
  }

  void BeginPage(int) override {
    if (!painter_.isActive()) {
      if (!painter_.begin(device_))
        RaisePrintError(pdf_ ? kPrintPdfFailed : kPrintNotStarted);
      return;
    }
    device_->newPage();
  }

  double TextWidth(const QString &text, const PrintFont &font) override {
    const QFontMetricsF metrics(ToQFont(font), device_);
    return metrics.horizontalAdvance(text) / device_->logicalDpiX();
  }

  void DrawText(const PrintedText &item) override {
    if (!painter_.isActive())
      return;
    const double left = LeftEdge(item.X, item.Align, TextWidth(item.Text, item.Font));
    painter_.setFont(ToQFont(item.Font));
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(left * device_->logicalDpiX(), item.Y * device_->logicalDpiY()),
                      item.Text);
  }

  void End() override {
    const bool painted = painter_.isActive();
    if (painted)
      painter_.end();
    if (file_) {
      // A job without a page in its range leaves the old file alone.
      if (!painted) {
        file_->cancelWriting();
        file_.reset();
        return;
      }
      pdf_.reset();
      const bool ok = file_->commit();
      file_.reset();
      if (!ok)
        RaisePrintError(kPrintPdfFailed);
    }
  }

  void Abort() noexcept override {
    if (painter_.isActive()) {
      if (printer_)
        printer_->abort();
      painter_.end();
    }
    if (file_) {
      pdf_.reset();
      file_->cancelWriting();
      file_.reset();
    }
  }

private:
  QString pdfFile_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> pdf_;
  std::unique_ptr<QPrinter> printer_;
  QPagedPaintDevice *device_ = nullptr;
  QPainter painter_;
};

} // namespace

// ---------------------------------------------------------------- recording

class RecordingSurface : public PageSurface {
public:
  explicit RecordingSurface(PageRecorder &recorder) : recorder_(recorder) {}

  void Begin(const PageSetup &setup, const QString &printerName, const QString &title) override {
    RecordedJob job;
    job.PrinterName = printerName;
    job.Title = title;
    job.Setup = setup;
    recorder_.jobs_.push_back(std::move(job));
    index_ = recorder_.jobs_.size() - 1;
    paper_ = Oriented(recorder_.paper_.value_or(platform::PrinterPaper(printerName).size(QPageSize::Inch)),
                      setup.Orientation);
  }
  QSizeF PaperSize() const override { return paper_; }
  void BeginPage(int pageNo) override {
    RecordedPage page;
    page.Number = pageNo;
    Job().Pages.push_back(std::move(page));
  }
  double TextWidth(const QString &text, const PrintFont &font) override {
    return PageRecorder::TextWidth(text, font);
  }
  void DrawText(const PrintedText &item) override {
    if (!Job().Pages.empty())
      Job().Pages.back().Items.push_back(item);
  }
  void End() override { Job().Completed = true; }
  void Abort() noexcept override {}

private:
  RecordedJob &Job() { return recorder_.jobs_[index_]; }

  PageRecorder &recorder_;
  size_t index_ = 0;
  QSizeF paper_;
};

PageRecorder::PageRecorder() : previous_(g_recorder) { g_recorder = this; }

PageRecorder::~PageRecorder() { g_recorder = previous_; }

PageRecorder *PageRecorder::Active() { return g_recorder; }

const RecordedJob &PageRecorder::LastJob() const {
  if (jobs_.empty())
    throw std::out_of_range("no print job was recorded");
  return jobs_.back();
}

double PageRecorder::TextWidth(const QString &text, const PrintFont &font) {
  return text.size() * 0.6 * font.Size / 72.0;
}

std::unique_ptr<PageSurface> PageRecorder::NewSurface() {
  return std::make_unique<RecordingSurface>(*this);
}

std::vector<std::vector<PrintedText>> RecordedPage::Lines() const {
  std::vector<std::vector<PrintedText>> lines;
  for (const PrintedText &item : Items) {
    if (lines.empty() || lines.back().front().Y != item.Y)
      lines.emplace_back();
    lines.back().push_back(item);
  }
  return lines;
}

QStringList RecordedPage::LineTexts() const {
  QStringList texts;
  for (const auto &line : Lines()) {
    QStringList parts;
    for (const PrintedText &item : line)
      parts << item.Text;
    texts << parts.join(QLatin1Char('\t'));
  }
  return texts;
}

// ------------------------------------------------------------------ printer

PagePrinter::PagePrinter() = default;
PagePrinter::~PagePrinter() = default;

QStringList PagePrinter::PrinterNames() { return platform::SystemFacts().Printers(); }

QString PagePrinter::SystemPrinterName() { return platform::SystemFacts().DefaultPrinter(); }

QString PagePrinter::PrinterName() const {
  return printer_.isEmpty() ? SystemPrinterName() : printer_;
}

bool PagePrinter::SelectPrinter(const QString &name) {
  if (name.isEmpty())
    return false;
  const QStringList names = PrinterNames();
  for (const QString &candidate : names) {
    if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
      printer_ = candidate;
      return true;
    }
  }
  for (const QString &candidate : names) {
    if (candidate.contains(name, Qt::CaseInsensitive)) {
      printer_ = candidate;
      return true;
    }
  }
  return false;
}

void PagePrinter::SetSurface(std::unique_ptr<PageSurface> surface) {
  ownSurface_ = std::move(surface);
}

void PagePrinter::Execute() {
  if (OnBeforePrint)
    OnBeforePrint(*this);

  std::unique_ptr<PageSurface> jobSurface;
  PageSurface *surface = nullptr;
  if (PageRecorder *rec = PageRecorder::Active()) {
    jobSurface = rec->NewSurface();
    surface = jobSurface.get();
  } else if (ownSurface_) {
    surface = ownSurface_.get();
  } else {
    jobSurface = std::make_unique<PainterSurface>(pdfFile_);
    surface = jobSurface.get();
  }

  surface->Begin(setup_, PrinterName(), title_);
  surface_ = surface;
  font_ = PrintFont();
  tabs_.clear();
  page_ = 1;
  try {
    StartPage();
    if (OnPrint)
      OnPrint(*this);
  } catch (...) {
    surface_ = nullptr;
    surface->Abort();
    throw;
  }
  surface_ = nullptr;
  surface->End();
}

void PagePrinter::SetFont(const QString &name, double size) {
  font_.Name = name;
  font_.Size = size > 0 ? size : kDefaultFontSize;
}

void PagePrinter::ClearTabs() {
  tabs_.clear();
  nextTab_ = 0;
}

void PagePrinter::SetTab(double pos, PrintAlign justify, double width, int margin) {
  tabs_.push_back(TabStop{pos, justify, width, margin});
}

double PagePrinter::LineHeight() const {
  return setup_.LinesPerInch > 0 ? 1.0 / setup_.LinesPerInch : 1.0 / 6;
}

double PagePrinter::FirstLineY() const { return setup_.TopMargin + LineHeight(); }

double PagePrinter::PageWidth() const {
  if (surface_)
    return surface_->PaperSize().width();
  return Oriented(platform::PrinterPaper(PrinterName()).size(QPageSize::Inch), setup_.Orientation).width();
}

double PagePrinter::PageHeight() const {
  if (surface_)
    return surface_->PaperSize().height();
  return Oriented(platform::PrinterPaper(PrinterName()).size(QPageSize::Inch), setup_.Orientation).height();
}

void PagePrinter::StartPage() {
  x_ = setup_.LeftMargin;
  y_ = FirstLineY();
  nextTab_ = 0;
  if (surface_ && page_ >= setup_.FirstPage && page_ <= setup_.LastPage)
    surface_->BeginPage(page_);
}

void PagePrinter::Place(const QString &text, double x, PrintAlign align) {
  if (!surface_)
    return;
  const double width = surface_->TextWidth(text, font_);
  if (!text.isEmpty() && page_ >= setup_.FirstPage && page_ <= setup_.LastPage)
    surface_->DrawText(PrintedText{page_, text, x, y_, align, font_});
  x_ = LeftEdge(x, align, width) + width;
}

void PagePrinter::Print(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('\t'));
  if (!parts.first().isEmpty())
    Place(parts.first(), x_, PrintAlign::Left);
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (nextTab_ >= tabs_.size()) {
      // More tabs than columns: the text simply follows on.
      Place(parts[i], x_, PrintAlign::Left);
      continue;
    }
    const TabStop &tab = tabs_[nextTab_++];
    const double inset = tab.Margin / 100.0;
    switch (tab.Justify) {
    case PrintAlign::Left:
      Place(parts[i], tab.Pos + inset, PrintAlign::Left);
      break;
    case PrintAlign::Right:
      Place(parts[i], tab.Pos + tab.Width - inset, PrintAlign::Right);
      break;
    case PrintAlign::Center:
      Place(parts[i], tab.Pos + tab.Width / 2, PrintAlign::Center);
      break;
    }
  }
}

void PagePrinter::PrintLn(const QString &text) {
  Print(text);
  NewLine();
}

void PagePrinter::PrintLeft(const QString &text, double x) { Place(text, x, PrintAlign::Left); }

void PagePrinter::PrintRight(const QString &text, double x) { Place(text, x, PrintAlign::Right); }

void PagePrinter::PrintCenter(const QString &text, double x) {
  Place(text, x, PrintAlign::Center);
}

void PagePrinter::NewLine() {
  const double next = y_ + LineHeight();
  if (surface_ && next > PageHeight() - setup_.BottomMargin + 1e-9) {
    NewPage();
    return;
  }
  y_ = next;
  x_ = setup_.LeftMargin;
  nextTab_ = 0;
}

void PagePrinter::NewPage() {
  ++page_;
  StartPage();
}

void SetSummaryFont(PagePrinter &printer, const QString &fontName, int fontSize, double centre) {
  printer.SetFont(fontName, fontSize > 0 ? fontSize : 10);
  const double width = ReportColumnWidth(fontSize);
  printer.ClearTabs();
  printer.SetTab(centre - width, PrintAlign::Left, width, 2);
  printer.SetTab(centre, PrintAlign::Right, width, 2);
}

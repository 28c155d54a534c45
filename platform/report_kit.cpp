/*
 * Turns XML report templates into laid-out pages and sends those pages to the screen, files or a
 * printer. TTemplateReader parses the XML into a tree of page, band and object nodes held by
 * TReport. Prepare then runs TReportLayout, which walks each visible page's bands, reads records
 * from the registered data sets through their callbacks, fills in bracketed expressions and
 * produces TPreparedPage lists of items positioned in inches. RenderPage draws those items with a
 * QPainter at any resolution; PDF, image export and Print reuse it, while text, CSV and HTML
 * export read the items directly. TReportRecorder instances form a stack through a global pointer
 * and keep entries for reports handed to Record.
 */
#include "platform/report_kit.h"

#include "engine/masks.h"
#include "engine/text_format.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

// Innermost live recorder; each TReportRecorder saves the previous value on construction and
// restores it on destruction, so recorders nest like a stack.
TReportRecorder *g_recorder = nullptr;

// The sentinel that stands for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\x01TP\x01");

// Case-insensitive equality used for attribute values, object names and data set names; element
// tag names are compared exactly instead.
bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Reads a numeric attribute. A missing, empty or unparsable value, or one that parses to infinity
// or NaN, yields the fallback; e.g. Width="2.5" gives 2.5 while Width="abc" gives the fallback.
double Attr(const QXmlStreamAttributes &a, const char *name, double fallback) {
  const QStringView v = a.value(QLatin1String(name));
  if (v.isEmpty())
    return fallback;
  bool ok = false;
  const double d = v.toString().toDouble(&ok);
  return ok && std::isfinite(d) ? d : fallback;
}

// Reads a boolean attribute: only "1" or "true" in any case counts as true, so "yes" or "on" read
// as false; only an absent or empty attribute takes the fallback.
bool Flag(const QXmlStreamAttributes &a, const char *name, bool fallback) {
  const QString v = a.value(QLatin1String(name)).toString();
  if (v.isEmpty())
    return fallback;
  return v == QLatin1String("1") || SameName(v, QStringLiteral("true"));
}

// Unknown or missing alignment names fall back to Left.
TReportAlign AlignOf(const QString &v) {
  if (SameName(v, QStringLiteral("Right")))
    return TReportAlign::Right;
  if (SameName(v, QStringLiteral("Center")))
    return TReportAlign::Center;
  return TReportAlign::Left;
}

// Combines comma-separated edge names into frame bits, e.g. "Left, Top" gives kFrameLeft |
// kFrameTop; unknown words are ignored and an empty value gives 0, no frame.
int FrameOf(const QString &v) {
  int frame = 0;
  for (const QString &part : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString p = part.trimmed();
    if (SameName(p, QStringLiteral("All")))
      frame |= kFrameAll;
    else if (SameName(p, QStringLiteral("Left")))
      frame |= kFrameLeft;
    else if (SameName(p, QStringLiteral("Top")))
      frame |= kFrameTop;
    else if (SameName(p, QStringLiteral("Right")))
      frame |= kFrameRight;
    else if (SameName(p, QStringLiteral("Bottom")))
      frame |= kFrameBottom;
  }
  return frame;
}

// Returns nullopt for unknown kinds so the caller can reject the band rather than pick a kind.
std::optional<TBandKind> BandKindOf(const QString &v) {
  static const std::pair<const char *, TBandKind> kinds[] = {
      {"ReportTitle", TBandKind::ReportTitle},     {"PageHeader", TBandKind::PageHeader},
      {"ColumnHeader", TBandKind::ColumnHeader},   {"MasterData", TBandKind::MasterData},
      {"GroupHeader", TBandKind::GroupHeader},     {"GroupFooter", TBandKind::GroupFooter},
      {"ReportSummary", TBandKind::ReportSummary}, {"PageFooter", TBandKind::PageFooter}};
  for (const auto &[name, kind] : kinds)
    if (SameName(v, QLatin1String(name)))
      return kind;
  return std::nullopt;
}

// Any unrecognised or missing series kind is drawn as a line.
TChartKind ChartKindOf(const QString &v) {
  if (SameName(v, QStringLiteral("Bar")))
    return TChartKind::Bar;
  if (SameName(v, QStringLiteral("Area")))
    return TChartKind::Area;
  if (SameName(v, QStringLiteral("Pie")))
    return TChartKind::Pie;
  return TChartKind::Line;
}

// Starts from the base font and overrides only the attributes present, so a template can change
// just the size or just the weight.
TReportFont FontOf(const QXmlStreamAttributes &a, const TReportFont &base) {
  TReportFont f = base;
  if (a.hasAttribute(QLatin1String("FontName")))
    f.Name = a.value(QLatin1String("FontName")).toString();
  f.Size = Attr(a, "FontSize", f.Size);
  f.Bold = Flag(a, "Bold", f.Bold);
  f.Italic = Flag(a, "Italic", f.Italic);
  return f;
}

// Tells whether an object sets its own font; objects without any font attribute keep no font and
// inherit the override or page font at layout time.
bool HasFontAttributes(const QXmlStreamAttributes &a) {
  for (const char *n : {"FontName", "FontSize", "Bold", "Italic"})
    if (a.hasAttribute(QLatin1String(n)))
      return true;
  return false;
}

// Position and size in inches relative to the band; missing values default to 0.
QRectF GeometryOf(const QXmlStreamAttributes &a) {
  return {Attr(a, "Left", 0), Attr(a, "Top", 0), Attr(a, "Width", 0), Attr(a, "Height", 0)};
}

// Reads the template into pages; raises on anything that is not ours.
class TTemplateReader {
public:
  // The name is only used in error messages.
  explicit TTemplateReader(const QString &name) : name_(name) {}

  // Requires a root Report element and at least one Page; other top-level elements are skipped,
  // and the Title attribute is passed back through title. Any XML error or a missing page raises
  // kReportTemplateBad, so callers get either a full page list or an exception.
  std::vector<std::unique_ptr<TReportObject>> Read(const QString &xml, QString &title) {
    QXmlStreamReader r(xml);
    std::vector<std::unique_ptr<TReportObject>> pages;
    if (!r.readNextStartElement() || r.name() != QLatin1String("Report"))
      RaiseReportError(kReportTemplateBad, name_);
    title = r.attributes().value(QLatin1String("Title")).toString();
    while (r.readNextStartElement()) {
      if (r.name() == QLatin1String("Page"))
        pages.push_back(ReadPage(r));
      else
        r.skipCurrentElement();
    }
    // hasError catches malformed XML that stopped the loop early, which would otherwise look like
    // a short but valid template.
    if (r.hasError() || pages.empty())
      RaiseReportError(kReportTemplateBad, name_);
    return pages;
  }

private:
  // Margins default to half an inch on every side and any orientation other than Landscape gives
  // portrait. Non-Band children are skipped.
  std::unique_ptr<TReportObject> ReadPage(QXmlStreamReader &r) {
    auto page = std::make_unique<TReportObject>();
    const QXmlStreamAttributes a = r.attributes();
    page->Kind = TReportObject::Type::Page;
    page->Name = a.value(QLatin1String("Name")).toString();
    page->Visible = Flag(a, "Visible", true);
    page->Margins = {Attr(a, "Left", 0.5), Attr(a, "Top", 0.5), Attr(a, "Right", 0.5), Attr(a, "Bottom", 0.5)};
    page->Orientation = SameName(a.value(QLatin1String("Orientation")).toString(), QStringLiteral("Landscape"))
                            ? QPageLayout::Landscape
                            : QPageLayout::Portrait;
    // The page font is built from the page's own font attributes over TReportFont defaults and is
    // used by objects that set no font.
    page->PageFont = FontOf(a, TReportFont{});
    while (r.readNextStartElement()) {
      if (r.name() == QLatin1String("Band"))
        page->Children.push_back(ReadBand(r));
      else
        r.skipCurrentElement();
    }
    return page;
  }

  // Bands carry only a height; their vertical position is decided during layout and their left
  // edge is the page margin. An unknown Kind raises.
  std::unique_ptr<TReportObject> ReadBand(QXmlStreamReader &r) {
    auto band = std::make_unique<TReportObject>();
    const QXmlStreamAttributes a = r.attributes();
    band->Kind = TReportObject::Type::Band;
    band->Name = a.value(QLatin1String("Name")).toString();
    const auto kind = BandKindOf(a.value(QLatin1String("Kind")).toString());
    if (!kind)
      RaiseReportError(kReportTemplateBad, name_);
    band->BandKind = *kind;
    band->Visible = Flag(a, "Visible", true);
    band->Geometry = QRectF(0, 0, 0, Attr(a, "Height", 0));
    band->DataSet = a.value(QLatin1String("DataSet")).toString();
    band->Condition = a.value(QLatin1String("Condition")).toString();
    band->StartNewPage = Flag(a, "StartNewPage", false);
    // Every child element is read as an object; unlike at page level, an unknown tag here raises
    // through ReadObject instead of being skipped.
    while (r.readNextStartElement())
      band->Children.push_back(ReadObject(r));
    return band;
  }

  // Reads the attributes common to every object, then the kind-specific part. Each branch must
  // consume the element, by readElementText or skipCurrentElement, so the band's
  // readNextStartElement loop resumes at the next sibling.
  std::unique_ptr<TReportObject> ReadObject(QXmlStreamReader &r) {
    auto o = std::make_unique<TReportObject>();
    const QXmlStreamAttributes a = r.attributes();
    const QStringView tag = r.name();
    o->Name = a.value(QLatin1String("Name")).toString();
    o->Visible = Flag(a, "Visible", true);
    o->Geometry = GeometryOf(a);
    // Font stays empty unless the object sets one, letting PlaceAt substitute the override or page
    // font.
    if (HasFontAttributes(a))
      o->Font = FontOf(a, TReportFont{});
    o->Align = AlignOf(a.value(QLatin1String("Align")).toString());
    o->Frame = FrameOf(a.value(QLatin1String("Frame")).toString());
    if (a.hasAttribute(QLatin1String("Fill")))
      o->Fill = QColor(a.value(QLatin1String("Fill")).toString());
    if (a.hasAttribute(QLatin1String("Color")))
      o->Color = QColor(a.value(QLatin1String("Color")).toString());
    o->Format = a.value(QLatin1String("Format")).toString();
    // Default line and frame width in inches, turned into pixels by RenderPage with a floor of
    // half a pixel.
    o->LineWidth = Attr(a, "LineWidth", 0.01);
    o->EveryOtherRow = Flag(a, "EveryOtherRow", false);
    if (tag == QLatin1String("Memo")) {
      o->Kind = TReportObject::Type::Memo;
      // IncludeChildElements keeps the character data of any nested markup, so the memo's
      // expression text is all of it concatenated.
      o->Text = r.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (tag == QLatin1String("Line")) {
      o->Kind = TReportObject::Type::Line;
      r.skipCurrentElement();
    } else if (tag == QLatin1String("CheckBox")) {
      o->Kind = TReportObject::Type::CheckBox;
      // Checkboxes are square: Size, default 0.15 in, replaces any Width and Height given.
      const double size = Attr(a, "Size", 0.15);
      o->Geometry.setSize({size, size});
      // Checked holds expression text, evaluated per record by PlaceAt and tested with Truthy.
      o->Text = a.value(QLatin1String("Checked")).toString();
      r.skipCurrentElement();
    } else if (tag == QLatin1String("Chart")) {
      o->Kind = TReportObject::Type::Chart;
      // The chart title, which may itself contain [expressions].
      o->Text = a.value(QLatin1String("Title")).toString();
      while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Series")) {
          const QXmlStreamAttributes s = r.attributes();
          TChartSeries series;
          series.Name = s.value(QLatin1String("Name")).toString();
          series.Title = s.value(QLatin1String("Title")).toString();
          series.Kind = ChartKindOf(s.value(QLatin1String("Kind")).toString());
          if (s.hasAttribute(QLatin1String("Color")))
            series.Color = QColor(s.value(QLatin1String("Color")).toString());
          series.DataSet = s.value(QLatin1String("DataSet")).toString();
          series.XField = s.value(QLatin1String("XField")).toString();
          series.YField = s.value(QLatin1String("YField")).toString();
          series.XSource = s.value(QLatin1String("XSource")).toString();
          series.YSource = s.value(QLatin1String("YSource")).toString();
          o->Series.push_back(series);
        }
        // Also runs for Series after its attributes were read, stepping past its end tag; other
        // child elements are ignored.
        r.skipCurrentElement();
      }
    } else {
      // Any tag other than Memo, Line, CheckBox or Chart makes the whole template invalid.
      RaiseReportError(kReportTemplateBad, name_);
    }
    return o;
  }

  QString name_;
};

// Converts a field or variable value to display text. Null or invalid values give an empty string.
// Without a format, or for non-numbers, doubles print with 15 significant digits (0.1 + 0.2 shows
// 0.3), dates use the locale's short form and booleans show True or False; numbers with a format
// go through the branches below.
QString ValueText(const QVariant &v, const QString &format) {
  if (!v.isValid() || v.isNull())
    return {};
  const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
                      v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                      v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Short;
  if (format.isEmpty() || !number) {
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
      return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDate)
      return FormatLocale().toString(v.toDate(), QLocale::ShortFormat);
    if (v.typeId() == QMetaType::Bool)
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
  }
  // "date" and "shortdate" treat the number as a date-time value for FormatDateTime with the long
  // or short application date mask.
  if (SameName(format, QStringLiteral("date")))
    return FormatDateTime(AppMasks().DateMask(true), v.toDouble());
  if (SameName(format, QStringLiteral("shortdate")))
    return FormatDateTime(AppMasks().DateMask(false), v.toDouble());
  // Printf-style formats: whole numbers are passed as integers only when the format ends in d,
  // otherwise as long double; a format the formatter rejects falls back to the plain value text
  // instead of failing the report.
  if (format.startsWith(QLatin1Char('%'))) {
    const bool whole = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                       v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Short;
    try {
      if (whole && format.endsWith(QLatin1Char('d'), Qt::CaseInsensitive))
        return Format(format, {v.toLongLong()});
      return Format(format, {static_cast<long double>(v.toDouble())});
    } catch (const EAppException &) {
      return v.toString();
    }
  }
  // Any other format is a float mask handed to FormatFloat.
  return FormatFloat(format, static_cast<long double>(v.toDouble()));
}

// Empty, "0", "false" and "no" (any case, after trimming) are false; every other text, including
// "off" or "0.0", is true.
bool Truthy(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t == QLatin1String("0") || SameName(t, QStringLiteral("false")) ||
      SameName(t, QStringLiteral("no")))
    return false;
  return true;
}

// Splits a literal semicolon list and trims each entry, dropping blanks: " Jan; Feb;;Mar " gives
// Jan, Feb, Mar.
std::vector<QString> SplitSource(const QString &text) {
  std::vector<QString> out;
  for (const QString &p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty())
      out.push_back(p.trimmed());
  return out;
}

} // namespace

// Maps the error code to its message and throws; kReportTemplateMissing and any unknown code use
// the missing-template message. The name fills the message's %1 placeholder.
[[noreturn]] void RaiseReportError(int code, const QString &name) {
  Sid id = Sid::SReportTemplateMissing;
  switch (code) {
  case kReportTemplateBad:
    id = Sid::SReportTemplateBad;
    break;
  case kReportExportFailed:
    id = Sid::SReportExportFailed;
    break;
  case kReportPrintFailed:
    id = Sid::SReportPrintFailed;
    break;
  default:
    break;
  }
  throw EReportException(code, LoadStr(id).arg(name));
}

// Returns an invalid QVariant, which ValueText shows as empty, when no callback is set or the
// record is outside 0..RecordCount-1; this covers Current == -1 before the first record.
QVariant TReportDataSet::Value(const QString &field, int record) const {
  if (!OnGetValue || record < 0 || record >= RecordCount)
    return {};
  return OnGetValue(field, record);
}

// Looks up the lowercased name, so it only finds entries stored under lowercase keys; a miss gives
// an invalid QVariant.
QVariant TReportVariables::Get(const QString &name) const {
  const auto it = values_.find(name.toLower());
  return it == values_.end() ? QVariant() : it->second;
}

// Rebuilds reading order from positioned text items for the text and CSV exports. Non-empty text
// items are sorted top to bottom, then left to right, treating tops within 0.007 in as one line;
// each line's texts are joined with separator.
QStringList TPreparedPage::LineTexts(const QString &separator) const {
  std::vector<const TReportItem *> texts;
  for (const TReportItem &item : Items)
    if (item.Kind == TReportItem::Type::Text && !item.Text.isEmpty())
      texts.push_back(&item);
  std::stable_sort(texts.begin(), texts.end(), [](const TReportItem *a, const TReportItem *b) {
    if (std::abs(a->Rect.top() - b->Rect.top()) > 0.007)
      return a->Rect.top() < b->Rect.top();
    return a->Rect.left() < b->Rect.left();
  });
  QStringList lines;
  double top = -1;
  QStringList line;
  for (const TReportItem *item : texts) {
    // A new line starts when an item's top differs from the first item of the current line by more
    // than the tolerance; e.g. tops 1.000 and 1.005 share a line but 1.010 starts the next.
    if (!line.isEmpty() && std::abs(item->Rect.top() - top) > 0.007) {
      lines << line.join(separator);
      line.clear();
    }
    if (line.isEmpty())
      top = item->Rect.top();
    line << item->Text;
  }
  if (!line.isEmpty())
    lines << line.join(separator);
  return lines;
}

// First item whose name matches case-insensitively, or nullptr.
const TReportItem *TPreparedPage::Find(const QString &name) const {
  for (const TReportItem &item : Items)
    if (SameName(item.Name, name))
      return &item;
  return nullptr;
}

// Falls back to Letter when the system reports no valid paper for the printer, including for an
// unknown printer name.
QPageSize PrinterPaper(const QString &printerName) {
  const std::optional<QPageSize> paper = SystemFacts().PrinterPaper(printerName);
  if (paper && paper->isValid())
    return *paper;
  return QPageSize(QPageSize::Letter);
}

// --- the layout of the pages -------------------------------------------------------

class TReportLayout {
public:
  // Holds references only: the report supplies templates, data sets and variables, and out
  // receives the prepared pages.
  TReportLayout(TReport &report, std::vector<TPreparedPage> &out) : report_(report), out_(out) {}

  // Lays out each visible template page in turn into the same output, then replaces the
  // total-pages sentinel everywhere; e.g. two template pages producing 3 and 2 sheets show 5 as
  // the total on all five.
  void Run() {
    for (const auto &page : report_.pages_) {
      if (!page->Visible)
        continue;
      page_ = page.get();
      RunPage();
    }
    const QString total = QString::number(out_.size());
    for (TPreparedPage &p : out_)
      for (TReportItem &item : p.Items)
        if (item.Text.contains(kTotalPagesMark))
          item.Text.replace(kTotalPagesMark, total);
  }

private:
  // One level of grouping: its header band, the footer paired with it or none, and the record
  // index where the current run of equal group values began, used by SUM in the footer.
  struct TGroup {
    const TReportObject *Header = nullptr;
    const TReportObject *Footer = nullptr;
    int Start = 0;
  };

  // Visible bands of one kind in template order.
  std::vector<const TReportObject *> Bands(TBandKind kind) const {
    std::vector<const TReportObject *> out;
    for (const auto &b : page_->Children)
      if (b->Visible && b->BandKind == kind)
        out.push_back(b.get());
    return out;
  }

  double Height(const std::vector<const TReportObject *> &bands) const {
    double h = 0;
    for (const TReportObject *b : bands)
      h += b->Geometry.height();
    return h;
  }

  // Paper size in inches, swapped for landscape pages, so all later positions are in the page's
  // upright coordinates.
  QSizeF Paper() const {
    QSizeF size = report_.Paper().size(QPageSize::Inch);
    if (page_->Orientation == QPageLayout::Landscape)
      size.transpose();
    return size;
  }

  // Lowest y for body bands: paper height minus the bottom margin minus all page footers; e.g. 11
  // in paper, a 0.5 in margin and a 0.3 in footer give 10.2 in.
  double Bottom() const { return Paper().height() - page_->Margins.Bottom - Height(Bands(TBandKind::PageFooter)); }

  // Walks the page's bands in template order. GroupHeader bands collect until a MasterData band,
  // which takes them as its groups together with the GroupFooter bands directly after it; any
  // other band kind clears the collected headers. Titles, page and column headers and page footers
  // are placed by StartPage and FinishPage, and summaries follow all masters.
  void RunPage() {
    // Reset per template page so each template page starts with its own report title.
    titleDone_ = false;
    StartPage();
    const auto &bands = page_->Children;
    std::vector<const TReportObject *> headers;
    for (size_t i = 0; i < bands.size(); ++i) {
      const TReportObject *b = bands[i].get();
      if (b->BandKind == TBandKind::GroupHeader) {
        headers.push_back(b);
        continue;
      }
      if (b->BandKind != TBandKind::MasterData) {
        headers.clear();
        continue;
      }
      std::vector<const TReportObject *> footers;
      for (size_t j = i + 1; j < bands.size() && bands[j]->BandKind == TBandKind::GroupFooter; ++j)
        footers.push_back(bands[j].get());
      RunMaster(b, headers, footers);
      headers.clear();
    }
    for (const TReportObject *b : Bands(TBandKind::ReportSummary))
      Emit(b, nullptr);
    FinishPage();
  }

  // Prints one master band over all records of its data set with nested groups. An invisible
  // master, or one with no registered data set, produces nothing, not even its group bands.
  void RunMaster(const TReportObject *master, const std::vector<const TReportObject *> &headers,
                 const std::vector<const TReportObject *> &footers) {
    if (!master->Visible)
      return;
    TReportDataSet *ds = report_.FindDataSet(master->DataSet);
    if (!ds)
      return;
    // Footers pair with headers from the innermost out.
    std::vector<TGroup> groups(headers.size());
    for (size_t i = 0; i < headers.size(); ++i) {
      groups[i].Header = headers[i];
      // Example: headers H0 (outer) and H1 (inner) with footers F0, F1 after the master give H1 F0
      // and H0 F1; with only F0, H1 gets it and H0 has none.
      const size_t f = headers.size() - 1 - i;
      groups[i].Footer = f < footers.size() ? footers[f] : nullptr;
    }
    groups_ = &groups;
    // Each record's group values, and the outermost group that starts there
    // (groups.size() when none does).
    const int count = ds->RecordCount;
    // Group values are computed up front, evaluating each header's Condition as an expression per
    // record, so a group change can be seen one record ahead. Values are compared as text.
    std::vector<std::vector<QString>> values(groups.size(), std::vector<QString>(static_cast<size_t>(count)));
    for (int r = 0; r < count; ++r) {
      ds->Current = r;
      for (size_t g = 0; g < groups.size(); ++g)
        values[g][static_cast<size_t>(r)] =
            Evaluate(QStringLiteral("[") + groups[g].Header->Condition + QLatin1Char(']'), {});
    }
    // A change in an outer group restarts every inner group too, so the outermost changed index is
    // enough. Record 0 and any index past the end count as all groups changing, so at the end
    // every footer is due.
    auto startsAt = [&](int r) {
      if (r == 0 || r >= count)
        return size_t{0};
      for (size_t g = 0; g < groups.size(); ++g)
        if (values[g][static_cast<size_t>(r)] != values[g][static_cast<size_t>(r - 1)])
          return g;
      return groups.size();
    };
    for (int r = 0; r < count; ++r) {
      const size_t changed = startsAt(r);
      // Before new groups start, closes the changed group and all inner ones, innermost first,
      // with the data set on the previous record so footer fields show the group's last row.
      if (r > 0 && changed < groups.size()) {
        ds->Current = r - 1;
        for (size_t g = groups.size(); g-- > changed;)
          EmitFooter(groups, g, ds);
      }
      ds->Current = r;
      // The last row of a group goes to the page with its group's footers.
      double footers = 0;
      // e.g. on the last record startsAt(count) returns 0, so every visible footer's height is
      // reserved with that row.
      for (size_t g = startsAt(r + 1); g < groups.size(); ++g)
        if (groups[g].Footer && groups[g].Footer->Visible)
          footers += groups[g].Footer->Geometry.height();
      for (size_t g = changed; g < groups.size(); ++g) {
        // Marks the first record of the new run for SUM in this group's footer.
        groups[g].Start = r;
        const TReportObject *h = groups[g].Header;
        // An invisible header is not printed but still defines the group and its footer.
        if (!h->Visible)
          continue;
        // A group heading never stands alone at the bottom of a page.
        if (h->StartNewPage && !firstOfPage_)
          NewPage();
        else
          Fit(h->Geometry.height() + master->Geometry.height() + footers);
        Emit(h, ds);
      }
      // Keeps the row together with the footers that follow it; Emit then checks the master height
      // alone, which already fits.
      Fit(master->Geometry.height() + footers);
      Emit(master, ds);
    }
    // After the last record, closes every group innermost first, positioned on the last record; an
    // empty data set emits no footers.
    if (ds->RecordCount > 0) {
      ds->Current = ds->RecordCount - 1;
      for (size_t g = groups.size(); g-- > 0;)
        EmitFooter(groups, g, ds);
    }
    groups_ = nullptr;
  }

  // Sets sumStart_ so SUM inside the footer covers only its group's records, then restores 0 so
  // SUM elsewhere counts from the first record.
  void EmitFooter(std::vector<TGroup> &groups, size_t g, TReportDataSet *ds) {
    if (!groups[g].Footer || !groups[g].Footer->Visible)
      return;
    sumStart_ = groups[g].Start;
    Emit(groups[g].Footer, ds);
    sumStart_ = 0;
  }

  // Opens a new prepared page at the top margin and places the report title (only on the first
  // sheet of a template page), then page headers and column headers. firstOfPage_ is set after
  // them, so headers don't count as body content for Fit.
  void StartPage() {
    out_.push_back({});
    out_.back().Paper = Paper();
    y_ = page_->Margins.Top;
    if (!titleDone_)
      for (const TReportObject *b : Bands(TBandKind::ReportTitle))
        Place(b);
    titleDone_ = true;
    for (const TReportObject *b : Bands(TBandKind::PageHeader))
      Place(b);
    for (const TReportObject *b : Bands(TBandKind::ColumnHeader))
      Place(b);
    // Lets the first body band go on the page even when taller than the space left, so an
    // oversized band can't trigger endless new pages.
    firstOfPage_ = true;
  }

  // Page footers are pinned at Bottom and stacked downward, whatever y_ has reached.
  void FinishPage() {
    double y = Bottom();
    for (const TReportObject *b : Bands(TBandKind::PageFooter)) {
      PlaceAt(b, y);
      y += b->Geometry.height();
    }
  }

  void NewPage() {
    FinishPage();
    StartPage();
  }

  // Starts a new page when the height won't fit above Bottom, unless no body band is on this page
  // yet; the 1e-9 lets a band ending exactly at Bottom stay despite rounding.
  void Fit(double height) {
    if (y_ + height > Bottom() + 1e-9 && !firstOfPage_)
      NewPage();
  }

  // Places a body band on the current or a new page and marks the page as no longer empty.
  void Emit(const TReportObject *band, TReportDataSet *) {
    Fit(band->Geometry.height());
    Place(band);
    firstOfPage_ = false;
  }

  // Places the band at the running y and advances y_ by its height.
  void Place(const TReportObject *band) {
    PlaceAt(band, y_);
    y_ += band->Geometry.height();
  }

  // Turns a template band into prepared items at y: each visible object is shifted right by the
  // left margin and down by y, given its resolved font and style, and its text or check state is
  // evaluated against the current records.
  void PlaceAt(const TReportObject *band, double y) {
    if (!band->Visible)
      return;
    TPreparedPage &page = out_.back();
    const double x = page_->Margins.Left;
    const TReportDataSet *ds = report_.FindDataSet(band->DataSet);
    for (const auto &o : band->Children) {
      if (!o->Visible)
        continue;
      // EveryOtherRow objects appear only on odd records of the band's data set (the 2nd, 4th, ...
      // rows), and never when the band has no registered data set.
      if (o->EveryOtherRow && (!ds || ds->Current % 2 == 0))
        continue;
      TReportItem item;
      item.Name = o->Name;
      item.Rect = o->Geometry.translated(x, y);
      // Font precedence: the object's own font, then the report font override, then the page font.
      item.Font = report_.fontOverride_ && !o->Font ? *report_.fontOverride_ : o->Font.value_or(PageFont());
      item.Align = o->Align;
      item.Frame = o->Frame;
      item.Fill = o->Fill;
      item.Color = o->Color;
      item.LineWidth = o->LineWidth;
      switch (o->Kind) {
      case TReportObject::Type::Memo:
        item.Kind = TReportItem::Type::Text;
        item.Text = Evaluate(o->Text, o->Format);
        break;
      case TReportObject::Type::Line:
        item.Kind = TReportItem::Type::Line;
        break;
      case TReportObject::Type::CheckBox:
        item.Kind = TReportItem::Type::CheckBox;
        item.Checked = Truthy(Evaluate(o->Text, {}));
        break;
      case TReportObject::Type::Chart:
        item.Kind = TReportItem::Type::Chart;
        item.Text = Evaluate(o->Text, {});
        ChartData(*o, item);
        break;
      // Any other object kind produces no item.
      default:
        continue;
      }
      page.Items.push_back(std::move(item));
    }
  }

  // The report-wide override, when set, replaces the template page font.
  TReportFont PageFont() const { return report_.fontOverride_.value_or(page_->PageFont); }

  // Builds chart points per series: from a registered data set, one point per record with the X
  // field as label text and the Y field as number; otherwise from the literal XSource and YSource
  // lists.
  void ChartData(const TReportObject &chart, TReportItem &item) {
    for (const TChartSeries &s : chart.Series) {
      TReportItem::TSeries out;
      out.Title = s.Title;
      out.Kind = s.Kind;
      out.Color = s.Color;
      if (TReportDataSet *ds = report_.FindDataSet(s.DataSet)) {
        for (int r = 0; r < ds->RecordCount; ++r)
          out.Points.push_back({ValueText(ds->Value(s.XField, r), {}), ds->Value(s.YField, r).toDouble()});
      } else {
        const std::vector<QString> labels = SplitSource(s.XSource);
        const std::vector<QString> values = SplitSource(s.YSource);
        for (size_t i = 0; i < values.size(); ++i) {
          QString v = values[i];
          v.remove(ThousandSeparator());
          out.Points.push_back({i < labels.size() ? labels[i] : QString::number(i + 1), v.toDouble()});
        }
      }
      item.ChartSeries.push_back(std::move(out));
    }
  }

  // The text of a memo with every [expression] replaced.
  QString Evaluate(const QString &text, const QString &format) {
    // Text outside brackets is copied as is; each top-level bracket pair is replaced by its
    // evaluated text with format applied. Example: "Page [Page] of [TotalPages]" gives "Page 2 of
    // " plus the sentinel, filled in after layout.
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
      const QChar c = text[i];
      if (c != QLatin1Char('[')) {
        out += c;
        ++i;
        continue;
      }
      // The matching bracket; brackets nest.
      int depth = 0, j = i;
      for (; j < text.size(); ++j) {
        if (text[j] == QLatin1Char('['))
          ++depth;
        else if (text[j] == QLatin1Char(']') && --depth == 0)
          break;
      }
      // An unclosed bracket leaves the rest of the text unchanged.
      if (j >= text.size()) {
        out += text.mid(i);
        break;
      }
      // Nested brackets stay inside the expression, so "[a[b]c]" evaluates "a[b]c" as one
      // expression.
      out += ExpressionText(text.mid(i + 1, j - i - 1).trimmed(), format);
      i = j + 1;
    }
    return out;
  }

  // Evaluates one expression: a single pair of angle brackets is stripped, Page and TotalPages are
  // special, SUM and RUNSUM aggregate a data set field, and anything else is a field or variable
  // value.
  QString ExpressionText(QString e, const QString &format) {
    if (e.startsWith(QLatin1Char('<')) && e.endsWith(QLatin1Char('>')))
      e = e.mid(1, e.size() - 2).trimmed();
    // out_.size() is the 1-based number of the sheet being filled, counted across the whole
    // report.
    if (SameName(e, QStringLiteral("Page")) || SameName(e, QStringLiteral("Page#")))
      return QString::number(out_.size());
    if (SameName(e, QStringLiteral("TotalPages")) || SameName(e, QStringLiteral("TotalPages#")))
      return kTotalPagesMark;
    static const QRegularExpression aggregate(QStringLiteral("^(SUM|RUNSUM)\\((.*)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // e.g. "SUM(<Orders.Amount>)" sums Orders.Amount; the greedy capture takes everything up to
    // the final parenthesis.
    if (const auto m = aggregate.match(e); m.hasMatch()) {
      QString inner = m.captured(2).trimmed();
      if (inner.startsWith(QLatin1Char('<')) && inner.endsWith(QLatin1Char('>')))
        inner = inner.mid(1, inner.size() - 2);
      const bool running = SameName(m.captured(1), QStringLiteral("RUNSUM"));
      return ValueText(Sum(inner, running), format);
    }
    return ValueText(Value(e), format);
  }

  // Parses DataSet.Field or DataSet."Field"; the data set name can't contain '.' or '"', so
  // "Orders.Unit.Price" yields data set Orders and field Unit.Price. Returns false for text with
  // no dot.
  static bool SplitField(const QString &e, QString &dataSet, QString &field) {
    static const QRegularExpression rx(QStringLiteral("^([^.\"]+)\\.\"?([^\"]+)\"?$"));
    const auto m = rx.match(e);
    if (!m.hasMatch())
      return false;
    dataSet = m.captured(1).trimmed();
    field = m.captured(2).trimmed();
    return true;
  }

  // A registered data set's field reads its current record; otherwise the name is a report
  // variable. "Date" with no variable of that name gives today, counted in days from QDate(1899,
  // 12, 30) and formatted with the long date mask. Unknown names give an invalid value, shown as
  // empty.
  QVariant Value(const QString &e) {
    QString dsName, field;
    if (SplitField(e, dsName, field)) {
      if (TReportDataSet *ds = report_.FindDataSet(dsName))
        return ds->Value(field, ds->Current);
    }
    if (SameName(e, QStringLiteral("Date")) && !report_.Variable(e).isValid())
      return FormatDateTime(AppMasks().DateMask(true),
                            static_cast<double>(QDate(1899, 12, 30).daysTo(SystemFacts().Today())));
    return report_.Variable(e);
  }

  // Adds up a field from sumStart_ (RUNSUM: record 0) through the current record in long double;
  // e.g. a footer whose group began at record 3, with Current 5, sums records 3, 4 and 5. Outside
  // footers SUM and RUNSUM agree. A non-field expression gives empty text; an unknown data set or
  // no current record gives 0.
  QVariant Sum(const QString &e, bool running) {
    QString dsName, field;
    if (!SplitField(e, dsName, field))
      return {};
    TReportDataSet *ds = report_.FindDataSet(dsName);
    if (!ds || ds->Current < 0)
      return 0.0;
    long double sum = 0;
    for (int r = running ? 0 : sumStart_; r <= ds->Current && r < ds->RecordCount; ++r)
      sum += static_cast<long double>(ds->Value(field, r).toDouble());
    return static_cast<double>(sum);
  }

  TReport &report_;
  std::vector<TPreparedPage> &out_;
  // Template page being laid out.
  const TReportObject *page_ = nullptr;
  std::vector<TGroup> *groups_ = nullptr;
  // Running vertical position in inches from the paper's top edge.
  double y_ = 0;
  // True while no body band is on the current sheet; Fit never breaks such a sheet.
  bool firstOfPage_ = true;
  // Whether the report title has been placed for the current template page.
  bool titleDone_ = false;
  // First record SUM covers; nonzero only while a group footer is emitted.
  int sumStart_ = 0;
};

// --- the report --------------------------------------------------------------------

TReport::TReport() = default;
TReport::~TReport() = default;

// Resolves a template name to a file, preferring a reports folder beside the executable over the
// built-in Qt resource, so a file on disk takes precedence. Names containing ".." are refused;
// returns empty when nothing is found.
QString TReport::TemplatePath(const QString &name) {
  if (name.isEmpty() || name.contains(QLatin1String("..")))
    return {};
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + name;
  if (QFileInfo(beside).isFile())
    return beside;
  const QString builtIn = QStringLiteral(":/reports/") + name;
  if (QFileInfo(builtIn).isFile())
    return builtIn;
  return {};
}

// Forgets templates and prepared pages; registered data sets, Title, printer settings and the font
// override stay.
void TReport::Clear() {
  pages_.clear();
  prepared_.clear();
  templateName_.clear();
}

// Missing and unreadable templates both raise kReportTemplateMissing; the file is read as UTF-8.
void TReport::Load(const QString &name) {
  const QString path = TemplatePath(name);
  if (path.isEmpty())
    RaiseReportError(kReportTemplateMissing, name);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    RaiseReportError(kReportTemplateMissing, name);
  LoadFromText(QString::fromUtf8(file.readAll()), name);
}

// Loads a template by explicit path; the file name without folders becomes the template name used
// in messages and TemplateName.
void TReport::LoadFromFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    RaiseReportError(kReportTemplateMissing, path);
  LoadFromText(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

// Parses before clearing, so a template that raises leaves the current report untouched. The
// template's title is used only when Title is still empty, keeping a title set by the caller.
void TReport::LoadFromText(const QString &xml, const QString &name) {
  QString title;
  auto pages = TTemplateReader(name).Read(xml, title);
  Clear();
  pages_ = std::move(pages);
  templateName_ = name;
  if (Title.isEmpty())
    Title = title;
}

// A blank report: one page named Page1 with no bands and TReportObject's default settings;
// templateName_ is left empty.
void TReport::LoadEmpty() {
  Clear();
  auto page = std::make_unique<TReportObject>();
  page->Kind = TReportObject::Type::Page;
  page->Name = QStringLiteral("Page1");
  pages_.push_back(std::move(page));
}

// Registers a data set by pointer; null and already registered pointers are ignored. Every later
// Prepare dereferences it, so the data set must stay valid while the report uses it.
void TReport::AddDataSet(TReportDataSet *dataSet) {
  if (dataSet && std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
    dataSets_.push_back(dataSet);
}

// First registered data set whose name matches case-insensitively, or nullptr.
TReportDataSet *TReport::FindDataSet(const QString &name) const {
  for (TReportDataSet *ds : dataSets_)
    if (SameName(ds->Name, name))
      return ds;
  return nullptr;
}

// Rebinds a band to another data set by name; returns false when the name is unknown or names a
// page or object instead of a band.
bool TReport::BindBand(const QString &band, const QString &dataSet) {
  TReportObject *o = FindObject(band);
  if (!o || o->Kind != TReportObject::Type::Band)
    return false;
  o->DataSet = dataSet;
  return true;
}

// Depth-first search over every page and its descendants, returning the first case-insensitive
// name match; pages, bands and objects share one name space here.
TReportObject *TReport::FindObject(const QString &name) const {
  std::function<TReportObject *(TReportObject *)> find = [&](TReportObject *o) -> TReportObject * {
    if (SameName(o->Name, name))
      return o;
    for (const auto &c : o->Children)
      if (TReportObject *f = find(c.get()))
        return f;
    return nullptr;
  };
  for (const auto &p : pages_)
    if (TReportObject *f = find(p.get()))
      return f;
  return nullptr;
}

// nullptr for an index outside 0..PageCount()-1; SetMargins and SetOrientation rely on this to
// ignore bad indexes.
TReportObject *TReport::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

void TReport::SetMargins(int page, const TReportMargins &margins) {
  if (TReportObject *p = Page(page))
    p->Margins = margins;
}

void TReport::SetOrientation(int page, QPageLayout::Orientation orientation) {
  if (TReportObject *p = Page(page))
    p->Orientation = orientation;
}

// Overrides the font for the whole report; a size of 0 or less becomes 9 points. Objects with
// their own font keep it.
void TReport::SetFont(const QString &name, double size) {
  TReportFont f;
  f.Name = name;
  f.Size = size > 0 ? size : 9;
  fontOverride_ = f;
}

// Report variables come from the OnGetValue callback; without one every variable is invalid.
QVariant TReport::Variable(const QString &name) const { return OnGetValue ? OnGetValue(name) : QVariant(); }

// The same paper applies to every page; the layout's Paper swaps it for landscape pages.
QPageSize TReport::Paper() const { return PrinterPaper(PrinterName); }

// Resets every data set's Current to -1 so fields outside master bands read as empty, then lays
// out into a local list and moves it in; if layout throws, the previous prepared pages remain. The
// returned reference is replaced by the next Prepare or Clear.
const std::vector<TPreparedPage> &TReport::Prepare() {
  std::vector<TPreparedPage> pages;
  for (TReportDataSet *ds : dataSets_)
    ds->Current = -1;
  TReportLayout(*this, pages).Run();
  prepared_ = std::move(pages);
  return prepared_;
}

// --- drawing -----------------------------------------------------------------------

namespace {

// The point size set here is replaced by a pixel size in RenderPage.
QFont ToQFont(const TReportFont &f) {
  QFont q(f.Name);
  q.setPointSizeF(f.Size);
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  return q;
}

// Builds a temporary QChart from the item's series and paints it into rect. Category labels are
// the union of all point labels in first-seen order; bar sets take values by position, line and
// area points by category index, and pie series use no axes.
void DrawChart(QPainter &painter, const TReportItem &item, const QRectF &rect) {
  QChart chart;
  chart.setTitle(item.Text);
  chart.setAnimationOptions(QChart::NoAnimation);
  chart.legend()->setVisible(item.ChartSeries.size() > 1);
  chart.setBackgroundRoundness(0);
  chart.setMargins(QMargins(2, 2, 2, 2));
  QStringList categories;
  for (const auto &s : item.ChartSeries)
    for (const auto &p : s.Points)
      if (!categories.contains(p.Label))
        categories << p.Label;
  auto *axisX = new QBarCategoryAxis;
  axisX->append(categories);
  auto *axisY = new QValueAxis;
  axisY->setLabelFormat(QStringLiteral("%.0f"));
  bool axes = false;
  // Starting both bounds at 0 keeps 0 inside the value axis, e.g. values 3..40 give the range
  // 0..42 before nice numbers.
  double low = 0, high = 0;
  auto *bars = new QBarSeries;
  bool barsUsed = false;
  for (const auto &s : item.ChartSeries) {
    for (const auto &p : s.Points) {
      low = std::min(low, p.Value);
      high = std::max(high, p.Value);
    }
    if (s.Kind == TChartKind::Pie) {
      auto *pie = new QPieSeries;
      pie->setName(s.Title);
      for (const auto &p : s.Points)
        pie->append(p.Label, p.Value);
      chart.addSeries(pie);
      continue;
    }
    axes = true;
    if (s.Kind == TChartKind::Bar) {
      auto *set = new QBarSet(s.Title);
      if (s.Color.isValid())
        set->setColor(s.Color);
      for (const auto &p : s.Points)
        set->append(p.Value);
      bars->append(set);
      barsUsed = true;
      continue;
    }
    auto *line = new QLineSeries;
    line->setName(s.Title);
    for (const auto &p : s.Points)
      line->append(categories.indexOf(p.Label), p.Value);
    if (s.Color.isValid())
      line->setColor(s.Color);
    if (s.Kind == TChartKind::Area) {
      auto *area = new QAreaSeries(line);
      area->setName(s.Title);
      if (s.Color.isValid())
        area->setColor(s.Color);
      chart.addSeries(area);
      area->attachAxis(axisY);
    } else {
      chart.addSeries(line);
    }
  }
  // The bar series is added only if it received a set; otherwise it is freed, since the chart
  // never took it.
  if (barsUsed)
    chart.addSeries(bars);
  else
    delete bars;
  if (axes) {
    chart.addAxis(axisX, Qt::AlignBottom);
    chart.addAxis(axisY, Qt::AlignLeft);
    // When no value is above low, the axis spans low..low+1 instead of an empty range; e.g. all
    // zeros give 0..1.
    axisY->setRange(low, high > low ? high * 1.05 : low + 1);
    axisY->applyNiceNumbers();
    // A label under every category only fits for a dozen or so; beyond that
    // every fifth (or every tenth, ...) is labelled by an axis laid exactly
    // over the categories (category i spans i - 0.5 .. i + 0.5).
    constexpr qsizetype kLabelledCategories = 12;
    // e.g. 40 categories keep step 5 (40/5 = 8) and label indexes 4, 9, ..., 39; 130 categories
    // need step 20 (130/20 = 6).
    if (categories.size() > kLabelledCategories) {
      qsizetype step = 5;
      while (categories.size() / step > kLabelledCategories)
        step *= 2;
      axisX->setLabelsVisible(false);
      auto *labels = new QCategoryAxis;
      labels->setRange(-0.5, static_cast<double>(categories.size()) - 0.5);
      labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
      labels->setGridLineVisible(false);
      for (qsizetype i = step - 1; i < categories.size(); i += step)
        labels->append(categories[i], static_cast<double>(i));
      chart.addAxis(labels, Qt::AlignBottom);
    }
    // Non-pie series attach to the bar category axis, except lines, which get their own hidden
    // value axis; each then also gets axisY unless already attached.
    for (QAbstractSeries *s : chart.series()) {
      if (s->type() == QAbstractSeries::SeriesTypePie)
        continue;
      if (s->type() == QAbstractSeries::SeriesTypeLine) {
        // Lines place points by category index: a value axis over them,
        // laid exactly over the categories (category i spans i - 0.5 ..
        // i + 0.5), so a point stands over the middle of its bars.
        auto *x = new QValueAxis;
        x->setRange(-0.5, std::max<qsizetype>(1, categories.size()) - 0.5);
        x->setVisible(false);
        chart.addAxis(x, Qt::AlignBottom);
        s->attachAxis(x);
      } else {
        s->attachAxis(axisX);
      }
      if (!s->attachedAxes().contains(axisY))
        s->attachAxis(axisY);
    }
  } else {
    delete axisX;
    delete axisY;
  }
  // The chart joins a temporary scene only for rendering; removing it afterwards keeps the scene's
  // destructor, which deletes its items, from deleting the stack-allocated chart.
  QGraphicsScene scene;
  scene.addItem(&chart);
  // Charts are laid out at screen size and scaled onto the page.
  const QSizeF logical(rect.width() / rect.height() * 400.0, 400.0);
  chart.resize(logical);
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  scene.render(&painter, rect, scene.sceneRect());
  scene.removeItem(&chart);
}

} // namespace

// Draws one prepared page onto painter, converting inch coordinates to device pixels with dpi; an
// index outside the prepared pages draws nothing. Painter state is saved and restored around the
// drawing.
void TReport::RenderPage(QPainter &painter, int index, double dpi) const {
  if (index < 0 || index >= static_cast<int>(prepared_.size()))
    return;
  const TPreparedPage &page = prepared_[static_cast<size_t>(index)];
  auto px = [dpi](const QRectF &r) { return QRectF(r.x() * dpi, r.y() * dpi, r.width() * dpi, r.height() * dpi); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const TReportItem &item : page.Items) {
    const QRectF r = px(item.Rect);
    QPen pen(item.Color.isValid() ? item.Color : QColor(Qt::black));
    // Line width in inches times dpi, never below half a pixel; e.g. the 0.01 in default is 6 px
    // at 600 dpi.
    pen.setWidthF(std::max(0.5, item.LineWidth * dpi));
    switch (item.Kind) {
    case TReportItem::Type::Text: {
      // Fill goes first so frame lines and text draw over it.
      if (item.Fill.isValid())
        painter.fillRect(r, item.Fill);
      painter.setPen(pen);
      if (item.Frame & kFrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
      if (item.Frame & kFrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
      if (item.Frame & kFrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
      if (item.Frame & kFrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
      if (item.Text.isEmpty())
        break;
      // Pixel size replaces the point size so text scales with dpi; e.g. 9 pt is 75 px at 600 dpi
      // and about 19 px at 150 dpi.
      QFont font = ToQFont(item.Font);
      // Point sizes are for 72 points an inch at the page's resolution.
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.Font.Size * dpi / 72.0))));
      painter.setFont(font);
      Qt::Alignment align = Qt::AlignVCenter;
      align |= item.Align == TReportAlign::Right    ? Qt::AlignRight
               : item.Align == TReportAlign::Center ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
      // Text is inset 0.03 in from the left and right edges, centred vertically and word-wrapped
      // inside the item rectangle.
      const double inset = 0.03 * dpi;
      painter.drawText(r.adjusted(inset, 0, -inset, 0), static_cast<int>(align) | Qt::TextWordWrap, item.Text);
      break;
    }
    case TReportItem::Type::Line:
      painter.setPen(pen);
      // A line runs from its rectangle's top-left to bottom-right corner, so a zero-height
      // rectangle gives a horizontal line.
      painter.drawLine(r.topLeft(), r.bottomRight());
      break;
    case TReportItem::Type::CheckBox:
      // Checkbox borders are about one pixel at 96 dpi and scale with dpi, independent of
      // LineWidth.
      pen.setWidthF(std::max(0.5, dpi / 96.0));
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
      if (item.Checked) {
        QPainterPath tick;
        // The tick's three points are fractions of the box, so it scales with the box size.
        tick.moveTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
        tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78);
        tick.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.25);
        painter.drawPath(tick);
      }
      break;
    case TReportItem::Type::Chart:
      DrawChart(painter, item, r);
      break;
    }
  }
  painter.restore();
}

// --- exports -----------------------------------------------------------------------

QString TReport::ExportFilter(TReportExport kind) {
  // File-dialog filter text for each export kind from the string table; a value outside the enum
  // gives an empty string.
  switch (kind) {
  case TReportExport::Pdf:
    return LoadStr(Sid::SExportPdf);
  case TReportExport::Text:
    return LoadStr(Sid::SExportText);
  case TReportExport::Html:
    return LoadStr(Sid::SExportHtml);
  case TReportExport::Csv:
    return LoadStr(Sid::SExportCsv);
  case TReportExport::Png:
    return LoadStr(Sid::SExportPng);
  case TReportExport::Jpeg:
    return LoadStr(Sid::SExportJpeg);
  case TReportExport::Bmp:
    return LoadStr(Sid::SExportBmp);
  }
  return {};
}

namespace {

// QSaveFile writes to a temporary file and commit replaces the target only on success, so a failed
// export raises without leaving a partial file.
void Commit(QSaveFile &file, const QString &name) {
  if (!file.commit())
    RaiseReportError(kReportExportFailed, name);
}

// Writes text as UTF-8 through QSaveFile; failure to open or commit raises kReportExportFailed.
void WriteText(const QString &fileName, const QString &text) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    RaiseReportError(kReportExportFailed, fileName);
  file.write(text.toUtf8());
  Commit(file, fileName);
}

// Quotes a field only if it holds a comma, quote or newline, doubling inner quotes; e.g. a "b", c
// becomes "a ""b"", c".
QString CsvField(const QString &text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
    return text;
  QString t = text;
  t.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

QString ImageFileName(const QString &fileName, int page) {
  if (page == 0)
    return fileName;
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  QString base = fileName.left(fileName.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1));
  return base + QStringLiteral("-%1").arg(page + 1) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

} // namespace

// Writes the prepared pages in the chosen format, preparing first only when nothing is prepared,
// so earlier prepared pages are exported as they stand. Failures raise kReportExportFailed with
// the file name.
void TReport::Export(TReportExport kind, const QString &fileName) {
  if (prepared_.empty())
    Prepare();
  switch (kind) {
  case TReportExport::Pdf: {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
      RaiseReportError(kReportExportFailed, fileName);
    {
      // The writer and painter live in this inner scope so they are finished and destroyed before
      // the file is committed.
      QPdfWriter pdf(&file);
      pdf.setTitle(Title);
      pdf.setCreator(QStringLiteral("Brolvex"));
      // RenderPage receives this resolution, so inch coordinates become 600 units an inch.
      pdf.setResolution(600);
      QPainter painter;
      for (size_t i = 0; i < prepared_.size(); ++i) {
        const QSizeF paper = prepared_[i].Paper;
        // Paper is already in upright page orientation, so each page is laid out as portrait with
        // that exact size and no margins; pages may differ in size.
        const QPageLayout layout(QPageSize(paper, QPageSize::Inch), QPageLayout::Portrait, QMarginsF());
        // The first page's layout must be set before begin; later pages change layout and then
        // call newPage.
        if (i == 0) {
          pdf.setPageLayout(layout);
          if (!painter.begin(&pdf)) {
            file.cancelWriting();
            RaiseReportError(kReportExportFailed, fileName);
          }
        } else {
          pdf.setPageLayout(layout);
          pdf.newPage();
        }
        RenderPage(painter, static_cast<int>(i), pdf.resolution());
      }
      if (painter.isActive())
        painter.end();
    }
    Commit(file, fileName);
    return;
  }
  case TReportExport::Text: {
    QString text;
    for (size_t i = 0; i < prepared_.size(); ++i) {
      if (i > 0)
        text += QLatin1Char('\f');
      text += prepared_[i].LineTexts(QStringLiteral("  ")).join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    WriteText(fileName, text);
    return;
  }
  case TReportExport::Csv: {
    QString text;
    for (const TPreparedPage &page : prepared_)
      for (const QString &line : page.LineTexts(QStringLiteral("\t"))) {
        QStringList fields;
        for (const QString &f : line.split(QLatin1Char('\t')))
          fields << CsvField(f.trimmed());
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
      }
    WriteText(fileName, text);
    return;
  }
  case TReportExport::Html: {
    // HTML keeps only text items, each absolutely positioned in inches inside a page-sized box;
    // bold is carried over and all text is escaped.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                   Title.toHtmlEscaped() + QStringLiteral("</title></head><body>\n");
    for (const TPreparedPage &page : prepared_) {
      html += QStringLiteral("<div style=\"position:relative;width:%1in;height:%2in;border:1px solid #ccc;"
                             "margin:8px auto\">\n")
                  .arg(page.Paper.width())
                  .arg(page.Paper.height());
      for (const TReportItem &item : page.Items) {
        if (item.Kind != TReportItem::Type::Text || item.Text.isEmpty())
          continue;
        const char *align = item.Align == TReportAlign::Right    ? "right"
                            : item.Align == TReportAlign::Center ? "center"
                                                                 : "left";
        html += QStringLiteral("<div style=\"position:absolute;left:%1in;top:%2in;width:%3in;text-align:%4;"
                               "font-family:'%5';font-size:%6pt;%7\">%8</div>\n")
                    .arg(item.Rect.left())
                    .arg(item.Rect.top())
                    .arg(item.Rect.width())
                    .arg(QLatin1String(align))
                    .arg(item.Font.Name.toHtmlEscaped())
                    .arg(item.Font.Size)
                    .arg(item.Font.Bold ? QStringLiteral("font-weight:bold") : QString())
                    .arg(item.Text.toHtmlEscaped());
      }
      html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    WriteText(fileName, html);
    return;
  }
  case TReportExport::Png:
  case TReportExport::Jpeg:
  case TReportExport::Bmp: {
    const char *format = kind == TReportExport::Png ? "PNG" : kind == TReportExport::Jpeg ? "JPEG" : "BMP";
    // e.g. Letter paper at 150 dpi gives 1275 x 1650 pixels; the dots-per-meter fields store the
    // same 150 dpi, about 5905 per metre, in the file.
    constexpr double dpi = 150;
    for (size_t i = 0; i < prepared_.size(); ++i) {
      const QSizeF paper = prepared_[i].Paper;
      QImage image(static_cast<int>(paper.width() * dpi), static_cast<int>(paper.height() * dpi),
                   QImage::Format_RGB32);
      image.fill(Qt::white);
      image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
      image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
      {
        // The painter ends when this scope closes, before the image is saved.
        QPainter painter(&image);
        RenderPage(painter, static_cast<int>(i), dpi);
      }
      const QString name = ImageFileName(fileName, static_cast<int>(i));
      QSaveFile file(name);
      // Each page goes to its own file; a failure cancels that file and raises, leaving earlier
      // pages already written.
      if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format)) {
        file.cancelWriting();
        RaiseReportError(kReportExportFailed, name);
      }
      Commit(file, name);
    }
    return;
  }
  }
}

// Prints the prepared pages, preparing first only when none exist. Raises kReportPrintFailed when
// the system has no printers or painting can't start; an unknown printerName falls back to the
// default printer.
void TReport::Print(const QString &printerName) {
  if (prepared_.empty())
    Prepare();
  if (QPrinterInfo::availablePrinterNames().isEmpty())
    RaiseReportError(kReportPrintFailed, printerName);
  QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull())
    info = QPrinterInfo::defaultPrinter();
  QPrinter printer(info, QPrinter::HighResolution);
  // Full-page mode puts the origin at the paper corner, matching inch coordinates measured from
  // the paper edge.
  printer.setFullPage(true);
  printer.setDocName(Title);
  // A Copies value below 1 still prints one copy.
  printer.setCopyCount(std::max(1, Copies));
  QPainter painter;
  for (size_t i = 0; i < prepared_.size(); ++i) {
    const QSizeF paper = prepared_[i].Paper;
    printer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    if (i == 0) {
      if (!painter.begin(&printer))
        RaiseReportError(kReportPrintFailed, info.printerName());
    } else {
      printer.newPage();
    }
    RenderPage(painter, static_cast<int>(i), printer.resolution());
  }
  if (painter.isActive())
    painter.end();
}

// --- the recorder ------------------------------------------------------------------

TReportRecorder::TReportRecorder() : previous_(g_recorder) { g_recorder = this; }
// Restores the recorder that was active at construction; recorders must be destroyed in reverse
// order of creation for the chain to stay correct.
TReportRecorder::~TReportRecorder() { g_recorder = previous_; }

// The innermost live recorder, or nullptr when none exists.
TReportRecorder *TReportRecorder::Active() { return g_recorder; }

// Most recently recorded report; throws std::out_of_range when nothing was recorded.
const TRecordedReport &TReportRecorder::Last() const {
  if (reports_.empty())
    throw std::out_of_range("no report recorded");
  return reports_.back();
}

// Stores the report's template name, title, printer settings and prepared pages as a new entry,
// then lets OnPreview inspect the report itself.
void TReportRecorder::Record(TReport &report) {
  TRecordedReport r;
  r.Template = report.TemplateName();
  r.Title = report.Title;
  r.PrinterName = report.PrinterName;
  r.Copies = report.Copies;
  r.Pages = report.PreparedPages();
  reports_.push_back(std::move(r));
  if (OnPreview)
    OnPreview(report);
}

} // namespace platform

#pragma once
// The report kit: every printed report of the program (schedule, loan matrix,
// lease, comparison, debt) is a template of ours filled from the program's
// data and shown in a modal preview, from which the user prints or exports.
//
// Usage:
//
//   platform::TReport report;
//   report.Load(QStringLiteral("Amort_calc.FR3"));   // raises EReportException naming a missing file
//   platform::TReportDataSet rows(QStringLiteral("StringDS"), {"dTransDate", "fltPmt", "iYear"});
//   rows.RecordCount = n;
//   rows.OnGetValue = [&](const QString &field, int record) -> QVariant { ... };
//   report.AddDataSet(&rows);                         // not owned
//   report.BindBand(QStringLiteral("masterdata1"), QStringLiteral("StringDS"));
//   report.OnGetValue = [&](const QString &name) -> QVariant { ... };  // compare names ignoring case
//   if (auto *footer = report.FindObject(QStringLiteral("PageFooter2")))
//     footer->Visible = showAccount;
//   report.SetMargins(0, {0.75, 0.5, 0.75, 0.5});    // page 0: left, top, right, bottom in inches
//   report.PrinterName = defaultPrinter;
//   report.ShowPreview(window);                       // modal; tests record it (TReportRecorder)
//
// Templates are XML files of ours (the names keep their ".FR3" endings): a
// "reports" folder beside the program comes first, then the templates built
// into the program (resources/reports). The format:
//
//   <Report Title="...">
//     <Page Name="Page1" Orientation="Portrait" Left="0.75" Top="0.5" Right="0.75" Bottom="0.5"
//           FontName="Arial" FontSize="9">
//       <Band Kind="PageHeader" Name="PageHeader1" Height="1.1">
//         <Memo Name="memo1" Left="0" Top="0" Width="7" Height="0.3" Align="Center" Bold="1"
//               FontSize="14" Frame="Bottom" Fill="#e8eef7" Format="%10.2m">[Title] page [Page]</Memo>
//         <Line Left="0" Top="0.3" Width="7" Height="0"/>
//         <Memo Name="shade" ... Fill="#eef2f8" EveryOtherRow="1"/>   (alternate rows of a data band)
//         <CheckBox Name="cb1" Left="0" Top="0.4" Size="0.15" Checked="[IsPaid]"/>
//         <Chart Name="Chart1" Left="0" Top="0" Width="7" Height="3" Title="Balance">
//           <Series Name="s1" Kind="Line" DataSet="StringDS" XField="iYear" YField="fltPmt"/>
//         </Chart>
//       </Band>
//       <Band Kind="GroupHeader" Name="GroupHeader1" Height="0.25" Condition="StringDS.iYear"/>
//       <Band Kind="MasterData" Name="masterdata1" Height="0.18" DataSet="StringDS"/>
//       <Band Kind="GroupFooter" Name="GroupFooter1" Height="0.4"/>
//     </Page>
//   </Report>
//
// Band kinds: ReportTitle (once, first), PageHeader, ColumnHeader (every
// page), MasterData (one per record of its data set), GroupHeader and
// GroupFooter (written before a MasterData band and after it: a new group
// starts where the Condition's value changes), ReportSummary (after the
// data), PageFooter (bottom of every page). A page's MasterData bands print
// one after another. A Page or band with Visible="0" is left out.
//
// Memo text: "[Name]" asks OnGetValue for a variable (names as written; the
// kit's own are Page, TotalPages and Date); "[DataSet."Field"]" reads the
// current record; "[SUM(DataSet."Field")]" sums the field over the current
// group (in a group footer) or over everything so far; "[RUNSUM(...)]" sums
// from the first record up to the current one. A value without a Format is
// written as text; Format "%..." goes through Format (money "%10.2m"),
// "date" writes a day number with the date mask, anything else is a
// FormatFloat pattern.
//
// Every position is in inches on the page. Prepare() lays the pages out; the
// prepared pages are what every output draws (preview, printer, PDF, images)
// or writes (text, HTML, CSV), and what tests read.

#include "engine/app_exception.h"

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace platform {

class EReportException : public EAppException {
public:
  using EAppException::EAppException;
};

enum ReportErrorCode : int {
  kReportTemplateMissing = 921, // the template file is not there
  kReportTemplateBad = 922,     // the template is not a report of ours
  kReportExportFailed = 923,    // an export file could not be written
  kReportPrintFailed = 924,     // the printer refused the job
};

[[noreturn]] void RaiseReportError(int code, const QString &name);

enum class TReportAlign { Left, Right, Center };
enum class TBandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, GroupHeader, GroupFooter, ReportSummary,
                       PageFooter };
enum class TChartKind { Line, Bar, Area, Pie };

struct TReportFont {
  QString Name = QStringLiteral("Arial");
  double Size = 9; // points
  bool Bold = false;
  bool Italic = false;
  bool operator==(const TReportFont &) const = default;
};

struct TReportMargins {
  double Left = 0.5, Top = 0.5, Right = 0.5, Bottom = 0.5; // inches
};

// Frame sides of a memo.
enum TFrameSide : int { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8, kFrameAll = 15 };

// A user data set: a name, its fields and a record count; values come from
// the owner's callback (record 0-based).
class TReportDataSet {
public:
  TReportDataSet(QString name, QStringList fields) : Name(std::move(name)), Fields(std::move(fields)) {}
  QString Name;
  QStringList Fields;
  int RecordCount = 0;
  std::function<QVariant(const QString &field, int record)> OnGetValue;
  // The record the report is at while it lays out (-1 before the first):
  // variables that belong to the current row read it.
  int Current = -1;
  QVariant Value(const QString &field, int record) const;
};

struct TChartSeries {
  QString Name;
  QString Title;
  TChartKind Kind = TChartKind::Line;
  QColor Color;
  // Either a data set with two fields, or texts of values separated by ";"
  // (XSource the labels, YSource the values).
  QString DataSet, XField, YField;
  QString XSource, YSource;
};

// An object of a template: a page, a band, a memo, a line, a check box or a
// chart. Every object is found by its name (ignoring case).
class TReportObject {
public:
  enum class Type { Page, Band, Memo, Line, CheckBox, Chart };
  Type Kind = Type::Memo;
  QString Name;
  bool Visible = true;
  QRectF Geometry; // inches: on its band (pages and bands: height only)

  // Memo and check box.
  QString Text; // memo text, or the check box's "Checked" expression
  std::optional<TReportFont> Font; // none: the page's font
  TReportAlign Align = TReportAlign::Left;
  int Frame = 0;
  QColor Fill;  // invalid: none
  QColor Color = Qt::black;
  QString Format;
  double LineWidth = 0.01; // inches
  // Printed on every other record of its band's data set only (the second,
  // fourth, ...): the shading of alternate rows.
  bool EveryOtherRow = false;

  // Band.
  TBandKind BandKind = TBandKind::MasterData;
  QString DataSet;
  QString Condition; // group header: DataSet.Field or a variable name
  bool StartNewPage = false;

  // Page.
  TReportMargins Margins;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  TReportFont PageFont;

  // Chart.
  std::vector<TChartSeries> Series;

  std::vector<std::unique_ptr<TReportObject>> Children; // page: bands; band: objects

  // Moves the object on its band.
  void MoveTo(double left, double top) { Geometry.moveTopLeft({left, top}); }
};

// One thing drawn on a prepared page, in inches from the paper's top-left.
struct TReportItem {
  enum class Type { Text, Line, CheckBox, Chart };
  Type Kind = Type::Text;
  QString Name; // the template object's name
  QRectF Rect;
  QString Text;
  TReportFont Font;
  TReportAlign Align = TReportAlign::Left;
  int Frame = 0;
  QColor Fill;
  QColor Color = Qt::black;
  double LineWidth = 0.01;
  bool Checked = false;
  // Chart: the title and its series with their points.
  struct TPoint {
    QString Label;
    double Value = 0;
  };
  struct TSeries {
    QString Title;
    TChartKind Kind = TChartKind::Line;
    QColor Color;
    std::vector<TPoint> Points;
  };
  std::vector<TSeries> ChartSeries;
};

struct TPreparedPage {
  QSizeF Paper; // inches, as oriented
  std::vector<TReportItem> Items;
  // The texts of the page grouped into lines (items whose tops are within
  // half a point), left to right, joined by Separator.
  QStringList LineTexts(const QString &separator = QStringLiteral("\t")) const;
  const TReportItem *Find(const QString &name) const;
};

// A table of variables looked up without regard to case.
class TReportVariables {
public:
  void Set(const QString &name, const QVariant &value) { values_[name.toLower()] = value; }
  QVariant Get(const QString &name) const;
  bool Has(const QString &name) const { return values_.count(name.toLower()) > 0; }

private:
  std::map<QString, QVariant> values_;
};

enum class TReportExport { Pdf, Text, Html, Csv, Png, Jpeg, Bmp };

class TReport {
public:
  TReport();
  ~TReport();
  TReport(const TReport &) = delete;
  TReport &operator=(const TReport &) = delete;

  // Where a template of that name is found: the "reports" folder beside the
  // program, then the built-in templates; empty when neither has it.
  static QString TemplatePath(const QString &name);
  // Loads the named template; raises EReportException naming it when it is
  // missing or not a template of ours. Replaces what was loaded before.
  void Load(const QString &name);
  void LoadFromFile(const QString &path);
  void LoadFromText(const QString &xml, const QString &name = QStringLiteral("report"));
  // A report of one empty page without bands, for a template that is missing
  // on purpose.
  void LoadEmpty();

  void AddDataSet(TReportDataSet *dataSet);
  TReportDataSet *FindDataSet(const QString &name) const;
  // Binds the named MasterData band to the named data set; false when the
  // template has no such band.
  bool BindBand(const QString &band, const QString &dataSet);

  TReportObject *FindObject(const QString &name) const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TReportObject *Page(int index) const;
  void SetMargins(int page, const TReportMargins &margins);
  void SetOrientation(int page, QPageLayout::Orientation orientation);
  // Every memo without a font of its own and every page takes this font.
  void SetFont(const QString &name, double size);

  // Report variables: the name as the template writes it.
  std::function<QVariant(const QString &name)> OnGetValue;
  // Runs before the pages are laid out for the preview (show or hide
  // objects there).
  std::function<void(TReport &)> OnPreview;

  QString Title;
  QString PrinterName; // empty: the system's printer
  int Copies = 1;
  bool ShowPrintDialog = true;
  double Zoom = 1.0;

  // The paper of the chosen printer, Letter where none is known.
  QPageSize Paper() const;

  // Lays the pages out (every call afresh).
  const std::vector<TPreparedPage> &Prepare();
  const std::vector<TPreparedPage> &PreparedPages() const { return prepared_; }

  // Draws prepared page Index with Painter at Dpi dots per inch.
  void RenderPage(QPainter &painter, int index, double dpi) const;
  // Writes the prepared pages (prepared first when none are). Images go to
  // one file per page: "name.png", then "name-2.png", ... Every file is
  // written through a temporary; a failure raises EReportException and
  // leaves the old file alone.
  void Export(TReportExport kind, const QString &fileName);
  static QString ExportFilter(TReportExport kind);
  // Prints the prepared pages on the printer named so (the system's when
  // empty or unknown).
  void Print(const QString &printerName);
  // Prepares and shows the modal preview; while a TReportRecorder exists the
  // report is recorded instead.
  void ShowPreview(QWidget *parent);

  QString TemplateName() const { return templateName_; }

private:
  friend class TReportLayout;
  void Clear();
  QVariant Variable(const QString &name) const;

  QString templateName_;
  std::vector<std::unique_ptr<TReportObject>> pages_;
  std::vector<TReportDataSet *> dataSets_;
  std::vector<TPreparedPage> prepared_;
  std::optional<TReportFont> fontOverride_;
};

// A report as the recorder kept it.
struct TRecordedReport {
  QString Template;
  QString Title;
  QString PrinterName;
  int Copies = 1;
  std::vector<TPreparedPage> Pages;
};

// While it exists, every preview of the process is recorded here instead of
// shown. Recorders nest; the newest wins.
class TReportRecorder {
public:
  TReportRecorder();
  ~TReportRecorder();
  TReportRecorder(const TReportRecorder &) = delete;
  TReportRecorder &operator=(const TReportRecorder &) = delete;

  const std::vector<TRecordedReport> &Reports() const { return reports_; }
  const TRecordedReport &Last() const; // raises std::out_of_range when none
  // Runs inside each recorded preview, with the report (to export or print it).
  std::function<void(TReport &)> OnPreview;

  static TReportRecorder *Active();
  void Record(TReport &report);

private:
  TReportRecorder *previous_;
  std::vector<TRecordedReport> reports_;
};

// The paper of a printer: its default page size, Letter where none is known.
QPageSize PrinterPaper(const QString &printerName);

} // namespace platform

#pragma once
// The text page printer behind every printed summary of the program: lines of
// text in one font at a time, placed at positions in inches, in tab columns,
// left-aligned, right-aligned or centred, printed on a printer chosen by name
// or written into a PDF file.
//
// Every position is measured in inches from the top-left corner of the paper
// (margins only decide where a line starts and where a page breaks). A
// vertical position is the baseline of a line; NewLine moves it down by one
// line of the setup's lines per inch.
//
// Tests route every print job of the process into a PageRecorder, which keeps
// what each page would print: text, anchor position, alignment and font.

#include "engine/app_exception.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class PrintAlign { Left, Right, Center };
enum class PageOrientation { Portrait, Landscape };

// The failures of a print job, raised through RaisePrintError.
class EPrintException : public EAppException {
public:
  using EAppException::EAppException;
};

enum PrintErrorCode : int {
  kPrintNoPrinter = 901,  // no printer is installed
  kPrintNotStarted = 902, // the printer refused to start the job
  kPrintPdfFailed = 903,  // the PDF file could not be written
};

[[noreturn]] void RaisePrintError(int code);

struct PageSetup {
  int Copies = 1;
  int FirstPage = 1; // pages outside FirstPage..LastPage are not output
  int LastPage = 9999;
  double LinesPerInch = 6;
  double LeftMargin = 0; // inches
  double RightMargin = 0;
  double TopMargin = 0;
  double BottomMargin = 0;
  PageOrientation Orientation = PageOrientation::Portrait;
};

struct PrintFont {
  QString Name = QStringLiteral("Courier New");
  double Size = 10; // points
  bool Bold = false;
  bool operator==(const PrintFont &) const = default;
};

// One piece of text as placed on a page. X is the anchor: the left edge for
// Left, the right edge for Right, the middle for Center.
struct PrintedText {
  int Page = 1;
  QString Text;
  double X = 0;
  double Y = 0;
  PrintAlign Align = PrintAlign::Left;
  PrintFont Font;
};

// A tab column: text that follows a tab character is placed in the next
// column, against its left or right edge (inset by Margin hundredths of an
// inch) or in its middle.
struct TabStop {
  double Pos = 0; // left edge, inches
  PrintAlign Justify = PrintAlign::Left;
  double Width = 0; // inches
  int Margin = 0;   // hundredths of an inch
};

// Where a print job goes. The printer's own back end draws with QPainter on a
// QPrinter or a PDF writer; the recording back end keeps the pages.
class PageSurface {
public:
  virtual ~PageSurface() = default;
  // Opens the job; raises EPrintException when it cannot.
  virtual void Begin(const PageSetup &setup, const QString &printerName, const QString &title) = 0;
  // The paper in inches, as oriented.
  virtual QSizeF PaperSize() const = 0;
  // Starts page pageNo (1-based, only pages inside the setup's range).
  virtual void BeginPage(int pageNo) = 0;
  virtual double TextWidth(const QString &text, const PrintFont &font) = 0; // inches
  virtual void DrawText(const PrintedText &item) = 0;
  // Finishes the job (a PDF file replaces any earlier file only now).
  virtual void End() = 0;
  // Drops a job whose drawing failed; never raises.
  virtual void Abort() noexcept = 0;
};

class PagePrinter {
public:
  PagePrinter();
  ~PagePrinter();
  PagePrinter(const PagePrinter &) = delete;
  PagePrinter &operator=(const PagePrinter &) = delete;

  PageSetup &Setup() { return setup_; }
  const PageSetup &Setup() const { return setup_; }

  // The job's name in the printer queue and the title of a PDF file.
  void SetTitle(const QString &title) { title_ = title; }
  QString Title() const { return title_; }

  // With a file name, jobs are written as PDF into that file instead of
  // going to the printer; an empty name prints again.
  void SetPdfFile(const QString &fileName) { pdfFile_ = fileName; }
  QString PdfFile() const { return pdfFile_; }

  // Installed printers and the system's current one, as the system-facts
  // service reports them (tests replace it).
  static QStringList PrinterNames();
  static QString SystemPrinterName();

  // The printer a job goes to: the selected one, else the system's.
  QString PrinterName() const;
  // Selects the printer named exactly so (ignoring case), else the first
  // whose name contains the text; returns false and keeps the current
  // printer when none matches.
  bool SelectPrinter(const QString &name);

  // Bound by the owner: the first runs before the job opens (choose the
  // printer there), the second draws the pages.
  std::function<void(PagePrinter &)> OnBeforePrint;
  std::function<void(PagePrinter &)> OnPrint;

  // Runs one print job. Failures of the printer, of the PDF file or of the
  // drawing handler propagate; a failed job prints nothing and leaves an
  // existing PDF file as it was.
  void Execute();
  // Uses this back end for the jobs of this printer (instead of the printer
  // or PDF file; a process-wide PageRecorder still comes first).
  void SetSurface(std::unique_ptr<PageSurface> surface);

  // Drawing; only inside OnPrint. The state starts afresh with every job:
  // font Courier New 10 not bold, no tabs, first line of page 1.
  void SetFont(const QString &name, double size);
  void SetBold(bool on) { font_.Bold = on; }
  bool Bold() const { return font_.Bold; }
  const PrintFont &Font() const { return font_; }

  void ClearTabs();
  void SetTab(double pos, PrintAlign justify, double width, int margin);
  const std::vector<TabStop> &Tabs() const { return tabs_; }

  double XPos() const { return x_; }
  void SetXPos(double x) { x_ = x; }
  double YPos() const { return y_; }
  void SetYPos(double y) { y_ = y; }
  double LineHeight() const;

  // Text at the current position; every tab character moves to the next
  // tab column of the line.
  void Print(const QString &text);
  void PrintLn(const QString &text);
  void PrintLeft(const QString &text, double x);
  void PrintRight(const QString &text, double x);
  void PrintCenter(const QString &text, double x);
  // Next line at the left margin; a line that would end below the bottom
  // margin starts a new page.
  void NewLine();
  void NewPage();

  int PageNumber() const { return page_; }
  double PageWidth() const;
  double PageHeight() const;

private:
  void Place(const QString &text, double x, PrintAlign align);
  void StartPage();
  double FirstLineY() const;

  PageSetup setup_;
  QString title_;
  QString pdfFile_;
  QString printer_;
  std::unique_ptr<PageSurface> ownSurface_;

  PageSurface *surface_ = nullptr; // the running job's back end
  PrintFont font_;
  std::vector<TabStop> tabs_;
  size_t nextTab_ = 0;
  double x_ = 0;
  double y_ = 0;
  int page_ = 0;
};

// The font and the two tab columns of a printed text summary: the chosen
// printer font (size 10 where the stored size is not positive), and a label
// column and a value column meeting at Centre inches, each as wide as the
// stored size asks (ReportColumnWidth).
void SetSummaryFont(PagePrinter &printer, const QString &fontName, int fontSize, double centre);

// One page as the recording back end kept it.
struct RecordedPage {
  int Number = 0;
  std::vector<PrintedText> Items;
  // The page's items grouped by line (same vertical position), in the order
  // they were drawn.
  std::vector<std::vector<PrintedText>> Lines() const;
  // Each line's texts joined by a tab character.
  QStringList LineTexts() const;
};

struct RecordedJob {
  QString PrinterName;
  QString Title;
  PageSetup Setup;
  std::vector<RecordedPage> Pages;
  bool Completed = false; // false when the drawing failed
};

// While it exists, every print job of the process is recorded here instead
// of printed. Recorders nest; the newest wins.
class PageRecorder {
public:
  PageRecorder();
  ~PageRecorder();
  PageRecorder(const PageRecorder &) = delete;
  PageRecorder &operator=(const PageRecorder &) = delete;

  // The paper of recorded jobs, in inches (portrait); by default the paper
  // of the job's printer, US Letter where none is known.
  void SetPaper(QSizeF inches) { paper_ = inches; }

  const std::vector<RecordedJob> &Jobs() const { return jobs_; }
  const RecordedJob &LastJob() const; // raises std::out_of_range when none
  void Clear() { jobs_.clear(); }

  // Recording measures text in a fixed pitch of 0.6 em per character (the
  // advance of Courier New), so positions do not depend on installed fonts.
  static double TextWidth(const QString &text, const PrintFont &font);

  // For PagePrinter.
  static PageRecorder *Active();
  std::unique_ptr<PageSurface> NewSurface();

private:
  friend class RecordingSurface;
  PageRecorder *previous_;
  std::optional<QSizeF> paper_;
  std::vector<RecordedJob> jobs_;
};

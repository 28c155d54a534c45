#include "platform/page_printer.h"
#include "platform/system_facts.h"

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr double kEps = 1e-9;

// The page of a quick calculator: two tab columns that meet at the middle
// of an 8.5-inch page, a bold centred title at 1.5 inches, two blank lines,
// then one tabbed line per value.
void SummaryPage(PagePrinter &p) {
  const double w = 2.0;
  p.SetFont("Courier New", 10);
  p.ClearTabs();
  p.SetTab(4.25 - w, PrintAlign::Left, w, 2);
  p.SetTab(4.25, PrintAlign::Right, w, 2);
  p.SetYPos(1.5);
  p.SetBold(true);
  p.PrintCenter("Loan Calculator 1", 4.25);
  p.SetBold(false);
  p.NewLine();
  p.NewLine();
  p.PrintLn(QString("\t%1\t%2").arg("Amount of Loan?:", -24).arg("$10,000.00", 16));
  p.PrintLn(QString("\t%1\t%2").arg("Total Periods?:", -24).arg(12, 16));
}

} // namespace

TEST(PagePrinter, LaysOutTitleAndTabColumnsOfASummaryPage) {
  PageRecorder rec;
  PagePrinter printer;
  printer.SetTitle("Loan Calculator 1");
  printer.OnPrint = SummaryPage;
  printer.Execute();

  const RecordedJob &job = rec.LastJob();
  EXPECT_TRUE(job.Completed);
  EXPECT_EQ(job.Title, "Loan Calculator 1");
  ASSERT_EQ(job.Pages.size(), 1u);
  const auto lines = job.Pages[0].Lines();
  ASSERT_EQ(lines.size(), 3u);

  const PrintedText &title = lines[0][0];
  EXPECT_EQ(title.Align, PrintAlign::Center);
  EXPECT_NEAR(title.X, 4.25, kEps);
  EXPECT_NEAR(title.Y, 1.5, kEps);
  EXPECT_TRUE(title.Font.Bold);
  EXPECT_EQ(title.Font.Name, "Courier New");
  EXPECT_EQ(title.Font.Size, 10);

  // by hand: two lines of 1/6 inch below the title; the label column's text
  // starts 0.02 inch inside 2.25, the value ends 0.02 inch inside 6.25.
  ASSERT_EQ(lines[1].size(), 2u);
  const PrintedText &label = lines[1][0];
  const PrintedText &value = lines[1][1];
  EXPECT_NEAR(label.Y, 1.5 + 2.0 / 6, kEps);
  EXPECT_EQ(label.Align, PrintAlign::Left);
  EXPECT_NEAR(label.X, 2.27, kEps);
  EXPECT_FALSE(label.Font.Bold);
  EXPECT_EQ(value.Align, PrintAlign::Right);
  EXPECT_NEAR(value.X, 6.23, kEps);
  EXPECT_EQ(value.Text, "      $10,000.00");
  EXPECT_NEAR(lines[2][0].Y, 1.5 + 3.0 / 6, kEps);

  EXPECT_EQ(job.Pages[0].LineTexts()[2],
            QString("%1\t%2").arg("Total Periods?:", -24).arg(12, 16));
}

TEST(PagePrinter, TabsRunOnAcrossPrintCallsAndRestartOnANewLine) {
  PageRecorder rec;
  PagePrinter printer;
  printer.OnPrint = [](PagePrinter &p) {
    p.SetTab(1.0, PrintAlign::Left, 3.0, 0);
    p.SetTab(4.0, PrintAlign::Right, 2.0, 0);
    p.SetTab(6.0, PrintAlign::Center, 2.0, 0);
    p.SetYPos(2);
    p.Print("\tStart Date:");
    p.Print("\tMon");
    p.Print("\t01/02/2026");
    p.NewLine();
    p.Print("\tEnd");
    // More tabs than columns: the text follows on after the last one.
    p.NewLine();
    p.Print("\tab\t\t\tcd");
  };
  printer.Execute();

  const auto lines = rec.LastJob().Pages.at(0).Lines();
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][0].X, 1.0, kEps);
  EXPECT_EQ(lines[0][1].Align, PrintAlign::Right);
  EXPECT_NEAR(lines[0][1].X, 6.0, kEps);
  EXPECT_EQ(lines[0][2].Align, PrintAlign::Center);
  EXPECT_NEAR(lines[0][2].X, 7.0, kEps);
  EXPECT_EQ(lines[1][0].Text, "End");
  EXPECT_NEAR(lines[1][0].X, 1.0, kEps);
  // by hand: the two empty columns move the position to the middle of the
  // third one (7.0), where "cd" follows on.
  ASSERT_EQ(lines[2].size(), 2u);
  EXPECT_NEAR(lines[2][1].X, 7.0, kEps);
}

TEST(PagePrinter, PlainTextFollowsOnAndNewLineReturnsToTheLeftMargin) {
  PageRecorder rec;
  PagePrinter printer;
  printer.Setup().LeftMargin = 0.3;
  printer.OnPrint = [](PagePrinter &p) {
    EXPECT_NEAR(p.XPos(), 0.3, kEps);
    EXPECT_NEAR(p.YPos(), 1.0 / 6, kEps); // the first line below the top
    p.Print("abc");
    p.Print("de");
    p.PrintRight("right", 7.5);
    p.PrintLeft("left", 0.5);
    p.NewLine();
    p.Print("x");
  };
  printer.Execute();

  const auto &items = rec.LastJob().Pages.at(0).Items;
  ASSERT_EQ(items.size(), 5u);
  // by hand: Courier at 10 points advances 0.6 x 10 / 72 = 1/12 inch a
  // character, so "de" starts three characters after 0.3.
  EXPECT_NEAR(items[1].X, 0.3 + 3.0 / 12, kEps);
  EXPECT_EQ(items[2].Align, PrintAlign::Right);
  EXPECT_NEAR(items[2].X, 7.5, kEps);
  EXPECT_NEAR(items[3].X, 0.5, kEps);
  EXPECT_NEAR(items[4].X, 0.3, kEps);
  EXPECT_NEAR(items[4].Y, 1.0 / 6 + 1.0 / 6, kEps);
}

TEST(PagePrinter, LinesPerInchSetTheLineHeight) {
  PageRecorder rec;
  PagePrinter printer;
  printer.Setup().LinesPerInch = 8;
  printer.OnPrint = [](PagePrinter &p) {
    p.SetYPos(1);
    p.PrintLn("a");
    p.Print("b");
  };
  printer.Execute();
  const auto &items = rec.LastJob().Pages.at(0).Items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NEAR(items[1].Y, 1.125, kEps);
}

TEST(PagePrinter, ALineBelowTheBottomMarginStartsANewPage) {
  PageRecorder rec;
  PagePrinter printer;
  printer.Setup().TopMargin = 0.5;
  printer.Setup().BottomMargin = 1;
  printer.OnPrint = [](PagePrinter &p) {
    p.SetYPos(9.9);
    p.PrintLn("last of page 1");
    p.Print("first of page 2");
    EXPECT_EQ(p.PageNumber(), 2);
  };
  printer.Execute();

  const auto &pages = rec.LastJob().Pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].Number, 2);
  ASSERT_EQ(pages[1].Items.size(), 1u);
  // by hand: 9.9 + 1/6 = 10.07 lies below 11 - 1 = 10; the new page's first
  // line sits one line below the top margin.
  EXPECT_NEAR(pages[1].Items[0].Y, 0.5 + 1.0 / 6, kEps);
  EXPECT_EQ(pages[1].Items[0].Page, 2);
}

TEST(PagePrinter, OutputsOnlyThePagesOfItsRange) {
  PageRecorder rec;
  PagePrinter printer;
  printer.Setup().FirstPage = 2;
  printer.Setup().LastPage = 2;
  printer.OnPrint = [](PagePrinter &p) {
    for (int i = 1; i <= 3; ++i) {
      p.Print(QString("page %1").arg(i));
      if (i < 3)
        p.NewPage();
    }
  };
  printer.Execute();
  const auto &pages = rec.LastJob().Pages;
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].Number, 2);
  EXPECT_EQ(pages[0].LineTexts(), QStringList{"page 2"});
}

TEST(PagePrinter, LandscapeTurnsThePaper) {
  PageRecorder rec;
  PagePrinter printer;
  printer.Setup().Orientation = PageOrientation::Landscape;
  double width = 0, height = 0;
  printer.OnPrint = [&](PagePrinter &p) {
    width = p.PageWidth();
    height = p.PageHeight();
  };
  printer.Execute();
  EXPECT_EQ(width, 11);
  EXPECT_EQ(height, 8.5);
}

TEST(PagePrinter, SelectsAPrinterByExactThenPartialName) {
  PageRecorder rec;
  platform::TScopedSystemFacts facts;
  facts.Facts().printers = {"Office Laser 5", "HP LaserJet", "PDF Writer"};
  facts.Facts().defaultPrinter = "PDF Writer";

  struct Case {
    QString asked;
    bool found;
    QString printer;
  };
  const Case cases[] = {
      {"hp laserjet", true, "HP LaserJet"},      // exact, ignoring case
      {"Laser", true, "Office Laser 5"},         // partial: the first that holds it
      {"DefaultPrinter", false, "PDF Writer"},   // none: the system's stays
      {"", false, "PDF Writer"},
  };
  for (const Case &c : cases) {
    PagePrinter printer;
    EXPECT_EQ(printer.SelectPrinter(c.asked), c.found) << c.asked.toStdString();
    EXPECT_EQ(printer.PrinterName(), c.printer) << c.asked.toStdString();
  }

  // The choice made before the job is where the job goes.
  PagePrinter printer;
  printer.OnBeforePrint = [](PagePrinter &p) { p.SelectPrinter("Writer"); };
  printer.Execute();
  EXPECT_EQ(rec.LastJob().PrinterName, "PDF Writer");
  EXPECT_EQ(PagePrinter::PrinterNames().size(), 3);
}

TEST(PagePrinter, AFailingPageHandlerPropagatesAndTheNextJobStartsAfresh) {
  PageRecorder rec;
  PagePrinter printer;
  printer.OnPrint = [](PagePrinter &p) {
    p.SetFont("Arial", 14);
    p.SetBold(true);
    p.SetTab(1, PrintAlign::Left, 1, 0);
    p.Print("before");
    throw std::runtime_error("drawing failed");
  };
  EXPECT_THROW(printer.Execute(), std::runtime_error);
  EXPECT_FALSE(rec.LastJob().Completed);

  printer.OnPrint = [](PagePrinter &p) {
    EXPECT_EQ(p.Font(), PrintFont());
    EXPECT_TRUE(p.Tabs().empty());
    p.Print("\tafter");
  };
  printer.Execute();
  EXPECT_TRUE(rec.LastJob().Completed);
  EXPECT_EQ(rec.Jobs().size(), 2u);
}

TEST(PagePrinter, WithoutAnyPrinterTheJobFailsWithAMessage) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    GTEST_SKIP() << "this machine has printers; the test would print";
  PagePrinter printer;
  bool drawn = false;
  printer.OnPrint = [&](PagePrinter &) { drawn = true; };
  try {
    printer.Execute();
    FAIL() << "no error";
  } catch (const EPrintException &e) {
    EXPECT_EQ(e.Code(), kPrintNoPrinter);
    EXPECT_EQ(e.Message(), "No printer is installed.");
  }
  EXPECT_FALSE(drawn);
}

namespace {

struct Word {
  QString text;
  double xMin, xMax;
};

// The words of a PDF page with their boxes in points, read by poppler's
// pdftotext, an independent reader of the file.
std::vector<Word> PdfWords(const QString &pdf) {
  QProcess proc;
  proc.start("pdftotext", {"-bbox", pdf, "-"});
  proc.waitForFinished(30000);
  const QString html = QString::fromUtf8(proc.readAllStandardOutput());
  static const QRegularExpression re(
      R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

const Word *Find(const std::vector<Word> &words, const QString &text) {
  for (const Word &w : words)
    if (w.text == text)
      return &w;
  return nullptr;
}

} // namespace

TEST(PagePrinter, WritesThePageIntoAPdfFileAtItsPositions) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("summary.pdf");
  PagePrinter printer;
  printer.SetPdfFile(pdf);
  printer.SetTitle("Loan Calculator 1");
  printer.OnPrint = SummaryPage;
  printer.Execute();

  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  file.close();

  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  const auto words = PdfWords(pdf);
  const Word *label = Find(words, "Amount");
  const Word *value = Find(words, "$10,000.00");
  const Word *count = Find(words, "12");
  ASSERT_TRUE(label && value && count);
  // by hand, in points of 1/72 inch: the label starts at 2.27 x 72 = 163.44,
  // the values end at 6.23 x 72 = 448.56.
  EXPECT_NEAR(label->xMin, 163.44, 1.0);
  EXPECT_NEAR(value->xMax, 448.56, 1.0);
  EXPECT_NEAR(count->xMax, 448.56, 1.0);
  // The title's three words are centred on 4.25 x 72 = 306.
  const Word *first = Find(words, "Loan");
  const Word *last = Find(words, "1");
  ASSERT_TRUE(first && last);
  EXPECT_NEAR((first->xMin + last->xMax) / 2, 306.0, 1.0);
}

TEST(PagePrinter, AFailedPdfJobLeavesTheExistingFileAlone) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("kept.pdf");
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's earlier file");
  }
  PagePrinter printer;
  printer.SetPdfFile(pdf);
  printer.OnPrint = [](PagePrinter &p) {
    p.Print("half a page");
    throw std::runtime_error("drawing failed");
  };
  EXPECT_THROW(printer.Execute(), std::runtime_error);

  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("the user's earlier file"));

  // A folder that cannot be written is reported, not ignored.
  printer.SetPdfFile(dir.filePath("missing/folder/out.pdf"));
  printer.OnPrint = [](PagePrinter &p) { p.Print("x"); };
  try {
    printer.Execute();
    FAIL() << "no error";
  } catch (const EPrintException &e) {
    EXPECT_EQ(e.Code(), kPrintPdfFailed);
  }
}

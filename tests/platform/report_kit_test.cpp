#include "platform/report_kit.h"
#include "platform/page_printer.h"
#include "platform/report_preview.h"
#include "platform/system_facts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A page of 11 inches with margins of 0.5 and a footer of 0.5 leaves 9.5
// inches; header 1.0 and column header 0.25 leave 8.25 for the data: groups
// of a 0.25 header, rows of 0.2 and a 0.5 footer.
const char *kTemplate = R"(<Report Title="Test report">
  <Page Name="Page1" Left="0.5" Top="0.5" Right="0.5" Bottom="0.5" FontName="Arial" FontSize="9">
    <Band Kind="ReportTitle" Name="Title1" Height="0.5">
      <Memo Name="TitleMemo" Left="0" Top="0" Width="7.5" Height="0.4" Align="Center" Bold="1">[Report Title]</Memo>
    </Band>
    <Band Kind="PageHeader" Name="PageHeader1" Height="0.5">
      <Memo Name="Heading" Left="0" Top="0" Width="4" Height="0.2">[heading] / [HEADING]</Memo>
      <Memo Name="Moved" Left="5" Top="0" Width="2" Height="0.2">moved</Memo>
      <Memo Name="Hidden" Left="5" Top="0.25" Width="2" Height="0.2">hidden</Memo>
      <CheckBox Name="Paid" Left="0" Top="0.3" Size="0.15" Checked="[IsPaid]"/>
    </Band>
    <Band Kind="ColumnHeader" Name="Columns" Height="0.25">
      <Memo Name="ColAmount" Left="0" Top="0" Width="2" Height="0.2" Frame="Bottom">Amount</Memo>
    </Band>
    <Band Kind="GroupHeader" Name="GroupHeader1" Height="0.25" Condition="DS.Year">
      <Memo Name="GroupYear" Left="0" Top="0" Width="2" Height="0.2">Year [DS."Year"]</Memo>
    </Band>
    <Band Kind="MasterData" Name="masterdata1" Height="0.2" DataSet="DS">
      <Memo Name="RowAmount" Left="0" Top="0" Width="2" Height="0.2" Align="Right" Format="%10.2m">[DS."Amount"]</Memo>
      <Memo Name="RowText" Left="2" Top="0" Width="2" Height="0.2">[row]</Memo>
      <Memo Name="Shade" Left="0" Top="0" Width="7" Height="0.2" Fill="#eeeeee" EveryOtherRow="1"></Memo>
    </Band>
    <Band Kind="GroupFooter" Name="GroupFooter1" Height="0.5">
      <Memo Name="YearTotal" Left="0" Top="0" Width="2" Height="0.2" Align="Right" Format="%10.2m">[SUM(DS."Amount")]</Memo>
      <Memo Name="RunTotal" Left="2" Top="0" Width="2" Height="0.2" Align="Right" Format="#,##0.00">[RUNSUM(&lt;DS."Amount"&gt;)]</Memo>
    </Band>
    <Band Kind="ReportSummary" Name="Summary1" Height="0.3">
      <Memo Name="Total" Left="0" Top="0" Width="2" Height="0.2" Format="%10.2m">[SUM(DS."Amount")]</Memo>
      <Chart Name="Chart1" Left="2" Top="0" Width="4" Height="0.3" Title="[ChartTitle]">
        <Series Name="s1" Kind="Bar" DataSet="DS" XField="Year" YField="Amount"/>
        <Series Name="s2" Kind="Line"/>
      </Chart>
    </Band>
    <Band Kind="PageFooter" Name="PageFooter1" Height="0.3">
      <Memo Name="PageNo" Left="0" Top="0" Width="7.5" Height="0.2" Align="Right">Page [Page] of [TotalPages]</Memo>
    </Band>
    <Band Kind="PageFooter" Name="PageFooter2" Height="0.2">
      <Memo Name="Borrower" Left="0" Top="0" Width="7.5" Height="0.2">Prepared for</Memo>
    </Band>
  </Page>
  <Page Name="Page2">
    <Band Kind="ReportTitle" Name="Second" Height="1">
      <Memo Name="SecondMemo" Left="0" Top="0" Width="3" Height="0.2">second page</Memo>
    </Band>
  </Page>
</Report>)";

// 100 rows: ten years of ten rows, row r of amount r + 1.
struct TFixture {
  TReport report;
  TReportDataSet ds{QStringLiteral("DS"), {QStringLiteral("Year"), QStringLiteral("Amount")}};
  TReportVariables vars;

  TFixture() {
    report.LoadFromText(QString::fromUtf8(kTemplate), QStringLiteral("Test.FR3"));
    ds.RecordCount = 100;
    ds.OnGetValue = [](const QString &field, int r) -> QVariant {
      if (field == QLatin1String("Year"))
        return 2020 + r / 10;
      if (field == QLatin1String("Amount"))
        return r + 1.0;
      return {};
    };
    report.AddDataSet(&ds);
    vars.Set(QStringLiteral("Report Title"), QStringLiteral("Ten Years"));
    vars.Set(QStringLiteral("Heading"), QStringLiteral("H"));
    vars.Set(QStringLiteral("IsPaid"), QStringLiteral("1"));
    vars.Set(QStringLiteral("ChartTitle"), QStringLiteral("By year"));
    report.OnGetValue = [this](const QString &name) -> QVariant {
      if (name.compare(QLatin1String("row"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("row %1").arg(ds.Current + 1);
      return vars.Get(name);
    };
  }
};

std::vector<const TReportItem *> Named(const std::vector<TPreparedPage> &pages, const QString &name) {
  std::vector<const TReportItem *> out;
  for (const TPreparedPage &p : pages)
    for (const TReportItem &item : p.Items)
      if (item.Name == name)
        out.push_back(&item);
  return out;
}

} // namespace

TEST(ReportKit, MissingOrForeignTemplateRaisesAnErrorThatNamesIt) {
  TReport report;
  try {
    report.Load(QStringLiteral("No_such_report.FR3"));
    FAIL() << "no error";
  } catch (const EReportException &e) {
    EXPECT_EQ(e.Code(), kReportTemplateMissing);
    EXPECT_TRUE(e.Message().contains(QLatin1String("No_such_report.FR3"))) << e.Message().toStdString();
  }
  for (const char *bad : {"<Other/>", "<Report></Report>", "<Report><Page><Band Kind=\"Nonsense\"/></Page></Report>",
                          "<Report><Page><Band Kind=\"MasterData\"><Picture/></Band></Page></Report>", "<Report"}) {
    EXPECT_THROW(report.LoadFromText(QString::fromUtf8(bad), QStringLiteral("Bad.FR3")), EReportException) << bad;
  }
  EXPECT_TRUE(TReport::TemplatePath(QStringLiteral("../etc/passwd")).isEmpty());
}

TEST(ReportKit, GroupsRowsWithHeadersFootersSumsAndPageBreaks) {
  TFixture f;
  const auto &pages = f.report.Prepare();
  // Page 1 of the first report page: title 0.5 + header 0.5 + columns 0.25
  // from 0.5; the data ends at 11 - 0.5 - 0.5 = 10.0.
  ASSERT_GE(pages.size(), 3u);
  EXPECT_DOUBLE_EQ(pages[0].Paper.width(), 8.5);
  EXPECT_DOUBLE_EQ(pages[0].Paper.height(), 11.0);

  // Every year has its heading, and its total is the sum of its rows:
  // year k holds 10k+1 .. 10k+10, summing to 100k + 55.
  const auto years = Named(pages, QStringLiteral("GroupYear"));
  ASSERT_EQ(years.size(), 10u);
  const auto totals = Named(pages, QStringLiteral("YearTotal"));
  const auto running = Named(pages, QStringLiteral("RunTotal"));
  ASSERT_EQ(totals.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(years[static_cast<size_t>(k)]->Text, QStringLiteral("Year %1").arg(2020 + k));
    EXPECT_EQ(totals[static_cast<size_t>(k)]->Text.trimmed(),
              QStringLiteral("$%L1.00").arg(100 * k + 55));
    const int upTo = 10 * (k + 1);
    EXPECT_EQ(running[static_cast<size_t>(k)]->Text, QStringLiteral("%L1.00").arg(upTo * (upTo + 1) / 2));
  }
  // Alternate rows are shaded: 50 of the 100.
  EXPECT_EQ(Named(pages, QStringLiteral("Shade")).size(), 50u);
  const auto grand = Named(pages, QStringLiteral("Total"));
  ASSERT_EQ(grand.size(), 1u);
  EXPECT_EQ(grand[0]->Text.trimmed(), QStringLiteral("$5,050.00"));

  // Rows in order, each once, none below the footer's top.
  const auto rows = Named(pages, QStringLiteral("RowText"));
  ASSERT_EQ(rows.size(), 100u);
  for (int r = 0; r < 100; ++r)
    EXPECT_EQ(rows[static_cast<size_t>(r)]->Text, QStringLiteral("row %1").arg(r + 1));
  const int total = static_cast<int>(pages.size());
  for (int p = 0; p + 1 < total; ++p) {
    for (const TReportItem &item : pages[static_cast<size_t>(p)].Items) {
      if (item.Name == QLatin1String("RowText") || item.Name == QLatin1String("GroupYear")) {
        EXPECT_LE(item.Rect.bottom(), 10.0 + 1e-9) << p;
      }
    }
    // A heading never ends a page: a row of its year follows it there.
    const QStringList lines = pages[static_cast<size_t>(p)].LineTexts();
    bool lastWasHeading = false;
    for (const QString &line : lines)
      if (line.startsWith(QLatin1String("Year ")) || line.startsWith(QLatin1String("$")) ||
          line.contains(QLatin1String("row ")))
        lastWasHeading = line.startsWith(QLatin1String("Year "));
    EXPECT_FALSE(lastWasHeading) << p;
  }

  // Header on every page of the first report page, title on the first only;
  // page numbers count every page.
  const auto titles = Named(pages, QStringLiteral("TitleMemo"));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->Text, QStringLiteral("Ten Years"));
  const auto numbers = Named(pages, QStringLiteral("PageNo"));
  ASSERT_EQ(static_cast<int>(numbers.size()), total - 1);
  for (int p = 0; p + 1 < total; ++p)
    EXPECT_EQ(numbers[static_cast<size_t>(p)]->Text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(total));
  EXPECT_NEAR(numbers[0]->Rect.top(), 11 - 0.5 - 0.5, 1e-9);
  EXPECT_EQ(Named(pages, QStringLiteral("Heading")).size(), static_cast<size_t>(total - 1));
  EXPECT_EQ(Named(pages, QStringLiteral("Heading"))[0]->Text, QStringLiteral("H / H"));
  EXPECT_EQ(pages.back().LineTexts(), QStringList{QStringLiteral("second page")});
}

TEST(ReportKit, ObjectsPagesAndBandsAreShownHiddenAndMovedByName) {
  TFixture f;
  ASSERT_NE(f.report.FindObject(QStringLiteral("pagefooter2")), nullptr);
  f.report.FindObject(QStringLiteral("PAGEFOOTER2"))->Visible = false;
  f.report.FindObject(QStringLiteral("hidden"))->Visible = false;
  f.report.FindObject(QStringLiteral("Moved"))->MoveTo(1.0, 0.1);
  f.report.Page(1)->Visible = false;
  f.vars.Set(QStringLiteral("IsPaid"), QStringLiteral("0"));
  EXPECT_FALSE(f.report.BindBand(QStringLiteral("masterdata9"), QStringLiteral("DS")));
  EXPECT_TRUE(f.report.BindBand(QStringLiteral("MasterData1"), QStringLiteral("DS")));
  f.report.SetMargins(0, {1.0, 0.5, 0.5, 0.5});
  const auto &pages = f.report.Prepare();
  EXPECT_TRUE(Named(pages, QStringLiteral("Borrower")).empty());
  EXPECT_TRUE(Named(pages, QStringLiteral("Hidden")).empty());
  EXPECT_TRUE(Named(pages, QStringLiteral("SecondMemo")).empty());
  const TReportItem *moved = pages[0].Find(QStringLiteral("moved"));
  ASSERT_NE(moved, nullptr);
  EXPECT_DOUBLE_EQ(moved->Rect.left(), 1.0 + 1.0); // left margin + its new place
  const TReportItem *paid = pages[0].Find(QStringLiteral("Paid"));
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->Kind, TReportItem::Type::CheckBox);
  EXPECT_FALSE(paid->Checked);
  // Without the second footer the page number sits 0.2 lower.
  EXPECT_NEAR(pages[0].Find(QStringLiteral("PageNo"))->Rect.top(), 11 - 0.5 - 0.3, 1e-9);
}

TEST(ReportKit, ChartsTakeTheirSeriesFromADataSetOrFromSourceTexts) {
  TFixture f;
  TReportObject *chart = f.report.FindObject(QStringLiteral("Chart1"));
  ASSERT_NE(chart, nullptr);
  chart->Series[1].XSource = QStringLiteral("A;B;C;");
  chart->Series[1].YSource = QStringLiteral("1,200;30;4.5;");
  f.report.Prepare();
  const TReportItem *item = f.report.PreparedPages()[f.report.PreparedPages().size() - 2].Find(QStringLiteral("Chart1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text, QStringLiteral("By year"));
  ASSERT_EQ(item->ChartSeries.size(), 2u);
  EXPECT_EQ(item->ChartSeries[0].Points.size(), 100u);
  EXPECT_EQ(item->ChartSeries[0].Points[99].Label, QStringLiteral("2029"));
  EXPECT_DOUBLE_EQ(item->ChartSeries[0].Points[99].Value, 100.0);
  ASSERT_EQ(item->ChartSeries[1].Points.size(), 3u);
  EXPECT_EQ(item->ChartSeries[1].Points[1].Label, QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(item->ChartSeries[1].Points[0].Value, 1200.0);
  EXPECT_DOUBLE_EQ(item->ChartSeries[1].Points[2].Value, 4.5);
}

TEST(ReportKit, PagesTakeThePrintersPaperWithLetterWhereNoneIsKnown) {
  TScopedSystemFacts facts;
  facts.Facts().printers = {QStringLiteral("Office A4"), QStringLiteral("Plain")};
  facts.Facts().printerPapers[QStringLiteral("Office A4")] = QPageSize::A4;
  TFixture f;
  f.report.PrinterName = QStringLiteral("Office A4");
  auto pages = f.report.Prepare();
  EXPECT_NEAR(pages[0].Paper.width(), 8.27, 0.01);
  EXPECT_NEAR(pages[0].Paper.height(), 11.69, 0.01);
  f.report.SetOrientation(0, QPageLayout::Landscape);
  pages = f.report.Prepare();
  EXPECT_NEAR(pages[0].Paper.width(), 11.69, 0.01);
  f.report.PrinterName = QStringLiteral("Plain");
  EXPECT_EQ(f.report.Paper().id(), QPageSize::Letter);

  // The text page printer follows the same rule.
  PageRecorder recorder;
  PagePrinter printer;
  ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Office A4")));
  double height = 0;
  printer.OnPrint = [&](PagePrinter &p) {
    p.PrintLn(QStringLiteral("x"));
    height = p.PageHeight();
  };
  printer.Execute();
  EXPECT_NEAR(height, 11.69, 0.01);
  ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Plain")));
  printer.Execute();
  EXPECT_DOUBLE_EQ(height, 11.0);
}

TEST(ReportKit, ExportsWriteEveryPageAndAFailedExportLeavesNoFile) {
  TFixture f;
  f.report.Prepare();
  const int pages = static_cast<int>(f.report.PreparedPages().size());
  QTemporaryDir dir;
  const QString base = dir.path() + QStringLiteral("/out");
  f.report.Export(TReportExport::Pdf, base + QStringLiteral(".pdf"));
  QFile pdf(base + QStringLiteral(".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), pages);

  f.report.Export(TReportExport::Text, base + QStringLiteral(".txt"));
  QFile text(base + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString t = QString::fromUtf8(text.readAll());
  EXPECT_EQ(t.count(QLatin1Char('\f')), pages - 1);
  EXPECT_TRUE(t.contains(QLatin1String("row 100")));

  f.report.Export(TReportExport::Csv, base + QStringLiteral(".csv"));
  QFile csv(base + QStringLiteral(".csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QLatin1String("\"$5,050.00\"")));

  f.report.Export(TReportExport::Html, base + QStringLiteral(".html"));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".html")));

  f.report.Export(TReportExport::Png, base + QStringLiteral(".png"));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".png")));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral("-%1.png").arg(pages)));

  const QString nowhere = dir.path() + QStringLiteral("/missing/folder/x.pdf");
  EXPECT_THROW(f.report.Export(TReportExport::Pdf, nowhere), EReportException);
  EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(ReportKit, PreviewIsRecordedUnderARecorderAndPagesThroughItsButtons) {
  TFixture f;
  f.report.PrinterName = QStringLiteral("Desk");
  bool hookRan = false;
  f.report.OnPreview = [&](TReport &r) {
    hookRan = true;
    r.FindObject(QStringLiteral("PageFooter2"))->Visible = false;
  };
  TReportRecorder recorder;
  f.report.ShowPreview(nullptr);
  EXPECT_TRUE(hookRan);
  ASSERT_EQ(recorder.Reports().size(), 1u);
  EXPECT_EQ(recorder.Last().Template, QStringLiteral("Test.FR3"));
  EXPECT_EQ(recorder.Last().PrinterName, QStringLiteral("Desk"));
  EXPECT_EQ(recorder.Last().Pages.size(), f.report.PreparedPages().size());
  EXPECT_TRUE(Named(recorder.Last().Pages, QStringLiteral("Borrower")).empty());

  TReportPreview preview(f.report, nullptr);
  const int count = preview.PageCount();
  EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 1 of %1").arg(count));
  preview.ShowPage(count + 5);
  EXPECT_EQ(preview.CurrentPage(), count - 1);
  EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page %1 of %1").arg(count));
  const int width = preview.PageView->pixmap().width();
  preview.SetZoom(2.0);
  EXPECT_NEAR(preview.PageView->pixmap().width(), 2 * width, 2);
  EXPECT_EQ(TReportPreview::ExportKindOf(QStringLiteral("a.CSV")), TReportExport::Csv);
  EXPECT_EQ(TReportPreview::ExportKindOf(QStringLiteral("a.jpeg")), TReportExport::Jpeg);
  EXPECT_EQ(TReportPreview::ExportKindOf(QStringLiteral("a")), TReportExport::Pdf);
}

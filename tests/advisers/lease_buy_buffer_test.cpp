// The lease-versus-buy buffer: the worked example of the analysis through
// the buffer (a 10,000 truck on three annual loan payments of 4,021.15
// against three annual lease payments of 3,000; figures by hand in the
// engine's tests: book values 10,000 / 8,000 / 4,800 / 2,880, finance cost
// -6,428.415 / 1.3 = -4,944.93, lease cost -5,596 / 1.3 = -4,304.62), its
// cash-flow table and pages, clipboard text (expected lines from python's
// %-formatting of the same patterns), reports, last inputs and files.
#include "advisers/lease_buy_buffer.h"
#include "tests/calculators/calc_test_env.h"

#include "engine/loan_equations.h"
#include "platform/report_kit.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace {

int CodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

class LeaseBuyBufferTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    // The asset is placed in service in March 2024.
    SetEquationClock([] { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1))); });
  }
  void TearDown() override {
    SetEquationClock({});
    CalcTest::TearDown();
  }

  static void FillExample(TbufLeaseBuy &buf, int months = 0) {
    TadvLeaseBuyTransferRec rec = buf.Inputs;
    rec.Asset = "Truck";
    rec.BuyerLessee = "Ann Buyer";
    rec.Price = 10000;
    rec.PurchaseRate = 10;
    rec.DiscountRate = 10;
    rec.BusinessUsePercent = 100;
    rec.TaxRate = 30;
    rec.TaxRateSale = 20;
    rec.Depreciate = true;
    rec.Life = 5;
    rec.DepreciationMthd.Index = 1;
    rec.DepreciationMthd.Text = "200% DB";
    rec.LeasePmt = 3000;
    rec.LeaseEndOptionPrice = 2000;
    rec.DeductDepositWhen.Text = rec.DeductSalesTaxWhen.Text = "First";
    if (months == 0) {
      rec.PurchaseNumPmts = rec.LeaseNumPmts = 3;
      rec.PurchasePmtPYR.Index = rec.LeasePmtPYR.Index = 10; // annually
      rec.PurchasePmtPYR.Text = rec.LeasePmtPYR.Text = "Annually";
    } else {
      rec.PurchaseNumPmts = rec.LeaseNumPmts = static_cast<qint16>(months);
      rec.PurchasePmtPYR.Index = rec.LeasePmtPYR.Index = 5; // monthly
      rec.LeasePmt = 250;
      rec.PurchasePmtPYR.Text = rec.LeasePmtPYR.Text = "Monthly";
    }
    buf.SetInputs(rec);
  }

  static QString Cell(const TbufLeaseBuy &buf, int row, int col) {
    return buf.CashFlowRow(row).Cells[static_cast<size_t>(col)];
  }

  // An older binary file from the record's offsets.
  static QByteArray OlderFile(const char *name, int major, int minor) {
    QByteArray b(19 + 219, '\0');
    auto *d = reinterpret_cast<uchar *>(b.data());
    d[0] = static_cast<uchar>(std::strlen(name));
    std::memcpy(d + 1, name, std::strlen(name));
    d[17] = static_cast<uchar>(major);
    d[18] = static_cast<uchar>(minor);
    uchar *r = d + 19;
    r[0] = 1;                                   // Depreciate
    qToLittleEndian<float>(5.0f, r + 1);        // Life
    qToLittleEndian<qint32>(2, r + 5);          // straight line
    qToLittleEndian<double>(500.0, r + 9);      // section 179
    qToLittleEndian<qint32>(2, r + 17);         // deposit deducted last
    qToLittleEndian<qint32>(1, r + 21);         // sales tax amortized
    r[25] = 0;                                  // Auto
    r[26] = 1;                                  // Listed
    qToLittleEndian<double>(3000.0, r + 27);    // lease payment
    qToLittleEndian<qint16>(36, r + 35);
    qToLittleEndian<qint32>(5, r + 37);         // monthly
    qToLittleEndian<float>(6.5f, r + 41);
    qToLittleEndian<double>(400.0, r + 45);
    qToLittleEndian<double>(300.0, r + 53);
    qToLittleEndian<double>(120.0, r + 61);
    qToLittleEndian<double>(75.0, r + 69);
    qToLittleEndian<double>(4100.0, r + 77);
    r[85] = 1;                                  // override end of lease
    qToLittleEndian<double>(2000.0, r + 86);
    qToLittleEndian<double>(25000.0, r + 94);   // price
    qToLittleEndian<float>(7.25f, r + 102);
    r[106] = 1;                                 // tax financed
    qToLittleEndian<double>(2500.0, r + 107);
    qToLittleEndian<float>(8.5f, r + 115);
    qToLittleEndian<qint16>(48, r + 119);
    qToLittleEndian<qint32>(5, r + 121);
    r[125] = 1;
    qToLittleEndian<double>(9000.0, r + 126);
    qToLittleEndian<float>(100.0f, r + 134);
    qToLittleEndian<float>(9.0f, r + 138);
    r[142] = 90;                                // business use
    qToLittleEndian<float>(35.0f, r + 143);
    qToLittleEndian<float>(15.0f, r + 147);
    qToLittleEndian<float>(1.5f, r + 151);
    r[155] = 1;
    r[156] = 0;
    r[157] = 5;
    std::memcpy(r + 158, "Lathe", 5);
    r[188] = 8;
    std::memcpy(r + 189, "Acme Co.", 8);
    return b;
  }

  QString WriteFile(const QString &name, const QByteArray &bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
};

} // namespace

TEST_F(LeaseBuyBufferTest, WorkedExampleFillsTheCashFlowTable) {
  TbufLeaseBuy buf;
  buf.SetTitle("Lease v. Buy Adviser 1");
  FillExample(buf);
  buf.Calculate();

  EXPECT_EQ(buf.Years(), 3);
  EXPECT_EQ(buf.EndColumn(), 3);
  EXPECT_NEAR(buf.FinanceCost, -6428.415 / 1.3, 1e-6);
  EXPECT_NEAR(buf.LeaseCost, -5596 / 1.3, 1e-6);
  EXPECT_NEAR(buf.TotalInterest, 2063.45, 1e-6);
  // The computed book value at the sale comes back into the inputs.
  EXPECT_EQ(buf.Inputs.PurchaseEndValue, 2880);
  ASSERT_EQ(buf.Narrative.size(), 9);

  const TCashFlowRptRec &first = buf.CashFlowRow(1);
  EXPECT_EQ(first.RowLabel, "Adjusted Basis:");
  EXPECT_EQ(first.YearHeaders[0], "Year:");
  EXPECT_EQ(first.YearHeaders[1], "Origination");
  EXPECT_EQ(first.YearHeaders[4], "3");
  const struct {
    int row;
    std::vector<QString> cells; // columns 0 .. 3
  } expected[] = {
      {1, {"$10,000", "$8,000", "$4,800", "$2,880"}},
      {5, {"", "$2,000", "$3,200", "$1,920"}},         // depreciation of the year before
      {6, {"", "$1,000", "$698", "$366"}},             // interest 1,000.00, 697.89, 365.56
      {9, {QString(18, u'_'), QString(18, u'_'), QString(18, u'_'), QString(18, u'_')}},
      {16, {"", "($4,021)", "($4,021)", "($4,021)"}},
      {18, {"", "", "", "$2,880"}},                    // proceeds at book value
      {22, {"$0", "($3,121)", "($2,852)", "($455)"}},  // -3,121.15, -2,851.783, -455.482
      {25, {"", "", "", "($6,428)"}},
      {26, {"($4,945)", "", "", ""}},
      {31, {"$0", "", "", ""}},                        // acquisition costs deducted first
      {45, {"", "($3,000)", "($3,000)", "($3,000)"}},
      {52, {"", "", "", "$2,880"}},                    // bought at 2,000 and sold
      {53, {"", "", "", "($2,000)"}},
      {54, {"", "", "", "($176)"}},
      {59, {"", "", "", "($5,596)"}},
      {60, {"($4,305)", "", "", ""}},
  };
  for (const auto &e : expected)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(Cell(buf, e.row, col), e.cells[static_cast<size_t>(col)]) << "row " << e.row << " column " << col;
  EXPECT_EQ(buf.CashFlowRow(2).RowLabel, "ADJUSTMENTS TO");
  EXPECT_EQ(buf.CashFlowRow(9).RowLabel, QString(29, u'_'));
  EXPECT_EQ(buf.CashFlowRow(61).RowLabel, "() indicates outflow");

  // A refused calculation keeps everything of the last one.
  TadvLeaseBuyTransferRec rec = buf.Inputs;
  rec.LeasePmtPYR.Index = 5; // frequencies differ: 102
  buf.SetInputs(rec);
  EXPECT_EQ(CodeOf([&] { buf.Calculate(); }), 102);
  EXPECT_EQ(Cell(buf, 26, 0), "($4,945)");
  EXPECT_EQ(buf.Narrative.size(), 9);
  EXPECT_NEAR(buf.FinanceCost, -6428.415 / 1.3, 1e-6);
}

TEST_F(LeaseBuyBufferTest, EndColumnAndPagesFollowTheHorizon) {
  // 42 months: three years and a partial one, the end column 4 on a page of
  // its own without a caption. 48 months: year 4 and an empty column.
  {
    TbufLeaseBuy buf;
    FillExample(buf, 42);
    buf.Calculate();
    EXPECT_EQ(buf.Years(), 3);
    EXPECT_EQ(buf.EndColumn(), 4);
    EXPECT_EQ(buf.PageStarts(), (std::vector<int>{0, 4}));
    EXPECT_FALSE(Cell(buf, 22, 4).isEmpty());
    EXPECT_FALSE(Cell(buf, 18, 4).isEmpty());
    EXPECT_TRUE(Cell(buf, 18, 3).isEmpty());
    // Half a year of the yearly miscellaneous expense: none here.
    EXPECT_EQ(Cell(buf, 50, 4), "$0");
    buf.BuildCashFlowPages();
    ASSERT_EQ(buf.ReportData().Pages.Count(), 2);
    const TCashFlowRpt &second = *buf.ReportData().Pages[1];
    EXPECT_EQ(second.ColHeaders[0], "Year:");
    for (int j = 1; j <= 4; ++j)
      EXPECT_TRUE(second.ColHeaders[static_cast<size_t>(j)].isEmpty());
    EXPECT_EQ(second.Cells[1][18], Cell(buf, 18, 4));
    EXPECT_EQ(second.Cells[1][59], Cell(buf, 59, 4));
    EXPECT_TRUE(second.Cells[2][22].isEmpty());
  }
  {
    TbufLeaseBuy buf;
    FillExample(buf, 48);
    TadvLeaseBuyTransferRec rec = buf.Inputs;
    rec.LeaseMiscExpense = 120;
    rec.DeductDepositWhen.Index = 1; // amortize: row 31 stays empty
    rec.AcquisitionCosts = 500;
    buf.SetInputs(rec);
    buf.Calculate();
    EXPECT_EQ(buf.Years(), 4);
    EXPECT_EQ(buf.EndColumn(), 4);
    for (int col = 0; col < TbufLeaseBuy::kColumns; ++col)
      EXPECT_TRUE(Cell(buf, 31, col).isEmpty());
    EXPECT_EQ(Cell(buf, 36, 1), "$120");
    EXPECT_EQ(Cell(buf, 50, 4), "($120)");
    buf.BuildCashFlowPages();
    ASSERT_EQ(buf.ReportData().Pages.Count(), 2);
    const TCashFlowRpt &first = *buf.ReportData().Pages[0];
    EXPECT_EQ(first.ColHeaders[1], "Origination");
    EXPECT_EQ(first.ColHeaders[4], "3");
    const TCashFlowRpt &second = *buf.ReportData().Pages[1];
    EXPECT_EQ(second.ColHeaders[1], "4");
    EXPECT_TRUE(second.ColHeaders[2].isEmpty());
    EXPECT_EQ(second.Cells[1][36], "$120");
    EXPECT_TRUE(second.Cells[2][1].isEmpty());
    // The second heading lines and row 43 are not part of the pages.
    EXPECT_TRUE(first.Cells[1][3].isEmpty());
  }
}

TEST_F(LeaseBuyBufferTest, AutoLegendEqualOptionPriceAndTheEmptyTable) {
  TbufLeaseBuy buf;
  buf.SetTitle("Lease v. Buy Adviser 1");
  // Before the first calculation: one page of captions without figures.
  EXPECT_EQ(buf.PageStarts(), std::vector<int>{0});
  const QString empty = buf.CashFlowText();
  EXPECT_TRUE(empty.contains("\r\nAdjusted Basis:             "));
  EXPECT_FALSE(empty.contains('$'));
  EXPECT_EQ(empty.count("Page "), 1);

  FillExample(buf);
  TadvLeaseBuyTransferRec rec = buf.Inputs;
  rec.OverrideEndLease = true;
  rec.LeaseEndValue = 2000; // equal to the option price: nothing bought
  rec.Auto = true;
  rec.Price = 40000;
  rec.LeasePmt = 9000;
  buf.SetInputs(rec);
  buf.Calculate();
  EXPECT_EQ(Cell(buf, 52, 3), "$0");
  EXPECT_EQ(Cell(buf, 53, 3), "$0");
  EXPECT_TRUE(buf.CashFlowRow(61).RowLabel.startsWith("() indicates outflow   "));
  EXPECT_NE(buf.CashFlowRow(61).RowLabel, "() indicates outflow   0");
}

TEST_F(LeaseBuyBufferTest, ClipboardTextListsInputsNarrativeAndPages) {
  TbufLeaseBuy buf;
  buf.SetTitle("Lease v. Buy Adviser 1");
  FillExample(buf);
  buf.Calculate();
  const QString clip = buf.LeaseClipboardText();
  EXPECT_TRUE(clip.startsWith("Lease v. Buy Adviser 1\r\n\r\nGeneral Information: \r\n\r\n"
                              "Asset to be bought or leased?:                           Truck\r\n"))
      << clip.left(300).toStdString();
  for (const char *line : {"Discount rate or cost of capital?:                    10.0000%\r\n",
                           "Percentage used for business?:                             100\r\n",
                           "Marginal tax rate on ordinary income?:                 30.000%\r\n",
                           "Price of asset?:                                    $10,000.00\r\n",
                           "Estimated resale value at end of financing?:         $2,880.00\r\n",
                           "Depreciable life in years?:                                5.0\r\n",
                           "Qualified or Liberty Zone Asset?:                           No\r\n"})
    EXPECT_TRUE(clip.contains(QString::fromUtf8(line))) << line;
  // Each paragraph on one line.
  EXPECT_TRUE(clip.contains("today's dollars.  \r\n\r\nLooking first"));
  EXPECT_TRUE(clip.contains("12/13/2026                   Lease v. Buy Adviser 1 Cash flows\t"
                            "                      Page 1\r\n\r\n\r\n"
                            "Year:                                Origination              1              2              3"
                            "\r\nAdjusted Basis:                          $10,000         $8,000         $4,800         $2,880"
                            "\r\nADJUSTMENTS TO TAXABLE INCOME"));
  // The legend row: its caption in 28 places, then four empty columns.
  EXPECT_TRUE(clip.endsWith("\r\n() indicates outflow" + QString(8 + 20 + 3 * 15, u' ') + "\r\n\r\n"))
      << clip.right(120).toStdString();
}

TEST_F(LeaseBuyBufferTest, ReportsShowThePagesAndTheWrappedNarrative) {
  TbufLeaseBuy buf;
  buf.SetTitle("Lease v. Buy Adviser 1");
  FillExample(buf, 42);
  buf.Calculate();
  platform::TReportRecorder recorder;
  const QString keep = qEnvironmentVariable("BROLVEX_KEEP_REPORTS");
  int exported = 0;
  recorder.OnPreview = [&](platform::TReport &report) {
    if (!keep.isEmpty())
      report.Export(platform::TReportExport::Pdf, QDir(keep).filePath(QStringLiteral("lease%1.pdf").arg(++exported)));
  };
  buf.PrintNarrative = true;
  buf.PrintCashFlows = true;
  buf.Print();
  ASSERT_EQ(recorder.Reports().size(), 2u);
  const platform::TRecordedReport narrative = recorder.Reports()[0];
  EXPECT_EQ(narrative.Template, "leasevsBuyNarrative.fr3");
  ASSERT_GE(narrative.Pages.size(), 1u);
  const QString narrativeText = narrative.Pages[0].LineTexts().join('\n');
  EXPECT_TRUE(narrativeText.contains("Lease v. Buy Adviser")) << narrativeText.toStdString();
  EXPECT_TRUE(narrativeText.contains("Price of asset?:")) << narrativeText.toStdString();
  EXPECT_TRUE(narrativeText.contains("Truck"));
  // Narrative lines of at most 85 characters, broken at blanks.
  const auto &lines = buf.ReportData().NarrativeLines;
  ASSERT_GT(lines.Count(), 9);
  EXPECT_TRUE(lines[0]->Line.startsWith("In analyzing whether you should lease or finance the acquisition of the Truck,"));
  for (int i = 0; i < lines.Count(); ++i)
    EXPECT_LE(lines[i]->Line.size(), 85);
  EXPECT_TRUE(lines[lines.Count() - 1]->Line.isEmpty());

  const platform::TRecordedReport cashFlows = recorder.Reports()[1];
  EXPECT_EQ(cashFlows.Template, "leasevsbuy.fr3");
  ASSERT_EQ(cashFlows.Pages.size(), 2u); // four columns, then the end column
  const QString page1 = cashFlows.Pages[0].LineTexts().join('\n');
  EXPECT_TRUE(page1.contains("Lease v. Buy Adviser 1 Cash flows")) << page1.toStdString();
  EXPECT_TRUE(page1.contains("Origination"));
  EXPECT_TRUE(page1.contains("Present Value of Cost:"));
  EXPECT_TRUE(page1.contains("Page: 1"));
  const QString page2 = cashFlows.Pages[1].LineTexts().join('\n');
  EXPECT_TRUE(page2.contains(Cell(buf, 59, 4))) << page2.toStdString();

  // A second print shows the same pages.
  buf.PrintNarrative = false;
  buf.Print();
  ASSERT_EQ(recorder.Reports().size(), 3u);
  ASSERT_EQ(recorder.Reports()[2].Pages.size(), 2u);
  EXPECT_EQ(recorder.Reports()[2].Pages[1].LineTexts(), cashFlows.Pages[1].LineTexts());
}

TEST_F(LeaseBuyBufferTest, DefaultsCopiesAndLastInputs) {
  TbufLeaseBuy buf;
  EXPECT_EQ(buf.Inputs.PurchasePmtPYR.Index, 5);
  EXPECT_EQ(buf.Inputs.DepreciationMthd.Index, 1);
  EXPECT_EQ(buf.Inputs.GeneralPrompts[2], "&Asset to be bought or leased?:");
  EXPECT_EQ(buf.Inputs.BusinessPrompts[11], "Is the asset an electric auto? (Y/N):");
  FillExample(buf);
  TadvLeaseBuyTransferRec rec = buf.Inputs;
  rec.LibertyZoneProperty = true;
  rec.BusinessUsePercent = 127;
  buf.SetInputs(rec);

  // A new window starts from every number and choice but not the texts.
  TbufLeaseBuy other;
  other.StartFrom(buf);
  EXPECT_EQ(other.Inputs.Price, 10000);
  EXPECT_EQ(other.Inputs.PurchasePmtPYR.Index, 10);
  EXPECT_TRUE(other.Inputs.LibertyZoneProperty);
  EXPECT_TRUE(other.Inputs.Asset.isEmpty());
  EXPECT_TRUE(other.Inputs.BuyerLessee.isEmpty());

  // Global defaults: the method and the discount rate only.
  AppInfo->SetMACRSDeprecionMthd(2);
  AppInfo->SetDiscRate(6.5f);
  other.ApplyGlobalDefaults();
  EXPECT_EQ(other.Inputs.DepreciationMthd.Index, 2);
  EXPECT_FLOAT_EQ(other.Inputs.DiscountRate, 6.5f);
  EXPECT_FLOAT_EQ(other.Inputs.PurchaseRate, 10);
  other.Options.DefaultLeasePmtPYR.Index = 3;
  other.Options.DefaultPurchaseRate = 7;
  other.Options.DefaultDeductSalesTaxWhen.Index = 2;
  other.ApplyLocalDefaults();
  EXPECT_EQ(other.Inputs.LeasePmtPYR.Index, 3);
  EXPECT_EQ(other.Inputs.DeductSalesTaxWhen.Index, 2);
  EXPECT_FLOAT_EQ(other.Inputs.PurchaseRate, 7);
  EXPECT_EQ(other.Inputs.DepreciationMthd.Index, 1);

  buf.SaveLastInputs("LeaseVsBuy");
  OpenStore();
  TbufLeaseBuy reopened;
  reopened.LoadLastInputs("LeaseVsBuy");
  EXPECT_EQ(reopened.Inputs.Asset, "Truck");
  EXPECT_EQ(reopened.Inputs.BusinessUsePercent, 127);
  EXPECT_EQ(reopened.Inputs.LeasePmtPYR.Index, 10);
  EXPECT_TRUE(reopened.Inputs.LibertyZoneProperty);
  EXPECT_FLOAT_EQ(reopened.Inputs.Life, 5);

  // A business use that does not fit its byte, an index outside its list or
  // a text that is not a number is refused and changes nothing.
  for (const auto &[key, text, code] :
       {std::tuple{"BusinessUsePercentText", "200", int(kCalcValueRange)},
        std::tuple{"LeasePmtPYRText", "11", int(kCalcValueRange)},
        std::tuple{"PriceText", "ten", int(kCalcStoredValue)}}) {
    OpenStore();
    AppInfo->WriteString("LeaseVsBuy", key, text);
    TbufLeaseBuy fresh;
    EXPECT_EQ(CodeOf([&] { fresh.LoadLastInputs("LeaseVsBuy"); }), code) << key;
    EXPECT_TRUE(fresh.Inputs.Asset.isEmpty()) << key;
    AppInfo->WriteString("LeaseVsBuy", key, key == std::string("PriceText") ? "10000" : "5");
  }

  // Recent files are written through in the kind's section.
  reopened.SetRecentFile(1, "/data/a.lb");
  OpenStore();
  TbufLeaseBuy third;
  third.LoadLastInputs("LeaseVsBuy");
  EXPECT_EQ(third.RecentFileName[0], "/data/a.lb");
}

TEST_F(LeaseBuyBufferTest, FilesRoundTripAndTheOlderBinaryLayout) {
  TbufLeaseBuy buf;
  FillExample(buf);
  TadvLeaseBuyTransferRec rec = buf.Inputs;
  rec.TaxFinanced = true;
  rec.PurchaseSalesTax = 7.1f;
  rec.BusinessUsePercent = 100;
  rec.ElectricAuto = true;
  buf.SetInputs(rec);
  const QString path = dir_.filePath("truck.lb");
  ASSERT_TRUE(buf.SaveToFile(path));
  const TLeaseVsBuyRec saved = buf.FileRecord();

  TbufLeaseBuy opened;
  ASSERT_TRUE(opened.LoadFromFile(path));
  EXPECT_EQ(opened.FileRecord(), saved); // all 38 fields
  EXPECT_TRUE(opened.Inputs.TaxFinanced);
  EXPECT_FALSE(opened.Inputs.ElectricAuto); // not in the file: stays

  // A failed save is reported and names the reason.
  EXPECT_FALSE(buf.SaveToFile(dir_.filePath("no/such/folder/x.lb")));
  EXPECT_FALSE(buf.LastFileError.isEmpty());

  // Older binary files: "LB" 2.1 and 1.2 are read.
  for (auto [major, minor] : {std::pair{2, 1}, std::pair{1, 2}}) {
    TbufLeaseBuy b;
    ASSERT_TRUE(b.LoadFromFile(WriteFile("old.lb", OlderFile("LB", major, minor))));
    const TadvLeaseBuyTransferRec &in = b.Inputs;
    EXPECT_TRUE(in.Depreciate);
    EXPECT_FLOAT_EQ(in.Life, 5);
    EXPECT_EQ(in.DepreciationMthd.Index, 2);
    EXPECT_EQ(in.Section179Amt, 500);
    EXPECT_EQ(in.DeductDepositWhen.Index, 2);
    EXPECT_EQ(in.DeductSalesTaxWhen.Index, 1);
    EXPECT_TRUE(in.Listed);
    EXPECT_EQ(in.LeasePmt, 3000);
    EXPECT_EQ(in.LeaseNumPmts, 36);
    EXPECT_FLOAT_EQ(in.LeaseSalesTax, 6.5f);
    EXPECT_EQ(in.LeaseEndValue, 4100);
    EXPECT_TRUE(in.OverrideEndLease);
    EXPECT_EQ(in.Price, 25000);
    EXPECT_TRUE(in.TaxFinanced);
    EXPECT_EQ(in.PurchaseNumPmts, 48);
    EXPECT_EQ(in.PurchaseEndValue, 9000);
    EXPECT_FLOAT_EQ(in.DiscountRate, 9);
    EXPECT_EQ(in.BusinessUsePercent, 90);
    EXPECT_FLOAT_EQ(in.TaxRateProperty, 1.5f);
    EXPECT_TRUE(in.PropTaxOnPurchase);
    EXPECT_EQ(in.Asset, "Lathe");
    EXPECT_EQ(in.BuyerLessee, "Acme Co.");
  }

  // Refused with 124, the inputs as they were: another version or name, a
  // short file, a text length beyond its field, an index outside its list.
  QByteArray longName = OlderFile("LB", 2, 1);
  longName[19 + 157] = static_cast<char>(31);
  QByteArray badIndex = OlderFile("LB", 2, 1);
  qToLittleEndian<qint32>(11, reinterpret_cast<uchar *>(badIndex.data()) + 19 + 37);
  QByteArray badName = OlderFile("LB", 2, 1);
  badName[0] = static_cast<char>(200);
  const std::pair<const char *, QByteArray> refused[] = {
      {"LB 2.0", OlderFile("LB", 2, 0)},
      {"LX 2.1", OlderFile("LX", 2, 1)},
      {"short", OlderFile("LB", 2, 1).left(19 + 218)},
      {"header only", OlderFile("LB", 2, 1).left(10)},
      {"asset length", longName},
      {"frequency index", badIndex},
      {"name length", badName},
  };
  for (const auto &[what, bytes] : refused) {
    TbufLeaseBuy b;
    FillExample(b);
    const TLeaseVsBuyRec before = b.FileRecord();
    EXPECT_EQ(CodeOf([&] { b.LoadFromFile(WriteFile("bad.lb", bytes)); }), 124) << what;
    EXPECT_EQ(b.FileRecord(), before) << what;
  }
  TbufLeaseBuy missing;
  EXPECT_EQ(CodeOf([&] { missing.LoadFromFile(dir_.filePath("none.lb")); }), 124);
}

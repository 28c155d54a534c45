#include "frame/files/corvn_file_read_write.h"

#include "frame/files/data_file_errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/frame/data_file_test_support.h"

#include <cmath>

namespace {

TcalcLoanMatrixTransferRec SampleMatrix() {
  TcalcLoanMatrixTransferRec rec;
  rec.AmountPage.PV = 150000; // the amount page's unknown, solved
  rec.AmountPage.Pmt = 1250.5;
  rec.AmountPage.Rate = 7.1f;
  rec.AmountPage.RateStep = 0.25;
  rec.AmountPage.PYR.Index = 5;
  rec.AmountPage.CmpPYR.Index = 6;
  rec.AmountPage.NumPmtsStep = 12;
  rec.AmountPage.NumPmts = 360;
  rec.PaymentPage.PV = 200000;
  rec.PaymentPage.Pmt = 999; // the payment page's unknown, solved
  rec.PaymentPage.Rate = 6.5f;
  rec.PaymentPage.RateStep = 0.125;
  rec.PaymentPage.PYR.Index = 10;
  rec.PaymentPage.CmpPYR.Index = 12;
  rec.PaymentPage.NumPmtsStep = 1;
  rec.PaymentPage.NumPmts = 120;
  return rec;
}

// A record whose every value differs from the sample's, to see what a read
// changes.
TcalcLoanMatrixTransferRec Sentinel() {
  TcalcLoanMatrixTransferRec rec;
  for (TLoanMatrixPage *p : {&rec.AmountPage, &rec.PaymentPage}) {
    p->PV = -1;
    p->Pmt = -2;
    p->Rate = -3;
    p->RateStep = -4;
    p->PYR = {1, "text", {"a", "b"}};
    p->CmpPYR = {2, "text2", {"c"}};
    p->NumPmtsStep = -5;
    p->NumPmts = -6;
  }
  rec.Captions[0] = "&Amount of Loan?:";
  return rec;
}

void ExpectSamePage(const TLoanMatrixPage &a, const TLoanMatrixPage &b) {
  EXPECT_EQ(a.PV, b.PV);
  EXPECT_EQ(a.Pmt, b.Pmt);
  EXPECT_EQ(a.Rate, b.Rate);
  EXPECT_EQ(a.RateStep, b.RateStep);
  EXPECT_EQ(a.PYR.Index, b.PYR.Index);
  EXPECT_EQ(a.PYR.Text, b.PYR.Text);
  EXPECT_EQ(a.PYR.Items, b.PYR.Items);
  EXPECT_EQ(a.CmpPYR.Index, b.CmpPYR.Index);
  EXPECT_EQ(a.NumPmtsStep, b.NumPmtsStep);
  EXPECT_EQ(a.NumPmts, b.NumPmts);
}

const TLoanMatrixXMLHeader kHeader{"LoanMatrix", 1, 0};

// Written by hand from the document's element table.
const QByteArray kMatrixFile =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
    "<LoanMatrix Calculator=\"LoanMatrix\" MajorVersion=\"1\" MinorVersion=\"0\">\r\n"
    "\t<LOANAMOUNT>\r\n"
    "\t\t<PVValue>0</PVValue>\r\n"
    "\t\t<PaymentAmt>1250.5</PaymentAmt>\r\n"
    "\t\t<RateValue>7.09999990463257</RateValue>\r\n"
    "\t\t<RateStepValue>0.25</RateStepValue>\r\n"
    "\t\t<PYRXfer>5</PYRXfer>\r\n"
    "\t\t<cmbPYRXfer>6</cmbPYRXfer>\r\n"
    "\t\t<NumPmtsStepValue>12</NumPmtsStepValue>\r\n"
    "\t\t<NumPmtsValue>360</NumPmtsValue>\r\n"
    "\t</LOANAMOUNT>\r\n"
    "\t<PAYMENTAMOUNT>\r\n"
    "\t\t<PVValue>200000</PVValue>\r\n"
    "\t\t<PaymentAmt>0</PaymentAmt>\r\n"
    "\t\t<RateValue>6.5</RateValue>\r\n"
    "\t\t<RateStepValue>0.125</RateStepValue>\r\n"
    "\t\t<PYRXfer>10</PYRXfer>\r\n"
    "\t\t<cmbPYRXfer>12</cmbPYRXfer>\r\n"
    "\t\t<NumPmtsStepValue>1</NumPmtsStepValue>\r\n"
    "\t\t<NumPmtsValue>120</NumPmtsValue>\r\n"
    "\t</PAYMENTAMOUNT>\r\n"
    "</LoanMatrix>\r\n";

class LoanMatrixFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir_;
  QString file_ = dir_.filePath("loan.lmx");
  TCorvnFileReadWrite rw_;
};

TEST_F(LoanMatrixFileTest, WritesTheDocumentByteForByteAndReadsItBack) {
  rw_.WriteLoanMatrix(file_, kHeader, SampleMatrix());
  EXPECT_EQ(ReadAll(file_), kMatrixFile);

  TcalcLoanMatrixTransferRec rec = Sentinel();
  ASSERT_TRUE(rw_.ReadLoanMatrix(file_, rec)) << rw_.LastError().toStdString();
  TcalcLoanMatrixTransferRec want = SampleMatrix();
  want.AmountPage.PV = 0;
  want.PaymentPage.Pmt = 0;
  // Texts, lists and prompts are not in the file and stay as they were.
  want.AmountPage.PYR.Text = want.PaymentPage.PYR.Text = "text";
  want.AmountPage.PYR.Items = want.PaymentPage.PYR.Items = QStringList{"a", "b"};
  ExpectSamePage(rec.AmountPage, want.AmountPage);
  ExpectSamePage(rec.PaymentPage, want.PaymentPage);
  EXPECT_EQ(rec.Captions[0], "&Amount of Loan?:");
  EXPECT_FALSE(rw_.Document().IsEmpty());
  EXPECT_TRUE(rw_.LastError().isEmpty());
}

TEST_F(LoanMatrixFileTest, SolvedValuesReadAsZeroWhateverTheFileSays) {
  QByteArray bytes = kMatrixFile;
  bytes.replace("<PVValue>0</PVValue>", "<PVValue>150000</PVValue>");
  bytes.replace("<PaymentAmt>0</PaymentAmt>", "<PaymentAmt>77</PaymentAmt>");
  WriteAll(file_, bytes);
  TcalcLoanMatrixTransferRec rec = Sentinel();
  ASSERT_TRUE(rw_.ReadLoanMatrix(file_, rec));
  EXPECT_EQ(rec.AmountPage.PV, 0);
  EXPECT_EQ(rec.PaymentPage.Pmt, 0);
}

TEST_F(LoanMatrixFileTest, ABadFileReadsAsFalseAndChangesNothing) {
  const std::pair<const char *, QByteArray> cases[] = {
      {"minor version 1", QByteArray(kMatrixFile).replace("MinorVersion=\"0\"", "MinorVersion=\"1\"")},
      {"calculator in other case", QByteArray(kMatrixFile).replace("Calculator=\"LoanMatrix\"", "Calculator=\"loanmatrix\"")},
      {"no major version", QByteArray(kMatrixFile).replace(" MajorVersion=\"1\"", "")},
      {"version not a number", QByteArray(kMatrixFile).replace("MajorVersion=\"1\"", "MajorVersion=\"one\"")},
      {"other root", QByteArray(kMatrixFile).replace("LoanMatrix ", "Amortization ").replace("</LoanMatrix>", "</Amortization>")},
      {"settings file", "<?xml version=\"1.0\"?><Brolvex MajorVersion=\"2\" MinorVersion=\"0\"/>"},
      {"binary", QByteArray("\x4C\x4D\x58\x00\x01\x02\xFF\xFE", 8)},
      {"truncated", kMatrixFile.left(kMatrixFile.size() / 2)},
      {"empty", ""},
      {"missing RateStepValue", QByteArray(kMatrixFile).replace("\t\t<RateStepValue>0.125</RateStepValue>\r\n", "")},
      {"empty RateStepValue", QByteArray(kMatrixFile).replace("<RateStepValue>0.125</RateStepValue>", "<RateStepValue/>")},
      {"not a number", QByteArray(kMatrixFile).replace("<PVValue>200000</PVValue>", "<PVValue>200,000.00</PVValue>")},
      {"payment frequency out of range", QByteArray(kMatrixFile).replace("<PYRXfer>10</PYRXfer>", "<PYRXfer>11</PYRXfer>")},
      {"compounding out of range", QByteArray(kMatrixFile).replace("<cmbPYRXfer>6</cmbPYRXfer>", "<cmbPYRXfer>-1</cmbPYRXfer>")},
      {"periods beyond 16 bits", QByteArray(kMatrixFile).replace("<NumPmtsValue>360</NumPmtsValue>", "<NumPmtsValue>40000</NumPmtsValue>")},
      {"rate beyond a float", QByteArray(kMatrixFile).replace("<RateValue>6.5</RateValue>", "<RateValue>1E40</RateValue>")},
      {"infinite amount", QByteArray(kMatrixFile).replace("<PaymentAmt>1250.5</PaymentAmt>", "<PaymentAmt>INF</PaymentAmt>")},
      {"element in the wrong block", QByteArray(kMatrixFile)
                                         .replace("\t\t<RateStepValue>0.125</RateStepValue>\r\n", "")
                                         .replace("</LoanMatrix>", "\t<RateStepValue>0.125</RateStepValue>\r\n</LoanMatrix>")},
      {"missing block", QByteArray(kMatrixFile).replace("PAYMENTAMOUNT>", "PAYMENTS>")},
  };
  for (const auto &[what, bytes] : cases) {
    WriteAll(file_, bytes);
    TcalcLoanMatrixTransferRec rec = Sentinel();
    EXPECT_FALSE(rw_.ReadLoanMatrix(file_, rec)) << what;
    ExpectSamePage(rec.AmountPage, Sentinel().AmountPage);
    ExpectSamePage(rec.PaymentPage, Sentinel().PaymentPage);
    EXPECT_TRUE(rw_.Document().IsEmpty()) << what;
    EXPECT_FALSE(rw_.LastError().isEmpty()) << what;
  }
  TcalcLoanMatrixTransferRec rec = Sentinel();
  EXPECT_FALSE(rw_.ReadLoanMatrix(dir_.filePath("missing.lmx"), rec));
  EXPECT_TRUE(rw_.LastError().contains("missing.lmx")) << rw_.LastError().toStdString();
}

TEST_F(LoanMatrixFileTest, OrderUnknownElementsAndEitherSeparatorDoNotMatter) {
  const QByteArray shuffled =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
      "<LoanMatrix MinorVersion=\"00\" MajorVersion=\"1\" Calculator=\"LoanMatrix\" Extra=\"x\">\r\n"
      "<Future>later</Future>\r\n"
      "<PAYMENTAMOUNT><NumPmtsValue>120</NumPmtsValue><cmbPYRXfer>12</cmbPYRXfer><PYRXfer>10</PYRXfer>"
      "<NumPmtsStepValue>1</NumPmtsStepValue><RateStepValue>0,125</RateStepValue><RateValue>6,5</RateValue>"
      "<PVValue>200000</PVValue><Unknown/></PAYMENTAMOUNT>\r\n"
      "<LOANAMOUNT><NumPmtsValue>360</NumPmtsValue><NumPmtsStepValue>12</NumPmtsStepValue><cmbPYRXfer>6</cmbPYRXfer>"
      "<PYRXfer>5</PYRXfer><RateStepValue>2.5E-1</RateStepValue><RateValue>7.09999990463257</RateValue>"
      "<PaymentAmt>1250.5</PaymentAmt></LOANAMOUNT>\r\n"
      "</LoanMatrix>";
  WriteAll(file_, shuffled);
  TcalcLoanMatrixTransferRec rec = Sentinel();
  ASSERT_TRUE(rw_.ReadLoanMatrix(file_, rec)) << rw_.LastError().toStdString();
  TcalcLoanMatrixTransferRec want = SampleMatrix();
  want.AmountPage.PV = 0;
  want.PaymentPage.Pmt = 0;
  for (TLoanMatrixPage *p : {&want.AmountPage, &want.PaymentPage}) {
    p->PYR.Text = "text";
    p->PYR.Items = {"a", "b"};
  }
  ExpectSamePage(rec.AmountPage, want.AmountPage);
  ExpectSamePage(rec.PaymentPage, want.PaymentPage);
}

TEST_F(LoanMatrixFileTest, EachWriteIsAWholeNewDocument) {
  rw_.WriteLoanMatrix(file_, kHeader, Sentinel());
  rw_.WriteLoanMatrix(file_, kHeader, SampleMatrix());
  EXPECT_EQ(ReadAll(file_), kMatrixFile);
  TcalcLoanMatrixTransferRec rec;
  ASSERT_TRUE(rw_.ReadLoanMatrix(file_, rec));
  rw_.WriteLoanMatrix(file_, kHeader, SampleMatrix());
  EXPECT_EQ(ReadAll(file_), kMatrixFile);
  // The header names the root's attributes; a name is cut to 16 characters.
  rw_.WriteLoanMatrix(file_, {"LoanMatrixWithALongName", 3, 4}, SampleMatrix());
  EXPECT_TRUE(ReadAll(file_).contains(
      "<LoanMatrix Calculator=\"LoanMatrixWithAL\" MajorVersion=\"3\" MinorVersion=\"4\">\r\n"));
}

TEST_F(LoanMatrixFileTest, AFailedWriteRaisesAndKeepsThePreviousFile) {
  rw_.WriteLoanMatrix(file_, kHeader, SampleMatrix());
  TcalcLoanMatrixTransferRec bad = SampleMatrix();
  bad.PaymentPage.PV = std::nanl("");
  try {
    rw_.WriteLoanMatrix(file_, kHeader, bad);
    FAIL() << "no error raised";
  } catch (const EDataFileException &e) {
    EXPECT_EQ(e.Code(), static_cast<int>(DataFileError::NotFinite));
    EXPECT_TRUE(e.Message().contains("PVValue")) << e.Message().toStdString();
  }
  EXPECT_EQ(ReadAll(file_), kMatrixFile);
  EXPECT_THROW(rw_.WriteLoanMatrix(dir_.filePath("none/loan.lmx"), kHeader, SampleMatrix()), EDataFileException);
}

TEST(FileTypeFromExt, ByExtensionWhateverTheCase) {
  const std::pair<const char *, int> cases[] = {
      {"LOAN.AMO", 15},        {"loan.amo", 15},          {"/home/u/x.Lmx", 13},  {"debts.dr", 23},
      {"a.lca", 24},           {"car.LB", 25},            {"r.ref", 26},          {"loan", 0},
      {"loan.txt", 0},         {"loan.amo.bak", 0},       {"C:\\My.Files\\loan", 0}, {"/my.files/loan", 0},
      {"", 0},                 {".amo", 15},              {"loan.", 0},
  };
  for (const auto &[name, code] : cases)
    EXPECT_EQ(TCorvnFileReadWrite::FileTypeFromExt(name), code) << name;
}

// The shared conventions that every document's reader uses.
TEST(DataFileValues, OptionalTextsWidthsAndBooleans) {
  QTemporaryDir dir;
  const QString file = dir.filePath("t.xml");
  WriteAll(file, "<Doc Calculator=\"T\" MajorVersion=\"2\" MinorVersion=\"0\">"
                 "<Name>Abcdefghijklmnopqrstuvwxyz</Name><Blank>   </Blank><Empty/>"
                 "<B1>true</B1><B2>FALSE</B2><B3>1</B3><B4>0</B4><When>7/4/2024</When>"
                 "<Later></Later></Doc>");
  const TCalculatorRec kind{"T", 2, 0, "t", "", "Last", 0};
  TCorvnFileReadWrite rw;
  QString name = "keep", blank = "keep", empty = "keep", missing = "keep";
  bool b1 = false, b2 = true, b3 = false, b4 = true;
  double when = 0, later = 5;
  int32_t optionalInt = 9;
  ASSERT_TRUE(rw.ReadDocument(file, "Doc", kind, [&](const TXmlElement &root, const TDataFileReader &r) {
    r.Text(root, "Name", name, 25);
    r.Text(root, "Blank", blank);
    r.Text(root, "Empty", empty);
    r.Text(root, "Missing", missing);
    b1 = r.Bool(root, "B1");
    b2 = r.Bool(root, "B2");
    b3 = r.Bool(root, "B3");
    b4 = r.Bool(root, "B4");
    when = r.Date(root, "When");
    r.OptionalDate(root, "Later", later);
    r.OptionalInteger(root, "Nothing", optionalInt);
  })) << rw.LastError().toStdString();
  EXPECT_EQ(name, "Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(blank, "   ");
  EXPECT_EQ(empty, "keep");
  EXPECT_EQ(missing, "keep");
  EXPECT_TRUE(b1);
  EXPECT_FALSE(b2);
  EXPECT_TRUE(b3);
  EXPECT_FALSE(b4);
  EXPECT_EQ(when, 45477); // by hand: 2024-07-04
  EXPECT_EQ(later, 5);
  EXPECT_EQ(optionalInt, 9);
  // A required empty Boolean or date, or an optional one that is there but
  // unreadable, fails the read.
  for (const char *element : {"Empty", "Blank", "Name"})
    EXPECT_FALSE(rw.ReadDocument(file, "Doc", kind, [&](const TXmlElement &root, const TDataFileReader &r) {
      r.Bool(root, element);
    })) << element;
  EXPECT_FALSE(rw.ReadDocument(file, "Doc", kind, [&](const TXmlElement &root, const TDataFileReader &r) {
    r.OptionalDate(root, "Name", later);
  }));
}

TEST(DataFileValues, WriterUsesTheSharedTextForms) {
  QTemporaryDir dir;
  const QString file = dir.filePath("t.xml");
  TCorvnFileReadWrite rw;
  rw.WriteDocument(file, "Doc", "T", 2, 0, [](TXmlElement &root, TDataFileWriter &w) {
    w.Bool(root, "Yes", true);
    w.Bool(root, "No", false);
    w.Date(root, "When", 45477);
    w.Real(root, "Small", 0.00001L);
    w.Real(root, "Wide", 100000.0L);
    w.Text(w.Group(root, "Borrower"), "Name", "O'Brien & <Sons>");
  });
  EXPECT_EQ(ReadAll(file), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                           "<Doc Calculator=\"T\" MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
                           "\t<Yes>True</Yes>\r\n\t<No>False</No>\r\n\t<When>07/04/2024</When>\r\n"
                           "\t<Small>1E-5</Small>\r\n\t<Wide>100000</Wide>\r\n"
                           "\t<Borrower>\r\n\t\t<Name>O'Brien &amp; &lt;Sons&gt;</Name>\r\n\t</Borrower>\r\n"
                           "</Doc>\r\n");
}

} // namespace

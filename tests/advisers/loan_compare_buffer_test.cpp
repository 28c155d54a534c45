// The loan comparison buffer: the worked example through the buffer (figures
// from python3 decimal, see the engine's tests), its clipboard text and
// printed page, and its last inputs in the settings.
#include "advisers/loan_compare_buffer.h"
#include "tests/calculators/calc_test_env.h"

#include "engine/advisor_equations.h"

#include <QFile>

#include <cstring>
#include <functional>

namespace {

class LoanCompareBufferTest : public CalcTest {
protected:
  void FillExample(TbufLoanCompare &buf) {
    TadvPointsTransferClass rec = buf.Inputs;
    rec.PV1Value = rec.PV2Value = 100000;
    rec.NumPmts1Value = rec.NumPmts2Value = 360;
    rec.Rate1Value = 6;
    rec.Rate2Value = 5.5f;
    rec.Points1Value = 1;
    rec.Points2Value = 2;
    rec.PointsPaidMthdSimple1Xfer.Index = 0;
    rec.PointsPaidMthdSimple1Xfer.Text = "With First";
    rec.PointsPaidMthdSimple2Xfer.Index = 1;
    rec.PointsPaidMthdSimple2Xfer.Text = "Amortized";
    rec.PYR1Xfer.Text = rec.PYR2Xfer.Text = "Monthly";
    rec.CmpPYR1Xfer.Text = rec.CmpPYR2Xfer.Text = "Monthly";
    rec.SoldAfterValue = 5;
    buf.SetInputs(rec);
  }
};

} // namespace

TEST_F(LoanCompareBufferTest, CalculatesAndShowsTheConclusion) {
  TbufLoanCompare buf;
  buf.SetTitle("Loan Comparison 1");
  EXPECT_EQ(buf.Inputs.PaymentPeriodCaption, "Pay&ment Period?:");
  FillExample(buf);
  buf.Calculate();
  EXPECT_NEAR(static_cast<double>(buf.Results[0].Payment), 599.55, 1e-9);
  EXPECT_NEAR(static_cast<double>(buf.Results[1].Cost), 27058.56, 0.005);
  TadvPointsTransferClass shown;
  buf.GetInputs(shown);
  ASSERT_EQ(shown.Conclusion.size(), 8);
  EXPECT_TRUE(shown.Conclusion[4].contains("Since loan 2 will save you $2,968.81 before tax"));

  const QString clip = buf.ClipboardText();
  // Python's %-formatting of the same patterns gives these lines.
  EXPECT_TRUE(clip.startsWith("Loan Comparison 1\r\n\r\n"
                              "                                           Loan 1               Loan 2 \r\n\r\n"
                              "Amount of loan? ($):                  $100,000.00          $100,000.00 \r\n"
                              "Term, Number of Periods? (#):                 360                  360 \r\n"
                              "Annual Interest rate?:                     6.000%               5.500% \r\n"
                              "Payment Period?:                          Monthly              Monthly\r\n"
                              "Compounding Period?:                      Monthly              Monthly\r\n"
                              "Points? (#):                                1.000                2.000 \r\n"
                              "Points Paid How?:                      With First            Amortized\r\n\r\n"
                              "Property sold after how many years? (#)?            5\r\n\r\n"))
      << clip.toStdString();
  EXPECT_TRUE(clip.endsWith("be of material significance. \r\n\r\n"));

  // A refused calculation keeps the conclusion.
  TadvPointsTransferClass rec = buf.Inputs;
  rec.SoldAfterValue = 0;
  buf.SetInputs(rec);
  EXPECT_THROW(buf.Calculate(), EAdvisorException);
  EXPECT_EQ(buf.Inputs.Conclusion.size(), 8);
}

TEST_F(LoanCompareBufferTest, PrintedPagePlacesTheColumnsAndWrapsTheConclusion) {
  TbufLoanCompare buf;
  buf.SetTitle("Loan Comparison 1");
  FillExample(buf);
  buf.Calculate();
  buf.Print();
  ASSERT_EQ(pages_.Jobs().size(), 1u);
  const auto lines = pages_.LastJob().Pages.at(0).Lines();
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines.at(0).at(0).Text, "Loan Comparison 1");
  EXPECT_EQ(lines.at(1).at(0).Text, "Loan 1");
  EXPECT_EQ(lines.at(2).at(0).Text, "Amount of loan? ($):");
  EXPECT_EQ(lines.at(2).at(1).Text, "$100,000.00");
  EXPECT_EQ(lines.at(4).at(1).Text, "6.00%");
  EXPECT_EQ(lines.at(7).at(1).Text, "$1.00"); // points in the currency format on paper
  EXPECT_EQ(lines.at(9).size(), 2u);          // the sale year in loan 1's column only
  for (size_t i = 10; i < lines.size(); ++i)
    for (const auto &item : lines.at(i))
      EXPECT_LE(item.Text.size(), 85) << i;
}

TEST_F(LoanCompareBufferTest, LastInputsRoundTripAndBadTextsKeepTheInputs) {
  TbufLoanCompare buf;
  FillExample(buf);
  buf.SaveLastInputs("LoanComparison");
  TbufLoanCompare other;
  other.LoadLastInputs("LoanComparison");
  EXPECT_EQ(other.Inputs.PV2Value, 100000);
  EXPECT_EQ(other.Inputs.Rate2Value, 5.5f);
  EXPECT_EQ(other.Inputs.PointsPaidMthdSimple2Xfer.Index, 1);
  EXPECT_EQ(other.Inputs.SoldAfterValue, 5);

  AppInfo->WriteString("LoanComparison", "lPYR2Text", "11"); // outside the 11 frequencies
  TbufLoanCompare third;
  EXPECT_THROW(third.LoadLastInputs("LoanComparison"), ECalcException);
  EXPECT_EQ(third.Inputs.PV1Value, 0);
}

namespace {

// An older binary loan comparison file: header "pnt" 1.0 and the packed
// record with the given values at their offsets.
QByteArray OlderFile(int major = 1, int nameLength = 3, qint32 pyr1 = 5) {
  QByteArray bytes(19 + 5210, '\0');
  bytes[0] = static_cast<char>(nameLength);
  bytes.replace(1, 3, "pnt");
  bytes[17] = static_cast<char>(major);
  bytes[18] = 0;
  auto put = [&bytes](int at, const auto &value) {
    std::memcpy(bytes.data() + 19 + at, &value, sizeof value);
  };
  put(3076, 150000.0);
  put(3084, 149000.0);
  put(3092, qint16(360));
  put(3094, qint16(180));
  put(3096, 6.5f);
  put(3100, 6.0f);
  put(3104, 1.0f);
  put(3108, 0.5f);
  put(3112, qint32(1));
  put(3376, qint32(0));
  put(3640, qint16(7));
  put(3898, pyr1);
  put(4418, qint32(6));
  put(4682, qint32(5));
  put(4946, qint32(6));
  return bytes;
}

QString WriteBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

int AdvisorCode(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAdvisorException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST_F(LoanCompareBufferTest, FilesRoundTripAndOlderBinaryLayout) {
  TbufLoanCompare buf;
  FillExample(buf);
  const QString path = dir_.filePath("two loans.lca");
  ASSERT_TRUE(buf.SaveToFile(path));
  TbufLoanCompare other;
  other.LoadFromFile(path);
  EXPECT_EQ(other.Inputs.Rate2Value, 5.5f);
  EXPECT_EQ(other.Inputs.PointsPaidMthdSimple2Xfer.Index, 1);
  EXPECT_EQ(other.Inputs.SoldAfterValue, 5);
  EXPECT_EQ(other.Inputs.Prompts[kLcPromptLoan1], "Loan 1"); // prompts stay the buffer's

  const QString older = WriteBytes(dir_, "old.lca", OlderFile());
  other.LoadFromFile(older);
  EXPECT_EQ(other.Inputs.PV1Value, 150000);
  EXPECT_EQ(other.Inputs.NumPmts2Value, 180);
  EXPECT_EQ(other.Inputs.Rate1Value, 6.5f);
  EXPECT_EQ(other.Inputs.PointsPaidMthdSimple1Xfer.Index, 1);
  EXPECT_EQ(other.Inputs.SoldAfterValue, 7);
  EXPECT_EQ(other.Inputs.PYR2Xfer.Index, 5);
}

TEST_F(LoanCompareBufferTest, RefusedFilesLeaveTheInputs) {
  struct Case {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"version 2.0", OlderFile(2)},
      {"kind name longer than its field", OlderFile(1, 200)},
      {"short file", OlderFile().left(19 + 5000)},
      {"payment frequency outside the list", OlderFile(1, 3, 11)},
      {"not a loan comparison at all", QByteArray("<?xml version=\"1.0\"?><LoanMatrix/>")},
  };
  TbufLoanCompare buf;
  FillExample(buf);
  for (const Case &c : cases) {
    const QString path = WriteBytes(dir_, "bad.lca", c.bytes);
    EXPECT_EQ(AdvisorCode([&] { buf.LoadFromFile(path); }), 124) << c.what;
    EXPECT_EQ(buf.Inputs.PV1Value, 100000) << c.what;
    EXPECT_EQ(buf.Inputs.SoldAfterValue, 5) << c.what;
  }
  // A save that cannot be written says so.
  EXPECT_FALSE(buf.SaveToFile(dir_.filePath("no such folder/x.lca")));
  EXPECT_FALSE(buf.LastFileError.isEmpty());
}

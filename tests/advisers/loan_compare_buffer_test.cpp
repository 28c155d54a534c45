// The loan comparison buffer: the worked example through the buffer (figures
// from python3 decimal, see the engine's tests), its clipboard text and
// printed page, and its last inputs in the settings.
#include "advisers/loan_compare_buffer.h"
#include "tests/calculators/calc_test_env.h"

#include "engine/advisor_equations.h"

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

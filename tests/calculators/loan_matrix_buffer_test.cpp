// The loan matrix's buffer: both pages' figures against annuity values worked
// out apart (python3 decimal: 100000 x i / (1 - (1 + i)^-n), i = rate / 1200;
// present value 500 x (1 - (1 + i)^-n) / i, times (1 + i) in advance), the
// clipboard text, options and the data file.
#include "calculators/loan_matrix_buffer.h"

#include "engine/app_exception.h"
#include "resources/string_table.h"
#include "tests/calculators/calc_test_env.h"

#include <cmath>

namespace {

using LoanMatrixBufferTest = CalcTest;

constexpr qint32 kMonthly = 5;    // payment frequency index of Monthly
constexpr qint32 kCmpMonthly = 6; // compounding index of Monthly
constexpr qint32 kCmpWeekly = 2;

TcalcLoanMatrixTransferRec Pages() {
  TcalcLoanMatrixTransferRec r;
  TLoanMatrixPage &p = r.PaymentPage;
  p.PV = 100000;
  p.NumPmts = 360;
  p.Rate = 6;
  p.RateStep = 0.25;
  p.NumPmtsStep = 12;
  p.PYR = {kMonthly, "Monthly", {}};
  p.CmpPYR = {kCmpMonthly, "Monthly", {}};
  TLoanMatrixPage &a = r.AmountPage;
  a.Pmt = 500;
  a.NumPmts = 120;
  a.Rate = 5;
  a.RateStep = 1;
  a.NumPmtsStep = 1;
  a.PYR = {kMonthly, "Monthly", {}};
  a.CmpPYR = {kCmpMonthly, "Monthly", {}};
  return r;
}

double Cents(double v) { return std::round(v * 100) / 100; }

// Only the payment page is calculated, so the amount matrix stays empty. Rows step the term by 12
// from 360 (row 29 is 360 + 29 x 12 = 708), and the six columns step the rate by 0.25 from 6% up
// to 7.25%.
TEST_F(LoanMatrixBufferTest, PaymentPageRowsAndColumns) {
  TbufLoanMatrix b;
  b.SetInputs(Pages());
  b.CalcPaymentPage = true;
  b.Calculate();
  ASSERT_EQ(b.PaymentMatrix.Count(), 30);
  EXPECT_EQ(b.AmountMatrix.Count(), 0);
  const TMatrixClass &r1 = b.PaymentMatrix.Items(0);
  EXPECT_EQ(r1.Term, 360);
  // Row 1 at 6%: i = 0.005, and 100000 x 0.005 / (1 - 1.005^-360) = 599.55; each later cell adds
  // 0.25% to the rate.
  const double row1[] = {599.55, 615.72, 632.07, 648.60, 665.30, 682.18};
  for (int k = 0; k < 6; ++k)
    EXPECT_DOUBLE_EQ(Cents(r1.Cells[k]), row1[k]) << k;
  EXPECT_EQ(b.PaymentMatrix.Items(1).Term, 372);
  EXPECT_DOUBLE_EQ(Cents(b.PaymentMatrix.Items(1).Cells[0]), 592.69);
  EXPECT_EQ(b.PaymentMatrix.Items(29).Term, 708);
  EXPECT_DOUBLE_EQ(Cents(b.PaymentMatrix.Items(29).Cells[0]), 515.08);
  EXPECT_DOUBLE_EQ(Cents(b.PaymentMatrix.Items(29).Cells[5]), 612.78);
}

// In arrears, i = 5 / 1200 and 500 x (1 - (1 + i)^-120) / i = 47140.68. SetPmtMthd(1) switches the
// whole program to payments in advance, which multiplies that by 1 + i to give 47337.09.
TEST_F(LoanMatrixBufferTest, AmountPageInArrearsAndInAdvance) {
  TbufLoanMatrix b;
  b.SetInputs(Pages());
  b.CalcPaymentPage = false;
  b.Calculate();
  ASSERT_EQ(b.AmountMatrix.Count(), 30);
  EXPECT_DOUBLE_EQ(Cents(b.AmountMatrix.Items(0).Cells[0]), 47140.68);
  AppInfo->SetPmtMthd(1);
  b.Calculate();
  EXPECT_DOUBLE_EQ(Cents(b.AmountMatrix.Items(0).Cells[0]), 47337.09);
  // With CalcPaymentPage false, a calculation fills only the amount matrix.
  EXPECT_EQ(b.PaymentMatrix.Count(), 0);
}

// CalcPaymentPage is left at its default here, and the checks read the payment matrix.
TEST_F(LoanMatrixBufferTest, WeeklyCompoundingZerosAndNoInterest) {
  TbufLoanMatrix b;
  TcalcLoanMatrixTransferRec r = Pages();
  r.PaymentPage.CmpPYR.Index = kCmpWeekly;
  b.SetInputs(r);
  b.Calculate();
  // (1 + 0.06/52)^(52/12) - 1 a month.
  EXPECT_DOUBLE_EQ(Cents(b.PaymentMatrix.Items(0).Cells[0]), 600.29);

  // The unary + turns each captureless lambda into a plain function pointer, so the braced list
  // has one element type. Each lambda zeroes one input of the payment page.
  for (auto zero : {+[](TLoanMatrixPage &p) { p.NumPmts = 0; }, +[](TLoanMatrixPage &p) { p.Rate = 0; },
                    +[](TLoanMatrixPage &p) { p.PV = 0; }}) {
    TcalcLoanMatrixTransferRec z = Pages();
    zero(z.PaymentPage);
    b.SetInputs(z);
    try {
      b.Calculate();
      ADD_FAILURE() << "no error";
    } catch (const EAppException &e) {
      EXPECT_EQ(e.Message(), "No Zero Values allowed.");
    }
    // A refused calculation keeps the 30 rows from the weekly run above.
    EXPECT_EQ(b.PaymentMatrix.Count(), 30); // the last result stays
  }

  // With the rate and its step both zero, all six columns share one rate. Each cell is then the
  // loan split evenly over the term, e.g. 100000 / 360 = 277.78 in row 1.
  AppInfo->SetAmortMthd(4); // No Interest: rate 0 is the method's own
  TcalcLoanMatrixTransferRec z = Pages();
  z.PaymentPage.Rate = 0;
  z.PaymentPage.RateStep = 0;
  b.SetInputs(z);
  b.Calculate();
  for (const TMatrixClass &row : b.PaymentMatrix)
    for (int k = 0; k < 6; ++k)
      EXPECT_DOUBLE_EQ(row.Cells[k], 100000.0 / row.Term);
}

// SetInputs clears each page's unknown: the payment on the payment page and the amount on the
// amount page. StartFrom copies the page values but not the steps, which go back to 1.
TEST_F(LoanMatrixBufferTest, EachPagesUnknownIsZeroAndASecondWindowTakesThePaymentPage) {
  TbufLoanMatrix b;
  TcalcLoanMatrixTransferRec r = Pages();
  r.PaymentPage.Pmt = 77;
  r.AmountPage.PV = 88;
  b.SetInputs(r);
  EXPECT_EQ(b.Inputs.PaymentPage.Pmt, 0);
  EXPECT_EQ(b.Inputs.AmountPage.PV, 0);

  TbufLoanMatrix second;
  second.StartFrom(b);
  EXPECT_EQ(second.Inputs.PaymentPage.PV, 100000);
  EXPECT_EQ(second.Inputs.PaymentPage.NumPmts, 360);
  EXPECT_EQ(second.Inputs.PaymentPage.RateStep, 1.0L); // steps stay the Publisher's
  EXPECT_EQ(second.Inputs.PaymentPage.NumPmtsStep, 1);
  EXPECT_EQ(second.Inputs.AmountPage.Pmt, 0);
}

// leftJustified and rightJustified pad with spaces to the width and leave longer text whole.
QString Pad(const QString &s, int width) { return s.leftJustified(width); }
QString Right(const QString &s, int width) { return s.rightJustified(width); }

// The head has the title, a blank line, seven label lines, a blank line and the rate headings,
// each heading 17 characters wide. The periods line pads to 20 and 14 where the other lines use 24
// and 16. The two percent lines pad to 15 and then add "%".
TEST_F(LoanMatrixBufferTest, ClipboardTextByteForByte) {
  TbufLoanMatrix b;
  b.SetTitle("Loan Matrix Calculator 1");
  b.SetInputs(Pages());
  b.CopyPaymentPage = true;
  const QString head = "Loan Matrix Calculator 1\r\n\r\n" + Pad("Amount of Loan?:", 24) + " " +
                       Right("$100,000.00", 16) + "\r\n" + Pad("Inital Total Periods? (#):", 20) + " " +
                       Right("360", 14) + "\r\n" + Pad("Step Value? (#):", 24) + " " + Right("12", 16) + "\r\n" +
                       Pad("Payment Period?:", 24) + " " + Right("Monthly", 16) + "\r\n" +
                       Pad("Compounding Period?:", 24) + " " + Right("Monthly", 16) + "\r\n" +
                       Pad("Initial Annual Rate?:", 24) + " " + Right("6.00", 15) + "%\r\n" +
                       Pad("Step Value?:", 24) + " " + Right("0.25", 15) + "%\r\n\r\n" + "          6.0000%" +
                       "          6.2500%" + "          6.5000%" + "          6.7500%" + "          7.0000%" +
                       "          7.2500%" + "\r\n";
  EXPECT_EQ(b.MatrixClipboardText(), head); // before a calculation: no rows
  b.Calculate();
  const QStringList lines = b.MatrixClipboardText().split("\r\n");
  // The head holds 11 CRLFs, so lines[11] is the first row and lines[40] the 30th. Each row ends
  // in CRLF, which leaves one empty piece after the split: 11 + 30 + 1 = 42.
  ASSERT_EQ(lines.size(), head.count("\r\n") + 30 + 1);
  EXPECT_EQ(lines[11], "360       $599.55          $615.72          $632.07          $648.60          $665.30          "
                       "$682.18");
  EXPECT_EQ(lines[40], "708       $515.08          $534.34          $553.75          $573.31          $592.99          "
                       "$612.78");

  // The amount page's text has the same layout, with the payment as its given figure.
  b.CopyPaymentPage = false;
  EXPECT_TRUE(b.MatrixClipboardText().contains(Pad("Periodic Payment?:", 24) + " " + Right("$500.00", 16)));
}

// Both pages survive a save and load, each with its cleared unknown. A file that isn't a loan
// matrix file is refused and leaves the inputs as they were. A write that can't be made throws
// instead of returning false.
TEST_F(LoanMatrixBufferTest, FileKeepsBothPagesAndARefusedFileChangesNothing) {
  QTemporaryDir dir;
  const QString file = dir.filePath("m.lmx");
  TbufLoanMatrix b;
  b.SetInputs(Pages());
  b.SaveToFile(file);
  TbufLoanMatrix c;
  ASSERT_TRUE(c.LoadFromFile(file));
  TcalcLoanMatrixTransferRec got, want = Pages();
  c.GetInputs(got);
  for (auto [g, w] : {std::pair{&got.PaymentPage, &want.PaymentPage}, std::pair{&got.AmountPage, &want.AmountPage}}) {
    EXPECT_EQ(g->PV, w->PV);
    EXPECT_EQ(g->Pmt, w->Pmt);
    EXPECT_EQ(g->Rate, w->Rate);
    EXPECT_EQ(g->RateStep, w->RateStep);
    EXPECT_EQ(g->NumPmts, w->NumPmts);
    EXPECT_EQ(g->NumPmtsStep, w->NumPmtsStep);
    EXPECT_EQ(g->PYR.Index, w->PYR.Index);
    EXPECT_EQ(g->CmpPYR.Index, w->CmpPYR.Index);
  }
  QFile text(dir.filePath("plain.lmx"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just some text\r\n");
  text.close();
  EXPECT_FALSE(c.LoadFromFile(text.fileName()));
  EXPECT_EQ(c.Inputs.PaymentPage.PV, 100000);
  EXPECT_FALSE(c.LastFileError().isEmpty());
  EXPECT_THROW(b.SaveToFile(dir.filePath("no/such/folder/m.lmx")), EAppException);
}

// The options are written under the "LoanMatrix" section and read back by a fresh buffer. 7.5 and
// 0.5 are exact in binary, so the float compares are exact. ApplyLocalDefaults then copies the
// defaults into the page inputs.
TEST_F(LoanMatrixBufferTest, OptionsRoundTripThroughTheStore) {
  TbufLoanMatrix b;
  b.Options.DefaultRate = 7.5f;
  b.Options.DefaultRateStep = 0.5f;
  b.Options.DefaultNumPmtsStep = 12;
  b.Options.DefaultPYR.Index = 3;
  b.Options.DefaultCmpPYR.Index = 8;
  b.Options.Defaults = true;
  b.Options.LastEnteredCalculation = false;
  b.SaveOptions("LoanMatrix");
  TbufLoanMatrix c;
  c.LoadOptions("LoanMatrix");
  EXPECT_EQ(c.Options.DefaultRate, 7.5f);
  EXPECT_EQ(c.Options.DefaultRateStep, 0.5f);
  EXPECT_EQ(c.Options.DefaultNumPmtsStep, 12);
  EXPECT_EQ(c.Options.DefaultPYR.Index, 3);
  EXPECT_EQ(c.Options.DefaultCmpPYR.Index, 8);
  EXPECT_TRUE(c.Options.Defaults);
  c.ApplyLocalDefaults();
  EXPECT_EQ(c.Inputs.AmountPage.Rate, 7.5f);
  EXPECT_EQ(c.Inputs.AmountPage.NumPmtsStep, 12);
  EXPECT_EQ(c.Inputs.PaymentPage.CmpPYR.Index, 8);
}

} // namespace

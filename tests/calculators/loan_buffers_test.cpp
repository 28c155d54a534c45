#include "calculators/loan_buffers.h"

#include "engine/app_exception.h"
#include "engine/code_tables.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"
#include "tests/calculators/calc_test_env.h"

#include <cmath>

namespace {

using LoanBufferTest = CalcTest;

constexpr qint32 kMonthly = 5;     // payment frequency index of Monthly
constexpr qint32 kCmpMonthly = 6;  // compounding index of Monthly

// A loan as the window hands it over, with the drop-down texts it shows.
void SetLoan(TbufLoan &b, long double pv, qint16 n, float rate, long double pmt, qint32 method = 0) {
  TcalcLoanTransferRec r;
  r.PV = pv;
  r.NumPmts = n;
  r.Rate = rate;
  r.Pmt = pmt;
  r.PYR = {kMonthly, QStringLiteral("Monthly"), {}};
  r.CmpPYR = {kCmpMonthly, QStringLiteral("Monthly"), {}};
  r.PmtMthd = {0, QStringLiteral("Arrears"), {}};
  r.AmortMthd = {method, AmortMethodStrs[method], {}};
  b.SetInputs(r);
}

int ErrorCode(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST_F(LoanBufferTest, ANewBufferHoldsThePublishersValues) {
  TbufLoan b;
  const TcalcLoanTransferRec &in = b.Inputs;
  EXPECT_EQ(in.PV, 0);
  EXPECT_EQ(in.NumPmts, 0);
  EXPECT_EQ(in.Rate, 0);
  EXPECT_EQ(in.Pmt, 0);
  EXPECT_EQ(in.Interest, 0);
  EXPECT_EQ(in.PYR.Items.value(in.PYR.Index), QStringLiteral("Monthly"));
  EXPECT_EQ(in.CmpPYR.Items.value(in.CmpPYR.Index), QStringLiteral("Monthly"));
  EXPECT_EQ(in.PmtMthd.Items.value(in.PmtMthd.Index), QStringLiteral("Arrears"));
  EXPECT_EQ(in.AmortMthd.Items.value(in.AmortMthd.Index), QStringLiteral("Normal"));
  EXPECT_EQ(in.PYR.Items.size(), 11);
  EXPECT_EQ(in.CmpPYR.Items.size(), 13);
  EXPECT_EQ(in.AmortMthd.Items.size(), 6);
  EXPECT_EQ(in.Captions[kLoanPromptPV], QStringLiteral("&Amount of Loan?:"));
  EXPECT_EQ(in.Captions[kLoanPromptLoanDate], QStringLiteral("The assumed loan date is:"));
  EXPECT_EQ(b.SolvedInput(), 0);

  const TcalcLoanOptionsTransferRec &o = b.Options;
  EXPECT_EQ(o.DefaultPYR.Index, kMonthly);
  EXPECT_EQ(o.DefaultCmpPYR.Index, kCmpMonthly);
  EXPECT_EQ(o.DefaultPmtMthd.Index, 0);
  EXPECT_EQ(o.DefaultAmortMthd.Index, 0);
  EXPECT_EQ(o.DefaultRate, 0);
  EXPECT_TRUE(o.LastEnteredCalculation && o.Publishers);
  EXPECT_FALSE(o.Defaults || o.Local || o.Global);
}

TEST_F(LoanBufferTest, RecordsTravelWithoutTheirPromptsTextsAndLists) {
  TbufLoan b;
  SetLoan(b, 5000, 36, 7.5f, 155.5L, AmortMethod::Canadian);
  TcalcLoanTransferRec back;
  back.Captions[0] = QStringLiteral("kept");
  back.PYR.Items = QStringList{QStringLiteral("mine")};
  b.GetInputs(back);
  EXPECT_EQ(back.PV, 5000);
  EXPECT_EQ(back.NumPmts, 36);
  EXPECT_EQ(back.Rate, 7.5f);
  EXPECT_EQ(back.Pmt, 155.5L);
  EXPECT_EQ(back.AmortMthd.Index, AmortMethod::Canadian);
  EXPECT_TRUE(back.AmortMthd.Text.isEmpty()); // the text goes one way only
  EXPECT_EQ(back.Captions[0], QStringLiteral("kept"));
  EXPECT_EQ(back.PYR.Items, QStringList{QStringLiteral("mine")});
  EXPECT_EQ(b.Inputs.AmortMthd.Text, QStringLiteral("Canadian"));
  EXPECT_EQ(b.Inputs.Captions[0], QStringLiteral("&Amount of Loan?:")); // SetInputs takes no prompts

  // A window's records get prompts, lists and indices, not values.
  TcalcLoanTransferRec shown;
  TcalcLoanOptionsTransferRec options;
  b.GetCaptions(shown, options);
  EXPECT_EQ(shown.Captions, b.Inputs.Captions);
  EXPECT_EQ(shown.PYR.Items.size(), 11);
  EXPECT_EQ(shown.AmortMthd.Index, AmortMethod::Canadian);
  EXPECT_EQ(shown.PV, 0);
  EXPECT_EQ(options.Captions[kLoanOptionRate], QStringLiteral("Annual &Rate?:"));
  EXPECT_EQ(options.DefaultCmpPYR.Items.size(), 13);
}

TEST_F(LoanBufferTest, DefaultsChangeOnlyTheRateAndTheChoices) {
  TbufLoan b;
  SetLoan(b, 5000, 36, 7.5f, 155.5L);
  b.Options.DefaultRate = 6.25f;
  b.Options.DefaultPYR.Index = 10;       // Annually
  b.Options.DefaultCmpPYR.Index = 12;    // Exact/Simple
  b.Options.DefaultPmtMthd.Index = 1;    // Advance
  b.Options.DefaultAmortMthd.Index = 5;  // Rule of 78's
  b.ApplyLocalDefaults();
  EXPECT_EQ(b.Inputs.Rate, 6.25f);
  EXPECT_EQ(b.Inputs.PYR.Index, 10);
  EXPECT_EQ(b.Inputs.CmpPYR.Index, 12);
  EXPECT_EQ(b.Inputs.PmtMthd.Index, 1);
  EXPECT_EQ(b.Inputs.AmortMthd.Index, 5);
  EXPECT_EQ(b.Inputs.PV, 5000);
  EXPECT_EQ(b.Inputs.NumPmts, 36);
  EXPECT_EQ(b.Inputs.Pmt, 155.5L);

  AppInfo->SetRate(9.5f);
  AppInfo->SetPYR(3);
  AppInfo->SetCmpPYR(0);
  AppInfo->SetPmtMthd(0);
  AppInfo->SetAmortMthd(2);
  b.ApplyGlobalDefaults();
  EXPECT_EQ(b.Inputs.Rate, 9.5f);
  EXPECT_EQ(b.Inputs.PYR.Index, 3);
  EXPECT_EQ(b.Inputs.CmpPYR.Index, 0);
  EXPECT_EQ(b.Inputs.PmtMthd.Index, 0);
  EXPECT_EQ(b.Inputs.AmortMthd.Index, 2);
  EXPECT_EQ(b.Inputs.PV, 5000);
}

// A 10,000 loan over 12 months at 12 % (1 % a month), solved four ways.
// By hand: payment 10000 x 0.01 / (1 - 1.01^-12) = 888.4879 -> 888.49; with
// each month's interest rounded to cents and the last payment 888.47 taking
// the rest, the interest is 661.86. Payment 500 repays it after
// ln(1/0.8) / ln(1.01) = 22.43 -> 22 payments, the last 711.37, interest
// 1,211.37. The amount that 888.49 repays is 888.49 x (1 - 1.01^-12) / 0.01
// = 10,000.0238 -> 10,000.02 (twelve payments of 888.49, interest 661.86).
TEST_F(LoanBufferTest, SolvesTheInputEnteredAsZero) {
  const struct {
    long double pv;
    qint16 n;
    float rate;
    long double pmt;
    quint8 solved;
    long double pvAfter;
    qint16 nAfter;
    double rateAfter;
    long double pmtAfter;
    long double interest;
  } cases[] = {
      {10000, 12, 12, 0, kSolvedPayment, 10000, 12, 12, 888.49L, 661.86L},
      {10000, 0, 12, 500, kSolvedTerm, 10000, 22, 12, 500, 1211.37L},
      {0, 12, 12, 888.49L, kSolvedAmount, 10000.02L, 12, 12, 888.49L, 661.86L},
      {10000, 12, 0, 888.49L, kSolvedRate, 10000, 12, 12, 888.49L, 661.86L},
      {10000, 12, 12, 0.004L, kSolvedPayment, 10000, 12, 12, 888.49L, 661.86L}, // below a cent: zero
  };
  for (const auto &c : cases) {
    TbufLoan b;
    SetLoan(b, c.pv, c.n, c.rate, c.pmt);
    b.Calculate();
    SCOPED_TRACE(int(c.solved));
    EXPECT_EQ(b.SolvedInput(), c.solved);
    EXPECT_NEAR(double(b.Inputs.PV), double(c.pvAfter), 0.005);
    EXPECT_EQ(b.Inputs.NumPmts, c.nAfter);
    EXPECT_NEAR(b.Inputs.Rate, c.rateAfter, 0.005);
    EXPECT_NEAR(double(b.Inputs.Pmt), double(c.pmtAfter), 0.0001);
    EXPECT_NEAR(double(b.Inputs.Interest), double(c.interest), 0.02);
  }
}

TEST_F(LoanBufferTest, WithNoZeroTheLastSolvedInputIsSolvedAgain) {
  TbufLoan b;
  SetLoan(b, 10000, 12, 12, 100);
  b.Calculate(); // nothing was solved before: only the interest
  EXPECT_EQ(b.SolvedInput(), kSolvedNothing);
  EXPECT_EQ(b.Inputs.Pmt, 100);

  SetLoan(b, 10000, 12, 12, 0);
  b.Calculate();
  ASSERT_EQ(b.SolvedInput(), kSolvedPayment);
  // By hand: 12000 x 0.01 / (1 - 1.01^-12) = 1066.1855 -> 1066.19.
  SetLoan(b, 12000, 12, 12, b.Inputs.Pmt);
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
  EXPECT_NEAR(double(b.Inputs.Pmt), 1066.19, 1e-9);
}

TEST_F(LoanBufferTest, AFailedCalculationChangesNothing) {
  const struct {
    long double pv;
    qint16 n;
    float rate;
    long double pmt;
    qint32 method;
    int code;
  } cases[] = {
      {10000, 12, 0, 0, AmortMethod::Normal, 1045},          // two zeros
      {10000, 12, 0, 900, AmortMethod::FixedPrincipal, 1048}, // no rate solve
      {10000, 12, 0, 900, AmortMethod::InterestOnly, 1048},
      {10000, 0, 12, 900, AmortMethod::InterestOnly, 1048},   // no term solve
      {10000, 12, 5, 0, AmortMethod::NoInterest, 1049},
      // 1,000,000 / 30 = 33,333.3 payments: more than the engine schedules.
      {1000000, 0, 0, 30, AmortMethod::NoInterest, 1047},
  };
  for (const auto &c : cases) {
    TbufLoan b;
    SetLoan(b, 10000, 12, 12, 0);
    b.Calculate();
    SetLoan(b, c.pv, c.n, c.rate, c.pmt, c.method);
    b.Inputs.Interest = 661.86L; // the result on screen
    EXPECT_EQ(ErrorCode([&] { b.Calculate(); }), c.code) << c.code << " method " << c.method;
    EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
    EXPECT_EQ(b.Inputs.PV, c.pv);
    EXPECT_EQ(b.Inputs.NumPmts, c.n);
    EXPECT_EQ(b.Inputs.Rate, c.rate);
    EXPECT_EQ(b.Inputs.Pmt, c.pmt);
    EXPECT_EQ(b.Inputs.Interest, 661.86L);
  }
}

TEST_F(LoanBufferTest, NoInterestSolvesThePaymentWithARateOfZero) {
  TbufLoan b;
  SetLoan(b, 1200, 12, 0, 0, AmortMethod::NoInterest);
  b.Calculate();
  EXPECT_EQ(b.SolvedInput(), kSolvedPayment);
  EXPECT_NEAR(double(b.Inputs.Pmt), 100, 1e-9); // 1200 / 12
  EXPECT_NEAR(double(b.Inputs.Interest), 0, 1e-9);
}

TEST(CalcCounts, TypedCountsAreTruncatedAndMustFitSixteenBits) {
  const struct {
    long double typed;
    int count; // -1: refused
  } cases[] = {{12.9L, 12}, {-3.7L, -3}, {32767, 32767}, {-32768, -32768}, {32768, -1}, {40000, -1},
               {-32769, -1}, {INFINITY, -1}};
  for (const auto &c : cases) {
    if (c.count == -1) {
      EXPECT_EQ(ErrorCode([&] { CountFromValue(c.typed); }), kCalcValueRange) << double(c.typed);
    } else {
      EXPECT_EQ(CountFromValue(c.typed), c.count);
    }
  }
  try {
    CountFromValue(40000);
  } catch (const EAppException &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Value is not within required range"));
  }
}

// ---------------------------------------------------------------- output

TEST_F(LoanBufferTest, ClipboardTextHasOneLinePerInputAndResult) {
  TbufLoan b;
  b.SetTitle(QStringLiteral("Loan Calculator 2"));
  SetLoan(b, 10000, 12, 12, 0);
  b.Calculate();
  b.CopyToClipboard();
  // Labels padded to 24, a blank, values right-aligned in 16 (the rate in 15
  // with its percent sign after it); checked with python's
  // "%-24s %16s" % (label, "$10,000.00") and "%-24s %15s%s" % (label, "12.00", "%").
  const QString expected = QStringLiteral(
      "Loan Calculator 2\r\n"
      "\r\n"
      "Amount of Loan?:               $10,000.00\r\n"
      "Total Periods? (#):                    12\r\n"
      "Annual Rate?:                      12.00%\r\n"
      "Periodic Payment?:                $888.49\r\n"
      "Payment Period?:                  Monthly\r\n"
      "Compounding Period?:              Monthly\r\n"
      "Payment Method?:                  Arrears\r\n"
      "Amortizing Method?:                Normal\r\n"
      "Interest For Term:                $661.86\r\n");
  EXPECT_EQ(platform::ClipboardText(), expected);
}

TEST_F(LoanBufferTest, ClipboardRateHasTwoDecimalsAndNegativeMoneyItsLocaleForm) {
  TbufLoan b;
  b.SetTitle(QStringLiteral("T"));
  SetLoan(b, 1234567.891L, 360, 7.2534f, -5);
  const QStringList lines = b.ClipboardText().split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines[2], QStringLiteral("Amount of Loan?:            $1,234,567.89"));
  EXPECT_EQ(lines[4], QStringLiteral("Annual Rate?:                       7.25%"));
  EXPECT_EQ(lines[5], QStringLiteral("Periodic Payment?:                ($5.00)"));
}

TEST_F(LoanBufferTest, PrintedPageCentresTheTitleAndSetsTwoColumns) {
  TbufLoan b;
  b.SetTitle(QStringLiteral("Loan Calculator 1"));
  SetLoan(b, 10000, 12, 7.2534f, 888.49L);
  b.Print();
  ASSERT_EQ(pages_.Jobs().size(), 1u);
  const RecordedJob &job = pages_.LastJob();
  EXPECT_TRUE(job.Completed);
  EXPECT_EQ(job.Title, QStringLiteral("Loan Calculator 1"));
  EXPECT_EQ(job.Setup.LinesPerInch, 6);
  EXPECT_EQ(job.Setup.LeftMargin, 0);
  EXPECT_EQ(job.Setup.Orientation, PageOrientation::Portrait);
  ASSERT_EQ(job.Pages.size(), 1u);
  const auto lines = job.Pages[0].Lines();
  ASSERT_EQ(lines.size(), 10u); // the title and nine lines

  const PrintedText &title = lines[0][0];
  EXPECT_EQ(title.Text, QStringLiteral("Loan Calculator 1"));
  EXPECT_EQ(title.Align, PrintAlign::Center);
  EXPECT_DOUBLE_EQ(title.X, 4.25);
  EXPECT_DOUBLE_EQ(title.Y, 1.5);
  EXPECT_TRUE(title.Font.Bold);
  EXPECT_EQ(title.Font.Name, QStringLiteral("Courier New"));
  EXPECT_EQ(title.Font.Size, 10);

  // Two empty lines after the title: the first line three lines further down.
  EXPECT_NEAR(lines[1][0].Y, 1.5 + 3.0 / 6, 1e-9);
  // Size 10: a 2-inch label column from 2.25 to 4.25, values right-aligned
  // at 6.25, each inset by the tab margin of 0.02 inches.
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_EQ(lines[1][0].Text.trimmed(), QStringLiteral("Amount of Loan?:"));
  EXPECT_FALSE(lines[1][0].Font.Bold);
  EXPECT_NEAR(lines[1][0].X, 2.27, 1e-9);
  EXPECT_EQ(lines[1][0].Align, PrintAlign::Left);
  EXPECT_EQ(lines[1][1].Text.trimmed(), QStringLiteral("$10,000.00"));
  EXPECT_NEAR(lines[1][1].X, 6.23, 1e-9);
  EXPECT_EQ(lines[1][1].Align, PrintAlign::Right);
  EXPECT_EQ(lines[3][1].Text.trimmed(), QStringLiteral("7.2534%")); // four decimals on paper
  EXPECT_EQ(lines[5][1].Text, QStringLiteral("Monthly"));          // choices unpadded
}

TEST_F(LoanBufferTest, LabelColumnWidthFollowsThePrinterFontSize) {
  const struct {
    int size;
    double width;
  } cases[] = {{0, 3.25}, {1, 1.5}, {8, 1.5}, {9, 2.0}, {10, 2.0}, {12, 2.5}, {14, 3.0}, {15, 3.25}};
  for (const auto &c : cases) {
    AppInfo->SetPrinterFontSize(c.size);
    TbufLoan b;
    b.Print();
    const auto lines = pages_.LastJob().Pages.at(0).Lines();
    EXPECT_NEAR(lines.at(1).at(0).X, 4.25 - c.width + 0.02, 1e-9) << c.size;
    EXPECT_NEAR(lines.at(1).at(1).X, 4.25 + c.width - 0.02, 1e-9) << c.size;
  }
}

TEST_F(LoanBufferTest, PrintsInTheSettingsFontOnTheDefaultPrinter) {
  facts_.Facts().printers = {QStringLiteral("Office Laser"), QStringLiteral("Draft Jet")};
  facts_.Facts().defaultPrinter = QStringLiteral("Office Laser");
  AppInfo->SetDefaultPrinter(QStringLiteral("Draft Jet"));
  AppInfo->SetPrinterFontName(QStringLiteral("Arial"));
  AppInfo->SetPrinterFontSize(12);
  TbufLoan b;
  b.Print();
  EXPECT_EQ(pages_.LastJob().PrinterName, QStringLiteral("Draft Jet"));
  const PrintedText &first = pages_.LastJob().Pages.at(0).Items.at(1);
  EXPECT_EQ(first.Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(first.Font.Size, 12);

  AppInfo->SetDefaultPrinter(QStringLiteral("Gone Printer")); // the system's stays
  TbufLoan other;
  other.Print();
  EXPECT_EQ(pages_.LastJob().PrinterName, QStringLiteral("Office Laser"));
}

// -------------------------------------------------------------- settings

TEST_F(LoanBufferTest, LastInputsComeBackUnderTheirKeys) {
  TbufLoan b;
  SetLoan(b, 12345.67L, 48, 7.1f, 296.05L, AmortMethod::Rule78);
  b.Inputs.PYR.Index = 3;
  b.Inputs.CmpPYR.Index = 12;
  b.Inputs.PmtMthd.Index = 1;
  b.SaveLastInputs(QStringLiteral("LoanCalc"));
  const QString s = QStringLiteral("LoanCalc");
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lPVText"), {}), QStringLiteral("12345.67"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lNumPmtsText"), {}), QStringLiteral("48"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lRateText"), {}), QStringLiteral("7.09999990463257"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("PeriodicPayment"), {}), QStringLiteral("296.05"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lPYRText"), {}), QStringLiteral("3"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lCmpPYRText"), {}), QStringLiteral("12"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lPmtMthdText"), {}), QStringLiteral("1"));
  EXPECT_EQ(AppInfo->ReadString(s, QStringLiteral("lAmortMthdText"), {}), QStringLiteral("5"));

  OpenStore();
  TbufLoan fresh;
  fresh.LoadLastInputs(s);
  EXPECT_NEAR(double(fresh.Inputs.PV), 12345.67, 1e-9);
  EXPECT_EQ(fresh.Inputs.NumPmts, 48);
  EXPECT_EQ(fresh.Inputs.Rate, 7.1f);
  EXPECT_NEAR(double(fresh.Inputs.Pmt), 296.05, 1e-9);
  EXPECT_EQ(fresh.Inputs.PYR.Index, 3);
  EXPECT_EQ(fresh.Inputs.CmpPYR.Index, 12);
  EXPECT_EQ(fresh.Inputs.PmtMthd.Index, 1);
  EXPECT_EQ(fresh.Inputs.AmortMthd.Index, 5);
  EXPECT_EQ(fresh.Inputs.Interest, 0); // results are not stored
}

TEST_F(LoanBufferTest, MissingLastInputsKeepTheRecordAndBadOnesChangeNothing) {
  const QString s = QStringLiteral("LoanCalc");
  TbufLoan b;
  SetLoan(b, 500, 6, 3, 0);
  AppInfo->WriteString(s, QStringLiteral("lNumPmtsText"), QStringLiteral("24"));
  b.LoadLastInputs(s); // only the count is stored
  EXPECT_EQ(b.Inputs.NumPmts, 24);
  EXPECT_EQ(b.Inputs.PV, 500);
  EXPECT_EQ(b.Inputs.Rate, 3.0f);

  const struct {
    const char *key;
    const char *text;
    int code;
  } bad[] = {
      {"lRateText", "abc", kCalcStoredValue},
      {"lNumPmtsText", "12x", kCalcStoredValue},
      {"lNumPmtsText", "40000", kCalcValueRange}, // does not fit the count
      {"lPYRText", "11", kCalcValueRange},        // no 12th payment frequency
      {"lCmpPYRText", "-1", kCalcValueRange},
      {"lRateText", "1E300", kCalcValueRange},    // beyond a 32-bit float
  };
  for (const auto &c : bad) {
    OpenStore();
    AppInfo->WriteString(s, QStringLiteral("lPVText"), QStringLiteral("9999"));
    AppInfo->WriteString(s, QLatin1String(c.key), QLatin1String(c.text));
    TbufLoan fresh;
    EXPECT_EQ(ErrorCode([&] { fresh.LoadLastInputs(s); }), c.code) << c.key << "=" << c.text;
    EXPECT_EQ(fresh.Inputs.PV, 0) << c.key; // read before the bad key, still not taken
    EXPECT_EQ(fresh.Inputs.PYR.Index, kMonthly);
    AppInfo->WriteString(s, QLatin1String(c.key), QString());
  }
}

TEST_F(LoanBufferTest, OptionsComeBackAndBadOnesFallBackToTheirDefaults) {
  const QString s = QStringLiteral("LoanCalc");
  TbufLoan b;
  b.LoadOptions(s); // a section without option keys
  EXPECT_TRUE(b.Options.LastEnteredCalculation && b.Options.Publishers);
  EXPECT_FALSE(b.Options.Defaults || b.Options.Local || b.Options.Global);

  b.Options.DefaultRate = 8.5f;
  b.Options.DefaultPYR.Index = 8;
  b.Options.DefaultCmpPYR.Index = 0;
  b.Options.DefaultPmtMthd.Index = 1;
  b.Options.DefaultAmortMthd.Index = 4;
  b.Options.LastEnteredCalculation = false;
  b.Options.Defaults = true;
  b.Options.Publishers = false;
  b.Options.Global = true;
  b.SaveOptions(s);
  const char *keys[] = {"DefaultlDefaultRateText",      "DefaultlDefaultPYRText", "DefaultlDefaultCmpPYRText",
                        "DefaultlDefaultPmtMthdText",   "DefaultlDefaultAmortMthdText",
                        "DefaultLastenteredcalculation", "DefaultDefaults",        "DefaultLocal",
                        "DefaultGlobal",                "DefaultPublishers"};
  const char *texts[] = {"8.5", "8", "0", "1", "4", "0", "1", "0", "1", "0"};
  for (size_t i = 0; i < std::size(keys); ++i)
    EXPECT_EQ(AppInfo->ReadString(s, QLatin1String(keys[i]), {}), QLatin1String(texts[i])) << keys[i];

  OpenStore();
  TbufLoan fresh;
  fresh.LoadOptions(s);
  EXPECT_EQ(fresh.Options.DefaultRate, 8.5f);
  EXPECT_EQ(fresh.Options.DefaultPYR.Index, 8);
  EXPECT_EQ(fresh.Options.DefaultCmpPYR.Index, 0);
  EXPECT_EQ(fresh.Options.DefaultPmtMthd.Index, 1);
  EXPECT_EQ(fresh.Options.DefaultAmortMthd.Index, 4);
  EXPECT_TRUE(fresh.Options.Defaults && fresh.Options.Global);
  EXPECT_FALSE(fresh.Options.LastEnteredCalculation || fresh.Options.Local || fresh.Options.Publishers);

  // Texts that are no value of their option keep the built-in value.
  AppInfo->WriteString(s, QStringLiteral("DefaultlDefaultRateText"), QStringLiteral("lots"));
  AppInfo->WriteString(s, QStringLiteral("DefaultlDefaultPYRText"), QStringLiteral("42"));
  AppInfo->WriteString(s, QStringLiteral("DefaultDefaults"), QStringLiteral("yes"));
  TbufLoan again;
  again.LoadOptions(s);
  EXPECT_EQ(again.Options.DefaultRate, 0);
  EXPECT_EQ(again.Options.DefaultPYR.Index, kMonthly);
  EXPECT_FALSE(again.Options.Defaults);
  EXPECT_EQ(again.Options.DefaultPmtMthd.Index, 1); // the good keys still count
}

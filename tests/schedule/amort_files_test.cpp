// The schedule's files: the Amortization document written and read back,
// the reading rules for optional and refused elements, the older binary
// layout (a fixture written here from its offsets), and the clipboard text.

#include "amort_test_support.h"

#include "engine/loan_records.h"
#include "schedule/amort_binary_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

using namespace amorttest;

namespace {

// If the file can't be opened, the test fails but the helper still returns an empty array and the
// caller keeps running on it.
QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// Truncate lets one path be rewritten case after case; the ASSERT returns from this helper only,
// and the calling test goes on.
void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Money is compared as the integer MoneyCents returns, taken here as cents, as expected values
// such as 126414 for 1,264.14 show.
qint64 Cents(long double v) { return MoneyCents(v); }

// The record behind AccountInfo() is shared outside the buffer: saving writes it and loading fills
// it, as the first test shows, so it is emptied around every test.
class AmortFilesTest : public AmortTest {
protected:
  void SetUp() override {
    AmortTest::SetUp();
    AccountInfo() = TAccountInfo();
  }
  void TearDown() override {
    AccountInfo() = TAccountInfo();
    AmortTest::TearDown();
  }
  QString Path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // The 12-month loan calculated and saved; the file's text.
  QString SavedTwelveMonths(const QString &path) {
    // Calc(Loan()) gives the 12-month 10,000 loan of the clipboard test; reading as Latin-1 keeps
    // every byte as one char, so text edits and toLatin1 write back the same bytes.
    Calc(Loan());
    EXPECT_TRUE(buf_->SaveToFile(path));
    return QString::fromLatin1(ReadBytes(path));
  }
};

// --- the Amortization document ------------------------------------------------

TEST_F(AmortFilesTest, SaveAndReopenOfA360MonthScheduleReproducesInputsCodesRowsTotalsAndApr) {
  // By hand: 200,000 at 6.5 % over 360 months pays 1,264.14 a month
  // (200000 x r / (1 - (1 + r)^-360), r = 0.065 / 12: 1264.13604...).
  Calc(Loan(200000, 360, 6.5f));
  // 361 rows: the start row plus 360 payments.
  ASSERT_EQ(buf_->RowCount(), 361);
  EXPECT_EQ(Cents(Row(1).fltPmt), 126414);
  // Non-default settings, so the read-back proves they are stored and not just left at their
  // defaults.
  buf_->SetAdjustWeekendMthd(2);
  buf_->SetUSRule(1);
  TAccountInfo &account = AccountInfo();
  account.FName = QStringLiteral("Ren\u00e9e");
  account.LName = "Lee";
  account.Extn = "1234567890";
  buf_->LoanRec.Collateral = "House";
  buf_->LoanRec.State = "TX";
  buf_->LoanRec.OtherCollateral = "Garage and the lot behind it";
  buf_->AprInfo.Creditor = "First Bank";
  buf_->AprInfo.FilingFees = 25.5;
  buf_->AprInfo.SecProperty = true;
  buf_->AprInfo.LatechargeIdx = 1;
  const QString path = Path("house.amo");
  ASSERT_TRUE(buf_->SaveToFile(path));

  // The file: windows-1252, tab indentation, CR LF after every line.
  const QByteArray bytes = ReadBytes(path);
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                               "<Amortization Calculator=\"Voro Rovuz\" MajorVersion=\"1\" MinorVersion=\"0\">\r\n"
                               "\t<oedPVValue>200000</oedPVValue>\r\n"));
  // The literal is split after \xe9 because a hex escape would otherwise swallow the following e;
  // the é is stored as that single byte.
  EXPECT_TRUE(bytes.contains("\t\t<FName>Ren\xe9" "e</FName>\r\n"));
  EXPECT_TRUE(bytes.contains("\t\t<Flow>\r\n\t\t\t<dTransDate>02/01/2024</dTransDate>\r\n"));
  EXPECT_EQ(bytes.count("<Flow>"), 361);
  // Every line feed belongs to a CR LF pair.
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));

  TbufVoroRovuz read;
  // Emptied before loading, so the names checked below can only come from the file.
  AccountInfo() = TAccountInfo();
  ASSERT_TRUE(read.LoadFromFile(path));
  EXPECT_DOUBLE_EQ(read.Inputs.oedPVValue, 200000);
  EXPECT_EQ(read.Inputs.oedNumPmtsValue, 360);
  EXPECT_EQ(read.Inputs.oedRateValue, 6.5f);
  EXPECT_EQ(read.Inputs.oedOrgDateValue, Date(2024, 1, 1));
  // The payment list's index 5 is the item shown as Monthly, while the payment code PYR for it is
  // 6.
  EXPECT_EQ(read.Inputs.cbxPYRXfer.Index, 5);
  EXPECT_EQ(read.Inputs.cbxPYRXfer.Text, "Monthly");
  EXPECT_EQ(read.PYR, 6);
  EXPECT_EQ(read.CmpPYR, 6);
  EXPECT_EQ(read.AdjustWeekendMthd, 2);
  EXPECT_EQ(read.USRule, 1);
  EXPECT_EQ(read.LongInterestPmtMthd, buf_->LongInterestPmtMthd);
  EXPECT_EQ(read.ShortInterestPmtMthd, buf_->ShortInterestPmtMthd);
  EXPECT_EQ(read.PointsPaidMthd, buf_->PointsPaidMthd);
  ASSERT_EQ(read.RowCount(), 361);
  // Every row is compared field by field, money in cents; ASSERT stops at the first mismatch so
  // 361 rows can't flood the output.
  for (int i = 0; i < 361; ++i) {
    const TTransactionClass &a = Row(i), &b = read.GetRow(i);
    ASSERT_EQ(b.dTransDate, a.dTransDate) << i;
    ASSERT_EQ(b.iTransNo, a.iTransNo) << i;
    ASSERT_EQ(b.strPmtNoYr, a.strPmtNoYr) << i;
    ASSERT_EQ(b.Event, a.Event) << i;
    ASSERT_EQ(Cents(b.fltPmt), Cents(a.fltPmt)) << i;
    ASSERT_EQ(Cents(b.fltPrincipalPaid), Cents(a.fltPrincipalPaid)) << i;
    ASSERT_EQ(Cents(b.fltInterestAccrued), Cents(a.fltInterestAccrued)) << i;
    ASSERT_EQ(Cents(b.fltBalance), Cents(a.fltBalance)) << i;
    ASSERT_EQ(b.PmtFreq, a.PmtFreq) << i;
    ASSERT_EQ(b.CmpFreq, a.CmpFreq) << i;
  }
  EXPECT_EQ(read.LastPeriod, 360);
  EXPECT_EQ(Cents(read.fltTotalPmts), Cents(buf_->fltTotalPmts));
  // 20000000 cents is the whole 200,000 principal.
  EXPECT_EQ(Cents(read.TotalPrincipal), 20000000);
  EXPECT_EQ(Cents(read.fltTotalInterest), Cents(buf_->fltTotalInterest));
  // The APR survives the round trip to within 1e-12.
  EXPECT_NEAR(static_cast<double>(read.Apr), static_cast<double>(buf_->Apr), 1e-12);
  EXPECT_GT(read.Apr, 6.49);
  EXPECT_EQ(AccountInfo().FName, QStringLiteral("Ren\u00e9e"));
  // The extension keeps the ten characters the borrower record has.
  EXPECT_EQ(AccountInfo().Extn, "1234567890");
  EXPECT_EQ(read.LoanRec.Collateral, "House");
  EXPECT_EQ(read.LoanRec.OtherCollateral, "Garage and the lot behind it");
  // The whole disclosure record compares equal, fees and flags included.
  EXPECT_EQ(read.AprInfo, buf_->AprInfo);
}

TEST_F(AmortFilesTest, MissingOptionalElementsKeepTheirValuesAndRowsTakeTheLoansFrequencies) {
  const QString path = Path("plain.amo");
  QString text = SavedTwelveMonths(path);
  // Each element is removed with its leading tabs and its CR LF so its line goes entirely; PmtFreq
  // and CmpFreq go from every row.
  for (const char *name : {"Apr", "oedPmtValue", "cbxAmortMthdXfer", "PmtFreq", "CmpFreq",
                           "fltRunningInterestAccrued"})
    text.remove(QRegularExpression(QStringLiteral("\t*<%1>[^<]*</%1>\r\n").arg(QLatin1String(name))));
  // With the rows' own frequencies gone they must take the loan's, so CmpPYR becomes 11 to tell it
  // from the 6 that was written.
  text.replace("<CmpPYR>6</CmpPYR>", "<CmpPYR>11</CmpPYR>");
  WriteBytes(path, text.toLatin1());

  TbufVoroRovuz read;
  // Set before loading; with Apr and the method item gone from the file, these values must stay.
  read.Apr = 1.5;
  read.Inputs.cbxAmortMthdXfer.Index = 0;
  ASSERT_TRUE(read.LoadFromFile(path)) << qPrintable(read.LastLoadError());
  EXPECT_EQ(read.Apr, 1.5L);
  ASSERT_EQ(read.RowCount(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(read.GetRow(i).PmtFreq, 6);
    EXPECT_EQ(read.GetRow(i).CmpFreq, 11);
  }
  // The running interest is the running sum of the interest column: by
  // hand 100.00 + 92.12 + 84.15 after three payments, 661.86 in all.
  EXPECT_EQ(Cents(read.GetRow(3).fltRunningInterestAccrued), 27627);
  EXPECT_EQ(Cents(read.fltTotalInterest), 66186);
}

TEST_F(AmortFilesTest, ARefusedDocumentLeavesTheScheduleAsItWas) {
  struct Case {
    const char *what;
    QString from, to;
  };
  const QString source = Path("good.amo");
  const QString good = SavedTwelveMonths(source);
  // Each case changes one spot of a good file; for cut short, from is the text's second half and
  // to is empty, so that half is removed.
  const Case cases[] = {
      {"empty loan date", "<oedOrgDateValue>01/01/2024<", "<oedOrgDateValue><"},
      {"payment code 12", "<PYR>6<", "<PYR>12<"},
      {"payment item 11", "<cbxPYRXfer>5<", "<cbxPYRXfer>11<"},
      {"method 6", "<AmortMthd>0<", "<AmortMthd>6<"},
      {"row kind 3", "<Event>2<", "<Event>3<"},
      {"negative interest-only periods", "<iIntOnlyPeriods>0<", "<iIntOnlyPeriods>-1<"},
      {"days in year the schedule does not offer", "<DaysInYear>0<", "<DaysInYear>3<"},
      {"another calculator", "Calculator=\"Voro Rovuz\"", "Calculator=\"Voro\""},
      {"another version", "MajorVersion=\"1\"", "MajorVersion=\"2\""},
      {"rate not a number", "<sRate>12<", "<sRate>twelve<"},
      {"cut short", good.mid(good.size() / 2), QString()},
  };
  // The schedule on screen: 5,000 over 6 months.
  buf_->ClearRows();
  // The schedule on screen differs from the file's (5,000 over 6 months against 10,000 over 12),
  // so any partial load would show in the row count or the amount.
  Calc(Loan(5000, 6));
  const int rows = buf_->RowCount();
  for (const Case &c : cases) {
    QString text = good;
    // The case's text must be in the good file, or the replace would change nothing and the case
    // would only test the good file.
    ASSERT_TRUE(text.contains(c.from)) << c.what;
    text.replace(c.from, c.to);
    const QString path = Path("bad.amo");
    WriteBytes(path, text.toLatin1());
    EXPECT_FALSE(buf_->LoadFromFile(path)) << c.what;
    EXPECT_FALSE(buf_->LastLoadError().isEmpty()) << c.what;
    EXPECT_EQ(buf_->RowCount(), rows) << c.what;
    EXPECT_EQ(buf_->Inputs.oedPVValue, 5000) << c.what;
    EXPECT_EQ(buf_->PYR, 6) << c.what;
  }
  // A missing file is refused the same way, rows untouched.
  EXPECT_FALSE(buf_->LoadFromFile(Path("missing.amo")));
  EXPECT_EQ(buf_->RowCount(), rows);
}

TEST_F(AmortFilesTest, TextsAreCutToTheirWidthsAndASingleRateKeepsItsWrittenDigits) {
  Calc(Loan(10000, 12, 7.1f));
  AccountInfo().FName = QString(30, QLatin1Char('F'));
  buf_->LoanRec.State = "TX";
  const QString path = Path("widths.amo");
  ASSERT_TRUE(buf_->SaveToFile(path));
  QString text = QString::fromLatin1(ReadBytes(path));
  // 7.1f has no exact binary value; written as a double to 15 significant digits it reads
  // 7.09999990463257, and read back into a float it is 7.1f again.
  EXPECT_TRUE(text.contains("\t<sRate>7.09999990463257</sRate>\r\n"));
  EXPECT_TRUE(text.contains("\t<oedRateValue>7.09999990463257</oedRateValue>\r\n"));
  // One letter too many for State: it comes back as TX, and the 30-letter first name comes back as
  // 25 letters.
  text.replace("\t<State>TX</State>", "\t<State>TXX</State>");
  WriteBytes(path, text.toLatin1());

  TbufVoroRovuz read;
  ASSERT_TRUE(read.LoadFromFile(path));
  EXPECT_EQ(read.Inputs.oedRateValue, 7.1f);
  EXPECT_EQ(read.LoanRec.State, "TX");
  EXPECT_EQ(AccountInfo().FName, QString(25, QLatin1Char('F')));
}

TEST_F(AmortFilesTest, AScheduleWithoutRowsWritesNoScheduleElementAndReadsBackEmpty) {
  const QString path = Path("empty.amo");
  // Saved before any calculation, the buffer has no rows; loading this file over a calculated
  // schedule empties it and sets LastPeriod to 0.
  ASSERT_TRUE(buf_->SaveToFile(path));
  EXPECT_FALSE(ReadBytes(path).contains("<Schedule"));
  Calc(Loan());
  ASSERT_TRUE(buf_->LoadFromFile(path));
  EXPECT_FALSE(buf_->HasRows());
  EXPECT_EQ(buf_->LastPeriod, 0);
}

// --- the older binary layout ------------------------------------------------------

// Day numbers of the older layout count from 1600-01-01: 2024-01-01 is
// day 154,863 there and day 45,292 in ours (worked out with Python's
// datetime: (date(2024,1,1) - date(1600,1,1)).days).
constexpr qint32 kOlder20240101 = 154863;
// One month on: 154863 + 31 days of January = 154894; in our count 45292 + 31 = 45323, the first
// row's date below.
constexpr qint32 kOlder20240201 = 154894;

// Builds an older-layout file of header, skipped block, loan block and RowCount row blocks, all
// zero except what is written here, little-endian; the four members are what the cases below vary.
struct OlderFixture {
  quint8 DaysByte = 0;
  quint8 RoundingByte = 0;
  quint8 Method = 0;
  qint32 RowCount = 2;

  QByteArray Bytes() const {
    // The size uses RowCount, so a file for a negative count can't be built here; that case
    // patches a zero-row file instead.
    QByteArray b(kOlderHeaderSize + kOlderSkipSize + kOlderLoanSize + RowCount * kOlderRowSize, '\0');
    // Writes any number in little-endian byte order at a byte offset from the start of the buffer.
    const auto put = [&b](qsizetype at, const auto value) {
      qToLittleEndian(value, b.data() + at);
    };
    std::memcpy(b.data(), "\x03" "Amt", 4);
    b[17] = 1;
    b[18] = 0;
    // l is where the loan block starts; the row blocks follow it.
    const qsizetype l = kOlderHeaderSize + kOlderSkipSize;
    // 5000.0, 24, 9.5f, 229.56 and the 1.5f below come back as the amount, payment count, rate,
    // payment and points the next test expects.
    put(l + 16, 5000.0);
    put(l + 24, quint16(24));
    put(l + 28, 9.5f);
    put(l + 32, 229.56);
    put(l + 40, kOlder20240101);
    // The -1 here is the date the next test reads back as 0.
    put(l + 44, qint32(-1));
    b[l + 48] = 6;  // monthly
    b[l + 49] = 11; // annual compounding
    put(l + 52, 1.5f);
    b[l + 56] = static_cast<char>(Method);
    b[l + 57] = static_cast<char>(DaysByte);
    b[l + 59] = 1; // half-monthly acceleration
    b[l + 63] = static_cast<char>(RoundingByte);
    b[l + 64] = 1; // U.S. Rule
    put(l + 96, qint32(0));
    put(l + 104, 75.0);
    b[l + 145] = 1;
    put(l + 384, 0.0);
    // The row count sits at loan offset 392; the negative-count case overwrites this place.
    put(l + 392, RowCount);
    for (qint32 i = 0; i < RowCount; ++i) {
      const qsizetype r = l + kOlderLoanSize + i * kOlderRowSize;
      // Each row is 29 days after the one before: 2024-02-01, then 2024-03-01, since February 2024
      // has 29 days.
      put(r + 4, kOlder20240201 + 29 * i);
      put(r + 8, qint16(i + 1));
      b[r + 12] = 4;
      std::memcpy(b.data() + r + 13, i == 0 ? "1/01" : "2/01", 4);
      // Each row has payment 229.56, an extra 100 on the first row only, interest 29.56 - i and
      // balance 4700 - 300 i, as the next test reads them back.
      put(r + 40, 229.56);
      put(r + 56, i == 0 ? 100.0 : 0.0);
      put(r + 72, 300.0 + i);
      put(r + 88, 29.56 - i);
      put(r + 112, 4700.0 - 300 * i);
      put(r + 136, 0.095);
      put(r + 160, 0.095 / 12);
      put(r + 272, 999.0); // rebuilt on loading
      b[r + 280] = 6;
      b[r + 281] = 11;
    }
    return b;
  }
};

TEST_F(AmortFilesTest, AnOlderLayoutFileOpensWithItsConversions) {
  OlderFixture f;
  const QString path = Path("older.amo");
  WriteBytes(path, f.Bytes());
  ASSERT_TRUE(buf_->LoadFromFile(path)) << qPrintable(buf_->LastLoadError());
  const TcalcAmortTransferRec &in = buf_->Inputs;
  EXPECT_EQ(in.oedPVValue, 5000);
  EXPECT_EQ(in.oedNumPmtsValue, 24);
  EXPECT_EQ(in.oedRateValue, 9.5f);
  EXPECT_EQ(buf_->AnnualRate, 9.5);
  EXPECT_EQ(in.oedPmtValue, 229.56);
  // 2024-01-01 arrives as day 45292 of our count.
  EXPECT_EQ(in.oedOrgDateValue, 45292);
  EXPECT_EQ(in.oedFirstPmtDateValue, 0); // "no date"
  EXPECT_EQ(in.cbxPYRXfer.Index, 5);
  EXPECT_EQ(in.cbxCmpPYRXfer.Index, 11);
  EXPECT_EQ(in.oedPointsValue, 1.5f);
  EXPECT_EQ(buf_->DaysInYear, 0);
  EXPECT_EQ(buf_->AccelMthd, 1);
  EXPECT_EQ(buf_->AdjustLastMthd, 4); // rounding byte 0: Open Balance
  EXPECT_EQ(buf_->USRule, 1);
  EXPECT_EQ(Cents(buf_->fltOneTimeFees), 7500);
  EXPECT_TRUE(buf_->RecalcPmtAfterZero);
  ASSERT_EQ(buf_->RowCount(), 2);
  const TTransactionClass &r1 = buf_->GetRow(0);
  EXPECT_EQ(r1.dTransDate, 45323); // 2024-02-01
  EXPECT_EQ(r1.iTransNo, 1);
  EXPECT_EQ(r1.strPmtNoYr, "1/01");
  EXPECT_EQ(Cents(r1.fltPmt), 32956); // payment and extra payment summed
  EXPECT_EQ(Cents(r1.fltInterestPaid), 2956);
  EXPECT_EQ(Cents(r1.fltPrincipalBalance), 470000);
  EXPECT_EQ(r1.Event, EventKind::Payment);
  EXPECT_EQ(r1.CmpFreq, 11);
  EXPECT_EQ(r1.fltRunningInterestAccrued, 999.0); // the first row keeps its own
  // Row 2's running interest is row 1's stored 999.00 plus row 2's own interest 29.56 - 1 = 28.56:
  // 99900 + 2856 cents.
  EXPECT_EQ(Cents(buf_->GetRow(1).fltRunningInterestAccrued), 99900 + 2856);
  EXPECT_EQ(buf_->LastPeriod, 2);
}

TEST_F(AmortFilesTest, OlderLayoutCodesAndLengthsAreChecked) {
  struct Case {
    const char *what;
    OlderFixture f;
    bool accepted;
    quint8 adjustLast;
    int methodIndex;
    quint8 method;
  };
  // Accepted cases all expect DaysInYear 0; the default rounding byte 0 gives AdjustLastMthd 4 and
  // the default method 0 gives index 0.
  const Case cases[] = {
      {"days byte 3 reads as 360", {.DaysByte = 3}, true, 4, 0, 0},
      {"days byte 1 is refused", {.DaysByte = 1}, false, 0, 0, 0},
      {"rounding byte 1 gives Last Payment", {.RoundingByte = 1}, true, 0, 0, 0},
      {"rounding byte 9 keeps the buffer's", {.RoundingByte = 9}, true, 2, 0, 0},
      {"a flagged method shows its lower bits", {.Method = 0x81}, true, 4, 1, 0x81},
      {"method 6 is refused", {.Method = 6}, false, 0, 0, 0},
      {"a negative row count is refused", {.RowCount = -1}, false, 0, 0, 0},
  };
  for (const Case &c : cases) {
    TbufVoroRovuz b;
    // Preset to 2, so a rounding byte with no meaning visibly leaves the buffer's own value.
    b.AdjustLastMthd = 2;
    const QString path = Path("older.amo");
    // Bytes() can't size a file for -1 rows, so that case writes a zero-row file and then puts -1
    // into the count at loan offset 392.
    WriteBytes(path, c.f.RowCount < 0 ? OlderFixture{.RowCount = 0}.Bytes() : c.f.Bytes());
    if (c.f.RowCount < 0) {
      QByteArray bytes = ReadBytes(path);
      qToLittleEndian(qint32(-1), bytes.data() + kOlderHeaderSize + kOlderSkipSize + 392);
      WriteBytes(path, bytes);
    }
    EXPECT_EQ(b.LoadFromFile(path), c.accepted) << c.what;
    // Refused cases check only the refusal.
    if (!c.accepted)
      continue;
    EXPECT_EQ(b.DaysInYear, 0) << c.what;
    EXPECT_EQ(b.AdjustLastMthd, c.adjustLast) << c.what;
    EXPECT_EQ(b.Inputs.cbxAmortMthdXfer.Index, c.methodIndex) << c.what;
    EXPECT_EQ(b.AmortMthd, c.method) << c.what;
  }
}

TEST_F(AmortFilesTest, ATruncatedOlderFileIsRefusedWithTheScheduleUnchanged) {
  Calc(Loan());
  const QByteArray whole = OlderFixture{}.Bytes();
  const QString path = Path("older.amo");
  // Cuts: one byte short of whole, inside the loan block, one byte short of the header, and only
  // three bytes; each must be refused with Calc's 12-month schedule, amount and code left as they
  // were.
  for (qsizetype size : {whole.size() - 1, qsizetype(kOlderHeaderSize + kOlderSkipSize + 100),
                         qsizetype(kOlderHeaderSize - 1), qsizetype(3)}) {
    WriteBytes(path, whole.left(size));
    EXPECT_FALSE(buf_->LoadFromFile(path)) << size;
    EXPECT_EQ(buf_->RowCount(), 13) << size;
    EXPECT_EQ(buf_->Inputs.oedPVValue, 10000) << size;
    EXPECT_EQ(buf_->PYR, 6) << size;
  }
}

// --- clipboard text ---------------------------------------------------------------

TEST_F(AmortFilesTest, TheClipboardTextOfTheTwelveMonthExampleIsByteExact) {
  // Rows by hand (Python's decimal module): 888.49 a month, interest
  // rounded to cents each month, the last payment 888.47.
  const char *expected =
    "Amortization Schedule 1\r\n"
    "\r\n"
    "Amount of Loan?:                   $10,000.00\t\tInitial Periods? (#):                      12\r\n"
    "Annual Rate?:                        12.0000%\t\tPeriodic Payment?:                    $888.49\r\n"
    "Origination Date?:                 01/01/2024 \t\t1st Payment Date?:                 02/01/2024 \r\n"
    "Payment Period?:                      Monthly\t\tCompounding Period?:                  Monthly\r\n"
    "Points?:                                0.00%\t\tAmortizing Method?:                    Normal\r\n"
    "\r\n"
    "#/Yr \t      Date\t             Payment\t           Principal\t            Interest\t             Balance\r\n"
    "\r\n"
    "Init/1\t01/01/2024\t               $0.00\t               $0.00\t               $0.00\t          $10,000.00\r\n"
    "1/01 \t02/01/2024\t             $888.49\t             $788.49\t             $100.00\t           $9,211.51\r\n"
    "2/01 \t03/01/2024\t             $888.49\t             $796.37\t              $92.12\t           $8,415.14\r\n"
    "3/01 \t04/01/2024\t             $888.49\t             $804.34\t              $84.15\t           $7,610.80\r\n"
    "4/01 \t05/01/2024\t             $888.49\t             $812.38\t              $76.11\t           $6,798.42\r\n"
    "5/01 \t06/01/2024\t             $888.49\t             $820.51\t              $67.98\t           $5,977.91\r\n"
    "6/01 \t07/01/2024\t             $888.49\t             $828.71\t              $59.78\t           $5,149.20\r\n"
    "7/01 \t08/01/2024\t             $888.49\t             $837.00\t              $51.49\t           $4,312.20\r\n"
    "8/01 \t09/01/2024\t             $888.49\t             $845.37\t              $43.12\t           $3,466.83\r\n"
    "9/01 \t10/01/2024\t             $888.49\t             $853.82\t              $34.67\t           $2,613.01\r\n"
    "10/01\t11/01/2024\t             $888.49\t             $862.36\t              $26.13\t           $1,750.65\r\n"
    "11/01\t12/01/2024\t             $888.49\t             $870.98\t              $17.51\t             $879.67\r\n"
    "12/01\t01/01/2025\t             $888.47\t             $879.67\t               $8.80\t               $0.00\r\n"
    "\r\n"
    "\r\n"
    "Days In Year:                             360\tLoan Acceleration Method:        No Acceleration\r\n"
    "Points Paid How:             With Origination\tWeekend Adjustment Method:         No Adjustment\r\n"
    "Rounding Method:                 Last Payment\tApply US Rule:                             False\r\n"
    "Last Day of Month Adjustment:           Ignore\tOdd Days Interest Paid When:           Amortized\r\n"
    "Short Period Interest Paid How:       Reduce All\tBalloon at Payment Number:                  0\r\n"
    "\r\n"
    "Total One Time Fees:                    $0.00\tForce Payment Calculation:                    No\r\n"
    "Recalc Pmt After 0 Pmt:                    No\tOptimize Payments:                            No\r\n"
    "Number of Initial Interest Only Periods:    0\r\n"
    "\r\n"
    "First Name:                               Ann\tLast Name:                                   Lee\r\n"
    "Business:                                    \r\n"
    "Address:                                     \tAddress:                                        \r\n"
    "City:                                        \tState:                                          \r\n"
    "Zip:                                         \tCountry:                                        \r\n"
    "Phone:                                       \tPhone:                                          \r\n"
    "\r\n"
    "Collateral:                             House\tAdditional Collateral:                          \r\n"
    "Block No:                                    \tLot No:                                         \r\n"
    "Property Address:                            \r\n"
    "City:                                        \tState:                                          \r\n"
    "Zip:                                         \tCountry:                                        \r\n"
    "";
  // The title, names and collateral set here fill the first line and the borrower and collateral
  // blocks of the expected text.
  Calc(Loan());
  buf_->SetTitle("Amortization Schedule 1");
  AccountInfo().FName = "Ann";
  AccountInfo().LName = "Lee";
  buf_->LoanRec.Collateral = "House";
  EXPECT_EQ(buf_->ClipboardText(), QString::fromLatin1(expected));
}

TEST_F(AmortFilesTest, TheClipboardTextNamesABalloonAndPointsOnLinesOfTheirOwn) {
  Calc(Loan());
  buf_->BalloonPmt = 1000;
  buf_->iBalloonPeriod = 12;
  buf_->fltPointsInMoney = 150;
  buf_->PointsPaidMthd = 0; // no points list entry to look up past
  // Worked width: "Balloon at Payment Number:" is 26 letters, padded to 28, then a space and 12
  // right-aligned in 16, so the line is 45 characters before CR LF.
  const QString text = buf_->ClipboardText();
  // Widths by hand: "%-28s %16d", then a tab and "%-31s %16.2m".
  EXPECT_TRUE(text.contains("Balloon at Payment Number:                 12\r\n"
                            "\tBalloon Payment Amount:                $1,000.00\r\n"));
  // The points amount takes the place after the interest-only line, and the zero points method
  // shows as None.
  EXPECT_TRUE(text.contains("Number of Initial Interest Only Periods:    0\t"
                            "Amount Due to Points:                    $150.00\r\n\r\n"));
  EXPECT_TRUE(text.contains("Points Paid How:                         None\t"));
}

} // namespace

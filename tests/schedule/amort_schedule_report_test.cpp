#include "amort_test_support.h"

#include "engine/loan_records.h"
#include "engine/text_format.h"
#include "platform/report_kit.h"

#include <QDir>

using namespace amorttest;

namespace {

using AmortScheduleReport = AmortTest;

// Every row as the report printed it, with the fiscal-year heading it
// printed under.
struct TPrintedRow {
  QString Period, Date, Payment, Principal, Heading;
};

std::vector<TPrintedRow> PrintedRows(const platform::TRecordedReport &report) {
  std::vector<TPrintedRow> rows;
  QString heading;
  for (const platform::TPreparedPage &page : report.Pages) {
    for (const platform::TReportItem &item : page.Items) {
      if (item.Name == QLatin1String("YearHeading"))
        heading = item.Text;
      else if (item.Name == QLatin1String("dPeriod"))
        rows.push_back({item.Text, {}, {}, {}, heading});
      else if (item.Name == QLatin1String("dDate"))
        rows.back().Date = item.Text;
      else if (item.Name == QLatin1String("dPayment"))
        rows.back().Payment = item.Text.trimmed();
      else if (item.Name == QLatin1String("dPrincipal"))
        rows.back().Principal = item.Text.trimmed();
    }
  }
  return rows;
}

int Count(const platform::TRecordedReport &report, const QString &name) {
  int n = 0;
  for (const platform::TPreparedPage &page : report.Pages)
    for (const platform::TReportItem &item : page.Items)
      n += item.Name == name ? 1 : 0;
  return n;
}

// The fiscal year a date falls in when years end in December: its own.
QString HeadingOf(double day) {
  int y = 0, m = 0, d = 0;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return QStringLiteral("Fiscal year %1").arg(y);
}

} // namespace

TEST_F(AmortScheduleReport, ThirtyYearLoanPrintsEveryRowUnderItsYearWithTotals) {
  // 200,000 at 6 % over 360 months: payment 1,199.10 (200000 x 0.005 /
  // (1 - 1.005^-360) = 1199.101050...).
  Calc(Loan(200000, 360, 6, 0));
  ASSERT_EQ(buf_->RowCount(), 361);
  buf_->SetTitle(QStringLiteral("Amortization Schedule 1"));
  platform::TReportRecorder recorder;
  buf_->PrintSchedule(nullptr);
  const platform::TRecordedReport &report = recorder.Last();
  EXPECT_EQ(report.Template, QStringLiteral("Amort_calc.FR3"));
  EXPECT_EQ(report.Title, QStringLiteral("Amortization Schedule 1"));
  const auto rows = PrintedRows(report);
  ASSERT_EQ(rows.size(), 361u);
  for (int i = 0; i < 361; ++i) {
    const TTransactionClass &row = Row(i);
    EXPECT_EQ(rows[static_cast<size_t>(i)].Period, row.strPmtNoYr) << i;
    EXPECT_EQ(rows[static_cast<size_t>(i)].Heading, HeadingOf(row.dTransDate)) << i;
  }
  // Row 0, the loan, pays nothing; the payments print 1,199.10.
  EXPECT_EQ(rows[0].Payment, QStringLiteral("$0.00"));
  EXPECT_EQ(rows[1].Payment, QStringLiteral("$1,199.10"));
  // 2024 to 2054: 31 headings and 31 footers; a page of its own for every
  // 40-odd rows, every page numbered "Page: n of N".
  EXPECT_EQ(Count(report, QStringLiteral("YearHeading")), 31);
  EXPECT_EQ(Count(report, QStringLiteral("AnnualPmt")), 31);
  const int pages = static_cast<int>(report.Pages.size());
  EXPECT_GE(pages, 8);
  const platform::TReportItem *last = report.Pages.back().Find(QStringLiteral("PageNumber"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Text, QStringLiteral("Page: %1 of %1").arg(pages));
  // The first year's totals: eleven payments of 1,199.10 (Feb to Dec 2024).
  const platform::TReportItem *firstYear = report.Pages[0].Find(QStringLiteral("AnnualPmt"));
  ASSERT_NE(firstYear, nullptr);
  EXPECT_EQ(firstYear->Text.trimmed(), Format(QStringLiteral("%10.2m"), {D(Row(1).fltPmt) * 11}).trimmed());
  // Without borrower details the borrower footer is left out.
  EXPECT_EQ(Count(report, QStringLiteral("PreparedForMemo")), 0);

  if (const QString out = qEnvironmentVariable("BROLVEX_REPORT_OUT"); !out.isEmpty()) {
    platform::TReport copy;
    recorder.OnPreview = [&](platform::TReport &r) { r.Export(platform::TReportExport::Pdf, out); };
    buf_->PrintSchedule(nullptr);
  }
}

TEST_F(AmortScheduleReport, BorrowerDetailsShowTheSecondFooter) {
  Calc(Loan());
  AccountInfo().FName = QStringLiteral("Jane");
  AccountInfo().Initial = QStringLiteral("Q");
  AccountInfo().LName = QStringLiteral("Public");
  AccountInfo().City = QStringLiteral(" Springfield ");
  AccountInfo().State = QStringLiteral("IL");
  buf_->ShowAccount = true;
  platform::TReportRecorder recorder;
  buf_->PrintSchedule(nullptr);
  const platform::TReportItem *footer = recorder.Last().Pages[0].Find(QStringLiteral("PreparedForMemo"));
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->Text, QStringLiteral("Prepared For:  Jane Q. Public"));
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("ADDRESS VALUE3"), 0).toString(), QStringLiteral("Springfield, IL"));
  buf_->ShowAccount = false;
  buf_->PrepareReportData();
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("Prepared For"), 0).toString(), QString());
}

TEST_F(AmortScheduleReport, FiscalYearsStartInTheMonthAfterTheYearEnd) {
  // Fiscal years ending in June: September 2020 to June 2021 carry 2020.
  TcalcAmortTransferRec in = Loan(10000, 24, 12, 0);
  in.oedOrgDateValue = Date(2020, 9, 15);
  in.oedFirstPmtDateValue = Date(2020, 10, 15);
  buf_->FiscalYearEnd = 6;
  Calc(in);
  buf_->PrepareReportData();
  for (int i = 0; i < buf_->RowCount(); ++i) {
    int y = 0, m = 0, d = 0;
    TcalcDateMathEx::DecodeDate(Row(i).dTransDate, y, m, d);
    EXPECT_EQ(buf_->StringDSGetValue(QStringLiteral("iYear"), i).toInt(), m >= 7 ? y : y - 1) << i;
  }
  EXPECT_EQ(buf_->StringDSGetValue(QStringLiteral("iYear"), 0).toInt(), 2020);
}

TEST_F(AmortScheduleReport, ARowInsertedInTheSecondYearPrintsUnderItsOwnYear) {
  Calc(Loan(10000, 36, 12, 0));
  // An extra payment on 15 March 2025, after the row of 1 March 2025.
  int after = -1;
  for (int i = 0; i < buf_->RowCount(); ++i)
    if (Row(i).dTransDate == Date(2025, 3, 1))
      after = i;
  ASSERT_GT(after, 0);
  buf_->InsertRow(after + 2, &Row(after));
  ASSERT_TRUE(buf_->EditDate(after + 2, Date(2025, 3, 15)));
  ASSERT_TRUE(buf_->EditAmount(after + 2, 500));
  buf_->Recalculate();
  // The extra 500 pays the loan off a payment early.
  const int count = buf_->RowCount();
  ASSERT_EQ(count, 37);
  platform::TReportRecorder recorder;
  buf_->PrintSchedule(nullptr);
  const auto rows = PrintedRows(recorder.Last());
  ASSERT_EQ(rows.size(), static_cast<size_t>(count));
  bool seen = false;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(rows[static_cast<size_t>(i)].Heading, HeadingOf(Row(i).dTransDate)) << i;
    if (Row(i).dTransDate == Date(2025, 3, 15)) {
      seen = true;
      EXPECT_EQ(rows[static_cast<size_t>(i)].Heading, QStringLiteral("Fiscal year 2025"));
      EXPECT_EQ(rows[static_cast<size_t>(i)].Payment, QStringLiteral("$500.00"));
    }
  }
  EXPECT_TRUE(seen);
}

TEST_F(AmortScheduleReport, RowVariablesPrintAdvancesAndRateChanges) {
  Calc(Loan(10000, 12, 12, 0));
  // Make row 3 a second advance and row 5 a rate change.
  TTransactionClass *advance = buf_->Rows[3];
  advance->Event = EventKind::Loan;
  advance->fltAdvance = 2500;
  TTransactionClass *change = buf_->Rows[5];
  change->Event = EventKind::RateChange;
  change->sRate = 0.0725L;
  buf_->PrepareReportData();
  EXPECT_EQ(buf_->StringDSGetValue(QStringLiteral("fltPmt"), 3).toDouble(), 0.0);
  EXPECT_EQ(buf_->StringDSGetValue(QStringLiteral("FLTPRINCIPAL"), 3).toDouble(), 2500.0);
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("principal"), 3).toString(), QStringLiteral(" $2,500.00"));
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("Payment"), 5).toString(), QStringLiteral("     7.250%"));
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("payment"), 1).toString(), QStringLiteral("   $888.49"));
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("Annual Rate Value"), 1).toString(),
            QStringLiteral("      12.0000%"));
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("amount of loan"), 1).toString(), QStringLiteral("Amount of Loan:"));
  EXPECT_FALSE(buf_->ReportGetValue(QStringLiteral("no such variable"), 1).isValid());
  // No balloon: the heading and the value are empty texts.
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("BalloonPeriodText"), 1).toString(), QString());
  EXPECT_EQ(buf_->ReportGetValue(QStringLiteral("BalloonPeriodValue"), 1).toString(), QString());
}

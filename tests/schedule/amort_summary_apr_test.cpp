#include "amort_test_support.h"

#include "frame/num_edit.h"
#include "platform/clipboard.h"
#include "platform/page_printer.h"
#include "platform/scripted_answers.h"
#include "schedule/amort_summary_form.h"
#include "schedule/apr_detail_form.h"

#include <QDateEdit>
#include <QLabel>

#include "resources/string_table.h"

using namespace amorttest;

namespace {

using AmortAprDetail = AmortTest;
using AmortSummary = AmortTest;

double Cents(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// The 12-month example: 10,000 at 12 % from 2024-01-01, paid monthly from
// 2024-02-01. By hand: payment 10000 x 0.01 / (1 - 1.01^-12) = 888.4879,
// 888.49; the rounding leaves the last at 888.47; total of payments
// 11 x 888.49 + 888.47 = 10,661.86, so the finance charge is 661.86.
TEST_F(AmortAprDetail, TwelveMonthExampleWithAndWithoutPoints) {
  Calc(Loan());
  std::array<double, 26> v{};
  buf_->GetAPRDetail(v);
  EXPECT_DOUBLE_EQ(Cents(v[0]), 10000.00);
  EXPECT_DOUBLE_EQ(Cents(v[2]), 10000.00);
  EXPECT_DOUBLE_EQ(Cents(v[3]), 661.86);
  EXPECT_DOUBLE_EQ(Cents(v[4]), 888.49);
  EXPECT_DOUBLE_EQ(Cents(v[5]), 888.49);
  EXPECT_DOUBLE_EQ(Cents(v[6]), 888.47);
  EXPECT_DOUBLE_EQ(Cents(v[9]), 10661.86);
  EXPECT_NEAR(v[25], 12.00, 0.005);
  EXPECT_NEAR(v[24], 12.00, 1e-9);
  // The last payment is no balloon.
  for (int i : {7, 8, 11, 19})
    EXPECT_EQ(v[static_cast<size_t>(i)], 0.0) << i;
  // First payment one month after origination: one unit period, no odd days.
  EXPECT_EQ(v[18], 1.0);
  EXPECT_EQ(v[17], 0.0);
  EXPECT_EQ(v[23], 0.0);
  EXPECT_EQ(v[16], 31.0);
  EXPECT_EQ(v[20], 12.0);
  EXPECT_EQ(v[21], 11.0); // eleven payments of 888.49
  EXPECT_EQ(v[22], 366.0); // 2024-01-01 to 2025-01-01, a leap year
  EXPECT_EQ(v[13], Date(2024, 1, 1));
  EXPECT_EQ(v[15], Date(2025, 1, 1));

  // Two points paid at origination: 200 of finance charge taken out of the
  // amount financed. By hand (python, decimal): the rate i a month with
  // 9,800 = 888.49 x a(11, i) + 888.47 v^12 is 1.3208 % a month, 15.85 % a year.
  TcalcAmortTransferRec in = Loan();
  in.oedPointsValue = 2;
  Calc(in);
  buf_->GetAPRDetail(v);
  EXPECT_DOUBLE_EQ(Cents(v[2]), 9800.00);
  EXPECT_DOUBLE_EQ(Cents(v[10]), 200.00);
  EXPECT_NEAR(v[25], 15.85, 0.005);
}

TEST_F(AmortAprDetail, ASchedulOfFewerThanTwoRowsIsRefused) {
  std::array<double, 26> v{};
  v.fill(7);
  const auto e = ErrorOf<EAmortScheduleException>([&] { buf_->GetAPRDetail(v); });
  EXPECT_EQ(e.Message(), LoadStr(Sid::SRptAprTooFewRows));
  EXPECT_EQ(v[0], 7.0);
}

TEST_F(AmortAprDetail, DialogPrintsAndCopiesTheValuesItShows) {
  Calc(Loan());
  std::array<double, 26> v{};
  buf_->GetAPRDetail(v);
  TfrmAPRDetail dialog;
  dialog.SetValues(v);
  EXPECT_EQ(dialog.Labels[0]->text(), QStringLiteral("Amount of Loan:"));
  EXPECT_EQ(dialog.Labels[12]->text(), QStringLiteral("Odd Day's Interest:"));
  // The user's own change is what prints and copies.
  dialog.Edits[5]->SetNumericValue(900);
  dialog.btnCopyClick();
  const QStringList lines = platform::ClipboardText().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 17);
  EXPECT_EQ(lines[0], QStringLiteral("APR Detail"));
  EXPECT_EQ(lines[2], QStringLiteral("Amount of Loan:                 $10,000.00\tTotal of Payments:                 $10,661.86"));
  EXPECT_EQ(lines[9], QStringLiteral("Regular Payment Amt:               $900.00\tLast Payment Date:                 01/01/2025"));
  // The APR as the record keeps it, a single-precision 12.00006...
  EXPECT_EQ(lines[16], QStringLiteral("Quoted Nominal Rate:              12.0000%\tDisclosed Rate (APR):                12.0001%"));

  PageRecorder recorder;
  dialog.btnPrintClick();
  const QStringList printed = recorder.LastJob().Pages.at(0).LineTexts();
  ASSERT_GE(printed.size(), 14);
  EXPECT_EQ(printed[0], QStringLiteral("APR Detail"));
  EXPECT_EQ(printed[1], QStringLiteral("Amount of Loan:\t$10,000.00\tTotal of Payments:\t$10,661.86"));
  EXPECT_EQ(printed.last(), QStringLiteral("Quoted Nominal Rate:\t12.00%\tDisclosed Rate (APR):\t12.00%"));
}

TEST_F(AmortSummary, TaxBracketThroughTheLastPeriod) {
  Calc(Loan());
  TbufAmortSummary sum;
  sum.SetSchedule(*buf_);
  sum.Rec.ThroughPeriod = 12;
  sum.Rec.TaxRate = 0.28f;
  sum.Calculate();
  const auto &r = sum.Rec.Results;
  // 661.86 x 0.72 = 476.5392 and x 0.28 = 185.3208.
  EXPECT_DOUBLE_EQ(Cents(r[6]), 661.86);
  EXPECT_DOUBLE_EQ(Cents(r[8]), 476.54);
  EXPECT_DOUBLE_EQ(Cents(r[9]), 185.32);
  EXPECT_DOUBLE_EQ(Cents(r[2]), 10000.00);
  EXPECT_NEAR(r[0], 0, 0.005);
  // No extra payments: none saved, nothing grown, nothing left to discount.
  EXPECT_EQ(r[3], 0.0);
  EXPECT_EQ(r[4], 0.0);
  EXPECT_DOUBLE_EQ(Cents(r[7]), 0.0);
  EXPECT_EQ(r[10], 0.0);

  const QStringList lines = sum.ClipboardText().split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Interest AFTER Extra Payments:              $661.86"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Net Interest Paid AFTER Taxes:              $476.54")));
}

TEST_F(AmortSummary, ByPeriodAfterRecalculationAndByDate) {
  Calc(Loan());
  buf_->Recalculate(); // one event per row
  TbufAmortSummary sum;
  sum.SetSchedule(*buf_);
  sum.Rec.ThroughPeriod = 3;
  sum.Rec.DiscountRate = 0.12f;
  sum.Calculate();
  // Cut after the third payment: the balance of row 3, and the nine later
  // payments discounted at the loan's own rate give that balance back.
  EXPECT_DOUBLE_EQ(Cents(sum.Rec.Results[0]), Cents(D(Row(3).fltBalance)));
  EXPECT_DOUBLE_EQ(Cents(sum.Rec.Results[1]), Cents(3 * D(Row(1).fltPmt)));
  EXPECT_NEAR(sum.Rec.Results[10], D(Row(3).fltBalance), 0.02);

  // A date before the loan: refused with a message, results untouched.
  sum.Rec.ThroughPeriod = 0;
  sum.Rec.ThroughDate = Date(2023, 6, 1);
  const auto before = sum.Rec.Results;
  const auto e = ErrorOf<EAmortScheduleException>([&] { sum.Calculate(); });
  EXPECT_EQ(e.Message(), LoadStr(Sid::SRptSummaryBeforeFirst));
  EXPECT_EQ(sum.Rec.Results, before);

  // Through 2024-04-15: three payments and the interest to that day.
  sum.Rec.ThroughDate = Date(2024, 4, 15);
  sum.Calculate();
  EXPECT_DOUBLE_EQ(Cents(sum.Rec.Results[1]), Cents(3 * D(Row(1).fltPmt)));
}

TEST_F(AmortSummary, DialogPeriodAndDateExcludeEachOther) {
  Calc(Loan());
  TfrmAmortSum dialog;
  dialog.SetSchedule(buf_.get());
  dialog.show();
  EXPECT_TRUE(dialog.oedDate->isEnabled());
  dialog.oedPeriod->SetNumericValue(5);
  EXPECT_FALSE(dialog.oedDate->isEnabled());
  dialog.oedPeriod->SetNumericValue(0);
  dialog.oedDate->setDate(QDate(2024, 6, 1));
  dialog.oedPeriod->SetNumericValue(12);
  dialog.oedDate->setEnabled(true);
  dialog.oedDate->setDate(QDate(2024, 7, 1));
  EXPECT_EQ(dialog.oedPeriod->NumericValue(), 0);
  dialog.oedPeriod->SetNumericValue(12);
  dialog.oedTaxRate->SetNumericValue(28);
  dialog.btnCalcClick();
  EXPECT_DOUBLE_EQ(Cents(static_cast<double>(dialog.Results[8]->NumericValue())), 476.54);
  dialog.accept();
  // The choices are kept for the next time.
  EXPECT_EQ(AppInfo->ReadInteger(QStringLiteral("AmortSum"), QStringLiteral("PeriodText"), 0), 12);
}

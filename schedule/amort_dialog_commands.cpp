// The schedule window's dialog commands: Print (with the account and loan
// details first), the APR detail, the summary, the payment and rate
// adjustments, the loan settings and the balloon, one-time fees and
// interest-only dialogs.

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

#include "engine/code_tables.h"
#include "platform/error_guard.h"
#include "platform/grid_view.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/amort_adjustments_form.h"
#include "schedule/amort_balloon_form.h"
#include "schedule/amort_details_form.h"
#include "schedule/amort_int_only_form.h"
#include "schedule/amort_one_time_fees_form.h"
#include "schedule/amort_set_form.h"
#include "schedule/amort_summary_form.h"
#include "schedule/apr_detail_form.h"

#include <QAction>
#include <QComboBox>

using namespace amort_window;

namespace {
// The amortizing-method list's index of the Rule of 78's.
constexpr int kRule78Index = 5;
} // namespace

void TcalcAmort::BuildReportCommands() {
  for (QAction *a : {btnPrint, mnuPrint, mnuSchedule, mnuAPRDetail, mnuSummary})
    unbuilt_.remove(a);
  connect(btnPrint, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuPrint, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuSchedule, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuAPRDetail, &QAction::triggered, this, &TcalcAmort::AprDetailClick);
  connect(mnuSummary, &QAction::triggered, this, &TcalcAmort::SummaryClick);
}

void TcalcAmort::BuildSettingsCommands() {
  for (QAction *a : {mnuPayments->menuAction(), mnuRates->menuAction(), mnuPmtPeriodicAdjust, mnuPmtAnnualAdjust,
                     mnuRatesAnnualAdjust, mnuRatesPeriodicAdjust, mnuBalloonInfo, mnuOneTimeFees,
                     mnuIntialInterestOnly, mnuLoanSettings})
    unbuilt_.remove(a);
  for (QAction *a : {mnuBalloonInfo, mnuOneTimeFees, mnuIntialInterestOnly, mnuLoanSettings})
    a->setEnabled(true);
  connect(mnuPmtPeriodicAdjust, &QAction::triggered, this, [this] { AdjustClick(AdjustKind::Payments, true); });
  connect(mnuPmtAnnualAdjust, &QAction::triggered, this, [this] { AdjustClick(AdjustKind::Payments, false); });
  connect(mnuRatesPeriodicAdjust, &QAction::triggered, this, [this] { AdjustClick(AdjustKind::Rates, true); });
  connect(mnuRatesAnnualAdjust, &QAction::triggered, this, [this] { AdjustClick(AdjustKind::Rates, false); });
  connect(mnuBalloonInfo, &QAction::triggered, this, &TcalcAmort::BalloonInfoClick);
  connect(mnuOneTimeFees, &QAction::triggered, this, &TcalcAmort::OneTimeFeesClick);
  connect(mnuIntialInterestOnly, &QAction::triggered, this, &TcalcAmort::IntOnlyPeriodsClick);
  connect(mnuLoanSettings, &QAction::triggered, this, &TcalcAmort::LoanSettingsClick);
}

void TcalcAmort::PrintClick() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    ReadInputs();
    {
      // Whether the borrower and collateral details go on the pages.
      TfrmAmortDetails details(this);
      details.SetAccountInfo(&buffer_->GetAccount());
      details.SetLoanRec(&buffer_->GetLoanRec());
      buffer_->ShowAccount = details.exec() == QDialog::Accepted;
    }
    buffer_->SetTitle(windowTitle());
    buffer_->PrintSchedule(this);
  });
}

void TcalcAmort::AprDetailClick() {
  guarded(this, [this] {
    std::array<double, 26> detail{};
    buffer_->GetAPRDetail(detail);
    TfrmAPRDetail dialog(this);
    dialog.ShowDetail(detail);
  });
}

void TcalcAmort::SummaryClick() {
  guarded(this, [this] { ShowAmortSummary(this, buffer_.get()); });
}

void TcalcAmort::AdjustClick(quint8 kind, bool periodic) {
  guarded(this, [this, kind, periodic] {
    if (!buffer_->HasRows()) {
      platform::ShowError(this, LoadStr(Sid::SSdNotCalculated));
      return;
    }
    if (cbxAmortMthd->currentIndex() == kRule78Index) {
      platform::ShowError(this, LoadStr(Sid::SSdRule78NoAdjust1) + QStringLiteral("\r\r") +
                                    LoadStr(Sid::SSdRule78NoAdjust2));
      return;
    }
    // The period of the schedule row under the grid's selection.
    const TTransactionClass *row = buffer_->RowAt(ScheduleRowOf(std::max(sgTrans->Row(), 1)));
    const int start = row ? row->iTransNo : 0;
    const int perYear = TFrequencyTable::Indexes(buffer_->PYR) ? PeriodsPerYear[buffer_->PYR] : 12;
    bool applied = false;
    {
      TfrmAdjustments dialog(this);
      applied = dialog.Execute(&buffer_->Rows, kind, periodic, start, perYear) == QDialog::Accepted;
    }
    if (applied)
      unsaved_ = true;
    RecalculateRows();
  });
}

void TcalcAmort::LoanSettingsClick() {
  guarded(this, [this] {
    TbufVoroRovuz &b = *buffer_;
    TfrmAmortSettings dialog(this);
    dialog.SetSettings(b.DaysInYear, b.AccelMthd, b.PointsPaidMthd, b.TwiceMonthlyMthd, b.AdjustWeekendMthd,
                       b.AdjustLastMthd, b.LastDayMonth, b.LongInterestPmtMthd, b.LongInterestCalcMthd,
                       b.ShortInterestPmtMthd, b.ShortInterestCalcMthd, b.USRule);
    dialog.exec();
    if (!dialog.Changed())
      return;
    // The setters ignore a code outside its list (a list left without a
    // selection): that code stays as it was.
    b.SetDaysInYear(dialog.DaysInYear());
    b.SetAccelMthd(dialog.AccelMthd());
    b.SetPointsPaidMthd(dialog.PointsPaidMthd() - 1);
    b.SetTwiceMonthlyMthd(dialog.TwiceMonthlyMthd());
    b.SetAdjustWeekendMthd(dialog.AdjustWeekendMthd());
    b.SetAdjustLastMthd(dialog.AdjustLastMthd());
    b.SetLastDayMonth(dialog.LastDayMonth());
    b.SetLongInterestPmtMthd(dialog.LongInterestPmtMthd());
    b.SetLongInterestCalcMthd(dialog.LongInterestCalcMthd());
    b.SetShortInterestPmtMthd(dialog.ShortInterestPmtMthd());
    b.SetShortInterestCalcMthd(dialog.ShortInterestCalcMthd());
    b.SetUSRule(dialog.USRule());
    SetScheduleShown(false);
    calcState_ = 0;
    UpdateSolvedMarks();
    WriteStatusPanels(false);
  });
}

void TcalcAmort::BalloonInfoClick() {
  guarded(this, [this] {
    TfrmBalloonInfo dialog(this);
    dialog.ShowBalloon(buffer_->iBalloonPeriod, static_cast<double>(buffer_->BalloonPmt));
    buffer_->BalloonPmt = dialog.BalloonAmount();
  });
}

void TcalcAmort::OneTimeFeesClick() {
  guarded(this, [this] {
    TfrmOneTimeFees dialog(this);
    dialog.ShowFees(buffer_->fltOneTimeFees);
    buffer_->fltOneTimeFees = dialog.Fees();
  });
}

void TcalcAmort::IntOnlyPeriodsClick() {
  guarded(this, [this] {
    TfrmIntOnlyPeriods dialog(this);
    if (dialog.ShowIntOnlyPeriods(buffer_->iIntOnlyPeriods) != QDialog::Accepted)
      return;
    buffer_->iIntOnlyPeriods = dialog.Periods();
    CalculateSchedule();
  });
}

// The schedule window's report commands: the printed schedule, the
// schedule summary and the APR detail.

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

#include "platform/error_guard.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "schedule/amort_summary_form.h"
#include "schedule/apr_detail_form.h"

#include <QAction>

using namespace amort_window;

void TcalcAmort::BuildReportCommands() {
  for (QAction *a : {btnPrint, mnuPrint, mnuSchedule, mnuAPRDetail, mnuSummary})
    unbuilt_.remove(a);
  connect(btnPrint, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuPrint, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuSchedule, &QAction::triggered, this, &TcalcAmort::PrintClick);
  connect(mnuAPRDetail, &QAction::triggered, this, &TcalcAmort::AprDetailClick);
  connect(mnuSummary, &QAction::triggered, this, &TcalcAmort::SummaryClick);
}

void TcalcAmort::PrintClick() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    ReadInputs();
    // Whether the borrower and collateral details go on the pages.
    buffer_->ShowAccount = platform::Ask(this, LoadStr(Sid::SRptAskBorrower), platform::MsgButtons::YesNo) ==
                           platform::MsgAnswer::Yes;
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

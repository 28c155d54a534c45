// The schedule window's truth-in-lending disclosure and charts commands.

#include "schedule/amort_calc.h"

#include "engine/code_tables.h"
#include "platform/error_guard.h"
#include "schedule/amort_charts_form.h"
#include "schedule/apr_disclosure_form.h"

#include <QAction>

void TcalcAmort::BuildDisclosureCommands() {
  for (QAction *a : {mnuAPRDisclosure, btnChart, mnuCharts})
    unbuilt_.remove(a);
  connect(mnuAPRDisclosure, &QAction::triggered, this, &TcalcAmort::AprDisclosureClick);
  connect(btnChart, &QAction::triggered, this, &TcalcAmort::ChartsClick);
  connect(mnuCharts, &QAction::triggered, this, &TcalcAmort::ChartsClick);
}

void TcalcAmort::AprDisclosureClick() {
  guarded(this, [this] {
    // The dialog edits a copy; the schedule takes it only after OK.
    TfrmAprInfoTransferClass info = buffer_->AprInfo;
    TfrmAprInfo dialog(this);
    dialog.SetLoanRec(&buffer_->GetLoanRec());
    dialog.SetAprInfo(&info);
    if (dialog.exec() != QDialog::Accepted)
      return;
    // The record is kept in the schedule's file: a record that differs from
    // the one held (what the user typed, and the defaults the dialog fills in
    // on its first use) is a change to save.
    if (!(info == buffer_->AprInfo))
      unsaved_ = true;
    buffer_->SetAprInfo(info);
    buffer_->LateChargeKind = dialog.LateChargeKind();
    buffer_->PrintAPRDisclosure(this);
  });
}

void TcalcAmort::ChartsClick() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    const int code = TFrequencyTable::Indexes(buffer_->PYR) ? buffer_->PYR : 6;
    TfrmCharts charts(this);
    charts.ShowCharts(&buffer_->Rows, PeriodsPerYear[code], ShowButtonHints());
    charts.exec();
  });
}

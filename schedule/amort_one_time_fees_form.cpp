/*
 * Asks for the total of one-time fees in a modal dialog. ShowFees stores the given amount, puts it
 * into a money-formatted edit that refuses negatives, and runs the dialog. done() copies the
 * edit's value into holder_.Rec.Fees on every close, accepted or not, and Fees() returns that
 * value.
 */
#include "schedule/amort_one_time_fees_form.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"
#include "schedule/value_dialog_parts.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kFeesHelp = 342;
} // namespace

TcbOneTimeFees::TcbOneTimeFees() { Rec.Prompts = {LoadStr(Sid::SSdFeesInfo), LoadStr(Sid::SSdFeesPrompt)}; }

TfrmOneTimeFees::TfrmOneTimeFees(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSdFeesCaption));
  lOneInfo = new QLabel(holder_.Rec.Prompts[0], this);
  lOneTimeText = new QLabel(holder_.Rec.Prompts[1], this);
  oedOneTimeFees = new TqdNumEdit(this);
  oedOneTimeFees->ApplyMaskFormat(AppMasks().MoneyFormat);
  oedOneTimeFees->SetAcceptNegatives(false);
  platform::SetHelpContext(oedOneTimeFees, kFeesHelp);
  const TValueDialogParts parts = BuildValueDialog(this, {lOneInfo}, lOneTimeText, oedOneTimeFees, kFeesHelp);
  btnClose = parts.ok;
  btnHelp = parts.help;
  // Neither button takes the default role when it has focus.
  btnClose->setAutoDefault(false);
  btnHelp->setAutoDefault(false);
  resize(316, 122);
}

TfrmOneTimeFees::~TfrmOneTimeFees() = default;

int TfrmOneTimeFees::ShowFees(long double fees) {
  holder_.Rec.Fees = fees;
  oedOneTimeFees->SetNumericValue(fees);
  return exec();
}

void TfrmOneTimeFees::done(int result) {
  // Unlike the interest-only count, the amount is stored unrounded.
  holder_.Rec.Fees = oedOneTimeFees->NumericValue();
  QDialog::done(result);
}

/*
 * Dialog that shows a balloon period's amount in a money edit that accepts negatives. ShowBalloon
 * stores period and amount in the holder record, loads the edit and runs the dialog modally; done
 * copies the edit's value back into the record before closing.
 */
#include "schedule/amort_balloon_form.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "resources/string_table.h"
#include "schedule/value_dialog_parts.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kBalloonHelp = 323;
} // namespace

TcbBalloonInfo::TcbBalloonInfo() {
  Rec.Prompts = {LoadStr(Sid::SSdBalloonPrompt), LoadStr(Sid::SSdBalloonPrompt), LoadStr(Sid::SSdBalloonSolveNote),
                 LoadStr(Sid::SSdBalloonInfo)};
}

TfrmBalloonInfo::TfrmBalloonInfo(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSdBalloonCaption));
  lHelpText2 = new QLabel(holder_.Rec.Prompts[3], this);
  Label1 = new QLabel(LoadStr(Sid::SSdBalloonSolveNote), this);
  lBalloonAmount = new QLabel(holder_.Rec.Prompts[1], this);
  oedBalloonAmount = new TqdNumEdit(this);
  oedBalloonAmount->ApplyMaskFormat(AppMasks().MoneyFormat);
  oedBalloonAmount->SetAcceptNegatives(true);
  const TValueDialogParts parts = BuildValueDialog(this, {lHelpText2, Label1}, lBalloonAmount, oedBalloonAmount,
                                                   kBalloonHelp);
  btnClose = parts.ok;
  btnHelp = parts.help;
  // Neither Enter nor Escape answers for a button.
  btnClose->setAutoDefault(false);
  btnHelp->setAutoDefault(false);
  resize(383, 159);
}

TfrmBalloonInfo::~TfrmBalloonInfo() = default;

int TfrmBalloonInfo::ShowBalloon(qint32 period, double amount) {
  holder_.Rec.Period = period;
  holder_.Rec.Amount = amount;
  oedBalloonAmount->SetNumericValue(amount);
  return exec();
}

void TfrmBalloonInfo::done(int result) {
  // Runs for every way the dialog closes, so the record holds the edit's value after OK and after
  // Escape alike.
  holder_.Rec.Amount = static_cast<double>(oedBalloonAmount->NumericValue());
  QDialog::done(result);
}

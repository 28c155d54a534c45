/*
 * Asks for the number of initial interest-only periods in a modal dialog. ShowIntOnlyPeriods
 * stores the given count, puts it into the edit and runs the dialog. done() runs on every close
 * and stores the edit's value, rounded by RoundedPeriod, in holder_.Rec.Periods, so Periods()
 * holds that value even after a rejection. An event filter on the edit and both buttons turns the
 * X and x keys into a rejection.
 */
#include "schedule/amort_int_only_form.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"
#include "schedule/copy_amount_form.h" // RoundedPeriod
#include "schedule/value_dialog_parts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Help topic shared by the edit and the dialog's help button.
constexpr int kIntOnlyHelp = 327;
} // namespace

TcbIntOnlyPeriods::TcbIntOnlyPeriods() {
  // holder_ is built before the dialog's constructor body runs, so the labels can read these
  // prompts.
  Rec.Prompts = {LoadStr(Sid::SSdIntOnlyInfo), LoadStr(Sid::SSdIntOnlyPrompt)};
}

TfrmIntOnlyPeriods::TfrmIntOnlyPeriods(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSdIntOnlyCaption));
  lOneInfo = new QLabel(holder_.Rec.Prompts[0], this);
  lOnlyPeriods = new QLabel(holder_.Rec.Prompts[1], this);
  oedIntOnlyPeriods = new TqdNumEdit(this);
  oedIntOnlyPeriods->ApplyMaskFormat(AppMasks().CountFormat);
  oedIntOnlyPeriods->SetAcceptNegatives(false);
  platform::SetHelpContext(oedIntOnlyPeriods, kIntOnlyHelp);
  const TValueDialogParts parts =
      BuildValueDialog(this, {lOneInfo}, lOnlyPeriods, oedIntOnlyPeriods, kIntOnlyHelp);
  btnClose = parts.ok;
  btnHelp = parts.help;
  // OK is the default button, so Enter accepts the dialog.
  btnClose->setDefault(true);
  // The dialog sees the keys first.
  oedIntOnlyPeriods->installEventFilter(this);
  btnClose->installEventFilter(this);
  btnHelp->installEventFilter(this);
  resize(316, 122);
}

TfrmIntOnlyPeriods::~TfrmIntOnlyPeriods() = default;

int TfrmIntOnlyPeriods::ShowIntOnlyPeriods(qint32 periods) {
  holder_.Rec.Periods = periods;
  oedIntOnlyPeriods->SetNumericValue(periods);
  return exec();
}

bool TfrmIntOnlyPeriods::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent *>(event)->text();
    // Returning true consumes the key, so the letter never reaches the numeric edit.
    if (text == QLatin1String("x") || text == QLatin1String("X")) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmIntOnlyPeriods::done(int result) {
  // This also runs on Escape, on the close box and on the X key, so callers must check exec()'s
  // result before using Periods().
  holder_.Rec.Periods = RoundedPeriod(oedIntOnlyPeriods->NumericValue());
  QDialog::done(result);
}

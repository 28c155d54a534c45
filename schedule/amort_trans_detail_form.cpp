/*
 * Lets the user step through a schedule's transaction rows one at a time and edit a row's date,
 * payment, extra payment, advance and rate. TbufAmortCFDetail keeps a working copy of the rows
 * (WorkRows) and the record shown (Detail). It writes edits back into the current row and inserts
 * extra-payment, advance and rate-change rows. It also copies amounts over ranges of rows.
 * TfrmAmortDetail is the modal dialog. SetData loads the rows, and each Prior, Next or OK runs
 * ReadInputs (date check, ReadDetail, StoreCurrentRow) and then ApplyEdits before it moves or
 * calls CopyBack. The caller's rows change only in CopyBack, on OK; ShowPeriodDetail wraps the
 * whole exchange.
 */
#include "schedule/amort_trans_detail_form.h"

#include "engine/cash_schedule.h"
#include "engine/code_tables.h"
#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/date_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "schedule/amort_buffer.h"
#include "schedule/copy_amount_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Help context number shared by the dialog's context help and its Help button.
constexpr int kDetailHelp = 55;
// Labels written into rows are cut to 8 characters, while the shown and transfer label keeps up to
// 15.
constexpr int kLabelWidth = 8;

// Fixed money and rate masks, used only when AppMasks().CountryCode is 1; any other country takes
// its masks from AppMasks (see the constructor's money and rate helpers).
const TMaskFormat kMoney{.Decimals = 2, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                         .Spaces = 0, .UseThousandSeparator = true};
const TMaskFormat kRate{.Decimals = 4, .Digits = 2, .LeftInfo = {}, .RightInfo = QStringLiteral("%"), .Spaces = 0,
                        .UseThousandSeparator = false};

// The only rows that CopyPayments, SetAllCalcPmt(true) and MarkCalcFrom set or zero; extra
// payments, advances and rate changes are left alone.
bool IsRegularPayment(const TTransactionClass &row) { return row.Event == EventKind::Payment && !row.IsExtraPmt; }

// Converts an engine day number to a QDate through DecodeDate; FromQDate below goes the other way,
// so the date edit and the record stay in the engine's day numbers.
QDate ToQDate(double day) {
  int y = 0, m = 0, d = 0;
  TcalcDateMathEx::DecodeDate(day, y, m, d);
  return QDate(y, m, d);
}

double FromQDate(const QDate &date) { return TcalcDateMathEx::EncodeDate(date.year(), date.month(), date.day()); }

} // namespace

QString DatePickerFormat() {
  // The masks write "m" and "M" alike for the month; a picker reads "m" as
  // minutes.
  QString format = AppMasks().DateMask(true);
  format.replace(QLatin1Char('m'), QLatin1Char('M'));
  return format;
}

// --- TbufAmortCFDetail -------------------------------------------------------

TbufAmortCFDetail::TbufAmortCFDetail() {
  // Prompt i becomes the text of labels_[i] in ShowInputs, while the constructor places labels_ by
  // DetailPrompt values, so this order must agree with DetailPrompt's numbering.
  const Sid prompts[17] = {Sid::SSwDetailPeriod,       Sid::SSwDetailDate,         Sid::SSwDetailPayment,
                           Sid::SSwDetailExtraPmt,     Sid::SSwDetailPrincipal,    Sid::SSwDetailInterest,
                           Sid::SSwDetailBalance,      Sid::SSwDetailRate,         Sid::SSwDetailPeriodicRate,
                           Sid::SSwDetailDailyRate,    Sid::SSwDetailAccrualRate,  Sid::SSwDetailAccruedInt,
                           Sid::SSwDetailRunningPmt,   Sid::SSwDetailRunningPrin,  Sid::SSwDetailRunningInt,
                           Sid::SSwDetailRunningAccrued, Sid::SSwDetailAdvance};
  for (int i = 0; i < 17; ++i)
    Detail.DetailPrompts[static_cast<size_t>(i)] = LoadStr(prompts[i]);
}

// Raises schedule error 1003 for a null list and 1032 for an empty one. Rows keeps the caller's
// list for CopyBack; all editing happens on the WorkRows copy.
void TbufAmortCFDetail::LoadRows(TTransactionsList *rows, int index) {
  if (!rows)
    RaiseScheduleError(1003);
  if (rows->IsEmpty())
    RaiseScheduleError(1032);
  Rows = rows;
  TTransactionsList::CopyTo(*rows, &WorkRows);
  // Each use of the dialog reports its own rate change only.
  LastChangedRow = 0;
  // An out-of-range index is pulled to the nearest row: 12 with 10 rows opens row 9, and -1 opens
  // row 0.
  SetIndex(std::clamp(index, 0, WorkRows.Count() - 1));
}

void TbufAmortCFDetail::SetIndex(int index) { LoadRecord(index); }

// Splits the row's one amount by kind: an extra row holding 200 gives Payment 0 and ExtraPmt 200.
// The rate is kept as a fraction and shown in percent, so 0.065 shows as 6.5. The Orig values and
// the private copies are the baseline that StoreCurrentRow and ApplyEdits compare against to find
// what the user changed.
void TbufAmortCFDetail::LoadRecord(int index) {
  if (index < 0 || index >= WorkRows.Count())
    RaiseScheduleError(1032);
  const TTransactionClass &r = *WorkRows[index];
  Index = index;
  Detail.PeriodLabel = r.strPmtNoYr.left(15);
  Detail.Date = WholeDay(r.dTransDate);
  Detail.Payment = r.IsExtraPmt ? 0.0 : static_cast<double>(r.fltPmt);
  Detail.ExtraPmt = r.IsExtraPmt ? static_cast<double>(r.fltPmt) : 0.0;
  Detail.Principal = static_cast<double>(r.fltPrincipalPaid);
  Detail.Interest = static_cast<double>(r.fltInterestAccrued);
  Detail.Balance = static_cast<double>(r.fltBalance);
  Detail.Rate = static_cast<float>(r.sRate * 100.0L);
  Detail.PeriodicRate = static_cast<float>(r.fltPeriodicRate);
  Detail.DailyRate = static_cast<float>(r.fltDailyRate);
  Detail.AccrualRate = static_cast<float>(r.fltAccrualRate);
  Detail.AccruedInterest = static_cast<double>(r.fltInterestAccrued);
  Detail.RunningPmt = r.fltRunningPmt;
  Detail.RunningPrincipal = r.fltRunningPrincipalPaid;
  Detail.RunningInterest = r.fltRunningInterestAccrued;
  Detail.RunningAccruedInt = r.fltRunningInterestAccrued;
  Detail.Advance = static_cast<double>(r.fltAdvance);
  OrigRate = Detail.Rate;
  OrigAdvance = Detail.Advance;
  OrigExtra = Detail.ExtraPmt;
  origPayment_ = Detail.Payment;
  origDate_ = Detail.Date;
  // These flags decide whether ShowInputs enables Prior and Next.
  AtFirst = Index == 0;
  AtLast = Index == WorkRows.Count() - 1;
}

void TbufAmortCFDetail::GetInputs(TAmortCFDetailTransferRec &dest) const { dest = Detail; }

// Copies every field except DetailPrompts, so the prompt texts loaded by the constructor survive a
// round trip through the controls.
void TbufAmortCFDetail::SetInputs(const TAmortCFDetailTransferRec &source) {
  Detail.PeriodLabel = source.PeriodLabel.left(15);
  Detail.Date = source.Date;
  Detail.Payment = source.Payment;
  Detail.ExtraPmt = source.ExtraPmt;
  Detail.Principal = source.Principal;
  Detail.Interest = source.Interest;
  Detail.Balance = source.Balance;
  Detail.Rate = source.Rate;
  Detail.PeriodicRate = source.PeriodicRate;
  Detail.DailyRate = source.DailyRate;
  Detail.AccrualRate = source.AccrualRate;
  Detail.AccruedInterest = source.AccruedInterest;
  Detail.RunningPmt = source.RunningPmt;
  Detail.RunningPrincipal = source.RunningPrincipal;
  Detail.RunningInterest = source.RunningInterest;
  Detail.RunningAccruedInt = source.RunningAccruedInt;
  Detail.Advance = source.Advance;
  Detail.CalcPmt = source.CalcPmt;
  Detail.MoveByYear = source.MoveByYear;
}

// Writes into WorkRows[Index] and does nothing if Index is out of range. Only the amount that fits
// the row's kind is taken; for example, a payment typed on a rate-change row is not stored.
void TbufAmortCFDetail::StoreCurrentRow() {
  if (Index < 0 || Index >= WorkRows.Count())
    return;
  TTransactionClass &r = *WorkRows[Index];
  // Only what the user changed is written: an untouched amount keeps its
  // full precision, and the figures the engine computes (principal,
  // interest, balances, totals) are its own to set again.
  if (r.IsExtraPmt) {
    if (Detail.ExtraPmt != OrigExtra)
      r.fltPmt = Detail.ExtraPmt;
  } else if (r.Event == EventKind::Payment) {
    if (Detail.Payment != origPayment_) {
      r.fltPmt = Detail.Payment;
      r.IsCalculated = 0; // a typed payment holds
    }
  } else if (r.Event == EventKind::Loan) {
    if (Detail.Advance != OrigAdvance)
      r.fltAdvance = Detail.Advance;
  }
  r.strPmtNoYr = Detail.PeriodLabel.left(kLabelWidth);
  if (Detail.Date != origDate_)
    r.dTransDate = WholeDay(Detail.Date);
  // A real rate change on another kind of row becomes a rate-change row of
  // its own (ApplyEdits); the row keeps a rate typed within the tolerance.
  if (Detail.Rate != OrigRate &&
      (r.Event == EventKind::RateChange || std::fabs(OrigRate - Detail.Rate) <= 0.0001f))
    r.sRate = static_cast<long double>(Detail.Rate) / 100.0L;
}

// Clones row p into p+1 with the same date and rate, zero amounts and both flags cleared; the
// caller sets Event and the amount. Later rows are renumbered up by one, so if row p has number 4,
// the new row gets 5 and the old 5 and 6 become 6 and 7. Index is not moved, so a caller that
// inserts before the current row must find it again, as CopyInserted does. p must be a valid
// index.
TTransactionClass *TbufAmortCFDetail::InsertAfter(int p) {
  const TTransactionClass &source = *WorkRows[p];
  auto row = std::make_unique<TTransactionClass>(source);
  row->iTransNo = static_cast<qint16>(source.iTransNo + 1);
  row->strPmtNoYr = QString::number(row->iTransNo).left(kLabelWidth);
  row->dTransDate = WholeDay(source.dTransDate);
  row->sRate = source.sRate;
  row->IsCalculated = 0;
  row->IsExtraPmt = 0;
  row->fltPmt = 0;
  row->fltAdvance = 0;
  TTransactionClass *inserted = WorkRows.Insert(p + 1, std::move(row));
  for (int i = p + 2; i < WorkRows.Count(); ++i) {
    TTransactionClass &later = *WorkRows[i];
    later.iTransNo = static_cast<qint16>(later.iTransNo + 1);
    later.strPmtNoYr = QString::number(later.iTransNo).left(kLabelWidth);
  }
  AtLast = Index == WorkRows.Count() - 1;
  return inserted;
}

// Three checks run in turn against the Orig baseline: extra payment, advance and rate. If the
// current row already has the matching kind, StoreCurrentRow has stored the value and later
// payments only need recalculating. Otherwise a new row of that kind is inserted after p, and
// Detail and its baseline go back to zero for the current row. ExtraAllowed and AdvanceAllowed
// come from ReadInputs.
void TbufAmortCFDetail::ApplyEdits() {
  int p = Index;
  if (p < 0 || p >= WorkRows.Count())
    return;
  if (std::fabs(OrigExtra - Detail.ExtraPmt) > 0.01 && ExtraAllowed) {
    if (WorkRows[p]->IsExtraPmt) {
      MarkCalcFrom(p + 1);
    } else {
      TTransactionClass *n = InsertAfter(p);
      n->Event = EventKind::Payment;
      n->IsExtraPmt = 1;
      n->fltPmt = Detail.ExtraPmt;
      Detail.ExtraPmt = 0;
      OrigExtra = 0;
      MarkCalcFrom(p + 2);
      RelabelRows();
      // p moves onto the new extra row so the advance and rate steps work after it.
      ++p;
    }
  }
  if (std::fabs(OrigAdvance - Detail.Advance) > 0.01 && AdvanceAllowed) {
    if (WorkRows[p]->Event == EventKind::Loan) {
      MarkCalcFrom(p + 1);
    } else {
      TTransactionClass *n = InsertAfter(p);
      n->Event = EventKind::Loan;
      n->fltAdvance = Detail.Advance;
      Detail.Advance = 0;
      OrigAdvance = 0;
      MarkCalcFrom(p + 2);
      RelabelRows();
    }
  }
  // LastChangedRow becomes p, or p+1 when a rate-change row is inserted; ShowPeriodDetail reports
  // it to the caller.
  if (std::fabs(OrigRate - Detail.Rate) > 0.0001f) {
    LastChangedRow = p;
    if (WorkRows[p]->Event != EventKind::RateChange) {
      const long double rate = static_cast<long double>(Detail.Rate) / 100.0L;
      TTransactionClass *n = InsertAfter(p);
      n->Event = EventKind::RateChange;
      n->sRate = rate;
      LastChangedRow = p + 1;
      // The new rate runs forward to the next rate-change row. With a change at row 4 and an
      // existing rate-change row at old index 9, row 5 is inserted, rows 6 to 9 take the rate, and
      // the old row, now at 10, stops the loop. The current row keeps its old rate.
      for (int i = p + 2; i < WorkRows.Count() && WorkRows[i]->Event != EventKind::RateChange; ++i)
        WorkRows[i]->sRate = rate;
      MarkCalcFrom(p + 2);
      RelabelRows();
    } else {
      MarkCalcFrom(p + 1);
    }
    // Resetting the baseline keeps a second ApplyEdits with the same typed rate from inserting
    // another row.
    OrigRate = Detail.Rate;
  }
}

// By year, moves to the first later row whose DateDiffYMD gives exactly one year. If there is
// none, or Index is already last, Index stays and Detail is not reloaded.
void TbufAmortCFDetail::MoveNext(bool byYear) {
  if (Index >= WorkRows.Count() - 1)
    return;
  if (!byYear) {
    SetIndex(Index + 1);
    return;
  }
  const double from = WorkRows[Index]->dTransDate;
  for (int j = Index + 1; j < WorkRows.Count(); ++j) {
    qint16 days = 0, months = 0, years = 0;
    TcalcDateMathEx::DateDiffYMD(days, months, from, WorkRows[j]->dTransDate, years);
    if (years == 1) {
      SetIndex(j);
      return;
    }
  }
}

// Mirror of MoveNext: by year it searches back for the first row exactly one year before the
// current one, and stays put if none is found.
void TbufAmortCFDetail::MovePrior(bool byYear) {
  if (Index <= 0)
    return;
  if (!byYear) {
    SetIndex(Index - 1);
    return;
  }
  const double from = WorkRows[Index]->dTransDate;
  for (int j = Index - 1; j >= 0; --j) {
    qint16 days = 0, months = 0, years = 0;
    TcalcDateMathEx::DateDiffYMD(days, months, WorkRows[j]->dTransDate, from, years);
    if (years == 1) {
      SetIndex(j);
      return;
    }
  }
}

// Only OkClick calls this, so Cancel after any number of edits leaves the caller's rows untouched.
// A null Rows raises 1003.
void TbufAmortCFDetail::CopyBack() {
  if (!Rows)
    RaiseScheduleError(1003);
  TTransactionsList::CopyTo(WorkRows, Rows);
}

// Row 0 is never part of a copy range. With 10 rows, from may be 1 to 8 and to may be 2 to 9, and
// from must be below to.
bool TbufAmortCFDetail::CopyRangeValid(int from, int to) const {
  const int count = WorkRows.Count();
  return !(from <= 0 || from > count - 2 || to < 2 || to > count - 1 || from >= to);
}

// Turns an annual percent into a per-period multiplier, so 6% with 12 periods gives 1.005. Zero
// growth or a period count of zero or less gives 1.
double TbufAmortCFDetail::Factor(double growthPct, int periodsPerYear) {
  if (growthPct == 0 || periodsPerYear <= 0)
    return 1.0;
  return growthPct / periodsPerYear / 100.0 + 1.0;
}

// Raises 1033 if from is 0 or less or to is past the last row. The growth step is taken only after
// each regular payment, so other rows in the range neither get the amount nor count as a step.
// Example: 1000 at 12% with 12 periods gives 1000, then 1010, then 1020.10.
void TbufAmortCFDetail::CopyPayments(double amount, double growthPct, int from, int to, int periodsPerYear) {
  if (to > WorkRows.Count() - 1 || from <= 0)
    RaiseScheduleError(1033);
  const double factor = Factor(growthPct, periodsPerYear);
  for (int i = from; i <= to; ++i) {
    TTransactionClass &r = *WorkRows[i];
    if (!IsRegularPayment(r))
      continue;
    r.fltPmt = amount;
    r.IsCalculated = 0; // a copied amount holds
    // Keeping Detail and the baseline equal to the copied amount lets the edit show it and stops
    // StoreCurrentRow from reading it as a user change.
    if (i == Index) {
      Detail.Payment = amount;
      origPayment_ = amount;
      Detail.CalcPmt = false;
    }
    amount *= factor;
  }
}

// Inserts one row after each row from..to of the list as it was before copying. Each insertion
// shifts the next original row down one, so p steps by 2: from 3 to 5 inserts after 3, then 5 (old
// 4), then 7 (old 5). Raises 1033 for the same bounds as CopyPayments.
void TbufAmortCFDetail::CopyInserted(double amount, double growthPct, int from, int to, int periodsPerYear,
                                     bool advance) {
  if (to > WorkRows.Count() - 1 || from <= 0)
    RaiseScheduleError(1033);
  const double factor = Factor(growthPct, periodsPerYear);
  const TTransactionClass *current = WorkRows[Index];
  int p = from;
  for (int k = 0; k <= to - from; ++k, p += 2) {
    const bool atCurrent = WorkRows[p] == current;
    TTransactionClass *n = InsertAfter(p);
    if (advance) {
      n->Event = EventKind::Loan;
      n->fltAdvance = amount;
    } else {
      n->Event = EventKind::Payment;
      n->IsExtraPmt = 1;
      n->fltPmt = amount;
    }
    // Inserting after the shown row puts the amount into Detail with an equal baseline, so
    // ApplyEdits sees no change and adds no second row.
    if (atCurrent) {
      if (advance)
        OrigAdvance = Detail.Advance = amount;
      else
        OrigExtra = Detail.ExtraPmt = amount;
    }
    amount *= factor;
  }
  // New advances change what the later payments must repay.
  if (advance)
    MarkCalcFrom(from + 2);
  RelabelRows();
  // Insertions before the shown row moved it, so Index, the end flags and the relabelled label are
  // taken again from the same row object.
  Index = WorkRows.IndexOf(current);
  AtFirst = Index == 0;
  AtLast = Index == WorkRows.Count() - 1;
  Detail.PeriodLabel = current->strPmtNoYr;
}

void TbufAmortCFDetail::CopyAdvances(double amount, double growthPct, int from, int to, int periodsPerYear) {
  CopyInserted(amount, growthPct, from, to, periodsPerYear, true);
}

void TbufAmortCFDetail::CopyExtraPayments(double amount, double growthPct, int from, int to, int periodsPerYear) {
  CopyInserted(amount, growthPct, from, to, periodsPerYear, false);
}

// True marks every regular payment as calculated and zeroes it for the engine to fill. False
// clears IsCalculated on all rows and keeps their amounts. CalcPmtFlag is left for ReadInputs to
// take from the checkbox.
void TbufAmortCFDetail::SetAllCalcPmt(bool value) {
  for (int i = 0; i < WorkRows.Count(); ++i) {
    TTransactionClass &r = *WorkRows[i];
    if (!value) {
      r.IsCalculated = 0;
    } else if (IsRegularPayment(r)) {
      r.IsCalculated = 1;
      r.fltPmt = 0;
      if (i == Index)
        Detail.Payment = origPayment_ = 0;
    }
  }
  Detail.CalcPmt = value;
}

// A date must fall strictly between the neighbouring rows' days, so a date equal to a neighbour's
// is refused. The first row has no lower bound and the last row has no upper bound.
bool TbufAmortCFDetail::IsDateValid(double date) const {
  const double day = WholeDay(date);
  if (Index > 0 && !(WholeDay(WorkRows[Index - 1]->dTransDate) < day))
    return false;
  if (Index + 1 < WorkRows.Count() && !(WholeDay(WorkRows[Index + 1]->dTransDate) > day))
    return false;
  return true;
}

// Does nothing unless CalcPmtFlag is set. A negative start is treated as 0, and each regular
// payment from start on is marked calculated and zeroed.
void TbufAmortCFDetail::MarkCalcFrom(int start) {
  if (!CalcPmtFlag)
    return;
  for (int i = std::max(start, 0); i < WorkRows.Count(); ++i) {
    TTransactionClass &r = *WorkRows[i];
    if (IsRegularPayment(r)) {
      r.IsCalculated = 1;
      r.fltPmt = 0;
    }
  }
}

void TbufAmortCFDetail::RelabelRows() { TbufVoroRovuz::NumberRows(WorkRows); }

// --- TfrmAmortDetail ---------------------------------------------------------

TfrmAmortDetail::TfrmAmortDetail(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSwDetailCaption));
  platform::SetHelpContext(this, kDetailHelp);
  platform::AddHelpKey(this);

  auto *menuBar = new QMenuBar(this);
  QMenu *payments = menuBar->addMenu(LoadStr(Sid::SSwDetailPaymentsMenu));
  mnuSetCalcPmtFlagTrue = payments->addAction(LoadStr(Sid::SSwDetailAllRecalc));
  mnuSetCalcPmtFlagTrue->setStatusTip(LoadStr(Sid::SSwDetailAllRecalcHint));
  mnuSetCalcPmtFlagTrue->setToolTip(LoadStr(Sid::SSwDetailAllRecalcHint));
  mnuSetCalcPmtFlagFalse = payments->addAction(LoadStr(Sid::SSwDetailNoRecalc));
  mnuSetCalcPmtFlagFalse->setStatusTip(LoadStr(Sid::SSwDetailNoRecalcHint));
  mnuSetCalcPmtFlagFalse->setToolTip(LoadStr(Sid::SSwDetailNoRecalcHint));
  payments->setToolTipsVisible(true);
  connect(mnuSetCalcPmtFlagTrue, &QAction::triggered, this, &TfrmAmortDetail::SetCalcPmtFlagTrueClick);
  connect(mnuSetCalcPmtFlagFalse, &QAction::triggered, this, &TfrmAmortDetail::SetCalcPmtFlagFalseClick);

  // Any country code other than 1 takes the masks from AppMasks instead of kMoney and kRate.
  const bool national = AppMasks().CountryCode != 1;
  // Read-only money edits accept negatives and editable ones do not; rate edits never do.
  auto money = [&](bool editable) {
    auto *e = new TqdNumEdit(this);
    e->ApplyMaskFormat(national ? AppMasks().MoneyFormat : kMoney);
    e->SetReadOnly(!editable);
    e->SetAcceptNegatives(!editable);
    return e;
  };
  auto rate = [&](bool editable) {
    auto *e = new TqdNumEdit(this);
    e->ApplyMaskFormat(national ? AppMasks().RateFormat : kRate);
    e->SetReadOnly(!editable);
    e->SetAcceptNegatives(false);
    return e;
  };
  // Disabled, yet ReadDetail reads its text back, so the shown label round-trips unchanged.
  oedPmtNo = new QLineEdit(this);
  oedPmtNo->setMaxLength(15);
  oedPmtNo->setEnabled(false);
  oedDate = new platform::TDateEdit(this);
  oedDate->setCalendarPopup(true);
  oedDate->setDisplayFormat(DatePickerFormat());
  // The dialog's eventFilter checks the date when this edit loses focus.
  oedDate->installEventFilter(this);
  oedPayment = money(true);
  oedExtraPmt = money(true);
  oedfltAdvance = money(true);
  oedRate = rate(true);
  oedPrincipal = money(false);
  OedInterest = money(false);
  oedBalance = money(false);
  oedPeriodRate = rate(false);
  oedDailyRate = rate(false);
  oedAccruedInt = money(false);
  oedRunningPmt = money(false);
  oedRunningPrincipal = money(false);
  oedRunningInt = money(false);
  oedfltRunningAccruedInt = money(false);

  auto copyButton = [&](Sid hint) {
    auto *b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setToolTip(LoadStr(hint));
    return b;
  };
  btnCopyAmount = copyButton(Sid::SSwDetailCopyPaymentsHint);
  btnExtraPmt = copyButton(Sid::SSwDetailCopyExtraHint);
  btnAdvance = copyButton(Sid::SSwDetailCopyAdvancesHint);
  connect(btnCopyAmount, &QToolButton::clicked, this, &TfrmAmortDetail::CopyAmountClick);
  connect(btnExtraPmt, &QToolButton::clicked, this, &TfrmAmortDetail::CopyExtraClick);
  connect(btnAdvance, &QToolButton::clicked, this, &TfrmAmortDetail::CopyAdvanceClick);

  for (auto &label : labels_)
    label = new QLabel(this);
  auto *grid = new QGridLayout;
  auto place = [&](int row, int column, int prompt, QWidget *edit, QWidget *extra = nullptr) {
    QLabel *label = labels_[static_cast<size_t>(prompt)];
    label->setBuddy(edit);
    grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, row, column + 1);
    if (extra)
      grid->addWidget(extra, row, column + 2);
  };
  using namespace DetailPrompt;
  place(0, 0, Period, oedPmtNo);
  place(1, 0, Date, oedDate);
  place(2, 0, Payment, oedPayment, btnCopyAmount);
  place(3, 0, ExtraPmt, oedExtraPmt, btnExtraPmt);
  place(4, 0, Advance, oedfltAdvance, btnAdvance);
  place(5, 0, Rate, oedRate);
  place(6, 0, Principal, oedPrincipal);
  place(7, 0, Interest, OedInterest);
  place(0, 3, Balance, oedBalance);
  place(1, 3, PeriodicRate, oedPeriodRate);
  place(2, 3, DailyRate, oedDailyRate);
  place(3, 3, AccruedInterest, oedAccruedInt);
  place(4, 3, RunningPmt, oedRunningPmt);
  place(5, 3, RunningPrincipal, oedRunningPrincipal);
  place(6, 3, RunningInterest, oedRunningInt);
  place(7, 3, RunningAccruedInt, oedfltRunningAccruedInt);
  // AccrualRate has a prompt but no edit, so its label is hidden.
  labels_[AccrualRate]->hide();

  cbxCalcPmt = new QCheckBox(LoadStr(Sid::SSwDetailCalcPmt), this);
  chbxAnnual = new QCheckBox(LoadStr(Sid::SSwDetailMoveByYear), this);
  connect(cbxCalcPmt, &QCheckBox::clicked, this, &TfrmAmortDetail::CalcPmtClick);
  auto *checks = new QHBoxLayout;
  checks->addWidget(cbxCalcPmt);
  checks->addWidget(chbxAnnual);
  checks->addStretch();

  btnPrior = new QPushButton(LoadStr(Sid::SSwDetailPrior), this);
  btnNext = new QPushButton(LoadStr(Sid::SSwDetailNext), this);
  btnOK = new QPushButton(LoadStr(Sid::SSwOK), this);
  btnCancel = new QPushButton(LoadStr(Sid::SSwCancel), this);
  btnHelp = new QPushButton(LoadStr(Sid::SSwHelp), this);
  // With autoDefault off on the other buttons, Enter triggers OK only.
  for (QPushButton *b : {btnPrior, btnNext, btnCancel, btnHelp})
    b->setAutoDefault(false);
  btnOK->setDefault(true);
  connect(btnPrior, &QPushButton::clicked, this, &TfrmAmortDetail::PriorClick);
  connect(btnNext, &QPushButton::clicked, this, &TfrmAmortDetail::NextClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmAmortDetail::OkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kDetailHelp); });
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnPrior);
  buttons->addWidget(btnNext);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);

  auto *layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(grid);
  layout->addLayout(checks);
  layout->addLayout(buttons);
}

TfrmAmortDetail::~TfrmAmortDetail() = default;

// The editable flags are set before LoadRows, which raises on a null or empty list.
// UpdatePaymentEnabled, run by ShowInputs, then decides the payment controls.
void TfrmAmortDetail::SetData(TTransactionsList *rows, int rowIndex, int periodsPerYear, bool rateEditable,
                              bool paymentEditable) {
  buffer_.RateEditable = rateEditable;
  buffer_.PaymentEditable = paymentEditable;
  periodsPerYear_ = periodsPerYear;
  buffer_.LoadRows(rows, rowIndex);
  oedDate->setEnabled(true);
  oedRate->setEnabled(rateEditable);
  btnCopyAmount->setEnabled(paymentEditable);
  ShowInputs();
}

// Refills the controls from the buffer each time the dialog appears.
void TfrmAmortDetail::showEvent(QShowEvent *event) {
  ShowInputs();
  QDialog::showEvent(event);
}

void TfrmAmortDetail::ShowInputs() {
  TAmortCFDetailTransferRec rec;
  buffer_.GetInputs(rec);
  for (size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->setText(rec.DetailPrompts[i]);
  oedPmtNo->setText(rec.PeriodLabel);
  {
    // Blocking signals keeps loading the row's date from firing the date edit's handlers.
    const QSignalBlocker block(oedDate);
    oedDate->setDate(ToQDate(rec.Date));
  }
  // Clearing the refused date lets a bad date on the newly shown row report its message again.
  refusedDate_ = -1;
  oedPayment->SetNumericValue(rec.Payment);
  oedExtraPmt->SetNumericValue(rec.ExtraPmt);
  oedfltAdvance->SetNumericValue(rec.Advance);
  oedRate->SetNumericValue(rec.Rate);
  oedPrincipal->SetNumericValue(rec.Principal);
  OedInterest->SetNumericValue(rec.Interest);
  oedBalance->SetNumericValue(rec.Balance);
  // The row keeps its periodic and daily rates as fractions; the edits show
  // percent, as their "%" says.
  oedPeriodRate->SetNumericValue(static_cast<long double>(rec.PeriodicRate) * 100.0L);
  oedDailyRate->SetNumericValue(static_cast<long double>(rec.DailyRate) * 100.0L);
  oedAccruedInt->SetNumericValue(rec.AccruedInterest);
  oedRunningPmt->SetNumericValue(rec.RunningPmt);
  oedRunningPrincipal->SetNumericValue(rec.RunningPrincipal);
  oedRunningInt->SetNumericValue(rec.RunningInterest);
  oedfltRunningAccruedInt->SetNumericValue(rec.RunningAccruedInt);
  cbxCalcPmt->setChecked(rec.CalcPmt);
  chbxAnnual->setChecked(rec.MoveByYear);
  btnPrior->setEnabled(!buffer_.AtFirst);
  btnNext->setEnabled(!buffer_.AtLast);
  UpdatePaymentEnabled();
}

// The payment edit and its copy button work only when payments are editable and the engine is not
// computing them.
void TfrmAmortDetail::UpdatePaymentEnabled() {
  const bool editable = buffer_.PaymentEditable && !cbxCalcPmt->isChecked();
  oedPayment->setEnabled(editable);
  btnCopyAmount->setEnabled(editable);
}

void TfrmAmortDetail::CalcPmtClick() {
  UpdatePaymentEnabled();
  buffer_.CalcPmtFlag = cbxCalcPmt->isChecked();
  buffer_.Detail.CalcPmt = cbxCalcPmt->isChecked();
}

// Starts from the current Detail so computed fields and prompts, which have no editable control,
// keep their values. The rate is read in percent as shown.
void TfrmAmortDetail::ReadDetail() {
  TAmortCFDetailTransferRec rec;
  buffer_.GetInputs(rec);
  rec.PeriodLabel = oedPmtNo->text();
  rec.Date = FromQDate(oedDate->date());
  rec.Payment = static_cast<double>(oedPayment->NumericValue());
  rec.ExtraPmt = static_cast<double>(oedExtraPmt->NumericValue());
  rec.Advance = static_cast<double>(oedfltAdvance->NumericValue());
  rec.Rate = static_cast<float>(oedRate->NumericValue());
  rec.CalcPmt = cbxCalcPmt->isChecked();
  rec.MoveByYear = chbxAnnual->isChecked();
  buffer_.SetInputs(rec);
}

// An unchanged date is always accepted. A refused date shows its message once per distinct value,
// so leaving the field twice with the same bad date warns once. Focus is returned on the next
// event-loop turn, after the focus change finishes. Returning false stops Prior, Next and OK.
bool TfrmAmortDetail::CheckDate() {
  const double day = FromQDate(oedDate->date());
  if (day == buffer_.Detail.Date || buffer_.IsDateValid(day))
    return true;
  if (day != refusedDate_) {
    refusedDate_ = day;
    platform::ShowError(this, LoadStr(Sid::SSwDetailDateRefused));
  }
  QTimer::singleShot(0, oedDate, [this] { oedDate->setFocus(); });
  return false;
}

bool TfrmAmortDetail::eventFilter(QObject *watched, QEvent *event) {
  // Only while visible, so focus changes while the dialog is hidden or being set up do not trigger
  // the check.
  if (watched == oedDate && event->type() == QEvent::FocusOut && isVisible())
    CheckDate();
  return QDialog::eventFilter(watched, event);
}

// The date is checked before anything is stored. Insertions are allowed only for a positive amount
// off row 0, so clearing an extra amount to 0 inserts nothing.
bool TfrmAmortDetail::ReadInputs() {
  if (!CheckDate())
    return false;
  ReadDetail();
  buffer_.StoreCurrentRow();
  buffer_.ExtraAllowed = buffer_.Detail.ExtraPmt > 0 && buffer_.Index != 0;
  buffer_.AdvanceAllowed = buffer_.Detail.Advance > 0 && buffer_.Index != 0;
  buffer_.CalcPmtFlag = cbxCalcPmt->isChecked();
  return true;
}

// Edits are stored and applied before moving, so the row left behind keeps them.
void TfrmAmortDetail::NextClick() {
  guarded(this, [this] {
    if (!ReadInputs())
      return;
    buffer_.ApplyEdits();
    buffer_.MoveNext(buffer_.Detail.MoveByYear);
    ShowInputs();
  });
}

void TfrmAmortDetail::PriorClick() {
  // The schedule's rows change on OK only, so Cancel after Prior still
  // leaves them as they were.
  guarded(this, [this] {
    if (!ReadInputs())
      return;
    buffer_.ApplyEdits();
    buffer_.MovePrior(buffer_.Detail.MoveByYear);
    ShowInputs();
  });
}

void TfrmAmortDetail::OkClick() {
  guarded(this, [this] {
    if (!ReadInputs())
      return;
    buffer_.ApplyEdits();
    // CopyBack must come before accept; after this the caller's rows hold the working copy.
    buffer_.CopyBack();
    accept();
  });
}

// kind 0 copies payments, 1 extra payments and 2 advances. ReadDetail first puts the typed amount
// into Detail so the copy dialog offers it. The checkbox is read into CalcPmtFlag just before
// copying, because MarkCalcFrom acts on that flag.
void TfrmAmortDetail::RunCopy(TqdNumEdit *source, int kind) {
  guarded(this, [&] {
    ReadDetail();
    TfrmCopyAmount dialog(this);
    dialog.SetCopyAmount(buffer_.Index, buffer_.WorkRows.Count() - 1, 0,
                         static_cast<double>(source->NumericValue()));
    if (dialog.exec() != QDialog::Accepted)
      return;
    const int from = dialog.CopyFrom(), to = dialog.CopyTo();
    if (!buffer_.CopyRangeValid(from, to)) {
      platform::ShowInformation(this, LoadStr(Sid::SSwDetailCopyRange));
      return;
    }
    buffer_.CalcPmtFlag = cbxCalcPmt->isChecked();
    const double amount = dialog.CopyAmount(), growth = dialog.AnnualIncrease();
    if (kind == 0)
      buffer_.CopyPayments(amount, growth, from, to, periodsPerYear_);
    else if (kind == 1)
      buffer_.CopyExtraPayments(amount, growth, from, to, periodsPerYear_);
    else
      buffer_.CopyAdvances(amount, growth, from, to, periodsPerYear_);
    ShowInputs();
  });
}

void TfrmAmortDetail::CopyAmountClick() { RunCopy(oedPayment, 0); }
void TfrmAmortDetail::CopyExtraClick() { RunCopy(oedExtraPmt, 1); }
void TfrmAmortDetail::CopyAdvanceClick() { RunCopy(oedfltAdvance, 2); }

// ReadDetail keeps the other typed fields of the current row, since ShowInputs refills every
// control from Detail.
void TfrmAmortDetail::SetCalcPmtFlagTrueClick() {
  if (platform::Ask(this, LoadStr(Sid::SSwDetailAllRecalcAsk), platform::MsgButtons::YesNo,
                    platform::MsgIcon::Information) != platform::MsgAnswer::Yes)
    return;
  ReadDetail();
  buffer_.SetAllCalcPmt(true);
  ShowInputs();
}

void TfrmAmortDetail::SetCalcPmtFlagFalseClick() {
  if (platform::Ask(this, LoadStr(Sid::SSwDetailNoRecalcAsk), platform::MsgButtons::YesNo,
                    platform::MsgIcon::Information) != platform::MsgAnswer::Yes)
    return;
  ReadDetail();
  buffer_.SetAllCalcPmt(false);
  ShowInputs();
}

// Runs a parentless modal dialog over rows. LastChangedRow is written whether or not OK was
// pressed; it is 0 when no rate changed, and otherwise an index into the working list.
bool ShowPeriodDetail(TTransactionsList *rows, int rowIndex, int periodsPerYear, bool rateEditable,
                      bool paymentEditable, int *lastChangedRow) {
  TfrmAmortDetail dialog;
  dialog.SetData(rows, rowIndex, periodsPerYear, rateEditable, paymentEditable);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (lastChangedRow)
    *lastChangedRow = dialog.Buffer().LastChangedRow;
  return ok;
}

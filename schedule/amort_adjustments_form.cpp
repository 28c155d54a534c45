/*
 * Samples a schedule's rows into slots (every row, or one row per year at the start period's
 * phase) and edits them in a nine-column grid of three Period, Date and value groups per line.
 * Prepare picks the step and phase, sizes the slots and the grid, and FillSlots copies each
 * sampled row's label, number, date and payment or percent rate. The grid's callbacks read and
 * write the slots through SlotAt, Editable and ValidateCell. OkClick runs ApplyAdjustments, which
 * checks the dates and then writes payments straight into the rows, or builds rate changes in a
 * working copy that then replaces them. CopyClick spreads one amount or rate over a range of
 * periods.
 */
#include "schedule/amort_adjustments_form.h"

#include "engine/cash_schedule.h"
#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "frame/shared_dialogs.h"
#include "platform/grid_edit_link.h"
#include "platform/grid_view.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "schedule/amort_buffer.h"
#include "schedule/amort_trans_detail_form.h" // DatePickerFormat
#include "schedule/copy_amount_form.h"
#include "schedule/copy_rate_form.h"
#include "schedule/grid_num_edit_link.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kAdjustHelp = 5890;
constexpr int kGroups = 3;
constexpr int kColumns = 9;
// Two rates are one when they differ by no more than this (percent).
constexpr long double kRateTolerance = 0.0001L;
// Width to which the label of an inserted or renumbered rate-change row is cut.
constexpr int kLabelWidth = 8;

// A row counts as regular when it is a payment event not flagged as an extra payment; only these
// take an amount from the grid.
bool IsRegularPayment(const TTransactionClass &row) { return row.Event == EventKind::Payment && !row.IsExtraPmt; }

bool SameRate(long double a, long double b) { return std::fabs(a - b) <= kRateTolerance; }

// Number edit format for payment amounts: two decimals, with thousands separators.
const TMaskFormat kValueEdit{.Decimals = 2, .Digits = 9, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                             .UseThousandSeparator = true};
// Number edit format for rates in percent: four decimals, no thousands separator.
const TMaskFormat kRateValueEdit{.Decimals = 4, .Digits = 2, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                                 .UseThousandSeparator = false};

} // namespace

void TcbPaymentsDetail::LoadPrompt() { Rec.InfoPrompt = LoadStr(Sid::SSdAdjustInfo); }

TfrmAdjustments::TfrmAdjustments(QWidget *owner) : QDialog(owner) {
  prompt_.LoadPrompt();
  lInfo = new QLabel(this);
  sgAdjustments = new platform::TGrid(this);
  sgAdjustments->setObjectName(QStringLiteral("sgAdjustments"));
  sgAdjustments->SetColCount(kColumns);
  sgAdjustments->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sgAdjustments->horizontalHeader()->setStretchLastSection(true);
  sgAdjustments->setShowGrid(true);

  qdAmount1 = new TGridNumEditLink(this);
  dtDate1 = new platform::TGridDateEditLink(this);
  dtDate1->SetDateFormat(DatePickerFormat());

  platform::TGridEvents &events = sgAdjustments->Events();
  // The heading line is chosen by the column's place in its group; for example column 5 has 5 % 3
  // = 2, the rate or payment heading. Empty slots (Period -1) show blank cells.
  events.CellText = [this](int col, int line) -> QString {
    if (line == 0) {
      const Sid heading = col % kGroups == 0   ? Sid::SSdAdjustPeriod
                          : col % kGroups == 1 ? Sid::SSdAdjustDate
                          : kind_ == AdjustKind::Rates ? Sid::SSdAdjustRate
                                                       : Sid::SSdAdjustPayment;
      return LoadStr(heading);
    }
    const AdjustmentSlot *slot = SlotAt(col, line);
    if (!slot || slot->Period < 0)
      return {};
    switch (col % kGroups) {
    case 0:
      return slot->Label;
    case 1:
      return FormatDateTime(AppMasks().DateMask(true), slot->Date);
    default:
      return FormatFloat(QStringLiteral("#,##0.00"), slot->Value);
    }
  };
  // Values are right-aligned, headings, periods and dates are centred.
  events.Alignment = [](int col, int line) -> Qt::Alignment {
    if (line == 0 || col % kGroups != 2)
      return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
  };
  events.CellColors = [this](int col, int line) -> platform::TGridCellColors {
    // The fixed columns look like headings.
    const bool fixed = col % kGroups == 0 || (!periodic_ && col % kGroups == 1);
    if (line > 0 && fixed)
      return {palette().color(QPalette::Button), palette().color(QPalette::ButtonText)};
    return {};
  };
  // Cells that are not editable get no editor; date columns get the date picker and value columns
  // the number edit.
  events.EditLink = [this](int col, int line) -> platform::TGridEditLink * {
    if (!Editable(col, line))
      return nullptr;
    if (col % kGroups == 1)
      return dtDate1;
    return qdAmount1;
  };
  events.Validate = [this](int col, int line, QString &value) { return ValidateCell(col, line, value); };

  btnClose = new QPushButton(LoadStr(Sid::SSwOK), this);
  btnCancel = new QPushButton(LoadStr(Sid::SSwCancel), this);
  btnCopy = new QPushButton(LoadStr(Sid::SSdAdjustCopy), this);
  btnHelp = new QPushButton(LoadStr(Sid::SSwHelp), this);
  for (QPushButton *b : {btnClose, btnCancel, btnCopy, btnHelp})
    b->setAutoDefault(false);
  platform::SetHelpContext(btnHelp, 24);
  platform::SetHelpContext(btnClose, 381);
  platform::SetHelpContext(btnCancel, 119);
  platform::SetHelpContext(btnCopy, 27);
  platform::SetHelpContext(this, kAdjustHelp);
  platform::AddHelpKey(this);
  connect(btnClose, &QPushButton::clicked, this, &TfrmAdjustments::OkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCopy, &QPushButton::clicked, this, &TfrmAdjustments::CopyClick);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kAdjustHelp); });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton *b : {btnClose, btnCancel, btnCopy, btnHelp})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lInfo);
  layout->addWidget(sgAdjustments, 1);
  layout->addLayout(buttons);
  resize(620, 420);
}

TfrmAdjustments::~TfrmAdjustments() {
  // The grid outlives this body (it goes with the dialog's children): its
  // events must no longer reach the slots.
  sgAdjustments->Events() = {};
}

void TfrmAdjustments::Prepare(TTransactionsList *rows, quint8 kind, bool periodic, int startPeriod,
                              int periodsPerYear) {
  if (!rows)
    RaiseScheduleError(1039);
  if (rows->IsEmpty())
    RaiseScheduleError(1040);
  rows_ = rows;
  kind_ = kind;
  periodic_ = periodic;
  startPeriod_ = startPeriod;
  // Clamped to at least 1 so step_ is never zero in the modulo and division below.
  periodsPerYear_ = std::max(1, periodsPerYear);
  step_ = periodic ? 1 : periodsPerYear_;
  // The phase is a non-negative remainder even for a negative start: start 14 with step 12 gives 2
  // (rows 2, 14, 26 sampled), start -1 gives 11.
  phase_ = ((startPeriod % step_) + step_) % step_;
  qdAmount1->SetFormat(kind == AdjustKind::Rates ? kRateValueEdit : kValueEdit);

  // Sampled row count, rounded up: 25 rows with step 12 give (25 + 11) / 12 = 3.
  const int n = (rows->Count() + step_ - 1) / step_;
  // Heading plus enough data lines for three slots each: n = 3 gives 2 lines, n = 4 gives 3, n = 7
  // gives 4 (nine slots, the last two empty).
  gridLines_ = n / kGroups < 2 ? 2 : n / kGroups + 1;
  if (n > kGroups && n % kGroups > 0)
    ++gridLines_;
  // Every slot starts empty (Period -1), so any slot FillSlots does not reach stays blank and
  // uneditable.
  slots_.assign(static_cast<size_t>((gridLines_ - 1) * kGroups), AdjustmentSlot{});
  FillSlots();
  ShowSlots();
}

int TfrmAdjustments::Execute(TTransactionsList *rows, quint8 kind, bool periodic, int startPeriod,
                             int periodsPerYear) {
  Prepare(rows, kind, periodic, startPeriod, periodsPerYear);
  return exec();
}

void TfrmAdjustments::FillSlots() {
  size_t next = 0;
  for (int i = 0; i < rows_->Count() && next < slots_.size(); ++i) {
    if (i % step_ != phase_)
      continue;
    const TTransactionClass &row = *(*rows_)[i];
    AdjustmentSlot &slot = slots_[next++];
    slot.Label = row.strPmtNoYr;
    slot.Period = row.iTransNo;
    slot.Date = row.dTransDate;
    // Rates are shown in percent (a stored 0.065 appears as 6.5); ApplyAdjustments divides by 100
    // when writing back.
    slot.Value = kind_ == AdjustKind::Rates ? row.sRate * 100.0L : row.fltPmt;
    slot.Regular = IsRegularPayment(row);
  }
  for (; next < slots_.size(); ++next)
    slots_[next] = AdjustmentSlot{};
}

void TfrmAdjustments::ShowSlots() {
  // Row count first, then a model refresh so the grid rereads every cell through CellText.
  sgAdjustments->SetRowCount(gridLines_);
  sgAdjustments->Model().Refresh();
  SetGridBanding(sgAdjustments, AppInfo && AppInfo->ShowAlternatecolorGird(), AppInfo && AppInfo->HasSkinned());
}

AdjustmentSlot *TfrmAdjustments::SlotAt(int col, int line) {
  if (line < 1 || col < 0 || col >= kColumns)
    return nullptr;
  const size_t index = static_cast<size_t>((line - 1) * kGroups + col / kGroups);
  return index < slots_.size() ? &slots_[index] : nullptr;
}

bool TfrmAdjustments::Editable(int col, int line) const {
  // Dates can be edited only in periodic mode; rates on any sampled row, payments only on regular
  // ones; period labels never.
  const AdjustmentSlot *slot = const_cast<TfrmAdjustments *>(this)->SlotAt(col, line);
  if (!slot || slot->Period < 0)
    return false;
  switch (col % kGroups) {
  case 1:
    return periodic_;
  case 2:
    // Only regular payments take a payment.
    return kind_ == AdjustKind::Rates || slot->Regular;
  default:
    return false;
  }
}

// Returns false to reject the typed text; on success the parsed date or number is already stored
// in the slot.
bool TfrmAdjustments::ValidateCell(int col, int line, QString &value) {
  AdjustmentSlot *slot = SlotAt(col, line);
  if (!slot || !Editable(col, line))
    return false;
  if (col % kGroups == 1) {
    // Parsed with the picker's own format and stored as a serial date through EncodeDate.
    const QDate date = QDate::fromString(value, dtDate1->DateFormat());
    if (!date.isValid())
      return false;
    slot->Date = TcalcDateMathEx::EncodeDate(date.year(), date.month(), date.day());
    return true;
  }
  const std::optional<long double> number = TGridNumEditLink::ParseNumber(value);
  if (!number)
    return false;
  slot->Value = *number;
  return true;
}

void TfrmAdjustments::SetColumnWidths() {
  // Shares of the grid's width, but never narrower than the column's
  // widest text in the grid's font (a period label, a four-digit-year
  // date, an amount), so nothing is cut on a screen with larger fonts.
  const QFontMetrics metrics(sgAdjustments->font());
  const int pad = 12;
  const int least[kGroups] = {metrics.horizontalAdvance(QStringLiteral("0000/00")) + pad,
                              metrics.horizontalAdvance(FormatDateTime(AppMasks().DateMask(true), 46022)) + pad,
                              metrics.horizontalAdvance(QStringLiteral("999,999.99")) + pad};
  const int w = sgAdjustments->width() - 22;
  int total = 0;
  for (int col = 0; col < kColumns; ++col) {
    // The three shares add to 1.002 of the width; a width of 600 gives 42, 74 and 84 before the
    // text minimums apply.
    const double share = col % kGroups == 0 ? 0.07 : col % kGroups == 1 ? 0.124 : 0.14;
    const int width = std::max(static_cast<int>(std::lround(w * share)), least[col % kGroups]);
    sgAdjustments->setColumnWidth(col, width);
    total += width;
  }
  // Widen the dialog when the columns need more than the grid has.
  const int extra = total + 22 - sgAdjustments->width();
  if (extra > 0)
    resize(width() + extra, height());
}

void TfrmAdjustments::showEvent(QShowEvent *event) {
  btnCancel->setText(LoadStr(Sid::SSwCancel));
  lInfo->setText(prompt_.Rec.InfoPrompt);
  const bool rates = kind_ == AdjustKind::Rates;
  setWindowTitle(LoadStr(rates ? Sid::SSdAdjustRateCaption : Sid::SSdAdjustPmtCaption));
  QDialog::showEvent(event);
  // Widths are set after the base show event, from the grid's width at that time.
  SetColumnWidths();
  sgAdjustments->setFocus();
  // Starts on the first date for periodic payments, otherwise on the first value.
  sgAdjustments->SetCurrentCell(!rates && periodic_ ? 1 : 2, 1);
}

bool TfrmAdjustments::CheckDates() {
  // Only periodic payment grids have editable dates, so other grids always pass.
  if (kind_ != AdjustKind::Payments || !periodic_)
    return true;
  double previous = 0;
  const size_t count = std::min(slots_.size(), static_cast<size_t>(rows_->Count()));
  for (size_t k = 0; k < count; ++k) {
    const AdjustmentSlot &slot = slots_[k];
    // Whole days are compared; empty slots reset the previous date to theirs instead of being
    // checked. Dates for periods 3 and 4 where 4 falls a day earlier make the box name period 4
    // and period 3.
    if (slot.Label.isEmpty() || WholeDay(slot.Date) >= WholeDay(previous)) {
      previous = slot.Date;
      continue;
    }
    platform::ShowError(this, LoadStr(Sid::SSdDateSequence) + QStringLiteral("\r\r") +
                                  LoadStr(Sid::SSdDateSequencePeriod) + QLatin1Char(' ') + slot.Label +
                                  QLatin1Char(' ') + LoadStr(Sid::SSdDateSequenceEarlier) + slots_[k - 1].Label);
    return false;
  }
  return true;
}

void TfrmAdjustments::CopyRows(const TTransactionsList &source, TTransactionsList *dest) {
  if (!dest)
    RaiseScheduleError(1003);
  TTransactionsList::CopyTo(source, dest);
}

bool TfrmAdjustments::ApplyAdjustments() {
  TTransactionsList work;
  // The working copy is used only for rate changes; payments are written into rows_ directly.
  CopyRows(*rows_, &work);
  if (!CheckDates())
    return false;

  long double last = -1;
  bool changed = false;
  size_t next = 0; // the first slot not yet met
  int inserted = 0; // rate-change rows added to the working copy so far
  for (int i = 0; i < rows_->Count(); ++i) {
    TTransactionClass &row = *(*rows_)[i];
    // A row matches only the next unmet slot, so slots must be in row order; next advances only
    // after a match.
    const bool inSlot = next < slots_.size() && slots_[next].Period >= 0 && row.iTransNo == slots_[next].Period;
    if (kind_ == AdjustKind::Payments) {
      if (inSlot) {
        const AdjustmentSlot &slot = slots_[next];
        row.dTransDate = slot.Date;
        if (IsRegularPayment(row)) {
          // Compared through MoneyCents, so the row is rewritten (and marked not calculated) only
          // when that comparison differs. A non-regular sampled row clears changed and ends the
          // carry-over.
          changed = MoneyCents(row.fltPmt) != MoneyCents(slot.Value);
          if (changed) {
            row.fltPmt = slot.Value;
            row.IsCalculated = 0; // a payment set here holds
          }
          last = slot.Value;
        } else {
          changed = false;
        }
      } else if (changed && IsRegularPayment(row)) {
        row.fltPmt = last;
        row.IsCalculated = 0;
      }
    } else if (inSlot) {
      const long double v = slots_[next].Value;
      // Each inserted row shifts later rows by one in the working copy: after one insertion, row 5
      // is work[6].
      const int w = i + inserted;
      if (row.Event == EventKind::RateChange) {
        if (!SameRate(v, row.sRate * 100.0L))
          work[w]->sRate = v / 100.0L;
        last = v / 100.0L;
      } else if (!SameRate(v, row.sRate * 100.0L) && (last < 0 || !SameRate(v, last * 100.0L))) {
        // The rate-change row copies the row it follows, takes the next number, and every later
        // row is renumbered up by one.
        auto change = std::make_unique<TTransactionClass>(*work[w]);
        change->iTransNo = static_cast<qint16>(work[w]->iTransNo + 1);
        change->strPmtNoYr = QString::number(change->iTransNo).left(kLabelWidth);
        change->IsCalculated = 0;
        change->IsExtraPmt = 0;
        change->Event = EventKind::RateChange;
        change->sRate = v / 100.0L;
        work.Insert(w + 1, std::move(change));
        ++inserted;
        for (int j = w + 2; j < work.Count(); ++j) {
          TTransactionClass &later = *work[j];
          later.iTransNo = static_cast<qint16>(later.iTransNo + 1);
          later.strPmtNoYr = QString::number(later.iTransNo).left(kLabelWidth);
        }
        last = v / 100.0L;
      }
    }
    if (inSlot)
      ++next;
  }
  // Rates are committed by copying the working list over the rows; with no new rate the copy
  // equals the rows.
  if (kind_ == AdjustKind::Rates)
    CopyRows(work, rows_);
  return true;
}

bool TfrmAdjustments::CopyAmounts(long double amount, double growthPct, int from, int to) {
  const int last = rows_ ? rows_->Count() - 1 : 0;
  // Periods must lie in 1 to Count - 1; a reversed range passes the check but matches no slot.
  if (from <= 0 || to <= 0 || from > last || to > last) {
    platform::ShowInformation(this, LoadStr(Sid::SSdCopyAmountRange));
    return false;
  }
  long double factor = 1;
  if (growthPct != 0)
    factor = periodic_ ? growthPct / periodsPerYear_ / 100.0L + 1 : growthPct / 100.0L + 1;
  for (AdjustmentSlot &slot : slots_) {
    // Only regular slots take the amount, and the amount grows only after one is set; empty slots
    // (Period -1) fall outside any range from 1.
    if (slot.Period < from || slot.Period > to || !slot.Regular)
      continue;
    slot.Value = amount;
    amount *= factor;
  }
  sgAdjustments->Model().Refresh();
  return true;
}

bool TfrmAdjustments::CopyRates(long double rate, int from, int to) {
  const int last = rows_ ? rows_->Count() - 1 : 0;
  if (from <= 0 || to <= 0 || from > last || to > last) {
    platform::ShowInformation(this, LoadStr(Sid::SSwDetailCopyRange));
    return false;
  }
  for (AdjustmentSlot &slot : slots_)
    if (slot.Period >= from && slot.Period <= to)
      slot.Value = rate;
  sgAdjustments->Model().Refresh();
  return true;
}

void TfrmAdjustments::OkClick() {
  // On a date error the dialog stays open with the edits kept.
  if (ApplyAdjustments())
    accept();
}

void TfrmAdjustments::CopyClick() {
  const AdjustmentSlot *slot = SlotAt(sgAdjustments->Col(), sgAdjustments->Row());
  // The range starts at the current cell's period, or at 1 when the cell is empty or a heading;
  // for payments the current value is offered as the amount.
  const int first = slot && slot->Period >= 0 ? slot->Period : 1;
  const int lastPeriod = rows_ ? rows_->Count() - 1 : 0;
  if (kind_ == AdjustKind::Rates) {
    TfrmCopyRate dialog(this);
    dialog.SetCopyRate(first, lastPeriod, 0);
    if (dialog.exec() == QDialog::Accepted)
      CopyRates(dialog.CopyRate(), dialog.CopyFrom(), dialog.CopyTo());
    return;
  }
  TfrmCopyAmount dialog(this);
  dialog.SetCopyAmount(first, lastPeriod, 0, slot && slot->Period >= 0 ? static_cast<double>(slot->Value) : 0.0);
  if (dialog.exec() == QDialog::Accepted)
    CopyAmounts(dialog.CopyAmount(), dialog.AnnualIncrease(), dialog.CopyFrom(), dialog.CopyTo());
}

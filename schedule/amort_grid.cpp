// The schedule window's grid and fiscal-year tabs: building them, the
// texts the grid shows, the year tabs with their totals, and the row
// commands (insert, delete, period detail, recalculation after edits).

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/scaler.h"
#include "frame/shared_dialogs.h"
#include "frame/settings/app_info.h"
#include "platform/error_guard.h"
#include "platform/grid_edit_link.h"
#include "platform/grid_view.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/amort_trans_detail_form.h"
#include "schedule/grid_num_edit_link.h"

#include <QDateEdit>
#include <algorithm>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace amort_window;

// --- building the grid -------------------------------------------------------------

void TcalcAmort::BuildGrid() {
  // One page holds the grid, the year tab bar below it and the totals panel under that; the page
  // becomes the schedule stack's second page.
  auto *page = new QWidget;
  sgTrans = new platform::TGrid(page);
  sgTrans->setObjectName(QStringLiteral("sgTrans"));
  // Six columns: Period, Date, Payment, Principal, Interest and Balance, as CellText names them.
  // Row 0 is the heading row, so a count of 1 means no schedule rows.
  sgTrans->SetColCount(6);
  sgTrans->SetRowCount(1);
  sgTrans->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sgTrans->setShowGrid(true);
  sgTrans->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sgTrans->horizontalHeader()->setStretchLastSection(false);

  qdAmount1 = new TGridNumEditLink(this);
  dtDate2 = new platform::TGridDateEditLink(this);
  // ValidateCell parses typed dates with this editor's format, so both sides must use the same
  // format.
  dtDate2->SetDateFormat(DatePickerFormat());

  platform::TGridEvents &events = sgTrans->Events();
  // CellText gives plain two-decimal values; DisplayText adds thousands separators, the currency
  // sign or a percent sign to them.
  events.CellText = [this](int col, int row) { return CellText(col, row); };
  events.DisplayText = [this](int col, int row, const QString &text) { return DisplayText(col, row, text); };
  events.Alignment = [](int col, int row) -> Qt::Alignment {
    if (row == 0 || col == 1)
      return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
  };
  events.Hint = [this](int col, int row) -> QString {
    // Column 0 hints at the period detail that a double-click opens; the other columns hint at the
    // context menu.
    if (row < 1 || !ShowHints())
      return {};
    const Sid first = col == 0 ? Sid::SSwGridHintDetails : Sid::SSwGridHintMenu;
    return platform::DisplayText(QStringLiteral("   ") + LoadStr(first) + LoadStr(Sid::SSwGridHintAllTab));
  };
  events.EditLink = [this](int col, int row) -> platform::TGridEditLink * {
    if (row < 1)
      return nullptr;
    if (col == 1)
      return dtDate2;
    // The first row's amount is the loan amount: the Amount input, not a
    // value of the row.
    if (col == 2 && ScheduleRowOf(row) > 1)
      return qdAmount1;
    return nullptr;
  };
  events.CanEdit = [this](int col, int row) { return CanEditCell(col, row); };
  events.Validate = [this](int col, int row, QString &value) { return ValidateCell(col, row, value); };

  // A row change is the point where edits collected by ValidateCell are recalculated.
  connect(sgTrans, &platform::TGrid::RowChanged, this, &TcalcAmort::GridRowChanged);
  connect(sgTrans, &platform::TGrid::CellContextMenu, this, &TcalcAmort::GridContextMenu);
  connect(sgTrans, &platform::TGrid::CellDoubleClicked, this, &TcalcAmort::GridDoubleClick);
  sgTrans->OnKeyDown = [this](QKeyEvent *e) { return GridKeyDown(e); };

  gridScaler_ = new TvzScalerGrid(this);
  gridScaler_->setObjectName(QStringLiteral("MyGridScaler"));
  gridScaler_->SetScaleColumns(true);
  gridScaler_->SetScaleRows(true);
  // The columns take their shares of the grid's width just before the
  // scaler measures the grid (its window's layout settled).
  gridScaler_->BeforeMeasure = [this] {
    // The flag limits this to the first measurement; later measurements leave the column widths to
    // the scaler and the user.
    if (!columnsSet_) {
      columnsSet_ = true;
      SetColumnWidths();
    }
  };
  gridScaler_->SetGridControl(sgTrans);

  Years = new QTabBar(page);
  Years->setShape(QTabBar::RoundedSouth);
  Years->setExpanding(false);
  Years->setUsesScrollButtons(true);
  Years->setDrawBase(false);
  // FillYearTabs blocks this signal while it rebuilds the tabs.
  connect(Years, &QTabBar::currentChanged, this, [this](int index) { YearsChange(index); });

  TotalPanel = new QWidget(page);
  // Only the amount labels are right-aligned; the two captions keep the default alignment.
  auto total = [this] {
    auto *l = new QLabel(TotalPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  lAnnualTotals = new QLabel(TotalPanel);
  lRunningTotals = new QLabel(TotalPanel);
  lTotalPmt = total();
  lTotalPrincipal = total();
  lTotalInterest = total();
  lRunningTotalPmt = total();
  lRunningTotalPrincipal = total();
  lRunningTotalInterest = total();
  // Row 0 holds the totals of the selected year or of the whole schedule, row 1 the running totals
  // at that point.
  auto *totals = new QGridLayout(TotalPanel);
  totals->setContentsMargins(0, 0, 0, 0);
  totals->setHorizontalSpacing(0);
  totals->addWidget(lAnnualTotals, 0, 0);
  totals->addWidget(lTotalPmt, 0, 1);
  totals->addWidget(lTotalPrincipal, 0, 2);
  totals->addWidget(lTotalInterest, 0, 3);
  totals->addWidget(lRunningTotals, 1, 0);
  totals->addWidget(lRunningTotalPmt, 1, 1);
  totals->addWidget(lRunningTotalPrincipal, 1, 2);
  totals->addWidget(lRunningTotalInterest, 1, 3);
  // The last column takes what is left, so the totals keep the widths of the
  // grid columns they stand under.
  totals->setColumnStretch(4, 1);
  for (QLabel *l : {lAnnualTotals, lRunningTotals, lTotalPmt, lTotalPrincipal, lTotalInterest, lRunningTotalPmt,
                    lRunningTotalPrincipal, lRunningTotalInterest})
    l->setMinimumWidth(0);
  // The payment, principal and interest totals stand under the Payment,
  // Principal and Interest columns (2, 3 and 4), the captions under the
  // Period and Date columns, wherever the columns are sized or scrolled to.
  const auto alignTotals = [this] {
    QHeaderView *header = sgTrans->horizontalHeader();
    // left is the x offset of the grid's viewport inside TotalPanel. sectionViewportPosition is
    // negative for a column scrolled off to the left, so edge clamps it at 0. Example: left 2 and
    // Period/Date widths 60 and 90 give a caption width of 152, and a Payment column 100 wide
    // gives the payment labels a width of 100.
    const int left = sgTrans->viewport()->mapTo(TotalPanel->parentWidget(), QPoint(0, 0)).x() - TotalPanel->x();
    const auto edge = [&](int col) { return std::max(0, left + header->sectionViewportPosition(col)); };
    const int captionWidth = edge(2);
    lAnnualTotals->setFixedWidth(captionWidth);
    lRunningTotals->setFixedWidth(captionWidth);
    QLabel *const rows[2][3] = {{lTotalPmt, lTotalPrincipal, lTotalInterest},
                                {lRunningTotalPmt, lRunningTotalPrincipal, lRunningTotalInterest}};
    for (int c = 0; c < 3; ++c) {
      const int width = std::max(0, edge(c + 3) - edge(c + 2));
      rows[0][c]->setFixedWidth(width);
      rows[1][c]->setFixedWidth(width);
    }
  };
  // The labels are realigned whenever a column is resized, the header's geometry changes or the
  // grid scrolls sideways.
  connect(sgTrans->horizontalHeader(), &QHeaderView::sectionResized, this, alignTotals);
  connect(sgTrans->horizontalHeader(), &QHeaderView::geometriesChanged, this, alignTotals);
  connect(sgTrans->horizontalScrollBar(), &QScrollBar::valueChanged, this, alignTotals);

  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(sgTrans, 1);
  layout->addWidget(Years);
  layout->addWidget(TotalPanel);
  // The stack's first page is an empty placeholder; the schedule page follows it.
  scheduleStack_->addWidget(new QWidget);
  scheduleStack_->addWidget(page);

  // GridContextMenu moves the current row to the clicked row before popping this menu up, so the
  // actions work on that row.
  pmInput = new QMenu(this);
  pmEditDate = pmInput->addAction(LoadStr(Sid::SSwPmEditDate));
  pmEditPayment = pmInput->addAction(LoadStr(Sid::SSwPmEditPayment));
  pmDeleteRow = pmInput->addAction(LoadStr(Sid::SSwPmDeleteRow));
  pmInsertRow = pmInput->addAction(LoadStr(Sid::SSwPmInsertRow));
  pmPeriodDetail = pmInput->addAction(LoadStr(Sid::SSwPmPeriodDetail));
  auto editColumn = [this](int col) {
    if (!buffer_->HasRows())
      return;
    sgTrans->SetCol(col);
    sgTrans->EditCurrentCell();
  };
  connect(pmEditDate, &QAction::triggered, this, [editColumn] { editColumn(1); });
  connect(pmEditPayment, &QAction::triggered, this, [editColumn] { editColumn(2); });
  connect(pmDeleteRow, &QAction::triggered, this, &TcalcAmort::DeleteGridRow);
  connect(pmInsertRow, &QAction::triggered, this, &TcalcAmort::InsertGridRow);
  connect(pmPeriodDetail, &QAction::triggered, this, &TcalcAmort::OpenPeriodDetail);
}

void TcalcAmort::SetColumnWidths() {
  // Each column gets its share of the viewport width, truncated. Example: a viewport 601 wide
  // leaves 600, and a share of 0.15 gives 90. Columns beyond kColumnShares keep their widths.
  const int width = sgTrans->viewport()->width() - 1;
  QHeaderView *header = sgTrans->horizontalHeader();
  for (size_t i = 0; i < kColumnShares.size(); ++i)
    header->resizeSection(static_cast<int>(i), static_cast<int>(width * kColumnShares[i]));
}

// --- grid ------------------------------------------------------------------------

QString TcalcAmort::CellText(int col, int row) const {
  if (row == 0) {
    const Sid headings[6] = {Sid::SSwColPeriod, Sid::SSwColDate,     Sid::SSwColPayment,
                             Sid::SSwColPrincipal, Sid::SSwColInterest, Sid::SSwColBalance};
    // Heading texts come from the string table; a column outside 0 to 5 gets no heading.
    return col >= 0 && col < 6 ? LoadStr(headings[col]) : QString();
  }
  const TTransactionClass *r = buffer_->RowAt(ScheduleRowOf(row));
  if (!r)
    return {};
  // The top data row of the grid, which is the loan only on the All tab; on a year tab it is that
  // year's first period.
  const bool first = row == 1;
  // An advance shows its amount as the row's payment; the row keeps it in
  // its own field.
  const long double pmt = (!first && r->fltAdvance > 0) ? r->fltAdvance : r->fltPmt;
  // Two decimals and no separators keep the text parseable, for DisplayText and for the editors.
  const QString money = QStringLiteral("0.00");
  switch (col) {
  case 0:
    return r->strPmtNoYr;
  case 1:
    return FormatDateTime(AppMasks().DateMask(true), r->dTransDate);
  case 2:
    // A rate change shows its rate as a percentage in the payment column: 0.065 shows as 6.50.
    if (r->Event == EventKind::RateChange)
      return FormatFloat(money, r->sRate * 100.0L);
    // A later loan row shows 0 as its payment and its amount, or its advance, under Principal.
    if (r->Event == EventKind::Loan && !first)
      return FormatFloat(money, 0);
    return FormatFloat(money, pmt);
  case 3:
    return FormatFloat(money, r->Event == EventKind::Loan && !first ? pmt : r->fltPrincipalPaid);
  case 4:
    return FormatFloat(money, r->fltInterestAccrued);
  case 5:
    return FormatFloat(money, r->fltBalance);
  default:
    return {};
  }
}

QString TcalcAmort::DisplayText(int col, int row, const QString &cellText) const {
  // Headings, the Period and Date columns and empty cells are shown as given.
  if (row == 0 || col < 2 || cellText.isEmpty())
    return cellText;
  // A non-empty left part of the loan amount's display format means the currency sign goes before
  // numbers.
  const bool currencyLeft = !oedPV->DisplayFormat().LeftInfo().isEmpty();
  const TTransactionClass *r = buffer_->RowAt(ScheduleRowOf(row));
  if (col == 2 && r && r->Event == EventKind::RateChange) {
    // With the currency sign on the right, a rate keeps its plain two-decimal text; with it on the
    // left, it shows three decimals and a percent sign, as in 6.500%.
    if (!currencyLeft)
      return cellText;
    return FormatFloat(QStringLiteral("#,##0.000"), r->sRate * 100.0L) + QLatin1Char('%');
  }
  const std::optional<long double> value = TGridNumEditLink::ParseNumber(cellText);
  // Text that does not parse as a number is shown unchanged.
  if (!value)
    return cellText;
  const QString number = FormatFloat(QStringLiteral("#,##0.00"), *value);
  return currencyLeft ? CurrencyString() + number : number + CurrencyString();
}

QString TcalcAmort::GridText(int col, int row) const { return sgTrans->Model().DisplayText(col, row); }

void TcalcAmort::FillGrid() {
  // The grid's row 1 shows schedule period firstShown_; YearsChange and SelectAllRecords set the
  // selection that decides it.
  firstShown_ = std::max(0, static_cast<int>(buffer_->YearFirstPeriod));
  const int available = std::max(0, buffer_->RowCount() - firstShown_);
  // This only shrinks the grid so it shows no row past the schedule's end; callers set larger
  // counts themselves. Example: 120 rows with firstShown_ 108 leave 12, so a grid of 15 rows drops
  // to 13.
  if (sgTrans->RowCount() - 1 > available)
    sgTrans->SetRowCount(available + 1);
  sgTrans->Model().Refresh();
  SetGridBanding(sgTrans, AppInfo && AppInfo->ShowAlternatecolorGird(), AppInfo && AppInfo->HasSkinned());
}

int TcalcAmort::TabYear(int index) const {
  // Index 0 is the All tab, and it and any out-of-range index give 0.
  if (index <= 0 || index >= Years->count())
    return 0;
  return Years->tabData(index).toInt();
}

void TcalcAmort::FillYearTabs() {
  const QSignalBlocker block(Years);
  while (Years->count() > 0)
    Years->removeTab(0);
  // An empty schedule leaves no tabs at all, which OnAllTab treats as the All tab.
  if (!buffer_->HasRows())
    return;
  Years->addTab(LoadStr(Sid::SSwYearAll));
  Years->setTabData(0, 0);
  // Tabs carry the whole year: the caption shows its last two digits only.
  const int first = buffer_->FiscalYearOf(FromQDate(oedOrgDate->date()));
  const int last = buffer_->FiscalYearOf(buffer_->GetRow(buffer_->RowCount() - 1).dTransDate);
  for (int year = first; year <= last; ++year) {
    // The caption is the year modulo 100, zero-padded to two digits, so 7 gives 07.
    const int tab = Years->addTab(QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')));
    Years->setTabData(tab, year);
  }
  Years->setCurrentIndex(0);
}

void TcalcAmort::ShowTotals(long double pmt, long double principal, long double interest, long double runPmt,
                            long double runPrincipal, long double runInterest) {
  lTotalPmt->setText(Money16(pmt));
  lTotalPrincipal->setText(Money16(principal));
  lTotalInterest->setText(Money16(interest));
  lRunningTotalPmt->setText(Money16(runPmt));
  lRunningTotalPrincipal->setText(Money16(runPrincipal));
  lRunningTotalInterest->setText(Money16(runInterest));
}

void TcalcAmort::SelectAllRecords() {
  buffer_->SelectAllYears();
  // One grid row per schedule row plus the heading row.
  sgTrans->SetRowCount(buffer_->RowCount() + 1);
  const TbufVoroRovuz &b = *buffer_;
  // Over the whole schedule the running totals equal the totals, so both rows show the same
  // figures.
  ShowTotals(b.fltTotalPmts, b.TotalPrincipal, b.fltTotalInterest, b.fltTotalPmts, b.TotalPrincipal,
             b.fltTotalInterest);
}

void TcalcAmort::YearsChange(int index) {
  // A negative index arrives when the tab bar has lost its last tab.
  if (index < 0)
    return;
  guarded(this, [this, index] {
    if (index == 0) {
      SelectAllRecords();
      FillGrid();
      return;
    }
    buffer_->SelectFiscalYear(TabYear(index));
    const TbufVoroRovuz &b = *buffer_;
    ShowTotals(b.YearPmt, b.YearPrincipal, b.YearInterest, b.YearEndRunningPmt, b.YearEndRunningPrincipal,
               b.YearEndRunningInterest);
    // Periods from first to last inclusive plus the heading row: first 12 and last 23 give 14
    // rows.
    sgTrans->SetRowCount(b.YearLastPeriod - b.YearFirstPeriod + 2);
    FillGrid();
  });
}

void TcalcAmort::FirstYearClick() {
  if (Years->count() < 2)
    return;
  // Switches between the first year's tab and the All tab: from the first year it goes to All,
  // from any other tab it goes to the first year.
  Years->setCurrentIndex(Years->currentIndex() == 1 ? 0 : 1);
}

void TcalcAmort::PriorYearClick() {
  if (Years->currentIndex() > 0)
    Years->setCurrentIndex(Years->currentIndex() - 1);
}

void TcalcAmort::NextYearClick() {
  if (Years->currentIndex() < Years->count() - 1)
    Years->setCurrentIndex(Years->currentIndex() + 1);
}

void TcalcAmort::LastYearClick() {
  if (Years->count() > 0)
    Years->setCurrentIndex(Years->count() - 1);
}

void TcalcAmort::MoveYearTab(int step) {
  if (!scheduleShown_ || Years->count() == 0)
    return;
  const int count = Years->count();
  // Wraps around: with 5 tabs, a step of 1 from index 4 gives 0, and a step of -1 from 0 gives 4.
  Years->setCurrentIndex((Years->currentIndex() + step + count) % count);
}

bool TcalcAmort::OnAllTab() const { return Years->count() == 0 || Years->currentIndex() <= 0; }

bool TcalcAmort::CanEditCell(int, int row) {
  // Cells can be edited only on the All tab, where grid rows match the whole schedule.
  if (!OnAllTab())
    return false;
  if (!buffer_->HasRows() || row < 1 || !buffer_->RowAt(ScheduleRowOf(row)))
    return false;
  if (!buffer_->NotRule78) {
    // The message appears at each refused edit attempt.
    platform::ShowInformation(this, LoadStr(Sid::SSwRule78NoEdit));
    return false;
  }
  return true;
}

bool TcalcAmort::ValidateCell(int col, int row, QString &value) {
  bool taken = false;
  guarded(this, [&] {
    // Marked unsaved even when the value is refused below.
    unsaved_ = true;
    const int number = ScheduleRowOf(row);
    if (!buffer_->RowAt(number))
      return;
    if (col == 2) {
      const std::optional<long double> amount = TGridNumEditLink::ParseNumber(value);
      if (value.trimmed().isEmpty() || !amount)
        return;
      // A refused amount leaves the cell unchanged without a message.
      if (!buffer_->EditAmount(number, *amount))
        return;
    } else if (col == 1) {
      // A typed date that does not match the editor's format is refused silently.
      const QDate date = QDate::fromString(value, dtDate2->DateFormat());
      if (!date.isValid())
        return;
      if (!buffer_->EditDate(number, FromQDate(date))) {
        platform::ShowWarning(this, LoadStr(Sid::SSwDateBeforeLoan));
        return;
      }
    } else {
      return;
    }
    // The recalculation waits for the next row change, so several cells of a row can be edited
    // first.
    rowsEdited_ = true;
    taken = true;
    FillGrid();
  });
  return taken;
}

void TcalcAmort::GridRowChanged(int, int) {
  if (rowsEdited_)
    RecalculateRows();
}

void TcalcAmort::RecalculateRows() {
  guarded(this, [this] {
    platform::TWaitCursor wait;
    // One attempt per edit: a refused recalculation is shown once, not at
    // every later row change.
    rowsEdited_ = false;
    ReadInputs();
    // Rows are numbered from 1. The first date that goes backwards triggers one sort of the whole
    // schedule and a refill; then the loop stops.
    for (int n = 2; n <= buffer_->RowCount(); ++n) {
      if (buffer_->RowAt(n)->dTransDate < buffer_->RowAt(n - 1)->dTransDate) {
        buffer_->SortByDate();
        FillGrid();
        break;
      }
    }
    buffer_->Recalculate();
    ShowInputs();
    ShowLoadedSchedule();
  });
}

void TcalcAmort::SelectGridRow(int row) {
  if (row >= 1 && row < sgTrans->RowCount())
    sgTrans->SetCurrentCell(std::max(sgTrans->Col(), 0), row);
}

void TcalcAmort::InsertGridRow() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    if (!buffer_->NotRule78) {
      platform::ShowInformation(this, LoadStr(Sid::SSwRule78NoEdit));
      return;
    }
    // The new row goes after the row shown as selected, wherever the
    // selection shows the schedule from.
    const int p = ScheduleRowOf(std::max(sgTrans->Row(), 0)) + 1;
    // The new row copies the selected row; with the heading selected, p is 1 and the loan row is
    // copied.
    const TTransactionClass *templateRow = buffer_->RowAt(p == 1 ? 1 : p - 1);
    // Nothing is inserted before the loan: at least position 2. Example: selected schedule row 5
    // gives p 6, copies row 5 and inserts at 6.
    const int position = std::max(p, 2);
    buffer_->InsertRow(position, templateRow);
    insertedRowNo_ = position;
    unsaved_ = true;
    if (OnAllTab()) {
      sgTrans->SetRowCount(buffer_->RowCount() + 1);
      FillGrid();
    } else {
      // On a year tab, YearsChange reselects that year so the grid and totals include the new row.
      YearsChange(Years->currentIndex());
    }
    // The inserted row's grid row is its schedule number less the first period shown.
    SelectGridRow(insertedRowNo_ - firstShown_);
  });
}

void TcalcAmort::DeleteGridRow() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    if (!buffer_->NotRule78) {
      platform::ShowInformation(this, LoadStr(Sid::SSwRule78NoEdit));
      return;
    }
    // Only Yes deletes; No and Cancel both leave the schedule as it is.
    if (platform::Ask(this, LoadStr(Sid::SSwDeleteRowAsk), platform::MsgButtons::YesNoCancel) !=
        platform::MsgAnswer::Yes)
      return;
    const int p = ScheduleRowOf(sgTrans->Row());
    // The first row, the loan, stays.
    if (sgTrans->Row() < 1 || p <= 1)
      return;
    buffer_->DeleteRow(p);
    unsaved_ = true;
    sgTrans->SetRowCount(buffer_->RowCount() + 1);
    // With only the loan row left there is nothing to recalculate.
    if (buffer_->RowCount() > 1)
      RecalculateRows();
    FillGrid();
  });
}

void TcalcAmort::OpenPeriodDetail() {
  guarded(this, [this] {
    if (!buffer_->HasRows())
      return;
    // A zero-based index into Rows; with no row selected, the heading is treated as row 1, which
    // opens the loan row.
    const int index = ScheduleRowOf(std::max(sgTrans->Row(), 1)) - 1;
    int lastChanged = 0;
    // A PYR outside the frequency table counts as 12 periods a year.
    const int perYear = TFrequencyTable::Indexes(buffer_->PYR) ? PeriodsPerYear[buffer_->PYR] : 12;
    const bool ok = ShowPeriodDetail(&buffer_->Rows, index, perYear, buffer_->NotNoInterestOrRule78,
                                     buffer_->NotRule78, &lastChanged);
    if (ok) {
      // The last row the detail dialog changed becomes EditedRow, and the schedule is recalculated
      // from it.
      buffer_->EditedRow = lastChanged;
      unsaved_ = true;
      RecalculateRows();
    }
    platform::TWaitCursor wait;
    FillGrid();
    // Cleared so the next row change does not recalculate again.
    rowsEdited_ = false;
  });
}

void TcalcAmort::GridContextMenu(int, int row, const QPoint &globalPos) {
  // Only the All tab gets the menu, and only on a data row.
  if (!OnAllTab() || row < 1 || row > buffer_->RowCount())
    return;
  sgTrans->SetRow(row);
  pmInput->popup(globalPos);
}

void TcalcAmort::GridDoubleClick(int col, int) {
  if (!OnAllTab()) {
    // The message is left out under the Rule of 78, where no row can be edited on any tab.
    if (buffer_->NotRule78)
      platform::ShowInformation(this, LoadStr(Sid::SSwAllTabNeeded) + QLatin1Char('\r'));
    return;
  }
  if (col == 0)
    OpenPeriodDetail();
}

bool TcalcAmort::GridKeyDown(QKeyEvent *event) {
  // Only Delete and Insert without modifiers are handled; any other key goes on to the grid.
  if (event->modifiers() != Qt::NoModifier || (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Insert))
    return false;
  if (!OnAllTab()) {
    if (buffer_->NotRule78)
      platform::ShowInformation(this, LoadStr(Sid::SSwAllTabNeeded) + QLatin1Char('\r'));
    // On a year tab the key is consumed even though nothing is inserted or deleted.
    return true;
  }
  if (event->key() == Qt::Key_Delete)
    DeleteGridRow();
  else
    InsertGridRow();
  return true;
}

// The output side of the lease-versus-buy buffer: the cash-flow table built
// after each calculation, its pages of four year columns, the clipboard
// text, and the cash-flow and narrative reports.
#include "advisers/lease_buy_buffer.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/settings/app_info.h"
#include "platform/clipboard.h"
#include "platform/report_kit.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDate>

namespace {

// Row captions are cut to this many characters, both the fixed captions and the row 61 caption
// that gets the inclusion bracket appended.
constexpr int kLabelWidth = 37;
// The two report template names are loaded only when platform::TReport::TemplatePath finds them;
// otherwise SetupReports loads an empty report.
const QString kCashFlowTemplate = QStringLiteral("leasevsbuy.fr3");
const QString kNarrativeTemplate = QStringLiteral("leasevsBuyNarrative.fr3");

// Every table cell is built through this helper, so every cell holds formatted text with no
// decimals, not a number.
QString Money(long double value) { return Format(QStringLiteral("%.0m"), {value}); }
QString Underline(int n) { return QString(n, QLatin1Char('_')); }
// Prompts carry a keyboard-accelerator ampersand; only the first one is removed before the prompt
// is printed.
QString Label(const QString &prompt) { return RemoveCharOnce(QLatin1Char('&'), prompt); }
// NoYesStrs is indexed 0 for false and 1 for true.
QString NoYes(bool value) { return NoYesStrs[value ? 1 : 0]; }

// Rows left out of the pages: the second heading lines, which the first
// line's caption carries, and an empty row.
bool PagedRow(int row) { return row != 3 && row != 30 && row != 43; }

// Gives today as a day count from the fixed base date in the code, the form FormatDateTime takes
// in CashFlowText and CashFlowVariable.
double TodayDayNumber() { return QDate(1899, 12, 30).daysTo(platform::SystemFacts().Today()); }

} // namespace

// ------------------------------------------------------------------ table

void TbufLeaseBuy::BuildCashFlowTable() {
  // Every row from 1 to kRows is emptied first, so rows that get no caption or value below stay
  // blank rather than keeping text from an earlier calculation.
  for (int r = 1; r <= kRows; ++r) {
    rows_[static_cast<size_t>(r)].RowLabel.clear();
    rows_[static_cast<size_t>(r)].Cells.fill(QString());
  }
  // Row numbers here are the fixed layout that PagedRow, the row 2 and row 29 label joins in
  // CashFlowText, and the report field names all rely on; gaps such as 11, 23 and 41 are spacer
  // rows with no caption.
  const std::pair<int, Sid> captions[] = {
      {1, Sid::SLbRowAdjustedBasis},          {2, Sid::SLbRowAdjustmentsTo},
      {3, Sid::SLbRowTaxableIncome},          {4, Sid::SLbRowPropertyTaxDeduction},
      {5, Sid::SLbRowDepreciationDeduction},  {6, Sid::SLbRowInterestDeduction},
      {7, Sid::SLbRowSection179},             {8, Sid::SLbRowSalesTaxAmount},
      {10, Sid::SLbRowTotalFinanceDeductions}, {12, Sid::SLbRowPurchaseSide},
      {13, Sid::SLbRowDownpayment},           {14, Sid::SLbRowSalesTaxPaid},
      {15, Sid::SLbRowTaxSavingsDeductions},  {16, Sid::SLbRowLoanPayments},
      {17, Sid::SLbRowPropertyTaxPayments},   {18, Sid::SLbRowProceedsFromSale},
      {19, Sid::SLbRowLoanPayoff},            {20, Sid::SLbRowTaxSavingsSale},
      {22, Sid::SLbRowTotalFinanceCashFlow},  {25, Sid::SLbRowEstimatedFinanceCost},
      {26, Sid::SLbRowPresentValue},          {28, Sid::SLbRowLeaseInclusion},
      {29, Sid::SLbRowAdjustmentsTo},         {30, Sid::SLbRowTaxableIncome},
      {31, Sid::SLbRowLeaseDepositDeduction}, {32, Sid::SLbRowLeasePaymentsDeduction},
      {33, Sid::SLbRowSalesTaxDeduction},     {34, Sid::SLbRowLeaseInclusionIncome},
      {35, Sid::SLbRowPropertyTaxDeduction},  {36, Sid::SLbRowMiscExpenseDeduction},
      {37, Sid::SLbRowEndExpenseDeduction},   {39, Sid::SLbRowTotalLeaseDeductions},
      {42, Sid::SLbRowLeaseSide},             {44, Sid::SLbRowTaxSavingsDeductions},
      {45, Sid::SLbRowLeasePayments},         {46, Sid::SLbRowRefundableDeposit},
      {47, Sid::SLbRowNonRefundableDeposit},  {48, Sid::SLbRowSalesTaxOnLease},
      {49, Sid::SLbRowPropertyTax},           {50, Sid::SLbRowMiscLeaseExpense},
      {51, Sid::SLbRowEndExpense},            {52, Sid::SLbRowProceedsFromSale},
      {53, Sid::SLbRowLeaseOptionPrice},      {54, Sid::SLbRowTaxSavingsSale},
      {56, Sid::SLbRowTotalLeaseCashFlow},    {59, Sid::SLbRowEstimatedLeaseCost},
      {60, Sid::SLbRowPresentValue},          {61, Sid::SLbRowOutflow}};
  // Structured binding gives row and string id; each caption is truncated to kLabelWidth.
  for (const auto &[row, text] : captions)
    rows_[static_cast<size_t>(row)].RowLabel = LoadStr(text).left(kLabelWidth);
  // These four rows are separator lines above the totals: a 29-underscore label here, and
  // 18-underscore cells in columns 0..n further down.
  const int underlined[] = {9, 21, 38, 55};
  for (int row : underlined)
    rows_[static_cast<size_t>(row)].RowLabel = Underline(29);

  // A negative year count means no calculation has run, so the table keeps its captions but no
  // cells and no year headers.
  if (years_ < 0)
    return; // nothing calculated yet: captions only

  const advisor_equations::TadvLeaseBuy &e = *engine_;
  const TadvLeaseBuyTransferRec &in = Inputs;
  const int n = years_;
  const int end = endColumn_;
  // The end column is n + 1 only when a partial year follows the last full year; otherwise
  // end-of-term values land in the last full-year column.
  const bool partial = end == n + 1;
  // Cells are indexed by column: 0 is the origination and 1..n are the years, with n + 1 used only
  // for a partial year.
  auto set = [this](int row, int col, long double value) {
    rows_[static_cast<size_t>(row)].Cells[static_cast<size_t>(col)] = Money(value);
  };
  auto setText = [this](int row, int col, const QString &text) {
    rows_[static_cast<size_t>(row)].Cells[static_cast<size_t>(col)] = text;
  };
  // Fills columns 1..n from values[i + offset] with the given sign; for example, with offset -1,
  // column 3 takes values[2].
  auto yearly = [&](int row, const advisor_equations::TadvLeaseBuy::Yearly &values, long double sign, int offset = 0) {
    for (int i = 1; i <= n; ++i)
      set(row, i, sign * values[static_cast<size_t>(i + offset)]);
  };

  // Purchase side.
  set(1, 0, e.AdjustedBasis[0]);
  // Column 0 was set just above from slot 0, so this row spans the origination and every full
  // year.
  yearly(1, e.AdjustedBasis, 1);
  // Property tax is shown as a negative deduction here, and again as a positive payment in row 17.
  yearly(4, e.PurchasePropertyTax, -1);
  // Depreciation is shifted one slot, so year 1 shows Depreciation[0].
  yearly(5, e.Depreciation, 1, -1);
  yearly(6, e.InterestDeduction, 1);
  set(7, 0, in.Section179Amt);
  set(8, 0, -e.PurchaseSalesTaxAmount);
  // Separator cells stop at column n, so a partial-year column never gets an underline.
  for (int row : underlined)
    for (int i = 0; i <= n; ++i)
      setText(row, i, Underline(18));
  set(10, 0, in.Section179Amt - e.PurchaseSalesTaxAmount);
  // The origination total is the Section 179 amount less the purchase sales tax, mirroring rows 7
  // and 8 in that column.
  yearly(10, e.FinanceDeductions, 1);
  set(13, 0, -in.PurchaseDeposit);
  set(14, 0, e.PurchaseSalesTaxAmount);
  set(15, 0, e.FinanceTaxSavings[0]);
  // Tax savings at origination come from slot 0; the yearly values follow.
  yearly(15, e.FinanceTaxSavings, 1);
  // Loan payments and property tax payments have no origination value.
  yearly(16, e.LoanPayments, 1);
  yearly(17, e.PurchasePropertyTax, 1);
  set(18, end, in.PurchaseEndValue);
  set(19, end, e.LoanPayoff);
  set(20, end, e.FinanceSaleTax);
  set(22, 0, e.FinanceCashFlow[0]);
  // The cash-flow total is the one purchase row that also fills the partial-year column, together
  // with row 56 on the lease side.
  yearly(22, e.FinanceCashFlow, 1);
  if (partial)
    set(22, n + 1, e.FinanceCashFlow[static_cast<size_t>(n + 1)]);
  // Both sums run over all kYearSlots slots, origination included, and are shown only in the end
  // column, rows 25 and 59.
  long double financeSum = 0;
  long double leaseSum = 0;
  for (int i = 0; i < advisor_equations::TadvLeaseBuy::kYearSlots; ++i) {
    financeSum += e.FinanceCashFlow[static_cast<size_t>(i)];
    leaseSum += e.LeaseCashFlow[static_cast<size_t>(i)];
  }
  set(25, end, financeSum);
  set(26, 0, e.FinanceCost);

  // Lease side.
  yearly(28, e.LeaseInclusion, 1);
  // "First" at the origination, "Last" in the end column, "Amortize" nowhere.
  auto timed = [&](int row, int when, long double value) {
    if (when == 0)
      set(row, 0, value);
    else if (when == 2)
      set(row, end, value);
  };
  // The deduction of acquisition costs follows the deposit timing choice, and the lease sales tax
  // in rows 33 and 48 follows the sales tax timing choice.
  timed(31, in.DeductDepositWhen.Index, in.AcquisitionCosts);
  // Lease payments show as negative deductions here and as positive cash flows in row 45.
  yearly(32, e.LeasePayments, -1);
  timed(33, in.DeductSalesTaxWhen.Index, e.LeaseSalesTaxAmount);
  yearly(34, e.LeaseInclusion, -1);
  yearly(35, e.LeasePropertyTax, -1);
  // The frequency index is turned into a code starting at 1; any code outside 1..11 gives no
  // partial-year expense rather than reading past the table.
  const int leaseCode = in.LeasePmtPYR.Index + 1;
  // Prorates one year's misc expense by the extra periods; for example, 1200 with 3 extra periods
  // against a per-year count of 12 gives 300.
  const long double partialMisc =
      leaseCode >= 1 && leaseCode <= 11
          ? static_cast<long double>(in.LeaseMiscExpense) * e.ExtraPeriods / PeriodsPerYear[leaseCode]
          : 0;
  // The full misc expense goes into every full year, as a deduction in row 36 and as an outflow in
  // row 50.
  for (int i = 1; i <= n; ++i) {
    set(36, i, in.LeaseMiscExpense);
    set(50, i, -in.LeaseMiscExpense);
  }
  // Only a partial year gets the prorated amount, in its own column.
  if (partial) {
    set(36, n + 1, partialMisc);
    set(50, n + 1, -partialMisc);
  }
  set(37, end, in.LeaseEndExpense);
  set(39, 0, e.LeaseDeductions[0]);
  // Lease deductions and tax savings fill the origination column from slot 0 and then the years.
  yearly(39, e.LeaseDeductions, 1);
  set(44, 0, e.LeaseTaxSavings[0]);
  yearly(44, e.LeaseTaxSavings, 1);
  yearly(45, e.LeasePayments, 1);
  set(46, 0, -in.LeaseDeposit);
  set(46, end, in.LeaseDeposit);
  set(47, 0, -in.AcquisitionCosts);
  timed(48, in.DeductSalesTaxWhen.Index, -e.LeaseSalesTaxAmount);
  yearly(49, e.LeasePropertyTax, 1);
  set(51, end, -in.LeaseEndExpense);
  // The purchase option counts as taken only when resale value is strictly above the option price;
  // if they are equal, both row 52 and row 53 show 0.
  const bool bought = in.LeaseEndValue > in.LeaseEndOptionPrice;
  set(52, end, bought ? in.LeaseEndValue : 0);
  set(53, end, bought ? -in.LeaseEndOptionPrice : 0);
  set(54, end, e.LeaseEndTax);
  set(56, 0, e.LeaseCashFlow[0]);
  // As on the purchase side, the lease cash-flow total alone extends into the partial-year column.
  yearly(56, e.LeaseCashFlow, 1);
  if (partial)
    set(56, n + 1, e.LeaseCashFlow[static_cast<size_t>(n + 1)]);
  set(59, end, leaseSum);
  set(60, 0, e.LeaseCost);

  // Year headers live on row 1 and are shifted one place from the columns: header 0 captions the
  // label column, header 1 the origination, and header h year h - 1; for example, with n = 3,
  // headers 2 to 4 read 1, 2, 3.
  TCashFlowRptRec &first = rows_[1];
  first.YearHeaders[0] = LoadStr(Sid::SLbYear);
  first.YearHeaders[1] = LoadStr(Sid::SLbOrigination);
  // The loop runs to n + 1 only, so a partial-year column gets no header of its own.
  for (int h = 2; h <= n + 1; ++h)
    first.YearHeaders[static_cast<size_t>(h)] = QString::number(h - 1);
  // Headers beyond the last year are cleared, so a shorter term does not keep year labels from a
  // longer one.
  for (int h = n + 2; h < static_cast<int>(first.YearHeaders.size()); ++h)
    first.YearHeaders[static_cast<size_t>(h)].clear();

  // For an auto with business use above zero, the outflow caption gets the inclusion bracket
  // appended, still cut to kLabelWidth.
  if (in.Auto && in.BusinessUsePercent > 0)
    rows_[61].RowLabel =
        (LoadStr(Sid::SLbRowOutflow) + QStringLiteral("   ") + QString::number(e.InclusionBracket)).left(kLabelWidth);
}

// ------------------------------------------------------------------ pages

std::vector<int> TbufLeaseBuy::PageStarts() const {
  // Pages are four columns wide and start at multiples of 4 up to the end column; for example, end
  // column 9 gives starts 0, 4 and 8.
  std::vector<int> starts;
  for (int s = 0; s <= endColumn_; s += 4)
    starts.push_back(s);
  return starts;
}

namespace {

// The caption of page column j (1..4) of the page starting at s, and
// whether the column is part of the table (no column beyond N + 1).
struct TPageColumn {
  // The table column that this page column shows.
  int Column;
  // True while the column does not pass n + 1; later columns on the last page stay empty.
  bool Shown;
  // The year header for the column, or empty when the column lies past the headers.
  QString Caption;
};

// Page column j of the page starting at s shows table column s + j - 1, and its caption is header
// s + j because of the shift described at row 1.
TPageColumn PageColumn(const TCashFlowRptRec &first, int years, int s, int j) {
  const int column = s + j - 1;
  TPageColumn c{column, column <= years + 1, QString()};
  // The caption test uses s + j, so the origination (column 0, header 1) is captioned as well; on
  // a page starting at 8 with n = 9, column 10 lies past n + 1 and gets neither a caption nor
  // cells.
  if (s + j <= years + 1)
    c.Caption = first.YearHeaders[static_cast<size_t>(s + j)];
  return c;
}

} // namespace

// Pages are rebuilt from scratch from the current table each time, so BuildCashFlowTable must have
// run first.
void TbufLeaseBuy::BuildCashFlowPages() {
  reportData_.Pages.Clear();
  // Column 0 of every page reuses the Year header from row 1.
  const TCashFlowRptRec &first = rows_[1];
  for (int s : PageStarts()) {
    auto page = std::make_unique<TCashFlowRpt>();
    page->ColHeaders[0] = first.YearHeaders[0];
    for (int j = 1; j <= 4; ++j) {
      const TPageColumn c = PageColumn(first, Years(), s, j);
      page->ColHeaders[static_cast<size_t>(j)] = c.Caption;
      // Columns past the table keep their caption slot but get no cells.
      if (!c.Shown)
        continue;
      // Skipped rows stay empty on each page, since their text is carried by the row before.
      for (int r = 1; r <= kRows; ++r)
        if (PagedRow(r))
          page->Cells[static_cast<size_t>(j)][static_cast<size_t>(r)] =
              rows_[static_cast<size_t>(r)].Cells[static_cast<size_t>(c.Column)];
    }
    // Ownership of the page passes to the report data list.
    reportData_.Pages.Add(std::move(page));
  }
  // The report title is set before FillReportData, which does not change it.
  reportData_.Title = Title() + u' ' + LoadStr(Sid::SLbCashFlows);
  // The report values and narrative lines are refreshed here too, so both Prepare methods get
  // current values through this call.
  FillReportData();
}

// Builds plain-text pages with the same four-column split as BuildCashFlowPages, using CRLF line
// ends and fixed-width padding.
QString TbufLeaseBuy::CashFlowText() const {
  QString text;
  const TCashFlowRptRec &first = rows_[1];
  // The date is formatted once and repeated on every page header.
  const QString today = FormatDateTime(AppMasks().DateMask(true), TodayDayNumber());
  int pageNo = 0;
  for (int s : PageStarts()) {
    // Page numbers count from 1.
    ++pageNo;
    text += Format(QStringLiteral("%-28s %-16s\t"), {today, Title() + u' ' + LoadStr(Sid::SLbCashFlows)});
    text += Format(QStringLiteral("%28s\r\n"), {LoadStr(Sid::SLbPage) + QString::number(pageNo)});
    text += QStringLiteral("\r\n\r\n");
    // The year caption is padded to 33 characters so that the 15-wide header cells sit over the
    // value columns.
    text += Format(QStringLiteral("%-33s"), {LoadStr(Sid::SLbYear)});
    std::vector<TPageColumn> columns;
    for (int j = 1; j <= 4; ++j) {
      const TPageColumn c = PageColumn(first, Years(), s, j);
      // An empty caption adds nothing, so headers and values stay aligned only while captions and
      // shown columns agree.
      if (!c.Caption.isEmpty())
        text += Format(QStringLiteral("%15s"), {c.Caption});
      if (c.Shown)
        columns.push_back(c);
    }
    // Rows are walked in the same order as in the reports, with the same rows skipped.
    for (int r = 1; r <= kRows; ++r) {
      if (!PagedRow(r))
        continue;
      const TCashFlowRptRec &row = rows_[static_cast<size_t>(r)];
      text += QStringLiteral("\r\n");
      // Rows 2 and 29 print their label and the label of the skipped row after them on one line.
      if (r == 2 || r == 29)
        text += Format(QStringLiteral("%-15s%s"), {row.RowLabel, rows_[static_cast<size_t>(r + 1)].RowLabel});
      else
        text += Format(QStringLiteral("%-28s"), {row.RowLabel});
      // The first value column is trimmed and right-aligned in 20 characters to make up for the
      // 28-wide label; the others keep their 15-wide field.
      for (size_t k = 0; k < columns.size(); ++k) {
        const QString cell = row.Cells[static_cast<size_t>(columns[k].Column)];
        text += k == 0 ? Format(QStringLiteral("%20s"), {cell.trimmed()}) : Format(QStringLiteral("%15s"), {cell});
      }
    }
    text += QStringLiteral("\r\n\r\n");
  }
  return text;
}

// Builds the clipboard text: the inputs grouped as on the input pages, then the narrative, then
// the cash-flow pages from CashFlowText.
QString TbufLeaseBuy::LeaseClipboardText() const {
  const TadvLeaseBuyTransferRec &r = Inputs;
  const QString pct = QStringLiteral("%");
  // The prompt arrays are read from index 2 on, in the order of the fields on each page.
  const auto &g = r.GeneralPrompts;
  const auto &p = r.PurchasePrompts;
  const auto &l = r.LeasePrompts;
  const auto &b = r.BusinessPrompts;
  // Each helper pads the prompt to 45 characters and the value to 16; the optional end string lets
  // the last line of a group add a blank line.
  auto text = [](const QString &prompt, const QString &value, const char *end = "\r\n") {
    return Format(QStringLiteral("%-45s %16s") + QLatin1String(end), {Label(prompt), value});
  };
  auto money = [](const QString &prompt, double value, const char *end = "\r\n") {
    return Format(QStringLiteral("%-45s %16.2m") + QLatin1String(end), {Label(prompt), value});
  };
  // Rates take 15 characters plus a one-character percent sign, so they line up with the 16-wide
  // plain values.
  auto rate4 = [&pct](const QString &prompt, float value, const char *end = "\r\n") {
    return Format(QStringLiteral("%-45s %15.4f%1s") + QLatin1String(end), {Label(prompt), value, pct});
  };
  auto rate3 = [&pct](const QString &prompt, float value) {
    return Format(QStringLiteral("%-45s %15.3f%1s\r\n"), {Label(prompt), value, pct});
  };
  auto count = [](const QString &prompt, qint64 value) {
    return Format(QStringLiteral("%-45s %16d\r\n"), {Label(prompt), value});
  };
  QString t = Title() + QStringLiteral("\r\n\r\n");
  t += LoadStr(Sid::SLbGeneralInformation) + QStringLiteral("\r\n\r\n");
  t += text(g[2], r.Asset);
  t += text(g[3], r.BuyerLessee);
  t += rate4(g[4], r.DiscountRate);
  t += count(g[5], r.BusinessUsePercent);
  t += rate3(g[6], r.TaxRate);
  t += rate3(g[7], r.TaxRateSale);
  t += rate3(g[8], r.TaxRateProperty);
  t += text(g[9], NoYes(r.PropTaxOnPurchase));
  t += text(g[10], NoYes(r.PropTaxOnLease), "\r\n\r\n");
  t += LoadStr(Sid::SLbPurchaseInformation) + QStringLiteral("\r\n\r\n");
  t += money(p[2], r.Price);
  t += rate4(p[3], r.PurchaseSalesTax);
  t += text(p[4], NoYes(r.TaxFinanced));
  t += money(p[5], r.PurchaseDeposit);
  t += rate4(p[6], r.PurchaseRate);
  t += count(p[7], r.PurchaseNumPmts);
  t += text(p[8], r.PurchasePmtPYR.Text);
  t += money(p[9], r.PurchaseEndValue);
  t += rate4(p[10], r.DeductablePercent, "\r\n\r\n");
  t += LoadStr(Sid::SLbLeaseInformation) + QStringLiteral("\r\n\r\n");
  t += money(l[2], r.LeasePmt);
  t += count(l[3], r.LeaseNumPmts);
  t += text(l[4], r.LeasePmtPYR.Text);
  t += rate4(l[5], r.LeaseSalesTax);
  t += money(l[6], r.LeaseDeposit);
  t += money(l[7], r.AcquisitionCosts);
  t += money(l[8], r.LeaseMiscExpense);
  t += money(l[9], r.LeaseEndExpense);
  t += money(l[10], r.LeaseEndValue);
  t += money(l[11], r.LeaseEndOptionPrice, "\r\n\r\n");
  t += LoadStr(Sid::SLbBusinessRules) + QStringLiteral("\r\n\r\n");
  t += text(b[2], NoYes(r.Depreciate));
  // Life has one decimal and no helper; the liberty zone and electric auto lines take their
  // caption from the string table rather than the prompt arrays, with a 58-wide caption and a
  // 3-wide answer.
  t += Format(QStringLiteral("%-45s %16.1f\r\n"), {Label(b[3]), r.Life});
  t += text(b[4], r.DepreciationMthd.Text);
  t += money(b[5], r.Section179Amt);
  t += text(b[6], r.DeductDepositWhen.Text);
  t += text(b[7], r.DeductSalesTaxWhen.Text);
  t += text(b[8], NoYes(r.Listed));
  t += Format(QStringLiteral("%-58s %3s\r\n"), {LoadStr(Sid::SLbLibertyZoneAsset), NoYes(r.LibertyZoneProperty)});
  t += text(b[10], NoYes(r.Auto));
  t += Format(QStringLiteral("%-58s %3s\r\n\r\n\r\n"), {LoadStr(Sid::SLbElectricAutoAsset), NoYes(r.ElectricAuto)});
  // Narrative entries are joined with spaces; an empty entry marks a paragraph end and becomes a
  // blank line.
  for (const QString &line : Narrative)
    t += line.isEmpty() ? QStringLiteral("\r\n\r\n") : line + u' ';
  t += QStringLiteral("\r\n\r\n");
  t += CashFlowText();
  return t;
}

// The text is rebuilt from the current inputs, narrative and table on each copy.
void TbufLeaseBuy::CopyToClipboard() const { platform::SetClipboardText(LeaseClipboardText()); }

// ----------------------------------------------------------- report data

void TbufLeaseBuy::FillReportData() {
  // Fills the named values the report templates ask for through NarrativeVariable.
  const TadvLeaseBuyTransferRec &r = Inputs;
  TReportLeaseVsBuy &d = reportData_;
  // Values are cleared first, so only names set below are present.
  d.ClearValues();
  const QString pct = QStringLiteral("%");
  auto money = [](double v) { return Format(QStringLiteral("%16.2m"), {v}); };
  auto rate = [&pct](float v) { return Format(QStringLiteral("%16.2n%1s"), {v, pct}); };
  auto count = [](qint64 v) { return Format(QStringLiteral("%16d"), {v}); };
  // Each field is stored twice: its name gives the prompt caption and its name plus " Value" gives
  // the formatted value.
  auto pair = [&d](const QString &name, const QString &prompt, const QString &value) {
    d.SetValue(name, Label(prompt));
    d.SetValue(name + QStringLiteral(" Value"), value);
  };
  // The adviser title is stored under two slightly different names.
  const QString adviser = LoadStr(Sid::SLbAdviserTitle);
  d.SetValue(QStringLiteral("Page Caption"), LoadStr(Sid::SLbPageCaption));
  d.SetValue(QStringLiteral("Lease v Buy Advisor"), adviser);
  d.SetValue(QStringLiteral("Lease v. Buy Advisor Value"), adviser);
  const std::pair<const char *, Sid> groups[] = {{"General Information", Sid::SLbGeneralInformation},
                                                 {"Purchase Information", Sid::SLbPurchaseInformation},
                                                 {"Lease Information", Sid::SLbLeaseInformation},
                                                 {"Business Rules", Sid::SLbBusinessRules}};
  // Group headings get a caption and an empty value.
  for (const auto &[name, text] : groups) {
    d.SetValue(QLatin1String(name), LoadStr(text));
    d.SetValue(QLatin1String(name) + QStringLiteral(" Value"), QString());
  }
  const auto &g = r.GeneralPrompts;
  const auto &p = r.PurchasePrompts;
  const auto &l = r.LeasePrompts;
  const auto &b = r.BusinessPrompts;
  pair("Asset to be bought or leased", g[2], r.Asset);
  pair("Prospective buyer or lessee", g[3], r.BuyerLessee);
  pair("Discount rate or cost of capital", g[4], rate(r.DiscountRate));
  // Business use is a whole number with a percent sign, not a two-decimal rate.
  pair("Percentage used for business", g[5], Format(QStringLiteral("%16d%1s"), {r.BusinessUsePercent, pct}));
  pair("Marginal tax rate on ordinary income", g[6], rate(r.TaxRate));
  pair("Marginal tax rate on sale of asset", g[7], rate(r.TaxRateSale));
  pair("Property tax rate", g[8], rate(r.TaxRateProperty));
  pair("Property tax on purchase", g[9], NoYes(r.PropTaxOnPurchase));
  pair("Property tax on lease", g[10], NoYes(r.PropTaxOnLease));
  pair("Price of asset", p[2], money(r.Price));
  pair("Sales tax on purchase", p[3], rate(r.PurchaseSalesTax));
  pair("Will sales tax be financed", p[4], NoYes(r.TaxFinanced));
  pair("Purchase down payment", p[5], money(r.PurchaseDeposit));
  pair("Annual loan rate", p[6], rate(r.PurchaseRate));
  pair("Number of loan payments", p[7], count(r.PurchaseNumPmts));
  pair("Payment frequency", p[8], r.PurchasePmtPYR.Text);
  pair("Estimated resale value at end of financing", p[9], money(r.PurchaseEndValue));
  pair("Percent of interest that is deductible", p[10], rate(r.DeductablePercent));
  pair("Periodic lease payment amount", l[2], money(r.LeasePmt));
  pair("Number of lease payments", l[3], count(r.LeaseNumPmts));
  pair("Payment frequency Lease", l[4], r.LeasePmtPYR.Text);
  pair("Sales or Use tax payable at origination", l[5], rate(r.LeaseSalesTax));
  pair("Refundable lease deposit", l[6], money(r.LeaseDeposit));
  pair("Non refundable deposit or acquisition costs", l[7], money(r.AcquisitionCosts));
  pair("Miscellaneous annual lease expense", l[8], money(r.LeaseMiscExpense));
  pair("Termination fee", l[9], money(r.LeaseEndExpense));
  pair("Estimated resale value at end of lease", l[10], money(r.LeaseEndValue));
  pair("End of lease option price", l[11], money(r.LeaseEndOptionPrice));
  pair("Will this asset be depreciated", b[2], Format(QStringLiteral("%16s"), {NoYes(r.Depreciate)}));
  pair("Depreciable life in years", b[3], Format(QStringLiteral("%16.2f"), {r.Life}));
  pair("Depreciation method used", b[4], r.DepreciationMthd.Text);
  pair("Section 179 Expense", b[5], money(r.Section179Amt));
  pair("Deduct leases acquisition costs when", b[6], r.DeductDepositWhen.Text);
  pair("Lease sales tax paid when", b[7], r.DeductSalesTaxWhen.Text);
  pair("Is the asset a listed property", b[8], NoYes(r.Listed));
  pair("Qualified or Liberty Zone Asset", LoadStr(Sid::SLbLibertyZoneAsset), NoYes(r.LibertyZoneProperty));
  pair("Is the asset an auto", b[10], NoYes(r.Auto));
  pair("Is Asset Electric Auto", LoadStr(Sid::SLbElectricAutoAsset), NoYes(r.ElectricAuto));

  // Each paragraph in lines of at most 85 characters broken at blanks, and
  // an empty line after every line of the narrative.
  d.NarrativeLines.Clear();
  // Each narrative entry is broken into report lines; an empty entry yields just the blank
  // separator item.
  for (const QString &line : Narrative) {
    QString rest = line;
    while (!rest.isEmpty()) {
      QString head;
      QString tail;
      // SplitAtColumn gives the text up to about column 85 in head and the rest in tail.
      SplitAtColumn(&head, rest, &tail, false, 85);
      auto item = std::make_unique<TNarrativeClass>();
      // Lines are also cut to TNarrativeClass::LineWidth, so a head longer than that loses its
      // end.
      item->Line = head.left(TNarrativeClass::LineWidth);
      d.NarrativeLines.Add(std::move(item));
      // If the split made no progress, the loop stops here instead of adding the same line
      // forever.
      if (tail == rest)
        break;
      rest = tail;
    }
    d.NarrativeLines.Add(std::make_unique<TNarrativeClass>());
  }
}

// ---------------------------------------------------------------- reports

void TbufLeaseBuy::SetupReports() {
  // The cash-flow dataset has 245 fields: ColHeader0 to ColHeader4, then Row r Col c for rows 1 to
  // 60 and columns 1 to 4.
  QStringList fields;
  for (int i = 0; i <= 4; ++i)
    fields << QStringLiteral("ColHeader%1").arg(i);
  for (int row = 1; row <= 60; ++row)
    for (int col = 1; col <= 4; ++col)
      fields << QStringLiteral("Row%1Col%2").arg(row).arg(col);
  // One record of this dataset is one page of four columns; CashFlowValue answers each field by
  // record index.
  cashFlowData_ = std::make_unique<platform::TReportDataSet>(QStringLiteral("uds"), fields);
  narrationData_ =
      std::make_unique<platform::TReportDataSet>(QStringLiteral("udsNarration"), QStringList{QStringLiteral("Line")});
  cashFlowData_->OnGetValue = [this](const QString &field, int record) { return CashFlowValue(field, record); };
  // The narration dataset has one field; record indices out of range, or any other field name,
  // give an empty value.
  narrationData_->OnGetValue = [this](const QString &field, int record) -> QVariant {
    if (field.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0 && record >= 0 &&
        record < reportData_.NarrativeLines.Count())
      return reportData_.NarrativeLines[record]->Line;
    return {};
  };
  for (auto [report, name] : {std::pair{cashFlowReport_.get(), kCashFlowTemplate},
                              std::pair{narrativeReport_.get(), kNarrativeTemplate}}) {
    // A template that is not found leaves an empty report rather than failing.
    if (platform::TReport::TemplatePath(name).isEmpty())
      report->LoadEmpty();
    else
      report->Load(name);
  }
  // Datasets are owned here; the reports only hold the pointers.
  cashFlowReport_->AddDataSet(cashFlowData_.get());
  narrativeReport_->AddDataSet(narrationData_.get());
  // Report variables are answered on demand, so they show the values current at print time.
  cashFlowReport_->OnGetValue = [this](const QString &name) { return CashFlowVariable(name); };
  narrativeReport_->OnGetValue = [this](const QString &name) {
    // The narrative report passes the narration dataset's current record so the NR variable
    // follows the band.
    return NarrativeVariable(name, narrationData_->Current);
  };
}

// Record is a page index; field names are matched without case.
QVariant TbufLeaseBuy::CashFlowValue(const QString &field, int record) const {
  if (record < 0 || record >= reportData_.Pages.Count())
    return {};
  const TCashFlowRpt &page = *reportData_.Pages[record];
  const QString f = field.toLower();
  // "colheader" is tested before "row", and the digits after its nine letters pick the header,
  // from 0 to 4.
  if (f.startsWith(QLatin1String("colheader"))) {
    bool ok = false;
    const int i = f.mid(9).toInt(&ok);
    return ok && i >= 0 && i <= 4 ? QVariant(page.ColHeaders[static_cast<size_t>(i)]) : QVariant();
  }
  if (f.startsWith(QLatin1String("row"))) {
    // For a name such as row12col3, the row digits lie between "row" and "col" and the column
    // digits after "col", giving row 12, column 3.
    const qsizetype at = f.indexOf(QLatin1String("col"));
    bool okRow = false;
    bool okCol = false;
    const int row = f.mid(3, at - 3).toInt(&okRow);
    // Without "col" the column parse is skipped and okCol stays false, so the name gives an empty
    // value.
    const int col = at > 0 ? f.mid(at + 3).toInt(&okCol) : 0;
    // Cells are stored column first, then row.
    if (okRow && okCol && row >= 1 && row <= 60 && col >= 1 && col <= 4)
      return page.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
  }
  return {};
}

QVariant TbufLeaseBuy::CashFlowVariable(const QString &name) const {
  // The Date variable uses the date mask with false, unlike the true used in the clipboard text.
  if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
    return FormatDateTime(AppMasks().DateMask(false), TodayDayNumber());
  if (name.compare(QLatin1String("Lease V Buy advisor"), Qt::CaseInsensitive) == 0)
    return reportData_.Title;
  if (name.compare(QLatin1String("Page Caption"), Qt::CaseInsensitive) == 0)
    return LoadStr(Sid::SLbPageCaption);
  return {};
}

QVariant TbufLeaseBuy::NarrativeVariable(const QString &name, int record) const {
  // NR gives the narrative line at the record index; any other name falls back to the values set
  // in FillReportData.
  if (name.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0) {
    if (record >= 0 && record < reportData_.NarrativeLines.Count())
      return reportData_.NarrativeLines[record]->Line;
    return {};
  }
  if (reportData_.HasValue(name))
    return reportData_.Value(name);
  return {};
}

namespace {

void ApplyPrinter(platform::TReport &report) {
  // Without AppInfo, the printer name is empty and the font is left as it is.
  report.PrinterName = AppInfo ? AppInfo->DefaultPrinter() : QString();
  // A font is applied only when both a name and a positive size are set.
  if (AppInfo && !AppInfo->PrinterFontName().isEmpty() && AppInfo->PrinterFontSize() > 0)
    report.SetFont(AppInfo->PrinterFontName(), AppInfo->PrinterFontSize());
  report.Copies = 1;
  report.ShowPrintDialog = true;
}

} // namespace

// The pages are rebuilt before binding, so the record count matches the current table.
void TbufLeaseBuy::PrepareCashFlowReport() {
  BuildCashFlowPages();
  cashFlowReport_->BindBand(QStringLiteral("masterdata1"), cashFlowData_->Name);
  // One dataset record per page of four columns.
  cashFlowData_->RecordCount = reportData_.Pages.Count();
  ApplyPrinter(*cashFlowReport_);
  cashFlowReport_->Title = reportData_.Title;
  cashFlowReport_->SetMargins(0, {0.75, 0.25, 0.75, 0});
}

void TbufLeaseBuy::PrepareNarrativeReport() {
  // BuildCashFlowPages also runs FillReportData, which refreshes the narrative lines counted
  // below.
  BuildCashFlowPages();
  narrativeReport_->BindBand(QStringLiteral("masterdata2"), narrationData_->Name);
  narrationData_->RecordCount = reportData_.NarrativeLines.Count();
  ApplyPrinter(*narrativeReport_);
  narrativeReport_->Title = LoadStr(Sid::SLbAdviserTitle);
  narrativeReport_->SetMargins(0, {1, 0, 0.75, 0.5});
}

// Either report, or both, can be previewed; the narrative comes first when both flags are set.
void TbufLeaseBuy::Print(QWidget *parent) {
  if (PrintNarrative) {
    PrepareNarrativeReport();
    narrativeReport_->ShowPreview(parent);
  }
  if (PrintCashFlows) {
    PrepareCashFlowReport();
    cashFlowReport_->ShowPreview(parent);
  }
}

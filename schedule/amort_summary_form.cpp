/*
 * Computes, shows, prints and copies a summary of an amortization schedule through a chosen period
 * or date. TbufAmortSummary takes the schedule's events and settings in SetSchedule. Its Calculate
 * cuts a working copy at the chosen point and runs up to four schedule engines to fill
 * Rec.Results, and ClipboardText and PrintPage format that same Rec. TfrmAmortSum moves its
 * controls into Rec with ReadControls and back with ShowRecord. It loads saved inputs and window
 * bounds on its first show and saves them in done, and a schedule must be set before it is shown
 * or calculated.
 */
#include "schedule/amort_summary_form.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/schedule_canadian.h"
#include "engine/schedule_normal.h"
#include "engine/schedule_rule78.h"
#include "engine/schedule_usrule.h"
#include "engine/shared_utils.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/clipboard.h"
#include "platform/date_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "platform/system_facts.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "schedule/amort_buffer.h"
#include "schedule/amort_trans_detail_form.h"
#include "schedule/amort_window_parts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace amort_window;

namespace {

// Settings section holding both the saved inputs and the window bounds.
const QString kSumSection = QStringLiteral("AmortSum");
// Help context for the input controls and the Help button.
constexpr int kHelpSummary = 422;

// Caption order matches Labels and the printed layout: 0 heading, 1 period, 2 the text between the
// period and date inputs, 3 date, 4 and 5 the rates, then one caption per result, with result i
// using caption 6 + i.
constexpr std::array<Sid, 17> kCaptions = {
    Sid::SSumThrough,   Sid::SSumPeriod,   Sid::SSumOr,          Sid::SSumDate,        Sid::SSumDiscount,
    Sid::SSumTax,       Sid::SSumRemBal,   Sid::SSumTotalPmts,   Sid::SSumTotalPrincipal, Sid::SSumTotalExtra,
    Sid::SSumFVExtra,   Sid::SSumIntBefore, Sid::SSumIntAfter,   Sid::SSumIntSaved,    Sid::SSumNetInt,
    Sid::SSumTaxSaved,  Sid::SSumDiscounted};

// Used on captions 1 and 3, the two labels with buddies, before they go to plain text or paper.
QString NoAmp(const QString &s) { return RemoveCharOnce(QLatin1Char('&'), s); }

// Formats a day number with the app's long date mask.
QString LongDate(double day) { return FormatDateTime(AppMasks().DateMask(true), day); }

} // namespace

// --- buffer ---------------------------------------------------------------------

TbufAmortSummary::TbufAmortSummary() {
  // Before printing, the app's default printer is selected when app settings exist.
  printer_.OnBeforePrint = [](PagePrinter &p) {
    if (AppInfo)
      p.SelectPrinter(AppInfo->DefaultPrinter());
  };
  printer_.OnPrint = [this](PagePrinter &p) { PrintPage(p); };
  PageSetup &setup = printer_.Setup();
  setup.Copies = 1;
  setup.FirstPage = 1;
  setup.LastPage = 9999;
  setup.LinesPerInch = 6;
  setup.LeftMargin = setup.RightMargin = setup.TopMargin = setup.BottomMargin = 0;
  setup.Orientation = PageOrientation::Portrait;
  // Captions and default inputs are set at construction, so Rec is complete before the dialog's
  // first show.
  InitSummary();
}

// Resets the inputs to today's date, no period and zero rates, and clears every result; the dialog
// calls it on first show before LoadSettings applies saved inputs.
void TbufAmortSummary::InitSummary() {
  for (size_t i = 0; i < kCaptions.size(); ++i)
    Rec.Captions[i] = LoadStr(kCaptions[i]);
  const QDate today = platform::SystemFacts().Today();
  Rec.ThroughDate = TcalcDateMathEx::EncodeDate(today.year(), today.month(), today.day());
  Rec.ThroughPeriod = 0;
  Rec.DiscountRate = 0;
  Rec.TaxRate = 0;
  Rec.Results.fill(0);
}

void TbufAmortSummary::SetSchedule(const TbufVoroRovuz &s) {
  s.CashInputs.CopyTo(&source_);
  usRule_ = s.USRule != 0;
  amortMthd_ = s.AmortMthd;
  // An out-of-range days-in-year code is clamped to the table's last entry instead of indexing
  // past it.
  daysInYear_ = DaysInYearTable[std::min<size_t>(s.DaysInYear, DaysInYearTable.size() - 1)];
  cmpPYR_ = s.CmpPYR;
  SetRate(s.AnnualRate);
  pointsFraction_ = s.PointsFraction;
  pointsPaid_ = s.PointsPaidMthd;
  shortPaid_ = s.ShortInterestPmtMthd;
  oddDaysPaid_ = s.LongInterestPmtMthd;
  accel_ = s.AccelMthd;
  finalRule_ = s.AdjustLastMthd;
  Title = s.Title;
}

// Builds the engine for the schedule's method, configures it and calculates the given events,
// returning the engine so callers can read its lines or solved amount. The U.S. Rule setting
// overrides the method, and an unknown method raises error 1034.
std::unique_ptr<TCash_Schedule_Base> TbufAmortSummary::Run(const TCashInputsList &events, long double annualFraction,
                                                           quint8 finalRule, bool withLoanOptions) const {
  std::unique_ptr<TCash_Schedule_Base> engine;
  if (usRule_) {
    engine = std::make_unique<TCash_Schedule_USRule>();
  } else {
    switch (amortMthd_) {
    case AmortMethod::Canadian:
      engine = std::make_unique<TCash_Schedule_Canadian>();
      break;
    case AmortMethod::Rule78:
      engine = std::make_unique<TCash_Schedule_Rule78>();
      break;
    case AmortMethod::Normal:
    case AmortMethod::FixedPrincipal:
    case AmortMethod::InterestOnly:
    case AmortMethod::NoInterest:
      engine = std::make_unique<TCash_Schedule_Normal>();
      break;
    default:
      RaiseScheduleError(1034);
    }
  }
  engine->NoTrim = 0;
  engine->iDaysInYear = daysInYear_;
  engine->FinalBalanceRule = finalRule;
  // Runs that only value deposits or payments pass false, leaving points, short and odd-day period
  // handling and acceleration at the engine's own values.
  if (withLoanOptions) {
    engine->fltFeeRate = pointsFraction_;
    engine->PointsPaid = pointsPaid_;
    engine->ShortPeriodPaid = shortPaid_;
    engine->OddDaysPaidWhen = oddDaysPaid_;
    engine->Acceleration = accel_;
  }
  engine->SetInputs(&events, false, annualFraction, cmpPYR_, daysInYear_, false);
  engine->Calculate();
  return engine;
}

// Needs at least one event, since the code below reads the first and last events.
void TbufAmortSummary::Calculate() {
  if (source_.Count() == 0)
    RaiseScheduleError(1041);
  TfrmAmortSumTransferRec &r = Rec;
  TCashInputsList w;
  source_.CopyTo(&w);
  // The time of day is dropped, so only the calendar day of the through date counts.
  const double through = std::floor(r.ThroughDate);

  // Period mode counts payment dates and cuts after the last date within the count. Example: a
  // loan, then payments on d1, d2 and d3 with period 2, reaches count 3 at d3, sets the cut to d2
  // and deletes the d3 payment. Fewer periods than requested leave the cut at the last event, so
  // nothing is deleted.
  if (r.ThroughPeriod > 0) {
    int count = 0;
    double cut = w[w.Count() - 1]->dEventDate;
    for (int i = 0; i < w.Count(); ++i) {
      const TCashInputClass &e = *w[i];
      if (e.Event != EventKind::Payment)
        continue;
      // A payment sharing its date with the event before it is not counted again. Count can exceed
      // a period of at least 1 only from i = 1 on, so w[i - 1] always exists when read.
      if (count == 0 || i == 0 || e.dEventDate != w[i - 1]->dEventDate)
        ++count;
      if (count > r.ThroughPeriod) {
        cut = w[i - 1]->dEventDate;
        break;
      }
    }
    while (w.Count() > 0 && w[w.Count() - 1]->dEventDate > cut)
      w.Delete(w.Count() - 1);
  } else {
    // A date before the first event leaves nothing to summarize.
    if (through < std::floor(w[0]->dEventDate))
      throw EAmortScheduleException(0, LoadStr(Sid::SRptSummaryBeforeFirst));
    // Drops every event after the through day.
    while (w.Count() > 0 && std::floor(w[w.Count() - 1]->dEventDate) > through)
      w.Delete(w.Count() - 1);
    if (w.Count() == 0)
      throw EAmortScheduleException(0, LoadStr(Sid::SRptSummaryBeforeFirst));
    // When no event falls on the through day, a zero-amount, single-count copy of the last event
    // is added there so the schedule runs up to that day. Example: last kept payment on the 10th
    // and through date the 20th gives a zero event on the 20th.
    if (std::floor(w[w.Count() - 1]->dEventDate) != through) {
      auto copy = std::make_unique<TCashInputClass>(*w[w.Count() - 1]);
      copy->fltAmount = 0;
      copy->iExtraPmt = 0;
      copy->iCount = 1;
      copy->dEventDate = through;
      w.Add(std::move(copy));
    }
  }
  // The cut date, used again by runs 2 and 4.
  const double lastDate = w[w.Count() - 1]->dEventDate;
  // Cut nowhere, the schedule settles its last payment as it did itself;
  // an open balance there would leave the rounding of the last payment
  // (a few cents) as a balance of the paid-off loan.
  bool whole = w.Count() == source_.Count();
  // The cut list is whole only when it matches the source event for event in date and amount; the
  // zero event added above breaks the match.
  for (int i = 0; whole && i < w.Count(); ++i)
    whole = w[i]->dEventDate == source_[i]->dEventDate && w[i]->fltAmount == source_[i]->fltAmount;
  const quint8 cutRule = whole ? finalRule_ : FinalBalance::OpenBalance;
  // The annual rate in percent becomes a fraction, e.g. 7.5 becomes 0.075.
  const long double rate = static_cast<long double>(AnnualRate) / 100.0L;

  // Run 1: the cut schedule.
  {
    // Run 1 gives the balance, total payments, principal and interest accrued at the cut, then
    // interest net of tax and the tax saved. Example: interest 1000 at tax rate 0.25 gives 750 and
    // 250.
    auto engine = Run(w, rate, cutRule, true);
    engine->CopyLinesTo(&Rows);
    if (const TTransactionClass *last = Rows.Last()) {
      r.Results[0] = static_cast<double>(last->fltBalance);
      r.Results[1] = last->fltRunningPmt;
      r.Results[2] = last->fltRunningPrincipalPaid;
      r.Results[6] = last->fltRunningInterestAccrued;
      r.Results[8] = r.Results[6] - r.Results[6] * static_cast<double>(r.TaxRate);
      r.Results[9] = r.Results[6] * static_cast<double>(r.TaxRate);
    }
  }

  // Run 2: the extra payments as deposits, grown at the discount rate.
  r.Results[3] = r.Results[4] = 0;
  {
    // Keeps only the extra payments and turns them into deposits.
    TCashInputsList e;
    w.CopyTo(&e);
    for (int i = e.Count() - 1; i >= 0; --i)
      if (!e[i]->iExtraPmt)
        e.Delete(i);
    long double total = 0;
    for (TCashInputClass *x : e) {
      x->Event = EventKind::Loan;
      // Each extra counts iCount times, and at least once: 100 with iCount 12 adds 1200.
      total += static_cast<long double>(x->fltAmount) * std::max<qint16>(1, x->iCount);
    }
    if (e.Count() > 0) {
      r.Results[3] = static_cast<double>(total);
      // An unknown-amount payment at the cut date makes the engine solve for the extras' value
      // there, grown at the discount rate, with the balance left open.
      auto last = std::make_unique<TCashInputClass>(*e[e.Count() - 1]);
      last->fltAmount = 0;
      last->iAmountUnknown = 1;
      last->Event = EventKind::Payment;
      last->iCount = 1;
      last->dEventDate = lastDate;
      e.Add(std::move(last));
      auto engine = Run(e, static_cast<long double>(r.DiscountRate), FinalBalance::OpenBalance, false);
      r.Results[4] = static_cast<double>(engine->fltSolvedAmount);
    }
  }

  // Run 3: the schedule without its extra payments.
  {
    // Run 3 removes the extras from the same cut list, so results 5 and 6 cover the same span.
    TCashInputsList e;
    w.CopyTo(&e);
    for (int i = e.Count() - 1; i >= 0; --i)
      if (e[i]->iExtraPmt)
        e.Delete(i);
    auto engine = Run(e, rate, FinalBalance::LastPayment, true);
    TTransactionsList rows;
    engine->CopyLinesTo(&rows);
    // With no rows, the interest without extras is 0.
    r.Results[5] = rows.Last() ? rows.Last()->fltRunningInterestAccrued : 0;
    // Interest saved by the extras: interest without them minus interest with them.
    r.Results[7] = r.Results[5] - r.Results[6];
  }

  // Run 4: the regular payments after the cut, discounted to it.
  r.Results[10] = 0;
  {
    TCashInputsList e;
    // Run 4 starts with an unknown-amount loan at the cut, copied from the last cut event. The
    // engine then solves for the value at the cut of the later regular payments, taken from the
    // full source list.
    auto start = std::make_unique<TCashInputClass>(*w[w.Count() - 1]);
    start->fltAmount = 0;
    start->iAmountUnknown = 1;
    start->Event = EventKind::Loan;
    start->iCount = 1;
    start->iExtraPmt = 0;
    e.Add(std::move(start));
    for (const TCashInputClass *x : source_)
      if (x->Event == EventKind::Payment && !x->iExtraPmt && x->dEventDate > lastDate)
        e.Add(std::make_unique<TCashInputClass>(*x));
    // Nothing after the cut: nothing to discount.
    if (e.Count() > 1) {
      auto engine = Run(e, static_cast<long double>(r.DiscountRate), FinalBalance::LastPayment, false);
      r.Results[10] = static_cast<double>(engine->fltSolvedAmount);
    }
  }
}

// Tab and CRLF layout for pasting; rates held as fractions are shown times 100, and each result
// follows caption 6 + i.
QString TbufAmortSummary::ClipboardText() const {
  const auto &c = Rec.Captions;
  QString t = QStringLiteral("\t\t") + Title + QStringLiteral("\r\n\r\n");
  t += Format(QStringLiteral("\t%-25s"), {NoAmp(c[1])});
  t += Format(QStringLiteral("%12d %30s\r\n\r\n"), {static_cast<int>(Rec.ThroughPeriod), LongDate(Rec.ThroughDate)});
  t += Format(QStringLiteral("%1s\r\n"), {NoAmp(c[3])});
  t += Format(QStringLiteral("%-34s %16n\r\n"), {c[4], static_cast<double>(Rec.DiscountRate) * 100.0});
  t += Format(QStringLiteral("%-34s %16n\r\n\r\n"), {c[5], static_cast<double>(Rec.TaxRate) * 100.0});
  for (size_t i = 0; i < Rec.Results.size(); ++i)
    t += Format(QStringLiteral("%-34s %16.2m\r\n"), {c[6 + i], Rec.Results[i]});
  return t;
}

void TbufAmortSummary::CopyToClipboard() const {
  const QString text = ClipboardText();
  platform::SetClipboardText(text);
}

// Runs the printer, whose hooks select the printer and call PrintPage.
void TbufAmortSummary::Print() { printer_.Execute(); }

void TbufAmortSummary::PrintPage(PagePrinter &p) {
  const auto &c = Rec.Captions;
  // A fixed-width font keeps the padded caption and value columns aligned when centred.
  p.SetFont(QStringLiteral("Courier New"), 10);
  p.SetYPos(1.5);
  p.SetBold(true);
  p.PrintCenter(Title, 4.25);
  p.SetBold(false);
  p.NewLine();
  p.NewLine();
  p.NewLine();
  p.PrintCenter(c[0], p.PageWidth() / 2);
  p.NewLine();
  p.NewLine();
  p.NewLine();
  p.PrintLeft(NoAmp(c[1]), 3.1);
  p.PrintRight(NoAmp(c[3]), 5.35);
  p.NewLine();
  p.PrintLeft(Format(QStringLiteral("%d"), {static_cast<int>(Rec.ThroughPeriod)}), 3.1);
  p.PrintRight(LongDate(Rec.ThroughDate), 5.35);
  p.NewLine();
  p.NewLine();
  p.NewLine();
  p.PrintCenter(Format(QStringLiteral("%-22s %15n"), {c[4], static_cast<double>(Rec.DiscountRate) * 100.0}),
                p.PageWidth() / 2);
  p.NewLine();
  p.PrintCenter(Format(QStringLiteral("%-22s %15n"), {c[5], static_cast<double>(Rec.TaxRate) * 100.0}),
                p.PageWidth() / 2);
  p.NewLine();
  p.NewLine();
  for (size_t i = 0; i < Rec.Results.size(); ++i) {
    p.PrintCenter(Format(QStringLiteral("%-34s %16m"), {c[6 + i], Rec.Results[i]}), p.PageWidth() / 2);
    p.NewLine();
  }
}

// --- dialog ---------------------------------------------------------------------

TfrmAmortSum::TfrmAmortSum(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAmortSum"));
  setWindowTitle(LoadStr(Sid::SSumCaption));
  // The local masks below apply only when the country code is 1; any other country uses the app's
  // rate and money masks.
  const bool national = AppMasks().CountryCode != 1;
  const TMaskFormat money{.Decimals = 2, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                          .Spaces = 0, .UseThousandSeparator = true};
  const TMaskFormat rate{.Decimals = 4, .Digits = 3, .LeftInfo = {}, .RightInfo = QStringLiteral("%"), .Spaces = 0,
                         .UseThousandSeparator = false};
  const TMaskFormat count{.Decimals = 0, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                          .UseThousandSeparator = false};
  for (size_t i = 0; i < Labels.size(); ++i)
    Labels[i] = new QLabel(this);
  oedPeriod = new TqdNumEdit(this);
  oedPeriod->ApplyMaskFormat(count);
  oedPeriod->SetAcceptNegatives(false);
  oedDate = new platform::TDateEdit(this);
  oedDate->setCalendarPopup(true);
  oedDate->setDisplayFormat(DatePickerFormat());
  oedDiscountRate = new TqdNumEdit(this);
  oedTaxRate = new TqdNumEdit(this);
  for (TqdNumEdit *e : {oedDiscountRate, oedTaxRate})
    e->ApplyMaskFormat(national ? AppMasks().RateFormat : rate);
  for (QWidget *w : std::initializer_list<QWidget *>{oedPeriod, oedDate, oedDiscountRate, oedTaxRate}) {
    platform::SetHelpContext(w, kHelpSummary);
    w->setMinimumWidth(120);
  }
  for (auto &e : Results) {
    e = new TqdNumEdit(this);
    e->ApplyMaskFormat(national ? AppMasks().MoneyFormat : money);
    e->SetReadOnly(true);
    e->setMinimumWidth(150);
  }
  // A positive period disables the date, matching Calculate, which uses the period whenever it is
  // above 0.
  connect(oedPeriod, &TEzNumEd::OnChange, this, [this] { oedDate->setEnabled(oedPeriod->NumericValue() <= 0); });
  // A user's date change sets the period to 0 so the date takes effect; ShowRecord's own setDate
  // is skipped through showing_.
  connect(oedDate, &QDateEdit::dateChanged, this, [this] {
    if (!showing_)
      oedPeriod->SetNumericValue(0);
  });

  auto *top = new QGridLayout;
  Labels[0]->setAlignment(Qt::AlignCenter);
  QFont bold = Labels[0]->font();
  bold.setBold(true);
  Labels[0]->setFont(bold);
  top->addWidget(Labels[0], 0, 0, 1, 4);
  Labels[1]->setBuddy(oedPeriod);
  Labels[3]->setBuddy(oedDate);
  top->addWidget(Labels[1], 1, 0);
  top->addWidget(oedPeriod, 1, 1);
  top->addWidget(Labels[2], 1, 2, Qt::AlignCenter);
  top->addWidget(Labels[3], 1, 3);
  top->addWidget(oedDate, 1, 4);
  Labels[4]->setBuddy(oedDiscountRate);
  Labels[5]->setBuddy(oedTaxRate);
  top->addWidget(Labels[4], 2, 0);
  top->addWidget(oedDiscountRate, 2, 1);
  top->addWidget(Labels[5], 2, 3);
  top->addWidget(oedTaxRate, 2, 4);
  auto *results = new QGridLayout;
  for (size_t i = 0; i < Results.size(); ++i) {
    // Result i sits on row i beside label 6 + i.
    results->addWidget(Labels[6 + i], static_cast<int>(i), 0);
    results->addWidget(Results[i], static_cast<int>(i), 1);
  }
  results->setColumnStretch(0, 1);

  btnCalc = new QPushButton(LoadStr(Sid::SBtnCalc), this);
  btnPrint = new QPushButton(LoadStr(Sid::SBtnPrint), this);
  btnCopy = new QPushButton(LoadStr(Sid::SBtnCopy), this);
  btnHelp = new QPushButton(LoadStr(Sid::SBtnHelp), this);
  btnClose = new QPushButton(LoadStr(Sid::SBtnClose), this);
  btnCalc->setDefault(true);
  // Calc, Print and Copy run through guarded, with the dialog passed in.
  connect(btnCalc, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnCalcClick(); }); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPrintClick(); }); });
  connect(btnCopy, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnCopyClick(); }); });
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpSummary); });
  // Close accepts, which goes through done and saves the inputs.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton *b : {btnCalc, btnPrint, btnCopy, btnHelp, btnClose})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(10);
  layout->addLayout(results);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

// Fills the controls from Rec with showing_ set, so setting the date does not zero the period;
// rates are shown as percentages.
void TfrmAmortSum::ShowRecord() {
  const TfrmAmortSumTransferRec &r = buffer_.Rec;
  showing_ = true;
  for (size_t i = 0; i < Labels.size(); ++i)
    Labels[i]->setText(r.Captions[i]);
  oedPeriod->SetNumericValue(r.ThroughPeriod);
  oedDate->setDate(ToQDate(r.ThroughDate));
  // Date enablement is set here as well as by the period's change handler.
  oedDate->setEnabled(r.ThroughPeriod <= 0);
  oedDiscountRate->SetNumericValue(static_cast<long double>(r.DiscountRate) * 100.0L);
  oedTaxRate->SetNumericValue(static_cast<long double>(r.TaxRate) * 100.0L);
  for (size_t i = 0; i < Results.size(); ++i)
    Results[i]->SetNumericValue(r.Results[i]);
  showing_ = false;
}

void TfrmAmortSum::ReadControls() {
  TfrmAmortSumTransferRec &r = buffer_.Rec;
  // The period is rounded and clamped to fit qint16: 12.6 becomes 13, and a negative value becomes
  // 0.
  r.ThroughPeriod = static_cast<qint16>(std::clamp<long double>(std::round(oedPeriod->NumericValue()), 0, 32767));
  r.ThroughDate = FromQDate(oedDate->date());
  // Percent inputs are stored as fractions, e.g. 5 becomes 0.05.
  r.DiscountRate = static_cast<float>(oedDiscountRate->NumericValue() / 100.0L);
  r.TaxRate = static_cast<float>(oedTaxRate->NumericValue() / 100.0L);
}

// Reads the inputs first and takes the schedule's current settings on every click. On failure the
// record is still shown, with any results written before the throw, and the exception is rethrown
// to guarded.
void TfrmAmortSum::btnCalcClick() {
  platform::TWaitCursor wait;
  ReadControls();
  if (!schedule_)
    RaiseScheduleError(1041);
  buffer_.SetSchedule(*schedule_);
  try {
    buffer_.Calculate();
  } catch (...) {
    ShowRecord();
    throw;
  }
  ShowRecord();
}

// Print and Copy refresh only the inputs and use the results of the last Calc.
void TfrmAmortSum::btnPrintClick() {
  ReadControls();
  buffer_.Print();
}

void TfrmAmortSum::btnCopyClick() {
  ReadControls();
  buffer_.CopyToClipboard();
}

// Saved values replace the defaults only when usable: the period is clamped to 0 to 32767, the
// date is kept if it parses, and the rates are kept if finite, at least 0 and below 10.
void TfrmAmortSum::LoadSettings() {
  if (!AppInfo)
    return;
  TfrmAmortSumTransferRec &r = buffer_.Rec;
  r.ThroughPeriod = static_cast<qint16>(
      std::clamp(AppInfo->ReadInteger(kSumSection, QStringLiteral("PeriodText"), r.ThroughPeriod), 0, 32767));
  const QLocale locale = FormatLocale();
  const QString dateText = AppInfo->ReadString(kSumSection, QStringLiteral("DateText"),
                                               locale.toString(ToQDate(r.ThroughDate), QLocale::ShortFormat));
  QDate date = locale.toDate(dateText, QLocale::ShortFormat);
  // A parsed year before 1950 moves a century forward, e.g. 1930 becomes 2030, for dates saved
  // with two-digit years.
  if (date.isValid() && date.year() < 1950)
    date = date.addYears(100);
  if (date.isValid())
    r.ThroughDate = FromQDate(date);
  auto rate = [](double v) { return std::isfinite(v) && v >= 0 && v < 10 ? static_cast<float>(v) : 0.0f; };
  r.DiscountRate = rate(AppInfo->ReadFloat(kSumSection, QStringLiteral("DiscountRateText"), r.DiscountRate));
  r.TaxRate = rate(AppInfo->ReadFloat(kSumSection, QStringLiteral("TaxRateText"), r.TaxRate));
}

void TfrmAmortSum::SaveSettings() {
  if (!AppInfo)
    return;
  const TfrmAmortSumTransferRec &r = buffer_.Rec;
  AppInfo->WriteInteger(kSumSection, QStringLiteral("PeriodText"), r.ThroughPeriod);
  // Four-digit years: the locale's short form may have only two.
  QString format = FormatLocale().dateFormat(QLocale::ShortFormat);
  // Example: a short format M/d/yy becomes M/d/yyyy.
  if (!format.contains(QLatin1String("yyyy")))
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  AppInfo->WriteString(kSumSection, QStringLiteral("DateText"), ToQDate(r.ThroughDate).toString(format));
  AppInfo->WriteFloat(kSumSection, QStringLiteral("DiscountRateText"), r.DiscountRate);
  AppInfo->WriteFloat(kSumSection, QStringLiteral("TaxRateText"), r.TaxRate);
}

// The base show runs first. Setup happens only on the first show, and raises error 1041 when there
// is no schedule.
void TfrmAmortSum::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (shown_)
    return;
  shown_ = true;
  if (!schedule_)
    RaiseScheduleError(1041);
  if (AppInfo) {
    const TWindowBounds own{x(), y(), width(), height()};
    TWindowBounds bounds = own;
    AppInfo->ReadWindowBounds(own, bounds, kSumSection);
    // Saved bounds are used, but never smaller than the layout's minimum size.
    setGeometry(bounds.Left, bounds.Top, std::max(bounds.Width, minimumSizeHint().width()),
                std::max(bounds.Height, minimumSizeHint().height()));
  }
  // Defaults come first, then the saved inputs over them; the window title becomes the printed and
  // copied title.
  buffer_.InitSummary();
  LoadSettings();
  buffer_.Title = windowTitle();
  ShowRecord();
}

// Accept and reject both end here, so inputs and bounds are saved on every close after the first
// show; a dialog that was never shown saves nothing.
void TfrmAmortSum::done(int result) {
  if (shown_) {
    ReadControls();
    SaveSettings();
    if (AppInfo)
      AppInfo->WriteWindowBounds({x(), y(), width(), height()}, kSumSection);
  }
  QDialog::done(result);
}

// Runs the summary modally; returns true only when the dialog is accepted, as Close does, while
// Escape rejects and gives false.
bool ShowAmortSummary(QWidget *parent, TbufVoroRovuz *schedule) {
  if (!schedule)
    RaiseScheduleError(1041);
  TfrmAmortSum dialog(parent);
  dialog.SetSchedule(schedule);
  return dialog.exec() == QDialog::Accepted;
}

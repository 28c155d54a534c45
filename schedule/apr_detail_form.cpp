#include "schedule/apr_detail_form.h"

#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/clipboard.h"
#include "platform/date_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"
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

const QString kAprSection = QStringLiteral("APRForm");
constexpr int kHelpDetail = 343;

// The captions in the dialog's order, and the value each one names.
constexpr std::array<Sid, 26> kCaptions = {
    Sid::SAprAmtLoan,        Sid::SAprFees,          Sid::SAprPoints,        Sid::SAprNetFinanced,
    Sid::SAprOddDaysInterest, Sid::SAprFinanceCharge, Sid::SAprFirstPmt,      Sid::SAprRegularPmt,
    Sid::SAprLastPmt,        Sid::SAprBalloonInterest, Sid::SAprBalloonPrin, Sid::SAprBalloonTotal,
    Sid::SAprTotalPmts,      Sid::SAprOrgDate,       Sid::SAprFirstPmtDate,  Sid::SAprDaysToFirst,
    Sid::SAprOddDaysToFirst, Sid::SAprUnitPeriods,   Sid::SAprFracPeriod,    Sid::SAprLastPmtDate,
    Sid::SAprDaysToMaturity, Sid::SAprPmtsPerYear,   Sid::SAprRegularPeriods, Sid::SAprBalloonAt,
    Sid::SAprNominalRate,    Sid::SAprDisclosedRate};
constexpr std::array<int, 26> kCaptionValue = {0,  1,  10, 2,  12, 3,  4,  5,  6,  11, 7,  8,  9,
                                               13, 14, 16, 17, 18, 23, 15, 22, 20, 21, 19, 24, 25};

// The twelve printed lines: the left value, the right value.
constexpr std::array<std::pair<int, int>, 12> kPairs = {
    {{0, 9}, {1, 13}, {10, 14}, {2, 16}, {12, 17}, {3, 18}, {4, 23}, {5, 15}, {6, 22}, {11, 20}, {7, 21}, {8, 19}}};

enum class Kind { Money, Date, Count, Fraction, Rate };

Kind KindOf(int value) {
  if (value <= 12)
    return Kind::Money;
  if (value <= 15)
    return Kind::Date;
  if (value <= 22)
    return Kind::Count;
  if (value == 23)
    return Kind::Fraction;
  return Kind::Rate;
}

QString LongDate(double day) { return FormatDateTime(AppMasks().DateMask(true), day); }

// A value as the dialog's record keeps it: counts as 16-bit integers, the
// fractional period and the rates as single-precision reals.
double Stored(int value, double v) {
  switch (KindOf(value)) {
  case Kind::Count:
    return static_cast<qint16>(std::trunc(v));
  case Kind::Fraction:
  case Kind::Rate:
    return static_cast<float>(v);
  default:
    return v;
  }
}

QString PrintedValue(int value, double v) {
  switch (KindOf(value)) {
  case Kind::Money:
    return Format(QStringLiteral("%m"), {v});
  case Kind::Date:
    return Format(QStringLiteral("%s"), {LongDate(v)});
  case Kind::Count:
    return Format(QStringLiteral("%d"), {static_cast<int>(v)});
  case Kind::Fraction:
    return Format(QStringLiteral("%n"), {v});
  case Kind::Rate:
    return Format(QStringLiteral("%n%s"), {v, QStringLiteral("%")});
  }
  return {};
}

} // namespace

// --- buffer ---------------------------------------------------------------------

TbufAmortApr::TbufAmortApr() {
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
  setup.BottomMargin = 1;
  setup.LeftMargin = 0.3;
  setup.RightMargin = 0;
  setup.TopMargin = 0.5;
  setup.Orientation = PageOrientation::Portrait;
  InitCaptions();
}

void TbufAmortApr::InitCaptions() {
  for (size_t i = 0; i < kCaptions.size(); ++i)
    rec_.Captions[i] = LoadStr(kCaptions[i]);
}

void TbufAmortApr::SetDetail(const TfrmAPRDetailTransferClass &detail) { rec_.Values = detail.Values; }

QString TbufAmortApr::Caption(int value) const {
  for (size_t c = 0; c < kCaptionValue.size(); ++c)
    if (kCaptionValue[c] == value)
      return rec_.Captions[c];
  return {};
}

QString TbufAmortApr::ClipboardText() const {
  const auto &v = rec_.Values;
  QString text = Title + QStringLiteral("\r\n\r\n");
  for (size_t line = 0; line < kPairs.size(); ++line) {
    const auto [left, right] = kPairs[line];
    text += Format(QStringLiteral("%-25s %16.2m\t"), {Caption(left), v[static_cast<size_t>(left)]});
    const double r = v[static_cast<size_t>(right)];
    const bool last = line + 1 == kPairs.size();
    switch (KindOf(right)) {
    case Kind::Money:
      text += Format(QStringLiteral("%-28s %16.2m\r\n"), {Caption(right), r});
      break;
    case Kind::Date:
      text += Format(QStringLiteral("%-28s %16s\r\n"), {Caption(right), LongDate(r)});
      break;
    case Kind::Count:
      text += Format(last ? QStringLiteral("%-28s %16d\r\n\r\n\r\n") : QStringLiteral("%-28s %16d\r\n"),
                     {Caption(right), static_cast<int>(r)});
      break;
    default:
      text += Format(QStringLiteral("%-28s %16.4n\r\n"), {Caption(right), r});
      break;
    }
  }
  text += Format(QStringLiteral("%-25s %15.4n%s\t"), {Caption(24), v[24], QStringLiteral("%")});
  text += Format(QStringLiteral("%-28s %15.4n%s\r\n"), {Caption(25), v[25], QStringLiteral("%")});
  return text;
}

void TbufAmortApr::CopyToClipboard() const {
  // Built first: a text that stops on an error never reaches the clipboard.
  const QString text = ClipboardText();
  platform::SetClipboardText(text);
}

void TbufAmortApr::Print() { printer_.Execute(); }

void TbufAmortApr::PrintPage(PagePrinter &p) {
  const auto &v = rec_.Values;
  p.SetFont(QStringLiteral("Courier New"), 10);
  p.SetYPos(1.5);
  p.SetBold(true);
  p.PrintCenter(Title, 4.25);
  p.SetBold(false);
  p.NewLine();
  p.NewLine();
  p.NewLine();
  for (const auto &[left, right] : kPairs) {
    p.PrintLeft(Caption(left), 0.75);
    p.PrintRight(PrintedValue(left, v[static_cast<size_t>(left)]), 4.0);
    p.PrintLeft(Caption(right), 4.5);
    p.PrintRight(PrintedValue(right, v[static_cast<size_t>(right)]), 7.5);
    p.NewLine();
  }
  p.NewLine();
  p.NewLine();
  p.NewLine();
  p.PrintLeft(Caption(24), 0.75);
  p.PrintRight(PrintedValue(24, v[24]), 4.0);
  p.PrintLeft(Caption(25), 4.5);
  p.PrintRight(PrintedValue(25, v[25]), 7.5);
  p.NewLine();
}

// --- dialog ---------------------------------------------------------------------

TfrmAPRDetail::TfrmAPRDetail(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAPRDetail"));
  setWindowTitle(LoadStr(Sid::SAprDetailCaption));
  const TMaskFormat money{.Decimals = 2, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                          .Spaces = 0, .UseThousandSeparator = true};
  const TMaskFormat count{.Decimals = 0, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                          .UseThousandSeparator = false};
  const TMaskFormat fraction{.Decimals = 4, .Digits = 5, .LeftInfo = {}, .RightInfo = {}, .Spaces = 0,
                             .UseThousandSeparator = true};
  const TMaskFormat rate{.Decimals = 4, .Digits = 3, .LeftInfo = {}, .RightInfo = QStringLiteral("%"), .Spaces = 0,
                         .UseThousandSeparator = false};
  const bool national = AppMasks().CountryCode != 1;
  auto *grid = new QGridLayout;
  auto place = [&](int value, int row, int column) {
    auto *label = new QLabel(this);
    Labels[static_cast<size_t>(value)] = label;
    QWidget *control = nullptr;
    if (KindOf(value) == Kind::Date) {
      auto *d = new platform::TDateEdit(this);
      d->setCalendarPopup(true);
      d->setDisplayFormat(DatePickerFormat());
      DateEdits[static_cast<size_t>(value - 13)] = d;
      control = d;
    } else {
      auto *e = new TqdNumEdit(this);
      switch (KindOf(value)) {
      case Kind::Money:
        e->ApplyMaskFormat(national ? AppMasks().MoneyFormat : money);
        break;
      case Kind::Count:
        e->ApplyMaskFormat(national ? AppMasks().CountFormat : count);
        break;
      case Kind::Fraction:
        e->ApplyMaskFormat(national ? AppMasks().MoneyFormat : fraction);
        break;
      default:
        e->ApplyMaskFormat(national ? AppMasks().RateFormat : rate);
        break;
      }
      Edits[static_cast<size_t>(value)] = e;
      control = e;
    }
    control->setMinimumWidth(130);
    platform::SetHelpContext(control, value == 16 ? 113 : kHelpDetail);
    label->setBuddy(control);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(control, row, column * 2 + 1);
  };
  for (size_t line = 0; line < kPairs.size(); ++line) {
    place(kPairs[line].first, static_cast<int>(line), 0);
    place(kPairs[line].second, static_cast<int>(line), 1);
  }
  place(24, 13, 0);
  place(25, 13, 1);
  grid->setRowMinimumHeight(12, 10);
  grid->setColumnMinimumWidth(2, 20);

  btnPrint = new QPushButton(LoadStr(Sid::SBtnPrint), this);
  btnCopy = new QPushButton(LoadStr(Sid::SBtnCopy), this);
  btnHelp = new QPushButton(LoadStr(Sid::SBtnHelp), this);
  btnClose = new QPushButton(LoadStr(Sid::SBtnClose), this);
  platform::SetHelpContext(btnPrint, 26);
  platform::SetHelpContext(btnCopy, 27);
  platform::SetHelpContext(btnHelp, 24);
  platform::SetHelpContext(btnClose, 381);
  connect(btnPrint, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPrintClick(); }); });
  connect(btnCopy, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnCopyClick(); }); });
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpDetail); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton *b : {btnPrint, btnCopy, btnHelp, btnClose})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  buffer_.InitCaptions();
  rec_.Captions = buffer_.Detail().Captions;
  for (size_t c = 0; c < kCaptionValue.size(); ++c)
    Labels[static_cast<size_t>(kCaptionValue[c])]->setText(rec_.Captions[c]);
  buffer_.Title = windowTitle();
}

TfrmAPRDetail::~TfrmAPRDetail() = default;

void TfrmAPRDetail::SetValues(const std::array<double, 26> &values) {
  for (int i = 0; i < 26; ++i) {
    const double v = values[static_cast<size_t>(i)];
    if (KindOf(i) == Kind::Date)
      DateEdits[static_cast<size_t>(i - 13)]->setDate(ToQDate(v));
    else
      Edits[static_cast<size_t>(i)]->SetNumericValue(v);
  }
}

int TfrmAPRDetail::ShowDetail(const std::array<double, 26> &values) {
  SetValues(values);
  return exec();
}

void TfrmAPRDetail::ReadDetail() {
  for (int i = 0; i < 26; ++i) {
    const double v = KindOf(i) == Kind::Date ? FromQDate(DateEdits[static_cast<size_t>(i - 13)]->date())
                                             : static_cast<double>(Edits[static_cast<size_t>(i)]->NumericValue());
    rec_.Values[static_cast<size_t>(i)] = Stored(i, v);
  }
  buffer_.SetDetail(rec_);
}

void TfrmAPRDetail::btnPrintClick() {
  ReadDetail();
  buffer_.Print();
}

void TfrmAPRDetail::btnCopyClick() {
  ReadDetail();
  buffer_.CopyToClipboard();
}

void TfrmAPRDetail::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (placed_ || !AppInfo)
    return;
  placed_ = true;
  const TWindowBounds own{x(), y(), width(), height()};
  TWindowBounds bounds = own;
  AppInfo->ReadWindowBounds(own, bounds, kAprSection);
  setGeometry(bounds.Left, bounds.Top, std::max(bounds.Width, minimumSizeHint().width()),
              std::max(bounds.Height, minimumSizeHint().height()));
}

void TfrmAPRDetail::done(int result) {
  if (AppInfo && placed_)
    AppInfo->WriteWindowBounds({x(), y(), width(), height()}, kAprSection);
  QDialog::done(result);
}

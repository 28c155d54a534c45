#include "calculators/quick_calc_buffer.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/files/value_texts.h"
#include "frame/settings/app_info.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"

#include <QDate>

#include <cmath>
#include <limits>
#include <optional>

void RaiseCalcError(int code) {
  switch (code) {
  case kCalcValueRange:
    throw ECalcException(code, LoadStr(Sid::SCalcErrValueRange));
  case kCalcStoredValue:
    throw ECalcException(code, LoadStr(Sid::SCalcErrStoredValue));
  case kCalcOppositeSigns:
    throw ECalcException(code, LoadStr(Sid::SCalcErrOppositeSigns));
  case kCalcResultRange:
    throw ECalcException(code, LoadStr(Sid::SCalcErrResultRange));
  default:
    throw ECalcException(code, LoadStr(Sid::SCalcErrUnknown));
  }
}

QString PromptLabel(const QString &prompt) { return RemoveCharOnce(QLatin1Char('&'), prompt); }

TSummaryLine MoneyLine(const QString &label, long double value) {
  return {QStringLiteral("%-24s %16.2m\r\n"), QStringLiteral("\t%-24s\t%16.2m"), {label, value}};
}

TSummaryLine CountLine(const QString &label, qint64 value, int labelWidth, int valueWidth) {
  const QString widths = QStringLiteral("%-%1s").arg(labelWidth);
  const QString number = QStringLiteral("%%1d").arg(valueWidth);
  return {widths + QLatin1Char(' ') + number + QStringLiteral("\r\n"),
          QLatin1Char('\t') + widths + QLatin1Char('\t') + number,
          {label, static_cast<long long>(value)}};
}

TSummaryLine RateLine(const QString &label, long double percent) {
  return {QStringLiteral("%-24s %15.2n%1s\r\n"), QStringLiteral("\t%-24s\t%15.4n%1s"),
          {label, percent, QStringLiteral("%")}};
}

TSummaryLine ChoiceLine(const QString &label, const QString &text) {
  return {QStringLiteral("%-24s %16s\r\n"), QStringLiteral("\t%-24s\t%s"), {label, text}};
}

// ------------------------------------------------------------------ buffer

TQuickCalcBuffer::TQuickCalcBuffer() {
  printer_.OnBeforePrint = [this](PagePrinter &p) { BeforePrint(p); };
  printer_.OnPrint = [this](PagePrinter &p) { PrintPage(p); };
  PageSetup &setup = printer_.Setup();
  setup.Copies = 1;
  setup.FirstPage = 1;
  setup.LastPage = 9999;
  setup.LinesPerInch = 6;
  setup.LeftMargin = setup.RightMargin = setup.TopMargin = setup.BottomMargin = 0;
  setup.Orientation = PageOrientation::Portrait;
}

TQuickCalcBuffer::~TQuickCalcBuffer() = default;

void TQuickCalcBuffer::SetTitle(const QString &title) {
  title_ = title;
  printer_.SetTitle(title);
}

double TQuickCalcBuffer::AssumedStartDate() {
  if (AppInfo)
    return AppInfo->AssumedStartDate();
  return QDate(1899, 12, 30).daysTo(QDate::currentDate());
}

int TQuickCalcBuffer::DaysInYear() {
  const int index = AppInfo ? AppInfo->YearLength() : 0;
  return DaysInYearTable[index < static_cast<int>(DaysInYearTable.size()) ? index : 0];
}

qint32 TQuickCalcBuffer::CheckedIndex(const TCalcChoice &choice) {
  if (choice.Index < 0 || choice.Index >= choice.Items.size())
    RaiseCalcError(kCalcValueRange);
  return choice.Index;
}

// ------------------------------------------------------------- settings

namespace {

QString StoredText(const QString &section, const QString &key) {
  return AppInfo ? AppInfo->ReadString(section, key, QString()).trimmed() : QString();
}

} // namespace

float TQuickCalcBuffer::ReadOptionRate(const QString &section, const QString &key, float current) {
  const auto value = TextToFloat(StoredText(section, key));
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
    return current;
  return static_cast<float>(*value);
}

qint32 TQuickCalcBuffer::ReadOptionIndex(const QString &section, const QString &key, qint32 current,
                                         int count) {
  const auto value = TextToIntegerIn(StoredText(section, key), 0, count - 1);
  return value ? static_cast<qint32>(*value) : current;
}

bool TQuickCalcBuffer::ReadOptionFlag(const QString &section, const QString &key, bool current) {
  return AppInfo ? AppInfo->ReadBool(section, key, current) : current;
}

long double TQuickCalcBuffer::ReadStoredFloat(const QString &section, const QString &key,
                                              long double current) {
  const QString text = StoredText(section, key);
  if (text.isEmpty())
    return current;
  const auto value = TextToFloat(text);
  if (!value)
    RaiseCalcError(kCalcStoredValue);
  return *value;
}

float TQuickCalcBuffer::ReadStoredSingle(const QString &section, const QString &key, float current) {
  const long double value = ReadStoredFloat(section, key, current);
  if (std::fabs(value) > std::numeric_limits<float>::max())
    RaiseCalcError(kCalcValueRange);
  return static_cast<float>(value);
}

std::optional<qint64> TQuickCalcBuffer::StoredInteger(const QString &section, const QString &key) {
  const QString text = StoredText(section, key);
  if (text.isEmpty())
    return std::nullopt;
  const auto value = TextToInteger(text);
  if (!value)
    RaiseCalcError(kCalcStoredValue);
  return *value;
}

QString TQuickCalcBuffer::ReadStoredText(const QString &section, const QString &key, const QString &current) {
  if (!AppInfo)
    return current;
  return AppInfo->ReadString(section, key, current);
}

double TQuickCalcBuffer::ReadStoredDate(const QString &section, const QString &key, double current) {
  const QString text = StoredText(section, key);
  if (text.isEmpty())
    return current;
  const auto value = TextToDate(text);
  if (!value)
    RaiseCalcError(kCalcStoredValue);
  return std::floor(*value);
}

qint32 TQuickCalcBuffer::ReadStoredIndex(const QString &section, const QString &key, qint32 current,
                                         int count) {
  const auto value = StoredInteger(section, key);
  if (!value)
    return current;
  if (*value < 0 || *value >= count)
    RaiseCalcError(kCalcValueRange);
  return static_cast<qint32>(*value);
}

void TQuickCalcBuffer::WriteFloat(const QString &section, const QString &key, long double value) {
  if (AppInfo)
    AppInfo->WriteFloat(section, key, static_cast<double>(value));
}

void TQuickCalcBuffer::WriteInteger(const QString &section, const QString &key, qint32 value) {
  if (AppInfo)
    AppInfo->WriteInteger(section, key, value);
}

void TQuickCalcBuffer::WriteBool(const QString &section, const QString &key, bool value) {
  if (AppInfo)
    AppInfo->WriteBool(section, key, value);
}

void TQuickCalcBuffer::WriteString(const QString &section, const QString &key, const QString &value) {
  if (AppInfo)
    AppInfo->WriteString(section, key, value);
}

void TQuickCalcBuffer::WriteDate(const QString &section, const QString &key, double dayNumber) {
  if (AppInfo)
    AppInfo->WriteString(section, key, DateToText(dayNumber));
}

void TQuickCalcBuffer::LoadOptions(const QString &section) {
  LoadDefaultOptions(section);
  TCalcStartOptions &o = StartOptions();
  o.LastEnteredCalculation =
      ReadOptionFlag(section, QStringLiteral("DefaultLastenteredcalculation"), o.LastEnteredCalculation);
  o.Defaults = ReadOptionFlag(section, QStringLiteral("DefaultDefaults"), o.Defaults);
  o.Local = ReadOptionFlag(section, QStringLiteral("DefaultLocal"), o.Local);
  o.Global = ReadOptionFlag(section, QStringLiteral("DefaultGlobal"), o.Global);
  o.Publishers = ReadOptionFlag(section, QStringLiteral("DefaultPublishers"), o.Publishers);
}

void TQuickCalcBuffer::SaveOptions(const QString &section) const {
  SaveDefaultOptions(section);
  const TCalcStartOptions &o = StartOptions();
  WriteBool(section, QStringLiteral("DefaultLastenteredcalculation"), o.LastEnteredCalculation);
  WriteBool(section, QStringLiteral("DefaultDefaults"), o.Defaults);
  WriteBool(section, QStringLiteral("DefaultLocal"), o.Local);
  WriteBool(section, QStringLiteral("DefaultGlobal"), o.Global);
  WriteBool(section, QStringLiteral("DefaultPublishers"), o.Publishers);
}

// --------------------------------------------------------------- output

QString TQuickCalcBuffer::ClipboardText() const {
  QString text = title_ + QStringLiteral("\r\n\r\n");
  for (const TSummaryLine &line : SummaryLines())
    text += Format(line.ClipFormat, line.Args);
  return text;
}

void TQuickCalcBuffer::CopyToClipboard() const { platform::SetClipboardText(ClipboardText()); }

void TQuickCalcBuffer::Print() { printer_.Execute(); }

void TQuickCalcBuffer::BeforePrint(PagePrinter &printer) {
  if (AppInfo)
    printer.SelectPrinter(AppInfo->DefaultPrinter());
}

void TQuickCalcBuffer::SetPageFont(PagePrinter &printer, double centre) {
  SetSummaryFont(printer, AppInfo ? AppInfo->PrinterFontName() : QStringLiteral("Courier New"),
                 AppInfo ? AppInfo->PrinterFontSize() : 10, centre);
}

void TQuickCalcBuffer::PrintPage(PagePrinter &printer) {
  const double centre = PageCentre();
  SetPageFont(printer, centre);

  printer.SetYPos(1.5);
  printer.SetBold(true);
  printer.PrintCenter(title_, centre);
  printer.SetBold(false);
  printer.NewLine();
  printer.NewLine();
  printer.NewLine();

  for (const TSummaryLine &line : SummaryLines()) {
    printer.Print(Format(line.PrintFormat, line.Args));
    printer.NewLine();
  }
}

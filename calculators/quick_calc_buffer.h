#pragma once
// The model behind every quick calculator window: the base that each
// calculator's buffer fills in.
//
// A buffer holds the window's inputs and options records, hands the inputs
// to its equation and keeps the result, renders inputs and results as the
// clipboard text and the printed page (both from one list of summary lines),
// and keeps the last inputs and the options in the calculator's settings
// section. Errors are exceptions; a failed calculation or read changes
// nothing the buffer holds.

#include "engine/app_exception.h"
#include "engine/text_format.h"
#include "platform/page_printer.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

// A drop-down's state in a transfer record.
struct TCalcChoice {
  qint32 Index = -1;  // the selected item, -1 for none
  QString Text;       // the shown text as the window last read it (output only)
  QStringList Items;
};

// What a new window of the kind starts from (its options page): "Last entered
// calculation" or "Defaults", and which defaults.
struct TCalcStartOptions {
  bool Local = false;
  bool Global = false;
  bool Publishers = true;
  bool LastEnteredCalculation = true;
  bool Defaults = false;
};

class ECalcException : public EAppException {
public:
  using EAppException::EAppException;
};

enum CalcErrorCode : int {
  kCalcValueRange = 1,  // a value that does not fit its field
  kCalcStoredValue = 2, // a stored last input that is not a number
  kCalcOppositeSigns = 3, // amounts invested and returned of opposite signs
  kCalcResultRange = 4, // a result that is not finite or does not fit its field
};

[[noreturn]] void RaiseCalcError(int code);

// A count typed into a numeric edit, truncated toward zero, for a field of
// 16 bits (the default) or 32; a value outside the field raises
// kCalcValueRange.
template <typename T = qint16> T CountFromValue(long double value) {
  static_assert(std::is_integral_v<T>);
  if (!std::isfinite(value))
    RaiseCalcError(kCalcValueRange);
  const long double whole = std::trunc(value);
  if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
    RaiseCalcError(kCalcValueRange);
  return static_cast<T>(whole);
}

// A count from the engine, which counts in 32 bits, for a field of 16 bits
// (the default) or 32.
template <typename T = qint16> T CountFromEngine(qint64 value) {
  static_assert(std::is_integral_v<T>);
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    RaiseCalcError(kCalcValueRange);
  return static_cast<T>(value);
}

// A prompt as a label of the summaries: without its access-key '&'.
QString PromptLabel(const QString &prompt);

// One line of the clipboard text and of the printed page. Both formats take
// the same arguments; the clipboard format ends with its line break, the
// print format starts with a tab for each column it fills.
struct TSummaryLine {
  QString ClipFormat;
  QString PrintFormat;
  std::vector<FormatArg> Args;
};

// The line kinds of the quick calculators. Label is the prompt as printed.
TSummaryLine MoneyLine(const QString &label, long double value);
TSummaryLine CountLine(const QString &label, qint64 value, int labelWidth = 24, int valueWidth = 16);
// A rate in percent: two decimals on the clipboard, four on paper.
TSummaryLine RateLine(const QString &label, long double percent);
TSummaryLine ChoiceLine(const QString &label, const QString &text);

class TQuickCalcBuffer {
public:
  TQuickCalcBuffer();
  virtual ~TQuickCalcBuffer();
  TQuickCalcBuffer(const TQuickCalcBuffer &) = delete;
  TQuickCalcBuffer &operator=(const TQuickCalcBuffer &) = delete;

  // The window's caption; heads the clipboard text and the printed page.
  void SetTitle(const QString &title);
  const QString &Title() const { return title_; }

  // The input the last successful calculation solved (the kind's code; 0
  // for none). Kept across Reset.
  quint8 SolvedInput() const { return solvedInput_; }

  // The start flags inside the options record.
  virtual TCalcStartOptions &StartOptions() = 0;
  const TCalcStartOptions &StartOptions() const {
    return const_cast<TQuickCalcBuffer *>(this)->StartOptions();
  }

  // The Publisher's values and prompts (new item lists for the records).
  virtual void InitInputs() = 0;
  virtual void InitOptions() = 0;
  // The local defaults of the options record, or the program-wide ones of
  // the settings store, into the inputs (choices and rate only).
  virtual void ApplyLocalDefaults() = 0;
  virtual void ApplyGlobalDefaults() = 0;
  // Values, choice indices and results of another buffer of the same kind
  // (the last calculation of the kind).
  virtual void StartFrom(const TQuickCalcBuffer &source) = 0;

  // Solves the unknown; on an error nothing changes.
  virtual void Calculate() = 0;

  // Values and choice indices under the kind's keys. Loading reads every
  // key before it changes anything: a stored text that is not a number
  // raises kCalcStoredValue, one outside its field kCalcValueRange, and the
  // inputs stay as they were. A missing or empty key keeps the field.
  virtual void LoadLastInputs(const QString &section) = 0;
  virtual void SaveLastInputs(const QString &section) const = 0;

  // Options never fail to load: a stored option that is missing, not a
  // number or out of range keeps the record's value.
  void LoadOptions(const QString &section);
  void SaveOptions(const QString &section) const;

  QString ClipboardText() const;
  void CopyToClipboard() const;
  // Prints the summary page on the settings' default printer.
  void Print();
  PagePrinter &ReportPrinter() { return printer_; }

protected:
  virtual std::vector<TSummaryLine> SummaryLines() const = 0;
  // The kind's local default keys, written before the start flags.
  virtual void LoadDefaultOptions(const QString &section) = 0;
  virtual void SaveDefaultOptions(const QString &section) const = 0;
  // The page's middle in inches: title centre and end of the label column.
  virtual double PageCentre() const { return 4.25; }

  void SetSolvedInput(quint8 code) { solvedInput_ = code; }

  // The settings' printer font and the summary's columns meeting at Centre.
  static void SetPageFont(PagePrinter &printer, double centre);

  // The settings the equations run on.
  static double AssumedStartDate();
  static int DaysInYear();

  // Option reads that keep Current for a missing, empty, unconvertible or
  // out-of-range text.
  static float ReadOptionRate(const QString &section, const QString &key, float current);
  static qint32 ReadOptionIndex(const QString &section, const QString &key, qint32 current, int count);
  static bool ReadOptionFlag(const QString &section, const QString &key, bool current);

  // Strict reads of last inputs (see LoadLastInputs).
  static long double ReadStoredFloat(const QString &section, const QString &key, long double current);
  static float ReadStoredSingle(const QString &section, const QString &key, float current);
  template <typename T = qint16>
  static T ReadStoredCount(const QString &section, const QString &key, T current) {
    const auto value = StoredInteger(section, key);
    return value ? CountFromEngine<T>(*value) : current;
  }
  static QString ReadStoredText(const QString &section, const QString &key, const QString &current);
  // A date text in the program's date order, two- or four-digit year.
  static double ReadStoredDate(const QString &section, const QString &key, double current);
  static qint32 ReadStoredIndex(const QString &section, const QString &key, qint32 current, int count);

  static void WriteFloat(const QString &section, const QString &key, long double value);
  static void WriteInteger(const QString &section, const QString &key, qint32 value);
  static void WriteBool(const QString &section, const QString &key, bool value);
  static void WriteString(const QString &section, const QString &key, const QString &value);
  // Always with a four-digit year.
  static void WriteDate(const QString &section, const QString &key, double dayNumber);

  // An index that selects an item of Items (kCalcValueRange otherwise).
  static qint32 CheckedIndex(const TCalcChoice &choice);

private:
  // A stored whole number; nothing for a missing or empty key, and
  // kCalcStoredValue for a text that is not one.
  static std::optional<qint64> StoredInteger(const QString &section, const QString &key);

  void BeforePrint(PagePrinter &printer);
  void PrintPage(PagePrinter &printer);

  QString title_;
  quint8 solvedInput_ = 0;
  PagePrinter printer_;
};

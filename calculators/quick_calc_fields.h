#pragma once
// The field table of a quick calculator: one entry per field of its inputs
// and options records, from which the buffer and the window derive every
// step that handles those fields one by one (start values, prompts, the
// copies between window and buffer, the start from another window, the
// local and global defaults, the last inputs and options kept in the
// settings, and the summary lines of the clipboard text and the printed
// page).
//
// A field names its record member by a member pointer; the member's type
// gives its width (80-bit, 64-bit or 32-bit reals, 16-bit or 32-bit counts,
// choices, texts), the entry its kind and its place in the summary.

#include "calculators/quick_calc_buffer.h"
#include "engine/finance_equations.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"
#include "frame/settings/app_info.h"
#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

// What a field holds, which decides its control, its line and how it is
// stored.
enum class TFieldKind : quint8 {
  Money,  // an amount: money edit, money line
  Count,  // a whole number: count edit, count line
  Rate,   // a percent: rate edit, rate line followed by "%"
  Number, // a plain real with a format of its own
  Choice, // a drop-down
  Date,   // a day number (whole days); stored as a date text
  Text,   // a text shown as it is
};

// The option-name lists a choice offers.
enum class TChoiceList : quint8 {
  None,
  PaymentFreq,     // 11 payment frequencies (index = code - 1)
  CompoundingFreq, // 13 compounding frequencies (index = code)
  ArrearsAdvance,  // "Arrears", "Advance"
  AmortMethod,     // 6 amortizing methods
  DaysInYear,      // "360", "364", "365": the windows do not offer 366
};

QStringList ChoiceItems(TChoiceList list);

// How a prompt is stored in the record.
enum class TPromptForm : quint8 {
  AsIs,
  WithoutAccessKey, // the first '&' removed
  WithoutQuestion,  // the first '?' removed
};

struct TCalcPrompt {
  Sid Id;
  TPromptForm Form = TPromptForm::AsIs;
};

// How a line's label is made from its prompt.
enum class TLabelForm : quint8 {
  WithoutAccessKey, // the first '&' removed
  AsStored,
  WithoutTwoAccessKeys, // the first '&' removed twice ("Ta&xes && Insurance")
};

template <class Rec>
using TFieldMember = std::variant<long double Rec::*, double Rec::*, float Rec::*, qint16 Rec::*,
                                  qint32 Rec::*, TCalcChoice Rec::*, QString Rec::*>;

template <class Rec> struct TCalcField {
  TFieldMember<Rec> Member;
  TFieldKind Kind = TFieldKind::Money;
  int Prompt = -1; // index into Captions: the label of the control and of the line
  TChoiceList List = TChoiceList::None;
  qint32 InitIndex = 0; // a choice's Publisher's index
  bool Copied = true;   // copied to a new window that starts from this one
  bool Taken = true;    // taken from the window by SetInputs
  bool InSummary = true;
  bool Signed = false;  // a count that may be negative
  TLabelForm Label = TLabelForm::WithoutAccessKey;
  int LabelWidth = 24;
  // Own line formats (clipboard with its line break, paper with its tabs);
  // without them the kind's formats at LabelWidth.
  const char *Clip = nullptr;
  const char *Print = nullptr;
};

// A settings key and the member it keeps.
template <class Rec> struct TCalcKey {
  const char *Key;
  TFieldMember<Rec> Member;
  bool Date = false; // a day number kept as a date text
};

// Where a default of the options page or of the program-wide settings goes.
enum class TGlobalDefault : quint8 { None, Rate, PYR, CmpPYR, PmtMthd, AmortMthd, YearLength };

template <class Rec, class Opt> struct TCalcDefault {
  TFieldMember<Opt> Local;
  TFieldMember<Rec> Input;
  TGlobalDefault Global = TGlobalDefault::None;
};

template <class RecT, class OptT> struct TCalcTable {
  using Rec = RecT;
  using Opt = OptT;
  std::vector<TCalcPrompt> Prompts{};
  // In the order of the summary lines.
  std::vector<TCalcField<Rec>> Fields{};
  // In the order they are written.
  std::vector<TCalcKey<Rec>> LastInputKeys{};
  std::vector<TCalcPrompt> OptionPrompts{};
  std::vector<TCalcField<Opt>> OptionFields{};
  // The local-default keys, written before the start flags.
  std::vector<TCalcKey<Opt>> OptionKeys{};
  std::vector<TCalcDefault<Rec, Opt>> Defaults{};
  int StatusPrompt = -1; // the prompt before the assumed loan date; -1: none

  template <class R>
  static int IndexOf(const std::vector<TCalcField<R>> &fields, const TFieldMember<R> &member) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].Member == member)
        return static_cast<int>(i);
    return -1;
  }
};

// ------------------------------------------------------ values of members

namespace calc_fields {

template <class T> constexpr bool kIsCount = std::is_same_v<T, qint16> || std::is_same_v<T, qint32>;
template <class T> constexpr bool kIsReal =
    std::is_same_v<T, long double> || std::is_same_v<T, double> || std::is_same_v<T, float>;

// The member's value as a number (a choice: its index; a text: 0).
template <class Rec> long double NumberOf(const Rec &rec, const TFieldMember<Rec> &member) {
  return std::visit(
      [&rec](auto m) -> long double {
        using T = std::remove_cvref_t<decltype(rec.*m)>;
        if constexpr (kIsCount<T> || kIsReal<T>)
          return static_cast<long double>(rec.*m);
        else if constexpr (std::is_same_v<T, TCalcChoice>)
          return (rec.*m).Index;
        else
          return 0;
      },
      member);
}

// Stores a number typed or computed for the member: a count is truncated
// toward zero (Rounded: to the nearest, halves to even) and must fit the
// member's width; a real that does not fit a 32-bit float is refused.
template <class Rec>
void SetNumber(Rec &rec, const TFieldMember<Rec> &member, long double value, bool rounded = false) {
  std::visit(
      [&](auto m) {
        using T = std::remove_cvref_t<decltype(rec.*m)>;
        if constexpr (kIsCount<T>)
          rec.*m = CountFromValue<T>(rounded ? std::nearbyint(value) : value);
        else if constexpr (std::is_same_v<T, float>) {
          if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            RaiseCalcError(kCalcValueRange);
          rec.*m = static_cast<float>(value);
        } else if constexpr (kIsReal<T>)
          rec.*m = static_cast<T>(value);
        else if constexpr (std::is_same_v<T, TCalcChoice>)
          (rec.*m).Index = static_cast<qint32>(value);
      },
      member);
}

// A calculated value as its field takes it: nothing when it is not finite
// or, for an amount, when it has more whole digits than an amount field
// holds (9, or the country's money mask when that holds more). A value that
// shows as zero becomes a plain zero, never a negative one.
inline std::optional<long double> FittedResult(TFieldKind kind, long double value) {
  if (!std::isfinite(value))
    return std::nullopt;
  if (kind == TFieldKind::Money) {
    const int digits = std::max(9, AppMasks().MoneyFormat.Digits);
    const long double limit = std::pow(10.0L, digits);
    if (std::fabs(value) >= limit || std::fabs(RoundDecimals(-2, value)) >= limit)
      return std::nullopt;
    if (std::fabs(value) < 0.005L)
      return 0.0L;
  }
  return value;
}

template <class Rec> TCalcChoice &ChoiceOf(Rec &rec, const TFieldMember<Rec> &member) {
  return rec.*std::get<TCalcChoice Rec::*>(member);
}
template <class Rec> const TCalcChoice &ChoiceOf(const Rec &rec, const TFieldMember<Rec> &member) {
  return rec.*std::get<TCalcChoice Rec::*>(member);
}
template <class Rec> QString &TextOf(Rec &rec, const TFieldMember<Rec> &member) {
  return rec.*std::get<QString Rec::*>(member);
}
template <class Rec> const QString &TextOf(const Rec &rec, const TFieldMember<Rec> &member) {
  return rec.*std::get<QString Rec::*>(member);
}

// Copies the member's value (a choice: its index only) between records.
template <class Rec> void CopyValue(const Rec &source, Rec &dest, const TFieldMember<Rec> &member) {
  std::visit(
      [&](auto m) {
        using T = std::remove_cvref_t<decltype(source.*m)>;
        if constexpr (std::is_same_v<T, TCalcChoice>)
          (dest.*m).Index = (source.*m).Index;
        else
          dest.*m = source.*m;
      },
      member);
}

template <class Rec> void InitField(Rec &rec, const TCalcField<Rec> &field) {
  std::visit(
      [&](auto m) {
        using T = std::remove_cvref_t<decltype(rec.*m)>;
        if constexpr (std::is_same_v<T, TCalcChoice>) {
          (rec.*m).Items = ChoiceItems(field.List);
          (rec.*m).Index = field.InitIndex;
        } else if constexpr (std::is_same_v<T, QString>)
          (rec.*m).clear();
        else
          rec.*m = 0;
      },
      field.Member);
}

template <size_t N> void FillPrompts(std::array<QString, N> &captions, const std::vector<TCalcPrompt> &prompts) {
  for (size_t i = 0; i < N && i < prompts.size(); ++i) {
    const QString text = LoadStr(prompts[i].Id);
    switch (prompts[i].Form) {
    case TPromptForm::AsIs:
      captions[i] = text;
      break;
    case TPromptForm::WithoutAccessKey:
      captions[i] = PromptLabel(text);
      break;
    case TPromptForm::WithoutQuestion:
      captions[i] = RemoveCharOnce(QLatin1Char('?'), text);
      break;
    }
  }
}

QString LineLabel(const QString &prompt, TLabelForm form);
// The line of a field: its label, its value and the kind's formats.
TSummaryLine FieldLine(TFieldKind kind, const QString &label, bool hasLabel, const FormatArg &value,
                       int labelWidth, const char *clip, const char *print);
FormatArg DateArg(double dayNumber);

template <class Rec> FormatArg ValueArg(const Rec &rec, const TCalcField<Rec> &field) {
  return std::visit(
      [&](auto m) -> FormatArg {
        using T = std::remove_cvref_t<decltype(rec.*m)>;
        if constexpr (std::is_same_v<T, TCalcChoice>)
          return (rec.*m).Text;
        else if constexpr (std::is_same_v<T, QString>)
          return rec.*m;
        else if constexpr (kIsCount<T>)
          return static_cast<long long>(rec.*m);
        else if (field.Kind == TFieldKind::Date)
          return DateArg(static_cast<double>(rec.*m));
        else
          return static_cast<long double>(rec.*m);
      },
      field.Member);
}

} // namespace calc_fields

// ---------------------------------------------------------------- buffer

// The buffer of a kind whose records are Rec and Opt, with its field table
// from Derived::Table(). Everything that goes field by field is done here;
// a kind adds its Calculate and what is particular to it.
template <class Derived, class RecT, class OptT> class TQuickCalcBufferOf : public TQuickCalcBuffer {
public:
  using Rec = RecT;
  using Opt = OptT;
  using Layout = TCalcTable<Rec, Opt>;

  Rec Inputs;
  Opt Options;

  TCalcStartOptions &StartOptions() override { return Options; }

  // The Publisher's values: the prompts, every value 0, each choice a fresh
  // copy of its list with its first index.
  void InitInputs() override {
    const Layout &t = Derived::Table();
    calc_fields::FillPrompts(Inputs.Captions, t.Prompts);
    for (const auto &f : t.Fields)
      calc_fields::InitField(Inputs, f);
  }

  void InitOptions() override {
    const Layout &t = Derived::Table();
    calc_fields::FillPrompts(Options.Captions, t.OptionPrompts);
    for (const auto &f : t.OptionFields)
      calc_fields::InitField(Options, f);
    static_cast<TCalcStartOptions &>(Options) = TCalcStartOptions();
  }

  // Prompts, item lists and choice indices for the window's controls.
  void GetCaptions(Rec &inputs, Opt &options) const {
    const Layout &t = Derived::Table();
    inputs.Captions = Inputs.Captions;
    for (const auto &f : t.Fields)
      if (f.Kind == TFieldKind::Choice)
        calc_fields::ChoiceOf(inputs, f.Member) = calc_fields::ChoiceOf(Inputs, f.Member);
    options.Captions = Options.Captions;
    for (const auto &f : t.OptionFields)
      if (f.Kind == TFieldKind::Choice)
        calc_fields::ChoiceOf(options, f.Member) = calc_fields::ChoiceOf(Options, f.Member);
  }

  // The values the kind takes from the window, with the choices' texts.
  void SetInputs(const Rec &rec) {
    for (const auto &f : Derived::Table().Fields) {
      if (!f.Taken)
        continue;
      calc_fields::CopyValue(rec, Inputs, f.Member);
      if (f.Kind == TFieldKind::Choice)
        calc_fields::ChoiceOf(Inputs, f.Member).Text = calc_fields::ChoiceOf(rec, f.Member).Text;
    }
  }

  // Every value and choice index for the window (no texts of choices).
  void GetInputs(Rec &rec) const {
    for (const auto &f : Derived::Table().Fields)
      calc_fields::CopyValue(Inputs, rec, f.Member);
  }

  void SetOptions(const Opt &rec) {
    for (const auto &f : Derived::Table().OptionFields)
      calc_fields::CopyValue(rec, Options, f.Member);
    static_cast<TCalcStartOptions &>(Options) = rec;
  }

  void GetOptions(Opt &rec) const {
    for (const auto &f : Derived::Table().OptionFields)
      calc_fields::CopyValue(Options, rec, f.Member);
    static_cast<TCalcStartOptions &>(rec) = Options;
  }

  // The values a new window takes from the last calculation of the kind;
  // prompts, texts and lists stay.
  static void CopyTransferRec(const Rec &source, Rec &dest) {
    for (const auto &f : Derived::Table().Fields)
      if (f.Copied)
        calc_fields::CopyValue(source, dest, f.Member);
  }

  void StartFrom(const TQuickCalcBuffer &source) override {
    // The last calculated record of a kind is always its own buffer's.
    if (const auto *same = dynamic_cast<const Derived *>(&source))
      CopyTransferRec(same->Inputs, Inputs);
  }

  void ApplyLocalDefaults() override {
    for (const auto &d : Derived::Table().Defaults)
      calc_fields::SetNumber(Inputs, d.Input, calc_fields::NumberOf(Options, d.Local));
  }

  // The program-wide defaults; an index that the field's list does not
  // offer leaves the field at its Publisher's index.
  void ApplyGlobalDefaults() override {
    if (!AppInfo)
      return;
    const Layout &t = Derived::Table();
    for (const auto &d : t.Defaults) {
      long double value = 0;
      switch (d.Global) {
      case TGlobalDefault::None: continue;
      case TGlobalDefault::Rate: value = AppInfo->Rate(); break;
      case TGlobalDefault::PYR: value = AppInfo->PYR(); break;
      case TGlobalDefault::CmpPYR: value = AppInfo->CmpPYR(); break;
      case TGlobalDefault::PmtMthd: value = AppInfo->PmtMthd(); break;
      case TGlobalDefault::AmortMthd: value = AppInfo->AmortMthd(); break;
      case TGlobalDefault::YearLength: value = AppInfo->YearLength(); break;
      }
      if (std::holds_alternative<TCalcChoice Rec::*>(d.Input)) {
        TCalcChoice &choice = calc_fields::ChoiceOf(Inputs, d.Input);
        const int field = Layout::IndexOf(t.Fields, d.Input);
        if (value < 0 || value >= choice.Items.size())
          value = field >= 0 ? t.Fields[field].InitIndex : choice.Index;
      }
      calc_fields::SetNumber(Inputs, d.Input, value);
    }
  }

  void LoadLastInputs(const QString &section) override {
    Rec read = Inputs;
    for (const auto &k : Derived::Table().LastInputKeys)
      ReadKey(section, k, read);
    Inputs = std::move(read);
  }

  void SaveLastInputs(const QString &section) const override {
    for (const auto &k : Derived::Table().LastInputKeys)
      WriteKey(section, k, Inputs);
  }

protected:
  // Runs Compute on a copy of the inputs and takes the copy, and the code
  // of the input it solved, only when it returns: a failed calculation
  // leaves the inputs and the solved code as they were.
  template <class Fn> void Commit(Fn &&compute) {
    Rec work = Inputs;
    // Counts and steps are never negative.
    for (const auto &f : Derived::Table().Fields)
      if (f.Kind == TFieldKind::Count && f.Taken && !f.Signed && calc_fields::NumberOf(work, f.Member) < 0)
        RaiseCalcError(kCalcValueRange);
    const quint8 code = compute(work);
    // Only results that a window can show are taken.
    for (const auto &f : Derived::Table().Fields)
      if (f.Kind == TFieldKind::Money || f.Kind == TFieldKind::Rate || f.Kind == TFieldKind::Number) {
        const std::optional<long double> fitted =
            calc_fields::FittedResult(f.Kind, calc_fields::NumberOf(work, f.Member));
        if (!fitted)
          RaiseCalcError(kCalcResultRange);
        calc_fields::SetNumber(work, f.Member, *fitted);
      }
    Inputs = std::move(work);
    SetSolvedInput(code);
  }

  // A choice's index, checked against its items (kCalcValueRange).
  static qint32 IndexOf(const TCalcChoice &choice) { return CheckedIndex(choice); }

  std::vector<TSummaryLine> SummaryLines() const override {
    std::vector<TSummaryLine> lines;
    for (const auto &f : Derived::Table().Fields)
      if (f.InSummary)
        lines.push_back(LineOf(f));
    return lines;
  }

  TSummaryLine LineOf(const TCalcField<Rec> &f) const {
    const bool hasLabel = f.Prompt >= 0;
    const QString label = hasLabel ? calc_fields::LineLabel(Inputs.Captions[f.Prompt], f.Label) : QString();
    return calc_fields::FieldLine(f.Kind, label, hasLabel, calc_fields::ValueArg(Inputs, f), f.LabelWidth,
                                  f.Clip, f.Print);
  }

  void LoadDefaultOptions(const QString &section) override {
    for (const auto &k : Derived::Table().OptionKeys) {
      std::visit(
          [&](auto m) {
            using T = std::remove_cvref_t<decltype(Options.*m)>;
            if constexpr (std::is_same_v<T, TCalcChoice>)
              (Options.*m).Index =
                  ReadOptionIndex(section, QLatin1String(k.Key), (Options.*m).Index, (Options.*m).Items.size());
            else if constexpr (std::is_same_v<T, float>)
              Options.*m = ReadOptionRate(section, QLatin1String(k.Key), Options.*m);
          },
          k.Member);
    }
  }

  void SaveDefaultOptions(const QString &section) const override {
    for (const auto &k : Derived::Table().OptionKeys)
      WriteKey(section, k, Options);
  }

  template <class R> static void ReadKey(const QString &section, const TCalcKey<R> &k, R &rec) {
    const QString key = QLatin1String(k.Key);
    std::visit(
        [&](auto m) {
          using T = std::remove_cvref_t<decltype(rec.*m)>;
          if constexpr (std::is_same_v<T, TCalcChoice>)
            (rec.*m).Index = ReadStoredIndex(section, key, (rec.*m).Index, (rec.*m).Items.size());
          else if constexpr (std::is_same_v<T, QString>)
            rec.*m = ReadStoredText(section, key, rec.*m);
          else if constexpr (calc_fields::kIsCount<T>)
            rec.*m = ReadStoredCount<T>(section, key, rec.*m);
          else if constexpr (std::is_same_v<T, float>)
            rec.*m = ReadStoredSingle(section, key, rec.*m);
          else if (k.Date)
            rec.*m = static_cast<T>(ReadStoredDate(section, key, static_cast<double>(rec.*m)));
          else
            rec.*m = static_cast<T>(ReadStoredFloat(section, key, rec.*m));
        },
        k.Member);
  }

  template <class R> static void WriteKey(const QString &section, const TCalcKey<R> &k, const R &rec) {
    const QString key = QLatin1String(k.Key);
    std::visit(
        [&](auto m) {
          using T = std::remove_cvref_t<decltype(rec.*m)>;
          if constexpr (std::is_same_v<T, TCalcChoice>)
            WriteInteger(section, key, (rec.*m).Index);
          else if constexpr (std::is_same_v<T, QString>)
            WriteString(section, key, rec.*m);
          else if constexpr (calc_fields::kIsCount<T>)
            WriteInteger(section, key, rec.*m);
          else if (k.Date)
            WriteDate(section, key, static_cast<double>(rec.*m));
          else
            WriteFloat(section, key, rec.*m);
        },
        k.Member);
  }
};

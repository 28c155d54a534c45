#include "frame/num_edit.h"

#include "engine/finance_equations.h"
#include "engine/masks.h"
#include "engine/text_format.h"
#include "frame/files/value_texts.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr quint32 kNumEdVersion = 0x0100000A; // 1.0.0.10

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kCopy = 3;   // Ctrl+C
constexpr char16_t kPaste = 22; // Ctrl+V

// Reads a number in the program's own notation: an optional sign, digits
// with the locale's decimal separator, an optional exponent. No grouping,
// no "INF" or "NAN"; the result must be finite.
bool ReadFloat(const QString &text, long double &value) {
  const QString separator = DecimalSeparator();
  QString s = text.trimmed();
  if (s.startsWith(QLatin1Char('+')))
    s.remove(0, 1);
  std::string plain;
  plain.reserve(s.size());
  bool digits = false, point = false, exponent = false, exponentDigits = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      plain += static_cast<char>(c.unicode());
      (exponent ? exponentDigits : digits) = true;
    } else if (c == QLatin1Char('-') && (i == 0 || (exponent && plain.back() == 'e'))) {
      plain += '-';
    } else if (c == QLatin1Char('+') && exponent && plain.back() == 'e') {
      plain += '+';
    } else if (!point && !exponent && QStringView(s).mid(i).startsWith(separator)) {
      plain += '.';
      point = true;
      i += separator.size() - 1;
    } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits && !exponent) {
      plain += 'e';
      exponent = true;
    } else {
      return false;
    }
  }
  if (!digits || (exponent && !exponentDigits))
    return false;
  long double result = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), result);
  if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(result))
    return false;
  value = result;
  return true;
}

// "#" optional digits, "0" the last required one, "," grouping by three.
QString MaskOf(int digits, int decimals, bool grouping) {
  QString mask;
  if (grouping) {
    const int length = digits + digits / 3 - (digits % 3 == 0 ? 1 : 0);
    mask.fill(QLatin1Char('#'), length);
    mask[length - 1] = QLatin1Char('0');
    for (int i = length - 4; i >= 0; i -= 4)
      mask[i] = QLatin1Char(',');
  } else {
    mask = QString(digits - 1, QLatin1Char('#')) + QLatin1Char('0');
  }
  if (decimals > 0)
    mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return mask;
}

QString TrimLeft(const QString &s) {
  qsizetype i = 0;
  while (i < s.size() && s.at(i).unicode() <= ' ')
    ++i;
  return s.mid(i);
}

} // namespace

// ---------------------------------------------------------------------------
// Formats

void TEzEditFormat::Changed() {
  if (owner_)
    owner_->FormatChanged();
}

void TEzEditFormat::SetDigits(int value) {
  if (value <= 0)
    return;
  digits_ = value;
  Changed();
}

void TEzEditFormat::SetDecimals(int value) {
  decimals_ = value;
  Changed();
}

void TEzEditFormat::SetUseThousandSeparator(bool value) {
  useThousandSeparator_ = value;
  Changed();
}

void TEzEditFormat::SetNegColor(const QColor &value) {
  if (value == negColor_)
    return;
  negColor_ = value;
  Changed();
}

void TEzEditFormat::SetLeftInfo(const QString &value) {
  leftInfo_ = value;
  Changed();
}

void TEzEditFormat::SetRightInfo(const QString &value) {
  rightInfo_ = value;
  Changed();
}

void TEzEditFormat::SetSpaces(int value) {
  if (value == spaces_)
    return;
  spaces_ = value;
  Changed();
}

void TEzEditFormat::Assign(const TEzEditFormat &source) {
  if (&source == this)
    return;
  decimals_ = source.decimals_;
  useThousandSeparator_ = source.useThousandSeparator_;
  leftInfo_ = source.leftInfo_;
  rightInfo_ = source.rightInfo_;
  negColor_ = source.negColor_;
  Changed();
}

void TEzDisplayFormat::SetShow(bool value) {
  if (value == show_)
    return;
  show_ = value;
  Changed();
}

void TEzDisplayFormat::SetZeroValue(const QString &value) {
  if (value == zeroValue_)
    return;
  zeroValue_ = value;
  Changed();
}

void TEzDisplayFormat::SetNegUseParens(bool value) {
  if (value == negUseParens_)
    return;
  negUseParens_ = value;
  Changed();
}

void TEzDisplayFormat::Assign(const TEzEditFormat &source) {
  if (&source == this)
    return;
  if (const auto *display = dynamic_cast<const TEzDisplayFormat *>(&source)) {
    show_ = display->show_;
    zeroValue_ = display->zeroValue_;
    negUseParens_ = display->negUseParens_;
  }
  TEzEditFormat::Assign(source);
}

// ---------------------------------------------------------------------------
// The control

TEzNumEd::TEzNumEd(QWidget *parent) : QLineEdit(parent) {
  resize(121, 24);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(false);
  setDragEnabled(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  normalText_ = palette().color(QPalette::Active, QPalette::Text);
  normalHighlightedText_ = palette().color(QPalette::Active, QPalette::HighlightedText);
  color_ = palette().color(QPalette::Active, QPalette::Base);
  SetWidthPad(widthPad_);
  Refresh();
}

TEzNumEd::~TEzNumEd() = default;

quint32 TEzNumEd::VersionNumber() const { return kNumEdVersion; }

QString TEzNumEd::Version() const {
  const quint32 n = VersionNumber();
  return QStringLiteral("%1.%2.%3.%4")
      .arg(n >> 24)
      .arg((n >> 16) & 0xFF)
      .arg((n >> 8) & 0xFF)
      .arg(n & 0xFF);
}

void TEzNumEd::SetNumericValue(long double value) {
  if (value == value_)
    return;
  value_ = value;
  saved_ = value;
  if (editing_)
    UpdateCaret();
  Refresh();
  Change();
}

void TEzNumEd::Change() { emit OnChange(); }

void TEzNumEd::Beep() { QApplication::beep(); }

QString TEzNumEd::BuildMask(const TEzEditFormat &format) {
  return MaskOf(format.Digits(), format.Decimals(), format.UseThousandSeparator());
}

QString TEzNumEd::ExpandInfo(const QString &info) const {
  const QString pad(qMax(0, editFormat_.Spaces()), QLatin1Char(' '));
  const QString currency = CurrencyString();
  const QString tag = QStringLiteral("\\c");
  QString result;
  if (!editFormat_.LeftInfo().isEmpty())
    result = QString(info).replace(tag, currency + pad, Qt::CaseInsensitive);
  if (!editFormat_.RightInfo().isEmpty())
    result = QString(info).replace(tag, pad + currency, Qt::CaseInsensitive);
  return result;
}

QString TEzNumEd::GetDisplayText() const {
  if (allowUnKnown_ && !unKnownValue_.isEmpty())
    return unKnownValue_;
  if (editing_)
    return FormatFloat(BuildMask(editFormat_), value_);
  if (value_ == 0 && !displayFormat_.ZeroValue().trimmed().isEmpty())
    return displayFormat_.ZeroValue();
  return FormatFloat(BuildMask(displayFormat_), value_);
}

QString TEzNumEd::GetEditText() const {
  if (!unKnownValue_.isEmpty())
    return QStringLiteral("0");
  QString text = editing_ ? FormatFloat(MaskOf(editFormat_.Digits(), editFormat_.Decimals(), false),
                                        value_)
                          : GetDisplayText();
  text.remove(QLatin1Char(' '));
  text.remove(QChar(0x00A0));
  text.remove(QChar(0x202F));
  return text;
}

void TEzNumEd::ApplyMaskFormat(const TMaskFormat &format) {
  for (TEzEditFormat *f : {static_cast<TEzEditFormat *>(&editFormat_),
                           static_cast<TEzEditFormat *>(&displayFormat_)}) {
    f->SetDecimals(format.Decimals);
    f->SetDigits(format.Digits);
    f->SetLeftInfo(format.LeftInfo);
    f->SetRightInfo(format.RightInfo);
    f->SetUseThousandSeparator(format.UseThousandSeparator);
    f->SetSpaces(format.Spaces);
  }
}

void TEzNumEd::SetReadOnly(bool value) {
  QLineEdit::setReadOnly(value);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  Refresh();
}

void TEzNumEd::SetUnKnownValue(const QString &value) {
  if (!allowUnKnown_)
    return;
  unKnownValue_ = value;
  if (!value.isEmpty())
    SaveAndClearInfos();
  else
    RestoreInfos();
  FormatChanged();
}

void TEzNumEd::SaveAndClearInfos() {
  if (!editFormat_.rightInfo_.isEmpty())
    savedRightInfo_ = editFormat_.rightInfo_;
  if (!editFormat_.leftInfo_.isEmpty())
    savedLeftInfo_ = editFormat_.leftInfo_;
  editFormat_.rightInfo_.clear();
  editFormat_.leftInfo_.clear();
}

void TEzNumEd::RestoreInfos() {
  // Put back once: a format set since then must not be overwritten later.
  if (!savedRightInfo_.isEmpty())
    editFormat_.rightInfo_ = savedRightInfo_;
  if (!savedLeftInfo_.isEmpty())
    editFormat_.leftInfo_ = savedLeftInfo_;
  savedRightInfo_.clear();
  savedLeftInfo_.clear();
}

void TEzNumEd::SetHeightPad(int value) {
  if (value == heightPad_)
    return;
  heightPad_ = value;
  SetWidthPad(widthPad_);
}

void TEzNumEd::SetWidthPad(int value) {
  widthPad_ = value;
  // The number keeps its distance from the right border; on the left the
  // text may use the whole width, so that a long number stays readable.
  const int vertical = qMax(0, -heightPad_);
  setTextMargins(0, vertical, qMax(0, -widthPad_), vertical);
  Refresh();
}

void TEzNumEd::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_)
    return;
  borderStyle_ = value;
  setFrame(value == TBorderStyle::bsSingle);
}

void TEzNumEd::SetColor(const QColor &value) {
  color_ = value;
  Refresh();
}

void TEzNumEd::FormatChanged() {
  if (editing_)
    UpdateCaret();
  Refresh();
}

int TEzNumEd::DecimalIndex(const QString &text) const {
  return static_cast<int>(text.indexOf(DecimalSeparator())) + 1;
}

// ---------------------------------------------------------------------------
// Caret and painting

void TEzNumEd::SetCaretIndex(int index) {
  QString s = GetDisplayText();
  if (!editFormat_.RightInfo().isEmpty())
    s += ExpandInfo(editFormat_.RightInfo());
  if (index >= 1 && index <= s.size())
    caretIndex_ = index;
  Refresh();
}

void TEzNumEd::UpdateCaret() {
  const QString text = GetDisplayText();
  const int point = DecimalIndex(text);
  auto placeInInteger = [&] { SetCaretIndex(point > 0 ? point - 1 : static_cast<int>(text.size())); };
  if (!decimalMode_) {
    placeInInteger();
  } else if (point == 0) {
    decimalMode_ = false;
  } else {
    int at = qMax(caretIndex_, point);
    if (lastKey_ == QChar(kBackspace))
      --at;
    else if (!resizing_)
      ++at;
    at = qMin(at, static_cast<int>(text.size()));
    if (at < point + 1) {
      if (lastKey_ == QChar(kBackspace)) {
        decimalMode_ = false;
        placeInInteger();
        resizing_ = false;
        return;
      }
      at = point + 1;
    }
    SetCaretIndex(at);
    caretIndex_ = at;
  }
  resizing_ = false;
}

void TEzNumEd::ApplyColours(bool negative) {
  negativeShown_ = negative;
  QPalette pal = palette();
  const TEzEditFormat &format = editing_ ? editFormat_ : displayFormat_;
  const QColor text = negative ? format.NegColor() : normalText_;
  const QColor highlighted = negative ? format.NegColor() : normalHighlightedText_;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Text, text);
    pal.setColor(group, QPalette::HighlightedText, highlighted);
  }
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::gray));
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(group, QPalette::Base, color_);
  if (pal == palette())
    return;
  settingPalette_ = true;
  setPalette(pal);
  settingPalette_ = false;
}

void TEzNumEd::Refresh() {
  const TEzEditFormat &format = editing_ ? editFormat_ : displayFormat_;
  QString left = ExpandInfo(format.LeftInfo());
  QString right = ExpandInfo(format.RightInfo());
  QString number = GetDisplayText();
  const bool shownText = allowUnKnown_ && !unKnownValue_.isEmpty();
  // A value too small to show a digit shows as a plain zero (the formatter
  // drops its sign), so it is not coloured or bracketed either.
  const bool negative = value_ < 0 && !shownText && number.startsWith(QLatin1Char('-'));
  bool parens = false;
  if (!editing_ && displayFormat_.NegUseParens() && negative) {
    left.prepend(QLatin1Char('('));
    right.prepend(QLatin1Char(')'));
    number.remove(0, 1);
    parens = true;
  }
  QString full = left + number;
  if (value_ == 0 && pendingMinus_ && !parens)
    full.prepend(QLatin1Char('-'));
  full += right;

  ApplyColours(negative);
  if (text() != full)
    QLineEdit::setText(full);
  if (selected_) {
    setSelection(0, static_cast<int>(full.size()));
    return;
  }
  deselect();
  if (!editing_)
    return;
  // The caret stands where the next key acts.
  const QString caretText = GetDisplayText() + (editFormat_.RightInfo().isEmpty()
                                                    ? QString()
                                                    : ExpandInfo(editFormat_.RightInfo()));
  const int prefix = static_cast<int>(full.size() - caretText.size());
  const QString shown = GetDisplayText();
  int position;
  if (decimalMode_ && caretIndex_ >= 1)
    position = prefix + caretIndex_ - 1;
  else {
    const int point = DecimalIndex(shown);
    position = prefix + (point > 0 ? point - 1 : static_cast<int>(shown.size()));
  }
  setCursorPosition(qBound(0, position, static_cast<int>(full.size())));
}

// ---------------------------------------------------------------------------
// Focus

void TEzNumEd::BeginEdit() {
  saved_ = value_;
  editing_ = true;
  edited_ = false;
  decimalMode_ = false;
  pendingMinus_ = false;
  selected_ = true;
  Refresh();
  UpdateCaret();
}

void TEzNumEd::EndEdit() {
  editing_ = false;
  selected_ = false;
  dragging_ = false;
  // A minus typed on a zero is a sign waiting for its digit; it does not
  // outlast the edit.
  pendingMinus_ = false;
  Refresh();
}

void TEzNumEd::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  BeginEdit();
}

void TEzNumEd::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  EndEdit();
}

void TEzNumEd::resizeEvent(QResizeEvent *event) {
  QLineEdit::resizeEvent(event);
  resizing_ = true;
  if (editing_)
    UpdateCaret();
}

void TEzNumEd::changeEvent(QEvent *event) {
  QLineEdit::changeEvent(event);
  switch (event->type()) {
  case QEvent::PaletteChange:
    if (!settingPalette_) {
      if (!negativeShown_) {
        normalText_ = palette().color(QPalette::Active, QPalette::Text);
        normalHighlightedText_ = palette().color(QPalette::Active, QPalette::HighlightedText);
      }
      color_ = palette().color(QPalette::Active, QPalette::Base);
    }
    break;
  case QEvent::EnabledChange:
  case QEvent::FontChange:
    Refresh();
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------
// Mouse

void TEzNumEd::mousePressEvent(QMouseEvent *event) {
  if (!hasFocus())
    setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
      event->modifiers() == Qt::NoModifier) {
    if (selected_) {
      selected_ = false;
      Refresh();
    } else {
      dragging_ = true;
    }
  }
  event->accept();
}

void TEzNumEd::mouseMoveEvent(QMouseEvent *event) {
  if (dragging_ && !selected_) {
    selected_ = true;
    Refresh();
  }
  event->accept();
}

void TEzNumEd::mouseReleaseEvent(QMouseEvent *event) {
  dragging_ = false;
  event->accept();
}

void TEzNumEd::mouseDoubleClickEvent(QMouseEvent *event) {
  if (!hasFocus())
    setFocus(Qt::MouseFocusReason);
  selected_ = true;
  edited_ = false;
  Refresh();
  event->accept();
}

void TEzNumEd::contextMenuEvent(QContextMenuEvent *event) {
  // The line edit's own menu would edit the text behind the number's back.
  event->ignore();
}

// ---------------------------------------------------------------------------
// Keys

bool TEzNumEd::CanRestore() const { return value_ != saved_ || edited_; }

bool TEzNumEd::WantsKey(const QKeyEvent *event) const {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_Insert))
    return true;
  if (mods == Qt::ShiftModifier && key == Qt::Key_Insert)
    return true;
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
    return false;
  switch (key) {
  case Qt::Key_Insert:
  case Qt::Key_Delete:
  case Qt::Key_Backspace:
    return true;
  case Qt::Key_Escape:
    // With nothing to undo, Escape is free for the window's own use.
    return !isReadOnly() && CanRestore();
  default:
    break;
  }
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

bool TEzNumEd::event(QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Window shortcuts win over every key the control has no use for.
    event->setAccepted(WantsKey(static_cast<QKeyEvent *>(event)));
    return true;
  }
  return QLineEdit::event(event);
}

void TEzNumEd::keyPressEvent(QKeyEvent *event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool readOnly = isReadOnly();
  event->accept();

  if (key == Qt::Key_Insert) {
    if (mods == Qt::NoModifier) {
      edited_ = true;
      selected_ = false;
      Refresh();
    } else if (mods == Qt::ControlModifier) {
      CopyValue();
    } else if (mods == Qt::ShiftModifier && !readOnly) {
      PasteValue();
      edited_ = true;
      selected_ = false;
      Refresh();
    }
    return;
  }
  if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
    if (!readOnly) {
      value_ = 0;
      edited_ = true;
      Change();
      Refresh();
    }
    return;
  }

  QChar ch;
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    ch = QChar(kEnter);
    break;
  case Qt::Key_Escape:
    ch = QChar(kEscape);
    break;
  case Qt::Key_Backspace:
    ch = QChar(kBackspace);
    break;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    event->ignore();
    return;
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    return; // the caret is the control's: arrows do not move it
  default:
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
      event->ignore(); // menu mnemonics
      return;
    }
    if (mods & Qt::ControlModifier) {
      if (key >= Qt::Key_A && key <= Qt::Key_Z)
        ch = QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    } else if ((event->modifiers() & Qt::KeypadModifier) &&
               (key == Qt::Key_Period || key == Qt::Key_Comma)) {
      // The keypad's decimal key types the locale's separator.
      ch = DecimalSeparator().at(0);
    } else if (!event->text().isEmpty()) {
      ch = event->text().at(0);
    }
    break;
  }
  if (ch.isNull()) {
    event->ignore();
    return;
  }
  KeyPress(ch);
}

void TEzNumEd::inputMethodEvent(QInputMethodEvent *event) {
  for (QChar c : event->commitString())
    KeyPress(c);
  event->accept();
}

void TEzNumEd::CopyValue() { platform::SetClipboardText(FloatToText(static_cast<double>(value_))); }

void TEzNumEd::PasteValue() {
  long double value = 0;
  if (!ReadFloat(platform::ClipboardText(), value)) {
    Beep();
    return;
  }
  // A paste obeys the limits of typing: the field's decimals (rounded half
  // away from zero) and no more whole digits than the edit format holds.
  const int decimals = std::max(editFormat_.Decimals(), 0);
  const long double limit = std::pow(10.0L, std::max(editFormat_.Digits(), 1));
  if (std::isfinite(value) && std::fabs(value) < limit)
    value = RoundDecimals(-decimals, acceptNegatives_ ? value : std::fabs(value));
  if (!std::isfinite(value) || std::fabs(value) >= limit) {
    Beep();
    return;
  }
  if (value == 0)
    value = 0; // never a negative zero
  value_ = value;
  Change();
  Refresh();
}

void TEzNumEd::KeyPress(QChar key) {
  selected_ = false;
  if (allowUnKnown_)
    RestoreInfos();
  const bool readOnly = isReadOnly();
  const char16_t code = key.unicode();

  if (code == kEnter) {
    Refresh();
    if (tabOnEnterKey_)
      focusNextChild();
    return;
  }
  if (code == kEscape && !readOnly) {
    if (CanRestore()) {
      // Back to the state the field had when it got the focus.
      value_ = saved_;
      edited_ = false;
      decimalMode_ = false;
      pendingMinus_ = false;
      lastKey_ = QChar();
      UpdateCaret();
      Refresh();
      return;
    }
    Refresh();
    if (OnKeyPress)
      OnKeyPress(key);
    return;
  }
  if (code == kCopy) {
    Refresh();
    CopyValue();
    return;
  }
  if (code == kPaste && !readOnly) {
    Refresh();
    PasteValue();
    return;
  }

  if (OnKeyPress)
    OnKeyPress(key);
  if (readOnly) {
    Refresh();
    return;
  }
  const QString separator = DecimalSeparator();
  const bool accepted = !key.isNull() &&
                        (key.unicode() == kBackspace || key.unicode() == kTab ||
                         key == QLatin1Char('-') || (key.isDigit() && key.unicode() < 128) ||
                         key == QLatin1Char('U') || key == QLatin1Char('u') ||
                         (separator.size() == 1 && key == separator.at(0)));
  if (!accepted) {
    Refresh();
    Beep();
    return;
  }
  EditKey(key);
}

void TEzNumEd::EditKey(QChar key) {
  lastKey_ = key;
  QString text = GetEditText();
  const QString mask = BuildMask(editFormat_);
  unKnownValue_.clear();
  const bool oneDigitField = editFormat_.Digits() == 1;
  const QString separator = DecimalSeparator();
  bool notify = false;

  // The character of Text that the caret in the decimals stands for; 0 when
  // the decimals are gone (the caret then goes back to the integer part).
  auto decimalPosition = [&]() -> int {
    const QString shown = GetDisplayText();
    const int p = DecimalIndex(shown);
    const int q = DecimalIndex(text);
    if (p == 0 || q == 0)
      return 0;
    caretIndex_ = qBound(p + 1, caretIndex_, static_cast<int>(shown.size()));
    const int at = caretIndex_ - p + q;
    return at >= 1 && at <= text.size() ? at : 0;
  };

  if (key.isDigit()) {
    if (!edited_) {
      // A new number starts in the integer part.
      value_ = 0;
      text = GetEditText();
      edited_ = true;
      decimalMode_ = false;
    }
    int at = decimalMode_ ? decimalPosition() : 0;
    if (decimalMode_ && at == 0)
      decimalMode_ = false;
    if (decimalMode_) {
      text[at - 1] = key;
    } else if (oneDigitField || TrimLeft(GetDisplayText()).size() < mask.size()) {
      const int q = DecimalIndex(text);
      if (q > 0) {
        if (oneDigitField) {
          if (q > 1)
            text[q - 2] = key;
        } else {
          text.insert(q - 1, key);
        }
      } else if (oneDigitField) {
        text = key;
      } else {
        text += key;
      }
    }
    long double value = 0;
    if (ReadFloat(text, value))
      value_ = value;
    if (pendingMinus_) {
      value_ = -value_;
      pendingMinus_ = false;
    }
    UpdateCaret();
    notify = true;
  } else if (key.unicode() == kBackspace) {
    int at = decimalMode_ ? decimalPosition() : 0;
    if (decimalMode_ && at == 0)
      decimalMode_ = false;
    if (decimalMode_) {
      text[at - 1] = QLatin1Char('0');
    } else {
      const int q = DecimalIndex(text);
      if (q > 1)
        text.remove(q - 2, 1);
      else if (q == 0 && !text.isEmpty())
        text.chop(1);
    }
    if (text.isEmpty() || text == QLatin1String("-")) {
      value_ = 0;
      pendingMinus_ = false;
    } else {
      long double value = 0;
      if (ReadFloat(text, value))
        value_ = value;
    }
    edited_ = true;
    UpdateCaret();
    notify = true;
  } else if (separator.size() == 1 && key == separator.at(0)) {
    edited_ = true;
    if (decimalMode_)
      decimalMode_ = false;
    else
      decimalMode_ = mask.contains(QLatin1Char('.'));
    UpdateCaret();
    notify = true;
  } else if (key == QLatin1Char('-')) {
    if (acceptNegatives_) {
      if (!edited_) {
        value_ = 0;
        edited_ = true;
      }
      value_ = -value_;
      if (value_ == 0)
        pendingMinus_ = !pendingMinus_;
      notify = true;
    }
  } else if (key == QLatin1Char('U') || key == QLatin1Char('u')) {
    if (allowUnKnown_) {
      edited_ = true;
      unKnownValue_ = LoadStr(Sid::SNumEdUnknown);
      value_ = 0;
      SaveAndClearInfos();
      notify = true;
    }
  }

  if (notify) {
    Change();
    emit OnEdit();
  }
  Refresh();
}

void SetNumFieldFormat(TEzNumEd *edit, TNumFieldKind kind) {
  for (TEzEditFormat *f : {&edit->EditFormat(), static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    switch (kind) {
    case TNumFieldKind::Money:
      f->SetDigits(9);
      f->SetDecimals(2);
      f->SetLeftInfo(QStringLiteral("\\c"));
      f->SetUseThousandSeparator(true);
      break;
    case TNumFieldKind::Count:
      f->SetDigits(5);
      f->SetDecimals(0);
      f->SetUseThousandSeparator(false);
      break;
    case TNumFieldKind::Step:
      f->SetDigits(3);
      f->SetDecimals(0);
      f->SetUseThousandSeparator(false);
      break;
    case TNumFieldKind::Rate:
      f->SetDigits(2);
      f->SetDecimals(4);
      f->SetRightInfo(QStringLiteral("%"));
      f->SetUseThousandSeparator(false);
      break;
    case TNumFieldKind::Number:
      f->SetDigits(5);
      f->SetDecimals(2);
      f->SetUseThousandSeparator(false);
      break;
    }
  }
}

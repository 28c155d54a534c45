#pragma once
// The numeric edit of every numeric input and result field. It holds one
// number, not free text: each key stroke changes the number directly, and the
// first digit typed after the field gets the focus starts a new number. While
// focused the number shows in the edit format, otherwise in the display
// format (currency or percent text, thousands separators, negative colour or
// parentheses, a text for zero).
//
// The caret is the line edit's own: in the integer part it stands where the
// next digit goes in (before the decimal separator); in the decimals it
// stands before the digit that the next key overwrites.

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

struct TMaskFormat;
class TEzNumEd;

// One number format of a numeric edit.
class TEzEditFormat {
public:
  explicit TEzEditFormat(TEzNumEd *owner) : owner_(owner) {}
  virtual ~TEzEditFormat() = default;
  TEzEditFormat(const TEzEditFormat &) = delete;
  TEzEditFormat &operator=(const TEzEditFormat &) = delete;

  TEzNumEd *Owner() const { return owner_; }

  // Integer digit positions; values of 0 or less are ignored.
  int Digits() const { return digits_; }
  void SetDigits(int value);
  // 0 or less: no decimal part.
  int Decimals() const { return decimals_; }
  void SetDecimals(int value);
  bool UseThousandSeparator() const { return useThousandSeparator_; }
  void SetUseThousandSeparator(bool value);
  QColor NegColor() const { return negColor_; }
  void SetNegColor(const QColor &value);
  // Texts beside the number; "\c" stands for the locale's currency string.
  QString LeftInfo() const { return leftInfo_; }
  void SetLeftInfo(const QString &value);
  QString RightInfo() const { return rightInfo_; }
  void SetRightInfo(const QString &value);
  // Blanks between the currency string and the number.
  int Spaces() const { return spaces_; }
  void SetSpaces(int value);

  // Takes Decimals, UseThousandSeparator, LeftInfo, RightInfo and NegColor
  // of Source (not Digits nor Spaces).
  virtual void Assign(const TEzEditFormat &source);

protected:
  void Changed();

private:
  friend class TEzNumEd;
  TEzNumEd *owner_;
  int digits_ = 8;
  int decimals_ = 2;
  bool useThousandSeparator_ = true;
  QColor negColor_ = Qt::red;
  QString leftInfo_;
  QString rightInfo_;
  int spaces_ = 0;
};

class TEzDisplayFormat : public TEzEditFormat {
public:
  using TEzEditFormat::TEzEditFormat;

  bool Show() const { return show_; }
  void SetShow(bool value);
  // Shown instead of a value of exactly zero (when not blank).
  QString ZeroValue() const { return zeroValue_; }
  void SetZeroValue(const QString &value);
  // Negative values in parentheses instead of with a minus sign.
  bool NegUseParens() const { return negUseParens_; }
  void SetNegUseParens(bool value);

  // As the base, and from a display format also Show, ZeroValue and
  // NegUseParens.
  void Assign(const TEzEditFormat &source) override;

private:
  bool show_ = true;
  QString zeroValue_;
  bool negUseParens_ = false;
};

class TEzNumEd : public QLineEdit {
  Q_OBJECT
public:
  enum class TBorderStyle { bsNone, bsSingle };

  explicit TEzNumEd(QWidget *parent = nullptr);
  ~TEzNumEd() override;

  long double NumericValue() const { return value_; }
  // A different value becomes the value and the value Escape returns to;
  // OnChange fires.
  void SetNumericValue(long double value);

  // The number as shown, without the texts beside it: the unknown text, or
  // the value in the edit format while focused, else the zero text or the
  // value in the display format.
  QString GetDisplayText() const;

  TEzEditFormat &EditFormat() { return editFormat_; }
  const TEzEditFormat &EditFormat() const { return editFormat_; }
  TEzDisplayFormat &DisplayFormat() { return displayFormat_; }
  const TEzDisplayFormat &DisplayFormat() const { return displayFormat_; }
  void SetEditFormat(const TEzEditFormat &format) { editFormat_.Assign(format); }
  void SetDisplayFormat(const TEzDisplayFormat &format) { displayFormat_.Assign(format); }
  // Both formats take the digits, decimals, texts, separators and spaces of
  // a display mask (money, rate or count).
  void ApplyMaskFormat(const TMaskFormat &format);

  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool value);
  bool AcceptNegatives() const { return acceptNegatives_; }
  void SetAcceptNegatives(bool value) { acceptNegatives_ = value; }
  bool TabOnEnterKey() const { return tabOnEnterKey_; }
  void SetTabOnEnterKey(bool value) { tabOnEnterKey_ = value; }
  bool AllowUnKnown() const { return allowUnKnown_; }
  void SetAllowUnKnown(bool value) { allowUnKnown_ = value; }
  // Shown instead of the number; only taken with AllowUnKnown.
  QString UnKnownValue() const { return unKnownValue_; }
  void SetUnKnownValue(const QString &value);
  // Inflation of the text area (negative values keep the number away from
  // the border).
  int HeightPad() const { return heightPad_; }
  void SetHeightPad(int value);
  int WidthPad() const { return widthPad_; }
  void SetWidthPad(int value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  QColor Color() const { return color_; }
  void SetColor(const QColor &value);

  virtual quint32 VersionNumber() const;
  QString Version() const;

  // Sees every character the control does not handle itself (and Escape when
  // there is nothing to restore) before the control judges it; it may change
  // the character, and a character made null is refused.
  std::function<void(QChar &key)> OnKeyPress;

  // The FormatFloat pattern of a format: "##,###,##0.00" for 8 digits with
  // grouping and 2 decimals.
  static QString BuildMask(const TEzEditFormat &format);
  // An info text with "\c" made the currency string and the format's blanks.
  QString ExpandInfo(const QString &info) const;
  // The plain text the keys edit: the value without grouping or blanks.
  QString GetEditText() const;

signals:
  // The value changed (by the program, a key, a paste or Delete).
  void OnChange();
  // The user edited the value with a key (digit, Backspace, decimal
  // separator, minus or "U").
  void OnEdit();

protected:
  virtual void Change();
  // The refusal sound; tests count it.
  virtual void Beep();

  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  friend class TEzEditFormat;

  // The line edit's own text and read-only switch are the control's to set.
  using QLineEdit::setReadOnly;
  using QLineEdit::setText;

  void FormatChanged();
  void BeginEdit();
  void EndEdit();
  void UpdateCaret();
  void SetCaretIndex(int index);
  void Refresh();
  void ApplyColours(bool negative);
  void KeyPress(QChar key);
  void EditKey(QChar key);
  bool WantsKey(const QKeyEvent *event) const;
  bool CanRestore() const;
  void CopyValue();
  void PasteValue();
  void RestoreInfos();
  void SaveAndClearInfos();
  int DecimalIndex(const QString &text) const;

  TEzEditFormat editFormat_{this};
  TEzDisplayFormat displayFormat_{this};

  long double value_ = 0;
  long double saved_ = 0;
  bool edited_ = false;
  bool pendingMinus_ = false;
  QChar lastKey_;
  bool decimalMode_ = false;
  int caretIndex_ = 0; // 1-based character of the display text
  bool selected_ = false;
  bool dragging_ = false;
  bool resizing_ = false;
  bool editing_ = false;
  QString savedLeftInfo_;
  QString savedRightInfo_;

  bool acceptNegatives_ = true;
  bool tabOnEnterKey_ = true;
  bool allowUnKnown_ = false;
  QString unKnownValue_;
  int heightPad_ = 0;
  int widthPad_ = -15;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  QColor color_;

  QColor normalText_;
  QColor normalHighlightedText_;
  bool settingPalette_ = false;
  bool negativeShown_ = false;
};

// The numeric edit placed on every form.
class TqdNumEdit : public TEzNumEd {
  Q_OBJECT
public:
  explicit TqdNumEdit(QWidget *parent = nullptr) : TEzNumEd(parent) {}
};

// The kinds of numeric field the windows place, and their edit and display
// formats: money (9 digits, cents, currency sign, thousands), counts (5
// digits), steps (3 digits), rates (2 digits, 4 decimals, "%") and plain
// numbers (5 digits, 2 decimals).
enum class TNumFieldKind { Money, Count, Step, Rate, Number };
void SetNumFieldFormat(TEzNumEd *edit, TNumFieldKind kind);

/*
 * Tests the numeric edit control as a user would meet it, typing key scripts into a live dialog
 * and checking the value, the shown text, the caret, the clipboard and the signals. Play turns a
 * space-separated script into key and mouse events. The NumEditTest fixture builds a dialog with
 * the money field, a second field and a default button, and counts clicks, changes and edits.
 * FocusOn gives each case a fresh focus-in from the second field and zeroes the counters, so only
 * the keys played afterwards are counted. Tests that need no focus use a bare TqdNumEdit and check
 * mask building and display formatting.
 */
#include "frame/num_edit.h"

#include "engine/masks.h"
#include "platform/clipboard.h"
#include "resources/string_table.h"
#include "tests/engine/locale_guard.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The numeric edit with its refusal sound counted.
class CountingNumEdit : public TqdNumEdit {
public:
  using TqdNumEdit::TqdNumEdit;
  // Counts each refusal, so tests can check how many keys or pastes were refused.
  int beeps = 0;

protected:
  // Counts the refusal instead of making a sound, so tests can assert on refusals without audio.
  void Beep() override { ++beeps; }
};

// Plays a script of keys on the control: single characters are typed, and
// the words Ins, Del, BS, Esc, Enter, CtrlC, CtrlV, CtrlIns, ShiftIns and Dbl
// (a double click) stand for those keys.
void Play(QWidget *w, const QString &script) {
  // SkipEmptyParts lets runs of blanks separate tokens, but it also means a space can never be
  // typed. Any token that is not a key word is typed one character at a time, so "12" types 1 then
  // 2.
  for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (token == QLatin1String("Ins"))
      QTest::keyClick(w, Qt::Key_Insert);
    else if (token == QLatin1String("Del"))
      QTest::keyClick(w, Qt::Key_Delete);
    else if (token == QLatin1String("BS"))
      QTest::keyClick(w, Qt::Key_Backspace);
    else if (token == QLatin1String("Esc"))
      QTest::keyClick(w, Qt::Key_Escape);
    else if (token == QLatin1String("Enter"))
      QTest::keyClick(w, Qt::Key_Return);
    else if (token == QLatin1String("CtrlC"))
      QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    else if (token == QLatin1String("CtrlV"))
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    else if (token == QLatin1String("CtrlIns"))
      QTest::keyClick(w, Qt::Key_Insert, Qt::ControlModifier);
    else if (token == QLatin1String("ShiftIns"))
      QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    else if (token == QLatin1String("Dbl"))
      QTest::mouseDClick(w, Qt::LeftButton);
    else
      for (QChar c : token)
        QTest::keyClick(w, c.toLatin1());
  }
}

// A dialog with a money field, a second field after it and a default button.
class NumEditTest : public ::testing::Test {
protected:
  // Owns the three widgets once the layout reparents them, so each test tears them down with the
  // fixture.
  QDialog dialog;
  CountingNumEdit *edit = nullptr;
  TqdNumEdit *next = nullptr;
  QPushButton *ok = nullptr;
  // Counts clicks on the default button, so Enter tests can show that the button never fired.
  int okClicks = 0;
  // Counted from OnChange and OnEdit. The tests show these differ: Delete and program-set values
  // raise a change but not an edit.
  int changes = 0;
  int edits = 0;

  // Both formats get the same left info and nine digits, so the focused and unfocused texts differ
  // only where a test sets them apart. With two decimals, the expected texts look like "$250.00".
  void SetUp() override {
    auto *layout = new QVBoxLayout(&dialog);
    edit = new CountingNumEdit;
    next = new TqdNumEdit;
    ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(next);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
    edit->EditFormat().SetLeftInfo(QStringLiteral("\\c"));
    edit->DisplayFormat().SetLeftInfo(QStringLiteral("\\c"));
    edit->EditFormat().SetDigits(9);
    edit->DisplayFormat().SetDigits(9);
    QObject::connect(edit, &TEzNumEd::OnChange, [this] { ++changes; });
    QObject::connect(edit, &TEzNumEd::OnEdit, [this] { ++edits; });
    // Focus checks through hasFocus only succeed in an active window, so the setup stops here if
    // the dialog could not be activated.
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.isActiveWindow());
  }

  // The field holds Value and gets the focus from the next field.
  void FocusOn(long double value) {
    edit->SetNumericValue(value);
    // Moving the focus away and back guarantees a focus-in event even when the field already had
    // the focus. That event switches the field to the edit format and selects the whole value.
    next->setFocus();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // Zeroed after SetNumericValue and the focus change, so those do not count toward any case.
    changes = 0;
    edits = 0;
  }
};

} // namespace

// The mask puts one place per digit, with a trailing 0 for a forced digit, commas every three
// places from the right, and one 0 per decimal. For example, 8 digits, 2 decimals and grouping
// give "##,###,##0.00". A negative decimal count, as in the last case, gives no decimal part.
TEST(NumEditMask, PatternFollowsDigitsDecimalsAndGrouping) {
  TqdNumEdit edit;
  const struct {
    int digits, decimals;
    bool grouping;
    const char *mask;
  } cases[] = {
      {8, 2, true, "##,###,##0.00"}, {8, 0, true, "##,###,##0"},   {9, 0, true, "###,###,##0"},
      {9, 2, false, "########0.00"}, {6, 0, true, "###,##0"},      {3, 4, true, "##0.0000"},
      {1, 0, false, "0"},            {1, 2, true, "0.00"},         {2, -1, true, "#0"},
  };
  for (const auto &c : cases) {
    edit.EditFormat().SetDigits(c.digits);
    edit.EditFormat().SetDecimals(c.decimals);
    edit.EditFormat().SetUseThousandSeparator(c.grouping);
    EXPECT_EQ(TEzNumEd::BuildMask(edit.EditFormat()), QLatin1String(c.mask)) << c.digits;
  }
  // After the last case the digits are 2, and a request for 0 digits leaves them at 2.
  edit.EditFormat().SetDigits(0); // refused: the digits stay
  EXPECT_EQ(edit.EditFormat().Digits(), 2);
}

// Each case sets both formats alike, then checks only the unfocused text and whether the text
// colour is red. Only true negatives turn red. Parentheses replace the minus sign, spaces put
// blanks between the currency and the number, and a blank zero text falls back to digits. The
// value 2.675 rounds half away from zero to 2.68.
TEST(NumEditDisplay, UnfocusedTextFollowsTheDisplayFormat) {
  const struct {
    long double value;
    const char *left, *right;
    int spaces, decimals;
    bool parens;
    const char *zero;
    const char *shown;
    bool red;
  } cases[] = {
      {-5, "\\c", "", 0, 2, true, "", "($5.00)", true},
      {-5, "\\c", "", 1, 2, true, "", "($ 5.00)", true},
      {-5, "\\c", "", 0, 2, false, "", "$-5.00", true},
      {1234567.891L, "\\c", "", 0, 2, false, "", "$1,234,567.89", false},
      {5, "", "\\c", 1, 2, false, "", "5.00 $", false},
      {7.125L, "", "%", 0, 4, false, "", "7.1250%", false},
      {0, "\\c", "", 0, 2, false, "None", "$None", false},
      {0, "\\c", "", 0, 2, false, "  ", "$0.00", false},
      // A negative zero, and a value too small to show, are plain zeros.
      {-0.0L, "\\c", "", 0, 2, true, "", "$0.00", false},
      {-0.001L, "\\c", "", 0, 2, true, "", "$0.00", false},
      {2.675L, "", "", 0, 2, false, "", "2.68", false},
  };
  for (const auto &c : cases) {
    TqdNumEdit edit;
    // The cast gives both pointers one type, so the braced list can deduce its element type.
    for (TEzEditFormat *f : {&edit.EditFormat(), static_cast<TEzEditFormat *>(&edit.DisplayFormat())}) {
      f->SetLeftInfo(QLatin1String(c.left));
      f->SetRightInfo(QLatin1String(c.right));
      f->SetSpaces(c.spaces);
      f->SetDecimals(c.decimals);
    }
    edit.DisplayFormat().SetNegUseParens(c.parens);
    edit.DisplayFormat().SetZeroValue(QLatin1String(c.zero));
    edit.SetNumericValue(c.value);
    EXPECT_EQ(edit.text(), QLatin1String(c.shown)) << c.shown;
    const QColor colour = edit.palette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(colour == QColor(Qt::red), c.red) << c.shown;
  }
}

// The guard switches the locale for the test. InitAppMasks builds the mask set whose MoneyFormat
// is applied here, and the locale decides the separators in the expected text.
TEST(NumEditDisplay, OtherLocalesSeparatorsAndCurrency) {
  LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
  InitAppMasks(49);
  TqdNumEdit edit;
  edit.ApplyMaskFormat(AppMasks().MoneyFormat);
  edit.SetNumericValue(1234.5L);
  // Money on the right after one blank, "." groups and "," separates.
  EXPECT_EQ(edit.text(), QStringLiteral("1.234,50 \u20AC"));
  // Rebuilds the masks before the guard ends, so later tests do not inherit the masks made under
  // this locale.
  InitAppMasks(1);
}

// A disabled field shows grey text even though its value is negative.
TEST(NumEditDisplay, DisabledFieldIsGrey) {
  TqdNumEdit edit;
  edit.SetNumericValue(-3);
  edit.setEnabled(false);
  EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::gray));
  EXPECT_EQ(edit.Version(), QStringLiteral("1.0.0.10"));
}

// The display format here uses no decimals and "-" for zero. Focus switches to the edit format,
// which shows two decimals and real zeros. So 1234.5 shows as $1,234.50 while focused and rounds
// to $1,235 when the focus leaves.
TEST_F(NumEditTest, FocusShowsTheEditFormatAndSelectsTheValue) {
  edit->DisplayFormat().SetDecimals(0);
  edit->DisplayFormat().SetZeroValue(QStringLiteral("-"));
  FocusOn(1234.5L);
  EXPECT_EQ(edit->text(), QStringLiteral("$1,234.50"));
  EXPECT_EQ(edit->selectedText(), edit->text());
  next->setFocus();
  EXPECT_EQ(edit->text(), QStringLiteral("$1,235"));
  edit->SetNumericValue(0);
  EXPECT_EQ(edit->text(), QStringLiteral("$-"));
  edit->setFocus();
  EXPECT_EQ(edit->text(), QStringLiteral("$0.00"));
}

// Each case starts from a fresh focus with the value selected. Any digit first replaces the whole
// number, Insert keeps it and appends to the integer part, and the separator moves entry into the
// decimals. With two decimals, ". 2 5 9" writes 2, then 5, then 9 over the 5, giving 250.29. A
// second separator returns to the integer part, so ". 2 . 7" gives 2507.20. None of these keys may
// be refused.
TEST_F(NumEditTest, KeysChangeTheNumberAsTheyAreTyped) {
  const struct {
    long double start;
    const char *keys;
    long double value;
    const char *shown;
  } cases[] = {
      {250, "7", 7, "$7.00"},               // the first digit starts a new number
      {250, "7 5", 75, "$75.00"},
      {250, "Ins 7", 2507, "$2,507.00"},    // Insert keeps the number
      {0, "-", 0, "-$0.00"},                // the sign waits for its digit
      {0, "- 5", -5, "$-5.00"},
      {250, "- 5", -5, "$-5.00"},
      {250, "Ins -", -250, "$-250.00"},
      {250, "Ins - -", 250, "$250.00"},
      {250, ". 2 5", 250.25L, "$250.25"},   // the separator keeps the integer part
      {250, ". 2 5 9", 250.29L, "$250.29"}, // the last decimal is overwritten
      {250, ". 2 5 BS", 250.2L, "$250.20"},
      {250, ". 2 5 BS BS 3", 2503, "$2,503.00"}, // stepping before the decimals
      {250, ". 2 . 7", 2507.2L, "$2,507.20"}, // a second separator: back to the integers
      {250, "Ins BS", 25, "$25.00"},
      {250, "Ins BS BS BS BS", 0, "$0.00"},
      {-5, "Ins BS", 0, "$0.00"},
      {250, "Del", 0, "$0.00"},
      {250, "Del 4", 4, "$4.00"},
      {250, "7 Esc", 250, "$250.00"},       // Escape restores the value on focus
      {250, ". 2 Esc 7", 7, "$7.00"},       // and the typing starts afresh
      {250, ". 2 Dbl 7", 7, "$7.00"},       // a double click: a new number
      {1234.56L, ". Del 5", 0.05L, "$0.05"},
  };
  // FocusOn resets the selection and counters, so no case depends on the keys of the previous one.
  for (const auto &c : cases) {
    FocusOn(c.start);
    Play(edit, QLatin1String(c.keys));
    EXPECT_EQ(edit->NumericValue(), c.value) << c.keys << " on " << double(c.start);
    EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.keys << " on " << double(c.start);
    EXPECT_EQ(edit->beeps, 0) << c.keys;
  }
}

// With no currency, no grouping, nine digits and two decimals, the pattern "########0.00" has
// twelve characters. A value fills the field once it has nine integer places.
TEST_F(NumEditTest, AFullFieldRefusesMoreDigits) {
  for (TEzEditFormat *f : {&edit->EditFormat(), static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    f->SetLeftInfo(QString());
    f->SetUseThousandSeparator(false); // pattern of 12 characters
  }
  // 123456789 already uses all nine places, so the appended 1 is refused.
  FocusOn(123456789);
  Play(edit, QStringLiteral("Ins 1"));
  EXPECT_EQ(edit->NumericValue(), 123456789);
  // Eight digits plus the sign take all nine places.
  FocusOn(-12345678); // the minus sign counts
  Play(edit, QStringLiteral("Ins 1"));
  EXPECT_EQ(edit->NumericValue(), -12345678);
  // The 1 fills the ninth place, giving 123456781, and the 2 finds no room.
  FocusOn(12345678);
  Play(edit, QStringLiteral("Ins 1 2"));
  EXPECT_EQ(edit->NumericValue(), 123456781);
  // Of the eleven digits typed from zero, only the first nine are taken.
  FocusOn(0);
  Play(edit, QStringLiteral("1 2 3 4 5 6 7 8 9 1 2"));
  EXPECT_EQ(edit->text(), QStringLiteral("123456789.00"));
}

// Without decimals the separator key is ignored. The 3 starts a new number and the 4 is appended,
// giving 34.
TEST_F(NumEditTest, FormatsWithoutDecimalsOrWithOneDigit) {
  edit->EditFormat().SetDecimals(0);
  FocusOn(12);
  Play(edit, QStringLiteral("3 . 4"));
  EXPECT_EQ(edit->NumericValue(), 34);
  EXPECT_EQ(edit->text(), QStringLiteral("$34"));

  // A field with one integer place keeps replacing that place, so "3 4" leaves 4.
  edit->EditFormat().SetDigits(1);
  edit->EditFormat().SetDecimals(2);
  FocusOn(5);
  Play(edit, QStringLiteral("3 4"));
  EXPECT_EQ(edit->NumericValue(), 4); // a one-digit field overwrites its digit
}

// In "$250.00" the currency takes index 0 and the integers take 1 to 3. Index 4 is just before the
// separator, and the decimals sit at 5 and 6.
TEST_F(NumEditTest, CaretStandsWhereTheNextKeyActs) {
  FocusOn(250);
  EXPECT_EQ(edit->text(), QStringLiteral("$250.00"));
  Play(edit, QStringLiteral("Ins"));
  EXPECT_EQ(edit->cursorPosition(), 4); // after the last integer digit
  Play(edit, QStringLiteral("."));
  EXPECT_EQ(edit->cursorPosition(), 5); // before the first decimal
  Play(edit, QStringLiteral("2"));
  EXPECT_EQ(edit->cursorPosition(), 6);
  Play(edit, QStringLiteral("5"));
  // The second decimal is written over the last place, so the caret stays before that place.
  EXPECT_EQ(edit->cursorPosition(), 6); // stays on the last decimal
  Play(edit, QStringLiteral("BS BS"));
  EXPECT_EQ(edit->cursorPosition(), 4); // back in the integer part
}

// Letters, the comma, plus and a second currency sign are each refused once. A refused key changes
// neither the value nor the change count.
TEST_F(NumEditTest, OtherCharactersAreRefusedWithASound) {
  FocusOn(250);
  Play(edit, QStringLiteral("a , + $"));
  EXPECT_EQ(edit->NumericValue(), 250);
  EXPECT_EQ(edit->beeps, 4);
  EXPECT_EQ(changes, 0);

  // A handler may change or clear a character first.
  edit->OnKeyPress = [](QChar &key) {
    // The handler rewrites k to 1, which is then accepted, and clears 9 to an empty character,
    // which is refused. That leaves one more refusal and the value 1.
    if (key == QLatin1Char('k'))
      key = QLatin1Char('1');
    else if (key == QLatin1Char('9'))
      key = QChar();
  };
  Play(edit, QStringLiteral("k 9"));
  EXPECT_EQ(edit->NumericValue(), 1);
  EXPECT_EQ(edit->beeps, 5);
}

// The 7 counts as one change and one edit. Each of the separator, Backspace and minus then adds
// one of each, but the restoring Escape adds neither.
TEST_F(NumEditTest, ChangeSignalsFireWhereTheValueIsChanged) {
  FocusOn(250);
  Play(edit, QStringLiteral("7"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edits, 1);
  Play(edit, QStringLiteral(". BS - Esc"));
  EXPECT_EQ(changes, 4); // not for Escape
  EXPECT_EQ(edits, 4);
  // Delete clears the value to zero and raises a change but no edit.
  Play(edit, QStringLiteral("Del"));
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(edits, 4); // Delete is not an edit of the text

  changes = edits = 0;
  // Setting the same value twice raises one change, and setting a value from the program never
  // counts as an edit.
  edit->SetNumericValue(99);
  edit->SetNumericValue(99);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edits, 0);
  // A value set by the program is what Escape returns to.
  Play(edit, QStringLiteral("5 Esc"));
  // The value set by the program, not the value held at focus-in, is what Escape restores.
  EXPECT_EQ(edit->NumericValue(), 99);
}

// An Escape with nothing typed to undo goes to OnKeyPress as character 27. An Escape that restores
// the value is kept by the field, so the handler sees only the 3 from the second script.
TEST_F(NumEditTest, EscapeWithNothingToRestoreGoesToTheHandler) {
  std::vector<QChar> seen;
  edit->OnKeyPress = [&seen](QChar &key) { seen.push_back(key); };
  FocusOn(250);
  Play(edit, QStringLiteral("Esc"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].unicode(), 27);
  Play(edit, QStringLiteral("3 Esc"));
  EXPECT_EQ(seen.size(), 2u); // the restoring Escape stays in the field (the 3 is seen too)
  EXPECT_EQ(edit->NumericValue(), 250);
  EXPECT_EQ(edit->beeps, 0);
}

// By default Enter moves the focus on and keeps the typed value, and the dialog's default button
// is not clicked. With SetTabOnEnterKey(false), Enter still does not reach the button and the
// dialog stays open.
TEST_F(NumEditTest, EnterMovesTheFocusWithoutTheDefaultButton) {
  FocusOn(250);
  Play(edit, QStringLiteral("7 Enter"));
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(okClicks, 0);
  EXPECT_EQ(edit->text(), QStringLiteral("$7.00"));

  edit->SetTabOnEnterKey(false);
  FocusOn(250);
  Play(edit, QStringLiteral("Enter"));
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(okClicks, 0);
  EXPECT_TRUE(dialog.isVisible());
}

// Copy puts the plain number on the clipboard, without currency or grouping, and Ctrl+Insert does
// the same as Ctrl+C.
TEST_F(NumEditTest, CopyAndPaste) {
  FocusOn(250.25L);
  // Emptied first, so the check below cannot pass on text left by an earlier copy.
  platform::SetClipboardText(QString());
  Play(edit, QStringLiteral("CtrlC"));
  EXPECT_EQ(platform::ClipboardText(), QStringLiteral("250.25"));
  edit->SetNumericValue(-1234567.5L);
  Play(edit, QStringLiteral("CtrlIns"));
  EXPECT_EQ(platform::ClipboardText(), QStringLiteral("-1234567.5"));

  const struct {
    const char *clip;
    long double value;
  } good[] = {{"1234.5", 1234.5L}, {" -12 ", -12}, {"+3", 3}, {"1.5E3", 1500}, {".5", 0.5L}};
  // Each readable number, with blanks, a plus sign, an exponent or no leading digit, is taken in
  // one change.
  for (const auto &c : good) {
    FocusOn(1);
    platform::SetClipboardText(QLatin1String(c.clip));
    Play(edit, QStringLiteral("CtrlV"));
    EXPECT_EQ(edit->NumericValue(), c.value) << c.clip;
    EXPECT_EQ(changes, 1) << c.clip;
  }
  // Not a finite number in the locale: a sound and no change.
  for (const char *clip : {"abc", "inf", "nan", "-INF", "1e5000", "", "1,234.5", "12-3", "1e", "$5"}) {
    // Infinity, NaN, an overflowing exponent, an empty clip, grouping commas and stray characters
    // are each refused with one sound and no change.
    FocusOn(42);
    const int beeps = edit->beeps;
    platform::SetClipboardText(QLatin1String(clip));
    Play(edit, QStringLiteral("CtrlV"));
    EXPECT_EQ(edit->NumericValue(), 42) << clip;
    EXPECT_EQ(edit->beeps, beeps + 1) << clip;
    EXPECT_EQ(changes, 0) << clip;
  }
  // After Ctrl+V the next digit starts a new number; Shift+Insert continues.
  platform::SetClipboardText(QStringLiteral("12"));
  // Ctrl+V behaves like a fresh entry, so the next digit starts a new number. Shift+Insert
  // appends, so 12 followed by 3 gives 123.
  FocusOn(1);
  Play(edit, QStringLiteral("CtrlV 3"));
  EXPECT_EQ(edit->NumericValue(), 3);
  FocusOn(1);
  Play(edit, QStringLiteral("ShiftIns 3"));
  EXPECT_EQ(edit->NumericValue(), 123);
  // Escape undoes a paste too.
  Play(edit, QStringLiteral("Esc"));
  // Escape restores the value from focus-in, 1, and so also undoes the paste.
  EXPECT_EQ(edit->NumericValue(), 1);

  // When negatives are refused, a pasted -8 loses its sign and the minus key has no effect.
  edit->SetAcceptNegatives(false);
  platform::SetClipboardText(QStringLiteral("-8"));
  FocusOn(1);
  Play(edit, QStringLiteral("CtrlV"));
  EXPECT_EQ(edit->NumericValue(), 8);
  Play(edit, QStringLiteral("-"));
  EXPECT_EQ(edit->NumericValue(), 8);
}

// A paste obeys the limits of typing: no more whole digits than the field
// holds (9 here) and no more decimals (2, rounded half away from zero).
TEST_F(NumEditTest, PasteObeysTheFieldsDigitsAndDecimals) {
  // Each clip would need more than nine integer places. 999999999.995 rounds to 1000000000.00, so
  // it is refused as well.
  const QString nines(400, QLatin1Char('9'));
  for (const QString &clip : {nines, QStringLiteral("1e300"), QStringLiteral("1000000000"),
                              QStringLiteral("-1000000000"), QStringLiteral("999999999.995")}) {
    FocusOn(42);
    const int beeps = edit->beeps;
    platform::SetClipboardText(clip);
    Play(edit, QStringLiteral("CtrlV"));
    EXPECT_EQ(edit->NumericValue(), 42) << clip.left(20).toStdString();
    EXPECT_EQ(edit->beeps, beeps + 1) << clip.left(20).toStdString();
    EXPECT_EQ(changes, 0) << clip.left(20).toStdString();
  }
  // Pasted decimals round half away from zero to two places, so 2.345 becomes 2.35 and -2.345
  // becomes -2.35. Values below half a cent become zero.
  const struct {
    const char *clip;
    long double value;
  } fitted[] = {{"999999999.99", 999999999.99L}, {"2.345", 2.35L}, {"-2.345", -2.35L},
                {"0.004", 0}, {"-0.004", 0}, {"12.3456789", 12.35L}};
  for (const auto &c : fitted) {
    FocusOn(1);
    platform::SetClipboardText(QLatin1String(c.clip));
    Play(edit, QStringLiteral("CtrlV"));
    EXPECT_EQ(edit->NumericValue(), c.value) << c.clip;
    // For the zero cases c.value < 0 is false, so this checks that no negative zero is stored.
    EXPECT_EQ(std::signbit(edit->NumericValue()), c.value < 0) << c.clip << ": a zero is a plain zero";
  }
  // The edit text must not show a minus sign for a rounded-away negative either.
  FocusOn(1);
  platform::SetClipboardText(QStringLiteral("-0.004"));
  Play(edit, QStringLiteral("CtrlV"));
  EXPECT_FALSE(std::signbit(edit->NumericValue()));
  EXPECT_EQ(edit->GetEditText().contains(QLatin1Char('-')), false);
}

// In a read-only field, typing, deleting, pasting, U and Escape all do nothing and do not even
// sound, while copying and Enter still work.
TEST_F(NumEditTest, ReadOnlyFieldOnlyCopiesAndMovesOn) {
  edit->SetReadOnly(true);
  FocusOn(250);
  platform::SetClipboardText(QStringLiteral("9"));
  Play(edit, QStringLiteral("7 - . BS Del CtrlV ShiftIns U Esc a"));
  EXPECT_EQ(edit->NumericValue(), 250);
  EXPECT_EQ(edit->beeps, 0);
  EXPECT_EQ(changes, 0);
  Play(edit, QStringLiteral("CtrlC"));
  EXPECT_EQ(platform::ClipboardText(), QStringLiteral("250"));
  Play(edit, QStringLiteral("Enter"));
  EXPECT_TRUE(next->hasFocus());
}

// With AllowUnKnown, U sets the value to 0 and the text to "Unknown" alone, in and out of focus.
// The next digit clears the unknown text and starts a number.
TEST_F(NumEditTest, UnknownValue) {
  edit->SetAllowUnKnown(true);
  FocusOn(250);
  Play(edit, QStringLiteral("U"));
  EXPECT_EQ(edit->NumericValue(), 0);
  EXPECT_EQ(edit->UnKnownValue(), QStringLiteral("Unknown"));
  EXPECT_EQ(edit->text(), QStringLiteral("Unknown")); // no currency beside it
  EXPECT_EQ(changes, 1);
  next->setFocus();
  EXPECT_EQ(edit->text(), QStringLiteral("Unknown"));
  edit->setFocus();
  Play(edit, QStringLiteral("5"));
  EXPECT_EQ(edit->NumericValue(), 5);
  EXPECT_TRUE(edit->UnKnownValue().isEmpty());
  EXPECT_EQ(edit->text(), QStringLiteral("$5.00"));

  // Set by the program, and taken back.
  edit->SetUnKnownValue(QStringLiteral("Solve"));
  EXPECT_EQ(edit->text(), QStringLiteral("Solve"));
  // Clearing the unknown text from the program brings back the formatted number.
  edit->SetUnKnownValue(QString());
  EXPECT_EQ(edit->text(), QStringLiteral("$5.00"));

  // Without AllowUnKnown the letter does nothing.
  edit->SetAllowUnKnown(false);
  // The unknown text is set while unknown values are not allowed. After FocusOn sets 7, neither
  // letter is taken or refused.
  edit->SetUnKnownValue(QStringLiteral("Solve"));
  FocusOn(7);
  Play(edit, QStringLiteral("U u"));
  EXPECT_EQ(edit->NumericValue(), 7);
  EXPECT_EQ(edit->text(), QStringLiteral("$7.00"));
  EXPECT_EQ(edit->beeps, 0);
}

// A minus typed on zero waits for a digit and shows as "-$0.00". Losing the focus drops it, and
// Escape cancels it, so the next 5 stays positive.
TEST_F(NumEditTest, PendingMinusDoesNotOutlastTheEdit) {
  FocusOn(0);
  Play(edit, QStringLiteral("-"));
  EXPECT_EQ(edit->text(), QStringLiteral("-$0.00"));
  next->setFocus();
  EXPECT_EQ(edit->text(), QStringLiteral("$0.00"));
  edit->setFocus();
  Play(edit, QStringLiteral("5"));
  EXPECT_EQ(edit->NumericValue(), 5);
  Play(edit, QStringLiteral("Esc"));
  FocusOn(0);
  Play(edit, QStringLiteral("- Esc 5"));
  EXPECT_EQ(edit->NumericValue(), 5);
}

// A single click gives the focus without a selection, yet the first digit still replaces the
// number. A double click selects the text, and the next digit starts a new number and clears the
// selection.
TEST_F(NumEditTest, MouseSelectsAndDoubleClickStartsANumber) {
  next->setFocus();
  edit->SetNumericValue(250);
  QTest::mouseClick(edit, Qt::LeftButton);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_FALSE(edit->hasSelectedText()); // a click puts the caret, not a selection
  Play(edit, QStringLiteral("7"));
  EXPECT_EQ(edit->NumericValue(), 7);
  Play(edit, QStringLiteral("Dbl"));
  EXPECT_TRUE(edit->hasSelectedText());
  Play(edit, QStringLiteral("3"));
  EXPECT_EQ(edit->NumericValue(), 3);
  EXPECT_FALSE(edit->hasSelectedText());
}

// Removing the decimals while the caret sits in them sends the next digit to the integer part,
// giving 12345. With three decimals, the fourth typed digit overwrites the last place, so ". 1 2 3
// 4" ends in .124.
TEST_F(NumEditTest, FormatChangesWhileFocusedKeepTheCaretRight) {
  FocusOn(1234);
  Play(edit, QStringLiteral("Ins ."));
  edit->EditFormat().SetDecimals(0); // the decimals go away under the caret
  Play(edit, QStringLiteral("5"));
  EXPECT_EQ(edit->NumericValue(), 12345);
  edit->EditFormat().SetDecimals(3);
  Play(edit, QStringLiteral(". 1 2 3 4"));
  EXPECT_EQ(edit->text(), QStringLiteral("$12,345.124"));
}

// ApplyMaskFormat copies its digits, decimals, right info and grouping into both the edit and the
// display formats.
TEST(NumEditMasks, MaskFormatsApplyToBothFormats) {
  TqdNumEdit edit;
  TMaskFormat rate;
  rate.Decimals = 4;
  rate.Digits = 2;
  rate.RightInfo = QStringLiteral("%");
  rate.UseThousandSeparator = true;
  edit.ApplyMaskFormat(rate);
  edit.SetNumericValue(6.5L);
  EXPECT_EQ(edit.text(), QStringLiteral("6.5000%"));
  EXPECT_EQ(edit.DisplayFormat().Digits(), 2);
  EXPECT_EQ(edit.EditFormat().RightInfo(), QStringLiteral("%"));

  // Copying a format takes neither its digits nor its blanks.
  TqdNumEdit other;
  other.EditFormat().SetDigits(5);
  other.EditFormat().SetSpaces(2);
  other.EditFormat().SetDecimals(1);
  // SetEditFormat takes the decimals and the cleared right info but keeps the field's own digits
  // and spaces.
  edit.SetEditFormat(other.EditFormat());
  EXPECT_EQ(edit.EditFormat().Digits(), 2);
  EXPECT_EQ(edit.EditFormat().Spaces(), 0);
  EXPECT_EQ(edit.EditFormat().Decimals(), 1);
  EXPECT_EQ(edit.EditFormat().RightInfo(), QString());
}

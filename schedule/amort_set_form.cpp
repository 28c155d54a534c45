/*
 * Builds the loan settings dialog and its buffer of captions, lists and default indexes, and
 * converts between the schedule's setting codes and list positions. TbufAmortSettings fills
 * fourteen captions and twelve choices. The dialog shows nine of those choices as labelled combo
 * boxes, described in lists_, and keeps its own buffer. SetSettings pushes codes into the combos
 * and straight back into the buffer, and OK copies the combos into the buffer again, so the
 * getters report the last SetSettings or OK. The showing_ flag keeps selection changes made in
 * code from setting changed_, and closeBox_ lets reject tell the close box from Cancel.
 */
#include "schedule/amort_set_form.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Help context used both for the dialog and for its Help button.
constexpr int kSettingsHelp = 330;
// The rounding code the list does not offer.
constexpr int kSpecificLine = 3;

// Stores a list and its selected index; an index outside the list, such as -1, leaves Text empty
// instead of reading past the list.
void SetChoice(TDropDownXfer &choice, const QStringList &items, int index) {
  choice.Items = items;
  choice.Index = index;
  choice.Text = index >= 0 && index < items.size() ? items[index] : QString();
}

// Copies a fixed string table into a QStringList for SetChoice.
template <size_t N> QStringList ListOf(const std::array<QString, N> &items) {
  QStringList list;
  FillStringList(items, list);
  return list;
}

} // namespace

// Captions are loaded in the caption-slot order given in the header; the dialog later picks them
// by the caption number given to each shown list.
TbufAmortSettings::TbufAmortSettings() {
  const Sid captions[14] = {Sid::SSdSetDaysInYear,  Sid::SSdSetAccel,         Sid::SSdSetPointsPaid,
                            Sid::SSdSetRounding,    Sid::SSdSetUSRule,        Sid::SSdSetTwiceMonthly,
                            Sid::SSdSetWeekend,     Sid::SSdSetLastDay,       Sid::SSdSetLongSettings,
                            Sid::SSdSetLongPaid,    Sid::SSdSetLongCalc,      Sid::SSdSetShortSettings,
                            Sid::SSdSetShortPaid,   Sid::SSdSetShortCalc};
  for (size_t i = 0; i < Rec.Captions.size(); ++i)
    Rec.Captions[i] = LoadStr(captions[i]);

  QStringList days;
  // Only the first three strings become the list, so a choice made from it gives index 0, 1 or 2.
  FillStringListN(DaysInYearStrs.data(), 3, days); // 366 is not offered
  QStringList rounding = ListOf(RoundingTargetStrs);
  // Removed only when slot 3 holds exactly that entry; its removal is what lets SetSettings and
  // AdjustLastMthd shift codes above 3 down and up by one.
  if (rounding.size() > kSpecificLine && rounding[kSpecificLine] == LoadStr(Sid::SOptRoundSpecificLine))
    rounding.removeAt(kSpecificLine);
  namespace sc = SettingsChoice;
  auto &c = Rec.Choices;
  // Starting indexes are list positions, not codes: points paid starts at index 1, which
  // PointsPaidMthd reports as code 2.
  SetChoice(c[sc::DaysInYear], days, 0);
  SetChoice(c[sc::Accel], ListOf(AccelerationStrs), 0);
  SetChoice(c[sc::PointsPaid], ListOf(PointsPaidStrs2), 1);
  SetChoice(c[sc::Rounding], rounding, 0);
  SetChoice(c[sc::USRule], ListOf(FalseTrueStrs), 0);
  SetChoice(c[sc::TwiceMonthly], ListOf(TwiceMonthlyStrs), 0);
  SetChoice(c[sc::Weekend], ListOf(WeekendRuleStrs), 0);
  SetChoice(c[sc::LastDay], ListOf(IgnoreAdjustStrs), 1);
  SetChoice(c[sc::LongPaid], ListOf(PointsPaidStrs), 3);
  SetChoice(c[sc::LongCalc], ListOf(OddDaysInterestStrs), 2);
  SetChoice(c[sc::ShortPaid], ListOf(ShortPeriodReductionStrs), 2);
  SetChoice(c[sc::ShortCalc], ListOf(ShortPeriodCalcStrs), 2);
}

// Builds the labelled lists, buttons and layout, then fills the lists from its own buffer.
TfrmAmortSettings::TfrmAmortSettings(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SSdSettingsCaption));
  platform::SetHelpContext(this, kSettingsHelp);
  platform::AddHelpKey(this);

  gbxSettings = new QGroupBox(QLatin1Char(' ') + LoadStr(Sid::SSdSettingsGroup) + QLatin1Char(' '), this);
  auto *form = new QFormLayout(gbxSettings);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // Creates one combo and its buddy label as a new form row, so rows appear in the order of the
  // calls below, and records the choice slot and caption slot that row shows.
  auto list = [&](QComboBox *&combo, int choice, int caption) {
    combo = new QComboBox(gbxSettings);
    auto *label = new QLabel(gbxSettings);
    label->setBuddy(combo);
    form->addRow(label, combo);
    // Index changes made while showing_ is false mark the dialog changed; every selection this
    // class makes itself sets showing_ first.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!showing_)
        changed_ = true;
    });
    return TShownList{combo, label, choice, caption};
  };
  namespace sc = SettingsChoice;
  // Caption numbers skip 5, 8, 10, 11 and 13, the twice-monthly, heading and calculation captions
  // whose choices have no list.
  lists_ = {{list(cbxDaysPerYear, sc::DaysInYear, 0), list(cbxAccelMthd, sc::Accel, 1),
             list(cbxPointsAre, sc::PointsPaid, 2), list(cbxRoundingMthd, sc::Rounding, 3),
             list(cbxUSRule, sc::USRule, 4), list(cbxWeekendAdjust, sc::Weekend, 6),
             list(cbxLastDayMonthMthd, sc::LastDay, 7), list(cbxLongInterestPmtMthd, sc::LongPaid, 9),
             list(cbxShortInterestPmtMthd, sc::ShortPaid, 12)}};

  btnClose = new QPushButton(LoadStr(Sid::SSwOK), this);
  btnCancel = new QPushButton(LoadStr(Sid::SSwCancel), this);
  btnHelp = new QPushButton(LoadStr(Sid::SSwHelp), this);
  btnClose->setDefault(true);
  // OK copies the lists into the buffer before closing; Cancel and the close box never call
  // ReadIndexes, so the buffer keeps the SetSettings values.
  connect(btnClose, &QPushButton::clicked, this, [this] {
    ReadIndexes();
    accept();
  });
  // Calling QDialog::reject through this pointer still runs this class's override, because the
  // member is virtual, so Cancel clears changed_.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kSettingsHelp); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnClose);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(gbxSettings);
  layout->addLayout(buttons);

  const auto &rec = buffer_.Rec;
  showing_ = true;
  for (const TShownList &l : lists_) {
    l.label->setText(rec.Captions[static_cast<size_t>(l.caption)]);
    // addItems on an empty combo selects item 0 and emits a change, which showing_ keeps from
    // setting changed_.
    l.combo->addItems(rec.Choices[static_cast<size_t>(l.choice)].Items);
  }
  ShowIndexes();
  showing_ = false;
}

TfrmAmortSettings::~TfrmAmortSettings() = default;

// Selects the buffer's stored index in each shown list; an index of -1 leaves the list without a
// selection.
void TfrmAmortSettings::ShowIndexes() {
  for (const TShownList &l : lists_)
    l.combo->setCurrentIndex(buffer_.Rec.Choices[static_cast<size_t>(l.choice)].Index);
}

// Copies each list's selected index and text into its buffer choice; the getters read from there.
void TfrmAmortSettings::ReadIndexes() {
  for (const TShownList &l : lists_) {
    TDropDownXfer &choice = buffer_.Rec.Choices[static_cast<size_t>(l.choice)];
    choice.Index = l.combo->currentIndex();
    choice.Text = l.combo->currentText();
  }
}

void TfrmAmortSettings::SetSettings(int daysInYear, int accelMthd, int pointsPaidMthd, int twiceMonthlyMthd,
                                    int adjustWeekendMthd, int adjustLastMthd, int lastDayMonth,
                                    int longInterestPmtMthd, int longInterestCalcMthd, int shortInterestPmtMthd,
                                    int shortInterestCalcMthd, int usRule) {
  // Starts from the buffer's indexes, so a list the codes below skip, such as rounding given code
  // 3, keeps its previous selection.
  showing_ = true;
  ShowIndexes();
  // A code outside its list leaves the list without a selection.
  auto show = [](QComboBox *combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); };
  show(cbxDaysPerYear, daysInYear);
  show(cbxAccelMthd, accelMthd);
  // Points-paid code 1 is list index 0; code 0 becomes -1 and clears the list.
  show(cbxPointsAre, pointsPaidMthd - 1);
  // Rounding code 3 is left alone; codes 0 to 2 map straight across, code 4 becomes index 3 and
  // code 5 index 4.
  if (adjustLastMthd != kSpecificLine)
    show(cbxRoundingMthd, adjustLastMthd < kSpecificLine ? adjustLastMthd : adjustLastMthd - 1);
  show(cbxUSRule, usRule);
  show(cbxWeekendAdjust, adjustWeekendMthd);
  show(cbxLastDayMonthMthd, lastDayMonth);
  show(cbxLongInterestPmtMthd, longInterestPmtMthd);
  show(cbxShortInterestPmtMthd, shortInterestPmtMthd);
  // The three codes without a list are kept as given and returned unchanged by their getters.
  twiceMonthly_ = twiceMonthlyMthd;
  longCalc_ = longInterestCalcMthd;
  shortCalc_ = shortInterestCalcMthd;
  // Commits the shown selections to the buffer, so the getters and the next showEvent reflect
  // these codes.
  ReadIndexes();
  showing_ = false;
}

// Each show resets the lists to the buffer, discarding selections left by an earlier Cancel or
// close box, and starts with changed_ and closeBox_ clear.
void TfrmAmortSettings::showEvent(QShowEvent *event) {
  showing_ = true;
  ShowIndexes();
  showing_ = false;
  changed_ = false;
  closeBox_ = false;
  setWindowTitle(LoadStr(Sid::SSdSettingsCaption));
  QDialog::showEvent(event);
}

void TfrmAmortSettings::reject() {
  // Cancel and Escape forget the changes; the close box keeps the flag.
  if (!closeBox_)
    changed_ = false;
  // Cleared so that a later Cancel is handled as a Cancel.
  closeBox_ = false;
  QDialog::reject();
}

// QDialog's close event rejects a visible dialog, so closeBox_ is true while reject runs and
// changed_ survives.
void TfrmAmortSettings::closeEvent(QCloseEvent *event) {
  closeBox_ = true;
  QDialog::closeEvent(event);
  closeBox_ = false;
}

namespace {
// Returns the stored list index, or -1 when the list had no selection.
int IndexOf(const TDropDownXfer &choice) { return choice.Index; }
} // namespace

int TfrmAmortSettings::DaysInYear() const { return IndexOf(buffer_.Rec.Choices[SettingsChoice::DaysInYear]); }
int TfrmAmortSettings::AccelMthd() const { return IndexOf(buffer_.Rec.Choices[SettingsChoice::Accel]); }
// Example: index 0 gives code 1; -1 stays -1.
int TfrmAmortSettings::PointsPaidMthd() const {
  const int i = IndexOf(buffer_.Rec.Choices[SettingsChoice::PointsPaid]);
  return i < 0 ? -1 : i + 1;
}
// Index 2 gives code 2, index 3 gives code 4 and index 4 gives code 5; no selection gives 0.
int TfrmAmortSettings::AdjustLastMthd() const {
  const int i = IndexOf(buffer_.Rec.Choices[SettingsChoice::Rounding]);
  if (i < 0)
    return 0;
  return i < kSpecificLine ? i : i + 1;
}
int TfrmAmortSettings::USRule() const { return IndexOf(buffer_.Rec.Choices[SettingsChoice::USRule]); }
int TfrmAmortSettings::AdjustWeekendMthd() const { return IndexOf(buffer_.Rec.Choices[SettingsChoice::Weekend]); }
int TfrmAmortSettings::LastDayMonth() const { return IndexOf(buffer_.Rec.Choices[SettingsChoice::LastDay]); }
int TfrmAmortSettings::LongInterestPmtMthd() const {
  return IndexOf(buffer_.Rec.Choices[SettingsChoice::LongPaid]);
}
int TfrmAmortSettings::ShortInterestPmtMthd() const {
  return IndexOf(buffer_.Rec.Choices[SettingsChoice::ShortPaid]);
}

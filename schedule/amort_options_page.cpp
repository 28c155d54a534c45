// The schedule window's options page: what a new window starts from and
// the local defaults, kept in the settings section "Amortization". The
// options are stored when the user leaves the page for the calculator page
// and when the window closes on it; while the page is active only the Help
// menu answers.

#include "schedule/amort_calc.h"
#include "schedule/amort_window_parts.h"

#include "engine/masks.h"
#include "frame/num_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace amort_window;

namespace {

const TMaskFormat kDefaultRateEdit{.Decimals = 4, .Digits = 2, .LeftInfo = {}, .RightInfo = QStringLiteral("%"),
                                   .Spaces = 0, .UseThousandSeparator = false};

QString GroupTitle(Sid id) { return QLatin1Char(' ') + LoadStr(id) + QLatin1Char(' '); }

void ShowList(QComboBox *combo, const TDropDownXfer &choice) {
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(choice.Items);
  combo->setMaxVisibleItems(std::max(1, static_cast<int>(choice.Items.size())));
  combo->setCurrentIndex(choice.Index);
}

void ReadList(const QComboBox *combo, TDropDownXfer &choice) {
  choice.Index = combo->currentIndex();
  choice.Text = combo->currentText();
}

} // namespace

void TcalcAmort::BuildOptionsPage() {
  pgOptions = new QWidget;
  pgOptions->setObjectName(QStringLiteral("pgOptions"));
  PageControl1->addTab(pgOptions, LoadStr(Sid::SPageOptions));
  platform::SetHelpContext(pgOptions, 301);

  lHelp1 = new QLabel(pgOptions);
  lHelp2 = new QLabel(pgOptions);
  lHelp3 = new QLabel(pgOptions);
  // The notes wrap rather than widen the window past its designed size.
  for (QLabel *note : {lHelp1, lHelp2, lHelp3})
    note->setWordWrap(true);

  gbxOpenUses = new QGroupBox(GroupTitle(Sid::SGroupWhenOpens), pgOptions);
  rbLastCalc = new QRadioButton(LoadStr(Sid::SOptionLastEntered), gbxOpenUses);
  rbDefaults = new QRadioButton(LoadStr(Sid::SOptionDefaults), gbxOpenUses);
  auto *open = new QVBoxLayout(gbxOpenUses);
  open->addWidget(rbLastCalc);
  open->addWidget(rbDefaults);
  open->addStretch();

  gbxDefaults = new QGroupBox(GroupTitle(Sid::SGroupDefaultsAre), pgOptions);
  rbLocal = new QRadioButton(LoadStr(Sid::SOptionLocal), gbxDefaults);
  rbGlobal = new QRadioButton(LoadStr(Sid::SOptionGlobal), gbxDefaults);
  rbPublisher = new QRadioButton(LoadStr(Sid::SOptionPublishers), gbxDefaults);
  auto *defaults = new QVBoxLayout(gbxDefaults);
  defaults->addWidget(rbLocal);
  defaults->addWidget(rbGlobal);
  defaults->addWidget(rbPublisher);
  defaults->addStretch();
  for (QRadioButton *rb : {rbLastCalc, rbDefaults, rbLocal, rbGlobal, rbPublisher})
    connect(rb, &QRadioButton::clicked, this, &TcalcAmort::UpdateOptionControls);

  gbxLocalDefaults = new QGroupBox(GroupTitle(Sid::SGroupLocalDefaults), pgOptions);
  auto edit = [this](int help) {
    auto *e = new TqdNumEdit(gbxLocalDefaults);
    e->ApplyMaskFormat(AppMasks().CountryCode != 1 ? AppMasks().RateFormat : kDefaultRateEdit);
    e->SetAcceptNegatives(false);
    platform::SetHelpContext(e, help);
    return e;
  };
  auto list = [this](int help) {
    auto *c = new QComboBox(gbxLocalDefaults);
    // The longest item must not widen the window past its designed size;
    // the open list still shows every item whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    if (help)
      platform::SetHelpContext(c, help);
    return c;
  };
  oedDefaultRate = edit(81);
  cbxDefaultPYR = list(16);
  cbxDefaultCmpPYR = list(13);
  cbxDefaultDaysPerYear = list(0);
  cbxDefaultAccelMthd = list(0);
  cbxDefaultPointsPaidMthd = list(115);
  cbxDefaultLongInterestPmtMthd = list(0);
  cbxDefaultShortInterestPmtMthd = list(0);
  cbxDefaultAmortMthd = list(0);
  oedDefaultPoints = edit(70);
  cbxDefaultRoundingMthd = list(0);

  // Two columns of prompt and control.
  auto *local = new QGridLayout(gbxLocalDefaults);
  QWidget *controls[] = {oedDefaultRate,          cbxDefaultPYR,           cbxDefaultCmpPYR,
                         cbxDefaultAmortMthd,     oedDefaultPoints,        cbxDefaultDaysPerYear,
                         cbxDefaultAccelMthd,     cbxDefaultPointsPaidMthd, cbxDefaultLongInterestPmtMthd,
                         cbxDefaultShortInterestPmtMthd, cbxDefaultRoundingMthd};
  const int perColumn = 6;
  for (int i = 0; i < static_cast<int>(std::size(controls)); ++i) {
    auto *label = new QLabel(gbxLocalDefaults);
    label->setBuddy(controls[i]);
    label->setObjectName(QStringLiteral("lOption%1").arg(i));
    const int column = (i / perColumn) * 2;
    local->addWidget(label, i % perColumn, column, Qt::AlignRight | Qt::AlignVCenter);
    local->addWidget(controls[i], i % perColumn, column + 1);
  }
  local->setColumnStretch(1, 1);
  local->setColumnStretch(3, 1);

  auto *groups = new QHBoxLayout;
  groups->addWidget(gbxOpenUses, 1);
  groups->addWidget(gbxDefaults, 1);
  auto *layout = new QVBoxLayout(pgOptions);
  layout->addWidget(lHelp1);
  layout->addWidget(lHelp2);
  layout->addWidget(lHelp3);
  layout->addLayout(groups);
  layout->addWidget(gbxLocalDefaults);
  layout->addStretch();

  connect(PageControl1, &QTabWidget::currentChanged, this, &TcalcAmort::PageChange);
}

void TcalcAmort::ShowOptionControls() {
  const TcalcAmortOptionsTransferRec &o = optionsRec_;
  lHelp1->setText(o.OptionNotes[0]);
  lHelp2->setText(o.OptionNotes[1]);
  lHelp3->setText(o.OptionNotes[2]);
  // Prompts in the order of the controls (BuildOptionsPage).
  const QString prompts[] = {o.OptionCaptions[0],  o.OptionCaptions[1], o.OptionCaptions[2],
                             o.OptionCaptions[12], o.OptionCaptions[13], o.OptionCaptions[3],
                             o.OptionCaptions[4],  o.OptionCaptions[5], o.OptionCaptions[6],
                             o.OptionCaptions[8],  LoadStr(Sid::SSdSetRounding)};
  for (int i = 0; i < static_cast<int>(std::size(prompts)); ++i)
    if (auto *label = gbxLocalDefaults->findChild<QLabel *>(QStringLiteral("lOption%1").arg(i)))
      label->setText(prompts[i]);

  rbLastCalc->setChecked(o.Lastenteredcalculation);
  rbDefaults->setChecked(o.Defaults);
  rbLocal->setChecked(o.Local);
  rbGlobal->setChecked(o.Global);
  rbPublisher->setChecked(o.Publishers);
  oedDefaultRate->SetNumericValue(o.lDefaultRateText);
  oedDefaultPoints->SetNumericValue(o.lDefaultPointsText);
  ShowList(cbxDefaultPYR, o.lDefaultPYRText);
  ShowList(cbxDefaultCmpPYR, o.lDefaultCmpPYRText);
  ShowList(cbxDefaultDaysPerYear, o.lDefaultlDaysPerYearText);
  ShowList(cbxDefaultAccelMthd, o.DefaultAccelMthdText);
  ShowList(cbxDefaultPointsPaidMthd, o.DefaultPointsPaidMthdText);
  ShowList(cbxDefaultLongInterestPmtMthd, o.DefaultLongInterestPmtMthdText);
  ShowList(cbxDefaultShortInterestPmtMthd, o.DefaultShortInterestPmtMthdText);
  ShowList(cbxDefaultAmortMthd, o.lDefaultAmortMthdText);
  ShowList(cbxDefaultRoundingMthd, o.DefaultRoundingMthd);
  UpdateOptionControls();
}

void TcalcAmort::ReadOptions() {
  TcalcAmortOptionsTransferRec &o = optionsRec_;
  o.Lastenteredcalculation = rbLastCalc->isChecked();
  o.Defaults = rbDefaults->isChecked();
  o.Local = rbLocal->isChecked();
  o.Global = rbGlobal->isChecked();
  o.Publishers = rbPublisher->isChecked();
  o.lDefaultRateText = static_cast<float>(oedDefaultRate->NumericValue());
  o.lDefaultPointsText = static_cast<float>(oedDefaultPoints->NumericValue());
  ReadList(cbxDefaultPYR, o.lDefaultPYRText);
  ReadList(cbxDefaultCmpPYR, o.lDefaultCmpPYRText);
  ReadList(cbxDefaultDaysPerYear, o.lDefaultlDaysPerYearText);
  ReadList(cbxDefaultAccelMthd, o.DefaultAccelMthdText);
  ReadList(cbxDefaultPointsPaidMthd, o.DefaultPointsPaidMthdText);
  ReadList(cbxDefaultLongInterestPmtMthd, o.DefaultLongInterestPmtMthdText);
  ReadList(cbxDefaultShortInterestPmtMthd, o.DefaultShortInterestPmtMthdText);
  ReadList(cbxDefaultAmortMthd, o.lDefaultAmortMthdText);
  buffer_->SetOptions(o);
  buffer_->SaveOptions(kSection);
}

void TcalcAmort::UpdateOptionControls() {
  const bool defaults = rbDefaults->isChecked();
  gbxDefaults->setEnabled(defaults);
  for (QRadioButton *rb : {rbLocal, rbGlobal, rbPublisher})
    rb->setEnabled(defaults);
  const bool local = defaults && rbLocal->isChecked();
  gbxLocalDefaults->setEnabled(local);
  for (QWidget *w : gbxLocalDefaults->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    w->setEnabled(local);
}

void TcalcAmort::PageChange(int index) {
  guarded(this, [this, index] {
    const bool options = PageControl1->widget(index) == pgOptions;
    if (options == optionsActive_)
      return;
    optionsActive_ = options;
    if (options) {
      ShowOptions();
    } else {
      ReadOptions();
    }
    for (QAction *menu : menuBar()->actions()) {
      if (menu == mnuHelp)
        continue;
      if (options)
        menu->setEnabled(false);
      else if (menu == mnuCharts)
        Enable(mnuCharts, btnChart->isEnabled());
      else
        menu->setEnabled(true);
    }
  });
}

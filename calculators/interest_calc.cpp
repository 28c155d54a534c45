#include "calculators/interest_calc.h"

#include "engine/date_math.h"
#include "platform/error_guard.h"
#include "resources/string_table.h"

#include <QHBoxLayout>

#include <cmath>

namespace {

using Rec = TcalcInterestTransferClass;
using Opt = TcalcInterestOptionsTransferClass;

} // namespace

TcalcInterest::TcalcInterest(QWidget *owner) : TQuickCalcWindowOf(TCalcKind::Interest, owner) {
  setObjectName(QStringLiteral("calcInterest"));

  oedPV = AddField<TqdNumEdit>(&Rec::PV, "oedPV", "lPV", 6);
  oedNumDays = AddField<TqdNumEdit>(&Rec::NumDays, "oedNumDays", "lNumDays", 39);
  for (TEzEditFormat *f : {&oedNumDays->EditFormat(), static_cast<TEzEditFormat *>(&oedNumDays->DisplayFormat())})
    f->SetDigits(6);
  oedRate = AddField<TqdNumEdit>(&Rec::Rate, "oedRate", "lRate", 81);
  StartDay = AddDateRow(&Rec::StartDate, &Rec::StartDay, "oedStartDate", "StartDay", "lStartDate", 41, oedStartDate);
  EndDay = AddDateRow(&Rec::EndDate, &Rec::EndDay, "oedEndDate", "EndDay", "lEndDate", 42, oedEndDate);
  cbxCmpPYR = AddField<QComboBox>(&Rec::CmpPYR, "cbxCmpPYR", "lCmpPYR", 13);
  cbxDaysPerYear = AddField<QComboBox>(&Rec::DaysPerYear, "cbxDaysPerYear", "lDaysPerYear", 6070);
  oedInterest = AddField<TqdNumEdit>(&Rec::Interest, "oedInterest", "lInterest", 0, 0, TFieldRole::Result);
  oedFV = AddField<TqdNumEdit>(&Rec::FV, "oedFV", "lFV", 0, 0, TFieldRole::Result);
  oedAPY = AddField<TqdNumEdit>(&Rec::APY, "oedAPY", "lAPY", 0, 0, TFieldRole::Result);
  oedDailyRate = AddField<TqdNumEdit>(&Rec::DailyRate, "oedDailyRate", "lDailyRate", 0, 0, TFieldRole::Result);
  // Only the amounts take the country's masks.
  for (const TEzNumEd *edit : {static_cast<TEzNumEd *>(oedNumDays), static_cast<TEzNumEd *>(oedRate),
                               static_cast<TEzNumEd *>(oedAPY), static_cast<TEzNumEd *>(oedDailyRate)})
    KeepDesignedFormat(edit);

  cbxDefaultCmpPYR = AddLocalDefault<QComboBox>(&Opt::DefaultCmpPYR, "cbxDefaultCmpPYR", "lDefaultCmpPYR", 13);
  cbxDefaultDaysPerYear =
      AddLocalDefault<QComboBox>(&Opt::DefaultDaysPerYear, "cbxDefaultDaysPerYear", "lDefaultDaysPerYear", 45);
  oedDefaultRate = AddLocalDefault<TqdNumEdit>(&Opt::DefaultRate, "oedDefaultRate", "lDefaultRate", 81);
  KeepDesignedFormat(oedDefaultRate);

  connect(oedNumDays, &TEzNumEd::OnChange, this, [this] { guarded(this, [this] { oedNumDaysChange(); }); });
  connect(oedNumDays, &QLineEdit::editingFinished, this, [this] { guarded(this, [this] { oedNumDaysExit(); }); });
  for (QDateEdit *edit : {oedStartDate, oedEndDate})
    connect(edit, &QDateEdit::editingFinished, this, [this, edit] { guarded(this, [this, edit] { DateChanged(edit); }); });

  SetBaseCaption(LoadStr(Sid::SCaptionInterest) + QLatin1Char(' ') + LoadStr(Sid::SCaptionCalculatorWord));
  Buffer().SetTitle(windowTitle());
  SetDesignSize(QSize(406, 546), 450);
}

TcalcInterest::~TcalcInterest() = default;

QLineEdit *TcalcInterest::AddDateRow(const TFieldMember<Rec> &date, const TFieldMember<Rec> &day, const char *name,
                                     const char *dayName, const char *labelName, int helpContext, QDateEdit *&edit) {
  edit = NewDateEdit(QLatin1String(name), true);
  platform::SetHelpContext(edit, helpContext);
  QLineEdit *weekday = NewTextField(QLatin1String(dayName));
  // Entering the weekday moves on to its date.
  weekday->setFocusPolicy(Qt::NoFocus);
  weekday->setMinimumWidth(weekday->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday")) + 12);
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit, 1);
  layout->addWidget(weekday);
  QLabel *label = NewPrompt(QLatin1String(labelName), edit);
  AddInputRow(label, row, false);
  BindField(date, edit, label);
  BindField(day, weekday);
  return weekday;
}

void TcalcInterest::ShowWeekdays() {
  StartDay->setText(TcalcDateMathEx::DayName(DayNumberOf(oedStartDate->date())));
  EndDay->setText(TcalcDateMathEx::DayName(DayNumberOf(oedEndDate->date())));
}

void TcalcInterest::ReadInputs() {
  ShowWeekdays();
  TQuickCalcWindowOf::ReadInputs();
}

void TcalcInterest::ShowInputValues() {
  // The days last: their change handler then sees the dates shown.
  settingDays_ = true;
  TQuickCalcWindowOf::ShowInputValues();
  settingDays_ = false;
  const QSignalBlocker block(oedNumDays);
  oedNumDays->SetNumericValue(InputsRec.NumDays);
}

void TcalcInterest::oedNumDaysChange() {
  if (settingDays_ || oedNumDays->NumericValue() == 0)
    return;
  ReadInputs();
  if (InputsRec.NumDays > 0)
    oedEndDate->setDate(DateOfDayNumber(Buffer().EndFromDays()));
  else
    oedStartDate->setDate(DateOfDayNumber(Buffer().StartFromDays()));
  ShowWeekdays();
}

void TcalcInterest::oedNumDaysExit() {
  const long double days = oedNumDays->NumericValue();
  if (days < 0)
    oedNumDays->SetNumericValue(std::fabs(days));
}

void TcalcInterest::DateChanged(QDateEdit *edit) {
  (edit == oedStartDate ? StartDay : EndDay)->setText(TcalcDateMathEx::DayName(DayNumberOf(edit->date())));
  ReadInputs();
  const qint32 days = Buffer().DaysFromDates();
  const QSignalBlocker block(oedNumDays);
  oedNumDays->SetNumericValue(days);
}

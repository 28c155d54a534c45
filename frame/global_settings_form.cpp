#include "frame/global_settings_form.h"

#include "engine/code_tables.h"
#include "engine/shared_utils.h"
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "platform/file_dialogs.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <span>

namespace {

constexpr int kHelpContext = 338;
constexpr int kPreparerLength = 40;

enum class Kind { Rate, Whole, Money, Choice, Reserved };

// One field of the dialog: its control, label, option list, how its store
// property is read and written, and the value the Defaults button gives it.
struct Field {
  int page;
  const char *name;
  Sid label;
  Kind kind;
  std::span<const QString> list;
  int digits; // integer digits of a numeric edit (0: the edit's own)
  std::function<double()> get;
  std::function<void(double)> set;
  double publisher;
};

template <typename T> std::function<void(double)> Setter(void (TAppInfoXML::*set)(T)) {
  return [set](double v) { (AppInfo.get()->*set)(static_cast<T>(v)); };
}

const std::vector<Field> &Fields() {
  static const std::vector<Field> fields = [] {
    auto a = [] { return AppInfo.get(); };
    std::vector<Field> f = {
        {1, "pedDefaultRate", Sid::SGlobalRate, Kind::Rate, {}, 2, [a] { return a()->Rate(); },
         Setter(&TAppInfoXML::SetRate), 0},
        {1, "pedDefaultPoints", Sid::SGlobalPoints, Kind::Rate, {}, 2, [a] { return a()->Points(); },
         Setter(&TAppInfoXML::SetPoints), 0},
        {1, "cbxDefaultPointsAre", Sid::SGlobalPointsAre, Kind::Choice, PointsPaidStrs2, 0,
         [a] { return a()->AmortPointsAre(); }, Setter(&TAppInfoXML::SetAmortPointsAre), 1},
        {1, "cbxDefaultDaysInYear", Sid::SGlobalDaysInYear, Kind::Choice, DaysInYearStrs, 0,
         [a] { return a()->YearLength(); }, Setter(&TAppInfoXML::SetYearLength), 0},
        {1, "cbxDefaultPYR", Sid::SGlobalPYR, Kind::Choice, PaymentFreqStrs, 0, [a] { return a()->PYR(); },
         Setter(&TAppInfoXML::SetPYR), 5},
        {1, "cbxDefaultCmpPYR", Sid::SGlobalCmpPYR, Kind::Choice, CompoundingFreqStrs, 0,
         [a] { return a()->CmpPYR(); }, Setter(&TAppInfoXML::SetCmpPYR), 6},
        {1, "cbxDefaultAmortMthd", Sid::SGlobalAmortMthd, Kind::Choice, AmortMethodStrs, 0,
         [a] { return a()->AmortMthd(); }, Setter(&TAppInfoXML::SetAmortMthd), 0},
        {1, "cbxUSRule", Sid::SGlobalUSRule, Kind::Choice, FalseTrueStrs, 0, [a] { return a()->ApplyUS(); },
         Setter(&TAppInfoXML::SetApplyUS), 0},
        {2, "pedDefaultAccelPct", Sid::SGlobalAccelPct, Kind::Whole, {}, 3, [a] { return a()->AccelPct(); },
         Setter(&TAppInfoXML::SetAccelPct), 0},
        {2, "pedDefaultUnitLotSize", Sid::SGlobalUnitLotSize, Kind::Whole, {}, 0, [a] { return a()->PIPU(); },
         Setter(&TAppInfoXML::SetPIPU), 0},
        {2, "cbxDefaultLongInterestPmtMthd", Sid::SGlobalLongIntPmt, Kind::Choice, PointsPaidStrs, 0,
         [a] { return a()->AmortLongInterestPmtMthd(); }, Setter(&TAppInfoXML::SetAmortLongInterestPmtMthd), 3},
        {2, "cbxDefaultLongInterestCalcMthd", Sid::SGlobalLongIntCalc, Kind::Choice, OddDaysInterestStrs, 0,
         [a] { return a()->AmortLongInterestCalcMthd(); }, Setter(&TAppInfoXML::SetAmortLongInterestCalcMthd),
         2},
        {2, "cbxDefaultShortInterestPmtMthd", Sid::SGlobalShortIntPmt, Kind::Choice, ShortPeriodReductionStrs,
         0, [a] { return a()->AmortShortInterestPmtMthd(); },
         Setter(&TAppInfoXML::SetAmortShortInterestPmtMthd), 2},
        {2, "cbxDefaultShortInterestCalcMthd", Sid::SGlobalShortIntCalc, Kind::Choice, ShortPeriodCalcStrs, 0,
         [a] { return a()->AmortShortInterestCalcMthd(); },
         Setter(&TAppInfoXML::SetAmortShortInterestCalcMthd), 2},
        {2, "cbxDefaultPmtMthd", Sid::SGlobalPmtMthd, Kind::Choice, ArrearsAdvanceStrs, 0,
         [a] { return a()->PmtMthd(); }, Setter(&TAppInfoXML::SetPmtMthd), 0},
        {2, "cbxDefaultAccelMthd", Sid::SGlobalAccelMthd, Kind::Choice, AccelerationStrs, 0,
         [a] { return a()->AmortAccelMthd(); }, Setter(&TAppInfoXML::SetAmortAccelMthd), 0},
        {2, "cbxDefaultRateType", Sid::SGlobalRateType, Kind::Reserved, {}, 0, nullptr, nullptr, -1},
        {2, "cbxDefaultStartingDate", Sid::SGlobalStartingDate, Kind::Choice, StartDateStrs, 0,
         [a] { return a()->UseforStartingDate(); }, Setter(&TAppInfoXML::SetUseforStartingDate), 2},
        {2, "cbxDefaultTwiceMonthly", Sid::SGlobalTwiceMonthly, Kind::Choice, TwiceMonthlyStrs, 0,
         [a] { return a()->TwiceMonthly(); }, Setter(&TAppInfoXML::SetTwiceMonthly), 0},
        {3, "pedDefaultMarginalTaxRate", Sid::SGlobalMarginalTax, Kind::Rate, {}, 2,
         [a] { return a()->MarginalTaxRate(); }, Setter(&TAppInfoXML::SetMarginalTaxRate), 0},
        {3, "pedDefaultInflationRate", Sid::SGlobalInflation, Kind::Rate, {}, 2,
         [a] { return a()->InflationRate(); }, Setter(&TAppInfoXML::SetInflationRate), 0},
        {3, "pedDefaultFIR", Sid::SGlobalFIR, Kind::Rate, {}, 2, [a] { return a()->FIR(); },
         Setter(&TAppInfoXML::SetFIR), 0},
        {3, "pedDefaultSIR", Sid::SGlobalSIR, Kind::Rate, {}, 2, [a] { return a()->SIR(); },
         Setter(&TAppInfoXML::SetSIR), 0},
        {3, "pedDefaultDiscountRate", Sid::SGlobalDiscRate, Kind::Rate, {}, 2, [a] { return a()->DiscRate(); },
         Setter(&TAppInfoXML::SetDiscRate), 0},
        {3, "pedDefaultBusinessUsePct", Sid::SGlobalBusinessUse, Kind::Whole, {}, 3,
         [a] { return a()->MACRSBusinessUsePct(); }, Setter(&TAppInfoXML::SetMACRSBusinessUsePct), 0},
        {3, "pedDefaultPV", Sid::SGlobalPV, Kind::Money, {}, 0, [a] { return a()->PV(); },
         Setter(&TAppInfoXML::SetPV), 0},
        {3, "pedDefaultPrice", Sid::SGlobalPrice, Kind::Money, {}, 0, [a] { return a()->PP(); },
         Setter(&TAppInfoXML::SetPP), 0},
        {3, "cbxDefaultDepreciationMthd", Sid::SGlobalDeprMthd, Kind::Choice, MACRSMethodStrs, 0,
         [a] { return a()->MACRSDeprecionMthd(); }, Setter(&TAppInfoXML::SetMACRSDeprecionMthd), 1},
        {3, "cbxDefaultIRSConvention", Sid::SGlobalIRSConvention, Kind::Choice, MACRSConventionStrs, 0,
         [a] { return a()->MACRSIRSConvention(); }, Setter(&TAppInfoXML::SetMACRSIRSConvention), 0},
        {3, "cbxDefaultTaxEffect", Sid::SGlobalTaxEffect, Kind::Choice, DepreciationStrs, 0,
         [a] { return a()->TaxEffect(); }, Setter(&TAppInfoXML::SetTaxEffect), 0},
        {3, "cbxDefaultDeduct", Sid::SGlobalDeduct, Kind::Choice, DeductibleStrs, 0, [a] { return a()->Deduct(); },
         Setter(&TAppInfoXML::SetDeduct), 0},
    };
    return f;
  }();
  return fields;
}

// The order in which OK sets the store; the two texts are "DataPath" and
// "Preparer".
const char *const kWriteOrder[] = {
    "pedDefaultRate", "pedDefaultPoints", "cbxDefaultPointsAre", "cbxDefaultPYR", "cbxDefaultCmpPYR",
    "cbxDefaultPmtMthd", "cbxDefaultAmortMthd", "cbxDefaultLongInterestPmtMthd",
    "cbxDefaultLongInterestCalcMthd", "cbxDefaultShortInterestPmtMthd", "cbxDefaultShortInterestCalcMthd",
    "cbxDefaultDepreciationMthd", "pedDefaultBusinessUsePct", "cbxDefaultIRSConvention", "pedDefaultPV",
    "cbxDefaultTaxEffect", "pedDefaultSIR", "pedDefaultFIR", "DataPath", "cbxDefaultDaysInYear",
    "cbxDefaultAccelMthd", "cbxUSRule", "pedDefaultAccelPct", "pedDefaultPrice", "pedDefaultUnitLotSize",
    "pedDefaultMarginalTaxRate", "pedDefaultInflationRate", "cbxDefaultStartingDate", "cbxDefaultDeduct",
    "pedDefaultDiscountRate", "Preparer", "cbxDefaultTwiceMonthly"};

TqdNumEdit *MakeNumEdit(const Field &field) {
  auto *edit = new TqdNumEdit;
  for (TEzEditFormat *format : {static_cast<TEzEditFormat *>(&edit->EditFormat()),
                                static_cast<TEzEditFormat *>(&edit->DisplayFormat())}) {
    if (field.digits > 0)
      format->SetDigits(field.digits);
    switch (field.kind) {
    case Kind::Rate: format->SetDecimals(4); break;
    case Kind::Whole: format->SetDecimals(0); break;
    case Kind::Money:
      format->SetDecimals(2);
      format->SetLeftInfo(QStringLiteral("\\c"));
      break;
    default: break;
    }
  }
  edit->SetAcceptNegatives(false);
  return edit;
}

} // namespace

TfrmGlobalSettings::TfrmGlobalSettings(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmGlobalSettings"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(LoadStr(Sid::SGlobalCaption));

  pcGlobal = new QTabWidget;
  pcGlobal->setObjectName(QStringLiteral("pcGlobal"));
  std::array<QGridLayout *, 3> grids{};
  std::array<int, 3> rows{};
  for (int page = 0; page < 3; ++page) {
    auto *tab = new QWidget;
    auto *group = new QGroupBox(LoadStr(Sid::SGlobalGroup));
    grids[page] = new QGridLayout(group);
    grids[page]->setColumnStretch(1, 1);
    grids[page]->setColumnStretch(3, 1);
    grids[page]->setHorizontalSpacing(10);
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(group);
    tabLayout->addStretch();
    pcGlobal->addTab(tab, QString::number(page + 1));
  }

  // Two columns of label and control per page.
  const auto place = [&](int page, QLabel *label, QWidget *control, bool wide = false) {
    const int n = rows[page - 1]++;
    QGridLayout *grid = grids[page - 1];
    if (wide) {
      const int row = (n + 1) / 2 + 10;
      grid->addWidget(label, row, 0);
      grid->addWidget(control, row, 1, 1, 3);
      return;
    }
    grid->addWidget(label, n / 2, (n % 2) * 2);
    grid->addWidget(control, n / 2, (n % 2) * 2 + 1);
  };

  for (const Field &field : Fields()) {
    auto *label = new QLabel(LoadStr(field.label));
    QWidget *control = nullptr;
    if (field.kind == Kind::Choice || field.kind == Kind::Reserved) {
      auto *combo = new QComboBox;
      combo->setEnabled(field.kind == Kind::Choice);
      control = combo;
    } else {
      control = MakeNumEdit(field);
    }
    control->setObjectName(QLatin1String(field.name));
    label->setBuddy(control);
    place(field.page, label, control);
    controls_.push_back(control);
    labels_.push_back(label);
    values_.push_back({});
  }

  pedDataPath = new QLineEdit;
  pedDataPath->setObjectName(QStringLiteral("pedDataPath"));
  btnDataFileBrowse = new QPushButton(LoadStr(Sid::SGlobalBrowse));
  btnDataFileBrowse->setObjectName(QStringLiteral("btnDataFileBrowse"));
  btnDataFileBrowse->setFixedWidth(btnDataFileBrowse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  auto *pathRow = new QWidget;
  auto *pathLayout = new QHBoxLayout(pathRow);
  pathLayout->setContentsMargins(0, 0, 0, 0);
  pathLayout->addWidget(pedDataPath, 1);
  pathLayout->addWidget(btnDataFileBrowse);
  auto *lDataPath = new QLabel(LoadStr(Sid::SGlobalDataPath));
  lDataPath->setBuddy(pedDataPath);
  place(1, lDataPath, pathRow, true);
  pedPreparedBy = new QLineEdit;
  pedPreparedBy->setObjectName(QStringLiteral("pedPreparedBy"));
  pedPreparedBy->setMaxLength(kPreparerLength);
  auto *lPreparedBy = new QLabel(LoadStr(Sid::SGlobalPreparedBy));
  lPreparedBy->setBuddy(pedPreparedBy);
  place(1, lPreparedBy, pedPreparedBy, true);

  btnPublisher = new QPushButton(LoadStr(Sid::SGlobalDefaults));
  btnPublisher->setObjectName(QStringLiteral("btnPublisher"));
  btnOK = new QPushButton(LoadStr(Sid::SPrefOK));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnClose = new QPushButton(LoadStr(Sid::SPrefCancel));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnHelp = new QPushButton(LoadStr(Sid::SPrefHelp));
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnPublisher);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnClose);
  buttons->addWidget(btnHelp);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pcGlobal, 1);
  layout->addLayout(buttons);
  resize(588, 300);

  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnPublisher, &QPushButton::clicked, this, [this] { btnPublisherClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  connect(btnDataFileBrowse, &QPushButton::clicked, this, [this] { btnDataFileBrowseClick(); });

  LoadSettings();
  ShowValues();
  for (QWidget *control : controls_)
    if (auto *combo = qobject_cast<QComboBox *>(control))
      combo->setMaxVisibleItems(std::max(1, combo->count()));
}

TqdNumEdit *TfrmGlobalSettings::NumEdit(const char *name) const {
  return findChild<TqdNumEdit *>(QLatin1String(name));
}

QComboBox *TfrmGlobalSettings::Combo(const char *name) const {
  return findChild<QComboBox *>(QLatin1String(name));
}

void TfrmGlobalSettings::LoadSettings() {
  const auto &fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field &field = fields[i];
    Value &value = values_[i];
    value = {};
    switch (field.kind) {
    case Kind::Choice:
      FillStringList(field.list, value.items);
      value.index = static_cast<int>(field.get());
      break;
    case Kind::Reserved: break;
    default: value.number = field.get(); break;
    }
  }
  dataPath_ = AppInfo->DataPath();
  preparer_ = AppInfo->Preparer().left(kPreparerLength);
}

void TfrmGlobalSettings::showEvent(QShowEvent *event) {
  // Only the first page's tab shows; the values of the other pages are kept
  // and written all the same.
  pcGlobal->setCurrentIndex(0);
  for (int page = 0; page < pcGlobal->count(); ++page)
    pcGlobal->tabBar()->setTabVisible(page, page == 0);
  pcGlobal->tabBar()->hide();
  const auto &fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    labels_[i]->setText(LoadStr(fields[i].label));
  QDialog::showEvent(event);
}

void TfrmGlobalSettings::ShowValues() {
  const auto &fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Value &value = values_[i];
    if (auto *combo = qobject_cast<QComboBox *>(controls_[i])) {
      combo->clear();
      combo->addItems(value.items);
      combo->setCurrentIndex(value.index);
    } else if (auto *edit = qobject_cast<TqdNumEdit *>(controls_[i])) {
      edit->SetNumericValue(value.number);
    }
  }
  pedDataPath->setText(dataPath_);
  pedPreparedBy->setText(preparer_);
}

void TfrmGlobalSettings::ReadControls() {
  const auto &fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Value &value = values_[i];
    if (auto *combo = qobject_cast<QComboBox *>(controls_[i])) {
      value.index = combo->currentIndex();
    } else if (auto *edit = qobject_cast<TqdNumEdit *>(controls_[i])) {
      const long double v = edit->NumericValue();
      value.number = fields[i].kind == Kind::Whole ? std::trunc(static_cast<double>(v)) : static_cast<double>(v);
    }
  }
  dataPath_ = pedDataPath->text();
  preparer_ = pedPreparedBy->text().left(kPreparerLength);
}

void TfrmGlobalSettings::btnPublisherClick() {
  const auto &fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == Kind::Choice)
      values_[i].index = static_cast<int>(fields[i].publisher);
    else if (fields[i].kind != Kind::Reserved)
      values_[i].number = fields[i].publisher;
  }
  dataPath_.clear();
  preparer_.clear();
  ShowValues();
}

void TfrmGlobalSettings::btnOKClick() {
  ReadControls();
  const auto &fields = Fields();
  for (const char *name : kWriteOrder) {
    const QLatin1String key(name);
    if (key == QLatin1String("DataPath")) {
      AppInfo->SetDataPath(dataPath_);
      continue;
    }
    if (key == QLatin1String("Preparer")) {
      AppInfo->SetPreparer(preparer_);
      continue;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (key != QLatin1String(fields[i].name))
        continue;
      if (fields[i].kind == Kind::Choice) {
        if (values_[i].index >= 0)
          fields[i].set(values_[i].index);
      } else {
        fields[i].set(values_[i].number);
      }
    }
  }
  accept();
}

void TfrmGlobalSettings::btnDataFileBrowseClick() {
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Folder;
  request.parent = this;
  request.caption = LoadStr(Sid::SProductName) + LoadStr(Sid::SGlobalBrowseCaption);
  const QString typed = pedDataPath->text();
  if (!typed.isEmpty() && QFileInfo(typed).isDir())
    request.startFolder = typed;
  if (const auto chosen = platform::RunFileDialog(request))
    pedDataPath->setText(QDir::toNativeSeparators(*chosen));
}

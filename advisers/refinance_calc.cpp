/*
 * Runs the refinance adviser window: it builds three wizard input pages (general assumptions,
 * current loan, possible new loan), an options form of local defaults, the Reports and Navigate
 * menus and the help contexts, and keeps a TbufRefinance that holds the model. Values flow through
 * rec_: ReadInputs starts from the buffer's inputs, overlays what the widgets hold and hands the
 * result back with SetInputs, while ShowInputValues fetches them with GetInputs and fills the
 * widgets and the narrative. Tabs 0 to 4 are general, current, possible, results and options, and
 * GoToPage and the tab titles depend on that order. Next moves forward one tab and calculates on
 * reaching the results page.
 */
#include "advisers/refinance_calc.h"

#include "frame/num_edit.h"
#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Help context that HelpContext() reports for the window as a whole; single controls get their own
// contexts in SetHelpContexts.
constexpr int kHelpContext = 94;
// Minimum height handed to SetDesignSize together with DefaultSize().
constexpr int kMinHeight = 473;
// Settings section name, passed to the base window in its description list.
const QString kSection = QStringLiteral("Refinance");
// Used both as the width of the three name fields and, in ReadInputs, as the cut applied to typed
// names, so both follow the buffer's TextWidth.
constexpr int kNameWidth = TAdvRefinTransferClass::TextWidth;

// A wizard page: its group with the introduction lines, the rows and the
// page number at the bottom right.
QWidget *WizardPage(const QString &name, QGroupBox *group, std::initializer_list<QLabel *> intro,
                    QFormLayout *rows, QLabel *pageNo) {
  // The vertical layout is installed on the group, so the introduction lines, rows and page number
  // sit inside it; the page's own layout holds only the group.
  auto *page = new QWidget;
  page->setObjectName(name);
  auto *layout = new QVBoxLayout(group);
  for (QLabel *l : intro) {
    // Introduction lines wrap so that a long line does not widen the page.
    l->setWordWrap(true);
    layout->addWidget(l);
  }
  layout->addSpacing(6);
  // Lets edits and choice boxes stretch across the group instead of keeping their size hints.
  rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout->addLayout(rows);
  // The stretch before the page number pushes the number to the bottom of the group, under the
  // rows.
  layout->addStretch(1);
  layout->addWidget(pageNo, 0, Qt::AlignRight);
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Only names the group; its title comes later from LoadCaptions.
QGroupBox *NewGroup(const QString &name) {
  auto *g = new QGroupBox;
  g->setObjectName(name);
  return g;
}

} // namespace

// buffer_ is created in the initializer list, so it exists before the body runs. The three input
// pages are added before FinishPages, which keeps them at tabs 0 to 2 ahead of results and
// options. SetHelpContexts must come after every page is built because it dereferences their
// widgets.
TadvRefinance::TadvRefinance(QWidget *owner)
    : TAdviserWindow(TCalcKind::Refinance, owner,
                     {QStringLiteral("ref"), LoadStr(Sid::SRfOpenFilter), LoadStr(Sid::SRfCaption), kSection}),
      buffer_(std::make_unique<TbufRefinance>()) {
  SetBaseCaption(LoadStr(Sid::SRfCaption));
  pgGeneral_ = BuildGeneralPage();
  pgCurrent_ = BuildCurrentPage();
  pgPossible_ = BuildPossiblePage();
  AddInputPage(pgGeneral_);
  AddInputPage(pgCurrent_);
  AddInputPage(pgPossible_);
  FinishPages(QStringLiteral("gbResults"), QStringLiteral("gbOptions"), BuildLocalDefaults());
  SetHelpContexts();
  SetDesignSize(DefaultSize(), kMinHeight);
  buffer_->SetTitle(BaseCaption());
}

TadvRefinance::~TadvRefinance() = default;

// names and fields are parallel arrays walked up to generalLabels_.size(), so both need at least
// that many entries and must keep the same order. Each label is made with fields[i] as its
// partner; the nullptr entries become introduction lines and get no row.
QWidget *TadvRefinance::BuildGeneralPage() {
  gbxGeneralInfo_ = NewGroup(QStringLiteral("gbxGeneralInfo"));
  oedAsset_ = NewTextField(QStringLiteral("oedAsset"), kNameWidth);
  cbxDeduct_ = NewChoice(QStringLiteral("cbxDeduct"));
  cbxPointsAre_ = NewChoice(QStringLiteral("cbxPointsAre"));
  oedSoldAfter_ = NewNumEdit(QStringLiteral("oedSoldAfter"), TEditKind::Count);
  oedProTaxBracket_ = NewNumEdit(QStringLiteral("oedProTaxBracket"), TEditKind::Rate);
  oedDiscountRate_ = NewNumEdit(QStringLiteral("oedDiscountRate"), TEditKind::Rate);
  cbxInvestDifference_ = NewChoice(QStringLiteral("cbxInvestDifference"));
  const char *names[] = {"lGenInfo1", "lGenInfo2", "lGenInfo3", "lGenInfo4", "lAsset", "lDeduct",
                         "lPntsAre", "lSldAfter", "lProTaxBracket", "lDiscRate", "lInvestDifference"};
  QWidget *fields[] = {nullptr, nullptr, nullptr, nullptr, oedAsset_, cbxDeduct_,
                       cbxPointsAre_, oedSoldAfter_, oedProTaxBracket_, oedDiscountRate_, cbxInvestDifference_};
  auto *rows = new QFormLayout;
  for (size_t i = 0; i < generalLabels_.size(); ++i) {
    generalLabels_[i] = NewLabel(QLatin1String(names[i]), fields[i]);
    if (fields[i])
      rows->addRow(generalLabels_[i], fields[i]);
  }
  // Index 10 is the label of cbxInvestDifference_, which depends on the order of the arrays above.
  generalLabels_[10]->setWordWrap(true);
  QLabel *pageNo = NewLabel(QStringLiteral("lPage1"));
  pageNo->setText(QStringLiteral("1/3"));
  // The first four labels are the introduction lines; they are passed here and do not appear in
  // rows.
  return WizardPage(QStringLiteral("pgGeneral"), gbxGeneralInfo_,
                    {generalLabels_[0], generalLabels_[1], generalLabels_[2], generalLabels_[3]}, rows, pageNo);
}

// Same scheme as the general page with seven entries: two introduction lines, then the lender
// name, balance, remaining payments, rate and payment frequency rows.
QWidget *TadvRefinance::BuildCurrentPage() {
  gbxCurFinancing_ = NewGroup(QStringLiteral("gbxCurFinancing"));
  oedCurrentLender_ = NewTextField(QStringLiteral("oedCurrentLender"), kNameWidth);
  oedCurrentloanbalance_ = NewNumEdit(QStringLiteral("oedCurrentloanbalance"), TEditKind::Money);
  oedPmtsRemaining_ = NewNumEdit(QStringLiteral("oedPmtsRemaining"), TEditKind::Count);
  oedCurrentRate_ = NewNumEdit(QStringLiteral("oedCurrentRate"), TEditKind::Rate);
  cbxCurrentPYR_ = NewChoice(QStringLiteral("cbxCurrentPYR"));
  const char *names[] = {"lLeaseInfo1", "lLeaseInfo2", "lCurrentLender", "lCurrentloanbalance",
                         "lPmtsRem", "lCurrentRate", "lCurrentPYR"};
  QWidget *fields[] = {nullptr, nullptr, oedCurrentLender_, oedCurrentloanbalance_,
                       oedPmtsRemaining_, oedCurrentRate_, cbxCurrentPYR_};
  auto *rows = new QFormLayout;
  for (size_t i = 0; i < currentLabels_.size(); ++i) {
    currentLabels_[i] = NewLabel(QLatin1String(names[i]), fields[i]);
    if (fields[i])
      rows->addRow(currentLabels_[i], fields[i]);
  }
  QLabel *pageNo = NewLabel(QStringLiteral("lPage2"));
  pageNo->setText(QStringLiteral("2/3"));
  return WizardPage(QStringLiteral("pgCurrent"), gbxCurFinancing_, {currentLabels_[0], currentLabels_[1]}, rows,
                    pageNo);
}

// Same scheme with ten entries: two introduction lines, then eight rows for the new loan, its
// points, other costs and the penalty.
QWidget *TadvRefinance::BuildPossiblePage() {
  gbxPossibleFinancing_ = NewGroup(QStringLiteral("gbxPossibleFinancing"));
  oedPossibleLender_ = NewTextField(QStringLiteral("oedPossibleLender"), kNameWidth);
  oedNewPV_ = NewNumEdit(QStringLiteral("oedNewPV"), TEditKind::Money);
  oedNumPmts_ = NewNumEdit(QStringLiteral("oedNumPmts"), TEditKind::Count);
  oedPossibleRate_ = NewNumEdit(QStringLiteral("oedPossibleRate"), TEditKind::Rate);
  cbxPossiblePYR_ = NewChoice(QStringLiteral("cbxPossiblePYR"));
  oedPoints_ = NewNumEdit(QStringLiteral("oedPoints"), TEditKind::Rate);
  oedMisc_ = NewNumEdit(QStringLiteral("oedMisc"), TEditKind::Money);
  oedPenalty_ = NewNumEdit(QStringLiteral("oedPenalty"), TEditKind::Money);
  const char *names[] = {"lPurchaseInfo1", "lPurchaseInfo2", "lPossibleLender", "lNewPV", "lNumPmts",
                         "lPossibleRate", "lPossiblePYR", "lPoints", "lMisc", "lPenalty"};
  QWidget *fields[] = {nullptr, nullptr, oedPossibleLender_, oedNewPV_, oedNumPmts_,
                       oedPossibleRate_, cbxPossiblePYR_, oedPoints_, oedMisc_, oedPenalty_};
  auto *rows = new QFormLayout;
  for (size_t i = 0; i < possibleLabels_.size(); ++i) {
    possibleLabels_[i] = NewLabel(QLatin1String(names[i]), fields[i]);
    if (fields[i])
      rows->addRow(possibleLabels_[i], fields[i]);
  }
  QLabel *pageNo = NewLabel(QStringLiteral("lPage3"));
  pageNo->setText(QStringLiteral("3/3"));
  return WizardPage(QStringLiteral("pgPossible"), gbxPossibleFinancing_, {possibleLabels_[0], possibleLabels_[1]},
                    rows, pageNo);
}

// Every entry has a field, so every label becomes a wrapped row. The returned form is handed to
// FinishPages for the options page.
QFormLayout *TadvRefinance::BuildLocalDefaults() {
  cbxDefaultCurrentPYR_ = NewChoice(QStringLiteral("cbxDefaultCurrentPYR"), false);
  oedDefaultAnnualRate_ = NewNumEdit(QStringLiteral("oedDefaultAnnualRate"), TEditKind::Rate, false);
  oedDefaultPoints_ = NewNumEdit(QStringLiteral("oedDefaultPoints"), TEditKind::Rate, false);
  cbxDefaultDeduct_ = NewChoice(QStringLiteral("cbxDefaultDeduct"), false);
  cbxDefaultPointsAre_ = NewChoice(QStringLiteral("cbxDefaultPointsAre"), false);
  oedDefaultDiscRate_ = NewNumEdit(QStringLiteral("OedDefaultDiscRate"), TEditKind::Rate, false);
  cbxDefaultInvestDifference_ = NewChoice(QStringLiteral("cbxDefaultInvestDifference"), false);
  const char *names[] = {"lDefaultCurrentPyr", "lDefaultAnnualRate", "lDefaultPoints", "lDefaultDeduct",
                         "lDefaultPntsAre", "lDefaultDiscRate", "lDefaultInvestDifference"};
  QWidget *fields[] = {cbxDefaultCurrentPYR_, oedDefaultAnnualRate_, oedDefaultPoints_, cbxDefaultDeduct_,
                       cbxDefaultPointsAre_, oedDefaultDiscRate_, cbxDefaultInvestDifference_};
  auto *form = new QFormLayout;
  for (size_t i = 0; i < optionLabels_.size(); ++i) {
    optionLabels_[i] = NewLabel(QLatin1String(names[i]), fields[i]);
    optionLabels_[i]->setWordWrap(true);
    form->addRow(optionLabels_[i], fields[i]);
  }
  return form;
}

// Menus and actions are created with empty texts; LoadCaptions sets them all, so it has to run
// before the menus are shown.
void TadvRefinance::AddKindMenus() {
  mnuReports_ = menuBar()->addMenu(QString());
  mnuReports_->setObjectName(QStringLiteral("mnuReports"));
  mnuNarrativeRpt_ = mnuReports_->addAction(QString());
  mnuNarrativeRpt_->setObjectName(QStringLiteral("mnuNarrativeRpt"));
  mnuNavigate_ = menuBar()->addMenu(QString());
  mnuNavigate_->setObjectName(QStringLiteral("mnuNavigate"));
  auto item = [this](const char *name) {
    QAction *a = mnuNavigate_->addAction(QString());
    a->setObjectName(QLatin1String(name));
    return a;
  };
  mnuGeneral_ = item("mnuGeneral");
  mnuCurrent_ = item("mnuCurrent");
  mnuPossible_ = item("mnuPossible");
  mnuNavigate_->addSeparator();
  mnuNarrative_ = item("mnuNarrative");
  mnuNavigate_->addSeparator();
  mnuOptions_ = item("mnuOptions");
  mnuNavigate_->addSeparator();
  mnuPrior_ = item("mnuPrior");
  mnuNext_ = item("mnuNext");
  // The menu goes to a page without calculating.
  auto show = [this](QAction *a, int index) {
    // Each handler runs inside guarded(this, ...), and GoToPage gets the tab index captured when
    // the action is wired.
    connect(a, &QAction::triggered, this, [this, index] { guarded(this, [this, index] { GoToPage(index); }); });
  };
  show(mnuGeneral_, 0);
  show(mnuCurrent_, 1);
  show(mnuPossible_, 2);
  // Both narrative items open tab 3, the results page. Unlike Next, this calls no Calculate, so
  // the narrative shown is the last one computed.
  show(mnuNarrative_, 3);
  show(mnuNarrativeRpt_, 3);
  show(mnuOptions_, 4);
  // Prior and Next reuse the button handlers, so Next chosen from the menu also calculates when it
  // reaches the results page.
  connect(mnuPrior_, &QAction::triggered, this, [this] { guarded(this, [this] { btnPriorClick(); }); });
  connect(mnuNext_, &QAction::triggered, this, [this] { guarded(this, [this] { btnNextClick(); }); });
}

// Pairs widgets with help context numbers; both rate fields share 81 and both payment-frequency
// choices share 16.
void TadvRefinance::SetHelpContexts() {
  using platform::SetHelpContext;
  const std::pair<QWidget *, int> contexts[] = {
      {btnCopy(), 27},          {btnPrint(), 26},          {btnHelp(), 24},
      {btnReset(), 19},         {btnUndo(), 28},           {btnPrior(), 174},
      {btnNext(), 175},         {btnClose(), 381},         {oedAsset_, 138},
      {cbxDeduct_, 79},         {cbxPointsAre_, 77},       {oedSoldAfter_, 80},
      {oedDiscountRate_, 84},   {oedPmtsRemaining_, 64},   {oedCurrentRate_, 81},
      {cbxCurrentPYR_, 16},     {oedPossibleLender_, 347}, {oedNewPV_, 66},
      {oedNumPmts_, 157},       {oedPossibleRate_, 81},    {cbxPossiblePYR_, 16},
      {oedPoints_, 70},         {oedMisc_, 75},            {oedPenalty_, 192},
      {oedProTaxBracket_, 83}};
  for (const auto &[widget, context] : contexts)
    SetHelpContext(widget, context);
}

// ----------------------------------------------------------- window roles

QWidget *TadvRefinance::FirstInput() const { return oedAsset_; }
int TadvRefinance::HelpContext() const { return kHelpContext; }

// The prompt arrays in the buffer's Inputs are read by label index up to each label array's size,
// so their order must follow the names arrays used when the pages were built. Choice lists are
// refilled from the transfer records, then the option captions, buttons, tabs and menus are
// retitled.
void TadvRefinance::LoadCaptions() {
  const TAdvRefinTransferClass &in = buffer_->Inputs;
  for (size_t i = 0; i < generalLabels_.size(); ++i)
    generalLabels_[i]->setText(in.GeneralPrompts[i]);
  for (size_t i = 0; i < currentLabels_.size(); ++i)
    currentLabels_[i]->setText(in.CurrentPrompts[i]);
  for (size_t i = 0; i < possibleLabels_.size(); ++i)
    possibleLabels_[i]->setText(in.ProposedPrompts[i]);
  ShowChoice(cbxDeduct_, in.DeductXfer);
  ShowChoice(cbxPointsAre_, in.PointsAreXfer);
  ShowChoice(cbxInvestDifference_, in.InvestDifferenceXfer);
  ShowChoice(cbxCurrentPYR_, in.CurrentPYRXfer);
  ShowChoice(cbxPossiblePYR_, in.PossiblePYRXfer);
  const TAdvRefinOptionsTransferClass &o = buffer_->Options;
  for (size_t i = 0; i < optionLabels_.size(); ++i)
    optionLabels_[i]->setText(o.Captions[i]);
  ShowChoice(cbxDefaultCurrentPYR_, o.DefaultCurrentPYR);
  ShowChoice(cbxDefaultDeduct_, o.DefaultDeduct);
  ShowChoice(cbxDefaultPointsAre_, o.DefaultPointsAre);
  ShowChoice(cbxDefaultInvestDifference_, o.DefaultInvestDifference);

  rbLastCalc()->setText(LoadStr(Sid::SOptionLastEntered));
  rbDefaults()->setText(LoadStr(Sid::SOptionDefaults));
  rbLocal()->setText(LoadStr(Sid::SOptionLocal));
  rbGlobal()->setText(LoadStr(Sid::SOptionGlobal));
  rbPublisher()->setText(LoadStr(Sid::SOptionPublishers));
  buffer_->SetTitle(BaseCaption());
  gbxOpenUses()->setTitle(GroupCaption(LoadStr(Sid::SGroupWhenOpens)));
  gbxDefaults()->setTitle(GroupCaption(LoadStr(Sid::SGroupDefaultsAre)));
  gbxLocalDefaults()->setTitle(GroupCaption(LoadStr(Sid::SGroupLocalDefaults)));
  gbResults()->setTitle(GroupCaption(LoadStr(Sid::SAdvPageResults)));
  gbOptions()->setTitle(GroupCaption(LoadStr(Sid::SPageOptions)));
  gbxCurFinancing_->setTitle(GroupCaption(LoadStr(Sid::SRfGroupCurrent)));
  gbxGeneralInfo_->setTitle(GroupCaption(LoadStr(Sid::SRfPageGeneral)));
  gbxPossibleFinancing_->setTitle(GroupCaption(LoadStr(Sid::SRfPagePossible)));
  // Tab indices here fix the order 0 to 4 that the navigation menu and NextPage rely on.
  PageControl1()->setTabText(0, LoadStr(Sid::SRfPageGeneral));
  PageControl1()->setTabText(1, LoadStr(Sid::SRfPageCurrent));
  PageControl1()->setTabText(2, LoadStr(Sid::SRfPagePossible));
  PageControl1()->setTabText(3, LoadStr(Sid::SAdvPageResults));
  PageControl1()->setTabText(4, LoadStr(Sid::SPageOptions));
  FileMenu()->setTitle(LoadStr(Sid::SRfMenuFile));
  Files().mnuOpen()->setText(LoadStr(Sid::SRfMenuOpen));
  ExitItem()->setText(LoadStr(Sid::SAdvMenuExit));
  PreferencesMenu()->setTitle(LoadStr(Sid::SRfMenuPreferences));
  mnuReports_->setTitle(LoadStr(Sid::SRfMenuReports));
  mnuNarrativeRpt_->setText(LoadStr(Sid::SRfMenuNarrative));
  mnuNarrative_->setText(LoadStr(Sid::SRfMenuNarrative));
  HelpMenu()->setTitle(LoadStr(Sid::SRfMenuHelp));
  HelpItem()->setText(LoadStr(Sid::SRfMenuHelp));
  mnuNavigate_->setTitle(LoadStr(Sid::SRfMenuNavigate));
  mnuPrior_->setText(LoadStr(Sid::SRfMenuPrior));
  mnuNext_->setText(LoadStr(Sid::SRfMenuNext));
  mnuOptions_->setText(LoadStr(Sid::SRfMenuOptions));
  mnuGeneral_->setText(LoadStr(Sid::SRfMenuGeneral));
  // The Current and Possible navigation items reuse the page-name strings rather than separate
  // menu strings.
  mnuCurrent_->setText(LoadStr(Sid::SRfPageCurrent));
  mnuPossible_->setText(LoadStr(Sid::SRfPagePossible));
  const std::pair<QPushButton *, Sid> captions[] = {
      {btnClose(), Sid::SButtonClose}, {btnPrint(), Sid::SButtonPrint}, {btnCopy(), Sid::SAdvButtonCopy},
      {btnHelp(), Sid::SButtonHelp},   {btnReset(), Sid::SButtonReset}, {btnUndo(), Sid::SButtonUndo},
      {btnNext(), Sid::SAdvButtonNext}, {btnPrior(), Sid::SAdvButtonPrior}};
  for (const auto &[button, text] : captions)
    button->setText(LoadStr(text));
}

// Starting from a copy of the buffer's inputs carries the prompts, choice texts and narrative
// across; only values and indices are replaced.
void TadvRefinance::ReadInputs() {
  TAdvRefinTransferClass r = buffer_->Inputs;
  // Counts first: one that does not fit raises before anything changes.
  r.SoldAfterValue = CountFromValue(oedSoldAfter_->NumericValue());
  r.PmtsRemainingValue = CountFromValue(oedPmtsRemaining_->NumericValue());
  r.NumPmtsValue = CountFromValue(oedNumPmts_->NumericValue());
  // Names are cut to kNameWidth characters, so any longer text typed in is dropped from the end.
  r.AssetValue = oedAsset_->text().left(kNameWidth);
  r.CurrentLenderValue = oedCurrentLender_->text().left(kNameWidth);
  r.PossibleLenderValue = oedPossibleLender_->text().left(kNameWidth);
  // Rates and the tax bracket are narrowed to float; the balance is cast to double, and the new
  // loan amount, other costs and penalty are assigned unchanged.
  r.ProTaxBracketValue = static_cast<float>(oedProTaxBracket_->NumericValue());
  r.DiscountRateValue = static_cast<float>(oedDiscountRate_->NumericValue());
  r.CurrentloanbalanceValue = static_cast<double>(oedCurrentloanbalance_->NumericValue());
  r.CurrentRateValue = static_cast<float>(oedCurrentRate_->NumericValue());
  r.NewPVValue = oedNewPV_->NumericValue();
  r.PossibleRateValue = static_cast<float>(oedPossibleRate_->NumericValue());
  r.PointsValue = static_cast<float>(oedPoints_->NumericValue());
  r.MiscValue = oedMisc_->NumericValue();
  r.PenaltyValue = oedPenalty_->NumericValue();
  ReadChoice(cbxDeduct_, r.DeductXfer);
  ReadChoice(cbxPointsAre_, r.PointsAreXfer);
  ReadChoice(cbxInvestDifference_, r.InvestDifferenceXfer);
  ReadChoice(cbxCurrentPYR_, r.CurrentPYRXfer);
  ReadChoice(cbxPossiblePYR_, r.PossiblePYRXfer);
  // rec_ and the buffer change only after every read above has succeeded.
  rec_ = r;
  buffer_->SetInputs(rec_);
}

// GetInputs overwrites rec_, so widgets always show the buffer's state and not whatever rec_ last
// held.
void TadvRefinance::ShowInputValues() {
  buffer_->GetInputs(rec_);
  oedAsset_->setText(rec_.AssetValue);
  oedCurrentLender_->setText(rec_.CurrentLenderValue);
  oedPossibleLender_->setText(rec_.PossibleLenderValue);
  oedSoldAfter_->SetNumericValue(rec_.SoldAfterValue);
  oedProTaxBracket_->SetNumericValue(rec_.ProTaxBracketValue);
  oedDiscountRate_->SetNumericValue(rec_.DiscountRateValue);
  oedCurrentloanbalance_->SetNumericValue(rec_.CurrentloanbalanceValue);
  oedPmtsRemaining_->SetNumericValue(rec_.PmtsRemainingValue);
  oedCurrentRate_->SetNumericValue(rec_.CurrentRateValue);
  oedNewPV_->SetNumericValue(rec_.NewPVValue);
  oedNumPmts_->SetNumericValue(rec_.NumPmtsValue);
  oedPossibleRate_->SetNumericValue(rec_.PossibleRateValue);
  oedPoints_->SetNumericValue(rec_.PointsValue);
  oedMisc_->SetNumericValue(rec_.MiscValue);
  oedPenalty_->SetNumericValue(rec_.PenaltyValue);
  // Choice boxes are set by index alone, which assumes LoadCaptions has already filled their item
  // lists.
  cbxDeduct_->setCurrentIndex(rec_.DeductXfer.Index);
  cbxPointsAre_->setCurrentIndex(rec_.PointsAreXfer.Index);
  cbxInvestDifference_->setCurrentIndex(rec_.InvestDifferenceXfer.Index);
  cbxCurrentPYR_->setCurrentIndex(rec_.CurrentPYRXfer.Index);
  cbxPossiblePYR_->setCurrentIndex(rec_.PossiblePYRXfer.Index);
  // The narrative goes to the results page together with the inputs, so a loaded file shows its
  // old narrative unless ForgetResult has cleared it.
  ShowResultText(rec_.Narrative);
}

// The slicing assignment replaces only the TCalcStartOptions part of Options; Captions stay, and
// the default fields are then read from the controls.
void TadvRefinance::ReadOptionControls(const TCalcStartOptions &flags) {
  TAdvRefinOptionsTransferClass &o = buffer_->Options;
  static_cast<TCalcStartOptions &>(o) = flags;
  o.DefaultCurrentPYR.Index = cbxDefaultCurrentPYR_->currentIndex();
  o.DefaultAnnualRate = static_cast<float>(oedDefaultAnnualRate_->NumericValue());
  o.DefaultPoints = static_cast<float>(oedDefaultPoints_->NumericValue());
  o.DefaultDeduct.Index = cbxDefaultDeduct_->currentIndex();
  o.DefaultPointsAre.Index = cbxDefaultPointsAre_->currentIndex();
  o.DefaultDiscRate = static_cast<float>(oedDefaultDiscRate_->NumericValue());
  o.DefaultInvestDifference.Index = cbxDefaultInvestDifference_->currentIndex();
}

// Fills only the refinance default controls; the TCalcStartOptions part of Options is not shown by
// this method.
void TadvRefinance::ShowOptionControls() {
  const TAdvRefinOptionsTransferClass &o = buffer_->Options;
  ShowChoice(cbxDefaultCurrentPYR_, o.DefaultCurrentPYR);
  oedDefaultAnnualRate_->SetNumericValue(o.DefaultAnnualRate);
  oedDefaultPoints_->SetNumericValue(o.DefaultPoints);
  ShowChoice(cbxDefaultDeduct_, o.DefaultDeduct);
  ShowChoice(cbxDefaultPointsAre_, o.DefaultPointsAre);
  oedDefaultDiscRate_->SetNumericValue(o.DefaultDiscRate);
  ShowChoice(cbxDefaultInvestDifference_, o.DefaultInvestDifference);
}

// Turns the buffer's false result into an EAppException with code 0 that carries the buffer's
// message.
void TadvRefinance::SaveInputsTo(const QString &fileName) {
  if (!buffer_->SaveToFile(fileName))
    throw EAppException(0, buffer_->LastFileError);
}

// Reading and choosing between the data-file and older layouts is left to the buffer, whose note
// says the inputs stay as they were when neither layout fits.
void TadvRefinance::LoadInputsFrom(const QString &fileName) { buffer_->LoadFromFile(fileName); }

// Clears only the narrative; the input values stay.
void TadvRefinance::ForgetResult() { buffer_->ClearNarrative(); }

// ------------------------------------------------------------------ pages

void TadvRefinance::NextPage() {
  // For example, from the possible-loan page (tab 2) this goes to tab 3, the results page, which
  // then calculates; from tab 0 it only moves to tab 1.
  GoToPage(PageControl1()->currentIndex() + 1);
  // Reaching "Results" by Next analyses; an error leaves the page shown
  // with the previous narrative.
  if (PageControl1()->currentWidget() == ResultsPage())
    Calculate();
}

// False on the results and options pages, which are not wizard steps.
bool TadvRefinance::NextEnabledOn(QWidget *page) const {
  return page == pgGeneral_ || page == pgCurrent_ || page == pgPossible_;
}

// Paired with PageEntered, which renames Next to Calculate on this page; without this the button
// would keep that caption on every other page.
void TadvRefinance::PageLeft(QWidget *page) {
  if (page == pgPossible_)
    btnNext()->setText(LoadStr(Sid::SAdvButtonNext));
}

// Puts focus on the first field of each input page, and on the possible page shows Next as
// Calculate because the following step runs the analysis.
void TadvRefinance::PageEntered(QWidget *page) {
  if (page == pgPossible_) {
    btnNext()->setText(LoadStr(Sid::SButtonCalc));
    oedPossibleLender_->setFocus();
  } else if (page == pgCurrent_) {
    oedCurrentLender_->setFocus();
  } else if (page == pgGeneral_) {
    oedAsset_->setFocus();
  }
}

/*
 * Runs a two-loan comparison adviser window on top of TAdviserWindow. The constructor builds an
 * inputs page whose grid holds one column of controls per loan under shared row labels. It also
 * builds a form of local default controls and hands it to the base for the options page. Values
 * move between the controls and the owned TbufLoanCompare through paired calls: ReadInputs and
 * ShowInputValues for the loans, ReadOptionControls and ShowOptionControls for the defaults, with
 * rec_ as the record exchanged. Calculation, file saving and loading, and clearing the conclusion
 * are left to the buffer. Next calculates only when leaving the inputs page.
 */
#include "advisers/loan_compare_calc.h"

#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Help topic that HelpContext returns for the window as a whole.
constexpr int kHelpContext = 397;
// Minimum height handed to SetDesignSize together with DefaultSize().
constexpr int kMinHeight = 500;
// Section name given to the base window along with the "lca" extension, the open filter and the
// kind name.
const QString kSection = QStringLiteral("LoanComparison");

} // namespace

// The body's order matters. The caption is set before buffer_->SetTitle copies BaseCaption(). Both
// builders must run before SetHelpContexts, because it touches every control they create,
// including the option controls made by BuildLocalDefaults.
TadvLoanComp::TadvLoanComp(QWidget *owner)
    : TAdviserWindow(TCalcKind::LoanComp, owner,
                     {QStringLiteral("lca"), LoadStr(Sid::SLcOpenFilter), LoadStr(Sid::SLcKindName), kSection}),
      buffer_(std::make_unique<TbufLoanCompare>()) {
  SetBaseCaption(LoadStr(Sid::SNameLoanComparison) + u' ' + LoadStr(Sid::SAdvAdviser));
  inputsPage_ = BuildInputsPage();
  AddInputPage(inputsPage_);
  // The local defaults layout is built inline as the third argument, so its controls exist by the
  // time FinishPages returns.
  FinishPages(QStringLiteral("gbxNarrative"), QStringLiteral("gbxOptions"), BuildLocalDefaults());
  SetHelpContexts();
  SetDesignSize(DefaultSize(), kMinHeight);
  buffer_->SetTitle(BaseCaption());
}

TadvLoanComp::~TadvLoanComp() = default;

QWidget *TadvLoanComp::BuildInputsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("pgInputs"));
  gbxInputs_ = new QGroupBox;
  gbxInputs_->setObjectName(QStringLiteral("gbxInputs"));
  // Loan i's controls get object names ending in i + 1, for example "oedPV1" and "oedPV2", so
  // index 0 is the first loan's column.
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    TLoanControls &c = loans_[static_cast<size_t>(i)];
    c.pv = NewNumEdit("oedPV" + n, TEditKind::Money);
    c.numPmts = NewNumEdit("oedNumPmts" + n, TEditKind::Count);
    c.rate = NewNumEdit("oedRate" + n, TEditKind::Rate);
    c.pyr = NewChoice("cbxPYR" + n);
    c.cmpPyr = NewChoice("cbxCmpPYR" + n);
    c.points = NewNumEdit("oedPoints" + n, TEditKind::Rate);
    c.pointsPaid = NewChoice("cbxPointsPaidMthdSimple" + n);
  }
  oedSoldAfter_ = NewNumEdit(QStringLiteral("oedSoldAfter"), TEditKind::Count);
  lLoan1_ = NewLabel(QStringLiteral("lLoan1"));
  lLoan2_ = NewLabel(QStringLiteral("lLoan2"));
  // Each row label is created with the first loan's control only; the second column shares the
  // same label.
  lPV_ = NewLabel(QStringLiteral("lPV"), loans_[0].pv);
  lNumPmts_ = NewLabel(QStringLiteral("lNumPmts"), loans_[0].numPmts);
  lRate_ = NewLabel(QStringLiteral("lRate"), loans_[0].rate);
  lPYR_ = NewLabel(QStringLiteral("lPYR"), loans_[0].pyr);
  lCmpPYR_ = NewLabel(QStringLiteral("lCmpPYR"), loans_[0].cmpPyr);
  lPoints_ = NewLabel(QStringLiteral("lPoints"), loans_[0].points);
  lPointsPaid_ = NewLabel(QStringLiteral("lPointsPaidMthdSimple"), loans_[0].pointsPaid);
  lSldAfter_ = NewLabel(QStringLiteral("lSldAfter"), oedSoldAfter_);
  lText1_ = NewLabel(QStringLiteral("lText1"));
  lText2_ = NewLabel(QStringLiteral("lText2"));
  lText3_ = NewLabel(QStringLiteral("lText3"));
  label5_ = NewLabel(QStringLiteral("Label5"));
  for (QLabel *l : {lText1_, lText2_, lText3_})
    l->setWordWrap(true);
  lLoan1_->setAlignment(Qt::AlignCenter);
  lLoan2_->setAlignment(Qt::AlignCenter);

  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->addWidget(lLoan1_, 0, 1);
  grid->addWidget(lLoan2_, 0, 2);
  // Row 0 holds the two column headings, so field rows start at 1.
  int row = 1;
  // Puts a label in column 0 and the two loans' widgets in columns 1 and 2, then advances row. A
  // null second widget leaves column 2 empty.
  auto addRow = [&](QLabel *label, QWidget *first, QWidget *second) {
    grid->addWidget(label, row, 0);
    grid->addWidget(first, row, 1);
    if (second)
      grid->addWidget(second, row, 2);
    ++row;
  };
  addRow(lPV_, loans_[0].pv, loans_[1].pv);
  addRow(lNumPmts_, loans_[0].numPmts, loans_[1].numPmts);
  addRow(lRate_, loans_[0].rate, loans_[1].rate);
  addRow(lPYR_, loans_[0].pyr, loans_[1].pyr);
  addRow(lCmpPYR_, loans_[0].cmpPyr, loans_[1].cmpPyr);
  addRow(lPoints_, loans_[0].points, loans_[1].points);
  addRow(lPointsPaid_, loans_[0].pointsPaid, loans_[1].pointsPaid);
  // After the seven loan rows, row is 8, which becomes an 8-pixel gap. The sold-after row then
  // lands on row 9 with only column 1 filled.
  grid->setRowMinimumHeight(row++, 8);
  addRow(lSldAfter_, oedSoldAfter_, nullptr);
  // Equal stretch keeps the two loan columns the same width, while the label column takes only
  // what it needs.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  auto *layout = new QVBoxLayout(gbxInputs_);
  layout->addWidget(lText1_);
  layout->addWidget(lText2_);
  layout->addWidget(lText3_);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addStretch(1);
  // Label5 comes after the stretch, so it stays at the bottom, aligned right in the group box.
  layout->addWidget(label5_, 0, Qt::AlignRight);
  (new QVBoxLayout(page))->addWidget(gbxInputs_);
  return page;
}

// Creates the five default controls and their labels and returns the form without a parent; the
// constructor passes it to FinishPages.
QFormLayout *TadvLoanComp::BuildLocalDefaults() {
  oedDefaultRate_ = NewNumEdit(QStringLiteral("oedDefaultRate"), TEditKind::Rate, false);
  oedDefaultPoints_ = NewNumEdit(QStringLiteral("oedDefaultPoints"), TEditKind::Rate, false);
  cbxDefaultPointsPd_ = NewChoice(QStringLiteral("cbxDefaultPointsPd"), false);
  cbxDefaultPYR_ = NewChoice(QStringLiteral("cbxDefaultPYR"), false);
  cbxDefaultCmpPYR_ = NewChoice(QStringLiteral("cbxDefaultCmpPYR"), false);
  lDefaultRate_ = NewLabel(QStringLiteral("lDefaultRate"), oedDefaultRate_);
  lDefaultPoints_ = NewLabel(QStringLiteral("lDefaultPoints"), oedDefaultPoints_);
  lDefaultPointsPd_ = NewLabel(QStringLiteral("lDefaultPointsPd"), cbxDefaultPointsPd_);
  lDefaultPYR_ = NewLabel(QStringLiteral("lDefaultPYR"), cbxDefaultPYR_);
  lDefaultCmpPYR_ = NewLabel(QStringLiteral("lDefaultCmpPYR"), cbxDefaultCmpPYR_);
  auto *form = new QFormLayout;
  form->addRow(lDefaultRate_, oedDefaultRate_);
  form->addRow(lDefaultPoints_, oedDefaultPoints_);
  form->addRow(lDefaultPointsPd_, cbxDefaultPointsPd_);
  form->addRow(lDefaultPYR_, cbxDefaultPYR_);
  form->addRow(lDefaultCmpPYR_, cbxDefaultCmpPYR_);
  return form;
}

void TadvLoanComp::SetHelpContexts() {
  using platform::SetHelpContext;
  // For each field, both loans' controls share the same help topic.
  for (const TLoanControls &c : loans_) {
    SetHelpContext(c.pv, 6);
    SetHelpContext(c.numPmts, 97);
    SetHelpContext(c.rate, 257);
    SetHelpContext(c.pyr, 16);
    SetHelpContext(c.cmpPyr, 13);
    SetHelpContext(c.points, 70);
    SetHelpContext(c.pointsPaid, 115);
  }
  SetHelpContext(cbxDefaultPYR_, 16);
  SetHelpContext(cbxDefaultCmpPYR_, 13);
  SetHelpContext(oedDefaultPoints_, 70);
  SetHelpContext(cbxDefaultPointsPd_, 115);
  SetHelpContext(oedSoldAfter_, 80);
  SetHelpContext(oedDefaultRate_, 81);
  // Each base-window button is paired with its help topic and assigned in the loop below.
  const std::pair<QPushButton *, int> buttons[] = {{btnCopy(), 27}, {btnPrint(), 26}, {btnHelp(), 24},
                                                   {btnReset(), 19}, {btnUndo(), 28},  {btnPrior(), 174},
                                                   {btnNext(), 21},  {btnClose(), 381}};
  for (const auto &[button, context] : buttons)
    SetHelpContext(button, context);
}

// ----------------------------------------------------------- window roles

QWidget *TadvLoanComp::FirstInput() const { return loans_[0].pv; }
int TadvLoanComp::HelpContext() const { return kHelpContext; }

// Sets every caption, first from the buffer's prompts and choice records and then from the string
// table.
void TadvLoanComp::LoadCaptions() {
  const TbufLoanCompare &b = *buffer_;
  const auto &p = b.Inputs.Prompts;
  // The order must match the buffer's Prompts: element i takes Prompts[i], so these twelve labels
  // read the first twelve prompts.
  QLabel *const prompts[] = {lLoan1_, lLoan2_, lPV_, lNumPmts_, lRate_, lPoints_,
                             lPointsPaid_, lSldAfter_, lText1_, lText2_, lText3_, label5_};
  for (size_t i = 0; i < std::size(prompts); ++i)
    prompts[i]->setText(p[i]);
  lPYR_->setText(b.Inputs.PaymentPeriodCaption);
  lCmpPYR_->setText(b.Inputs.CompoundingCaption);
  const TadvPointsTransferClass &in = b.Inputs;
  // ShowChoice fills each combo from its transfer record, for both loans here and for the three
  // default combos below.
  ShowChoice(loans_[0].pointsPaid, in.PointsPaidMthdSimple1Xfer);
  ShowChoice(loans_[1].pointsPaid, in.PointsPaidMthdSimple2Xfer);
  ShowChoice(loans_[0].pyr, in.PYR1Xfer);
  ShowChoice(loans_[1].pyr, in.PYR2Xfer);
  ShowChoice(loans_[0].cmpPyr, in.CmpPYR1Xfer);
  ShowChoice(loans_[1].cmpPyr, in.CmpPYR2Xfer);
  const TadvPointsOptionsTransferClass &o = b.Options;
  lDefaultRate_->setText(o.DefaultRateCaption);
  lDefaultPoints_->setText(o.DefaultPointsCaption);
  lDefaultPointsPd_->setText(o.DefaultPointsPdCaption);
  lDefaultPYR_->setText(o.DefaultPYRCaption);
  lDefaultCmpPYR_->setText(o.DefaultCmpPYRCaption);
  ShowChoice(cbxDefaultPointsPd_, o.DefaultPointsPd);
  ShowChoice(cbxDefaultPYR_, o.DefaultPYR);
  ShowChoice(cbxDefaultCmpPYR_, o.DefaultCmpPYR);

  gbxOpenUses()->setTitle(GroupCaption(LoadStr(Sid::SGroupWhenOpens)));
  gbxDefaults()->setTitle(GroupCaption(LoadStr(Sid::SGroupDefaultsAre)));
  gbxLocalDefaults()->setTitle(GroupCaption(LoadStr(Sid::SGroupLocalDefaults)));
  // Tab indices assume the pages are in the order Inputs, Results, Options.
  PageControl1()->setTabText(0, LoadStr(Sid::SAdvPageInputs));
  PageControl1()->setTabText(1, LoadStr(Sid::SAdvPageResults));
  PageControl1()->setTabText(2, LoadStr(Sid::SPageOptions));
  rbLastCalc()->setText(LoadStr(Sid::SOptionLastEntered));
  rbDefaults()->setText(LoadStr(Sid::SOptionDefaults));
  rbLocal()->setText(LoadStr(Sid::SOptionLocal));
  rbGlobal()->setText(LoadStr(Sid::SOptionGlobal));
  rbPublisher()->setText(LoadStr(Sid::SOptionPublishers));
  gbxInputs_->setTitle(GroupCaption(LoadStr(Sid::SLcGroupInputs)));
  gbResults()->setTitle(GroupCaption(LoadStr(Sid::SLcGroupConclusion)));
  gbOptions()->setTitle(GroupCaption(LoadStr(Sid::SPageOptions)));
  // These overwrite the texts just given to lText1_ to lText3_, lLoan1_ and lLoan2_ from Prompts;
  // the string-table text stays because it is set last.
  lText1_->setText(LoadStr(Sid::SLcIntro1));
  lText2_->setText(LoadStr(Sid::SLcIntro2));
  lText3_->setText(LoadStr(Sid::SLcIntro3));
  lLoan1_->setText(LoadStr(Sid::SLcColumn1));
  lLoan2_->setText(LoadStr(Sid::SLcColumn2));
  FileMenu()->setTitle(LoadStr(Sid::SMenuFile));
  ExitItem()->setText(LoadStr(Sid::SAdvMenuExit));
  PreferencesMenu()->setTitle(LoadStr(Sid::SMenuPreferences));
  HelpMenu()->setTitle(LoadStr(Sid::SMenuHelp));
  HelpItem()->setText(LoadStr(Sid::SMenuHelp));
  const std::pair<QPushButton *, Sid> captions[] = {
      {btnClose(), Sid::SButtonClose}, {btnPrint(), Sid::SButtonPrint}, {btnCopy(), Sid::SAdvButtonCopy},
      {btnHelp(), Sid::SButtonHelp},   {btnReset(), Sid::SButtonReset}, {btnUndo(), Sid::SButtonUndo},
      {btnNext(), Sid::SButtonCalc},   {btnPrior(), Sid::SAdvButtonPrior}};
  for (const auto &[button, text] : captions)
    button->setText(LoadStr(text));
}

void TadvLoanComp::ReadInputs() {
  // Starts from a copy of the buffer's record, so prompts, captions and choice texts that no
  // control supplies carry over unchanged.
  TadvPointsTransferClass r = buffer_->Inputs;
  // Counts first: one that does not fit raises before anything changes.
  r.NumPmts1Value = CountFromValue(loans_[0].numPmts->NumericValue());
  r.NumPmts2Value = CountFromValue(loans_[1].numPmts->NumericValue());
  r.SoldAfterValue = CountFromValue(oedSoldAfter_->NumericValue());
  // Amounts are cast to double, and rates and points to float, to fill the record's fields.
  r.PV1Value = static_cast<double>(loans_[0].pv->NumericValue());
  r.PV2Value = static_cast<double>(loans_[1].pv->NumericValue());
  r.Rate1Value = static_cast<float>(loans_[0].rate->NumericValue());
  r.Rate2Value = static_cast<float>(loans_[1].rate->NumericValue());
  r.Points1Value = static_cast<float>(loans_[0].points->NumericValue());
  r.Points2Value = static_cast<float>(loans_[1].points->NumericValue());
  ReadChoice(loans_[0].pointsPaid, r.PointsPaidMthdSimple1Xfer);
  ReadChoice(loans_[1].pointsPaid, r.PointsPaidMthdSimple2Xfer);
  ReadChoice(loans_[0].pyr, r.PYR1Xfer);
  ReadChoice(loans_[1].pyr, r.PYR2Xfer);
  ReadChoice(loans_[0].cmpPyr, r.CmpPYR1Xfer);
  ReadChoice(loans_[1].cmpPyr, r.CmpPYR2Xfer);
  // rec_ holds the record just handed to the buffer; ShowInputValues later refreshes it from the
  // buffer.
  rec_ = r;
  buffer_->SetInputs(rec_);
}

void TadvLoanComp::ShowInputValues() {
  // Pulls the buffer's current record into rec_ first, so values that came from a file or from
  // defaults reach the controls.
  buffer_->GetInputs(rec_);
  loans_[0].pv->SetNumericValue(rec_.PV1Value);
  loans_[1].pv->SetNumericValue(rec_.PV2Value);
  loans_[0].numPmts->SetNumericValue(rec_.NumPmts1Value);
  loans_[1].numPmts->SetNumericValue(rec_.NumPmts2Value);
  loans_[0].rate->SetNumericValue(rec_.Rate1Value);
  loans_[1].rate->SetNumericValue(rec_.Rate2Value);
  loans_[0].points->SetNumericValue(rec_.Points1Value);
  loans_[1].points->SetNumericValue(rec_.Points2Value);
  oedSoldAfter_->SetNumericValue(rec_.SoldAfterValue);
  // Combo selections are set straight from each stored Index; the combos' entries come from the
  // ShowChoice calls in LoadCaptions.
  loans_[0].pointsPaid->setCurrentIndex(rec_.PointsPaidMthdSimple1Xfer.Index);
  loans_[1].pointsPaid->setCurrentIndex(rec_.PointsPaidMthdSimple2Xfer.Index);
  loans_[0].pyr->setCurrentIndex(rec_.PYR1Xfer.Index);
  loans_[1].pyr->setCurrentIndex(rec_.PYR2Xfer.Index);
  loans_[0].cmpPyr->setCurrentIndex(rec_.CmpPYR1Xfer.Index);
  loans_[1].cmpPyr->setCurrentIndex(rec_.CmpPYR2Xfer.Index);
  ShowResultText(rec_.Conclusion);
}

// Writes straight into the buffer's Options rather than into a copy. The start flags go into its
// TCalcStartOptions base part, then the default values come from the controls.
void TadvLoanComp::ReadOptionControls(const TCalcStartOptions &flags) {
  TadvPointsOptionsTransferClass &o = buffer_->Options;
  static_cast<TCalcStartOptions &>(o) = flags;
  o.DefaultRate = static_cast<float>(oedDefaultRate_->NumericValue());
  o.DefaultPoints = static_cast<float>(oedDefaultPoints_->NumericValue());
  // Only the combo indices are stored; the choice texts in the options record are left as they
  // were.
  o.DefaultPointsPd.Index = cbxDefaultPointsPd_->currentIndex();
  o.DefaultPYR.Index = cbxDefaultPYR_->currentIndex();
  o.DefaultCmpPYR.Index = cbxDefaultCmpPYR_->currentIndex();
}

void TadvLoanComp::ShowOptionControls() {
  const TadvPointsOptionsTransferClass &o = buffer_->Options;
  oedDefaultRate_->SetNumericValue(o.DefaultRate);
  oedDefaultPoints_->SetNumericValue(o.DefaultPoints);
  ShowChoice(cbxDefaultPointsPd_, o.DefaultPointsPd);
  ShowChoice(cbxDefaultPYR_, o.DefaultPYR);
  ShowChoice(cbxDefaultCmpPYR_, o.DefaultCmpPYR);
}

// A false return from the buffer becomes an EAppException carrying the buffer's LastFileError
// text.
void TadvLoanComp::SaveInputsTo(const QString &fileName) {
  if (!buffer_->SaveToFile(fileName))
    throw EAppException(0, buffer_->LastFileError);
}

// Any error the buffer raises while loading propagates to the caller unchanged.
void TadvLoanComp::LoadInputsFrom(const QString &fileName) { buffer_->LoadFromFile(fileName); }

// Drops the stored conclusion so a stale result is not shown with changed inputs.
void TadvLoanComp::ForgetResult() { buffer_->ClearConclusion(); }

// ------------------------------------------------------------------ pages

void TadvLoanComp::NextPage() {
  // Only the inputs page triggers a calculation; on any other page Next simply moves one tab on.
  if (PageControl1()->currentWidget() == inputsPage_)
    Calculate(); // an error stops the click before the page changes
  GoToPage(PageControl1()->currentIndex() + 1);
}

// Next is enabled on the inputs page only.
bool TadvLoanComp::NextEnabledOn(QWidget *page) const { return page == inputsPage_; }

void TadvLoanComp::PageEntered(QWidget *page) {
  // Entering the inputs page puts the focus on the first loan's amount, the same control
  // FirstInput returns.
  if (page == inputsPage_)
    loans_[0].pv->setFocus();
}

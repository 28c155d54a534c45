// The lease-versus-buy window through its widgets, launched as the main
// window launches it: the wizard's pages, the worked example of the
// analysis (figures by hand in the engine's tests: book values 10,000 /
// 8,000 / 4,800 / 2,880, finance cost -6,428.415 / 1.3 = -4,944.93), the
// options page, Reset, the file commands and the charts' points.
#include "advisers/lease_buy_calc.h"
#include "advisers/ls_buy_charts_form.h"

#include "engine/loan_equations.h"
#include "frame/calc_window_registry.h"
#include "frame/file_commands.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "frame/settings/settings_folder.h"
#include "platform/clipboard.h"
#include "platform/grid_view.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

class LeaseBuyCalcTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    SetEquationClock([] { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1))); });
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    RegisterCalcWindowKind(TCalcKind::LeaseBuy, [](QWidget *owner) { return new TadvLeaseBuy(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::LeaseBuy);
    SettingsFolder = savedFolder_;
    SetEquationClock({});
    CalcTest::TearDown();
  }

  TadvLeaseBuy *Launch() {
    const auto before = Windows();
    QTest::mouseClick(main_->LaunchButton(TCalcKind::LeaseBuy), Qt::LeftButton);
    for (TadvLeaseBuy *w : Windows())
      if (!before.contains(w)) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no lease-versus-buy window opened";
    return nullptr;
  }

  QList<TadvLeaseBuy *> Windows() const {
    QList<TadvLeaseBuy *> list;
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::LeaseBuy)])
      if (auto *w = qobject_cast<TadvLeaseBuy *>(slot.data()))
        list << w;
    return list;
  }

  static void Close(TadvLeaseBuy *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void Type(TadvLeaseBuy *w, const char *name, const char *keys) {
    auto *edit = w->Control<QLineEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    QApplication::setActiveWindow(w);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(keys));
  }

  static void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

  static QString Grid(TadvLeaseBuy *w, int col, int row) {
    return w->sgCashFlows()->Model().DisplayText(col, row);
  }

  // The example typed page by page, Next after each page.
  static void EnterExample(TadvLeaseBuy *w) {
    Type(w, "pedAsset", "Truck");
    Type(w, "pedDiscountRate", "10");
    Type(w, "pedBusinessUsePercent", "100");
    Type(w, "pedTaxRate", "30");
    Type(w, "pedTaxRateSale", "20");
    Click(w->btnNext());
    Type(w, "pedPrice", "10000");
    Type(w, "pedPurchaseRate", "10");
    Type(w, "pedPurchaseNumPmts", "3");
    w->Control<QComboBox>("cbxPurchasePmtPYR")->setCurrentIndex(10);
    Click(w->btnNext());
    Type(w, "oedLeasePmt", "3000");
    Type(w, "oedLeaseNumPmts", "3");
    w->Control<QComboBox>("cbxLeasePmtPYR")->setCurrentIndex(10);
    Type(w, "oedLeaseEndOptionPrice", "2000");
    Click(w->btnNext());
    Type(w, "oedDepreciate", "y");
    Type(w, "oedLife", "5");
  }

  QString Path(const QString &name) const { return dir_.filePath(name); }

  std::unique_ptr<TfrmBrolvexMain> main_;
  QString savedFolder_;
  platform::TScriptedFileDialogs dialogs_;
};

} // namespace

TEST_F(LeaseBuyCalcTest, WizardWalksThePagesAndCalculatesTheExample) {
  TadvLeaseBuy *w = Launch();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Lease v. Buy Adviser 1");
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgGeneral);
  EXPECT_FALSE(w->btnPrior()->isEnabled());
  EXPECT_FALSE(w->btnCharts()->isEnabled());
  EXPECT_EQ(w->PageControl1()->tabText(5), "CashFlows");

  EnterExample(w);
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgBusiness);
  EXPECT_EQ(w->btnNext()->text(), "&Calc");
  EXPECT_EQ(w->Control<QLineEdit>("oedDepreciate")->text(), "Y"); // typed "y"
  EXPECT_FALSE(w->btnCharts()->isEnabled());
  Click(w->btnNext());
  EXPECT_EQ(boxes_.Count(), 0) << boxes_.LastText().toStdString();
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgNarrative);
  EXPECT_EQ(w->btnNext()->text(), "&More");
  EXPECT_TRUE(w->btnCharts()->isEnabled());
  EXPECT_TRUE(w->mnuCharts()->isEnabled());
  EXPECT_TRUE(w->FNarrative()->toPlainText().contains(
      "financing will cost $640.32 more than leasing ($4,944.93 vs. $4,304.62)"));
  // The resale value at the end of financing: the computed book value.
  EXPECT_EQ(w->Control<TqdNumEdit>("pedPurchaseEndValue")->NumericValue(), 2880);
  EXPECT_FALSE(w->Control<QWidget>("pedPurchaseEndValue")->isEnabled());

  Click(w->btnNext());
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgCashFlows);
  EXPECT_FALSE(w->btnNext()->isEnabled());
  EXPECT_FALSE(w->mnuNext()->isEnabled());
  EXPECT_TRUE(w->btnCharts()->isEnabled());
  EXPECT_EQ(Grid(w, 0, 1), "Adjusted Basis:");
  EXPECT_EQ(Grid(w, 1, 1), "$10,000");
  EXPECT_EQ(Grid(w, 2, 1), "$8,000");
  EXPECT_EQ(Grid(w, 3, 1), "$4,800");
  EXPECT_EQ(Grid(w, 4, 1), "$2,880");
  EXPECT_EQ(Grid(w, 1, 26), "($4,945)");
  EXPECT_TRUE(Grid(w, 1, 0).isEmpty()); // the fixed row stays empty
  EXPECT_EQ(w->sgCashFlows()->Model().ColCount(), 33);
  EXPECT_EQ(w->sgCashFlows()->Model().RowCount(), 62);

  Click(w->btnPrior());
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgNarrative);
  EXPECT_TRUE(w->btnNext()->isEnabled());
  Click(w->btnPrior());
  EXPECT_EQ(w->btnNext()->text(), "&Calc");
  EXPECT_FALSE(w->btnCharts()->isEnabled());
  // Switching pages by tab shows the last results without calculating.
  w->GoToPage(TadvLeaseBuy::pgCashFlows);
  EXPECT_EQ(Grid(w, 4, 1), "$2,880");

  // The copy: title, inputs and narrative, then the pages.
  Click(w->btnCopy());
  const QString clip = platform::ClipboardText();
  EXPECT_TRUE(clip.startsWith("Lease v. Buy Adviser\r\n\r\nGeneral Information: ")) << clip.left(80).toStdString();
  EXPECT_TRUE(clip.contains("Adjusted Basis:                          $10,000         $8,000"));

  // A refused calculation leaves the results on screen.
  w->GoToPage(TadvLeaseBuy::pgLease);
  w->Control<QComboBox>("cbxLeasePmtPYR")->setCurrentIndex(5);
  w->GoToPage(TadvLeaseBuy::pgBusiness);
  Click(w->btnNext());
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), "Purchase and Lease frequency must be equal.");
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgNarrative);
  EXPECT_EQ(Grid(w, 1, 26), "($4,945)");
  EXPECT_TRUE(w->FNarrative()->toPlainText().contains("$640.32"));
}

TEST_F(LeaseBuyCalcTest, YesNoFieldsCountsAndOverrides) {
  TadvLeaseBuy *w = Launch();
  auto *financed = w->Control<QLineEdit>("pedTaxFinanced");
  Type(w, "pedTaxFinanced", "x");
  EXPECT_EQ(financed->text(), "N");
  Type(w, "pedTaxFinanced", "y");
  EXPECT_EQ(financed->text(), "Y");
  Type(w, "pedTaxFinanced", "7n");
  EXPECT_EQ(financed->text(), "N");
  Type(w, "pedTaxFinanced", "Y");

  auto *override = w->Control<QCheckBox>("OverrideEndPurchase");
  auto *endValue = w->Control<QWidget>("pedPurchaseEndValue");
  EXPECT_FALSE(endValue->isEnabled());
  EXPECT_EQ(override->toolTip(), "Check to enter your own\n\rresale value...");
  override->setChecked(true);
  EXPECT_TRUE(endValue->isEnabled());
  EXPECT_EQ(override->toolTip(), "Uncheck and program will\n\rcalculate a resale value...");
  EXPECT_TRUE(w->Files().Modified());

  // A count that does not fit its field is refused, not wrapped.
  Type(w, "pedBusinessUsePercent", "200");
  w->GoToPage(TadvLeaseBuy::pgBusiness);
  Click(w->btnNext());
  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), "Value is not within required range");
  EXPECT_FALSE(w->Buffer().Calculated());
  boxes_.Clear();
  w->Control<TqdNumEdit>("pedBusinessUsePercent")->SetNumericValue(100);
  Type(w, "pedPurchaseNumPmts", "40000");
  Click(w->btnCopy());
  EXPECT_EQ(boxes_.LastText(), "Value is not within required range");
  // "Y" for the financed sales tax reached the inputs (and survives a save).
  w->Control<TqdNumEdit>("pedPurchaseNumPmts")->SetNumericValue(3);
  Click(w->btnCopy());
  EXPECT_TRUE(w->Buffer().Inputs.TaxFinanced);
  dialogs_.Answer(Path("taxed"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  TbufLeaseBuy reread;
  ASSERT_TRUE(reread.LoadFromFile(Path("taxed.lb")));
  EXPECT_TRUE(reread.Inputs.TaxFinanced);
}

TEST_F(LeaseBuyCalcTest, OptionsPageEnablingRulesAndReset) {
  TadvLeaseBuy *w = Launch();
  Type(w, "pedAsset", "Truck");
  Type(w, "pedTaxRate", "30");
  w->GoToPage(TadvLeaseBuy::pgOptions);
  for (QPushButton *b : {w->btnPrint(), w->btnCopy(), w->btnReset(), w->btnPrior(), w->btnNext()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w->rbLastCalc()->isChecked());
  EXPECT_FALSE(w->gbxDefaultsAre()->isEnabled());
  EXPECT_FALSE(w->gbxLocalDefaults()->isEnabled());
  w->rbDefaults()->click();
  EXPECT_TRUE(w->gbxDefaultsAre()->isEnabled());
  EXPECT_FALSE(w->gbxLocalDefaults()->isEnabled()); // Publisher's
  w->rbLocal()->click();
  EXPECT_TRUE(w->gbxLocalDefaults()->isEnabled());
  auto *rate = w->Control<TqdNumEdit>("oedDefaultPurchaseRate");
  rate->SetNumericValue(6.5);
  w->Control<QComboBox>("cbxDefaultLeasePmtPYR")->setCurrentIndex(10);
  w->rbGlobal()->click();
  EXPECT_FALSE(w->gbxLocalDefaults()->isEnabled());
  w->rbLocal()->click();

  // Leaving the page keeps the options and enables the buttons again.
  w->GoToPage(TadvLeaseBuy::pgGeneral);
  EXPECT_TRUE(w->btnNext()->isEnabled());
  EXPECT_TRUE(w->btnReset()->isEnabled());
  EXPECT_FALSE(w->btnPrior()->isEnabled());
  EXPECT_TRUE(AppInfo->ReadBool("LeaseVsBuy", "DefaultLocal", false));

  // Reset: the local defaults over the Publisher's values, no file.
  Click(w->btnReset());
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgGeneral);
  EXPECT_TRUE(w->Control<QLineEdit>("pedAsset")->text().isEmpty());
  EXPECT_EQ(w->Control<TqdNumEdit>("pedTaxRate")->NumericValue(), 0);
  EXPECT_EQ(w->Control<TqdNumEdit>("pedPurchaseRate")->NumericValue(), 6.5);
  EXPECT_EQ(w->Control<QComboBox>("cbxLeasePmtPYR")->currentIndex(), 10);
  EXPECT_EQ(w->windowTitle(), "Lease v. Buy Adviser 1");
  EXPECT_FALSE(w->Files().HasFile());
  EXPECT_FALSE(w->Files().Modified());
}

TEST_F(LeaseBuyCalcTest, SaveOpenDropAndAFailedSave) {
  TadvLeaseBuy *w = Launch();
  EnterExample(w);
  Click(w->btnNext());
  dialogs_.Answer(Path("truck"));
  ASSERT_TRUE(w->Files().SaveFileAs());
  EXPECT_EQ(w->Files().FileName(), Path("truck.lb"));
  EXPECT_EQ(w->windowTitle(), "Lease v. Buy Adviser  - [truck.lb]");
  EXPECT_TRUE(dialogs_.Asked().back().filter.contains("Lease Calculator (*.lb)"));

  // A failed save is reported and keeps the file.
  dialogs_.Answer(Path("no/such/folder/bad"));
  EXPECT_FALSE(w->Files().SaveFileAs());
  EXPECT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(w->Files().FileName(), Path("truck.lb"));
  boxes_.Clear();

  // The main window hands the file to a new window, which calculates at once.
  main_->PendingFileName = Path("truck.lb");
  main_->OpenDataFile();
  ASSERT_EQ(Windows().size(), 2);
  TadvLeaseBuy *second = Windows().back() == w ? Windows().front() : Windows().back();
  EXPECT_EQ(second->windowTitle(), "Lease v. Buy Adviser  - [truck.lb]");
  EXPECT_EQ(second->Control<QLineEdit>("pedAsset")->text(), "Truck");
  EXPECT_EQ(Grid(second, 1, 26), "($4,945)");
  EXPECT_TRUE(second->FNarrative()->toPlainText().contains("$640.32"));
  EXPECT_FALSE(second->Files().Modified());
  Close(second);

  // A file dropped on the window opens and recalculates.
  {
    TbufLeaseBuy b;
    TadvLeaseBuyTransferRec r = b.Inputs;
    ASSERT_TRUE(b.LoadFromFile(Path("truck.lb")));
    r = b.Inputs;
    r.Price = 12000;
    r.Asset = "Van";
    b.SetInputs(r);
    ASSERT_TRUE(b.SaveToFile(Path("van.lb")));
  }
  Click(w->btnReset());
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(Path("van.lb"))});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  EXPECT_EQ(w->Files().FileName(), Path("van.lb"));
  EXPECT_EQ(w->Control<QLineEdit>("pedAsset")->text(), "Van");
  EXPECT_EQ(Grid(w, 1, 1), "$12,000");
  EXPECT_EQ(w->PageControl1()->currentIndex(), TadvLeaseBuy::pgGeneral);

  // A refused file is reported and leaves the inputs.
  QFile text(Path("notes.lb"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("A plain text file.\r\n");
  text.close();
  w->Files().OpenFile(Path("notes.lb"));
  EXPECT_TRUE(boxes_.LastText().startsWith("Data file was created with an unsupported version."))
      << boxes_.LastText().toStdString();
  EXPECT_EQ(w->Control<QLineEdit>("pedAsset")->text(), "Van");
}

TEST_F(LeaseBuyCalcTest, LastInputsAndANewWindowStartFromTheLastCalculation) {
  TadvLeaseBuy *w = Launch();
  EnterExample(w);
  Click(w->btnNext());
  // A second window takes the numbers, not the texts.
  TadvLeaseBuy *second = Launch();
  EXPECT_EQ(second->Control<TqdNumEdit>("pedPrice")->NumericValue(), 10000);
  EXPECT_TRUE(second->Control<QLineEdit>("pedAsset")->text().isEmpty());
  Close(second);
  Close(w);
  // Closed: the last inputs come from the settings.
  TadvLeaseBuy *third = Launch();
  EXPECT_EQ(third->Control<QLineEdit>("pedAsset")->text(), "Truck");
  EXPECT_EQ(third->Control<TqdNumEdit>("oedLeasePmt")->NumericValue(), 3000);
  EXPECT_EQ(third->Control<QComboBox>("cbxLeasePmtPYR")->currentIndex(), 10);
}

TEST(LeaseBuyCharts, TwelvePointsFromHalfToOneAndAHalfOfTheInput) {
  TadvLeaseBuyTransferRec in;
  in.Price = 10000;
  in.PurchaseRate = 10;
  in.LeasePmt = 3000;
  // A purchase cost of -10,000 starts the purchase line at 5,000 and raises
  // it by 10 % a point while the lease line stays at the lease cost.
  const auto charts = LeaseBuyCharts(in, -10000, -4304.62, 2063.45);
  const TLeaseBuyChart &price = charts[0];
  ASSERT_EQ(price.Purchase.size(), 12u);
  EXPECT_DOUBLE_EQ(price.Purchase[0].x(), 5000);
  EXPECT_DOUBLE_EQ(price.Purchase[0].y(), 5000);
  EXPECT_NEAR(price.Purchase[1].y(), 5500, 1e-9);
  EXPECT_NEAR(price.Purchase[11].x(), 5000 * std::pow(1.1, 11), 1e-6); // 1.4266 x the price
  EXPECT_NEAR(price.Purchase[11].x() / 10000, 1.426558, 1e-6);
  for (const QPointF &p : price.Lease)
    EXPECT_DOUBLE_EQ(p.y(), 4304.62);
  EXPECT_DOUBLE_EQ(price.XMin, 4500);
  EXPECT_DOUBLE_EQ(price.XMax, 15375);
  // 0.75 x 4,304.62 = 3,228.47 < 5,000: the minimum is 0.75 x the flat line;
  // the next value 5,000 x 1.1^12 = 15,692.14 exceeds 1.25 x 4,304.62.
  EXPECT_NEAR(price.YMin, 0.75 * 4304.62, 1e-9);
  EXPECT_NEAR(price.YMax, 1.05 * 5000 * std::pow(1.1, 12), 1e-6);

  const TLeaseBuyChart &rate = charts[1];
  ASSERT_EQ(rate.Purchase.size(), 12u);
  EXPECT_DOUBLE_EQ(rate.Purchase[0].x(), 5);
  EXPECT_NEAR(rate.Purchase[0].y(), 10000 - (2063.45 - 2063.45 * 0.5), 1e-9);
  const TLeaseBuyChart &payment = charts[2];
  ASSERT_EQ(payment.Lease.size(), 12u);
  EXPECT_DOUBLE_EQ(payment.Lease[0].y(), 4304.62 * 0.5);
  EXPECT_DOUBLE_EQ(payment.Purchase[5].y(), 10000);
  EXPECT_EQ(payment.BottomTitle, "Periodic Lease Payment Amounts");

  // A zero input gives one point instead of an endless loop.
  TadvLeaseBuyTransferRec zero;
  EXPECT_EQ(LeaseBuyCharts(zero, -1, -1, 0)[0].Purchase.size(), 1u);
}

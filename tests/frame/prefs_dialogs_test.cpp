// The preference dialogs of the main window: global defaults, assumed start
// date, reset options and default printer, driven through their widgets.
#include "frame/file_delete_form.h"
#include "frame/global_settings_form.h"
#include "frame/num_edit.h"
#include "frame/printer_form.h"
#include "frame/start_date_set_form.h"
#include "resources/string_table.h"
#include "tests/frame/main_window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QDate kDayZero(1899, 12, 30);
double Day(int y, int m, int d) { return static_cast<double>(kDayZero.daysTo(QDate(y, m, d))); }

QByteArray FileBytes(const QString &name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrefsDialogTest : public MainWindowTest {
protected:
  QString SettingsFile() const { return AppInfo->FileName(); }

  // What a new run would read from the settings file.
  QString Stored(const QString &key, const QString &section = QStringLiteral("CommonProperties")) {
    TAppInfoXML reread(SettingsFile());
    return reread.ReadString(section, key, QStringLiteral("<none>"));
  }

  static void Type(QWidget *dialog, TqdNumEdit *edit, const QString &text) {
    dialog->activateWindow();
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
};

// --- global defaults -----------------------------------------------------------

using GlobalSettingsTest = PrefsDialogTest;

TEST_F(GlobalSettingsTest, OkWithoutChangesLeavesTheFileAsItWas) {
  AppInfo->SetRate(7.1f);
  AppInfo->SetPreparer(QStringLiteral("Pat Preparer"));
  const QByteArray before = FileBytes(SettingsFile());
  TfrmGlobalSettings dialog;
  dialog.show();
  EXPECT_EQ(dialog.pedPreparedBy->text(), QStringLiteral("Pat Preparer"));
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(FileBytes(SettingsFile()), before);
  EXPECT_FLOAT_EQ(AppInfo->Rate(), 7.1f);
}

TEST_F(GlobalSettingsTest, TypedValuesAreWrittenThroughOnOkAndShownAgain) {
  {
    TfrmGlobalSettings dialog;
    dialog.show();
    Type(&dialog, dialog.NumEdit("pedDefaultRate"), QStringLiteral("8.25"));
    Type(&dialog, dialog.NumEdit("pedDefaultPoints"), QStringLiteral("1.5"));
    dialog.Combo("cbxDefaultPYR")->setCurrentIndex(2); // BiWeekly
    dialog.pedDataPath->setText(QStringLiteral("/no/such/folder"));
    dialog.pedPreparedBy->setText(QString(50, QLatin1Char('x')));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  }
  EXPECT_EQ(Stored(QStringLiteral("RateText")), QStringLiteral("8.25"));
  EXPECT_EQ(Stored(QStringLiteral("PointsText")), QStringLiteral("1.5"));
  EXPECT_EQ(Stored(QStringLiteral("PYRText")), QStringLiteral("2"));
  // A path is kept as typed; a preparer keeps its first 40 characters.
  EXPECT_EQ(Stored(QStringLiteral("DataPath")), QStringLiteral("/no/such/folder"));
  EXPECT_EQ(Stored(QStringLiteral("Preparer")), QString(40, QLatin1Char('x')));

  TfrmGlobalSettings again;
  EXPECT_DOUBLE_EQ(static_cast<double>(again.NumEdit("pedDefaultRate")->NumericValue()), 8.25);
  EXPECT_EQ(again.Combo("cbxDefaultPYR")->currentIndex(), 2);
}

TEST_F(GlobalSettingsTest, CancelWritesNothingEvenAfterTheDefaultsButton) {
  AppInfo->SetRate(9.5f);
  AppInfo->SetPYR(2);
  const QByteArray before = FileBytes(SettingsFile());
  TfrmGlobalSettings dialog;
  dialog.show();
  Type(&dialog, dialog.NumEdit("pedDefaultRate"), QStringLiteral("6"));
  QTest::mouseClick(dialog.btnPublisher, Qt::LeftButton);
  EXPECT_EQ(dialog.Combo("cbxDefaultPYR")->currentIndex(), 5); // the publisher's Monthly
  QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(FileBytes(SettingsFile()), before);
  EXPECT_FLOAT_EQ(AppInfo->Rate(), 9.5f);
}

TEST_F(GlobalSettingsTest, DefaultsThenOkGivesEveryFieldItsPublisherValueOnEveryPage) {
  AppInfo->SetRate(9.5f);
  AppInfo->SetCmpPYR(1);
  AppInfo->SetAmortLongInterestPmtMthd(0);
  AppInfo->SetMACRSDeprecionMthd(0);
  AppInfo->SetPV(25000);
  AppInfo->SetUseforStartingDate(0);
  AppInfo->SetMarginalTaxRate(28);
  AppInfo->SetDataPath(QStringLiteral("/data"));
  AppInfo->SetPreparer(QStringLiteral("Someone"));
  TfrmGlobalSettings dialog;
  dialog.show();
  // Only the first page shows.
  EXPECT_TRUE(dialog.pcGlobal->tabBar()->isHidden());
  EXPECT_EQ(dialog.pcGlobal->currentIndex(), 0);
  EXPECT_FALSE(dialog.Combo("cbxDefaultRateType")->isEnabled());
  QTest::mouseClick(dialog.btnPublisher, Qt::LeftButton);
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

  // As the next run reads them (values equal to the store's own defaults
  // need no entry in the file).
  TAppInfoXML r(SettingsFile());
  EXPECT_FLOAT_EQ(r.Rate(), 0);
  EXPECT_EQ(r.CmpPYR(), 6);
  EXPECT_EQ(r.PYR(), 5);
  EXPECT_EQ(r.AmortPointsAre(), 1);
  EXPECT_EQ(r.AmortLongInterestPmtMthd(), 3);
  EXPECT_EQ(r.AmortLongInterestCalcMthd(), 2);
  EXPECT_EQ(r.MACRSDeprecionMthd(), 1);  // page 3
  EXPECT_EQ(r.PV(), 0);                  // page 3
  EXPECT_FLOAT_EQ(r.MarginalTaxRate(), 0); // page 3
  EXPECT_EQ(r.UseforStartingDate(), 2);  // page 2
  EXPECT_EQ(Stored(QStringLiteral("UseforStartingDateText")), QStringLiteral("2"));
  EXPECT_EQ(Stored(QStringLiteral("MACRSDeprecionMthdText")), QStringLiteral("1"));
  EXPECT_EQ(AppInfo->DataPath(), QString());
  EXPECT_EQ(AppInfo->Preparer(), QString());
}

// --- assumed start date --------------------------------------------------------

using StartDateTest = PrefsDialogTest;

TEST(AssumedStartDateRule, RulesAcrossMonthAndYearEnds) {
  struct Case {
    int rule;
    double today;
    double expected;
  } cases[] = {
      {0, Day(2026, 12, 31), Day(2026, 12, 31)}, {1, Day(2026, 12, 31), Day(2027, 1, 1)},
      {1, Day(2028, 2, 28), Day(2028, 2, 29)},   {2, Day(2026, 3, 31), Day(2026, 3, 1)},
      {3, Day(2026, 1, 31), Day(2026, 2, 1)},    {3, Day(2026, 12, 15), Day(2027, 1, 1)},
      {2, Day(2026, 1, 1), Day(2026, 1, 1)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AssumedStartDateByRule(c.rule, c.today), c.expected) << "rule " << c.rule << " on " << c.today;
}

TEST_F(StartDateTest, AFixedDateIsStoredAndTheRuleKept) {
  AppInfo->SetAssumedStartDateMthd(1);
  OpenStore(); // the rule gives the date at start-up
  TfrmStartDateSettings dialog;
  dialog.SetValues(AppInfo->AssumedStartDateMthd(), AppInfo->AssumedStartDate());
  dialog.show();
  EXPECT_TRUE(dialog.rbAssumedStartDateMthd->isChecked());
  EXPECT_FALSE(dialog.dtAssumedStartDate->isEnabled());
  // The picker shows the date the rule gives today (tomorrow).
  EXPECT_EQ(dialog.dtAssumedStartDate->date(), QDate(2026, 12, 14));
  QTest::mouseClick(dialog.rbAssumedStartDate, Qt::LeftButton);
  EXPECT_TRUE(dialog.dtAssumedStartDate->isEnabled());
  EXPECT_FALSE(dialog.cbxAssumedStartDateMthd->isEnabled());
  dialog.dtAssumedStartDate->setDate(QDate(2027, 3, 31));
  QTest::mouseClick(dialog.btnClose, Qt::LeftButton);

  EXPECT_EQ(Stored(QStringLiteral("AssumedStartDateOptedText")), QStringLiteral("1"));
  EXPECT_EQ(Stored(QStringLiteral("AssumedStartDateDefaultText")), QStringLiteral("03/31/2027"));
  EXPECT_EQ(Stored(QStringLiteral("AssumedStartDateMthdText")), QStringLiteral("1"));
  EXPECT_EQ(AppInfo->AssumedStartDate(), Day(2027, 3, 31));
  // The next run keeps the fixed date.
  OpenStore();
  EXPECT_EQ(AppInfo->AssumedStartDate(), Day(2027, 3, 31));

  // Reopened, the fixed date shows with the rule list disabled.
  TfrmStartDateSettings reopened;
  reopened.SetValues(AppInfo->AssumedStartDateMthd(), AppInfo->AssumedStartDate());
  EXPECT_TRUE(reopened.rbAssumedStartDate->isChecked());
  EXPECT_FALSE(reopened.cbxAssumedStartDateMthd->isEnabled());
  EXPECT_EQ(reopened.dtAssumedStartDate->date(), QDate(2027, 3, 31));
}

TEST_F(StartDateTest, FirstOfNextMonthOnTheLastOfJanuary) {
  facts_.Facts().now = QDateTime(QDate(2027, 1, 31), QTime(8, 0));
  OpenStore();
  const double fixed = AppInfo->AssumedStartDateDefault();
  TfrmStartDateSettings dialog;
  dialog.SetValues(AppInfo->AssumedStartDateMthd(), AppInfo->AssumedStartDate());
  dialog.show();
  dialog.cbxAssumedStartDateMthd->setCurrentIndex(3);
  QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
  EXPECT_EQ(AppInfo->AssumedStartDate(), Day(2027, 2, 1));
  TAppInfoXML r(SettingsFile());
  EXPECT_EQ(r.AssumedStartDateMthd(), 3);
  EXPECT_FALSE(r.AssumedStartDateOpted());
  EXPECT_EQ(r.AssumedStartDate(), Day(2027, 2, 1));
  EXPECT_EQ(AppInfo->AssumedStartDateDefault(), fixed);
}

TEST_F(StartDateTest, CancelAfterChangingBothChangesNothing) {
  AppInfo->SetAssumedStartDateMthd(0);
  OpenStore();
  const QByteArray before = FileBytes(SettingsFile());
  const double assumed = AppInfo->AssumedStartDate();
  TfrmStartDateSettings dialog;
  dialog.SetValues(AppInfo->AssumedStartDateMthd(), AppInfo->AssumedStartDate());
  dialog.show();
  dialog.cbxAssumedStartDateMthd->setCurrentIndex(2);
  QTest::mouseClick(dialog.rbAssumedStartDate, Qt::LeftButton);
  dialog.dtAssumedStartDate->setDate(QDate(2030, 1, 1));
  QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  EXPECT_EQ(FileBytes(SettingsFile()), before);
  EXPECT_EQ(AppInfo->AssumedStartDate(), assumed);
  EXPECT_FALSE(AppInfo->AssumedStartDateOpted());
}

// --- reset options -------------------------------------------------------------

using ResetOptionsTest = PrefsDialogTest;

TEST_F(ResetOptionsTest, YesLeavesAFreshSettingsFileWithTheFirstRunDefaultsAndNoLastFiles) {
  AppInfo->SetRunTimes(7);
  AppInfo->SetRate(9.5f);
  AppInfo->SetShowHints(false);
  AppInfo->WriteString(QStringLiteral("Loan_calc"), QStringLiteral("PVText"), QStringLiteral("1234"));
  for (const QString &name : LastInputFileNames()) {
    QFile file(FilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("last");
  }
  facts_.Facts().now = QDateTime(QDate(2027, 2, 3), QTime(10, 0));

  TfrmFileDeleteFormSettings dialog;
  dialog.ShowTexts();
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), LoadStr(Sid::SResetCaption));
  EXPECT_EQ(dialog.lResetInfo1->text(), QStringLiteral("Do you want to reset all program options?"));
  QTest::mouseClick(dialog.btnContinue, Qt::LeftButton);

  EXPECT_EQ(boxes_.Count(), 0);
  for (const QString &name : LastInputFileNames())
    EXPECT_FALSE(QFile::exists(FilePath(name))) << qPrintable(name);
  ASSERT_TRUE(QFile::exists(FilePath(QStringLiteral("Brolvex.xml"))));
  EXPECT_EQ(AppInfo->RunTimes(), 0);
  EXPECT_FLOAT_EQ(AppInfo->Rate(), 0);
  EXPECT_TRUE(AppInfo->ShowHints());
  EXPECT_EQ(AppInfo->UserName(), QStringLiteral("Test Owner"));
  EXPECT_EQ(AppInfo->Organization(), QStringLiteral("Test Organization"));
  // The new file holds the first-run defaults already, and nothing of before.
  TAppInfoXML reread(FilePath(QStringLiteral("Brolvex.xml")));
  EXPECT_EQ(reread.RunTimes(), 0);
  EXPECT_EQ(reread.FirstRunDate(), AppInfo->FirstRunDate());
  EXPECT_EQ(reread.UserName(), QStringLiteral("Test Owner"));
  EXPECT_EQ(reread.ReadString(QStringLiteral("Loan_calc"), QStringLiteral("PVText"), QStringLiteral("gone")),
            QStringLiteral("gone"));
  // The run that made the reset counts once when it ends.
  DoneAppInfo();
  TAppInfoXML next(FilePath(QStringLiteral("Brolvex.xml")));
  EXPECT_EQ(next.RunTimes(), 1);
}

TEST_F(ResetOptionsTest, ASettingsFileThatCannotBeRemovedResetsNothing) {
  AppInfo->SetRate(9.5f);
  QFile last(FilePath(QStringLiteral("Last.amo")));
  ASSERT_TRUE(last.open(QIODevice::WriteOnly));
  last.write("last");
  last.close();
  const TAppInfoXML *store = AppInfo.get();
  const QByteArray before = FileBytes(SettingsFile());

  TfrmFileDeleteFormSettings dialog;
  QStringList asked;
  dialog.Remover = [&asked](const QString &name) {
    asked << QFileInfo(name).fileName();
    return false; // locked
  };
  dialog.show();
  QTest::mouseClick(dialog.btnContinue, Qt::LeftButton);

  ASSERT_EQ(boxes_.Count(), 1);
  EXPECT_EQ(boxes_.LastText(), QStringLiteral("Program Options failed to reset!"));
  // Nothing else was touched: not the last inputs, not the store.
  EXPECT_EQ(asked, QStringList{QStringLiteral("Brolvex.xml")});
  EXPECT_TRUE(QFile::exists(FilePath(QStringLiteral("Last.amo"))));
  EXPECT_EQ(AppInfo.get(), store);
  EXPECT_FLOAT_EQ(AppInfo->Rate(), 9.5f);
  EXPECT_EQ(FileBytes(SettingsFile()), before);
}

TEST_F(ResetOptionsTest, NoLeavesEverything) {
  const TAppInfoXML *store = AppInfo.get();
  TfrmFileDeleteFormSettings dialog;
  dialog.show();
  QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(AppInfo.get(), store);
  EXPECT_TRUE(QFile::exists(SettingsFile()));
}

// --- default printer -----------------------------------------------------------

using PrinterDialogTest = PrefsDialogTest;

TEST_F(PrinterDialogTest, TheChosenPrinterIsStoredOnOkAndShownWhenReopened) {
  facts_.Facts().printers = {QStringLiteral("Office Laser"), QStringLiteral("Label Printer"),
                             QStringLiteral("Photo Inkjet")};
  facts_.Facts().defaultPrinter = QStringLiteral("Office Laser");
  {
    TfrmSetPrinter dialog;
    dialog.show();
    EXPECT_EQ(dialog.lstbxPrinters->count(), 3);
    EXPECT_EQ(dialog.WinPrinter->text(), QStringLiteral("Office Laser"));
    // The store's "DefaultPrinter" names no printer: the system's is selected.
    EXPECT_EQ(dialog.lstbxPrinters->currentItem()->text(), QStringLiteral("Office Laser"));
    EXPECT_EQ(dialog.AppPrinter->text(), QStringLiteral("DefaultPrinter"));
    dialog.lstbxPrinters->setCurrentRow(2);
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  }
  EXPECT_EQ(AppInfo->DefaultPrinter(), QStringLiteral("DefaultPrinter"));
  {
    TfrmSetPrinter dialog;
    dialog.show();
    dialog.lstbxPrinters->setCurrentRow(2);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  }
  EXPECT_EQ(Stored(QStringLiteral("DefaultPrinter"), QStringLiteral("Printer")), QStringLiteral("Photo Inkjet"));
  TfrmSetPrinter reopened;
  reopened.show();
  EXPECT_EQ(reopened.lstbxPrinters->currentItem()->text(), QStringLiteral("Photo Inkjet"));
  EXPECT_EQ(reopened.AppPrinter->text(), QStringLiteral("Photo Inkjet"));
  // A stored part of a name selects the printer that contains it.
  AppInfo->SetDefaultPrinter(QStringLiteral("label"));
  TfrmSetPrinter partial;
  partial.show();
  EXPECT_EQ(partial.lstbxPrinters->currentItem()->text(), QStringLiteral("Label Printer"));
}

} // namespace

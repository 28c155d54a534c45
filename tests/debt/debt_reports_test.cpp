// The debt adviser's reports through the window: the Print popup and the
// Reports menu, the payment schedule and the comprehensive report as the
// report kit lays them out, and their templates found beside the program.
// The example: Visa 1,000 at 18 %, current 100, minimum 20 and 2 %; Car
// 5,000 at 9 %, current 200, minimum 100 and 2 %; first payments 02/2025.
// Figures from python3's decimal module, interest rounded to the cent each
// month: current payback 6,649.53 paid, 649.53 interest (Visa 10 x 100.00
// then 91.62 in 12/2025; Car 27 x 200.00 then 157.91 in 05/2027); the level
// payment plan 6,552.81 paid, 552.81 interest, 22 months (300.00 a month:
// Visa 5 x 200.00 and 47.54, Car 5 x 100.00, 252.46, then 300.00 to 252.81).
// BROLVEX_REPORT_DIR: every report is also written there as PDF.
#include "debt/debt_adviser.h"

#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "frame/settings/settings_folder.h"
#include "engine/text_format.h"
#include "platform/report_kit.h"
#include "schedule/accnt_form.h"
#include "tests/calculators/calc_test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Answers the account dialog that opens next: OK with a name, or Skip.
void AnswerAccount(bool ok) {
  QTimer::singleShot(0, qApp, [ok] {
    auto *form = qobject_cast<TfrmAccountInfo *>(QApplication::activeModalWidget());
    if (!form)
      return;
    if (ok) {
      form->oedFName->setText(QStringLiteral("Jane"));
      form->oedLName->setText(QStringLiteral("Doe"));
      QTest::mouseClick(form->btnOK, Qt::LeftButton);
    } else {
      QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    }
  });
}

// The lines of a page as "a|b|c" with blanks left out.
QStringList Lines(const platform::TPreparedPage &page) {
  QStringList out;
  for (QString line : page.LineTexts(QStringLiteral("|")))
    out << line.remove(QLatin1Char(' '));
  return out;
}

bool HasLine(const platform::TPreparedPage &page, QString text) {
  return Lines(page).contains(text.remove(QLatin1Char(' ')));
}

// The page that holds a line, or null.
const platform::TPreparedPage *PageWith(const platform::TRecordedReport &report, const QString &text) {
  for (const platform::TPreparedPage &page : report.Pages)
    if (HasLine(page, text))
      return &page;
  return nullptr;
}

QString Dump(const platform::TRecordedReport &report) {
  QString out;
  for (size_t i = 0; i < report.Pages.size(); ++i)
    out += QStringLiteral("--- page %1\n").arg(i + 1) + Lines(report.Pages[i]).join(QLatin1Char('\n')) + u'\n';
  return out;
}

class DebtReportsTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    facts_.Facts().now = QDateTime(QDate(2025, 1, 10), QTime(9, 0));
    savedFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + u'/';
    RegisterCalcWindowKind(TCalcKind::DebtAdviser, [](QWidget *owner) { return new TadvDebtAdviser(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
    const QString outDir = qEnvironmentVariable("BROLVEX_REPORT_DIR");
    recorder_.OnPreview = [this, outDir](platform::TReport &r) {
      if (!outDir.isEmpty())
        r.Export(platform::TReportExport::Pdf,
                 outDir + QStringLiteral("/%1-%2-%3.pdf")
                              .arg(QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                              .arg(++exported_)
                              .arg(QFileInfo(r.TemplateName()).baseName()));
    };
  }

  void TearDown() override {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::DebtAdviser);
    SettingsFolder = savedFolder_;
    CalcTest::TearDown();
  }

  TadvDebtAdviser *Launch() {
    QTest::mouseClick(main_->LaunchButton(TCalcKind::DebtAdviser), Qt::LeftButton);
    for (const TCalcWindowSlot &slot : main_->CalcWindows[static_cast<int>(TCalcKind::DebtAdviser)])
      if (auto *w = qobject_cast<TadvDebtAdviser *>(slot.data())) {
        QApplication::setActiveWindow(w);
        return w;
      }
    ADD_FAILURE() << "no debt adviser window opened";
    return nullptr;
  }

  static void Type(QWidget *edit, const QString &keys) {
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && !qobject_cast<TEzNumEd *>(edit))
      line->selectAll();
    QTest::keyClicks(edit, keys);
  }

  static void Click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

  static void EnterDebt(TadvDebtAdviser *w, const char *name, const char *balance, const char *rate, const char *pmt,
                        const char *minPmt) {
    Click(w->btnAdd());
    Type(w->edNameOfDebt(), QLatin1String(name));
    Type(w->edDebtBalance(), QLatin1String(balance));
    Type(w->edInterestRate(), QLatin1String(rate));
    Type(w->edCurrentPayment(), QLatin1String(pmt));
    Type(w->edMinimumPaymentPercent(), QStringLiteral("2"));
    if (!w->chkMinimumPayment()->isChecked())
      Click(w->chkMinimumPayment());
    Type(w->edMinimumPayment(), QLatin1String(minPmt));
    Type(w->edPmtDueDay(), QStringLiteral("15"));
    Click(w->btnSave());
  }

  TadvDebtAdviser *LaunchExample() {
    TadvDebtAdviser *w = Launch();
    EnterDebt(w, "Visa", "1000", "18", "100", "20");
    EnterDebt(w, "Car", "5000", "9", "200", "100");
    return w;
  }

  // The Print popup's items as the user would see them on the active page.
  static QStringList PopupItems(TadvDebtAdviser *w) {
    emit w->PrintMenu()->aboutToShow();
    QStringList out;
    for (QAction *a : w->PrintMenu()->actions())
      if (a->isVisible())
        out << a->text();
    return out;
  }

  static QAction *ReportsItem(TadvDebtAdviser *w, const char *name) {
    auto *menu = w->findChild<QMenu *>(QStringLiteral("mnuReports"));
    if (!menu)
      return nullptr;
    emit menu->aboutToShow();
    for (QAction *a : menu->actions())
      if (a->objectName() == QLatin1String(name))
        return a;
    return nullptr;
  }

  std::unique_ptr<TfrmBrolvexMain> main_;
  QString savedFolder_;
  platform::TReportRecorder recorder_;
  int exported_ = 0;
};

} // namespace

TEST_F(DebtReportsTest, PrintPopupAndReportsMenuFollowThePages) {
  TadvDebtAdviser *w = LaunchExample();
  QAction *payment = ReportsItem(w, "mnuPaymentSchedule");
  QAction *complete = ReportsItem(w, "mnuCompleteReport");
  ASSERT_TRUE(payment && complete);
  auto *reports = w->findChild<QMenu *>(QStringLiteral("mnuReports"));
  QStringList items;
  for (QAction *a : reports->actions())
    items << a->text();
  EXPECT_EQ(items, QStringList({"Debt Reduction &Results", "Payment Schedule", "&Comprehensive Report..."}));
  // The menus stand in their order.
  QStringList menus;
  for (QAction *a : w->menuBar()->actions())
    menus << a->text();
  EXPECT_EQ(menus.indexOf("Reports"), menus.indexOf("Navigate") - 1);

  // Debts page: no print, so neither report item.
  EXPECT_FALSE(payment->isEnabled());
  EXPECT_FALSE(complete->isEnabled());
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  EXPECT_TRUE(payment->isEnabled());
  EXPECT_TRUE(complete->isEnabled());
  EXPECT_EQ(PopupItems(w), QStringList({"This schedule only....", "Payment Schedule...", "Comprehensive report... "}));
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  EXPECT_FALSE(payment->isEnabled());
  EXPECT_FALSE(complete->isEnabled());
  w->GoToPage(TadvDebtAdviser::kPageAnalysis);
  EXPECT_FALSE(payment->isEnabled());
  EXPECT_TRUE(complete->isEnabled());
  EXPECT_EQ(PopupItems(w), QStringList({"This summary page only...", "Payment Schedule...", "Comprehensive report... "}));
  w->GoToPage(TadvDebtAdviser::kPageOptions);
  EXPECT_FALSE(complete->isEnabled());

  // "Debt Reduction Results" of the Reports menu goes to that page.
  ReportsItem(w, "mnuDebtResults")->trigger();
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPageResults);
  EXPECT_TRUE(payment->isEnabled());
}

TEST_F(DebtReportsTest, PaymentScheduleOfThePaybackAndOfThePlan) {
  TadvDebtAdviser *w = LaunchExample();
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  AnswerAccount(false);
  ReportsItem(w, "mnuPaymentSchedule")->trigger();
  ASSERT_EQ(recorder_.Reports().size(), 1u);
  const platform::TRecordedReport &payback = recorder_.Last();
  EXPECT_EQ(payback.Template, "payment_schedule.FR3");
  const QString dump = Dump(payback);
  ASSERT_EQ(payback.Pages.size(), 1u) << dump.toStdString();
  const platform::TPreparedPage &page = payback.Pages[0];
  EXPECT_TRUE(HasLine(page, "Payment Schedule (Current Payback)")) << dump.toStdString();
  // The debts (balance without currency symbol, the rate as a number).
  EXPECT_TRUE(HasLine(page, "(B) Car | 5,000.00 | 9.0000% | 15 | $200.00 | $100.00 | 2")) << dump.toStdString();
  EXPECT_TRUE(HasLine(page, "(C) Visa | 1,000.00 | 18.0000% | 15 | $100.00 | $20.00 | 1"));
  // Each year: the months' captions, every debt's row, the year's totals.
  EXPECT_TRUE(HasLine(page, "2025 | Jan | Feb | Mar | Apr | May | Jun | Jul | Aug | Sep | Oct | Nov | Dec"));
  EXPECT_TRUE(HasLine(page, "Car | -- | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 200.00"));
  EXPECT_TRUE(HasLine(page, "Visa | -- | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 91.62"));
  EXPECT_TRUE(HasLine(page, "Annual Total: | -- | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 291.62"));
  EXPECT_TRUE(HasLine(page, "Car | 200.00 | 200.00 | 200.00 | 200.00 | 157.91 | -- | -- | -- | -- | -- | -- | --"));
  EXPECT_TRUE(HasLine(page, "Visa | -- | -- | -- | -- | -- | -- | -- | -- | -- | -- | -- | --"));
  EXPECT_TRUE(HasLine(page, "Annual Total: | 200.00 | 200.00 | 200.00 | 200.00 | 157.91 | -- | -- | -- | -- | -- | -- | --"));
  EXPECT_EQ(w->PaymentTable().Count(), 6);
  // The account dialog skipped: no borrower footer.
  EXPECT_EQ(page.Find("PreparedForMemo"), nullptr);

  // From the results page: the level payment plan, 22 months.
  w->GoToPage(TadvDebtAdviser::kPageResults);
  AnswerAccount(true);
  ReportsItem(w, "mnuPaymentSchedule")->trigger();
  ASSERT_EQ(recorder_.Reports().size(), 2u);
  const platform::TPreparedPage &plan = recorder_.Last().Pages.at(0);
  EXPECT_TRUE(HasLine(plan, "Payment Schedule (Debt Reduction)")) << Dump(recorder_.Last()).toStdString();
  // Level payment: 300.00 a month in all; Visa's 47.54 in July frees the
  // rest to Car (252.46), whose last payment is 252.81 in 11/2026.
  EXPECT_TRUE(HasLine(plan, "Visa | -- | 200.00 | 200.00 | 200.00 | 200.00 | 200.00 | 47.54 | -- | -- | -- | -- | --"))
      << Dump(recorder_.Last()).toStdString();
  EXPECT_TRUE(HasLine(plan, "Car | -- | 100.00 | 100.00 | 100.00 | 100.00 | 100.00 | 252.46 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00"));
  EXPECT_TRUE(HasLine(plan, "Annual Total: | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 300.00 | 252.81 | --"));
  long double total = 0;
  for (const TMonthlyTransactionClass *row : w->PaymentTable())
    for (double amount : row->Months)
      total += amount;
  EXPECT_NEAR(static_cast<double>(total), 6552.81, 1e-9);
  const platform::TReportItem *footer = plan.Find("PreparedForMemo");
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->Text, "Prepared For:  Jane Doe");
}

TEST_F(DebtReportsTest, ComprehensiveReportFromThePaybackPage) {
  AppInfo->SetShowAlternateColor(true);
  TadvDebtAdviser *w = LaunchExample();
  // The plan was never shown: the report calculates it.
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  AnswerAccount(true);
  const QString shownInterest = w->PaybackLabels()[4]->text();
  emit w->PrintMenu()->aboutToShow();
  QAction *item = nullptr;
  for (QAction *a : w->PrintMenu()->actions())
    if (a->objectName() == QLatin1String("mnuPrint"))
      item = a;
  ASSERT_TRUE(item);
  item->trigger();
  ASSERT_EQ(recorder_.Reports().size(), 1u);
  const platform::TRecordedReport &report = recorder_.Last();
  EXPECT_EQ(report.Template, "debt_A.fr3");
  const std::string dump = Dump(report).toStdString();

  const platform::TPreparedPage *summary = PageWith(report, "Debt Reduction Adviser 1");
  ASSERT_TRUE(summary) << dump;
  EXPECT_TRUE(HasLine(*summary, "Total Balance of All Debts: | $6,000.00")) << dump;
  EXPECT_TRUE(HasLine(*summary, "Number of Debts: | 2"));
  EXPECT_TRUE(HasLine(*summary, "Prepared For: Jane Doe"));
  EXPECT_TRUE(HasLine(*summary, "Months Required: | 28 | Months Required: | 22")) << dump;
  EXPECT_TRUE(HasLine(*summary, "Debt Free Date: | 05/2027 | Debt Free Date: | 11/2026")) << dump;
  const platform::TPreparedPage *charts = PageWith(report, "Debt Reduction Plan: Level Payment");
  ASSERT_TRUE(charts) << dump;
  const platform::TReportItem *interest = charts->Find("Chart2");
  ASSERT_TRUE(interest && interest->ChartSeries.size() == 2);
  EXPECT_DOUBLE_EQ(interest->ChartSeries[0].Points.at(0).Value, 649.53);
  EXPECT_DOUBLE_EQ(interest->ChartSeries[1].Points.at(0).Value, 552.81);
  EXPECT_TRUE(PageWith(report, "(C) Visa | $1,000.00 | 18.0000% | $100.00 | $20.00 | 1")) << dump;
  EXPECT_TRUE(PageWith(report, "Totals: | $6,000.00 | $300.00 | $120.00")) << dump;

  // Both schedules of all debts with their totals.
  const platform::TPreparedPage *payback = PageWith(report, "Current Payback Schedule");
  ASSERT_TRUE(payback) << dump;
  EXPECT_TRUE(HasLine(*payback, "B | 1 | 02/2025 | $200.00 | $162.50 | $37.50 | $4,837.50")) << dump;
  EXPECT_TRUE(PageWith(report, "Totals: | $6,649.53 | $6,000.00 | $649.53")) << dump;
  const platform::TPreparedPage *plan = PageWith(report, "Debt Reduction Schedule");
  ASSERT_TRUE(plan) << dump;
  EXPECT_TRUE(PageWith(report, "Totals: | $6,552.81 | $6,000.00 | $552.81")) << dump;
  // No reinvestment: no investment page, no gain.
  EXPECT_FALSE(PageWith(report, "Investment Schedule")) << dump;
  EXPECT_FALSE(summary->Find("lGain") && !summary->Find("lGain")->Text.isEmpty());
  // Shading on (the preference), the borrower footer after OK.
  EXPECT_TRUE(payback->Find("memo1"));
  EXPECT_TRUE(summary->Find("PreparedForHeading"));
  // The window still shows, and copies, the payback.
  EXPECT_EQ(w->ActivePage(), TadvDebtAdviser::kPagePayback);
  EXPECT_EQ(w->PaybackLabels()[4]->text(), shownInterest);

  // With a reinvestment plan at 5 %: the investment page and the gain.
  w->GoToPage(TadvDebtAdviser::kPageMethods);
  if (!w->chkReinvestMthd()->isChecked())
    w->chkReinvestMthd()->click();
  w->edReinvest()->SetNumericValue(5);
  w->GoToPage(TadvDebtAdviser::kPageResults);
  AnswerAccount(false);
  ReportsItem(w, "mnuCompleteReport")->trigger();
  ASSERT_EQ(recorder_.Reports().size(), 2u);
  const platform::TRecordedReport &invested = recorder_.Last();
  const std::string dump2 = Dump(invested).toStdString();
  const platform::TPreparedPage *investment = PageWith(invested, "Investment Schedule");
  ASSERT_TRUE(investment) << dump2;
  const QString gain = Format(QStringLiteral("%10.2m"), {static_cast<long double>(w->Buffer().ReinvestmentGain)});
  EXPECT_GT(w->Buffer().ReinvestmentGain, 0);
  // The freed payments add up to the difference of the payment totals
  // (6,649.53 - 6,552.81); the gain is their value at the end.
  EXPECT_TRUE(HasLine(*investment, "Totals: | $96.72 | ($38.43)")) << dump2;
  EXPECT_TRUE(PageWith(invested, QStringLiteral("Investing the payments once the debts are paid off will result in a gain of: | ") +
                                     gain)) << dump2;
  EXPECT_EQ(invested.Pages.back().Find("PreparedForHeading"), nullptr);
}

// Every template of the adviser is looked for beside the program first.
TEST_F(DebtReportsTest, TemplatesLoadFromTheProgramsFolder) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/reports");
  if (QDir(folder).exists())
    GTEST_SKIP() << "a reports folder beside the test program";
  ASSERT_TRUE(QDir().mkpath(folder));
  const char *const names[] = {"debt_analysis.FR3", "debt_analysis_chart.FR3", "payment_schedule.FR3", "debt_A.fr3"};
  for (const char *name : names) {
    QFile builtIn(QStringLiteral(":/reports/") + QLatin1String(name));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly)) << name;
    QString text = QString::fromUtf8(builtIn.readAll());
    const int at = text.indexOf(QStringLiteral("<Report Title=\""));
    ASSERT_GE(at, 0) << name;
    text.insert(at + 15, QStringLiteral("Beside the program: "));
    QFile copy(folder + u'/' + QLatin1String(name));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(text.toUtf8());
  }
  TadvDebtAdviser *w = LaunchExample();
  w->GoToPage(TadvDebtAdviser::kPagePayback);
  AnswerAccount(false);
  w->PrintSchedule();
  AnswerAccount(false);
  w->PrintPaymentSchedule();
  AnswerAccount(false);
  w->PrepareComprehensiveReport();
  w->GoToPage(TadvDebtAdviser::kPageResults);
  w->GoToPage(TadvDebtAdviser::kPageAnalysis);
  w->PrintSummaryPage();
  QDir(folder).removeRecursively();
  ASSERT_EQ(recorder_.Reports().size(), 4u);
  for (const platform::TRecordedReport &r : recorder_.Reports())
    EXPECT_TRUE(r.Title.startsWith("Beside the program: ")) << r.Template.toStdString();
}

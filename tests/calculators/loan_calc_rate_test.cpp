// The loan calculator's rate solve through its window: a payment solved from
// a rate comes back as that rate. Until the engine's rate search was made
// safe, 100,000 over 360 months at 16 % came back as -2,383.44 %.
#include "calculators/loan_calc.h"

#include "frame/calc_window_registry.h"
#include "frame/main_window.h"
#include "frame/num_edit.h"
#include "tests/calculators/calc_test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class LoanCalcRateTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    RegisterCalcWindowKind(TCalcKind::Loan, [](QWidget *owner) { return new TcalcLoan(owner); });
    main_ = std::make_unique<TfrmBrolvexMain>();
    main_->show();
  }

  void TearDown() override {
    main_.reset();
    UnregisterCalcWindowKind(TCalcKind::Loan);
    CalcTest::TearDown();
  }

  static void Type(TEzNumEd *edit, const char *keys) {
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTest::keyClicks(edit, QLatin1String(keys));
  }

  static void Click(QAbstractButton *button) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  }

  std::unique_ptr<TfrmBrolvexMain> main_;
};

} // namespace

TEST_F(LoanCalcRateTest, RateComesBackFromThePaymentItSolved) {
  QTest::mouseClick(main_->LaunchButton(TCalcKind::Loan), Qt::LeftButton);
  auto *w = qobject_cast<TcalcLoan *>(main_->CalcWindows[static_cast<int>(TCalcKind::Loan)][0].data());
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(w);

  Type(w->oedPV, "100000");
  Type(w->oedNumPmts, "360");
  Type(w->oedRate, "16");
  Type(w->oedPmt, "0");
  Click(w->btnCalc());
  // By hand (python decimal): 100000 x (0.16/12) / (1 - (1 + 0.16/12)^-360)
  // = 1,344.7570.
  EXPECT_EQ(w->oedPmt->NumericValue(), 1344.76L);

  Type(w->oedRate, "0");
  Click(w->btnCalc());
  EXPECT_EQ(boxes_.Count(), 0);
  // The rate that 1,344.76 repays exactly (python decimal, bisection):
  // 16.0000372 %.
  EXPECT_NEAR(double(w->oedRate->NumericValue()), 16.0000372, 1e-6);
  EXPECT_EQ(w->oedRate->GetDisplayText().left(6), QStringLiteral("16.000"));
}

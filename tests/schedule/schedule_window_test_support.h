#pragma once
// Helpers of the schedule window's tests: acting on a modal dialog from
// inside its own event loop, and plain schedule rows.

#include "engine/cash_events.h"
#include "engine/date_math.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Queues Act for the modal dialog that the next call opens: Act runs inside
// that dialog's event loop with the dialog (nullptr when none opened).
inline void WhenModal(std::function<void(QWidget *)> act) {
  QTimer::singleShot(0, qApp, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
}

template <class T> T *ModalAs(QWidget *w) { return qobject_cast<T *>(w); }

// A monthly schedule of rows as a calculation leaves it: the loan row of
// Amount on Date, then Count payments of Payment a month later each, the
// payments flagged as solved.
inline void MakeMonthlyRows(TTransactionsList &rows, double date, long double amount, int count,
                            long double payment, long double annualRate) {
  rows.Clear();
  TTransactionClass *loan = rows.NewRow();
  loan->Event = EventKind::Loan;
  loan->dTransDate = date;
  loan->fltAdvance = amount;
  loan->fltBalance = amount;
  loan->sRate = annualRate;
  loan->PmtFreq = 6;
  loan->CmpFreq = 6;
  loan->strPmtNoYr = "Init/1";
  TcalcDateMathEx calendar;
  calendar.SetBaseDate(date);
  double d = date;
  for (int i = 1; i <= count; ++i) {
    d = calendar.NextDate(6, d);
    TTransactionClass *r = rows.NewRow();
    r->Event = EventKind::Payment;
    r->iTransNo = static_cast<qint16>(i);
    r->dTransDate = d;
    r->fltPmt = payment;
    r->sRate = annualRate;
    r->PmtFreq = 6;
    r->CmpFreq = 6;
    r->IsCalculated = 1;
    r->strPmtNoYr = TcalcDateMathEx::PeriodLabel(i, (i - 1) / 12 + 1, true, '0', '/');
  }
}

#include "frame/calc_window_registry.h"
#include <QToolBar>
#include "frame/num_edit.h"
#include "frame/settings/app_info.h"
#include "frame/settings/settings_folder.h"
#include "platform/grid_view.h"
#include "platform/scripted_answers.h"
#include "platform/system_facts.h"
#include "schedule/amort_calc.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>

// Schedule windows opened as the main window opens them, with a settings
// store of their own, fixed system facts (today is 13 December 2026) and
// scripted message boxes.
class AmortWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath(QStringLiteral("Brolvex.xml")));
    // Each test has its own "Last.amo".
    savedSettingsFolder_ = SettingsFolder;
    SettingsFolder = dir_.path() + QLatin1Char('/');
    RegisterCalcWindowKind(TCalcKind::Amort, [](QWidget *owner) { return new TcalcAmort(owner); });
  }

  void TearDown() override {
    for (TCalcWindowSlot &slot : slots_)
      if (slot)
        slot->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterCalcWindowKind(TCalcKind::Amort);
    AppInfo.reset();
    SettingsFolder = savedSettingsFolder_;
  }

  // Opens instance 1 or 2 as the launcher does.
  TcalcAmort *Open(int instance = 1) {
    auto *w = new TcalcAmort(nullptr);
    TCalcWindowSlot &slot = slots_[static_cast<size_t>(instance - 1)];
    slot = w;
    TOpenWindowArgs args;
    args.InstanceNo = instance;
    args.Slot = &slot;
    w->OpenWindow(args);
    QApplication::setActiveWindow(w);
    return w;
  }

  void Close(TcalcAmort *w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Types into a numeric edit as a user does: the edit takes the focus
  // (the first digit then starts a new number) and gets the keys.
  static void Type(TcalcAmort *w, TqdNumEdit *edit, const QString &text) {
    w->cbxPYR->setFocus();
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }

  // Amount, periods and rate typed, payment left at 0, Calc clicked.
  static void TypeLoan(TcalcAmort *w, const QString &amount, const QString &periods, const QString &rate) {
    Type(w, w->oedPV, amount);
    Type(w, w->oedNumPmts, periods);
    Type(w, w->oedRate, rate);
    Type(w, w->oedPmt, QStringLiteral("0"));
  }

  // Clicks a toolbar button (a disabled one ignores the click).
  static void Click(TcalcAmort *w, QAction *button) {
    QTest::mouseClick(w->ButtonBar->widgetForAction(button), Qt::LeftButton);
  }
  static void ClickCalc(TcalcAmort *w) { Click(w, w->btnCalc); }

  QTemporaryDir dir_;
  QString savedSettingsFolder_;
  platform::TScopedSystemFacts facts_;
  platform::TScriptedMessages boxes_;
  std::array<TCalcWindowSlot, 2> slots_;
};

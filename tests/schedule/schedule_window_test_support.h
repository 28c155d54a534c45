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

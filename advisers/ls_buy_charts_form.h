#pragma once
// The lease-versus-buy charts: how the net costs of buying and of leasing
// move when the asset price, the loan rate or the lease payment varies from
// half to one and a half times the input, drawn from the totals of the last
// calculation (nothing is recalculated).

#include "advisers/lease_buy_buffer.h"

#include <QDialog>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

class QPushButton;
class QTabWidget;

// One chart: the series that varies, the flat one, and the axes.
struct TLeaseBuyChart {
  QString Title;       // the page caption
  QString BottomTitle;
  QString LeftTitle;
  std::vector<QPointF> Purchase; // "Net Purchase Cost"
  std::vector<QPointF> Lease;    // "Net Lease Cost"
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// The three charts from the totals F (finance cost), L (lease cost), I
// (total interest) and the inputs' price, loan rate and lease payment.
std::array<TLeaseBuyChart, 3> LeaseBuyCharts(const TadvLeaseBuyTransferRec &inputs, double financeCost,
                                             double leaseCost, double totalInterest);

class TfrmLeaseBuyCharts : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLeaseBuyCharts(QWidget *owner);

  // Set by the adviser window before it shows the dialog.
  TadvLeaseBuyTransferRec Inputs;
  double FinanceCost = 0;
  double LeaseCost = 0;
  double TotalInterest = 0;
  bool ShowButtonHints = true;

  // Draws the three charts (the show handler).
  void FormShow();
  // Prints the chart of the active page (through a one-chart report).
  void btnPrintClick();

  QTabWidget *PageControl() const { return pages_; }
  const std::array<TLeaseBuyChart, 3> &Charts() const { return charts_; }
  QPushButton *btnPrint() const { return btnPrint_; }
  QPushButton *btnClose() const { return btnClose_; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  QTabWidget *pages_ = nullptr;
  QPushButton *btnPrint_ = nullptr;
  QPushButton *btnHelp_ = nullptr;
  QPushButton *btnClose_ = nullptr;
  std::array<TLeaseBuyChart, 3> charts_;
  bool shown_ = false;
};

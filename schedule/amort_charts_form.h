#pragma once
// "Loan Amortization Charts": three charts of a schedule's rows, one per
// page (the payment's allocation to principal and interest by year, the
// same as percentages of the payment, and the running totals), each
// printable in landscape. Each year is shown by the row that closes it
// (every P-th row counted from the loan row, P the periods per year), not
// by sums over the year. The window changes nothing in the schedule.

#include "engine/cash_events.h"

#include <QColor>
#include <QDialog>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

class QChart;
class QChartView;
class QPushButton;
class QStatusBar;
class QTabWidget;

// The points of the three charts, made from the rows apart from any widget.
struct TAmortChartData {
  struct TSeries {
    QString Title;
    bool Bars = false;
    QColor Color;
    std::vector<QPointF> Points; // (year, value)
  };
  struct TChart {
    QString Title, LeftAxis, BottomAxis;
    double AxisMin = 0, AxisMax = 0; // the bottom axis, in years
    std::array<TSeries, 3> Series;   // interest, principal, payment
  };
  std::array<TChart, 3> Charts; // amount, percent, running totals
};

// Rows: the schedule rows with the loan row first; PeriodsPerYear: P.
TAmortChartData BuildAmortChartData(const TTransactionsList &rows, int periodsPerYear);

class TfrmCharts : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCharts(QWidget *owner = nullptr);
  ~TfrmCharts() override;

  // The rows to draw (not owned; they must live while the window is shown),
  // the periods per year, and whether the buttons show their hints.
  void ShowCharts(const TTransactionsList *rows, int periodsPerYear, bool showButtonHints);
  const TAmortChartData &Data() const { return data_; }
  // Prints the chart of the active page in landscape (through the report
  // preview, which prints and exports).
  void PrintChart();

  QTabWidget *PageControl = nullptr;
  std::array<QChartView *, 3> ChartViews{};
  QPushButton *btnPrint = nullptr, *btnHelp = nullptr, *btnClose = nullptr;
  QStatusBar *StatusBar = nullptr;

  // Escape and the close box close with OK, as Close does.
  void reject() override { accept(); }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FillCharts();

  const TTransactionsList *rows_ = nullptr;
  int periodsPerYear_ = 12;
  bool filled_ = false;
  TAmortChartData data_;
};

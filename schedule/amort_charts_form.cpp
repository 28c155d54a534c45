/*
 * Turns a schedule's rows into the points of three charts and shows them in a tabbed dialog, one
 * chart view per tab. BuildAmortChartData works apart from any widget. FillCharts runs it on the
 * rows that ShowCharts stored, then builds a fresh chart for each view. It does this at once when
 * the window is visible, or on the next show event, tracked by filled_. The result is kept in
 * data_ so PrintChart can write the active page's series into a report description and preview it.
 * The rows are only read, through the stored pointer.
 */
#include "schedule/amort_charts_form.h"

#include "platform/error_guard.h"
#include "platform/help_viewer.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHelpContext = 207;
// Indices of the three charts in TAmortChartData::Charts, in the same order as the tabs the
// constructor adds.
enum { kAmount = 0, kPercent = 1, kRunning = 2 };
// Indices of the series within each chart; kPayment is also the one series drawn as a line on the
// two bar charts.
enum { kInterest = 0, kPrincipal = 1, kPayment = 2 };

const QColor kInterestColor(Qt::red);
const QColor kPrincipalColor(Qt::green);
const QColor kPaymentColor(Qt::yellow);

} // namespace

TAmortChartData BuildAmortChartData(const TTransactionsList &rows, int periodsPerYear) {
  TAmortChartData d;
  const Sid titles[] = {Sid::SChTitleAmount, Sid::SChTitlePercent, Sid::SChTitleRunning};
  for (int c = 0; c < 3; ++c) {
    TAmortChartData::TChart &chart = d.Charts[static_cast<size_t>(c)];
    chart.Title = LoadStr(titles[c]);
    chart.LeftAxis = LoadStr(c == kPercent ? Sid::SChAxisPercentage : Sid::SChAxisAmount);
    chart.BottomAxis = LoadStr(Sid::SChAxisYear);
    // Interest and principal are bars on the amount and running charts but lines on the percent
    // chart; the payment is never a bar.
    chart.Series[kInterest] = {LoadStr(Sid::SChInterest), c != kPercent, kInterestColor, {}};
    chart.Series[kPrincipal] = {LoadStr(Sid::SChPrincipal), c != kPercent, kPrincipalColor, {}};
    chart.Series[kPayment] = {LoadStr(Sid::SChPayment), false, kPaymentColor, {}};
  }
  const int n = rows.Count();
  // A periods-per-year of zero or less is taken as 1, so both stepping loops advance and no
  // division is by zero.
  const int p = std::max(1, periodsPerYear);
  if (n == 0)
    return d;
  // The number of whole years, used as the last year on the bottom axis. For example, 361 rows
  // with p = 12 give 30. With fewer rows than p, such as 5 rows and p = 12, n / p is 0, so the
  // axis runs to n = 5 instead.
  const int end = n / p > 0 ? n / p : n;
  // The percent chart keeps AxisMin at 0 because its loop below also plots year 0.
  d.Charts[kAmount].AxisMin = d.Charts[kRunning].AxisMin = 1;
  d.Charts[kAmount].AxisMax = d.Charts[kRunning].AxisMax = d.Charts[kPercent].AxisMax = end;
  const auto add = [&d](int chart, int series, double year, long double value) {
    d.Charts[static_cast<size_t>(chart)].Series[static_cast<size_t>(series)].Points.emplace_back(
        year, static_cast<double>(value));
  };
  // Starting at k = p skips row 0. With 361 rows and p = 12 this takes rows 12, 24, ..., 360 as
  // years 1 to 30; integer division keeps each year whole.
  for (int k = p; k < n; k += p) {
    const TTransactionClass &row = *rows[k];
    const double year = k / p;
    add(kAmount, kInterest, year, row.fltInterestAccrued);
    add(kAmount, kPrincipal, year, row.fltPrincipalPaid);
    add(kAmount, kPayment, year, row.fltPmt);
    add(kRunning, kInterest, year, row.fltRunningInterestAccrued);
    add(kRunning, kPrincipal, year, row.fltRunningPrincipalPaid);
    add(kRunning, kPayment, year, row.fltRunningPmt);
  }
  // Starts at row 0, so year 0 is plotted when its payment is positive. A payment that is zero,
  // negative or NaN fails !(x > 0) and is skipped before it is divided by. For example, interest
  // 400 of a 1000 payment gives 40, principal 600 gives 60, and the payment sits at 100.
  for (int k = 0; k < n; k += p) {
    const TTransactionClass &row = *rows[k];
    if (!(row.fltPmt > 0))
      continue;
    const double year = k / p;
    add(kPercent, kInterest, year, row.fltInterestAccrued * 100 / row.fltPmt);
    add(kPercent, kPrincipal, year, row.fltPrincipalPaid * 100 / row.fltPmt);
    add(kPercent, kPayment, year, 100);
  }
  return d;
}

TfrmCharts::TfrmCharts(QWidget *owner) : QDialog(owner) {
  setWindowTitle(LoadStr(Sid::SChCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PageControl = new QTabWidget(this);
  const Sid pages[] = {Sid::SChPageAmount, Sid::SChPagePercent, Sid::SChPageRunning};
  const char *names[] = {"chtPIAllocation", "chtPIAllocationPct", "chtRunningTotals"};
  for (size_t i = 0; i < 3; ++i) {
    auto *view = new QChartView(PageControl);
    view->setObjectName(QLatin1String(names[i]));
    view->setRenderHint(QPainter::Antialiasing);
    ChartViews[i] = view;
    PageControl->addTab(view, LoadStr(pages[i]));
  }
  btnPrint = new QPushButton(LoadStr(Sid::SChBtnPrint), this);
  btnHelp = new QPushButton(LoadStr(Sid::SChBtnHelp), this);
  btnClose = new QPushButton(LoadStr(Sid::SChBtnClose), this);
  btnClose->setDefault(true);
  connect(btnPrint, &QPushButton::clicked, this, [this] { guarded(this, [this] { PrintChart(); }); });
  connect(btnHelp, &QPushButton::clicked, this, [] { platform::ShowHelpContext(kHelpContext); });
  // Close accepts, the same result as reject, which the header overrides to accept as well.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  platform::SetHelpContext(this, kHelpContext);
  platform::AddHelpKey(this);
  StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnHelp);
  buttons->addWidget(btnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar);
  layout->setContentsMargins(6, 6, 6, 0);
  setFixedSize(627, 493);
}

TfrmCharts::~TfrmCharts() = default;

void TfrmCharts::ShowCharts(const TTransactionsList *rows, int periodsPerYear, bool showButtonHints) {
  rows_ = rows;
  periodsPerYear_ = periodsPerYear;
  // Marks the charts stale, so a hidden window rebuilds them in its next showEvent; a visible one
  // is rebuilt at once below.
  filled_ = false;
  btnPrint->setToolTip(showButtonHints ? LoadStr(Sid::SChHintPrint) : QString());
  btnHelp->setToolTip(showButtonHints ? LoadStr(Sid::SChHintHelp) : QString());
  btnClose->setToolTip(showButtonHints ? LoadStr(Sid::SChHintClose) : QString());
  if (isVisible())
    FillCharts();
}

void TfrmCharts::showEvent(QShowEvent *event) {
  // Charts are built on the first show after ShowCharts, before QDialog's own handling runs.
  if (!filled_)
    FillCharts();
  QDialog::showEvent(event);
}

void TfrmCharts::FillCharts() {
  // Set before the empty check, so with no rows the views keep the charts and data_ they already
  // had, and showEvent does not retry.
  filled_ = true;
  if (!rows_ || rows_->IsEmpty())
    return;
  data_ = BuildAmortChartData(*rows_, periodsPerYear_);
  for (size_t c = 0; c < 3; ++c) {
    const TAmortChartData::TChart &src = data_.Charts[c];
    auto *chart = new QChart;
    chart->setTitle(src.Title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *axisY = new QValueAxis;
    axisY->setTitleText(src.LeftAxis);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisY, Qt::AlignLeft);
    const int first = static_cast<int>(src.AxisMin);
    const int last = static_cast<int>(src.AxisMax);
    if (c == kPercent) {
      auto *axisX = new QValueAxis;
      axisX->setTitleText(src.BottomAxis);
      axisX->setRange(src.AxisMin, src.AxisMax);
      axisX->setLabelFormat(QStringLiteral("%.0f"));
      // At most 11 ticks: a 0 to 30 axis gets min(30, 10) + 1 = 11, one every 3 years, while a 0
      // to 4 axis gets 5, one per year.
      axisX->setTickCount(std::min(last - first, 10) + 1);
      chart->addAxis(axisX, Qt::AlignBottom);
      for (const auto &s : src.Series) {
        auto *line = new QLineSeries;
        line->setName(s.Title);
        line->setColor(s.Color);
        for (const QPointF &pt : s.Points)
          line->append(pt);
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
      }
      // Percentages lie between 0 and 100, so 0 to 110 with 12 ticks gives a line every 10 and
      // leaves room above the payment's 100 line.
      axisY->setRange(0, 110);
      axisY->setTickCount(12);
    } else {
      // Bars and the payment line share one category per year; the line's
      // x is the category's index.
      auto *axisX = new QBarCategoryAxis;
      axisX->setTitleText(src.BottomAxis);
      QStringList years;
      // One category per year from first to last, so category index i stands for year first + i.
      for (int y = first; y <= last; ++y)
        years << QString::number(y);
      axisX->append(years);
      chart->addAxis(axisX, Qt::AlignBottom);
      // A label under every bar only fits for a short loan; a long one is
      // labelled every five years by a value axis laid exactly over the
      // categories (category i spans i - 0.5 .. i + 0.5).
      if (years.size() > 12) {
        axisX->setVisible(false);
        auto *yearAxis = new QValueAxis;
        yearAxis->setTitleText(src.BottomAxis);
        yearAxis->setRange(first - 0.5, last + 0.5);
        yearAxis->setLabelFormat(QStringLiteral("%.0f"));
        yearAxis->setTickType(QValueAxis::TicksDynamic);
        // The first tick sits on the first multiple of 5 not below first: first = 1 gives 1 + (5 -
        // 1) = 5, so the labels read 5, 10, 15 and so on.
        yearAxis->setTickAnchor(first % 5 == 0 ? first : first + (5 - first % 5));
        yearAxis->setTickInterval(5);
        yearAxis->setGridLineVisible(false);
        chart->addAxis(yearAxis, Qt::AlignBottom);
      }
      auto *bars = new QBarSeries;
      // high covers every series, the payment line included, so the value axis fits the tallest of
      // the bars and the line.
      double high = 0;
      for (const auto &s : src.Series) {
        for (const QPointF &pt : s.Points)
          high = std::max(high, pt.y());
        if (!s.Bars)
          continue;
        auto *set = new QBarSet(s.Title);
        set->setColor(s.Color);
        // One slot per category. A year with no point stays at 0, so each value lines up with its
        // category.
        std::vector<double> values(static_cast<size_t>(std::max(0, last - first + 1)), 0.0);
        for (const QPointF &pt : s.Points) {
          // A point whose year falls outside first..last is dropped.
          const int i = static_cast<int>(pt.x()) - first;
          if (i >= 0 && i < static_cast<int>(values.size()))
            values[static_cast<size_t>(i)] = pt.y();
        }
        for (double v : values)
          set->append(v);
        bars->append(set);
      }
      chart->addSeries(bars);
      bars->attachAxis(axisX);
      bars->attachAxis(axisY);
      const auto &pay = src.Series[kPayment];
      auto *line = new QLineSeries;
      line->setName(pay.Title);
      line->setColor(pay.Color);
      QPen pen = line->pen();
      pen.setWidthF(2.5);
      // This pen colour replaces the one setColor gave, so the line is drawn in this darker shade,
      // 2.5 wide.
      pen.setColor(QColor(0xd4, 0xb0, 0x00));
      line->setPen(pen);
      for (const QPointF &pt : pay.Points)
        line->append(pt.x() - first, pt.y());
      chart->addSeries(line);
      line->attachAxis(axisX);
      line->attachAxis(axisY);
      // Leaves 5% headroom above the highest value; with no positive value the range is 0 to 1, so
      // the axis still has a span.
      axisY->setRange(0, high > 0 ? high * 1.05 : 1);
      axisY->applyNiceNumbers();
    }
    QChart *old = ChartViews[c]->chart();
    ChartViews[c]->setChart(chart);
    // QChartView::setChart releases, rather than deletes, the chart it held, so the old chart is
    // deleted here once the view has let go of it.
    delete old;
  }
}

void TfrmCharts::PrintChart() {
  const int page = PageControl->currentIndex();
  // Prints from the data_ of the last fill; nothing happens for a page outside the three tabs or
  // when there are no rows.
  if (page < 0 || page > 2 || !rows_ || rows_->IsEmpty())
    return;
  const TAmortChartData::TChart &src = data_.Charts[static_cast<size_t>(page)];
  // A one-page report of the chart, laid out on landscape paper.
  const auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
  QString xml = QStringLiteral("<Report Title=\"%1\"><Page Name=\"Page1\" Orientation=\"Landscape\" Left=\"0.5\" "
                               "Top=\"0.5\" Right=\"0.5\" Bottom=\"0.5\"><Band Kind=\"ReportTitle\" "
                               "Name=\"ReportTitle1\" Height=\"7.4\"><Chart Name=\"Chart1\" Left=\"0\" Top=\"0\" "
                               "Width=\"10\" Height=\"7.3\" Title=\"%2\">")
                    .arg(esc(LoadStr(Sid::SChCaption)), esc(src.Title));
  for (const auto &s : src.Series) {
    QStringList labels, values;
    // The x labels are the raw years, not the category indices used on screen, and each value is
    // written with two decimals; both lists are joined with semicolons.
    for (const QPointF &pt : s.Points) {
      labels << QString::number(pt.x());
      values << QString::number(pt.y(), 'f', 2);
    }
    xml += QStringLiteral("<Series Name=\"%1\" Title=\"%1\" Kind=\"%2\" Color=\"%3\" XSource=\"%4\" YSource=\"%5\"/>")
               .arg(esc(s.Title), s.Bars ? QStringLiteral("Bar") : QStringLiteral("Line"),
                    s.Color.name(), labels.join(QLatin1Char(';')), values.join(QLatin1Char(';')));
  }
  xml += QStringLiteral("</Chart></Band></Page></Report>");
  platform::TReport report;
  report.LoadFromText(xml, QStringLiteral("chart"));
  report.Title = LoadStr(Sid::SChCaption);
  report.SetOrientation(0, QPageLayout::Landscape);
  report.ShowPreview(this);
}

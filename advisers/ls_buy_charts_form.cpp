/*
 * Builds and shows three lease-versus-buy sensitivity charts. LeaseBuyCharts derives each chart's
 * points and axis ranges from the totals and inputs through Chart. TfrmLeaseBuyCharts draws the
 * three results on tabbed chart views when the dialog is first shown. The caller must set Inputs,
 * the three totals and ShowButtonHints before the first show, because FormShow reads them only
 * then. Printing turns the active page's stored chart into a one-page report rather than reading
 * the on-screen view.
 */
#include "advisers/ls_buy_charts_form.h"

#include "engine/text_format.h"
#include "platform/error_guard.h"
#include "platform/report_kit.h"
#include "resources/string_table.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Removes only the first '&'; for example, "&Price" becomes "Price", while a second '&' would
// stay.
QString WithoutAmpersand(QString text) {
  const qsizetype i = text.indexOf(u'&');
  if (i >= 0)
    text.remove(i, 1);
  return text;
}

// x from half the input while it stays within one and a half times it,
// times 1.1 a step; the varying series starts at half of its base and
// grows with x, the other is flat.
TLeaseBuyChart Chart(double input, double varyingStart, const std::function<double(double)> &varying,
                     double flat, bool purchaseVaries) {
  TLeaseBuyChart c;
  // fabs keeps the range positive for a negative input, so x still grows toward last.
  const double first = std::fabs(input * 0.5);
  const double last = std::fabs(input * 1.5);
  // With input 100, x runs 50, 55, 60.5 and so on while x is at most 150, which gives 12 points
  // ending near 142.66; guard caps any run at 64 points.
  double x = first;
  double share = varyingStart;
  int guard = 0;
  while (x <= last && guard++ < 64) {
    const QPointF moving(x, varying(share));
    const QPointF level(x, flat);
    // Both series get the same x; purchaseVaries decides which one follows varying and which stays
    // level at flat.
    c.Purchase.push_back(purchaseVaries ? moving : level);
    c.Lease.push_back(purchaseVaries ? level : moving);
    x *= 1.1;
    share *= 1.1;
    if (input == 0)
      break; // a zero input: one point, not an endless loop
  }
  // With input 100, the x axis spans 45 to 153.75.
  c.XMin = 0.9 * first;
  c.XMax = 1.025 * last;
  const double y0 = varying(varyingStart);
  c.YMax = y0;
  // The bottom is 90% of the first varying value when that value lies below 75% of flat; otherwise
  // it is 75% of flat.
  c.YMin = 0.75 * flat > y0 ? 0.9 * y0 : 0.75 * flat;
  const double next = varying(share); // one step beyond the last point
  // The top is 1.25 times flat unless the varying curve one step past the last point is higher, in
  // which case it is 5% above that value.
  c.YMax = 1.25 * flat >= next ? 1.25 * flat : 1.05 * next;
  return c;
}

} // namespace

// Builds the three charts, then attaches titles: chart k takes pages[k] and titles[k], so the two
// arrays must keep the same order as the charts.
std::array<TLeaseBuyChart, 3> LeaseBuyCharts(const TadvLeaseBuyTransferRec &in, double f, double l, double i) {
  const double absF = std::fabs(f);
  const double absL = std::fabs(l);
  // In the rate chart s starts at half of i, and the cost is absF minus (i minus s), so at s equal
  // to i the curve reaches absF.
  std::array<TLeaseBuyChart, 3> charts{
      // Asset price: the purchase cost grows with the price.
      Chart(in.Price, std::fabs(f * 0.5), [](double s) { return s; }, absL, true),
      // Loan rate: the purchase cost less the interest not paid at the lower rate.
      Chart(in.PurchaseRate, i * 0.5, [absF, i](double s) { return absF - (i - s); }, absL, true),
      // Lease payment: the lease cost grows with the payment.
      Chart(in.LeasePmt, std::fabs(l * 0.5), [](double s) { return s; }, absF, false)};
  const std::pair<Sid, Sid> titles[] = {{Sid::SLbChartAxisPrice, Sid::SLbChartAxisLeaseCost},
                                        {Sid::SLbChartAxisRate, Sid::SLbChartAxisLeaseCost},
                                        {Sid::SLbChartAxisPayment, Sid::SLbChartAxisFinanceCost}};
  const Sid pages[] = {Sid::SLbChartPagePrice, Sid::SLbChartPageRate, Sid::SLbChartPagePayment};
  for (size_t k = 0; k < charts.size(); ++k) {
    charts[k].Title = LoadStr(pages[k]);
    charts[k].BottomTitle = LoadStr(titles[k].first);
    charts[k].LeftTitle = LoadStr(titles[k].second);
  }
  return charts;
}

// Creates three empty antialiased chart views in tabs; FormShow fills them later.
TfrmLeaseBuyCharts::TfrmLeaseBuyCharts(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmLeaseBuyCharts"));
  setWindowTitle(LoadStr(Sid::SLbChartsCaption));
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  const char *chartNames[] = {"chtAssetPxVaries", "chtLoanRateVaries", "chtLeasePmtVaries"};
  const Sid captions[] = {Sid::SLbChartPagePrice, Sid::SLbChartPageRate, Sid::SLbChartPagePayment};
  for (int k = 0; k < 3; ++k) {
    auto *view = new QChartView;
    view->setObjectName(QLatin1String(chartNames[k]));
    view->setRenderHint(QPainter::Antialiasing);
    pages_->addTab(view, LoadStr(captions[k]));
  }
  btnPrint_ = new QPushButton(LoadStr(Sid::SButtonPrint), this);
  btnPrint_->setObjectName(QStringLiteral("btnPrint"));
  btnHelp_ = new QPushButton(LoadStr(Sid::SButtonHelp), this);
  btnHelp_->setObjectName(QStringLiteral("btnHelp"));
  btnClose_ = new QPushButton(LoadStr(Sid::SButtonClose), this);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  // With autoDefault off, a button does not become the dialog's default button when it gets focus.
  for (QPushButton *b : {btnPrint_, btnHelp_, btnClose_})
    b->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnPrint_);
  buttons->addWidget(btnHelp_);
  buttons->addWidget(btnClose_);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  // The click runs through guarded rather than calling btnPrintClick directly.
  connect(btnPrint_, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnPrintClick(); }); });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
  // Esc closes with OK as the Close button does.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QDialog::accept);
  pages_->setCurrentIndex(0);
  resize(640, 460);
}

// FormShow runs only on the first show; later shows keep the charts drawn then.
void TfrmLeaseBuyCharts::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TfrmLeaseBuyCharts::FormShow() {
  shown_ = true;
  // Rebuilds charts_ from the public fields; btnPrintClick later prints from these stored charts.
  charts_ = LeaseBuyCharts(Inputs, FinanceCost, LeaseCost, TotalInterest);
  for (int k = 0; k < 3; ++k) {
    const TLeaseBuyChart &c = charts_[static_cast<size_t>(k)];
    auto *chart = new QChart;
    auto *purchase = new QLineSeries;
    purchase->setName(LoadStr(Sid::SLbChartPurchaseCost));
    auto *lease = new QLineSeries;
    lease->setName(LoadStr(Sid::SLbChartLeaseCost));
    for (const QPointF &p : c.Purchase)
      purchase->append(p);
    for (const QPointF &p : c.Lease)
      lease->append(p);
    chart->addSeries(purchase);
    chart->addSeries(lease);
    auto *xAxis = new QValueAxis;
    xAxis->setTitleText(c.BottomTitle);
    xAxis->setRange(c.XMin, c.XMax);
    // Only the rate chart (k == 1) shows two decimals on its x axis.
    xAxis->setLabelFormat(k == 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    auto *yAxis = new QValueAxis;
    yAxis->setTitleText(c.LeftTitle);
    yAxis->setRange(c.YMin, c.YMax);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QLineSeries *s : {purchase, lease}) {
      s->attachAxis(xAxis);
      s->attachAxis(yAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(WithoutAmpersand(c.Title));
    // Each tab's widget is the chart view made in the constructor; its previous chart is deleted
    // only after setChart has replaced it.
    auto *view = static_cast<QChartView *>(pages_->widget(k));
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
  }
  // When hints are off, the tooltips are set to empty strings.
  const bool hints = ShowButtonHints;
  btnPrint_->setToolTip(hints ? LoadStr(Sid::SLbHintPrintChart) : QString());
  btnHelp_->setToolTip(hints ? LoadStr(Sid::SHintHelp) : QString());
  btnClose_->setToolTip(hints ? LoadStr(Sid::SHintClose) : QString());
}

void TfrmLeaseBuyCharts::btnPrintClick() {
  // qMax turns a current index of -1, meaning no tab, into 0.
  const TLeaseBuyChart &c = charts_[static_cast<size_t>(qMax(0, pages_->currentIndex()))];
  // x values use the FormatFloat pattern and y values two fixed decimals; the points are joined
  // with ';'.
  auto join = [](const std::vector<QPointF> &points, bool x) {
    QStringList parts;
    for (const QPointF &p : points)
      parts << (x ? FormatFloat(QStringLiteral("#,##0.####"), p.x()) : QString::number(p.y(), 'f', 2));
    return parts.join(u';');
  };
  // A one-page report holding the chart: the preview prints and exports it.
  const QString xml =
      QStringLiteral("<Report Title=\"chart\"><Page Name=\"Page1\" Orientation=\"Landscape\" Left=\"0.75\" "
                     "Top=\"0.75\" Right=\"0.75\" Bottom=\"0.75\"><Band Kind=\"ReportTitle\" Name=\"Title1\" "
                     "Height=\"6.5\"><Chart Name=\"Chart1\" Left=\"0\" Top=\"0\" Width=\"9.5\" Height=\"6.3\" "
                     "Title=\"%1\"><Series Name=\"s1\" Kind=\"Line\" Title=\"%2\" XSource=\"%3\" YSource=\"%4\"/>"
                     "<Series Name=\"s2\" Kind=\"Line\" Title=\"%5\" XSource=\"%3\" YSource=\"%6\"/></Chart>"
                     "</Band></Page></Report>")
          .arg(WithoutAmpersand(c.Title).toHtmlEscaped(), LoadStr(Sid::SLbChartPurchaseCost).toHtmlEscaped(),
               join(c.Purchase, true), join(c.Purchase, false), LoadStr(Sid::SLbChartLeaseCost).toHtmlEscaped(),
               join(c.Lease, false));
  // Both series take the purchase x list (%3) as XSource, which matches the lease points because
  // Chart gives both series the same x values. Titles are HTML-escaped because they are placed
  // inside attribute values.
  platform::TReport report;
  report.LoadFromText(xml, QStringLiteral("chart"));
  report.Title = WithoutAmpersand(c.Title);
  report.ShowPreview(this);
}

#include "frame/scaler.h"

#include "platform/scripted_answers.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A top-level window of a given client size with one control placed by hand
// (no layout in the window).
struct PlainWindow {
  QWidget window;
  QLabel *label;
  explicit PlainWindow(QSize size, QRect labelBounds = QRect(10, 20, 100, 30)) {
    window.resize(size);
    label = new QLabel(QStringLiteral("Amount"), &window);
    label->setGeometry(labelBounds);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
  }
};

// What a window manager does when the user drags a border: the platform
// window takes the new geometry and the widget hears of it as the platform's
// own (spontaneous) resize.
void DragTo(QWidget &window, const QRect &rect) {
  window.windowHandle()->setGeometry(rect);
  QCoreApplication::processEvents();
}

} // namespace

TEST(ScalerArithmetic, RoundsHalvesToEven) {
  const struct {
    double value;
    int expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {604.5, 604}, {724.8, 725},
               {-0.5, 0}, {-1.5, -2}, {-2.4, -2}, {17.0, 17}};
  for (const auto &c : cases)
    EXPECT_EQ(ScalerRound(c.value), c.expected) << c.value;
}

TEST(ScalerArithmetic, EdgeOfADragIsJudgedFromTheFixedSides) {
  const QRect before(100, 100, 604, 470);
  const struct {
    QRect after;
    int edge;
  } cases[] = {
      {QRect(100, 100, 604, 564), kEdgeBottom},
      {QRect(100, 50, 604, 520), kEdgeTop},
      {QRect(100, 100, 700, 470), kEdgeRight},
      {QRect(50, 100, 654, 470), kEdgeLeft},
      {QRect(100, 100, 700, 500), kEdgeBottomRight},
      {QRect(50, 100, 654, 500), kEdgeBottomLeft},
      {QRect(100, 50, 700, 520), kEdgeTopRight},
      {QRect(50, 50, 654, 520), kEdgeTopLeft},
      {QRect(150, 120, 604, 470), 0}, // moved, not sized
  };
  for (const auto &c : cases)
    EXPECT_EQ(SizingEdgeOf(before, c.after), c.edge) << c.after.x() << "," << c.after.y();
}

TEST(ScalerSizing, KeepsTheRecordedAspectForEveryEdge) {
  PlainWindow w(QSize(604, 470));
  TvzScalerBasic scaler(&w.window);
  w.window.show();
  scaler.SetMaintainAspect(false);
  scaler.SetMinHeight(250);
  scaler.SetMinWidth(250);
  scaler.SetMaxHeight(1000);
  scaler.SetMaxWidth(2000);
  scaler.SetMaintainAspect(true);
  const struct {
    int edge;
    TAspectPriority priority;
    QRect dragged;
    QRect expected;
  } cases[] = {
      // by hand: 604 x 564 / 470 = 724.8 -> 725
      {kEdgeBottom, TAspectPriority::apHeightPriority, QRect(0, 0, 604, 564), QRect(0, 0, 725, 564)},
      // a left edge keeps the right side: 200 + 725 stays the right side
      {kEdgeBottomLeft, TAspectPriority::apHeightPriority, QRect(200, 0, 300, 564),
       QRect(-225, 0, 725, 564)},
      // by hand: 470 x 700 / 604 = 544.7 -> 545
      {kEdgeRight, TAspectPriority::apHeightPriority, QRect(0, 0, 700, 470), QRect(0, 0, 700, 545)},
      // top-left under width priority: right (700) and bottom (600) stay,
      // the height follows the width: 470 x 500 / 604 = 389.07 -> 389
      {kEdgeTopLeft, TAspectPriority::apWidthPriority, QRect(200, 100, 500, 500),
       QRect(200, 211, 500, 389)},
      // the top edge below the minimum: the height stops at 250 and the
      // bottom stays at 400; width 604 x 250 / 470 = 321.3 -> 321
      {kEdgeTop, TAspectPriority::apHeightPriority, QRect(0, 300, 604, 100),
       QRect(0, 150, 321, 250)},
  };
  for (const auto &c : cases) {
    scaler.SetAspectPriority(c.priority);
    QRect r = c.dragged;
    scaler.Sizing(c.edge, r);
    EXPECT_EQ(r, c.expected) << "edge " << c.edge;
  }
}

TEST(ScalerSizing, DraggingTheBottomEdgeOfTheWindowWidensIt) {
  PlainWindow w(QSize(604, 470));
  TvzScalerBasic scaler(&w.window);
  w.window.show();
  QCoreApplication::processEvents();
  const QPoint origin = w.window.windowHandle()->geometry().topLeft();
  DragTo(w.window, QRect(origin, QSize(604, 564)));
  EXPECT_EQ(w.window.size(), QSize(725, 564));
  EXPECT_EQ(w.window.windowHandle()->geometry().topLeft(), origin);

  // The controls follow the corrected size: 725 / 604 wide, 564 / 470 high.
  EXPECT_EQ(w.label->geometry(), QRect(ScalerRound(10 * 725.0 / 604), 24, ScalerRound(100 * 725.0 / 604), 36));
  EXPECT_EQ(w.label->font().pixelSize(), ScalerRound(12 * 564.0 / 470));

  // A window the program sizes itself is taken as it is.
  w.window.resize(604, 470);
  EXPECT_EQ(w.window.size(), QSize(604, 470));
}

TEST(ScalerSizing, WithoutMaintainAspectTheUsersSizeStands) {
  PlainWindow w(QSize(604, 470));
  TvzScalerBasic scaler(&w.window);
  scaler.SetMaintainAspect(false);
  w.window.show();
  QCoreApplication::processEvents();
  DragTo(w.window, QRect(w.window.windowHandle()->geometry().topLeft(), QSize(604, 564)));
  EXPECT_EQ(w.window.size(), QSize(604, 564));
}

TEST(ScalerLimits, MinimumAndMaximumFollowTheAspect) {
  QWidget window;
  window.resize(600, 400); // aspect 1.5
  TvzScalerBasic scaler(&window);
  scaler.SetMinHeight(400);
  EXPECT_EQ(scaler.MinWidth(), 600);
  scaler.SetMinHeight(403); // by hand: 604.5 -> 604 (ties to even)
  EXPECT_EQ(scaler.MinWidth(), 604);
  scaler.SetMinWidth(700); // 466.67 -> 467
  EXPECT_EQ(scaler.MinHeight(), 467);
  scaler.SetMinHeight(467); // the same value: the width is not derived again
  EXPECT_EQ(scaler.MinWidth(), 700);
  scaler.SetMaxWidth(1500);
  EXPECT_EQ(scaler.MaxHeight(), 1000);
  scaler.SetMaxHeight(900);
  EXPECT_EQ(scaler.MaxWidth(), 1350);

  scaler.SetMaintainAspect(false);
  scaler.SetMinHeight(300);
  EXPECT_EQ(scaler.MinWidth(), 700);
}

TEST(ScalerLimits, ShowingTheWindowBoundsItByTheScreen) {
  QWidget window;
  window.resize(600, 400);
  TvzScalerBasic scaler(&window);
  scaler.SetMinHeight(300); // min width 450
  window.show();
  const QSize screen = window.screen()->geometry().size();
  // The widths grow by one and the heights follow them.
  EXPECT_EQ(scaler.MinWidth(), 451);
  EXPECT_EQ(scaler.MinHeight(), ScalerRound(451 / 1.5));
  EXPECT_EQ(scaler.MaxWidth(), screen.width());
  EXPECT_EQ(scaler.MaxHeight(), ScalerRound(screen.width() / 1.5));
  EXPECT_EQ(window.minimumSize(), QSize(451, 301));
  EXPECT_EQ(window.maximumSize(), QSize(scaler.MaxWidth(), scaler.MaxHeight()));

  window.resize(100, 100);
  EXPECT_EQ(window.size(), QSize(451, 301));

  scaler.SetEnabled(false);
  scaler.SetMinHeight(350); // limits are not enforced while disabled
  window.resize(100, 100);
  EXPECT_EQ(window.size(), QSize(100, 100));
}

TEST(ScalerScaling, FontsAndHandPlacedControlsGrowWithTheWindow) {
  QWidget window;
  window.resize(400, 300);
  auto *outer = new QVBoxLayout;
  auto *managed = new QPushButton(QStringLiteral("Calc"));
  QFont f = managed->font();
  f.setPixelSize(12);
  managed->setFont(f);
  outer->addWidget(managed);
  outer->addStretch();
  window.setLayout(outer);
  // A hand-placed mark beside the laid-out controls.
  auto *mark = new QLabel(QStringLiteral("*"), &window);
  mark->setGeometry(300, 40, 20, 16);
  mark->setFont(f);

  TvzScalerBasic scaler(&window);
  scaler.SetOpenLast(false);
  window.show();
  const QRect managedBefore = managed->geometry();

  window.resize(600, 450); // grown by half
  EXPECT_EQ(managed->font().pixelSize(), 18);
  EXPECT_EQ(mark->font().pixelSize(), 18);
  EXPECT_EQ(mark->geometry(), QRect(450, 60, 30, 24));
  // The layout, not the scaler, places the button: it spans the new width.
  EXPECT_NE(managed->geometry(), managedBefore);
  EXPECT_EQ(managed->geometry().width(), window.width() - outer->contentsMargins().left() -
                                             outer->contentsMargins().right());
}

TEST(ScalerScaling, QtPlacedPartsOfAMainWindowStayWhereQtPutsThem) {
  QMainWindow window;
  window.resize(400, 300);
  auto *tabs = new QTabWidget;
  auto *page = new QWidget;
  auto *box = new QGroupBox(QStringLiteral("Loan"), page); // no layout: placed by hand
  box->setGeometry(10, 10, 200, 100);
  auto *field = new QLineEdit(box);
  field->setGeometry(20, 30, 100, 20);
  tabs->addTab(page, QStringLiteral("Calculator"));
  window.setCentralWidget(tabs);
  window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Calc"));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  TvzScalerBasic scaler(&window);
  scaler.SetOpenLast(false);
  window.show();

  window.resize(600, 450);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->geometry(), QRect(15, 15, 300, 150));
  EXPECT_EQ(field->geometry(), QRect(30, 45, 150, 30));
  // Status bar, tab bar and pages are Qt's to place.
  EXPECT_EQ(window.statusBar()->geometry().bottom(), window.height() - 1);
  EXPECT_EQ(window.statusBar()->width(), window.width());
  EXPECT_EQ(tabs->width(), window.width());
  EXPECT_EQ(page->width(), tabs->currentWidget()->width());
  EXPECT_GE(page->y(), 0);
}

TEST(ScalerScaling, SizingBackAndForthLeavesNoDrift) {
  PlainWindow w(QSize(400, 300), QRect(13, 17, 101, 23));
  TvzScalerBasic scaler(&w.window);
  scaler.SetOpenLast(false);
  w.window.show();
  for (QSize s : {QSize(437, 311), QSize(519, 402), QSize(401, 299), QSize(733, 551)})
    w.window.resize(s);
  w.window.resize(400, 300);
  EXPECT_EQ(w.label->geometry(), QRect(13, 17, 101, 23));
  EXPECT_EQ(w.label->font().pixelSize(), 12);
}

TEST(ScalerScaling, DisabledScalerLeavesControlsAlone) {
  PlainWindow w(QSize(400, 300));
  TvzScalerBasic scaler(&w.window);
  scaler.SetOpenLast(false);
  scaler.SetEnabled(false);
  w.window.show();
  w.window.resize(600, 450);
  EXPECT_EQ(w.label->geometry(), QRect(10, 20, 100, 30));
  EXPECT_EQ(w.label->font().pixelSize(), 12);
}

TEST(ScalerPlacement, FirstShowingAppliesTheRestoredPlacementOnce) {
  PlainWindow w(QSize(400, 300));
  TvzScalerBasic scaler(&w.window);
  scaler.SetParentLeft(20);
  scaler.SetParentTop(30);
  scaler.SetParentWidth(500);
  scaler.SetParentHeight(400);
  w.window.show();
  EXPECT_EQ(w.window.geometry(), QRect(20, 30, 500, 400));
  // The placement scaled the controls like any other resize.
  EXPECT_EQ(w.label->font().pixelSize(), 16);

  w.window.hide();
  w.window.move(60, 70);
  w.window.show();
  EXPECT_EQ(w.window.pos(), QPoint(60, 70));
}

TEST(ScalerPlacement, APlacementOffEveryScreenIsBroughtOntoTheAvailableArea) {
  const QRect area(0, 0, 1024, 740);
  SetAvailableAreaSource([area](QPoint) { return area; });
  QWidget window;
  window.resize(400, 300);
  TvzScalerBasic scaler(&window);
  scaler.SetParentLeft(-900);
  scaler.SetParentTop(30);
  scaler.SetParentWidth(400);
  scaler.SetParentHeight(300);
  window.show();
  SetAvailableAreaSource(nullptr);
  // Frame and all on the area, at its left edge; the size and height kept.
  EXPECT_TRUE(area.contains(window.frameGeometry()));
  EXPECT_EQ(window.frameGeometry().left(), area.left());
  EXPECT_EQ(window.geometry().top(), 30);
  EXPECT_EQ(window.size(), QSize(400, 300));
}

// What once grew a window past the screen: a minimum above the size it was
// made at, limits derived from the screen's width alone, and late reports of
// sizes the program itself had set taken for the user's drags.
TEST(ScalerLimits, NothingGrowsTheWindowByItself) {
  const QRect area(0, 0, 1920, 1052);
  SetAvailableAreaSource([area](QPoint) { return area; });
  PlainWindow w(QSize(648, 578));
  TvzScalerBasic scaler(&w.window);
  scaler.SetOpenLast(false);
  scaler.SetMinHeight(590);
  w.window.show();
  QCoreApplication::processEvents();
  SetAvailableAreaSource(nullptr);
  EXPECT_EQ(w.window.size(), QSize(648, 578));
  EXPECT_EQ(w.window.minimumSize(), QSize(648, 578));
  // The tallest window fits the area: 1052 high, round(1052 x 648 / 578) wide.
  EXPECT_EQ(w.window.maximumSize(), QSize(1179, 1052));
  EXPECT_EQ(w.label->font().pixelSize(), 12);

  // The program sets two sizes in a row, then the window system reports the
  // first one late: it is taken as it comes, not held to the aspect as a
  // drag would be, and the second report ends where the program asked.
  w.window.resize(700, 578);
  w.window.resize(760, 578);
  DragTo(w.window, QRect(w.window.pos(), QSize(700, 578)));
  EXPECT_EQ(w.window.size(), QSize(700, 578));
  DragTo(w.window, QRect(w.window.pos(), QSize(760, 578)));
  EXPECT_EQ(w.window.size(), QSize(760, 578));
  EXPECT_EQ(w.label->font().pixelSize(), 12);

  // A drag of the user's is held to the aspect, within the limits.
  DragTo(w.window, QRect(w.window.pos(), QSize(760, 1500)));
  EXPECT_EQ(w.window.height(), 1052);
  EXPECT_EQ(w.window.width(), 1179);
}

TEST(ScalerBasic, ASecondScalerOnOneWindowIsRefused) {
  platform::TScriptedMessages boxes;
  PlainWindow w(QSize(400, 300));
  TvzScalerBasic first(&w.window);
  auto *second = new TvzScalerBasic(&w.window); // owned by the window
  EXPECT_TRUE(first.Constructed());
  EXPECT_FALSE(second->Constructed());
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_EQ(boxes.LastText(), QStringLiteral("Scaler Component already exists"));
  EXPECT_EQ(boxes.Shown().back().icon, platform::MsgIcon::Warning);

  // Only the first one scales.
  first.SetOpenLast(false);
  w.window.show();
  w.window.resize(800, 600);
  EXPECT_EQ(w.label->font().pixelSize(), 24);
  EXPECT_EQ(first.Version(), QStringLiteral("1.0.0.7"));
}

namespace {

struct GridWindow {
  QWidget window;
  QTableView *grid;
  QStandardItemModel model{5, 3};
  GridWindow() {
    window.resize(400, 300);
    auto *layout = new QVBoxLayout(&window);
    grid = new QTableView;
    grid->setModel(&model);
    layout->addWidget(grid);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->resizeSection(0, 60);
    grid->horizontalHeader()->resizeSection(1, 0);
    grid->horizontalHeader()->resizeSection(2, 90);
  }
};

} // namespace

TEST(ScalerGrid, RowsAndColumnsKeepTheirShareOfTheGrid) {
  GridWindow w;
  TvzScalerGrid gridScaler(&w.window);
  gridScaler.SetGridControl(w.grid);
  w.grid->verticalHeader()->resizeSection(3, 31); // one row sized apart
  w.window.show();
  QCoreApplication::processEvents(); // measured once the showing settled
  const QSize before = w.grid->contentsRect().size();

  w.window.resize(600, 500);
  const QSize after = w.grid->contentsRect().size();
  ASSERT_NE(after, before);
  const double rowRatio = before.height() / 20.0;
  EXPECT_EQ(w.grid->verticalHeader()->defaultSectionSize(), ScalerRound(after.height() / rowRatio));
  EXPECT_EQ(w.grid->verticalHeader()->sectionSize(0), ScalerRound(after.height() / rowRatio));
  EXPECT_EQ(w.grid->verticalHeader()->sectionSize(3),
            ScalerRound(after.height() / (before.height() / 31.0)));
  EXPECT_EQ(w.grid->horizontalHeader()->sectionSize(0),
            ScalerRound(after.width() / (before.width() / 60.0)));
  EXPECT_EQ(w.grid->horizontalHeader()->sectionSize(1), 0);
  EXPECT_EQ(w.grid->horizontalHeader()->sectionSize(2),
            ScalerRound(after.width() / (before.width() / 90.0)));

  // Rows added later take the share of the default row.
  w.model.appendRow(new QStandardItem(QStringLiteral("new")));
  w.window.resize(400, 300);
  EXPECT_EQ(w.grid->verticalHeader()->sectionSize(5), 20);
  EXPECT_EQ(w.grid->verticalHeader()->sectionSize(3), 31);
  EXPECT_EQ(w.grid->horizontalHeader()->sectionSize(0), 60);
}

TEST(ScalerGrid, ScalesOnlyWhatItIsAskedTo) {
  GridWindow w;
  TvzScalerGrid gridScaler(&w.window);
  gridScaler.SetScaleRows(false);
  gridScaler.SetGridControl(w.grid);
  w.window.show();
  QCoreApplication::processEvents();
  w.window.resize(600, 500);
  EXPECT_EQ(w.grid->verticalHeader()->defaultSectionSize(), 20);
  EXPECT_GT(w.grid->horizontalHeader()->sectionSize(0), 60);
  EXPECT_EQ(gridScaler.Version(), QStringLiteral("1.0.0.7"));
}

#pragma once
// Window scalers. TvzScalerBasic keeps a window's fonts, and the controls
// that no layout places, in proportion to the window's size; it keeps the
// window's aspect while the user sizes it, bounds its size and applies the
// restored placement when the window is first shown. TvzScalerGrid keeps a
// grid's row heights and column widths in proportion to the grid.
//
// Sizes are the window's client size (QWidget::size()); positions are
// QWidget::pos(), so that a placement read back from the settings lands the
// window where it was.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

#include <QTableView>
#include <QWidget>

enum class TAspectPriority { apHeightPriority, apWidthPriority };

// Edges of a user's sizing drag, numbered as the platform numbers them.
enum TSizingEdge : int {
  kEdgeLeft = 1,
  kEdgeRight = 2,
  kEdgeTop = 3,
  kEdgeTopLeft = 4,
  kEdgeTopRight = 5,
  kEdgeBottom = 6,
  kEdgeBottomLeft = 7,
  kEdgeBottomRight = 8,
};

// Nearest integer, halves to the even neighbour (the rounding of all the
// scalers' arithmetic).
int ScalerRound(double value);

// The edge a sizing drag moved, judged from the window's rectangle before and
// after it; 0 when the size did not change.
int SizingEdgeOf(const QRect &before, const QRect &after);

// The part of the screen at Point that windows may take (the screen's
// available geometry: without panels and docks); the primary screen's when no
// screen holds Point. A test puts screens of its own in place with
// SetAvailableAreaSource (nullptr: the real screens again).
QRect AvailableAreaAt(QPoint point);
void SetAvailableAreaSource(std::function<QRect(QPoint)> source);

// A window's placement as it is saved and restored: its client area's place
// and size (QWidget::geometry), the normal one while it is maximized or
// minimized. Restored with setGeometry, it lands the window where it was,
// with or without a window manager's frame.
QRect PlacementOf(const QWidget *window);

// Rect brought inside Area: made no larger than Area, then moved in.
QRect FittedInto(QRect rect, const QRect &area);

// Where a window opened without a saved placement puts its client area of
// Size: one title bar down and across from its owner window (the main
// window), or in the middle of the screen when it has none, and further on
// while another window of the program already opens there, so that no
// window covers another exactly. Inside the available area, frame and all.
QPoint FirstPlacement(const QWidget *window, QSize size);

class TvzScalerBasic : public QObject {
  Q_OBJECT
public:
  // A window holds one scaler: a second one on the same owner shows a warning
  // and stays inert (Constructed() is false, it never touches the window).
  explicit TvzScalerBasic(QWidget *owner);
  ~TvzScalerBasic() override;

  bool Constructed() const { return constructed_; }
  QWidget *Owner() const { return owner_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool MaintainAspect() const { return maintainAspect_; }
  void SetMaintainAspect(bool value) { maintainAspect_ = value; }
  TAspectPriority AspectPriority() const { return aspectPriority_; }
  void SetAspectPriority(TAspectPriority value) { aspectPriority_ = value; }
  bool ScaleToScreen() const { return scaleToScreen_; }
  void SetScaleToScreen(bool value) { scaleToScreen_ = value; }
  bool OpenLast() const { return openLast_; }
  void SetOpenLast(bool value) { openLast_ = value; }
  bool SaveLast() const { return saveLast_; }
  void SetSaveLast(bool value) { saveLast_ = value; }

  // Size limits of the window. With MaintainAspect each setter derives the
  // other dimension from the window's aspect.
  int MinHeight() const { return minHeight_; }
  int MinWidth() const { return minWidth_; }
  int MaxHeight() const { return maxHeight_; }
  int MaxWidth() const { return maxWidth_; }
  void SetMinHeight(int value);
  void SetMinWidth(int value);
  void SetMaxHeight(int value);
  void SetMaxWidth(int value);

  // The placement applied when the window is first shown (OpenLast).
  int ParentHeight() const { return parentHeight_; }
  int ParentWidth() const { return parentWidth_; }
  int ParentLeft() const { return parentLeft_; }
  int ParentTop() const { return parentTop_; }
  void SetParentHeight(int value) { parentHeight_ = value; }
  void SetParentWidth(int value) { parentWidth_ = value; }
  void SetParentLeft(int value) { parentLeft_ = value; }
  void SetParentTop(int value) { parentTop_ = value; }

  // The screen size the window was designed on (0 x 0: none recorded, and
  // ScaleToScreen then leaves the window as it is).
  void SetDesignScreenSize(int width, int height);

  // Width over height of the window, as recorded when it was hooked.
  double Aspect() const { return aspect_; }

  virtual quint32 VersionNumber() const;
  QString Version() const;

  // The user drags Edge of the window to Rect: Rect is brought to the
  // window's aspect and limits in place, and the records take the controls'
  // actual bounds where they moved by more than a pixel.
  void Sizing(int edge, QRect &rect);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TRecord {
    double Height = 0, Left = 0, Top = 0, Width = 0, FontHeight = 0;
    QPointer<QWidget> Control;
  };

  void CreateWnd();
  void BuildRecords();
  void RefreshRecords();
  void FitToScreen();
  void ApplyLimits();
  void HoldLimits(QSize designed, QSize available);
  void OpenPlacement();
  void ScaleTo(QSize clientSize);
  QRect OwnerRect() const;

  QWidget *owner_ = nullptr;
  bool constructed_ = false;
  bool created_ = false;
  bool opened_ = false;
  bool adjusting_ = false;

  bool enabled_ = true;
  bool maintainAspect_ = true;
  TAspectPriority aspectPriority_ = TAspectPriority::apHeightPriority;
  bool scaleToScreen_ = true;
  bool openLast_ = true;
  bool saveLast_ = true;
  int minHeight_ = 0, minWidth_ = 0, maxHeight_ = 0, maxWidth_ = 0;
  int parentHeight_ = 400, parentWidth_ = 680, parentLeft_ = 0, parentTop_ = 0;
  int designScreenWidth_ = 0, designScreenHeight_ = 0;

  double aspect_ = 1.0;
  quint16 savedClientWidth_ = 0, savedClientHeight_ = 0;
  QRect lastRect_;
  std::vector<QSize> requested_; // sizes the program set, not yet reported back
  std::vector<TRecord> records_; // the owner first, then its controls
};

class TvzScalerGrid : public QObject {
  Q_OBJECT
public:
  explicit TvzScalerGrid(QWidget *owner);
  ~TvzScalerGrid() override;

  QTableView *GridControl() const { return grid_; }
  // The grid is measured when it is visible now or shows in a window already
  // on the screen; shown with its window, once the window's layout has
  // settled (the events its showing posted are done): such a grid gets its
  // final size only then, and measured before, it would be scaled up from a
  // size it never had.
  void SetGridControl(QTableView *grid);
  // Runs just before the grid is measured: a window gives its columns their
  // shares of the grid's width here.
  std::function<void()> BeforeMeasure;
  bool ScaleColumns() const { return scaleColumns_; }
  void SetScaleColumns(bool value) { scaleColumns_ = value; }
  bool ScaleRows() const { return scaleRows_; }
  void SetScaleRows(bool value) { scaleRows_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }

  virtual quint32 VersionNumber() const;
  QString Version() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Size of a row or column and the ratio of the grid's client extent to it
  // (0 for a size of 0).
  struct TSection {
    int Index = -1; // -1: the grid's default row height
    double Size = 0;
    double Ratio = 0;
  };

  void BuildRecords();
  void MeasureWhenSettled();
  void ScaleTo(QSize clientSize);
  QSize ClientSize() const;

  QPointer<QTableView> grid_;
  bool scaleColumns_ = true;
  bool scaleRows_ = true;
  bool enabled_ = true;
  bool built_ = false;
  bool measurePending_ = false;
  quint16 savedClientWidth_ = 0, savedClientHeight_ = 0;
  TSection defaultRow_;
  std::vector<TSection> rows_;    // rows sized apart from the default
  std::vector<TSection> columns_; // every column at the time of measuring
};

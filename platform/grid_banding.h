#pragma once
// Row bands of a grid. A banded grid paints its rows alternately in the band
// colour (first data row) and in the second colour; an unbanded grid paints
// every row in its plain colour. Colours go through the view's palette, so
// any delegate that paints the default background follows them; a model's
// own background role still wins for the rows it colours.

#include <QColor>

class QTableView;

namespace platform {

struct RowBanding {
  bool banded = false;
  QColor bandColor;   // banded: first, third, ... data row
  QColor secondColor; // banded: second, fourth, ... data row
  QColor plainColor;  // not banded: every row
};

void SetRowBanding(QTableView *view, const RowBanding &banding);

// The colour the view paints behind the cells of a row (0 = first data row)
// where the model gives no colour of its own.
QColor RowBackground(const QTableView *view, int row);

// The colours the program's grids use: a tooltip-like band over the view's
// base colour, or the plain base colour.
QColor DefaultBandColor();
QColor DefaultPlainColor();

} // namespace platform

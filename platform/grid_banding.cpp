#include "platform/grid_banding.h"

#include <QApplication>
#include <QPalette>
#include <QTableView>

namespace platform {

void SetRowBanding(QTableView *view, const RowBanding &banding) {
  QPalette palette = view->palette();
  if (banding.banded) {
    palette.setColor(QPalette::Base, banding.bandColor);
    palette.setColor(QPalette::AlternateBase, banding.secondColor);
  } else {
    palette.setColor(QPalette::Base, banding.plainColor);
  }
  view->setPalette(palette);
  view->setAlternatingRowColors(banding.banded);
  view->viewport()->update();
}

QColor RowBackground(const QTableView *view, int row) {
  const QPalette &palette = view->palette();
  if (view->alternatingRowColors() && row % 2 == 1)
    return palette.color(QPalette::AlternateBase);
  return palette.color(QPalette::Base);
}

QColor DefaultBandColor() { return QApplication::palette().color(QPalette::ToolTipBase); }

QColor DefaultPlainColor() { return QApplication::palette().color(QPalette::Base); }

} // namespace platform

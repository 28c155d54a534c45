#pragma once
// The modal preview of a prepared report (see report_kit.h): pages, zoom,
// print and export. TReport::ShowPreview opens it.

#include "platform/report_kit.h"

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;

namespace platform {

class TReportPreview : public QDialog {
  Q_OBJECT
public:
  TReportPreview(TReport &report, QWidget *parent);

  void ShowPage(int index);
  int CurrentPage() const { return page_; }
  int PageCount() const;
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  void PrintClick();
  void ExportClick();
  // The export a file name asks for by its extension (PDF when unknown).
  static TReportExport ExportKindOf(const QString &fileName);

  QAction *PrintAction = nullptr;
  QAction *ExportAction = nullptr;
  QLabel *PageLabel = nullptr;
  QLabel *PageView = nullptr;

private:
  TReport &report_;
  QScrollArea *scroll_ = nullptr;
  int page_ = 0;
  double zoom_ = 1.0;
};

} // namespace platform

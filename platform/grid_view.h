#pragma once
// The program's editable grid: a table view over a TGridModel with one
// heading row (the horizontal header) and no heading column. Windows talk to
// it in grid rows, as the model does: row 0 is the heading, data rows count
// from 1.
//
// Editing: a cell with an edit link (TGridEvents::EditLink) opens its editor
// on a typed key, F2 or a double click; the CanEdit event may refuse it. The
// edited value reaches the model (Validate) only when the editor's text
// differs from the text it opened with, so opening and leaving an editor
// changes nothing. Keys the link does not keep end the edit and act in the
// grid: Enter takes the value, Escape drops it, an arrow, Home, End, PgUp or
// PgDn takes it and moves.

#include "platform/grid_model.h"

#include <QTableView>

#include <functional>

namespace platform {

class TGrid : public QTableView {
  Q_OBJECT
public:
  explicit TGrid(QWidget *parent = nullptr);
  ~TGrid() override;

  TGridModel &Model() { return *model_; }
  const TGridModel &Model() const { return *model_; }
  TGridEvents &Events() { return model_->Events; }

  int ColCount() const { return model_->ColCount(); }
  void SetColCount(int count) { model_->SetColCount(count); }
  // Grid rows, the heading row included.
  int RowCount() const { return model_->RowCount(); }
  void SetRowCount(int count) { model_->SetRowCount(count); }

  // The current cell; row 0 while there is none.
  int Row() const;
  int Col() const;
  // Makes a data cell current (a row outside the data rows is ignored).
  void SetCurrentCell(int col, int row);
  void SetRow(int row) { SetCurrentCell(Col(), row); }
  void SetCol(int col) { SetCurrentCell(col, Row() > 0 ? Row() : 1); }

  // Opens the editor of the current cell as the user's F2 would (CanEdit is
  // asked). True when an editor opened.
  bool EditCurrentCell();
  // The open in-place editor, or nullptr.
  QWidget *ActiveEditor() const;

  bool ShowHints() const { return showHints_; }
  void SetShowHints(bool value) { showHints_ = value; }

  // The height of every data row.
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);

  // Sees every key press before the grid; true consumes the key.
  std::function<bool(QKeyEvent *event)> OnKeyDown;

signals:
  // The current row changed (grid rows; 0 for none).
  void RowChanged(int fromRow, int toRow);
  void CellDoubleClicked(int col, int row);
  // A context menu was asked for over a data cell (mouse or keyboard).
  void CellContextMenu(int col, int row, const QPoint &globalPos);

protected:
  bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  friend class TGridDelegate;
  // A key an editor handed over, after the edit ended.
  void NavigationKey(QKeyEvent *event);
  bool WouldEdit(const QModelIndex &index, EditTrigger trigger) const;

  TGridModel *model_;
  bool showHints_ = true;
  int lastRow_ = 0;
};

} // namespace platform

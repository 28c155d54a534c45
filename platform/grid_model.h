#pragma once
// The model behind the program's editable grids. A grid is addressed as the
// program's windows think of it: (column, row) with row 0 the heading row and
// the data rows from 1. Texts either live in the model (Cells, for small
// grids) or come from the window's data on demand (Events.CellText), so a
// grid over a schedule of thousands of rows holds nothing per cell.
//
// What a window decides about a cell it answers through the events: the text
// shown for the stored text, alignment, colours, hint, the in-place editor,
// whether an edit may start and whether an edited value is taken. Events
// that are not set give the plain behaviour (stored text shown as it is, left
// aligned data, centred headings, the grid's own colours, no editor).

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

class TGridEditLink;

// Colours of one cell; an invalid colour leaves the grid's own (its banding,
// its text colour).
struct TGridCellColors {
  QColor background;
  QColor foreground;
};

struct TGridEvents {
  // The stored text of a cell; set it to make the grid a view over the
  // window's data (Cells then holds nothing).
  std::function<QString(int col, int row)> CellText;
  // The text shown for a cell, given its stored text.
  std::function<QString(int col, int row, const QString &cellText)> DisplayText;
  std::function<Qt::Alignment(int col, int row)> Alignment;
  std::function<TGridCellColors(int col, int row)> CellColors;
  // Tooltip of a cell; empty for none.
  std::function<QString(int col, int row)> Hint;
  // The in-place editor of a cell, or nullptr for a cell without editor. The
  // link stays the window's.
  std::function<TGridEditLink *(int col, int row)> EditLink;
  // Asked when the user tries to edit a cell that has an editor; false
  // refuses the edit (the window may say why).
  std::function<bool(int col, int row)> CanEdit;
  // An edited value, before it is taken; the window may change Value. False
  // refuses it: the cell keeps its text. A grid over the window's data takes
  // the value into that data here.
  std::function<bool(int col, int row, QString &value)> Validate;
  // Sorts the window's data by a column (a grid over stored cells sorts its
  // data rows itself when this is not set).
  std::function<void(int col, Qt::SortOrder order)> Sort;
};

class TGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TGridModel(QObject *parent = nullptr);

  TGridEvents Events;

  int ColCount() const { return colCount_; }
  void SetColCount(int count);
  // Grid rows, the heading row included (at least 1).
  int RowCount() const { return rowCount_; }
  // Rows are added or removed at the end; stored texts of removed rows go.
  void SetRowCount(int count);

  // The stored text of a cell (Events.CellText when set, else Cells).
  QString CellText(int col, int row) const;
  // The text the grid shows for a cell.
  QString DisplayText(int col, int row) const;

  // Texts kept in the model; ignored while Events.CellText is set.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString &text);
  void ClearCells();

  // The data behind the grid changed: every cell (or one row) is shown anew.
  void Refresh();
  void RefreshRow(int row);

  // Runs the Validate event on a new value for a cell and, when taken,
  // stores it (stored cells) and shows the cell anew. True when taken.
  bool SetCellValue(int col, int row, const QString &value);

  // Qt's side. Model rows are the data rows (grid row - 1); the heading row
  // is the horizontal header.
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  void sort(int column, Qt::SortOrder order) override;

  static int GridRow(const QModelIndex &index) { return index.row() + 1; }
  QModelIndex IndexOf(int col, int row) const { return index(row - 1, col); }

private:
  QVariant CellData(int col, int row, int role) const;
  void SortStoredRows(int col, Qt::SortOrder order);

  int colCount_ = 0;
  int rowCount_ = 1;
  // Stored texts by row, each row as long as its last text needs.
  std::vector<std::vector<QString>> cells_;
};

} // namespace platform

#include "platform/grid_model.h"

#include "platform/grid_edit_link.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

namespace platform {

namespace {

// A stored text read as a number for sorting: the locale's form first (with
// grouping), then the C form.
std::optional<double> SortNumber(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    return std::nullopt;
  bool ok = false;
  double v = QLocale().toDouble(t, &ok);
  if (ok)
    return v;
  v = QLocale::c().toDouble(t, &ok);
  if (ok)
    return v;
  return std::nullopt;
}

} // namespace

TGridModel::TGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TGridModel::SetColCount(int count) {
  count = std::max(0, count);
  if (count == colCount_)
    return;
  if (count > colCount_) {
    beginInsertColumns({}, colCount_, count - 1);
    colCount_ = count;
    endInsertColumns();
  } else {
    beginRemoveColumns({}, count, colCount_ - 1);
    colCount_ = count;
    for (auto &row : cells_)
      if (static_cast<int>(row.size()) > count)
        row.resize(static_cast<size_t>(count));
    endRemoveColumns();
  }
}

void TGridModel::SetRowCount(int count) {
  count = std::max(1, count);
  if (count == rowCount_)
    return;
  // Model rows are the data rows: grid rows 1..count-1.
  if (count > rowCount_) {
    beginInsertRows({}, rowCount_ - 1, count - 2);
    rowCount_ = count;
    endInsertRows();
  } else {
    beginRemoveRows({}, count - 1, rowCount_ - 2);
    rowCount_ = count;
    if (static_cast<int>(cells_.size()) > count)
      cells_.resize(static_cast<size_t>(count));
    endRemoveRows();
  }
}

QString TGridModel::Cells(int col, int row) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(cells_.size()))
    return {};
  const auto &r = cells_[static_cast<size_t>(row)];
  return col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : QString();
}

void TGridModel::SetCells(int col, int row, const QString &text) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
    return;
  if (row >= static_cast<int>(cells_.size()))
    cells_.resize(static_cast<size_t>(row) + 1);
  auto &r = cells_[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size()))
    r.resize(static_cast<size_t>(col) + 1);
  r[static_cast<size_t>(col)] = text;
  if (Events.CellText)
    return;
  if (row == 0)
    emit headerDataChanged(Qt::Horizontal, col, col);
  else
    emit dataChanged(IndexOf(col, row), IndexOf(col, row));
}

void TGridModel::ClearCells() {
  cells_.clear();
  Refresh();
}

QString TGridModel::CellText(int col, int row) const {
  if (Events.CellText)
    return Events.CellText(col, row);
  return Cells(col, row);
}

QString TGridModel::DisplayText(int col, int row) const {
  const QString text = CellText(col, row);
  return Events.DisplayText ? Events.DisplayText(col, row, text) : text;
}

void TGridModel::Refresh() {
  if (colCount_ > 0)
    emit headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
  if (rowCount_ > 1 && colCount_ > 0)
    emit dataChanged(index(0, 0), index(rowCount_ - 2, colCount_ - 1));
}

void TGridModel::RefreshRow(int row) {
  if (colCount_ == 0 || row < 0 || row >= rowCount_)
    return;
  if (row == 0)
    emit headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
  else
    emit dataChanged(IndexOf(0, row), IndexOf(colCount_ - 1, row));
}

bool TGridModel::SetCellValue(int col, int row, const QString &value) {
  if (col < 0 || col >= colCount_ || row < 1 || row >= rowCount_)
    return false;
  QString v = value;
  if (Events.Validate && !Events.Validate(col, row, v))
    return false;
  if (Events.CellText) {
    // The window took the value into its data; the grid may have changed
    // in more places than this cell (a view over a schedule).
    if (row < rowCount_)
      RefreshRow(row);
  } else {
    SetCells(col, row, v);
  }
  return true;
}

int TGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rowCount_ - 1; }

int TGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : colCount_; }

QVariant TGridModel::CellData(int col, int row, int role) const {
  switch (role) {
  case Qt::DisplayRole:
    return DisplayText(col, row);
  case Qt::EditRole:
    return CellText(col, row);
  case Qt::TextAlignmentRole: {
    if (Events.Alignment)
      return QVariant::fromValue(Events.Alignment(col, row));
    const Qt::Alignment plain = row == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant::fromValue(plain);
  }
  case Qt::BackgroundRole:
  case Qt::ForegroundRole: {
    if (!Events.CellColors)
      return {};
    const TGridCellColors colors = Events.CellColors(col, row);
    const QColor &c = role == Qt::BackgroundRole ? colors.background : colors.foreground;
    return c.isValid() ? QVariant(c) : QVariant();
  }
  case Qt::ToolTipRole: {
    if (!Events.Hint)
      return {};
    const QString hint = Events.Hint(col, row);
    return hint.isEmpty() ? QVariant() : QVariant(hint);
  }
  default:
    return {};
  }
}

QVariant TGridModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.column() >= colCount_ || index.row() >= rowCount_ - 1)
    return {};
  return CellData(index.column(), GridRow(index), role);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole)
      return section + 1;
    return {};
  }
  if (section < 0 || section >= colCount_)
    return {};
  return CellData(section, 0, role);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (Events.EditLink && Events.EditLink(index.column(), GridRow(index)))
    f |= Qt::ItemIsEditable;
  return f;
}

bool TGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole)
    return false;
  return SetCellValue(index.column(), GridRow(index), value.toString());
}

void TGridModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= colCount_)
    return;
  if (Events.Sort)
    Events.Sort(column, order);
  else if (!Events.CellText)
    SortStoredRows(column, order);
  Refresh();
}

void TGridModel::SortStoredRows(int col, Qt::SortOrder order) {
  const int dataRows = rowCount_ - 1;
  if (dataRows < 2)
    return;
  if (static_cast<int>(cells_.size()) < rowCount_)
    cells_.resize(static_cast<size_t>(rowCount_));
  std::vector<int> rows(static_cast<size_t>(dataRows));
  std::iota(rows.begin(), rows.end(), 1);
  QCollator collator;
  collator.setNumericMode(true);
  auto less = [&](int a, int b) {
    const QString ta = Cells(col, a), tb = Cells(col, b);
    const auto na = SortNumber(ta), nb = SortNumber(tb);
    if (na && nb)
      return *na < *nb;
    if (na != nb) // numbers before texts
      return na.has_value();
    return collator.compare(ta, tb) < 0;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
  });
  std::vector<std::vector<QString>> sorted;
  sorted.reserve(cells_.size());
  sorted.push_back(std::move(cells_[0]));
  for (int r : rows)
    sorted.push_back(std::move(cells_[static_cast<size_t>(r)]));
  cells_ = std::move(sorted);
}

} // namespace platform

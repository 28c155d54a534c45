#include "platform/grid_view.h"

#include "platform/grid_edit_link.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

namespace platform {

namespace {

bool IsNavigationKey(int key) {
  switch (key) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return true;
  default:
    return false;
  }
}

const char *const kOpenValue = "brolvexGridOpenValue";

} // namespace

// Makes the editors of the window's edit links and carries their values
// between cell and editor.
class TGridDelegate : public QStyledItemDelegate {
public:
  explicit TGridDelegate(TGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget *ActiveEditor() const { return editor_; }

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
    TGridEditLink *link = LinkOf(index);
    if (!link)
      return nullptr;
    QWidget *editor = link->CreateEditor(parent);
    editor->setProperty("brolvexGridLink", QVariant::fromValue(static_cast<QObject *>(link)));
    editor_ = editor;
    return editor;
  }

  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    TGridEditLink *link = LinkOfEditor(editor);
    if (!link)
      return;
    const TGridModel &model = grid_->Model();
    link->SetEditorValue(editor, model.CellText(index.column(), TGridModel::GridRow(index)));
    editor->setProperty(kOpenValue, link->GetEditorValue(editor));
  }

  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    TGridEditLink *link = LinkOfEditor(editor);
    // A message box of the Validate event takes the focus from the editor,
    // which would commit the same value again.
    if (!link || committing_)
      return;
    const QString value = link->GetEditorValue(editor);
    if (value == editor->property(kOpenValue).toString())
      return;
    committing_ = true;
    editor->setProperty(kOpenValue, value);
    model->setData(index, value, Qt::EditRole);
    committing_ = false;
  }

  void destroyEditor(QWidget *editor, const QModelIndex &index) const override {
    if (editor_ == editor)
      editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor || event->type() != QEvent::KeyPress)
      return QStyledItemDelegate::eventFilter(object, event);
    auto *key = static_cast<QKeyEvent *>(event);
    TGridEditLink *link = LinkOfEditor(editor);
    if (link && link->KeepsKey(key))
      return false;
    switch (key->key()) {
    case Qt::Key_Escape:
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      return true;
    default:
      break;
    }
    if (IsNavigationKey(key->key()) && key->modifiers() == Qt::NoModifier) {
      QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
      QPointer<TGrid> grid = grid_;
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      if (grid)
        grid->NavigationKey(&copy);
      return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

private:
  TGridEditLink *LinkOf(const QModelIndex &index) const {
    const TGridEvents &events = grid_->Model().Events;
    return events.EditLink ? events.EditLink(index.column(), TGridModel::GridRow(index)) : nullptr;
  }
  static TGridEditLink *LinkOfEditor(QWidget *editor) {
    return qobject_cast<TGridEditLink *>(editor->property("brolvexGridLink").value<QObject *>());
  }

  TGrid *grid_;
  mutable QPointer<QWidget> editor_;
  mutable bool committing_ = false;
};

TGrid::TGrid(QWidget *parent) : QTableView(parent), model_(new TGridModel(this)) {
  setModel(model_);
  setItemDelegate(new TGridDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  setWordWrap(false);
  setTabKeyNavigation(true);
  // A grid of thousands of rows: every row has the one default height, so
  // nothing is measured per row.
  QHeaderView *rows = verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(fontMetrics().height() + 6);
  rows->hide();
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);

  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current, const QModelIndex &) {
            const int row = current.isValid() ? TGridModel::GridRow(current) : 0;
            if (row == lastRow_)
              return;
            const int from = lastRow_;
            lastRow_ = row;
            emit RowChanged(from, row);
          });
}

TGrid::~TGrid() = default;

int TGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? TGridModel::GridRow(current) : 0;
}

int TGrid::Col() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : 0;
}

void TGrid::SetCurrentCell(int col, int row) {
  if (row < 1 || row >= RowCount() || col < 0 || col >= ColCount())
    return;
  setCurrentIndex(model_->IndexOf(col, row));
}

bool TGrid::EditCurrentCell() {
  const QModelIndex current = currentIndex();
  return current.isValid() && edit(current, QAbstractItemView::EditKeyPressed, nullptr) && ActiveEditor();
}

QWidget *TGrid::ActiveEditor() const {
  auto *delegate = static_cast<TGridDelegate *>(itemDelegate());
  return state() == QAbstractItemView::EditingState ? delegate->ActiveEditor() : nullptr;
}

int TGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TGrid::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

bool TGrid::WouldEdit(const QModelIndex &index, EditTrigger trigger) const {
  if (!index.isValid() || state() == QAbstractItemView::EditingState)
    return false;
  if (!(model_->flags(index) & Qt::ItemIsEditable))
    return false;
  return trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
}

bool TGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
  if (WouldEdit(index, trigger) && model_->Events.CanEdit &&
      !model_->Events.CanEdit(index.column(), TGridModel::GridRow(index)))
    return false;
  return QTableView::edit(index, trigger, event);
}

void TGrid::keyPressEvent(QKeyEvent *event) {
  if (OnKeyDown && OnKeyDown(event)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TGrid::NavigationKey(QKeyEvent *event) {
  setFocus();
  keyPressEvent(event);
}

void TGrid::mouseDoubleClickEvent(QMouseEvent *event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  if (index.isValid())
    emit CellDoubleClicked(index.column(), TGridModel::GridRow(index));
}

void TGrid::contextMenuEvent(QContextMenuEvent *event) {
  // The grid's menu is the window's to show; the event never reaches the
  // window's own context menu.
  event->accept();
  QModelIndex index;
  QPoint global = event->globalPos();
  if (event->reason() == QContextMenuEvent::Mouse) {
    index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  } else {
    index = currentIndex();
    if (index.isValid())
      global = viewport()->mapToGlobal(visualRect(index).center());
  }
  if (index.isValid())
    emit CellContextMenu(index.column(), TGridModel::GridRow(index), global);
}

bool TGrid::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip && !showHints_)
    return true;
  return QTableView::viewportEvent(event);
}

} // namespace platform

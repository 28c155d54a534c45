#pragma once
// The numeric edit as an in-place editor of a grid: it opens on the cell's
// number (thousands separators dropped, an empty cell gives 0) and closes
// with the number as plain text in the locale's notation, with the
// editor's decimals. It keeps PgUp and PgDn; every other navigation key and
// Enter or Escape go to the grid.

#include "engine/masks.h"
#include "platform/grid_edit_link.h"

#include <optional>

class TqdNumEdit;

class TGridNumEditLink : public platform::TGridEditLink {
  Q_OBJECT
public:
  explicit TGridNumEditLink(QObject *parent = nullptr);

  // Digits, decimals and texts of the editor (both of its formats).
  const TMaskFormat &Format() const { return format_; }
  void SetFormat(const TMaskFormat &format) { format_ = format; }

  QWidget *CreateEditor(QWidget *parent) override;
  void SetEditorValue(QWidget *editor, const QString &cellText) override;
  QString GetEditorValue(QWidget *editor) const override;

  // A cell's number: blanks and the locale's thousands separators dropped,
  // the locale's or the C decimal point; empty text reads as 0. Nothing for
  // a text that is not a finite number.
  static std::optional<long double> ParseNumber(const QString &text);

  // The editor last made (nullptr once it is gone).
  TqdNumEdit *LastEditor() const;

private:
  TMaskFormat format_;
  QObject *lastEditor_ = nullptr;
};

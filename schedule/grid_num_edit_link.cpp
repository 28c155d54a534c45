#include "schedule/grid_num_edit_link.h"

#include "engine/text_format.h"
#include "frame/num_edit.h"

#include <QPointer>

#include <cmath>

TGridNumEditLink::TGridNumEditLink(QObject *parent) : platform::TGridEditLink(parent) {
  format_ = TMaskFormat{.Decimals = 3, .Digits = 9, .LeftInfo = QStringLiteral("\\c"), .RightInfo = {},
                        .Spaces = 0, .UseThousandSeparator = true};
  SetKeptKeys({Qt::Key_PageUp, Qt::Key_PageDown});
}

QWidget *TGridNumEditLink::CreateEditor(QWidget *parent) {
  auto *edit = new TqdNumEdit(parent);
  edit->ApplyMaskFormat(format_);
  edit->SetBorderStyle(TEzNumEd::TBorderStyle::bsNone);
  // Enter belongs to the grid (it ends the edit), not to focus moving.
  edit->SetTabOnEnterKey(false);
  lastEditor_ = edit;
  connect(edit, &QObject::destroyed, this, [this, edit] {
    if (lastEditor_ == edit)
      lastEditor_ = nullptr;
  });
  return edit;
}

TqdNumEdit *TGridNumEditLink::LastEditor() const { return static_cast<TqdNumEdit *>(lastEditor_); }

std::optional<long double> TGridNumEditLink::ParseNumber(const QString &text) {
  QString t = text;
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x00A0));
  t.remove(QChar(0x202F));
  const QString thousands = ThousandSeparator();
  if (!thousands.isEmpty() && thousands != DecimalSeparator())
    t.remove(thousands);
  if (t.isEmpty())
    return 0.0L;
  bool ok = false;
  double v = FormatLocale().toDouble(t, &ok);
  if (!ok)
    v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v))
    return std::nullopt;
  return static_cast<long double>(v);
}

void TGridNumEditLink::SetEditorValue(QWidget *editor, const QString &cellText) {
  auto *edit = qobject_cast<TqdNumEdit *>(editor);
  if (!edit)
    return;
  edit->SetNumericValue(ParseNumber(cellText).value_or(0.0L));
}

QString TGridNumEditLink::GetEditorValue(QWidget *editor) const {
  auto *edit = qobject_cast<TqdNumEdit *>(editor);
  if (!edit)
    return {};
  const int decimals = std::max(0, format_.Decimals);
  const QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
  return FormatFloat(pattern, edit->NumericValue());
}

#pragma once
// The font dialog, answerable by tests like the other dialogs.

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

using FontDialogHandler = std::function<std::optional<QFont>(QWidget *parent, const QFont &initial)>;

FontDialogHandler SetFontDialogHandler(FontDialogHandler handler);

// The chosen font, or nullopt when the dialog was cancelled.
std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initial);

} // namespace platform

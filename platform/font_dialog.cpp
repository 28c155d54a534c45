#include "platform/font_dialog.h"

#include "platform/message_box.h"

#include <QFontDialog>

namespace platform {

namespace {

FontDialogHandler &Handler() {
  static FontDialogHandler handler;
  return handler;
}

} // namespace

FontDialogHandler SetFontDialogHandler(FontDialogHandler handler) {
  FontDialogHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initial) {
  if (Handler())
    return Handler()(parent, initial);
  if (NoUserPresent())
    return std::nullopt;
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  if (!ok)
    return std::nullopt;
  return font;
}

} // namespace platform

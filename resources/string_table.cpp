#include "resources/string_table.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP marks every text for lupdate under one context.
const char *const kTexts[] = {
#define BX_STR(id, text) QT_TRANSLATE_NOOP("StringTable", text),
#include "resources/strings/all.inc"
#undef BX_STR
};

static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<size_t>(Sid::Count_),
              "string table out of step with its ids");

} // namespace

const char *SourceStr(Sid id) {
  const auto i = static_cast<size_t>(id);
  return i < static_cast<size_t>(Sid::Count_) ? kTexts[i] : "";
}

QString LoadStr(Sid id) {
  return QCoreApplication::translate("StringTable", SourceStr(id));
}

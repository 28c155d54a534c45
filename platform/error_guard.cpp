#include "platform/error_guard.h"

#include "engine/app_exception.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QString>

namespace platform {

void ReportError(QWidget *parent, const QString &message) { ShowError(parent, message); }

QString CurrentExceptionMessage() {
  try {
    throw;
  } catch (const EAppException &e) {
    return e.Message();
  } catch (const std::exception &e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return LoadStr(Sid::SUnknownError);
  }
}

} // namespace platform

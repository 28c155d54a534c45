// Brolvex!, the loan and amortization workbench.
#include "app/window_kinds.h"
#include "frame/frame_dialogs.h"
#include "frame/startup.h"
#include "platform/application.h"

int main(int argc, char **argv) {
  platform::TApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quindle Software"));
  QApplication::setApplicationName(QStringLiteral("Brolvex"));
  RegisterWindowKinds();
  RegisterFrameDialogs();
  return RunBrolvex(QApplication::arguments());
}

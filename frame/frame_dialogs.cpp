#include "frame/frame_dialogs.h"

#include "frame/about_dlg.h"
#include "frame/file_delete_form.h"
#include "frame/global_settings_form.h"
#include "frame/main_window.h"
#include "frame/printer_form.h"
#include "frame/settings/app_info.h"
#include "frame/skin_settings.h"
#include "frame/start_date_set_form.h"
#include "frame/vz_tips.h"

void RegisterFrameDialogs() {
  RegisterMainWindowCommand(TMainCommand::PrinterSetup, [](QWidget *owner) {
    TfrmSetPrinter dialog(owner);
    dialog.exec();
  });
  RegisterMainWindowCommand(TMainCommand::GlobalOptions, [](QWidget *owner) {
    TfrmGlobalSettings dialog(owner);
    dialog.exec();
  });
  RegisterMainWindowCommand(TMainCommand::AssumedStartDate, [](QWidget *owner) {
    TfrmStartDateSettings dialog(owner);
    dialog.SetValues(AppInfo->AssumedStartDateMthd(), AppInfo->AssumedStartDate());
    dialog.exec();
  });
  RegisterMainWindowCommand(TMainCommand::ResetOptions, [](QWidget *owner) {
    TfrmFileDeleteFormSettings dialog(owner);
    dialog.ShowTexts();
    dialog.exec();
  });
  RegisterMainWindowCommand(TMainCommand::SelectSkin, [](QWidget *owner) {
    TfrmSkin dialog(owner);
    dialog.exec();
  });
  RegisterMainWindowCommand(TMainCommand::About, [](QWidget *owner) { RunAboutBox(owner); });
  RegisterTipDialog(&RunTipOfTheDay);
}

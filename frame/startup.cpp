#include "frame/startup.h"

#include "engine/code_tables.h"
#include "engine/loan_records.h"
#include "engine/masks.h"
#include "frame/main_window.h"
#include "frame/settings/app_info.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSize>

namespace {

constexpr int kMinScreenWidth = 800;
constexpr int kMinScreenHeight = 600;
constexpr int kNoticeRuns = 5;

// Trouble with the settings file is told in a message box.
void ConnectSettingsToUser() {
  SettingsReporter() = [](const QString &message) { platform::ShowWarning(nullptr, message); };
}

} // namespace

QString ProductTitle() {
  return LoadStr(Sid::SProductName) + QStringLiteral(", ") + LoadStr(Sid::SProductTagline);
}

void InitFrame() {
  InitOptionLists();
  InitAppMasks(static_cast<quint16>(platform::SystemFacts().CountryCode()));
  ConnectSettingsToUser();
  InitAppInfo();
  LoadAccountInfoFromSettings();
}

void DoneFrame() { DoneAppInfo(); }

void LoadAccountInfoFromSettings() {
  TAccountInfo &account = AccountInfo();
  const struct {
    QString TAccountInfo::*field;
    const QString &(TAppInfoXML::*value)() const;
    int width;
  } fields[] = {
      {&TAccountInfo::FName, &TAppInfoXML::AccountFirstName, 25},
      {&TAccountInfo::Initial, &TAppInfoXML::AccountInitial, 1},
      {&TAccountInfo::LName, &TAppInfoXML::AccountLastName, 25},
      {&TAccountInfo::Business, &TAppInfoXML::AccountBusiness, 40},
      {&TAccountInfo::Adrs1, &TAppInfoXML::AccountAddress1, 40},
      {&TAccountInfo::Adrs2, &TAppInfoXML::AccountAddress2, 40},
      {&TAccountInfo::City, &TAppInfoXML::AccountCity, 40},
      {&TAccountInfo::State, &TAppInfoXML::AccountState, 2},
      {&TAccountInfo::Zip, &TAppInfoXML::AccountZip, 10},
      {&TAccountInfo::Country, &TAppInfoXML::AccountCountry, 40},
      {&TAccountInfo::Phone1, &TAppInfoXML::AccountPhone1, 12},
      {&TAccountInfo::Phone2, &TAppInfoXML::AccountPhone2, 12},
      {&TAccountInfo::Extn, &TAppInfoXML::AccountExtn, 10},
  };
  for (const auto &f : fields)
    account.*f.field = (AppInfo.get()->*f.value)().left(f.width);
}

bool LowResolutionNoticeDue(const QSize &screen, int runTimes) {
  return screen.width() < kMinScreenWidth && runTimes < kNoticeRuns;
}

QString LowResolutionNoticeText() {
  const QLocale locale;
  const QString crlf = QStringLiteral("\r\n");
  return LoadStr(Sid::SLowResolution1) + crlf + LoadStr(Sid::SLowResolution2) + crlf +
         LoadStr(Sid::SLowResolution3) + locale.toString(kMinScreenWidth) + QStringLiteral(" x ") +
         locale.toString(kMinScreenHeight) + crlf + LoadStr(Sid::SLowResolution4) +
         locale.toString(kNoticeRuns) + LoadStr(Sid::STimesWord);
}

QString StartFileFromArguments(const QStringList &arguments) {
  if (arguments.size() < 2)
    return {};
  const QString &name = arguments.at(1);
  return QFileInfo(name).isFile() ? name : QString();
}

int RunBrolvex(const QStringList &arguments) {
  platform::SetApplicationTitle(ProductTitle());
  InitFrame();
  int rc = 0;
  {
    if (LowResolutionNoticeDue(platform::SystemFacts().ScreenSize(), AppInfo->RunTimes()))
      platform::ShowInformation(nullptr, LowResolutionNoticeText());
    TfrmBrolvexMain mainWindow;
    mainWindow.PendingFileName = StartFileFromArguments(arguments);
    mainWindow.show();
    rc = QApplication::exec();
    // Closing the main window has closed the calculator windows already;
    // this covers an end of the loop that did not come from it.
    mainWindow.CloseCalcWindows();
  }
  platform::CloseHelp();
  DoneFrame();
  return rc;
}

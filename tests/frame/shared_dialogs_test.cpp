#include "frame/shared_dialogs.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frame/settings/settings_folder.h"
#include "platform/grid_banding.h"
#include "platform/scripted_answers.h"
#include "platform/system_facts.h"

namespace {

TEST(OpenFileDialog, OffersTheKindAndAllFilesFromTheGivenFolder) {
  platform::TScriptedFileDialogs dialogs;
  dialogs.Answer(QStringLiteral("/data/a.lmx"));
  EXPECT_EQ(OpenFileDialog("lmxx", "Loan Matrix Files", "/data"), "/data/a.lmx");
  ASSERT_EQ(dialogs.Count(), 1);
  const auto &asked = dialogs.Asked()[0];
  EXPECT_EQ(asked.mode, platform::FileDialogRequest::Open);
  EXPECT_EQ(asked.filter, "Loan Matrix Files (*.lmx);;All files(*.*) (*)");
  EXPECT_EQ(asked.fileName, "*.lmx");
  EXPECT_EQ(asked.startFolder, "/data");
  EXPECT_TRUE(asked.mustExist);
}

TEST(OpenFileDialog, CancelGivesAnEmptyNameAndNoFolderMeansTheDataFolder) {
  ResolveSettingsFolder();
  platform::TScriptedFileDialogs dialogs; // no answer queued: cancelled
  EXPECT_EQ(OpenFileDialog("amo", "Amortization Files", QString()), "");
  ASSERT_EQ(dialogs.Count(), 1);
  EXPECT_EQ(dialogs.Asked()[0].startFolder, DataFolder());
}

TEST(SaveFileDialog, ForcesTheDefaultExtension) {
  const std::pair<const char *, const char *> cases[] = {
      {"loan.txt", "loan.amo"},
      {"loan", "loan.amo"},
      {"my.folder\\loan", "my.folder\\loan.amo"},
      {"/home/u/my.folder/loan", "/home/u/my.folder/loan.amo"},
      {"/home/u/loan.amo", "/home/u/loan.amo"},
  };
  for (auto [chosen, expected] : cases) {
    platform::TScriptedFileDialogs dialogs;
    dialogs.Answer(QString::fromUtf8(chosen));
    QString result = "before";
    EXPECT_TRUE(SaveFileDialog("amo", "Untitled", QString(), "Amortization|*.amo", result));
    EXPECT_EQ(result, expected) << chosen;
  }
}

TEST(SaveFileDialog, AsksBeforeReplacingAndCancelKeepsTheResult) {
  ResolveSettingsFolder();
  QTemporaryDir existing;
  platform::TScriptedFileDialogs dialogs;
  QString result = "kept";
  EXPECT_FALSE(SaveFileDialog("lb", "Lease", existing.path(), "Lease vs Buy|*.lb|All files|*.*", result));
  EXPECT_EQ(result, "kept");
  EXPECT_FALSE(SaveFileDialog("lb", "Lease", "/no/such/folder", "Lease vs Buy|*.lb", result));
  ASSERT_EQ(dialogs.Count(), 2);
  const auto &first = dialogs.Asked()[0];
  EXPECT_EQ(first.mode, platform::FileDialogRequest::Save);
  EXPECT_EQ(first.filter, "Lease vs Buy (*.lb);;All files (*)");
  EXPECT_EQ(first.fileName, "Lease");
  EXPECT_EQ(first.defaultSuffix, "lb");
  EXPECT_TRUE(first.confirmOverwrite);
  EXPECT_EQ(first.startFolder, existing.path());
  EXPECT_EQ(dialogs.Asked()[1].startFolder, DataFolder());
}

TEST(SetGridBanding, BandsInTheSkinOrInfoColour) {
  QStandardItemModel model(4, 2);
  QTableView grid;
  grid.setModel(&model);
  const QColor skin(10, 120, 200);
  SetSkinBackgroundColor(skin);

  SetGridBanding(&grid, true, true);
  EXPECT_EQ(platform::RowBackground(&grid, 0), skin);
  EXPECT_EQ(platform::RowBackground(&grid, 1), platform::DefaultPlainColor());

  SetGridBanding(&grid, true, false);
  EXPECT_EQ(platform::RowBackground(&grid, 0), platform::DefaultBandColor());

  SetGridBanding(&grid, false, true);
  EXPECT_EQ(platform::RowBackground(&grid, 0), skin);
  EXPECT_EQ(platform::RowBackground(&grid, 1), skin);

  SetSkinBackgroundColor(QColor());
  SetGridBanding(&grid, false, false);
  EXPECT_EQ(platform::RowBackground(&grid, 1), platform::DefaultPlainColor());
  EXPECT_EQ(SkinBackgroundColor(), QApplication::palette().color(QPalette::Button));
  SetGridBanding(nullptr, true, true); // no grid, nothing to do
}

TEST(MachineFacts, OwnerOrganisationVersionAndDataFolderComeFromTheService) {
  platform::TScopedSystemFacts facts;
  facts.Facts().ownerFullName = "Ann Example";
  facts.Facts().organization = "Example Credit Union";
  facts.Facts().appDataFolder = "/home/ann/.local/share";
  EXPECT_EQ(GetRegisteredOwner(), "Ann Example");
  EXPECT_EQ(GetRegisteredOrganization(), "Example Credit Union");
  EXPECT_EQ(GetAppDataFolder(), "/home/ann/.local/share");
  EXPECT_EQ(GetWindowsVersionCode(), 9);
  facts.Facts().osVersion = platform::TOsVersion{};
  EXPECT_EQ(GetWindowsVersionCode(), 0);
  facts.Facts().ownerFullName.clear();
  EXPECT_EQ(GetRegisteredOwner(), "");
}

} // namespace

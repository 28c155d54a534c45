#pragma once
// A settings store of its own, fixed system facts, scripted message boxes
// and small window kinds for the tests of the main window and the launch
// protocol.

#include "frame/calc_window.h"
#include "frame/calc_window_registry.h"
#include "frame/settings/app_info.h"
#include "platform/scripted_answers.h"
#include "platform/system_facts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// A calculator window with nothing in it but the protocol.
class TTestCalcWindow : public TCalcWindow {
public:
  // What every test window did, by kind and instance, for the test to read.
  struct Log {
    int shows = 0;
    int closes = 0;
    QStringList handedFiles;
    bool failShow = false; // the show handler raises
  };
  static Log &Journal() {
    static Log log;
    return log;
  }

  TTestCalcWindow(TCalcKind kind, QWidget *owner) : TCalcWindow(kind, owner) {
    SetBaseCaption(QStringLiteral("Test Calculator"));
    resize(300, 200);
  }
  QSize DefaultSize() const override { return {406, 467}; }

protected:
  void FormShow() override {
    ++Journal().shows;
    Journal().handedFiles << FileName();
    if (Journal().failShow)
      throw std::runtime_error("cannot read the file");
  }
  void FormClose() override { ++Journal().closes; }
};

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    OpenStore();
    TTestCalcWindow::Journal() = {};
    for (TCalcKind kind : {TCalcKind::Loan, TCalcKind::LoanMatrix, TCalcKind::Amort, TCalcKind::DebtAdviser})
      RegisterCalcWindowKind(kind, [kind](QWidget *owner) { return new TTestCalcWindow(kind, owner); });
  }

  void TearDown() override {
    for (TCalcKind kind : AllCalcKinds())
      UnregisterCalcWindowKind(kind);
    AppInfo.reset();
  }

  // (Re)opens the store on the test's settings file, as a new run would.
  void OpenStore() {
    AppInfo.reset();
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath(QStringLiteral("Brolvex.xml")));
  }

  QString FilePath(const QString &name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  platform::TScopedSystemFacts facts_; // a 1280 x 1024 screen at 96 dpi
  platform::TScriptedMessages boxes_;
};

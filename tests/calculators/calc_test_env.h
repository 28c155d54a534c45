#pragma once
// What the calculator tests run in: a settings store of their own, fixed
// system facts, message boxes answered by script, print jobs recorded, and
// a fixed assumed loan date.

#include "frame/settings/app_info.h"
#include "platform/page_printer.h"
#include "platform/scripted_answers.h"
#include "platform/system_facts.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

class CalcTest : public ::testing::Test {
protected:
  // 2026-12-13 as a day number (days since 1899-12-30).
  static double StartDate() { return QDate(1899, 12, 30).daysTo(QDate(2026, 12, 13)); }

  void SetUp() override { OpenStore(); }
  void TearDown() override { AppInfo.reset(); }

  // (Re)opens the store on the test's settings file, as a new run would.
  void OpenStore() {
    AppInfo.reset();
    AppInfo = std::make_unique<TAppInfoXML>(dir_.filePath(QStringLiteral("Brolvex.xml")));
    AppInfo->SetAssumedStartDate(StartDate());
  }

  QTemporaryDir dir_;
  platform::TScopedSystemFacts facts_;
  platform::TScriptedMessages boxes_;
  PageRecorder pages_;
};

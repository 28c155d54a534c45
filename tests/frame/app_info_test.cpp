/*
 * Exercises the XML settings store TAppInfoXML and the global InitAppInfo/DoneAppInfo pair against
 * real files in temporary folders. The fixture pins screen size, clock and owner details through
 * scoped system facts, and routes every settings report into a list, so each test can check both
 * the bytes on disk and what the user would be told. A typical test writes a file with WriteAll,
 * builds a store over it, acts, then compares ReadAll or OnDisk with the expected text. Tests of
 * the global store point the settings folder at a temporary one through an environment variable
 * and put the old value back at the end.
 */
#include "frame/settings/app_info.h"

#include "frame/files/xml_tree.h"
#include "frame/settings/settings_folder.h"
#include "platform/system_facts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/frame/data_file_test_support.h"

namespace {

// Every expected file starts with this declaration, so the byte-for-byte comparisons below depend
// on the store writing exactly this text.
const QByteArray kDecl = R"(<?xml version="1.0" encoding="windows-1252"?>)";

// A settings file that has seen runs before, so no first-run defaults.
QByteArray Settled(const QByteArray &sections = QByteArray()) {
  // A RunTimes of 3 makes the store treat the file as not new, so it fills no first-run defaults.
  // The CRLF line ends and tab indents match what the store writes back, so tests can compare
  // whole files without normalising them.
  return kDecl + "\r\n<Brolvex MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
                 "\t<ProgramVersion>1.0</ProgramVersion>\r\n\t<RunTimes>3</RunTimes>\r\n" +
         sections + "</Brolvex>\r\n";
}

class AppInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The facts are set before any store is built. The first run reads its date (03/15/2024 from
    // this clock) and its owner details from here, and window clamping uses this screen size.
    facts_.Facts().screenSize = QSize(1024, 768);
    facts_.Facts().now = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    facts_.Facts().ownerFullName = "Ada Lovelace";
    facts_.Facts().organization = "Analytical Engines";
    // The lambda captures this, which is why TearDown clears the reporter: a later test must not
    // report into a fixture that no longer exists.
    SettingsReporter() = [this](const QString &m) { reports_ << m; };
    file_ = dir_.filePath("Brolvex.xml");
  }
  void TearDown() override { SettingsReporter() = nullptr; }

  // The value of Section/Key as the file on disk holds it.
  QString OnDisk(const QString &section, const QString &key) {
    // The file is parsed fresh on every call, so OnDisk shows only what has reached the disk,
    // never the store's in-memory state. The two marker strings keep a parse failure and an absent
    // element apart from an empty value "".
    TXmlDocument doc;
    if (!doc.Parse(ReadAll(file_)))
      return "<unreadable>";
    const TXmlElement *s = doc.Root()->Child(section);
    const TXmlElement *k = s ? s->Child(key) : nullptr;
    return k ? k->Text() : QStringLiteral("<missing>");
  }

  QTemporaryDir dir_;
  QString file_;
  QStringList reports_;
  platform::TScopedSystemFacts facts_;
};

// The Data folder is made before construction so that DataPath points into it. The expected file
// shows RunTimes written empty, the clock's date as FirstRunDate, and CommonProperties filled from
// the pinned facts, with no report raised.
TEST_F(AppInfoTest, FirstRunWritesItsDefaults) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Data"));
  TAppInfoXML info(file_);
  EXPECT_TRUE(info.IsNew());
  EXPECT_EQ(info.RunTimes(), 0);
  EXPECT_EQ(info.FirstRunDate(), "03/15/2024");
  EXPECT_EQ(info.UserName(), "Ada Lovelace");
  EXPECT_EQ(info.Preparer(), "Ada Lovelace");
  EXPECT_EQ(info.PreparerCompany(), "Analytical Engines");
  // Converted to local 8-bit so it can sit inside the raw bytes compared below.
  const QByteArray dataPath = (dir_.path() + "/Data/").toLocal8Bit();
  EXPECT_EQ(ReadAll(file_), kDecl +
                                "\r\n<Brolvex MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
                                "\t<ProgramVersion>1.0</ProgramVersion>\r\n"
                                "\t<RunTimes/>\r\n"
                                "\t<FirstRunDate>03/15/2024</FirstRunDate>\r\n"
                                "\t<CommonProperties>\r\n"
                                "\t\t<DataPath>" + dataPath + "</DataPath>\r\n"
                                "\t\t<UserName>Ada Lovelace</UserName>\r\n"
                                "\t\t<Organization>Analytical Engines</Organization>\r\n"
                                "\t\t<Preparer>Ada Lovelace</Preparer>\r\n"
                                "\t\t<PreparerCompany>Analytical Engines</PreparerCompany>\r\n"
                                "\t</CommonProperties>\r\n"
                                "</Brolvex>\r\n");
  EXPECT_TRUE(reports_.isEmpty());
}

// The settled file has no CommonProperties, so every getter here returns its built-in default. The
// last check shows that reading defaults neither adds elements nor saves.
TEST_F(AppInfoTest, PublisherDefaultsWhenKeysAreMissing) {
  WriteAll(file_, Settled());
  TAppInfoXML info(file_);
  EXPECT_FALSE(info.IsNew());
  EXPECT_EQ(info.RunTimes(), 3);
  EXPECT_EQ(info.UserName(), ""); // no first-run defaults after run 3
  EXPECT_EQ(info.FirstRunDate(), "Bad Date");
  // With no Data subfolder, DataPath falls back to the settings file's own folder, with a trailing
  // slash.
  EXPECT_EQ(info.DataPath(), dir_.path() + "/"); // no Data folder here
  EXPECT_EQ(info.PYR(), 5);
  EXPECT_EQ(info.CmpPYR(), 6);
  EXPECT_EQ(info.AmortPointsAre(), 1);
  EXPECT_EQ(info.AmortLongInterestPmtMthd(), 3);
  EXPECT_EQ(info.AmortLongInterestCalcMthd(), 2);
  EXPECT_EQ(info.MACRSDeprecionMthd(), 1);
  EXPECT_TRUE(info.ShowHints());
  EXPECT_FALSE(info.HasSkinned());
  EXPECT_TRUE(info.MinPmtToCurPmt());
  EXPECT_EQ(info.DefaultPrinter(), "DefaultPrinter");
  EXPECT_EQ(info.DefaultPaperWidth(), 8.5);
  EXPECT_EQ(info.PrinterFontName(), "Courier New");
  EXPECT_EQ(info.PrinterFontSize(), 10);
  EXPECT_EQ(info.AssumedStartDateMthd(), 3);
  // Method 3 gives the first of the next month: the pinned date 2024-03-15 leads to 2024-04-01,
  // day 45383.
  EXPECT_EQ(info.AssumedStartDate(), 45383); // by hand: 2024-04-01
  // Reading added no values and wrote nothing.
  EXPECT_EQ(ReadAll(file_), Settled());
}

// Reading a missing key in an existing section adds it empty in memory, but not on disk until some
// later write saves the document. A missing section is not created by a read.
TEST_F(AppInfoTest, MissingSectionLeavesTheDocumentAndMissingKeyIsAddedEmpty) {
  WriteAll(file_, Settled("\t<Mine>\r\n\t\t<Old>x</Old>\r\n\t</Mine>\r\n"));
  TAppInfoXML info(file_);
  EXPECT_EQ(info.ReadString("Nowhere", "Key", "dflt"), "dflt");
  EXPECT_EQ(info.ReadString("Mine", "Asked", "dflt"), "dflt");
  EXPECT_EQ(ReadAll(file_).count("Asked"), 0); // in memory only
  info.WriteString("Mine", "Other", "v");
  EXPECT_EQ(OnDisk("Mine", "Asked"), "");
  EXPECT_EQ(OnDisk("Nowhere", "Key"), "<missing>");
  EXPECT_EQ(OnDisk("Mine", "Old"), "x");
}

// The first round writes real values. The "marker" overwrite then exposes any later save:
// repeating the same values, including RateText through WriteFloat with the 8.25 that SetRate
// stored, leaves the marker in place. A real change rewrites the whole document from memory, so
// RateText comes back too.
TEST_F(AppInfoTest, UnchangedWritesDoNotTouchTheFile) {
  WriteAll(file_, Settled());
  TAppInfoXML info(file_);
  info.WriteString("S", "K", "v");
  info.WriteInteger("S", "I", 7);
  info.SetRate(8.25f);
  WriteAll(file_, "marker");
  info.WriteString("S", "K", "v");
  info.WriteInteger("S", "I", 7);
  info.SetRate(8.25f);
  info.WriteFloat("CommonProperties", "RateText", 8.25);
  EXPECT_EQ(ReadAll(file_), "marker");
  info.WriteString("S", "K", "w");
  EXPECT_EQ(OnDisk("S", "K"), "w");
  EXPECT_EQ(OnDisk("CommonProperties", "RateText"), "8.25");
}

// Emptying a value saves nothing by itself. The empty value already reads as the caller's default,
// and it reaches disk with the next real change.
TEST_F(AppInfoTest, AnEmptiedValueReachesTheFileWithTheNextChange) {
  WriteAll(file_, Settled());
  TAppInfoXML info(file_);
  info.WriteString("S", "K", "old");
  info.WriteString("S", "K", "");
  EXPECT_EQ(OnDisk("S", "K"), "old");
  EXPECT_EQ(info.ReadString("S", "K", "dflt"), "dflt");
  info.WriteString("S", "Other", "x");
  EXPECT_EQ(OnDisk("S", "K"), "");
}

TEST_F(AppInfoTest, WindowBoundsAreClampedToTheScreen) {
  WriteAll(file_, Settled());
  TAppInfoXML info(file_);
  // A negative Left or Top is stored as 1 when written.
  info.WriteWindowBounds({-5, -3, 640, 480}, "Win1");
  EXPECT_EQ(OnDisk("Win1", "Left"), "1");
  EXPECT_EQ(OnDisk("Win1", "Top"), "1");
  EXPECT_EQ(OnDisk("Win1", "width"), "640");
  EXPECT_EQ(OnDisk("Win1", "Height"), "480");
  // By hand, on 1024 x 768: Left may go up to 974, Top up to 718.
  const struct {
    int left, top, wantLeft, wantTop;
  } cases[] = {{2000, 10, 20, 10}, {974, 718, 974, 718}, {975, 719, 20, 20}, {0, 0, 0, 0}};
  for (const auto &c : cases) {
    info.WriteWindowBounds({c.left, c.top, 300, 200}, "Win2");
    TWindowBounds b;
    info.ReadWindowBounds({1, 1, 1, 1}, b, "Win2");
    // The streamed left,top pair names the failing case in the test output.
    EXPECT_EQ(b, (TWindowBounds{c.wantLeft, c.wantTop, 300, 200})) << c.left << "," << c.top;
  }
  // Writing Left directly skips the clamping done by WriteWindowBounds. On read, -40 becomes 20,
  // while the missing Top, width and Height come from the defaults passed in.
  info.WriteString("Win3", "Left", "-40");
  TWindowBounds b;
  info.ReadWindowBounds({100, 110, 648, 578}, b, "Win3");
  EXPECT_EQ(b, (TWindowBounds{20, 110, 648, 578}));
}

// Value 2 reads true but 256 reads false, so only the low byte decides. The non-numeric "yes"
// gives whichever default the caller passes.
TEST_F(AppInfoTest, BooleansAreZeroAndOneAndTheLowByteDecides) {
  WriteAll(file_, Settled("\t<S>\r\n\t\t<Two>2</Two>\r\n\t\t<Big>256</Big>\r\n\t\t<Bad>yes</Bad>\r\n\t</S>\r\n"));
  TAppInfoXML info(file_);
  EXPECT_TRUE(info.ReadBool("S", "Two", false));
  EXPECT_FALSE(info.ReadBool("S", "Big", true));
  EXPECT_TRUE(info.ReadBool("S", "Bad", true));
  EXPECT_FALSE(info.ReadBool("S", "Bad", false));
  info.WriteBool("S", "B", true);
  EXPECT_EQ(OnDisk("S", "B"), "1");
  info.SetShowHints(false);
  EXPECT_EQ(OnDisk("CommonProperties", "ShowHints"), "0");
}

TEST_F(AppInfoTest, FloatsKeepFifteenDigitsAndReadEitherSeparator) {
  WriteAll(file_, Settled("\t<CommonProperties>\r\n\t\t<PointsText>1,5</PointsText>\r\n\t</CommonProperties>\r\n"));
  {
    TAppInfoXML info(file_);
    // A comma decimal separator is accepted, so "1,5" reads as 1.5.
    EXPECT_EQ(info.Points(), 1.5f);
    info.SetRate(7.1f);
    info.SetPV(250000.5);
    // The float 7.1f, widened to double, is written with 15 significant digits. Reading it back as
    // a float gives 7.1f exactly, as the second store shows.
    EXPECT_EQ(OnDisk("CommonProperties", "RateText"), "7.09999990463257");
    EXPECT_EQ(OnDisk("CommonProperties", "PVText"), "250000.5");
    info.WriteFloat("S", "Nan", std::nan(""));
    // A NaN value is not written at all.
    EXPECT_EQ(OnDisk("S", "Nan"), "<missing>");
  }
  TAppInfoXML again(file_);
  EXPECT_EQ(again.Rate(), 7.1f);
  EXPECT_EQ(again.PV(), 250000.5);
}

TEST_F(AppInfoTest, UnconvertibleOrOutOfRangeValuesGiveTheirDefaults) {
  // Each value is either unconvertible or out of range for its key. Non-numeric PYR and
  // out-of-range CmpPYR and AmortMthd give their defaults, while 13 is allowed for TwiceMonthly. A
  // Rate that overflows a float, a malformed PV, an AccelPct of 70000 and a fractional PIPU all
  // read as 0, and the impossible date reads as today (45366).
  WriteAll(file_, Settled("\t<CommonProperties>\r\n"
                          "\t\t<PYRText>abc</PYRText>\r\n"
                          "\t\t<CmpPYRText>13</CmpPYRText>\r\n"
                          "\t\t<AmortMthdText>-1</AmortMthdText>\r\n"
                          "\t\t<TwiceMonthlyText>13</TwiceMonthlyText>\r\n"
                          "\t\t<RateText>1E40</RateText>\r\n"
                          "\t\t<PVText>1.2.3</PVText>\r\n"
                          "\t\t<AccelPctText>70000</AccelPctText>\r\n"
                          "\t\t<PIPUText>7.5</PIPUText>\r\n"
                          "\t\t<AssumedStartDateDefaultText>13/45/2024</AssumedStartDateDefaultText>\r\n"
                          "\t</CommonProperties>\r\n"));
  TAppInfoXML info(file_);
  EXPECT_EQ(info.PYR(), 5);
  EXPECT_EQ(info.CmpPYR(), 6);
  EXPECT_EQ(info.AmortMthd(), 0);
  EXPECT_EQ(info.TwiceMonthly(), 13); // in range
  EXPECT_EQ(info.Rate(), 0);
  EXPECT_EQ(info.PV(), 0);
  EXPECT_EQ(info.AccelPct(), 0);
  EXPECT_EQ(info.PIPU(), 0);
  EXPECT_EQ(info.AssumedStartDateDefault(), 45366); // today
  // Through the generic readers, the fallback is the caller's default, not the property's.
  EXPECT_EQ(info.ReadInteger("CommonProperties", "PIPUText", 9), 9);
  EXPECT_EQ(info.ReadFloat("CommonProperties", "PVText", 2.5), 2.5);
}

TEST_F(AppInfoTest, AssumedStartDateFollowsItsMethod) {
  // By hand: 2024-03-15 is day 45366, 03-16 45367, 03-01 45352, 04-01 45383,
  // 2024-07-04 45477.
  const struct {
    const char *method, *opted;
    double want;
  } cases[] = {{"0", "0", 45366}, {"1", "0", 45367}, {"2", "0", 45352},
               {"3", "0", 45383}, {"1", "1", 45477}};
  for (const auto &c : cases) {
    WriteAll(file_, Settled(QByteArray("\t<CommonProperties>\r\n\t\t<AssumedStartDateMthdText>") + c.method +
                            "</AssumedStartDateMthdText>\r\n\t\t<AssumedStartDateOptedText>" + c.opted +
                            "</AssumedStartDateOptedText>\r\n\t\t<AssumedStartDateDefaultText>7/4/2024"
                            "</AssumedStartDateDefaultText>\r\n\t</CommonProperties>\r\n"));
    TAppInfoXML info(file_);
    EXPECT_EQ(info.AssumedStartDate(), c.want) << c.method << c.opted;
  }
  TAppInfoXML info(file_);
  // The day number is written in MM/DD/YYYY form. SetAssumedStartDate then leaves that default
  // text unchanged.
  info.SetAssumedStartDateDefault(44197);
  EXPECT_EQ(OnDisk("CommonProperties", "AssumedStartDateDefaultText"), "01/01/2021");
  info.SetAssumedStartDate(1);
  EXPECT_EQ(OnDisk("CommonProperties", "AssumedStartDateDefaultText"), "01/01/2021");
}

TEST_F(AppInfoTest, AnUnreadableFileIsKeptAsideAndDefaultsApply) {
  // Four unreadable kinds: a cut-off file, bytes that are not XML, a well-formed file with a
  // different root element, and an empty file. Each must be moved aside rather than overwritten.
  const QByteArray bad[] = {
      Settled().left(120),                               // truncated
      QByteArray("\x01\x02binary\x00\xFF", 10),          // not XML
      kDecl + "\r\n<Amortization Calculator=\"x\"/>\r\n", // another program's file
      "",                                                // empty
  };
  for (const QByteArray &content : bad) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Brolvex.xml");
    WriteAll(file, content);
    // Cleared for each case so that the size check counts only this construction's report.
    reports_.clear();
    TAppInfoXML info(file);
    EXPECT_TRUE(info.IsNew());
    EXPECT_EQ(info.PYR(), 5);
    EXPECT_EQ(info.UserName(), "Ada Lovelace"); // a first run again
    EXPECT_EQ(ReadAll(file + ".damaged"), content);
    ASSERT_EQ(reports_.size(), 1);
    EXPECT_TRUE(reports_[0].contains("Brolvex.xml.damaged")) << reports_[0].toStdString();
    TXmlDocument fresh;
    EXPECT_TRUE(fresh.Parse(ReadAll(file)));
    // A second bad file does not replace the first one kept aside.
    WriteAll(file, "again bad");
    TAppInfoXML second(file);
    EXPECT_EQ(ReadAll(file + ".damaged"), content);
    EXPECT_EQ(ReadAll(file + ".damaged2"), "again bad");
  }
}

TEST_F(AppInfoTest, AFileThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn) {
  // The parent folder does not exist, so every save fails. Three failing writes produce only one
  // report, and the values stay readable from memory.
  const QString file = dir_.filePath("missing/Brolvex.xml");
  TAppInfoXML info(file);
  info.WriteString("S", "K", "one");
  info.WriteString("S", "K", "two");
  info.SetRate(3.5f);
  ASSERT_EQ(reports_.size(), 1);
  // The path is named once, the system's reason after it.
  EXPECT_EQ(reports_[0].count("Brolvex.xml"), 1) << reports_[0].toStdString();
  EXPECT_EQ(info.ReadString("S", "K", ""), "two");
  EXPECT_EQ(info.Rate(), 3.5f);
}

TEST_F(AppInfoTest, UnknownElementsSurviveASave) {
  // The Zeta section holds an unknown key with whitespace-only text and a nested element. Both
  // must survive a save unchanged, and the new key is added at the section's end with the same
  // indentation.
  const QByteArray sections = "\t<Zeta>\r\n\t\t<Future>  </Future>\r\n\t\t<Nested>\r\n\t\t\t<A>1</A>\r\n"
                              "\t\t</Nested>\r\n\t</Zeta>\r\n";
  WriteAll(file_, Settled(sections));
  TAppInfoXML info(file_);
  info.WriteString("Zeta", "Added", "v");
  const QByteArray bytes = ReadAll(file_);
  EXPECT_TRUE(bytes.contains("\t<Zeta>\r\n\t\t<Future>  </Future>\r\n\t\t<Nested>\r\n\t\t\t<A>1</A>\r\n"
                             "\t\t</Nested>\r\n\t\t<Added>v</Added>\r\n\t</Zeta>\r\n"))
      << bytes.toStdString();
}

TEST_F(AppInfoTest, StartAndEndOfRunCountTheRuns) {
  QTemporaryDir home;
  // The variable is saved so that it can be restored before reading the file through a plain
  // store.
  const QByteArray before = qgetenv(kSettingsDirVariable);
  qputenv(kSettingsDirVariable, home.filePath("settings").toLocal8Bit());
  // InitAppInfo takes SettingsFolder from the variable and adds a trailing slash. It creates the
  // data folder and starts the count at 0.
  InitAppInfo();
  EXPECT_EQ(SettingsFolder, home.filePath("settings") + "/");
  EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
  EXPECT_EQ(AppInfo->DataPath(), DataFolder());
  EXPECT_EQ(AppInfo->RunTimes(), 0);
  // The counts 0, then 1, then 2 show that each DoneAppInfo raises the stored run count by one,
  // after which AppInfo is null.
  DoneAppInfo();
  EXPECT_EQ(AppInfo, nullptr);
  file_ = SettingsFolder + "Brolvex.xml";
  InitAppInfo();
  EXPECT_EQ(AppInfo->RunTimes(), 1);
  EXPECT_EQ(AppInfo->FirstRunDate(), "03/15/2024");
  DoneAppInfo();
  qputenv(kSettingsDirVariable, before);
  TAppInfoXML after(file_);
  EXPECT_EQ(after.RunTimes(), 2);
}

// The run count stops at its top instead of wrapping, and a negative count
// (wrapped or doctored) is many runs, not a first run.
TEST_F(AppInfoTest, TheRunCounterSaturates) {
  const QByteArray before = qgetenv(kSettingsDirVariable);
  const struct {
    const char *stored;
    int32_t read, after;
  } cases[] = {{"2147483647", 2147483647, 2147483647},
               {"-2147483648", 2147483647, 2147483647},
               {"-1", 2147483647, 2147483647},
               {"41", 41, 42}};
  for (const auto &c : cases) {
    QTemporaryDir home;
    qputenv(kSettingsDirVariable, home.path().toLocal8Bit());
    const QString file = home.filePath("Brolvex.xml");
    WriteAll(file, kDecl + "\r\n<Brolvex MajorVersion=\"2\" MinorVersion=\"0\">\r\n"
                           "\t<ProgramVersion>1.0</ProgramVersion>\r\n\t<RunTimes>" +
                       QByteArray(c.stored) + "</RunTimes>\r\n</Brolvex>\r\n");
    InitAppInfo();
    EXPECT_EQ(AppInfo->RunTimes(), c.read) << c.stored;
    EXPECT_NE(AppInfo->UserName(), "Ada Lovelace") << c.stored << ": no first-run defaults";
    DoneAppInfo();
    TAppInfoXML after(file);
    EXPECT_EQ(after.RunTimes(), c.after) << c.stored;
  }
  qputenv(kSettingsDirVariable, before);
}

// A settings folder that is a regular file cannot be made: the user hears
// once which folder, and the run keeps its settings in memory, never
// writing beside the program.
TEST_F(AppInfoTest, ASettingsFolderThatCannotBeMadeIsNamedOnceAndTheStoreRunsInMemory) {
  const QByteArray before = qgetenv(kSettingsDirVariable);
  const QString blocker = dir_.filePath("blocker");
  // A plain file stands where the folder should be, so neither it nor a path beneath it can be
  // made a folder.
  WriteAll(blocker, "a file, not a folder");
  const QString beside = QCoreApplication::applicationDirPath() + "/Brolvex.xml";
  const bool besideBefore = QFileInfo::exists(beside);
  for (const QString &folder : {blocker, blocker + "/below"}) {
    reports_.clear();
    qputenv(kSettingsDirVariable, folder.toLocal8Bit());
    InitAppInfo();
    ASSERT_EQ(reports_.size(), 1);
    // The report names the folder in native separators and never the program's own folder. The
    // store keeps working in memory, writes nothing beside the executable and leaves the blocking
    // file untouched.
    EXPECT_TRUE(reports_[0].contains(QDir::toNativeSeparators(folder))) << reports_[0].toStdString();
    EXPECT_FALSE(reports_[0].contains(QCoreApplication::applicationDirPath()));
    AppInfo->WriteString("S", "K", "kept");
    AppInfo->SetRate(4.25f);
    EXPECT_EQ(AppInfo->ReadString("S", "K", ""), "kept");
    DoneAppInfo();
    EXPECT_EQ(reports_.size(), 1);
    EXPECT_EQ(QFileInfo::exists(beside), besideBefore);
    EXPECT_EQ(ReadAll(blocker), "a file, not a folder");
  }
  qputenv(kSettingsDirVariable, before);
}

// A settings file far larger than settings take is set aside unread, with
// the message of a damaged one; one just at the limit is read.
TEST_F(AppInfoTest, AnOversizedFileIsKeptAsideUnread) {
  // The padding alone is kMaxFileSize bytes, so with the wrapper the file is over the limit. The
  // store sets it aside unread under .damaged and reports the limit of 4194304 bytes.
  const QByteArray padding = "\t<Pad>" + QByteArray(TAppInfoXML::kMaxFileSize, 'x') + "</Pad>\r\n";
  const QByteArray big = Settled(padding);
  WriteAll(file_, big);
  TAppInfoXML info(file_);
  EXPECT_TRUE(info.IsNew());
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_TRUE(reports_[0].contains("Brolvex.xml.damaged")) << reports_[0].left(300).toStdString();
  EXPECT_TRUE(reports_[0].contains("larger than 4194304 bytes"));
  EXPECT_EQ(ReadAll(file_ + ".damaged"), big);

  reports_.clear();
  // A kilobyte of padding is well within the limit, so this file is read normally and raises no
  // report.
  const QByteArray fits = Settled("\t<Pad>" + QByteArray(1000, 'x') + "</Pad>\r\n");
  WriteAll(file_, fits);
  TAppInfoXML small(file_);
  EXPECT_FALSE(small.IsNew());
  EXPECT_EQ(small.RunTimes(), 3);
  EXPECT_TRUE(reports_.isEmpty());
}

} // namespace

// Writes inside a batch reach the file once, when the outermost batch ends;
// a window's bounds are one write.
TEST_F(AppInfoTest, ABatchOfWritesIsOneWriteOfTheFile) {
  WriteAll(file_, Settled());
  TAppInfoXML info(file_);
  // FileWrites counts saves to disk. A window's four bounds are saved together as one write.
  ASSERT_EQ(info.FileWrites(), 0);
  info.WriteWindowBounds({10, 20, 300, 400}, "LoanCalc1");
  EXPECT_EQ(info.FileWrites(), 1);
  EXPECT_EQ(OnDisk("LoanCalc1", "Height"), "400");
  info.BeginBatch();
  info.WriteString("S", "A", "1");
  // The inner batch's end does not save anything. Only the outermost EndBatch flushes, so both the
  // string and the new bounds arrive in a single second write.
  info.BeginBatch();
  info.WriteWindowBounds({11, 21, 301, 401}, "LoanCalc1");
  info.EndBatch();
  info.WriteString("S", "B", "");
  EXPECT_EQ(info.FileWrites(), 1);
  EXPECT_EQ(OnDisk("S", "A"), "<missing>");
  info.EndBatch();
  EXPECT_EQ(info.FileWrites(), 2);
  EXPECT_EQ(OnDisk("S", "A"), "1");
  EXPECT_EQ(OnDisk("LoanCalc1", "Left"), "11");
  // A batch that changed nothing writes nothing.
  info.BeginBatch();
  info.WriteString("S", "A", "1");
  info.EndBatch();
  EXPECT_EQ(info.FileWrites(), 2);
}

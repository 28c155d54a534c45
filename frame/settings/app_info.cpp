/*
 * Keeps the program's settings in an XML document held in memory and mirrored to one file, exposed
 * as typed fields of TAppInfoXML. InitAppInfo builds the single global instance from the resolved
 * settings folder. The constructor loads the file, setting aside an unreadable one, then fills
 * every field through the Read* helpers, which apply defaults and range checks, and runs first-run
 * defaults when the run count is zero. Each setter updates its field and writes through
 * WriteString, which marks the document dirty and saves unless a BeginBatch/EndBatch pair is open.
 * DoneAppInfo raises the run count, which saves, then destroys the instance.
 */
#include "frame/settings/app_info.h"

#include "frame/files/data_file_errors.h"
#include "frame/files/save_xml_file.h"
#include "frame/files/value_texts.h"
#include "frame/settings/settings_folder.h"
#include "platform/system_facts.h"
#include "resources/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>
#include <cfloat>
#include <cmath>
#include <limits>

// The global instance: null before InitAppInfo and again after DoneAppInfo.
std::unique_ptr<TAppInfoXML> AppInfo;

namespace {

// Name of the root element, and also the section name used with atRoot true, so RunTimes,
// ProgramVersion and FirstRunDate sit directly under the root element.
const QString kRoot = QStringLiteral("Brolvex");
const QString kRunTimes = QStringLiteral("RunTimes");
const QString kProgramVersion = QStringLiteral("ProgramVersion");
const QString kFirstRunDate = QStringLiteral("FirstRunDate");
// Day zero of the serial day numbers stored for dates: TodayNumber and ComputeAssumedStartDate
// count days from it, so the day after it is 1 and the day before it is -1.
const QDate kDayZero(1899, 12, 30);

// Goes to the installed reporter when one is set, otherwise to the debug log; noquote keeps the
// text free of added quote marks.
void Report(const QString &message) {
  if (SettingsReporter())
    SettingsReporter()(message);
  else
    qWarning().noquote() << message;
}

// "MM/dd/yyyy" with the locale's date separator.
QString FirstRunDateText(const QDate &today) {
  // The separator is the first character of the locale's short date format that is neither a
  // letter nor a space, '/' when there is none; for a format like "dd.MM.yyyy" it is '.', giving
  // the pattern "MM.dd.yyyy".
  QChar separator = u'/';
  for (QChar c : QLocale().dateFormat(QLocale::ShortFormat))
    if (!c.isLetter() && !c.isSpace()) {
      separator = c;
      break;
    }
  // The field order stays month, day, year whatever the locale; only the separator follows it, and
  // the C locale keeps the digits unlocalized.
  return QLocale::c().toString(today, QStringLiteral("MM/dd/yyyy").replace(u'/', separator));
}

} // namespace

// A function-local static exists on first use, whatever the order of static initialization; until
// a reporter is assigned it is empty and Report falls back to the debug log.
TSettingsReporter &SettingsReporter() {
  static TSettingsReporter reporter;
  return reporter;
}

// With inMemory true nothing is loaded and the instance is read-only, so the settings last only
// for the session; readOnly_ can also be set later by SetAside.
TAppInfoXML::TAppInfoXML(const QString &fileName, bool inMemory) : fileName_(fileName), readOnly_(inMemory) {
  if (!inMemory)
    LoadFile();
  // No root means no file, a file that was set aside, or an in-memory instance: a fresh document
  // is built and its ProgramVersion goes through WriteString, which marks it dirty and saves
  // unless read-only.
  if (!document_.Root()) {
    TXmlElement &root = document_.SetRoot(kRoot);
    root.SetAttribute(QStringLiteral("MajorVersion"), QStringLiteral("2"));
    root.SetAttribute(QStringLiteral("MinorVersion"), QStringLiteral("0"));
    fProgramVersion = QStringLiteral("1.0");
    WriteString(kRoot, kProgramVersion, fProgramVersion, true);
  } else {
    // "-1" stands in for a loaded document that has no ProgramVersion text.
    fProgramVersion = ReadString(kRoot, kProgramVersion, QStringLiteral("-1"), true);
  }
  // A missing or unparsable count reads as 0, which the next steps treat as a first run.
  fRunTimes = ReadInteger(kRoot, kRunTimes, 0, true);
  // A negative count is one that wrapped (or was doctored): many runs, not
  // a first one.
  if (fRunTimes < 0)
    fRunTimes = std::numeric_limits<int32_t>::max();
  // On a first run the count stays 0 here; DoneAppInfo raises it to 1 at shutdown, so defaults run
  // once per fresh count.
  if (fRunTimes == 0)
    RunFirstRunDefaults();
  // Read after RunFirstRunDefaults so that a date it just stored is picked up; WriteString changes
  // the in-memory document even when read-only, so this works for an in-memory instance too.
  fFirstRunDate = ReadString(kRoot, kFirstRunDate, LoadStr(Sid::SettingsBadDate), true);

  // Every read below also adds its key, empty, when missing (see ReadString); empty or unparsable
  // text gives the default shown, and ReadIndex keeps only values from 0 to its last argument.
  fDataPath = ReadString("CommonProperties", "DataPath", DefaultDataPath());
  fUserName = ReadString("CommonProperties", "UserName", QString());
  fOrganization = ReadString("CommonProperties", "Organization", QString());
  fSkinPath = ReadString("CommonProperties", "SkinPath", QStringLiteral("./skins/"));
  fShowHints = ReadBool("CommonProperties", "ShowHints", true);
  fShowBtnHints = ReadBool("CommonProperties", "ShowBtnHints", true);
  fShowToolBarHints = ReadBool("CommonProperties", "ShowToolBarHints", true);
  fSaveCalculatorPos = ReadBool("CommonProperties", "SaveCalculatorPos", true);
  fRestoreCalcPos = ReadBool("CommonProperties", "RestoreCalcPos", true);
  fColorBackground = ReadBool("CommonProperties", "ColorBackground", true);
  fPreparer = ReadString("CommonProperties", "Preparer", QString());
  fPreparerCompany = ReadString("CommonProperties", "PreparerCompany", QString());
  // ReadIntegerOf rejects values outside the field's type: stored text "40000" does not fit
  // int16_t, so the field gets 0.
  fAccelPct = ReadIntegerOf<int16_t>("CommonProperties", "AccelPctText", 0);
  fAmortAccelMthd = ReadIndex("CommonProperties", "AmortAccelMthdText", 0, 2);
  fAmortMthd = ReadIndex("CommonProperties", "AmortMthdText", 0, 5);
  fMACRSBusinessUsePct = ReadIntegerOf<int16_t>("CommonProperties", "MACRSBusinessUsePctText", 0);
  // Out-of-range text gives the default: "13" or "-1" here both give 6.
  fCmpPYR = ReadIndex("CommonProperties", "CmpPYRText", 6, 12);
  fYearLength = ReadIndex("CommonProperties", "YearLengthText", 0, 3);
  fDeduct = ReadIndex("CommonProperties", "DeductText", 0, 1);
  fMACRSDeprecionMthd = ReadIndex("CommonProperties", "MACRSDeprecionMthdText", 1, 2);
  // ReadSingle gives the default for a value whose magnitude does not fit a float.
  fDiscRate = ReadSingle("CommonProperties", "DiscRateText", 0);
  fFIR = ReadSingle("CommonProperties", "FIRText", 0);
  fInflationRate = ReadSingle("CommonProperties", "InflationRateText", 0);
  fMACRSIRSConvention = ReadIndex("CommonProperties", "MACRSIRSConventionText", 0, 2);
  fAmortLongInterestCalcMthd = ReadIndex("CommonProperties", "AmortLongInterestCalcMthdText", 2, 5);
  fAmortLongInterestPmtMthd = ReadIndex("CommonProperties", "AmortLongInterestPmtMthdText", 3, 3);
  fMarginalTaxRate = ReadSingle("CommonProperties", "MarginalTaxRateText", 0);
  fPYR = ReadIndex("CommonProperties", "PYRText", 5, 10);
  fPmtMthd = ReadIndex("CommonProperties", "PmtMthdText", 0, 1);
  fPoints = ReadSingle("CommonProperties", "PointsText", 0);
  fAmortPointsAre = ReadIndex("CommonProperties", "AmortPointsAreText", 1, 2);
  fPP = ReadFloat("CommonProperties", "PPText", 0);
  fPV = ReadFloat("CommonProperties", "PVText", 0);
  fRate = ReadSingle("CommonProperties", "RateText", 0);
  fSIR = ReadSingle("CommonProperties", "SIRText", 0);
  fAmortShortInterestCalcMthd = ReadIndex("CommonProperties", "AmortShortInterestCalcMthdText", 2, 2);
  fAmortShortInterestPmtMthd = ReadIndex("CommonProperties", "AmortShortInterestPmtMthdText", 2, 2);
  fUseforStartingDate = ReadIndex("CommonProperties", "UseforStartingDateText", 0, 3);
  fTaxEffect = ReadIndex("CommonProperties", "TaxEffectText", 0, 2);
  fTwiceMonthly = ReadIndex("CommonProperties", "TwiceMonthlyText", 0, 13);
  fPIPU = ReadIntegerOf<int32_t>("CommonProperties", "PIPUText", 0);
  fApplyUS = ReadIndex("CommonProperties", "ApplyUS", 0, 1);
  fDefaultPrinter = ReadString("Printer", "DefaultPrinter", QStringLiteral("DefaultPrinter"));
  fDefaultPaperWidth = ReadFloat("Printer", "DefaultPaperWidth", 8.5);
  fAccountFirstName = ReadString("Account", "AccountFirstName", QString());
  fAccountInitial = ReadString("Account", "AccountInitial", QString());
  fAccountLastName = ReadString("Account", "AccountLastName", QString());
  fAccountBusiness = ReadString("Account", "AccountBusiness", QString());
  fAccountAddress1 = ReadString("Account", "AccountAddress1", QString());
  fAccountAddress2 = ReadString("Account", "AccountAddress2", QString());
  fAccountCity = ReadString("Account", "AccountCity", QString());
  fAccountState = ReadString("Account", "AccountState", QString());
  fAccountZip = ReadString("Account", "AccountZip", QString());
  fAccountCountry = ReadString("Account", "AccountCountry", QString());
  fAccountPhone1 = ReadString("Account", "AccountPhone1", QString());
  fAccountPhone2 = ReadString("Account", "AccountPhone2", QString());
  fAccountExtn = ReadString("Account", "AccountExtn", QString());
  fLoanCollateral = ReadString("Loan", "LoanCollateral", QString());
  fLoanOtherCollateral = ReadString("Loan", "LoanOtherCollateral", QString());
  fLoanPropertyAddress = ReadString("Loan", "LoanPropertyAddress", QString());
  fLoanCity = ReadString("Loan", "LoanCity", QString());
  fLoanState = ReadString("Loan", "LoanState", QString());
  fLoanZIP = ReadString("Loan", "LoanZIP", QString());
  fLoanCountry = ReadString("Loan", "LoanCountry", QString());
  fLoanBlockNo = ReadString("Loan", "LoanBlockNo", QString());
  fLoanLotNo = ReadString("Loan", "LoanLotNo", QString());
  fCreditorName = ReadString("Creditor", "Creditor", QString());
  fCreditorLoanOfficer = ReadString("Creditor", "CreditorLoanOfficer", QString());
  fCreditorAddr1 = ReadString("Creditor", "CreditorAddr1", QString());
  fCreditorAddr2 = ReadString("Creditor", "CreditorAddr2", QString());
  fCreditorCity = ReadString("Creditor", "CreditorCity", QString());
  fCreditorState = ReadString("Creditor", "CreditorState", QString());
  fCreditorZip = ReadString("Creditor", "CreditorZip", QString());
  fCreditorCountry = ReadString("Creditor", "CreditorCountry", QString());
  fCreditorPhone1 = ReadString("Creditor", "CreditorPhone1", QString());
  fCreditorPhone2 = ReadString("Creditor", "CreditorPhone2", QString());
  fCreditorExt = ReadString("Creditor", "CreditorExt", QString());
  fPrinterFontName = ReadString("Printer", "PrinterFontName", QStringLiteral("Courier New"));
  fPrinterFontSize = ReadIntegerOf<int32_t>("Printer", "PrinterFontSize", 10);
  fMinPmtToCurPmt = ReadBool("CommonProperties", "MinPmtToCurPmt", true);
  fShowAlternatecolorGird = ReadBool("CommonProperties", "ShowAlternatecolorGird", false);
  fShowAlternateColor = ReadBool("CommonProperties", "ShowAlternateColor", false);
  fHasSkinned = ReadBool("CommonProperties", "HasSkinned", false);
  fSkinName = ReadString("CommonProperties", "SkinName", QString());
  fAssumedStartDateMthd = ReadIndex("CommonProperties", "AssumedStartDateMthdText", 3, 3);
  // Dates are stored as text and read into serial day numbers; today's number is the default when
  // the key is empty or its text does not parse as a date.
  fAssumedStartDateDefault = ReadDate("CommonProperties", "AssumedStartDateDefaultText", TodayNumber());
  fAssumedStartDateOpted = ReadBool("CommonProperties", "AssumedStartDateOptedText", false);
  // Must follow the three AssumedStartDate reads above, since it works only from those fields.
  ComputeAssumedStartDate();
}

TAppInfoXML::~TAppInfoXML() = default;

// A missing file returns with document_ untouched, so the constructor builds a fresh one; every
// other failure sets the file aside.
void TAppInfoXML::LoadFile() {
  QFile file(fileName_);
  if (!file.exists())
    return;
  if (!file.open(QIODevice::ReadOnly)) {
    SetAside(file.errorString());
    return;
  }
  // Settings take a few kilobytes: a file far larger is not read (nor kept
  // in memory) but set aside like a damaged one.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  file.close();
  if (bytes.size() > kMaxFileSize) {
    SetAside(LoadStr(Sid::SettingsTooLarge).arg(kMaxFileSize));
    return;
  }
  // Parsing into a separate document leaves document_ unchanged when parsing fails or the root is
  // foreign.
  TXmlDocument loaded;
  QString error;
  if (!loaded.Parse(bytes, &error)) {
    SetAside(error);
    return;
  }
  // Well-formed XML with another root element is treated as damaged as well.
  if (loaded.Root()->Name() != kRoot) {
    SetAside(LoadStr(Sid::SettingsForeignRoot));
    return;
  }
  document_ = std::move(loaded);
  isNew_ = false;
}

// Keeps an unreadable file under another name, so that starting afresh never
// destroys what the user had.
void TAppInfoXML::SetAside(const QString &reason) {
  // Picks the first free name: ".damaged", then ".damaged2", ".damaged3" and so on; with
  // ".damaged" and ".damaged2" taken the file becomes ".damaged3". The search stops at
  // ".damaged999".
  QString target = fileName_ + QStringLiteral(".damaged");
  for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
    target = fileName_ + QStringLiteral(".damaged%1").arg(n);
  const QString shown = QDir::toNativeSeparators(fileName_);
  // QFile::rename does not overwrite, so an occupied target makes the rename fail as any other
  // failure would.
  if (QFile::rename(fileName_, target)) {
    Report(LoadStr(Sid::SettingsUnreadable).arg(shown, reason, QDir::toNativeSeparators(target)));
  } else {
    // When the file cannot be moved it stays in place and the instance becomes read-only, so fresh
    // defaults are never saved over it.
    readOnly_ = true;
    Report(LoadStr(Sid::SettingsUnreadableKept).arg(shown, reason));
  }
}

// Each value is filled only when its stored text is empty, so values already in the file survive a
// run count reset to zero. Preparer and company copy the user name and organization, so those two
// must be settled first.
void TAppInfoXML::RunFirstRunDefaults() {
  SetFirstRunDate(FirstRunDateText(platform::SystemFacts().Today()));
  fDataPath = ReadString("CommonProperties", "DataPath", QString());
  if (fDataPath.isEmpty())
    SetDataPath(DefaultDataPath());
  fUserName = ReadString("CommonProperties", "UserName", QString());
  if (fUserName.isEmpty())
    SetUserName(platform::SystemFacts().OwnerFullName());
  fOrganization = ReadString("CommonProperties", "Organization", QString());
  if (fOrganization.isEmpty())
    SetOrganization(platform::SystemFacts().Organization());
  fPreparer = ReadString("CommonProperties", "Preparer", QString());
  if (fPreparer.isEmpty())
    SetPreparer(fUserName);
  fPreparerCompany = ReadString("CommonProperties", "PreparerCompany", QString());
  if (fPreparerCompany.isEmpty())
    SetPreparerCompany(fOrganization);
}

// Opted: the stored default day, with any fraction of a day dropped. Otherwise by method: 0 today,
// 1 tomorrow, 2 the first of this month, 3 the first of next month; in December, method 3 rolls to
// January of the next year. Any other method leaves d invalid and gives 0.
void TAppInfoXML::ComputeAssumedStartDate() {
  const QDate today = platform::SystemFacts().Today();
  QDate d;
  if (fAssumedStartDateOpted) {
    fAssumedStartDate = std::floor(fAssumedStartDateDefault);
    return;
  }
  switch (fAssumedStartDateMthd) {
  case 0: d = today; break;
  case 1: d = today.addDays(1); break;
  case 2: d = QDate(today.year(), today.month(), 1); break;
  case 3: d = QDate(today.year(), today.month(), 1).addMonths(1); break;
  default: break;
  }
  fAssumedStartDate = d.isValid() ? static_cast<double>(kDayZero.daysTo(d)) : 0;
}

// The settings file's folder with a trailing slash, or its "Data/" subfolder when that exists as a
// directory: for settings at /x/app.xml this is /x/Data/ or else /x/.
QString TAppInfoXML::DefaultDataPath() const {
  QString folder = QFileInfo(fileName_).absolutePath();
  if (!folder.endsWith(u'/'))
    folder += u'/';
  const QString data = folder + QStringLiteral("Data/");
  return QFileInfo(data).isDir() ? data : folder;
}

// Serial number of today, counted from kDayZero.
double TAppInfoXML::TodayNumber() const {
  return static_cast<double>(kDayZero.daysTo(platform::SystemFacts().Today()));
}

// With atRoot the section must be the root element itself, matched by name; otherwise it is a
// direct child of the root. Null when there is no root or no match.
TXmlElement *TAppInfoXML::FindSection(const QString &section, bool atRoot) const {
  TXmlElement *root = document_.Root();
  if (!root)
    return nullptr;
  if (atRoot)
    return root->Name() == section ? root : nullptr;
  return root->Child(section);
}

// Empty text counts as absent, so a stored empty value always yields the default. A missing
// section is not created here, only a missing key in an existing section.
QString TAppInfoXML::ReadString(const QString &section, const QString &key, const QString &def, bool atRoot) {
  TXmlElement *s = FindSection(section, atRoot);
  if (!s)
    return def;
  // A key asked for is added, empty, so that the file lists it after the next
  // save; the addition alone does not cause one.
  const QString &text = s->ChildOrAdd(key).Text();
  return text.isEmpty() ? def : text;
}

int32_t TAppInfoXML::ReadInteger(const QString &section, const QString &key, int32_t def, bool atRoot) {
  // The default goes in as text so that an absent key parses back to it; text that does not parse
  // as an int32 also gives the default.
  const auto v = TextToIntegerOf<int32_t>(ReadString(section, key, QString::number(def), atRoot));
  return v ? *v : def;
}

bool TAppInfoXML::ReadBool(const QString &section, const QString &key, bool def, bool atRoot) {
  // Only the low eight bits count: "256" reads as false and "257" as true.
  return (ReadInteger(section, key, def ? 1 : 0, atRoot) & 0xFF) != 0;
}

double TAppInfoXML::ReadFloat(const QString &section, const QString &key, double def, bool atRoot) {
  // The default goes in as text through FloatToText so that an absent key parses back to it;
  // unparsable text gives the default.
  const auto v = TextToFloat(ReadString(section, key, FloatToText(def), atRoot));
  return v ? *v : def;
}

float TAppInfoXML::ReadSingle(const QString &section, const QString &key, float def) {
  const double v = ReadFloat(section, key, def);
  // A magnitude beyond FLT_MAX, including infinity, gives the default, as does NaN, since its
  // comparison is false.
  return std::fabs(v) <= FLT_MAX ? static_cast<float>(v) : def;
}

uint8_t TAppInfoXML::ReadIndex(const QString &section, const QString &key, uint8_t def, int high) {
  const int32_t v = ReadInteger(section, key, def);
  // Negative values or values above high give the default: with high 10 and default 5, "11" reads
  // as 5.
  return v >= 0 && v <= high ? static_cast<uint8_t>(v) : def;
}

template <typename T> T TAppInfoXML::ReadIntegerOf(const QString &section, const QString &key, T def) {
  const int32_t v = ReadInteger(section, key, def);
  // The int32 read is kept only if it fits T, otherwise the default is returned rather than a
  // truncated value.
  return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max() ? static_cast<T>(v) : def;
}

double TAppInfoXML::ReadDate(const QString &section, const QString &key, double def) {
  // Empty text is checked first so that the default need not survive a round trip through date
  // text.
  const QString text = ReadString(section, key, QString());
  if (text.isEmpty())
    return def;
  const auto v = TextToDate(text);
  return v ? *v : def;
}

// An unchanged value writes nothing and does not save; this also makes writing an empty value to a
// missing key a no-op, since ReadString returns an empty default.
void TAppInfoXML::WriteString(const QString &section, const QString &key, const QString &value, bool atRoot) {
  if (ReadString(section, key, QString(), atRoot) == value)
    return;
  TXmlElement *s = FindSection(section, atRoot);
  // A section missing from the document is added under the root, which the constructor always
  // creates.
  if (!s)
    s = &document_.Root()->AddChild(section);
  s->ChildOrAdd(key).SetText(value);
  // An emptied value reaches the file with the next non-empty change.
  dirty_ = dirty_ || !value.isEmpty();
  // Inside a batch, saving waits for the EndBatch that closes the outermost batch.
  if (batch_ == 0)
    Save();
}

void TAppInfoXML::WriteInteger(const QString &section, const QString &key, int32_t value, bool atRoot) {
  WriteString(section, key, QString::number(value), atRoot);
}

void TAppInfoXML::WriteBool(const QString &section, const QString &key, bool value, bool atRoot) {
  WriteInteger(section, key, value ? 1 : 0, atRoot);
}

void TAppInfoXML::WriteFloat(const QString &section, const QString &key, double value, bool atRoot) {
  // Non-finite values are logged and dropped, leaving the stored text as it was.
  if (!std::isfinite(value)) {
    qWarning("settings: %s/%s not written: not a finite number", qPrintable(section), qPrintable(key));
    return;
  }
  WriteString(section, key, FloatToText(value), atRoot);
}

// Positions read negative, or within 50 pixels of the screen's right or bottom edge or beyond it,
// are reset to 20: on a screen 1920 wide a Left of 1900 exceeds 1870 and becomes 20. Width and
// Height are not checked, and with no valid screen size only negative positions are corrected.
void TAppInfoXML::ReadWindowBounds(const TWindowBounds &def, TWindowBounds &bounds, const QString &section,
                                   bool atRoot) {
  TWindowBounds b;
  b.Left = ReadInteger(section, QStringLiteral("Left"), def.Left, atRoot);
  b.Top = ReadInteger(section, QStringLiteral("Top"), def.Top, atRoot);
  b.Width = ReadInteger(section, QStringLiteral("width"), def.Width, atRoot);
  b.Height = ReadInteger(section, QStringLiteral("Height"), def.Height, atRoot);
  const QSize screen = platform::SystemFacts().ScreenSize();
  if (b.Left < 0 || (screen.isValid() && b.Left > screen.width() - 50))
    b.Left = 20;
  if (b.Top < 0 || (screen.isValid() && b.Top > screen.height() - 50))
    b.Top = 20;
  bounds = b;
}

void TAppInfoXML::WriteWindowBounds(const TWindowBounds &bounds, const QString &section, bool atRoot) {
  // The batch turns up to four writes into at most one save. Negative positions are stored as 1.
  BeginBatch();
  WriteInteger(section, QStringLiteral("Left"), bounds.Left < 0 ? 1 : bounds.Left, atRoot);
  WriteInteger(section, QStringLiteral("Top"), bounds.Top < 0 ? 1 : bounds.Top, atRoot);
  WriteInteger(section, QStringLiteral("width"), bounds.Width, atRoot);
  WriteInteger(section, QStringLiteral("Height"), bounds.Height, atRoot);
  EndBatch();
}

// A call with no batch open is ignored; only closing the outermost batch saves, and only if
// something changed.
void TAppInfoXML::EndBatch() {
  if (batch_ > 0 && --batch_ == 0)
    Save();
}

void TAppInfoXML::Save() {
  // dirty_ is cleared before the read-only check and before writing, so a read-only or failed save
  // is not retried until the next change.
  if (!dirty_)
    return;
  dirty_ = false;
  if (readOnly_)
    return;
  try {
    // Counts attempts, failed ones included.
    ++fileWrites_;
    SaveXMLFile(document_.ToLines(), fileName_);
  } catch (const EDataFileException &e) {
    // Only the first failure per instance is reported; later failures stay silent.
    if (!writeFailureReported_) {
      writeFailureReported_ = true;
      // The message names the file once: the reason without its name.
      const QString reason = e.Detail().isEmpty() ? e.Message() : e.Detail();
      Report(LoadStr(Sid::SettingsWriteFailed).arg(QDir::toNativeSeparators(fileName_), reason));
    }
  }
}

// Equal values write nothing, so a repeated call does not save.
void TAppInfoXML::SetRunTimes(int32_t value) {
  if (fRunTimes == value)
    return;
  fRunTimes = value;
  WriteInteger(kRoot, kRunTimes, value, true);
}

void TAppInfoXML::SetFirstRunDate(const QString &value) {
  if (fFirstRunDate == value)
    return;
  fFirstRunDate = value;
  WriteString(kRoot, kFirstRunDate, value, true);
}

// Each overload compares first, so unchanged values cause no write and no save, and updates the
// field before writing it.
void TAppInfoXML::SetProperty(QString &field, const QString &value, const char *section, const char *key) {
  if (field == value)
    return;
  field = value;
  WriteString(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

void TAppInfoXML::SetProperty(bool &field, bool value, const char *section, const char *key) {
  if (field == value)
    return;
  field = value;
  WriteBool(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

void TAppInfoXML::SetProperty(float &field, float value, const char *section, const char *key) {
  // A non-finite value is rejected before the field changes, so the field and the stored text stay
  // in step.
  if (field == value || !std::isfinite(value))
    return;
  field = value;
  WriteFloat(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

void TAppInfoXML::SetProperty(double &field, double value, const char *section, const char *key) {
  if (field == value || !std::isfinite(value))
    return;
  field = value;
  WriteFloat(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// Covers the integer and index fields; each value is widened to int32 and stored as decimal text.
template <typename T> void TAppInfoXML::SetProperty(T &field, T value, const char *section, const char *key) {
  if (field == value)
    return;
  field = value;
  WriteInteger(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// Stored as text through DateToText, which ReadDate turns back into a number through TextToDate.
void TAppInfoXML::SetDateProperty(double &field, double value, const char *section, const char *key) {
  if (field == value || !std::isfinite(value))
    return;
  field = value;
  WriteString(QString::fromLatin1(section), QString::fromLatin1(key), DateToText(value));
}

// Each setter pairs a field with the section and key the constructor reads it from; a key renamed
// on one side only would read the default on the next start.
void TAppInfoXML::SetDataPath(const QString &value) { SetProperty(fDataPath, value, "CommonProperties", "DataPath"); }
void TAppInfoXML::SetUserName(const QString &value) { SetProperty(fUserName, value, "CommonProperties", "UserName"); }
void TAppInfoXML::SetOrganization(const QString &value) { SetProperty(fOrganization, value, "CommonProperties", "Organization"); }
void TAppInfoXML::SetPreparer(const QString &value) { SetProperty(fPreparer, value, "CommonProperties", "Preparer"); }
void TAppInfoXML::SetPreparerCompany(const QString &value) { SetProperty(fPreparerCompany, value, "CommonProperties", "PreparerCompany"); }
void TAppInfoXML::SetSkinPath(const QString &value) { SetProperty(fSkinPath, value, "CommonProperties", "SkinPath"); }
void TAppInfoXML::SetSkinName(const QString &value) { SetProperty(fSkinName, value, "CommonProperties", "SkinName"); }
void TAppInfoXML::SetHasSkinned(bool value) { SetProperty(fHasSkinned, value, "CommonProperties", "HasSkinned"); }
void TAppInfoXML::SetShowHints(bool value) { SetProperty(fShowHints, value, "CommonProperties", "ShowHints"); }
void TAppInfoXML::SetShowBtnHints(bool value) { SetProperty(fShowBtnHints, value, "CommonProperties", "ShowBtnHints"); }
void TAppInfoXML::SetShowToolBarHints(bool value) { SetProperty(fShowToolBarHints, value, "CommonProperties", "ShowToolBarHints"); }
void TAppInfoXML::SetSaveCalculatorPos(bool value) { SetProperty(fSaveCalculatorPos, value, "CommonProperties", "SaveCalculatorPos"); }
void TAppInfoXML::SetRestoreCalcPos(bool value) { SetProperty(fRestoreCalcPos, value, "CommonProperties", "RestoreCalcPos"); }
void TAppInfoXML::SetColorBackground(bool value) { SetProperty(fColorBackground, value, "CommonProperties", "ColorBackground"); }
void TAppInfoXML::SetShowAlternateColor(bool value) { SetProperty(fShowAlternateColor, value, "CommonProperties", "ShowAlternateColor"); }
void TAppInfoXML::SetShowAlternatecolorGird(bool value) { SetProperty(fShowAlternatecolorGird, value, "CommonProperties", "ShowAlternatecolorGird"); }
void TAppInfoXML::SetMinPmtToCurPmt(bool value) { SetProperty(fMinPmtToCurPmt, value, "CommonProperties", "MinPmtToCurPmt"); }
void TAppInfoXML::SetRate(float value) { SetProperty(fRate, value, "CommonProperties", "RateText"); }
void TAppInfoXML::SetPoints(float value) { SetProperty(fPoints, value, "CommonProperties", "PointsText"); }
void TAppInfoXML::SetAmortPointsAre(uint8_t value) { SetProperty(fAmortPointsAre, value, "CommonProperties", "AmortPointsAreText"); }
void TAppInfoXML::SetPYR(uint8_t value) { SetProperty(fPYR, value, "CommonProperties", "PYRText"); }
void TAppInfoXML::SetCmpPYR(uint8_t value) { SetProperty(fCmpPYR, value, "CommonProperties", "CmpPYRText"); }
void TAppInfoXML::SetPmtMthd(uint8_t value) { SetProperty(fPmtMthd, value, "CommonProperties", "PmtMthdText"); }
void TAppInfoXML::SetAmortMthd(uint8_t value) { SetProperty(fAmortMthd, value, "CommonProperties", "AmortMthdText"); }
void TAppInfoXML::SetYearLength(uint8_t value) { SetProperty(fYearLength, value, "CommonProperties", "YearLengthText"); }
void TAppInfoXML::SetApplyUS(uint8_t value) { SetProperty(fApplyUS, value, "CommonProperties", "ApplyUS"); }
void TAppInfoXML::SetAmortAccelMthd(uint8_t value) { SetProperty(fAmortAccelMthd, value, "CommonProperties", "AmortAccelMthdText"); }
void TAppInfoXML::SetAccelPct(int16_t value) { SetProperty(fAccelPct, value, "CommonProperties", "AccelPctText"); }
void TAppInfoXML::SetPIPU(int32_t value) { SetProperty(fPIPU, value, "CommonProperties", "PIPUText"); }
void TAppInfoXML::SetUseforStartingDate(uint8_t value) { SetProperty(fUseforStartingDate, value, "CommonProperties", "UseforStartingDateText"); }
void TAppInfoXML::SetTwiceMonthly(uint8_t value) { SetProperty(fTwiceMonthly, value, "CommonProperties", "TwiceMonthlyText"); }
void TAppInfoXML::SetAmortLongInterestPmtMthd(uint8_t value) { SetProperty(fAmortLongInterestPmtMthd, value, "CommonProperties", "AmortLongInterestPmtMthdText"); }
void TAppInfoXML::SetAmortLongInterestCalcMthd(uint8_t value) { SetProperty(fAmortLongInterestCalcMthd, value, "CommonProperties", "AmortLongInterestCalcMthdText"); }
void TAppInfoXML::SetAmortShortInterestPmtMthd(uint8_t value) { SetProperty(fAmortShortInterestPmtMthd, value, "CommonProperties", "AmortShortInterestPmtMthdText"); }
void TAppInfoXML::SetAmortShortInterestCalcMthd(uint8_t value) { SetProperty(fAmortShortInterestCalcMthd, value, "CommonProperties", "AmortShortInterestCalcMthdText"); }
void TAppInfoXML::SetMACRSBusinessUsePct(int16_t value) { SetProperty(fMACRSBusinessUsePct, value, "CommonProperties", "MACRSBusinessUsePctText"); }
void TAppInfoXML::SetMACRSDeprecionMthd(uint8_t value) { SetProperty(fMACRSDeprecionMthd, value, "CommonProperties", "MACRSDeprecionMthdText"); }
void TAppInfoXML::SetMACRSIRSConvention(uint8_t value) { SetProperty(fMACRSIRSConvention, value, "CommonProperties", "MACRSIRSConventionText"); }
void TAppInfoXML::SetTaxEffect(uint8_t value) { SetProperty(fTaxEffect, value, "CommonProperties", "TaxEffectText"); }
void TAppInfoXML::SetDeduct(uint8_t value) { SetProperty(fDeduct, value, "CommonProperties", "DeductText"); }
void TAppInfoXML::SetPV(double value) { SetProperty(fPV, value, "CommonProperties", "PVText"); }
void TAppInfoXML::SetPP(double value) { SetProperty(fPP, value, "CommonProperties", "PPText"); }
void TAppInfoXML::SetFIR(float value) { SetProperty(fFIR, value, "CommonProperties", "FIRText"); }
void TAppInfoXML::SetSIR(float value) { SetProperty(fSIR, value, "CommonProperties", "SIRText"); }
void TAppInfoXML::SetDiscRate(float value) { SetProperty(fDiscRate, value, "CommonProperties", "DiscRateText"); }
void TAppInfoXML::SetMarginalTaxRate(float value) { SetProperty(fMarginalTaxRate, value, "CommonProperties", "MarginalTaxRateText"); }
void TAppInfoXML::SetInflationRate(float value) { SetProperty(fInflationRate, value, "CommonProperties", "InflationRateText"); }
void TAppInfoXML::SetAssumedStartDateMthd(uint8_t value) { SetProperty(fAssumedStartDateMthd, value, "CommonProperties", "AssumedStartDateMthdText"); }
void TAppInfoXML::SetAssumedStartDateDefault(double value) { SetDateProperty(fAssumedStartDateDefault, value, "CommonProperties", "AssumedStartDateDefaultText"); }
void TAppInfoXML::SetAssumedStartDateOpted(bool value) { SetProperty(fAssumedStartDateOpted, value, "CommonProperties", "AssumedStartDateOptedText"); }
void TAppInfoXML::SetDefaultPrinter(const QString &value) { SetProperty(fDefaultPrinter, value, "Printer", "DefaultPrinter"); }
void TAppInfoXML::SetDefaultPaperWidth(double value) { SetProperty(fDefaultPaperWidth, value, "Printer", "DefaultPaperWidth"); }
void TAppInfoXML::SetPrinterFontName(const QString &value) { SetProperty(fPrinterFontName, value, "Printer", "PrinterFontName"); }
void TAppInfoXML::SetPrinterFontSize(int32_t value) { SetProperty(fPrinterFontSize, value, "Printer", "PrinterFontSize"); }
void TAppInfoXML::SetAccountFirstName(const QString &value) { SetProperty(fAccountFirstName, value, "Account", "AccountFirstName"); }
void TAppInfoXML::SetAccountInitial(const QString &value) { SetProperty(fAccountInitial, value, "Account", "AccountInitial"); }
void TAppInfoXML::SetAccountLastName(const QString &value) { SetProperty(fAccountLastName, value, "Account", "AccountLastName"); }
void TAppInfoXML::SetAccountBusiness(const QString &value) { SetProperty(fAccountBusiness, value, "Account", "AccountBusiness"); }
void TAppInfoXML::SetAccountAddress1(const QString &value) { SetProperty(fAccountAddress1, value, "Account", "AccountAddress1"); }
void TAppInfoXML::SetAccountAddress2(const QString &value) { SetProperty(fAccountAddress2, value, "Account", "AccountAddress2"); }
void TAppInfoXML::SetAccountCity(const QString &value) { SetProperty(fAccountCity, value, "Account", "AccountCity"); }
void TAppInfoXML::SetAccountState(const QString &value) { SetProperty(fAccountState, value, "Account", "AccountState"); }
void TAppInfoXML::SetAccountZip(const QString &value) { SetProperty(fAccountZip, value, "Account", "AccountZip"); }
void TAppInfoXML::SetAccountCountry(const QString &value) { SetProperty(fAccountCountry, value, "Account", "AccountCountry"); }
void TAppInfoXML::SetAccountPhone1(const QString &value) { SetProperty(fAccountPhone1, value, "Account", "AccountPhone1"); }
void TAppInfoXML::SetAccountPhone2(const QString &value) { SetProperty(fAccountPhone2, value, "Account", "AccountPhone2"); }
void TAppInfoXML::SetAccountExtn(const QString &value) { SetProperty(fAccountExtn, value, "Account", "AccountExtn"); }
void TAppInfoXML::SetLoanCollateral(const QString &value) { SetProperty(fLoanCollateral, value, "Loan", "LoanCollateral"); }
void TAppInfoXML::SetLoanOtherCollateral(const QString &value) { SetProperty(fLoanOtherCollateral, value, "Loan", "LoanOtherCollateral"); }
void TAppInfoXML::SetLoanPropertyAddress(const QString &value) { SetProperty(fLoanPropertyAddress, value, "Loan", "LoanPropertyAddress"); }
void TAppInfoXML::SetLoanCity(const QString &value) { SetProperty(fLoanCity, value, "Loan", "LoanCity"); }
void TAppInfoXML::SetLoanState(const QString &value) { SetProperty(fLoanState, value, "Loan", "LoanState"); }
void TAppInfoXML::SetLoanZIP(const QString &value) { SetProperty(fLoanZIP, value, "Loan", "LoanZIP"); }
void TAppInfoXML::SetLoanCountry(const QString &value) { SetProperty(fLoanCountry, value, "Loan", "LoanCountry"); }
void TAppInfoXML::SetLoanBlockNo(const QString &value) { SetProperty(fLoanBlockNo, value, "Loan", "LoanBlockNo"); }
void TAppInfoXML::SetLoanLotNo(const QString &value) { SetProperty(fLoanLotNo, value, "Loan", "LoanLotNo"); }
void TAppInfoXML::SetCreditorName(const QString &value) { SetProperty(fCreditorName, value, "Creditor", "Creditor"); }
void TAppInfoXML::SetCreditorLoanOfficer(const QString &value) { SetProperty(fCreditorLoanOfficer, value, "Creditor", "CreditorLoanOfficer"); }
void TAppInfoXML::SetCreditorAddr1(const QString &value) { SetProperty(fCreditorAddr1, value, "Creditor", "CreditorAddr1"); }
void TAppInfoXML::SetCreditorAddr2(const QString &value) { SetProperty(fCreditorAddr2, value, "Creditor", "CreditorAddr2"); }
void TAppInfoXML::SetCreditorCity(const QString &value) { SetProperty(fCreditorCity, value, "Creditor", "CreditorCity"); }
void TAppInfoXML::SetCreditorState(const QString &value) { SetProperty(fCreditorState, value, "Creditor", "CreditorState"); }
void TAppInfoXML::SetCreditorZip(const QString &value) { SetProperty(fCreditorZip, value, "Creditor", "CreditorZip"); }
void TAppInfoXML::SetCreditorCountry(const QString &value) { SetProperty(fCreditorCountry, value, "Creditor", "CreditorCountry"); }
void TAppInfoXML::SetCreditorPhone1(const QString &value) { SetProperty(fCreditorPhone1, value, "Creditor", "CreditorPhone1"); }
void TAppInfoXML::SetCreditorPhone2(const QString &value) { SetProperty(fCreditorPhone2, value, "Creditor", "CreditorPhone2"); }
void TAppInfoXML::SetCreditorExt(const QString &value) { SetProperty(fCreditorExt, value, "Creditor", "CreditorExt"); }

// An unusable folder is reported but still yields an instance, built in memory, so settings work
// for the session and are never written.
void InitAppInfo() {
  const bool usable = ResolveSettingsFolder();
  if (!usable)
    Report(LoadStr(Sid::SettingsFolderUnusable).arg(QDir::toNativeSeparators(SettingsFolder)));
  AppInfo = std::make_unique<TAppInfoXML>(SettingsFolder + QString::fromLatin1(kSettingsFileName), !usable);
}

// Safe to call without InitAppInfo or twice: a null instance is left alone.
void DoneAppInfo() {
  if (!AppInfo)
    return;
  // The count stops at its top rather than wrapping.
  const int32_t runs = AppInfo->RunTimes();
  if (runs < std::numeric_limits<int32_t>::max())
    AppInfo->SetRunTimes(runs + 1);
  // The count is written and saved by SetRunTimes before destruction; the destructor itself does
  // not save, so changes held by a batch still open at this point are not written.
  AppInfo.reset();
}

#pragma once
// The settings store: every preference, default value, window placement and
// last input of the program, kept in the one XML settings file.
//
// Every change is written through to the file at once; readers never fail
// (a missing, empty or unconvertible value gives the caller's default). The
// typed properties cover the common preferences; windows keep their own keys
// through the generic reads and writes.

#include "frame/files/xml_tree.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// A placement, not a rectangle.
struct TWindowBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TWindowBounds &, const TWindowBounds &) = default;
};

// Tells the user about a settings file that could not be read or written
// (the frame shows a message box; by default the text goes to the log). The
// store takes the screen size, the date and the owner's names from the
// platform's system facts.
using TSettingsReporter = std::function<void(const QString &message)>;
TSettingsReporter &SettingsReporter();

class TAppInfoXML {
public:
  // Loads the settings file, or starts an empty document when there is
  // none. A file that cannot be read as a settings file is renamed aside
  // (the user is told) and the store starts with defaults.
  // A settings file larger than this is set aside unread.
  static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

  // InMemory: the folder cannot hold the file; nothing is read or written.
  explicit TAppInfoXML(const QString &fileName, bool inMemory = false);
  TAppInfoXML(const TAppInfoXML &) = delete;
  TAppInfoXML &operator=(const TAppInfoXML &) = delete;
  ~TAppInfoXML(); // does not save

  // AtRoot: Section names the root element itself and Key is a root key;
  // otherwise Section is a child of the root.
  QString ReadString(const QString &section, const QString &key, const QString &def, bool atRoot = false);
  int32_t ReadInteger(const QString &section, const QString &key, int32_t def, bool atRoot = false);
  bool ReadBool(const QString &section, const QString &key, bool def, bool atRoot = false);
  double ReadFloat(const QString &section, const QString &key, double def, bool atRoot = false);
  void WriteString(const QString &section, const QString &key, const QString &value, bool atRoot = false);
  void WriteInteger(const QString &section, const QString &key, int32_t value, bool atRoot = false);
  void WriteBool(const QString &section, const QString &key, bool value, bool atRoot = false);
  // A value that is not a finite number is not written.
  void WriteFloat(const QString &section, const QString &key, double value, bool atRoot = false);

  // Keys "Left", "Top", "width", "Height" of Section. A Left or Top beyond
  // the screen less 50 pixels, or negative, reads as 20; a negative Left or
  // Top is written as 1.
  void ReadWindowBounds(const TWindowBounds &def, TWindowBounds &bounds, const QString &section,
                        bool atRoot = false);
  void WriteWindowBounds(const TWindowBounds &bounds, const QString &section, bool atRoot = false);

  // Writes the document when a write has changed it. A file that cannot be
  // written is reported once; the run goes on with the settings in memory.
  void Save();
  // Writes between BeginBatch and the matching EndBatch reach the file once,
  // at the outermost EndBatch (closing a window writes many values).
  void BeginBatch() { ++batch_; }
  void EndBatch();
  // How many times this store has written its file.
  int FileWrites() const { return fileWrites_; }

  const QString &FileName() const { return fileName_; }
  bool IsNew() const { return isNew_; }

  // Root keys
  const QString &ProgramVersion() const { return fProgramVersion; }
  int32_t RunTimes() const { return fRunTimes; }
  void SetRunTimes(int32_t value);
  const QString &FirstRunDate() const { return fFirstRunDate; }
  void SetFirstRunDate(const QString &value);

  // The assumed loan date of new calculations (a day number); its setter
  // changes memory only.
  double AssumedStartDate() const { return fAssumedStartDate; }
  void SetAssumedStartDate(double value) { fAssumedStartDate = value; }

  // CommonProperties
  const QString &DataPath() const { return fDataPath; }
  void SetDataPath(const QString &value);
  const QString &UserName() const { return fUserName; }
  void SetUserName(const QString &value);
  const QString &Organization() const { return fOrganization; }
  void SetOrganization(const QString &value);
  const QString &Preparer() const { return fPreparer; }
  void SetPreparer(const QString &value);
  const QString &PreparerCompany() const { return fPreparerCompany; }
  void SetPreparerCompany(const QString &value);
  const QString &SkinPath() const { return fSkinPath; }
  void SetSkinPath(const QString &value);
  const QString &SkinName() const { return fSkinName; }
  void SetSkinName(const QString &value);
  bool HasSkinned() const { return fHasSkinned; }
  void SetHasSkinned(bool value);
  bool ShowHints() const { return fShowHints; }
  void SetShowHints(bool value);
  bool ShowBtnHints() const { return fShowBtnHints; }
  void SetShowBtnHints(bool value);
  bool ShowToolBarHints() const { return fShowToolBarHints; }
  void SetShowToolBarHints(bool value);
  bool SaveCalculatorPos() const { return fSaveCalculatorPos; }
  void SetSaveCalculatorPos(bool value);
  bool RestoreCalcPos() const { return fRestoreCalcPos; }
  void SetRestoreCalcPos(bool value);
  bool ColorBackground() const { return fColorBackground; }
  void SetColorBackground(bool value);
  bool ShowAlternateColor() const { return fShowAlternateColor; }
  void SetShowAlternateColor(bool value);
  bool ShowAlternatecolorGird() const { return fShowAlternatecolorGird; }
  void SetShowAlternatecolorGird(bool value);
  bool MinPmtToCurPmt() const { return fMinPmtToCurPmt; }
  void SetMinPmtToCurPmt(bool value);
  float Rate() const { return fRate; }
  void SetRate(float value);
  float Points() const { return fPoints; }
  void SetPoints(float value);
  uint8_t AmortPointsAre() const { return fAmortPointsAre; }
  void SetAmortPointsAre(uint8_t value);
  uint8_t PYR() const { return fPYR; }
  void SetPYR(uint8_t value);
  uint8_t CmpPYR() const { return fCmpPYR; }
  void SetCmpPYR(uint8_t value);
  uint8_t PmtMthd() const { return fPmtMthd; }
  void SetPmtMthd(uint8_t value);
  uint8_t AmortMthd() const { return fAmortMthd; }
  void SetAmortMthd(uint8_t value);
  uint8_t YearLength() const { return fYearLength; }
  void SetYearLength(uint8_t value);
  uint8_t ApplyUS() const { return fApplyUS; }
  void SetApplyUS(uint8_t value);
  uint8_t AmortAccelMthd() const { return fAmortAccelMthd; }
  void SetAmortAccelMthd(uint8_t value);
  int16_t AccelPct() const { return fAccelPct; }
  void SetAccelPct(int16_t value);
  int32_t PIPU() const { return fPIPU; }
  void SetPIPU(int32_t value);
  uint8_t UseforStartingDate() const { return fUseforStartingDate; }
  void SetUseforStartingDate(uint8_t value);
  uint8_t TwiceMonthly() const { return fTwiceMonthly; }
  void SetTwiceMonthly(uint8_t value);
  uint8_t AmortLongInterestPmtMthd() const { return fAmortLongInterestPmtMthd; }
  void SetAmortLongInterestPmtMthd(uint8_t value);
  uint8_t AmortLongInterestCalcMthd() const { return fAmortLongInterestCalcMthd; }
  void SetAmortLongInterestCalcMthd(uint8_t value);
  uint8_t AmortShortInterestPmtMthd() const { return fAmortShortInterestPmtMthd; }
  void SetAmortShortInterestPmtMthd(uint8_t value);
  uint8_t AmortShortInterestCalcMthd() const { return fAmortShortInterestCalcMthd; }
  void SetAmortShortInterestCalcMthd(uint8_t value);
  int16_t MACRSBusinessUsePct() const { return fMACRSBusinessUsePct; }
  void SetMACRSBusinessUsePct(int16_t value);
  uint8_t MACRSDeprecionMthd() const { return fMACRSDeprecionMthd; }
  void SetMACRSDeprecionMthd(uint8_t value);
  uint8_t MACRSIRSConvention() const { return fMACRSIRSConvention; }
  void SetMACRSIRSConvention(uint8_t value);
  uint8_t TaxEffect() const { return fTaxEffect; }
  void SetTaxEffect(uint8_t value);
  uint8_t Deduct() const { return fDeduct; }
  void SetDeduct(uint8_t value);
  double PV() const { return fPV; }
  void SetPV(double value);
  double PP() const { return fPP; }
  void SetPP(double value);
  float FIR() const { return fFIR; }
  void SetFIR(float value);
  float SIR() const { return fSIR; }
  void SetSIR(float value);
  float DiscRate() const { return fDiscRate; }
  void SetDiscRate(float value);
  float MarginalTaxRate() const { return fMarginalTaxRate; }
  void SetMarginalTaxRate(float value);
  float InflationRate() const { return fInflationRate; }
  void SetInflationRate(float value);
  uint8_t AssumedStartDateMthd() const { return fAssumedStartDateMthd; }
  void SetAssumedStartDateMthd(uint8_t value);
  double AssumedStartDateDefault() const { return fAssumedStartDateDefault; }
  void SetAssumedStartDateDefault(double value);
  bool AssumedStartDateOpted() const { return fAssumedStartDateOpted; }
  void SetAssumedStartDateOpted(bool value);

  // Printer
  const QString &DefaultPrinter() const { return fDefaultPrinter; }
  void SetDefaultPrinter(const QString &value);
  double DefaultPaperWidth() const { return fDefaultPaperWidth; }
  void SetDefaultPaperWidth(double value);
  const QString &PrinterFontName() const { return fPrinterFontName; }
  void SetPrinterFontName(const QString &value);
  int32_t PrinterFontSize() const { return fPrinterFontSize; }
  void SetPrinterFontSize(int32_t value);

  // Account
  const QString &AccountFirstName() const { return fAccountFirstName; }
  void SetAccountFirstName(const QString &value);
  const QString &AccountInitial() const { return fAccountInitial; }
  void SetAccountInitial(const QString &value);
  const QString &AccountLastName() const { return fAccountLastName; }
  void SetAccountLastName(const QString &value);
  const QString &AccountBusiness() const { return fAccountBusiness; }
  void SetAccountBusiness(const QString &value);
  const QString &AccountAddress1() const { return fAccountAddress1; }
  void SetAccountAddress1(const QString &value);
  const QString &AccountAddress2() const { return fAccountAddress2; }
  void SetAccountAddress2(const QString &value);
  const QString &AccountCity() const { return fAccountCity; }
  void SetAccountCity(const QString &value);
  const QString &AccountState() const { return fAccountState; }
  void SetAccountState(const QString &value);
  const QString &AccountZip() const { return fAccountZip; }
  void SetAccountZip(const QString &value);
  const QString &AccountCountry() const { return fAccountCountry; }
  void SetAccountCountry(const QString &value);
  const QString &AccountPhone1() const { return fAccountPhone1; }
  void SetAccountPhone1(const QString &value);
  const QString &AccountPhone2() const { return fAccountPhone2; }
  void SetAccountPhone2(const QString &value);
  const QString &AccountExtn() const { return fAccountExtn; }
  void SetAccountExtn(const QString &value);

  // Loan
  const QString &LoanCollateral() const { return fLoanCollateral; }
  void SetLoanCollateral(const QString &value);
  const QString &LoanOtherCollateral() const { return fLoanOtherCollateral; }
  void SetLoanOtherCollateral(const QString &value);
  const QString &LoanPropertyAddress() const { return fLoanPropertyAddress; }
  void SetLoanPropertyAddress(const QString &value);
  const QString &LoanCity() const { return fLoanCity; }
  void SetLoanCity(const QString &value);
  const QString &LoanState() const { return fLoanState; }
  void SetLoanState(const QString &value);
  const QString &LoanZIP() const { return fLoanZIP; }
  void SetLoanZIP(const QString &value);
  const QString &LoanCountry() const { return fLoanCountry; }
  void SetLoanCountry(const QString &value);
  const QString &LoanBlockNo() const { return fLoanBlockNo; }
  void SetLoanBlockNo(const QString &value);
  const QString &LoanLotNo() const { return fLoanLotNo; }
  void SetLoanLotNo(const QString &value);

  // Creditor
  const QString &CreditorName() const { return fCreditorName; }
  void SetCreditorName(const QString &value);
  const QString &CreditorLoanOfficer() const { return fCreditorLoanOfficer; }
  void SetCreditorLoanOfficer(const QString &value);
  const QString &CreditorAddr1() const { return fCreditorAddr1; }
  void SetCreditorAddr1(const QString &value);
  const QString &CreditorAddr2() const { return fCreditorAddr2; }
  void SetCreditorAddr2(const QString &value);
  const QString &CreditorCity() const { return fCreditorCity; }
  void SetCreditorCity(const QString &value);
  const QString &CreditorState() const { return fCreditorState; }
  void SetCreditorState(const QString &value);
  const QString &CreditorZip() const { return fCreditorZip; }
  void SetCreditorZip(const QString &value);
  const QString &CreditorCountry() const { return fCreditorCountry; }
  void SetCreditorCountry(const QString &value);
  const QString &CreditorPhone1() const { return fCreditorPhone1; }
  void SetCreditorPhone1(const QString &value);
  const QString &CreditorPhone2() const { return fCreditorPhone2; }
  void SetCreditorPhone2(const QString &value);
  const QString &CreditorExt() const { return fCreditorExt; }
  void SetCreditorExt(const QString &value);

private:
  TXmlElement *FindSection(const QString &section, bool atRoot) const;
  void LoadFile();
  void SetAside(const QString &reason);
  void RunFirstRunDefaults();
  void ComputeAssumedStartDate();
  QString DefaultDataPath() const;
  double TodayNumber() const;

  float ReadSingle(const QString &section, const QString &key, float def);
  uint8_t ReadIndex(const QString &section, const QString &key, uint8_t def, int high);
  template <typename T> T ReadIntegerOf(const QString &section, const QString &key, T def);
  double ReadDate(const QString &section, const QString &key, double def);

  void SetProperty(QString &field, const QString &value, const char *section, const char *key);
  void SetProperty(bool &field, bool value, const char *section, const char *key);
  void SetProperty(float &field, float value, const char *section, const char *key);
  void SetProperty(double &field, double value, const char *section, const char *key);
  template <typename T> void SetProperty(T &field, T value, const char *section, const char *key);
  void SetDateProperty(double &field, double value, const char *section, const char *key);

  QString fileName_;
  TXmlDocument document_;
  bool isNew_ = true;
  bool dirty_ = false;
  // The existing file could not be read nor set aside: it is never
  // overwritten during this run.
  bool readOnly_ = false;
  bool writeFailureReported_ = false;
  int batch_ = 0;
  int fileWrites_ = 0;

  QString fProgramVersion;
  int32_t fRunTimes = 0;
  QString fFirstRunDate;
  double fAssumedStartDate = 0;
  QString fDataPath;
  QString fUserName;
  QString fOrganization;
  QString fPreparer;
  QString fPreparerCompany;
  QString fSkinPath;
  QString fSkinName;
  bool fHasSkinned{};
  bool fShowHints{};
  bool fShowBtnHints{};
  bool fShowToolBarHints{};
  bool fSaveCalculatorPos{};
  bool fRestoreCalcPos{};
  bool fColorBackground{};
  bool fShowAlternateColor{};
  bool fShowAlternatecolorGird{};
  bool fMinPmtToCurPmt{};
  float fRate{};
  float fPoints{};
  uint8_t fAmortPointsAre{};
  uint8_t fPYR{};
  uint8_t fCmpPYR{};
  uint8_t fPmtMthd{};
  uint8_t fAmortMthd{};
  uint8_t fYearLength{};
  uint8_t fApplyUS{};
  uint8_t fAmortAccelMthd{};
  int16_t fAccelPct{};
  int32_t fPIPU{};
  uint8_t fUseforStartingDate{};
  uint8_t fTwiceMonthly{};
  uint8_t fAmortLongInterestPmtMthd{};
  uint8_t fAmortLongInterestCalcMthd{};
  uint8_t fAmortShortInterestPmtMthd{};
  uint8_t fAmortShortInterestCalcMthd{};
  int16_t fMACRSBusinessUsePct{};
  uint8_t fMACRSDeprecionMthd{};
  uint8_t fMACRSIRSConvention{};
  uint8_t fTaxEffect{};
  uint8_t fDeduct{};
  double fPV{};
  double fPP{};
  float fFIR{};
  float fSIR{};
  float fDiscRate{};
  float fMarginalTaxRate{};
  float fInflationRate{};
  uint8_t fAssumedStartDateMthd{};
  double fAssumedStartDateDefault{};
  bool fAssumedStartDateOpted{};
  QString fDefaultPrinter;
  double fDefaultPaperWidth{};
  QString fPrinterFontName;
  int32_t fPrinterFontSize{};
  QString fAccountFirstName;
  QString fAccountInitial;
  QString fAccountLastName;
  QString fAccountBusiness;
  QString fAccountAddress1;
  QString fAccountAddress2;
  QString fAccountCity;
  QString fAccountState;
  QString fAccountZip;
  QString fAccountCountry;
  QString fAccountPhone1;
  QString fAccountPhone2;
  QString fAccountExtn;
  QString fLoanCollateral;
  QString fLoanOtherCollateral;
  QString fLoanPropertyAddress;
  QString fLoanCity;
  QString fLoanState;
  QString fLoanZIP;
  QString fLoanCountry;
  QString fLoanBlockNo;
  QString fLoanLotNo;
  QString fCreditorName;
  QString fCreditorLoanOfficer;
  QString fCreditorAddr1;
  QString fCreditorAddr2;
  QString fCreditorCity;
  QString fCreditorState;
  QString fCreditorZip;
  QString fCreditorCountry;
  QString fCreditorPhone1;
  QString fCreditorPhone2;
  QString fCreditorExt;
};

// The process-wide settings store, created at start-up by InitAppInfo.
extern std::unique_ptr<TAppInfoXML> AppInfo;

// One batch of writes to the program's store (AppInfo, when there is one)
// for the scope: the file is written once, when the outermost batch ends.
class TSettingsBatch {
public:
  TSettingsBatch() : store_(AppInfo.get()) {
    if (store_)
      store_->BeginBatch();
  }
  ~TSettingsBatch() {
    if (store_)
      store_->EndBatch();
  }
  TSettingsBatch(const TSettingsBatch &) = delete;
  TSettingsBatch &operator=(const TSettingsBatch &) = delete;

private:
  TAppInfoXML *store_;
};

// Name of the settings file in the settings folder.
inline constexpr char kSettingsFileName[] = "Brolvex.xml";

// Resolves the settings folder and creates the store from its settings file;
// when the folder cannot be used the user is told once which one, and the
// store keeps the settings in memory.
void InitAppInfo();
// Counts the completed run in the settings file and frees the store.
void DoneAppInfo();

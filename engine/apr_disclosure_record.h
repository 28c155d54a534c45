#pragma once
// The facts of a truth-in-lending disclosure that the schedule itself does
// not hold: borrower, creditor, fees, security, insurance, itemization,
// prepayment and late charge. Every schedule buffer owns one; the disclosure
// dialog edits it, the report prints it, the schedule file keeps it.
// Texts are QStrings; the <Field>Width constants are the widths the dialog
// and the file reader cut them to.

#include <QString>

#include <array>

struct TfrmAprInfoTransferClass {
  // Label texts, in the order: first name, business, address 1, address 2,
  // city, phone 1, state, zip, country, middle initial, last name,
  // extension, phone 2.
  std::array<QString, 13> AccountPrompts;
  QString FName;
  QString Initial;
  QString LName;
  QString Business;
  QString Adrs1;
  QString Adrs2;
  QString City;
  QString Zip;
  QString Country;
  QString Phone1;
  QString Phone2;
  QString Extn;
  QString State;
  // Label texts, in the order: creditor, loan officer, address 1, address 2,
  // city, phone 2, phone 1, extension, country, state, zip.
  std::array<QString, 11> CreditorPrompts;
  QString Creditor;
  QString CreditorAdrs1;
  QString CreditorAdrs2;
  QString CreditorCity;
  QString CreditorState;
  QString CreditorZip;
  QString CreditorPh1;
  QString CreditorPh2;
  QString CreditorCountry;
  QString CreditorExt;
  QString LoanOfficer;
  // Label texts, in the order: filing fees, non-filing insurance, late-charge
  // unit symbol, security, itemization question.
  std::array<QString, 5> RequirementPrompts;
  double FilingFees = 0;
  double NonFiling = 0;
  double LateCharge = 0;      // money, or percent of the payment (LatechargeIdx 1)
  bool SecProperty = false;   // security: the goods or property purchased
  bool SecOther = false;      // security: the asset named in SecAsset
  QString SecAsset;
  QString InsurancePrompt;
  bool CreditLife = false;
  bool CreditDisability = false;
  bool Both = false;
  QString Insurance;          // premium and its frequency, free text
  bool amtNo = false;         // no itemization wanted
  bool amtYes = false;        // itemization wanted
  bool PrepaymtPenalty = false;
  bool prepaymentRefund = false;
  qint32 LatechargeIdx = 0;   // 0 fixed amount, 1 percent of the payment

  static constexpr int PromptWidth = 255;
  static constexpr int FNameWidth = 25;
  static constexpr int InitialWidth = 1;
  static constexpr int LNameWidth = 25;
  static constexpr int BusinessWidth = 40;
  static constexpr int Adrs1Width = 40;
  static constexpr int Adrs2Width = 40;
  static constexpr int CityWidth = 40;
  static constexpr int ZipWidth = 10;
  static constexpr int CountryWidth = 40;
  static constexpr int Phone1Width = 12;
  static constexpr int Phone2Width = 12;
  static constexpr int ExtnWidth = 4;
  static constexpr int StateWidth = 2;
  static constexpr int CreditorWidth = 35;
  static constexpr int CreditorAdrs1Width = 40;
  static constexpr int CreditorAdrs2Width = 40;
  static constexpr int CreditorCityWidth = 30;
  static constexpr int CreditorStateWidth = 2;
  static constexpr int CreditorZipWidth = 10;
  static constexpr int CreditorPh1Width = 12;
  static constexpr int CreditorPh2Width = 12;
  static constexpr int CreditorCountryWidth = 30;
  static constexpr int CreditorExtWidth = 4;
  static constexpr int LoanOfficerWidth = 35;
  static constexpr int SecAssetWidth = 25;
  static constexpr int InsurancePromptWidth = 255;
  static constexpr int InsuranceWidth = 40;

  bool operator==(const TfrmAprInfoTransferClass &) const = default;
};

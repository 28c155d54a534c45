#pragma once
// The truth-in-lending disclosure statement of a schedule: the report
// holder the schedule buffer fills (FillAprDisclosure) and the report it
// runs on the template "apr_disclosure.FR3". The template asks for its
// texts by variable name, reads the payment runs from the data set
// "StringDS1" (band "masterdata1"), and has named objects that the holder
// checks, hides or moves according to the disclosure record.

#include <QString>
#include <QVariant>

#include <vector>

class QWidget;

namespace platform {
class TReport;
}

// One run of equal payments of the payment schedule.
struct TAprPmtRec {
  qint32 iNoPmt = 0;       // number of rows in the run
  long double fltPmt = 0;  // the payment of every row of the run
  QString sWhenDue;        // "<frequency> Beginning <date of the run's first row>"
};

// What the disclosure prints, stored at once by SetDisclosureData.
struct TAprDisclosureData {
  float APR = 0; // percent
  long double AmountFinanced = 0;
  long double FinanceCharge = 0;
  long double TotalOfPayments = 0;
  long double FilingFees = 0;
  long double NonFiling = 0;
  long double LateCharge = 0;
  qint32 LateChargeKind = 0; // 0 fixed amount, otherwise percent of the payment
  QString FName, LName, Adrs1, Adrs2, City, State, Zip, Phone1, Phone2, Extn;
  QString Creditor, CreditorAdrs1, CreditorAdrs2, CreditorCity, CreditorState, CreditorZip, CreditorCountry,
      CreditorPh1, CreditorPh2, CreditorExt, LoanOfficer;
  QString Insurance, SecAsset;
  bool CreditLife = false, CreditDisability = false, Both = false, amtYes = false, SecProperty = false,
       SecOther = false, PrepaymtPenalty = false, prepaymentRefund = false;
};

class TrptAPRDisclosure {
public:
  std::vector<TAprPmtRec> Payments;

  void SetDisclosureData(const TAprDisclosureData &data) { data_ = data; }
  const TAprDisclosureData &Data() const { return data_; }

  // The data set's fields ("iNoPmt", "fltPmt", "sWhenDue", any case) of
  // run Record; an unknown field or record gives no value.
  QVariant DataSetGetValue(const QString &field, int record) const;
  // The template's variables (names in any case); Record is the data set's
  // current run, for the three variables of the payment table. An unknown
  // name gives no value.
  QVariant ReportGetValue(const QString &name, int record) const;
  // The states of the template's named objects: the itemization page, the
  // check boxes, and without any security the security lines hidden and
  // the lines below them moved up once. Runs once per printing, before the
  // pages are laid out; objects the template lacks are skipped.
  void ApplyObjectStates(platform::TReport &report) const;
  // Runs the template in the report kit's preview over Parent; a missing
  // template raises the report kit's error.
  void ShowReport(QWidget *parent) const;

  // How far the lines below the security block move up when there is no
  // security to show (inches).
  static constexpr double kSecurityShift = 0.5;

private:
  TAprDisclosureData data_;
};

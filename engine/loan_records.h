#pragma once
// Records that travel between the schedule, the debt adviser, the data files
// and the reports: the loan description of a schedule, the borrower block
// (with the one process-wide AccountInfo) and the headers handed to the
// data-file writer. Field names are the element names of the data files.
// Short strings of the files are QStrings here; the <Field>Width constants
// give the widths that readers and forms cut them to.

#include <QString>

#include <array>

struct TLoanRec {
  QString LoanNo;
  long double fltPV = 0;
  qint16 iNumPmts = 0;
  float sRate = 0;              // annual rate, percent
  long double fltPmt = 0;
  double dOrgDate = 0;          // day numbers
  double dFirstPmtDate = 0;
  quint8 PYR = 0;               // payment frequency code
  quint8 CmpPYR = 0;            // compounding frequency code
  float sPoints = 0;            // percent
  quint8 AmortMthd = 0;
  quint8 PmtMthd = 0;           // arrears or advance
  quint8 AccelMthd = 0;
  quint8 PointsPaidMthd = 0;
  quint8 TwiceMonthlyMthd = 0;
  quint8 AdjustWeekendMthd = 0;
  quint8 AdjustLastMthd = 0;
  bool USRule = false;
  quint8 LastDayMonth = 0;
  quint8 LongInterestPmtMthd = 0;
  quint8 LongInterestCalcMthd = 0;   // not stored in files
  quint8 ShortInterestPmtMthd = 0;
  quint8 ShortInterestCalcMthd = 0;  // not stored in files
  long double fltTotalPmts = 0;
  long double fltLongOddPeriodInt = 0;
  qint32 iOddDays = 0;
  qint32 iIntOnlyPeriods = 0;
  qint32 iBalloonPeriod = 0;
  long double fltOneTimeFees = 0;
  long double fltPointsInMoney = 0;
  qint32 iTotalDaysToFirstPmt = 0;
  qint32 iUnitPeriodsToFirstPmt = 0;
  double fltFracPeriodsToFirstPmt = 0;
  qint32 iTotalDays = 0;
  qint32 iPYR = 0;
  bool ForcePmtCalc = false;
  bool RecalcPmtAfterZero = false;
  bool OptimizePmts = false;
  QString Collateral;
  QString BlockNo;
  QString LotNo;
  QString PropertyAddress;
  QString City;
  QString State;
  QString Zip;
  QString Country;
  QString OtherCollateral;
  double BalloonPmt = 0;
  qint32 CashFlowCount = 0;
  quint8 DaysInYear = 0;        // days-in-year code 0 to 3

  static constexpr int CollateralWidth = 25;
  static constexpr int BlockNoWidth = 8;
  static constexpr int LotNoWidth = 8;
  static constexpr int PropertyAddressWidth = 40;
  static constexpr int CityWidth = 40;
  static constexpr int StateWidth = 2;
  static constexpr int ZipWidth = 10;

  // Copies every field; nothing when Source is null.
  void Assign(const TLoanRec *source) {
    if (source)
      *this = *source;
  }
  bool operator==(const TLoanRec &) const = default;
};

// The borrower or prepared-for block: fourteen short strings.
struct TAccountInfo {
  QString ID;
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

  static constexpr int FieldCount = 14;
  // Element names and widths of the fields, in field order.
  static const std::array<const char *, FieldCount> FieldNames;
  static const std::array<int, FieldCount> FieldWidths;
  QString &Field(int index);
  const QString &Field(int index) const;

  // Copies the fourteen strings; nothing when Source is null.
  void Assign(const TAccountInfo *source) {
    if (source)
      *this = *source;
  }
  bool operator==(const TAccountInfo &) const = default;
};

// The one process-wide borrower record: created empty on first use, freed at
// exit.
TAccountInfo &AccountInfo();

// Headers filled by a buffer before it calls the data-file writer.
struct TAmortStreamHeader {
  QString Name;  // the kind's name from its TCalculatorRec, at most 16
  quint8 MajorVersion = 0;
  quint8 MinorVersion = 0;
  static constexpr int NameWidth = 16;
};

struct TLoanMatrixXMLHeader {
  QString Name;
  quint8 MajorVersion = 0;
  quint8 MinorVersion = 0;
  static constexpr int NameWidth = 16;
};

struct TDebtAdviserXMLHeader {
  QString Name;  // Name and the versions are neither filled nor read by the adviser
  quint8 MajorVersion = 0;
  quint8 MinorVersion = 0;
  quint8 PriorityPayOffMthd = 0;
  QString strStartDate;
  quint8 SortOrder = 0;
  qint32 CurrentPaybackIdx = 0;
  qint32 DebtReductionIdx = 0;
  qint32 SortColumn = 0;
  static constexpr int NameWidth = 16;
};

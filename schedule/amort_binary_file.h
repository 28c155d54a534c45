#pragma once
// The schedule's older binary file layout, read only.
//
// The file is a 752-byte header (a short string "Amt", major version 1 at
// byte 17, minor version 0 at byte 18), 331 unused bytes, a 400-byte loan
// record and the number of 344-byte rows that the loan record gives. Every
// field is read at its own offset as a little-endian value; nothing is read
// by laying a structure over the bytes. Day numbers of this layout count
// from 1 January 1600 (-1 is "no date") and are turned into ours.
//
// The reader checks everything before it hands anything over: the marks and
// versions, every code against its list, counts that may not be negative,
// amounts that must be finite numbers, and a file long enough for the rows
// it announces. A file that fails any check gives false and nothing.

#include "engine/cash_events.h"

#include <QByteArrayView>
#include <QString>

// The loan record's values, as the schedule buffer takes them.
struct TOlderAmortLoan {
  double PV = 0;
  quint16 NumPmts = 0;
  float Rate = 0;           // percent
  double Pmt = 0;
  double OrgDate = 0;       // our day numbers; 0 for "no date"
  double FirstPmtDate = 0;
  quint8 PmtFreq = 6;       // payment frequency code 1 to 11
  quint8 CmpFreq = 6;       // compounding frequency code 0 to 12
  float Points = 0;         // percent
  quint8 AmortMthd = 0;     // may carry a flag in its top bit
  quint8 PmtMthd = 0;
  quint8 AccelMthd = 0;
  quint8 PointsPaidMthd = 0;
  quint8 TwiceMonthlyMthd = 0;
  quint8 AdjustWeekendMthd = 0;
  quint8 RoundingByte = 0;  // the stored byte; see AdjustLastMthdFrom
  quint8 USRule = 0;
  quint8 LastDayMonth = 0;
  quint8 LongInterestPmtMthd = 0;
  quint8 LongInterestCalcMthd = 0;
  quint8 ShortInterestPmtMthd = 0;
  quint8 ShortInterestCalcMthd = 0;
  double TotalPmts = 0;
  double LongOddPeriodInt = 0;
  qint32 OddDays = 0;
  qint32 IntOnlyPeriods = 0;
  qint32 BalloonPeriod = 0;
  double OneTimeFees = 0;
  double PointsInMoney = 0;
  bool ForcePmtCalc = false;
  bool RecalcPmtAfterZero = false;
  bool OptimizePmts = false;
  double BalloonPmt = 0;
};

// The rounding target a stored rounding byte gives: 0 becomes "Open Balance"
// (4), 1 and 2 "Last Payment" (0); any other byte keeps Current.
quint8 AdjustLastMthdFrom(quint8 storedByte, quint8 current);

// Sizes of the layout's blocks.
inline constexpr int kOlderHeaderSize = 752;
inline constexpr int kOlderSkipSize = 331;
inline constexpr int kOlderLoanSize = 400;
inline constexpr int kOlderRowSize = 344;

// Day numbers between the layout's count (from 1600-01-01) and ours (from
// 1899-12-30).
inline constexpr qint32 kOlderDayOffset = 109571;

// The reason given for a file that does not carry the layout's mark.
inline constexpr char kOlderNotThisLayout[] = "the file is not a schedule of the older layout";

// Reads the file's bytes; on success Loan and Rows hold what it carries
// (the rows replace whatever Rows held). False, Loan and Rows untouched,
// for any failed check; Error (when given) then says which.
bool ReadOlderAmortBytes(QByteArrayView bytes, TOlderAmortLoan &loan, TTransactionsList &rows,
                         QString *error = nullptr);
// The same on a file; a file that cannot be read gives false.
bool ReadOlderAmortFile(const QString &fileName, TOlderAmortLoan &loan, TTransactionsList &rows,
                        QString *error = nullptr);

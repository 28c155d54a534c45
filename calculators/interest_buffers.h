#pragma once
// The compound and simple interest calculator's records and buffer: the
// interest an amount earns between two dates (or over a number of days) at
// an annual rate, under a compounding and a length of year, with the future
// value, the annual percentage yield and the daily periodic rate. Nothing
// is solved for: every input is given.

#include "calculators/quick_calc_fields.h"

#include <QString>
#include <QtGlobal>

#include <array>

enum TInterestPrompt : int {
  kIntPromptDaysPerYear,
  kIntPromptPV,
  kIntPromptNumDays,
  kIntPromptRate,
  kIntPromptStartDate,
  kIntPromptEndDate,
  kIntPromptCmpPYR,
  kIntPromptInterest,
  kIntPromptFV,
  kIntPromptAPY,
  kIntPromptDailyRate,
  kIntPromptCount
};

class TcalcInterestTransferClass {
public:
  std::array<QString, kIntPromptCount> Captions;
  long double PV = 0;
  qint32 NumDays = 0;
  float Rate = 0; // percent
  QString StartDay;
  QString EndDay;
  double StartDate = 0;
  double EndDate = 0;
  TCalcChoice CmpPYR;      // index = compounding code 0..12
  TCalcChoice DaysPerYear; // 360, 364, 365
  long double Interest = 0;
  long double FV = 0;
  float APY = 0;       // percent
  float DailyRate = 0; // percent
};

enum TInterestOptionPrompt : int { kIntOptionCmpPYR, kIntOptionDaysPerYear, kIntOptionRate, kIntOptionCount };

class TcalcInterestOptionsTransferClass : public TCalcStartOptions {
public:
  std::array<QString, kIntOptionCount> Captions;
  TCalcChoice DefaultCmpPYR;
  TCalcChoice DefaultDaysPerYear;
  float DefaultRate = 0;
};

class TbufInterest
    : public TQuickCalcBufferOf<TbufInterest, TcalcInterestTransferClass, TcalcInterestOptionsTransferClass> {
public:
  TbufInterest();
  ~TbufInterest() override;

  static const Layout &Table();

  // Today for both dates.
  void InitInputs() override;
  // An end date before the start date: "Ending date is earlier than
  // starting date.".
  void Calculate() override;
  void SaveLastInputs(const QString &section) const override;

  // The window's date operations; each returns what it set.
  double EndFromDays();   // EndDate := StartDate + NumDays
  double StartFromDays(); // StartDate := EndDate + NumDays (a negative count)
  qint32 DaysFromDates(); // NumDays := whole days from StartDate to EndDate

  // The working values of the last calculation.
  int DaysInYearUsed = 0;
  qint32 WholePeriods = 0;
  qint32 OddDays = 0;
  long double PeriodicRate = 0;
  long double DailyFraction = 0;

protected:
  // The middle of the settings' paper width.
  double PageCentre() const override;
  std::vector<TSummaryLine> SummaryLines() const override;
};

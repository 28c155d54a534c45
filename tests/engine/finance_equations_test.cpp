#include "engine/finance_equations.h"

#include "engine/code_tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/upper_translator.h"

namespace {

double D(int y, int m, int d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

// Runs call and returns the finance error code it raised (0 when none).
int ErrorCodeOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const EFinanceException &e) {
    return e.Code();
  }
  return 0;
}

QString ErrorTextOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const EFinanceException &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

const QString k426 = QStringLiteral("Term is infinite. Payment or withdrawal is too small.\r\nIt does not "
                                    "exceed periodic interest amount.\r\nIncrease payment or withdrawal amount.");

} // namespace

// ---------------------------------------------------------------- rounding

TEST(RoundDecimals, HalfAwayFromZeroOnTheSixDecimalText) {
  struct Case {
    int digits;
    long double value;
    long double expected;
  } cases[] = {
      {-2, 2.345L, 2.35L},
      {-2, -2.345L, -2.35L},
      {-2, 2.3449996L, 2.35L}, // its six-decimal text is 2.345
      {-2, 2.3449994L, 2.34L}, // ... and here 2.344999
      {-2, 0.005L, 0.01L},
      {-2, -0.005L, -0.01L},
      {-2, 1.004999L, 1.00L},
      {-2, 1.005, 1.01L}, // the double just below 1.005 still prints 1.005
      {-2, 7, 7},
      {-2, 0.994999L, 0.99L},
      {-2, 9.995L, 10.00L}, // carry into the whole part
      {-2, -99.995L, -100.00L},
      {-4, 0.123456L, 0.1235L},
      {-4, 0.12344949L, 0.1234L}, // six decimals .123449, not .12345
      {0, 2.5L, 3},
      {0, -2.5L, -3},
      {0, 0.4999996L, 1}, // text .5
      {-1, 0.25L, 0.3L},
      {-6, 0.1234565L, 0.123457L},
      {-8, 0.123456789L, 0.123457L}, // nothing beyond the sixth decimal
      {-2, 1234567.125L, 1234567.13L},
      {-2, 1e15L + 0.125L, 1e15L + 0.12L},
      {-2, 123456789012.345L, 123456789012.35L},
      {2, 1250, 1300}, // a positive count rounds to hundreds
  };
  for (const Case &c : cases)
    EXPECT_EQ(RoundDecimals(c.digits, c.value), c.expected)
        << "RoundDecimals(" << c.digits << ", " << static_cast<double>(c.value) << ")";
}

TEST(RoundDecimals, NeverNegativeZeroAndPassesNonFiniteThrough) {
  EXPECT_FALSE(std::signbit(RoundDecimals(-2, -0.001L)));
  EXPECT_FALSE(std::signbit(RoundDecimals(-2, -1e-12L)));
  EXPECT_TRUE(std::isnan(RoundDecimals(-2, std::nanl(""))));
  EXPECT_EQ(RoundDecimals(-2, INFINITY), static_cast<long double>(INFINITY));
  EXPECT_EQ(RoundDecimals(-2, 1e300L), 1e300L);
}

TEST(RoundDecimals, SameResultUnderACommaLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(RoundDecimals(-2, 2.3449996L), 2.35L);
  EXPECT_EQ(RoundDecimals(-2, -1234.565L), -1234.57L);
  QLocale::setDefault(saved);
}

// ------------------------------------------------------------------ errors

TEST(FinanceErrors, MessagesOfTheCodeTable) {
  struct Case {
    int code;
    QString text;
  } cases[] = {
      {401, QStringLiteral("Total periods must be greater than remaining balance period")},
      {402, QString()},
      {403, QString()},
      {404, QStringLiteral("'Term' can't be zero.\n\r\n\r'Total Periods' can't be zero.")},
      {407, QStringLiteral("Rate can't be zero.")},
      {412, QStringLiteral("Data file was created with an unsupported version.\r\rOr unrecognized file type.")},
      {415, QStringLiteral("Yield calculation out of range.\r\n")},
      {422, QStringLiteral("APY Undefined. Term and PV can't be '0'.")},
      {423, QStringLiteral("Rate less than '0.00'.\r\nPayment for term does not cover principal.\r\nIncrease "
                           "payment, lengthen term or\r\nreduce the amount of the loan.")},
      {424, QStringLiteral("Unknown schedule error.")},
      {425, QStringLiteral("Amount less than zero.")},
      {426, k426},
      {430, QStringLiteral("Unknown schedule error.")},
      {433, QStringLiteral("'Exact', 'Continuous' and 'Daily'\r\nare not valid for this Canadian method.")},
      {435, QStringLiteral("Call date must be earlier than maturity date.")},
      {436, QStringLiteral("Savings and compounding frequency\rmust be equal when solving for rate or term.")},
      {437, QStringLiteral("Number of periods cannot be calculated.\r\rIf amount is negative,\r   make sure "
                           "savings on hand is greater than goal amount.\r\rIf amount is positive, increase "
                           "amount and/or interest rate.")},
      {1045, QStringLiteral("Unknown schedule error.")},
      {0, QStringLiteral("Unknown schedule error.")},
  };
  for (const Case &c : cases) {
    try {
      RaiseFinanceError(c.code);
      ADD_FAILURE() << "no exception for " << c.code;
    } catch (const EAppException &e) { // the window guard catches the base
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Message(), c.text) << "code " << c.code;
      EXPECT_NE(dynamic_cast<const EFinanceException *>(&e), nullptr);
    }
  }
}

TEST(FinanceErrors, TranslatedExceptTheTwoFixedTexts) {
  UpperTranslator upper;
  QCoreApplication::installTranslator(&upper);
  EXPECT_EQ(FinanceErrorMessage(407), QStringLiteral("RATE CAN'T BE ZERO."));
  EXPECT_EQ(FinanceErrorMessage(999), QStringLiteral("UNKNOWN SCHEDULE ERROR."));
  EXPECT_TRUE(FinanceErrorMessage(436).startsWith(QStringLiteral("Savings and")));
  EXPECT_TRUE(FinanceErrorMessage(437).startsWith(QStringLiteral("Number of periods")));
  QCoreApplication::removeTranslator(&upper);
}

// ------------------------------------------------------------------- rates

TEST(TequRate, NominalRateConversions) {
  // by hand: 12 x (1.03^(1/6) - 1) = 0.0592634643743637409
  EXPECT_NEAR(static_cast<double>(TequRate::EquivalentRateTerm(12, 2, 0.06L)), 0.0592634643743637409, 1e-15);
  // by hand: e^0.06 - 1 = 0.0618365465453596222
  EXPECT_NEAR(static_cast<double>(TequRate::EquivalentRateTerm(12, -1, 0.06L)), 0.0618365465453596222, 1e-15);
  EXPECT_EQ(TequRate::EquivalentRateTerm(12, 0, 0.06L), 0.06L);
  EXPECT_NEAR(static_cast<double>(TequRate::InverseRateTerm(12, -1, 0.0618365465453596222L)), 0.06, 1e-15);
  EXPECT_EQ(TequRate::InverseRateTerm(12, -7, 0.06L), 0.06L);
  // The inverse takes every conversion back.
  for (int a : {1, 2, 4, 12, 26, 52, 365})
    for (int b : {1, 2, 4, 12, 365})
      EXPECT_NEAR(static_cast<double>(TequRate::InverseRateTerm(a, b, TequRate::EquivalentRateTerm(a, b, 0.085L))),
                  0.085, 1e-15)
          << a << " " << b;
}

TEST(TequRate, RatesPerPeriod) {
  long double daily = -1;
  EXPECT_EQ(TequRate::PeriodicRate(6, daily, 0.12L, 365), 0.01L);
  EXPECT_EQ(daily, 0.12L / 365);
  EXPECT_EQ(TequRate::PeriodicRate(1, daily, 0.12L, 360), 0.12L / 360); // Daily uses the days in year
  EXPECT_EQ(TequRate::PeriodicRate(12, daily, 0.12L, 365), 0.12L / 365);

  // by hand: 1.03^(4/12) - 1 = 0.00990163404996098099 (quarterly compounding, monthly payments)
  EXPECT_NEAR(static_cast<double>(TequRate::EquivalentRate(6, 8, 0.12L, daily, 365)), 0.00990163404996098099,
              1e-16);
  EXPECT_EQ(TequRate::EquivalentRate(6, 0, 0.12L, daily, 365), 0.12L / 365);
  EXPECT_NEAR(static_cast<double>(TequRate::EquivalentRate(6, 6, 0.12L, daily, 365)), 0.01, 1e-17);

  // The schedule's rate is per compounding period when compounding is at
  // least as frequent as payment.
  EXPECT_EQ(TequRate::SchedulePeriodicRate(8, 6, 0.12L, daily, 365), 0.01L);
  EXPECT_EQ(TequRate::SchedulePeriodicRate(6, 6, 0.12L, daily, 365), 0.01L);
  EXPECT_NEAR(static_cast<double>(TequRate::SchedulePeriodicRate(6, 8, 0.12L, daily, 365)),
              0.00990163404996098099, 1e-16);
  EXPECT_EQ(TequRate::SchedulePeriodicRate(6, 12, 0.12L, daily, 364), 0.12L / 364);
  EXPECT_EQ(TequRate::SchedulePeriodicRate(6, 1, 0.12L, daily, 365), 0.12L / 365);
}

TEST(TequRate, CanadianRates) {
  long double daily = 0, effective = 0;
  // Semiannual compounding, monthly payments, 6 %: by hand 1.03^(2/12) - 1 =
  // 0.00493862203119697841, daily 1.03^(2/365) - 1 = 0.000161979156886871261,
  // effective 1.03^2 - 1 = 0.0609.
  const long double rate = TequRate::CanadianPeriodicRate(6, daily, 0.06L, effective, 365, 10, true);
  EXPECT_NEAR(static_cast<double>(rate), 0.00493862203119697841, 1e-16);
  EXPECT_NEAR(static_cast<double>(daily), 0.000161979156886871261, 1e-17);
  EXPECT_NEAR(static_cast<double>(effective), 0.0609, 1e-15);
  // Annual compounding: rate X/12; daily (1.005)^(12/365) - 1 =
  // 0.000163987411952060131; effective 1.005^12 - 1 = 0.0616778118644995688.
  EXPECT_EQ(TequRate::CanadianPeriodicRate(6, daily, 0.06L, effective, 365, 11, true), 0.005L);
  EXPECT_NEAR(static_cast<double>(daily), 0.000163987411952060131, 1e-17);
  EXPECT_NEAR(static_cast<double>(effective), 0.0616778118644995688, 1e-15);
  // Without compounded odd days the daily rate is simple.
  TequRate::CanadianPeriodicRate(6, daily, 0.06L, effective, 365, 10, false);
  EXPECT_EQ(daily, 0.06L / 365);
}

TEST(TequRate, CanadianRefusesDayBasedPaymentsAndKeepsItsOutputs) {
  struct Case {
    int pay;
    bool compoundOddDays;
    int code;
  } cases[] = {{0, true, 433}, {12, true, 433}, {13, true, 433}, {1, false, 434}};
  for (const Case &c : cases) {
    long double daily = 7, effective = 8;
    EXPECT_EQ(ErrorCodeOf([&] { TequRate::CanadianPeriodicRate(c.pay, daily, 0.06L, effective, 365, 10, c.compoundOddDays); }),
              c.code);
    EXPECT_EQ(daily, 7);
    EXPECT_EQ(effective, 8);
  }
  long double daily = 0, effective = 0;
  EXPECT_EQ(ErrorCodeOf([&] { TequRate::CanadianPeriodicRate(1, daily, 0.06L, effective, 365, 10, true); }), 0);
}

// ----------------------------------------------------- time value of money

TEST(TequFinancial, PaymentFromPV) {
  TequFinancial fin;
  // by hand: 10000 x 0.01 / (1 - 1.01^-12) = 888.4878867834
  EXPECT_EQ(fin.PaymentFromPV(12, 10000, 0.01), 888.49L);
  // by hand: 200000 x 0.005 / (1 - 1.005^-360) = 1199.1010503055
  EXPECT_EQ(fin.PaymentFromPV(360, 200000, 0.005), 1199.10L);
  EXPECT_EQ(fin.PaymentFromPV(12, 1000, 0), 83.33L); // 1000 / 12
  EXPECT_EQ(fin.PaymentFromPV(1, 1000, 0), 1000.0L);
  EXPECT_EQ(fin.PaymentFromPV(0, 1000, 0.01), 1000.0L);
}

TEST(TequFinancial, PaymentFromPVChecksAmountThenCountThenRate) {
  TequFinancial fin;
  EXPECT_EQ(ErrorCodeOf([&] { fin.PaymentFromPV(-1, -1, -0.01); }), 425);
  EXPECT_EQ(ErrorCodeOf([&] { fin.PaymentFromPV(-1, 1000, -0.01); }), 424);
  EXPECT_EQ(ErrorCodeOf([&] { fin.PaymentFromPV(12, 1000, -0.01); }), 423);
  EXPECT_EQ(ErrorTextOf([&] { fin.PaymentFromPV(-1, 1000, 0.01); }), QStringLiteral("Unknown schedule error."));
}

TEST(TequFinancial, NumberOfPeriods) {
  TequFinancial fin;
  struct Case {
    int due;
    long double i, payment, pv, fv;
    int expected;
  } cases[] = {
      {0, 0.01L, -100, 1000, 0, 11},   // by hand: ln(100/90)/ln(1.01) = 10.5886
      {1, 0.01L, -100, 1000, 0, 10},   // by hand: ln(101/91)/ln(1.01) = 10.4781
      {0, 0, -100, 1050, 0, 10},       // 10.5: halves go to even
      {0, 0, -100, 1150, 0, 12},       // 11.5: halves go to even
      {0, 0, -100, 1000, 0, 10},
      {0, 0.01L, -100, 10, 0, 1},      // rounds to 0, a positive PV still needs one payment
      {0, 0.01L, 100, -10, 0, 0},      // ... a negative one does not
      {0, 0.01L, -100, 0, -5000, 41},  // saving: ln(150/100)/ln(1.01) = 40.75
  };
  for (const Case &c : cases)
    EXPECT_EQ(fin.NumberOfPeriods(c.due, c.i, c.payment, c.pv, c.fv), c.expected)
        << "due " << c.due << " i " << static_cast<double>(c.i) << " pmt " << static_cast<double>(c.payment)
        << " pv " << static_cast<double>(c.pv);
}

TEST(TequFinancial, NumberOfPeriodsRefusesPaymentsThatNeverPayOff) {
  TequFinancial fin;
  EXPECT_EQ(ErrorTextOf([&] { fin.NumberOfPeriods(0, 0.01L, -5, 1000, 0); }), k426);
  struct Case {
    const char *what;
    int due;
    long double i, payment, pv, fv;
  } cases[] = {
      {"payment equal to the interest", 0, 0.01L, -10, 1000, 0},
      {"payment below the interest", 0, 0.01L, -5, 1000, 0},
      {"no payment at no interest", 0, 0, 0, 1000, 0},
      {"no payment", 0, 0.01L, 0, 1000, 0},
      {"payment of the loan's own sign", 0, 0.01L, 100, 1000, 0},
      {"withdrawal below the interest earned", 0, 0.01L, 5, -1000, 0},
      {"goal on the wrong side", 0, 0.01L, -100, 0, 5000},
      {"rate of -100 %", 0, -1, -100, 1000, 0},
      {"rate not a number", 0, std::nanl(""), -100, 1000, 0},
      {"payment not a number", 0, 0, std::nanl(""), 1000, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ErrorCodeOf([&] { fin.NumberOfPeriods(c.due, c.i, c.payment, c.pv, c.fv); }), 426) << c.what;
}

TEST(TequFinancial, FutureAndPresentValues) {
  TequFinancial fin;
  // by hand: 1000 x 1.01^12 = 1126.825030131969720661
  EXPECT_NEAR(static_cast<double>(fin.FutureValue(12, false, 0.01L, 1000)), 1126.825030131969720661, 1e-10);
  EXPECT_NEAR(static_cast<double>(fin.Interest), 126.825030131969720661, 1e-10);
  EXPECT_NEAR(static_cast<double>(fin.FutureValue(12, true, 0.01L, 1000)), 1120, 1e-12);
  EXPECT_NEAR(static_cast<double>(fin.Interest), 120, 1e-12);
  for (auto [n, i, pv] : {std::tuple{0, 0.01L, 1000.0L}, {12, 0.00001L, 1000.0L}, {12, 0.01L, 0.005L}}) {
    fin.Interest = 99;
    EXPECT_EQ(fin.FutureValue(n, false, i, pv), pv);
    EXPECT_EQ(fin.Interest, 0);
  }
  EXPECT_NEAR(static_cast<double>(fin.PresentValue(12, false, 0.01L, 1126.825030131969720661L)), 1000, 1e-10);
  EXPECT_NEAR(static_cast<double>(fin.PresentValue(12, true, 0.01L, 1120)), 1000, 1e-10);
}

TEST(TequFinancial, ValuesWithPayments) {
  TequFinancial fin;
  // by hand: f = 1.01^12; 1000 f - 100 (f - 1) / 0.01 = -141.425271187727485951
  EXPECT_NEAR(static_cast<double>(fin.FVWithPayments(12, 0, 0.01L, -100, 1000)), -141.425271187727485951, 1e-9);
  EXPECT_NEAR(static_cast<double>(fin.Interest), -141.425271187727485951 - (1000 - 1200), 1e-9);
  // in advance every payment earns one more period: -154.107774200924458017
  EXPECT_NEAR(static_cast<double>(fin.FVWithPayments(12, 1, 0.01L, -100, 1000)), -154.107774200924458017, 1e-9);
  // At no interest the payments add up and earn nothing.
  EXPECT_EQ(fin.FVWithPayments(12, 0, 0, -50, 1000), 400.0L);
  EXPECT_EQ(fin.Interest, 0);

  // by hand: -100 (1 - 1.01^-12) / 0.01 = -1125.50774734846302056
  EXPECT_NEAR(static_cast<double>(fin.PVWithPayments(12, 0, 0.01L, -100, 0)), -1125.50774734846302056, 1e-9);
  // by hand: -100 ((1 - 1.01^-11) / 0.01 + 1) = -1136.76282482194765076
  EXPECT_NEAR(static_cast<double>(fin.PVWithPayments(12, 1, 0.01L, -100, 0)), -1136.76282482194765076, 1e-9);
  EXPECT_NEAR(static_cast<double>(fin.PVWithPayments(12, 0, 0.01L, 0, 1126.825030131969720661L)), 1000, 1e-9);
  EXPECT_EQ(ErrorCodeOf([&] { fin.PVWithPayments(12, 0, 0, -100, 0); }), 407);
  EXPECT_EQ(ErrorCodeOf([&] { fin.PVWithPayments(12, 0, -0.01L, -100, 0); }), 407);

  // by hand: 0.01 (0 - 10000 f) / (f - 1) = -888.487886783417073400
  EXPECT_NEAR(static_cast<double>(fin.PaymentFromAmounts(12, 0, 0.01L, 10000, 0)), -888.4878867834170734, 1e-9);
  EXPECT_NEAR(static_cast<double>(fin.PaymentFromAmounts(12, 1, 0.01L, 10000, 0)), -879.6909770132842311, 1e-9);
  EXPECT_NEAR(static_cast<double>(fin.PaymentFromAmounts(12, 0, 0.01L, 10000, 5000)), -494.2439433917085367, 1e-9);
  EXPECT_NEAR(static_cast<double>(fin.PaymentFromAmounts(12, 0, 0, 10000, 0)), -10000.0 / 12, 1e-12);
  EXPECT_EQ(ErrorCodeOf([&] { fin.PaymentFromAmounts(0, 0, 0.01L, 10000, 0); }), 404);
}

TEST(TequFinancial, PaymentFromAmountsBringsTheBalanceToTheFutureValue) {
  TequFinancial fin;
  for (int due : {0, 1})
    for (long double i : {0.0L, 0.001L, 0.0075L, 0.05L})
      for (long double fv : {0.0L, 2500.0L, -2500.0L}) {
        const long double pmt = fin.PaymentFromAmounts(48, due, i, 20000, fv);
        EXPECT_NEAR(static_cast<double>(fin.FVWithPayments(48, due, i, pmt, 20000)), static_cast<double>(fv), 1e-8)
            << "due " << due << " i " << static_cast<double>(i) << " fv " << static_cast<double>(fv);
      }
}

TEST(TequFinancial, InterestEarnedAndAPY) {
  TequFinancial fin;
  // by hand: 1000 (e^(0.0005 x 30) - 1) = 15.1130646157189792768
  EXPECT_NEAR(static_cast<double>(fin.InterestEarned(30, 0, 0.0005L, 1000)), 15.1130646157189792768, 1e-11);
  EXPECT_NEAR(static_cast<double>(fin.Interest), 15.1130646157189792768, 1e-11);
  EXPECT_NEAR(static_cast<double>(fin.InterestEarned(12, 6, 0.01L, 1000)), 126.825030131969720661, 1e-10);
  EXPECT_NEAR(static_cast<double>(fin.InterestEarned(30, 12, 0.0005L, 1000)), 15, 1e-12);
  EXPECT_EQ(fin.InterestEarned(30, 13, 0.0005L, 1000), 0);
  EXPECT_EQ(fin.Interest, 0);

  EXPECT_NEAR(static_cast<double>(fin.APY(365, 1000, 50)), 5, 1e-12);
  // by hand: (1.025^(365/182) - 1) x 100 = 5.0767551846438026
  EXPECT_NEAR(static_cast<double>(fin.APY(182, 1000, 25)), 5.0767551846438026, 1e-12);
  EXPECT_EQ(ErrorCodeOf([&] { fin.APY(0, 1000, 25); }), 422);
  EXPECT_EQ(ErrorCodeOf([&] { fin.APY(30, 0, 25); }), 422);
  EXPECT_EQ(ErrorCodeOf([&] { fin.APY(30, -5, 25); }), 422);
}

TEST(TequFinancial, DatedValuesWithCompoundingUseTheClosedForms) {
  TequFinancial fin;
  // by hand: -1199.10 (1 - 1.005^-360) / 0.005 = -199999.824817849251
  EXPECT_NEAR(static_cast<double>(fin.DatedPV(360, 0, 0.06L, -1199.10L, 0, 6, 6, D(2024, 1, 15), 2)),
              -199999.824817849251, 1e-6);
  // The payment for -200000 comes out positive: 1199.101050305504789
  EXPECT_NEAR(static_cast<double>(fin.DatedPayment(360, 0, 0.06L, -200000, 0, 6, 6, D(2024, 1, 15), 2)),
              1199.101050305504789, 1e-8);
  EXPECT_EQ(ErrorCodeOf([&] { fin.DatedPV(360, 0, 0, -1199.10L, 0, 6, 6, D(2024, 1, 15), 2); }), 407);
  // Daily payments with daily compounding: -10 (1 - 1.0001^-30) / 0.0001 = -299.535495591078094
  EXPECT_NEAR(static_cast<double>(fin.DatedPV(30, 0, 0.0365L, -10, 0, 1, 1, D(2024, 1, 15), 2)),
              -299.535495591078094, 1e-9);
}

TEST(TequFinancial, DatedValuesWalkTheRealPaymentDates) {
  // Monthly payments of 100 from 2023-01-15 at 12 % over 365 days: the
  // periods to Feb 15, Mar 15 and Apr 15 have 31, 28 and 31 days; d = 0.12/365.
  TequFinancial fin;
  const double start = D(2023, 1, 15);
  struct Case {
    const char *what;
    int due, cmp;
    long double finalAmount;
    double expected;
  } cases[] = {
      // by hand: 100/a + 100/(ab) + 100/(abc), a = c = 1 + 31d, b = 1 + 28d
      {"exact/simple in arrears", 0, 12, 0, 294.177808949827876},
      // the final amount sits on the last payment date: + 1000/(abc)
      {"exact/simple with a final amount", 0, 12, 1000, 1265.16329625984010},
      // by hand: 100 + 100/a + 100/(ab), and 1000/(abc) for the final amount
      {"exact/simple in advance", 1, 12, 0, 297.079260218826654},
      {"exact/simple in advance with a final amount", 1, 12, 1000, 1268.06474752883888},
      // by hand: a = (1+d)^31, b = (1+d)^28
      {"daily compounding", 0, 1, 0, 294.150356998274666},
      // by hand: a = e^(31d), b = e^(28d)
      {"continuous", 0, 0, 0, 294.149406419779203},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(static_cast<double>(fin.DatedPV(3, c.due, 0.12L, 100, c.finalAmount, 6, c.cmp, start, 2)),
                c.expected, 1e-9)
        << c.what;

  // by hand: 1000 / (1/a + 1/(ab) + 1/(abc)) = 339.930467076988235
  EXPECT_NEAR(static_cast<double>(fin.DatedPayment(3, 0, 0.12L, -1000, 0, 6, 12, start, 2)), 339.930467076988235,
              1e-9);
  EXPECT_EQ(ErrorCodeOf([&] { fin.DatedPayment(0, 0, 0.12L, -1000, 0, 6, 12, start, 2); }), 404);
}

TEST(TequFinancial, DailyPaymentsWithoutCompoundingCountEveryPayment) {
  // Three daily payments of 100 at 3.65 % over 365 days (d = 0.0001):
  // by hand 100/1.0001 + 100/1.0001^2 + 100/1.0001^3 = 299.940009998500210
  TequFinancial fin;
  EXPECT_NEAR(static_cast<double>(fin.DatedPV(3, 0, 0.0365L, 100, 0, 1, 12, D(2024, 1, 15), 2)),
              299.940009998500210, 1e-9);
  // Continuous: 100 (e^-d + e^-2d + e^-3d) = 299.940009998...
  const double d = 0.0001;
  EXPECT_NEAR(static_cast<double>(fin.DatedPV(3, 0, 0.0365L, 100, 0, 1, 0, D(2024, 1, 15), 2)),
              100 * (std::exp(-d) + std::exp(-2 * d) + std::exp(-3 * d)), 1e-9);
}

TEST(TequFinancial, DatedPaymentInvertsDatedPV) {
  TequFinancial fin;
  const double start = D(2024, 1, 31);
  for (int pay : {2, 4, 6, 8, 11})
    for (int cmp : {0, 1, 6, 12})
      for (int due : {0, 1}) {
        const long double pmt = fin.DatedPayment(24, due, 0.075L, -15000, 0, pay, cmp, start, 2);
        EXPECT_NEAR(static_cast<double>(fin.DatedPV(24, due, 0.075L, pmt, 0, pay, cmp, start, 2)), 15000, 1e-7)
            << "pay " << pay << " cmp " << cmp << " due " << due;
      }
}

TEST(TequFinancial, DatedWalkPastTheCalendarIsAnError) {
  TequFinancial fin;
  EXPECT_EQ(ErrorCodeOf([&] { fin.DatedPV(12, 0, 0.06L, 100, 0, 6, 12, D(9999, 6, 1), 2); }), 414);
}

// --------------------------------------------------------------------- ROI

TEST(TequROI, GainAndAnnualizedReturn) {
  TequROI roi;
  roi.SetInputs(1000, 1100, D(2023, 1, 1), D(2024, 1, 1));
  roi.Calculate();
  EXPECT_DOUBLE_EQ(roi.Gain, 100);
  EXPECT_DOUBLE_EQ(roi.GainPct, 0.1);
  EXPECT_FLOAT_EQ(roi.YearsHeld, 1.0f);
  EXPECT_NEAR(roi.AnnualizedReturn, 0.1, 1e-15);
  // by hand: 1.1^(365/182) - 1 = 0.210633821537083935
  roi.SetInputs(1000, 1100, D(2023, 1, 1), D(2023, 1, 1) + 182);
  roi.Calculate();
  EXPECT_NEAR(roi.AnnualizedReturn, 0.210633821537083935, 1e-14);
  EXPECT_FLOAT_EQ(roi.YearsHeld, 182.0f / 365);
}

TEST(TequROI, RefusesBadInputsAndKeepsTheOldOnes) {
  TequROI roi;
  roi.SetInputs(1000, 1100, D(2023, 1, 1), D(2024, 1, 1));
  EXPECT_EQ(ErrorCodeOf([&] { roi.SetInputs(500, 600, D(2024, 1, 1), D(2024, 1, 1)); }), 411);
  EXPECT_EQ(ErrorCodeOf([&] { roi.SetInputs(0, 600, D(2024, 1, 1), D(2023, 1, 1)); }), 411); // dates first
  EXPECT_EQ(ErrorCodeOf([&] { roi.SetInputs(0.000001L, 600, D(2023, 1, 1), D(2024, 1, 1)); }), 405);
  EXPECT_EQ(ErrorCodeOf([&] { roi.SetInputs(500, -0.000001L, D(2023, 1, 1), D(2024, 1, 1)); }), 405);
  EXPECT_EQ(roi.StartAmount, 1000);
  EXPECT_EQ(roi.EndAmount, 1100);
  EXPECT_EQ(roi.EndDate, D(2024, 1, 1));
}

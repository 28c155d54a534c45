// The lease-versus-buy analysis against figures worked out by hand (notes:
// the yearly sums below) and the worked example of a 10,000 asset on a
// three-year annual loan against a three-year lease.
#include "engine/advisor_equations.h"
#include "engine/loan_equations.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using advisor_equations::TadvLeaseBuy;

namespace {

double Day(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

class PinnedToday {
public:
  explicit PinnedToday(double day) { SetEquationClock([day] { return day; }); }
  ~PinnedToday() { SetEquationClock({}); }
};

// Price 10,000 at 10 % on 3 annual payments, lease 3,000 x 3 annual,
// 5-year 200 % DB, tax 30 %, tax on the sale 20 %, discount 10 %, option
// price 2,000, full business use.
TLeaseBuyInputs Example() {
  TLeaseBuyInputs in;
  in.Asset = "Truck";
  in.Price = 10000;
  in.PurchaseRate = 10;
  in.PurchaseNumPmts = 3;
  in.PurchasePmtPYR = 11;
  in.DiscountRate = 10;
  in.BusinessUsePercent = 100;
  in.TaxRate = 30;
  in.TaxRateSale = 20;
  in.Depreciate = true;
  in.Life = 5;
  in.DepreciationMthd = MacrsMethod::DB200;
  in.LeasePmt = 3000;
  in.LeaseNumPmts = 3;
  in.LeasePmtPYR = 11;
  in.LeaseEndOptionPrice = 2000;
  return in;
}

int CodeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAppException &e) {
    return e.Code();
  }
  return 0;
}

long double Sum(const TadvLeaseBuy::Yearly &a) {
  long double s = 0;
  for (double v : a)
    s += v;
  return s;
}

} // namespace

TEST(LeaseBuyAnalysis, WorkedExampleAnnual) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  lb.SetInputs(Example());
  // Payment: 10,000 x 0.1 / (1 - 1.1^-3) = 4,021.148 -> 4,021.15. Interest:
  // 1,000.00; 6,978.85 x 0.1 = 697.885 -> 697.89; 3,655.59 x 0.1 -> 365.56.
  EXPECT_NEAR(static_cast<double>(lb.LoanPayment), -4021.15, 1e-9);
  EXPECT_NEAR(lb.InterestDeduction[1], 1000.00, 1e-9);
  EXPECT_NEAR(lb.InterestDeduction[2], 697.89, 1e-9);
  EXPECT_NEAR(lb.InterestDeduction[3], 365.56, 1e-9);
  EXPECT_EQ(lb.SaleYear, 3);
  // Book values 10,000, 8,000, 4,800, 2,880; tax depreciation of the three
  // years 2,000, 3,200, 1,920, the rest cut off at the sale.
  EXPECT_EQ(lb.AdjustedBasis[3], 2880);
  EXPECT_EQ(lb.Depreciation[2], 1920);
  EXPECT_EQ(lb.Depreciation[3], 0);
  EXPECT_EQ(static_cast<double>(lb.In.PurchaseEndValue), 2880);
  // Buying: flows -3,121.15, -2,851.783, -455.482 (0.3 x (depreciation +
  // interest) - payment; the sale at book value repays nothing more);
  // -6,428.415 / 1.3 = -4,944.9346.
  EXPECT_NEAR(lb.FinanceCashFlow[1], -3121.15, 1e-9);
  EXPECT_NEAR(lb.FinanceCashFlow[3], -455.482, 1e-9);
  EXPECT_NEAR(static_cast<double>(lb.FinanceCost), -6428.415 / 1.3, 1e-9);
  // Leasing: -2,100 a year, the last also + 880 gain - 176 tax:
  // -5,596 / 1.3 = -4,304.6154.
  EXPECT_NEAR(static_cast<double>(lb.LeaseEndTax), -176, 1e-9);
  EXPECT_NEAR(static_cast<double>(Sum(lb.LeaseCashFlow)), -5596, 1e-9);
  EXPECT_NEAR(static_cast<double>(lb.LeaseCost), -5596 / 1.3, 1e-9);
  EXPECT_NEAR(static_cast<double>(lb.TotalInterest), 2063.45, 1e-9);

  ASSERT_EQ(lb.Narrative.size(), 9);
  EXPECT_TRUE(lb.Narrative[1].isEmpty());
  EXPECT_TRUE(lb.Narrative[8].isEmpty());
  EXPECT_EQ(lb.Narrative[6],
            "Bottom line? Assuming that the asset will be disposed of, it is ESTIMATED that the "
            "financing will cost $640.32 more than leasing ($4,944.93 vs. $4,304.62). All things "
            "being equal, it seems that leasing is the best course to follow. ");
  EXPECT_EQ(lb.Narrative[0],
            "In analyzing whether you should lease or finance the acquisition of the Truck, there "
            "were a number of assumptions made. First, the initial value of the asset is $10,000.00. "
            "Additionally, it is assumed that your discount rate is 10.000% and that your marginal "
            "tax rate is 30.000%. The asset will be used for business 100% of the time. Depreciation "
            "will be taken on the buy side. The conclusion drawn here is based upon a Present Value "
            "Analysis. That is, the net difference between buying and leasing is expressed in "
            "today's dollars. ");
  EXPECT_EQ(lb.Narrative[2],
            "Looking first at the finance side of the lease vs buy equation...the amount being "
            "financed is $10,000.00 and the total of the 3 payments will be ($12,063.45).  There is "
            "no sales tax being collected on this purchase.  At the end of the financing, it is "
            "expected that the Truck will have a fair market value (adjusted basis) of $2,880.00.  "
            "Your out-of-pocket expenses including and the total of the periodic payment is "
            "($12,063.45). Since the asset will be used for business, the government helps to "
            "underwrite the purchase cost by granting various deductions. The total tax savings "
            "from, depreciation and the interest deduction is $2,755.04. The net cost to finance "
            "the use of this asset for 3 payments, after expenditures and the allowance for any "
            "tax benefits and assuming that the asset is sold for the estimated selling price of "
            "$2,880.00, will be ($6,428.42) or expressed in today's money (PV), that equals "
            "($4,944.93).");
  EXPECT_EQ(lb.Narrative[4],
            "Looking next at the lease side, the total of the 3 lease payments will be ($9,000.00). "
            "Other out-of-pocket expenses including  will come to $0.00. Again, since the asset "
            "will be used for business, there are various tax deductions which help to offset the "
            "cost of the lease. The total tax savings from  and regular lease payments is "
            "$2,700.00. Since the fair market value is greater than the end-of-lease option price, "
            "this analysis will assume that the asset is bought and then immediately sold for a "
            "profit of $880.00. (There will be a tax liability of ($176.00) as the result of this "
            "sale.) The net cost to lease this asset for 3 payments, after expenditures and the "
            "allowance for any tax benefits, will be ($5,596.00) or expressed in today's money "
            "(PV), that equals ($4,304.62).");
}

TEST(LeaseBuyAnalysis, RefusedInputs) {
  PinnedToday today(Day(2024, 3, 1));
  struct Case {
    const char *what;
    std::function<void(TLeaseBuyInputs &)> change;
    int code;
  } cases[] = {
      {"monthly purchase, weekly lease",
       [](TLeaseBuyInputs &in) { in.PurchasePmtPYR = 6; in.LeasePmtPYR = 2; }, 102},
      {"32 annual payments", [](TLeaseBuyInputs &in) { in.PurchaseNumPmts = 32; }, 103},
      {"128 quarterly lease payments",
       [](TLeaseBuyInputs &in) {
         in.PurchasePmtPYR = in.LeasePmtPYR = 8;
         in.PurchaseNumPmts = 130;
         in.LeaseNumPmts = 128;
       },
       103},
      {"31 years and a quarter",
       [](TLeaseBuyInputs &in) {
         in.PurchasePmtPYR = in.LeasePmtPYR = 8;
         in.PurchaseNumPmts = in.LeaseNumPmts = 125;
       },
       103},
      {"31 whole years pass",
       [](TLeaseBuyInputs &in) {
         in.PurchasePmtPYR = in.LeasePmtPYR = 8;
         in.PurchaseNumPmts = in.LeaseNumPmts = 124;
       },
       0},
      {"374 purchase payments", [](TLeaseBuyInputs &in) { in.PurchaseNumPmts = 374; }, 104},
      {"374 lease payments", [](TLeaseBuyInputs &in) { in.LeaseNumPmts = 374; }, 104},
      {"price 0", [](TLeaseBuyInputs &in) { in.Price = 0; }, 105},
      {"down payment equals price", [](TLeaseBuyInputs &in) { in.PurchaseDeposit = 10000; }, 106},
      {"rate 0", [](TLeaseBuyInputs &in) { in.PurchaseRate = 0; }, 107},
      {"no purchase payments", [](TLeaseBuyInputs &in) { in.PurchaseNumPmts = 0; }, 108},
      {"no lease payments", [](TLeaseBuyInputs &in) { in.LeaseNumPmts = 0; }, 111},
      {"negative lease payments", [](TLeaseBuyInputs &in) { in.LeaseNumPmts = -4; }, 111},
      {"frequency code 0", [](TLeaseBuyInputs &in) { in.PurchasePmtPYR = in.LeasePmtPYR = 0; }, 102},
      {"business use 0", [](TLeaseBuyInputs &in) { in.BusinessUsePercent = 0; }, 305},
      {"auto without limits", [](TLeaseBuyInputs &in) { in.Auto = true; }, 311},
  };
  TadvLeaseBuy lb;
  for (const Case &c : cases) {
    TLeaseBuyInputs in = Example();
    c.change(in);
    EXPECT_EQ(CodeOf([&] { lb.SetInputs(in); }), c.code) << c.what;
  }
  EXPECT_EQ(AdvisorErrorMessage(104),
            "Too many years for either finance or lease term.\n\r\n\rTerm cannot exceed 373 "
            "periods.\n\r\n\rReduce the number of payments.");
  EXPECT_EQ(AdvisorErrorMessage(119), "No Zero Values allowed.");
  EXPECT_EQ(AdvisorErrorMessage(100), "Unknown 'Adviser' error.");
}

TEST(LeaseBuyAnalysis, HorizonAndPartialSaleYear) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  TLeaseBuyInputs in = Example();
  in.PurchasePmtPYR = in.LeasePmtPYR = 6;
  in.PurchaseNumPmts = 36;
  in.LeaseNumPmts = 48;
  in.LeasePmt = 250;
  lb.SetInputs(in);
  EXPECT_EQ(lb.Periods, 36);
  EXPECT_EQ(lb.Years, 3);
  EXPECT_EQ(lb.SaleYear, 3);
  // 12 lease payments a year.
  EXPECT_EQ(lb.LeasePayments[1], -3000);
  EXPECT_EQ(lb.LeasePayments[3], -3000);
  EXPECT_EQ(lb.LeasePayments[4], 0);

  // 60-month loan, 30-month lease: 2 years and 6 months, sold in year 3;
  // the property tax of year 3 is half a year's, the book depreciation of
  // year 3 half of 1,920, and the loan's remaining balance is repaid at the
  // sale.
  in.PurchaseNumPmts = 60;
  in.LeaseNumPmts = 30;
  in.PropTaxOnPurchase = true;
  in.TaxRateProperty = 2;
  lb.SetInputs(in);
  EXPECT_EQ(lb.Years, 2);
  EXPECT_EQ(lb.ExtraPeriods, 6);
  EXPECT_EQ(lb.SaleYear, 3);
  // Book: 10,000 - 2,000 - 3,200 = 4,800; year 3 takes 960: 3,840.
  EXPECT_EQ(lb.AdjustedBasis[3], 3840);
  // Property tax: 8,000 x 2 %, 4,800 x 2 %, 3,840 x 2 % x 6/12.
  EXPECT_EQ(lb.PurchasePropertyTax[1], -160);
  EXPECT_EQ(lb.PurchasePropertyTax[2], -96);
  EXPECT_EQ(lb.PurchasePropertyTax[3], -38.4);
  EXPECT_EQ(lb.Depreciation[2], 960);
  EXPECT_EQ(lb.Depreciation[3], 0);
  EXPECT_GT(lb.LoanPayoff, 0);
  EXPECT_LT(lb.LoanPayoff, 10000);
}

TEST(LeaseBuyAnalysis, WithoutDiscountRateCostsAreThePlainSums) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  TLeaseBuyInputs in = Example();
  in.DiscountRate = 0;
  lb.SetInputs(in);
  EXPECT_NEAR(static_cast<double>(lb.FinanceCost), -6428.415, 1e-9);
  EXPECT_NEAR(static_cast<double>(lb.LeaseCost), -5596, 1e-9);
  EXPECT_TRUE(lb.Narrative[0].contains(
      "Additionally, it is assumed that your marginal tax rate is 30.000%. "));
  EXPECT_TRUE(lb.Narrative[0].endsWith("having one dollar today."));
  // Leasing now costs less than buying? 5,596 < 6,428.42: the lease is named.
  EXPECT_TRUE(lb.Narrative[6].contains("the financing will cost $832.42 more than leasing"));
}

TEST(LeaseBuyAnalysis, NarrativeVariants) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  TLeaseBuyInputs in = Example();
  in.Asset.clear();
  in.TaxRate = 0;
  in.DiscountRate = 8;
  in.LeaseEndOptionPrice = 2879; // the value exceeds it by exactly 1
  lb.SetInputs(in);
  EXPECT_TRUE(lb.Narrative[0].contains("acquisition of the asset, there were"));
  EXPECT_TRUE(lb.Narrative[0].contains("your discount rate is 8.000%. The asset will be used"));
  EXPECT_FALSE(lb.Narrative[0].contains("marginal tax rate"));
  EXPECT_TRUE(lb.Narrative[2].contains("expected that the asset will have"));
  EXPECT_FALSE(lb.Narrative[4].contains("sold for a profit"));
  EXPECT_TRUE(lb.Narrative[4].contains(
      " and assuming that the asset is not purchased at the end of the lease, will be "));
  // With a tax rate of 0 every tax saving is 0.
  EXPECT_EQ(Sum(lb.FinanceTaxSavings), 0);
  EXPECT_EQ(Sum(lb.LeaseTaxSavings), 0);
}

TEST(LeaseBuyAnalysis, SalesTaxSpreadOverTheLeasePayments) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  TLeaseBuyInputs in = Example();
  in.LeaseSalesTax = 6;
  in.DeductSalesTaxWhen = 1; // Amortize: 600 over 3 payments
  lb.SetInputs(in);
  EXPECT_EQ(lb.LeaseSalesTaxAmount, 0);
  EXPECT_EQ(lb.LeasePayments[1], -3200);
  in.DeductSalesTaxWhen = 0; // paid and deducted at signing
  lb.SetInputs(in);
  EXPECT_NEAR(static_cast<double>(lb.LeaseSalesTaxAmount), 600, 1e-9);
  EXPECT_NEAR(lb.LeaseCashFlow[0], -600 + 0.3 * 600, 1e-9);
}

TEST(LeaseBuyAnalysis, LifeZeroWithoutDepreciationIsTheLongerTerm) {
  PinnedToday today(Day(2024, 3, 1));
  TadvLeaseBuy lb;
  TLeaseBuyInputs in = Example();
  in.Depreciate = false;
  in.Life = 0;
  in.PurchasePmtPYR = in.LeasePmtPYR = 6;
  in.PurchaseNumPmts = 60;
  in.LeaseNumPmts = 36;
  lb.SetInputs(in);
  EXPECT_EQ(lb.In.Life, 5);
  EXPECT_EQ(Sum(lb.Depreciation), 0);
}

// The flat documents of the three advisers: "LeaseVsBuy", "LoanComparison"
// and "Refinance". Each document's fields are listed once, in the writer's
// order, and the writer and the reader walk that one list.
#include "frame/files/corvn_file_read_write.h"

#include <limits>

namespace {

const QString kLeaseVsBuy = QStringLiteral("LeaseVsBuy");
const QString kLoanComparison = QStringLiteral("LoanComparison");
const QString kRefinance = QStringLiteral("Refinance");

constexpr int64_t kLastPaymentFreq = TDataFileReader::kLastPaymentFreqItem;
constexpr int64_t kLastCompoundingFreq = TDataFileReader::kLastCompoundingFreqItem;
constexpr int64_t kLastTwoChoices = 1;   // No/Yes, deductible, first/amortized
constexpr int64_t kLastThreeChoices = 2; // depreciation methods, when to deduct
constexpr int64_t kMaxCount = std::numeric_limits<int16_t>::max();

// Writes each field under the root.
class TFieldWriter {
public:
  TFieldWriter(TXmlElement &root, TDataFileWriter &w) : root_(root), w_(w) {}
  void Bool(const char *name, bool v) { w_.Bool(root_, name, v); }
  template <typename T> void Real(const char *name, T v) { w_.Real(root_, name, v); }
  template <typename T> void Count(const char *name, T v, int64_t = 0, int64_t = 0) { w_.Integer(root_, name, v); }
  void Percent(const char *name, float v) { w_.Real(root_, name, v); }
  void Index(const char *name, const TDropDownXfer &x, int64_t) { w_.Integer(root_, name, x.Index); }
  void Text(const char *name, const QString &v, int) { w_.Text(root_, name, v); }

private:
  TXmlElement &root_;
  TDataFileWriter &w_;
};

// Reads each field from the root: numbers, flags and indexes are required
// and range-checked; texts may be missing or empty (an empty text).
class TFieldReader {
public:
  TFieldReader(const TXmlElement &root, const TDataFileReader &r) : root_(root), r_(r) {}
  void Bool(const char *name, bool &v) { v = r_.Bool(root_, name); }
  void Real(const char *name, float &v) { v = r_.Single(root_, name); }
  void Real(const char *name, double &v) { v = r_.Real(root_, name); }
  void Real(const char *name, long double &v) { v = r_.Real(root_, name); }
  template <typename T> void Count(const char *name, T &v, int64_t low = 0, int64_t high = kMaxCount) {
    v = static_cast<T>(r_.Integer(root_, name, low, high));
  }
  void Percent(const char *name, float &v) { v = r_.SingleIn(root_, name, 0, 100); }
  void Index(const char *name, TDropDownXfer &x, int64_t last) {
    x.Index = static_cast<int32_t>(r_.Integer(root_, name, 0, last));
  }
  void Text(const char *name, QString &v, int width) {
    v.clear();
    r_.Text(root_, name, v, width);
  }

private:
  const TXmlElement &root_;
  const TDataFileReader &r_;
};

// The lease-versus-buy record's fields: the record's first column, then its
// second, as the document holds them.
template <class Rec, class V> void LeaseFields(Rec &rec, V &v) {
  v.Bool("DepreciateValue", rec.DepreciateValue);
  v.Real("LifeValue", rec.LifeValue);
  v.Count("DepreciationMthdIdx", rec.DepreciationMthdIdx, 0, kLastThreeChoices);
  v.Real("Section179AmtValue", rec.Section179AmtValue);
  v.Count("DeductDepositWhenIdx", rec.DeductDepositWhenIdx, 0, kLastThreeChoices);
  v.Count("DeductSalesTaxWhenIdx", rec.DeductSalesTaxWhenIdx, 0, kLastThreeChoices);
  v.Bool("AutoValue", rec.AutoValue);
  v.Bool("ListedValue", rec.ListedValue);
  v.Real("LeasePmtValue", rec.LeasePmtValue);
  v.Count("LeaseNumPmtsValue", rec.LeaseNumPmtsValue);
  v.Count("LeasePmtPYRIdx", rec.LeasePmtPYRIdx, 0, kLastPaymentFreq);
  v.Real("LeaseSalesTaxValue", rec.LeaseSalesTaxValue);
  v.Real("LeaseDepositValue", rec.LeaseDepositValue);
  v.Real("AcquisitionCostsValue", rec.AcquisitionCostsValue);
  v.Real("LeaseMiscExpenseValue", rec.LeaseMiscExpenseValue);
  v.Real("LeaseEndExpenseValue", rec.LeaseEndExpenseValue);
  v.Real("LeaseEndValueValue", rec.LeaseEndValueValue);
  v.Bool("OverrideEndLeaseChecked", rec.OverrideEndLeaseChecked);
  v.Real("LeaseEndOptionPriceValue", rec.LeaseEndOptionPriceValue);
  v.Real("PriceValue", rec.PriceValue);
  v.Real("PurchaseSalesTaxValue", rec.PurchaseSalesTaxValue);
  v.Bool("TaxFinancedValue", rec.TaxFinancedValue);
  v.Real("PurchaseDepositValue", rec.PurchaseDepositValue);
  v.Real("PurchaseRateValue", rec.PurchaseRateValue);
  v.Count("PurchaseNumPmtsValue", rec.PurchaseNumPmtsValue);
  v.Count("PurchasePmtPYRIdx", rec.PurchasePmtPYRIdx, 0, kLastPaymentFreq);
  v.Bool("OverrideEndPurchaseCheck", rec.OverrideEndPurchaseCheck);
  v.Real("PurchaseEndValueValue", rec.PurchaseEndValueValue);
  v.Percent("DeductablePercentValue", rec.DeductablePercentValue);
  v.Real("DiscountRateValue", rec.DiscountRateValue);
  v.Count("BusinessUsePercentValue", rec.BusinessUsePercentValue, 0, 100);
  v.Real("TaxRateValue", rec.TaxRateValue);
  v.Real("TaxRateSaleValue", rec.TaxRateSaleValue);
  v.Real("TaxRatePropertyValue", rec.TaxRatePropertyValue);
  v.Bool("PropTaxOnPurchaseValue", rec.PropTaxOnPurchaseValue);
  v.Bool("PropTaxOnLeaseValue", rec.PropTaxOnLeaseValue);
  v.Text("AssetValue", rec.AssetValue, TLeaseVsBuyRec::AssetValueWidth);
  v.Text("BuyerLesseeValue", rec.BuyerLesseeValue, TLeaseVsBuyRec::BuyerLesseeValueWidth);
}

template <class Rec, class V> void LoanComparisonFields(Rec &t, V &v) {
  v.Real("PV1Value", t.PV1Value);
  v.Real("PV2Value", t.PV2Value);
  v.Count("NumPmts1Value", t.NumPmts1Value);
  v.Count("NumPmts2Value", t.NumPmts2Value);
  v.Real("Rate1Value", t.Rate1Value);
  v.Real("Rate2Value", t.Rate2Value);
  v.Real("Points1Value", t.Points1Value);
  v.Real("Points2Value", t.Points2Value);
  v.Index("PointsPaidMthdSimple1Xfer", t.PointsPaidMthdSimple1Xfer, kLastTwoChoices);
  v.Index("PointsPaidMthdSimple2Xfer", t.PointsPaidMthdSimple2Xfer, kLastTwoChoices);
  v.Count("SoldAfterValue", t.SoldAfterValue);
  v.Index("PYR1Xfer", t.PYR1Xfer, kLastPaymentFreq);
  v.Index("CmpPYR1Xfer", t.CmpPYR1Xfer, kLastCompoundingFreq);
  v.Index("PYR2Xfer", t.PYR2Xfer, kLastPaymentFreq);
  v.Index("CmpPYR2Xfer", t.CmpPYR2Xfer, kLastCompoundingFreq);
}

template <class Rec, class V> void RefinanceFields(Rec &t, V &v) {
  constexpr int width = TAdvRefinTransferClass::TextWidth;
  v.Text("AssetValue", t.AssetValue, width);
  v.Index("DeductXfer", t.DeductXfer, kLastTwoChoices);
  v.Index("PointsAreXfer", t.PointsAreXfer, kLastTwoChoices);
  v.Count("SoldAfterValue", t.SoldAfterValue);
  v.Real("ProTaxBracketValue", t.ProTaxBracketValue);
  v.Real("DiscountRateValue", t.DiscountRateValue);
  v.Index("InvestDifferenceXfer", t.InvestDifferenceXfer, kLastTwoChoices);
  v.Text("CurrentLenderValue", t.CurrentLenderValue, width);
  v.Real("CurrentloanbalanceValue", t.CurrentloanbalanceValue);
  v.Count("PmtsRemainingValue", t.PmtsRemainingValue);
  v.Real("CurrentRateValue", t.CurrentRateValue);
  v.Index("CurrentPYRXfer", t.CurrentPYRXfer, kLastPaymentFreq);
  v.Text("PossibleLenderValue", t.PossibleLenderValue, width);
  v.Real("NewPVValue", t.NewPVValue);
  v.Count("NumPmtsValue", t.NumPmtsValue);
  v.Real("PossibleRateValue", t.PossibleRateValue);
  v.Index("PossiblePYRXfer", t.PossiblePYRXfer, kLastPaymentFreq);
  v.Real("PointsValue", t.PointsValue);
  v.Real("MiscValue", t.MiscValue);
  v.Real("PenaltyValue", t.PenaltyValue);
}

// Every document is written from its kind's row and read into a copy that
// the caller gets only when the whole document was read.
template <class Rec, class Fields>
void WriteFlat(TCorvnFileReadWrite &rw, const QString &fileName, const QString &rootName, const TCalculatorRec &kind,
               const Rec &rec, Fields fields) {
  rw.WriteDocument(fileName, rootName, kind.Name, kind.MajorVersion, kind.MinorVersion,
                   [&](TXmlElement &root, TDataFileWriter &w) {
                     TFieldWriter v(root, w);
                     fields(rec, v);
                   });
}

template <class Rec, class Fields>
bool ReadFlat(TCorvnFileReadWrite &rw, const QString &fileName, const QString &rootName, const TCalculatorRec &kind,
              Rec &rec, Fields fields) {
  Rec read = rec;
  if (!rw.ReadDocument(fileName, rootName, kind, [&](const TXmlElement &root, const TDataFileReader &r) {
        TFieldReader v(root, r);
        fields(read, v);
      }))
    return false;
  rec = std::move(read);
  return true;
}

} // namespace

void TCorvnFileReadWrite::WriteLeaseVsBuy(const QString &fileName, const TLeaseVsBuyRec &rec) {
  WriteFlat(*this, fileName, kLeaseVsBuy, LeaseBuyCalcRec, rec, [](auto &r, auto &v) { LeaseFields(r, v); });
}

bool TCorvnFileReadWrite::ReadLeaseVsBuy(const QString &fileName, TLeaseVsBuyRec &rec) {
  return ReadFlat(*this, fileName, kLeaseVsBuy, LeaseBuyCalcRec, rec, [](auto &r, auto &v) { LeaseFields(r, v); });
}

void TCorvnFileReadWrite::WriteLoanComparison(const QString &fileName, const TadvPointsTransferClass &transfer) {
  WriteFlat(*this, fileName, kLoanComparison, LoanCompareCalcRec, transfer,
            [](auto &r, auto &v) { LoanComparisonFields(r, v); });
}

bool TCorvnFileReadWrite::ReadLoanComparison(const QString &fileName, TadvPointsTransferClass &transfer) {
  return ReadFlat(*this, fileName, kLoanComparison, LoanCompareCalcRec, transfer,
                  [](auto &r, auto &v) { LoanComparisonFields(r, v); });
}

void TCorvnFileReadWrite::WriteRefinance(const QString &fileName, const TAdvRefinTransferClass &transfer) {
  WriteFlat(*this, fileName, kRefinance, RefinanceCalcRec, transfer, [](auto &r, auto &v) { RefinanceFields(r, v); });
}

bool TCorvnFileReadWrite::ReadRefinance(const QString &fileName, TAdvRefinTransferClass &transfer) {
  return ReadFlat(*this, fileName, kRefinance, RefinanceCalcRec, transfer,
                  [](auto &r, auto &v) { RefinanceFields(r, v); });
}

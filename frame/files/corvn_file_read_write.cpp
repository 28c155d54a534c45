#include "frame/files/corvn_file_read_write.h"

#include "frame/files/data_file_errors.h"
#include "frame/files/save_xml_file.h"
#include "frame/files/value_texts.h"

#include <QFile>

namespace {

const QString kCalculator = QStringLiteral("Calculator");
const QString kMajorVersion = QStringLiteral("MajorVersion");
const QString kMinorVersion = QStringLiteral("MinorVersion");

// Positions in the frequency lists: payment frequencies 1 to 11 are items 0
// to 10, compounding frequencies 0 to 12 are items 0 to 12.
constexpr int kLastPaymentFreqItem = 10;
constexpr int kLastCompoundingFreqItem = 12;

bool VersionMatches(const TXmlElement &root, const QString &attribute, int want) {
  if (!root.HasAttribute(attribute))
    return false;
  const auto v = TextToInteger(root.Attribute(attribute));
  return v && *v == want;
}

} // namespace

void TCorvnFileReadWrite::WriteDocument(const QString &fileName, const QString &rootName,
                                        const QString &calculator, int majorVersion, int minorVersion,
                                        const TWriteValues &write) {
  TXmlElement &root = document_.SetRoot(rootName);
  root.SetAttribute(kCalculator, calculator);
  root.SetAttribute(kMajorVersion, QString::number(majorVersion));
  root.SetAttribute(kMinorVersion, QString::number(minorVersion));
  TDataFileWriter values(fileName);
  write(root, values);
  SaveXMLFile(document_.ToLines(), fileName);
}

bool TCorvnFileReadWrite::ReadDocument(const QString &fileName, const QString &rootName,
                                       const TCalculatorRec &kind, const TReadValues &read,
                                       TXmlRecordSink *records) {
  lastError_.clear();
  try {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
      RaiseDataFileError(DataFileError::ReadFailed, fileName, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
      RaiseDataFileError(DataFileError::ReadFailed, fileName, file.errorString());
    TXmlDocument loaded;
    QString error;
    if (!loaded.Parse(bytes, &error, records))
      RaiseDataFileError(DataFileError::NotXml, fileName, error);
    const TXmlElement &root = *loaded.Root();
    if (root.Name() != rootName || !root.HasAttribute(kCalculator) || root.Attribute(kCalculator) != kind.Name ||
        !VersionMatches(root, kMajorVersion, kind.MajorVersion) ||
        !VersionMatches(root, kMinorVersion, kind.MinorVersion))
      RaiseDataFileError(DataFileError::WrongKind, fileName);
    TDataFileReader values(fileName);
    read(root, values);
    document_ = std::move(loaded);
    return true;
  } catch (const EAppException &e) {
    lastError_ = e.Message();
  } catch (const std::exception &e) {
    lastError_ = QString::fromLocal8Bit(e.what());
  }
  document_.Clear();
  return false;
}

uint8_t TCorvnFileReadWrite::FileTypeFromExt(const QString &fileName) {
  const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot <= slash)
    return dfkNone;
  const QString ext = fileName.mid(dot + 1).toUpper();
  static const std::pair<TDataFileKind, TCalculatorRow> kCodes[] = {
      {dfkLoanMatrix, kLoanMatrixRow},     {dfkAmortization, kAmortRow},  {dfkDebtAdviser, kDebtAdviserRow},
      {dfkLoanComparison, kLoanCompareRow}, {dfkLeaseVsBuy, kLeaseBuyRow}, {dfkRefinance, kRefinanceRow}};
  for (const auto &[code, row] : kCodes)
    if (!ext.isEmpty() && ext == CalculatorRecs[row].Extension.toUpper())
      return code;
  return dfkNone;
}

namespace {

const QString kLoanMatrix = QStringLiteral("LoanMatrix");
const QString kLoanAmount = QStringLiteral("LOANAMOUNT");
const QString kPaymentAmount = QStringLiteral("PAYMENTAMOUNT");

// The elements of one page after its amount and payment.
void WritePageRest(TXmlElement &group, TDataFileWriter &w, const TLoanMatrixPage &page) {
  w.Real(group, "RateValue", page.Rate);
  w.Real(group, "RateStepValue", page.RateStep);
  w.Integer(group, "PYRXfer", page.PYR.Index);
  w.Integer(group, "cmbPYRXfer", page.CmpPYR.Index);
  w.Integer(group, "NumPmtsStepValue", page.NumPmtsStep);
  w.Integer(group, "NumPmtsValue", page.NumPmts);
}

void ReadPageRest(const TXmlElement &group, const TDataFileReader &r, TLoanMatrixPage &page) {
  page.Rate = r.Single(group, "RateValue");
  page.RateStep = r.Real(group, "RateStepValue");
  page.PYR.Index = static_cast<int32_t>(r.Integer(group, "PYRXfer", 0, kLastPaymentFreqItem));
  page.CmpPYR.Index = static_cast<int32_t>(r.Integer(group, "cmbPYRXfer", 0, kLastCompoundingFreqItem));
  page.NumPmtsStep = r.IntegerOf<int32_t>(group, "NumPmtsStepValue");
  page.NumPmts = r.IntegerOf<int16_t>(group, "NumPmtsValue");
}

} // namespace

void TCorvnFileReadWrite::WriteLoanMatrix(const QString &fileName, const TLoanMatrixXMLHeader &header,
                                          const TcalcLoanMatrixTransferRec &rec) {
  WriteDocument(fileName, kLoanMatrix, header.Name.left(TLoanMatrixXMLHeader::NameWidth), header.MajorVersion,
                header.MinorVersion, [&](TXmlElement &root, TDataFileWriter &w) {
                  // Each page's unknown is not kept: it is solved again.
                  TXmlElement &amount = w.Group(root, kLoanAmount);
                  w.Integer(amount, "PVValue", 0);
                  w.Real(amount, "PaymentAmt", rec.AmountPage.Pmt);
                  WritePageRest(amount, w, rec.AmountPage);
                  TXmlElement &payment = w.Group(root, kPaymentAmount);
                  w.Real(payment, "PVValue", rec.PaymentPage.PV);
                  w.Integer(payment, "PaymentAmt", 0);
                  WritePageRest(payment, w, rec.PaymentPage);
                });
}

bool TCorvnFileReadWrite::ReadLoanMatrix(const QString &fileName, TcalcLoanMatrixTransferRec &rec) {
  TcalcLoanMatrixTransferRec read = rec;
  const bool ok = ReadDocument(fileName, kLoanMatrix, LoanMatrixCalcRec,
                               [&](const TXmlElement &root, const TDataFileReader &r) {
                                 const TXmlElement &amount = r.Group(root, kLoanAmount);
                                 read.AmountPage.PV = 0;
                                 read.AmountPage.Pmt = r.Real(amount, "PaymentAmt");
                                 ReadPageRest(amount, r, read.AmountPage);
                                 const TXmlElement &payment = r.Group(root, kPaymentAmount);
                                 read.PaymentPage.PV = r.Real(payment, "PVValue");
                                 read.PaymentPage.Pmt = 0;
                                 ReadPageRest(payment, r, read.PaymentPage);
                               });
  if (ok)
    rec = std::move(read);
  return ok;
}

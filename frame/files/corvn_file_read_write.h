#pragma once
// The reader and writer of the calculators' XML data files.
//
// Every document has the declaration line, one tab per level and CR LF line
// ends; its root element carries "Calculator", "MajorVersion" and
// "MinorVersion", which a reader accepts only on exact match. A write builds
// the whole document and saves it through a temporary file, raising
// EDataFileException on failure. A read never raises: it reads into a copy
// of the caller's records and hands them over only when the whole document
// was read, so a failed read (False) leaves the caller's records untouched
// and the reader's document empty.

#include "engine/calculator_kinds.h"
#include "engine/debt_records.h"
#include "engine/lease_records.h"
#include "engine/loan_records.h"
#include "frame/files/adviser_transfer_recs.h"
#include "frame/files/debt_adviser_transfer_rec.h"
#include "frame/files/data_file_values.h"
#include "frame/files/loan_matrix_transfer_rec.h"
#include "frame/files/xml_tree.h"

#include <QString>
#include <cstdint>
#include <functional>

struct TcalcAmortTransferRec;
struct TfrmAprInfoTransferClass;
class TTransactionsList;

// Data-file kind codes of FileTypeFromExt.
enum TDataFileKind : uint8_t {
  dfkNone = 0,
  dfkLoanMatrix = 13,
  dfkAmortization = 15,
  dfkDebtAdviser = 23,
  dfkLoanComparison = 24,
  dfkLeaseVsBuy = 25,
  dfkRefinance = 26,
};

class TCorvnFileReadWrite {
public:
  TCorvnFileReadWrite() = default;
  TCorvnFileReadWrite(const TCorvnFileReadWrite &) = delete;
  TCorvnFileReadWrite &operator=(const TCorvnFileReadWrite &) = delete;

  void WriteLoanMatrix(const QString &fileName, const TLoanMatrixXMLHeader &header,
                       const TcalcLoanMatrixTransferRec &rec);
  bool ReadLoanMatrix(const QString &fileName, TcalcLoanMatrixTransferRec &rec);

  // The schedule's "Amortization" document: inputs, loan record, APR (a
  // percent), rows, borrower block and disclosure texts. The read fills the
  // records only when the whole document was read; its rows replace the
  // list's. Codes and counts outside their ranges fail the read.
  void WriteAmortization(const QString &fileName, const TAmortStreamHeader &header, const TAccountInfo &account,
                         const TLoanRec &loan, const TTransactionsList &rows, const TcalcAmortTransferRec &inputs,
                         long double apr, const TfrmAprInfoTransferClass &aprInfo);
  bool ReadAmortization(const QString &fileName, TTransactionsList &rows, TcalcAmortTransferRec &inputs,
                        TLoanRec &loan, TAccountInfo &account, long double &apr, TfrmAprInfoTransferClass &aprInfo);

  // The debt adviser's plan: its inputs, the header's display choices, the
  // global AccountInfo as the prepared-for block and the debts. A read
  // replaces the debts and fills the header, the inputs and AccountInfo from
  // the elements present; on failure none of them changes.
  void WriteDebtAdviser(const QString &fileName, const TcalcDebtAdviserTransferClass &transfer,
                        const TLoansList &debts, const TDebtAdviserXMLHeader &header);
  bool ReadDebtAdviser(const QString &fileName, TcalcDebtAdviserTransferClass &transfer, TLoansList &debts,
                       TDebtAdviserXMLHeader &header);

  // The three advisers' inputs. Reads set values and item indexes only;
  // prompts, item texts and lists stay as they were.
  void WriteLeaseVsBuy(const QString &fileName, const TLeaseVsBuyRec &rec);
  bool ReadLeaseVsBuy(const QString &fileName, TLeaseVsBuyRec &rec);
  void WriteLoanComparison(const QString &fileName, const TadvPointsTransferClass &transfer);
  bool ReadLoanComparison(const QString &fileName, TadvPointsTransferClass &transfer);
  void WriteRefinance(const QString &fileName, const TAdvRefinTransferClass &transfer);
  bool ReadRefinance(const QString &fileName, TAdvRefinTransferClass &transfer);

  // The kind of a data file by its extension (letter case ignored); dfkNone
  // for any other name. Never raises.
  static uint8_t FileTypeFromExt(const QString &fileName);

  // The shared steps of every document, for the documents' own operations.
  using TWriteValues = std::function<void(TXmlElement &root, TDataFileWriter &values)>;
  using TReadValues = std::function<void(const TXmlElement &root, const TDataFileReader &values)>;
  // A new document with this root and attributes, filled by Write, saved.
  void WriteDocument(const QString &fileName, const QString &rootName, const QString &calculator,
                     int majorVersion, int minorVersion, const TWriteValues &write);
  // Loads the file, checks the root against the kind, runs Read (which
  // raises on a bad value). False, with LastError and an empty document, for
  // any failure. Records, when given, takes its records while the file is
  // parsed (they are not kept in the document).
  bool ReadDocument(const QString &fileName, const QString &rootName, const TCalculatorRec &kind,
                    const TReadValues &read, TXmlRecordSink *records = nullptr);

  // The document last written or read (without the records a read handed
  // to a record sink); empty after a failed read.
  const TXmlDocument &Document() const { return document_; }
  // Why the last read failed (a string-table text), empty after a success.
  const QString &LastError() const { return lastError_; }

private:
  TXmlDocument document_;
  QString lastError_;
};

// Any bytes as a data file of each kind that keeps one (schedules included): every reader must
// refuse or accept without a crash, and what it accepts must write out as a
// file that reads back to the same records (the second write equals the
// first, byte for byte).
#include "engine/apr_disclosure_record.h"
#include "engine/calculator_kinds.h"
#include "engine/cash_events.h"
#include "engine/loan_records.h"
#include "frame/files/corvn_file_read_write.h"
#include "schedule/amort_transfer_rec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct TFuzzFolder {
  TFuzzFolder() {
    InitCalculatorRecs();
  }
  int argc = 1;
  char name[22] = "data_file_reader_fuzz";
  char *argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  QTemporaryDir dir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/brolvex-dfuzz-XXXXXX")
                                              : QDir::tempPath() + QStringLiteral("/brolvex-dfuzz-XXXXXX")};
};

QByteArray Bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the input; on success writes what was read, reads that, writes it
// again and demands the two writes be equal.
template <class Read, class Write> void Check(const QString &input, const QString &once, const QString &twice,
                                              Read read, Write write) {
  TCorvnFileReadWrite rw;
  if (!read(rw, input))
    return;
  write(rw, once);
  if (!read(rw, once))
    std::abort();
  write(rw, twice);
  if (Bytes(once) != Bytes(twice))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static TFuzzFolder folder;
  const QString input = folder.dir.filePath("input");
  const QString once = folder.dir.filePath("once");
  const QString twice = folder.dir.filePath("twice");
  {
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      std::abort();
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }

  TcalcLoanMatrixTransferRec matrix;
  Check(input, once, twice, [&](TCorvnFileReadWrite &rw, const QString &f) { return rw.ReadLoanMatrix(f, matrix); },
        [&](TCorvnFileReadWrite &rw, const QString &f) {
          rw.WriteLoanMatrix(f, {LoanMatrixCalcRec.Name, 1, 0}, matrix);
        });

  TcalcDebtAdviserTransferClass plan;
  TLoansList debts;
  TDebtAdviserXMLHeader header;
  AccountInfo() = TAccountInfo();
  Check(input, once, twice,
        [&](TCorvnFileReadWrite &rw, const QString &f) { return rw.ReadDebtAdviser(f, plan, debts, header); },
        [&](TCorvnFileReadWrite &rw, const QString &f) { rw.WriteDebtAdviser(f, plan, debts, header); });

  TLeaseVsBuyRec lease;
  Check(input, once, twice, [&](TCorvnFileReadWrite &rw, const QString &f) { return rw.ReadLeaseVsBuy(f, lease); },
        [&](TCorvnFileReadWrite &rw, const QString &f) { rw.WriteLeaseVsBuy(f, lease); });

  TadvPointsTransferClass comparison;
  Check(input, once, twice,
        [&](TCorvnFileReadWrite &rw, const QString &f) { return rw.ReadLoanComparison(f, comparison); },
        [&](TCorvnFileReadWrite &rw, const QString &f) { rw.WriteLoanComparison(f, comparison); });

  TTransactionsList rows;
  TcalcAmortTransferRec inputs;
  TLoanRec loan;
  TAccountInfo account;
  long double apr = 0;
  TfrmAprInfoTransferClass aprInfo;
  Check(input, once, twice,
        [&](TCorvnFileReadWrite &rw, const QString &f) {
          return rw.ReadAmortization(f, rows, inputs, loan, account, apr, aprInfo);
        },
        [&](TCorvnFileReadWrite &rw, const QString &f) {
          rw.WriteAmortization(f, {AmortCalcRec.Name, 1, 0}, account, loan, rows, inputs, apr, aprInfo);
        });

  TAdvRefinTransferClass refinance;
  Check(input, once, twice, [&](TCorvnFileReadWrite &rw, const QString &f) { return rw.ReadRefinance(f, refinance); },
        [&](TCorvnFileReadWrite &rw, const QString &f) { rw.WriteRefinance(f, refinance); });
  return 0;
}

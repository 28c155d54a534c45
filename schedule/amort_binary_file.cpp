#include "schedule/amort_binary_file.h"

#include "frame/files/cp1252_codec.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cmath>

namespace {

// Stops the read with the reason.
struct TRefusal {
  const char *Why;
};

class TFields {
public:
  TFields(QByteArrayView bytes, qsizetype start, qsizetype size) : bytes_(bytes), start_(start), size_(size) {}

  quint8 Byte(int at) const { return static_cast<quint8>(bytes_[Pos(at, 1)]); }
  template <class T> T Int(int at) const {
    return qFromLittleEndian<T>(bytes_.data() + Pos(at, static_cast<int>(sizeof(T))));
  }
  double Real(int at) const {
    const double v = std::bit_cast<double>(Int<quint64>(at));
    if (!std::isfinite(v))
      throw TRefusal{"an amount is not a number"};
    return v;
  }
  float Single(int at) const {
    const float v = std::bit_cast<float>(Int<quint32>(at));
    if (!std::isfinite(v))
      throw TRefusal{"an amount is not a number"};
    return v;
  }
  // A code that must lie within [0, High].
  quint8 Code(int at, int high) const {
    const quint8 v = Byte(at);
    if (v > high)
      throw TRefusal{"a code is out of its range"};
    return v;
  }
  // A day number of the layout as ours; -1 (no date) gives 0.
  double Date(int at) const {
    const qint32 day = Int<qint32>(at);
    if (day == -1)
      return 0;
    if (day < 0)
      throw TRefusal{"a date is out of its range"};
    return static_cast<double>(day) - kOlderDayOffset;
  }
  qint32 Count(int at) const {
    const qint32 v = Int<qint32>(at);
    if (v < 0)
      throw TRefusal{"a count is negative"};
    return v;
  }
  QString ShortString(int at, int maxUsed) const {
    const int length = qMin<int>(Byte(at), maxUsed);
    return DecodeCp1252(bytes_.sliced(Pos(at + 1, length), length));
  }

private:
  qsizetype Pos(int at, int width) const {
    Q_ASSERT(at >= 0 && at + width <= size_);
    return start_ + at;
  }
  QByteArrayView bytes_;
  qsizetype start_;
  qsizetype size_;
};

constexpr int kLastMethod = 5;

void ReadLoan(const TFields &f, TOlderAmortLoan &loan, qint32 &rowCount) {
  loan.PV = f.Real(16);
  loan.NumPmts = f.Int<quint16>(24);
  loan.Rate = f.Single(28);
  loan.Pmt = f.Real(32);
  loan.OrgDate = f.Date(40);
  loan.FirstPmtDate = f.Date(44);
  loan.PmtFreq = f.Code(48, 11);
  if (loan.PmtFreq < 1)
    throw TRefusal{"a code is out of its range"};
  loan.CmpFreq = f.Code(49, 12);
  loan.Points = f.Single(52);
  loan.AmortMthd = f.Byte(56);
  if ((loan.AmortMthd & 0x7F) > kLastMethod)
    throw TRefusal{"a code is out of its range"};
  const quint8 days = f.Byte(57);
  if (days != 0 && days != 3)
    throw TRefusal{"the days-in-year code is not one this layout has"};
  loan.PmtMthd = f.Code(58, 1);
  loan.AccelMthd = f.Code(59, 2);
  loan.PointsPaidMthd = f.Code(60, 3);
  loan.TwiceMonthlyMthd = f.Code(61, 13);
  loan.AdjustWeekendMthd = f.Code(62, 3);
  loan.RoundingByte = f.Byte(63);
  loan.USRule = f.Code(64, 1);
  loan.LastDayMonth = f.Code(65, 1);
  loan.LongInterestPmtMthd = f.Code(66, 3);
  loan.LongInterestCalcMthd = f.Code(67, 5);
  loan.ShortInterestPmtMthd = f.Code(68, 2);
  loan.ShortInterestCalcMthd = f.Code(69, 2);
  loan.TotalPmts = f.Real(72);
  loan.LongOddPeriodInt = f.Real(80);
  loan.OddDays = f.Int<qint32>(88);
  loan.IntOnlyPeriods = f.Count(92);
  loan.BalloonPeriod = f.Count(96);
  loan.OneTimeFees = f.Real(104);
  loan.PointsInMoney = f.Real(112);
  loan.ForcePmtCalc = f.Byte(144) != 0;
  loan.RecalcPmtAfterZero = f.Byte(145) != 0;
  loan.OptimizePmts = f.Byte(146) != 0;
  loan.BalloonPmt = f.Real(384);
  rowCount = f.Count(392);
}

constexpr int kLabelWidth = 8;

void ReadRow(const TFields &f, TTransactionClass &row) {
  row.dTransDate = f.Date(4);
  row.iTransNo = f.Int<qint16>(8);
  row.strPmtNoYr = f.ShortString(12, kLabelWidth);
  row.fltPmt = static_cast<long double>(f.Real(40)) + f.Real(56);
  row.fltAdvance = f.Real(64);
  row.fltPrincipalPaid = f.Real(72);
  row.fltInterestAccrued = row.fltInterestPaid = f.Real(88);
  row.fltBalance = row.fltPrincipalBalance = f.Real(112);
  row.iOddDays = f.Int<qint16>(124);
  row.fltPeriods = std::bit_cast<double>(f.Int<quint64>(128));
  row.sRate = f.Real(136);
  row.fltAccrualRate = f.Real(152);
  row.fltPeriodicRate = row.fltAccrualPeriodicRate = f.Real(160);
  row.fltDailyRate = row.fltAccrualDailyRate = f.Real(168);
  row.fltRunningPmt = f.Real(240);
  row.fltRunningPrincipalPaid = f.Real(256);
  row.fltRunningInterestAccrued = f.Real(272);
  row.PmtFreq = f.Code(280, 12);
  row.CmpFreq = f.Code(281, 12);
  row.Event = EventKind::Payment;
  row.ExactDays = 0;
  row.IsCalculated = 0;
}

} // namespace

quint8 AdjustLastMthdFrom(quint8 storedByte, quint8 current) {
  switch (storedByte) {
  case 0:
    return 4;
  case 1:
  case 2:
    return 0;
  default:
    return current;
  }
}

bool ReadOlderAmortBytes(QByteArrayView bytes, TOlderAmortLoan &loan, TTransactionsList &rows, QString *error) {
  try {
    constexpr qsizetype loanStart = kOlderHeaderSize + kOlderSkipSize;
    constexpr qsizetype rowsStart = loanStart + kOlderLoanSize;
    if (!bytes.startsWith(QByteArrayView("\x03" "Amt", 4)))
      throw TRefusal{kOlderNotThisLayout};
    if (bytes.size() < kOlderHeaderSize)
      throw TRefusal{"the file is shorter than its header"};
    const TFields header(bytes, 0, kOlderHeaderSize);
    if (header.Byte(17) != 1 || header.Byte(18) != 0)
      throw TRefusal{"the file's version is not one this program reads"};
    if (bytes.size() < rowsStart)
      throw TRefusal{"the file is shorter than its loan record"};

    TOlderAmortLoan readLoan;
    qint32 rowCount = 0;
    ReadLoan(TFields(bytes, loanStart, kOlderLoanSize), readLoan, rowCount);
    if ((bytes.size() - rowsStart) / kOlderRowSize < rowCount)
      throw TRefusal{"the file is shorter than the rows it announces"};

    TTransactionsList readRows;
    for (qint32 i = 0; i < rowCount; ++i) {
      TTransactionClass *row = readRows.NewRow();
      ReadRow(TFields(bytes, rowsStart + static_cast<qsizetype>(i) * kOlderRowSize, kOlderRowSize), *row);
    }
    loan = readLoan;
    rows.Swap(readRows);
    return true;
  } catch (const TRefusal &refusal) {
    if (error)
      *error = QString::fromLatin1(refusal.Why);
    return false;
  }
}

bool ReadOlderAmortFile(const QString &fileName, TOlderAmortLoan &loan, TTransactionsList &rows, QString *error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = file.errorString();
    return false;
  }
  // A schedule of this layout is a few megabytes at most; anything much
  // larger is not one.
  constexpr qint64 kLargest = kOlderHeaderSize + kOlderSkipSize + kOlderLoanSize + qint64(40000) * kOlderRowSize;
  if (file.size() > kLargest) {
    if (error)
      *error = QStringLiteral("the file is too large for a schedule of the older layout");
    return false;
  }
  const QByteArray bytes = file.readAll();
  return ReadOlderAmortBytes(bytes, loan, rows, error);
}

// The rows of a schedule file are read as the parser meets them, not from a
// tree of the whole document. What a row is made of must stay as it was:
// the first element of each name counts, others and unknown elements are
// passed over, a value's own text counts (comments, character references and
// CDATA included, text of elements inside it not), only the "Flow" children
// of the first "Schedule" are rows. Faults are reported in the order they
// always were: the document's form first, then the inputs and the loan, then
// the first faulty row.

#include "amort_test_support.h"

#include "frame/files/corvn_file_read_write.h"
#include "schedule/amort_transfer_rec.h"

#include <QFile>
#include <QRegularExpression>

using namespace amorttest;

namespace {

void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QString ReadText(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromLatin1(f.readAll());
}

class AmortFileRowsTest : public AmortTest {
protected:
  void SetUp() override {
    AmortTest::SetUp();
    Calc(Loan());
    ASSERT_EQ(buf_->RowCount(), 13);
    const QString path = dir_.filePath("good.amo");
    ASSERT_TRUE(buf_->SaveToFile(path));
    good_ = ReadText(path);
  }

  // Where the n-th row's element starts and ends (after its end tag).
  std::pair<qsizetype, qsizetype> FlowAt(const QString &text, int n) const {
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
      at = text.indexOf(QLatin1String("<Flow>"), at + 1);
    const qsizetype end = text.indexOf(QLatin1String("</Flow>"), at) + 7;
    return {at, end};
  }
  // Replaces within the n-th row only.
  QString InRow(QString text, int n, const QString &from, const QString &to) const {
    auto [at, end] = FlowAt(text, n);
    QString flow = text.mid(at, end - at);
    EXPECT_TRUE(flow.contains(from)) << qPrintable(from);
    flow.replace(from, to);
    return text.left(at) + flow + text.mid(end);
  }

  QString InRow(const QString &text, int n, const QRegularExpression &from, const QString &to) const {
    auto [at, end] = FlowAt(text, n);
    QString flow = text.mid(at, end - at);
    EXPECT_TRUE(flow.contains(from)) << qPrintable(from.pattern());
    flow.replace(from, to);
    return text.left(at) + flow + text.mid(end);
  }
  static QRegularExpression Element(const char *name) {
    return QRegularExpression(QStringLiteral("<%1(/>|>[^<]*</%1>)").arg(QLatin1String(name)));
  }

  // Reads the text as a file: the rows, or the reader's error.
  bool Read(const QString &text, TTransactionsList &rows, QString *error = nullptr) {
    const QString path = dir_.filePath("read.amo");
    WriteBytes(path, text.toLatin1());
    TcalcAmortTransferRec inputs = buf_->Inputs;
    TLoanRec loan = buf_->LoanRec;
    TAccountInfo account;
    long double apr = 0;
    TfrmAprInfoTransferClass aprInfo;
    TCorvnFileReadWrite rw;
    const bool ok = rw.ReadAmortization(path, rows, inputs, loan, account, apr, aprInfo);
    if (error)
      *error = rw.LastError();
    return ok;
  }
  QString ErrorOf(const QString &text) {
    TTransactionsList rows;
    QString error;
    EXPECT_FALSE(Read(text, rows, &error));
    EXPECT_EQ(rows.Count(), 0);
    return error;
  }

  QString good_;
};

} // namespace

TEST_F(AmortFileRowsTest, OddButValidRowsReadAsTheyAlwaysDid) {
  QString text = good_;
  // Row 1: values in another order and a second payment after the first.
  text = InRow(text, 1, "\t\t\t<sRate>0.12</sRate>\r\n", QString());
  text = InRow(text, 1, "<dTransDate>", "<sRate>0.12</sRate><dTransDate>");
  text = InRow(text, 1, "</Flow>", "<fltPmt>1.23</fltPmt><Note>x</Note></Flow>");
  // Row 2: attributes, a comment and a character reference in a value, a
  // CDATA section, a value with an element inside it.
  text = InRow(text, 2, "<sRate>0.12<", "<sRate a=\"b\">0.1<!-- one -->&#50;<");
  text = InRow(text, 2, "<fltPmt>888.49<", "<fltPmt><![CDATA[888.]]>49<");
  text = InRow(text, 2, "<iTransNo>2<", "<iTransNo>2<Part>7</Part><");
  // Row 3: a label of nothing but blanks around an element is an empty one,
  // which leaves the new row's label empty.
  text = InRow(text, 3, Element("strPmtNoYr"), "<strPmtNoYr> <b>x</b>\t</strPmtNoYr>");
  // (Last, since rows are found by their plain start tags.)
  text = InRow(text, 2, "<Flow>", "<Flow kind=\"2\">");
  // Something else inside the schedule (with a row of its own inside), and a
  // second schedule with a broken row: neither is read.
  text.replace("\t</Schedule>", "<Other><Flow><sRate>x</sRate></Flow></Other></Schedule>"
                                "<Schedule><Flow><sRate>x</sRate></Flow></Schedule>");

  TTransactionsList plain, rows;
  QString error;
  ASSERT_TRUE(Read(good_, plain, &error)) << qPrintable(error);
  ASSERT_TRUE(Read(text, rows, &error)) << qPrintable(error);
  ASSERT_EQ(plain.Count(), 13);
  ASSERT_EQ(rows.Count(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(rows[i]->iTransNo, i) << i;
    EXPECT_EQ(rows[i]->dTransDate, plain[i]->dTransDate) << i;
    EXPECT_EQ(rows[i]->fltPmt, plain[i]->fltPmt) << i;
    EXPECT_EQ(rows[i]->fltBalance, plain[i]->fltBalance) << i;
    EXPECT_EQ(rows[i]->sRate, plain[i]->sRate) << i;
    EXPECT_EQ(rows[i]->PmtFreq, plain[i]->PmtFreq) << i;
    if (i != 3) {
      EXPECT_EQ(rows[i]->strPmtNoYr, plain[i]->strPmtNoYr) << i;
    }
  }
  EXPECT_EQ(D(rows[1]->fltPmt), 888.49); // not 1.23
  EXPECT_EQ(D(rows[2]->sRate), 0.12);
  EXPECT_EQ(rows[3]->strPmtNoYr, QString());
}

TEST_F(AmortFileRowsTest, RowFaultsAreNamedAndComeAfterTheDocumentsAndTheLoans) {
  const QString twelve = InRow(good_, 3, "<sRate>0.12<", "<sRate>twelve<");
  const QString thirteen = InRow(twelve, 5, "<sRate>0.12<", "<sRate>thirteen<");
  const QString cut = twelve.left(twelve.size() - 40);
  const QString loanFault = QString(twelve).replace("<PYR>6<", "<PYR>12<");

  const QString rowError = ErrorOf(thirteen);
  EXPECT_TRUE(rowError.contains("Flow/sRate \"twelve\"")) << qPrintable(rowError);
  EXPECT_EQ(ErrorOf(twelve), rowError);
  // A document cut short is refused as such, whatever its rows hold.
  EXPECT_EQ(ErrorOf(cut), ErrorOf(good_.left(good_.size() - 40)));
  EXPECT_NE(ErrorOf(cut), rowError);
  // The loan's fault is the one reported.
  EXPECT_EQ(ErrorOf(loanFault), ErrorOf(QString(good_).replace("<PYR>6<", "<PYR>12<")));
  EXPECT_TRUE(ErrorOf(loanFault).contains("PYR")) << qPrintable(ErrorOf(loanFault));

  struct Case {
    const char *what, *from, *to, *named;
  };
  const Case cases[] = {
      {"missing date", "<dTransDate>02/01/2024</dTransDate>", "", "Flow/dTransDate"},
      {"empty payment", "<fltPmt>888.49</fltPmt>", "<fltPmt></fltPmt>", "Flow/fltPmt"},
      {"row number too large", "<iTransNo>1<", "<iTransNo>40000<", "Flow/iTransNo \"40000\""},
      {"row kind 3", "<Event>2<", "<Event>3<", "Flow/Event \"3\""},
      {"frequency 13", "<PmtFreq>6<", "<PmtFreq>13<", "Flow/PmtFreq \"13\""},
      {"not a truth value", "<IsExtraPmt>False<", "<IsExtraPmt>maybe<", "Flow/IsExtraPmt \"maybe\""},
  };
  for (const Case &c : cases) {
    const QString error = ErrorOf(InRow(good_, 1, QLatin1String(c.from), QLatin1String(c.to)));
    EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.what << ": " << qPrintable(error);
  }
  const QString error = ErrorOf(InRow(good_, 1, Element("strPmtNoYr"), "<Label/>"));
  EXPECT_TRUE(error.contains("Flow/strPmtNoYr")) << qPrintable(error);
}

TEST_F(AmortFileRowsTest, TheDocumentsOwnChecksReachIntoTheRows) {
  // Elements nested past the limit inside a value, and a name the file's
  // encoding can't hold, are refused inside rows as anywhere else.
  QString deep;
  for (int i = 0; i < kMaxXmlDepth; ++i)
    deep += "<d>";
  for (int i = 0; i < kMaxXmlDepth; ++i)
    deep += "</d>";
  EXPECT_TRUE(ErrorOf(InRow(good_, 2, "<sRate>0.12<", "<sRate>0.12" + deep + "<")).contains("nested too deeply"));
  QString text = InRow(good_, 2, "</Flow>", QString::fromUtf8("<\u03a9>1</\u03a9></Flow>"));
  const QString path = dir_.filePath("name.amo");
  WriteBytes(path, text.toUtf8().replace("windows-1252", "UTF-8"));
  TTransactionsList rows;
  TcalcAmortTransferRec inputs = buf_->Inputs;
  TLoanRec loan = buf_->LoanRec;
  TAccountInfo account;
  long double apr = 0;
  TfrmAprInfoTransferClass aprInfo;
  TCorvnFileReadWrite rw;
  EXPECT_FALSE(rw.ReadAmortization(path, rows, inputs, loan, account, apr, aprInfo));
  EXPECT_TRUE(rw.LastError().contains("windows-1252")) << qPrintable(rw.LastError());
}

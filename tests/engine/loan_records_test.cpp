#include "engine/calculator_kinds.h"
#include "engine/code_tables.h"
#include "engine/loan_records.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(CalculatorRecs, SixKindsWithNamesVersionsAndLastInputFiles) {
  InitOptionLists(); // start-up sets the translated names here
  struct Row {
    const TCalculatorRec &rec;
    const char *name;
    int major;
    const char *ext;
    const char *lastFile;
  };
  const Row rows[] = {
      {LoanMatrixCalcRec, "LoanMatrix", 1, "lmx", "Last.lmx"},
      {DebtAdviserCalcRec, "DR", 1, "dr", "Last.dr"},
      {AmortCalcRec, "Voro Rovuz", 1, "amo", "Last.amo"},
      {LeaseBuyCalcRec, "LB", 2, "lb", "Last.lb"},
      {LoanCompareCalcRec, "pnt", 2, "lca", "Last.lca"},
      {RefinanceCalcRec, "ref", 2, "ref", "Last.ref"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row &r = rows[i];
    EXPECT_EQ(&r.rec, &CalculatorRecs[i]) << "table order";
    EXPECT_EQ(r.rec.Name, r.name);
    EXPECT_EQ(r.rec.MajorVersion, r.major);
    EXPECT_EQ(r.rec.MinorVersion, 0);
    EXPECT_EQ(r.rec.Extension, r.ext);
    EXPECT_EQ(r.rec.LastInputsFileName(), r.lastFile);
  }
}

// A translation of the string table renames the three translated kinds (the
// writer and the reader's check alike), and only those.
TEST(CalculatorRecs, TranslatedNamesFollowTheStringTable) {
  class Upper : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char *, int) const override {
      return QByteArray(context) == "StringTable" ? QString::fromUtf8(text).toUpper() : QString();
    }
  } upper;
  QCoreApplication::installTranslator(&upper);
  InitCalculatorRecs();
  QCoreApplication::removeTranslator(&upper);
  EXPECT_EQ(AmortCalcRec.Name, "VORO ROVUZ");
  EXPECT_EQ(RefinanceCalcRec.Name, "REF");
  EXPECT_EQ(LoanCompareCalcRec.Name, "pnt");
  InitCalculatorRecs();
  EXPECT_EQ(AmortCalcRec.Name, "Voro Rovuz");
}

TEST(AccountInfo, FieldsByIndexFollowTheElementOrder) {
  TAccountInfo a;
  for (int i = 0; i < TAccountInfo::FieldCount; ++i)
    a.Field(i) = QString::fromLatin1(TAccountInfo::FieldNames[i]);
  EXPECT_EQ(a.ID, "ID");
  EXPECT_EQ(a.Initial, "Initial");
  EXPECT_EQ(a.Business, "Business");
  EXPECT_EQ(a.Zip, "Zip");
  EXPECT_EQ(a.Extn, "Extn");
  EXPECT_EQ(a.State, "State");
  const int widths[] = {20, 25, 1, 25, 40, 40, 40, 40, 10, 40, 12, 12, 10, 2};
  for (int i = 0; i < TAccountInfo::FieldCount; ++i)
    EXPECT_EQ(TAccountInfo::FieldWidths[i], widths[i]) << TAccountInfo::FieldNames[i];
}

TEST(AccountInfo, AssignCopiesAndIgnoresNull) {
  AccountInfo().FName = "Ann";
  TAccountInfo copy;
  copy.Assign(&AccountInfo());
  EXPECT_EQ(copy.FName, "Ann");
  copy.Assign(nullptr);
  EXPECT_EQ(copy.FName, "Ann");
  AccountInfo() = TAccountInfo();
}

TEST(LoanRec, AssignCopiesEveryFieldAndIgnoresNull) {
  TLoanRec a;
  a.LoanNo = "L-1";
  a.fltPV = 10000.125L;
  a.sRate = 7.1f;
  a.dFirstPmtDate = 45000;
  a.USRule = true;
  a.Zip = "12345";
  a.DaysInYear = 3;
  TLoanRec b;
  b.Assign(&a);
  EXPECT_EQ(b, a);
  b.Assign(nullptr);
  EXPECT_EQ(b, a);
}

} // namespace

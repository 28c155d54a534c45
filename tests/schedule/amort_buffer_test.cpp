#include "tests/schedule/amort_test_support.h"

#include "engine/code_tables.h"

using namespace amorttest;

namespace {

using AmortInputs = AmortTest;

TEST_F(AmortInputs, NewBufferStartsFromThePublishersValues) {
  const TcalcAmortTransferRec &in = buf_->Inputs;
  EXPECT_EQ(in.Captions[AmortCaption::Amount], "&Amount of Loan?:");
  EXPECT_EQ(in.Captions[AmortCaption::Periods], "Initial &Periods? (#):");
  EXPECT_EQ(in.Captions[AmortCaption::AmortMthd], "Amorti&zing Method?:");
  EXPECT_EQ(in.Captions[AmortCaption::RunningTotals], "Running Totals:");
  EXPECT_TRUE(in.Captions[11].isEmpty());
  EXPECT_EQ(in.oedPVValue, 0);
  EXPECT_EQ(in.oedNumPmtsValue, 0);
  EXPECT_EQ(in.cbxPYRXfer.Index, 5);
  EXPECT_EQ(in.cbxPYRXfer.Items.size(), 11);
  EXPECT_EQ(in.cbxCmpPYRXfer.Index, 6);
  EXPECT_EQ(in.cbxCmpPYRXfer.Items.size(), 13);
  EXPECT_EQ(in.cbxAmortMthdXfer.Index, 0);
  EXPECT_EQ(buf_->PYR, 6);
  EXPECT_EQ(buf_->CmpPYR, 6);
  EXPECT_EQ(buf_->PointsPaidMthd, 1);
  EXPECT_EQ(buf_->LongInterestPmtMthd, 3);
  EXPECT_EQ(buf_->ShortInterestPmtMthd, 2);
  EXPECT_EQ(buf_->DaysInYear, 0);
  EXPECT_EQ(buf_->FiscalYearEnd, 12);
  // A new buffer has both menu flags off; a reset turns them on.
  EXPECT_FALSE(buf_->ForcePmtCalc);
  EXPECT_FALSE(buf_->RecalcPmtAfterZero);
  buf_->BalloonPmt = 100;
  buf_->iIntOnlyPeriods = 4;
  buf_->InitInputs();
  EXPECT_TRUE(buf_->ForcePmtCalc);
  EXPECT_TRUE(buf_->RecalcPmtAfterZero);
  EXPECT_EQ(buf_->BalloonPmt, 0);
  EXPECT_EQ(buf_->iIntOnlyPeriods, 0);
}

TEST_F(AmortInputs, FirstPaymentDateFollowsToday) {
  struct Case {
    QDate today;
    QDate firstPayment;
  };
  const Case cases[] = {
      {QDate(2024, 3, 15), QDate(2024, 5, 1)},  {QDate(2024, 3, 1), QDate(2024, 4, 1)},
      {QDate(2024, 12, 15), QDate(2025, 2, 1)}, {QDate(2024, 12, 1), QDate(2025, 1, 1)},
      {QDate(2024, 11, 30), QDate(2025, 1, 1)},
  };
  for (const Case &c : cases) {
    facts_.Facts().now = QDateTime(c.today, QTime(8, 0));
    buf_->InitInputs();
    EXPECT_DOUBLE_EQ(buf_->Inputs.oedOrgDateValue, Date(c.today.year(), c.today.month(), c.today.day()))
        << c.today.toString(Qt::ISODate).toStdString();
    EXPECT_DOUBLE_EQ(buf_->Inputs.oedFirstPmtDateValue,
                     Date(c.firstPayment.year(), c.firstPayment.month(), c.firstPayment.day()))
        << c.today.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(AmortInputs, OptionsPageDefaultsAndLists) {
  const TcalcAmortOptionsTransferRec &o = buf_->Options;
  EXPECT_TRUE(o.Lastenteredcalculation);
  EXPECT_FALSE(o.Defaults);
  EXPECT_TRUE(o.Publishers);
  EXPECT_FALSE(o.Local || o.Global);
  EXPECT_EQ(o.OptionCaptions[3], "Days In Year?:");
  EXPECT_EQ(o.OptionCaptions[13], "Points?:");
  EXPECT_EQ(o.lDefaultPYRText.Index, 5);
  EXPECT_EQ(o.lDefaultCmpPYRText.Index, 6);
  EXPECT_EQ(o.DefaultPointsPaidMthdText.Index, 1);
  EXPECT_EQ(o.DefaultLongInterestPmtMthdText.Index, 3);
  EXPECT_EQ(o.DefaultLongInterestCalcMthdText.Index, 2);
  EXPECT_EQ(o.DefaultShortInterestPmtMthdText.Index, 2);
  EXPECT_EQ(o.DefaultShortInterestCalcMthdText.Index, 2);
  // The page's rounding list leaves out "Specific Line".
  EXPECT_EQ(o.DefaultRoundingMthd.Items,
            QStringList({"Last Payment", "First Loan", "Balloon", "Open Balance", "Ignore"}));
  EXPECT_EQ(o.lDefaultlDaysPerYearText.Items, QStringList({"360", "364", "365"}));
  EXPECT_TRUE(o.OptionNotes[2].endsWith("{Preferences} {Loan Settings}."));
  // Days-in-year index 2 is 365; the table's 366 is not offered.
  buf_->SetDaysInYear(2);
  EXPECT_EQ(DaysInYearTable[buf_->DaysInYear], 365);
  buf_->SetDaysInYear(3);
  EXPECT_EQ(buf_->DaysInYear, 2);
}

TEST_F(AmortInputs, SetInputsDerivesTheCodes) {
  struct Case {
    const char *name;
    int method, pmtIndex, cmpIndex;
    int wantPmtIndex, wantCmpIndex, wantPYR, wantCmpPYR;
    float wantRate;
    bool notRule78, notNoInterestOrRule78;
  };
  const Case cases[] = {
      {"normal weekly daily", 0, 1, 1, 1, 1, 2, 1, 7.5f, true, true},
      // The Canadian kind works monthly: weekly / daily become monthly.
      {"canadian", 1, 1, 1, 5, 6, 6, 6, 7.5f, true, true},
      {"no interest clears the rate", 4, 5, 6, 5, 6, 6, 6, 0, true, false},
      {"rule of 78", 5, 5, 6, 5, 6, 6, 6, 7.5f, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TcalcAmortTransferRec in = Loan(10000, 12, 7.5f);
    in.cbxAmortMthdXfer.Index = c.method;
    in.cbxPYRXfer.Index = c.pmtIndex;
    in.cbxCmpPYRXfer.Index = c.cmpIndex;
    buf_->SetInputs(in);
    EXPECT_EQ(buf_->AmortMthd, c.method);
    EXPECT_EQ(buf_->Inputs.cbxPYRXfer.Index, c.wantPmtIndex);
    EXPECT_EQ(buf_->Inputs.cbxCmpPYRXfer.Index, c.wantCmpIndex);
    EXPECT_EQ(buf_->PYR, c.wantPYR);
    EXPECT_EQ(buf_->CmpPYR, c.wantCmpPYR);
    EXPECT_EQ(buf_->Inputs.oedRateValue, c.wantRate);
    EXPECT_EQ(buf_->NotRule78, c.notRule78);
    EXPECT_EQ(buf_->NotNoInterestOrRule78, c.notNoInterestOrRule78);
    TcalcAmortTransferRec out;
    buf_->GetInputs(out);
    EXPECT_EQ(out.cbxPYRXfer.Index, c.wantPmtIndex);
    EXPECT_EQ(out.oedPVValue, 10000);
  }
  // An index outside its list keeps the current choice and its code.
  TcalcAmortTransferRec in = Loan();
  in.cbxPYRXfer.Index = -1;
  in.cbxAmortMthdXfer.Index = 6;
  buf_->SetInputs(in);
  EXPECT_EQ(buf_->PYR, 6);
  EXPECT_EQ(buf_->AmortMthd, 5);
}

TEST_F(AmortInputs, GetCaptionsHandsFreshListsWithTheIndexes) {
  TcalcAmortTransferRec in;
  TcalcAmortOptionsTransferRec opt;
  buf_->GetCaptions(in, opt);
  EXPECT_EQ(in.Captions[AmortCaption::Rate], "Annual &Rate?:");
  EXPECT_EQ(in.cbxPYRXfer.Items, buf_->PaymentFreqList);
  EXPECT_EQ(in.cbxPYRXfer.Index, 5);
  EXPECT_EQ(in.cbxPYRXfer.Text, "Monthly");
  EXPECT_EQ(opt.DefaultAccelMthdText.Items, QStringList({"No Acceleration", "Half Monthly", "Prepaid Principal"}));
  EXPECT_EQ(opt.OptionNotes, buf_->Options.OptionNotes);
  // A copy, not the buffer's own list.
  in.cbxPYRXfer.Items.clear();
  EXPECT_EQ(buf_->PaymentFreqList.size(), 11);
}

TEST_F(AmortInputs, LocalDefaultsFillTheInputsAndCodes) {
  TcalcAmortOptionsTransferRec o = buf_->Options;
  o.lDefaultRateText = 6.5f;
  o.lDefaultPointsText = 1.5f;
  o.lDefaultPYRText.Index = 7;      // Quarterly
  o.lDefaultCmpPYRText.Index = 8;   // Quarterly
  o.lDefaultAmortMthdText.Index = 2;
  o.lDefaultlDaysPerYearText.Index = 2;
  o.DefaultAccelMthdText.Index = 2;
  o.DefaultPointsPaidMthdText.Index = 1; // With First
  o.DefaultLongInterestPmtMthdText.Index = 0;
  o.DefaultLongInterestCalcMthdText.Index = 4;
  o.DefaultShortInterestPmtMthdText.Index = 1;
  o.DefaultShortInterestCalcMthdText.Index = 1;
  o.DefaultRoundingMthd.Index = 4;
  buf_->SetOptions(o);
  buf_->ApplyLocalDefaults();
  EXPECT_EQ(buf_->Inputs.oedRateValue, 6.5f);
  EXPECT_EQ(buf_->Inputs.oedPointsValue, 1.5f);
  EXPECT_EQ(buf_->Inputs.cbxPYRXfer.Index, 7);
  EXPECT_EQ(buf_->PYR, 8);
  EXPECT_EQ(buf_->CmpPYR, 8);
  EXPECT_EQ(buf_->AmortMthd, 2);
  EXPECT_EQ(buf_->DaysInYear, 2);
  EXPECT_EQ(buf_->AccelMthd, 2);
  EXPECT_EQ(buf_->PointsPaidMthd, 2);
  EXPECT_EQ(buf_->LongInterestPmtMthd, 0);
  EXPECT_EQ(buf_->LongInterestCalcMthd, 4);
  EXPECT_EQ(buf_->ShortInterestPmtMthd, 1);
  EXPECT_EQ(buf_->ShortInterestCalcMthd, 1);
  // The rounding shown on the page is never applied.
  EXPECT_EQ(buf_->AdjustLastMthd, 0);
}

TEST_F(AmortInputs, GlobalDefaultsComeFromTheSettingsStore) {
  AppInfo->SetRate(7.25f);
  AppInfo->SetPoints(2);
  AppInfo->SetPYR(7);    // Quarterly
  AppInfo->SetCmpPYR(1); // Daily
  AppInfo->SetAmortMthd(3);
  AppInfo->SetYearLength(2);
  AppInfo->SetApplyUS(1);
  AppInfo->SetAmortPointsAre(2); // Amortized
  buf_->ApplyGlobalDefaults();
  EXPECT_EQ(buf_->Inputs.oedRateValue, 7.25f);
  EXPECT_EQ(buf_->Inputs.oedPointsValue, 2.0f);
  EXPECT_EQ(buf_->PYR, 8);
  EXPECT_EQ(buf_->CmpPYR, 1);
  EXPECT_EQ(buf_->AmortMthd, 3);
  EXPECT_EQ(buf_->DaysInYear, 2);
  EXPECT_EQ(buf_->USRule, 1);
  EXPECT_EQ(buf_->PointsPaidMthd, 3);
}

TEST_F(AmortInputs, OptionsSurviveTheSettingsStore) {
  // A first run (no section) keeps every default.
  buf_->LoadOptions("Amortization");
  EXPECT_TRUE(buf_->Options.Publishers);
  EXPECT_TRUE(buf_->Options.Lastenteredcalculation);
  EXPECT_EQ(buf_->Options.DefaultLongInterestPmtMthdText.Index, 3);

  TcalcAmortOptionsTransferRec o = buf_->Options;
  o.Lastenteredcalculation = false;
  o.Defaults = true;
  o.Local = true;
  o.Publishers = false;
  o.lDefaultRateText = 7.1f;
  o.lDefaultPointsText = 0.5f;
  o.lDefaultCmpPYRText.Index = 12;
  o.DefaultShortInterestCalcMthdText.Index = 0;
  buf_->SetOptions(o);
  buf_->SaveOptions("Amortization");
  EXPECT_EQ(AppInfo->ReadString("Amortization", "lDefaultCmpPYRText", ""), "12");

  TbufVoroRovuz other;
  other.LoadOptions("Amortization");
  TcalcAmortOptionsTransferRec back;
  other.GetOptions(back);
  EXPECT_FALSE(back.Lastenteredcalculation);
  EXPECT_TRUE(back.Defaults);
  EXPECT_TRUE(back.Local);
  EXPECT_FALSE(back.Publishers);
  EXPECT_EQ(back.lDefaultRateText, 7.1f);
  EXPECT_EQ(back.lDefaultPointsText, 0.5f);
  EXPECT_EQ(back.lDefaultCmpPYRText.Index, 12);
  EXPECT_EQ(back.DefaultShortInterestCalcMthdText.Index, 0);

  // An index outside its list keeps the value the record holds.
  AppInfo->WriteInteger("Amortization", "lDefaultPYRText", 11);
  AppInfo->WriteInteger("Amortization", "lDefaultlDaysPerYearText", 3);
  TbufVoroRovuz third;
  third.LoadOptions("Amortization");
  EXPECT_EQ(third.Options.lDefaultPYRText.Index, 5);
  EXPECT_EQ(third.Options.lDefaultlDaysPerYearText.Index, 0);
}

TEST_F(AmortInputs, CopyTransferRecCopiesValuesAndKeepsTheTargetsLists) {
  TcalcAmortTransferRec source = buf_->Inputs;
  source.oedPVValue = 5000;
  source.oedNumPmtsValue = 24;
  source.oedRateValue = 8;
  source.oedOrgDateValue = Date(2024, 1, 1);
  source.cbxPYRXfer.Index = 7;
  source.cbxPYRXfer.Text = "Quarterly";
  source.cbxPYRXfer.Items = QStringList({"elsewhere"});
  source.oedPointsValue = 1.25f;
  TcalcAmortTransferRec target;
  target.cbxPYRXfer.Items = QStringList({"mine"});
  TbufVoroRovuz::CopyTransferRec(&source, &target);
  EXPECT_EQ(target.oedPVValue, 5000);
  EXPECT_EQ(target.oedNumPmtsValue, 24);
  EXPECT_EQ(target.oedRateValue, 8.0f);
  EXPECT_EQ(target.oedOrgDateValue, Date(2024, 1, 1));
  EXPECT_EQ(target.cbxPYRXfer.Index, 7);
  EXPECT_EQ(target.cbxPYRXfer.Text, "Quarterly");
  EXPECT_EQ(target.cbxPYRXfer.Items, QStringList({"mine"}));
  EXPECT_EQ(target.oedPointsValue, 1.25f);
  EXPECT_EQ(target.Captions[AmortCaption::Amount], "&Amount of Loan?:");

  const auto e = ErrorOf<ECashScheduleException>([&] { TbufVoroRovuz::CopyTransferRec(&source, nullptr); });
  EXPECT_EQ(e.Code(), 1032);
  EXPECT_EQ(e.Message(), "Programming error - Transaction record not allocated.");
}

TEST_F(AmortInputs, RecentFilesAreWrittenWhenTheyChange) {
  buf_->SetRecentFile1("/data/a.amo");
  buf_->SetRecentFile2("/data/b.amo");
  EXPECT_EQ(AppInfo->ReadString("Amortization", "RecentFileName1", ""), "/data/a.amo");
  TbufVoroRovuz other;
  other.SettingsSection = "Amortization";
  other.LoadRecentFiles();
  EXPECT_EQ(other.RecentFiles[0], "/data/a.amo");
  EXPECT_EQ(other.RecentFiles[1], "/data/b.amo");
  EXPECT_TRUE(other.RecentFiles[2].isEmpty());
}

TEST_F(AmortInputs, LoanSettingSettersIgnoreIndexesOutsideTheirLists) {
  buf_->SetAccelMthd(2);
  buf_->SetAccelMthd(3);
  EXPECT_EQ(buf_->AccelMthd, 2);
  buf_->SetPointsPaidMthd(0);
  EXPECT_EQ(buf_->PointsPaidMthd, 1);
  buf_->SetPointsPaidMthd(3);
  EXPECT_EQ(buf_->PointsPaidMthd, 1);
  buf_->SetAdjustLastMthd(4);
  buf_->SetAdjustLastMthd(-1);
  EXPECT_EQ(buf_->AdjustLastMthd, 4);
  buf_->SetTwiceMonthlyMthd(13);
  EXPECT_EQ(buf_->TwiceMonthlyMthd, 13);
  buf_->SetUSRule(2);
  EXPECT_EQ(buf_->USRule, 0);
}

} // namespace

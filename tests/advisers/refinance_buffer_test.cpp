// The refinance buffer: the worked example through the buffer (figures from
// python3 decimal, see the analysis tests), clipboard text, printed page,
// last inputs, defaults and files.
#include "advisers/refinance_buffer.h"
#include "tests/calculators/calc_test_env.h"

#include "engine/advisor_equations.h"

#include <QFile>

#include <cstring>
#include <functional>

namespace {

class RefinanceBufferTest : public CalcTest {
protected:
  void FillExample(TbufRefinance &buf) {
    TAdvRefinTransferClass rec = buf.Inputs;
    rec.AssetValue = "House on Elm Street";
    rec.DeductXfer.Index = 0;
    rec.DeductXfer.Text = "Deductible";
    rec.PointsAreXfer.Text = "With First";
    rec.SoldAfterValue = 20;
    rec.ProTaxBracketValue = 20;
    rec.CurrentloanbalanceValue = 100000;
    rec.PmtsRemainingValue = 10;
    rec.CurrentRateValue = 8;
    rec.CurrentPYRXfer.Index = 10; // Annually
    rec.CurrentPYRXfer.Text = "Annually";
    rec.NewPVValue = 100000;
    rec.NumPmtsValue = 10;
    rec.PossibleRateValue = 6;
    rec.PossiblePYRXfer.Index = 10;
    rec.PossiblePYRXfer.Text = "Annually";
    buf.SetInputs(rec);
  }
};

int AdvisorCode(const std::function<void()> &f) {
  try {
    f();
  } catch (const EAdvisorException &e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST_F(RefinanceBufferTest, CalculatesTheWorkedExample) {
  TbufRefinance buf;
  buf.SetTitle("Refinance 1");
  EXPECT_EQ(buf.Inputs.ProposedPrompts[7], "Poin&ts?:");
  FillExample(buf);
  buf.Calculate();
  EXPECT_NEAR(static_cast<double>(buf.Analysis.CurrentPayment), 14902.95, 1e-9);
  EXPECT_NEAR(static_cast<double>(buf.Analysis.NewPayment), 13586.80, 1e-9);
  TAdvRefinTransferClass shown;
  buf.GetInputs(shown);
  ASSERT_EQ(shown.Narrative.size(), 5);
  EXPECT_EQ(shown.Narrative[4], "     Bottom line? Your total net SAVINGS will be $7,896.92. Why are you waiting? ");

  const QString clip = buf.ClipboardText();
  // Python's %-formatting of the same patterns gives these lines.
  EXPECT_TRUE(clip.startsWith("Refinance 1\r\n\r\nGeneral Information: \r\n\r\n"
                              "Asset being financed?:                     House on Elm Street\r\n"
                              "Interest & Points are?:                             Deductible\r\n"))
      << clip.toStdString();
  EXPECT_TRUE(clip.contains("Current loan balance?:                             $100,000.00\r\n"));
  EXPECT_TRUE(clip.contains("Annual Rate?:                                          8.0000%\r\n"));
  EXPECT_TRUE(clip.endsWith("Why are you waiting?  "));

  // A failed check keeps the narrative.
  TAdvRefinTransferClass rec = buf.Inputs;
  rec.CurrentRateValue = 0;
  buf.SetInputs(rec);
  EXPECT_EQ(AdvisorCode([&] { buf.Calculate(); }), 119);
  EXPECT_EQ(buf.Inputs.Narrative.size(), 5);

  buf.Print();
  ASSERT_EQ(pages_.Jobs().size(), 1u);
  const auto lines = pages_.LastJob().Pages.at(0).Lines();
  EXPECT_EQ(lines.at(0).at(0).Text, "Refinance 1");
  EXPECT_EQ(lines.at(1).at(0).Text, "General Information: ");
  EXPECT_TRUE(lines.at(7).at(0).Text.endsWith("0.00%")); // the discount rate: two decimals on paper
}

TEST_F(RefinanceBufferTest, DefaultsAndLastInputs) {
  TbufRefinance buf;
  FillExample(buf);
  buf.Options.DefaultAnnualRate = 7;
  buf.Options.DefaultCurrentPYR.Index = 5;
  buf.ApplyLocalDefaults();
  EXPECT_EQ(buf.Inputs.CurrentRateValue, 7);
  EXPECT_EQ(buf.Inputs.CurrentPYRXfer.Index, 5);
  EXPECT_EQ(buf.Inputs.PossibleRateValue, 6); // the possible loan stays
  EXPECT_EQ(buf.Inputs.PossiblePYRXfer.Index, 10);

  // The program-wide points choice: "First" is "With First", "Amortize" and
  // "Last" are "Amortized"; never an index outside the two entries.
  for (auto [stored, expected] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
    AppInfo->SetAmortPointsAre(static_cast<uint8_t>(stored));
    buf.ApplyGlobalDefaults();
    EXPECT_EQ(buf.Inputs.PointsAreXfer.Index, expected) << stored;
  }

  FillExample(buf);
  buf.SaveLastInputs("Refinance");
  TbufRefinance other;
  other.LoadLastInputs("Refinance");
  EXPECT_EQ(other.Inputs.AssetValue, "House on Elm Street");
  EXPECT_EQ(other.Inputs.DeductXfer.Index, 0);
  EXPECT_EQ(other.Inputs.CurrentPYRXfer.Index, 10);
  EXPECT_EQ(other.Inputs.NewPVValue, 100000);
}

TEST_F(RefinanceBufferTest, FilesAndOlderBinaryLayout) {
  TbufRefinance buf;
  FillExample(buf);
  const QString path = dir_.filePath("elm.ref");
  ASSERT_TRUE(buf.SaveToFile(path));
  TbufRefinance other;
  other.LoadFromFile(path);
  EXPECT_EQ(other.Inputs.AssetValue, "House on Elm Street");
  EXPECT_EQ(other.Inputs.PossibleRateValue, 6);

  QByteArray bytes(19 + 8643, '\0');
  bytes[0] = 3;
  bytes.replace(1, 3, "ref");
  bytes[17] = 1;
  auto put = [&bytes](int at, const auto &value) { std::memcpy(bytes.data() + 19 + at, &value, sizeof value); };
  bytes[19 + 2816] = 4;
  bytes.replace(19 + 2817, 4, "Boat");
  put(2847, qint32(1));
  put(3375, qint16(12));
  put(5472, 250000.0);
  put(5480, qint16(300));
  put(5486, qint32(5));
  put(8341, 240000.0);
  put(8355, qint32(5));
  put(8631, 1500.0);
  const QString older = dir_.filePath("old.ref");
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  other.LoadFromFile(older);
  EXPECT_EQ(other.Inputs.AssetValue, "Boat");
  EXPECT_EQ(other.Inputs.DeductXfer.Index, 1);
  EXPECT_EQ(other.Inputs.CurrentloanbalanceValue, 250000);
  EXPECT_EQ(other.Inputs.NewPVValue, 240000);
  EXPECT_EQ(other.Inputs.PenaltyValue, 1500);

  // A name longer than its field, or a short file: 124, nothing changes.
  bytes[19 + 2816] = 100;
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  EXPECT_EQ(AdvisorCode([&] { other.LoadFromFile(older); }), 124);
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(4000));
  }
  EXPECT_EQ(AdvisorCode([&] { other.LoadFromFile(older); }), 124);
  EXPECT_EQ(other.Inputs.AssetValue, "Boat");
  EXPECT_FALSE(other.SaveToFile(dir_.filePath("missing/x.ref")));
}

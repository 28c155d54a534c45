#pragma once
// The model behind the loan comparison window: two loans with their points
// and the year of the sale, compared by the loan comparison equation; the
// conclusion, the clipboard text, the printed page, and the last inputs and
// options kept in the settings.

#include "calculators/quick_calc_buffer.h"
#include "engine/loan_compare_equations.h"
#include "frame/files/adviser_transfer_recs.h"
#include "frame/files/corvn_file_read_write.h"

#include <QString>
#include <QStringList>

#include <array>

// The prompts of the inputs record, in the order of its Prompts.
enum TLoanComparePrompt : int {
  kLcPromptLoan1,
  kLcPromptLoan2,
  kLcPromptAmount,
  kLcPromptTerm,
  kLcPromptRate,
  kLcPromptPoints,
  kLcPromptPointsPaid,
  kLcPromptSoldAfter,
  kLcPromptIntro1,
  kLcPromptIntro2,
  kLcPromptIntro3,
  kLcPromptPage,
};

struct TadvPointsOptionsTransferClass : TCalcStartOptions {
  QString DefaultRateCaption;
  float DefaultRate = 0; // percent
  QString DefaultPointsCaption;
  float DefaultPoints = 0;
  QString DefaultPointsPdCaption;
  TDropDownXfer DefaultPointsPd;
  QString DefaultPYRCaption;
  TDropDownXfer DefaultPYR{5, {}, {}};
  QString DefaultCmpPYRCaption;
  TDropDownXfer DefaultCmpPYR{6, {}, {}};
};

class TbufLoanCompare : public TQuickCalcBuffer {
public:
  TbufLoanCompare();

  TadvPointsTransferClass Inputs;
  TadvPointsOptionsTransferClass Options;
  QStringList PYRList;        // 11 payment frequencies (index = code - 1)
  QStringList CmpPYRList;     // 13 compounding frequencies (index = code)
  QStringList PointsPaidList; // "With First", "Amortized"

  // The results of the last calculation, loan 1 and loan 2.
  std::array<TLoanCompareResult, 2> Results;

  TCalcStartOptions &StartOptions() override { return Options; }
  void InitInputs() override;
  void InitOptions() override;
  // Values, indices and choice texts from the window.
  void SetInputs(const TadvPointsTransferClass &rec);
  // Values and indices for the window, with the conclusion.
  void GetInputs(TadvPointsTransferClass &rec) const;
  // Values, the sale year and the six indices.
  static void CopyTransferRec(const TadvPointsTransferClass &source, TadvPointsTransferClass &dest);
  void ApplyLocalDefaults() override;
  void ApplyGlobalDefaults() override;
  void StartFrom(const TQuickCalcBuffer &source) override;
  // Checks 110..113, compares the loans and keeps the conclusion in
  // Inputs; a failure keeps the previous conclusion.
  void Calculate() override;
  // No conclusion (a loaded file whose values cannot be compared).
  void ClearConclusion() { Inputs.Conclusion.clear(); }
  void LoadLastInputs(const QString &section) override;
  void SaveLastInputs(const QString &section) const override;

  // Writes the inputs as a loan comparison document; false (with the
  // reason in LastFileError) when the file cannot be written.
  bool SaveToFile(const QString &fileName);
  // Reads a loan comparison document, else the older binary layout; a file
  // that is neither raises 124 and the inputs stay as they were.
  void LoadFromFile(const QString &fileName);
  // The values of an older binary file into rec (124 for a wrong header, a
  // short file or an index outside its list).
  void ReadOlderFile(const QByteArray &bytes, TadvPointsTransferClass &rec) const;
  QString LastFileError;

  // The printed page (the report printer's page handler).
  void PrintComparisonPage(PagePrinter &printer) const;

protected:
  std::vector<TSummaryLine> SummaryLines() const override;
  void LoadDefaultOptions(const QString &section) override;
  void SaveDefaultOptions(const QString &section) const override;

private:
  TLoanCompareInputs EquationInputs() const;
  advisor_equations::TadvLoanCompare equation_;
  TCorvnFileReadWrite fileReadWrite_;
};

#pragma once
// The model behind the refinance window: the general assumptions, the
// current loan and the possible new loan, handed to the refinance analysis;
// the narrative it writes, the clipboard text, the printed page, the last
// inputs and options kept in the settings, and the data files.

#include "calculators/quick_calc_buffer.h"
#include "engine/refinance_equations.h"
#include "frame/files/adviser_transfer_recs.h"
#include "frame/files/corvn_file_read_write.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

struct TAdvRefinOptionsTransferClass : TCalcStartOptions {
  std::array<QString, 7> Captions;
  TDropDownXfer DefaultCurrentPYR{5, {}, {}};
  float DefaultAnnualRate = 0; // percent
  float DefaultPoints = 0;     // percent
  TDropDownXfer DefaultDeduct;
  TDropDownXfer DefaultPointsAre;
  float DefaultDiscRate = 0;   // percent
  TDropDownXfer DefaultInvestDifference;
};

class TbufRefinance : public TQuickCalcBuffer {
public:
  TbufRefinance();

  TAdvRefinTransferClass Inputs;
  TAdvRefinOptionsTransferClass Options;
  QStringList DeductList;    // "Deductible", "Not Deductible"
  QStringList PointsAreList; // "With First", "Amortized"
  QStringList InvestList;    // "No", "Yes"
  QStringList PYRList;       // 11 payment frequencies (index = code - 1)
  advisor_equations::TadvRefinance Analysis;

  TCalcStartOptions &StartOptions() override { return Options; }
  void InitInputs() override;
  void InitOptions() override;
  // Names (cut to 30 characters), numbers, indices and choice texts.
  void SetInputs(const TAdvRefinTransferClass &rec);
  // Names, numbers and indices for the window, with the narrative.
  void GetInputs(TAdvRefinTransferClass &rec) const;
  // Every number and the five indices; names, prompts, texts stay.
  static void CopyTransferRec(const TAdvRefinTransferClass &source, TAdvRefinTransferClass &dest);
  void ApplyLocalDefaults() override;
  void ApplyGlobalDefaults() override;
  void StartFrom(const TQuickCalcBuffer &source) override;
  // The analysis (114..121); the narrative of a failed one stays.
  void Calculate() override;
  // No narrative (a loaded file whose values cannot be analysed).
  void ClearNarrative() { Inputs.Narrative.clear(); }
  void LoadLastInputs(const QString &section) override;
  void SaveLastInputs(const QString &section) const override;

  // False (the reason in LastFileError) when the file cannot be written.
  bool SaveToFile(const QString &fileName);
  // The data-file document, else the older binary layout; 124 for neither,
  // and the inputs stay as they were.
  void LoadFromFile(const QString &fileName);
  void ReadOlderFile(const QByteArray &bytes, TAdvRefinTransferClass &rec) const;
  QString LastFileError;

  void PrintRefinancePage(PagePrinter &printer) const;

protected:
  std::vector<TSummaryLine> SummaryLines() const override;
  void LoadDefaultOptions(const QString &section) override;
  void SaveDefaultOptions(const QString &section) const override;

private:
  TCorvnFileReadWrite fileReadWrite_;
};

#pragma once
// The refinance window: a wizard of three input pages (general
// assumptions, the current loan, the possible new loan), a "Results" page
// with the narrative and an "Options" page with the window's defaults,
// with the refinance data files (".ref"), a Reports and a Navigate menu.
// Next steps through the pages (wrapping around) and analyses when it
// reaches "Results".

#include "advisers/adviser_window.h"
#include "advisers/refinance_buffer.h"

#include <memory>

class QLineEdit;

class TadvRefinance : public TAdviserWindow {
  Q_OBJECT
public:
  explicit TadvRefinance(QWidget *owner);
  ~TadvRefinance() override;

  TbufRefinance &Buffer() override { return *buffer_; }
  QSize DefaultSize() const override { return {671, 511}; }

  QWidget *GeneralPage() const { return pgGeneral_; }
  QWidget *CurrentPage() const { return pgCurrent_; }
  QWidget *PossiblePage() const { return pgPossible_; }

  QLineEdit *oedAsset() const { return oedAsset_; }
  QComboBox *cbxDeduct() const { return cbxDeduct_; }
  QComboBox *cbxPointsAre() const { return cbxPointsAre_; }
  QComboBox *cbxInvestDifference() const { return cbxInvestDifference_; }
  TqdNumEdit *oedSoldAfter() const { return oedSoldAfter_; }
  TqdNumEdit *oedProTaxBracket() const { return oedProTaxBracket_; }
  TqdNumEdit *oedDiscountRate() const { return oedDiscountRate_; }
  QLineEdit *oedCurrentLender() const { return oedCurrentLender_; }
  TqdNumEdit *oedCurrentloanbalance() const { return oedCurrentloanbalance_; }
  TqdNumEdit *oedPmtsRemaining() const { return oedPmtsRemaining_; }
  TqdNumEdit *oedCurrentRate() const { return oedCurrentRate_; }
  QComboBox *cbxCurrentPYR() const { return cbxCurrentPYR_; }
  QLineEdit *oedPossibleLender() const { return oedPossibleLender_; }
  TqdNumEdit *oedNewPV() const { return oedNewPV_; }
  TqdNumEdit *oedNumPmts() const { return oedNumPmts_; }
  TqdNumEdit *oedPossibleRate() const { return oedPossibleRate_; }
  QComboBox *cbxPossiblePYR() const { return cbxPossiblePYR_; }
  TqdNumEdit *oedPoints() const { return oedPoints_; }
  TqdNumEdit *oedMisc() const { return oedMisc_; }
  TqdNumEdit *oedPenalty() const { return oedPenalty_; }
  QComboBox *cbxDefaultCurrentPYR() const { return cbxDefaultCurrentPYR_; }
  TqdNumEdit *oedDefaultAnnualRate() const { return oedDefaultAnnualRate_; }

  QAction *mnuNext() const { return mnuNext_; }
  QAction *mnuPrior() const { return mnuPrior_; }
  QAction *mnuOptions() const { return mnuOptions_; }
  QAction *mnuNarrativeRpt() const { return mnuNarrativeRpt_; }

protected:
  void LoadCaptions() override;
  void ReadInputs() override;
  void ShowInputValues() override;
  void ReadOptionControls(const TCalcStartOptions &flags) override;
  void ShowOptionControls() override;
  void SaveInputsTo(const QString &fileName) override;
  void LoadInputsFrom(const QString &fileName) override;
  void ForgetResult() override;
  QWidget *FirstInput() const override;
  int HelpContext() const override;
  void NextPage() override;
  bool NextEnabledOn(QWidget *page) const override;
  void PageEntered(QWidget *page) override;
  void PageLeft(QWidget *page) override;
  void AddKindMenus() override;

private:
  QWidget *BuildGeneralPage();
  QWidget *BuildCurrentPage();
  QWidget *BuildPossiblePage();
  QFormLayout *BuildLocalDefaults();
  void SetHelpContexts();

  std::unique_ptr<TbufRefinance> buffer_;
  TAdvRefinTransferClass rec_;
  QWidget *pgGeneral_ = nullptr, *pgCurrent_ = nullptr, *pgPossible_ = nullptr;
  QGroupBox *gbxGeneralInfo_ = nullptr, *gbxCurFinancing_ = nullptr, *gbxPossibleFinancing_ = nullptr;
  QLineEdit *oedAsset_ = nullptr, *oedCurrentLender_ = nullptr, *oedPossibleLender_ = nullptr;
  QComboBox *cbxDeduct_ = nullptr, *cbxPointsAre_ = nullptr, *cbxInvestDifference_ = nullptr,
            *cbxCurrentPYR_ = nullptr, *cbxPossiblePYR_ = nullptr;
  TqdNumEdit *oedSoldAfter_ = nullptr, *oedProTaxBracket_ = nullptr, *oedDiscountRate_ = nullptr,
             *oedCurrentloanbalance_ = nullptr, *oedPmtsRemaining_ = nullptr, *oedCurrentRate_ = nullptr,
             *oedNewPV_ = nullptr, *oedNumPmts_ = nullptr, *oedPossibleRate_ = nullptr, *oedPoints_ = nullptr,
             *oedMisc_ = nullptr, *oedPenalty_ = nullptr;
  std::array<QLabel *, 11> generalLabels_{};
  std::array<QLabel *, 7> currentLabels_{};
  std::array<QLabel *, 10> possibleLabels_{};
  std::array<QLabel *, 7> optionLabels_{};
  QComboBox *cbxDefaultCurrentPYR_ = nullptr, *cbxDefaultDeduct_ = nullptr, *cbxDefaultPointsAre_ = nullptr,
            *cbxDefaultInvestDifference_ = nullptr;
  TqdNumEdit *oedDefaultAnnualRate_ = nullptr, *oedDefaultPoints_ = nullptr, *oedDefaultDiscRate_ = nullptr;
  QMenu *mnuReports_ = nullptr, *mnuNavigate_ = nullptr;
  QAction *mnuNarrativeRpt_ = nullptr, *mnuGeneral_ = nullptr, *mnuCurrent_ = nullptr, *mnuPossible_ = nullptr,
          *mnuNarrative_ = nullptr, *mnuOptions_ = nullptr, *mnuPrior_ = nullptr, *mnuNext_ = nullptr;
};

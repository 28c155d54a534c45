/*
 * Declares TadvLoanComp, the TAdviserWindow subclass that owns a TbufLoanCompare and keeps two
 * columns of loan controls as TLoanControls. It overrides the base's caption, transfer, file, help
 * and page hooks, and its accessors expose the controls and the inputs page.
 */
#pragma once
// The loan comparison window: two loans side by side on an "Inputs" page,
// the written conclusion on a "Results" page and the window's defaults on
// an "Options" page, with the loan comparison data files (".lca").

#include "advisers/adviser_window.h"
#include "advisers/loan_compare_buffer.h"

#include <memory>

class TadvLoanComp : public TAdviserWindow {
  Q_OBJECT
public:
  explicit TadvLoanComp(QWidget *owner);
  ~TadvLoanComp() override;

  // Returns the owned buffer, which exists from construction until the window is destroyed.
  TbufLoanCompare &Buffer() override { return *buffer_; }
  // Design size passed to SetDesignSize in the constructor, with kMinHeight as the minimum height.
  QSize DefaultSize() const override { return {671, 511}; }

  // One loan's column of controls.
  struct TLoanControls {
    TqdNumEdit *pv = nullptr;
    TqdNumEdit *numPmts = nullptr;
    TqdNumEdit *rate = nullptr;
    QComboBox *pyr = nullptr;
    QComboBox *cmpPyr = nullptr;
    TqdNumEdit *points = nullptr;
    QComboBox *pointsPaid = nullptr;
  };
  // i must be 0 or 1, since loans_ holds exactly two entries.
  const TLoanControls &Loan(int i) const { return loans_[static_cast<size_t>(i)]; }
  TqdNumEdit *oedSoldAfter() const { return oedSoldAfter_; }
  QWidget *InputsPage() const { return inputsPage_; }
  TqdNumEdit *oedDefaultRate() const { return oedDefaultRate_; }
  TqdNumEdit *oedDefaultPoints() const { return oedDefaultPoints_; }
  QComboBox *cbxDefaultPointsPd() const { return cbxDefaultPointsPd_; }
  QComboBox *cbxDefaultPYR() const { return cbxDefaultPYR_; }
  QComboBox *cbxDefaultCmpPYR() const { return cbxDefaultCmpPYR_; }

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

private:
  QWidget *BuildInputsPage();
  QFormLayout *BuildLocalDefaults();
  void SetHelpContexts();

  // Owns the buffer that every transfer, calculation and file operation goes through.
  std::unique_ptr<TbufLoanCompare> buffer_;
  // Copy of the inputs record last read from the controls or last shown in them.
  TadvPointsTransferClass rec_;
  // Index 0 is the first loan's column, index 1 the second.
  std::array<TLoanControls, 2> loans_;
  TqdNumEdit *oedSoldAfter_ = nullptr;
  // NextPage, NextEnabledOn and PageEntered compare against this pointer to recognise the inputs
  // page.
  QWidget *inputsPage_ = nullptr;
  QGroupBox *gbxInputs_ = nullptr;
  QLabel *lLoan1_ = nullptr, *lLoan2_ = nullptr, *lPV_ = nullptr, *lNumPmts_ = nullptr, *lRate_ = nullptr,
         *lPoints_ = nullptr, *lPointsPaid_ = nullptr, *lSldAfter_ = nullptr, *lPYR_ = nullptr,
         *lCmpPYR_ = nullptr, *lText1_ = nullptr, *lText2_ = nullptr, *lText3_ = nullptr, *label5_ = nullptr;
  TqdNumEdit *oedDefaultRate_ = nullptr, *oedDefaultPoints_ = nullptr;
  QComboBox *cbxDefaultPointsPd_ = nullptr, *cbxDefaultPYR_ = nullptr, *cbxDefaultCmpPYR_ = nullptr;
  QLabel *lDefaultRate_ = nullptr, *lDefaultPoints_ = nullptr, *lDefaultPointsPd_ = nullptr,
         *lDefaultPYR_ = nullptr, *lDefaultCmpPYR_ = nullptr;
};

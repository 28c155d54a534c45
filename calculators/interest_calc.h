#pragma once
// The compound and simple interest calculator window. The number of days
// and the two dates follow each other: typing days moves the end date (or,
// for a negative count, the start date back); leaving a date recounts the
// days.

#include "calculators/interest_buffers.h"
#include "calculators/quick_calc_window.h"

class TcalcInterest : public TQuickCalcWindowOf<TbufInterest> {
  Q_OBJECT
public:
  explicit TcalcInterest(QWidget *owner);
  ~TcalcInterest() override;

  TqdNumEdit *oedPV = nullptr;
  TqdNumEdit *oedNumDays = nullptr;
  TqdNumEdit *oedRate = nullptr;
  QDateEdit *oedStartDate = nullptr;
  QLineEdit *StartDay = nullptr;
  QDateEdit *oedEndDate = nullptr;
  QLineEdit *EndDay = nullptr;
  QComboBox *cbxCmpPYR = nullptr;
  QComboBox *cbxDaysPerYear = nullptr;
  TqdNumEdit *oedInterest = nullptr;
  TqdNumEdit *oedFV = nullptr;
  TqdNumEdit *oedAPY = nullptr;
  TqdNumEdit *oedDailyRate = nullptr;

  TqdNumEdit *oedDefaultRate = nullptr;
  QComboBox *cbxDefaultCmpPYR = nullptr;
  QComboBox *cbxDefaultDaysPerYear = nullptr;

protected:
  void ReadInputs() override;
  void ShowInputValues() override;
  int HelpContext() const override { return 50; }

private:
  QLineEdit *AddDateRow(const TFieldMember<TcalcInterestTransferClass> &date,
                        const TFieldMember<TcalcInterestTransferClass> &day, const char *name, const char *dayName,
                        const char *labelName, int helpContext, QDateEdit *&edit);
  void ShowWeekdays();
  void oedNumDaysChange();
  void oedNumDaysExit();
  void DateChanged(QDateEdit *edit);

  bool settingDays_ = false;
};

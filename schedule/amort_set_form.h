#pragma once
// "Amortization Schedule Settings": the loan settings codes of the schedule
// in the window, for the current calculation only. The window hands the
// dialog its twelve codes, shows it, and when Changed() is true writes the
// getters' codes back through its buffer's setters.
//
// Nine codes are shown, each as the item index of its list, except:
//  - points paid: the list has no "None", so index i is code i + 1;
//  - rounding: the list has no "Specific Line" (code 3), so indexes 0 to 2
//    are codes 0 to 2 and indexes 3 and 4 are codes 4 and 5.
// The other three codes (twice-monthly days, odd-days and short-period
// interest calculation) are not shown and come back as they were given.

#include "frame/files/loan_matrix_transfer_rec.h" // TDropDownXfer

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Slots of the dialog's twelve choices (TAmortSettingsTransferRec::Choices).
namespace SettingsChoice {
inline constexpr int DaysInYear = 0, Accel = 1, PointsPaid = 2, Rounding = 3, USRule = 4, TwiceMonthly = 5,
                     Weekend = 6, LastDay = 7, LongPaid = 8, LongCalc = 9, ShortPaid = 10, ShortCalc = 11;
} // namespace SettingsChoice

struct TAmortSettingsTransferRec {
  // 0 days in year, 1 acceleration, 2 points paid, 3 rounding, 4 U.S. Rule,
  // 5 twice-monthly days, 6 weekend rule, 7 last day of month, 8 long
  // period heading, 9 odd-days interest paid when, 10 odd-days interest
  // calculation, 11 short period heading, 12 short-period interest paid
  // how, 13 short-period interest calculation.
  std::array<QString, 14> Captions;
  std::array<TDropDownXfer, 12> Choices;
};

// Fills the record's captions, lists and starting indexes.
class TbufAmortSettings {
public:
  TbufAmortSettings();
  TAmortSettingsTransferRec Rec;
};

class TfrmAmortSettings : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAmortSettings(QWidget *owner = nullptr);
  ~TfrmAmortSettings() override;

  // The schedule's codes, in this order.
  void SetSettings(int daysInYear, int accelMthd, int pointsPaidMthd, int twiceMonthlyMthd, int adjustWeekendMthd,
                   int adjustLastMthd, int lastDayMonth, int longInterestPmtMthd, int longInterestCalcMthd,
                   int shortInterestPmtMthd, int shortInterestCalcMthd, int usRule);

  // True when the user changed one of the lists and did not cancel.
  bool Changed() const { return changed_; }

  // The codes as OK left them (as SetSettings left them after any other
  // close). A list without a selection gives -1 (its code stays as it
  // was), except rounding, which then gives 0.
  int DaysInYear() const;
  int AccelMthd() const;
  int PointsPaidMthd() const;
  int AdjustLastMthd() const;
  int USRule() const;
  int AdjustWeekendMthd() const;
  int LastDayMonth() const;
  int LongInterestPmtMthd() const;
  int ShortInterestPmtMthd() const;
  int TwiceMonthlyMthd() const { return twiceMonthly_; }
  int LongInterestCalcMthd() const { return longCalc_; }
  int ShortInterestCalcMthd() const { return shortCalc_; }

  QGroupBox *gbxSettings = nullptr;
  QComboBox *cbxDaysPerYear = nullptr, *cbxAccelMthd = nullptr, *cbxPointsAre = nullptr,
            *cbxRoundingMthd = nullptr, *cbxUSRule = nullptr, *cbxWeekendAdjust = nullptr,
            *cbxLastDayMonthMthd = nullptr, *cbxLongInterestPmtMthd = nullptr, *cbxShortInterestPmtMthd = nullptr;
  QPushButton *btnClose = nullptr, *btnCancel = nullptr, *btnHelp = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  struct TShownList {
    QComboBox *combo;
    QLabel *label;
    int choice;  // slot in the record
    int caption; // caption slot
  };
  void ShowIndexes();
  void ReadIndexes();

  TbufAmortSettings buffer_;
  std::array<TShownList, 9> lists_{};
  bool changed_ = false;
  bool showing_ = false;
  bool closeBox_ = false;
  int twiceMonthly_ = 0;
  int longCalc_ = 0;
  int shortCalc_ = 0;
};

#pragma once
// The APR detail: the amounts, dates and counts behind the disclosed rate of
// a calculated schedule, shown in a modal dialog that prints them (Courier
// New 10) or copies them to the clipboard. The values come from
// TbufVoroRovuz::GetAPRDetail, in its order (0 amount of loan ... 25 APR).

#include "platform/page_printer.h"

#include <QDialog>
#include <QString>

#include <array>

class QDateEdit;
class QLabel;
class QPushButton;
class TqdNumEdit;

// The dialog's texts and values. Captions are in the order the dialog's
// labels list them; Values are in GetAPRDetail's order. Values 16 to 22
// are whole counts (16-bit), 23 to 25 single-precision reals.
struct TfrmAPRDetailTransferClass {
  std::array<QString, 26> Captions;
  std::array<double, 26> Values{};
};

class TbufAmortApr {
public:
  TbufAmortApr();
  void InitCaptions();
  // Copies the values, not the captions.
  void SetDetail(const TfrmAPRDetailTransferClass &detail);
  const TfrmAPRDetailTransferClass &Detail() const { return rec_; }
  QString Title;

  QString ClipboardText() const;
  // The clipboard receives the text only when it was built whole.
  void CopyToClipboard() const;
  void Print();

private:
  void PrintPage(PagePrinter &printer);
  QString Caption(int value) const;
  TfrmAPRDetailTransferClass rec_;
  PagePrinter printer_;
};

class TfrmAPRDetail : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAPRDetail(QWidget *parent = nullptr);
  ~TfrmAPRDetail() override;

  // Puts the values into the controls and shows the dialog modally; the
  // dialog's result.
  int ShowDetail(const std::array<double, 26> &values);
  // Shows the values without running the dialog (ShowDetail's first half).
  void SetValues(const std::array<double, 26> &values);
  void ReadDetail();
  void btnPrintClick();
  void btnCopyClick();

  TbufAmortApr &Buffer() { return buffer_; }
  // Controls by value number (dates: 13 to 15 are in DateEdits).
  std::array<TqdNumEdit *, 26> Edits{};
  std::array<QDateEdit *, 3> DateEdits{};
  std::array<QLabel *, 26> Labels{};
  QPushButton *btnPrint = nullptr, *btnCopy = nullptr, *btnHelp = nullptr, *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  TbufAmortApr buffer_;
  TfrmAPRDetailTransferClass rec_;
  bool placed_ = false;
};

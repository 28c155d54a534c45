#pragma once
// "Set Brolvex!'s Default Printer": chooses the printer the calculators'
// printed summaries go to. The choice is kept by name in the settings.

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class PagePrinter;

class TfrmSetPrinter : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSetPrinter(QWidget *owner = nullptr);
  ~TfrmSetPrinter() override;

  QListWidget *lstbxPrinters = nullptr;
  QLabel *lWinPrinter = nullptr;
  QLabel *WinPrinter = nullptr;
  QLabel *lAppPrinter = nullptr;
  QLabel *AppPrinter = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FormShow();
  void btnOKClick();
  void SelectListed(const QString &name);

  std::unique_ptr<PagePrinter> printer_;
  bool shown_ = false;
};

#pragma once
// The program's application object. Handlers run their bodies through
// guarded(); this is the last net for an error that escapes one anyway:
// instead of ending the program it is shown like any other error.

#include <QApplication>

namespace platform {

class TApplication : public QApplication {
public:
  TApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform

#pragma once
// The push buttons of the calculator and adviser windows: named (tests and
// scripts find them by name) and never taken as a default button by Enter,
// which belongs to the window's own keys.

#include <QLatin1String>
#include <QPushButton>

inline QPushButton *NewWindowButton(QWidget *parent, const char *objectName) {
  auto *b = new QPushButton(parent);
  b->setObjectName(QLatin1String(objectName));
  b->setAutoDefault(false);
  return b;
}

#pragma once
// Stands for a loaded .qm file: answers every string-table text in capitals,
// so a test can see which texts follow the translation layer.
#include <QByteArray>
#include <QString>
#include <QTranslator>

class UpperTranslator : public QTranslator {
public:
  bool isEmpty() const override { return false; }
  QString translate(const char *context, const char *sourceText, const char *, int) const override {
    if (QByteArray(context) == "StringTable")
      return QString::fromUtf8(sourceText).toUpper();
    return {};
  }
};

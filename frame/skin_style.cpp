#include "frame/skin_style.h"

#include "frame/skin_data.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QWidget>

namespace {

// Qt reports a sheet it cannot parse as a warning only; the probe catches it.
bool g_parseFailed = false;
QtMessageHandler g_previousHandler = nullptr;

void ProbeHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (message.contains(QLatin1String("Could not parse"))) {
    g_parseFailed = true;
    return;
  }
  if (g_previousHandler)
    g_previousHandler(type, context, message);
}

bool QtAccepts(const QString &sheet) {
  g_parseFailed = false;
  g_previousHandler = qInstallMessageHandler(ProbeHandler);
  {
    QWidget probe;
    probe.setStyleSheet(sheet);
    probe.ensurePolished();
  }
  qInstallMessageHandler(g_previousHandler);
  g_previousHandler = nullptr;
  return !g_parseFailed;
}

// The structure of the sheet: rules of "selectors { declarations }", with
// comments, strings and nothing after the last rule. Returns the line of the
// first fault, or 0.
int StructureFault(const QString &sheet, int &rules) {
  rules = 0;
  int line = 1;
  int depth = 0;
  bool selector = false;     // text seen before "{"
  QString declaration;       // text of the current declaration
  const auto checkDeclaration = [&declaration]() {
    const QString d = declaration.trimmed();
    declaration.clear();
    if (d.isEmpty())
      return true;
    const int colon = d.indexOf(QLatin1Char(':'));
    return colon > 0 && !d.left(colon).trimmed().isEmpty() && !d.mid(colon + 1).trimmed().isEmpty();
  };
  for (qsizetype i = 0; i < sheet.size(); ++i) {
    const QChar c = sheet[i];
    if (c == QLatin1Char('\n'))
      ++line;
    if (c == QLatin1Char('/') && i + 1 < sheet.size() && sheet[i + 1] == QLatin1Char('*')) {
      const qsizetype end = sheet.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0)
        return line;
      line += sheet.mid(i, end - i).count(QLatin1Char('\n'));
      i = end + 1;
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype end = sheet.indexOf(c, i + 1);
      if (end < 0)
        return line;
      if (depth > 0)
        declaration += sheet.mid(i, end - i + 1);
      i = end;
      continue;
    }
    if (c == QLatin1Char('{')) {
      if (depth > 0 || !selector)
        return line;
      depth = 1;
      selector = false;
      continue;
    }
    if (c == QLatin1Char('}')) {
      if (depth == 0 || !checkDeclaration())
        return line;
      depth = 0;
      ++rules;
      continue;
    }
    if (depth > 0) {
      if (c == QLatin1Char(';')) {
        if (!checkDeclaration())
          return line;
      } else {
        declaration += c;
      }
    } else if (!c.isSpace()) {
      if (c == QLatin1Char(';'))
        return line;
      selector = true;
    }
  }
  return depth > 0 || selector ? line : 0;
}

} // namespace

std::optional<QString> StyleSheetProblem(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString sheet = decoder.decode(bytes);
  if (decoder.hasError() || bytes.contains('\0'))
    return LoadStr(Sid::SSkinNotText);
  int rules = 0;
  if (const int line = StructureFault(sheet, rules))
    return LoadStr(Sid::SSkinSyntax).arg(line);
  if (rules == 0)
    return LoadStr(Sid::SSkinEmpty);
  if (!QtAccepts(sheet))
    return LoadStr(Sid::SSkinRejected);
  return std::nullopt;
}

bool ApplySkinFile(QWidget *parent, const QString &fileName, bool tell) {
  QFile file(fileName);
  std::optional<QString> problem = SkinFileRefusal(fileName);
  if (!problem && !file.open(QIODevice::ReadOnly))
    problem = LoadStr(Sid::SSkinUnreadable);
  else if (!problem)
    problem = StyleSheetProblem(file.read(kMaxSkinSize + 1));
  if (problem) {
    if (tell)
      platform::ShowWarning(parent, LoadStr(Sid::SSkinInvalid).arg(QFileInfo(fileName).fileName(), *problem));
    return false;
  }
  TSkinData &skin = SkinData();
  const QString previous = skin.SkinFile;
  const bool wasActive = skin.Active();
  skin.SkinFile = fileName;
  skin.SetActive(true);
  if (!skin.Active()) {
    // The engine could not take it after all: back to the look before.
    skin.SkinFile = previous;
    if (wasActive)
      skin.SetActive(true);
    if (tell)
      platform::ShowWarning(parent,
                            LoadStr(Sid::SSkinInvalid).arg(QFileInfo(fileName).fileName(), LoadStr(Sid::SSkinUnreadable)));
    return false;
  }
  return true;
}

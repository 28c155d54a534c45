#include "calculators/quick_calc_fields.h"

#include "engine/code_tables.h"
#include "engine/masks.h"
#include "engine/shared_utils.h"

QStringList ChoiceItems(TChoiceList list) {
  QStringList items;
  switch (list) {
  case TChoiceList::None:
    break;
  case TChoiceList::PaymentFreq:
    FillStringList(PaymentFreqStrs, items);
    break;
  case TChoiceList::CompoundingFreq:
    FillStringList(CompoundingFreqStrs, items);
    break;
  case TChoiceList::ArrearsAdvance:
    FillStringList(ArrearsAdvanceStrs, items);
    break;
  case TChoiceList::AmortMethod:
    FillStringList(AmortMethodStrs, items);
    break;
  case TChoiceList::DaysInYear:
    FillStringListN(DaysInYearStrs.data(), 3, items);
    break;
  }
  return items;
}

namespace calc_fields {

QString LineLabel(const QString &prompt, TLabelForm form) {
  switch (form) {
  case TLabelForm::AsStored:
    return prompt;
  case TLabelForm::WithoutTwoAccessKeys:
    return PromptLabel(PromptLabel(prompt));
  case TLabelForm::WithoutAccessKey:
    break;
  }
  return PromptLabel(prompt);
}

TSummaryLine FieldLine(TFieldKind kind, const QString &label, bool hasLabel, const FormatArg &value,
                       int labelWidth, const char *clip, const char *print) {
  const QString w = QString::number(labelWidth);
  QString clipFormat;
  QString printFormat;
  std::vector<FormatArg> args;
  if (hasLabel)
    args.push_back(label);
  args.push_back(value);
  switch (kind) {
  case TFieldKind::Money:
    clipFormat = QStringLiteral("%-") + w + QStringLiteral("s %16.2m\r\n");
    printFormat = QStringLiteral("\t%-") + w + QStringLiteral("s\t%16.2m");
    break;
  case TFieldKind::Count:
    clipFormat = QStringLiteral("%-") + w + QStringLiteral("s %16d\r\n");
    printFormat = QStringLiteral("\t%-") + w + QStringLiteral("s\t%16d");
    break;
  case TFieldKind::Rate:
    clipFormat = QStringLiteral("%-") + w + QStringLiteral("s %15.2n%1s\r\n");
    printFormat = QStringLiteral("\t%-") + w + QStringLiteral("s\t%15.4n%1s");
    args.push_back(QStringLiteral("%"));
    break;
  case TFieldKind::Choice:
    clipFormat = QStringLiteral("%-") + w + QStringLiteral("s %16s\r\n");
    printFormat = QStringLiteral("\t%-") + w + QStringLiteral("s\t%s");
    break;
  case TFieldKind::Date:
  case TFieldKind::Text:
  case TFieldKind::Number:
    clipFormat = QStringLiteral("%-") + w + QStringLiteral("s %16s\r\n");
    printFormat = QStringLiteral("\t%-") + w + QStringLiteral("s\t%16s");
    break;
  }
  if (clip)
    clipFormat = QString::fromLatin1(clip);
  if (print)
    printFormat = QString::fromLatin1(print);
  return {clipFormat, printFormat, std::move(args)};
}

FormatArg DateArg(double dayNumber) {
  return FormatDateTime(AppMasks().DateMask(true), dayNumber);
}

} // namespace calc_fields

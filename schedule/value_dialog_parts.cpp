#include "schedule/value_dialog_parts.h"

#include "frame/num_edit.h"
#include "platform/help_viewer.h"
#include "resources/string_table.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kOkHelp = 381;
constexpr int kHelpButtonHelp = 24;
} // namespace

TValueDialogParts BuildValueDialog(QDialog *dialog, std::initializer_list<QLabel *> notes, QLabel *prompt,
                                   TqdNumEdit *edit, int helpClickContext) {
  auto *layout = new QVBoxLayout(dialog);
  for (QLabel *note : notes) {
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto *group = new QGroupBox(dialog);
  auto *row = new QHBoxLayout(group);
  prompt->setBuddy(edit);
  row->addWidget(prompt);
  row->addWidget(edit, 1);
  layout->addWidget(group);
  layout->addStretch();

  TValueDialogParts parts;
  parts.ok = new QPushButton(LoadStr(Sid::SSwOK), dialog);
  parts.help = new QPushButton(LoadStr(Sid::SSwHelp), dialog);
  platform::SetHelpContext(parts.ok, kOkHelp);
  platform::SetHelpContext(parts.help, kHelpButtonHelp);
  QObject::connect(parts.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(parts.help, &QPushButton::clicked, dialog,
                   [helpClickContext] { platform::ShowHelpContext(helpClickContext); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(parts.ok);
  buttons->addWidget(parts.help);
  buttons->addStretch();
  layout->addLayout(buttons);
  platform::SetHelpContext(dialog, helpClickContext);
  platform::AddHelpKey(dialog);
  return parts;
}

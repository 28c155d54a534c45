#pragma once
// The layout the schedule's one-value dialogs share (balloon, one-time fees,
// interest-only periods): centred notes on top, a group with the prompt and
// its numeric edit, and an OK and a Help button. OK accepts; Help opens
// HelpClickContext.

#include <QString>

#include <initializer_list>

class QDialog;
class QLabel;
class QPushButton;
class TqdNumEdit;

struct TValueDialogParts {
  QPushButton *ok = nullptr;
  QPushButton *help = nullptr;
};

TValueDialogParts BuildValueDialog(QDialog *dialog, std::initializer_list<QLabel *> notes, QLabel *prompt,
                                   TqdNumEdit *edit, int helpClickContext);

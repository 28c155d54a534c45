#pragma once
// The program's string table: every caption, message and option text that
// the code (not a form) shows is an entry here, read by id through LoadStr.
// Texts go through Qt's translation layer (context "StringTable"), so a
// loaded translation changes every text of the program.
//
// Entries are declared per area in resources/strings/*.inc with
//   BX_STR(Id, "English text")
// Add an area's texts to its own .inc file.

#include <QString>

enum class Sid : int {
#define BX_STR(id, text) id,
#include "resources/strings/all.inc"
#undef BX_STR
  Count_
};

// The current (translated) text of an entry.
QString LoadStr(Sid id);

// The untranslated English text of an entry.
const char *SourceStr(Sid id);

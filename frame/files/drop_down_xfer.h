#pragma once
// A drop-down as the transfer records keep it: the item index, the item's
// text and the list. Data files store only the index; a reader sets the
// index and leaves text and list to the caller.

#include <QString>
#include <QStringList>
#include <cstdint>

struct TDropDownXfer {
  int32_t Index = 0;
  QString Text;      // at most 255 characters
  QStringList Items;

  bool operator==(const TDropDownXfer &) const = default;
};

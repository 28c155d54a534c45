#include "engine/loan_records.h"

#include <memory>


const std::array<const char *, TAccountInfo::FieldCount> TAccountInfo::FieldNames = {
    "ID", "FName", "Initial", "LName", "Business", "Adrs1", "Adrs2",
    "City", "Zip", "Country", "Phone1", "Phone2", "Extn", "State"};

const std::array<int, TAccountInfo::FieldCount> TAccountInfo::FieldWidths = {
    20, 25, 1, 25, 40, 40, 40, 40, 10, 40, 12, 12, 10, 2};

QString &TAccountInfo::Field(int index) {
  QString *const fields[FieldCount] = {&ID,      &FName,  &Initial, &LName, &Business,
                                       &Adrs1,   &Adrs2,  &City,    &Zip,   &Country,
                                       &Phone1,  &Phone2, &Extn,    &State};
  Q_ASSERT(index >= 0 && index < FieldCount);
  return *fields[qBound(0, index, FieldCount - 1)];
}

const QString &TAccountInfo::Field(int index) const { return const_cast<TAccountInfo *>(this)->Field(index); }

namespace {
std::unique_ptr<TAccountInfo> g_accountInfo;
}

TAccountInfo &AccountInfo() {
  if (!g_accountInfo)
    g_accountInfo = std::make_unique<TAccountInfo>();
  return *g_accountInfo;
}

#pragma once
// The vehicle-limits file "auto.xml" beside the program: the depreciation
// limits of passenger autos by year placed in service and the lease
// inclusion brackets, which the depreciation engine takes as data.

#include "engine/depreciation_equations.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The limits held in a document's bytes; none when the document is not
// well formed, its root is not "Auto", or a row's attribute is missing or
// not a number. A missing section leaves its table zero; rows beyond a
// table's capacity are ignored.
std::optional<TVehicleLimits> ParseAutoLimits(const QByteArray &bytes);

// The limits of a file; none when it cannot be read or parsed.
std::optional<TVehicleLimits> ReadAutoLimits(const QString &fileName);

// The file beside the program.
QString AutoLimitsFileName();

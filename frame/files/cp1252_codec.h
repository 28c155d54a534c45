#pragma once
// Windows-1252, the character set of the settings file and of every data
// file. Qt 6 has no converter for it, so the program carries its own.

#include <QByteArray>
#include <QString>

// The text as Windows-1252 bytes. Characters the set cannot hold become
// XML numeric character references ("&#8486;"), so the result is only meant
// for XML text and attribute values.
QByteArray EncodeCp1252Xml(QStringView text);

// The bytes read as Windows-1252. The five bytes the set leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as Windows maps them, so they survive a round trip.
QString DecodeCp1252(QByteArrayView bytes);

// The Windows-1252 byte of a character, or -1 when the set has none for it.
int Cp1252ByteOf(char32_t ch);

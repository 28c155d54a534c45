#pragma once
// Writing XML text to a file the way every file of the program is written:
// the declaration line first, CR LF after every line, Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The declaration line of every file the program writes.
inline constexpr char kXmlDeclaration[] = R"(<?xml version="1.0" encoding="windows-1252"?>)";

// The file's bytes: the declaration is put first unless a line already
// equals it (letter case ignored); each line is followed by CR LF.
// Characters outside Windows-1252 are written as numeric references.
QByteArray XmlFileBytes(const QStringList &lines);

// Writes XmlFileBytes(lines) to the file through a temporary file and a
// rename, so that a failed save leaves the previous file as it was. Raises
// EDataFileException when the file cannot be written.
void SaveXMLFile(const QStringList &lines, const QString &fileName);

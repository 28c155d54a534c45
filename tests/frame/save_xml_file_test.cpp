#include "frame/files/save_xml_file.h"

#include "frame/files/data_file_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/frame/data_file_test_support.h"

namespace {

const QByteArray kDecl = R"(<?xml version="1.0" encoding="windows-1252"?>)";

TEST(SaveXMLFile, DeclarationOnceWindows1252AndCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.xml");
  SaveXMLFile({"<a>", QString::fromUtf8("\t<b>café €5</b>"), "</a>"}, path);
  EXPECT_EQ(ReadAll(path), kDecl + "\r\n<a>\r\n\t<b>caf\xE9 \x80" "5</b>\r\n</a>\r\n");
}

TEST(SaveXMLFile, ExistingDeclarationInAnyCaseIsNotDoubled) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.xml");
  const QString upper = R"(<?XML VERSION="1.0" ENCODING="WINDOWS-1252"?>)";
  SaveXMLFile({upper, "<a/>"}, path);
  EXPECT_EQ(ReadAll(path), upper.toLatin1() + "\r\n<a/>\r\n");
  // Wherever it stands, and the caller's list is left as it was.
  QStringList lines{"<a/>", QString::fromLatin1(kDecl)};
  SaveXMLFile(lines, path);
  EXPECT_EQ(ReadAll(path), "<a/>\r\n" + kDecl + "\r\n");
  EXPECT_EQ(lines.size(), 2);
}

TEST(SaveXMLFile, CharactersOutsideTheSetBecomeReferences) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.xml");
  SaveXMLFile({QString::fromUtf8("<a>Ω😀</a>")}, path);
  EXPECT_EQ(ReadAll(path), kDecl + "\r\n<a>&#937;&#128512;</a>\r\n");
}

TEST(SaveXMLFile, FailureRaisesAndKeepsThePreviousFile) {
  QTemporaryDir dir;
  EXPECT_THROW(SaveXMLFile({"<a/>"}, dir.filePath("no/such/folder/a.xml")), EDataFileException);
  // A target that cannot be replaced (a folder) stays what it was.
  const QString folder = dir.filePath("taken");
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
  QFile keep(folder + "/inside.txt");
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("x");
  keep.close();
  try {
    SaveXMLFile({"<a/>"}, folder);
    FAIL() << "no error raised";
  } catch (const EDataFileException &e) {
    EXPECT_EQ(e.Code(), static_cast<int>(DataFileError::WriteFailed));
    EXPECT_TRUE(e.Message().contains("taken")) << e.Message().toStdString();
  }
  EXPECT_EQ(ReadAll(folder + "/inside.txt"), "x");
}

} // namespace

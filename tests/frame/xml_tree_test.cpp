#include "frame/files/xml_tree.h"

#include "frame/files/cp1252_codec.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kDecl = R"(<?xml version="1.0" encoding="windows-1252"?>)";

TEST(Cp1252Codec, MapsTheHighControlsBothWays) {
  // By hand, from the Windows-1252 table: 0x80 euro, 0x8A S caron, 0x9F
  // Y diaeresis, 0xE9 e acute; 0x81 is undefined and maps to U+0081.
  const QByteArray bytes("\x80\x8A\x9F\xE9\x81", 5);
  const QString text = QString::fromUtf8("€ŠŸé") + QChar(0x81);
  EXPECT_EQ(DecodeCp1252(bytes), text);
  EXPECT_EQ(EncodeCp1252Xml(text), bytes);
  EXPECT_EQ(EncodeCp1252Xml(QString::fromUtf8("Ω")), "&#937;");
  EXPECT_EQ(EncodeCp1252Xml(QString(QChar(0x80))), "&#128;"); // C1 control, not the euro
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(EncodeCp1252Xml(DecodeCp1252(QByteArrayView(&c, 1))), QByteArray(1, c)) << b;
  }
}

TEST(XmlDocument, KeepsBlankValuesUnknownElementsAndOrderOnRewrite) {
  const QByteArray file = kDecl +
                          "\r\n<Root A=\"1\" B=\"x &amp; y\">\r\n"
                          "\t<Zeta>\r\n\t\t<Deep>  </Deep>\r\n\t</Zeta>\r\n"
                          "\t<!-- a comment -->\r\n"
                          "\t<Key>caf\xE9</Key>\r\n"
                          "\t<Empty/>\r\n"
                          "\t<Alpha><![CDATA[<raw>]]></Alpha>\r\n"
                          "</Root>\r\n";
  TXmlDocument doc;
  QString error;
  ASSERT_TRUE(doc.Parse(file, &error)) << error.toStdString();
  EXPECT_EQ(doc.Root()->Child(u"Zeta")->Child(u"Deep")->Text(), "  ");
  EXPECT_EQ(doc.Root()->Child(u"Key")->Text(), QString::fromUtf8("café"));
  EXPECT_EQ(doc.Root()->Attribute(u"B"), "x & y");
  EXPECT_EQ(doc.ToBytes(), kDecl +
                               "\r\n<Root A=\"1\" B=\"x &amp; y\">\r\n"
                               "\t<Zeta>\r\n\t\t<Deep>  </Deep>\r\n\t</Zeta>\r\n"
                               "\t<Key>caf\xE9</Key>\r\n"
                               "\t<Empty/>\r\n"
                               "\t<Alpha>&lt;raw&gt;</Alpha>\r\n"
                               "</Root>\r\n");
}

TEST(XmlDocument, LookupIsTheFirstDirectChildOfThatName) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.Parse("<r><a><k>deep</k></a><k>first</k><k>second</k></r>"));
  EXPECT_EQ(doc.Root()->Child(u"k")->Text(), "first");
  EXPECT_EQ(doc.Root()->Child(u"K"), nullptr);
  EXPECT_EQ(doc.Root()->Child(u"a")->Child(u"k")->Text(), "deep");
  TXmlElement &added = doc.Root()->ChildOrAdd("new");
  EXPECT_EQ(&doc.Root()->ChildOrAdd("new"), &added);
  EXPECT_EQ(doc.Root()->Children().back().get(), &added);
}

TEST(XmlDocument, TextSurvivesARoundTrip) {
  // Markup, line breaks, tabs, blanks at both ends and characters outside
  // Windows-1252 come back as they were written.
  const QString value = QString::fromUtf8("  a<b>&\"c\"\r\n\tΩ😀 é€ ");
  TXmlDocument doc;
  TXmlElement &root = doc.SetRoot("r");
  root.SetAttribute("v", value);
  root.AddChild("t").SetText(value);
  const QByteArray bytes = doc.ToBytes();
  EXPECT_EQ(bytes.count("\r\n"), 4) << bytes.toStdString(); // declaration, 3 lines: one element a line
  TXmlDocument back;
  ASSERT_TRUE(back.Parse(bytes));
  EXPECT_EQ(back.Root()->Attribute(u"v"), value);
  EXPECT_EQ(back.Root()->Child(u"t")->Text(), value);
}

TEST(XmlDocument, CharactersXmlCannotCarryAreWrittenAsQuestionMarks) {
  TXmlDocument doc;
  doc.SetRoot("r").SetText(QString("a") + QChar(0x01) + QChar(0xD800) + "b");
  TXmlDocument back;
  ASSERT_TRUE(back.Parse(doc.ToBytes()));
  EXPECT_EQ(back.Root()->Text(), "a??b");
}

TEST(XmlDocument, DecodesAsTheFileDeclares) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>caf\xC3\xA9</r>"));
  EXPECT_EQ(doc.Root()->Text(), QString::fromUtf8("café"));
  ASSERT_TRUE(doc.Parse("\xEF\xBB\xBF<r>\xE2\x82\xAC</r>"));
  EXPECT_EQ(doc.Root()->Text(), QString::fromUtf8("€"));
  ASSERT_TRUE(doc.Parse(QByteArray("\xFF\xFE<\0r\0/\0>\0", 10)));
  EXPECT_EQ(doc.Root()->Name(), "r");
  ASSERT_TRUE(doc.Parse("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>"));
  EXPECT_EQ(doc.Root()->Text(), QString::fromUtf8("é"));
}

TEST(XmlDocument, RefusesMalformedInputAndKeepsItsContent) {
  const QByteArray bad[] = {
      "",
      "not xml at all",
      QByteArray("\x00\x01\x02\x03binary", 10),
      "<r><a>1</a>",                       // truncated
      "<r><a>1</b></r>",                   // mismatched
      "<r>&unknown;</r>",                  // undeclared entity
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
      "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xE9</r>", // not UTF-8
      "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><r/>",
      "<r/><r/>",
      QByteArray(300, '<').replace('<', "<a>") ,  // nested too deeply, and unclosed
  };
  TXmlDocument doc;
  ASSERT_TRUE(doc.Parse("<kept/>"));
  for (const QByteArray &b : bad) {
    QString error;
    EXPECT_FALSE(doc.Parse(b, &error)) << b.left(60).toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.Root()->Name(), "kept");
  }
  QByteArray deep;
  for (int i = 0; i < kMaxXmlDepth + 1; ++i)
    deep += "<a>";
  for (int i = 0; i < kMaxXmlDepth + 1; ++i)
    deep += "</a>";
  EXPECT_FALSE(doc.Parse(deep));
  deep = deep.mid(3, deep.size() - 7);
  EXPECT_TRUE(doc.Parse(deep)); // exactly the limit
}

// Whatever the reader accepts must write back to bytes that read the same;
// what it could not write back (a name with a character outside
// Windows-1252, an encoding it does not know) it refuses with the reason.
TEST(XmlDocument, AcceptsOnlyWhatItCanWriteBack) {
  struct Case {
    QByteArray bytes;
    const char *reason; // part of the error, or null when accepted
  };
  const Case cases[] = {
      // The fuzz find: a processing instruction that looks like a declaration
      // and an attribute name holding U+FEFF.
      {"<?xmz version=\"1.0\" encoding=\"windows-6589\"?>\r\n<Brolvex norV\xEF\xBB\xBF"
       "ersion=\"0\"><RunTimes>3</RunTimes></Brolvex>\r\n",
       "cannot hold"},
      {"<r\xC4\x80/>", "cannot hold"},                       // element name with U+0100
      {"<r><a b\xC4\x81=\"1\">1</a></r>", "cannot hold"},     // nested attribute
      {"<?xml version=\"1.0\" encoding=\"windows-6589\"?><r/>", "windows-6589"},
      {"<?xml version=\"1.0\" encoding=\"win dows\"?><r/>", "win dows"},
      {"<?xmz version=\"1.0\"?><r \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\xC4\x80\"><\xC3\xA9/></r>", nullptr},
  };
  for (const Case &c : cases) {
    TXmlDocument doc;
    QString error;
    const bool ok = doc.Parse(c.bytes, &error);
    EXPECT_EQ(ok, c.reason == nullptr) << c.bytes.toStdString();
    if (c.reason) {
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
      continue;
    }
    const QByteArray once = doc.ToBytes();
    TXmlDocument again;
    ASSERT_TRUE(again.Parse(once));
    EXPECT_EQ(again.ToBytes(), once);
  }
}

TEST(XmlDocument, CloneIsDeep) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.Parse("<r a=\"1\"><x><y>2</y></x></r>"));
  auto copy = doc.Root()->Clone();
  doc.Root()->Child(u"x")->Child(u"y")->SetText("changed");
  EXPECT_EQ(copy->Child(u"x")->Child(u"y")->Text(), "2");
  EXPECT_EQ(copy->Attribute(u"a"), "1");
}

} // namespace

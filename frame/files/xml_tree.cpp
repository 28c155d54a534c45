#include "frame/files/xml_tree.h"

#include "frame/files/cp1252_codec.h"
#include "frame/files/save_xml_file.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

TXmlElement::~TXmlElement() = default;

bool TXmlElement::HasAttribute(QStringView name) const {
  for (const auto &a : attributes_)
    if (a.first == name)
      return true;
  return false;
}

QString TXmlElement::Attribute(QStringView name) const {
  for (const auto &a : attributes_)
    if (a.first == name)
      return a.second;
  return {};
}

void TXmlElement::SetAttribute(const QString &name, const QString &value) {
  for (auto &a : attributes_)
    if (a.first == name) {
      a.second = value;
      return;
    }
  attributes_.append({name, value});
}

TXmlElement *TXmlElement::Child(QStringView name) const {
  for (const auto &c : children_)
    if (c->name_ == name)
      return c.get();
  return nullptr;
}

TXmlElement &TXmlElement::ChildOrAdd(const QString &name) {
  if (TXmlElement *c = Child(name))
    return *c;
  return AddChild(name);
}

TXmlElement &TXmlElement::AddChild(const QString &name) {
  children_.push_back(std::make_unique<TXmlElement>(name));
  return *children_.back();
}

void TXmlElement::RemoveChildren() { children_.clear(); }

std::unique_ptr<TXmlElement> TXmlElement::Clone() const {
  auto copy = std::make_unique<TXmlElement>(name_);
  copy->text_ = text_;
  copy->attributes_ = attributes_;
  for (const auto &c : children_)
    copy->children_.push_back(c->Clone());
  return copy;
}

TXmlElement &TXmlDocument::SetRoot(const QString &name) {
  root_ = std::make_unique<TXmlElement>(name);
  return *root_;
}

namespace {

// The encoding named in the declaration, or empty when there is none. Any
// text between the quotes counts, so that a name of odd characters is
// refused as unknown rather than passed over.
QString DeclaredEncoding(QByteArrayView bytes) {
  const QString head = QString::fromLatin1(bytes.first(qMin<qsizetype>(bytes.size(), 256)));
  static const QRegularExpression decl(
      QStringLiteral(R"(^\s*<\?xml\s[^>]*?encoding\s*=\s*(["'])(.*?)\1)"));
  const auto m = decl.match(head);
  return m.hasMatch() ? m.captured(2).toLower() : QString();
}

// The document's characters, decoded as its byte-order mark or declaration
// says (no declaration means UTF-8, as XML has it).
bool DecodeDocument(QByteArrayView bytes, QString *text, QString *error) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bytes = bytes.sliced(3);
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    *text = d(bytes.sliced(2));
    if (d.hasError()) {
      *error = QStringLiteral("invalid UTF-16 text");
      return false;
    }
    return true;
  } else {
    const QString enc = DeclaredEncoding(bytes);
    if (enc == u"windows-1252" || enc == u"cp1252" || enc == u"iso-8859-1" ||
        enc == u"latin1" || enc == u"us-ascii" || enc == u"ascii") {
      *text = DecodeCp1252(bytes);
      return true;
    }
    if (!enc.isEmpty() && enc != u"utf-8" && enc != u"utf8") {
      *error = QStringLiteral("unsupported encoding \"%1\"").arg(enc);
      return false;
    }
  }
  QStringDecoder d(QStringDecoder::Utf8);
  *text = d(bytes);
  if (d.hasError()) {
    *error = QStringLiteral("invalid UTF-8 text");
    return false;
  }
  return true;
}

QString Where(const QXmlStreamReader &r, const QString &what) {
  return QStringLiteral("line %1, column %2: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(what);
}

// Names are written as Windows-1252 bytes and a name can't carry a
// character reference, so a name with a character outside the set could not
// be written back. Such a document is refused when read.
bool WritableName(QStringView name) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t ch = name[i].unicode();
    if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      ch = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    }
    if (Cp1252ByteOf(ch) < 0)
      return false;
  }
  return true;
}

QString NameError(const QXmlStreamReader &r, QStringView name) {
  return Where(r, QStringLiteral("the name \"%1\" holds a character that the file's encoding "
                                 "(windows-1252) cannot hold")
                      .arg(name.toString().toHtmlEscaped()));
}

bool IsBlank(const QString &s) {
  for (QChar c : s)
    if (!c.isSpace())
      return false;
  return true;
}

} // namespace

bool TXmlDocument::Parse(QByteArrayView bytes, QString *error, TXmlRecordSink *records) {
  QString dummy;
  QString &err = error ? *error : dummy;
  QString text;
  if (!DecodeDocument(bytes, &text, &err))
    return false;

  QXmlStreamReader r(text);
  r.setNamespaceProcessing(false);
  std::unique_ptr<TXmlElement> root;
  // The open elements; null for those inside a record, which the tree does
  // not keep.
  std::vector<TXmlElement *> open;
  // Where the records are: the depth of the container while it is open, of
  // the record being read, and the value being read with its text.
  size_t containerAt = 0;
  bool containerSeen = false;
  size_t recordAt = 0;
  QString valueName;
  QString valueText;
  bool valueHasChildren = false;
  while (!r.atEnd()) {
    switch (r.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (open.size() >= static_cast<size_t>(kMaxXmlDepth)) {
        err = Where(r, QStringLiteral("elements nested too deeply"));
        return false;
      }
      const QStringView name = r.qualifiedName();
      if (!WritableName(name)) {
        err = NameError(r, name);
        return false;
      }
      const QXmlStreamAttributes attributes = r.attributes();
      for (const QXmlStreamAttribute &a : attributes)
        if (!WritableName(a.qualifiedName())) {
          err = NameError(r, a.qualifiedName());
          return false;
        }
      if (recordAt > 0) {
        // Inside a record: a value, or something inside a value.
        if (open.size() == recordAt + 1) {
          valueName.resize(0);
          valueName.append(name);
          valueText.resize(0);
          valueHasChildren = false;
        } else if (open.size() == recordAt + 2) {
          valueHasChildren = true;
        }
        open.push_back(nullptr);
        break;
      }
      if (containerAt > 0 && open.size() == containerAt + 1 && name == records->Record()) {
        records->BeginRecord();
        recordAt = open.size();
        open.push_back(nullptr);
        break;
      }
      TXmlElement *e;
      if (open.empty()) {
        root = std::make_unique<TXmlElement>(name.toString());
        e = root.get();
      } else {
        e = &open.back()->AddChild(name.toString());
      }
      for (const QXmlStreamAttribute &a : attributes)
        e->SetAttribute(a.qualifiedName().toString(), a.value().toString());
      if (records && !containerSeen && open.size() == 1 && name == records->Container()) {
        containerSeen = true;
        containerAt = open.size();
      }
      open.push_back(e);
      break;
    }
    case QXmlStreamReader::EndElement: {
      TXmlElement *e = open.back();
      open.pop_back();
      if (!e) {
        if (open.size() == recordAt) {
          records->EndRecord();
          recordAt = 0;
        } else if (open.size() == recordAt + 1) {
          if (valueHasChildren && IsBlank(valueText))
            valueText.resize(0);
          records->Value(valueName, valueText);
        }
        break;
      }
      if (!e->Children().empty() && IsBlank(e->Text()))
        e->SetText(QString());
      if (containerAt > 0 && open.size() == containerAt)
        containerAt = 0;
      break;
    }
    case QXmlStreamReader::Characters:
      if (open.empty())
        break;
      if (open.back())
        open.back()->AppendText(r.text());
      else if (recordAt > 0 && open.size() == recordAt + 2)
        valueText += r.text();
      break;
    case QXmlStreamReader::DTD:
      err = Where(r, QStringLiteral("document type declarations are not accepted"));
      return false;
    case QXmlStreamReader::EntityReference:
      err = Where(r, QStringLiteral("undeclared entity \"%1\"").arg(r.name()));
      return false;
    default:
      break;
    }
  }
  if (r.hasError()) {
    err = Where(r, r.errorString());
    return false;
  }
  if (!root) {
    err = QStringLiteral("the document has no element");
    return false;
  }
  root_ = std::move(root);
  return true;
}

namespace {

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Markup characters become references. Characters XML cannot carry at all
// (most control characters, lone surrogates) become "?", because writing
// them would leave a file that no reader accepts. Line breaks inside a value
// are written as references so that they survive the reader's line-end
// normalisation and each element stays on one line.
QString Escape(QStringView s, bool attribute) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      out += c;
      out += s[++i];
      continue;
    }
    switch (c.unicode()) {
    case '&': out += u"&amp;"; break;
    case '<': out += u"&lt;"; break;
    case '>': out += u"&gt;"; break;
    case '\r': out += u"&#13;"; break;
    case '\n': out += u"&#10;"; break;
    case '"':
      out += attribute ? QStringView(u"&quot;") : QStringView(u"\"");
      break;
    case '\t':
      out += attribute ? QStringView(u"&#9;") : QStringView(u"\t");
      break;
    default:
      out += IsXmlChar(c.unicode()) ? c : QChar(u'?');
    }
  }
  return out;
}

void AppendLines(const TXmlElement &e, int depth, QStringList &lines) {
  const QString indent(depth, u'\t');
  QString start = indent + u'<' + e.Name();
  for (const auto &a : e.Attributes())
    start += u' ' + a.first + QLatin1String("=\"") + Escape(a.second, true) + u'"';
  const QString end = QLatin1String("</") + e.Name() + u'>';
  if (!e.Children().empty()) {
    lines << start + u'>';
    for (const auto &c : e.Children())
      AppendLines(*c, depth + 1, lines);
    lines << indent + end;
  } else if (e.Text().isEmpty()) {
    lines << start + QLatin1String("/>");
  } else {
    lines << start + u'>' + Escape(e.Text(), false) + end;
  }
}

} // namespace

QStringList TXmlDocument::ToLines() const {
  QStringList lines;
  if (root_)
    AppendLines(*root_, 0, lines);
  return lines;
}

QByteArray TXmlDocument::ToBytes() const { return XmlFileBytes(ToLines()); }

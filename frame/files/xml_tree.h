#pragma once
// The small element tree behind the settings file and the data files.
//
// Unlike QDomDocument it keeps a value that is nothing but blanks, writes
// Windows-1252 and keeps every element it does not know, in order, so that a
// file written by a later version survives a save by this one. Lookups by
// name find the first direct child of that name. Reading never resolves a
// document type declaration or an external entity: a document that carries
// one is refused.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TXmlElement {
public:
  explicit TXmlElement(QString name) : name_(std::move(name)) {}
  TXmlElement(const TXmlElement &) = delete;
  TXmlElement &operator=(const TXmlElement &) = delete;
  ~TXmlElement();

  const QString &Name() const { return name_; }

  // The element's own text. An element with children is written without it.
  const QString &Text() const { return text_; }
  void SetText(QString text) { text_ = std::move(text); }
  void AppendText(QStringView text) { text_ += text; }

  // Attributes keep the order in which they were first set.
  bool HasAttribute(QStringView name) const;
  QString Attribute(QStringView name) const;
  void SetAttribute(const QString &name, const QString &value);
  const QList<std::pair<QString, QString>> &Attributes() const { return attributes_; }

  // The first direct child of that name, or null.
  TXmlElement *Child(QStringView name) const;
  // The first direct child of that name, appended when there is none.
  TXmlElement &ChildOrAdd(const QString &name);
  TXmlElement &AddChild(const QString &name);
  void RemoveChildren();
  const std::vector<std::unique_ptr<TXmlElement>> &Children() const { return children_; }

  std::unique_ptr<TXmlElement> Clone() const;

private:
  QString name_;
  QString text_;
  QList<std::pair<QString, QString>> attributes_;
  std::vector<std::unique_ptr<TXmlElement>> children_;
};

// Takes the records under one element of the root (such as the rows of a
// schedule) as the parser meets them, so that they never become elements of
// the tree: the tree keeps that element, without the records. Only the
// first child of the root with the container's name is read this way.
class TXmlRecordSink {
public:
  virtual ~TXmlRecordSink() = default;
  virtual QStringView Container() const = 0;
  // The container's children that are records (others stay in the tree).
  virtual QStringView Record() const = 0;
  virtual void BeginRecord() = 0;
  // A direct child of the record, in document order (a name may come twice):
  // its name and its own text, as TXmlElement::Text would hold it.
  virtual void Value(QStringView name, QStringView text) = 0;
  virtual void EndRecord() = 0;
};

class TXmlDocument {
public:
  TXmlDocument() = default;
  TXmlDocument(TXmlDocument &&) noexcept = default;
  TXmlDocument &operator=(TXmlDocument &&) noexcept = default;

  TXmlElement *Root() const { return root_.get(); }
  // Starts a new document whose root element has that name.
  TXmlElement &SetRoot(const QString &name);
  void Clear() { root_.reset(); }
  bool IsEmpty() const { return !root_; }

  // Replaces the content by the parsed bytes. On failure the document keeps
  // what it held and *error (when given) says why. With records, the
  // records of its container go to it instead of the tree (it may have been
  // handed records of a document that then fails).
  bool Parse(QByteArrayView bytes, QString *error = nullptr, TXmlRecordSink *records = nullptr);

  // The document as text lines: one element per line, one tab per level,
  // without the declaration line.
  QStringList ToLines() const;
  // The bytes of the file: declaration, the lines, CR LF after each line,
  // Windows-1252.
  QByteArray ToBytes() const;

private:
  std::unique_ptr<TXmlElement> root_;
};

// How deep elements may nest in a document that is read; deeper documents
// are refused rather than risking the stack.
inline constexpr int kMaxXmlDepth = 200;

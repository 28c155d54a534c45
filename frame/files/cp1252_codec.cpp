#include "frame/files/cp1252_codec.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the other bytes are the Latin-1
// characters of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

int Cp1252ByteOf(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
    return static_cast<int>(ch);
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == ch)
      return static_cast<int>(0x80 + i);
  return -1;
}

QByteArray EncodeCp1252Xml(QStringView text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t ch = text[i].unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ch = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
      ++i;
    }
    const int byte = Cp1252ByteOf(ch);
    if (byte >= 0)
      out.append(static_cast<char>(byte));
    else
      out.append("&#" + QByteArray::number(static_cast<quint32>(ch)) + ';');
  }
  return out;
}

QString DecodeCp1252(QByteArrayView bytes) {
  // Latin-1 (which Qt converts in bulk), then the few bytes where the two
  // sets differ.
  QString out = QString::fromLatin1(bytes.data(), bytes.size());
  QChar *dst = nullptr;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x80 && b < 0xA0) {
      if (!dst)
        dst = out.data();
      dst[i] = QChar(kHighControls[b - 0x80]);
    }
  }
  return out;
}

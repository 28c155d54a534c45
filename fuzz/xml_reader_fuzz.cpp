// Any bytes into the XML reader: it must refuse or accept without a crash,
// and what it accepts must write out as a document that reads back the same.
#include "frame/files/xml_tree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  TXmlDocument doc;
  if (!doc.Parse(QByteArrayView(data, static_cast<qsizetype>(size))))
    return 0;
  const QByteArray once = doc.ToBytes();
  TXmlDocument again;
  if (!again.Parse(once) || again.ToBytes() != once)
    std::abort();
  return 0;
}

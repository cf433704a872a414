// The key decoder on any terminal bytes: never a crash, and the same keys whether the bytes come in
// one read or in two (type-ahead and pasted input are never lost or changed by how they arrive).
#include <vector>

#include "fuzz_lab.h"
#include "platform/keys.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  const std::vector<Key> whole = DecodeKeys(bytes);
  for (Key k : whole) (void)KeyName(k);

  // The same bytes in two reads, split where the first byte says, with no pause between them.
  const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
  KeyDecoder decoder;
  std::vector<Key> parts;
  // Between the reads no pause: every complete key is ready at once; the end is a pause.
  decoder.Feed(bytes.substr(0, split));
  while (auto k = decoder.Next()) parts.push_back(*k);
  decoder.Feed(bytes.substr(split));
  for (;;) {
    while (auto k = decoder.Next()) parts.push_back(*k);
    if (!decoder.Pending()) break;
    decoder.Timeout();
  }
  if (parts != whole) __builtin_trap();
  return 0;
}

// Reads fixed-length records out of a file's bytes held in memory.
#include "text/records.h"

#include <algorithm>

namespace chemrep {

long RecordCount(uint64_t length, size_t recordSize) {
  // Whole-number rounding as everywhere in the program: INT(x + 0.5), so an exact half counts up.
  return static_cast<long>((2 * length + recordSize) / (2 * recordSize));
}

std::string RecordImage::Read(long k) const {
  std::string out(size_, ' ');
  if (k < 1) return out;
  const size_t offset = static_cast<size_t>(k - 1) * size_;
  if (offset < bytes_->size()) bytes_->copy(out.data(), std::min(size_, bytes_->size() - offset), offset);
  return out;
}

std::string_view RecordImage::Bytes(long k) const {
  if (k < 1) return {};
  const size_t offset = static_cast<size_t>(k - 1) * size_;
  if (offset >= bytes_->size()) return {};
  return std::string_view(*bytes_).substr(offset, size_);
}

}  // namespace chemrep

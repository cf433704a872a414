// Keeps the reference files of the sample being computed in memory, so each is read once per sample.
#include "core/reference_files.h"

namespace chemrep {

bool ReferenceFiles::CanRead(const std::string& path) const {
  const auto it = read_.find(path);
  if (it != read_.end() && it->second.present) return true;
  return ::chemrep::CanRead(path);
}

RecordImage ReferenceFiles::Records(const std::string& path, size_t recordSize) {
  auto it = read_.find(path);
  if (it == read_.end()) {
    std::optional<std::string> bytes = ReadFileBytesIfPresent(path);
    Read file{bytes.has_value(), std::make_shared<const std::string>(bytes ? std::move(*bytes) : std::string())};
    if (depth_ == 0) return RecordImage(std::move(file.bytes), recordSize);
    it = read_.emplace(path, std::move(file)).first;
  }
  return RecordImage(it->second.bytes, recordSize);
}

}  // namespace chemrep

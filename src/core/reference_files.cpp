// Keeps the reference files of the sample being computed in memory, so each is read once per sample.
#include "core/reference_files.h"

#include "platform/failure.h"

namespace chemrep {

bool ReferenceFiles::CanRead(const std::string& path) {
  const auto it = read_.find(path);
  if (it != read_.end()) return it->second.present;
  if (depth_ == 0) return ::chemrep::CanRead(path);
  // Within a sample a file is looked at to be read: it is read now, once.
  try {
    std::optional<std::string> bytes = ReadFileBytesIfPresent(path);
    if (!bytes) return false;
    read_.emplace(path, Read{true, std::make_shared<const std::string>(std::move(*bytes))});
    return true;
  } catch (const Failure&) {
    // It cannot be read as it is: the answer (and the failure, when it is read) are the usual ones.
    return ::chemrep::CanRead(path);
  }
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

// Reaches the laboratory's files on the disk, keeping a sample's reference files in memory while it is
// computed and printed, or in memory alone.
#include "platform/lab_files.h"

#include "platform/failure.h"
#include "platform/files.h"

namespace chemrep {

RecordImage LabFiles::Records(const std::string& path, size_t recordSize) {
  std::shared_ptr<const std::string> bytes = Read(path);
  if (!bytes) return RecordImage(std::string(), recordSize);
  return RecordImage(std::move(bytes), recordSize);
}

void DiskFiles::EnterSample(std::string own) {
  if (depth_++ == 0) {
    read_.clear();
    own_ = std::move(own);
  }
}

void DiskFiles::LeaveSample() {
  if (--depth_ == 0) {
    read_.clear();
    own_.clear();
    // The own file's room serves the next sample's, unless someone still holds the bytes.
    if (ownBytes_ && ownBytes_.use_count() == 1) ownRoom_ = std::move(*ownBytes_);
    ownBytes_.reset();
  }
}

void DiskFiles::EnterRun() {
  inRun_ = true;
  run_.clear();
}

void DiskFiles::LeaveRun() {
  inRun_ = false;
  run_.clear();
}

void DiskFiles::Forget(const std::string& path) {
  read_.erase(path);
  run_.erase(path);
}

bool DiskFiles::CanRead(const std::string& path) {
  if (const auto it = run_.find(path); it != run_.end()) return it->second != nullptr;
  const auto it = read_.find(path);
  if (it != read_.end()) return it->second != nullptr;
  if (depth_ == 0) return ::chemrep::CanRead(path);
  // Within a sample a file is looked at to be read: it is read now, once.
  try {
    return Read(path) != nullptr;
  } catch (const Failure&) {
    // It cannot be read as it is: the answer (and the failure, when it is read) are the usual ones.
    return ::chemrep::CanRead(path);
  }
}

std::shared_ptr<const std::string> DiskFiles::Read(const std::string& path) {
  if (const auto it = run_.find(path); it != run_.end()) return it->second;
  if (const auto it = read_.find(path); it != read_.end()) return it->second;
  std::shared_ptr<const std::string> file;
  if (depth_ > 0 && path == own_ && !ownBytes_) {
    // A batch reads one quan file after another, each into the room of the one before.
    auto bytes = std::make_shared<std::string>(std::move(ownRoom_));
    ownRoom_.clear();
    if (ReadFileBytesIfPresent(path, *bytes)) {
      ownBytes_ = bytes;
      file = std::move(bytes);
    } else {
      ownRoom_ = std::move(*bytes);
    }
  } else {
    std::optional<std::string> bytes = ReadFileBytesIfPresent(path);
    if (bytes) file = std::make_shared<const std::string>(std::move(*bytes));
  }
  if (depth_ > 0) (inRun_ && path != own_ ? run_ : read_).emplace(path, file);
  return file;
}

void DiskFiles::Append(const std::string& path, std::string_view bytes) {
  Forget(path);
  AppendToFile(path, bytes);
}

void DiskFiles::WriteWhole(const std::string& path, std::string_view bytes) {
  Forget(path);
  WriteFileAtomic(path, bytes);
}

std::string DiskFiles::WriteNew(const std::string& dir, const std::string& name, std::string_view bytes) {
  // The first file this run writes into a directory clears what killed runs left there half-written.
  if (cleaned_.insert(dir).second) RemoveStaleTemporariesIn(dir);
  // The next file of a name this run has written takes a number after the last one's, without trying
  // every name before it again.
  return WriteNewFile(dir, name, bytes, newFiles_, &numbers_[dir + name]);
}

std::shared_ptr<const std::string> MemoryFiles::Read(const std::string& path) {
  const auto it = files.find(path);
  return it == files.end() ? nullptr : std::make_shared<const std::string>(it->second);
}

std::string MemoryFiles::WriteNew(const std::string& dir, const std::string& name, std::string_view bytes) {
  std::string path = dir + name;
  for (int n = 2; files.count(path) != 0; ++n) path = dir + NumberedName(name, n);
  files[path] = std::string(bytes);
  return path;
}

}  // namespace chemrep

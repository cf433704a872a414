// Fixed-length records held in memory: a file of records read whole, read by record number.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace chemrep {

// The entry count of a record file of this length: length / size, rounded to the nearest whole number.
long RecordCount(uint64_t length, size_t recordSize);

// The records of a file read whole into memory; copies share the bytes.
class RecordImage {
 public:
  RecordImage() : RecordImage(std::string(), 1) {}
  RecordImage(std::string bytes, size_t recordSize)
      : bytes_(std::make_shared<const std::string>(std::move(bytes))), size_(recordSize) {}
  RecordImage(std::shared_ptr<const std::string> bytes, size_t recordSize) : bytes_(std::move(bytes)), size_(recordSize) {}
  long Count() const { return RecordCount(bytes_->size(), size_); }
  // Record k (from 1), blank-padded to the record size; a record past the end is all blanks.
  std::string Read(long k) const;
  // The bytes of record k as the file holds them: fewer for a short last record, none past the end.
  std::string_view Bytes(long k) const;
  // Every byte of the file.
  const std::string& AllBytes() const { return *bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t size_;
};

}  // namespace chemrep

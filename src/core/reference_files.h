// The reference files a sample reads (its name list, its surrogate file), each read once per sample.
#pragma once
#include <map>
#include <string>

#include "platform/files.h"

namespace chemrep {

// Within a sample (while a SampleScope is open) each file is read whole on its first use and its
// records come from memory after that; the next sample reads the files again, so a list edited
// between samples is always the one used. Outside a sample every use reads the file.
class ReferenceFiles {
 public:
  // True when the file can be read, as CanRead says. Within a sample the file is read at this look
  // (it is looked at to be read), so a later use takes it from memory.
  bool CanRead(const std::string& path);
  // The records of the file; a missing file has none (as RecordFile reads it). Throws a Failure
  // when the file exists but cannot be read.
  RecordImage Records(const std::string& path, size_t recordSize);

  // Marks the span of one sample: the files read in it are forgotten when it starts and ends.
  class SampleScope {
   public:
    explicit SampleScope(ReferenceFiles& files) : files_(files) {
      if (files_.depth_++ == 0) files_.read_.clear();
    }
    ~SampleScope() {
      if (--files_.depth_ == 0) files_.read_.clear();
    }
    SampleScope(const SampleScope&) = delete;
    SampleScope& operator=(const SampleScope&) = delete;

   private:
    ReferenceFiles& files_;
  };

 private:
  struct Read {
    bool present = false;
    std::shared_ptr<const std::string> bytes;
  };
  std::map<std::string, Read, std::less<>> read_;
  int depth_ = 0;
};

}  // namespace chemrep

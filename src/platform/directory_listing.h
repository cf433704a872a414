// The names of the files in a directory, for the analyst who looks into a folder from a field edit.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

class DirectoryListing {
 public:
  virtual ~DirectoryListing() = default;
  // The names of the ordinary files in dir (no directories, no hidden files), in no particular order;
  // nothing when the directory is missing or cannot be read, which is never a failure.
  virtual std::vector<std::string> OrdinaryFiles(const std::string& dir) = 0;
};

// The directories of the host file system. A symbolic link to an ordinary file counts as one.
class HostDirectories : public DirectoryListing {
 public:
  std::vector<std::string> OrdinaryFiles(const std::string& dir) override;
};

}  // namespace chemrep

// Directories for tests: each holds the names it is given, in that order; any other is missing.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/directory_listing.h"

namespace chemrep {

class ScriptedDirectories : public DirectoryListing {
 public:
  // Gives dir these ordinary files (an empty list makes an empty directory).
  ScriptedDirectories& Holds(const std::string& dir, std::vector<std::string> names);
  std::vector<std::string> OrdinaryFiles(const std::string& dir) override;

  std::vector<std::string> asked;  // the directories listed, in order

 private:
  std::map<std::string, std::vector<std::string>> dirs_;
};

}  // namespace chemrep

// The directories that tests make up for the directory pop-up.
#include "platform/scripted_directories.h"

namespace chemrep {

ScriptedDirectories& ScriptedDirectories::Holds(const std::string& dir, std::vector<std::string> names) {
  dirs_[dir] = std::move(names);
  return *this;
}

std::vector<std::string> ScriptedDirectories::OrdinaryFiles(const std::string& dir) {
  asked.push_back(dir);
  auto it = dirs_.find(dir);
  return it == dirs_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace chemrep

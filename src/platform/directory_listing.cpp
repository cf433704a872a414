// Lists the ordinary files of a host directory, leaving out hidden files and anything that is not a file.
#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace chemrep {

std::vector<std::string> HostDirectories::OrdinaryFiles(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  const int fd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;  // hidden files, and the directory itself and its parent
    if (e->d_type != DT_REG) {
      // Links and file systems that do not give the type are looked at; a dangling link is no file.
      if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
      struct stat st{};
      if (::fstatat(fd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return names;
}

}  // namespace chemrep

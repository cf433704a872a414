// Tells a network file system from a local one, for the warning about databases on one.
#include "platform/file_system.h"

#include <sys/vfs.h>

namespace chemrep {

std::string NetworkFileSystemName(long type) {
  switch (static_cast<unsigned long>(type) & 0xFFFFFFFFUL) {
    case 0x6969UL: return "NFS";
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return "SMB";
    default: return "";
  }
}

std::string NetworkFileSystemOf(const std::string& directory) {
  struct statfs info{};
  if (::statfs(directory.empty() ? "." : directory.c_str(), &info) != 0) return "";
  return NetworkFileSystemName(static_cast<long>(info.f_type));
}

}  // namespace chemrep

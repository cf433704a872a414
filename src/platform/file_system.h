// Which kind of file system holds a directory: a database file on a network file system is not safe
// to share between workstations.
#pragma once
#include <string>

namespace chemrep {

// "NFS" or "SMB" for the file system type number that statfs gives for those, "" for any other.
std::string NetworkFileSystemName(long fileSystemType);

// "NFS" or "SMB" when the directory is on such a file system, "" when it is not or cannot be told.
std::string NetworkFileSystemOf(const std::string& directory);

}  // namespace chemrep

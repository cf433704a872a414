// Maps the operating system's error numbers to the failures the analyst is shown.
#include "platform/failure.h"

#include <cerrno>
#include <cstring>

namespace chemrep {

// Sorts an errno value into a FailureNumber by a plain switch, which ThrowErrno then throws
// together with a developer's text and the path.
int16_t FailureFromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENOSPC: case EDQUOT: case EFBIG: return kDiskFull;
    case EROFS: return kWriteProtected;
    case EACCES: case EPERM: case EISDIR: case ETXTBSY: case EBUSY: return kPathFileAccess;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return kBadFileName;
    case EEXIST: return kFileExists;
    case EIO: return kDiskMedia;
    case ENXIO: case ENODEV: return kDeviceUnavailable;
    case ENOMEM: return kOutOfMemory;
    case EMFILE: case ENFILE: return kFileAlreadyOpen;
    // Unlisted values land here, such as the EAGAIN AppendToFile throws; even 0 does, so no result
    // means success.
    default: return kBadFileMode;
  }
}

void ThrowErrno(int err, const char* action, const std::string& path) {
  // ENOENT with "open" and "a.txt" gives number 53 and a detail starting "open a.txt: ".
  throw Failure{FailureFromErrno(err), std::string(action) + " " + path + ": " + std::strerror(err), path};
}

}  // namespace chemrep

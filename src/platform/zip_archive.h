// Zip archives in memory, as the client's deliverables travel: the files of a deliverable packed into the
// bytes of one archive, and an archive's files read back.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// One file of an archive: its name inside the archive and its bytes.
struct ZipMember {
  std::string name;
  std::string bytes;
  bool operator==(const ZipMember&) const = default;
};

// Bytes that are no zip archive, or an archive whose files cannot be read; the message says why.
class ZipArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a zip archive that holds the members in order, each compressed (deflate).
std::string ZipArchiveBytes(const std::vector<ZipMember>& members);

// The members of a zip archive's bytes, in the archive's order. Throws a ZipArchiveError.
std::vector<ZipMember> ZipArchiveMembers(std::string_view bytes);

}  // namespace chemrep

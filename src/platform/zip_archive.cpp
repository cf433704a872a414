// Packs the deliverable's files into one zip archive and reads such an archive back (libzip).
#include "platform/zip_archive.h"

#include <zip.h>

#include <memory>

namespace chemrep {
namespace {

// libzip's words for an error code.
std::string ErrorText(zip_error_t* error) {
  // The returned text belongs to the error object, so the copy into a std::string lets it outlive
  // that object.
  const char* text = zip_error_strerror(error);
  return text ? text : "unknown error";
}

// The words of an error of our own, which is then let go.
std::string ErrorTextOnce(zip_error_t* error) {
  // The words are copied out before zip_error_fini, which frees the storage they may sit in. The
  // error can't be used for another message afterwards.
  std::string text = ErrorText(error);
  zip_error_fini(error);
  return text;
}

// Builds a temporary error from a bare code, such as the one zip_fclose returns, so that codes and
// error objects get their words in the same way.
std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  return ErrorTextOnce(&error);
}

struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// Discards instead of closing: when an exception unwinds a half-built archive, nothing is written
// and its sources are freed. A successful zip_close frees the archive itself, so the pointer must
// be released then.
struct ArchiveDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

}  // namespace

// The archive is written into a growable libzip buffer and then read back from it. The buffer has
// two references: the archive takes one when it opens, and `buffer` holds the other so the bytes
// outlast the close.
std::string ZipArchiveBytes(const std::vector<ZipMember>& members) {
  // libzip writes no archive of no files: an empty archive is its end record alone.
  if (members.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw ZipArchiveError("no archive could be made: " + ErrorTextOnce(&error));
  zip_source_keep(buffer.get());  // the archive's close leaves the buffer to be read
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    zip_source_free(buffer.get());  // the keep above
    throw ZipArchiveError("no archive could be made: " + ErrorTextOnce(&error));
  }
  for (const ZipMember& m : members) {
    // The member's bytes stay in `members` until the archive is closed below.
    zip_source_t* data = zip_source_buffer(archive.get(), m.bytes.data(), m.bytes.size(), 0);
    if (!data) throw ZipArchiveError(m.name + " not packed: " + ErrorText(zip_get_error(archive.get())));
    // The archive takes over `data` only when the add succeeds, so the failure branch has to free
    // it. The flag marks the name as UTF-8.
    const zip_int64_t index = zip_file_add(archive.get(), m.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      throw ZipArchiveError(m.name + " not packed: " + ErrorText(zip_get_error(archive.get())));
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  // This is where the members are compressed and written, so errors in their data can surface
  // here. A failed close leaves the archive open, and its owner then discards it.
  if (zip_close(archive.get()) != 0) throw ZipArchiveError("archive not closed: " + ErrorText(zip_get_error(archive.get())));
  archive.release();  // closed, and freed by the close

  std::string bytes;
  zip_stat_t st;
  // The size is known only after the close, and the source must be opened before it can be read.
  if (zip_source_stat(buffer.get(), &st) != 0 || zip_source_open(buffer.get()) != 0)
    throw ZipArchiveError("archive not read back: " + ErrorText(zip_source_error(buffer.get())));
  bytes.resize(static_cast<size_t>(st.size));
  const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), st.size);
  zip_source_close(buffer.get());
  // A short read counts as a failure too, so a truncated archive is never returned.
  if (read < 0 || static_cast<zip_uint64_t>(read) != st.size)
    throw ZipArchiveError("archive not read back: " + ErrorText(zip_source_error(buffer.get())));
  return bytes;
}

std::vector<ZipMember> ZipArchiveMembers(std::string_view bytes) {
  if (bytes.empty()) throw ZipArchiveError("no zip archive: the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  // The buffer refers to the caller's bytes without copying or freeing them, so they must stay
  // valid until the archive is gone at the end of this function.
  Source buffer(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
  if (!buffer) throw ZipArchiveError("not read: " + ErrorTextOnce(&error));
  Archive archive(zip_open_from_source(buffer.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) throw ZipArchiveError("no zip archive: " + ErrorTextOnce(&error));
  // Released only after a successful open, since a failed open leaves the source with `buffer`,
  // which then frees it.
  buffer.release();  // the archive owns it now
  std::vector<ZipMember> members;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    // Both flags are checked because libzip fills in only what it knows: the name and size are
    // used next to build the member.
    if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_NAME))
      throw ZipArchiveError("file " + std::to_string(i + 1) + " of the archive cannot be read: " +
                            ErrorText(zip_get_error(archive.get())));
    ZipMember m{st.name, std::string(static_cast<size_t>(st.size), '\0')};
    zip_file_t* file = zip_fopen_index(archive.get(), index, 0);
    if (!file) throw ZipArchiveError(m.name + " cannot be read: " + ErrorText(zip_get_error(archive.get())));
    const zip_int64_t read = zip_fread(file, m.bytes.data(), st.size);
    // The reason is taken before zip_fclose, which frees the file and its error with it.
    const std::string why = read < 0 ? ErrorText(zip_file_get_error(file)) : "";
    const int closed = zip_fclose(file);
    // The close result matters even after a full read, since it can report an error of its own. A
    // read error's words take precedence over the close code's.
    if (read < 0 || static_cast<zip_uint64_t>(read) != st.size || closed != 0)
      throw ZipArchiveError(m.name + " cannot be read: " + (why.empty() ? ErrorText(closed) : why));
    members.push_back(std::move(m));
  }
  return members;
}

}  // namespace chemrep

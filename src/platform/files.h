// File access for the program's text files and fixed-length record files, with failures numbered.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The name to open for reading: the path itself when it exists, else a file in the same directory
// whose name matches it ignoring case, else the path unchanged.
std::string ResolveForRead(const std::string& path);

// True when the file (found as ResolveForRead finds it) can be opened for reading.
bool CanRead(const std::string& path);

// The whole file; throws a Failure when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The text lines of a file: CRLF and LF both end a line, a 0x1A byte ends the file.
std::vector<std::string> SplitTextLines(std::string_view bytes);
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes a whole file through a temporary file in the same directory and a rename, so a failure
// never leaves half a file behind. Throws a Failure; the old file is then intact.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Writes a whole new file in dir under stem + extension, or stem + "-2" + extension and so on when the
// name is taken, never replacing a file: the bytes go to a temporary file first and are linked to the
// free name, so no half file ever carries it. Returns the path written. Throws a Failure.
std::string WriteFileUnderFreeName(const std::string& dir, const std::string& stem, const std::string& extension,
                                   std::string_view bytes);

// Appends to a file, creating it when missing.
void AppendToFile(const std::string& path, std::string_view bytes);

// Appends one record to a log that is only ever appended to: one write under an exclusive lock of the
// file, then the file (and, when the file was new, its directory) synced to the disk before the call
// returns. Throws a Failure when any of that fails; the record then counts as not written, and a piece
// of it that a full disk let in is taken out again, so the log ends as it was.
void AppendDurably(const std::string& path, std::string_view record);

// Writes a new file whole into the directory dir (which must end with "/"): through a temporary file
// and a rename that never replaces a file. When name is taken, "-2", "-3" ... go before its last
// extension. Returns the path written; throws a Failure (nothing is left behind then).
std::string WriteNewFile(const std::string& dir, const std::string& name, std::string_view bytes);

// Deletes a file; a file that is not there is no failure.
void RemoveFile(const std::string& path);

// Renames (atomically replacing the target).
void RenameFile(const std::string& from, const std::string& to);

// Gives a file a new name in the same directory without ever replacing a file: when a file of the new
// name exists (also one whose name differs only in case) it is failure 58 and the file keeps its name.
void RenameWithoutReplacing(const std::string& from, const std::string& to);

// The entry count of a record file of this length: length / size, rounded to the nearest whole number.
long RecordCount(uint64_t length, size_t recordSize);

// A file of fixed-length records, read and written by record number (from 1).
class RecordFile {
 public:
  enum class Mode {
    ReadOnly,   // a missing file reads as empty and is not created
    ReadWrite,  // created empty when missing, contents kept otherwise
    Create,     // created anew, empty
  };
  RecordFile(const std::string& path, size_t recordSize, Mode mode);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  long Count() const;
  // Record k (from 1), blank-padded to the record size; a record past the end is all blanks.
  std::string Read(long k) const;
  // Writes record k (from 1), blank-padded or cut to the record size.
  void Write(long k, std::string_view data);
  // Makes what was written durable (before a rename puts this file in the place of another).
  void Sync();
  void Close();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  size_t size_;
  int fd_ = -1;
};

}  // namespace chemrep

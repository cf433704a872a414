// File access for the program's text files and fixed-length record files, with failures numbered.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/records.h"
#include "text/text_lines.h"

namespace chemrep {

// The name to open for reading: the path itself when it exists, else a file in the same directory
// whose name matches it ignoring case, else the path unchanged.
std::string ResolveForRead(const std::string& path);

// True when the file (found as ResolveForRead finds it) can be opened for reading.
bool CanRead(const std::string& path);

// The whole file; throws a Failure when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The whole file, or nothing when there is no file of that name (a directory counts as none);
// throws a Failure when it exists but cannot be read.
std::optional<std::string> ReadFileBytesIfPresent(const std::string& path);
// The same into `bytes`, whatever it held, using its room again; false (and `bytes` as it was) when
// there is no file. A string read into again for files of about one size is not filled before each read.
bool ReadFileBytesIfPresent(const std::string& path, std::string& bytes);

// The text lines of a file (SplitTextLines).
std::vector<std::string> ReadTextLines(const std::string& path);

struct FileEnd;

// How a new file is written for a caller that keeps a journal of its outputs (a batch run).
struct NewFileOptions {
  // Told the path a new file is about to take, before it tries it, and the file's identity (device,
  // inode; its length as size): a run killed a moment later can then remove the file it left, and only
  // that file (the name may turn out to be taken by another, which the try then passes by).
  std::function<void(const std::string& path, const FileEnd& file)> naming;
  // The file is not synced on its own: the caller syncs a group of files at once (SyncFileSystemOf)
  // before it counts them as kept. A kill still never leaves half a file under the name.
  bool syncLater = false;
  // For a printer file: it is kept open between jobs, each job goes in with one write, and this is told
  // first where the file ends and how many bytes the job adds (a journal notes where to take it back).
  std::function<void(const FileEnd& end, uint64_t length)> appending;
};

// Which name a whole-file write replaces.
enum class SaveName {
  Existing,  // the file under the name it already has (a case-insensitive match counts)
  Exact,     // the name as given; an old file whose name differs only in case goes once the new one is in place
};

// Writes a whole new file in dir under stem + extension, or stem + "-2" + extension and so on when the
// name is taken, never replacing a file: the bytes go to a temporary file first and are linked to the
// free name, so no half file ever carries it. Returns the path written. Throws a Failure.
// A caller that writes many files of one name may pass the number its last one took (`number`, 1 for the
// name itself): the search for a free name starts after it, and the number taken is stored there.
std::string WriteFileUnderFreeName(const std::string& dir, const std::string& stem, const std::string& extension,
                                   std::string_view bytes, const NewFileOptions& options = {}, int* number = nullptr);

// Writes a whole file through a temporary file in the same directory and a rename, so a failure or a
// kill at any moment leaves either the old file or the new one. The temporary file has a name no one
// can foresee and is created only when the name is free (never through a planted link); the new file
// keeps the old one's permissions (those of the file itself, never of a link's target, and never
// set-user-ID or set-group-ID); the file and then its directory are synced. Throws a Failure; the
// old file is then intact and no temporary file is left.
void WriteFileAtomic(const std::string& path, std::string_view bytes, SaveName name = SaveName::Existing);

// A whole file written piece by piece, for output too large to hold in memory: the pieces go to a
// temporary file beside it (created only when its name is free, never through a link) and Commit puts
// it in place with a rename, as WriteFileAtomic does; until then, and when Commit never comes (a
// failure, a kill), the old file stays as it was. Throws Failures.
class FileWrittenInPieces {
 public:
  explicit FileWrittenInPieces(const std::string& path);
  ~FileWrittenInPieces();  // without Commit: the temporary file goes
  FileWrittenInPieces(const FileWrittenInPieces&) = delete;
  FileWrittenInPieces& operator=(const FileWrittenInPieces&) = delete;

  void Write(std::string_view bytes);
  void Commit();
  // Puts the file in place as a new file, never replacing one: under its name when that is free, else
  // under the first free of "-2", "-3" ... before its last extension (NumberedName), even when a file
  // of the name appeared after the name was chosen. Returns the path it took. Throws a Failure (the
  // temporary file is gone then).
  std::string CommitAsNewFile();

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// Reads a file in pieces of at most `piece` bytes, handing each to `each`, so that a file of any size
// is read in constant memory. Throws a Failure when it cannot be read.
void ReadFileInPieces(const std::string& path, size_t piece, const std::function<void(std::string_view)>& each);

// Appends to a file, creating it when missing. The bytes go in one write to a file opened for
// appending, under an exclusive lock of the file (AppendLock), so lines appended by two running copies
// at once never interleave and a reader holding the lock sees no line arrive. A file renamed away while
// the append waited for the lock (a hold file archived) is not appended to: the file now under the name
// is. A write that fails takes back what it added (and a file it created). A name that is a symbolic
// link is never followed: failure 75, its lines saying so, and nothing is added.
void AppendToFile(const std::string& path, std::string_view bytes);

// Appends one record to a log that is only ever appended to: one write under an exclusive lock of the
// file, then the file (and, when the file was new, its directory) synced to the disk before the call
// returns. Throws a Failure when any of that fails; the record then counts as not written, and a piece
// of it that a full disk let in is taken out again, so the log ends as it was. A symbolic link under
// the log's name is refused as AppendToFile refuses it.
void AppendDurably(const std::string& path, std::string_view record);

// What a log held when the next record was made for it: its last complete line (without the line end)
// and the bytes after its last line end, the remains of a record whose writer died in the write.
struct LogEnd {
  std::string lastLine;
  std::string unfinished;
  bool cutUnfinished = false;  // set by the maker of the record: the unfinished bytes are taken out first
};
// As above, with the record made from the end of the log while the lock is held, so the record can
// carry what the line before it holds. With LogSync::WithGroup the file is not synced here: the caller
// syncs its file system with a group of other outputs (a batch run does), as SyncFileSystemOf does.
enum class LogSync { Now, WithGroup };
void AppendDurably(const std::string& path, const std::function<std::string(LogEnd&)>& makeRecord,
                   LogSync sync = LogSync::Now);

// A file a run appends to record after record (a hold file, the audit trail), opened on the first
// append and kept open for the run. Each append takes the file's exclusive lock, as AppendToFile does
// (another workstation may append to the same file), and checks under it with one look at the name
// that the file open is still the one under the name: a file renamed away while the append waited (a
// hold file archived) is not appended to, the file now under the name is (created when missing). A
// symbolic link under the name is refused as AppendToFile refuses it. Nothing is synced here: the run
// syncs its outputs a group at a time (SyncFileSystemOf).
class KeptAppendFile {
 public:
  // `readable`: opened for reading too (a log whose last line the next record carries).
  explicit KeptAppendFile(std::string path, bool readable = false);
  ~KeptAppendFile();
  KeptAppendFile(const KeptAppendFile&) = delete;
  KeptAppendFile& operator=(const KeptAppendFile&) = delete;

  // Appends the bytes in one write. `before` is told, under the lock and before the write, where the
  // file ends (a journal notes it). A write that fails takes back what it added (and a file it
  // created); throws a Failure, and nothing of the bytes is then in the file.
  void Append(std::string_view bytes, const std::function<void(const FileEnd&)>& before = {});
  // Appends a record made from the log's end, as AppendDurably does (with LogSync::WithGroup). The
  // log's last line is kept from the record before: the log is read back only when its length is not
  // what this run's last record left (another program appended meanwhile).
  void AppendLog(const std::function<std::string(LogEnd&)>& makeRecord);
  // With `keep`, the lock an append took is kept after it until Release: the appends in between take
  // no lock and make no look at the name, since nobody else can append, cut or archive the file
  // meanwhile and its end is where the last append left it. Another program's append (or the archiving
  // of a hold file) waits until Release, so the holder releases within a bounded time and before every
  // wait of its own (for the analyst, or for the same lock through another open file).
  void KeepLockBetweenAppends(bool keep) { keepLock_ = keep; }
  void Release();
  bool LockHeld() const { return locked_; }
  const std::string& path() const { return path_; }

 private:
  FileEnd Lock();
  void Unlock();
  void Open();
  void Drop();
  void WriteLocked(std::string_view bytes, const FileEnd& end);
  // After a write of `length` bytes at `end`: the lock kept (see KeepLockBetweenAppends) or let go.
  void Appended(const FileEnd& end, size_t length);
  std::string path_;
  bool readable_;
  std::string real_;  // the name opened (matched ignoring case)
  int fd_ = -1;
  bool locked_ = false;
  bool regular_ = false;
  bool created_ = false;  // created by this run and not yet written to
  bool keepLock_ = false;
  std::optional<uint64_t> heldSize_;  // the length the last append left, while its lock is kept
  uint64_t device_ = 0, inode_ = 0;
  // The log's end as the last record left it: its length and last line (no length: not known).
  std::optional<uint64_t> knownSize_;
  std::string lastLine_;
};

// Writes a new file whole into the directory dir (which must end with "/"): through a temporary file
// and a rename that never replaces a file. When name is taken, "-2", "-3" ... go before its last
// extension. Returns the path written; throws a Failure (nothing is left behind then).
std::string WriteNewFile(const std::string& dir, const std::string& name, std::string_view bytes,
                         const NewFileOptions& options = {}, int* number = nullptr);

// Removes from the directory dir the hidden temporary files ("." NAME "." PID "." LETTERS ".tmp") that
// processes which no longer run left there when they were killed while writing a file.
void RemoveStaleTemporariesIn(const std::string& dir);

// Syncs everything written to the file system that holds path (one sync for a whole group of files).
// Throws a Failure when the system reports an error.
void SyncFileSystemOf(const std::string& path);

// Syncs the directory that holds path, so that a file created, renamed or deleted there stays so after
// a power cut. Throws a Failure when the system reports an error.
void SyncDirectoryOf(const std::string& path);

// This boot of the machine, as the kernel names it ("" where it does not): what was written but not
// synced before a kill is still there in the same boot, not after a power cut.
std::string BootId();
// The name a new file tries the n-th time (from 1): the name itself, then "-n" before its last extension
// ("RUN1.VO.csv", "RUN1.VO-2.csv" ...; a name whose only dot is its first character has no extension).
std::string NumberedName(const std::string& name, int n);

// Deletes a file; a file that is not there is no failure.
void RemoveFile(const std::string& path);

// Renames (atomically replacing the target).
void RenameFile(const std::string& from, const std::string& to);

// Gives a file a new name in the same directory without ever replacing a file: when a file of the new
// name exists (also one whose name differs only in case) it is failure 58 and the file keeps its name.
void RenameWithoutReplacing(const std::string& from, const std::string& to);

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
  // Closes the file; an error the system reports only now (a full disk on a network file system) is a
  // Failure. The destructor closes silently.
  void Close();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  size_t size_;
  int fd_ = -1;
};

// A fixed-length record file changed in memory: the dialogue reads and writes records as it goes and
// Commit puts the new content in place of the old file whole. Until then, and when it never comes (a
// failure, a kill), the file on disk stays exactly as it was.
class StagedRecordFile {
 public:
  enum class Start {
    Empty,     // a file created anew
    Existing,  // the file's present content (a missing file is empty)
  };
  StagedRecordFile(const std::string& path, size_t recordSize, Start start);

  long Count() const { return RecordCount(bytes_.size(), size_); }
  // Record k (from 1), blank-padded to the record size; a record past the end is all blanks.
  std::string Read(long k) const;
  // Writes record k (from 1), blank-padded or cut to the record size; a gap reads as zero bytes.
  void Write(long k, std::string_view data);
  // Replaces the file with the records written. A file created anew gets the name as given, in place of
  // an old one whose name differs only in case; an edited file keeps its name.
  void Commit();
  // Drops every record: the content is built anew, and Commit still keeps the file's name.
  void Clear() { bytes_.clear(); }
  const std::string& bytes() const { return bytes_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  size_t size_;
  Start start_;
  std::string bytes_;
};

// Where a file ends now: its identity and length, for taking back later what is appended to it.
struct FileEnd {
  uint64_t device = 0, inode = 0;  // 0: there was no plain file (what is there later was made since)
  uint64_t size = 0;
  bool operator==(const FileEnd&) const = default;
};
FileEnd FileEndOf(const std::string& path);

// Takes back what was appended to the file since it ended at `end`: it is cut back to that length, when
// it is still the same file and (with `appended` given) exactly that many bytes longer, so that lines
// another program appended since are never cut. Under the lock of appends. True when it was cut.
bool TakeBackAppended(const std::string& path, const FileEnd& end, std::optional<uint64_t> appended = std::nullopt);

// Holds the lock that appends to a file take (AppendToFile), for a reader that reads the file and then
// renames it away (the surrogate report archiving a hold file): no line is appended in between. Nothing
// is held for a file that does not exist. Waits as long as an append takes.
class AppendLock {
 public:
  explicit AppendLock(const std::string& path);
  ~AppendLock();
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Holds a reference file for one copy of the program while it reads, changes and saves it, so that two
// analysts working on one lab directory never save into each other's edit. Taken on the file as it is
// now (nothing is held for a file that does not exist yet); a copy that cannot take it within `wait`
// gets failure 55 with lines naming the file, instead of waiting for ever.
class FileUpdateLock {
 public:
  explicit FileUpdateLock(const std::string& path, int waitMilliseconds = 2000);
  ~FileUpdateLock();
  FileUpdateLock(const FileUpdateLock&) = delete;
  FileUpdateLock& operator=(const FileUpdateLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace chemrep

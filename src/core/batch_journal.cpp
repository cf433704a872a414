// Keeps the journal of a batch run, so that a run killed at any moment prints no record twice and
// loses none.
#include "core/batch_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>

#include "core/results_store.h"
#include "platform/digest.h"
#include "platform/failure.h"

namespace chemrep {
namespace {

// Records are synced in groups: after this many, or after this long, whichever comes first.
constexpr long kGroupRecords = 1000;
constexpr int64_t kGroupMilliseconds = 5000;
// The locks of the hold files and the log are kept from record to record for at most about this long.
constexpr int64_t kLockMilliseconds = 100;

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string EndText(const FileEnd& end) {
  return std::to_string(end.device) + " " + std::to_string(end.inode) + " " + std::to_string(end.size);
}

// The words of a journal line: `fixed` words, then the rest of the line as one (a path, a sample number).
std::vector<std::string> Words(const std::string& line, size_t fixed) {
  std::vector<std::string> words;
  size_t at = 0;
  while (words.size() < fixed && at <= line.size()) {
    const size_t blank = line.find(' ', at);
    if (blank == std::string::npos) {
      words.push_back(line.substr(at));
      return words;
    }
    words.push_back(line.substr(at, blank - at));
    at = blank + 1;
  }
  words.push_back(at <= line.size() ? line.substr(at) : std::string());
  return words;
}

uint64_t Number(const std::string& word) {
  uint64_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

}  // namespace

BatchJournal::BatchJournal(std::string path, const std::string& listPath, const std::string& listBytes,
                           ResultsStore* store)
    : path_(std::move(path)), store_(store) {
  const FileEnd listFile = FileEndOf(listPath);
  const std::string list =
      Sha256Hex(listBytes) + "-" + std::to_string(listFile.device) + "-" + std::to_string(listFile.inode);
  const std::string boot = BootId();
  outputDirs_.insert(DirectoryOf(path_));

  // What the last run of this list left: the records it finished, and the ones it began.
  const std::optional<std::string> old = ReadFileBytesIfPresent(path_);
  long kept = 0;
  if (old) {
    std::istringstream in(*old);
    std::string line;
    bool ours = false, sameBoot = false;
    long done = 0;
    std::map<long, Unit> begun;
    Unit* unit = nullptr;
    while (std::getline(in, line)) {
      const std::vector<std::string> w = Words(line, 1);
      const std::string& kind = w[0];
      if (kind == "list") {
        const std::vector<std::string> h = Words(line, 2);
        ours = h.size() == 3 && h[1] == list;
        sameBoot = ours && !boot.empty() && h[2] == boot;
        if (!ours) break;
        continue;
      }
      if (!ours) break;
      if (kind == "synced") {
        kept = std::max(kept, static_cast<long>(Number(w[1])));
      } else if (kind == "done") {
        done = std::max(done, static_cast<long>(Number(w[1])));
        unit = nullptr;
      } else if (kind == "begin") {
        const std::vector<std::string> b = Words(line, 5);
        if (b.size() < 6) continue;
        Unit& u = begun[static_cast<long>(Number(b[1]))];
        u = Unit{};
        u.printerEnd = {Number(b[2]), Number(b[3]), Number(b[4])};
        u.printerFile = b[5];
        unit = &u;
      } else if (unit && kind == "printer") {
        // The printer file took the job at another end than the begin said.
        const std::vector<std::string> e = Words(line, 3);
        if (e.size() < 4) continue;
        unit->printerEnd = {Number(e[1]), Number(e[2]), Number(e[3])};
      } else if (unit && kind == "new") {
        const std::vector<std::string> f = Words(line, 3);
        if (f.size() < 4) continue;
        unit->files.push_back({f[3], {Number(f[1]), Number(f[2]), 0}});
      } else if (unit && kind == "file") {
        // A journal of an earlier version names the new file's path alone.
        unit->files.push_back({w[1], {}});
      } else if (unit && kind == "hold") {
        const std::vector<std::string> h = Words(line, 5);
        if (h.size() < 6) continue;
        unit->holds.push_back({h[5], {Number(h[1]), Number(h[2]), Number(h[3])}, Number(h[4])});
      } else if (unit && kind == "store") {
        const std::vector<std::string> s = Words(line, 3);
        if (s.size() < 4) continue;
        unit->stored = std::vector<std::string>{s[1], s[2], s[3]};
      }
    }
    if (ours) {
      // Within the same boot what the records done wrote is there, synced or not; after a power cut only
      // what was synced counts, and the records after it are taken back and printed again.
      if (sameBoot) kept = std::max(kept, done);
      for (auto it = begun.rbegin(); it != begun.rend(); ++it) {
        if (it->first <= kept) continue;
        if (sameBoot && it->first == kept + 1 && WasStored(it->second)) {
          ++kept;  // its last output was out: the record is done
          continue;
        }
        TakeBackUnit(it->second, sameBoot);
      }
      // What stays is made durable before the journal says so.
      for (const auto& [k, u] : begun) {
        if (!u.printerFile.empty()) Remember(u.printerFile);
        for (const Unit::NewFileNote& f : u.files) Remember(f.path);
        for (const Unit::HoldAppend& h : u.holds) Remember(h.path);
      }
    } else {
      kept = 0;
    }
  }
  std::string head = "list " + list + " " + (boot.empty() ? "-" : boot) + "\n";
  if (old) {
    // A fresh journal saying what is kept, whole or not at all, once what the earlier runs wrote is on
    // the disk.
    Sync();
    if (kept > 0) head += "synced " + std::to_string(kept) + "\n";
    WriteFileAtomic(path_, head, SaveName::Exact);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  } else {
    // Nothing is kept yet: a journal lost to a power cut costs no more than printing the list again.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ >= 0) Note(head.substr(0, head.size() - 1));
  }
  if (fd_ < 0) ThrowErrno(errno, "open", path_);
  synced_ = kept;
  lastSync_ = lastRelease_ = NowMilliseconds();
}

BatchJournal::~BatchJournal() {
  kept_.clear();
  if (fd_ >= 0) ::close(fd_);
}

void BatchJournal::Note(const std::string& line) {
  const std::string text = line + "\n";
  // One write: a kill leaves the line whole or a piece that reads as no line of the kinds above.
  ssize_t n;
  do n = ::write(fd_, text.data(), text.size());
  while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(text.size())) ThrowErrno(n < 0 ? errno : ENOSPC, "append", path_);
}

void BatchJournal::Remember(const std::string& path) { outputDirs_.insert(DirectoryOf(path)); }

std::string BatchJournal::BeginLine(long k, Unit& unit) {
  unit = Unit{};
  unit.printerFile = printerFile_;
  if (!printerFile_.empty()) {
    unit.printerEnd = printerNext_ ? *printerNext_ : FileEndOf(printerFile_);
    Remember(printerFile_);
  }
  return "begin " + std::to_string(k) + " " + EndText(unit.printerEnd) + " " + printerFile_;
}

void BatchJournal::Begin(long k, const std::string& printerFile) {
  if (current_ == k && printerFile == printerFile_) return;
  if (printerFile != printerFile_) printerNext_.reset();
  printerFile_ = printerFile;
  Unit unit;
  Note(BeginLine(k, unit));
  current_ = k;
  unit_ = std::move(unit);
}

void BatchJournal::Printing(const FileEnd& end, uint64_t length) {
  if (current_ != 0 && !unit_.printerFile.empty() && !(end == unit_.printerEnd)) {
    Note("printer " + EndText(end));
    unit_.printerEnd = end;
  }
  printerNext_ = FileEnd{end.device, end.inode, end.size + length};
}

void BatchJournal::NewFile(const std::string& path, const FileEnd& file) {
  if (current_ == 0) return;
  Note("new " + std::to_string(file.device) + " " + std::to_string(file.inode) + " " + path);
  unit_.files.push_back({path, {file.device, file.inode, 0}});
  Remember(path);
}

void BatchJournal::AppendHold(const std::string& path, std::string_view line) {
  std::unique_ptr<KeptAppendFile>& file = kept_[path];
  if (!file) {
    file = std::make_unique<KeptAppendFile>(path);
    file->KeepLockBetweenAppends(true);
  }
  file->Append(line, [&](const FileEnd& end) {
    if (current_ == 0) return;
    Note("hold " + EndText(end) + " " + std::to_string(line.size()) + " " + path);
    unit_.holds.push_back({path, end, line.size()});
    Remember(path);
  });
}

KeptAppendFile& BatchJournal::Log(const std::string& path) {
  Remember(path);
  std::unique_ptr<KeptAppendFile>& file = kept_[path];
  if (!file) {
    file = std::make_unique<KeptAppendFile>(path, true);
    file->KeepLockBetweenAppends(true);
  }
  return *file;
}

void BatchJournal::ReleaseLocks() {
  for (auto& [path, file] : kept_) file->Release();
  lastRelease_ = NowMilliseconds();
}

void BatchJournal::Storing(const std::string& printedAt, const std::string& sha256, const std::string& labSampleNumber) {
  if (current_ == 0) return;
  Note("store " + printedAt + " " + sha256 + " " + labSampleNumber);
  unit_.stored = std::vector<std::string>{printedAt, sha256, labSampleNumber};
}

void BatchJournal::Done(bool beginNext) {
  if (current_ == 0) return;
  const long k = current_;
  // The record counts as done once its note is written: a note that cannot be written leaves it to be
  // taken back.
  auto ended = [this] {
    current_ = 0;
    unit_ = Unit{};
    ++doneSinceSync_;
  };
  std::string notes = "done " + std::to_string(k);
  const bool group = doneSinceSync_ + 1 >= kGroupRecords || NowMilliseconds() - lastSync_ >= kGroupMilliseconds;
  if (group) {
    Note(notes);
    ended();
    const long last = synced_ + doneSinceSync_;
    Sync();
    notes = "synced " + std::to_string(last);
  }
  // The next record's begin goes in the same write: a kill between them leaves a record begun that
  // put nothing out, which the next run takes back as it is.
  Unit next;
  if (beginNext) notes += "\n" + BeginLine(k + 1, next);
  Note(notes);
  if (!group) ended();
  if (beginNext) {
    current_ = k + 1;
    unit_ = std::move(next);
  }
  if (!group && NowMilliseconds() - lastRelease_ >= kLockMilliseconds) ReleaseLocks();
}

void BatchJournal::TakeBack() {
  if (current_ == 0) return;
  // The cut takes the files' locks through files of its own: this run's must be let go first.
  ReleaseLocks();
  TakeBackUnit(unit_, true);
  current_ = 0;
  unit_ = Unit{};
}

void BatchJournal::Sync() {
  // Another workstation's appends wait no longer than the group did, not through the sync.
  ReleaseLocks();
  // One sync of each file system that holds an output (the lab directory, the CSV and page file
  // directories, the hold files, the printer file).
  std::set<uint64_t> devices;
  for (const std::string& dir : outputDirs_) {
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !devices.insert(static_cast<uint64_t>(st.st_dev)).second) continue;
    SyncFileSystemOf(dir);
  }
  synced_ += doneSinceSync_;
  doneSinceSync_ = 0;
  lastSync_ = NowMilliseconds();
}

void BatchJournal::Finish() {
  Sync();
  kept_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  RemoveFile(path_);
}

NewFileOptions BatchJournal::FileOptions() {
  NewFileOptions options;
  options.naming = [this](const std::string& path, const FileEnd& file) { NewFile(path, file); };
  options.syncLater = true;
  options.appending = [this](const FileEnd& end, uint64_t length) { Printing(end, length); };
  return options;
}

void BatchJournal::TakeBackUnit(const Unit& unit, bool exact) {
  for (const Unit::NewFileNote& f : unit.files) {
    // Only the record's own file goes: a name it found taken keeps the file under it.
    struct stat st{};
    if (f.file.inode != 0 && (::lstat(f.path.c_str(), &st) != 0 || static_cast<uint64_t>(st.st_dev) != f.file.device ||
                              static_cast<uint64_t>(st.st_ino) != f.file.inode))
      continue;
    ::unlink(f.path.c_str());
  }
  for (auto h = unit.holds.rbegin(); h != unit.holds.rend(); ++h)
    TakeBackAppended(h->path, h->end, exact ? std::optional<uint64_t>(h->length) : std::nullopt);
  if (!unit.printerFile.empty()) TakeBackAppended(unit.printerFile, unit.printerEnd);
}

bool BatchJournal::WasStored(const Unit& unit) const {
  if (!store_ || !unit.stored) return false;
  const std::vector<std::string>& s = *unit.stored;
  try {
    ReportQuery query;
    query.labSampleNumbers = {s[2]};
    for (const int64_t number : store_->Reports(query)) {
      const std::optional<ReportRecord> r = store_->Report(number);
      if (r && r->report.printedAt == s[0] && r->report.printedSha256 == s[1]) return true;
    }
  } catch (const StoreFailure&) {
  }
  return false;
}

}  // namespace chemrep

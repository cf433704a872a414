// The progress journal of a batch run (BATCH.JNL beside BATCH.CRP): what each record of the list has
// put out, so that a run killed at any moment is taken up by the next one with every record printed
// exactly once.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace chemrep {

class ResultsStore;

constexpr const char* kBatchJournalName = "BATCH.JNL";  // in the current directory, beside BATCH.CRP

// A record's outputs are one unit: its printed job, page file, CSV file, hold line and stored report.
// Before each output the journal notes what it is about to add (where the printer file and the hold
// file end, the name a new file takes, the report it stores); when all are out the record is done. A
// record left unfinished by a kill is taken back on the next run (the files it made removed, the
// printer and hold files cut back where it began), unless its report was already stored, which makes
// it done. Nothing is synced per record: every group of records is synced at once (one sync of each
// file system the outputs are on), and only then do they count as kept after a power cut; after a
// mere kill the records done are done, since the machine still holds what they wrote.
class BatchJournal {
 public:
  // Takes up the journal that this very list (these bytes in this file: a list saved again is another
  // list) was run with last; a journal of another list is stale and dropped. The records that run
  // finished are skipped, the one it left unfinished is taken back. The store (may be null) tells
  // whether that record's report was stored.
  BatchJournal(std::string path, const std::string& listPath, const std::string& listBytes, ResultsStore* store);
  ~BatchJournal();
  BatchJournal(const BatchJournal&) = delete;
  BatchJournal& operator=(const BatchJournal&) = delete;

  // The records (from 1) of the list that earlier runs have printed; the run starts after them.
  long RecordsDone() const { return synced_; }

  // The record k starts; the printer file (a plain file; "" for another printer) ends where it ends now
  // (where the record before left it, when the printer told: see FileOptions). A record begun already
  // with the done of the one before is not begun again.
  void Begin(long k, const std::string& printerFile);
  // A new file (CSV, page file) of the record, of this identity (FileEnd's device and inode), is about
  // to try this path. A record taken back removes the file under the path only when it is that file:
  // a name that turned out to be taken keeps the file that took it.
  void NewFile(const std::string& path, const FileEnd& file);
  // Appends the record's hold line to the hold file, which is kept open for the run: the journal notes
  // where the file ends under the file's lock, then the line goes in (see KeptAppendFile).
  void AppendHold(const std::string& path, std::string_view line);
  // The printer file ends at `end` as a job of `length` bytes is about to go in: noted when that is
  // not where the record's begin said (another program printed to the file since).
  void Printing(const FileEnd& end, uint64_t length);
  // The record's report is about to be stored with these marks.
  void Storing(const std::string& printedAt, const std::string& sha256, const std::string& labSampleNumber);
  // Every output of the record is out. Every group of records is then synced to the disk. With
  // `beginNext` the next record is begun in the same write.
  void Done(bool beginNext = false);
  // The record failed: what it put out is taken back (a printer command or device keeps what it took).
  void TakeBack();
  // Syncs what the records done have written and counts them as kept.
  void Sync();
  // The run ends (the list was removed or rewritten): the journal goes.
  void Finish();
  // A log the records append to (the audit trail) without syncing each line: synced with the group,
  // and kept open for the run.
  KeptAppendFile& Log(const std::string& path);
  // Lets go of the locks of the hold files and the log, which are otherwise kept from one record's
  // append to the next for a short while (another workstation's append waits at most that long): at
  // every group sync, take-back and end, and before the program waits for the analyst.
  void ReleaseLocks();
  // Options for the new files of the records: named in the journal first, synced with the group; and
  // for the printer file, kept open and telling where each job goes in.
  NewFileOptions FileOptions();

 private:
  struct Unit {
    std::string printerFile;
    FileEnd printerEnd;
    struct NewFileNote {
      std::string path;
      FileEnd file;  // device and inode 0: not known (a journal of an earlier version), removed as it is
    };
    std::vector<NewFileNote> files;
    struct HoldAppend {
      std::string path;
      FileEnd end;
      uint64_t length = 0;
    };
    std::vector<HoldAppend> holds;
    std::optional<std::vector<std::string>> stored;  // printed at, digest, lab sample number
  };
  void Note(const std::string& line);
  void TakeBackUnit(const Unit& unit, bool exact);
  bool WasStored(const Unit& unit) const;
  void Remember(const std::string& path);
  // The begin note of record k, and its unit as the note says it begins.
  std::string BeginLine(long k, Unit& unit);

  std::string path_;
  ResultsStore* store_;
  int fd_ = -1;
  long synced_ = 0;  // records kept
  long current_ = 0;
  Unit unit_;
  long doneSinceSync_ = 0;
  int64_t lastSync_ = 0;
  int64_t lastRelease_ = 0;  // when the kept files' locks were last let go
  std::set<std::string> outputDirs_;  // where the outputs went, for the group sync
  std::string printerFile_;
  std::optional<FileEnd> printerNext_;  // where the printer file ends after the last job, as the printer told
  std::map<std::string, std::unique_ptr<KeptAppendFile>> kept_;  // the hold files and the log, open for the run
};

}  // namespace chemrep

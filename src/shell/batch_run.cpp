// Runs every sample of the batch list without review, then ends the program.
#include "shell/batch_run.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/audit_log.h"
#include "core/batch_journal.h"
#include "core/batch_list.h"
#include "core/error_window.h"
#include "core/program.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "quan/surrogate_parameters.h"
#include "shell/program_exit.h"
#include "shell/report_loop.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// A dilution factor of a record as a single-precision real; a number past the single-precision
// range is a calculation overflow, which stops the run before the record is computed.
float Factor(const std::string& text) {
  const double v = Val(text);
  if (std::fabs(v) > FLT_MAX) throw Failure(kOverflow, "batch dilution factor " + TrimRight(text));
  return static_cast<float>(v);
}

// A record's dilution factor must read wholly as a number above 0: text such as "2x" would be computed
// as another factor and printed as it stands. The run stops at such a record, before anything of it is
// computed or printed, and the list stays to be corrected.
void CheckDilution(long record, const char* what, const std::string& text) {
  const std::optional<double> factor = ReadNumber(text, NumberKind::Decimal);
  if (factor && *factor > 0) return;
  RefuseInput({"Entry " + std::to_string(record) + " of BATCH.CRP has a " + what + " factor",
               "of \"" + Trim(text) + "\", which is not a number above 0.",
               "The batch run stops here: correct the batch list."});
}

// The sample header of one batch record. No moisture or air factor is applied: a batch list has none,
// and what it does not hold (protocol, moisture, air units and matrix) is blank on its report rather
// than left from the sample entered before the run.
void TakeRecord(Program& p, const BatchEntry& e) {
  Sample& s = p.sample;
  // As they are before the first sample of a run.
  s.Protocol.clear();
  s.MoistureText.clear();
  s.AirUnits = Blanks(32);
  s.AirMatrix = Blanks(14);
  s.QuanFileName = Pad(e.QuanFileName, 14);
  s.BlankFileId = Pad(e.BlankFileId, 14);
  s.ClientName = Pad(e.ClientName, 30);
  s.LabSampleNumber = Pad(e.LabSampleNumber, 14);
  s.ClientSampleNumber = Pad(e.ClientSampleNumber, 24);
  s.DateReceived = Pad(e.DateReceived, 10);
  s.DateSampled = Pad(e.DateSampled, 10);
  s.DateExtracted = Pad(e.DateExtracted, 10);
  s.DateAnalysed = Pad(e.DateAnalysed, 10);
  s.MatrixCode = Pad(e.MatrixCode, 1);
  s.DilutionText = Pad(e.SampleDilution, 8);
  p.quan.SampleFactor = Factor(e.SampleDilution);
  p.quan.SurrogateDilution = Factor(e.SurrogateDilutionText);
  p.quan.SurrogateDilutionText = Trim(e.SurrogateDilutionText);
  p.quan.AirVolumeText.clear();
  p.quan.MoistureCorrected = false;
  // Every record names a quan file to read, also when the name that started the run held "GC.".
  p.quan.GcEntryMode = false;

  const size_t dot = s.QuanFileName.find('.');
  s.ListCode = Upper(Pad(dot == std::string::npos ? s.QuanFileName.substr(0, 2) : s.QuanFileName.substr(dot + 1, 2), 2));
  s.NameListFile = Pad(NameListFileName(s.ListCode, s.MatrixCode), 14);
}

// The printer file the records' jobs are appended to, for taking back a job a killed run left half
// printed; "" when the printer is a print command, a page file directory or a printer of a test.
std::string PrinterFileOf(const Program& p) {
  const std::string& d = p.printerDestination;
  if (d.empty() || d[0] == '|' || d.rfind("pdf:", 0) == 0 || d.rfind("text:", 0) == 0) return "";
  return d;
}

// While the batch runs, the outputs of each record are named in its journal and synced with a group.
class JournalInUse {
 public:
  JournalInUse(Program& p, BatchJournal& journal) : p_(p) {
    p.batchJournal = &journal;
    const NewFileOptions options = journal.FileOptions();
    p.files.SetNewFileOptions(options);
    p.lpt.sink().SetNewFileOptions(options);
    // The hold files' and the log's locks kept between records are let go before the analyst is waited for.
    p.con.beforeWait = [&journal] { journal.ReleaseLocks(); };
  }
  ~JournalInUse() {
    p_.con.beforeWait = nullptr;
    p_.batchJournal = nullptr;
    p_.files.SetNewFileOptions({});
    p_.lpt.sink().SetNewFileOptions({});
  }
  JournalInUse(const JournalInUse&) = delete;
  JournalInUse& operator=(const JournalInUse&) = delete;

 private:
  Program& p_;
};

std::string Records(long n) { return std::to_string(n) + (n == 1 ? " record" : " records"); }

class ListRun {
 public:
  ListRun(Program& p, std::string list) : p_(p), list_(std::move(list)), count_(RecordCount(list_.size(), kBatchRecord)) {}

  long Count() const { return count_; }
  bool AllDone() const { return done_ == count_; }
  // How far the list got, for the audit trail: "2 of 3 records printed" (those of a run killed before
  // this one included).
  std::string Tally() const { return std::to_string(done_) + " of " + Records(count_) + " printed"; }

  BatchStop Run(const BatchWatch& watch) {
    BatchJournal journal(kBatchJournalName, kBatchFileName, list_, p_.store.get());
    const JournalInUse inUse(p_, journal);
    // The reference files are read once for the run; each record reads its own quan file.
    const LabFiles::RunScope referenceFiles(p_.files);
    // What a run killed while it wrote a file left half-written beside the CSV and page files goes.
    if (!p_.CsvDir.empty()) RemoveStaleTemporariesIn(p_.CsvDir);
    for (const char* prefix : {"pdf:", "text:"})
      if (p_.printerDestination.rfind(prefix, 0) == 0)
        RemoveStaleTemporariesIn(p_.printerDestination.substr(std::string_view(prefix).size()));
    done_ = journal.RecordsDone();
    for (long k = done_ + 1; k <= count_; ++k) {
      const BatchEntry entry = ParseBatchEntry(std::string_view(list_).substr((k - 1) * kBatchRecord, kBatchRecord));
      try {
        // The record's quan file is read once, from the look before the sample on.
        const LabFiles::SampleScope sample(p_.files, p_.settings.QuanDir + TrimRight(Pad(entry.QuanFileName, 14)));
        TakeRecord(p_, entry);
        CheckDilution(k, "sample dilution", entry.SampleDilution);
        CheckDilution(k, "surrogate dilution", entry.SurrogateDilutionText);
        if (ReportIfMissing(p_, SurrogateFilePath(p_))) {
          KeepRecordsFrom(journal, k);
          TellStopped(k, entry);
          return BatchStop::SurrogateFileMissing;
        }
        journal.Begin(k, PrinterFileOf(p_));
        ComputeAndPrintSample(p_);
        journal.Done(k < count_);
        done_ = k;
      } catch (const Failure& f) {
        // What the record put out is taken back: the list keeps it and every record after it.
        journal.TakeBack();
        KeepRecordsFrom(journal, k);
        ReportError(p_, f);
        TellStopped(k, entry);
        return BatchStop::Failed;
      } catch (const ProgramEnd&) {
        journal.TakeBack();
        KeepRecordsFrom(journal, k);
        throw;
      }
      if (watch.printed) watch.printed(k, count_, TrimRight(p_.sample.QuanFileName));
      if (k < count_ && watch.stopRequested && watch.stopRequested()) {
        p_.quan.BatchMode = false;
        KeepRecordsFrom(journal, k + 1);
        return BatchStop::Stopped;
      }
    }
    // Every output is on the disk before the list goes.
    journal.Sync();
    RemoveFile(kBatchFileName);
    SyncDirectoryOf(kBatchFileName);
    journal.Finish();

    const std::string done = PrintDoneLine(p_);
    p_.con.Locate(22, 1);
    try {
      p_.lpt.Code(p_.PrinterCodes[kCode10cpi]);
      p_.lpt.EndJob();
    } catch (const Failure& f) {
      // Every record is printed; a printer that will not take the last code is told, and the run ends.
      ReportError(p_, f);
    }
    throw ProgramEnd{0, done};
  }

 private:
  // Leaves in the list only the records from k on, once what the records before it put out is on the
  // disk, so that a later run prints none of them twice.
  void KeepRecordsFrom(BatchJournal& journal, long k) {
    p_.quan.BatchMode = false;
    journal.Sync();
    WriteFileAtomic(kBatchFileName, std::string_view(list_).substr(static_cast<size_t>(k - 1) * kBatchRecord));
    journal.Finish();
  }

  void TellStopped(long k, const BatchEntry& entry) {
    const long left = count_ - k + 1;
    ShowNotice(p_, {"The batch stopped at record " + std::to_string(k) + " of " + std::to_string(count_) + ", " +
                        Trim(entry.QuanFileName) + ".",
                    "BATCH.CRP keeps the " + Records(left) + " not yet printed."});
  }

  Program& p_;
  const std::string list_;
  const long count_;
  long done_ = 0;  // the records printed, in this run or one before it that was killed
};

// How a batch that returned ended, for the audit trail.
const char* StopWords(BatchStop stop) {
  switch (stop) {
    case BatchStop::Stopped: return "stopped on request";
    case BatchStop::SurrogateFileMissing: return "surrogate file missing";
    case BatchStop::Failed: return "stopped by a failure";
    case BatchStop::Busy: return "another copy was running it";
  }
  return "ended";
}

}  // namespace

BatchStop RunBatch(Program& p, const BatchWatch& watch) {
  // The list is held for the run: a second copy asked to run it meanwhile prints nothing.
  std::optional<FileUpdateLock> lock;
  try {
    lock.emplace(kBatchFileName, 0);
  } catch (const Failure& f) {
    if (f.number != kFileAlreadyOpen) throw;
    p.quan.BatchMode = false;
    ShowNotice(p, {"Another copy of CHEMREP is running BATCH.CRP:", "nothing is printed here."});
    return BatchStop::Busy;
  }
  std::optional<ListRun> run;
  auto tally = [&] { return run ? run->Tally() : std::string("no record printed"); };
  try {
    run.emplace(p, ReadFileBytes(kBatchFileName));
    RecordAuditEvent(p, {"batch-start", "", {kBatchFileName, Records(run->Count())}});
    const BatchStop stop = run->Run(watch);
    RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(), StopWords(stop)}});
    return stop;
  } catch (const ProgramEnd&) {
    RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(), run && run->AllDone() ? "done" : "ended"}});
    throw;
  } catch (const Failure& f) {
    // The run is abandoned (the main menu takes over): later samples are interactive again.
    p.quan.BatchMode = false;
    try {
      RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(), "stopped by failure " + std::to_string(f.number)}});
    } catch (const Failure&) {
      // The failure that stopped the run is the one told.
    }
    throw;
  }
}

}  // namespace chemrep

// The laboratory's audit trail, AUDIT.LOG: every change to results, reference files and settings,
// every printed report, batch run, freeze of control limits and signature, one line each, in a chain
// of SHA-256 digests so that a line changed, taken out or put in afterwards shows.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"

namespace chemrep {

struct Program;
class ResultsStore;
class StagedRecordFile;

constexpr const char* kAuditLogName = "AUDIT.LOG";

// The text of the chain's first line, and the digest that stands for "no line before it".
constexpr std::string_view kAuditChainSeed = "CHEMREP AUDIT TRAIL\tSHA-256 chain of the lines below";
constexpr std::string_view kNoPreviousLine = "0000000000000000000000000000000000000000000000000000000000000000";

// One thing that happened, as the trail records it: what (a word such as "change" or "printed"), the
// lab sample number it concerns ("" for none) and what else tells it, in its order.
struct AuditEvent {
  std::string event;
  std::string labSampleNumber;
  std::vector<std::string> details;
};

// Who records, when, and where to: the log file, and the results database when the program keeps one.
struct AuditSink {
  std::string logPath;
  ResultsStore* store = nullptr;
  std::string login;
  DateTime when;
  // The log's line is synced to the disk with the group of outputs a batch syncs at once, not by itself.
  bool syncWithGroup = false;
  // The log kept open by a batch run (its last line kept with it), or null: opened for the line.
  KeptAppendFile* keptLog = nullptr;
};

// The text of an event's line before its digests: the ISO 8601 time with its UTC offset, the login
// name, the event word, the lab sample number and the details; separated by tabs, each field trimmed
// and without tabs or line ends inside.
std::string AuditLineText(const DateTime& when, const std::string& login, const AuditEvent& event);

// The whole line of a text after the line whose digest is previous: the text, the previous line's
// digest, the digest of both, and CR LF.
std::string ChainedAuditLine(std::string_view text, std::string_view previous);

// The digest a line of the chain carries for itself ("" when the line carries none: a line written
// before the chain began, or no line of the chain at all).
std::string OwnDigestOf(std::string_view line);

// What the next append to a log ending so adds before the event's text: the seed line when the chain
// has not begun (a new log, or one written before lines carried digests), and a line that keeps the
// size and digest of an unfinished record left by a writer that died, which is then taken out.
// Returns the lines to append, the event's last.
struct LogEnd;
std::string NextAuditLines(LogEnd& end, const std::string& eventText, const DateTime& when, const std::string& login);

// Appends the event to the log at path (under the log's lock, synced to the disk) and returns the
// digest of its line. Throws a Failure when it cannot be written; nothing of it is then in the log.
std::string AppendAuditEvent(const std::string& path, const DateTime& when, const std::string& login,
                             const AuditEvent& event, LogSync sync = LogSync::Now);

// Records the event in the log, and in the results database when there is one. A failure of the log
// is a Failure (the event counts as not recorded); one of the database is a StoreFailure, thrown after
// the log has the line.
void RecordAuditEvent(const AuditSink& sink, const AuditEvent& event);

// The sink of the interactive run: AUDIT.LOG in the reference files' directory, the run's database,
// its login name and the time now.
AuditSink AuditSinkOf(Program& p);

// Records an event of the run: a failure of the log goes to the caller as a Failure; one of the
// database is told in the message window, the first of the run only (the log has the line).
void RecordAuditEvent(Program& p, const AuditEvent& event);

// Records that in-house control limits were frozen: the list code, the matrix, the file that holds
// them and its SHA-256, and what else tells the freeze (the number of points, the dates they span).
void RecordQcLimitsFrozen(const AuditSink& sink, const std::string& listCode, const std::string& matrix,
                          const std::string& limitsFile, const std::string& limitsSha256,
                          const std::vector<std::string>& more = {});

// Records a saved change of a file by a dialogue: its name, the SHA-256 of the file before ("none"
// when there was none) and after. Nothing is recorded when the bytes did not change.
void RecordFileSaved(Program& p, const std::string& dialogue, const std::string& path,
                     const std::optional<std::string>& oldBytes, std::string_view newBytes);

// The file's bytes as they are now on the disk (found as a read finds it), or nothing when there is
// none: read before a dialogue replaces it, for RecordFileSaved.
std::optional<std::string> FileBytesNow(const std::string& path);

// Saves a reference file a dialogue has changed and records the change (see RecordFileSaved).
void CommitRecorded(Program& p, StagedRecordFile& file, const std::string& dialogue);
// Writes a file whole as WriteFileAtomic does and records the change (see RecordFileSaved).
void WriteFileAtomicRecorded(Program& p, const std::string& dialogue, const std::string& path,
                             std::string_view bytes);

// What a check of a log found.
struct AuditVerdict {
  bool intact = false;
  long lines = 0;        // the lines read
  long unchained = 0;    // lines before the chain began (written before lines carried digests)
  long brokenLine = 0;   // the first line that breaks the chain (from 1), 0 when none
  std::string message;   // "1000 lines, intact", or what is wrong with which line
};

// Checks the chain of a log's bytes: each line after the seed must carry the digest of the line before
// it and the digest of its own text. The lines before the seed (the old format) are read as they are.
AuditVerdict VerifyAuditLog(std::string_view bytes);

}  // namespace chemrep

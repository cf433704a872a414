// Keeps the audit trail: appends each event as a line of the SHA-256 chain and checks a log's chain.
#include "core/audit_log.h"

#include <functional>

#include "core/batch_journal.h"
#include "core/error_window.h"
#include "core/program.h"
#include "core/results_store.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// A field of the line: no tab or line end inside, no blanks around.
std::string Field(std::string_view text) {
  std::string out = Trim(std::string(text));
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A line of the chain taken apart: its text and the two digests it carries.
struct ChainedParts {
  std::string_view text, previous, own;
};

std::optional<ChainedParts> PartsOf(std::string_view line) {
  const size_t ownTab = line.rfind('\t');
  if (ownTab == std::string_view::npos || ownTab == 0) return std::nullopt;
  const size_t previousTab = line.rfind('\t', ownTab - 1);
  if (previousTab == std::string_view::npos) return std::nullopt;
  ChainedParts parts{line.substr(0, previousTab), line.substr(previousTab + 1, ownTab - previousTab - 1),
                     line.substr(ownTab + 1)};
  if (!IsDigest(parts.previous) || !IsDigest(parts.own)) return std::nullopt;
  return parts;
}

std::string Digest(std::string_view text, std::string_view previous) {
  // One digest of the thread's, started again by each Finish: every line of a run's trail (and of a
  // trail checked whole) is digested without a context made and freed for it.
  thread_local Sha256 digest;
  digest.Add(text);
  digest.Add("\t");
  digest.Add(previous);
  return digest.Finish();
}

std::string Plural(long n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

std::string AuditLineText(const DateTime& when, const std::string& login, const AuditEvent& event) {
  std::string line = IsoTimeText(when) + "\t" + Field(login) + "\t" + Field(event.event) + "\t" +
                     Field(event.labSampleNumber);
  for (const std::string& detail : event.details) line += "\t" + Field(detail);
  return line;
}

std::string ChainedAuditLine(std::string_view text, std::string_view previous) {
  return std::string(text) + "\t" + std::string(previous) + "\t" + Digest(text, previous) + "\r\n";
}

std::string OwnDigestOf(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::optional<ChainedParts> parts = PartsOf(line);
  return parts ? std::string(parts->own) : std::string();
}

std::string NextAuditLines(LogEnd& end, const std::string& eventText, const DateTime& when,
                           const std::string& login) {
  std::string out;
  std::string previous = OwnDigestOf(end.lastLine);
  if (!end.unfinished.empty()) {
    if (previous.empty()) {
      // Before the chain a line without its end is a line of the old log: it is kept and ended.
      out += "\r\n";
    } else {
      // The remains of a record whose writer died in the write: it was never taken as written. It goes,
      // and the line in its place keeps its size and digest.
      end.cutUnfinished = true;
      const std::string text = AuditLineText(
          when, login,
          {"chain-repaired", "",
           {"an unfinished line of " + Plural(static_cast<long>(end.unfinished.size()), "byte") + " was taken out",
            "SHA-256 " + Sha256Hex(end.unfinished)}});
      const std::string line = ChainedAuditLine(text, previous);
      out += line;
      previous = OwnDigestOf(line);
    }
  }
  if (previous.empty()) {
    const std::string seed = ChainedAuditLine(kAuditChainSeed, kNoPreviousLine);
    out += seed;
    previous = OwnDigestOf(seed);
  }
  return out + ChainedAuditLine(eventText, previous);
}

namespace {

// Appends the event's line (and what must go before it) through `append`, which makes the lines from
// the log's end under its lock; returns the digest of the event's line.
template <typename Append>
std::string AppendEventLines(const DateTime& when, const std::string& login, const AuditEvent& event, Append&& append) {
  const std::string text = AuditLineText(when, login, event);
  std::string appended;
  append([&](LogEnd& end) {
    appended = NextAuditLines(end, text, when, login);
    return appended;
  });
  const size_t start = appended.rfind('\n', appended.size() - 3);
  return OwnDigestOf(appended.substr(start == std::string::npos ? 0 : start + 1));
}

}  // namespace

std::string AppendAuditEvent(const std::string& path, const DateTime& when, const std::string& login,
                             const AuditEvent& event, LogSync sync) {
  return AppendEventLines(when, login, event, [&](const std::function<std::string(LogEnd&)>& make) {
    AppendDurably(path, make, sync);
  });
}

void RecordAuditEvent(const AuditSink& sink, const AuditEvent& event) {
  const std::string digest =
      sink.keptLog ? AppendEventLines(sink.when, sink.login, event,
                                      [&](const std::function<std::string(LogEnd&)>& make) {
                                        sink.keptLog->AppendLog(make);
                                      })
                   : AppendAuditEvent(sink.logPath, sink.when, sink.login, event,
                                      sink.syncWithGroup ? LogSync::WithGroup : LogSync::Now);
  if (!sink.store) return;
  std::string details;
  for (const std::string& d : event.details) details += (details.empty() ? "" : "\t") + Field(d);
  sink.store->RecordAuditEvent(
      {IsoTimeText(sink.when), Field(sink.login), event.event, Field(event.labSampleNumber), details, digest});
}

AuditSink AuditSinkOf(Program& p) {
  AuditSink sink{p.settings.FilesDir + kAuditLogName, p.store.get(), p.loginName, p.clock.Now()};
  // In a batch the trail's lines reach the disk with the records' other outputs, a group at a time.
  if (p.batchJournal) {
    sink.keptLog = &p.batchJournal->Log(sink.logPath);
    sink.syncWithGroup = true;
  }
  return sink;
}

void RecordAuditEvent(Program& p, const AuditEvent& event) {
  try {
    RecordAuditEvent(AuditSinkOf(p), event);
  } catch (const StoreFailure& f) {
    // Told once a run: AUDIT.LOG has every line the database did not take.
    if (p.auditLinesNotStored++ > 0) return;
    std::vector<std::string> lines = {"The results database did not take the audit trail:"};
    for (const std::string& line : WrapWords(f.what(), 58)) {
      if (lines.size() == 4) break;
      lines.push_back(line);
    }
    lines.push_back("AUDIT.LOG has every line of it.");
    ShowNotice(p, lines);
  }
}

void RecordQcLimitsFrozen(const AuditSink& sink, const std::string& listCode, const std::string& matrix,
                          const std::string& limitsFile, const std::string& limitsSha256,
                          const std::vector<std::string>& more) {
  AuditEvent event{"qc-frozen", "", {"list code " + listCode, "matrix " + matrix, limitsFile, "SHA-256 " + limitsSha256}};
  event.details.insert(event.details.end(), more.begin(), more.end());
  RecordAuditEvent(sink, event);
}

void RecordFileSaved(Program& p, const std::string& dialogue, const std::string& path,
                     const std::optional<std::string>& oldBytes, std::string_view newBytes) {
  const std::string before = oldBytes ? Sha256Hex(*oldBytes) : "none";
  const std::string after = Sha256Hex(newBytes);
  if (before == after) return;
  RecordAuditEvent(p, {"file-saved", "", {dialogue, path, "old SHA-256 " + before, "new SHA-256 " + after}});
}

std::optional<std::string> FileBytesNow(const std::string& path) {
  return ReadFileBytesIfPresent(ResolveForRead(path));
}

void CommitRecorded(Program& p, StagedRecordFile& file, const std::string& dialogue) {
  const std::optional<std::string> before = FileBytesNow(file.path());
  file.Commit();
  p.pendingNote = file.path() + " saved";
  RecordFileSaved(p, dialogue, file.path(), before, file.bytes());
}

void WriteFileAtomicRecorded(Program& p, const std::string& dialogue, const std::string& path,
                             std::string_view bytes) {
  const std::optional<std::string> before = FileBytesNow(path);
  WriteFileAtomic(path, bytes);
  p.pendingNote = path + " saved";
  RecordFileSaved(p, dialogue, path, before, bytes);
}

AuditVerdict VerifyAuditLog(std::string_view bytes) {
  AuditVerdict v;
  bool begun = false;
  std::string previous;
  auto broken = [&](long line, const std::string& why) {
    v.brokenLine = line;
    v.message = "line " + std::to_string(line) + " " + why;
    return v;
  };
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    const bool cut = end == std::string_view::npos;
    std::string_view line = bytes.substr(at, cut ? std::string_view::npos : end - at);
    at = cut ? bytes.size() : end + 1;
    ++v.lines;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (cut && (begun || PartsOf(line))) {
      return broken(v.lines, "is cut short: the log ends inside it, after " +
                                 Plural(static_cast<long>(line.size()), "byte") + " of it");
    }
    const std::optional<ChainedParts> parts = PartsOf(line);
    if (!parts) {
      if (begun) return broken(v.lines, "breaks the chain: it carries no SHA-256 digests");
      ++v.unchained;
      continue;
    }
    if (Digest(parts->text, parts->previous) != parts->own)
      return broken(v.lines, "breaks the chain: its text does not match its SHA-256");
    if (!begun) {
      if (parts->text != kAuditChainSeed || parts->previous != kNoPreviousLine)
        return broken(v.lines, "breaks the chain: it carries digests, but the chain's first line is not before it");
      begun = true;
    } else if (parts->previous != previous) {
      return broken(v.lines, "breaks the chain: it does not carry the SHA-256 of line " + std::to_string(v.lines - 1));
    }
    previous = std::string(parts->own);
  }
  v.intact = true;
  v.message = Plural(v.lines, "line") + ", intact";
  if (v.unchained > 0 && begun)
    v.message += " (the first " + std::to_string(v.unchained) + " written before the chain began carry no SHA-256)";
  else if (v.unchained > 0)
    v.message += " (none carries a SHA-256: the chain has not begun)";
  return v;
}

}  // namespace chemrep

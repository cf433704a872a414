// The results database as the program sees it: every printed report kept whole, found again by
// sample, compound, method and date, and the surrogate recoveries a method's control limits are set
// from. The databases behind it are in store/.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab/frozen_limits.h"
#include "lab/report_record.h"
#include "lab/signatures.h"
#include "lab/spike_history.h"
#include "lab/surrogate_history.h"
#include "lab/tune_runs.h"

namespace chemrep {

// Something the results database could not do; the message names what was not stored (or read) and
// why, and never holds a password.
class StoreFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which stored results to find; every condition given must hold, texts match as stored (trimmed).
struct ResultQuery {
  std::optional<std::string> labSampleNumber;
  std::optional<std::string> clientSampleId;
  std::optional<std::string> compound;  // a compound name (ignoring case) or a CAS number
  std::optional<std::string> listCode;
  std::optional<CalendarDate> analysedSince, analysedUntil;  // the date analysed, both days included
  std::optional<CalendarDate> printedSince, printedUntil;    // the local date printed, both days included
};

// Which stored reports to deliver; every condition given must hold.
struct ReportQuery {
  std::vector<std::string> labSampleNumbers;  // any of these lab sample numbers (trimmed); none: every one
  std::vector<ReportKind> kinds;              // any of these kinds; none: every kind
  std::optional<CalendarDate> analysedSince, analysedUntil;  // the date analysed, both days included
};

// One compound result found, with the report and sample it belongs to.
struct FoundResult {
  int64_t report = 0;  // the stored report's number
  ReportKind kind = ReportKind::QuantitationReport;
  std::string printedAt;
  std::string labSampleNumber, clientSampleNumber, listCode, dateAnalysed, matrixCode, quanFile;
  CompoundRecord compound;
  std::string status;  // of the sample's results from its signatures, as chemrep results shows it
  bool operator==(const FoundResult&) const = default;
};

// One line of the audit trail as the database keeps it beside AUDIT.LOG: the time (ISO 8601 with its UTC
// offset), the login name, the event word, the lab sample number ("" for none), the details separated
// by tabs, and the SHA-256 the line carries for itself in the log.
struct AuditRecord {
  std::string at, login, event, labSampleNumber, details, lineSha256;
  bool operator==(const AuditRecord&) const = default;
};

class ResultsStore {
 public:
  virtual ~ResultsStore() = default;
  // Stores all of one report in one transaction (nothing of it when any part fails) and returns its number.
  virtual int64_t Store(const ReportRecord& report) = 0;
  // The stored report of that number as it was stored, or nothing when there is none.
  virtual std::optional<ReportRecord> Report(int64_t number) = 0;
  // The compound results of quantitation reports and Form I pages that match, in the order stored.
  virtual std::vector<FoundResult> Find(const ResultQuery& query) = 0;
  // The numbers of the stored reports that match, in the order stored.
  virtual std::vector<int64_t> Reports(const ReportQuery& query) = 0;
  // One row per stored quantitation report or Form I of the list code that has surrogates, in the order
  // printed, with its recoveries at full precision.
  virtual std::vector<HistoryRow> SurrogateRecoveries(const std::string& listCode) = 0;
  // One row per stored MS/MSD report or Form III of the list code, in the order printed, with its spiked
  // compounds' recoveries and RPD as kept.
  virtual std::vector<SpikeHistoryRow> SpikeRecoveries(const std::string& listCode) = 0;
  // Keeps frozen QC limits, all of them or none.
  virtual void FreezeLimits(const std::vector<FrozenLimits>& limits) = 0;
  // Every frozen limit of the list code, in the order frozen.
  virtual std::vector<FrozenLimits> FrozenLimitsOf(const std::string& listCode) = 0;
  // The runs of the stored quantitation reports and Form I pages analysed from one day to the other
  // (both included), in the order stored: EPA sample number (a Form I's, else empty), lab sample ID,
  // run file as lab file ID, date and time analysed as stored. No instrument is kept: every run is given.
  virtual std::vector<AnalysedRun> AnalysedRuns(const CalendarDate& from, const CalendarDate& until) = 0;
  // Keeps the lines of an archived hold file (fileKey its name, SR<digits>.<list code>) that are not kept
  // yet and returns how many it added: a file imported again adds nothing; a line that differs from the
  // one kept under its number refuses the whole import.
  virtual int ImportHoldLines(const std::string& fileKey, const std::vector<std::string>& lines) = 0;
  // The imported hold files of a list code, in the order first imported, each with all its lines.
  virtual std::vector<HoldSource> ImportedHoldFiles(const std::string& listCode) = 0;
  // Keeps one line of the audit trail.
  virtual void RecordAuditEvent(const AuditRecord& record) = 0;
  // The audit lines kept for a lab sample number (every one for none), in the order kept.
  virtual std::vector<AuditRecord> AuditEvents(const std::optional<std::string>& labSampleNumber) = 0;
  // The login names that printed the quantitation reports and Form I pages of a lab sample number, in the
  // order printed (none when nothing of it was kept).
  virtual std::vector<std::string> PrintedBy(const std::string& labSampleNumber) = 0;
  // Keeps a signature.
  virtual void AddSignature(const Signature& signature) = 0;
  // The signatures of a lab sample number, those voided included, in the order signed.
  virtual std::vector<Signature> Signatures(const std::string& labSampleNumber) = 0;
  // Voids every standing signature of a lab sample number, at that time and for that reason; returns
  // the signatures voided (as they stood).
  virtual std::vector<Signature> VoidSignatures(const std::string& labSampleNumber, const std::string& at,
                                                const std::string& reason) = 0;
  // The schema version of the database.
  virtual int SchemaVersion() = 0;
};

}  // namespace chemrep

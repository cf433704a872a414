// The audit trail of the review screen: every amount or qualifier the analyst changes, with who, when
// and why, appended to AUDIT.LOG in the reference files' directory (and kept in the results database).
#pragma once
#include <string>

#include "core/audit_log.h"

namespace chemrep {

struct Program;

// One change made on the review screen; the values are the texts as the screen shows them.
struct ReviewChange {
  std::string quanFile;
  std::string compoundNumber;
  std::string compoundName;
  std::string field;  // "amount" or "qualifier"
  std::string oldValue;
  std::string newValue;
  std::string reason;  // why the analyst changed it
};

// The event of a change: "change", the lab sample number, then quan file, compound number, compound
// name, field, old value, new value and reason, in UTF-8.
AuditEvent ReviewChangeEvent(const std::string& labSampleNumber, const ReviewChange& change);

// Records the change in the audit trail (synced to the disk) and with the report to be printed.
// Throws a Failure when the log cannot take it (the change must then not be taken). Signatures that
// stood for the sample's results are void from now on, and the trail says so.
void AppendToAuditTrail(Program& p, const ReviewChange& change);

}  // namespace chemrep

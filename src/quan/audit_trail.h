// The audit trail of the review screen: every amount or qualifier the analyst changes, with who and
// when, appended to AUDIT.LOG in the reference files' directory.
#pragma once
#include <string>

#include "platform/clock.h"

namespace chemrep {

struct Program;

constexpr const char* kAuditLogName = "AUDIT.LOG";

// One change made on the review screen; the values are the texts as the screen shows them.
struct ReviewChange {
  std::string quanFile;
  std::string compoundNumber;
  std::string compoundName;
  std::string field;  // "amount" or "qualifier"
  std::string oldValue;
  std::string newValue;
};

// The line of a change: date and time (yyyy-mm-dd hh:mm:ss, local time), login name, quan file,
// compound number, compound name, field, old value, new value; separated by tabs, trimmed, in UTF-8,
// ended by CR LF.
std::string AuditLine(const DateTime& when, const std::string& login, const ReviewChange& change);

// Appends the line of a change to FilesDir + AUDIT.LOG and syncs it to the disk. Throws a Failure
// when it cannot (the change must then not be taken).
void AppendToAuditTrail(Program& p, const ReviewChange& change);

}  // namespace chemrep

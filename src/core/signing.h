// Signs a sample's results as reviewed or approved in the results database, and voids the signatures
// when the results change afterwards; each step is a line of the audit trail.
#pragma once
#include <string>

#include "core/audit_log.h"

namespace chemrep {

struct Program;

// What a signing did: whether the signature was kept, and the line that tells the analyst.
struct SigningOutcome {
  bool signedNow = false;
  std::string message;
};

// Signs the results of a lab sample number with a meaning (kReviewed or kApproved) for the sink's login
// and full name at the sink's time, unless the rules refuse it; a refusal is recorded as well. Needs
// the sink's results database. Throws a Failure when the log cannot take the line (nothing is signed
// then) and a StoreFailure when the database fails.
SigningOutcome SignResults(const AuditSink& sink, const std::string& labSampleNumber, const std::string& meaning,
                           const std::string& fullName);

// Voids the standing signatures of a lab sample number's results, which have changed, and records each
// voided one. Returns how many there were; nothing is done without a database.
int VoidSignatures(const AuditSink& sink, const std::string& labSampleNumber, const std::string& why);

// As VoidSignatures, for the interactive run; a failure of the database is told in the message window.
void VoidSignaturesAfterChange(Program& p, const std::string& labSampleNumber, const std::string& why);

}  // namespace chemrep

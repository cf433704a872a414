// Keeps the review and approval signatures of a sample's results and voids them when the results change.
#include "core/signing.h"

#include "core/error_window.h"
#include "core/program.h"
#include "core/results_store.h"
#include "lab/signatures.h"
#include "text/fixed.h"

namespace chemrep {

// A refusal is a normal return, with signedNow false and the reason as the message; only a failing
// log or database throws.
SigningOutcome SignResults(const AuditSink& sink, const std::string& labSampleNumber, const std::string& meaning,
                           const std::string& fullName) {
  ResultsStore& store = *sink.store;
  const std::string sample = Trim(labSampleNumber);
  const std::string refusal =
      SignatureRefusal(sample, meaning, sink.login, store.PrintedBy(sample), store.Signatures(sample));
  if (!refusal.empty()) {
    RecordAuditEvent(sink, {"refused", sample, {meaning, refusal}});
    return {false, refusal};
  }
  const std::string at = IsoTimeText(sink.when);
  // The log has the signature before the database does: no signature stands that the trail does not show.
  RecordAuditEvent(sink, {"signed", sample, {meaning, fullName}});
  store.AddSignature({sample, meaning, sink.login, fullName, at, "", ""});
  // With full name "Ann" and login "al" this gives "Ann (al)"; without a full name the login
  // stands alone.
  const std::string who = fullName.empty() ? sink.login : fullName + " (" + sink.login + ")";
  return {true, sample + " " + meaning + " by " + who + " at " + at};
}

int VoidSignatures(const AuditSink& sink, const std::string& labSampleNumber, const std::string& why) {
  if (!sink.store) return 0;
  const std::string sample = Trim(labSampleNumber);
  // A number of blanks only trims to nothing and stops here, before the database is asked.
  if (sample.empty()) return 0;
  // The database goes before the log here, the reverse of SignResults, because the lines to record
  // are made from the signatures this call returns.
  const std::vector<Signature> voided = sink.store->VoidSignatures(sample, IsoTimeText(sink.when), why);
  for (const Signature& s : voided)
    RecordAuditEvent(sink, {"voided", sample, {s.meaning + " by " + s.login + " at " + s.signedAt, why}});
  return static_cast<int>(voided.size());
}

// Only a StoreFailure becomes a notice; anything else thrown, such as a Failure of the log, goes
// on to the caller.
void VoidSignaturesAfterChange(Program& p, const std::string& labSampleNumber, const std::string& why) {
  try {
    VoidSignatures(AuditSinkOf(p), labSampleNumber, why);
  } catch (const StoreFailure& f) {
    std::vector<std::string> lines = {"The signatures of " + Left(labSampleNumber, 14) + " were not voided:"};
    for (const std::string& line : WrapWords(f.what(), 58)) {
      // The heading counts among the four lines, so at most three lines of the message are shown:
      // one that wraps to five loses its last two.
      if (lines.size() == 4) break;
      lines.push_back(line);
    }
    ShowNotice(p, lines);
  }
}

}  // namespace chemrep

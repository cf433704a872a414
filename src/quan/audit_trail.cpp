// Records who changed which result on the review screen, when and why, so reported values can be traced.
#include "quan/audit_trail.h"

#include "core/program.h"
#include "core/signing.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

std::string Text(const std::string& bytes) { return Cp437ToUtf8(Trim(bytes)); }

}  // namespace

AuditEvent ReviewChangeEvent(const std::string& labSampleNumber, const ReviewChange& change) {
  return {"change",
          Text(labSampleNumber),
          {Text(change.quanFile), Text(change.compoundNumber), Text(change.compoundName), change.field,
           Text(change.oldValue), Text(change.newValue), Text(change.reason)}};
}

void AppendToAuditTrail(Program& p, const ReviewChange& change) {
  const DateTime now = p.clock.Now();
  RecordAuditEvent(p, ReviewChangeEvent(p.sample.LabSampleNumber, change));
  // The record of the printed report keeps the change with it.
  p.quan.reviewEdits.push_back({p.loginName, IsoTimeText(now), Text(change.compoundNumber), Text(change.compoundName),
                                change.field, Text(change.oldValue), Text(change.newValue), Text(change.reason)});
  VoidSignaturesAfterChange(p, Text(p.sample.LabSampleNumber),
                            change.field + " of " + Text(change.compoundName) + " changed on review");
}

}  // namespace chemrep

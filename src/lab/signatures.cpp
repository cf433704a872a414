// Decides who may review and approve a sample's results, and the status its signatures give it.
#include "lab/signatures.h"

#include <algorithm>

namespace chemrep {
namespace {

// The last signature of that meaning that still stands, or null when there is none; voided ones
// are passed over. The pointer leads into the caller's vector, so it holds only as long as that
// vector is unchanged.
const Signature* Standing(const std::vector<Signature>& signatures, const std::string& meaning) {
  const Signature* found = nullptr;
  for (const Signature& s : signatures)
    if (s.standing() && s.meaning == meaning) found = &s;
  return found;
}

}  // namespace

std::string SignatureRefusal(const std::string& labSampleNumber, const std::string& meaning, const std::string& login,
                             const std::vector<std::string>& printedBy, const std::vector<Signature>& signatures) {
  if (printedBy.empty()) return "no printed report of " + labSampleNumber + " is kept: there is nothing to sign";
  if (const Signature* same = Standing(signatures, meaning))
    return labSampleNumber + " is already " + meaning + " by " + same->login + " (" + same->signedAt + ")";
  // A review is settled here: it needs only a printed report and no standing review, so an analyst
  // who printed the results may also review them. The checks below bind approvals alone.
  if (meaning != kApproved) return "";
  const Signature* review = Standing(signatures, kReviewed);
  if (!review) return labSampleNumber + " has not been reviewed: it is approved after its review";
  if (std::find(printedBy.begin(), printedBy.end(), login) != printedBy.end())
    return login + " printed the report of " + labSampleNumber +
           ": the approver must be another person than the analyst";
  if (review->login == login)
    return login + " reviewed " + labSampleNumber + ": the approver must be another person than the reviewer";
  return "";
}

std::string ResultStatus(const std::vector<Signature>& signatures) {
  // Approval is asked first because an approved sample normally carries a standing review too, and
  // asking in the other order would report it as merely reviewed.
  if (Standing(signatures, kApproved)) return "approved";
  if (Standing(signatures, kReviewed)) return "reviewed";
  return "not reviewed";
}

std::string ValidatedYn(const std::vector<Signature>& signatures) {
  return Standing(signatures, kApproved) ? "Y" : "N";
}

}  // namespace chemrep

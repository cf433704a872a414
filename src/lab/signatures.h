// The signatures of a sample's results: who reviewed and who approved them, and when; the rules that
// keep an approval independent of the work it approves; and the status the results carry from them.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

// What a signature means.
constexpr const char* kReviewed = "reviewed";
constexpr const char* kApproved = "approved";

// A signature of a sample's results: who (login name and full name), when (ISO 8601 with its UTC offset)
// and what it means (kReviewed or kApproved); voided by a later change of the results, with when and why.
struct Signature {
  std::string labSampleNumber, meaning, login, fullName, signedAt;
  std::string voidedAt, voidReason;  // empty while the signature stands
  bool standing() const { return voidedAt.empty(); }
  bool operator==(const Signature&) const = default;
};

// Why the login may not sign the lab sample's results with that meaning ("" when it may): the results
// must have been printed (printedBy holds the logins that printed its reports); an approval needs a
// standing review, and its approver must be neither an analyst who printed the results nor their
// reviewer; a meaning already signed and standing is not signed again.
std::string SignatureRefusal(const std::string& labSampleNumber, const std::string& meaning, const std::string& login,
                             const std::vector<std::string>& printedBy, const std::vector<Signature>& signatures);

// The status of a sample's results from its signatures: "approved", "reviewed", or "not reviewed".
std::string ResultStatus(const std::vector<Signature>& signatures);

// The EDD's validated_yn of a sample's results: "Y" once approved, else "N".
std::string ValidatedYn(const std::vector<Signature>& signatures);

}  // namespace chemrep

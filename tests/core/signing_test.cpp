// Review and approval: who may sign a sample's results, what a signature keeps, what voids it, and
// the status and validated_yn that follow from the signatures.
#include "core/signing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/results_store.h"
#include "lab/signatures.h"
#include "store/report_records.h"
#include "store/results_store.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Signs, refuses and voids signatures on one stored sample, L26-7, and checks the outcome in three
// places: the returned message, the signatures in the results store and the text of the audit log.
// SetUp must store a report first, since a sample with nothing printed cannot be signed and the
// login on that report is the analyst who may not approve it. Each call passes an AuditSink naming
// the log, the store, the person and the time. Store and log carry over from one call to the next,
// so the order of signing matters.
class Signing : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    store = OpenResultsStore("results.db", "");
    ReportRecord r = QuanRecord("L26-7", 4);
    r.report.login = "analyst";  // printed the report
    store->Store(r);
  }
  // The clock is fixed so that expected texts can be written out: minute 5 with the offset of -300
  // minutes reads 2026-12-22T15:05:00-05:00. The sink gets a bare pointer to the store, which the
  // fixture keeps owning.
  AuditSink As(const std::string& login, int minute = 0) {
    return {"AUDIT.LOG", store.get(), login, DateTime{2026, 12, 22, 15, minute, 0, 0, -300}};
  }
  SigningOutcome Sign(const std::string& login, const char* meaning, int minute = 0) {
    return SignResults(As(login, minute), "L26-7", meaning, "Full Name of " + login);
  }
  std::unique_ptr<ResultsStore> store;
};

// Each case signs in order; the last signature is the one looked at.
TEST_F(Signing, TheApproverIsAnotherPersonThanTheAnalystAndTheReviewer) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, const char*>> before;  // signed first, each allowed
    std::string login;
    const char* meaning;
    std::string refusal;  // "" when it is signed
  } cases[] = {
      {"a review by another", {}, "reviewer", kReviewed, ""},
      {"a review by the analyst", {}, "analyst", kReviewed, ""},
      {"an approval after a review", {{"reviewer", kReviewed}}, "approver", kApproved, ""},
      {"approved by the analyst who printed", {{"reviewer", kReviewed}}, "analyst", kApproved,
       "analyst printed the report of L26-7: the approver must be another person than the analyst"},
      {"approved by the reviewer", {{"reviewer", kReviewed}}, "reviewer", kApproved,
       "reviewer reviewed L26-7: the approver must be another person than the reviewer"},
      {"approved without a review", {}, "approver", kApproved,
       "L26-7 has not been reviewed: it is approved after its review"},
      {"reviewed twice", {{"reviewer", kReviewed}}, "other", kReviewed,
       "L26-7 is already reviewed by reviewer (2026-12-22T15:00:00-05:00)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same sample. Without this, a review left by one case would make the next
    // case's review a second one, and it would be refused.
    store->VoidSignatures("L26-7", "2026-12-22T14:00:00-05:00", "the next case");
    // A fresh log keeps the searches below from matching an entry of an earlier case. On the first
    // pass there may be no file yet, which remove accepts without an error.
    std::filesystem::remove(dir / "AUDIT.LOG");
    // Stops the test if a preparing signature is refused, since the case would then be checking a
    // different situation.
    for (const auto& [login, meaning] : c.before) ASSERT_TRUE(Sign(login, meaning).signedNow);
    // Signed at minute 5, while the preparing signatures carry minute 0, so the time tells them
    // apart in the store and the log.
    const SigningOutcome outcome = Sign(c.login, c.meaning, 5);
    EXPECT_EQ(outcome.signedNow, c.refusal.empty());
    const std::string trail = Read("AUDIT.LOG");
    if (c.refusal.empty()) {
      EXPECT_EQ(outcome.message, "L26-7 " + std::string(c.meaning) + " by Full Name of " + c.login + " (" + c.login +
                                     ") at 2026-12-22T15:05:00-05:00");
      const Signature last = store->Signatures("L26-7").back();
      EXPECT_EQ(last, (Signature{"L26-7", c.meaning, c.login, "Full Name of " + c.login, "2026-12-22T15:05:00-05:00",
                                 "", ""}));
      EXPECT_NE(trail.find("2026-12-22T15:05:00-05:00\t" + c.login + "\tsigned\tL26-7\t" + c.meaning + "\tFull Name of " +
                           c.login + "\t"),
                std::string::npos)
          << trail;
    } else {
      EXPECT_EQ(outcome.message, c.refusal);
      // A refused entry holds the reason in the field where a signed entry holds the full name.
      EXPECT_NE(trail.find("\t" + c.login + "\trefused\tL26-7\t" + c.meaning + "\t" + c.refusal + "\t"),
                std::string::npos)
          << "a refusal is recorded too\n" << trail;
      // A refusal must leave the status as the earlier signatures made it: no signature gives "not
      // reviewed", one review gives "reviewed".
      EXPECT_EQ(ResultStatus(store->Signatures("L26-7")), c.before.empty() ? "not reviewed" : "reviewed");
    }
    EXPECT_TRUE(VerifyAuditLog(trail).intact);
  }
  EXPECT_FALSE(SignResults(As("reviewer"), "L26-404", kReviewed, "").signedNow) << "nothing printed, nothing signed";
}

// New results of an approved sample void its signatures; the trail has each one voided, and the
// status goes back to not reviewed.
TEST_F(Signing, AChangeAfterApprovalVoidsItAndTheStatusFollows) {
  // Both lambdas read the store again at each call, so they show the signatures as they stand at
  // that moment.
  const auto status = [&] { return ResultStatus(store->Signatures("L26-7")); };
  const auto validated = [&] { return ValidatedYn(store->Signatures("L26-7")); };
  EXPECT_EQ(status(), "not reviewed");
  ASSERT_TRUE(Sign("reviewer", kReviewed).signedNow);
  EXPECT_EQ(status(), "reviewed");
  // A review alone does not validate the results; Y comes only with the approval.
  EXPECT_EQ(validated(), "N");
  ASSERT_TRUE(Sign("approver", kApproved).signedNow);
  EXPECT_EQ(status(), "approved");
  EXPECT_EQ(validated(), "Y");

  // The count returned is of signatures voided by this call, here the review and the approval.
  EXPECT_EQ(VoidSignatures(As("analyst", 30), "L26-7", "amount of BENZENE changed on review"), 2);
  EXPECT_EQ(status(), "not reviewed");
  EXPECT_EQ(validated(), "N");
  const std::string trail = Read("AUDIT.LOG");
  // The entry is made under the login of the person who caused the void, while its text names the
  // signer and the time of signing.
  EXPECT_NE(trail.find("\tanalyst\tvoided\tL26-7\tapproved by approver at 2026-12-22T15:00:00-05:00\t"
                       "amount of BENZENE changed on review\t"),
            std::string::npos)
      << trail;
  EXPECT_NE(trail.find("\tvoided\tL26-7\treviewed by reviewer at "), std::string::npos);
  // Nothing is left in force, so the call voids nothing and adds no event; the total below stays
  // at four.
  EXPECT_EQ(VoidSignatures(As("analyst", 31), "L26-7", "again"), 0);
  EXPECT_EQ(store->AuditEvents(std::string("L26-7")).size(), 4u) << "two signatures and two voids, in the database too";
  // Signed again from the start, as the new results need.
  EXPECT_TRUE(Sign("reviewer", kReviewed, 40).signedNow);
  // The log must still verify after signing, voiding and signing again have all been appended to
  // it.
  EXPECT_TRUE(VerifyAuditLog(Read("AUDIT.LOG")).intact);
}

}  // namespace
}  // namespace chemrep::testing

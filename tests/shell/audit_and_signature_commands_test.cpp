// chemrep audit verify, review and approve from the command line: the verdict and its exit status,
// the signature of the user running it, the refusal of an approval by the reviewer, and the status
// that chemrep results and the deliverable show from the signatures.
#include <gmock/gmock.h>

#include <sstream>

#include "core/audit_log.h"
#include "platform/account.h"
#include "shell/audit_command.h"
#include "shell/results_command.h"
#include "shell/signature_command.h"
#include "store/report_records.h"
#include "store/results_store.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

struct Outcome {
  int code;
  std::string out, err;
};

class Commands : public Lab {
 protected:
  using Run = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
  Outcome Call(Run run, std::vector<std::string> args) {
    args.insert(args.end(), {"--files", dir.string()});
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  void Log(int lines) {
    for (int k = 0; k < lines; ++k)
      AppendAuditEvent("AUDIT.LOG", DateTime{2026, 12, 22, 14, 30, k, 0, -300}, "mkowalski", {"printed", "", {}});
  }
};

TEST_F(Commands, AuditVerifyNamesTheFirstBrokenLineAndExits1) {
  Log(4);
  const std::string path = (dir / "AUDIT.LOG").string();
  Outcome o = Call(RunAuditCommand, {"verify"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, path + ": 5 lines, intact\n");

  std::string log = Read("AUDIT.LOG");
  Write("COPY.LOG", log.substr(0, log.size() - 10));
  o = Call(RunAuditCommand, {"verify", "COPY.LOG"});
  EXPECT_EQ(o.code, 1);
  EXPECT_THAT(o.err, HasSubstr("COPY.LOG: line 5 is cut short: the log ends inside it"));

  log[log.find("printed")] = 'P';
  Write("AUDIT.LOG", log);
  o = Call(RunAuditCommand, {"verify"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, path + ": line 2 breaks the chain: its text does not match its SHA-256\n");

  EXPECT_EQ(Call(RunAuditCommand, {"verify", "NONE.LOG"}).code, 2);
  EXPECT_EQ(Call(RunAuditCommand, {"check"}).code, 2);
  EXPECT_EQ(Call(RunAuditCommand, {"verify", "A.LOG", "B.LOG"}).code, 2);
}

// The user running the tests reviews a report another analyst printed; approving it as well is
// refused; the status follows the signatures.
TEST_F(Commands, ReviewSignsAsTheUserAndTheSameUserMayNotApprove) {
  {
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", "");
    ReportRecord r = QuanRecord("L26-3", 4);
    r.report.login = "someone-else";
    db->Store(r);
  }
  const std::string login = LoginName();
  Outcome o = Call(RunReviewCommand, {"L26-3"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_THAT(o.out, HasSubstr("L26-3 reviewed by "));
  EXPECT_THAT(o.out, HasSubstr(login));
  EXPECT_THAT(Call(RunResultsCommand, {"--sample", "L26-3"}).out, HasSubstr("  reviewed\n"));

  o = Call(RunApproveCommand, {"L26-3"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "chemrep approve: refused: " + login + " reviewed L26-3: the approver must be another person than "
                   "the reviewer\n");
  const std::string trail = Read("AUDIT.LOG");
  EXPECT_THAT(trail, HasSubstr("\t" + login + "\tsigned\tL26-3\treviewed\t" + FullName(login)));
  EXPECT_THAT(trail, HasSubstr("\t" + login + "\trefused\tL26-3\tapproved\t"));
  EXPECT_TRUE(VerifyAuditLog(trail).intact);

  EXPECT_EQ(Call(RunReviewCommand, {}).code, 2);
  EXPECT_EQ(Call(RunApproveCommand, {"L26-3", "L26-4"}).code, 2);
  EXPECT_EQ(Call(RunReviewCommand, {"L26-404"}).code, 1) << "nothing printed, nothing to sign";
}

}  // namespace
}  // namespace chemrep::testing

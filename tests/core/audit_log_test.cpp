// The audit trail's chain: each line carries the digest of the line before and of its own text, so
// that a changed byte, a line taken out or put in, or a log cut short is found, while the lines of
// the old log before the chain are read as they are; appends survive a writer killed mid-way.
#include "core/audit_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/digest.h"
#include "platform/files.h"
#include "store/results_store.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class AuditLog : public Lab {
 protected:
  const DateTime when{2026, 12, 22, 14, 30, 5, 0, -300};
  std::string Append(const std::string& event, const std::vector<std::string>& details = {}) {
    return AppendAuditEvent("AUDIT.LOG", when, "mkowalski", {event, "L2612-001", details});
  }
  AuditVerdict Verify() { return VerifyAuditLog(Read("AUDIT.LOG")); }
  // The log with line n (from 1) replaced.
  static std::string WithLine(const std::string& log, long n, const std::function<std::string(std::string)>& change) {
    std::string out;
    long k = 0;
    size_t at = 0;
    while (at < log.size()) {
      const size_t end = log.find('\n', at) + 1;
      std::string line = log.substr(at, end - at);
      out += ++k == n ? change(line) : line;
      at = end;
    }
    return out;
  }
};

TEST_F(AuditLog, ANewLogBeginsWithTheSeedAndEachLineChainsToTheOneBefore) {
  const std::string first = Append("change", {"RUN1.VO", "4", "CHLOROMETHANE", "amount", "20", "12.5", "Manual integration"});
  const std::string second = Append("printed", {"QuantitationReport", "to LPT1.PRN"});
  const std::string log = Read("AUDIT.LOG");
  const std::string seed = ChainedAuditLine(kAuditChainSeed, kNoPreviousLine);
  const std::string line1 =
      "2026-12-22T14:30:05-05:00\tmkowalski\tchange\tL2612-001\tRUN1.VO\t4\tCHLOROMETHANE\tamount\t20\t12.5\t"
      "Manual integration\t" + OwnDigestOf(seed);
  ASSERT_EQ(log.substr(0, seed.size()), seed) << "the first line is the fixed seed";
  EXPECT_EQ(log.substr(seed.size(), line1.size()), line1);
  EXPECT_EQ(first, Sha256Hex(line1)) << "a line's own digest is that of its text and the digest before it";
  EXPECT_EQ(OwnDigestOf(seed), Sha256Hex(std::string(kAuditChainSeed) + "\t" + std::string(kNoPreviousLine)));
  EXPECT_NE(log.find("\tprinted\tL2612-001\tQuantitationReport\tto LPT1.PRN\t" + first + "\t" + second + "\r\n"),
            std::string::npos);
  const AuditVerdict v = Verify();
  EXPECT_TRUE(v.intact);
  EXPECT_EQ(v.message, "3 lines, intact");
}

TEST_F(AuditLog, FieldsHoldNoTabsOrLineEnds) {
  Append("change", {"  RUN1.VO ", "typed\twith a tab\r\nand lines"});
  const std::string log = Read("AUDIT.LOG");
  EXPECT_NE(log.find("\tRUN1.VO\ttyped with a tab  and lines\t"), std::string::npos) << log;
  EXPECT_TRUE(Verify().intact);
}

// The freeze of control limits, as the QC command records it: in the log and in the database.
TEST_F(AuditLog, AFreezeOfControlLimitsIsRecordedInTheLogAndTheDatabase) {
  const std::unique_ptr<ResultsStore> store = OpenResultsStore("results.db", "");
  const std::string digest = Sha256Hex("limits");
  RecordQcLimitsFrozen({"AUDIT.LOG", store.get(), "qcofficer", when}, "VO", "water", "QCLIMITS-VO-water.csv", digest,
                       {"25 points", "10-01-2026 to 12-20-2026"});
  const std::string log = Read("AUDIT.LOG");
  EXPECT_NE(log.find("2026-12-22T14:30:05-05:00\tqcofficer\tqc-frozen\t\tlist code VO\tmatrix water\t"
                     "QCLIMITS-VO-water.csv\tSHA-256 " + digest + "\t25 points\t10-01-2026 to 12-20-2026\t"),
            std::string::npos)
      << log;
  const std::vector<AuditRecord> kept = store->AuditEvents(std::nullopt);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].event, "qc-frozen");
  EXPECT_EQ(kept[0].lineSha256, log.substr(log.size() - 66, 64));
}

// A log of 1000 lines: one byte changed in line 500 is found there; the untouched log is intact.
TEST_F(AuditLog, OneByteChangedInLine500Of1000IsNamed) {
  std::string log = ChainedAuditLine(kAuditChainSeed, kNoPreviousLine);
  for (int k = 2; k <= 1000; ++k)
    log += ChainedAuditLine(AuditLineText(when, "mkowalski", {"printed", "", {"sample " + std::to_string(k)}}),
                            OwnDigestOf(log.substr(log.rfind('\n', log.size() - 3) + 1)));
  AuditVerdict v = VerifyAuditLog(log);
  EXPECT_TRUE(v.intact);
  EXPECT_EQ(v.message, "1000 lines, intact");

  const std::string changed = WithLine(log, 500, [](std::string line) {
    line[line.find("sample 500") + 7] = '6';
    return line;
  });
  ASSERT_EQ(changed.size(), log.size());
  v = VerifyAuditLog(changed);
  EXPECT_FALSE(v.intact);
  EXPECT_EQ(v.brokenLine, 500);
  EXPECT_EQ(v.message, "line 500 breaks the chain: its text does not match its SHA-256");
}

// What a forger might do, and the line each is found at.
TEST_F(AuditLog, TamperingIsFoundAtTheFirstLineItBreaks) {
  for (int k = 1; k <= 5; ++k) Append("printed", {"sample " + std::to_string(k)});  // lines 2 to 6
  const std::string log = Read("AUDIT.LOG");
  std::string last;  // line 6 with its line end
  WithLine(log, 6, [&](std::string l) { return last = l; });
  const struct {
    const char* what;
    std::string log;
    long line;
    std::string message;
  } cases[] = {
      {"a line taken out", WithLine(log, 4, [](std::string) { return std::string(); }), 4,
       "line 4 breaks the chain: it does not carry the SHA-256 of line 3"},
      {"a line put in twice", WithLine(log, 3, [](std::string l) { return l + l; }), 4,
       "line 4 breaks the chain: it does not carry the SHA-256 of line 3"},
      {"a line changed with its own digest made anew",
       WithLine(log, 3, [](std::string l) {
         const std::string text = l.substr(0, l.size() - 2 - 65);  // without the own digest and CR LF
         const std::string edited = text.substr(0, text.find("sample 2")) + "sample 9" +
                                    text.substr(text.find("sample 2") + 8);
         const size_t cut = edited.rfind('\t');
         return ChainedAuditLine(edited.substr(0, cut), edited.substr(cut + 1));
       }),
       4, "line 4 breaks the chain: it does not carry the SHA-256 of line 3"},
      {"the seed taken out", WithLine(log, 1, [](std::string) { return std::string(); }), 1,
       "line 1 breaks the chain: it carries digests, but the chain's first line is not before it"},
      {"a line without digests in the chain", WithLine(log, 5, [](std::string) { return std::string("a note\r\n"); }), 5,
       "line 5 breaks the chain: it carries no SHA-256 digests"},
      {"the last line cut short", log.substr(0, log.size() - 30), 6,
       "line 6 is cut short: the log ends inside it, after " + std::to_string(last.size() - 30) + " bytes of it"},
      {"the last line without its line end", log.substr(0, log.size() - 2), 6,
       "line 6 is cut short: the log ends inside it, after " + std::to_string(last.size() - 2) + " bytes of it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AuditVerdict v = VerifyAuditLog(c.log);
    EXPECT_FALSE(v.intact);
    EXPECT_EQ(v.brokenLine, c.line);
    EXPECT_EQ(v.message, c.message);
  }
}

// The log of the program before the chain: its lines stay as they are, the chain starts after them.
TEST_F(AuditLog, TheOldLogIsReadAsItIsAndTheChainStartsAfterIt) {
  const std::string old = "2026-12-21 09:12:44\tmkowalski\tRUN1.VO\t4\tCHLOROMETHANE\tamount\t20\t12.5\r\n"
                          "2026-12-21 09:13:02\tmkowalski\tRUN1.VO\t6\tMETHYLENE CHLORIDE\tqualifier\t\tB\r\n";
  Write("AUDIT.LOG", old);
  EXPECT_EQ(Verify().message, "2 lines, intact (none carries a SHA-256: the chain has not begun)");
  Append("printed");
  const std::string log = Read("AUDIT.LOG");
  EXPECT_EQ(log.substr(0, old.size()), old) << "the old lines are not touched";
  EXPECT_EQ(log.substr(old.size(), kAuditChainSeed.size()), kAuditChainSeed);
  const AuditVerdict v = Verify();
  EXPECT_TRUE(v.intact);
  EXPECT_EQ(v.unchained, 2);
  EXPECT_EQ(v.message, "4 lines, intact (the first 2 written before the chain began carry no SHA-256)");
  // An old line without its line end is ended, not taken out.
  Write("OLD.LOG", old.substr(0, old.size() - 2));
  AppendAuditEvent("OLD.LOG", when, "mkowalski", {"printed", "", {}});
  EXPECT_EQ(Read("OLD.LOG").substr(0, old.size()), old);
  EXPECT_TRUE(VerifyAuditLog(Read("OLD.LOG")).intact);
}

// The remains of a record whose writer died in the write are taken out by the next append, which
// says so with their size and digest; the chain goes on from the last whole line.
TEST_F(AuditLog, AnUnfinishedLineIsTakenOutAndRecordedByTheNextAppend) {
  Append("printed", {"sample 1"});
  const std::string whole = Read("AUDIT.LOG");
  const std::string piece = "2026-12-22T14:30:05-05:00\tmkowalski\tpri";
  Write("AUDIT.LOG", whole + piece);
  EXPECT_EQ(Verify().brokenLine, 3);
  Append("printed", {"sample 2"});
  const std::string log = Read("AUDIT.LOG");
  EXPECT_EQ(log.substr(0, whole.size()), whole);
  EXPECT_NE(log.find("\tchain-repaired\t\tan unfinished line of " + std::to_string(piece.size()) +
                     " bytes was taken out\tSHA-256 " + Sha256Hex(piece) + "\t"),
            std::string::npos)
      << log;
  EXPECT_EQ(Verify().message, "4 lines, intact");
}

// A batch keeps the log open for its run and its last line in memory; another copy that appends
// meanwhile, a writer that died in the middle of a line, or a log removed and begun again must still
// leave one intact chain: the run reads the log back whenever it is not as the run left it.
TEST_F(AuditLog, ALogKeptOpenByARunChainsToWhatOthersAppendedMeanwhile) {
  KeptAppendFile kept("AUDIT.LOG", true);
  const AuditSink run{"AUDIT.LOG", nullptr, "batch", when, true, &kept};
  auto record = [&](const std::string& sample) { RecordAuditEvent(run, {"printed", sample, {}}); };
  record("first of the run");
  record("second of the run");
  Append("change", {"another copy"});
  record("after the other copy");
  Write("AUDIT.LOG", Read("AUDIT.LOG") + "2026-12-22T14:30:05-05:00\tmkowalski\tpri");  // a writer killed
  record("after the killed writer");
  record("and one more");
  const AuditVerdict v = Verify();
  EXPECT_TRUE(v.intact) << v.message;
  EXPECT_EQ(v.lines, 8) << "the seed, six events and the repair of the unfinished line";
  EXPECT_NE(Read("AUDIT.LOG").find("\tchain-repaired\t"), std::string::npos);

  // The log archived away (renamed) while the run goes on: the run begins a new one under the name.
  std::filesystem::rename(dir / "AUDIT.LOG", dir / "AUDIT.OLD");
  record("into a new log");
  EXPECT_TRUE(VerifyAuditLog(Read("AUDIT.OLD")).intact);
  EXPECT_EQ(Verify().message, "2 lines, intact");
}

// A writer killed at any moment of its appends leaves a log whose chain verifies, at most with a last
// line cut short that the next append repairs.
TEST_F(AuditLog, AppendsKilledAtRandomLeaveTheChainVerifiable) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delay(0, 1500);  // microseconds
  long cutSeen = 0;
  for (int kill = 0; kill < 120; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A long line, so the write may be caught midway.
      const std::string detail(3000 + kill, 'x');
      for (int k = 0;; ++k) AppendAuditEvent("AUDIT.LOG", when, "batch", {"printed", "", {detail, std::to_string(k)}});
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string log = Read("AUDIT.LOG");
    const AuditVerdict v = VerifyAuditLog(log);
    if (!v.intact) {
      // Only the last line may be unfinished.
      ASSERT_NE(v.message.find("is cut short"), std::string::npos) << v.message;
      ++cutSeen;
    }
    Append("printed", {"after kill " + std::to_string(kill)});
    const AuditVerdict after = Verify();
    ASSERT_TRUE(after.intact) << "after kill " << kill << ": " << after.message;
  }
  RecordProperty("cut_lines_repaired", static_cast<int>(cutSeen));
}

}  // namespace
}  // namespace chemrep::testing

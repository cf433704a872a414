// The audit trail of the review screen: each changed amount or qualifier is one line of AUDIT.LOG with
// its reason, written before the change is taken; a change that cannot be recorded is reported and not
// taken. The CSV of the report marks the rows computed from changed values.
#include <filesystem>
#include <sstream>

#include "core/audit_log.h"

#include "quan/audit_trail.h"
#include "scenario/quanreport_lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class QuanReportAudit : public QuanRoad {
 protected:
  void Prepare() {
    Begin();
    WriteMethod(6);
    WriteQuan("RUN1.VO", {"20", "20", "20", "20", "20", "20"}, ">VO0114A::D1");
    std::filesystem::create_directory(dir / "csv");
    p.CsvDir = "csv/";
    p.loginName = "mkowalski";
    clock.now = DateTime{2026, 12, 22, 14, 30, 5, 42};
    KeysToQuanReport();
    KeysForSample(SampleKeys{});
    keys.Key1(kUp);                                // entry 1
    for (int i = 0; i < 3; ++i) keys.Key1(kDown);  // entry 4, CHLOROMETHANE
  }
  void Finish() {
    keys.Key1(kEsc);
    KeysToLeave();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
  // The texts of the trail's lines after its seed, without their digests, each ended by a line end.
  std::string Texts(const std::string& log) {
    EXPECT_TRUE(VerifyAuditLog(log).intact) << VerifyAuditLog(log).message;
    std::string out;
    std::istringstream in(log);
    std::string line;
    std::getline(in, line);  // the seed
    while (std::getline(in, line)) {
      const size_t own = line.rfind('\t');
      out += line.substr(0, line.rfind('\t', own - 1)) + "\n";
    }
    return out;
  }
  // The CSV row of a compound, "" when there is none.
  std::string CsvRow(const std::string& compound) {
    std::istringstream in(Read("csv/RUN1.VO.csv"));
    for (std::string line; std::getline(in, line);)
      if (line.find("," + compound + ",") != std::string::npos) return line;
    return "";
  }
};

TEST_F(QuanReportAudit, EachChangeIsOneLineAndTheCsvMarksItsRows) {
  Prepare();
  keys.Key1(kF1);
  keys.Line("12.5");
  keys.Key1(kF1);                   // the reason: manual integration
  keys.Keys({kDown, kF1, kEnter});  // VINYL CHLORIDE: Enter at once changes nothing, no reason is asked
  keys.Keys({kF2});                 // the same qualifier again changes nothing
  keys.Line("");
  keys.Keys({kDown, kF2});  // METHYLENE CHLORIDE gets a qualifier
  keys.Line("b");
  keys.Line("lab contaminant");
  keys.Then([&] {
    // Both lines are on the disk while the review still goes on.
    EXPECT_EQ(Texts(Read("ref/AUDIT.LOG")),
              "2026-12-22T14:30:05+00:00\tmkowalski\tchange\tL4501-03\tRUN1.VO\t4\tCHLOROMETHANE\tamount\t20\t12.5\t"
              "Manual integration\n"
              "2026-12-22T14:30:05+00:00\tmkowalski\tchange\tL4501-03\tRUN1.VO\t6\tMETHYLENE CHLORIDE\tqualifier\t\tB\t"
              "lab contaminant\n");
  });
  keys.Key1(kEsc);
  // A second sample appends to the trail; nothing written before changes.
  std::string before;
  keys.Then([&] { before = Read("ref/AUDIT.LOG"); });
  KeysForSample(SampleKeys{});
  keys.Keys({kUp, kF1});
  keys.Line("7");
  keys.Line("2");  // reason 2: wrong peak
  Finish();

  EXPECT_EQ(Printed("CHLOROMETHANE"), "13 CHLOROMETHANE");
  EXPECT_EQ(Printed("METHYLENE CHLORIDE"), "20 B METHYLENE CHLORIDE");
  EXPECT_THAT(CsvRow("CHLOROMETHANE"), HasSubstr(",13,,,Y,UG/L,5,1,target,yes"));
  EXPECT_THAT(CsvRow("METHYLENE CHLORIDE"), HasSubstr(",20,,B,Y,UG/L,5,1,target,yes"));
  EXPECT_THAT(CsvRow("VINYL CHLORIDE"), HasSubstr(",20,,,Y,UG/L,5,1,target,no"));

  const std::string after = Read("ref/AUDIT.LOG");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after.substr(0, before.size()), before);
  const std::string added = Texts(after).substr(Texts(before).size());
  EXPECT_THAT(added, HasSubstr("\tprinted\tL4501-03\tquantitation-report\tto the printer\tSHA-256 "))
      << "the first sample's report is printed when the second one starts";
  EXPECT_THAT(added, HasSubstr("\tchange\tL4501-03\tRUN1.VO\t1\tBROMOCHLOROMETHANE\tamount\t50.0\t7\tWrong peak\n"));
  EXPECT_TRUE(Exists("csv/RUN1.VO-2.csv")) << "the second report of the same quan file gets a new file";
}

TEST_F(QuanReportAudit, AChangeThatCannotBeRecordedIsReportedAndNotTaken) {
  Prepare();
  DiskFullAfter(0);  // the audit log cannot grow
  keys.Key1(kF1);
  keys.Line("12.5");
  keys.Key1(kF1);  // the reason
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("DISK FULL"));
    ASSERT_FALSE(keys.messages.empty());
    EXPECT_EQ(keys.messages.back(), "61: DISK FULL CHEMREP needs disk space for temporary file storage.");
  });
  keys.Key1(kEnter);  // the message is read
  keys.Then([&] {
    DiskHasRoom();
    EXPECT_EQ(At(7, 16, 13), "CHLOROMETHANE") << "the review screen is back\n" << ScreenDump();
    EXPECT_EQ(At(7, 67, 9), At(8, 67, 9)) << "the amount shown is still the quan file's, as in the next row";
  });
  Finish();
  EXPECT_EQ(Printed("CHLOROMETHANE"), "20 CHLOROMETHANE");
  EXPECT_THAT(CsvRow("CHLOROMETHANE"), HasSubstr(",20,,,Y,UG/L,5,1,target,no"));
}

}  // namespace
}  // namespace chemrep::testing

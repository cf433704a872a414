// The review screen on the road of a sample: paging long quan files, corrected amounts and
// qualifiers reaching the printed report.
#include <algorithm>

#include "scenario/quanreport_lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class QuanReportReview : public QuanRoad {
 protected:
  // A quan file with targets compounds, all found at 20 except those given.
  void Prepare(int targets, std::vector<std::string> amounts = {}) {
    Begin();
    WriteMethod(targets);
    amounts.resize(static_cast<size_t>(targets), "");
    for (std::string& a : amounts)
      if (a.empty()) a = "20";
    WriteQuan("RUN1.VO", amounts, ">VO0114A::D1");
    KeysToQuanReport();
    KeysForSample(SampleKeys{});
  }
  int EntryOnRow(int row) { return static_cast<int>(Val(At(row, 3, 3))); }
  void Finish() {
    keys.Key1(kEsc);
    KeysToLeave();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
};

// 18, 19 and 25 entries (three of them the internal standard and the surrogates).
TEST_F(QuanReportReview, FirstPageAndPagingByTheLengthOfTheQuanFile) {
  const struct {
    int targets, lastRow, rowAfterPgDn4, rowAfterEnd4;
  } cases[] = {{15, 21, 1, 1}, {16, 22, 1, 1}, {22, 22, 7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targets);
    keys = ScriptedBackend{};
    printer.bytes.clear();
    Prepare(c.targets);
    keys.Then([&] {
      EXPECT_EQ(EntryOnRow(4), 1) << ScreenDump();
      EXPECT_EQ(EntryOnRow(c.lastRow), c.lastRow - 3);
      if (c.lastRow < 22) {
        EXPECT_EQ(EntryOnRow(22), 0);
      }
    });
    keys.Key1(kPgDn);
    keys.Then([&] { EXPECT_EQ(EntryOnRow(4), c.rowAfterPgDn4); });
    keys.Key1(kPgUp);
    keys.Then([&] { EXPECT_EQ(EntryOnRow(4), 1); });
    keys.Key1(kEnd);
    keys.Then([&] {
      EXPECT_EQ(EntryOnRow(4), c.rowAfterEnd4);
      EXPECT_EQ(EntryOnRow(c.lastRow), c.targets + 3);
    });
    keys.Key1(kHome);
    keys.Then([&] { EXPECT_EQ(EntryOnRow(4), 1); });
    Finish();
    EXPECT_EQ(Count("\f"), 1);
    EXPECT_EQ(keys.beeps, 0);
  }
}

TEST_F(QuanReportReview, CorrectedAmountsArePrinted) {
  Prepare(6);
  keys.Key1(kUp);                                  // entry 1
  for (int i = 0; i < 3; ++i) keys.Key1(kDown);    // entry 4, CHLOROMETHANE
  keys.Key1(kF1);
  keys.Line("12.5");
  keys.Key1(kF1);  // the reason: manual integration
  keys.Then([&] { EXPECT_EQ(At(7, 67, 9), "     12.5"); });
  keys.Key1(kDown);  // entry 5, VINYL CHLORIDE: Enter at once keeps 20
  keys.Key1(kF1);
  keys.Key1(kEnter);
  keys.Key1(kDown);  // entry 6: ten digits, the ninth ends the edit and the tenth beeps
  keys.Key1(kF1);
  keys.Type("123456789");
  keys.Key1(kF1);  // the reason
  keys.Type("0");
  keys.Then([&] {
    EXPECT_EQ(At(9, 67, 9), "123456789");
    EXPECT_EQ(keys.beeps, 1);
  });
  Finish();
  EXPECT_EQ(Printed("CHLOROMETHANE"), "13 CHLOROMETHANE");
  EXPECT_EQ(Printed("VINYL CHLORIDE"), "20 VINYL CHLORIDE");
  EXPECT_EQ(Printed("ACETONE"), "20 ACETONE");
}

TEST_F(QuanReportReview, QualifierJoinsTheFlag) {
  // CHLOROMETHANE not detected, VINYL CHLORIDE estimated, METHYLENE CHLORIDE found.
  Prepare(6, {"1.2", "3.25", "20"});
  keys.Key1(kUp);
  for (int i = 0; i < 3; ++i) keys.Key1(kDown);
  keys.Key1(kF2);
  keys.Line("b").Key1(kF4);  // with its reason: found in the blank
  keys.Then([&] { EXPECT_EQ(At(7, 77, 2), "B "); });
  keys.Keys({kDown, kF2});
  keys.Line("b").Key1(kF4);
  keys.Keys({kDown, kF2});
  keys.Line("b").Key1(kF4);
  Finish();
  EXPECT_EQ(Printed("CHLOROMETHANE"), "5 UB CHLOROMETHANE");
  EXPECT_EQ(Printed("VINYL CHLORIDE"), "3 JB VINYL CHLORIDE");
  EXPECT_EQ(Printed("METHYLENE CHLORIDE"), "20 B METHYLENE CHLORIDE");
  EXPECT_EQ(Printed("ACETONE"), "20 ACETONE");
}

// F9 abandons the sample: nothing printed, no hold line, nothing kept, and the entry screen says so;
// the same sample then printed says where it went.
TEST_F(QuanReportReview, F9AbandonsTheSampleAndTheEntryScreenSaysWhatHappened) {
  Prepare(3);
  keys.Key1(kF9);
  keys.Then([&] {
    EXPECT_EQ(At(3, 20, 16), "QUAN FILE NAME :") << ScreenDump();
    EXPECT_EQ(NoteLine(), "RUN1.VO abandoned: nothing printed or kept.");
    EXPECT_EQ(printer.bytes, "");
    EXPECT_FALSE(Exists("ref/SURRHOLD.VO")) << "no hold line";
  });
  KeysForSample(SampleKeys{});
  keys.Key1(kEsc);
  keys.Then([&] { EXPECT_EQ(NoteLine(), "RUN1.VO printed to LPT1.PRN"); });
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Count("\f"), 1) << "one report: the one not abandoned";
  ASSERT_TRUE(Exists("ref/SURRHOLD.VO"));
  const std::string hold = Read("ref/SURRHOLD.VO");
  EXPECT_EQ(std::count(hold.begin(), hold.end(), '\n'), 1) << hold;
}

}  // namespace
}  // namespace chemrep::testing

// The report road when things go wrong: a print that fails half-way stores no hold line (so printing
// the sample again lists it once), and a quan file that is no quan report is reported before review.
#include <gmock/gmock.h>

#include "platform/files.h"
#include "scenario/quanreport_lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class QuanReportReliability : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    WriteMethod(3);
    WriteQuan("RUN1.VO", {"20", "", "7"}, ">VO0114A::D1");
    Begin();
  }
  int HoldLines() const {
    return Exists("ref/SURRHOLD.VO") ? static_cast<int>(SplitTextLines(Read("ref/SURRHOLD.VO")).size()) : -1;
  }
};

TEST_F(QuanReportReliability, APrintThatFailsLeavesNoHoldLineAndTheRerunStoresOne) {
  // A disk (or printer) that fills after the first page has begun.
  printer.failWith = kDiskFull;
  printer.failAfterBytes = 600;
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Key1(kEsc);  // the review
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("DISK FULL"));
    EXPECT_EQ(HoldLines(), -1) << "no hold file, not even an empty one";
    printer.failWith.reset();
    printer.bytes.clear();
  });
  keys.Key1(' ');
  // Back at the main menu: the same sample printed again.
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Count("\f"), 1);
  ASSERT_EQ(HoldLines(), 1) << "the sample is listed once in the surrogate report";
  EXPECT_THAT(Read("ref/SURRHOLD.VO"), HasSubstr(",L4501-03,"));
}

// A printer that is off: the report says so, and QUIT, which sends the printer its last code, says so
// once more and ends the program all the same.
TEST_F(QuanReportReliability, QuitEndsTheProgramWhenThePrinterIsOff) {
  printer.failWith = kDeviceTimeout;
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Key1(kEsc);  // the review: the print fails
  keys.Key1(' ');
  keys.Keys({kUp, kEnter});  // QUIT from the main menu
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("DEVICE UNAVAILABLE")); });
  keys.Key1(' ');
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(end.code, 0);
  EXPECT_THAT(end.farewell, HasSubstr("Done @ "));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ASSERT_EQ(keys.messages.size(), 2u) << "the failed report, then the exit's code";
  EXPECT_THAT(keys.messages[1], HasSubstr("DEVICE UNAVAILABLE"));
}

TEST_F(QuanReportReliability, AQuanFileWithoutACompoundTableIsReportedBeforeTheReview) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"empty", ""},
      {"binary junk", std::string("\x00\x01\xff\xfe MZ\x90\x00", 10) + std::string(3000, '\x7f')},
      {"one 10 MB line", std::string(10 << 20, 'A')},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    keys = ScriptedBackend{};
    printer.bytes.clear();
    Write("quan/JUNK.VO", bytes);
    KeysToQuanReport();
    SampleKeys s;
    s.name = "junk.vo";
    KeysForSample(s);
    keys.Then([&] {
      const std::string screen = ScreenDump();
      EXPECT_THAT(screen, HasSubstr("No compound table was found in the quan file"));
      EXPECT_THAT(screen, HasSubstr("quan/JUNK.VO"));
      EXPECT_THAT(screen, HasSubstr("Every compound will be reported NOT FOUND."));
      EXPECT_EQ(printer.bytes, "") << "told before anything is printed";
    });
    keys.Key1(' ');
    keys.Then([&] { EXPECT_EQ(At(2, 67, 12), "RESULT  FLAG") << "then the review, as before"; });
    keys.Key1(kEsc);
    KeysToLeave();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_EQ(Count("\f"), 1) << "the report itself is printed as before";
  }
}

// A full disk in a batch: the hold line cannot be stored, and no empty hold file is left behind.
TEST_F(QuanReportReliability, AFullDiskInABatchLeavesNoEmptyHoldFile) {
  WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01")});
  const std::string list = Read("BATCH.CRP");
  KeysToQuanReport();
  keys.Then([&] { DiskFullAfter(0); });
  keys.Line("batch");
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("DISK FULL"));
    DiskHasRoom();
  });
  keys.Key1(' ');
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
  EXPECT_EQ(Read("BATCH.CRP"), list) << "the list stays for another try";
}

TEST_F(QuanReportReliability, InABatchTheWarningIsShownWhereTheBatchMessagesGo) {
  Write("quan/JUNK.VO", "not a quan report\r\n");
  WriteBatch({Record("JUNK.VO", "W", "1", "L4501-09")});
  KeysToQuanReport();
  keys.Line("batch");
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("No compound table was found in the quan file")); });
  keys.Key1(' ');
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_THAT(end.farewell, HasSubstr("Done @ "));
  EXPECT_EQ(Count("\f"), 1);
}

}  // namespace
}  // namespace chemrep::testing

// Batch runs from the quantitation report generator: every sample of BATCH.CRP printed without
// review, then the end of the program; a missing surrogate file stops the run and keeps the list.
#include "scenario/quanreport_lab.h"

#include <filesystem>

#include "paper/page_file_printer.h"
#include "platform/files.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class QuanReportBatch : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
    WriteQuan("RUN1.VO", {"", "1.2", "3.25", "41.7", "", "20"}, ">VO0114A::D1");
    WriteQuan("RUN2.VO", {"", "", "", "", "", "20"}, ">VO0114B::D1");
    WriteQuan("RUN3.VO", {"", "", "", "", "", "20"}, ">VO0114C::D1");
  }
};

TEST_F(QuanReportBatch, ThreeRecordsPrintThreeReportsAndEndTheProgram) {
  clock.now = DateTime{2026, 3, 4, 9, 5, 7, 0};
  // Water; soil with dilution 2 (no dry-weight correction); air (water list, no air factor).
  WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN2.VO", "S", "2", "L4501-02"),
              Record("RUN3.VO", "A", "1", "L4501-03")});
  KeysToQuanReport();
  keys.Line("batch");
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u) << "no review screen waited for a key";
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.farewell, "Done @ 09:05:07 on 03-04-2026");
  EXPECT_EQ(At(12, 20, 29), "Done @ 09:05:07 on 03-04-2026");
  EXPECT_FALSE(Exists("BATCH.CRP"));

  EXPECT_EQ(Count("\f"), 3);
  EXPECT_THAT(Printed("LAB REFERENCE NUMBER", 1), HasSubstr("L4501-01"));
  EXPECT_THAT(Printed("LAB REFERENCE NUMBER", 2), HasSubstr("L4501-02"));
  EXPECT_THAT(Printed("LAB REFERENCE NUMBER", 3), HasSubstr("L4501-03"));
  EXPECT_EQ(Printed("BENZENE", 1), "20 BENZENE");
  EXPECT_EQ(Printed("BENZENE", 2), "40 BENZENE");
  EXPECT_EQ(Printed("BENZENE", 3), "20 BENZENE");
  EXPECT_EQ(Printed("ACETONE", 1), "42 ACETONE");
  // The last bytes: the report's form feed and line end, then the 10cpi code alone.
  ASSERT_GE(printer.bytes.size(), 4u);
  EXPECT_EQ(printer.bytes.substr(printer.bytes.size() - 4), "\f\r\n\x12");

  const std::vector<std::string> hold = [&] {
    std::vector<std::string> lines;
    std::istringstream in(Read("ref/SURRHOLD.VO"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }();
  ASSERT_EQ(hold.size(), 3u);
  EXPECT_THAT(hold[0], HasSubstr("L4501-01,"));
  EXPECT_THAT(hold[1], HasSubstr(",soil, 90, 104"));
  EXPECT_THAT(hold[2], HasSubstr(",air, 90, 104"));
}

TEST_F(QuanReportBatch, WithPageFilesEachReportIsAFileOfItsOwn) {
  clock.now = DateTime{2026, 3, 4, 9, 5, 7, 0};
  std::filesystem::create_directory("pages");
  PageFilePrinter pages("pages", PageFormat::PlainText, clock, "CHEMREP test");
  pages.ReadCodesFrom(&p.PrinterCodes);
  p.lpt.Attach(pages);
  WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN2.VO", "S", "2", "L4501-02")});
  KeysToQuanReport();
  keys.Line("batch");
  EXPECT_EQ(RunProgramToEnd().code, 0);
  // Two reports of the same second, and no file for the 10 cpi code the end of the run sends.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("pages")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"quantitation-report-L4501-01-20260304-090507.txt",
                                             "quantitation-report-L4501-02-20260304-090507.txt"}));
  const std::string first = Read("pages/quantitation-report-L4501-01-20260304-090507.txt");
  EXPECT_NE(first.find("LAB REFERENCE NUMBER : L4501-01"), std::string::npos);
  EXPECT_EQ(first.find("L4501-02"), std::string::npos);
  EXPECT_EQ(first.find_first_of("\x0f\x12\x1b\r"), std::string::npos) << "no printer code is left";
  EXPECT_EQ(first.back(), '\n');
}

TEST_F(QuanReportBatch, MissingSurrogateFileStopsTheRunAndKeepsTheRecordsNotPrinted) {
  WriteQuan("RUN4.BN", {"20"}, ">BN0114A::D1");
  WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN4.BN", "W", "1", "L4501-04"),
              Record("RUN3.VO", "W", "1", "L4501-03")});
  const std::string list = Read("BATCH.CRP");
  KeysToQuanReport();
  keys.Line("batch");
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("An CHEMREP file is missing!"));
    EXPECT_THAT(ScreenDump(), HasSubstr("ref/SURROGAT.BN"));
  });
  keys.Key1(' ');
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("The batch stopped at record 2 of 3, RUN4.BN."));
    EXPECT_THAT(ScreenDump(), HasSubstr("BATCH.CRP keeps the 2 records not yet printed."));
  });
  keys.Key1(' ');
  // Back at the main menu: the analyst leaves.
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Count("\f"), 1) << "only the record before the missing file was printed";
  EXPECT_THAT(Printed("LAB REFERENCE NUMBER"), HasSubstr("L4501-01"));
  EXPECT_EQ(Read("BATCH.CRP"), list.substr(kBatchRecord)) << "the printed record leaves the list";
  EXPECT_FALSE(Exists("BATCH.JNL"));
  EXPECT_FALSE(p.quan.BatchMode);
}

// Another copy holds the list (it is running it): BATCH typed here prints nothing and says why.
TEST_F(QuanReportBatch, AListThatAnotherCopyRunsIsLeftToIt) {
  WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN3.VO", "W", "1", "L4501-03")});
  const std::string list = Read("BATCH.CRP");
  const FileUpdateLock otherCopy("BATCH.CRP");
  ASSERT_TRUE(otherCopy.held());
  KeysToQuanReport();
  keys.Line("batch");
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("Another copy of CHEMREP is running BATCH.CRP:")); });
  keys.Key1(' ');
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); });
  keys.Keys({kUp, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Count("\f"), 0);
  EXPECT_EQ(Read("BATCH.CRP"), list);
  EXPECT_FALSE(Exists("BATCH.JNL"));
}

TEST_F(QuanReportBatch, StoppedBatchLeavesTheNextSampleInteractive) {
  WriteBatch({Record("RUN4.BN", "W", "1", "L4501-04")});
  KeysToQuanReport();
  keys.Line("batch");
  keys.Key1(' ');  // the missing surrogate file
  keys.Key1(' ');  // the record the batch stopped at
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Then([&] { EXPECT_EQ(At(2, 67, 12), "RESULT  FLAG") << "the review screen is shown again"; });
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Count("\f"), 1);
}

// A batch record prints only its own values: the protocol, air units and air matrix typed for an
// interactive sample before the run are not carried onto the batch's reports.
TEST_F(QuanReportBatch, ARecordPrintsNothingLeftFromTheSampleEnteredBefore) {
  WriteBatch({Record("RUN2.VO", "A", "1", "L4501-02")});
  KeysToQuanReport();
  SampleKeys interactive;
  interactive.matrix = "a";
  interactive.window = {"ug/m3", "", "Tedlar bag"};
  interactive.protocol = "CLP";
  KeysForSample(interactive);
  keys.Key1(kEsc);  // the review ends: the report is printed
  keys.Line("batch");
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ASSERT_EQ(Count("\f"), 2);
  EXPECT_EQ(Printed("SAMPLE TYPE", 1), "SAMPLE TYPE : Tedlar bag PROTOCOL : CLP DATE ANALYSED : 06/11/24");
  EXPECT_EQ(Printed("SAMPLE TYPE", 2), "SAMPLE TYPE : AIR PROTOCOL : DATE ANALYSED : 06/11/24");
  EXPECT_EQ(Count("ug/m3"), 1) << "the air units of the interactive sample only";
}

// A dilution factor that is no number above 0 stops the run at its record, before anything of it is
// printed; the list keeps it, to be corrected, and drops the record printed before it.
TEST_F(QuanReportBatch, ARecordWhoseDilutionIsNoNumberStopsTheRun) {
  for (const std::string dilution : {"2x", "1,5", "", "0", "-2"}) {
    SCOPED_TRACE("dilution '" + dilution + "'");
    printer.bytes.clear();
    keys = ScriptedBackend{};
    WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN2.VO", "W", dilution, "L4501-02")});
    const std::string list = Read("BATCH.CRP");
    KeysToQuanReport();
    keys.Line("batch");
    keys.Then([&] {
      EXPECT_THAT(ScreenDump(), HasSubstr("Entry 2 of BATCH.CRP has a sample dilution factor"));
      EXPECT_THAT(ScreenDump(), HasSubstr("of \"" + dilution + "\", which is not a number above 0."));
    });
    keys.Key1(' ');
    keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("The batch stopped at record 2 of 2, RUN2.VO.")); });
    keys.Key1(' ');
    keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); });
    keys.Keys({kEnd, kEnter});
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_EQ(Count("\f"), 1) << "only the record before it was printed";
    EXPECT_EQ(Read("BATCH.CRP"), list.substr(kBatchRecord)) << "the list keeps the record to be corrected";
  }
}

}  // namespace
}  // namespace chemrep::testing

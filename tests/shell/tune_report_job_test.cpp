// The tune report with a source of analysed runs, as the results database will give them: the source is
// asked for the tune's instrument, and the form lists the runs of the 12 hours after the tune.
#include "shell/tune_report_job.h"

#include <gmock/gmock.h>

#include <cctype>

#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;

class TuneReportJob : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    Settings s;
    s.FilesDir = "ref/";
    s.QuanDir = "quan/";
    WriteConfig(s);
    Write("ref/TUNE.CFG", ReadSourceFile("demo/TUNE.CFG"));
    Write("quan/BFB.TXT", ReadSourceFile("demo/quan/BFB1216A.TXT"));
    StartUpOnly();
  }
  void KeysForTune(const std::string& instrument) {
    keys.Line("bfb1216a").Line(instrument).Line("12/16/26").Line("20:05").Line("bfb.txt").Key1(kEnter);
  }
  // The lines of the run table that name a run, printer codes and blanks left out.
  std::vector<std::string> RunRows() const {
    std::vector<std::string> rows;
    for (const std::string& line : SplitLines(printer.bytes)) {
      // "  | 01 | VBLK1216 ...": a numbered row with a sample in it.
      if (line.size() < 12 || line.compare(0, 4, "  | ") != 0 || !std::isdigit(static_cast<unsigned char>(line[4])) ||
          line[7] != '|' || line[9] == ' ')
        continue;
      std::string row;
      for (char c : line)
        if (c != ' ') row += c;
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(TuneReportJob, TheFormListsTheRunsOfTheInstrumentWithinTwelveHours) {
  std::vector<std::string> asked;
  const AnalysedRunSource source = [&](const std::string& instrument) {
    asked.push_back(instrument);
    return std::vector<AnalysedRun>{
        {"VBLK1217", "VBLK1217", "VBLK1217.D", "12/17/26", "06:40:00"},
        {"BEFORE", "L-1", "VOA1216F.D", "12/16/26", "19:58:00"},
        {"VBLK1216B", "VBLK1216B", "VOA1216G.D", "12/16/26", "20:30:10"},
        {"MW7-1216", "L26-1216-11", "VOA1216H.D", "12-16-2026", "23:10"},
        {"AFTER", "L-2", "VOA1217C.D", "12/17/26", "08:05:00"},
    };
  };
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, source);
  EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  EXPECT_THAT(asked, ElementsAre("MSD-2")) << "the source is asked for the tune's instrument";
  EXPECT_THAT(RunRows(), ElementsAre("|01|VBLK1216B|VBLK1216B|VOA1216G.D|12/16/26|20:30|",
                                     "|02|MW7-1216|L26-1216-11|VOA1216H.D|12/16/26|23:10|",
                                     "|03|VBLK1217|VBLK1217|VBLK1217.D|12/17/26|06:40|"));
}

TEST_F(TuneReportJob, TheMenusSourceKnowsNoRunsYet) {
  EXPECT_TRUE(NoAnalysedRuns("MSD-2").empty());
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, NoAnalysedRuns);
  EXPECT_TRUE(RunRows().empty());
  EXPECT_NE(printer.bytes.find("FORM V VOA"), std::string::npos);
}

}  // namespace
}  // namespace chemrep::testing

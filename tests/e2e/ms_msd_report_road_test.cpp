// The real program in a real terminal (tmux) on a copy of the demo laboratory: the MS/MSD report of the
// demo's spiked groundwater sample MW5.VO, its matrix spike MW5MS.VO and duplicate MW5MSD.VO, with a
// mistyped extension and a dilution factor of 0 on the way.
#include <gtest/gtest.h>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

// The printed line (up to its CR LF) that holds text; "" when none does.
std::string LineWith(const std::string& printed, const std::string& text) {
  const size_t at = printed.find(text);
  if (at == std::string::npos) return "";
  const size_t start = printed.rfind('\n', at);
  const size_t begin = start == std::string::npos ? 0 : start + 1;
  return printed.substr(begin, printed.find("\r\n", at) - begin);
}

class MsMsdRoad : public chemrep::testing::DemoLabRoad {
};

TEST_F(MsMsdRoad, SpikedDemoSamplePrintsItsRecoveries) {
  Tmux tmux("chemrep-msmsd-road");
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("Down");
  tmux.Keys("Down");
  tmux.Keys("Enter");  // MS/MSD REPORT GENERATOR
  ASSERT_TRUE(tmux.WaitForText("MS/MSD ENTRY", &screen)) << screen;
  EXPECT_NE(screen.find("MATRIX (Soil/Water/Air) :"), std::string::npos) << screen;

  tmux.Line("mw5.vo");
  tmux.Line("mw5ms.bn");  // the spike of another method: refused, and asked again
  ASSERT_TRUE(tmux.WaitForText("same extention - VO", &screen)) << screen;
  EXPECT_NE(screen.find("SAMPLE and MATRIX SPIKE require the"), std::string::npos) << screen;
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return s.find("Invalid filename") == std::string::npos; },
                           &screen))
      << screen;
  tmux.Line("mw5ms.vo");
  tmux.Line("mw5msd.vo");
  tmux.Line("L26-1218-05");
  tmux.Line("w");
  // The bottom row says which date the page prints; the demo's runs bring their own, 12/18/26.
  ASSERT_TRUE(tmux.WaitForText("The quan files' own date of analysis is printed when they have one.", &screen))
      << screen;
  tmux.Line("12-21-2026");
  tmux.Line("0");  // no dilution factor: asked again
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        const size_t at = s.find("DILUTION FACTOR : ");
        return at != std::string::npos && s.substr(at + 18, 4) == "    ";
      },
      &screen))
      << screen;
  tmux.Line("1");
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("MAIN  MENU") != std::string::npos && s.find("MS/MSD ENTRY") == std::string::npos;
      },
      &screen))
      << screen;
  tmux.Keys("End");
  tmux.Keys("Enter");  // QUIT
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;

  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("  GC/MS VOLATILE ORGANICS"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "MATRIX : WATER").find("LAB SAMPLE # : L26-1218-05"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "ANALYSIS DATE : ").find("ANALYSIS DATE : 12/18/26"), std::string::npos) << printed;
  // The five compounds of MATRIX.VO in its order: spike, sample, MS, MS %, MSD, MSD %, RPD. The demo's
  // MS and MSD recover 92.4 and 88.2 % of the 50 added of 1,1-dichloroethene, and so on.
  const char* rows[] = {
      "1,1-Dichloroethene                 50        1       47       92         45       88      5",
      "Trichloroethene                    50        8       60      104         63      109     -5",
      "Benzene                            50        1       49       97         48       95      2",
      "Toluene                            50        2       51       99         53      102     -3",
      "Chlorobenzene                      50        0       48       95         47       93      2",
  };
  size_t previous = 0;
  for (const char* row : rows) {
    const size_t at = printed.find(std::string(18, ' ') + row + "\r\n");
    EXPECT_NE(at, std::string::npos) << row << "\n" << printed;
    if (at == std::string::npos) continue;
    EXPECT_GT(at, previous) << row;
    previous = at;
  }
  // Every spike was found and no compound is identical in the three runs: no comment, the line is
  // ended by the first of the line feeds under it (the demo's line feed code is LF).
  EXPECT_NE(printed.find("\r\n         COMMENTS : \n\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("GREAT LAKES ENVIRONMENTAL LABORATORY"), std::string::npos);
  EXPECT_NE(printed.find('\f'), std::string::npos) << "the report ends its page";
  EXPECT_EQ(printed.back(), '\x12') << "the exit leaves the printer at 10 characters per inch";
}

}  // namespace

// The real program in a real terminal (tmux) on a copy of the demo laboratory: the EPA forms menu, a
// volatile sample typed on the data sheet with the contract values of CHEMREP.EPA, its Form I in the
// printer file, and back to the main menu.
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

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class EpaFormRoad : public chemrep::testing::DemoLabRoad {
};

TEST_F(EpaFormRoad, AVolatileSampleOnTheDataSheetPrintsItsFormI) {
  Tmux tmux("chemrep-epa-road");
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  for (int i = 0; i < 3; ++i) tmux.Keys("Down");
  tmux.Keys("Enter");  // EPA CLP REPORTS MENU
  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  tmux.Keys("Enter");  // FORM I - HSL REPORT
  // The first sheet offers the contract values of CHEMREP.EPA.
  ASSERT_TRUE(tmux.WaitForText("Lab Name: GREAT LAKES ENV LAB......", &screen)) << screen;
  EXPECT_NE(screen.find("Case No.: 24117."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Column:  (pack/cap)  CAP..."), std::string::npos) << screen;

  tmux.Line("sample1.vo");
  tmux.Line("mw3-1216");
  for (int f = 3; f <= 8; ++f) tmux.Line("");  // the header's values kept
  // A water sample: its moisture is not applicable, "n/a" as analysts type it.
  for (const char* answer : {"w", "5", "ml", "", "n/a", "", "l26-1216-03", "voa1216c.d", "12/14/26", "12/16/26",
                             "ug/l", "1.0", "1"})
    tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("Any changes (y/n)", &screen)) << screen;
  EXPECT_NE(screen.find("Matrix: (soil/water) WATER."), std::string::npos) << screen;
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitForText("RESULT  FLAG", &screen)) << screen;
  tmux.Keys("Escape");
  // Printed; the data sheet asks for the next sample, and a blank name goes back to the forms menu.
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("ORGANICS ANALYSIS DATA SHEET") != std::string::npos && s.find("RESULT  FLAG") == std::string::npos;
      },
      &screen))
      << screen;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  tmux.Keys("End");  // RETURN TO MAIN MENU, the last line
  tmux.Keys("Enter");  // RETURN TO MAIN MENU
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("End");
  tmux.Keys("Enter");  // QUIT
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;

  const std::string printed = ReadAll(printerFile);
  EXPECT_EQ(Count(printed, "VOLATILE ORGANICS ANALYSIS DATA SHEET"), 1);
  EXPECT_EQ(Count(printed, "\f"), 1) << "one page";
  EXPECT_NE(printed.find(" | MW3-1216      |"), std::string::npos);
  EXPECT_NE(printed.find("GREAT LAKES ENV LAB"), std::string::npos);
  EXPECT_NE(printed.find("L26-1216-03"), std::string::npos);
  // The target table: CAS numbers and names in their cells, the surrogates left off the form.
  EXPECT_NE(printed.find("     | 75-09-2---------Methylene Chloride___________|"), std::string::npos) << printed;
  EXPECT_EQ(Count(printed, "Toluene-d8"), 0);
  EXPECT_NE(printed.find("FORM I VOA\r\n"), std::string::npos);
  EXPECT_NE(printed.find("% Moisture: not dec. \x1B-\x01 n/a\x1B-"), std::string::npos) << "taken as typed";
}

}  // namespace

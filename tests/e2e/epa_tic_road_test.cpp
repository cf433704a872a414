// The real program in a real terminal (tmux) on a copy of the demo laboratory: a volatile sample on the
// data sheet, three TICs typed on the TIC list against the run's internal standards, and its sheet of
// TICs in the printer file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"

namespace {

using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

class EpaTicRoad : public chemrep::testing::DemoLabRoad {};

TEST_F(EpaTicRoad, ThreeTicsOfTheDemoSamplePrintTheirSheet) {
  Tmux tmux("chemrep-tic-road");
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  for (int i = 0; i < 3; ++i) tmux.Keys("Down");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  tmux.Keys("Down");
  tmux.Keys("Enter");  // FORM I - TIC REPORT
  ASSERT_TRUE(tmux.WaitForText("Lab Name: GREAT LAKES ENV LAB......", &screen)) << screen;
  tmux.Line("sample1.vo");
  tmux.Line("mw3-1216");
  for (int f = 3; f <= 8; ++f) tmux.Line("");
  for (const char* answer : {"w", "5", "ml", "", "n/a", "", "l26-1216-03", "voa1216c.d", "12/14/26", "12/16/26",
                             "ug/l", "1.0", "1"})
    tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("Any changes (y/n)", &screen)) << screen;
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitForText("VOLATILE TENTATIVELY IDENTIFIED COMPOUNDS (TIC)", &screen)) << screen;
  EXPECT_NE(screen.find("INTERNAL STANDARDS (RT) : 6:42  11:59  15:34"), std::string::npos) << screen;
  EXPECT_NE(screen.find("A blank name ends the list"), std::string::npos) << "the keys on the bottom row";
  // SAMPLE1.VO: 236196 at 6:42, 214047 at 11:59, 300727 at 15:34, each at 50; a factor of 1.
  //   47239 / 236196 x 50 = 9.99998 -> 10; 128428 / 214047 x 50 = 29.99995 -> 30;
  //   451091 / 300727 x 50 = 75.0001 -> 75.
  for (const char* answer : {"110-82-7", "Cyclohexane", "5:10", "47239", "", "Unknown hydrocarbon", "13:05", "128428",
                             "95-63-6", "1,2,4-Trimethylbenzene", "16.33", "451091", "", ""})
    tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("Enter prints   A adds", &screen)) << screen;
  EXPECT_NE(screen.find("  3. 95-63-6     1,2,4-Trimethylbenzene         16.33   451091            75 JN"),
            std::string::npos)
      << screen;
  tmux.Keys("Enter");
  // Printed; the data sheet asks for the next sample, and a blank name goes back to the forms menu.
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("ORGANICS ANALYSIS DATA SHEET") != std::string::npos && s.find("(TIC)") == std::string::npos;
      },
      &screen))
      << screen;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  tmux.Keys("End");  // RETURN TO MAIN MENU, the last line
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("End");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;

  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("  1. | 110-82-7    | Cyclohexane                    |   5:10 |        10 | JN |"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("  2. |             | Unknown hydrocarbon            |  13:05 |        30 | J  |"),
            std::string::npos);
  EXPECT_NE(printed.find("  3. | 95-63-6     | 1,2,4-Trimethylbenzene         |  16.33 |        75 | JN |"),
            std::string::npos);
  EXPECT_NE(printed.find("FORM I VOA-TIC\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("Methylene Chloride"), std::string::npos) << "no Form I of the targets";
}

}  // namespace

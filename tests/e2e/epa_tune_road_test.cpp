// The real program in a real terminal (tmux) on a copy of the demo laboratory: the BFB and DFTPP tune
// reports from the demo's spectrum listings and TUNE.CFG, each Form V in the printer file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"

namespace {

using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

class EpaTuneRoad : public chemrep::testing::DemoLabRoad {
 protected:
  // From the main menu to the EPA forms menu.
  void ToFormsMenu(Tmux& tmux) {
    std::string screen;
    ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
    for (int i = 0; i < 3; ++i) tmux.Keys("Down");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  }
  // From the first line of the forms menu (Home) to line 6 (BFB) or 7 (DFTPP).
  void ToFormsLine(Tmux& tmux, int downs) {
    tmux.Keys("Home");
    for (int i = 0; i < downs; ++i) tmux.Keys("Down");
    tmux.Keys("Enter");
  }
  // Back from the forms menu to the main menu and out.
  void Quit(Tmux& tmux) {
    std::string screen;
    ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
    tmux.Keys("Home");
    tmux.Keys("End");  // RETURN TO MAIN MENU, the last line
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
    tmux.Keys("End");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;
  }
};

TEST_F(EpaTuneRoad, TheDemoBfbAndDftppTunesPrintTheirFormV) {
  Tmux tmux("chemrep-tune-road");
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;

  ToFormsMenu(tmux);
  ToFormsLine(tmux, 3);  // BFB TUNE REPORT (FORM V)
  ASSERT_TRUE(tmux.WaitForText("BFB GC/MS TUNING AND MASS CALIBRATION", &screen)) << screen;
  EXPECT_NE(screen.find("Esc goes back to the menu"), std::string::npos) << "the keys on the bottom row";
  for (const char* answer : {"bfb1216a", "msd-2", "12/16/26", "08:05", "BFB1216A.TXT"}) tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("The BFB tune meets every criterion.", &screen)) << screen;
  EXPECT_NE(screen.find("   176      75630 Greater than 95.0% but less than 101.0% of mass 174"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("96.5"), std::string::npos) << screen;
  tmux.Keys("Enter");

  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  ToFormsLine(tmux, 4);  // DFTPP TUNE REPORT (FORM V)
  ASSERT_TRUE(tmux.WaitForText("DFTPP GC/MS TUNING AND MASS CALIBRATION", &screen)) << screen;
  for (const char* answer : {"dft1219a", "msd-1", "12/19/26", "07:40", "dft1219a.txt"}) tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("The DFTPP tune meets every criterion.", &screen)) << screen;
  EXPECT_NE(screen.find("    69      44930 (the reference of other masses)"), std::string::npos) << screen;
  tmux.Keys("Enter");
  Quit(tmux);

  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("BROMOFLUOROBENZENE (BFB)"), std::string::npos);
  EXPECT_NE(printed.find("| 176  | Greater than 95.0% but less than 101.0% of mass 174 |    96.5 (1) |"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("DECAFLUOROTRIPHENYLPHOSPHINE (DFTPP)"), std::string::npos);
  EXPECT_NE(printed.find("| 441  | Present, but less than mass 443                     |    73.2 (2) |"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("FORM V VOA\r\n"), std::string::npos);
  EXPECT_NE(printed.find("FORM V SV\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("*|"), std::string::npos) << "both tunes pass";
}

TEST_F(EpaTuneRoad, ASpectrumListingWithLettersIsToldAndNothingIsPrinted) {
  {
    std::ofstream bad(lab / "quan" / "BAD.TXT", std::ios::binary);
    bad << "50 21840\r\n75 4826O\r\n";  // a letter O for a zero
  }
  Tmux tmux("chemrep-tune-bad");
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;
  ToFormsMenu(tmux);
  ToFormsLine(tmux, 3);
  ASSERT_TRUE(tmux.WaitForText("BFB GC/MS TUNING AND MASS CALIBRATION", &screen)) << screen;
  for (const char* answer : {"bfb1216a", "msd-2", "12/16/26", "08:05", "bad.txt"}) tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitForText("quan/bad.txt line 2:", &screen)) << screen;
  EXPECT_NE(screen.find("\"75 4826O\" is not an m/z and an abundance."), std::string::npos) << screen;
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitForText("Type the spectrum listing's file name", &screen)) << screen;
  tmux.Keys("Escape");
  Quit(tmux);
  const std::string printed = ReadAll(printerFile);
  EXPECT_EQ(printed.find("FORM V"), std::string::npos) << printed;
}

}  // namespace

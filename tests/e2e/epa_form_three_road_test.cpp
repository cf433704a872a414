// The real program in a real terminal (tmux) on a copy of the demo laboratory: the Form III of the
// demo's spiked groundwater sample MW5.VO from EPA FORMS MENU line 4, with two of the demo's limits
// made tighter so that each table marks a value, its CSV and its record in the demo's database.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"
#include "store/results_store.h"

namespace {

using chemrep::testing::Quoted;
using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

class EpaFormThreeRoad : public chemrep::testing::DemoLabRoad {};

TEST_F(EpaFormThreeRoad, TheDemoMatrixSpikePrintsItsFormIII) {
  // Trichloroethene's MS recovers 104 % and its RPD is 5: an upper limit of 100 and an RPD of 4 put
  // both outside.
  std::string cfg = ReadAll(lab / "METHODS.CFG");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"water.recovery.Trichloroethene = 71-120",
                                                                     "water.recovery.Trichloroethene = 71-100"},
                                 {"water.rpd.Trichloroethene = 14", "water.rpd.Trichloroethene = 4"}}) {
    const size_t at = cfg.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    cfg.replace(at, from.size(), to);
  }
  std::ofstream(lab / "METHODS.CFG", std::ios::binary) << cfg;
  std::filesystem::create_directory(lab / "csv");

  Tmux tmux("chemrep-form3-road");
  ASSERT_TRUE(tmux.Start("cd " + Quoted(lab.string()) + " && " + Quoted(CHEMREP_BINARY) + " --printer " +
                         Quoted(printerFile.string()) + " --csv csv; echo CHEMREP-EXIT-$?; sleep 120"));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  for (int i = 0; i < 3; ++i) tmux.Keys("Down");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("EPA FORMS MENU", &screen)) << screen;
  tmux.Keys("Home");
  tmux.Keys("Down");
  tmux.Keys("Down");
  tmux.Keys("Enter");  // MS/MSD REPORT - FORM III
  ASSERT_TRUE(tmux.WaitForText("EPA SAMPLE NO. :", &screen)) << screen;
  EXPECT_NE(screen.find("MS/MSD ENTRY"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Not Currently Implemented."), std::string::npos) << screen;
  for (const char* answer : {"mw5.vo", "mw5ms.vo", "mw5msd.vo"}) tmux.Line(answer);
  tmux.Line("");  // the EPA sample number is needed
  ASSERT_TRUE(tmux.WaitForText("Type the EPA sample number of the spiked sample", &screen)) << screen;
  for (const char* answer : {"MW5", "w", "12-21-2026", "1"}) tmux.Line(answer);
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("EPA FORMS MENU") != std::string::npos && s.find("MS/MSD ENTRY") == std::string::npos;
      },
      &screen))
      << screen;
  tmux.Keys("Home");
  tmux.Keys("End");  // RETURN TO MAIN MENU, the last line
  tmux.Keys("Enter");  // RETURN TO MAIN MENU
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("End");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;

  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("WATER VOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Lab Name: \x1B-\x01GREAT LAKES ENV LAB"), std::string::npos) << "the demo's CHEMREP.EPA";
  EXPECT_NE(printed.find("  | Trichloroethene           |    50 |       8 |      60 |  104*| 71-100  |\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("  | Trichloroethene           |    50 |      63 |  109*|   5*| 4    | 71-100  |\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("  | 1,1-Dichloroethene        |    50 |      45 |   88 |   5 | 14   | 61-145  |\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("RPD: 1 out of 5 outside limits\r\n"), std::string::npos);
  EXPECT_NE(printed.find("Spike Recovery: 2 out of 10 outside limits\r\n"), std::string::npos);
  EXPECT_NE(printed.find("FORM III VOA\r\n"), std::string::npos);

  const std::string csv = ReadAll(lab / "csv" / "FORMIII-MW5.csv");
  EXPECT_NE(csv.find("MW5,VO,SW8260B,water,12/18/26,MW5.VO,MW5MS.VO,MW5MSD.VO,Trichloroethene,ug/L,50,8,60,104,yes,"
                     "63,109,yes,5,yes,71,100,4\r\n"),
            std::string::npos)
      << csv;
  // The form is kept in the demo's database, with the limits it was judged by.
  const std::optional<chemrep::ReportRecord> kept =
      chemrep::OpenResultsStore("", lab.string() + "/")->Report(1);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->report.kind, chemrep::ReportKind::FormIII);
  EXPECT_EQ(kept->sample.header.LabSampleNumber, "MW5");
  ASSERT_EQ(kept->spikes.size(), 5u);
  EXPECT_EQ(kept->spikes[1].name, "Trichloroethene");
  EXPECT_DOUBLE_EQ(kept->spikes[1].rpd, 5.0);
}

}  // namespace

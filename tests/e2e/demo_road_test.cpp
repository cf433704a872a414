// The real program in a real terminal (tmux) on a copy of the demo laboratory: one sample entered,
// reviewed and printed through the quantitation report generator, then the exit.
#include <gtest/gtest.h>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include "support/command_output.h"

namespace {

using namespace std::chrono_literals;

using chemrep::testing::Quoted;
using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

class DemoRoad : public chemrep::testing::DemoLabRoad {
 protected:
  // Enters, reviews and prints the demo's first sample, then quits, with printed reports going to printer.
  void PrintFirstSampleAndQuit(const std::string& session, const std::string& printer) {
    Tmux tmux(session);
    // The shell stays after the program so that its last screen and exit status can be read.
    ASSERT_TRUE(tmux.Start(ProgramCommand(printer)));
    std::string screen;
    ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
    tmux.Keys("Enter");  // QUAN REPORT GENERATOR
    ASSERT_TRUE(tmux.WaitForText("QUAN FILE NAME :", &screen)) << screen;

    tmux.Line("sample1.vo");
    for (const char* text : {"vblk1216", "riverside water authority", "l26-1216-03", "mw-3 downgradient",
                             "12-14-2026", "12-13-2026", "12-15-2026", ""})
      tmux.Line(text);
    tmux.Line("w");
    tmux.Line("EPA 624");
    tmux.Line("1");
    tmux.Line("1");
    ASSERT_TRUE(tmux.WaitForText("Any changes (y/n)", &screen)) << screen;
    EXPECT_NE(screen.find("RIVERSIDE WATER AUTHORITY"), std::string::npos) << screen;
    tmux.Type("n");

    // The review screen lists the quan file's compounds.
    ASSERT_TRUE(tmux.WaitForText("RESULT  FLAG", &screen)) << screen;
    ASSERT_TRUE(tmux.WaitForText("VINYL CHLORIDE", &screen)) << screen;
    EXPECT_NE(screen.find("VOA1216C.D"), std::string::npos) << screen;
    tmux.Keys("Escape");

    // Printed; the entry screen asks for the next sample, and a blank name goes back to the menu.
    ASSERT_TRUE(tmux.WaitFor(
        [](const std::string& s) {
          return s.find("QUAN FILE NAME :") != std::string::npos && s.find("RESULT  FLAG") == std::string::npos;
        },
        &screen))
        << screen;
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
    tmux.Keys("End");
    tmux.Keys("Enter");  // QUIT
    ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;
    EXPECT_NE(screen.find("Done @ "), std::string::npos) << screen;
  }
};

TEST_F(DemoRoad, SampleIsEnteredReviewedAndPrinted) {
  PrintFirstSampleAndQuit("chemrep-road", printerFile.string());
  if (HasFatalFailure()) return;
  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("GREAT LAKES ENVIRONMENTAL LABORATORY"), std::string::npos);
  EXPECT_NE(printed.find("LAB REFERENCE NUMBER : L26-1216-03"), std::string::npos);
  EXPECT_NE(printed.find("CLIENT NAME : RIVERSIDE WATER AUTHORITY"), std::string::npos);
  EXPECT_NE(printed.find("PROTOCOL : EPA 624"), std::string::npos);
  EXPECT_NE(printed.find("Vinyl Chloride"), std::string::npos);
  EXPECT_NE(printed.find("\f\r\n"), std::string::npos) << "the report ends its page";
  // The exit leaves the printer at 10 characters per inch.
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), '\x12');
}

TEST_F(DemoRoad, WithPdfPagesTheReportIsADocumentNamedForItsSample) {
  std::filesystem::create_directory(lab / "reports");
  PrintFirstSampleAndQuit("chemrep-road-pdf", "pdf:reports");
  if (HasFatalFailure()) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(lab / "reports")) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "one report, and nothing for the exit's 10 cpi code";
  const std::string name = files[0].filename().string();
  EXPECT_EQ(name.rfind("quantitation-report-L26-1216-03-", 0), 0u) << name;
  EXPECT_EQ(files[0].extension(), ".pdf");
  const auto output = chemrep::testing::CommandOutput;
  const std::string info = output("pdfinfo " + Quoted(files[0].string()));
  EXPECT_NE(info.find("Title:           L26-1216-03\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         CHEMREP 3.10\n"), std::string::npos) << info;
  const std::string text = output("pdftotext -layout " + Quoted(files[0].string()) + " -");
  EXPECT_NE(text.find("LAB REFERENCE NUMBER : L26-1216-03"), std::string::npos) << text;
  EXPECT_NE(text.find("Vinyl Chloride"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(lab / "LPT1.PRN"));
}

}  // namespace

// The real program in a real terminal (tmux) on a copy of the demo laboratory: F10 in the quan file
// name field of sample entry lists the demo's quan files, and End gives the form back as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux.h"

namespace {

using chemrep::testing::Quoted;
using chemrep::testing::Tmux;

// Takes one tmux session through opening and closing the pop-up, comparing the screen and cursor
// after it with a record made just before. The fixture gives the test a throwaway lab, and the
// shell command changes into it, so the relative path typed in the pop-up is found there. Lines
// cuts a captured screen into rows, which lets the box be checked row by row.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DirectoryPopupRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!chemrep::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    // mkdtemp writes the real name over the X's in place, so it needs a string it may change.
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-popup-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    lab = templ;
    std::filesystem::copy(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo", lab,
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    // lab stays empty when SetUp skipped or failed early, and then there is nothing to remove.
    if (!lab.empty()) std::filesystem::remove_all(lab, ec);
  }
  std::filesystem::path lab;
};

TEST_F(DirectoryPopupRoad, F10InTheQuanFileNameListsTheDemoQuanFiles) {
  Tmux tmux("chemrep-popup");
  ASSERT_TRUE(tmux.Start("cd " + Quoted(lab.string()) + " && " + Quoted(CHEMREP_BINARY) + " --printer " +
                         Quoted((lab / "printed.prn").string()) + "; sleep 120"));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("Enter");  // QUAN REPORT GENERATOR
  ASSERT_TRUE(tmux.WaitForText("QUAN FILE NAME :", &screen)) << screen;
  // No Enter is sent: the half-typed name is what the pop-up must give back.
  tmux.Type("sam");
  // Waiting for the echo keeps the record below from being taken before the letters are drawn.
  ASSERT_TRUE(tmux.WaitForText("QUAN FILE NAME : sam", &screen)) << screen;
  const std::string before = tmux.ScreenWithAttributes();
  const std::string cursorBefore = tmux.Format("#{cursor_x},#{cursor_y}");

  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitForText("Enter DRIVE\\PATH:", &screen)) << screen;
  tmux.Line("quan\\");
  ASSERT_TRUE(tmux.WaitForText("SAMPLE2.VO", &screen)) << screen;
  const std::vector<std::string> lines = Lines(screen);
  ASSERT_GE(lines.size(), 14u) << screen;
  EXPECT_TRUE(lines[2].starts_with("  ║     ╔ Enter DRIVE\\PATH:quan\\ ")) << screen;
  // The quan files and the spectrum listings of the tune runs.
  EXPECT_NE(lines[3].find("║ BFB1216A.TXT    BLANK1.VO       DFT1219A.TXT    MW5.VO       ║"), std::string::npos)
      << screen;
  // Names run across, four to a row: ten files fill two rows and leave two names for the third.
  EXPECT_NE(lines[4].find("║ MW5MS.VO        MW5MSD.VO       SAMPLE1.BN      SAMPLE1.VO   ║"), std::string::npos)
      << screen;
  EXPECT_NE(lines[5].find("║ SAMPLE2.BN      SAMPLE2.VO                                   ║"), std::string::npos)
      << screen;
  EXPECT_NE(lines[6].find("║                                                              ║"), std::string::npos)
      << screen;

  tmux.Keys("End");
  EXPECT_TRUE(tmux.WaitFor([&](const std::string& s) { return s == before; }, &screen,
                           std::chrono::seconds(15), true))
      << "the form after the pop-up:\n" << screen << "\nbefore it:\n" << before;
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), cursorBefore);

  // Completes "sam" to "sample1.vo", which works only if the field kept its text and typing goes
  // on at its end.
  tmux.Type("ple1.vo");
  EXPECT_TRUE(tmux.WaitForText("QUAN FILE NAME : sample1.vo ", &screen)) << screen;
}

}  // namespace

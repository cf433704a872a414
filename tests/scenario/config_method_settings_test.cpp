// The method settings screen through the configuration menu: a new METHODS.CFG from its first lines, the
// keys that edit a line and join and break lines, the fault of the cursor's line shown as it is typed,
// a save refused while a line breaks a rule, and N leaving the file as it was.
#include <string>
#include <vector>

#include "config/config_lab.h"
#include "config/method_settings_editor.h"
#include "core/method_settings_file.h"

namespace chemrep::testing {
namespace {

class MethodSettingsScreen : public CfgLab {
 protected:
  void SetUp() override {
    CfgLab::SetUp();
    Settings s;
    s.FilesDir = "files/";
    WriteConfig(s);
    std::filesystem::create_directories(dir / "files");
  }
  // Row r (1-based) of the screen without its trailing blanks.
  std::string Shown(int r) const { return TrimmedRight(Row(r)); }
  static std::string TrimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The status line names the cursor's place at its right end.
  std::string Place() const {
    const std::string status = Shown(2);
    return status.substr(status.rfind("Line "));
  }
  void KeysToEditor() { KeysToConfigLine(7); }
  // Esc, the answer, and out through both menus.
  void EndWith(Key answer) {
    keys.Key1(kEsc);
    keys.Then([&] { EXPECT_EQ(At(25, 29, 22), "Save METHODS.CFG (y/n)") << ScreenDump(); });
    keys.Key1(answer);
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
};

TEST_F(MethodSettingsScreen, ANewFileStartsWithItsFirstLinesAndIsSavedWhole) {
  KeysToEditor();
  const std::vector<std::string> first = NewMethodSettingsLines();
  keys.Then([&] {
    EXPECT_EQ(At(1, 29, 23), "CHEMREP METHOD SETTINGS") << ScreenDump();
    EXPECT_EQ(Shown(2).substr(0, 19), " files/METHODS.CFG ");
    EXPECT_EQ(Place(), "Line 1 of 11, column 1");
    EXPECT_EQ(Shown(2).size(), 79u) << "the place ends at column 79";
    for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(Shown(static_cast<int>(k) + 3), first[k]);
    EXPECT_EQ(Shown(24), "") << "no fault";
    EXPECT_EQ(AttrAt(25, 1), 0x78);
  });
  // Into "lab_name_code =" at its end, then a new section below the last line.
  for (int k = 0; k < 6; ++k) keys.Key1(kDown);
  keys.Key1(kEnd).Type(" GLEL");
  for (int k = 0; k < 4; ++k) keys.Key1(kDown);
  keys.Key1(kEnd).Key1(kEnter).Key1(kEnter).Type("[VO]").Key1(kEnter).Type("holding_days.sampled_to_analysed = 14");
  keys.Then([&] {
    EXPECT_EQ(Shown(15), "[VO]");
    EXPECT_EQ(Place(), "Line 14 of 14, column 38") << ScreenDump();
  });
  EndWith('y');
  std::string expected;
  for (size_t k = 0; k < first.size(); ++k) expected += (k == 6 ? first[k] + " GLEL" : first[k]) + "\r\n";
  expected += "\r\n[VO]\r\nholding_days.sampled_to_analysed = 14\r\n";
  EXPECT_EQ(Read("files/METHODS.CFG"), expected);
  const MethodSettingsRead read = ReadMethodSettings(expected);
  ASSERT_TRUE(read.Usable());
  EXPECT_EQ(read.settings.lab.labNameCode, "GLEL");
  EXPECT_EQ(read.settings.ForList("VO")->holdingTimes.sampledToAnalysed, 14);
}

TEST_F(MethodSettingsScreen, BackspaceAndDelJoinLinesEnterBreaksOne) {
  Write("files/METHODS.CFG", "[VO]\r\nprep_method = SW5030B\r\nanalytical_method = SW8260B\r\n");
  KeysToEditor();
  // Backspace at the start of line 2 joins it to line 1; Enter breaks it again at the cursor.
  keys.Key1(kDown).Key1(kBackspace);
  keys.Then([&] { EXPECT_EQ(Shown(3), "[VO]prep_method = SW5030B") << ScreenDump(); });
  keys.Key1(kEnter);
  // Del at the end of the line joins the next; Backspace takes the character before the cursor.
  keys.Key1(kEnd).Key1(kDelete);
  keys.Then([&] { EXPECT_EQ(Shown(4), "prep_method = SW5030Banalytical_method = SW8260B"); });
  keys.Key1(kEnter).Key1(kEnd).Key1(kBackspace).Type("C");
  // Past the end of the file and before its start nothing moves: a beep.
  keys.Key1(kPgDn).Key1(kDown).Key1(kPgUp).Key1(kUp).Key1(kHome).Key1(kLeft);
  keys.Then([&] { EXPECT_EQ(keys.beeps, 3); });
  EndWith('y');
  EXPECT_EQ(Read("files/METHODS.CFG"), "[VO]\r\nprep_method = SW5030B\r\nanalytical_method = SW8260C\r\n");
}

TEST_F(MethodSettingsScreen, AFaultIsShownAsTypedAndKeepsTheFileFromBeingSaved) {
  const std::string old = "[VO]\r\nanalytical_method = SW8260B\r\nholding_days.sampled_to_analysed = 14\r\n";
  Write("files/METHODS.CFG", old);
  KeysToEditor();
  keys.Keys({kDown, kDown, kEnd, kBackspace, kBackspace}).Type("two weeks");
  keys.Then([&] {
    EXPECT_EQ(Shown(24), "METHODS.CFG line 3: holding time is no number of days: \"two weeks\"") << ScreenDump();
  });
  keys.Key1(kUp);
  keys.Then([&] { EXPECT_EQ(Shown(24), "METHODS.CFG line 3: holding time is no number of days: \"two weeks\"")
                      << "another line shows the file's first fault"; });
  keys.Key1(kEsc).Key1('y');
  keys.Then([&] {
    EXPECT_NE(ScreenDump().find("METHODS.CFG is not saved: line 3:"), std::string::npos) << ScreenDump();
    EXPECT_NE(ScreenDump().find("holding time is no number of days: \"two weeks\""), std::string::npos);
  });
  keys.Key1(kEnter);
  keys.Then([&] {
    EXPECT_EQ(Read("files/METHODS.CFG"), old);
    EXPECT_EQ(Place(), "Line 3 of 3, column 1") << "back at the line of the fault";
  });
  EndWith('n');
  EXPECT_EQ(Read("files/METHODS.CFG"), old) << "N leaves the file as it was";
}

TEST_F(MethodSettingsScreen, ALongLineScrollsSidewaysAndStopsAtWhatTheReaderTakes) {
  const std::string comment = "; " + std::string(193, 'x') + "END";  // 198 characters: one too long
  Write("files/METHODS.CFG", "[VO]\r\n" + comment + "\r\n");
  KeysToEditor();
  keys.Then([&] { EXPECT_EQ(Shown(24), "METHODS.CFG line 2: the line is longer than 197 characters") << ScreenDump(); });
  keys.Keys({kDown, kEnd});
  keys.Then([&] {
    EXPECT_EQ(Shown(4), std::string(76, 'x') + "END") << "the end of the line in view, the cursor after it";
    EXPECT_EQ(Shown(3), "") << "the other lines move sideways with it";
    EXPECT_EQ(con.CursorCol(), 79);
  });
  keys.Key1(kBackspace).Type("!");
  keys.Then([&] {
    EXPECT_EQ(keys.beeps, 1) << "a line as long as the reader takes gets no more";
    EXPECT_EQ(Shown(24), "");
  });
  keys.Key1(kHome);
  keys.Then([&] { EXPECT_EQ(Shown(3), "[VO]"); });
  EndWith('y');
  EXPECT_EQ(Read("files/METHODS.CFG"), "[VO]\r\n" + comment.substr(0, 197) + "\r\n");
}

TEST_F(MethodSettingsScreen, NLeavesNoNewFileAndTheMenuComesBack) {
  KeysToEditor();
  keys.Type("x");
  keys.Key1(kEsc).Key1('n');
  keys.Then([&] {
    EXPECT_EQ(At(6, 31, 18), "CONFIGURATION MENU") << ScreenDump();
    EXPECT_FALSE(Exists("files/METHODS.CFG"));
  });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace chemrep::testing

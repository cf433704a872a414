// Esc in the field of an entry screen or a reference file editor: "Leave without saving? (y/n)" on the
// bottom row; y goes back to the menu with every file (and the run's settings) as they were, n goes on
// with the same field.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "reffiles/reffiles_lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

class LeaveWithoutSaving : public RefLab {
 protected:
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // From the main menu to line 1, 3 or 5 of the configuration menu.
  void KeysToConfigLine(int line) {
    keys.Keys({kHome, kDown, kDown, kDown, kDown, kDown, kEnter});
    for (int l = 1; l < line; l += 2) keys.Key1(kDown);
    keys.Key1(kEnter);
  }
  // Esc, then the answer to the question.
  void KeysLeave(Key answer) {
    keys.Key1(kEsc).Then([&] { EXPECT_EQ(NoteLine(), "Leave without saving? (y/n)") << ScreenDump(); });
    keys.Key1(answer);
  }
};

TEST_F(LeaveWithoutSaving, EveryDialogueLeftWithYLeavesItsFileAsItWas) {
  struct Dialogue {
    const char* what;
    const char* file;
    std::string old;
    std::function<void()> keysToField;  // from the main menu into a field, some answers typed
    const char* menuTitle;              // the menu the dialogue goes back to
  };
  const std::vector<Dialogue> dialogues = {
      {"name list edit", "NAMES.BNW", ListOf(2),
       [&] {
         KeysToFileMenu();
         KeysToFileMenuLine(2);
         keys.Line("bn").Line("w").Key1(' ').Line("1").Key1('y').Line("99");
       },
       "CREATE NEW NAME LIST"},
      {"new name list", "NAMES.BNW", ListOf(2),
       [&] {
         KeysToFileMenu();
         KeysToFileMenuLine(1);
         keys.Line("bn").Line("w").Key1(kEnter).Line("10").Line("UG/L");
       },
       "CREATE NEW NAME LIST"},
      {"batch list", "BATCH.CRP", std::string(153, 'b'),
       [&] {
         KeysToFileMenu();
         KeysToFileMenuLine(10);
         keys.Line("VOA01.VO").Line("x");
       },
       "CREATE NEW NAME LIST"},
      {"letterhead", "REPORTS.FRM", std::string(256, 'r'),
       [&] {
         KeysToFileMenu();
         KeysToFileMenuLine(8);
         keys.Line("NEW LAB");
       },
       "CREATE NEW NAME LIST"},
      {"settings", "CHEMREP.CFG", "",
       [&] {
         KeysToConfigLine(1);
         keys.Line("/elsewhere/").Line("/other/");
       },
       "CONFIGURE CHEMREP"},
      {"EPA header", "CHEMREP.EPA", "OLD LAB,GLEL,68-D6-0042,24117,,SDG1,1,LOW,,,\r\n",
       [&] {
         KeysToConfigLine(5);
         keys.Line("NEW LAB");
       },
       "CONFIGURE CHEMREP"},
  };
  UseFilesDir("");
  for (const Dialogue& d : dialogues) {
    SCOPED_TRACE(d.what);
    keys = ScriptedBackend{};
    if (!d.old.empty()) Write(d.file, d.old);
    const std::string old = Read(d.file);
    const std::vector<std::string> before = Files();
    const Settings settings = p.settings;
    d.keysToField();
    KeysLeave('n');  // back to the same field, which still takes an answer
    keys.Type("Q").Then([&] { EXPECT_EQ(NoteLine().find("Leave"), std::string::npos) << "the question is gone"; });
    KeysLeave('y');
    keys.Then([&] {
      EXPECT_NE(ScreenDump().find(d.menuTitle), std::string::npos) << ScreenDump();
      EXPECT_EQ(Read(d.file), old) << "the file is as it was";
      EXPECT_EQ(Files(), before) << "nothing is left beside it";
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Keys({kEsc, kEnd, kEnter});
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    EXPECT_EQ(p.settings.FilesDir, settings.FilesDir);
    EXPECT_EQ(p.settings.QuanDir, settings.QuanDir);
  }
}

// The quantitation report's entry screen: Esc leaves it for the main menu, nothing printed.
TEST_F(LeaveWithoutSaving, TheSampleEntryScreenIsLeftForTheMainMenu) {
  UseFilesDir("");
  Write("quan/RUN1.VO", "quan file\r\n");
  keys.Keys({kHome, kEnter});
  keys.Then([&] { EXPECT_EQ(Trim(At(25, 50, 31)), "Esc: leave without saving") << "the bottom row says so"; });
  keys.Line("x.vo").Key1(' ');  // a quan file that is missing: reported
  KeysLeave('y');
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(printer.bytes, "\x12") << "nothing but the exit's code";
}

}  // namespace
}  // namespace chemrep::testing

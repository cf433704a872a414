// The file maintenance menu: its lines, its bar, and the way back after an editor fails.
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

class FileMenu : public RefLab {
 protected:
  // The highlighted line of the 12-line box at column 26, row 6 (0 when none is).
  int BarLine() const {
    // More than one highlighted line gives -1, which matches no expected line, so a bar left
    // behind by a move fails the check.
    int found = 0;
    for (int line = 1; line <= 12; ++line)
      if (AttrAt(6 + line, 28) == 0x78) found = found == 0 ? line : -1;
    return found;
  }
};

TEST_F(FileMenu, ShowsTwelveLinesAndTheBarSkipsSeparators) {
  WriteConfig();
  KeysToFileMenu();
  keys.Then([&] {
    const std::vector<std::string> items = {
        " CREATE NEW NAME LIST       ", " EDIT NAME LIST ENTRY       ", " INSERT/DELETE ENTRY        ",
        " ADD NEW ENTRY TO LIST      ", "",  " CREATE SURROGATES FILE     ",
        " CREATE MATRIX SPIKE FILE   ", " CREATE REPORTS FILE        ", "",
        " CREATE BATCH FILE          ", "",  " RETURN TO MAIN MENU        "};
    EXPECT_EQ(At(6, 26, 3), "\xC9\xCD\xCD") << ScreenDump();
    EXPECT_EQ(At(19, 26, 2), "\xC8\xCD");
    for (int line = 1; line <= 12; ++line) {
      const std::string& item = items[static_cast<size_t>(line - 1)];
      if (item.empty())
        EXPECT_EQ(At(6 + line, 26, 3), "\xC7\xC4\xC4") << "separator line " << line;
      else
        EXPECT_EQ(At(6 + line, 28, 28), item) << "line " << line;
    }
    EXPECT_EQ(Row(3), std::string(80, ' ')) << "no title is printed";
    EXPECT_EQ(BarLine(), 1);
  });
  const std::vector<int> downs = {2, 3, 4, 6, 7, 8, 10, 12, 1};
  for (int expected : downs) {
    keys.Key1(kDown);
    // expected is captured by value because the check runs in RunProgramToEnd, after this loop has
    // ended.
    keys.Then([&, expected] { EXPECT_EQ(BarLine(), expected); });
  }
  keys.Key1(kUp);
  keys.Then([&] { EXPECT_EQ(BarLine(), 12) << "up from line 1 wraps to the last line"; });
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << "line 12 leads to the main menu"; });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(FileMenu, AnEditorsFailureIsShownAndTheMenuStartsAfresh) {
  // The files directory is a plain file, so nothing can be made in it.
  Write("plain", "not a directory");
  Settings s;
  s.FilesDir = "plain/";
  WriteConfig(s);
  struct Case {
    int line;
    std::vector<std::string> answers;
    std::vector<Key> then;
  };
  // The name list needs Enter after its two answers before the file is opened; the surrogates
  // editor fails straight after its two.
  const std::vector<Case> cases = {{1, {"bn", "w"}, {kEnter}}, {6, {"v", "bn"}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("file menu line " + std::to_string(c.line));
    keys = ScriptedBackend{};
    KeysToFileMenu();
    KeysToFileMenuLine(c.line);
    for (const std::string& a : c.answers) keys.Line(a);
    for (Key k : c.then) keys.Key1(k);
    keys.Then([&] { EXPECT_EQ(At(9, 33, 14), "PATH not found") << ScreenDump(); });
    // Dismisses the message; the menu must then be redrawn with no window left open.
    keys.Key1(kEnter);
    keys.Then([&] {
      EXPECT_EQ(At(7, 28, 28), " CREATE NEW NAME LIST       ") << ScreenDump();
      EXPECT_EQ(BarLine(), c.line) << "the bar stays on the editor's line";
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Keys({kEnd, kEnter});
    keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); });
    keys.Keys({kEnd, kEnter});
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
}

}  // namespace
}  // namespace chemrep::testing

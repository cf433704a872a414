// Two analysts running CHEMREP on one lab directory: hold lines appended by both at once all arrive
// whole, and while one copy changes a reference file the other is told so and saves nothing into it.
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/files.h"
#include "reffiles/file_maintenance_menu.h"
#include "reffiles/name_list_editor.h"
#include "reffiles/reffiles_lab.h"
#include "shell/start_up.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class TwoCopies : public RefLab {};

TEST_F(TwoCopies, HoldLinesAppendedByBothAtOnceAllArriveWhole) {
  constexpr int kLines = 1000;
  pid_t copies[2];
  for (int c = 0; c < 2; ++c) {
    copies[c] = ::fork();
    ASSERT_GE(copies[c], 0);
    if (copies[c] == 0) {
      // A line as long as a hold line of twenty surrogates, numbered so each can be traced.
      for (int k = 0; k < kLines; ++k)
        AppendToFile("SURRHOLD.VO", " 26 ,copy" + std::to_string(c) + "-" + std::to_string(k) + "," +
                                        std::string(100, static_cast<char>('a' + c)) + "\r\n");
      ::_exit(0);
    }
  }
  for (pid_t pid : copies) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> lines = SplitTextLines(Read("SURRHOLD.VO"));
  ASSERT_EQ(lines.size(), 2u * kLines);
  std::map<int, int> next;  // each copy's lines arrive whole and in its own order
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), line.find(',', 5) + 1 + 100) << line;
    const int c = line[9] - '0';
    ASSERT_TRUE(c == 0 || c == 1) << line;
    EXPECT_EQ(line, " 26 ,copy" + std::to_string(c) + "-" + std::to_string(next[c]) + "," +
                        std::string(100, static_cast<char>('a' + c)));
    ++next[c];
  }
  EXPECT_EQ(next[0], kLines);
  EXPECT_EQ(next[1], kLines);
}

TEST_F(TwoCopies, WhileOneCopyEditsANameListTheOtherIsToldSo) {
  StartIn("");
  const std::string list = ListOf(2);
  Write("NAMES.BNW", list);
  // The second analyst's copy of the program, on the same directory.
  ScriptedBackend otherKeys;
  Console otherCon{otherKeys};
  MemoryPrinter otherPrinter;
  Program other{otherCon, otherPrinter, clock};
  StartUp(other);

  KeysSelect("bn", "w");
  keys.Key1(kEnter).Line("1").Key1('y');
  keys.Then([&] {
    // The first copy is in the middle of its edit: the second one opens the same list.
    otherKeys.Key1(kEnter);           // file menu line 1, create
    otherKeys.Line("bn").Line("w");
    otherKeys.Key1(kEnter);           // past the warning
    otherKeys.Then([&] {
      std::string screen;
      for (int r = 0; r < kRows; ++r) screen += otherCon.RowText(r) + "\n";
      EXPECT_THAT(screen, HasSubstr("File already open"));
      EXPECT_THAT(screen, HasSubstr("NAMES.BNW is being changed by another copy of CHEMREP."));
    });
    otherKeys.Key1(' ');
    otherKeys.Keys({kEnd, kEnter});    // back to the main menu
    FileMaintenanceMenu(other);
    EXPECT_EQ(otherKeys.KeysLeft(), 0u);
    EXPECT_EQ(Read("NAMES.BNW"), list) << "the second copy saved nothing";
  });
  for (const char* answer : {"99", "", "", "", "", ""}) keys.Line(answer);
  keys.Key1('q');
  EditNameList(p, NameListMode::Edit);
  EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  EXPECT_EQ(Read("NAMES.BNW").substr(0, 7), "99     ") << "the first copy's edit is saved";
  EXPECT_EQ(Read("NAMES.BNW").substr(88), list.substr(88));
}

}  // namespace
}  // namespace chemrep::testing

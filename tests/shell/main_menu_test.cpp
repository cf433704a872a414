// The main menu and the menu box: lines and box at their places, the highlight bar and its moves,
// the configuration menu and back, and the trap that brings the menu back after a failure.
#include <gtest/gtest.h>

#include "screen/menu_box.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

const char* const kMainItems[11] = {nullptr,
                                    " QUAN REPORT GENERATOR      ",
                                    "",
                                    " SURROGATE REPORT GENERATOR ",
                                    " MS/MSD REPORT GENERATOR    ",
                                    "",
                                    " EPA CLP REPORTS MENU       ",
                                    " FILE MAINTAINENCE MENU     ",
                                    " CONFIGURATION MENU         ",
                                    "",
                                    " QUIT (Exit to DOS)         "};

class MenuTest : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    WriteConfig();
  }

  // The box at (column, row) with the given lines, drawn in 7 on 0, every item in its place.
  void ExpectBox(int column, int row, const std::vector<std::string>& items) {
    const int n = static_cast<int>(items.size());
    EXPECT_EQ(At(row, column, 32), "\xC9" + std::string(30, '\xCD') + "\xBB");
    for (int i = 1; i <= n; ++i) {
      const std::string& item = items[static_cast<size_t>(i - 1)];
      if (item.empty()) {
        EXPECT_EQ(At(row + i, column, 32), "\xC7" + std::string(30, '\xC4') + "\xB6") << "separator line " << i;
      } else {
        EXPECT_EQ(At(row + i, column, 32), "\xBA " + item + " \xBA") << "line " << i;
      }
    }
    EXPECT_EQ(At(row + n + 1, column, 32), "\xC8" + std::string(30, '\xCD') + "\xBC");
    for (int r = row; r <= row + n + 1; ++r)
      for (int c = column; c < column + 32; ++c) {
        const bool onItem = r > row && r <= row + n && c >= column + 2 && c < column + 30;
        if (!onItem) {
          EXPECT_EQ(AttrAt(r, c), 0x07) << "row " << r << " column " << c;
        }
      }
    EXPECT_EQ(con.Shape(), CursorShape::Hidden);
  }

  // The one menu line shown in 0x78 (0 when none or more than one).
  int Highlighted(int column, int row, int n) {
    int found = 0;
    for (int i = 1; i <= n; ++i) {
      bool all = true, any = false;
      for (int c = column + 2; c < column + 30; ++c) {
        const bool lit = AttrAt(row + i, c) == 0x78;
        all = all && lit;
        any = any || lit;
      }
      if (any && !all) return 0;
      if (all) {
        if (found) return 0;
        found = i;
      }
    }
    return found;
  }
  int MainHighlight() { return Highlighted(26, 6, 10); }

  void ExpectMainMenuShown() {
    EXPECT_EQ(At(3, 37, 10), "MAIN  MENU");
    std::vector<std::string> items;
    for (int i = 1; i <= 10; ++i) items.push_back(kMainItems[i]);
    ExpectBox(26, 6, items);
  }
};

TEST_F(MenuTest, MainMenuLinesAndBoxAtTheirPlaces) {
  keys.Then([&] {
        ExpectMainMenuShown();
        EXPECT_EQ(MainHighlight(), 1);
        // Nothing else on the screen but the title and the box.
        for (int r : {1, 2, 4, 5, 18, 24}) EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r;
        EXPECT_EQ(Trim(Row(25)), "Cursor keys, Home and End move the bar, Enter chooses") << "the keys, on the bottom row";
        EXPECT_EQ(At(10, 1, 25), std::string(25, ' '));
        EXPECT_EQ(At(10, 58, 23), std::string(23, ' '));
      })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.menu.lines[static_cast<size_t>(i - 1)], kMainItems[i]) << i;
}

TEST_F(MenuTest, CursorKeysSkipSeparatorsAndWrap) {
  const int down[] = {3, 4, 6, 7, 8, 10, 1, 3};
  const int up[] = {1, 10, 8, 7, 6, 4, 3, 1, 10};
  keys.Then([&] { EXPECT_EQ(MainHighlight(), 1); });
  for (int line : down) keys.Key1(kDown).Then([&, line] { EXPECT_EQ(MainHighlight(), line) << "Down"; });
  for (int line : up) keys.Key1(kUp).Then([&, line] { EXPECT_EQ(MainHighlight(), line) << "Up"; });
  keys.Key1(kEnter);  // line 10: the exit
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(p.menu.choice, 10);
  EXPECT_EQ(end.code, 0);
}

TEST_F(MenuTest, OnlyEnterChooses) {
  keys.Key1(kDown);  // line 3
  for (Key k : {Key('a'), Key('Q'), Key('1'), kEsc, kF1, kF10, kLeft, kRight, kPgDn, kTab, Key(' ')})
    keys.Key1(k).Then([&, k] { EXPECT_EQ(MainHighlight(), 3) << KeyName(k); });
  keys.Keys({kUp, kUp, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(p.menu.choice, 10);
}

TEST_F(MenuTest, OneLineMenuKeepsTheBarOnItsLine) {
  p.menu.lines = {" ONLY LINE                  "};
  keys.Then([&] { EXPECT_EQ(Highlighted(10, 2, 1), 1); })
      .Key1(kUp)
      .Then([&] { EXPECT_EQ(Highlighted(10, 2, 1), 1); })
      .Key1(kDown)
      .Then([&] { EXPECT_EQ(Highlighted(10, 2, 1), 1); })
      .Key1(kEnter);
  EXPECT_EQ(RunMenuBox(con, p.menu, 10, 2), 1);
  EXPECT_EQ(p.menu.choice, 1);
  EXPECT_EQ(At(2, 10, 32), "\xC9" + std::string(30, '\xCD') + "\xBB");
  EXPECT_EQ(At(4, 10, 32), "\xC8" + std::string(30, '\xCD') + "\xBC");
}

TEST_F(MenuTest, MenuBoxDoesNotClearTheScreen) {
  con.Write(0, 0, "caller's title", 0x0F);
  p.menu.lines = {" A                          ", " B                          "};
  keys.Keys({kDown, kEnter});
  EXPECT_EQ(RunMenuBox(con, p.menu, 40, 10), 2);
  EXPECT_EQ(p.menu.choice, 2);
  EXPECT_EQ(At(1, 1, 14), "caller's title");
  EXPECT_EQ(AttrAt(1, 1), 0x0F);
  EXPECT_EQ(Highlighted(40, 10, 2), 2) << "the chosen line stays lit";
}

TEST_F(MenuTest, ConfigurationMenuAndBackRebuildsTheMainMenu) {
  keys.Keys({kDown, kDown, kDown, kDown, kDown, kEnter})  // line 8
      .Then([&] {
        EXPECT_EQ(At(4, 37, 7), "CHEMREP");
        EXPECT_EQ(At(6, 31, 18), "CONFIGURATION MENU");
        EXPECT_EQ(At(3, 37, 10), std::string(10, ' ')) << "the main menu is gone";
        ExpectBox(26, 8,
                  {" CONFIGURE CHEMREP          ", "", " CONFIGURE PRINTER          ", "",
                   " CONFIGURE EPA HEADER       ", "", " CONFIGURE METHODS          ", "",
                   " RETURN TO MAIN MENU        "});
        EXPECT_EQ(Highlighted(26, 8, 9), 1);
      })
      .Key1(kDown)
      .Then([&] { EXPECT_EQ(Highlighted(26, 8, 9), 3); })
      .Key1(kDown)
      .Then([&] { EXPECT_EQ(Highlighted(26, 8, 9), 5); })
      .Key1(kDown)
      .Then([&] { EXPECT_EQ(Highlighted(26, 8, 9), 7); })
      .Key1(kDown)
      .Then([&] { EXPECT_EQ(Highlighted(26, 8, 9), 9); })
      .Key1(kEnter)
      .Then([&] {
        ExpectMainMenuShown();
        EXPECT_EQ(MainHighlight(), 8) << "the bar comes back on the line chosen last";
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.menu.lines[static_cast<size_t>(i - 1)], kMainItems[i]) << i;
      })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// Esc in a sub-menu goes back to the main menu, as its RETURN line does, and the bottom row says so;
// a sub-menu comes back from one of its screens with its bar on that screen's line, and opens on its
// first line again the next time.
TEST_F(MenuTest, EscInASubMenuGoesBackAndEachMenuKeepsItsBar) {
  WriteConfig();
  keys.Keys({kHome, kDown, kDown, kDown, kDown, kEnter})  // FILE MAINTENANCE MENU
      .Then([&] {
        EXPECT_EQ(Trim(Row(25)), "Cursor keys, Home and End move the bar, Enter chooses, Esc goes back");
      })
      .Keys({kEnd, kUp, kUp, kEnter})  // CREATE REPORTS FILE
      .Key1(kEsc)                       // in its first field
      .Then([&] { EXPECT_EQ(NoteLine(), "Leave without saving? (y/n)"); })
      .Key1('y')
      .Then([&] { EXPECT_EQ(Highlighted(26, 6, 12), 8) << "back on the editor's line"; })
      .Key1(kEsc)
      .Then([&] { EXPECT_EQ(MainHighlight(), 7); })
      .Key1(kEnter)
      .Then([&] { EXPECT_EQ(Highlighted(26, 6, 12), 1) << "a new visit starts on line 1"; })
      .Key1(kEsc)
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(Exists("REPORTS.FRM")) << "nothing was saved";
}

// QUIT always ends the program: a printer that will not take the exit's code is told once, over the
// Done line, and the program ends all the same.
TEST_F(MenuTest, PrinterFailureAtTheExitIsReportedOnceAndTheProgramEnds) {
  printer.failWith = kDeviceTimeout;
  keys.Keys({kEnd, kEnter})
      .Then([&] {
        // The error window: WinMessage at column 9, row 5; interior from row 7, column 11.
        EXPECT_EQ(At(7, 11 + 21, 18), "DEVICE UNAVAILABLE");
        EXPECT_EQ(At(9, 11 + 22, 16), "** please fix **");
        EXPECT_EQ(At(12, 11 + 14, 32), "Press any key when device ready.");
      })
      .Key1(' ');
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.farewell.rfind("Done @ ", 0), 0u);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(keys.messages.size(), 1u);
  EXPECT_EQ(printer.bytes, "");
}

}  // namespace
}  // namespace chemrep::testing

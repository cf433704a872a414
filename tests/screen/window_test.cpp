// The window kit: stacked pop-up windows that give back exactly what they covered, and the misuse
// messages that end the program.
#include <gtest/gtest.h>

#include <functional>

#include "screen/window.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Opens, prints into and closes windows on an in-memory console, then reads back its cells,
// attributes and cursor. The fixture initialises the kit and defines four windows, and its tests
// pass the resulting numbers to wOPEN; closing takes no number and works on the window opened
// last. The misuse tests build their own Program instead, because each misuse ends it by throwing.
// Window calls and the console cursor count from 0 with the column first in the calls, while At
// and AttrAt count from 1 with the row first.
class Windows : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    wINIT(p);
    // wDEF hands out numbers in order of definition, so reordering these calls changes which
    // window every test below opens.
    EXPECT_EQ(wDEF(p, 40, 12, 1), 1);
    EXPECT_EQ(wDEF(p, 60, 9, 1), 2);
    EXPECT_EQ(wDEF(p, 20, 5, 1), 3);
    EXPECT_EQ(wDEF(p, 10, 3, 0), 4);  // without a border
  }
  // Every cell different, so that any cell put back wrongly shows.
  void FillPattern() {
    // The attribute peaks at 24 * 7 + 79 = 247, so its modulo never wraps. Cells that share an
    // attribute differ in character: (0, 7) and (1, 0) both have 7, but hold 33 + 7 = 40 and 33 +
    // 80 = 113.
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        con.Put(r, c, static_cast<uint8_t>(33 + (r * kCols + c) % 90), static_cast<uint8_t>((r * 7 + c) % 256));
  }
};

TEST_F(Windows, InitGivesAPlainScreenAndTheWholeScreenAsWindow) {
  FillPattern();
  // A second wINIT, now over a dirty screen, shows that it clears the cells itself.
  wINIT(p);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(25, 80), 0x07);
  EXPECT_TRUE(p.win.stack.empty());
  wGOTOXY(p, 79, 24);  // the whole screen is the current window
  EXPECT_EQ(con.CursorRow(), 24);
  EXPECT_EQ(con.CursorCol(), 79);
}

TEST_F(Windows, OpenDrawsTheBorderAndClearsTheInterior) {
  FillPattern();
  wOPEN(p, 3, 5, 2, 1, 0x10, 2, 0x0E, 0x10);  // 20 x 5 at column 5, row 2
  EXPECT_EQ(At(3, 6, 20), "\xC9" + std::string(18, '\xCD') + "\xBB");
  for (int r = 4; r <= 6; ++r) {
    EXPECT_EQ(At(r, 6, 20), "\xBA" + std::string(18, ' ') + "\xBA") << "row " << r;
    EXPECT_EQ(AttrAt(r, 7), 0x10) << "interior in the interior value";
  }
  EXPECT_EQ(At(7, 6, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
  EXPECT_EQ(AttrAt(3, 6), 0x1E) << "border in foreground OR background";
  EXPECT_EQ(AttrAt(7, 25), 0x1E);
  // The interior is current; its cursor starts at (0, 0).
  EXPECT_EQ(con.CursorRow(), 3);
  EXPECT_EQ(con.CursorCol(), 6);
}

TEST_F(Windows, NestedWindowsGiveBackExactlyWhatTheyCovered) {
  FillPattern();
  // Cursor place and shape are set before the snapshot, since closing the last window must bring
  // them back too.
  con.SetCursor(20, 70);
  con.SetCursorShape(CursorShape::Block);
  const ScreenState original = con.screen();

  wFGCOLOR(p, 15);
  wBGCOLOR(p, 0);
  wOPEN(p, 1, 5, 3, 1, 0, 2, 15, 0);
  // Relative to the interior, which starts at column 6, row 4: the text lands at column 8, row 5,
  // read below as At(6, 9).
  wGOTOXY(p, 2, 1);
  wPRINT(p, "first window");
  const ScreenState withFirst = con.screen();

  // The second window overlaps the first and the pattern.
  wOPEN(p, 2, 15, 8, 1, 0x70, 2, 0, 0x70);
  wPRINT(p, "second window");
  EXPECT_EQ(At(10, 17, 13), "second window");

  wCLOSE(p);
  EXPECT_EQ(con.screen().cells, withFirst.cells) << "closing the second window restores the first";
  // The first window is current again, its cursor where it was.
  wPRINT(p, "!");
  EXPECT_EQ(At(6, 9, 13), "first window!");

  wCLOSE(p);
  // The stack is already empty here; the extra close must neither fail nor disturb the restored
  // screen.
  wCLOSE(p);  // nothing open: nothing happens
  EXPECT_EQ(con.screen().cells, original.cells) << "every covered cell is restored";
  EXPECT_EQ(con.CursorRow(), 20);
  EXPECT_EQ(con.CursorCol(), 70);
  EXPECT_EQ(con.Shape(), CursorShape::Block);
  EXPECT_TRUE(p.win.stack.empty());
}

TEST_F(Windows, ReopenedWindowContinuesWhereItsCursorWas) {
  wOPEN(p, 3, 0, 0, 1, 0, 2, 7, 0);
  wPRINT(p, "abc");
  wCLOSE(p);
  // The cursor is kept per window number and relative to the interior, so it follows the window to
  // its new place. The text is not kept: "abc" comes back as three blanks before the "d".
  wOPEN(p, 3, 40, 10, 1, 0, 2, 7, 0);
  wPRINT(p, "d");
  EXPECT_EQ(At(12, 42, 4), "   d");
}

TEST_F(Windows, TextAttributeIsForegroundOrBackground) {
  wOPEN(p, 1, 0, 0, 1, 0, 2, 15, 0);
  // The background is already in attribute position and is not shifted: 0 with 7 gives 0x07, not
  // 0x70, and 12 with 0x40 gives 0x4C.
  const std::pair<int, int> cases[] = {{15, 0}, {0, 7}, {14, 16}, {0, 0x70}, {12, 0x40}};
  int x = 0;
  for (const auto& [fg, bg] : cases) {
    wFGCOLOR(p, fg);
    wBGCOLOR(p, bg);
    wGOTOXY(p, x, 0);
    wPRINT(p, "x");
    EXPECT_EQ(AttrAt(2, 2 + x), fg | bg) << fg << " with " << bg;
    ++x;
  }
}

TEST_F(Windows, PrintWrapsAtTheEdgeAndScrollsTheInterior) {
  wFGCOLOR(p, 7);
  wBGCOLOR(p, 0);
  wOPEN(p, 3, 10, 10, 1, 0, 2, 7, 0);  // interior 18 x 3 at column 11, row 11
  // These 54 characters fill the 18 x 3 interior exactly. Filling the last cell does not scroll
  // yet; only the next character does, which is why the first line is still there.
  wPRINT(p, std::string(18, 'a') + std::string(18, 'b') + std::string(18, 'c'));
  EXPECT_EQ(At(12, 12, 18), std::string(18, 'a'));
  EXPECT_EQ(At(14, 12, 18), std::string(18, 'c'));
  wPRINT(p, "dd");
  EXPECT_EQ(At(12, 12, 18), std::string(18, 'b')) << "the top line scrolled away";
  EXPECT_EQ(At(13, 12, 18), std::string(18, 'c'));
  EXPECT_EQ(At(14, 12, 18), "dd" + std::string(16, ' '));
  EXPECT_EQ(At(12, 11, 1), "\xBA") << "the border stays";
  EXPECT_EQ(At(15, 11, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
  EXPECT_EQ(con.CursorRow() + 1, 14);
  EXPECT_EQ(con.CursorCol() + 1, 14);
}

TEST_F(Windows, PrintStopsAtAZeroByte) {
  wOPEN(p, 1, 0, 0, 1, 0, 2, 15, 0);
  // The explicit length keeps the bytes after the zero in the string; without it the literal would
  // already end at "ab" and prove nothing.
  wPRINT(p, std::string("ab\0cd", 5));
  EXPECT_EQ(At(2, 2, 4), "ab  ");
}

TEST_F(Windows, WindowWithoutBorderUsesItsWholeBox) {
  FillPattern();
  const ScreenState original = con.screen();
  wOPEN(p, 4, 70, 22, 1, 0x20, 0, 0, 0);  // 10 x 3 in the bottom right corner
  EXPECT_EQ(At(23, 71, 10), std::string(10, ' '));
  EXPECT_EQ(AttrAt(25, 80), 0x20);
  // Without a border there is no inset, so the last cell is 70 + 9 = 79, 22 + 2 = 24.
  wGOTOXY(p, 9, 2);
  EXPECT_EQ(con.CursorRow(), 24);
  EXPECT_EQ(con.CursorCol(), 79);
  wCLOSE(p);
  EXPECT_EQ(con.screen().cells, original.cells);
}

// Each misuse shows its message in a box at column 20, row 9, beeps, waits for a key and ends.
TEST(WindowMisuse, EachMisuseShowsItsMessageAndEndsTheProgram) {
  struct Case {
    const char* message;
    std::function<void(Program&)> misuse;
  };
  // Window numbers refer to the three definitions in the loop below, not to the fixture's.
  // Placements miss by one: 41 + 40 = 81 columns, 14 + 12 = 26 rows, 71 + 10 = 81 columns.
  const std::vector<Case> cases = {
      {"wFGCOLOR - Color out of range", [](Program& p) { wFGCOLOR(p, 256); }},
      {"wFGCOLOR - Color out of range", [](Program& p) { wFGCOLOR(p, -1); }},
      {"wBGCOLOR - Color out of range", [](Program& p) { wBGCOLOR(p, 300); }},
      {"wGOTOXY - Cursor out of range",
       [](Program& p) {
         wOPEN(p, 1, 0, 0, 1, 0, 2, 15, 0);
         wGOTOXY(p, 38, 0);  // the interior of a 40-wide window is 38 wide
       }},
      {"wGOTOXY - Cursor out of range", [](Program& p) { wGOTOXY(p, 0, 25); }},
      {"BORDER - Incorrect border type", [](Program& p) { wOPEN(p, 1, 0, 0, 1, 0, 3, 15, 0); }},
      {"BORDER - Won't fit on screen", [](Program& p) { wOPEN(p, 1, 41, 0, 1, 0, 2, 15, 0); }},
      {"BORDER - Won't fit on screen", [](Program& p) { wOPEN(p, 1, 0, 14, 1, 0, 2, 15, 0); }},
      {"wOPEN - Window won't fit on screen", [](Program& p) { wOPEN(p, 3, 71, 0, 1, 0, 0, 0, 0); }},
      {"wDEF - Window too small", [](Program& p) { wDEF(p, 2, 5, 1); }},
      {"wDEF - Window too small", [](Program& p) { wDEF(p, 0, 1, 0); }},
      {"wDEF - Window too large", [](Program& p) { wDEF(p, 81, 10, 1); }},
      {"wDEF - Window too large", [](Program& p) { wDEF(p, 10, 26, 1); }},
      {"wDEF - Too many defined windows",
       [](Program& p) {
         // Three windows exist already, so 27 calls reach number 30 and the 28th is refused.
         for (int i = 0; i < 28; ++i) wDEF(p, 3, 3, 1);
       }},
      {"wOPEN - Window number out of range", [](Program& p) { wOPEN(p, 0, 0, 0, 1, 0, 2, 15, 0); }},
      {"wOPEN - Window number out of range", [](Program& p) { wOPEN(p, 31, 0, 0, 1, 0, 2, 15, 0); }},
      {"wOPEN - Window not defined", [](Program& p) { wOPEN(p, 4, 0, 0, 1, 0, 2, 15, 0); }},
      {"wOPEN - Window already open",
       [](Program& p) {
         wOPEN(p, 2, 0, 0, 1, 0, 2, 15, 0);
         // This place would fit (10 + 60 = 70, 10 + 8 = 18), so only the window being open can be
         // the cause.
         wOPEN(p, 2, 10, 10, 1, 0, 2, 15, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScriptedBackend keys;
    Console con(keys);
    MemoryPrinter printer;
    FixedClock clock;
    Program p(con, printer, clock);
    wINIT(p);
    wDEF(p, 40, 12, 1);  // 1
    wDEF(p, 60, 8, 1);   // 2
    wDEF(p, 10, 3, 0);   // 3, without a border
    // The box is checked while the message waits for its key. It is 39 wide and 6 high, leaving 37
    // x 4 inside.
    keys.Then([&] {
          EXPECT_EQ(con.TextAt(10, 21, 1), "\xC9");
          EXPECT_EQ(con.TextAt(10, 59, 1), "\xBB");
          EXPECT_EQ(con.TextAt(15, 21, 1), "\xC8");
          EXPECT_EQ(con.TextAt(15, 59, 1), "\xBC");
          std::string inside;
          // Rows are joined with line breaks, so a message is found only if it stands whole on one
          // row.
          for (int r = 11; r <= 14; ++r) inside += con.TextAt(r, 22, 37) + "\n";
          EXPECT_NE(inside.find(c.message), std::string::npos) << inside;
          EXPECT_NE(inside.find("Press any key to continue.."), std::string::npos) << inside;
          EXPECT_EQ(keys.beeps, 1);
        })
        .Key1('x');
    // Stays false if the misuse simply returns, which would otherwise pass unnoticed.
    bool ended = false;
    try {
      c.misuse(p);
    } catch (const ProgramEnd& end) {
      ended = true;
      EXPECT_NE(end.code, 0);
    }
    EXPECT_TRUE(ended) << "the program must end";
    EXPECT_EQ(keys.KeysLeft(), 0u) << "it waited for a key";
  }
}

TEST(WindowMisuse, ThirtyWindowsCanBeDefined) {
  ScriptedBackend keys;
  Console con(keys);
  MemoryPrinter printer;
  FixedClock clock;
  Program p(con, printer, clock);
  wINIT(p);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(wDEF(p, 80, 25, 1), i);
  // Also the highest number wOPEN accepts; 31 is refused above.
  wOPEN(p, 30, 0, 0, 1, 0, 2, 15, 0);  // the largest window fits exactly
  wCLOSE(p);
}

}  // namespace
}  // namespace chemrep::testing

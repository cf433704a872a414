// The window kit: stacked pop-up windows that give back exactly what they covered, and the misuse
// messages that end the program.
#include <gtest/gtest.h>

#include <functional>

#include <sstream>

#include "platform/headless.h"
#include "screen/window_kit.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// A style as the kit's callers give it: the interior attribute, the border line and colours, and the
// text colours (bright white on black unless given).
WindowStyle Style(uint8_t interior, BorderLine border, int borderFg, int borderBg, int textFg = 15, int textBg = 0) {
  return WindowStyle{true, interior, border, borderFg, borderBg, textFg, textBg};
}
constexpr BorderLine kDouble = BorderLine::Double;

class Windows : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    kit.Reset();
    EXPECT_EQ(kit.Define(40, 12, true), WindowId{1});
    EXPECT_EQ(kit.Define(60, 9, true), WindowId{2});
    EXPECT_EQ(kit.Define(20, 5, true), WindowId{3});
    EXPECT_EQ(kit.Define(10, 3, false), WindowId{4});  // without a border
  }
  WindowKit kit{con};
  // Every cell different, so that any cell put back wrongly shows.
  void FillPattern() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        con.Put(r, c, static_cast<uint8_t>(33 + (r * kCols + c) % 90), static_cast<uint8_t>((r * 7 + c) % 256));
  }
};

// Without a display (a batch run by cron) windows still stack, keep their cursors and end as they do on
// a screen, but nothing is painted or saved: the screen stays as it was.
TEST(WindowsWithoutADisplay, OpenAndCloseButPaintNothing) {
  std::ostringstream messages;
  HeadlessBackend headless(messages);
  Console screen(headless);
  WindowKit kit(screen);
  kit.Reset();
  screen.Write(5, 0, std::string(80, 'x'), 0x07);
  const WindowId a = kit.Define(40, 12, true);
  const WindowId b = kit.Define(20, 5, true);
  kit.Open(a, {10, 3}, WindowStyle{});
  kit.MoveTo(2, 1);
  kit.Print("READING QUAN FILES and more text than one line of the window holds, wrapped and scrolled");
  kit.Open(b, {15, 4}, WindowStyle{});
  EXPECT_EQ(kit.OpenCount(), 2);
  EXPECT_EQ(screen.CursorRow(), 5);  // the interior of b, from row 4 and its border
  kit.Close();
  kit.Close();
  EXPECT_EQ(kit.OpenCount(), 0);
  EXPECT_EQ(screen.RowText(3), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(5), std::string(80, 'x'));
  // Opened again, the window counts as open, as it does on a screen.
  kit.Open(a, {10, 3}, WindowStyle{});
  EXPECT_TRUE(kit.Definition(a).open);
}

TEST_F(Windows, InitGivesAPlainScreenAndTheWholeScreenAsWindow) {
  FillPattern();
  kit.Reset();
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(25, 80), 0x07);
  EXPECT_EQ(kit.OpenCount(), 0);
  kit.MoveTo(79, 24);  // the whole screen is the current window
  EXPECT_EQ(con.CursorRow(), 24);
  EXPECT_EQ(con.CursorCol(), 79);
}

TEST_F(Windows, OpenDrawsTheBorderAndClearsTheInterior) {
  FillPattern();
  kit.Open(WindowId{3}, {5, 2}, Style(0x10, kDouble, 0x0E, 0x10));  // 20 x 5 at column 5, row 2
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
  con.SetCursor(20, 70);
  con.SetCursorShape(CursorShape::Block);
  const ScreenState original = con.screen();

  kit.Open(WindowId{1}, {5, 3}, Style(0, kDouble, 15, 0));
  kit.MoveTo(2, 1);
  kit.Print("first window");
  const ScreenState withFirst = con.screen();

  // The second window overlaps the first and the pattern.
  kit.Open(WindowId{2}, {15, 8}, Style(0x70, kDouble, 0, 0x70));
  kit.Print("second window");
  EXPECT_EQ(At(10, 17, 13), "second window");

  kit.Close();
  EXPECT_EQ(con.screen().cells, withFirst.cells) << "closing the second window restores the first";
  // The first window is current again, its cursor where it was.
  kit.Print("!");
  EXPECT_EQ(At(6, 9, 13), "first window!");

  kit.Close();
  kit.Close();  // nothing open: nothing happens
  EXPECT_EQ(con.screen().cells, original.cells) << "every covered cell is restored";
  EXPECT_EQ(con.CursorRow(), 20);
  EXPECT_EQ(con.CursorCol(), 70);
  EXPECT_EQ(con.Shape(), CursorShape::Block);
  EXPECT_EQ(kit.OpenCount(), 0);
}

TEST_F(Windows, ReopenedWindowContinuesWhereItsCursorWas) {
  kit.Open(WindowId{3}, {0, 0}, Style(0, kDouble, 7, 0));
  kit.Print("abc");
  kit.Close();
  kit.Open(WindowId{3}, {40, 10}, Style(0, kDouble, 7, 0));
  kit.Print("d");
  EXPECT_EQ(At(12, 42, 4), "   d");
}

TEST_F(Windows, TextAttributeIsForegroundOrBackground) {
  kit.Open(WindowId{1}, {0, 0}, Style(0, kDouble, 15, 0));
  const std::pair<int, int> cases[] = {{15, 0}, {0, 7}, {14, 16}, {0, 0x70}, {12, 0x40}};
  int x = 0;
  for (const auto& [fg, bg] : cases) {
    kit.SetTextForeground(fg);
    kit.SetTextBackground(bg);
    kit.MoveTo(x, 0);
    kit.Print("x");
    EXPECT_EQ(AttrAt(2, 2 + x), fg | bg) << fg << " with " << bg;
    ++x;
  }
}

TEST_F(Windows, PrintWrapsAtTheEdgeAndScrollsTheInterior) {
  kit.Open(WindowId{3}, {10, 10}, Style(0, kDouble, 7, 0, 7, 0));  // interior 18 x 3 at column 11, row 11
  kit.Print(std::string(18, 'a') + std::string(18, 'b') + std::string(18, 'c'));
  EXPECT_EQ(At(12, 12, 18), std::string(18, 'a'));
  EXPECT_EQ(At(14, 12, 18), std::string(18, 'c'));
  kit.Print("dd");
  EXPECT_EQ(At(12, 12, 18), std::string(18, 'b')) << "the top line scrolled away";
  EXPECT_EQ(At(13, 12, 18), std::string(18, 'c'));
  EXPECT_EQ(At(14, 12, 18), "dd" + std::string(16, ' '));
  EXPECT_EQ(At(12, 11, 1), "\xBA") << "the border stays";
  EXPECT_EQ(At(15, 11, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
  EXPECT_EQ(con.CursorRow() + 1, 14);
  EXPECT_EQ(con.CursorCol() + 1, 14);
}

TEST_F(Windows, PrintStopsAtAZeroByte) {
  kit.Open(WindowId{1}, {0, 0}, Style(0, kDouble, 15, 0));
  kit.Print(std::string("ab\0cd", 5));
  EXPECT_EQ(At(2, 2, 4), "ab  ");
}

TEST_F(Windows, WindowWithoutBorderUsesItsWholeBox) {
  FillPattern();
  const ScreenState original = con.screen();
  kit.Open(WindowId{4}, {70, 22}, Style(0x20, kDouble, 0, 0));  // 10 x 3 in the bottom right corner
  EXPECT_EQ(At(23, 71, 10), std::string(10, ' '));
  EXPECT_EQ(AttrAt(25, 80), 0x20);
  kit.MoveTo(9, 2);
  EXPECT_EQ(con.CursorRow(), 24);
  EXPECT_EQ(con.CursorCol(), 79);
  kit.Close();
  EXPECT_EQ(con.screen().cells, original.cells);
}

TEST_F(Windows, AScopedWindowClosesOnEveryWayOutButLeavesAFailureToTheErrorHandler) {
  FillPattern();
  const ScreenState original = con.screen();
  {
    ScopedWindow first(kit, WindowId{1}, {5, 3}, Style(0, kDouble, 15, 0));
    EXPECT_EQ(kit.OpenCount(), 1);
  }
  EXPECT_EQ(kit.OpenCount(), 0);
  EXPECT_EQ(con.screen().cells, original.cells) << "leaving the scope closed the window";

  // A window closed by someone else (the error handler closes every open window) is not closed
  // again, so the window under it stays.
  kit.Open(WindowId{2}, {15, 8}, Style(0x70, kDouble, 0, 0x70));
  {
    ScopedWindow inner(kit, WindowId{3}, {5, 2}, Style(0, kDouble, 7, 0));
    kit.Close();
  }
  EXPECT_EQ(kit.OpenCount(), 1);
  kit.Close();

  // On the way out with a failure the window stays up under the error message.
  try {
    ScopedWindow working(kit, WindowId{1}, {5, 3}, Style(0, kDouble, 15, 0));
    throw Failure(kDiskFull, "test");
  } catch (const Failure&) {
    EXPECT_EQ(kit.OpenCount(), 1);
  }
  kit.CloseAll();
  EXPECT_EQ(con.screen().cells, original.cells);
}

// Each misuse shows its message in a box at column 20, row 9, beeps, waits for a key and ends.
TEST(WindowMisuse, EachMisuseShowsItsMessageAndEndsTheProgram) {
  struct Case {
    const char* message;
    std::function<void(WindowKit&)> misuse;
  };
  const std::vector<Case> cases = {
      {"wFGCOLOR - Color out of range", [](WindowKit& kit) { kit.SetTextForeground(256); }},
      {"wFGCOLOR - Color out of range", [](WindowKit& kit) { kit.SetTextForeground(-1); }},
      {"wBGCOLOR - Color out of range", [](WindowKit& kit) { kit.SetTextBackground(300); }},
      {"wGOTOXY - Cursor out of range",
       [](WindowKit& kit) {
         kit.Open(WindowId{1}, {0, 0}, Style(0, kDouble, 15, 0));
         kit.MoveTo(38, 0);  // the interior of a 40-wide window is 38 wide
       }},
      {"wGOTOXY - Cursor out of range", [](WindowKit& kit) { kit.MoveTo(0, 25); }},
      {"BORDER - Incorrect border type", [](WindowKit& kit) { kit.Open(WindowId{1}, {0, 0}, Style(0, static_cast<BorderLine>(3), 15, 0)); }},
      {"BORDER - Won't fit on screen", [](WindowKit& kit) { kit.Open(WindowId{1}, {41, 0}, Style(0, kDouble, 15, 0)); }},
      {"BORDER - Won't fit on screen", [](WindowKit& kit) { kit.Open(WindowId{1}, {0, 14}, Style(0, kDouble, 15, 0)); }},
      {"wOPEN - Window won't fit on screen", [](WindowKit& kit) { kit.Open(WindowId{3}, {71, 0}, Style(0, kDouble, 0, 0)); }},
      {"wDEF - Window too small", [](WindowKit& kit) { kit.Define(2, 5, true); }},
      {"wDEF - Window too small", [](WindowKit& kit) { kit.Define(0, 1, false); }},
      {"wDEF - Window too large", [](WindowKit& kit) { kit.Define(81, 10, true); }},
      {"wDEF - Window too large", [](WindowKit& kit) { kit.Define(10, 26, true); }},
      {"wDEF - Too many defined windows",
       [](WindowKit& kit) {
         for (int i = 0; i < 28; ++i) kit.Define(3, 3, true);
       }},
      {"wOPEN - Window number out of range", [](WindowKit& kit) { kit.Open(WindowId{0}, {0, 0}, Style(0, kDouble, 15, 0)); }},
      {"wOPEN - Window number out of range", [](WindowKit& kit) { kit.Open(WindowId{31}, {0, 0}, Style(0, kDouble, 15, 0)); }},
      {"wOPEN - Window not defined", [](WindowKit& kit) { kit.Open(WindowId{4}, {0, 0}, Style(0, kDouble, 15, 0)); }},
      {"wOPEN - Window already open",
       [](WindowKit& kit) {
         kit.Open(WindowId{2}, {0, 0}, Style(0, kDouble, 15, 0));
         kit.Open(WindowId{2}, {10, 10}, Style(0, kDouble, 15, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScriptedBackend keys;
    Console con(keys);
    WindowKit kit(con);
    kit.Reset();
    kit.Define(40, 12, true);  // 1
    kit.Define(60, 8, true);   // 2
    kit.Define(10, 3, false);   // 3, without a border
    keys.Then([&] {
          EXPECT_EQ(con.TextAt(10, 21, 1), "\xC9");
          EXPECT_EQ(con.TextAt(10, 59, 1), "\xBB");
          EXPECT_EQ(con.TextAt(15, 21, 1), "\xC8");
          EXPECT_EQ(con.TextAt(15, 59, 1), "\xBC");
          std::string inside;
          for (int r = 11; r <= 14; ++r) inside += con.TextAt(r, 22, 37) + "\n";
          EXPECT_NE(inside.find(c.message), std::string::npos) << inside;
          EXPECT_NE(inside.find("Press any key to continue.."), std::string::npos) << inside;
          EXPECT_EQ(keys.beeps, 1);
        })
        .Key1('x');
    bool ended = false;
    try {
      c.misuse(kit);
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
  WindowKit kit(con);
  kit.Reset();
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(kit.Define(80, 25, true), WindowId{i});
  kit.Open(WindowId{30}, {0, 0}, Style(0, kDouble, 15, 0));  // the largest window fits exactly
  kit.Close();
}

}  // namespace
}  // namespace chemrep::testing

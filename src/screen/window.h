// The text-window kit: bordered pop-up windows over the screen that save and restore what they cover.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace chemrep {

struct Program;

struct WindowDef {
  bool defined = false;
  int width = 0, height = 0;  // border included
  bool border = true;
  bool open = false;
  int cursorX = 0, cursorY = 0;  // kept from the last time the window closed
};

struct OpenWindow {
  int number = 0;
  int col = 0, row = 0;  // top-left corner, 0-based
  std::vector<Cell> saved;  // the cells under the box, row by row
  // What was current before this window opened.
  int prevCursorRow = 0, prevCursorCol = 0;
  CursorShape prevShape = CursorShape::Underline;
};

struct WindowKit {
  std::array<WindowDef, 31> defs{};  // 1..30
  int defined = 0;
  std::vector<OpenWindow> stack;
  int fg = 7, bg = 0;  // wFGCOLOR / wBGCOLOR values; the text attribute is fg | bg
  int cursorX = 0, cursorY = 0;  // cursor of the current window
};

constexpr int kMaxWindows = 30;

void wINIT(Program& p);
int wDEF(Program& p, int width, int height, int border);
void wOPEN(Program& p, int window, int column, int row, int clear, int interior, int borderType, int borderFg,
           int borderBg);
void wGOTOXY(Program& p, int x, int y);
void wFGCOLOR(Program& p, int value);
void wBGCOLOR(Program& p, int value);
void wPRINT(Program& p, std::string_view text);
void wCLOSE(Program& p);

// Closes every open window (a trap that restarts a menu leaves none behind) and zeroes OpenWindowCount.
void CloseAllWindows(Program& p);

// The kit's misuse message: a box with the message, a beep, a key, and the end of the program.
[[noreturn]] void WindowMisuse(Program& p, std::string_view message);

}  // namespace chemrep

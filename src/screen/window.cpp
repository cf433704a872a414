// Pop-up message windows that save what they cover and give it back when they close.
#include "screen/window.h"

#include "platform/failure.h"
#include "shell/program.h"

namespace chemrep {
namespace {

// Keeps a stack of text windows over the console, each holding the cells it covered. A window is
// defined once for its size, then opened, written to and closed; the top of the stack is the
// current window, and cursor moves and printing are relative to its interior. The cursor of the
// current window lives in p.win, and opening or closing swaps it with the copy in the window's
// definition. Misuse of a call ends the program through WindowMisuse.
uint8_t TextAttr(const WindowKit& kit) { return static_cast<uint8_t>(kit.fg | kit.bg); }

// Interior of the current window in screen coordinates (the whole screen when none is open).
struct Area {
  int row, col, width, height;
};

Area CurrentArea(const Program& p) {
  if (p.win.stack.empty()) return {0, 0, kCols, kRows};
  const OpenWindow& w = p.win.stack.back();
  const WindowDef& d = p.win.defs[w.number];
  // A border takes one cell on every side, so a bordered 39 x 6 window has an interior of 37 x 4.
  int b = d.border ? 1 : 0;
  return {w.row + b, w.col + b, d.width - 2 * b, d.height - 2 * b};
}

void PlaceCursor(Program& p) {
  Area a = CurrentArea(p);
  p.con.SetCursor(a.row + p.win.cursorY, a.col + p.win.cursorX);
}

}  // namespace

// Writes straight to the console and uses nothing of the window state. It ends by throwing, so the
// checks that call it need no return of their own.
void WindowMisuse(Program& p, std::string_view message) {
  // A box at column 20, row 9 (39 x 6) with the message; then the program ends.
  const int col = 20, row = 9, width = 39, height = 6;
  const uint8_t attr = 0x0F;
  p.con.Write(row, col, "\xC9" + std::string(width - 2, '\xCD') + "\xBB", attr);
  for (int r = row + 1; r < row + height - 1; ++r) {
    p.con.Write(r, col, "\xBA" + std::string(width - 2, ' ') + "\xBA", attr);
  }
  p.con.Write(row + height - 1, col, "\xC8" + std::string(width - 2, '\xCD') + "\xBC", attr);
  // The message is cut to 35 characters, which keeps it inside the right border.
  p.con.Write(row + 1, col + 2, message.substr(0, width - 4), attr);
  p.con.Write(row + 3, col + 2, "Press any key to continue..", attr);
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.Beep();
  p.con.WaitKey();
  throw ProgramEnd{3, "window kit: " + std::string(message)};
}

// Open windows are forgotten, not closed: what they covered is not put back, and the screen is
// cleared instead. Definitions go too, so windows must be defined again.
void wINIT(Program& p) {
  p.win = WindowKit{};
  p.con.Clear(0x07);
}

int wDEF(Program& p, int width, int height, int border) {
  // With a border, 3 x 3 is the least that leaves one interior cell.
  if (border ? (width < 3 || height < 3) : (width < 1 || height < 1)) WindowMisuse(p, "wDEF - Window too small");
  if (width > kCols || height > kRows) WindowMisuse(p, "wDEF - Window too large");
  if (p.win.defined >= kMaxWindows) WindowMisuse(p, "wDEF - Too many defined windows");
  // Numbers start at 1 and slot 0 is never handed out, which is why the array has one slot more
  // than kMaxWindows.
  int n = ++p.win.defined;
  p.win.defs[n] = WindowDef{true, width, height, border != 0, false, 0, 0};
  return n;
}

// Every check comes before the first change, so a refused window leaves stack and definitions
// alone. With clear at 0 the covered cells stay visible inside the border.
void wOPEN(Program& p, int window, int column, int row, int clear, int interior, int borderType, int borderFg,
           int borderBg) {
  if (window < 1 || window > kMaxWindows) WindowMisuse(p, "wOPEN - Window number out of range");
  WindowDef& d = p.win.defs[window];
  if (!d.defined) WindowMisuse(p, "wOPEN - Window not defined");
  if (d.open) WindowMisuse(p, "wOPEN - Window already open");
  if (d.border && (borderType < 1 || borderType > 2)) WindowMisuse(p, "BORDER - Incorrect border type");
  if (column < 0 || row < 0 || column + d.width > kCols || row + d.height > kRows) {
    if (d.border) WindowMisuse(p, "BORDER - Won't fit on screen");
    WindowMisuse(p, "wOPEN - Window won't fit on screen");
  }
  // The console's cursor and the covered cells must be taken before anything is painted, or
  // closing would bring back the window itself.
  OpenWindow w;
  w.number = window;
  w.col = column;
  w.row = row;
  w.prevCursorRow = p.con.CursorRow();
  w.prevCursorCol = p.con.CursorCol();
  w.prevShape = p.con.Shape();
  w.saved.reserve(static_cast<size_t>(d.width * d.height));
  for (int r = row; r < row + d.height; ++r)
    for (int c = column; c < column + d.width; ++c) w.saved.push_back(p.con.at(r, c));
  // The window that was current keeps its cursor for when it is current again.
  if (!p.win.stack.empty()) {
    // This has to happen before the push below, while the top of the stack is still the old
    // window.
    WindowDef& prev = p.win.defs[p.win.stack.back().number];
    prev.cursorX = p.win.cursorX;
    prev.cursorY = p.win.cursorY;
  }
  p.win.stack.push_back(std::move(w));
  d.open = true;

  const int b = d.border ? 1 : 0;
  if (clear)
    for (int r = row + b; r < row + d.height - b; ++r)
      p.con.Fill(r, column + b, d.width - 2 * b, ' ', static_cast<uint8_t>(interior));
  if (d.border) {
    const uint8_t battr = static_cast<uint8_t>(borderFg | borderBg);
    const bool dbl = borderType == 2;
    const char h = dbl ? '\xCD' : '\xC4', v = dbl ? '\xBA' : '\xB3';
    p.con.Put(row, column, dbl ? '\xC9' : '\xDA', battr);
    p.con.Fill(row, column + 1, d.width - 2, static_cast<uint8_t>(h), battr);
    p.con.Put(row, column + d.width - 1, dbl ? '\xBB' : '\xBF', battr);
    for (int r = row + 1; r < row + d.height - 1; ++r) {
      p.con.Put(r, column, static_cast<uint8_t>(v), battr);
      p.con.Put(r, column + d.width - 1, static_cast<uint8_t>(v), battr);
    }
    p.con.Put(row + d.height - 1, column, dbl ? '\xC8' : '\xC0', battr);
    p.con.Fill(row + d.height - 1, column + 1, d.width - 2, static_cast<uint8_t>(h), battr);
    p.con.Put(row + d.height - 1, column + d.width - 1, dbl ? '\xBC' : '\xD9', battr);
  }
  // The definition holds 0, 0 at first and later the position at the last close, so a reopened
  // window goes on where it stopped.
  p.win.cursorX = d.cursorX;
  p.win.cursorY = d.cursorY;
  PlaceCursor(p);
}

// Coordinates count from 0 inside the interior: a width of 37 accepts x from 0 to 36.
void wGOTOXY(Program& p, int x, int y) {
  Area a = CurrentArea(p);
  if (x < 0 || y < 0 || x >= a.width || y >= a.height) WindowMisuse(p, "wGOTOXY - Cursor out of range");
  p.win.cursorX = x;
  p.win.cursorY = y;
  PlaceCursor(p);
}

void wFGCOLOR(Program& p, int value) {
  if (value < 0 || value > 255) WindowMisuse(p, "wFGCOLOR - Color out of range");
  p.win.fg = value;
}

void wBGCOLOR(Program& p, int value) {
  if (value < 0 || value > 255) WindowMisuse(p, "wBGCOLOR - Color out of range");
  p.win.bg = value;
}

// Wrapping waits for the next character: ten characters in a ten-wide interior leave cursorX at
// 10, and the eleventh starts the next row. A text that just fills the bottom row therefore does
// not scroll. A zero character ends the text; line breaks get no special treatment.
void wPRINT(Program& p, std::string_view text) {
  Area a = CurrentArea(p);
  const uint8_t attr = TextAttr(p.win);
  for (char ch : text) {
    if (ch == '\0') break;
    if (p.win.cursorX >= a.width) {
      p.win.cursorX = 0;
      ++p.win.cursorY;
    }
    // This test follows the wrap because the wrap is what can push cursorY below the interior.
    if (p.win.cursorY >= a.height) {
      // Scroll the interior up one row.
      for (int r = a.row; r < a.row + a.height - 1; ++r)
        for (int c = a.col; c < a.col + a.width; ++c) p.con.at(r, c) = p.con.at(r + 1, c);
      p.con.Fill(a.row + a.height - 1, a.col, a.width, ' ', attr);
      p.win.cursorY = a.height - 1;
    }
    p.con.Put(a.row + p.win.cursorY, a.col + p.win.cursorX, static_cast<uint8_t>(ch), attr);
    ++p.win.cursorX;
  }
  Area b = CurrentArea(p);
  // After a full row cursorX equals the width, so the visible cursor is held on the last column
  // while the stored one keeps its value.
  p.con.SetCursor(b.row + p.win.cursorY, b.col + std::min(p.win.cursorX, b.width - 1));
}

void wCLOSE(Program& p) {
  if (p.win.stack.empty()) return;
  OpenWindow w = std::move(p.win.stack.back());
  // Once popped, the top of the stack is the window underneath, whose cursor is taken up again
  // below.
  p.win.stack.pop_back();
  WindowDef& d = p.win.defs[w.number];
  d.open = false;
  d.cursorX = p.win.cursorX;
  d.cursorY = p.win.cursorY;
  size_t i = 0;
  // Same row-by-row order as when the cells were saved, so one running index is enough.
  for (int r = w.row; r < w.row + d.height; ++r)
    for (int c = w.col; c < w.col + d.width; ++c) p.con.at(r, c) = w.saved[i++];
  if (!p.win.stack.empty()) {
    const WindowDef& prev = p.win.defs[p.win.stack.back().number];
    p.win.cursorX = prev.cursorX;
    p.win.cursorY = prev.cursorY;
  } else {
    p.win.cursorX = 0;
    p.win.cursorY = 0;
  }
  // The console gets back the exact cursor from before the opening, which need not be the kit's
  // cursor for the window below.
  p.con.SetCursor(w.prevCursorRow, w.prevCursorCol);
  p.con.SetCursorShape(w.prevShape);
}

// Closing goes from the top down, so overlapping windows put their cells back in the right order.
void CloseAllWindows(Program& p) {
  while (!p.win.stack.empty()) wCLOSE(p);
  // wCLOSE does not touch this count, so it is reset here.
  p.OpenWindowCount = 0;
}

}  // namespace chemrep

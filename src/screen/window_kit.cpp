// Pop-up message windows that save what they cover and give it back when they close.
#include "screen/window_kit.h"

#include <algorithm>

#include <exception>
#include <string>

#include "platform/failure.h"

namespace chemrep {

// Manages a stack of text windows that remember the cells beneath them, and ties a window's life
// to a scope. Windows are defined, opened and closed through WindowKit, whose cursor and printing
// refer to the interior of the topmost window. Each opening gets a serial, by which ScopedWindow
// recognises its own window even after others were opened or closed. On a console that does not
// draw, the stack and cursor are kept up the same way but no cells are saved or painted.
WindowKit::Area WindowKit::CurrentArea() const {
  if (stack_.empty()) return {0, 0, kCols, kRows};
  const Opened& w = stack_.back();
  const WindowDefinition& d = defs_[static_cast<size_t>(w.number)];
  const int b = d.border ? 1 : 0;
  return {w.row + b, w.col + b, d.width - 2 * b, d.height - 2 * b};
}

// The stored cursor is relative to the interior, so the window's origin is added here.
void WindowKit::PlaceCursor() {
  const Area a = CurrentArea();
  con_.SetCursor(a.row + cursorY_, a.col + cursorX_);
}

// Searches by serial, not by window number, so a window closed and opened again does not pass for
// the earlier opening.
bool WindowKit::IsOpen(unsigned long serial) const {
  for (const Opened& w : stack_)
    if (w.serial == serial) return true;
  return false;
}

// Leaves by exception and does not return, so the code after a failed check may rely on the
// condition.
void WindowKit::Misuse(std::string_view message) {
  // A box at column 20, row 9 (39 x 6) with the message; then the program ends.
  const int col = 20, row = 9, width = 39, height = 6;
  const uint8_t attr = 0x0F;
  con_.Write(row, col, "\xC9" + std::string(width - 2, '\xCD') + "\xBB", attr);
  for (int r = row + 1; r < row + height - 1; ++r) con_.Write(r, col, "\xBA" + std::string(width - 2, ' ') + "\xBA", attr);
  con_.Write(row + height - 1, col, "\xC8" + std::string(width - 2, '\xCD') + "\xBC", attr);
  con_.Write(row + 1, col + 2, message.substr(0, width - 4), attr);
  con_.Write(row + 3, col + 2, "Press any key to continue..", attr);
  con_.SetCursorShape(CursorShape::Hidden);
  con_.Beep();
  con_.WaitKey();
  throw ProgramEnd{3, "window kit: " + std::string(message)};
}

// The serial counter is not set back, so a ScopedWindow from before the reset cannot match a
// window opened later. Covered cells are dropped without being restored.
void WindowKit::Reset() {
  defs_ = {};
  defined_ = 0;
  stack_.clear();
  fg_ = 7;
  bg_ = 0;
  cursorX_ = cursorY_ = 0;
  con_.Clear(0x07);
}

WindowId WindowKit::Define(int width, int height, bool border) {
  if (border ? (width < 3 || height < 3) : (width < 1 || height < 1)) Misuse("wDEF - Window too small");
  if (width > kCols || height > kRows) Misuse("wDEF - Window too large");
  if (defined_ >= kMaxWindows) Misuse("wDEF - Too many defined windows");
  // The number is raised first, so the first window is 1 and a number of 0 never names a window.
  const int n = ++defined_;
  defs_[static_cast<size_t>(n)] = WindowDefinition{true, width, height, border, false, 0, 0};
  return WindowId{n};
}

// Checks come first, then the colours, then the saving of the old state, and painting last. A
// refused position therefore changes neither the stack nor the screen.
void WindowKit::Open(WindowId window, WindowPosition at, const WindowStyle& style) {
  if (window.number < 1 || window.number > kMaxWindows) Misuse("wOPEN - Window number out of range");
  WindowDefinition& d = defs_[static_cast<size_t>(window.number)];
  if (!d.defined) Misuse("wOPEN - Window not defined");
  if (d.open) Misuse("wOPEN - Window already open");
  const int line = static_cast<int>(style.border);
  if (d.border && (line < 1 || line > 2)) Misuse("BORDER - Incorrect border type");
  const int column = at.column, row = at.row;
  if (column < 0 || row < 0 || column + d.width > kCols || row + d.height > kRows) {
    if (d.border) Misuse("BORDER - Won't fit on screen");
    Misuse("wOPEN - Window won't fit on screen");
  }
  // Closing the window does not bring back the earlier text colours; they hold until they are set
  // again.
  SetTextForeground(style.textForeground);
  SetTextBackground(style.textBackground);
  Opened w;
  w.serial = ++serials_;
  w.number = window.number;
  w.col = column;
  w.row = row;
  w.prevCursorRow = con_.CursorRow();
  w.prevCursorCol = con_.CursorCol();
  w.prevShape = con_.Shape();
  // Without a display the screen under a window is neither kept nor painted: no one sees it.
  const bool draws = con_.Draws();
  if (draws) {
    // Saved before painting, row by row; Close reads the cells back in the same order.
    w.saved.reserve(static_cast<size_t>(d.width * d.height));
    for (int r = row; r < row + d.height; ++r)
      for (int c = column; c < column + d.width; ++c) w.saved.push_back(con_.at(r, c));
  }
  // The window that was current keeps its cursor for when it is current again.
  if (!stack_.empty()) {
    // The old window's cursor has to be stored before the push, while that window is still on top,
    // and before cursorX_ and cursorY_ are loaded for the new one.
    WindowDefinition& prev = defs_[static_cast<size_t>(stack_.back().number)];
    prev.cursorX = cursorX_;
    prev.cursorY = cursorY_;
  }
  stack_.push_back(std::move(w));
  d.open = true;

  cursorX_ = d.cursorX;
  cursorY_ = d.cursorY;
  if (!draws) {
    // The cursor is still placed, so code that asks the console for its position gets the same
    // answer with or without a display.
    PlaceCursor();
    return;
  }
  const int b = d.border ? 1 : 0;
  if (style.clear)
    for (int r = row + b; r < row + d.height - b; ++r) con_.Fill(r, column + b, d.width - 2 * b, ' ', style.interior);
  if (d.border) {
    const uint8_t battr = static_cast<uint8_t>(style.borderForeground | style.borderBackground);
    const bool dbl = style.border == BorderLine::Double;
    const char h = dbl ? '\xCD' : '\xC4', v = dbl ? '\xBA' : '\xB3';
    con_.Put(row, column, dbl ? '\xC9' : '\xDA', battr);
    con_.Fill(row, column + 1, d.width - 2, static_cast<uint8_t>(h), battr);
    con_.Put(row, column + d.width - 1, dbl ? '\xBB' : '\xBF', battr);
    for (int r = row + 1; r < row + d.height - 1; ++r) {
      con_.Put(r, column, static_cast<uint8_t>(v), battr);
      con_.Put(r, column + d.width - 1, static_cast<uint8_t>(v), battr);
    }
    con_.Put(row + d.height - 1, column, dbl ? '\xC8' : '\xC0', battr);
    con_.Fill(row + d.height - 1, column + 1, d.width - 2, static_cast<uint8_t>(h), battr);
    con_.Put(row + d.height - 1, column + d.width - 1, dbl ? '\xBC' : '\xD9', battr);
  }
  PlaceCursor();
}

// A 37 x 4 interior accepts x from 0 to 36 and y from 0 to 3. With no window open the whole screen
// is the interior.
void WindowKit::MoveTo(int x, int y) {
  const Area a = CurrentArea();
  if (x < 0 || y < 0 || x >= a.width || y >= a.height) Misuse("wGOTOXY - Cursor out of range");
  cursorX_ = x;
  cursorY_ = y;
  PlaceCursor();
}

void WindowKit::SetTextForeground(int value) {
  if (value < 0 || value > 255) Misuse("wFGCOLOR - Color out of range");
  fg_ = value;
}

void WindowKit::SetTextBackground(int value) {
  if (value < 0 || value > 255) Misuse("wBGCOLOR - Color out of range");
  bg_ = value;
}

// The cursor may rest one column past the interior after a full row; the wrap is made when another
// character arrives. In a ten-wide interior, twelve characters from column 0 fill one row and
// leave the cursor at column 2 of the next.
void WindowKit::Print(std::string_view text) {
  const Area a = CurrentArea();
  const bool draws = con_.Draws();
  const uint8_t attr = TextAttribute();
  for (char ch : text) {
    if (ch == '\0') break;
    if (cursorX_ >= a.width) {
      cursorX_ = 0;
      ++cursorY_;
    }
    // Without a display there is nothing to scroll, but the row is still held at the last one so
    // the cursor ends where it would have with one.
    if (cursorY_ >= a.height && !draws) {
      cursorY_ = a.height - 1;
    } else if (cursorY_ >= a.height) {
      // The interior scrolls up one row.
      for (int r = a.row; r < a.row + a.height - 1; ++r)
        for (int c = a.col; c < a.col + a.width; ++c) con_.at(r, c) = con_.at(r + 1, c);
      con_.Fill(a.row + a.height - 1, a.col, a.width, ' ', attr);
      cursorY_ = a.height - 1;
    }
    if (draws) con_.Put(a.row + cursorY_, a.col + cursorX_, static_cast<uint8_t>(ch), attr);
    ++cursorX_;
  }
  con_.SetCursor(a.row + cursorY_, a.col + std::min(cursorX_, a.width - 1));
}

// Closes the topmost window; with none open it does nothing. Its cursor goes into the definition
// for the next opening.
void WindowKit::Close() {
  if (stack_.empty()) return;
  Opened w = std::move(stack_.back());
  stack_.pop_back();
  WindowDefinition& d = defs_[static_cast<size_t>(w.number)];
  d.open = false;
  d.cursorX = cursorX_;
  d.cursorY = cursorY_;
  // Empty when the window was opened without a display, and then there is nothing to put back.
  if (!w.saved.empty()) {
    size_t i = 0;
    for (int r = w.row; r < w.row + d.height; ++r)
      for (int c = w.col; c < w.col + d.width; ++c) con_.at(r, c) = w.saved[i++];
  }
  if (!stack_.empty()) {
    const WindowDefinition& prev = defs_[static_cast<size_t>(stack_.back().number)];
    cursorX_ = prev.cursorX;
    cursorY_ = prev.cursorY;
  } else {
    cursorX_ = 0;
    cursorY_ = 0;
  }
  // Comes after the cells are restored and uses the console's own cursor as recorded at opening.
  con_.SetCursor(w.prevCursorRow, w.prevCursorCol);
  con_.SetCursorShape(w.prevShape);
}

// Runs from the top down, so each window uncovers what lay there when it opened.
void WindowKit::CloseAll() {
  while (!stack_.empty()) Close();
}

// The exception count is noted before the window opens. If Open throws, the object was never built
// and its destructor does not run.
ScopedWindow::ScopedWindow(WindowKit& kit, WindowId window, WindowPosition at, const WindowStyle& style)
    : kit_(kit), serial_(0), uncaught_(std::uncaught_exceptions()) {
  kit_.Open(window, at, style);
  serial_ = kit_.TopSerial();
}

ScopedWindow::~ScopedWindow() {
  // The counts are compared so that a window made while another exception is already under way
  // still closes normally: 1 then and 1 now closes it, 1 then and 2 now leaves it open.
  if (std::uncaught_exceptions() > uncaught_) return;  // the error handler closes it after its message
  Close();
}

void ScopedWindow::Close() {
  // Makes a second call harmless. It also protects the loop below, which would never meet its
  // serial if the window had already been closed through the kit.
  if (serial_ == 0 || !kit_.IsOpen(serial_)) return;
  // Windows opened over this one and left open close with it.
  while (kit_.TopSerial() != serial_) kit_.Close();
  kit_.Close();
  serial_ = 0;
}

}  // namespace chemrep

// The text-window kit: bordered pop-up windows over the screen that save and restore what they cover.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace chemrep {

// A window as Define hands it out: 1 for the first window defined, 2 for the next ...
struct WindowId {
  int number = 0;
  bool operator==(const WindowId&) const = default;
};

// The top-left corner of a window on the screen, 0-based.
struct WindowPosition {
  int column = 0;
  int row = 0;
};

enum class BorderLine : int { Single = 1, Double = 2 };

// How a window looks: its interior, its border and the colours its text is printed in. A colour is a
// foreground or background value as the attribute takes it (the text attribute is foreground OR
// background).
struct WindowStyle {
  bool clear = true;      // the interior is blanked in the interior attribute
  uint8_t interior = 0;
  BorderLine border = BorderLine::Double;
  int borderForeground = 15;
  int borderBackground = 0;
  int textForeground = 15;
  int textBackground = 0;
};

struct WindowDefinition {
  bool defined = false;
  int width = 0, height = 0;  // border included
  bool border = true;
  bool open = false;
  int cursorX = 0, cursorY = 0;  // kept from the last time the window closed
};

constexpr int kMaxWindows = 30;

class WindowKit {
 public:
  explicit WindowKit(Console& con) : con_(con) {}

  // No window defined or open, the whole screen current, the screen cleared.
  void Reset();
  // Defines a window of this size (border included); ends the program on a size that cannot be.
  WindowId Define(int width, int height, bool border);
  // Opens a defined window: saves what it covers, draws it and makes its interior current, its
  // cursor where it was when it last closed. The style's text colours are taken for what is printed.
  void Open(WindowId window, WindowPosition at, const WindowStyle& style);
  // The cursor of the current window's interior (0-based).
  void MoveTo(int x, int y);
  void SetTextForeground(int value);
  void SetTextBackground(int value);
  // Prints at the cursor in the text colours, wrapping at the right edge and scrolling the interior;
  // a zero byte ends the text.
  void Print(std::string_view text);
  // Closes the current window and gives back what it covered, with the cursor as it was before it
  // opened; nothing when no window is open.
  void Close();
  // Closes every open window.
  void CloseAll();

  int OpenCount() const { return static_cast<int>(stack_.size()); }
  int DefinedCount() const { return defined_; }
  const WindowDefinition& Definition(WindowId window) const { return defs_.at(static_cast<size_t>(window.number)); }
  uint8_t TextAttribute() const { return static_cast<uint8_t>(fg_ | bg_); }
  // A number that tells this opening of a window from every other (for ScopedWindow).
  unsigned long TopSerial() const { return stack_.empty() ? 0 : stack_.back().serial; }
  bool IsOpen(unsigned long serial) const;

  // The kit's misuse message: a box with the message, a beep, a key, and the end of the program.
  [[noreturn]] void Misuse(std::string_view message);

 private:
  struct Opened {
    unsigned long serial = 0;
    int number = 0;
    int col = 0, row = 0;
    std::vector<Cell> saved;  // the cells under the box, row by row
    int prevCursorRow = 0, prevCursorCol = 0;
    CursorShape prevShape = CursorShape::Underline;
  };
  struct Area {
    int row, col, width, height;
  };
  Area CurrentArea() const;
  void PlaceCursor();

  Console& con_;
  std::array<WindowDefinition, kMaxWindows + 1> defs_{};  // by window number, from 1
  int defined_ = 0;
  std::vector<Opened> stack_;
  unsigned long serials_ = 0;
  int fg_ = 7, bg_ = 0;
  int cursorX_ = 0, cursorY_ = 0;  // cursor of the current window
};

// Opens a window for a scope and closes it when the scope is left. When a failure is on its way to
// the error handler, the window stays up under the error message and the handler closes it with the
// other open windows; a window the handler has already closed is not closed again.
class ScopedWindow {
 public:
  ScopedWindow(WindowKit& kit, WindowId window, WindowPosition at, const WindowStyle& style);
  ~ScopedWindow();
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  // Closes the window now (when it is still open).
  void Close();

 private:
  WindowKit& kit_;
  unsigned long serial_;
  int uncaught_;
};

}  // namespace chemrep

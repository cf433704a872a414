// The virtual 80 x 25 text screen and the keyboard: every screen operation works on this buffer.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace chemrep {

constexpr int kRows = 25;
constexpr int kCols = 80;

// One character cell: a code page 437 byte and a PC attribute (background << 4 | foreground).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Underline, Block };

struct ScreenState {
  std::array<Cell, kRows * kCols> cells{};
  int cursorRow = 0;  // 0-based
  int cursorCol = 0;
  CursorShape shape = CursorShape::Underline;
  Cell& at(int row, int col) { return cells[row * kCols + col]; }
  const Cell& at(int row, int col) const { return cells[row * kCols + col]; }
};

// What a display and keyboard must offer: show the screen, deliver keys, beep, let time pass.
class Backend {
 public:
  virtual ~Backend() = default;
  // Brings the display up to date with the screen (sending only what changed).
  virtual void Present(const ScreenState& screen) = 0;
  // The next key; waits up to timeoutMs (0: do not wait, -1: wait for ever). Never spins.
  virtual std::optional<Key> ReadKey(int timeoutMs) = 0;
  virtual void Beep() = 0;
  // Lets ms milliseconds of elapsed time pass without consuming keys (type-ahead stays); with
  // endOnKey the wait ends early when a key is waiting (the key stays for the next read).
  virtual void Delay(int ms, bool endOnKey = false) = 0;
  // The text of a message window that has just been drawn, as one line. A display shows the window
  // itself and ignores this; one that draws nothing passes the text on.
  virtual void MessageShown(std::string_view text) { (void)text; }
  // False for a display that draws nothing: pop-up windows need not save or paint the screen under them.
  virtual bool Draws() const { return true; }
};

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}

  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
  Cell& at(int row, int col) { return screen_.at(row, col); }  // 0-based
  const Cell& at(int row, int col) const { return screen_.at(row, col); }

  // Writes text (code page 437 bytes) from a 0-based position, clipped at the right edge.
  void Write(int row, int col, std::string_view text, uint8_t attr);
  void Fill(int row, int col, int count, uint8_t ch, uint8_t attr);
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    if (row >= 0 && row < kRows && col >= 0 && col < kCols) screen_.at(row, col) = Cell{ch, attr};
  }
  void Clear(uint8_t attr = 0x07);

  void SetCursor(int row, int col);  // 0-based
  int CursorRow() const { return screen_.cursorRow; }
  int CursorCol() const { return screen_.cursorCol; }
  void SetCursorShape(CursorShape shape) { screen_.shape = shape; }
  CursorShape Shape() const { return screen_.shape; }

  // Printing at the cursor in the current colour, as the program's LOCATE / PRINT do (1-based).
  uint8_t color = 0x07;
  void Locate(int row1, int col1) { SetCursor(row1 - 1, col1 - 1); }
  void Print(std::string_view text);    // leaves the cursor after the text
  void PrintLine(std::string_view text);  // then moves to column 1 of the next row
  void PrintAt(int row1, int col1, std::string_view text) { Locate(row1, col1); Print(text); }

  void Beep() { backend_.Beep(); }
  // Tells the display the text of the message window just drawn (see Backend::MessageShown).
  void MessageShown(std::string_view text) { backend_.MessageShown(text); }
  bool Draws() const { return backend_.Draws(); }
  void Flush() { backend_.Present(screen_); }
  // Called before every wait for a key or for time to pass (a batch run lets go of the locks it keeps).
  std::function<void()> beforeWait;
  Key WaitKey();                 // shows the screen, then blocks until a key comes
  std::optional<Key> PollKey();  // shows the screen, then takes a key if one is waiting
  void Delay(int ms, bool endOnKey = false);  // shows the screen, then lets ms milliseconds pass

  // The characters of a row as bytes (for tests and diagnostics).
  std::string RowText(int row) const;
  // The characters of a row from a 1-based column, count cells.
  std::string TextAt(int row1, int col1, int count) const;

 private:
  Backend& backend_;
  ScreenState screen_;
};

}  // namespace chemrep

// The virtual text screen that every screen operation draws on, and key input through the backend.
#include "platform/console.h"

namespace chemrep {

// Keeps the text screen in memory and shows it through the backend. Write, Fill and Print change
// only the cells; the display follows at the next Flush, which WaitKey, PollKey and Delay do
// first. Positions outside the screen are clipped or clamped before a cell is touched, since the
// cell lookup itself checks no bounds.
void Console::Write(int row, int col, std::string_view text, uint8_t attr) {
  if (row < 0 || row >= kRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    // Text starting left of the screen still shows its visible part: "ABCD" at column -2 shows
    // "CD".
    if (c < 0) continue;
    if (c >= kCols) break;
    screen_.at(row, c) = Cell{static_cast<uint8_t>(text[i]), attr};
  }
}

void Console::Fill(int row, int col, int count, uint8_t ch, uint8_t attr) {
  if (row < 0 || row >= kRows) return;
  for (int c = col; c < col + count && c < kCols; ++c)
    if (c >= 0) screen_.at(row, c) = Cell{ch, attr};
}

void Console::Clear(uint8_t attr) {
  screen_.cells.fill(Cell{' ', attr});
  screen_.cursorRow = 0;
  screen_.cursorCol = 0;
}

void Console::SetCursor(int row, int col) {
  screen_.cursorRow = row < 0 ? 0 : row >= kRows ? kRows - 1 : row;
  screen_.cursorCol = col < 0 ? 0 : col >= kCols ? kCols - 1 : col;
}

// Wraps only when a further character needs room, so exactly 80 characters from column 0 stay on
// one row. On the last row nothing scrolls, and the text goes on over that row's start.
void Console::Print(std::string_view text) {
  int row = screen_.cursorRow;
  int col = screen_.cursorCol;
  for (char ch : text) {
    if (col >= kCols) {
      col = 0;
      if (row < kRows - 1) ++row;
    }
    screen_.at(row, col) = Cell{static_cast<uint8_t>(ch), color};
    ++col;
  }
  screen_.cursorRow = row;
  screen_.cursorCol = col >= kCols ? kCols - 1 : col;
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  screen_.cursorCol = 0;
  if (screen_.cursorRow < kRows - 1) ++screen_.cursorRow;
}

Key Console::WaitKey() {
  if (beforeWait) beforeWait();
  Flush();
  for (;;) {
    // The backend may return without a key even when told to wait for ever, so it is asked again.
    if (auto k = backend_.ReadKey(-1)) return *k;
  }
}

std::optional<Key> Console::PollKey() {
  Flush();
  return backend_.ReadKey(0);
}

void Console::Delay(int ms, bool endOnKey) {
  if (beforeWait && ms > 0) beforeWait();
  Flush();
  backend_.Delay(ms, endOnKey);
}

std::string Console::RowText(int row) const {
  std::string out;
  for (int c = 0; c < kCols; ++c) out += static_cast<char>(screen_.at(row, c).ch);
  return out;
}

std::string Console::TextAt(int row1, int col1, int count) const {
  std::string out;
  for (int c = col1 - 1; c < col1 - 1 + count && c < kCols; ++c)
    out += static_cast<char>(screen_.at(row1 - 1, c).ch);
  return out;
}

}  // namespace chemrep

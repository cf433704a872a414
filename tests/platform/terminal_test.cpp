// The terminal backend: what it sends must make a terminal show exactly the virtual screen, in the
// PC colours, sending only what changed.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/scripted.h"
#include "platform/terminal.h"
#include "shell/start_up.h"
#include "support/lab.h"
#include "text/cp437.h"

namespace chemrep::testing {
namespace {

// A small terminal emulator: enough of the ANSI/xterm control sequences to see what a terminal
// would show after the backend's output.
class VirtualTerminal {
 public:
  // Colours here are ANSI numbers 0 to 15, after any translation from PC numbers. Bold and reverse
  // are kept apart from the colour, so a test can tell a bright colour from a normal colour in
  // bold.
  struct Cell {
    char32_t ch = U' ';
    int fg = -1, bg = -1;  // -1: the terminal's default colour
    bool bold = false, reverse = false;
  };

  explicit VirtualTerminal(int rows = kRows, int cols = kCols) : rows_(rows), cols_(cols) {
    grid_.assign(static_cast<size_t>(rows * cols), Cell{});
  }

  // Cursor, pen and scroll region carry over from one call to the next, so a later drawing that
  // sends only changes must be fed to the same object as the first. An escape sequence must arrive
  // whole in one call: Escape gives up a cut one and its remainder would be printed as text.
  void Feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        col_ = 0, wrap_ = false, ++i;
      } else if (c == '\n') {
        LineFeed(), wrap_ = false, ++i;
      } else if (c == '\a') {
        ++bells, ++i;
      } else if (c == '\b') {
        col_ = std::max(col_ - 1, 0), wrap_ = false, ++i;
      } else if (c < 32) {
        ++i;
      } else {
        size_t pos = i;
        const char32_t ch = DecodeUtf8(bytes, pos);
        i = pos;
        Print(ch);
      }
    }
  }

  const Cell& at(int r, int c) const { return grid_[static_cast<size_t>(r * cols_ + c)]; }
  std::u32string RowText(int r) const {
    std::u32string out;
    for (int c = 0; c < cols_; ++c) out += at(r, c).ch;
    return out;
  }
  int row() const { return row_; }
  int col() const { return col_; }

  bool cursorVisible = true;
  bool alternateScreen = false;
  int cursorStyle = 0;  // DECSCUSR: 2 block, 4 underline, 0 default
  int bells = 0;
  int scrolls = 0;  // times the terminal moved lines of its scroll region

 private:
  // Down a line; on the bottom line of the scroll region the region's lines move up instead.
  void LineFeed() {
    // Only a cursor exactly on the region's bottom line scrolls. Below the region it moves down as
    // far as the last row and stays there, and nothing moves.
    if (row_ == bottom_) {
      Scroll(top_, bottom_, 1);
    } else {
      row_ = std::min(row_ + 1, rows_ - 1);
    }
  }
  void ReverseIndex() {
    if (row_ == top_) {
      Scroll(top_, bottom_, -1);
    } else {
      row_ = std::max(row_ - 1, 0);
    }
  }
  // Lines top..bottom move up (by 1) or down (by -1); the line that comes in is blank.
  void Scroll(int top, int bottom, int by) {
    // Counted for both directions, so a test can tell a list moved by scrolling from one whose
    // rows were drawn again.
    ++scrolls;
    auto line = [&](int r) { return grid_.begin() + static_cast<long>(r * cols_); };
    if (by > 0) {
      // Source and destination overlap, so the copy must run forwards when lines move up and
      // backwards when they move down; otherwise lines would be overwritten before they were
      // copied.
      std::copy(line(top + 1), line(bottom + 1), line(top));
      Erase(bottom, 0, cols_);
    } else {
      std::copy_backward(line(top), line(bottom), line(bottom + 1));
      Erase(top, 0, cols_);
    }
  }

  void Print(char32_t ch) {
    // The wrap is delayed as on a real terminal: a character in the last column leaves the cursor
    // there, and only the next character moves to the following line. With 80 columns the 80th
    // character sets wrap_ and the 81st lands in column 0 one row down. Without the delay, filling
    // the bottom right cell would scroll the screen.
    if (wrap_) {
      col_ = 0;
      LineFeed();
      wrap_ = false;
    }
    Cell& cell = grid_[static_cast<size_t>(row_ * cols_ + col_)];
    // The pen supplies the colours and attributes; its own character is never shown, as it is
    // replaced right after.
    cell = pen_;
    cell.ch = ch;
    if (col_ == cols_ - 1) {
      wrap_ = true;
    } else {
      ++col_;
    }
  }

  // Takes the position of the ESC byte and returns the position after the sequence. A sequence cut
  // short returns the end of the input, which ends Feed's loop.
  size_t Escape(const std::string& b, size_t i) {
    if (i + 1 >= b.size()) return b.size();
    const char kind = b[i + 1];
    if (kind == '(' || kind == ')') return i + 3;  // character set choice
    // No return here: the sequence is two bytes long and leaves through the next test, which also
    // skips the two-byte sequences that are not emulated.
    if (kind == 'M') ReverseIndex();
    if (kind != '[') return i + 2;                 // ESC =, ESC >, ESC 7, ESC M ...
    size_t j = i + 2;
    std::string params;
    while (j < b.size() && !(b[j] >= '@' && b[j] <= '~')) params += b[j++];
    if (j >= b.size()) return b.size();
    Control(params, b[j]);
    return j + 1;
  }

  // A parameter left out becomes -1, so that the caller can put in its own default: "5;" gives 5
  // and -1, and an empty string gives a single -1. Other characters are passed over, so the "4 "
  // of a cursor style gives 4.
  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> out;
    int n = -1;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        n = (n < 0 ? 0 : n * 10) + (c - '0');
      } else if (c == ';') {
        out.push_back(n);
        n = -1;
      }
    }
    out.push_back(n);
    return out;
  }

  // Blanks take the pen's current colours, as on terminals that erase with the background colour,
  // but not its bold or reverse. An erase sent with the wrong colour set therefore shows up in the
  // cell comparison.
  void Erase(int r, int from, int to) {
    for (int c = from; c < to; ++c) {
      Cell blank;
      blank.fg = pen_.fg;
      blank.bg = pen_.bg;
      grid_[static_cast<size_t>(r * cols_ + c)] = blank;
    }
  }

  void Control(const std::string& params, char final) {
    const bool priv = !params.empty() && params[0] == '?';
    std::vector<int> n = Numbers(priv ? params.substr(1) : params);
    // The default replaces only a missing number; a 0 that was really sent stays 0.
    auto arg = [&](size_t k, int dflt) { return k < n.size() && n[k] >= 0 ? n[k] : dflt; };
    // A colour change between two characters must not lose a pending wrap, but any other control
    // sequence cancels it.
    wrap_ = wrap_ && final == 'm';
    switch (final) {
      case 'H': case 'f':
        // Positions are sent counting from 1 and kept counting from 0: "5;10" becomes row 4,
        // column 9. A position outside the screen is pulled to its edge.
        row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        col_ = std::clamp(arg(1, 1) - 1, 0, cols_ - 1);
        break;
      case 'A': row_ = std::max(row_ - arg(0, 1), 0); break;
      case 'B': row_ = std::min(row_ + arg(0, 1), rows_ - 1); break;
      case 'C': col_ = std::min(col_ + arg(0, 1), cols_ - 1); break;
      case 'D': col_ = std::max(col_ - arg(0, 1), 0); break;
      case 'G': col_ = std::clamp(arg(0, 1) - 1, 0, cols_ - 1); break;
      case 'd': row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1); break;
      case 'K': Erase(row_, col_, cols_); break;
      case 'J':
        if (arg(0, 0) == 2)
          for (int r = 0; r < rows_; ++r) Erase(r, 0, cols_);
        break;
      case 'h': case 'l':
        if (priv) {
          for (int v : n) {
            if (v == 25) cursorVisible = final == 'h';
            if (v == 1049 || v == 47 || v == 1047) alternateScreen = final == 'h';
          }
        }
        break;
      case 'q':
        // The cursor style sequence has a space before its final q. The space is still in params
        // because it lies below '@', where final bytes begin.
        if (!params.empty() && params.back() == ' ') cursorStyle = arg(0, 0);
        break;
      case 'm': Sgr(n); break;
      case 'r':
        // Without parameters the region is the whole screen again. The bottom is never above the
        // top, and setting the region also sends the cursor to the top left, so a backend has to
        // place it anew afterwards.
        top_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        bottom_ = std::clamp(arg(1, rows_) - 1, top_, rows_ - 1);
        row_ = col_ = 0;
        break;
      default: break;
    }
  }

  void Sgr(const std::vector<int>& n) {
    for (size_t k = 0; k < n.size(); ++k) {
      // A missing number counts as 0, so a bare "ESC [ m" resets the pen.
      const int v = n[k] < 0 ? 0 : n[k];
      if (v == 0) pen_ = Cell{};
      else if (v == 1) pen_.bold = true;
      else if (v == 7) pen_.reverse = true;
      else if (v == 22) pen_.bold = false;
      else if (v == 27) pen_.reverse = false;
      else if (v >= 30 && v <= 37) pen_.fg = v - 30;
      else if (v == 39) pen_.fg = -1;
      else if (v >= 40 && v <= 47) pen_.bg = v - 40;
      else if (v == 49) pen_.bg = -1;
      else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
      else if (v >= 100 && v <= 107) pen_.bg = v - 100 + 8;
      else if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) {
        (v == 38 ? pen_.fg : pen_.bg) = n[k + 2];
        // Steps over the 5 and the colour number: in 38;5;7 the 7 is a colour, and read by itself
        // it would switch on reverse.
        k += 2;
      }
    }
  }

  int rows_, cols_;
  std::vector<Cell> grid_;
  int row_ = 0, col_ = 0;
  // Uses rows_, so it has to stay declared after it: members are initialised in the order of their
  // declaration.
  int top_ = 0, bottom_ = rows_ - 1;  // the scroll region
  bool wrap_ = false;
  Cell pen_;
};

// PC colour number -> ANSI colour number (the PC has blue as 1, ANSI has red as 1).
constexpr std::array<int, 16> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Sets the character type for a backend made in this scope and puts the old one back after.
class CharacterType {
 public:
  explicit CharacterType(const char* locale) {
    // The name is copied at once because the next setlocale call may overwrite the string behind
    // the pointer. When the wanted locale is not installed the old one stays in force and ok() is
    // false, which lets a test skip itself. Declare this before the TerminalOutput, so that the
    // backend is also ended before the old locale returns.
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    old_ = old ? old : "C";
    ok_ = std::setlocale(LC_CTYPE, locale) != nullptr;
  }
  ~CharacterType() { std::setlocale(LC_CTYPE, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

// A terminal backend writing into a temporary file, the bytes read back piece by piece.
class TerminalOutput {
 public:
  // Keys come from nowhere (/dev/null), or with typedKeys from a pipe that Type() writes into.
  explicit TerminalOutput(const char* term, bool typedKeys = false) {
    out_ = std::tmpfile();
    if (typedKeys) {
      int fds[2];
      if (::pipe(fds) == 0) {
        in_ = fds[0];
        keyboard_ = fds[1];
      }
    } else {
      in_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    TerminalBackend::Options o;
    o.out = out_;
    o.inFd = in_;
    o.term = term;
    o.realTerminal = false;
    backend = std::make_unique<TerminalBackend>(o);
  }
  ~TerminalOutput() {
    // The backend goes first, since ending it still writes the restoring strings to out_. Only
    // then are its files closed. After Close() this reset does nothing.
    backend.reset();
    std::fclose(out_);
    ::close(in_);
    Unplug();
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(keyboard_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The keyboard goes away, as when the terminal is closed.
  void Unplug() {
    // With the last writing end closed, the backend's reading end comes to end of file once the
    // bytes already typed are used up. The -1 lets the destructor call this again without closing
    // a descriptor twice.
    if (keyboard_ >= 0) ::close(keyboard_);
    keyboard_ = -1;
  }
  // The bytes written since the last call.
  std::string Take() {
    // The flush brings buffered bytes into the file before its length is taken.
    std::fflush(out_);
    const long end = std::ftell(out_);
    std::string bytes(static_cast<size_t>(end - taken_), '\0');
    std::fseek(out_, taken_, SEEK_SET);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), out_);
    bytes.resize(got);
    // Reading moves the one position that the backend's writes share, so it is put back at the
    // end. A stream also needs a seek between reading and writing.
    std::fseek(out_, 0, SEEK_END);
    taken_ = end;
    all += bytes;
    return bytes;
  }
  // Ends the backend (restoring the terminal) and returns what that sent.
  std::string Close() {
    backend.reset();
    return Take();
  }

  std::unique_ptr<TerminalBackend> backend;
  std::string all;

 private:
  FILE* out_ = nullptr;
  int in_ = -1;
  int keyboard_ = -1;
  long taken_ = 0;
};

// The terminal shows every cell of the screen: its character and its PC colours.
void ExpectShows(const VirtualTerminal& vt, const ScreenState& s) {
  int wrong = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const Cell& want = s.at(r, c);
      const VirtualTerminal::Cell& got = vt.at(r, c);
      // Bytes 0 and 0xFF are both blank on the screen, so a space is expected for them.
      const char32_t ch = (want.ch == 0 || want.ch == 0xFF) ? U' ' : Cp437ToUnicode(want.ch);
      const bool same = got.ch == ch && got.fg == kAnsiOfPc[want.attr & 15] &&
                        got.bg == kAnsiOfPc[(want.attr >> 4) & 15] && !got.bold && !got.reverse;
      // The count goes up for each wrong cell, but only the first five are described, so a badly
      // wrong screen does not bury the log.
      if (!same && ++wrong <= 5)
        ADD_FAILURE() << "cell (" << r + 1 << ", " << c + 1 << "): wanted byte " << int(want.ch) << " attr "
                      << int(want.attr) << ", the terminal shows U+" << std::hex << uint32_t(got.ch) << std::dec
                      << " fg " << got.fg << " bg " << got.bg << (got.bold ? " bold" : "");
    }
  EXPECT_EQ(wrong, 0) << "cells the terminal shows differently";
}

// Keys from the script, the drawing to the terminal backend.
class TeeBackend : public Backend {
 public:
  // Both backends are held by reference and must outlive this one.
  TeeBackend(ScriptedBackend& keys, TerminalBackend& term) : keys_(keys), term_(term) {}
  void Present(const ScreenState& s) override {
    keys_.Present(s);
    term_.Present(s);
  }
  std::optional<Key> ReadKey(int timeoutMs) override { return keys_.ReadKey(timeoutMs); }
  // Sounds and delays go to the script alone, so they add no bytes to the terminal's output.
  void Beep() override { keys_.Beep(); }
  void Delay(int ms, bool endOnKey) override { keys_.Delay(ms, endOnKey); }

 private:
  ScriptedBackend& keys_;
  TerminalBackend& term_;
};

class TerminalMainMenu : public Lab {};

TEST_F(TerminalMainMenu, HighlightMoveSendsOnlyTheTwoLines) {
  CharacterType utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  WriteConfig();
  TerminalOutput term("xterm-256color");
  TeeBackend tee(keys, *term.backend);
  Console teeCon(tee);
  Program tp(teeCon, printer, clock);
  VirtualTerminal vt;

  std::string menuShown, afterDown, afterNothing;
  // Each Take() cuts the output at one step of the script, so the three strings hold the bytes of
  // the first drawing, of the Down key and of the key without effect.
  keys.Then([&] {
        menuShown = term.Take();
        vt.Feed(menuShown);
        ExpectShows(vt, teeCon.screen());
      })
      .Key1(kDown)
      .Then([&] {
        afterDown = term.Take();
        vt.Feed(afterDown);
        ExpectShows(vt, teeCon.screen());
      })
      .Key1('x')  // does nothing in a menu
      .Then([&] { afterNothing = term.Take(); })
      .Keys({kUp, kUp, kEnter});
  // The program leaves by throwing ProgramEnd, so coming back from RunProgram is the failure.
  try {
    RunProgram(tp);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnd&) {
  }

  // 80 x 25 is 2000 cells, and at one byte or more for each the full drawing has to be longer than
  // that.
  EXPECT_GT(menuShown.size(), 2000u) << "the first drawing sends the whole screen";
  EXPECT_GT(afterDown.size(), 0u);
  EXPECT_LE(afterDown.size(), 100u) << "one highlight move";
  RecordProperty("HighlightMoveBytes", static_cast<int>(afterDown.size()));
  EXPECT_EQ(afterNothing.size(), 0u) << "a flush with nothing changed";
  // The box is drawn with line-drawing characters, the new highlight dark grey on light grey.
  EXPECT_EQ(vt.RowText(5).substr(25, 3), U"\u2554\u2550\u2550");
  EXPECT_EQ(vt.RowText(7).substr(25, 2), U"\u255F\u2500");
  // Row 8 has the highlight now and row 6 had it before. Attribute 0x78 shows as 8 on 7, and 0x07
  // as 7 on 0.
  EXPECT_EQ(vt.at(8, 30).fg, 8);
  EXPECT_EQ(vt.at(8, 30).bg, 7);
  EXPECT_EQ(vt.at(6, 30).fg, 7);
  EXPECT_EQ(vt.at(6, 30).bg, 0);
}

ScreenState AllAttributes() {
  ScreenState s;
  // Sixteen attributes to a row, in every second column: attribute 0x1F stands in row 1, column
  // 30. The untouched cells between them force the colours to change back each time.
  for (int a = 0; a < 256; ++a) s.at(a / 16, (a % 16) * 2) = Cell{static_cast<uint8_t>('A' + a % 26), static_cast<uint8_t>(a)};
  s.at(20, 0) = Cell{0xC9, 0x0F};
  s.at(20, 1) = Cell{0xCD, 0x0F};
  s.at(20, 2) = Cell{0x00, 0x07};
  s.at(20, 3) = Cell{0xFF, 0x07};
  s.shape = CursorShape::Hidden;
  return s;
}

TEST(Terminal, EveryAttributeIsDrawnInItsPcColours) {
  CharacterType utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  TerminalOutput term("xterm-256color");
  const ScreenState s = AllAttributes();
  term.backend->Present(s);
  VirtualTerminal vt;
  vt.Feed(term.Take());
  ExpectShows(vt, s);
  EXPECT_FALSE(vt.cursorVisible);
}

TEST(Terminal, FieldColourIsDarkGreyOnLightGrey) {
  TerminalOutput term("xterm-256color");
  ScreenState s;
  // The first drawing is taken and thrown away, so what is searched below was sent for the one
  // changed cell.
  term.backend->Present(s);
  term.Take();
  s.at(3, 10) = Cell{'X', 0x78};
  term.backend->Present(s);
  const std::string sent = term.Take();
  // Foreground and background may be set by two sequences or by one; both are right.
  const bool separate = sent.find("\x1b[90m") != std::string::npos && sent.find("\x1b[47m") != std::string::npos;
  const bool combined = sent.find("\x1b[90;47m") != std::string::npos;
  EXPECT_TRUE(separate || combined) << sent.substr(1);
}

TEST(Terminal, EightColourTerminalShowsBrightAsBold) {
  TerminalOutput term("xterm");  // 8 colours
  ScreenState s;
  // Bright colours have no number of their own here: foreground 8 becomes bold black (0) and 15
  // becomes bold 7. The plain third cell follows directly, to catch bold left on.
  s.at(0, 0) = Cell{'F', 0x78};
  s.at(0, 1) = Cell{'W', 0x0F};
  s.at(0, 2) = Cell{'n', 0x07};
  term.backend->Present(s);
  VirtualTerminal vt;
  vt.Feed(term.Take());
  EXPECT_TRUE(vt.at(0, 0).bold);
  EXPECT_EQ(vt.at(0, 0).fg, 0);
  EXPECT_EQ(vt.at(0, 0).bg, 7);
  EXPECT_TRUE(vt.at(0, 1).bold);
  EXPECT_EQ(vt.at(0, 1).fg, 7);
  EXPECT_FALSE(vt.at(0, 2).bold) << "bold must be switched off again";
  EXPECT_EQ(vt.at(0, 2).fg, 7);
  EXPECT_EQ(vt.at(0, 2).bg, 0);
}

TEST(Terminal, MonochromeTerminalShowsFieldsReversed) {
  TerminalOutput term("vt100");
  ScreenState s;
  // Without colours, the dark on light field 0x78 must come out reversed, bright 0x0F bold, and
  // 0x07 with neither.
  s.at(0, 0) = Cell{'F', 0x78};
  s.at(0, 1) = Cell{'n', 0x07};
  s.at(0, 2) = Cell{'W', 0x0F};
  term.backend->Present(s);
  VirtualTerminal vt;
  vt.Feed(term.Take());
  EXPECT_TRUE(vt.at(0, 0).reverse);
  EXPECT_FALSE(vt.at(0, 1).reverse);
  EXPECT_FALSE(vt.at(0, 1).bold);
  EXPECT_TRUE(vt.at(0, 2).bold);
  EXPECT_FALSE(vt.at(0, 2).reverse);
}

TEST(Terminal, WithoutUtf8FramesAreDrawnInAscii) {
  CharacterType plain("C");
  TerminalOutput term("xterm-256color");
  ScreenState s;
  s.at(0, 0) = Cell{0xC9, 0x07};
  s.at(0, 1) = Cell{0xCD, 0x07};
  s.at(0, 2) = Cell{0xBB, 0x07};
  s.at(1, 0) = Cell{0xBA, 0x07};
  term.backend->Present(s);
  const std::string sent = term.Take();
  for (unsigned char c : sent) ASSERT_LT(c, 0x80) << "only ASCII is sent";
  VirtualTerminal vt;
  vt.Feed(sent);
  EXPECT_EQ(vt.RowText(0).substr(0, 3), U"+-+");
  EXPECT_EQ(vt.at(1, 0).ch, U'|');
}

TEST(Terminal, CursorPositionAndShapes) {
  TerminalOutput term("xterm-256color");
  VirtualTerminal vt;
  ScreenState s;
  s.shape = CursorShape::Underline;
  s.cursorRow = 4;
  s.cursorCol = 9;
  term.backend->Present(s);
  vt.Feed(term.Take());
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_EQ(vt.cursorStyle, 4);
  EXPECT_EQ(vt.row(), 4);
  EXPECT_EQ(vt.col(), 9);

  // The same emulator is used through all the steps, because from here on only the change of the
  // cursor has to be sent.
  s.shape = CursorShape::Block;
  term.backend->Present(s);
  vt.Feed(term.Take());
  EXPECT_EQ(vt.cursorStyle, 2);
  EXPECT_TRUE(vt.cursorVisible);

  s.shape = CursorShape::Underline;
  term.backend->Present(s);
  vt.Feed(term.Take());
  EXPECT_EQ(vt.cursorStyle, 4);

  s.shape = CursorShape::Hidden;
  term.backend->Present(s);
  vt.Feed(term.Take());
  EXPECT_FALSE(vt.cursorVisible);

  term.backend->Beep();
  vt.Feed(term.Take());
  EXPECT_EQ(vt.bells, 1);

  // Giving the terminal back: cursor shown in its usual shape, the normal screen again.
  vt.Feed(term.Close());
  // The cursor was hidden and its last style was the underline, so these checks fail if closing
  // sends nothing.
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_NE(vt.cursorStyle, 4) << "the underline shape is reset";
  EXPECT_FALSE(vt.alternateScreen);
}

// The set-up strings go out with the first drawing, in the same write, not on their own before it.
TEST(Terminal, StartUsesTheAlternateScreen) {
  TerminalOutput term("xterm-256color");
  EXPECT_EQ(term.Take(), "") << "nothing before the first drawing";
  ScreenState s;
  term.backend->Present(s);
  VirtualTerminal vt;
  vt.Feed(term.Take());
  EXPECT_TRUE(vt.alternateScreen);
}

TEST(Terminal, TooSmallShowsTheSizeUntilItGrows) {
  CharacterType utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  TerminalOutput term("xterm-256color");
  ScreenState s;
  s.at(10, 10) = Cell{'A', 0x0F};
  term.backend->Present(s);
  term.Take();

  // Resize takes rows before columns, while the message names columns first.
  term.backend->Resize(20, 60);
  std::string sent = term.Take();
  EXPECT_NE(sent.find("CHEMREP needs 80 x 25, this one is 60 x 20"), std::string::npos) << sent;
  // While too small, a changed screen is not drawn.
  s.at(12, 12) = Cell{'Z', 0x1E};
  term.backend->Present(s);
  sent = term.Take();
  EXPECT_EQ(sent.find('Z'), std::string::npos);

  // Wide enough but one row short: both measures have to fit.
  term.backend->Resize(24, 100);
  sent = term.Take();
  EXPECT_NE(sent.find("this one is 100 x 24"), std::string::npos) << "a new size is shown again";

  // Grown to 80 x 25: the whole screen comes back, with what changed meanwhile.
  term.backend->Resize(25, 80);
  // A new, blank emulator: cells the backend believed to be still on the terminal would be missing
  // here.
  VirtualTerminal vt;
  vt.Feed(term.Take());
  ExpectShows(vt, s);
}

TEST(Terminal, ResizeRedrawsEverything) {
  CharacterType utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  TerminalOutput term("xterm-256color");
  ScreenState s = AllAttributes();
  term.backend->Present(s);
  term.Take();
  term.backend->Resize(30, 100);
  VirtualTerminal vt(30, 100);
  // Whatever the terminal showed before is gone: only the redraw counts.
  vt.Feed(term.Take());
  int drawn = 0;
  // Row 0 holds attributes 0 to 15 in columns 0 to 30, which are the letters A to P, so all 16
  // must be there.
  for (int c = 0; c < 32; c += 2) drawn += vt.at(0, c).ch == U'A' + (c / 2) % 26;
  EXPECT_EQ(drawn, 16);
}

// A boxed list of 20 rows with a highlight bar, showing the items from `first` on, the bar on `bar`.
ScreenState ListScreen(int first, int bar) {
  ScreenState s;
  for (int c = 0; c < kCols; ++c) s.at(0, c) = Cell{static_cast<uint8_t>(c < 20 ? "  CHEMREP RESULTS   "[c] : ' '), 0x1F};
  for (int r = 2; r < 22; ++r) {
    s.at(r, 1) = s.at(r, 78) = Cell{0xBA, 0x0F};
    // The text depends on the item alone, not on its row: item 2 gives 4 * 37 = 148 in row 3 of a
    // list from 1 and in row 2 of a list from 2. A list moved by one thus has the same lines one
    // row away, which is what makes scrolling possible.
    const std::string text = "  " + std::to_string(first + r - 2) + "  COMPOUND NUMBER " + std::to_string((first + r) * 37 % 1000);
    for (size_t c = 0; c < text.size(); ++c)
      s.at(r, 3 + static_cast<int>(c)) = Cell{static_cast<uint8_t>(text[c]), static_cast<uint8_t>(r - 2 == bar ? 0x70 : 0x07)};
    // The bar goes on behind the text up to column 76, so a moved bar changes blank cells too.
    if (r - 2 == bar)
      for (int c = 3 + static_cast<int>(text.size()); c < 77; ++c) s.at(r, c) = Cell{' ', 0x70};
  }
  s.shape = CursorShape::Hidden;
  return s;
}

struct ScrollCase {
  const char* name;
  const char* term;
  int firstBefore, barBefore, firstAfter, barAfter;  // the list before and after the key
  bool scrolls;  // the terminal has a scroll region
};

class TerminalListScroll : public ::testing::TestWithParam<ScrollCase> {};

// Down on the last row and Up on the first move the list by the terminal's own scrolling, where it
// has a scroll region; elsewhere the rows are drawn again. Either way the terminal shows every cell.
TEST_P(TerminalListScroll, ShowsTheMovedListExactly) {
  const ScrollCase& c = GetParam();
  CharacterType utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  TerminalOutput term(c.term);
  VirtualTerminal vt;
  term.backend->Present(ListScreen(c.firstBefore, c.barBefore));
  const std::string first = term.Take();
  vt.Feed(first);
  const ScreenState after = ListScreen(c.firstAfter, c.barAfter);
  term.backend->Present(after);
  const std::string moved = term.Take();
  vt.Feed(moved);
  if (std::string(c.term) != "ansi") ExpectShows(vt, after);  // ansi: no 16 colours, the scroll is what counts
  // Characters are compared for each terminal, which is the check that remains for ansi.
  for (int r = 0; r < kRows; ++r) {
    std::u32string want;
    for (int col = 0; col < kCols; ++col) {
      const uint8_t ch = after.at(r, col).ch;
      want += ch == 0 ? U' ' : Cp437ToUnicode(ch);
    }
    EXPECT_EQ(vt.RowText(r), want) << "row " << r + 1;
  }
  // The count covers both drawings, so the first one must not scroll either, not even when it
  // fills the last cell of the screen.
  EXPECT_EQ(vt.scrolls, c.scrolls ? 1 : 0);
  if (c.scrolls) {
    // For Down on the last row, item 20 moves up and loses the bar, and item 21 comes in with it.
    EXPECT_LE(moved.size(), 300u) << "a scroll and the two rows it leaves to draw";
  }
  RecordProperty("ScrollBytes", static_cast<int>(moved.size()));
}

// The page case goes from items 1 to 20 to items 21 to 40. No line is shared, so there is nothing
// to scroll.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalListScroll,
    ::testing::Values(ScrollCase{"DownOnTheLastRow", "xterm-256color", 1, 19, 2, 19, true},
                      ScrollCase{"UpOnTheFirstRow", "xterm-256color", 5, 0, 4, 0, true},
                      ScrollCase{"PageOfANewListIsDrawn", "xterm-256color", 1, 19, 21, 19, false},
                      ScrollCase{"WithoutAScrollRegionTheRowsAreDrawn", "ansi", 1, 19, 2, 19, false}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

long ElapsedMs(std::chrono::steady_clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

TEST(TerminalKeys, TypedBytesBecomeKeysInOrder) {
  TerminalOutput term("xterm-256color", true);
  // Sent in one write, so each sequence has to end at the right byte: the x must not be taken as
  // part of the Down before it or the F1 after it.
  term.Type("\x1b[Bx\x1bOP\r");
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>(kDown));
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>('x'));
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>(kF1));
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>(kEnter));
}

TEST(TerminalKeys, LoneEscAnswersQuickly) {
  TerminalOutput term("xterm-256color", true);
  // ESC also begins the arrow and function keys, so the backend has to decide that nothing more
  // follows, and soon enough that the user does not notice.
  term.Type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>(kEsc));
  EXPECT_LT(ElapsedMs(start), 500);
}

TEST(TerminalKeys, WaitsAreTimedNotSpun) {
  TerminalOutput term("xterm-256color", true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(term.backend->ReadKey(0).has_value());
  EXPECT_LT(ElapsedMs(start), 100) << "a poll does not wait";
  start = std::chrono::steady_clock::now();
  // std::clock counts processor time, not time passed. A loop that kept asking for 100 ms would
  // use about 0.1 s, twice the limit.
  const std::clock_t cpu = std::clock();
  EXPECT_FALSE(term.backend->ReadKey(100).has_value());
  EXPECT_GE(ElapsedMs(start), 95);
  EXPECT_LT(static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC, 0.05) << "waiting used the processor";
}

TEST(TerminalKeys, DelayKeepsTypeAheadOrEndsOnAKey) {
  TerminalOutput term("xterm-256color", true);
  term.Type("ab");
  // The plain delay runs with two keys waiting and must consume neither; the second delay then
  // finds b still there and has to end long before its 5 seconds.
  term.backend->Delay(30);
  EXPECT_EQ(term.backend->ReadKey(0), std::optional<Key>('a'));
  const auto start = std::chrono::steady_clock::now();
  term.backend->Delay(5000, true);
  EXPECT_LT(ElapsedMs(start), 1000) << "a waiting key ends the delay";
  EXPECT_EQ(term.backend->ReadKey(0), std::optional<Key>('b')) << "and stays to be read";
}

TEST(TerminalKeys, KeysTypedWhileTooSmallAreDropped) {
  TerminalOutput term("xterm-256color", true);
  ScreenState s;
  term.backend->Present(s);
  term.backend->Resize(20, 60);
  term.Type("\r");
  EXPECT_FALSE(term.backend->ReadKey(50).has_value()) << "nobody could see what Enter would choose";
  term.backend->Resize(25, 80);
  term.Type("z");
  // Getting z and not Enter shows that the earlier key was dropped, not just held back until the
  // terminal grew.
  EXPECT_EQ(term.backend->ReadKey(-1), std::optional<Key>('z'));
}

TEST(TerminalKeys, ClosedTerminalEndsTheWait) {
  TerminalOutput term("xterm-256color", true);
  // Nothing can be typed any more, so a wait without a time limit would never return; it has to
  // end by an exception.
  term.Unplug();
  EXPECT_THROW(term.backend->ReadKey(-1), std::runtime_error);
}

}  // namespace
}  // namespace chemrep::testing

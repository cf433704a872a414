// Draws the 80 x 25 screen on a real terminal (set up by ncursesw) and reads its keys, restoring it on every way out.
#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "text/cp437.h"

#undef Delay  // some terminfo headers define macros with common names
#undef lines
#undef columns

namespace chemrep {
namespace {

// What a fatal signal handler needs, prepared while it is safe to do so.
struct SignalRestore {
  int fd = -1;
  termios saved{};
  bool haveSaved = false;
  char reset[256] = {};
  size_t resetLength = 0;
  int wakeFd = -1;  // self-pipe written on SIGWINCH
};
SignalRestore g_restore;

void OnFatalSignal(int sig) {
  if (g_restore.fd >= 0) {
    ssize_t ignored = ::write(g_restore.fd, g_restore.reset, g_restore.resetLength);
    (void)ignored;
    if (g_restore.haveSaved) ::tcsetattr(g_restore.fd, TCSAFLUSH, &g_restore.saved);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnResize(int) {
  if (g_restore.wakeFd >= 0) {
    char b = 'w';
    ssize_t ignored = ::write(g_restore.wakeFd, &b, 1);
    (void)ignored;
  }
}

// No move along a row takes more bytes than this.
constexpr int kLongestMove = 10;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// PC colour numbers to ANSI ones: the red and blue bits change places.
int AnsiColour(int pc) { return (pc & 0x8) | ((pc & 0x1) << 2) | (pc & 0x2) | ((pc & 0x4) >> 2); }

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A terminfo string without its padding marks ("$<5>"), which only matter on real serial lines.
std::string Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* c = s; *c; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* close = std::strchr(c, '>');
      if (close) {
        c = close;
        continue;
      }
    }
    out += *c;
  }
  return out;
}

}  // namespace

// The screen is drawn by comparing it with a copy of what the terminal shows and sending only the
// cells that changed, with absolute cursor moves and only the colour parts that changed. ncurses
// sets the terminal up (modes, alternate screen) and gives back its state; the terminfo strings
// come from its database.
struct TerminalBackend::Impl {
  Options options;
  SCREEN* screen = nullptr;
  FILE* inFile = nullptr;
  bool restored = false;
  bool utf8 = true;
  int colours = 0;  // 16, 8 or 0 (monochrome)
  int rows = kRows, cols = kCols;  // the terminal's size

  std::vector<Cell> shadow;  // what the terminal shows
  bool shadowValid = false;
  bool needClear = true;     // the terminal's contents are unknown: clear before drawing
  ScreenState last;
  bool haveLast = false;
  bool tooSmall = false;

  // What the terminal is known to be in (-1: unknown).
  int curRow = -1, curCol = -1;
  int penAttr = -1;  // the PC attribute the pen was last set for
  int penFg = -1, penBg = -1;
  bool penBold = false, penReverse = false;
  int cursorVisible = -1;
  CursorShape shownShape = CursorShape::Underline;
  bool shapeKnown = false;

  int wake[2] = {-1, -1};
  std::string cup, setaf, setab, sgr0, bold, reverse, civis, cnorm, cvvis, clear, bel;
  std::string cuf;  // the cursor right by a number of columns
  std::string csr, ind, ri;  // scroll region, scroll forward, scroll back (empty: the terminal has none)
  std::string start;         // the terminal's set-up strings, sent before the first drawing
  bool backColourErase = false;  // a line brought in by a scroll has the pen's background
  std::string shapeUnderline, shapeBlock, shapeReset;
  bool eatNewlineGlitch = true;

  void Sgr0(std::string& out) {
    out += sgr0.empty() ? "\033[m" : sgr0;
    penFg = penBg = -1;
    penBold = penReverse = false;
    penAttr = -1;
  }

  void SetPen(std::string& out, uint8_t a) {
    if (penAttr == a) return;
    const int fg = a & 0x0F, bg = (a >> 4) & 0x0F;
    int f = AnsiColour(fg), b = AnsiColour(bg);
    bool wantBold = false, wantReverse = false;
    if (colours == 0) {
      wantBold = (fg & 8) != 0;
      wantReverse = bg != 0;
      f = b = -1;
    } else if (colours < 16) {
      // Eight colours: a bright foreground is shown bold.
      wantBold = (f & 8) != 0;
      f &= 7;
      b &= 7;
    }
    if (penAttr < 0 || (penBold && !wantBold) || (penReverse && !wantReverse)) Sgr0(out);
    if (wantBold && !penBold) out += bold;
    if (wantReverse && !penReverse) out += reverse;
    penBold = wantBold;
    penReverse = wantReverse;
    if (f >= 0 && f != penFg) out += setaf.empty() ? "" : std::string(tiparm(setaf.c_str(), f));
    if (b >= 0 && b != penBg) out += setab.empty() ? "" : std::string(tiparm(setab.c_str(), b));
    penFg = f;
    penBg = b;
    penAttr = a;
  }

  // The bytes of the move to a cell from where the cursor is.
  int MoveLength(int r, int c) {
    const int row = curRow, col = curCol;
    std::string move;
    MoveTo(move, r, c);
    curRow = row;
    curCol = col;
    return static_cast<int>(move.size());
  }

  void MoveTo(std::string& out, int r, int c) {
    if (curRow == r && curCol == c) return;
    if (curRow == r && curCol >= 0 && curCol < c && !cuf.empty()) {
      // Along the row: a move to the right is shorter than one to the row and column.
      out += tiparm(cuf.c_str(), c - curCol);
      curCol = c;
      return;
    }
    if (!cup.empty()) {
      out += tiparm(cup.c_str(), r, c);
    } else {
      out += "\033[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
    }
    curRow = r;
    curCol = c;
  }

  void Glyph(std::string& out, uint8_t ch) {
    if (ch == 0x00 || ch == 0xFF) {
      out += ' ';  // NUL and the no-break space show as blanks
    } else if (utf8) {
      out += Utf8(Cp437ToUnicode(ch));
    } else {
      out += Cp437ToAscii(ch);
    }
  }

  void DrawCell(std::string& out, int r, int c, const Cell& cell) {
    MoveTo(out, r, c);
    SetPen(out, cell.attr);
    Glyph(out, cell.ch);
    shadow[static_cast<size_t>(r * kCols + c)] = cell;
    if (++curCol >= cols) curRow = curCol = -1;  // at the right margin the position is not certain
  }

  void Write(const std::string& s) {
    if (s.empty()) return;
    fwrite(s.data(), 1, s.size(), options.out);
    fflush(options.out);
  }

  bool ShadowRowIs(int shadowRow, const ScreenState& s, int row) const {
    const Cell* shown = &shadow[static_cast<size_t>(shadowRow * kCols)];
    for (int c = 0; c < kCols; ++c)
      if (!(shown[c] == s.at(row, c))) return false;
    return true;
  }

  // Rows of the screen that stand one row higher or lower than the terminal shows them (a list
  // that scrolled by a line) are moved there by the terminal itself: a scroll region around them
  // and one scroll, where the terminal can. The rows that are then still different are drawn as
  // usual, so the result is the same as drawing every cell.
  void ScrollMovedRows(std::string& out, const ScreenState& s) {
    if (csr.empty() || (ind.empty() && ri.empty())) return;
    struct Run {
      int first = 0, last = -1, changed = 0, shift = 0;
    } best;
    for (int shift : {1, -1}) {
      if ((shift == 1 ? ind : ri).empty()) continue;
      Run run;
      for (int r = 0; r < kRows; ++r) {
        const int from = r + shift;
        const bool moved = from >= 0 && from < kRows && ShadowRowIs(from, s, r);
        if (moved) {
          if (run.last != r - 1 || run.shift == 0) run = Run{r, r, 0, shift};
          run.last = r;
          if (!ShadowRowIs(r, s, r)) ++run.changed;
          if (run.changed > best.changed) best = run;
        } else {
          run = Run{};
        }
      }
    }
    // A scroll costs about as much as drawing one row: worth it from two rows on.
    if (best.changed < 2) return;
    const int incoming = best.shift == 1 ? best.last + 1 : best.first - 1;
    // The line the scroll brings in is blank: in the pen's background where the terminal erases so
    // (the pen is then set to the colour of most blanks of that row), else in the terminal's own
    // colours, which are not known.
    Cell blank{0, 0xFF};
    if (backColourErase && colours > 0) {
      int count[256] = {};
      for (int c = 0; c < kCols; ++c)
        if (s.at(incoming, c).ch == ' ') ++count[s.at(incoming, c).attr];
      const int attr = static_cast<int>(std::max_element(count, count + 256) - count);
      if (count[attr] > 0) {
        SetPen(out, static_cast<uint8_t>(attr));
        blank = Cell{' ', static_cast<uint8_t>(attr)};
      } else {
        Sgr0(out);
      }
    } else {
      Sgr0(out);
    }
    const size_t row = static_cast<size_t>(kCols);
    if (best.shift == 1) {
      // The rows first+1 .. last+1 move up to first .. last; last+1 comes in blank.
      const int top = best.first, bottom = best.last + 1;
      out += tiparm(csr.c_str(), top, bottom);
      curRow = curCol = -1;
      MoveTo(out, bottom, 0);
      out += ind;
      std::copy(shadow.begin() + static_cast<long>((top + 1) * row), shadow.begin() + static_cast<long>((bottom + 1) * row),
                shadow.begin() + static_cast<long>(top * row));
      std::fill_n(shadow.begin() + static_cast<long>(bottom * row), row, blank);
    } else {
      // The rows first-1 .. last-1 move down to first .. last; first-1 comes in blank.
      const int top = best.first - 1, bottom = best.last;
      out += tiparm(csr.c_str(), top, bottom);
      curRow = curCol = -1;
      MoveTo(out, top, 0);
      out += ri;
      std::copy_backward(shadow.begin() + static_cast<long>(top * row), shadow.begin() + static_cast<long>(bottom * row),
                         shadow.begin() + static_cast<long>((bottom + 1) * row));
      std::fill_n(shadow.begin() + static_cast<long>(top * row), row, blank);
    }
    out += tiparm(csr.c_str(), 0, rows - 1);
    curRow = curCol = -1;  // setting the region moves the cursor
  }
};

std::unique_ptr<TerminalBackend> TerminalBackend::OpenTty() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("CHEMREP needs a terminal (/dev/tty could not be opened)");
  FILE* out = ::fdopen(fd, "w");
  if (!out) throw std::runtime_error("cannot use the terminal");
  // Whole drawings go out in one write: a terminal's stream would otherwise be sent line by line.
  std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
  Options o;
  o.out = out;
  o.inFd = fd;
  o.realTerminal = true;
  return std::make_unique<TerminalBackend>(o);
}

TerminalBackend::TerminalBackend(const Options& options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = options;
  const char* codeset = nl_langinfo(CODESET);
  m.utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  if (options.realTerminal && ::tcgetattr(options.inFd, &g_restore.saved) == 0) g_restore.haveSaved = true;
  m.inFile = ::fdopen(::dup(options.inFd), "r");
  m.screen = newterm(options.term, options.out, m.inFile);
  // A terminal type this system does not describe: draw as for a common one rather than not at all.
  if (!m.screen && !options.term) m.screen = newterm("xterm-256color", options.out, m.inFile);
  if (!m.screen) {
    if (m.inFile) fclose(m.inFile);
    throw std::runtime_error("the terminal type is not known to this system (TERM)");
  }
  set_term(m.screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Keys are decoded from the bytes themselves: the keypad stays in its normal mode (ncurses' default).
  if (has_colors()) {
    start_color();
    m.colours = COLORS >= 16 ? 16 : 8;
  }
  if (!options.realTerminal) resizeterm(kRows, kCols);
  // The start-up strings (alternate screen, modes) go out with the first drawing, in its write.

  m.cup = Capability("cup");
  m.setaf = Capability("setaf");
  m.setab = Capability("setab");
  m.sgr0 = Capability("sgr0");
  m.bold = Capability("bold");
  m.reverse = Capability("rev");
  m.civis = Capability("civis");
  m.cnorm = Capability("cnorm");
  m.cvvis = Capability("cvvis");
  m.clear = Capability("clear");
  m.bel = Capability("bel");
  m.start = Capability("smcup") + Capability("rmir") + Capability("smam") + Capability("rmkx") + Capability("op");
  m.backColourErase = tigetflag(const_cast<char*>("bce")) > 0;
  m.cuf = Capability("cuf");
  m.csr = Capability("csr");
  m.ind = Capability("ind");
  m.ri = Capability("ri");
  if (m.bel.empty()) m.bel = "\a";
  m.eatNewlineGlitch = tigetflag(const_cast<char*>("xenl")) > 0;
  const std::string ss = Capability("Ss");
  if (!ss.empty()) {
    m.shapeUnderline = tiparm(ss.c_str(), 4);
    m.shapeBlock = tiparm(ss.c_str(), 2);
    const std::string se = Capability("Se");
    m.shapeReset = !se.empty() ? se : std::string(tiparm(ss.c_str(), 0));
  }

  if (options.realTerminal) {
    // Prepare the reset for fatal signals: colours off, cursor back, the normal screen again.
    std::string reset = m.sgr0.empty() ? "\033[m" : m.sgr0;
    reset += m.cnorm;
    reset += m.shapeReset;
    reset += Capability("rmcup");
    reset += "\r\n";
    g_restore.fd = options.inFd;
    g_restore.resetLength = std::min(reset.size(), sizeof g_restore.reset);
    std::memcpy(g_restore.reset, reset.data(), g_restore.resetLength);
    if (::pipe2(m.wake, O_CLOEXEC | O_NONBLOCK) == 0) g_restore.wakeFd = m.wake[1];
    for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
    std::signal(SIGWINCH, OnResize);
    winsize ws{};
    if (::ioctl(options.inFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) Resize(ws.ws_row, ws.ws_col);
  }
}

TerminalBackend::~TerminalBackend() { Restore(); }

void TerminalBackend::Restore() {
  Impl& m = *impl_;
  if (m.restored) return;
  m.restored = true;
  set_term(m.screen);
  std::string out;
  m.Sgr0(out);
  out += m.shapeReset;
  out += m.cnorm;
  m.Write(out);
  endwin();
  delscreen(m.screen);
  fflush(m.options.out);
  if (m.inFile) fclose(m.inFile);
  if (m.options.realTerminal) {
    for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
    if (g_restore.haveSaved) ::tcsetattr(m.options.inFd, TCSAFLUSH, &g_restore.saved);
    g_restore.fd = -1;
    g_restore.wakeFd = -1;
    if (m.wake[0] >= 0) ::close(m.wake[0]);
    if (m.wake[1] >= 0) ::close(m.wake[1]);
  }
}

void TerminalBackend::Resize(int rows, int cols) {
  Impl& m = *impl_;
  if (m.restored) return;
  set_term(m.screen);
  resizeterm(rows, cols);
  m.rows = rows;
  m.cols = cols;
  // The terminal may have moved or dropped what it showed: draw everything again.
  m.shadowValid = false;
  m.needClear = true;
  m.curRow = m.curCol = -1;
  if (m.haveLast) Present(m.last);
}

void TerminalBackend::Present(const ScreenState& s) {
  Impl& m = *impl_;
  if (m.restored) return;
  m.last = s;
  m.haveLast = true;
  std::string out;
  if (!m.start.empty()) {
    out += m.start;
    if (!m.csr.empty()) out += tiparm(m.csr.c_str(), 0, m.rows - 1);
    m.start.clear();
  }
  if (m.rows < kRows || m.cols < kCols) {
    // Too small to show the program: say so until the terminal grows.
    if (!m.tooSmall || m.needClear) {
      m.Sgr0(out);
      out += m.clear.empty() ? "\033[H\033[2J" : m.clear;
      m.curRow = m.curCol = -1;
      const std::string lines[2] = {
          "CHEMREP needs 80 x 25, this one is " + std::to_string(m.cols) + " x " + std::to_string(m.rows),
          "Please make the window larger."};
      for (int i = 0; i < 2 && i < m.rows; ++i) {
        m.MoveTo(out, i, 0);
        out += lines[i].substr(0, static_cast<size_t>(std::max(m.cols - 1, 0)));
        m.curRow = m.curCol = -1;
      }
      m.needClear = false;
    }
    if (m.cursorVisible != 0 && !m.civis.empty()) out += m.civis;
    m.cursorVisible = 0;
    m.tooSmall = true;
    m.shadowValid = false;
    m.Write(out);
    return;
  }
  if (m.tooSmall) {
    m.tooSmall = false;
    m.needClear = true;
  }
  if (m.needClear) {
    m.Sgr0(out);
    out += m.clear.empty() ? "\033[H\033[2J" : m.clear;
    m.curRow = m.curCol = -1;
    m.needClear = false;
    m.shadowValid = false;
  }
  if (!m.shadowValid) m.shadow.assign(static_cast<size_t>(kRows * kCols), Cell{0, 0xFF});
  else m.ScrollMovedRows(out, s);
  // A terminal of exactly 80 x 25 without the wrap delay would scroll on its last cell: leave it.
  const bool skipLastCell = !m.eatNewlineGlitch && m.rows == kRows && m.cols == kCols;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell& cell = s.at(r, c);
      const Cell& shown = m.shadow[static_cast<size_t>(r * kCols + c)];
      if (m.shadowValid && shown == cell) continue;
      if (skipLastCell && r == kRows - 1 && c == kCols - 1) continue;
      // A gap of unchanged plain characters in the pen's colour is written again when that takes
      // no more bytes than the move over it.
      if (m.curRow == r && m.curCol >= 0 && m.curCol < c && c - m.curCol <= kLongestMove) {
        bool plain = true;
        for (int g = m.curCol; g < c && plain; ++g)
          plain = s.at(r, g).attr == m.penAttr && s.at(r, g).ch >= 0x20 && s.at(r, g).ch < 0x7F;
        if (plain && c - m.curCol <= m.MoveLength(r, c))
          for (int g = m.curCol; g < c; ++g) m.DrawCell(out, r, g, s.at(r, g));
      }
      m.DrawCell(out, r, c, cell);
    }
  }
  m.shadowValid = true;

  if (s.shape == CursorShape::Hidden) {
    if (m.cursorVisible != 0 && !m.civis.empty()) out += m.civis;
    m.cursorVisible = 0;
  } else {
    m.MoveTo(out, s.cursorRow, s.cursorCol);
    const bool shapeChanged = !m.shapeKnown || s.shape != m.shownShape;
    if (!m.shapeUnderline.empty()) {
      if (shapeChanged) out += s.shape == CursorShape::Block ? m.shapeBlock : m.shapeUnderline;
      if (m.cursorVisible != 1) out += m.cnorm;
    } else if (shapeChanged || m.cursorVisible != 1) {
      // Without a shape string, a block is the "very visible" cursor where the terminal has one.
      out += s.shape == CursorShape::Block && !m.cvvis.empty() ? m.cvvis : m.cnorm;
    }
    m.cursorVisible = 1;
    m.shownShape = s.shape;
    m.shapeKnown = true;
  }
  m.Write(out);
}

void TerminalBackend::DecodeReady() {
  // While the terminal is too small the analyst cannot see what a key would do: such keys are dropped.
  while (auto k = decoder_.Next())
    if (!impl_->tooSmall) ready_.push_back(*k);
}

bool TerminalBackend::ReadInput(int timeoutMs) {
  Impl& m = *impl_;
  pollfd fds[2];
  fds[0] = {m.options.inFd, POLLIN, 0};
  int n = 1;
  if (m.wake[0] >= 0) fds[n++] = {m.wake[0], POLLIN, 0};
  int rc = ::poll(fds, static_cast<nfds_t>(n), timeoutMs);
  if (rc <= 0) return false;
  if (n > 1 && (fds[1].revents & POLLIN)) {
    char buf[64];
    while (::read(m.wake[0], buf, sizeof buf) > 0) {
    }
    winsize ws{};
    if (::ioctl(m.options.inFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) Resize(ws.ws_row, ws.ws_col);
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[256];
    ssize_t got = ::read(m.options.inFd, buf, sizeof buf);
    if (got > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(got)));
      return true;
    }
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: nobody can answer any more.
      throw std::runtime_error("the terminal closed");
    }
  }
  return false;
}

std::optional<Key> TerminalBackend::ReadKey(int timeoutMs) {
  const long deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    DecodeReady();
    if (!ready_.empty()) {
      Key k = ready_.front();
      ready_.pop_front();
      return k;
    }
    int wait = -1;
    if (decoder_.Pending()) wait = 40;  // a lone Esc is taken as Esc after this pause
    if (deadline >= 0) {
      long left = deadline - NowMs();
      if (left < 0) left = 0;
      if (wait < 0 || left < wait) wait = static_cast<int>(left);
    }
    if (!ReadInput(wait)) {
      if (decoder_.Pending()) {
        decoder_.Timeout();
        continue;
      }
      if (deadline >= 0 && NowMs() >= deadline) return std::nullopt;
    }
  }
}

void TerminalBackend::Beep() {
  if (!impl_->restored) impl_->Write(impl_->bel);
}

void TerminalBackend::Delay(int ms, bool endOnKey) {
  const long deadline = NowMs() + ms;
  for (;;) {
    DecodeReady();
    if (endOnKey && !ready_.empty()) return;
    long left = deadline - NowMs();
    if (left <= 0) return;
    int wait = static_cast<int>(left);
    if (decoder_.Pending() && wait > 40) wait = 40;
    if (!ReadInput(wait) && decoder_.Pending()) decoder_.Timeout();
  }
}

}  // namespace chemrep

// Draws the 80 x 25 screen on a real terminal with ncursesw and reads its keys, restoring it on every way out.
#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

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

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// PC colour numbers to ANSI ones: the red and blue bits change places.
int AnsiColour(int pc) { return (pc & 0x8) | ((pc & 0x1) << 2) | (pc & 0x2) | ((pc & 0x4) >> 2); }

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

struct TerminalBackend::Impl {
  Options options;
  SCREEN* screen = nullptr;
  FILE* inFile = nullptr;
  bool restored = false;
  bool utf8 = true;
  int colours = 0;  // 16, 8 or 0 (monochrome)
  short pairs[16][16] = {};
  short nextPair = 1;
  std::vector<Cell> shadow;  // what was last handed to ncurses
  bool shadowValid = false;
  ScreenState last;
  bool haveLast = false;
  CursorShape shownShape = CursorShape::Underline;
  bool shapeKnown = false;
  bool tooSmall = false;
  int wake[2] = {-1, -1};
  std::string shapeUnderline, shapeBlock, shapeReset;

  attr_t Attr(uint8_t a, short& pair) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x0F;
    attr_t attrs = A_NORMAL;
    pair = 0;
    if (colours == 0) {
      if (bg != 0) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
      return attrs;
    }
    int f = AnsiColour(fg), b = AnsiColour(bg);
    if (colours < 16) {
      if (f & 8) attrs |= A_BOLD;
      f &= 7;
      b &= 7;
    }
    if (pairs[f][b] == 0) {
      if (nextPair >= COLOR_PAIRS) return attrs;
      init_pair(nextPair, static_cast<short>(f), static_cast<short>(b));
      pairs[f][b] = nextPair++;
    }
    pair = pairs[f][b];
    return attrs;
  }

  void WriteRaw(const std::string& s) {
    if (s.empty()) return;
    fflush(options.out);
    fwrite(s.data(), 1, s.size(), options.out);
    fflush(options.out);
  }
};

std::unique_ptr<TerminalBackend> TerminalBackend::OpenTty() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("CHEMREP needs a terminal (/dev/tty could not be opened)");
  FILE* out = ::fdopen(fd, "w");
  if (!out) throw std::runtime_error("cannot use the terminal");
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
  if (!m.screen) throw std::runtime_error("the terminal type is not known to this system (TERM)");
  set_term(m.screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    m.colours = COLORS >= 16 ? 16 : 8;
  }
  if (!options.realTerminal) resizeterm(kRows, kCols);

  const char* ss = tigetstr(const_cast<char*>("Ss"));
  const char* se = tigetstr(const_cast<char*>("Se"));
  if (ss && ss != reinterpret_cast<char*>(-1)) {
    m.shapeUnderline = tiparm(ss, 4);
    m.shapeBlock = tiparm(ss, 2);
    m.shapeReset = (se && se != reinterpret_cast<char*>(-1)) ? se : tiparm(ss, 0);
  }

  if (options.realTerminal) {
    // Prepare the reset for fatal signals: colours off, cursor back, the normal screen again.
    std::string reset = "\033[0m";
    auto add = [&](const char* cap) {
      const char* s = tigetstr(const_cast<char*>(cap));
      if (s && s != reinterpret_cast<char*>(-1)) reset += s;
    };
    add("cnorm");
    reset += m.shapeReset;
    add("rmcup");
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
  if (!m.shapeReset.empty()) m.WriteRaw(m.shapeReset);
  curs_set(1);
  endwin();
  delscreen(m.screen);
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
  set_term(m.screen);
  resizeterm(rows, cols);
  m.shadowValid = false;
  clearok(curscr, TRUE);
  if (m.haveLast) Present(m.last);
}

void TerminalBackend::Present(const ScreenState& s) {
  Impl& m = *impl_;
  if (m.restored) return;
  set_term(m.screen);
  m.last = s;
  m.haveLast = true;
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < kRows || cols < kCols) {
    // Too small to show the program: say so until the terminal grows.
    erase();
    std::string msg = "CHEMREP needs 80 x 25, this one is " + std::to_string(cols) + " x " + std::to_string(rows);
    mvaddnstr(0, 0, msg.c_str(), cols);
    if (rows > 1) mvaddnstr(1, 0, "Please make the window larger.", cols);
    curs_set(0);
    m.shapeKnown = false;
    refresh();
    m.tooSmall = true;
    m.shadowValid = false;
    return;
  }
  if (m.tooSmall) {
    m.tooSmall = false;
    erase();
  }
  if (!m.shadowValid) m.shadow.assign(static_cast<size_t>(kRows * kCols), Cell{0, 0xFF});
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell& cell = s.at(r, c);
      Cell& old = m.shadow[static_cast<size_t>(r * kCols + c)];
      if (m.shadowValid && old == cell) continue;
      old = cell;
      short pair = 0;
      attr_t a = m.Attr(cell.attr, pair);
      wchar_t wch[2] = {0, 0};
      if (m.utf8) {
        wch[0] = static_cast<wchar_t>(Cp437ToUnicode(cell.ch));
      } else {
        wch[0] = static_cast<wchar_t>(Cp437ToAscii(cell.ch));
      }
      cchar_t cc;
      setcchar(&cc, wch, a, pair, nullptr);
      mvadd_wch(r, c, &cc);
    }
  }
  m.shadowValid = true;
  if (!m.shapeKnown || s.shape != m.shownShape) {
    m.shownShape = s.shape;
    m.shapeKnown = true;
    curs_set(s.shape == CursorShape::Hidden ? 0 : (m.shapeUnderline.empty() && s.shape == CursorShape::Block ? 2 : 1));
  }
  move(s.cursorRow, s.cursorCol);
  wnoutrefresh(stdscr);
  doupdate();
  if (!m.shapeUnderline.empty() && s.shape != CursorShape::Hidden) {
    static CursorShape sent = CursorShape::Hidden;
    if (sent != s.shape) {
      m.WriteRaw(s.shape == CursorShape::Block ? m.shapeBlock : m.shapeUnderline);
      sent = s.shape;
    }
  }
}

void TerminalBackend::DecodeReady() {
  while (auto k = decoder_.Next()) ready_.push_back(*k);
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
  set_term(impl_->screen);
  beep();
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

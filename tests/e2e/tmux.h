// A private tmux server for the end-to-end tests: the real binary in a real terminal, read back as text.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace chemrep::testing {

inline std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// A text as one shell word.
inline std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One tmux server on its own socket (named from prefix, the process and a counter) with one session.
class Tmux {
 public:
  explicit Tmux(const std::string& prefix) {
    static int count = 0;
    socket_ = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
  }
  ~Tmux() { Do("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string Command(const std::string& args) const {
    return "LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null";
  }
  int Do(const std::string& args) const { return std::system(Command(args).c_str()); }
  std::string Out(const std::string& args) const { return RunCapture(Command(args)); }

  // Starts the session running a shell command in a terminal of width x height.
  bool Start(const std::string& shellCommand, int width = 80, int height = 25) {
    return Do("new-session -d -s main -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
              Quoted(shellCommand)) == 0;
  }
  std::string Screen() const { return Out("capture-pane -p -t main"); }
  std::string ScreenWithAttributes() const { return Out("capture-pane -p -e -t main"); }
  std::string Format(const std::string& format) const {
    std::string s = Out("display-message -p -t main " + Quoted(format));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  void Keys(const std::string& names) const { Do("send-keys -t main " + names); }
  void Type(const std::string& text) const { Do("send-keys -t main -l " + Quoted(text)); }
  void Line(const std::string& text) const {
    if (!text.empty()) Type(text);
    Keys("Enter");
  }

  // Polls the screen until the condition holds or the deadline passes; last gets the last screen.
  bool WaitFor(const std::function<bool(const std::string&)>& condition, std::string* last = nullptr,
               std::chrono::milliseconds deadline = std::chrono::seconds(15), bool withAttributes = false) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      const std::string screen = withAttributes ? ScreenWithAttributes() : Screen();
      if (last) *last = screen;
      if (condition(screen)) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool WaitForText(const std::string& text, std::string* last = nullptr,
                   std::chrono::milliseconds deadline = std::chrono::seconds(15)) const {
    return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, last, deadline);
  }

 private:
  std::string socket_;
};

}  // namespace chemrep::testing

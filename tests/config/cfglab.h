// A laboratory for the configuration screens: the key strokes that reach the configuration menu's
// lines and leave the program, and a disk that fills up on demand.
#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/lab.h"

namespace chemrep::testing {

// Text blank-padded or cut to width (the test's own padding, not the code's).
inline std::string Padded(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.append(width - out.size(), ' ');
  return out;
}

class CfgLab : public Lab {
 protected:
  void TearDown() override {
    DiskHasRoom();
    Lab::TearDown();
  }

  // From the main menu's first line into the configuration menu and onto its line 1, 3 or 5.
  void KeysToConfigLine(int line) {
    keys.Keys({kDown, kDown, kDown, kDown, kDown, kEnter});  // main menu line 8
    for (int l = 1; l < line; l += 2) keys.Key1(kDown);
    keys.Key1(kEnter);
  }
  // From the configuration menu (bar on line 1) back to the main menu and out of the program.
  void KeysToQuit() { keys.Keys({kUp, kEnter, kUp, kEnter}); }
  // Each answer typed and ended with Enter.
  void TypeLines(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) keys.Line(a);
  }

  // Files may grow to at most this many bytes from now on (writes beyond fail as on a full disk).
  void DiskFullAfter(rlim_t bytes) {
    if (!limited_) {
      ::getrlimit(RLIMIT_FSIZE, &saved_);
      oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
      limited_ = true;
    }
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  void DiskHasRoom() {
    if (!limited_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
    limited_ = false;
  }

 private:
  bool limited_ = false;
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace chemrep::testing

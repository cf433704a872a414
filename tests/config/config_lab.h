// A laboratory for the configuration screens: the key strokes that reach the configuration menu's
// lines and leave the program, and a save that meets a full disk.
#pragma once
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
  // From the main menu's first line into the configuration menu and onto its line 1, 3 or 5.
  void KeysToConfigLine(int line) {
    keys.Keys({kHome, kDown, kDown, kDown, kDown, kDown, kEnter, kHome});  // main menu line 8
    for (int l = 1; l < line; l += 2) keys.Key1(kDown);
    keys.Key1(kEnter);
  }
  // From the configuration menu (bar on line 1) back to the main menu and out of the program.
  void KeysToQuit() { keys.Keys({kEnd, kEnter, kEnd, kEnter}); }
  // Each answer typed and ended with Enter.
  void TypeLines(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) keys.Line(a);
  }

  // The save answered with key while the disk is full: the DISK FULL window, then the main menu
  // afresh with no window open, then the exit.
  void SaveOnAFullDisk(rlim_t room, Key key) {
    keys.Then([this, room] { DiskFullAfter(room); });
    keys.Key1(key);
    keys.Then([this] {
      DiskHasRoom();
      EXPECT_EQ(At(7, 35, 9), "DISK FULL") << ScreenDump();
      EXPECT_EQ(At(9, 14, 52), "CHEMREP needs disk space for temporary file storage.");
    });
    keys.Key1(kEnter);
    keys.Then([this] {
      EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump();
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Keys({kEnd, kEnter});
  }
};

}  // namespace chemrep::testing
